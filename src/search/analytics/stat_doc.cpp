#include "search/analytics/stat_doc.h"

#include <algorithm>

#include "controls/control_factory.h"
#include "documents/workspace/workspace.h"
#include "foundation/debug_log.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "modules/text/proto_version.h"
#include "platform/data/dialog_items.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/fonts/system_font.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "search/analytics/element_texts.h"
#include "search/analytics/long_text_display_list.h"
#include "search/analytics/stat_doc_menus.h"
#include "search/analytics/statistics_tally.h"
#include "search/tab/search_doc.h"
#include "search/tab/stat_info.h"
#include "settings/records/analysis_display_rec.h"

TIntertextCaptionProc gIntertextCaptionProc = nullptr;

namespace {

constexpr int16_t kSortTitleList = 8318;
constexpr int16_t kSortTitleIndex = 13;
constexpr int16_t kSortLabelList = 400;
constexpr int16_t kSortLabelIndex = 120;
constexpr int16_t kSortPopupWidth = 120;
constexpr int16_t kSmallestStep = 1;
constexpr int16_t kLargestStep = 7;

// The report goes into the window's display list through its fill record.
class TFillWriter : public TStatReportWriter {
 public:
  TFillWriter(TStatDoc& doc, AnalysisFillRec& fill, int32_t total) : fDoc(doc), fFill(fill), fTotal(total) {}
  void Append(const std::string& text, EReportStyle style) override {
    TStyleInfo* styleInfo = nullptr;
    switch (style) {
      case EReportStyle::kBold: styleInfo = fFill.fBold.get(); break;
      case EReportStyle::kScript: styleInfo = fFill.fScript.get(); break;
      case EReportStyle::kGreek: styleInfo = fFill.fGreek.get(); break;
      case EReportStyle::kHebrew: styleInfo = fFill.fHebrew.get(); break;
      case EReportStyle::kPlain: break;
    }
    fFill.Append(text, styleInfo);
  }
  bool Flush() override {
    bool stop = false;
    FlushAnalysisFillRec(&fDoc, fFill, false, stop);
    return !stop && !fCancelled;
  }
  int32_t ParagraphCount() const override { return fDoc.ParagraphCount(); }
  void Tick() override {
    if (!fDoc.BuildProgressOK(++fDone, fTotal)) fCancelled = true;
  }

 private:
  TStatDoc& fDoc;
  AnalysisFillRec& fFill;
  int32_t fTotal = 0;
  int32_t fDone = 0;
  bool fCancelled = false;
};

void CopySettings(const TStatisticsDisplayRec& from, TStatisticsDisplayRec& to) {
  std::unique_ptr<TRecord> copy(from.Clone());
  if (auto* settings = dynamic_cast<TStatisticsDisplayRec*>(copy.get())) {
    to.size = settings->size;
    to.tagdisplay = settings->tagdisplay;
    to.sort = settings->sort;
    to.flags = settings->flags;
    to.countmode = settings->countmode;
    to.secondsort = settings->secondsort;
    to.oldsortmode = settings->oldsortmode;
    to.numelements = settings->numelements;
    to.suppressroot = settings->suppressroot;
    to.suppressnameupdate = settings->suppressnameupdate;
    to.oldsortswap = settings->oldsortswap;
    for (int32_t n = 1; n <= TStatisticsDisplayRec::kElementCount; ++n) {
      TSortTypeArray* target = to.GetOrder(n);
      const TSortTypeArray* source = settings->GetOrder(n);
      if (target == nullptr) continue;
      target->Truncate(0);
      if (source != nullptr) target->Assign(*source);
    }
  }
}

// The text of the entry the report follows, for the log.
std::string EntryOf(TDocument* search) {
  auto* tab = dynamic_cast<TSearchDoc*>(search);
  return tab != nullptr ? tab->EntryBytes() : std::string();
}

void AppendGloss(void* context, const std::string& lemma, TStatReportWriter& writer) {
  (void)writer;
  auto* pair = static_cast<std::pair<TStatDoc*, AnalysisFillRec*>*>(context);
  AppendWordGloss(pair->first, *pair->second, lemma, true);
}

}  // namespace

TStatDoc::TStatDoc(TQuorvaModel* owner, TStatInfo* statInfo, const TStatisticsDisplayRec* settings, bool fromRecord)
    : TLongTextDoc(owner, kStatSubKind, statInfo, kStatTextOption),
      fStatSettings(std::make_unique<TStatisticsDisplayRec>(0)),
      fTally(std::make_unique<TStatisticsTally>()) {
  if (fromRecord && settings != nullptr) {
    CopySettings(*settings, *fStatSettings);
    fNameUpdates = !fStatSettings->suppressnameupdate;
  } else if (fSearchVersion != nullptr && fSearchVersion->fStatDisplay != nullptr) {
    CopySettings(*fSearchVersion->fStatDisplay, *fStatSettings);
  }
  if (fStatSettings->secondsort < 1) fStatSettings->secondsort = 1;
  fSizeStep = fStatSettings->size;
}

TStatDoc::~TStatDoc() = default;

TStatDoc* TStatDoc::Open(TStatInfo* statInfo, const TStatisticsDisplayRec* settings, bool fromRecord,
                         TWorkspace* into) {
  // Made inside the workspace it joins, so its view is made with it.
  TWorkspace* workspace = TargetWorkspace(into);
  if (workspace == nullptr) return nullptr;
  auto* doc = new TStatDoc(workspace->GetRootModel(), statInfo, settings, fromRecord);
  if (!doc->OpenInWindow(fromRecord, workspace)) {
    delete doc;
    return nullptr;
  }
  return doc;
}

TControlItemInfo* TStatDoc::GetItemInfo(int16_t item) {
  switch (item) {
    case kStatSortLabelItem: {
      auto* info = new TStaticTextItemInfo();
      info->fTextListID = kSortLabelList;
      info->fTextIndex = kSortLabelIndex;
      info->fSmall = true;
      info->fFitToText = true;
      info->fOffsetH = 15;
      info->fOffsetV = 2;
      info->fName = "sortLabel";
      return info;
    }
    case kStatSortPopupItem: {
      auto* info = new TPopupMenuItemInfo(10018);
      info->fName = "sortPopup";
      info->fInitialItem = fStatSettings->sort;
      info->fWidth = kSortPopupWidth;
      info->SetTitleAndHelpRef(kSortTitleList, kSortTitleIndex);
      info->fPlaceItem = kStatSortLabelItem;
      info->fSide = 2;
      info->fOffsetH = 3;
      info->fOffsetV = 2;
      return info;
    }
    case kStatHoverLabelItem: {
      auto* info = new TThemeTextItemInfo();
      info->fName = "hoverLabel";
      info->fFontSize = GetReportSizes(fStatSettings->size).report;
      GetLatoFontSpec(info->fFontName);
      info->fPlaceRect = Rect{0, 0, 20, 200};
      return info;
    }
    default:
      return TLongTextDoc::GetItemInfo(item);
  }
}

void TStatDoc::GetItemRect(int16_t item, Rect& r) {
  // Made without a size, the label and the popup would stay empty and unseen.
  if (item == kStatSortLabelItem) {
    std::u16string text;
    GetListString(kSortLabelList, kSortLabelIndex, text);
    int32_t width = 0;
    if (TRender* render = GetRender()) width = MeasureInterfaceTextWidth(text, *render, false);
    if (width <= 0) width = static_cast<int32_t>(text.size()) * 7;
    r = Rect{0, 0, 16, static_cast<int16_t>(width + 4)};
    return;
  }
  if (item == kStatSortPopupItem) {
    r = Rect{0, 0, 0, kSortPopupWidth};
    return;
  }
  TLongTextDoc::GetItemRect(item, r);
}

void TStatDoc::FillItemMenu(int16_t item, TMenu* menu) {
  if (menu == nullptr) return;
  if (item == kStatSortPopupItem) {
    if (menu->CountItems() == 0)
      for (int16_t n = 1; n <= 3; ++n) AppendListMenuItem(menu, kStatSortTexts, n);
    for (int16_t n = 1; n <= 3; ++n) SetMenuItemChecked(menu, n, n == fStatSettings->sort);
    return;
  }
  if (item != kLinkActionItem) {
    TLongTextDoc::FillItemMenu(item, menu);
    return;
  }
  FillStatActionMenu(menu, StatActionMenuEntries(*fStatSettings));
}

void FillStatActionMenu(TMenu* menu, const std::vector<TStatMenuEntry>& entries) {
  DeleteAllMenuItems(menu);
  int16_t position = 0;
  for (const TStatMenuEntry& entry : entries) {
    ++position;
    if (entry.text == 0) {
      AppendSeparator(menu);
      continue;
    }
    AppendListMenuItem(menu, kStatActionTexts, entry.text);
    if (entry.indented) IndentMenuItem(menu, position);
    if (!entry.enabled) DisableMenuItemByNum(menu, position);
    if (entry.checked) SetMenuItemChecked(menu, position, true);
    if (entry.markT) SetItemMark(menu, position, 'T');
  }
}

bool DuplicatingWholeWindow() {
  TApplication* app = TheApplication();
  return app != nullptr && app->fDuplicatingWindow;
}

void ShowAnalysisCopy(const TLongTextDoc& original, TLongTextDoc& copy) {
  copy.fNameUpdates = original.fNameUpdates;
  copy.ShowWindow();
}

void CopyReportParagraphs(const TLongTextDoc& original, TLongTextDoc& copy) {
  if (original.fDisplayList != nullptr && copy.fDisplayList != nullptr)
    CopyDisplayList(*original.fDisplayList, *copy.fDisplayList);
}

void TStatDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kLinkActionItem) {
    const int32_t value = GetItemValue(GetView(), item);
    SetItemValue(GetView(), item, 0);
    ChooseAction(value);
    return;
  }
  if (item == kStatSortPopupItem) {
    ChooseSort(GetItemValue(GetView(), item));
    return;
  }
  TLongTextDoc::DoItemHit(item, event);
}

void TStatDoc::ChooseAction(int32_t position) {
  switch (ApplyStatActionChoice(*fStatSettings, position)) {
    case EStatChoice::kRebuild: BuildReport(false); break;
    case EStatChoice::kSettingsCommand:
      if (TApplication* app = TheApplication()) app->DoMenuCommand(kStatSettingsMenu, kStatSettingsItem);
      break;
    case EStatChoice::kNothing: break;
  }
}

void TStatDoc::ChooseSort(int32_t sort) {
  if (sort < 1 || sort > 3) return;
  fStatSettings->sort = static_cast<int16_t>(sort);
  BuildReport(false);
}

TStatDoc* TStatDoc::DuplicateWindow() {
  // A copy made with its whole window does not follow this search: it keeps
  // a copy of the report as it stands.
  const bool unlinked = DuplicatingWholeWindow();
  TStatDoc* copy = Open(unlinked ? nullptr : fStatInfo, fStatSettings.get(), true);
  if (copy == nullptr) return nullptr;
  ShowAnalysisCopy(*this, *copy);
  if (!unlinked) {
    copy->BuildReport(false);
    return copy;
  }
  copy->BeginReport();
  CopyReportParagraphs(*this, *copy);
  copy->fSectionStarts = fSectionStarts;
  copy->EndReport();
  WriteDebugLog("Statistics window copied without its search: " + std::to_string(copy->ParagraphCount()) +
                " paragraphs");
  return copy;
}

void TStatDoc::DoZoom(bool smaller, bool alternate) {
  (void)alternate;
  const int16_t step = fStatSettings->size;
  if ((smaller && step <= kSmallestStep) || (!smaller && step >= kLargestStep)) {
    ErrorBeep();
    return;
  }
  fStatSettings->size = static_cast<int16_t>(step + (smaller ? -1 : 1));
  fSizeStep = fStatSettings->size;
  RescaleReportSizes(fStatSettings->size, this, smaller);
  if (GetView() != nullptr) RecreateItemControl(GetView(), kStatHoverLabelItem);
  if (GetView() != nullptr) ShowItem(GetView(), kStatHoverLabelItem, false);
}

void TStatDoc::WriteAnalysisState(TFile* file, bool& error) {
  TStatisticsDisplayRec copy(0);
  CopySettings(*fStatSettings, copy);
  copy.suppressnameupdate = !fNameUpdates;
  WriteTFileObject(file, &copy, -1, true, error);
}

void TStatDoc::TakeModuleSettings() {
  if (fSearchVersion == nullptr || fSearchVersion->fStatDisplay == nullptr) return;
  CopySettings(*fSearchVersion->fStatDisplay, *fStatSettings);
  if (fStatSettings->secondsort < 1) fStatSettings->secondsort = 1;
}

void TStatDoc::UpdateTitle() {
  if (fSearchDoc != nullptr) {
    auto* module = dynamic_cast<TProtoVersion*>(fSearchDoc->GetVersion());
    if (module != nullptr) {
      fSearchVersion = module;
      const bool tagged = module->fTagged;
      if ((tagged && (module->fLang != fTextLanguage || !fTaggedText)) || (!tagged && fTaggedText))
        TakeModuleSettings();
      fTextLanguage = module->fLang;
      fTaggedText = tagged;
    }
  }
  TLongTextDoc::UpdateTitle();
}

TStatScope TStatDoc::ReportScope() const {
  const int16_t mode = fStatSettings->countmode;
  if (auto* tab = dynamic_cast<TSearchDoc*>(fSearchDoc)) return SearchTabScope(*tab, mode);
  if (fSearchDoc != nullptr && fSearchDoc->GetDocKind() == kToolSearchDocKind) return ToolSearchScope(fSearchDoc, mode);
  return TStatScope{};
}

void TStatDoc::BuildReport(bool fromChange) {
  auto* tab = dynamic_cast<TSearchDoc*>(fSearchDoc);
  AnalysisModuleRec moduleRec;
  FillAnalysisModuleRec(fSearchVersion, GetSourceField(), moduleRec);
  SetSyntaxTextModule(&moduleRec);
  if (tab != nullptr && fStatInfo != nullptr) CheckExtraSearchData(*tab, *fStatSettings, {});
  fSectionStarts.fill(0);
  BeginReport();
  AnalysisFillRec fill;
  InitAnalysisFillRec(this, fStatSettings->size, std::string(), fill, nullptr, nullptr, false, false);
  TStatReportInput input;
  input.info = fStatInfo;
  input.tab = tab;
  input.module = fSearchVersion;
  input.toolField = GetSourceField();
  input.settings = fStatSettings.get();
  input.moduleRec = &moduleRec;
  input.scope = ReportScope();
  input.fromChange = fromChange;
  input.hebrewTags = fill.fScriptNotGreek;
  std::pair<TStatDoc*, AnalysisFillRec*> glossContext{this, &fill};
  input.appendGloss = &AppendGloss;
  input.glossContext = &glossContext;
  fill.fScopeWords = input.scope.words;
  fill.fScopeRatio = input.scope.ratio;
  int32_t total = 0;
  if (fStatInfo != nullptr)
    for (int32_t n = 1; n <= fStatInfo->TermCount(); ++n)
      if (TWdSequenceInfo* sequence = fStatInfo->GetInfo(n)) total += sequence->fHitCount;
  TFillWriter writer(*this, fill, total);
  TStatReportState state;
  BuildStatReport(input, *fTally, writer, state);
  fill.fMarkerUsed = state.markerUsed;
  std::copy(state.sectionStarts.begin(), state.sectionStarts.end(), fSectionStarts.begin());
  FreeAnalysisFillRec(fill);
  SetSyntaxTextModule(nullptr);
  EndReport();
  SetItemValue(GetView(), kStatSortPopupItem, fStatSettings->sort);
  WriteDebugLog("Statistics report built: " + std::to_string(ParagraphCount()) + " paragraphs for \"" +
                EntryOf(fSearchDoc) + "\"" + (state.stopped ? ", stopped" : ""));
}
