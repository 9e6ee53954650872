// The tool window's answers about its keyboard, texts, focus and menus: which
// text is active and in what language, what a typed key restyles, what undo
// may touch, the go-to bar's buttons, the module popup and the pane titles.

#include <algorithm>
#include <string>

#include "framework/documents/control.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/documents/item_operations.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/text/ref_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "panes/core/proto_pane.h"
#include "panes/navigation/article_title.h"
#include "panes/navigation/goto_info.h"
#include "panes/panetext/pane_module_menus.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/drawing/render.h"
#include "platform/windows/view.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/user_text.h"
#include "windows/tools/contents_browser.h"
#include "windows/tools/helps_main_doc.h"
#include "windows/tools/quick_entry_list.h"
#include "windows/tools/tool_multi_field.h"

namespace {

// The window-kind masks every tool window answers in its menu flags.
constexpr uint32_t kToolWindowKindMask = 2;
constexpr uint32_t kToolWindowModeMask = 16;
// The tools menu marks at most this many tools.
constexpr int32_t kToolMenuMarks = 50;
// A long pane title is used only with this much room to spare.
constexpr int32_t kPaneTitleSpare = 70;

// Scripts that run right to left; a Unicode tool's entry keeps language 1
// and only takes their direction.
bool ToolEntryRunsRightToLeft(int16_t language) { return language == 3 || language == 6 || language == 7 || language == 8; }

// The go-to box can switch from English to a field in another script: the
// tool's first field, or its second when the first is English.
bool ToolHasGoToLanguage(const THelpsVersion* tool) {
  if (tool == nullptr || tool->fFields == nullptr) return false;
  for (int32_t field = 1; field <= std::min<int32_t>(tool->GetNumFields(), 2); ++field) {
    const THelpWdListInfo* info = tool->fFields->GetInfo(field);
    if (info != nullptr && info->wdGroupLanguage > 1) return true;
  }
  return false;
}

bool ContainsPoint(const BWRect& r, const PointF& p) {
  return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

}  // namespace

TToolEntryFont GetToolFieldEntryFont(const THelpsVersion* tool, int16_t field) {
  int16_t language = 1;
  if (tool != nullptr && tool->fFields != nullptr && field >= 1 && field <= tool->GetNumFields())
    if (const THelpWdListInfo* info = tool->fFields->GetInfo(field))
      if (info->wdGroupLanguage > 0) language = info->wdGroupLanguage;
  TToolEntryFont font;
  GetToolEntryFont(language, font.name, font.size);
  return font;
}

bool THelpsMainDoc::GetOwnEntryFont(int16_t language, std::string& fontName, int16_t& size) {
  GetToolEntryFont(language, fontName, size);
  return !fontName.empty() && size > 0;
}

// ---- focus --------------------------------------------------------------------------

void THelpsMainDoc::FocusControl(TControl* control, int16_t reason) {
  if (control != nullptr && control->GetItemNumber() == kToolBrowserFilterItem) fFocusItem = kToolBrowserFilterItem;
  THelpsPaneDoc::FocusControl(control, reason);
}

bool THelpsMainDoc::GetFocusControl(TControl*& control) {
  if (fFocusItem == kToolBrowserFilterItem && fBrowser != nullptr) {
    // The filter field is the browser strip's own line, not an item of the
    // window's view: it takes its keys itself.
    control = nullptr;
    return false;
  }
  return THelpsPaneDoc::GetFocusControl(control);
}

// ---- menus ------------------------------------------------------------------------

void THelpsMainDoc::ResetMenuFlags(bool propagate) {
  THelpsPaneDoc::ResetMenuFlags(false);
  fMenuKindMask = kToolWindowKindMask;
  fMenuModeMask = kToolWindowModeMask;
  // The tools menu lists the installed tools in name order; its entry j is
  // this tool.
  const TSortedStringArray* names =
      fTool != nullptr ? GetModuleNameList(GetDocKind() == kEntryUserModule ? kUserToolModuleKind : kToolModuleKind)
                       : nullptr;
  int32_t position = 0;
  if (names != nullptr && names->FindIndex(fTool->GetModuleName(), position) && position >= 1 &&
      position <= kToolMenuMarks)
    fMenuItemFlags[static_cast<size_t>(position)] = true;
  if (propagate) UpdateOwnerMenuFlags(this);
}

void THelpsMainDoc::GetModulePopupValue(TProtoPane* pane, int32_t& value) {
  value = 1;
  if (TQuorvaView* view = GetView())
    if (FindItemControl(view, kToolModulePopupItem) != nullptr) value = GetItemValue(view, kToolModulePopupItem);
}

void THelpsMainDoc::RebuildModulePopup() {
  TQuorvaView* view = GetView();
  if (view == nullptr || FindItemControl(view, kToolModulePopupItem) == nullptr) return;
  std::u16string title;
  GetItemTextW(view, kToolModulePopupItem, title);
  RebuildItemMenu(view, kToolModulePopupItem, GetItemValue(view, kToolModulePopupItem));
  SetItemTextW(view, kToolModulePopupItem, title);
}

void THelpsMainDoc::FillModulePopup(TMenu* menu) {
  if (menu == nullptr || fTool == nullptr) return;
  const bool userTools = GetDocKind() == kEntryUserModule;
  if (userTools) {
    DeleteAllMenuItems(menu);
    FillModuleMenuOfKind(menu, true, false, false);
  } else {
    FillToolMenuNear(fTool->GetModuleName(), true, menu);
  }
  for (int16_t n = 1; n <= menu->CountItems(); ++n) {
    std::string shown, name;
    GetMenuItemTextMac(menu, n, shown);
    GetModuleDisplayName(shown, userTools ? 0 : kToolModuleKind, name);
    SetMenuItemChecked(menu, n, name == fTool->GetModuleName());
  }
}

void THelpsMainDoc::ModulePopupChosen() {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  std::string shown, name;
  GetItemMenuItemText(view, kToolModulePopupItem, GetItemValue(view, kToolModulePopupItem), shown);
  if (shown.empty()) return;
  GetModuleDisplayName(shown, GetDocKind() == kEntryUserModule ? 0 : kToolModuleKind, name);
  SetModuleByName(name);
  if (fTool != nullptr) SetItemTextW(view, kToolModulePopupItem, MacRomanToUStr(fTool->GetModuleName()));
}

// ---- texts --------------------------------------------------------------------------

void THelpsMainDoc::TextChanged(bool byTyping) {
  if (fFocusItem == kToolBrowserFilterItem && fBrowser != nullptr) {
    if (auto* browser = dynamic_cast<TBrowser*>(fBrowser.get())) browser->ApplyBrowserFilter();
    return;
  }
  int16_t field = 0, row = 0;
  if (!FindActiveEntry(field, row)) {
    // The go-to box and the panes' texts as every pane window has them.
    THelpsPaneDoc::TextChanged(byTyping);
    return;
  }
  int16_t language = 1;
  if (field > GetNumFields()) {
    ReturnsToSeparators(this, false);
    language = row > 0 ? fExtraEntries->Language(row) : fEntryLanguage;
  } else {
    ReturnsToSeparators(this, IsScriptureField(field));
    language = FieldLanguage(field);
  }
  const bool unicode = fTool != nullptr && fTool->IsUnicode();
  bool rightToLeft = false;
  if (unicode) {
    rightToLeft = ToolEntryRunsRightToLeft(language);
    language = 1;
  }
  // The box takes the language when it changed; every keystroke would
  // otherwise restyle the whole text.
  TUserText* text = row > 0 ? fExtraEntries->Text(row) : fEntryText.get();
  if (text == nullptr || !text->fText) return;
  const bool changed = (row == 0 && fEntryLanguage != language) || text->fText->fUTF8 != unicode ||
                       (unicode && text->fText->fRightToLeft != rightToLeft);
  if (changed)
    SetEntryLanguage(static_cast<int16_t>(row > 0 ? kToolRowBoxItem + row : kEntryFieldItem), language, rightToLeft,
                     unicode);
  RefreshQuickEntry(this);
}

void THelpsMainDoc::RebuildQuickEntry() { ShowQuickEntry(this); }

void THelpsMainDoc::AfterKeyTyped(char16_t ch) {
  int16_t field = 0, row = 0;
  if (!FindActiveEntry(field, row)) return;
  int16_t language = 1;
  GetLanguage(language);
  const int16_t item = static_cast<int16_t>(row > 0 ? kToolRowBoxItem + row : kEntryFieldItem);
  // A key outside the byte range restyles nothing by itself.
  const uint8_t key = ch < 0x100 ? static_cast<uint8_t>(ch) : 0;
  RecodeEntryText(language, item, language != 1, true, key);
}

void THelpsMainDoc::DoUndo() {
  if (fUndoManager == nullptr || fEntryText == nullptr) return;
  THelpsPaneDoc::DoUndo();
}

bool THelpsMainDoc::GetKeyboardLanguage(int16_t& language) {
  language = fEntryLanguage;
  int16_t field = 0, row = 0;
  if (!FindActiveEntry(field, row)) return false;
  if (row > 0) language = fExtraEntries->Language(row);
  return true;
}

bool THelpsMainDoc::GetActiveUserText(TUserText*& text, bool usePoint, const PointF& p) {
  // The entry document answers its main entry for any point; a point
  // outside it may still lie in an extra row.
  const bool inside = THelpsPaneDoc::GetActiveUserText(text, usePoint, p);
  if (inside || !usePoint || fExtraEntries == nullptr) return inside;
  for (int16_t n = 1; n <= fExtraEntries->fCount; ++n) {
    TUserText* row = fExtraEntries->Text(n);
    if (row == nullptr) continue;
    BWRect r;
    row->GetBounds(r);
    if (row->fView != nullptr && GetView() != nullptr) row->fView->ConvertRectFloatTo(GetView(), r);
    if (ContainsPoint(r, p)) {
      text = row;
      return true;
    }
  }
  return inside;
}

bool THelpsMainDoc::IsLeftToRight(bool flag) {
  return !(flag && fEntryText != nullptr && fMainText == fEntryText.get() && fEntryText->IsRightToLeft());
}

void THelpsMainDoc::GetLinkInfo(bool flag, int16_t& kind, bool& usesEntry, std::string& reference,
                                std::string& moduleName) {
  moduleName = fTool != nullptr ? fTool->GetModuleName() : std::string();
  const bool paneActive = fMainText != nullptr && fCurrentPane != nullptr &&
                          fMainText == static_cast<TUserText*>(fCurrentPane->GetPaneText());
  if (!flag && paneActive) {
    kind = 1;
    usesEntry = false;
    int64_t unit = GetCurrentVerse();
    if (fRefList != nullptr && unit >= 1 && unit <= fRefList->GetCount())
      unit = fRefList->GetRef(static_cast<int32_t>(unit), true);
    reference = std::to_string(unit);
    return;
  }
  kind = fEntryLanguage;
  usesEntry = true;
  reference = FieldName(fField);
}

// ---- the go-to bar ---------------------------------------------------------------

void THelpsMainDoc::ResetGoToBar(bool reset) {
  if (auto* info = dynamic_cast<THelpsGoToInfo*>(GetGoToInfo())) {
    info->fTool = fTool;
    info->ApplyFieldFont(false);
    if (TQuorvaView* view = GetView())
      if (FindItemControl(view, kToolGoToLanguageItem) != nullptr)
        ShowItem(view, kToolGoToLanguageItem, ToolHasGoToLanguage(fTool));
  }
  THelpsPaneDoc::ResetGoToBar(reset);
}

bool THelpsMainDoc::ShowsAnalyticsButton() { return !fLastSearchText.empty() && IsScriptureKeyed(); }

void THelpsMainDoc::UpdateGoToButtons(bool noRedraw) {
  THelpsPaneDoc::UpdateGoToButtons(noRedraw);
  if (TQuorvaView* view = GetView())
    if (FindItemControl(view, kToolAnalyticsItem) != nullptr) ShowItem(view, kToolAnalyticsItem, ShowsAnalyticsButton());
}

void THelpsMainDoc::ResetSearchField() {
  if (fDisplayMode == 1) return;
  // The reference the window stands on, as a unit of the whole tool.
  int64_t unit = GetCurrentVerse();
  if (fRefList != nullptr && unit >= 1 && unit <= fRefList->GetCount())
    unit = fRefList->GetRef(static_cast<int32_t>(unit), true);
  fDisplayMode = 1;
  DisplayResults(false);
  fCurrentVerse = static_cast<int32_t>(unit);
}

// ---- pane titles --------------------------------------------------------------------

std::u16string THelpsMainDoc::LongPaneTitle() {
  if (fTool == nullptr) return {};
  std::string title;
  if (!GetModuleTitle(fTool->GetModuleName(), title) || title.empty()) title = fTool->GetModuleName();
  std::u16string result = MacRomanToUStr(title);
  if (fRefList == nullptr || fRefList->GetCount() < 1) return result;
  const int32_t index = std::clamp(GetCurrentVerse(), 1, fRefList->GetCount());
  const int32_t article =
      fTool->FindArticle(static_cast<int32_t>(fRefList->GetRef(index, true)));
  // The deepest level that has a heading here: the article's own title, else
  // that of the article it belongs to, and so up.
  const TArticleOutline outline = ToolArticleOutline(fTool);
  std::string heading;
  for (int32_t a = article, steps = 0; a > 0 && heading.empty() && steps < 64; ++steps) {
    if (outline.titleOf) heading = outline.titleOf(a);
    if (heading.empty()) a = FindParentArticle(outline, a);
  }
  if (heading.empty()) return result;
  result += u" (";
  result += outline.unicode ? AnsiToUStr(heading) : MacRomanToUStr(heading);
  result += u") ";
  return result;
}

void THelpsMainDoc::UpdatePaneTitles() {
  if (fTool == nullptr) return;
  std::string shortTitle;
  if (!GetModuleTitle(fTool->GetModuleName(), shortTitle) || shortTitle.empty()) shortTitle = fTool->GetModuleName();
  const std::u16string shortText = MacRomanToUStr(shortTitle);
  const std::u16string longText = LongPaneTitle();
  for (int32_t n = 1; n <= GetPaneCount(); ++n) {
    TProtoPane* pane = GetPane(n);
    TQuorvaView* view = pane != nullptr ? pane->GetView() : nullptr;
    if (view == nullptr || FindItemControl(view, kPaneModuleNameItem) == nullptr) continue;
    Rect area;
    GetItemBounds(view, kPaneModuleNameItem, area);
    TRender* render = view->GetRender();
    const int32_t width = render != nullptr ? render->TextWidth(longText) : static_cast<int32_t>(longText.size()) * 6;
    const std::u16string& wanted = width + kPaneTitleSpare < area.right - area.left ? longText : shortText;
    std::u16string current;
    GetItemTextW(view, kPaneModuleNameItem, current);
    if (current == wanted) continue;
    SetItemTextW(view, kPaneModuleNameItem, wanted);
    InvalidateItem(view, kPaneModuleNameItem);
  }
}
