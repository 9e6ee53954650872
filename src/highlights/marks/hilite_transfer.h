#pragma once
// Carrying highlights over when a module replaces a former one: a text name
// merged into the new name, and tool paragraphs renumbered by the ranges the
// new module lists after the former name.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TColorHilite;
class THelpsVersion;
class TMenu;
class THiliteToolInfoRec;
class THiliteVerseInfoRec;

// Only digits, blanks, hyphens and en/em dashes (an empty text passes).
bool IsRangeText(const std::string& text);
// "n" or "n-m", after an optional leading dash; false when no number is read.
bool ParseNumberRange(const std::string& text, int32_t& first, int32_t& last);

// Text name `removed` (1-based) goes; its records take `surviving`, and the
// indexes above it close the gap.
void RemoveTextName(THiliteVerseInfoRec& corpus, int32_t removed, int32_t surviving);

// Moves the highlights of a former text name to the new name in the first
// corpus that has the former name (case and diacritics ignored); a corpus
// that has both keeps one name. False when no corpus has the former name.
bool RenameHiliteText(TColorHilite& file, const std::string& formerName, const std::string& newName);

// Copies the highlight file into the backup folder (made when missing) beside
// the highlight folder; an earlier backup of the same name moves aside to the
// first free "name1" ... "name99". False when nothing could be copied.
bool BackUpHighlightFile(const std::string& filePath, const std::string& backupFolderName);
// The same, into the folder that the program's strings name.
bool BackUpHighlightFile(const std::string& filePath);

// The tool's articles: the one holding a paragraph (0 when none), and an
// article's first paragraph.
struct TToolArticles {
  std::function<int32_t(int32_t paragraph)> articleOf;
  std::function<int32_t(int32_t article)> firstParagraph;
};
// Re-derives the paragraph numbers of tool record `toolIndex` (1-based) from
// its records' articles, or gives records without one their article; the
// tool leaves the to-update list and the file is written. error: the write.
void UpdateToolParagraphs(TColorHilite& file, int32_t toolIndex, const TToolArticles& articles, bool& error);
// The same with the articles of the tool module as it is now.
void UpdateToolParagraphs(TColorHilite& file, const THelpsVersion* tool, int32_t toolIndex, bool& error);

// The article of a paragraph in the new module; 0 when it is not available.
using TParagraphArticle = std::function<int32_t(int32_t paragraph)>;
// Renumbers the tool's paragraphs: ranges with a leading dash were removed
// from the new module (their highlights go), the others were inserted.
void RemapToolParagraphs(const std::vector<std::string>& ranges, THiliteToolInfoRec& tool,
                         const TParagraphArticle& articleOf);

// The module information's key word (list 11000) of a module's former names.
inline constexpr int16_t kModuleInfoFormerNamesKey = 24;

// True when an installed module lists the name (exact bytes) among its former
// names; ranges (cleared first, may be nil) gets the range texts that follow
// the name in that list.
bool FindModuleForOldName(const std::string& formerName, std::string& moduleName, std::vector<std::string>* ranges);

// A separator and one item per text name (corpora first) and tool name that a
// module now carries on, "former → module" by string (9000, 59). Nothing
// without the module information list.
void AppendHiliteTransferItems(const TColorHilite& file, TMenu* menu);
// Carries out transfer item n (1-based among the items above); false when
// there is no such item.
bool TransferHiliteByIndex(int32_t n, TColorHilite& file);

// Opens a tool module for the transfer: false when it cannot be opened. The
// default opens it through the program's module entry; tests install their own.
using THiliteToolOpener = bool (*)(const std::string& name, const THelpsVersion*& tool);
void SetHiliteToolOpener(THiliteToolOpener opener);

// Moves the highlights of a former module name to the new one (a text name
// or, with isText clear, a tool renumbered by the ranges), then backs the
// file up, writes it and redraws every pane. False when nothing had the name.
bool RenameModule(TColorHilite& file, const std::string& formerName, const std::string& newName,
                  const std::vector<std::string>& ranges, bool isText);
// Folds tool record sourceIndex into targetIndex (both 1-based) record by
// record, then removes the source; nothing when the target's tool cannot be
// opened.
void MergeToolInfoInto(TColorHilite& file, int32_t targetIndex, int32_t sourceIndex);
