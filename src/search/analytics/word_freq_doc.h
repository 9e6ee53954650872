#pragma once
// TWdFreqDoc: the word-frequency window of a search. It shows the
// word-frequency table of the search's hits as a tabbed report, one line per
// book, group of books or chapter, with the hits and, as chosen, the hits per
// a number of words, the verses and the words. It rebuilds on every new
// result; its action popup chooses the sort and the chapter rows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "search/analytics/long_text_doc.h"
#include "search/analytics/stat_doc_menus.h"

class TTableArray;
class TWdFreqDisplayRec;

inline constexpr int16_t kWdFreqHeaderList = 400;
inline constexpr int16_t kWdFreqSmallestStep = 1;
inline constexpr int16_t kWdFreqLargestStep = 19;

// ---- the report as plain data ----
// The point size of a ladder step (1-19; outside clamped).
int16_t WdFreqLadderSize(int16_t step);
// The ladder step of a point size: the largest step not above it (1 at least).
int16_t WdFreqLadderStep(int32_t size);
// Header lines stand three steps below the body, never below step 1.
int16_t WdFreqHeaderStep(int16_t bodyStep);
// The column shares of the report by its optional columns.
std::vector<int16_t> WdFreqColumnShares(const TWdFreqDisplayRec& settings);

struct TWdFreqLine {
  std::string text;  // UTF-8, tab-separated, without its return
  bool header = false;
};
// The report's texts: the two header lines, then the rows (in sort modes 2
// and 3 those without hits left out), an empty header line before each
// book row.
struct TWdFreqHeaderTexts {
  std::string hits1, hits2, ratio1, ratio2, verses1, verses2, words1, words2;
};
TWdFreqHeaderTexts WdFreqHeaderTexts(bool tool);
std::vector<TWdFreqLine> WdFreqReportLines(const TTableArray& table, const TWdFreqDisplayRec& settings,
                                           const TWdFreqHeaderTexts& headers, int32_t density, bool utf8Labels);

// The action popup, top to bottom, and what a choice does.
std::vector<TStatMenuEntry> WdFreqActionMenuEntries(const TWdFreqDisplayRec& settings);
EStatChoice ApplyWdFreqActionChoice(TWdFreqDisplayRec& settings, int32_t position);

class TWdFreqDoc : public TLongTextDoc {
 public:
  TWdFreqDoc(TQuorvaModel* owner, TStatInfo* statInfo, const TWdFreqDisplayRec* settings, bool fromRecord);
  ~TWdFreqDoc() override;
  std::string ClassName() const override { return "TWdFreqDoc"; }

  // A word-frequency window of the search in the given workspace (nil: the
  // front one, or a new one), built at once unless from a record.
  static TWdFreqDoc* Open(TStatInfo* statInfo, const TWdFreqDisplayRec* settings, bool fromRecord,
                          TWorkspace* into = nullptr);

  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool CanDuplicate() override { return true; }
  void Duplicate() override { DuplicateWindow(); }
  TWdFreqDoc* DuplicateWindow();
  void DoZoom(bool smaller, bool alternate) override;
  void WriteAnalysisState(TFile* file, bool& error) override;
  void UpdateTitle() override;
  void BuildReport(bool fromChange) override;
  bool IsUnicodeParagraph(int32_t paragraph) override { return true; }

  void ChooseAction(int32_t position);
  // Called by the computation with the rows in table order.
  void WriteTableReport(const TTableArray& table, bool tool);

  std::unique_ptr<TWdFreqDisplayRec> fWdFreqSettings;
  int32_t fRowCount = 0;
  std::unique_ptr<TTableArray> fTable;

 private:
  void SetColumns();
  void ResizeReport(int16_t delta);
};

void CopyWdFreqSettings(const TWdFreqDisplayRec& from, TWdFreqDisplayRec& to);
