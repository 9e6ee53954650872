#pragma once
// TStatDoc: the word statistics window of a search. For every word sequence
// of the search entry it reports how many hits there were and, for each word
// of the sequence, what the search found there: lemmas, forms, tags, key
// numbers, syntax, aligned words or intertext labels, nested in the order the
// settings give for that word position, each line with its count. It follows
// the search and rebuilds the report on every new result; its action popup
// chooses the count mode and the key-number options, its sort popup the
// order of the first level.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "search/analytics/long_text_doc.h"
#include "search/analytics/stat_doc_report.h"
#include "settings/records/analysis_display_rec.h"

class TStatisticsDisplayRec;
class TStatisticsTally;
struct AnalysisModuleRec;
// As the statistics settings name it; repeated so this header stands alone.
using ESortType = int32_t;

// Clear of the zone kinds from 1000 up, as the concordance view's kind.
inline constexpr int16_t kStatViewKind = 1203;
inline constexpr int16_t kStatSortLabelItem = 100;
inline constexpr int16_t kStatSortPopupItem = 101;
inline constexpr int16_t kStatHoverLabelItem = 560;
// The search-for-selection command a triple click in the report sends.
inline constexpr int32_t kSearchSelectionMenu = 134;
inline constexpr int32_t kSearchSelectionItem = 1;
inline constexpr int16_t kStatTextOption = 5;

class TStatDoc : public TLongTextDoc {
 public:
  // With a search's statInfo the window follows it; settings (a restored
  // window's) replace those kept with the searched module.
  TStatDoc(TQuorvaModel* owner, TStatInfo* statInfo, const TStatisticsDisplayRec* settings, bool fromRecord);
  ~TStatDoc() override;
  std::string ClassName() const override { return "TStatDoc"; }

  // A statistics window of the search in the given workspace (nil: the
  // front one, or a new one), built at once unless from a record; nil when
  // no window could be had.
  static TStatDoc* Open(TStatInfo* statInfo, const TStatisticsDisplayRec* settings, bool fromRecord,
                        TWorkspace* into = nullptr);

  int16_t GetViewKind() override { return kStatViewKind; }
  TControlItemInfo* GetItemInfo(int16_t item) override;
  // The sizes of the sort label and popup; their descriptions place them.
  void GetItemRect(int16_t item, Rect& r) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool CanDuplicate() override { return true; }
  void Duplicate() override { DuplicateWindow(); }
  // The copy: linked to the same search, or, while the whole window is
  // duplicated, unlinked with a copy of the report; nil when no window could
  // be had.
  TStatDoc* DuplicateWindow();
  void DoZoom(bool smaller, bool alternate) override;
  void WriteAnalysisState(TFile* file, bool& error) override;
  void UpdateTitle() override;
  void BuildReport(bool fromChange) override;
  bool IsUnicodeParagraph(int32_t paragraph) override { return true; }

  // The action popup's choice at position (1-based): rebuilds, or asks the
  // application for the statistics settings.
  void ChooseAction(int32_t position);
  // The sort popup's choice (1 by entry, 2 most frequent, 3 rarest).
  void ChooseSort(int32_t sort);

  std::unique_ptr<TStatisticsDisplayRec> fStatSettings;
  std::unique_ptr<TStatisticsTally> fTally;
  // Paragraphs where the sections of word positions 2, 3, ... begin (0: none).
  std::array<int32_t, kSectionSlots> fSectionStarts{};

 private:
  // The searched module's settings (raised second sort) replace the window's.
  void TakeModuleSettings();
  TStatScope ReportScope() const;
};

// The captions of the window's intertext element at a word position: the
// search's own captions for columns 1-6, the module's for 7-38; empty when
// there is none.
using TIntertextCaptionProc = std::u16string (*)(TStatDoc* document, int32_t wordPosition, ESortType type);
extern TIntertextCaptionProc gIntertextCaptionProc;

// The views registry and sessions use these.
void RegisterStatDocView();

class TMenu;
struct TStatMenuEntry;
// An analysis window's action popup from its entries, top to bottom.
void FillStatActionMenu(TMenu* menu, const std::vector<TStatMenuEntry>& entries);
// Whether the whole window is being copied now: an analysis window's copy
// then follows no search and keeps the report as it stands.
bool DuplicatingWholeWindow();
// A copy of an analysis window just opened: it takes the original's naming
// and shows.
void ShowAnalysisCopy(const TLongTextDoc& original, TLongTextDoc& copy);
// The original's report paragraphs into the copy, between the copy's
// BeginReport and EndReport.
void CopyReportParagraphs(const TLongTextDoc& original, TLongTextDoc& copy);
