#pragma once
// What the construct item dialogs make of their fields, apart from the
// dialogs: the range dialog's checks, the agreement words, the link
// command's text and the text function's head.

#include <cstdint>
#include <string>
#include <vector>

#include "search/construct/gram_item_rules.h"

// Modes of the range dialog.
inline constexpr int16_t kRangeWithin = 0;
inline constexpr int16_t kRangeCharacters = 1;
inline constexpr int16_t kRangeCount = 4;
inline constexpr int16_t kRangePlace = 5;
inline constexpr int16_t kRangeText = 7;
// Alerts of list 7500 the range dialog shows.
inline constexpr int16_t kGramRangeAlertList = 7500;
inline constexpr int16_t kRangeBadNumber = 18;
inline constexpr int16_t kRangeBelowOne = 19;
inline constexpr int16_t kRangeNotGreater = 20;
inline constexpr int16_t kRangeLess = 24;
inline constexpr int16_t kRangeTooLong = 34;
inline constexpr int16_t kRangeZeroPlace = 265;
// The en dash of place ranges (MacRoman).
inline constexpr char kMacRomanEnDash = static_cast<char>(0xD0);

// The fields the dialog opens with.
struct TRangeFields {
  std::string first;
  std::string second;
  int16_t radio = 0;  // 10 or 11 when the text chose one
};
TRangeFields SplitRangeText(int16_t mode, const std::string& text);

struct TRangeChoice {
  int16_t windowKind = 1;  // 1 simple, 2 Greek, 3 Hebrew
  bool equalBounds = false;
  std::string first;   // item 4
  std::string second;  // item 5
  bool radio10 = false;
  bool radio11 = false;
};
struct TRangeResult {
  int16_t alert = 0;      // of list 7500; 0 when accepted
  int16_t focusItem = 0;  // the faulty field
  std::string text;
};
TRangeResult AcceptRangeFields(int16_t mode, const TRangeChoice& choice);

// The candidates (1-based) the words of an agreement text select: a word
// selects the one candidate that begins with it (case ignored); a word that
// fits none or several selects nothing.
std::vector<int16_t> MatchAgreementWords(const std::string& text, const std::vector<std::string>& candidates);
// The dialog item candidate c of the agreement dialog stands for.
int16_t AgreeCandidateItem(int16_t candidate, int16_t candidateCount, int16_t radioCount);

// Whether a document of kind docKind is listed as the window a command of
// the target (kind targetKind, 15 for none) refers to. moduleType3: the
// target is a tool-search window of a module of type 3.
bool IsLinkTargetKind(int16_t targetKind, bool moduleType3, int16_t command, int16_t docKind,
                      bool usesModuleLanguage);

struct TLinkChoice {
  int16_t command = 9;
  bool tagged = false;
  bool item8 = false;   // key numbers or inflected forms
  bool item9 = false;   // tags (command 11)
  std::string item10;   // phrase length (command 12)
  bool item11 = false;  // the ignore options are on
  std::string item12;
  std::string item13;
  bool item16 = false;  // ignore order
};
// found: a window name was chosen (name not empty); without it the text stays
// as it started (empty for an item, the command text for an entry).
std::string BuildLinkText(const TLinkChoice& choice, bool itemFlag, const std::string& commandText,
                          const std::string& name, bool& found);

// The hit range the text function dialog keeps from its four fields.
THitRange NormaliseHitRange(bool advanced, int32_t a, int32_t b, int32_t c, int32_t d);
std::string TextFunctionHead(const std::string& moduleName, const THitRange& range);

// ---- the text function's module list ----

struct TFunctionModule {
  std::string name;
  int16_t language = 1;
  int16_t corpus = 0;
  bool tagged = false;
  bool keyNumbers = false;
  bool inParallelAlignment = false;
};
// Whether a module is offered: from an item, any module with tags or key
// numbers; from a document, by the document's text (none without one).
bool TextFunctionModulePasses(bool fromItem, const TFunctionModule* documentText, bool parallelInstalled,
                              const TFunctionModule& module);

// One entry of a library menu: a folder header, a separator or a module, at
// a folder depth.
struct TFolderEntry {
  enum Kind { kHeader, kSeparator, kModule } kind = kModule;
  int16_t level = 0;
  std::string name;
};
// Drops separators at the ends or beside another separator or a header,
// folders left empty, and leading folders that hold everything.
void TidyModuleFolders(std::vector<TFolderEntry>& entries);
