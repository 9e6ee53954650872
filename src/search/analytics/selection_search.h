#pragma once
// Searching for what the user selected in an analysis window: the selected
// text and its script, the captions of intertext columns, and the search
// entry that finds exactly the words a line of a statistics report counts
// (the line and the lines above it it belongs to).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/record.h"
#include "foundation/typed_arrays.h"

class TDocument;
class TProtoVersion;
class TStatInfo;
class TText;

// One line of the statistics hierarchy taken into a search entry.
class TAnalysisLevelRec : public TRecord {
 public:
  TAnalysisLevelRec() = default;
  TAnalysisLevelRec(int32_t sortType, int16_t level, std::string text)
      : fSortType(sortType), fLevel(level), fText(std::move(text)) {}
  std::string ClassName() const override { return "TAnalysisLevelRec"; }

  int32_t fSortType = 0;
  int16_t fLevel = 0;
  std::string fText;
};

// The collected lines, the deepest first; the array frees its records.
class TAnalysisLevelArray : public TObjectArray {
 public:
  TAnalysisLevelArray() = default;
  ~TAnalysisLevelArray() override;
  std::string ClassName() const override { return "TAnalysisLevelArray"; }
  TAnalysisLevelRec* GetRec(int32_t n) const { return dynamic_cast<TAnalysisLevelRec*>(Get(n)); }
  void AddLevel(int32_t sortType, int16_t level, const std::string& text);
};

// The script a font family stands for (Greek 2, Hebrew 3, ...; 1 for others).
int16_t ScriptOfFontFamily(const std::string& fontSpec);

// The script of the selection of a text element (the run holding its start)
// and whether every run up to its end has that same script.
bool GetSelectionScript(const TText* text, int16_t& script);

// Blanks around the text go, then the punctuation of the script: ( ) , . [ ]
// for Hebrew (script 3, where ";" is a letter), also ";" for the others.
void CleanSelectionText(std::string& text, int16_t script);

// The selected text of a document's current text element (the word at the
// caret when nothing is selected) and its script. Alerts 7003/46 when the
// selection mixes scripts and 7003/5 when nothing is left; false then.
bool GetSelectedSearchText(TDocument* document, int16_t& script, std::string& text);
// The same for one text element.
bool SelectedSearchTextOf(TText* element, int16_t& script, std::string& text);

// The caption of an intertext column of the element type at a word position:
// columns 1-6 from the search's words, 7-38 from the module's extra columns.
// extraColumns nil: the module's own list.
bool GetIntertextColumnCaption(const TStatInfo* stats, const TProtoVersion* module, int32_t wordPosition,
                               int32_t elementType, std::string& caption,
                               const std::vector<std::string>* extraColumns = nullptr);

// The level of a report line, (tabs - 2) div 3 + 1, and its key text (after
// the indentation, up to a tab or a return, or a "(" or "=" after a blank or
// tab); 0 for a line that does not begin with a tab.
int16_t ReportLineLevel(const std::string& line, std::string& keyText);

// The word position of a report paragraph: the first k in 1..15 whose section
// start (sectionStarts[k - 1], where word position k + 1 begins) is 0 or past
// the paragraph (1 when none is).
int16_t WordPositionOfParagraph(const int32_t* sectionStarts, int32_t count, int32_t paragraph);

// Walks back from a paragraph through the report (paragraphAt answers false
// before the first): every line of a level smaller than any taken so far is
// taken with the element type of its level, until a line of level 1.
using TReportParagraph = std::function<bool(int32_t paragraph, std::string& text)>;
void CollectAnalysisLevels(const TReportParagraph& paragraphAt, int32_t startParagraph,
                           const std::vector<int32_t>& levelTypes, TAnalysisLevelArray& levels);

// What the entry of a statistics line needs besides its lines.
struct TEntryBuildContext {
  bool tagged = true;
  // Whether a text begins with a part-of-speech name.
  std::function<bool(const std::string& text)> beginsWithPartOfSpeech;
  // The caption of an intertext element type.
  std::function<std::string(int32_t type)> caption;
  std::string alignedModuleName;
  std::string tagCommandWord;   // the word of search command 22
  std::string keyCommandOpen;   // search command 17 without its closing "]"
};

// The entry from the lines (level 1 first). False, with the offending text,
// when a text holds a character the entry language would read as part of
// the search ([ ] < > @ or a quotation mark) and has no way to quote.
bool BuildEntryFromLevels(const TAnalysisLevelArray& levels, const TEntryBuildContext& context, std::string& entry,
                          std::string& refused);

// Whether a selection in Latin letters names a part of speech (lists 6000 for
// Hebrew-like languages 3, 6, 7, 8, else 5000, and 5507 with attached data)
// or an attribute value (5201-5220; 6201-6213 and 6218 for Hebrew-like
// texts): such a selection is searched in a tagged text of another script.
// A part-of-speech name is written as the list has it.
bool SelectionNamesTagPart(std::string& selection, int16_t language, bool attachedData);

class TLinkDoc;
class TLongTextDoc;

// What only a statistics window knows of its report: where the sections of
// word positions 2, 3, ... begin (0: none) and the element types of the
// levels of a word position.
struct TStatisticsLineFacts {
  std::vector<int32_t> sectionStarts;
  std::function<std::vector<int32_t>(int16_t wordPosition)> levelTypes;
};

// The search entry of the selected statistics line and its lines above
// (false after an alert, or when nothing is selected). The module is the
// window's searched module, the language its language. sameModule comes in
// true and is cleared when the selection is of the other module's language:
// the caller then searches that module for the plain selected text.
bool SearchEntryFromStatisticsLine(TLongTextDoc* document, const TStatisticsLineFacts& facts,
                                   TProtoVersion* otherModule, int16_t& language, bool& sameModule,
                                   TProtoVersion*& module, std::string& entry);

// The statistics facts of a document; nil answer or false: the document is
// no statistics window. The statistics window installs it.
using TStatisticsLineFactsProc = bool (*)(TDocument* document, TStatisticsLineFacts& facts);
extern TStatisticsLineFactsProc gStatisticsLineFactsProc;

// The amplify menu's search for the selection in the document itself: a
// statistics line becomes the entry that finds its words; any other
// selection is searched as it stands, in the window's own text.
void SearchSelectionInDocument(TDocument* document, bool secondForm);

// Installs the search for the selection of the amplify menu.
void InstallSelectionSearch();
