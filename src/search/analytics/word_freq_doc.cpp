#include "search/analytics/word_freq_doc.h"

#include <algorithm>
#include <cstdio>

#include "documents/entry/entry_doc.h"
#include "documents/workspace/workspace.h"
#include "foundation/debug_log.h"
#include "foundation/string_edit.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/services/help_records.h"
#include "modules/text/proto_version.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "search/analytics/long_text.h"
#include "search/analytics/long_text_display_list.h"
#include "search/analytics/search_results.h"
#include "search/analytics/stat_doc.h"
#include "search/analytics/word_freq_table.h"
#include "search/tab/search_doc.h"
#include "search/tab/stat_info.h"
#include "settings/records/analysis_display_rec.h"
#include "text/user/user_text.h"

namespace {

constexpr int16_t kLadder[] = {9, 10, 11, 12, 13, 14, 16, 18, 21, 24, 27, 30, 36, 42, 48, 60, 72, 84, 96};
constexpr int32_t kWdFreqChaptersPosition = 8;
constexpr int32_t kWdFreqSettingsPosition = 10;
// Header texts of list 400.
constexpr int16_t kHitsHeader1 = 28, kHitsHeader2 = 29;
constexpr int16_t kRatioHeader1 = 30, kRatioHeader2 = 31, kToolRatioHeader2 = 106;
constexpr int16_t kWordsHeader1 = 32, kWordsHeader2 = 33, kToolWordsHeader2 = 107;
constexpr int16_t kVersesHeader1 = 75, kVersesHeader2 = 76;

std::string HeaderText(int16_t index) {
  std::string text;
  bool found = false;
  GetListStringUTF8(kWdFreqHeaderList, index, found, text);
  return found ? text : std::string();
}

std::string TwoDecimals(float value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  return buffer;
}

std::string WdFreqEntryOf(TDocument* search) {
  // A search tab or a tool search window: both keep their entry.
  auto* entry = dynamic_cast<TEntryDoc*>(search);
  return entry != nullptr ? entry->EntryBytes() : std::string();
}

}  // namespace

// ---- plain data ----

int16_t WdFreqLadderSize(int16_t step) {
  return kLadder[std::clamp<int16_t>(step, kWdFreqSmallestStep, kWdFreqLargestStep) - 1];
}

int16_t WdFreqLadderStep(int32_t size) {
  int16_t step = 1;
  for (int16_t n = 1; n <= kWdFreqLargestStep; ++n)
    if (kLadder[n - 1] <= size) step = n;
  return step;
}

int16_t WdFreqHeaderStep(int16_t bodyStep) { return static_cast<int16_t>(std::max(bodyStep - 3, 1)); }

std::vector<int16_t> WdFreqColumnShares(const TWdFreqDisplayRec& settings) {
  int32_t columns = 3 + (settings.showratio ? 1 : 0) + (settings.showversecount ? 1 : 0) +
                    (settings.showwdcount ? 1 : 0);
  switch (columns) {
    case 3: return {-70, -20, 10};
    case 4: return {-50, -20, -20, 10};
    case 5: return {-40, -18, -18, -18, 6};
    default: return {-31, -16, -16, -16, -16, 5};
  }
}

TWdFreqHeaderTexts WdFreqHeaderTexts(bool tool) {
  TWdFreqHeaderTexts texts;
  texts.hits1 = HeaderText(kHitsHeader1);
  texts.hits2 = HeaderText(kHitsHeader2);
  texts.ratio1 = HeaderText(kRatioHeader1);
  texts.ratio2 = HeaderText(tool ? kToolRatioHeader2 : kRatioHeader2);
  texts.verses1 = HeaderText(kVersesHeader1);
  texts.verses2 = HeaderText(tool ? kVersesHeader1 : kVersesHeader2);
  texts.words1 = HeaderText(kWordsHeader1);
  texts.words2 = HeaderText(tool ? kToolWordsHeader2 : kWordsHeader2);
  return texts;
}

std::vector<TWdFreqLine> WdFreqReportLines(const TTableArray& table, const TWdFreqDisplayRec& settings,
                                           const TWdFreqHeaderTexts& headers, int32_t density, bool utf8Labels) {
  std::vector<TWdFreqLine> lines;
  std::string ratio2 = headers.ratio2;
  const size_t insert = ratio2.find("%@");
  if (insert != std::string::npos) ratio2.replace(insert, 2, std::to_string(density));
  auto header = [&](const std::string& hits, const std::string& ratio, const std::string& verses,
                    const std::string& words) {
    std::string line = "\t" + hits;
    if (settings.showratio) line += "\t" + ratio;
    if (settings.showversecount) line += "\t" + verses;
    if (settings.showwdcount) line += "\t" + words;
    lines.push_back({line, true});
  };
  header(headers.hits1, headers.ratio1, headers.verses1, headers.words1);
  header(headers.hits2, ratio2, headers.verses2, headers.words2);
  const bool hideEmpty = settings.tablesortmode == 2 || settings.tablesortmode == 3;
  for (int32_t n = 1; n <= table.Count(); ++n) {
    const TTableRec* row = table.Row(n);
    if (row == nullptr || (hideEmpty && row->fHits == 0)) continue;
    if (row->fIsBook) lines.push_back({std::string(), true});
    std::string line = utf8Labels ? row->fName : MacRomanToUTF8(row->fName);
    line += "\t" + std::to_string(row->fHits);
    if (settings.showratio) line += "\t" + TwoDecimals(row->fRatio);
    if (settings.showversecount) line += "\t" + std::to_string(row->fVerses);
    if (settings.showwdcount) line += "\t" + std::to_string(row->fWords);
    lines.push_back({line, false});
  }
  return lines;
}

std::vector<TStatMenuEntry> WdFreqActionMenuEntries(const TWdFreqDisplayRec& settings) {
  const int16_t mode = settings.tablesortmode;
  std::vector<TStatMenuEntry> entries;
  entries.push_back({11, false, false, false, false});
  entries.push_back({25, true, mode <= 1, true, false});
  for (int16_t m = 2; m <= 5; ++m) entries.push_back({static_cast<int16_t>(24 + m), true, mode == m, true, false});
  entries.push_back({});
  entries.push_back({31, true, settings.showchapters, false, false});
  entries.push_back({});
  entries.push_back({1, true, false, false, true});
  return entries;
}

EStatChoice ApplyWdFreqActionChoice(TWdFreqDisplayRec& settings, int32_t position) {
  if (position >= 2 && position <= 6) {
    settings.tablesortmode = static_cast<int16_t>(position - 1);
  } else if (position == kWdFreqChaptersPosition) {
    settings.showchapters = !settings.showchapters;
  } else if (position == kWdFreqSettingsPosition) {
    return EStatChoice::kSettingsCommand;
  } else if (position < 1 || position > kWdFreqSettingsPosition) {
    return EStatChoice::kNothing;
  }
  return EStatChoice::kRebuild;
}

void CopyWdFreqSettings(const TWdFreqDisplayRec& from, TWdFreqDisplayRec& to) {
  std::unique_ptr<TRecord> copy(from.Clone());
  auto* settings = dynamic_cast<TWdFreqDisplayRec*>(copy.get());
  if (settings == nullptr) return;
  to.fontsize = settings->fontsize;
  to.tablesortmode = settings->tablesortmode;
  to.differencesize = settings->differencesize;
  to.nwddensity = settings->nwddensity;
  to.fontname = settings->fontname;
  to.showchapters = settings->showchapters;
  to.showratio = settings->showratio;
  to.showwdcount = settings->showwdcount;
  to.showversecount = settings->showversecount;
  to.suppressnameupdate = settings->suppressnameupdate;
}

// ---- the document ----

TWdFreqDoc::TWdFreqDoc(TQuorvaModel* owner, TStatInfo* statInfo, const TWdFreqDisplayRec* settings, bool fromRecord)
    : TLongTextDoc(owner, kWordFreqSubKind, statInfo, 0),
      fWdFreqSettings(std::make_unique<TWdFreqDisplayRec>()),
      fTable(std::make_unique<TTableArray>()) {
  if (fromRecord) {
    if (settings != nullptr) CopyWdFreqSettings(*settings, *fWdFreqSettings);
    fNameUpdates = !fWdFreqSettings->suppressnameupdate;
  } else if (fSearchVersion != nullptr && fSearchVersion->fWdFreqDisplay != nullptr) {
    CopyWdFreqSettings(*fSearchVersion->fWdFreqDisplay, *fWdFreqSettings);
  }
  fWdFreqSettings->fontsize = std::clamp(fWdFreqSettings->fontsize, kWdFreqSmallestStep, kWdFreqLargestStep);
}

TWdFreqDoc::~TWdFreqDoc() {
  if (fTable != nullptr) fTable->FreeAll();
}

TWdFreqDoc* TWdFreqDoc::Open(TStatInfo* statInfo, const TWdFreqDisplayRec* settings, bool fromRecord,
                             TWorkspace* into) {
  TWorkspace* workspace = TargetWorkspace(into);
  if (workspace == nullptr) return nullptr;
  auto* doc = new TWdFreqDoc(workspace->GetRootModel(), statInfo, settings, fromRecord);
  if (!doc->OpenInWindow(fromRecord, workspace)) {
    delete doc;
    return nullptr;
  }
  return doc;
}

void TWdFreqDoc::FillItemMenu(int16_t item, TMenu* menu) {
  if (menu == nullptr) return;
  if (item != kLinkActionItem) {
    TLongTextDoc::FillItemMenu(item, menu);
    return;
  }
  FillStatActionMenu(menu, WdFreqActionMenuEntries(*fWdFreqSettings));
}

void TWdFreqDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kLinkActionItem) {
    const int32_t value = GetItemValue(GetView(), item);
    SetItemValue(GetView(), item, 0);
    ChooseAction(value);
    return;
  }
  TLongTextDoc::DoItemHit(item, event);
}

void TWdFreqDoc::ChooseAction(int32_t position) {
  switch (ApplyWdFreqActionChoice(*fWdFreqSettings, position)) {
    case EStatChoice::kRebuild: BuildReport(false); break;
    case EStatChoice::kSettingsCommand:
      if (TApplication* app = TheApplication()) app->DoMenuCommand(kStatSettingsMenu, kStatSettingsItem);
      break;
    case EStatChoice::kNothing: break;
  }
}

TWdFreqDoc* TWdFreqDoc::DuplicateWindow() {
  const bool unlinked = DuplicatingWholeWindow();
  TWdFreqDoc* copy = Open(unlinked ? nullptr : fStatInfo, fWdFreqSettings.get(), true);
  if (copy == nullptr) return nullptr;
  ShowAnalysisCopy(*this, *copy);
  if (!unlinked) {
    copy->SearchResultsChanged();
    WriteDebugLog("Word frequency window duplicated");
    return copy;
  }
  // A copy made with its whole window follows no search: it keeps the
  // report and the rows as they stand.
  copy->BeginReport();
  CopyReportParagraphs(*this, *copy);
  copy->fTable->FreeAll();
  for (int32_t n = 1; n <= fTable->Count(); ++n) copy->fTable->Add(fTable->Row(n)->Clone());
  copy->fRowCount = fRowCount;
  copy->SetColumns();
  copy->EndReport();
  WriteDebugLog("Word frequency window copied without its search: " + std::to_string(copy->fRowCount) + " rows");
  return copy;
}

void TWdFreqDoc::DoZoom(bool smaller, bool alternate) {
  (void)alternate;
  const int16_t step = fWdFreqSettings->fontsize;
  if ((smaller && step <= kWdFreqSmallestStep) || (!smaller && step >= kWdFreqLargestStep)) {
    ErrorBeep();
    return;
  }
  const int16_t delta = smaller ? -1 : 1;
  fWdFreqSettings->fontsize = static_cast<int16_t>(step + delta);
  ResizeReport(delta);
}

void TWdFreqDoc::ResizeReport(int16_t delta) {
  if (fDisplayList == nullptr || fDisplayList->fStyles == nullptr) return;
  TUserText* text = GetMainUserText();
  const int32_t top = text != nullptr ? text->GetTopLine() : 1;
  THelpStyleArray& styles = *fDisplayList->fStyles;
  const int32_t runs = styles.GetCount();
  if (runs > 0) {
    const int32_t bodyStep = WdFreqLadderStep(styles.GetField(runs, 3)) + delta;
    for (int32_t n = 1; n <= runs; ++n) {
      int32_t newStep = WdFreqLadderStep(styles.GetField(n, 3)) + delta;
      const bool bold = (styles.GetField(n, 6) & 1) != 0;
      if (bold && newStep > bodyStep - 3) newStep = bodyStep - 3;
      newStep = std::max(newStep, 1);
      styles.SetField(WdFreqLadderSize(static_cast<int16_t>(newStep)), n, 3);
    }
  }
  ScrollToPosition(top, false, false, false, true);
}

void TWdFreqDoc::WriteAnalysisState(TFile* file, bool& error) {
  TWdFreqDisplayRec copy;
  CopyWdFreqSettings(*fWdFreqSettings, copy);
  copy.suppressnameupdate = !fNameUpdates;
  WriteTFileObject(file, &copy, -1, true, error);
}

void TWdFreqDoc::UpdateTitle() {
  if (fSearchDoc != nullptr)
    if (auto* module = dynamic_cast<TProtoVersion*>(fSearchDoc->GetVersion())) fSearchVersion = module;
  TLongTextDoc::UpdateTitle();
}

void TWdFreqDoc::SetColumns() {
  if (fLongText == nullptr) return;
  const std::vector<int16_t> shares = WdFreqColumnShares(*fWdFreqSettings);
  TColumnWidths columns;
  columns.count = static_cast<int16_t>(std::min<size_t>(shares.size(), columns.entries.size()));
  for (int16_t n = 0; n < columns.count; ++n) columns.entries[static_cast<size_t>(n)] = shares[static_cast<size_t>(n)];
  fLongText->fColumns = columns;
  fLongText->fColumnCount = columns.count;
}

void TWdFreqDoc::BuildReport(bool fromChange) {
  (void)fromChange;
  // An unlinked window keeps its report.
  if (fStatInfo == nullptr || fSearchDoc == nullptr) return;
  SetColumns();
  TSearchResults results;
  results.FillFromWindow(fSearchDoc);
  BeginReport();
  const bool ok = ComputeWordFrequency(results, fSearchVersion, *fWdFreqSettings, false, this, *fTable);
  fRowCount = fTable->Count();
  EndReport();
  std::string firstRow;
  if (fRowCount > 0) {
    const TTableRec* row = fTable->Row(1);
    firstRow = row->fName + "\t" + std::to_string(row->fHits);
  }
  WriteDebugLog("Word frequency report built: " + std::to_string(fRowCount) + " rows, " +
                std::to_string(ParagraphCount()) + " paragraphs, sort " +
                std::to_string(fWdFreqSettings->tablesortmode) + ", first row \"" + firstRow + "\" for \"" +
                WdFreqEntryOf(fSearchDoc) + "\"" + (ok ? "" : ", failed"));
}

void TWdFreqDoc::WriteTableReport(const TTableArray& table, bool tool) {
  if (fDisplayList == nullptr) return;
  const bool utf8Labels = fSearchVersion != nullptr && fSearchVersion->IsUnicode();
  // A tool's rows count verses, so its ratio is taken per a tenth as many.
  const int32_t density = tool ? std::max(fWdFreqSettings->nwddensity / 10, 1) : fWdFreqSettings->nwddensity;
  const std::vector<TWdFreqLine> lines =
      WdFreqReportLines(table, *fWdFreqSettings, WdFreqHeaderTexts(tool), density, utf8Labels);
  AnalysisFillRec fill;
  InitAnalysisFillRec(this, 4, fWdFreqSettings->fontname, fill, nullptr, nullptr, false, false);
  const int16_t bodySize = WdFreqLadderSize(fWdFreqSettings->fontsize);
  const int16_t headerSize = WdFreqLadderSize(WdFreqHeaderStep(fWdFreqSettings->fontsize));
  fill.fItalic.reset();
  for (const TWdFreqLine& line : lines) {
    fill.fTextSize = line.header ? headerSize : bodySize;
    if (fill.fBold != nullptr) fill.fBold->fSize = headerSize;
    fill.Append(line.text, line.header && !line.text.empty() ? fill.fBold.get() : nullptr);
    bool stop = false;
    FlushAnalysisFillRec(this, fill, true, stop);
    if (stop) break;
  }
  FreeAnalysisFillRec(fill);
}
