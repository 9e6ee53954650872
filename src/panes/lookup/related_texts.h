#pragma once
// Which other texts a pane can draw on: alternative texts for the books its
// own text lacks (the pane header's dual-text button), the reference tools a
// tool names, and the pane a text is compared with in the text-differences
// display.

#include <cstdint>
#include <string>
#include <vector>

class TIntArray;
class TProtoVersion;
class TStrArray;

// The pane header's dual-text button.
inline constexpr int32_t kDualTextButtonItem = 504;
// String 20 of list 11000: a tool's own list of reference tools.
inline constexpr int16_t kReferenceToolsInfoKey = 20;

// An installed text as the candidate search sees it.
struct TRelatedText {
  std::string name;
  std::string displayName;
  int16_t corpus = 0;
  int16_t language = 1;
  bool hidden = false;
};

// Alternative texts by where they come from.
struct TRelatedModuleLists {
  std::vector<std::string> otherCorpora;
  std::vector<std::string> language1;
  std::vector<std::string> hebrew;  // languages 3, 6, 7, 8
  std::vector<std::string> greek;   // language 2
  bool Empty() const { return otherCorpora.empty() && language1.empty() && hebrew.empty() && greek.empty(); }
};

// Text case: the books of the main text that neither the pane's text nor its
// dual texts hold are wanted; every visible installed text of the main
// text's corpus or of one of the filter's corpora (nil: none) that holds a
// wanted book is listed by corpus and language. Book lists come from the
// program-wide cache.
void CollectRelatedTexts(const std::string& paneText, const std::vector<std::string>& dualTexts,
                         const std::string& mainText, int16_t mainCorpus, const TIntArray* corpusFilter,
                         const std::vector<TRelatedText>& installed, TRelatedModuleLists& lists);

// Tool case: the names a tool lists for its corpus that are installed,
// visible reference tools and neither the tool nor one of the pane's dual
// modules, as display names.
struct TReferenceToolEntry {
  std::string name;
  std::string displayName;
  bool referenceTool = false;  // installed, visible, lookup kind 3
};
void CollectNamedReferenceTools(const std::vector<std::string>& named, const std::string& tool,
                                const std::vector<std::string>& dualModules,
                                const std::vector<TReferenceToolEntry>& installed, TRelatedModuleLists& lists);

// The names a tool's information lists under string 20 of list 11000 (a
// list, or one text of names separated by commas).
std::vector<std::string> NamedReferenceTools(const TProtoVersion* tool);
// The installed tools with whether each is a usable reference tool.
std::vector<TReferenceToolEntry> InstalledReferenceTools();

// The installed texts from the program's text library.
std::vector<TRelatedText> InstalledRelatedTexts();

// ---- compare partners ---------------------------------------------------------------

// A pane in display order as the compare-partner search sees it.
struct TComparePane {
  bool followingText = false;  // a text pane that follows the document's position
  std::string text;            // empty without a text
  bool hasDisplayList = false;
  int16_t corpus = 0;
  int16_t language = 1;
  bool rightToLeft = false;
};

// "diffdisplaytype": 2 compares with the window's main text, 1 with the
// neighbouring pane.
inline constexpr int32_t kDiffWithMainText = 2;
inline constexpr int32_t kDiffWithNeighbour = 1;

// The first following text pane that shows the main text, else the first
// following text pane; it must show another text of the same language,
// corpus and direction as the pane at self (0-based indexes).
bool FindMainTextPartnerIn(const std::vector<TComparePane>& panes, size_t self, const std::string& mainText,
                           bool mainHasDisplayList, size_t& partner);
// The one other following text pane of the pane's kind of text that shares a
// book with it; several hand over to the main-text partner (mode 2) or give
// none (mode 1, which stops at the first candidate past the pane).
bool FindComparePartnerIn(const std::vector<TComparePane>& panes, size_t self, int32_t diffType,
                          const std::string& mainText, bool mainHasDisplayList, size_t& partner);
