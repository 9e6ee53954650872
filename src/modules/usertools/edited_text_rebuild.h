#pragma once
// Saving a user tool the user edited as one text (or whose title language is
// converted): the unchanged articles before and after the edited range come
// from the tool as it is, the edited ones from the text, in three passes -
// words and titles, the concordance, the display list - after which the tool
// is written anew and exchanged with its file. Every pass stops at the first
// error, and the tool's file then stays as it was.

#include <cstdint>
#include <memory>
#include <string>

#include "modules/usertools/user_tool_build.h"

class TEditTitleArray;
class TFile;
class TModuleEditLinkStore;
class TProgressDlg;
class TText;
class TUserVersion;
class TWdListArray;

// report: the text is the user's edit, so its faults are shown against it and
// every article needs a title text; off when the tool's own articles are
// converted. Articles are 1-based; editedCount articles from firstEdited on
// were replaced by the text's articles.

// Words, references and titles into the new field lists and title list.
// Progress 8, 17, 25.
void ReindexUserTool(TUserVersion* tool, TWdListArray& fields, TText& text, bool& err,
                     const TModuleEditLinkStore& links, TProgressDlg* progress, int32_t editedCount,
                     int32_t firstEdited, FieldInfoRec& info, bool report);
// The concordance of every field with a word list, counted and then filled;
// the articles after the range move by the change in their number. Lists
// left without words are dropped. Progress 33 to 75.
void ReindexConcordance(TUserVersion* tool, TWdListArray& fields, TText& text, bool& err,
                        const TModuleEditLinkStore& links, TProgressDlg* progress, int32_t editedCount,
                        int32_t firstEdited, FieldInfoRec& info, TConcordUnits& units, bool report);
// The text's paragraphs into the display list: characters, word starts,
// styles, line attributes, links and pictures.
void ConvertEditText(TUserVersion* tool, TText& text, bool report, bool& err, const TModuleEditLinkStore& links,
                     bool converting, TProgressDlg* progress, FieldInfoRec& info, TWdListArray& fields,
                     UserToolBuildRec& build);
// The whole display list: the unchanged articles copied around the
// converted text. Progress 83 to 100.
void RebuildUserToolFromText(TUserVersion* tool, TText& text, bool report, bool& err,
                             const TModuleEditLinkStore& links, bool converting, TProgressDlg* progress,
                             int32_t editedCount, int32_t firstEdited, FieldInfoRec& info, TWdListArray& fields,
                             UserToolBuildRec& build);

// The save of a module-editing document: all passes, then the write and
// exchange (WriteUserToolFile): on success the tool's path holds the new
// tool and newFile the old contents, for the caller to delete once the tool
// opens again (or to exchange back when it does not). On failure newFile is
// nil and the tool's file is unchanged. A cancel in the progress dialog is
// a failure without a message.
void SaveEditedUserTool(TUserVersion* tool, int32_t firstEdited, int32_t editedCount, bool& err, TFile*& newFile,
                        const TModuleEditLinkStore& links, const TEditTitleArray* titles, int32_t titleCount,
                        bool report, TText& text);

// After a successful save, once the caller let go of the old tool object:
// opens the tool anew from its file (toolFile, an object of the tool's path,
// taken over). When the new tool does not open (an empty file counts as not
// opening: it would become a blank tool), the old contents are exchanged back
// from newFile and the old tool is opened instead; restored tells. newFile
// is deleted and disposed in every case.
std::unique_ptr<TUserVersion> ReopenSavedUserTool(TFile* toolFile, TFile*& newFile, bool& restored,
                                                  int16_t listIndex);

// The progress dialog of a save (message 4 of list 401 naming the tool); by
// default the program's progress dialog. A maker that answers nil saves
// without one.
using TEditSaveProgressMaker = TProgressDlg* (*)(const std::string& toolName);
void SetEditSaveProgressMaker(TEditSaveProgressMaker maker);
