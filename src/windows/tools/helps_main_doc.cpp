#include "windows/tools/helps_main_doc.h"

#include <algorithm>

#include "controls/control_factory.h"
#include "controls/icon_controls.h"
#include "documents/entry/entry_view.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/services/alert_routing.h"
#include "framework/services/module_titles.h"
#include "modules/entry/module_entry.h"
#include "modules/text/ref_list.h"
#include "modules/tools/article_titles.h"
#include "panes/browse/browsing_doc.h"
#include "panes/textwindow/pane_doc.h"
#include "platform/data/dictionary.h"
#include "platform/images/pictures.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/text/word_list.h"
#include "modules/tools/tool_refs.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/navigation/tool_pane.h"
#include "platform/fonts/script_fonts.h"
#include "platform/fonts/system_font.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/tool_display_rec.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "windows/tools/tool_multi_field.h"
#include "windows/tools/tool_window_services.h"

TContentsBrowserHooks gContentsBrowserHooks;

namespace {

constexpr int32_t kMainToolOpenFlags = 3;
constexpr int16_t kScriptureKeyedTool = 3;
constexpr int16_t kCloseBrowserQuestion = 37;
constexpr int16_t kCloseBrowserDetail = 38;

}  // namespace

void GetToolEntryFont(int16_t language, std::string& fontName, int16_t& size) {
  bool fallback = false, rightToLeft = false;
  GetDefaultLanguageFont(language, fontName, size, fallback, rightToLeft, false, false);
  // The system font's size is given in points, the entry texts' in pixels.
  std::string system;
  GetSystemFontName(system);
  if (fontName == system) size = static_cast<int16_t>((size * 4 + 2) / 3);
}

// Icon buttons keep the picture they were made with; the scope, flex and
// add buttons change theirs as the window's state changes.
void SetToolButtonPicture(TQuorvaView* view, int16_t item, int16_t icon) {
  auto* control = dynamic_cast<TIconControl*>(FindItemControl(view, item));
  if (control == nullptr) return;
  control->fFirstPicture = static_cast<int16_t>(10000 + icon);
  control->Invalidate();
}

namespace {

}  // namespace

THelpsMainDoc::THelpsMainDoc(TQuorvaModel* owner, int16_t kind, THelpsVersion* tool, int16_t displayMode,
                             int16_t field, uint8_t fieldOption, bool quiet)
    : THelpsPaneDoc(owner, kind, GetToolFieldEntryFont(tool, field).name, GetToolFieldEntryFont(tool, field).size,
                    fieldOption, quiet, tool) {
  fField = field;
  if (fField < 1 || fField > GetNumFields()) fField = 1;
  std::string fontName;
  int16_t fontSize = 0;
  GetToolEntryFont(FieldLanguage(fField), fontName, fontSize);
  fEntryFontName = fontName;
  fEntryFontSize = fontSize;
  if (tool != nullptr) {
    std::string title;
    if (!GetModuleTitle(tool->GetModuleName(), title) || title.empty()) title = tool->GetModuleName();
    SetName(MacRomanToUStr(title));
  }
  fDisplayMode = displayMode >= kFirstDisplayMode && displayMode <= kLastDisplayMode ? displayMode : 1;
  fScope = ToolArticleLevel() < 0 ? 1 : 3;
  fExtraEntries = std::make_unique<TToolMultiField>(this);
  fRanges = std::make_unique<TToolsRange>();
  BuildEntryItems();
  UpdateEntryPrompt();
  fConditionCount = 0;
}

THelpsMainDoc::~THelpsMainDoc() {
  fDragPicture.reset();
  fBrowser.reset();
  // The rows' texts go before the entry document's own.
  if (fExtraEntries != nullptr && fExtraEntries->RowOfText(fMainText) != 0) fMainText = nullptr;
  fExtraEntries.reset();
  fRanges.reset();
}

void THelpsMainDoc::BuildEntryItems() {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  for (int16_t item : std::initializer_list<int16_t>{kToolContentsItem, kToolScopeItem, kToolFlexItem, kToolModulePopupItem, kEntryOptionsItem,
                       kToolFieldPopupItem, kEntryAddConditionItem, kToolNotesPopupItem})
    if (FindItemControl(view, item) == nullptr) CreateItemControl(view, item);
  SetItemChecked(view, kToolContentsItem, fShowBrowser);
  for (int16_t item : std::initializer_list<int16_t>{kToolModulePopupItem, kEntryOptionsItem, kToolFieldPopupItem, kEntryAddConditionItem,
                       kToolScopeItem, kToolFlexItem, kToolContentsItem, kEntryHistoryItem, kToolNotesPopupItem})
    ShowItem(view, item, true);
  ::SetItemValue(view, kToolFieldPopupItem, fField);
  UpdateScopeButton();
  UpdateFlexButton();
}

void THelpsMainDoc::LayOutEntryArea() {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  for (int16_t item : std::initializer_list<int16_t>{kToolModulePopupItem, kToolContentsItem, kToolNotesPopupItem})
    if (FindItemControl(view, item) != nullptr) ResetItem(item, view);
  PlaceEntryField();
  // The history button stands against the entry box, as its description
  // places it; left alone it would sit at the window's corner.
  if (FindItemControl(view, kEntryOptionsItem) != nullptr) ResetItem(kEntryOptionsItem, view);
  // The flex, scope and add buttons stand right of the entry box, in that
  // order; the button that adds a further line beside the last line.
  Rect entry;
  GetEntryRect(entry);
  auto button = [&](int16_t item, int32_t left, int32_t top) {
    if (FindItemControl(view, item) == nullptr) return;
    SetItemFrame(view, item,
                 Rect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(top + 20),
                      static_cast<int16_t>(left + 20)});
  };
  button(kToolFlexItem, entry.right + 6, entry.top + 1);
  button(kToolScopeItem, entry.right + 28, entry.top + 1);
  button(kEntryAddConditionItem, entry.right + 50, entry.top + 1);
  if (FindItemControl(view, kToolFieldPopupItem) != nullptr) {
    Rect r;
    GetItemRect(kToolFieldPopupItem, r);
    SetItemFrame(view, kToolFieldPopupItem, r);
    FitEntryPopupItem(kToolFieldPopupItem, kEntryFieldItem, this, fEntryText.get());
  }
  const int16_t count = fExtraEntries != nullptr ? fExtraEntries->fCount : 0;
  for (int16_t n = 1; n <= count; ++n) {
    for (int16_t base : std::initializer_list<int16_t>{kToolRowBoxItem, kToolRowFieldItem, kToolRowConnectiveItem}) {
      Rect r;
      GetItemRect(static_cast<int16_t>(base + n), r);
      if (FindItemControl(view, base + n) != nullptr) SetItemFrame(view, base + n, r);
    }
    Rect box;
    GetExtraRowRect(static_cast<int16_t>(kToolRowBoxItem + n), box);
    button(static_cast<int16_t>(kEntryRemoveConditionItem + n), box.right + 6, box.top);
    if (n == count) button(kEntryAddExtraConditionItem, box.right + 28, box.top);
    FitEntryPopupItem(static_cast<int16_t>(kToolRowFieldItem + n), static_cast<int16_t>(kToolRowBoxItem + n), this,
                      fExtraEntries->Text(n));
  }
  view->Invalidate();
}

// ---- tool facts ---------------------------------------------------------------------

int16_t THelpsMainDoc::GetNumFields() const {
  return fTool != nullptr ? static_cast<int16_t>(std::min<int32_t>(fTool->GetNumFields(), INT16_MAX)) : 0;
}

THelpWdListInfo* THelpsMainDoc::GetFieldInfo(int16_t field) const {
  if (fTool == nullptr || !fTool->fFields || field < 1 || field > GetNumFields()) return nullptr;
  return fTool->fFields->GetInfo(field);
}

bool THelpsMainDoc::IsScriptureField(int16_t field) const {
  THelpWdListInfo* info = GetFieldInfo(field);
  return info != nullptr && info->wdGroupIsScripture;
}

int16_t THelpsMainDoc::FieldLanguage(int16_t field) const {
  THelpWdListInfo* info = GetFieldInfo(field);
  return info != nullptr && info->wdGroupLanguage > 0 ? info->wdGroupLanguage : 1;
}

std::string THelpsMainDoc::FieldName(int16_t field) const {
  THelpWdListInfo* info = GetFieldInfo(field);
  return info != nullptr ? info->wdGroupName : std::string();
}

int16_t THelpsMainDoc::ToolArticleLevel() const {
  return fTool != nullptr && fTool->fHasArticleLevels && fTool->fArticleLevel ? 0 : -1;
}

bool THelpsMainDoc::IsScriptureKeyed() const { return fTool != nullptr && fTool->fLang == kScriptureKeyedTool; }

int32_t THelpsMainDoc::CurrentArticleVerse() {
  if (fTool == nullptr || fRefList == nullptr || fRefList->GetCount() < 1) return 0;
  const int32_t index = std::clamp(GetCurrentVerse(), 1, fRefList->GetCount());
  // The article table holds units counted from 1, the list's absolute form.
  const int32_t article = fTool->FindArticle(static_cast<int32_t>(fRefList->GetRef(index, true)));
  int16_t verse = 0;
  if (!GetArticleTitleVerse(fTool, article, verse)) return 0;
  return verse;
}

int16_t THelpsMainDoc::EntryPromptIndex() const { return IsScriptureField(fField) ? 2 : 3; }

int16_t THelpsMainDoc::GetWindowWidth() {
  Rect r;
  GetModelBounds(this, r);
  return static_cast<int16_t>(r.right - r.left);
}

THelpsVersion* THelpsMainDoc::GetToolByName(const std::string& name) { return GetToolModule(name, kMainToolOpenFlags); }

// ---- the field ----------------------------------------------------------------------

void THelpsMainDoc::SetSearchField(int16_t field, bool force) {
  if (field == fField && !force) return;
  if (field <= 0 || field > GetNumFields()) field = 1;
  fField = field;
  if (TQuorvaView* view = GetView()) {
    ::SetItemValue(view, kToolFieldPopupItem, fField);
    FitEntryPopup(kToolFieldPopupItem);
  }
  UpdateEntryPrompt();
  UpdateFlexEnabled();
  UpdateEntryLanguage(false);
  HideQuickEntry();
}

void THelpsMainDoc::UpdateEntryPrompt() {
  if (fEntryText == nullptr || fTool == nullptr) return;
  std::u16string prompt;
  GetListString(kToolPromptList, EntryPromptIndex(), prompt);
  fEntryText->fPlaceholder = prompt;
  if (TQuorvaView* view = GetView()) InvalidateItem(view, kEntryFieldItem);
}

void THelpsMainDoc::FitEntryPopup(int16_t item) {
  TQuorvaView* view = GetView();
  if (view == nullptr || FindItemControl(view, item) == nullptr) return;
  ResetItem(item, view);
}

void THelpsMainDoc::UpdateEntryLanguage(bool force) {
  int16_t language = FieldLanguage(fField);
  bool rightToLeft = false;
  if (fTool != nullptr && fTool->IsUnicode()) {
    rightToLeft = language == 3 || language == 6 || language == 7 || language == 8;
    language = 1;
  }
  if (language != fEntryLanguage || force || (fTool != nullptr && fTool->IsUnicode()))
    SetEntryLanguage(kEntryFieldItem, language, rightToLeft, fTool != nullptr && fTool->IsUnicode());
}

bool THelpsMainDoc::FindActiveEntry(int16_t& field, int16_t& row) {
  field = 0;
  row = 0;
  if (fMainText == nullptr) return false;
  if (fMainText == fEntryText.get()) {
    field = fField;
    return true;
  }
  row = fExtraEntries != nullptr ? fExtraEntries->RowOfText(fMainText) : 0;
  if (row == 0) return false;
  field = fExtraEntries->Field(row);
  return true;
}

void THelpsMainDoc::GetLanguage(int16_t& language) {
  language = 1;
  int16_t field = 0, row = 0;
  if (!FindActiveEntry(field, row)) return;
  if (row > 0) {
    language = fExtraEntries->Language(row);
    return;
  }
  if (GetFieldInfo(field) != nullptr) language = FieldLanguage(field);
}

bool THelpsMainDoc::IsAltSearchKind() { return IsScriptureField(fField); }

int16_t THelpsMainDoc::GetSearchField() {
  int16_t field = 0, row = 0;
  if (fExtraEntries != nullptr && !fExtraEntries->fAllFields && FindActiveEntry(field, row) && row > 0) return field;
  return fField;
}

void THelpsMainDoc::GetHistorySettings(int16_t& language, int16_t& field, bool& alternative) {
  language = 1;
  field = 1;
  alternative = false;
  if (GetFieldInfo(fField) == nullptr) return;
  language = FieldLanguage(fField);
  alternative = IsScriptureField(fField);
}

void THelpsMainDoc::ApplyHistorySettings(int16_t language, int16_t field, bool scripture, bool alternative,
                                         bool flag) {
  const int16_t count = GetNumFields();
  if (field < 1 || field > count) field = 1;
  if (scripture) {
    if (!IsScriptureField(field)) {
      int16_t found = 1;
      for (int16_t f = 1; f <= count; ++f)
        if (IsScriptureField(f)) {
          found = f;
          break;
        }
      field = found;
    }
  } else if (language != FieldLanguage(field)) {
    int16_t found = 1;
    for (int16_t f = 1; f <= count; ++f)
      if (FieldLanguage(f) == language) {
        found = f;
        break;
      }
    field = found;
  }
  SetSearchField(field, true);
}

// ---- scope and flex -----------------------------------------------------------------

void THelpsMainDoc::NextScope() {
  if (fScope == 1)
    fScope = 2;
  else if (fScope == 2)
    fScope = ToolArticleLevel() >= 0 ? 3 : 1;
  else
    fScope = 1;
  UpdateScopeButton();
  EntryModified();
}

void THelpsMainDoc::UpdateScopeButton() {
  const int32_t picture = fScope == 2 ? 666 : fScope == 3 ? 667 : 665;
  if (TQuorvaView* view = GetView()) SetToolButtonPicture(view, kToolScopeItem, static_cast<int16_t>(picture));
}

void THelpsMainDoc::UpdateFlexButton() {
  if (TQuorvaView* view = GetView()) SetToolButtonPicture(view, kToolFlexItem, fFlexSearch ? 660 : 661);
  UpdateFlexEnabled();
}

void THelpsMainDoc::UpdateFlexEnabled() {
  auto allows = [this](int16_t field) {
    if (GetFieldInfo(field) == nullptr || IsScriptureField(field)) return false;
    const int16_t language = FieldLanguage(field);
    return language == 1 || language == 4;
  };
  bool enabled = allows(fField);
  if (fExtraEntries != nullptr)
    for (int16_t n = 1; n <= fExtraEntries->fCount && !enabled; ++n) enabled = allows(fExtraEntries->Field(n));
  fFlexEnabled = enabled;
  if (TQuorvaView* view = GetView()) SetItemDisabled(view, kToolFlexItem, !enabled);
}

void THelpsMainDoc::SetSearchType(int32_t type, bool force, bool keepFocus) {
  fFlexSearch = type == 3;
  UpdateFlexButton();
}

// ---- the contents browser ---------------------------------------------------------

bool THelpsMainDoc::CheckBrowserRoom(bool flag) {
  bool contents = false;
  if (fTool != nullptr) {
    contents = fTool->EnsureContentsIndex(true) != nullptr;
  }
  bool room = false;
  if (contents) {
    const int32_t minimum = GetMinWindowExtent(false);
    const int32_t needed = minimum + (fBrowser == nullptr ? fBrowserWidth : 0);
    const int32_t width = GetWindowWidth();
    if (width >= needed) {
      room = true;
    } else if (width >= minimum + kToolBrowserLeastWidth) {
      fBrowserWidth = static_cast<int16_t>(width - minimum);
      room = true;
    }
  }
  if (room) return true;
  fShowBrowser = false;
  if (TQuorvaView* view = GetView()) SetItemChecked(view, kToolContentsItem, false);
  // A tool without contents keeps the browser off silently.
  if (contents) ShowAlertMac(kToolBrowserAlertList, kToolBrowserAlertIndex, fTool->GetModuleName());
  return false;
}

void THelpsMainDoc::UpdateContentsBrowser(bool load) {
  if (fShowBrowser && fBrowser == nullptr) {
    if (CheckBrowserRoom(false) && gContentsBrowserHooks.create != nullptr) {
      fBrowser.reset(gContentsBrowserHooks.create(this, fBrowserWidth));
      if (fBrowser != nullptr && load && gContentsBrowserHooks.showCurrentArticle != nullptr)
        gContentsBrowserHooks.showCurrentArticle(fBrowser.get());
    }
    // Nothing shows it: the button stays off.
    if (fBrowser == nullptr) fShowBrowser = false;
  } else if (!fShowBrowser && fBrowser != nullptr) {
    fBrowser.reset();
  }
  if (TQuorvaView* view = GetView()) {
    view->ArrangeControls();
    SetItemChecked(view, kToolContentsItem, fShowBrowser);
  }
}

void THelpsMainDoc::ScrollToPosition(int32_t position, bool scroll, bool fromText, bool following, bool update) {
  THelpsPaneDoc::ScrollToPosition(position, scroll, fromText, following, update);
  if (fBrowser != nullptr && gContentsBrowserHooks.syncWithPosition != nullptr)
    gContentsBrowserHooks.syncWithPosition(fBrowser.get());
  UpdatePaneTitles();
}

void THelpsMainDoc::ToggleContentsBrowser(bool load) {
  fShowBrowser = !fShowBrowser;
  if (TQuorvaView* view = GetView()) SetItemChecked(view, kToolContentsItem, fShowBrowser);
  UpdateContentsBrowser(load);
}

TActionResult THelpsMainDoc::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  if (kind != knCloseToolBrowser) return THelpsPaneDoc::HandleActionResponse(kind, args);
  if (!fShowBrowser) return 0;
  if (AskQuestionW(kToolQuestionList, kCloseBrowserQuestion, kCloseBrowserDetail, GetName(), u"") != 1) return 0;
  auto* answer = new TDictionary();
  SetDictionaryBoolean(answer, u"generic.exists BOOLEAN", true);
  fShowBrowser = false;
  UpdateContentsBrowser(false);
  return reinterpret_cast<TActionResult>(answer);
}

int16_t THelpsMainDoc::GetMinWindowExtent(bool vertical) {
  int16_t extent = THelpsPaneDoc::GetMinWindowExtent(vertical);
  if (!vertical && fBrowser != nullptr) extent = static_cast<int16_t>(extent + fBrowserWidth);
  return extent;
}

// ---- zoom, commands, editing --------------------------------------------------------

void THelpsMainDoc::DoZoom(bool smaller, bool alternate) {
  TProtoPane* pane = GetCurrentPane();
  if (pane == nullptr) return;
  const int16_t step = pane->GetTextSize();
  if ((smaller && step <= kToolZoomLeast) || (!smaller && step >= kToolZoomMost)) {
    ErrorBeep();
    return;
  }
  const int16_t next = static_cast<int16_t>(smaller ? std::max<int>(step - 1, kToolZoomLeast)
                                                    : std::min<int>(step + 1, kToolZoomMost));
  if (pane->fDisplayRec != nullptr) pane->fDisplayRec->size = next;
  UpdatePaneTextFont(pane);
  DisablePaneButtons();
}

bool THelpsMainDoc::CanEditText() {
  int16_t field = 0, row = 0;
  if (FindActiveEntry(field, row)) return true;
  if (fFocusItem == kToolBrowserFilterItem && fBrowser != nullptr) return true;
  return THelpsPaneDoc::CanEditText();
}

bool THelpsMainDoc::DoMenuCommand(int16_t command) {
  if (command == kToolNextDisplayModeCommand) {
    SetDisplayMode(0);
    return true;
  }
  return THelpsPaneDoc::DoMenuCommand(command);
}

// ---- running the entry --------------------------------------------------------------

bool THelpsMainDoc::RunEntry(bool linked) {
  if (CheckMemoryOK(TheApplication(), fTool, kToolSearchMemoryKB) && RunToolSearch(linked, false, nullptr))
    return true;
  // A failed or refused search is never taken as current.
  return false;
}

void THelpsMainDoc::MarkEntryModified() {
  THelpsPaneDoc::MarkEntryModified();
  RecolorExtraRows(12);
}

void THelpsMainDoc::MarkEntryCurrent() {
  THelpsPaneDoc::MarkEntryCurrent();
  RecolorExtraRows(11);
}

void THelpsMainDoc::RecolorExtraRows(int32_t colorKind) {
  if (fExtraEntries == nullptr) return;
  // The rows' text takes the main entry's colour (black while edited, grey
  // once run); their boxes keep their own background.
  RGBColor color;
  GetThemeBkgrColor(colorKind, true, color);
  for (int16_t n = 1; n <= fExtraEntries->fCount; ++n) {
    TUserText* text = fExtraEntries->Text(n);
    if (text == nullptr || !text->fText) continue;
    TText& t = *text->fText;
    t.SetRangeColor(color, 0, t.fLength);
    if (t.fTypingStyle) t.fTypingStyle->stColor = color;
  }
  if (TQuorvaView* view = GetView())
    for (int16_t n = 1; n <= fExtraEntries->fCount; ++n) InvalidateItem(view, kToolRowBoxItem + n);
}

// ---- links with other windows ----------------------------------------------------

bool THelpsMainDoc::AcceptsLanguage(int16_t language) {
  if (language != 2 && language != 3) return true;
  return fTool != nullptr && fTool->UsesLanguage(language);
}

bool THelpsMainDoc::CanEnterGoToText() { return !(IsScriptureKeyed() && GetDocKind() == kEntryTool); }

int16_t THelpsMainDoc::AddDragData(TDragRef drag, int16_t kind) {
  if (kind != kToolPictureDragKind) return THelpsPaneDoc::AddDragData(drag, kind);
  return MakePictureDragData(drag, fDragPictureNumber, fTool != nullptr ? fTool->fDisplayList.get() : nullptr,
                             fDragPicture, this);
}

bool THelpsMainDoc::UsesModule(TObj* module, bool flag) {
  if (module == nullptr) return false;
  if (module == fTool || THelpsPaneDoc::UsesModule(module, flag)) return true;
  // A notes pane under the tool uses its notes file.
  for (int32_t n = 1; n <= GetPaneCount(); ++n) {
    TObj* notes = nullptr;
    if (TProtoPane* pane = GetPane(n)) pane->GetUserNotes(notes);
    if (notes == module) return true;
  }
  return false;
}

void THelpsMainDoc::LinkTo(TDocument* document) {
  auto* other = dynamic_cast<TEntryDoc*>(document);
  if (other == nullptr || other == this) return;
  other->AddLink(this);
  AddLink(other);
  if (gEntryDocHooks.reopeningSession != nullptr && gEntryDocHooks.reopeningSession()) return;
  // Linked windows go to where this one stands: a notes window to the
  // current place, other windows to the verse the current article treats.
  if (other->GetDocKind() == kEntryNotes) {
    FollowLinks(this, GetCurrentVerse());
  } else if (IsScriptureKeyed() && fRefList != nullptr && fRefList->GetCount() > 0) {
    const int32_t verse = CurrentArticleVerse();
    if (verse != 0) FollowLinks(this, verse);
  }
}

void THelpsMainDoc::FollowLinkedDoc(TEntryDoc* source, int32_t position) {
  if (source == nullptr || source == this || fTool == nullptr) return;
  if (auto* tools = dynamic_cast<THelpsMainDoc*>(source)) {
    // Two Scripture-keyed tools of one corpus meet at the verse.
    if (!IsScriptureKeyed() || !tools->IsScriptureKeyed() || tools->fTool == nullptr ||
        tools->fTool->fCorpus != fTool->fCorpus)
      return;
    ScrollToolWindowTo(tools->CurrentArticleVerse(), tools->fTool, this);
    return;
  }
  if (source->GetDocKind() == kEntryNotes) {
    if (auto* notes = dynamic_cast<TBrowsingDoc*>(source)) notes->ExportCurrentEntry(this);
    return;
  }
  auto* list = dynamic_cast<TProtoRefList*>(source->GetRefList());
  auto* module = list != nullptr ? dynamic_cast<TProtoVersion*>(list->fModule) : nullptr;
  if (module == nullptr || module->fCorpus != fTool->fCorpus) return;
  // A text window passes its list position; the verse stands there.
  int32_t verse = position;
  if (auto* text = dynamic_cast<TPaneDoc*>(source)) verse = text->VerseAtOrBefore(position);
  ScrollToolWindowTo(verse, module, this);
}

// ---- a new tool ---------------------------------------------------------------------

void THelpsMainDoc::ResetForNewTool() {
  if (fTool != nullptr) {
    std::string title;
    if (!GetModuleTitle(fTool->GetModuleName(), title) || title.empty()) title = fTool->GetModuleName();
    SetName(MacRomanToUStr(title));
  }
  fRefList = fTool != nullptr ? std::make_unique<THelpsRefList>(fTool) : nullptr;
  fLastSearchText.clear();
  UpdateGoToButtons(false);
}

void THelpsMainDoc::SetMainModule(TProtoVersion* newModule, TProtoVersion* oldModule) {
  auto* tool = dynamic_cast<THelpsVersion*>(newModule);
  if (tool == nullptr) return;
  const std::string oldField = FieldName(fField);
  std::vector<std::string> rowFields;
  for (int16_t n = 1; fExtraEntries != nullptr && n <= fExtraEntries->fCount; ++n)
    rowFields.push_back(FieldName(fExtraEntries->Field(n)));
  fTool = tool;
  fMainModule = tool;
  if (newModule == oldModule) {
    EntryModified();
    return;
  }
  UpdatePaneTitles();
  auto fieldByName = [this](const std::string& name) -> int16_t {
    for (int16_t f = 1; f <= GetNumFields(); ++f)
      if (FieldName(f) == name) return f;
    return 0;
  };
  const int16_t main = fieldByName(oldField);
  SetSearchField(main > 0 ? main : 1, true);
  // Rows whose field the new tool lacks go, from the last row up.
  for (int16_t n = static_cast<int16_t>(rowFields.size()); n >= 1; --n) {
    const int16_t field = fieldByName(rowFields[n - 1]);
    if (field == 0) {
      AddOrRemoveCondition(n, false, true, true);
    } else {
      fExtraEntries->fFields[n - 1] = field;
      fExtraEntries->fLanguages[n - 1] = FieldLanguage(field);
      if (TQuorvaView* view = GetView()) ::SetItemValue(view, kToolRowFieldItem + n, field);
    }
  }
  if (fCurrentPane != nullptr) {
    fCurrentPane->fModule = tool;
    if (tool->fDisplayRec != nullptr && fDisplayRec != nullptr)
      if (auto* rec = dynamic_cast<TPaneDisplayRec*>(tool->fDisplayRec.get())) fDisplayRec->Assign(*rec);
  }
  ResetForNewTool();
  ResetGoToBar(true);
  if (fBrowser != nullptr && gContentsBrowserHooks.reloadForTool != nullptr)
    gContentsBrowserHooks.reloadForTool(fBrowser.get());
  if (fRanges != nullptr && fRanges->HasRanges()) fRanges->Clear();
  if (fScope == 3 && ToolArticleLevel() < 0) fScope = 1;
  UpdateScopeButton();
  EntryModified();
}

void THelpsMainDoc::SetModuleByName(const std::string& moduleName) {
  if (fTool != nullptr && moduleName == fTool->GetModuleName()) return;
  THelpsVersion* tool = GetToolByName(moduleName);
  if (tool == nullptr) return;
  SetMainModule(tool, fTool);
  std::string entry = EntryBytes();
  const auto first = entry.find_first_not_of(' ');
  entry = first == std::string::npos ? std::string() : entry.substr(first, entry.find_last_not_of(' ') - first + 1);
  bool run = entry.empty() || entry == "*";
  if (!run && fField == 1) {
    // The entry runs again when the new tool knows it: a Scripture field as
    // one term, any other word by word.
    THelpWdListInfo* info = GetFieldInfo(1);
    TProtoWordList* words = info != nullptr ? info->wdGroupList : nullptr;
    if (words != nullptr) {
      run = true;
      int32_t index = 0;
      if (info->wdGroupIsScripture) {
        run = words->FindWord(entry, index);
      } else {
        size_t start = 0;
        while (run && start < entry.size()) {
          size_t end = entry.find(' ', start);
          if (end == std::string::npos) end = entry.size();
          if (end > start) run = words->FindWord(entry.substr(start, end - start), index);
          start = end + 1;
        }
      }
    }
  }
  if (run) {
    bool ok = false;
    DoOKButton(false, true, ok);
  }
  ResetMenuFlags(true);
}
