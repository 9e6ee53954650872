#include "windows/tools/helps_search_doc.h"

#include "windows/tools/helps_main_doc_view.h"
#include "windows/tools/tool_multi_field.h"

#include "app/core/document_links.h"
#include "app/core/registries.h"
#include "controls/control_factory.h"
#include "platform/data/dialog_items.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "documents/workspace/workspace.h"
#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/threads.h"
#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "framework/documents/window.h"
#include "framework/records/tutorial_events.h"
#include "framework/documents/item_operations.h"
#include "framework/modules/module_icons.h"
#include "framework/services/alert_routing.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "modules/text/word_list.h"
#include "modules/tools/tool_fields.h"
#include "panes/core/pane_text_elements.h"
#include "panes/core/proto_pane.h"
#include "platform/data/dictionary.h"
#include "platform/services/alerts.h"
#include "search/tab/stat_info.h"
#include "text/user/error_record.h"
#include "text/user/user_text.h"
#include "windows/search/hit_list.h"

namespace {

constexpr char16_t kToolsTabActivity[] = u"com.brackwyn.quorva.toolstab";
constexpr char16_t kActivityVersionKey[] = u"com.brackwyn.quorva.useractivity.version";
constexpr char16_t kActivitySearchKey[] = u"com.brackwyn.quorva.useractivity.search";
constexpr char16_t kActivityScrollKey[] = u"com.brackwyn.quorva.useractivity.scroll";
constexpr char16_t kActivityUrlKey[] = u"com.brackwyn.quorva.useractivity.url";

}  // namespace

int16_t ToolDefaultDisplayMode(const THelpsVersion* tool) {
  // Tools do not name a display mode of their own yet: the articles with hits.
  return 2;
}

THelpsSearchDoc* AsHelpsSearchDoc(TObj* doc) { return dynamic_cast<THelpsSearchDoc*>(doc); }

THelpsSearchDoc::THelpsSearchDoc(TQuorvaModel* owner, int16_t kind, THelpsVersion* tool, bool hidden, bool mode4,
                                 bool mode1, bool restoring, int16_t field, const THelpsSearchRequest* second,
                                 const THelpsSearchRequest* request)
    : THelpsMainDoc(owner, kind, tool,
                    request == nullptr ? 1
                    : mode1            ? 1
                    : mode4            ? 4
                    : (tool != nullptr && tool->fLang == kToolScriptureKeyedKind) ? 1
                                                                              : ToolDefaultDisplayMode(tool),
                    request == nullptr ? 1 : field, 0, request != nullptr && request->fQuiet) {
  if (request != nullptr) SetRecycling(true);
  if (TQuorvaView* view = GetView()) view->SetupControls();
  if (IsScriptureKeyed()) fStatInfo = std::make_unique<TStatInfo>(this);
  fHitList = std::make_unique<THitList>(tool, tool != nullptr ? tool->fDisplayList.get() : nullptr);
  fHitRefList = std::make_unique<THelpsRefList>(tool);
  if (fRefList != nullptr) fRefList->Clear(true);
  FinishGoToDocCreation(tool);
  ResetGoToBar(false);
  if (!restoring) {
    UpdateEntryLanguage(true);
    if (request != nullptr) {
      ApplyRequest(request, second, hidden, 0);
    } else {
      const bool wasChanged = fContentChanged;
      ClearEntry();
      if (!wasChanged) fContentChanged = false;
    }
  }
  NotifyTutorial("open", tool != nullptr ? tool->GetModuleName() : std::string(), this, nullptr, 0);
  WriteDebugLog("Tool search window made on " + (tool != nullptr ? tool->GetModuleName() : std::string()));
}

THelpsSearchDoc::~THelpsSearchDoc() {
  fLinkReport.reset();
  TApplication* app = TheApplication();
  if (app != nullptr && IsMainThread()) app->HandleActionResponseNoArgs(knUpdateMyPlacesForDocs);
  if (fStatInfo != nullptr) {
    // The linked windows are told while this window is out of the list, so
    // none of them reaches back into a window half gone.
    TWindow* window = GetWindow();
    const int32_t at = app != nullptr && window != nullptr ? app->fWindows.IndexOf(window) : 0;
    if (at > 0) app->fWindows.Remove(window);
    fStatInfo.reset();
    if (at > 0) app->fWindows.Insert(window, std::min(at, app->fWindows.GetCount() + 1));
  }
  fHitList.reset();
  fHitRefList.reset();
  delete fSubSearchResult;
  fSubSearchResult = nullptr;
}

THelpsSearchDoc* THelpsSearchDoc::Open(THelpsVersion* tool, TWorkspace* into, int16_t kind, bool show,
                                       const THelpsSearchRequest* request, const THelpsSearchRequest* second,
                                       bool hidden) {
  if (tool == nullptr) return nullptr;
  TWorkspace* workspace = into;
  if (workspace == nullptr && TheApplication() != nullptr)
    workspace = AsWorkspace(TheApplication()->fWindows.GetFrontWindow());
  if (workspace == nullptr) workspace = NewWorkspaceForDocument();
  if (workspace == nullptr) return nullptr;
  // The request runs once the window has its pane.
  auto* doc = NewToolSearchDoc(workspace->GetRootModel(), kind, tool, hidden, false, false, false, 1, nullptr,
                                  nullptr);
  if (!workspace->AddDocument(doc)) {
    delete doc;
    return nullptr;
  }
  int32_t index = 0;
  if (const TSortedStringArray* names = GetModuleNameList(kind == kEntryUserModule ? 4 : 2)) {
    for (int32_t n = 1; n <= names->Count() && index == 0; ++n)
      if (names->Get(n) == tool->GetModuleName()) index = n;
  }
  TProtoPane* pane = nullptr;
  bool ok = false;
  if (index > 0) doc->AddPaneByIndex(index, kToolPane, pane, false, false, ok);
  doc->PlaceEntryField();
  doc->CalcContentRect();
  if (auto* view = dynamic_cast<TProtoPaneDocView*>(doc->GetView())) view->ArrangeItems();
  doc->LayOutEntryArea();
  doc->ScrollToPosition(1, true, false, false, true);
  if (request != nullptr) {
    if (request->fField > 0) doc->SetSearchField(request->fField, true);
    doc->SetRecycling(true);
    doc->ApplyRequest(request, second, hidden, 0);
  }
  if (show && !hidden && (request == nullptr || !request->fQuiet)) {
    doc->ShowWindow();
    doc->SelectInWindow();
    doc->FocusItem(kEntryFieldItem, 1);
  }
  WriteDebugLog("Tool window opened on " + tool->GetModuleName());
  return doc;
}

void THelpsSearchDoc::ApplyRequest(const THelpsSearchRequest* request, const THelpsSearchRequest* second,
                                   bool hidden, int16_t scope) {
  if (request == nullptr) return;
  // An equal request on an unchanged entry only goes back to the first hit.
  if (request->fText.empty() ||
      (!IsEntryModified() && second == nullptr &&
       EntryTextEquals(request->fText, static_cast<int32_t>(request->fText.size())))) {
    int32_t start = 1;
    GetStartEntry(start);
    ScrollToPosition(start, true, false, false, true);
    return;
  }
  fScope = scope >= 1 ? scope : (ToolArticleLevel() < 0 ? 1 : 3);
  UpdateScopeButton();
  if (second != nullptr) {
    SetConditionCount(1, true, false);
    if (fExtraEntries != nullptr && fExtraEntries->fCount >= 1) {
      const int16_t rowField = second->fExtraField > 0 ? second->fExtraField : 1;
      fExtraEntries->fFields[0] = rowField;
      fExtraEntries->fLanguages[0] = 1;
      fExtraEntries->fConnectives[0] = 1;
      SetItemValue(kToolRowFieldItem + 1, rowField);
      SetItemValue(kToolRowConnectiveItem + 1, 1);
      if (TUserText* text = fExtraEntries->Text(1)) {
        text->SetChars(reinterpret_cast<const uint8_t*>(second->fText.data()),
                       static_cast<int32_t>(second->fText.size()));
        SetEntryLanguage(kToolRowBoxItem + 1, 1, false, fTool != nullptr && fTool->IsUnicode());
      }
    }
  } else {
    SetConditionCount(0, true, false);
  }
  fFlexSearch = false;
  if (request->fField >= 1 && request->fField <= GetNumFields()) {
    const int16_t language = FieldLanguage(request->fField);
    fFlexSearch = language == 1 || language == 4;
  }
  UpdateFlexButton();
  for (int pass = 1; pass <= 2; ++pass) {
    const std::string& text = pass == 1 ? request->fText : request->fAlternative;
    // The alternative is tried only when the first text found nothing.
    if (pass == 2 && (text.empty() || !IsEntryModified())) break;
    SetEntryBytes(text, true);
    UpdateEntryLanguage(true);
    EntryModified();
    fContentChanged = false;
    fQuiet = request->fQuiet;
    bool ok = false;
    DoOKButton(request->fRunOption, !hidden, ok);
    fQuiet = false;
  }
}

void THelpsSearchDoc::DoDefaultButton() {
  if (fExtraEntries != nullptr && fMainText != nullptr && fExtraEntries->RowOfText(fMainText) != 0) {
    bool ok = false;
    DoOKButton(false, true, ok);
    return;
  }
  THelpsMainDoc::DoDefaultButton();
}

void THelpsSearchDoc::GetActivityType(std::u16string& text) { text = kToolsTabActivity; }

TDictionary* THelpsSearchDoc::GetActivityInfo() {
  TDictionary* info = nullptr;
  NewDictionary(info);
  std::string name;
  GetModuleName(name);
  SetDictionaryString(info, kActivityVersionKey, name);
  SetDictionaryString(info, kActivitySearchKey, EntryBytes());
  SetDictionaryString(info, kActivityScrollKey, std::to_string(GetCurrentVerse()));
  std::string reference, moduleName;
  int16_t kind = 0;
  bool usesEntry = false;
  GetLinkInfo(false, kind, usesEntry, reference, moduleName);
  SetDictionaryUnicodeString(info, kActivityUrlKey, AnsiToUStr(reference));
  return info;
}

void THelpsSearchDoc::SetName(const std::u16string& name) {
  THelpsMainDoc::SetName(name);
  if (fStatInfo != nullptr) fStatInfo->NotifySettingsChanged();
}

bool THelpsSearchDoc::OKToClose() { return fStatInfo == nullptr || !fStatInfo->HasLinkedWindows(); }

int16_t THelpsSearchDoc::GetTextScript() {
  TProtoPane* pane = GetCurrentPane();
  if (pane == nullptr) return 0;
  int32_t size = 0;
  GetFontSizeForStep(pane->GetTextSize(), size);
  return static_cast<int16_t>(size);
}

TInt64Array* THelpsSearchDoc::GetHitPositions(int32_t entry) {
  if (fHitPositions.empty() || fTool == nullptr) return nullptr;
  const int64_t stride = std::max<int64_t>(1, fTool->fPositionsPerArticle);
  TInt64Array* found = nullptr;
  for (int64_t position : fHitPositions) {
    const int64_t unit = position / stride;
    if (unit > entry) break;
    if (unit != entry) continue;
    if (found == nullptr) found = new TInt64Array;
    found->Add(position % stride);
  }
  return found;
}

void THelpsSearchDoc::GetEntryHits(int32_t entry, bool flag, TBoldHit* hits) {
  if (hits == nullptr) return;
  if (fHitList == nullptr || fHitList->fCount == 0 || fTool == nullptr) {
    hits->Clear();
    return;
  }
  fHitList->MarkEntryHits(*hits, entry + kToolRefOffset, 0, std::max<int64_t>(1, fTool->fPositionsPerArticle));
}

int32_t THelpsSearchDoc::GetHitRef(int32_t n) {
  if (fRefList == nullptr || n < 1 || n > fRefList->GetCount()) return 0;
  return static_cast<int32_t>(fRefList->GetRef(n, false));
}

int32_t THelpsSearchDoc::GetHitRefCount() { return fRefList != nullptr ? fRefList->GetCount() : 0; }

void THelpsSearchDoc::ResetForNewTool() {
  THelpsMainDoc::ResetForNewTool();
  fHitRefList = std::make_unique<THelpsRefList>(fTool);
  fHitPositions.clear();
  if (fHitList != nullptr) fHitList->Reset(fTool, fTool != nullptr ? fTool->fDisplayList.get() : nullptr);
}

std::string gApparatusToolName = "CNTTS Apparatus";

namespace {

std::string LowerTitleText(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

void ConvertTitleThroughList(const TProtoWordList* list, std::string& title) {
  if (list == nullptr) return;
  for (char& c : title) {
    auto ch = static_cast<uint8_t>(c);
    if (list->ConvertChar(ch)) c = static_cast<char>(ch);
  }
}

}  // namespace

int32_t THelpsSearchDoc::ChooseApparatusHit(const std::string& entryText, int16_t entryLanguage) {
  if (fTool == nullptr || entryText.find_first_of("<>[]") != std::string::npos) return 0;
  const int64_t stride = std::max<int64_t>(1, fTool->fPositionsPerArticle);
  const bool plainKind = fTool->fLang == 0 || fTool->fLang == 1;
  const std::string wanted = LowerTitleText(entryText);
  TProtoWordList* titles = fTool->fTitleList.get();
  if (titles == nullptr)
    if (THelpWdListInfo* first = GetFieldInfo(1)) titles = first->wdGroupList;
  int32_t chosen = 0;
  size_t shortest = std::string::npos;
  bool examined = false;
  for (int64_t position : fHitPositions) {
    const int32_t article = fTool->FindArticle(static_cast<int32_t>(position / stride));
    std::string title;
    bool err = false;
    int16_t language = 0;
    GetArticleTitle(fTool, article, title, err, language);
    // A title that cannot be read leaves the first hit.
    if (err) return 0;
    examined = true;
    const int32_t unit = static_cast<int32_t>(position / stride);
    if (plainKind) {
      if (language == entryLanguage && title.compare(0, entryText.size(), entryText) == 0) return unit;
      continue;
    }
    // Titles in these scripts are stored in the list's own letters.
    if (language == 3 || (language >= 6 && language <= 8)) ConvertTitleThroughList(titles, title);
    const size_t bracket = title.find(" (");
    if (bracket != std::string::npos) title.erase(bracket);
    if (title.size() < shortest) {
      shortest = title.size();
      chosen = unit;
    }
    if (language == entryLanguage && LowerTitleText(title).compare(0, wanted.size(), wanted) == 0) return unit;
  }
  return examined ? chosen : 0;
}

void THelpsSearchDoc::GetStartEntry(int32_t& entry) {
  entry = 1;
  if (fHitPositions.empty() || fTool == nullptr) return;
  const int64_t stride = std::max<int64_t>(1, fTool->fPositionsPerArticle);
  int64_t unit = fHitPositions.front() / stride;
  if (fTool->GetModuleName() == gApparatusToolName) {
    const size_t count = fHitPositions.size();
    if (IsScriptureKeyed()) {
      if (IsScriptureField(fField) && fDisplayMode == 1 && fQuiet) unit = fHitPositions.back() / stride;
    } else if (fField == 1 && (count == 2 || count == 3)) {
      if (const int32_t chosen = ChooseApparatusHit(EntryBytes(), fEntryLanguage)) unit = chosen;
    }
  }
  // The list's entry that shows that unit.
  const int64_t relative = unit - kToolRefOffset;
  if (fRefList == nullptr) return;
  const int32_t count = fRefList->GetCount();
  int32_t n = 1;
  while (n < count && fRefList->GetRef(n, false) < relative) ++n;
  entry = n;
}

void InstallToolWindowViews() { InstallHelpsMainDocViews(); }

// ---- the analytics button ------------------------------------------------------------

namespace {

constexpr int16_t kAnalyticsTitleList = 400;
constexpr int16_t kAnalyticsTitleIndex = 165;
constexpr int16_t kAnalysisMenuList = 9000;
constexpr int16_t kAnalysisMenuIndex = 40;
constexpr int16_t kAnalysisKindList = 9520;

}  // namespace

bool THelpsSearchDoc::ShowsAnalyticsNow() { return GetDocKind() == kEntryTool && ShowsAnalyticsButton(); }

void THelpsSearchDoc::UpdateGoToButtons(bool noRedraw) {
  THelpsMainDoc::UpdateGoToButtons(noRedraw);
  TQuorvaView* view = GetView();
  if (view == nullptr || GetDocKind() != kEntryTool || !IsScriptureKeyed()) return;
  // The button belongs to Scripture-keyed tools searched in a window of kind 6.
  if (FindItemControl(view, kToolAnalyticsItem) == nullptr) CreateItemControl(view, kToolAnalyticsItem);
  // Beside the flex button, wherever the entry area has put that.
  ResetItem(kToolAnalyticsItem, view);
  ShowItem(view, kToolAnalyticsItem, ShowsAnalyticsNow());
}

TControlItemInfo* THelpsSearchDoc::GetItemInfo(int16_t item) {
  if (item != kToolAnalyticsItem) return THelpsMainDoc::GetItemInfo(item);
  auto* info = new TBevelPopupInfo();
  info->fName = "analyticsBtn";
  info->fWidth = 28;
  info->fHeight = 22;
  info->fIconNum = 630;
  info->SetTitleRef(kToolItemTitleList, 24);
  info->SetHelpRef(kEntryHelpList, 173);
  info->fPlaceItem = kToolFlexItem;
  info->fSide = kPlaceLeft;
  info->fOffsetH = 4;
  return info;
}

void THelpsSearchDoc::FillItemMenu(int16_t item, TMenu* menu) {
  if (item != kToolAnalyticsItem) {
    THelpsMainDoc::FillItemMenu(item, menu);
    return;
  }
  // The heading names the search the analyses would take.
  std::u16string heading;
  GetListString(kAnalyticsTitleList, kAnalyticsTitleIndex, heading);
  const size_t at = heading.find(u"%@");
  if (at != std::u16string::npos) heading.replace(at, 2, MacRomanToUStr(fLastSearchText));
  AppendMenuItem(menu, heading);
  DisableMenuItemByNum(menu, 1);
  AppendSeparator(menu);
  std::u16string text;
  GetListString(kAnalysisMenuList, kAnalysisMenuIndex, text);
  AppendMenuItem(menu, text);
  AppendSeparator(menu);
  for (int16_t index : {int16_t{2}, int16_t{12}, int16_t{9}}) {
    GetListString(kAnalysisKindList, index, text);
    AppendMenuItem(menu, text);
  }
}

int16_t AnalyticsMenuKind(int32_t entry) {
  switch (entry) {
    case 3: return 0;
    case 5: return 1;  // the hits graph ("Hits by Book"), drawn along the articles
    case 6: return 12;
    case 7: return 3;  // the concordance
    default: return -1;
  }
}

void THelpsSearchDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item != kToolAnalyticsItem) {
    THelpsMainDoc::DoItemHit(item, event);
    return;
  }
  int32_t value = 0, maximum = 0;
  if (!GetItemValues(item, value, maximum)) return;
  const int16_t kind = AnalyticsMenuKind(value);
  if (kind < 0) return;
  WriteDebugLog("Tool search analytics: kind " + std::to_string(kind) + " asked");
  if (gLinkAnalysisHooks.makeAnalysis != nullptr)
    gLinkAnalysisHooks.makeAnalysis(this, kind, 2, gLinkAnalysisHooks.linkNumber != nullptr
                                                      ? gLinkAnalysisHooks.linkNumber(this)
                                                      : 0);
}
