#pragma once
// TDifferenceDoc: the text-differences window of a search tab. It compares
// two texts the tab shows side by side, verse by verse over the tab's
// verses, and lists the verses where they differ: the reference, then each
// differing stretch of the first text beside the stretch of the second. The
// report is built once when the window opens; it does not follow the search.

#include <cstdint>
#include <string>
#include <vector>

#include "search/analytics/long_text_doc.h"

class TDiffHiliteArray;
class TVersion;
class TWorkspace;

inline constexpr int16_t kDifferenceTitleIndex = 112;
// The comparison-mode notes of the report (diffwordtype 1..3).
inline constexpr int16_t kDifferenceNoteList = 9540;
// Between the lines of one verse the reference column holds a
// non-breaking space.
inline constexpr char kMacRomanNonBreakingSpace = static_cast<char>(202);

// What the pairing needs to know of one pane of the search window.
struct TDifferencePane {
  bool horizontal = false;  // tool, notes and parallel panes across the window
  bool readsVerses = false;  // a text module whose verses can be read
  std::string module;
  int16_t corpus = 0;
  int16_t language = 0;
  bool utf8 = false;
};

// The two panes to compare (1-based, in pane order): the first pane that has
// a partner (another module of the same corpus, language and encoding) and
// its first partner. False when no pane has one.
bool ChooseDifferencePanes(const std::vector<TDifferencePane>& panes, int32_t& first, int32_t& second);

// The characters of one difference as the report shows them: start and end
// are positions + 1 in the verse, brought inside it; tabs and returns become
// blanks, so a stretch holding a line break stays on its line. Empty for an
// empty (or outside) range.
std::string DifferenceStretch(const std::string& verse, int32_t start, int32_t end);

class TDifferenceDoc : public TLongTextDoc {
 public:
  // The differences of the texts of a search window (nil: none).
  TDifferenceDoc(TQuorvaModel* owner, TDocument* searchWindow);
  ~TDifferenceDoc() override;
  std::string ClassName() const override { return "TDifferenceDoc"; }

  // A differences window of the search in the given workspace (nil: the
  // front one, or a new one), shown and built unless told to wait; nil when
  // no window could be had.
  static TDifferenceDoc* Open(TDocument* searchWindow, bool build, TWorkspace* into = nullptr);

  bool CanDuplicate() override { return true; }
  void Duplicate() override { DuplicateWindow(); }
  // The copy keeps the report as it stands, never computed again; nil when
  // no window could be had.
  TDifferenceDoc* DuplicateWindow();
  void DoZoom(bool smaller, bool alternate) override;
  bool IsUnicodeParagraph(int32_t paragraph) override;
  void BuildReport(bool fromChange) override;

  // The report of textA against textB over the verses (in listText's
  // numbering, nil: the texts' own) into the window; the walk stops at a
  // refused flush or a cancel. Verses are counted as they are written.
  void WriteReport(TVersion& textA, TVersion& textB, const TProtoVersion* listText,
                   const std::vector<int32_t>& verses);

  bool fNoteIsUnicode = false;
  bool fTextsAreUnicode = false;
  // Verses listed by the last build (for the log).
  int32_t fListedVerses = 0;
  bool fStopped = false;
};

// The view, and the View menu and command event that open the window.
void InstallDifferenceDocWindows();
