// The text window's buttons and menus, its HoverPick lookups and the
// phrasing edits at the caret.

#include <algorithm>
#include <nlohmann/json.hpp>

#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/text_convert.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "foundation/settings_cache.h"
#include "framework/documents/item_operations.h"
#include "framework/target/proto_pane_application.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/words/phrasing.h"
#include "panes/navigation/goto_info.h"
#include "modules/wordmaps/choice_lists.h"
#include "panes/lookup/related_texts.h"
#include "settings/lists/recent_modules.h"
#include "framework/services/recent_modules.h"
#include "foundation/typed_arrays.h"
#include "app/wiring/program_settings_lists.h"
#include "documents/dialog_kinds/list_dialogs.h"
#include "controls/icon_popup.h"
#include "panes/panetext/pane_module_menus.h"
#include "panes/lookup/book_lists.h"
#include "panes/panetext/combined_texts.h"
#include "panes/panetext/pane_highlight_routines.h"
#include "panes/panetext/verse_range_mapping.h"
#include "panes/panetext/pane_text.h"
#include "panes/textwindow/pane_doc.h"
#include "modules/text/verse_table.h"
#include "controls/control_factory.h"
#include "platform/data/dialog_items.h"
#include "platform/files/file_types.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/services/alert_utils.h"
#include "platform/text/string_lists.h"
#include "platform/windows/cursors.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

namespace {

constexpr int16_t kPaneDocAlertList = 7500;
constexpr int16_t kNoTextPaneAlert = 259;
constexpr int16_t kSpansUnitsAlert = 260;
constexpr int16_t kPhrasingLockedAlert = 262;
constexpr int16_t kPhrasingLockedDetail = 263;
constexpr int16_t kHoverPickPrefsList = 4034;
constexpr int16_t kLookupToolKind = 158;
constexpr int16_t kVersesLookupKind = 159;
constexpr int16_t kUsageLookupKind = 160;
constexpr int16_t kDeleteKey = 8;
constexpr int16_t kTabKey = 9;
constexpr int16_t kReturnKey = 13;

TProtoPaneApplication* ProtoPaneApp() { return dynamic_cast<TProtoPaneApplication*>(gApplication); }

bool GroupExists(const std::string& name) {
  return !name.empty() && gPaneDocHooks.groupExists != nullptr && gPaneDocHooks.groupExists(name);
}

std::string LocalizedListText(int16_t kind, int16_t list, int16_t index) {
  std::string text;
  GetLocalizedListStringMac(kind, list, index, text);
  return text;
}

bool IsSeparatorByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b == ' ' || b == '\t' || b == '\r' || b == '\n';
}

// The number of words that begin before a character offset (0 for an
// offset of 0 or less).
int32_t WordsStartingBefore(const std::string& text, int32_t offset) {
  int32_t words = 0;
  const int32_t end = std::min<int32_t>(offset, static_cast<int32_t>(text.size()));
  for (int32_t i = 0; i < end; ++i)
    if (!IsSeparatorByte(text[static_cast<size_t>(i)]) && (i == 0 || IsSeparatorByte(text[static_cast<size_t>(i - 1)])))
      ++words;
  return words;
}

// The add-pane popup's short caption: its help text as the control texts
// word it.
std::u16string AddPaneCaption() {
  std::u16string caption;
  GetLocalizedListString(kStringsControls, kEntryHelpList, 128, caption);
  return caption;
}

bool IsRightToLeftModule(int16_t language) {
  return language == 3 || language == 6 || language == 7 || language == 8;
}

}  // namespace

// ---- controls -----------------------------------------------------------------------

TControlItemInfo* TPaneDoc::GetItemInfo(int16_t item) {
  switch (item) {
    case kPaneDocModulePopupItem: {
      TProtoVersion* text = MainText();
      if (text == nullptr) break;
      auto* info = new TBevelPopupInfo();
      info->fName = "searchPopup";
      info->fHeight = 20;
      info->fTitle = MacRomanToUStr(text->GetModuleName());
      info->SetHelpRef(kEntryHelpList, 150);
      if (GetDocKind() == kEntrySearchTab) {
        info->SetTitleRef(kEntryStringList, 25);
        info->fOffsetH = 6;
        info->fOffsetV = 3;
      } else {
        info->SetTitleRef(kEntryLinkButtonList, 30);
        info->fPlaceItem = GetDocKind() == kEntryVerseList ? 260 : (GetDocKind() == kEntryTextBrowser ? 425 : 95);
        info->fSide = kPlaceLeft;
        info->fAlign = kAlignCenter;
        info->fOffsetH = 6;
      }
      return info;
    }
    case kPaneDocAddPaneItem: {
      auto* info = new TBevelPopupInfo();
      info->fName = "addParallelPopup";
      info->fHeight = 20;
      info->fTitleIndex = 128;
      info->fTitle = AddPaneCaption();
      // The text browser's entry runs to its right edge, where the popup
      // would stand over it: a described width keeps it folded away there
      // until that layout makes room for it.
      if (GetDocKind() == kEntryTextBrowser) info->fWidth = 1;
      info->SetTitleRef(kEntryStringList, 1);
      info->SetHelpRef(kEntryHelpList, 128);
      info->fSide = kPlaceRight;
      info->fAlign = kPlaceTop;
      info->fOffsetH = 6;
      info->fOffsetV = static_cast<int16_t>(7 + GetEntryHeight());
      return info;
    }
    case kPaneDocCompareOptionsItem: {
      auto* info = new TIconPopupInfo();
      info->fName = "compareTextOptionsBtn";
      info->fWidth = 30;
      info->fHeight = 20;
      info->fIconNum = 321;
      info->fPlaceItem = kPaneDocCompareItem;
      info->fSide = kPlaceRight;
      info->fAlign = kAlignCenter;
      return info;
    }
    case kPaneDocHoverPickOptionsItem: {
      auto* info = new TIconItemInfo();
      info->fName = "hoverPickOptionsBtn";
      info->fWidth = 16;
      info->fHeight = 20;
      info->fIconNum = 654;
      info->fPlaceItem = kPaneDocHoverPickItem;
      info->fSide = kPlaceRight;
      info->fOffsetV = 1;
      return info;
    }
    case kPaneDocAllHorizontalItem: {
      auto* info = new TIconItemInfo();
      info->fName = "allHorizontalBtn";
      info->fWidth = 20;
      info->fHeight = 20;
      info->fIconNum = 400;
      info->SetTitleAndHelpRef(kEntryStringList, fAllHorizontal ? 9 : 8);
      info->fPlaceItem = kPaneDocAddPaneItem;
      info->fSide = kPlaceLeft;
      info->fAlign = kAlignCenter;
      info->fOffsetH = 6;
      info->fOffsetV = -1;
      return info;
    }
    default: break;
  }
  return TGoToDoc::GetItemInfo(item);
}

void TPaneDoc::ResetPaneDocButtons(TQuorvaView* view) {
  if (view == nullptr) return;
  ResetItem(kPaneDocAddPaneItem, view);
  ResetItem(kPaneDocAllHorizontalItem, view);
}

// ---- buttons --------------------------------------------------------------------------

void TPaneDoc::UpdateCompareButtons() {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  const bool allowed = CompareAllowed();
  SetItemDisabled(view, kPaneDocCompareItem, !allowed);
  ShowItem(view, kPaneDocCompareOptionsItem, allowed && GetItemValue(view, kPaneDocCompareItem) > 0);
}

void TPaneDoc::ToggleCompare() {
  fCompareOn = !fCompareOn && CompareAllowed();
  for (int32_t n = 1; n <= GetPaneCount(); ++n)
    if (TProtoPane* pane = GetPane(n); pane != nullptr && pane->GetPaneKind() == kTextPane)
      InvalidateItem(pane->GetView(), kPaneTextItem);
  SetWindowChanged();
  if (TQuorvaView* view = GetView(); view != nullptr && HasItem(view, kPaneDocCompareItem))
    ::SetItemValue(view, kPaneDocCompareItem, fCompareOn ? 1 : 0);
  UpdateCompareButtons();
}

void TPaneDoc::ToggleHoverPick() {
  fHoverPickOn = !fHoverPickOn;
  SetWindowChanged();
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  const bool off = gPaneDocHooks.hoverPickOff != nullptr && gPaneDocHooks.hoverPickOff();
  if (HasItem(view, kPaneDocHoverPickItem)) ::SetItemValue(view, kPaneDocHoverPickItem, fHoverPickOn ? 1 : 0);
  ShowItem(view, kPaneDocHoverPickItem, !off);
  ShowItem(view, kPaneDocHoverPickOptionsItem, fHoverPickOn && !off);
  InvalidateItem(view, kPaneDocHoverPickItem);
}

void TPaneDoc::ToggleAllHorizontal() {
  fAllHorizontal = !fAllHorizontal;
  if (TQuorvaView* view = GetView()) {
    Rect bounds;
    view->GetDisplayBounds(bounds);
    const int16_t width = static_cast<int16_t>(bounds.right - bounds.left);
    const int16_t height = static_cast<int16_t>(bounds.bottom - bounds.top);
    if (width < GetMinWindowExtent(false) || height < GetMinWindowExtent(true)) {
      fAllHorizontal = !fAllHorizontal;
      ShowListAlertDetail(kPaneDocAlertList, 125, 126, u"");
      return;
    }
  }
  fStackedPanes = fAllHorizontal;
  ArrangePanes();
  SetWindowChanged();
}

// ---- items and menus ------------------------------------------------------------------

void TPaneDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kPaneDocModulePopupItem:
      if (TQuorvaView* view = GetView()) {
        std::u16string shown;
        GetItemTextW(view, kPaneDocModulePopupItem, shown);
        const std::string typed = UStrToMacRoman(shown);
        std::string name;
        if (!GetModuleDisplayName(typed, 1, name) || name.empty()) name = typed;
        SetModuleByName(name);
      }
      return;
    case kPaneDocAddPaneItem:
      if (TQuorvaView* view = GetView()) {
        auto* popup = dynamic_cast<TIconPopup*>(FindItemControl(view, kPaneDocAddPaneItem));
        if (popup != nullptr) {
          // The chosen entry's place in the menu it came from: the bevel
          // popup's own value looks the choice up in the top menu only, which
          // loses every submenu entry (the combined texts' footer among them).
          const int32_t entry = popup->TIconPopup::GetValue();
          DoAddPaneChoice(popup->fChoiceGroup, entry, popup->fChoice);
          WriteDebugLog("Add pane chosen: group " + std::to_string(popup->fChoiceGroup) + ", entry " +
                        std::to_string(entry) + "; " + std::to_string(GetPaneCount()) + " panes");
          // The popup names what it does again, not the module just added.
          popup->SetChoiceTextW(AddPaneCaption());
          popup->Invalidate();
        }
        ResetPaneDocButtons(view);
      }
      return;
    case kPaneDocCompareItem: ToggleCompare(); return;
    case kPaneDocCompareOptionsItem:
      ChooseCompareOption(GetItemValue(GetView(), kPaneDocCompareOptionsItem));
      return;
    case kPaneDocHoverPickItem: ToggleHoverPick(); return;
    case kPaneDocAllHorizontalItem: ToggleAllHorizontal(); return;
    case kPaneDocHoverPickOptionsItem:
      if (TApplication* application = TheApplication()) {
        TDictionary params;
        SetDictionaryLongInt(&params, u"preferences.ditlid LONGINT", kHoverPickPrefsList);
        application->HandleActionResponseWithObject(knOpenPreferencesToDITL, &params);
      }
      return;
    default: TGoToDoc::DoItemHit(item, event);
  }
}

std::vector<int32_t> TPaneDoc::BooksForMenu() {
  std::vector<int32_t> books;
  TProtoVersion* text = MainText();
  if (text == nullptr) return books;
  const int32_t count = fCurrentList != nullptr && !fCurrentList->fEntireModule ? fCurrentList->GetCount() : 0;
  if (count >= 1 && count <= 3000 && text->fVsTable != nullptr) {
    std::vector<bool> seen(static_cast<size_t>(std::max<int16_t>(text->fNumBooks, 0)) + 2, false);
    for (int32_t n = 1; n <= count; ++n) {
      const int64_t ref = fCurrentList->RefAt(n);
      if (ref >= 0x7fff) continue;
      int32_t book = 0;
      text->fVsTable->GetBookOfVerse(static_cast<int16_t>(ref), book);
      if (book < 1 || static_cast<size_t>(book) >= seen.size() || seen[static_cast<size_t>(book)]) continue;
      seen[static_cast<size_t>(book)] = true;
      books.push_back(book);
    }
    return books;
  }
  for (int32_t book = 1; book <= text->fNumBooks; ++book) books.push_back(book);
  return books;
}

void TPaneDoc::ChooseCompareOption(int32_t entry) {
  if (entry >= 1 && entry <= 3)
    SetIntSetting(kSettingDiffWordType, entry);
  else if (entry == 5 || entry == 6)
    SetIntSetting(kSettingDiffDisplayType, entry - 4);
  else
    return;
  fCompareOn = false;
  ToggleCompare();
}

void TPaneDoc::FillItemMenu(int16_t item, TMenu* menu) {
  switch (item) {
    case kGoToBookChooserItem: {
      TProtoVersion* text = MainText();
      if (text == nullptr) return;
      for (int32_t book : BooksForMenu()) {
        std::string name;
        text->GetBookName(book, name);
        AppendMenuItemMac(menu, name);
      }
      return;
    }
    case kPaneDocAddPaneItem: FillAddPaneMenu(menu); return;
    case kPaneDocCompareOptionsItem: {
      for (int16_t n = 1; n <= 3; ++n) AppendListMenuItem(menu, 9540, n);
      AppendSeparator(menu);
      for (int16_t n = 1; n <= 2; ++n) AppendListMenuItem(menu, 9545, n);
      int64_t word = GetIntSetting(kSettingDiffWordType);
      int64_t display = GetIntSetting(kSettingDiffDisplayType);
      SetMenuItemChecked(menu, static_cast<int16_t>(word <= 0 ? 1 : word), true);
      SetMenuItemChecked(menu, static_cast<int16_t>(4 + (display <= 0 ? 2 : display)), true);
      return;
    }
    default: TGoToDoc::FillItemMenu(item, menu);
  }
}

namespace {

constexpr int16_t kAddPaneList = 9642;
enum : int32_t {
  kAddTextsGroup = 1,
  kAddCombinedGroup = 2,
  kAddToolsGroup = 3,
  kAddNotesGroup = 4,
};

}  // namespace

std::vector<std::pair<int32_t, std::string>> TPaneDoc::RecentModulesForPanes() {
  std::vector<std::pair<int32_t, std::string>> found;
  TProtoVersion* main = MainText();
  const int32_t count = gRecentModules != nullptr ? gRecentModules->GetCount() : 0;
  if (main == nullptr || count == 0) return found;
  const std::vector<TRelatedText> texts = InstalledRelatedTexts();
  const std::vector<TReferenceToolEntry> tools = InstalledReferenceTools();
  auto shown = [this](const std::string& name) {
    for (int32_t n = 1; n <= GetPaneCount(); ++n) {
      std::string paneModule;
      if (TProtoPane* pane = GetPane(n)) pane->GetModuleName(paneModule);
      if (paneModule == name) return true;
    }
    return false;
  };
  for (int32_t i = 1; i <= count && found.size() < 5; ++i) {
    const TRecentModulesRec* rec = gRecentModules->Get(i);
    if (rec == nullptr || rec->moduleName.empty() || shown(rec->moduleName)) continue;
    const std::string& name = rec->moduleName;
    bool added = false;
    for (const TRelatedText& text : texts)
      if (text.name == name && text.corpus == main->fCorpus) {
        found.emplace_back(kTextPane, name);
        added = true;
        break;
      }
    if (added) continue;
    for (const TReferenceToolEntry& tool : tools)
      if (tool.name == name && tool.referenceTool && GetToolCorpus(name) == main->fCorpus) {
        found.emplace_back(kHorizToolPane, name);
        break;
      }
  }
  return found;
}

void TPaneDoc::FillAddPaneMenu(TMenu* menu) {
  if (menu == nullptr) return;
  DeleteAllMenuItems(menu);
  AppendListMenuItem(menu, kAddPaneList, 1);
  AppendSeparator(menu);
  TProtoVersion* main = MainText();
  const int16_t corpus = main != nullptr ? main->fCorpus : 0;
  fAddPaneRecents = RecentModulesForPanes();
  if (!fAddPaneRecents.empty()) {
    AppendListMenuItem(menu, kAddPaneList, 3);
    SetMenuItemGrayed(menu, static_cast<int16_t>(menu->CountItems()), true);
    for (const auto& [kind, name] : fAddPaneRecents) {
      std::string title;
      if (!GetModuleTitle(name, title) || title.empty()) title = name;
      AppendMenuItemMac(menu, title);
    }
    AppendSeparator(menu);
  }
  TIntArray books;
  const bool haveBooks = main != nullptr && GetModuleBookList(main->GetModuleName(), books);
  for (int16_t n = 5; n <= 12; ++n) {
    AppendListMenuItem(menu, kAddPaneList, n);
    if (n == 7) continue;
    const auto entry = static_cast<int16_t>(menu->CountItems());
    TMenu* sub = AddSubmenu(menu, nullptr, entry);
    switch (n) {
      case 5: FillTextModuleMenu(this, sub, haveBooks ? &books : nullptr, true, false, kCorpusTextsMenu, corpus); break;
      case 6: AppendCombinedTextItems(sub, true, true, true); break;
      case 8: FillTextModuleMenu(this, sub, nullptr, true, false, kCorpusToolsMenu, corpus); break;
      case 9: FillTextModuleMenu(this, sub, nullptr, true, false, kCorpusNotesMenu, corpus); break;
      case 10: FillSyntaxDatabaseMenu(sub); break;
      default: break;
    }
    SetMenuItemGrayed(menu, entry, sub == nullptr || sub->CountItems() == 0);
  }
}

void TPaneDoc::DoAddPaneChoice(int32_t group, int32_t value, const std::u16string& text) {
  const std::string name = UStrToMacRoman(text);
  switch (group) {
    case 0: {
      if (value == 1) {
        AddInfoPane();
        break;
      }
      // The recent modules stand after the separator and their header.
      const int32_t recent = value - 3;
      if (recent >= 1 && recent <= static_cast<int32_t>(fAddPaneRecents.size())) {
        const auto& [kind, module] = fAddPaneRecents[static_cast<size_t>(recent) - 1];
        if (kind == kTextPane)
          AddTextPane(module);
        else
          AddModulePane(module, kind);
      }
      break;
    }
    case kAddTextsGroup: AddTextPane(name); break;
    case kAddCombinedGroup: {
      // The footer's last entry arranges the sets.
      const TDictionaryList& sets = ProgramSettingsLists().combinedTexts;
      TMenu probe;
      AppendCombinedTextItems(&probe, true, true, true, &sets);
      if (value >= probe.CountItems())
        TArrangeSetsDlg::Open(false);
      else
        AddCombinedTextPane(text, &sets);
      break;
    }
    case kAddToolsGroup: AddModulePane(name, kHorizToolPane); break;
    case kAddNotesGroup: AddNotesPane(name); break;
    default: break;
  }
}

bool TPaneDoc::AddInfoPane() {
  TProtoPane* pane = nullptr;
  bool ok = false;
  AddPaneByIndex(0, kInfoPane, pane, true, true, ok);
  return ok;
}

bool TPaneDoc::AddTextPane(const std::string& name) {
  // Texts are added by their place in the text list: by name the pane
  // opener looks among the notes files. The menu shows display names.
  int32_t index = 0;
  const TSortedStringArray* modules = GetModuleNameList(kTextModuleKind);
  if (modules == nullptr || !modules->FindIndex(name, index)) {
    const TSortedStringArray* shown = GetDisplayNameListOfKind(kTextModuleKind);
    index = shown != nullptr ? shown->GetStrings()->IndexOf(name, true) : 0;
  }
  if (index < 1) return false;
  TProtoPane* pane = nullptr;
  bool ok = false;
  AddPaneByIndex(index, kTextPane, pane, true, true, ok);
  return ok && pane != nullptr;
}

bool TPaneDoc::AddModulePane(const std::string& name, int32_t kind) {
  TProtoPane* pane = nullptr;
  bool ok = false;
  AddPaneByName(name, kind, pane, false, true, ok);
  return ok && pane != nullptr;
}

bool TPaneDoc::AddCombinedTextPane(const std::u16string& setName, const TDictionaryList* sets) {
  const TStrArray* versions = nullptr;
  if (!GetCombinedTextVersions(setName, versions, sets) || versions == nullptr) return false;
  auto installed = [](int32_t kind, const std::string& name) {
    const TSortedStringArray* names = GetModuleNameList(kind);
    int32_t index = 0;
    return names != nullptr && names->FindIndex(name, index);
  };
  // Texts first; a set of tools only makes a tool pane.
  int32_t kind = 0;
  int32_t first = 0;
  for (int32_t wanted : {kTextPane, kHorizToolPane}) {
    const int32_t listKind = wanted == kTextPane ? 1 : 2;
    for (int32_t n = 1; n <= versions->Count() && first == 0; ++n)
      if (installed(listKind, versions->Get(n))) first = n;
    if (first != 0) {
      kind = wanted;
      break;
    }
  }
  if (first == 0) return false;
  TProtoPane* pane = nullptr;
  bool ok = false;
  AddPaneByName(versions->Get(first), kind, pane, false, true, ok);
  if (!ok || pane == nullptr) return false;
  const int32_t listKind = kind == kTextPane ? 1 : 2;
  for (int32_t n = first + 1; n <= versions->Count(); ++n)
    if (installed(listKind, versions->Get(n))) AddPaneVersion(pane, versions->Get(n), true);
  return true;
}

void TPaneDoc::RefreshAfterPaneChange() {
  if (GetDocKind() != kEntrySearchTab || GetPaneCount() <= 1 || fCurrentList == nullptr) return;
  if (UsesModuleLanguage() && !fCurrentList->fEntireModule) return;
  std::vector<TProtoPane*> others;
  for (int32_t n = 1; n <= GetPaneCount(); ++n)
    if (TProtoPane* pane = GetPane(n); pane != nullptr && pane->GetPaneKind() == kTextPane && pane->fModule != fMainModule)
      others.push_back(pane);
  if (others.empty()) return;
  const int64_t verse = VerseAtOrBefore(GetCurrentVerse());
  // References merged in for panes that have gone are dropped first.
  fCurrentList->Assign(*fPreviousList);
  ApplyRefList(fCurrentList.get(), true);
  bool error = false;
  MapRangeToPanes(this, others, error);
  UpdateGoToButtons(false);
  int32_t position = 0;
  if (fCurrentList->FindRef(position, verse) && position > 0) ScrollToPosition(position, true, false, false, true);
}

void TPaneDoc::AddNotesPane(const std::string& name) {
  const bool anyFile = gPaneDocHooks.hasNotesFile != nullptr && gPaneDocHooks.hasNotesFile();
  if (!anyFile) {
    // Nothing to show yet: the user makes a notes file first.
    if (gPaneDocHooks.beginNewNotesFile != nullptr) gPaneDocHooks.beginNewNotesFile(this);
    return;
  }
  TProtoPane* pane = nullptr;
  bool ok = false;
  AddPaneByName(name, kHorizNotesPane, pane, false, true, ok);
}

// ---- HoverPick ------------------------------------------------------------------------

int32_t TPaneDoc::GetCurrentPaneVerse() {
  if (fCurrentList == nullptr || fCurrentList->GetCount() == 0) return 0;
  TProtoPane* pane = fCurrentPane;
  TUserTextGrp* text = pane != nullptr ? pane->GetPaneText() : nullptr;
  if (text == nullptr) return static_cast<int32_t>(fCurrentList->RefAt(1));
  const int32_t unit = std::clamp(text->fSelStartVerse, 1, fCurrentList->GetCount());
  int32_t verse = static_cast<int32_t>(fCurrentList->RefAt(unit));
  if (pane->fModule != nullptr && pane->fModule != fMainModule) {
    bool converted = false;
    pane->ConvertReference(verse, converted);
    if (!converted) return 0;
  }
  return verse;
}

namespace {
bool gHoverPickBusy = false;
}  // namespace

bool IsHoverPickBusy() { return gHoverPickBusy; }

void TPaneDoc::LookUpSourceClick(TQuorvaModel* source, bool verseLink, int32_t h, int32_t v) {
  TProtoPaneApplication* app = ProtoPaneApp();
  // A click that arrives while a lookup runs (a lookup that pumps events)
  // starts no second one.
  if (app == nullptr || gHoverPickBusy) return;
  struct TBusy {
    TBusy() { gHoverPickBusy = true; }
    ~TBusy() { gHoverPickBusy = false; }
  } busy;
  auto* pane = dynamic_cast<TProtoPane*>(source);
  TUserTextGrp* text = pane != nullptr ? pane->GetPaneText() : nullptr;
  struct TSavedSelection {
    int32_t fixedVerse, fixedOffset, startVerse, startOffset, endVerse, endOffset;
    bool has;
  } saved{};
  if (text != nullptr) {
    saved = {text->fFixedVerse,  text->fFixedOffset,    text->fSelStartVerse, text->fSelStartOffset,
             text->fSelEndVerse, text->fSelEndOffset,   text->fHasSelection};
    if (pane->GetPaneKind() != kAlignmentPane)
      text->SelectWordAt(PointF{static_cast<float>(h), static_cast<float>(v)}, false);
  }
  const int32_t kind = pane != nullptr ? pane->GetPaneKind() : 0;
  const bool verseCandidate = kind == kTextPane || kind == kParallelPane || kind == kHorizParallelPane ||
                              kind == kAlignmentPane;
  TProtoVersion* module = pane != nullptr ? pane->fModule : nullptr;
  // The word under the click is looked up without a selection; the stored
  // setting is left as the user chose it.
  std::array<int32_t, 9> values{};
  values[kLookupRequireSelectionSlot] = 0;
  bool unusable = false;
  bool haveReference = false;
  bool keyNumber = false, hebrew = false;
  bool haveWord = false;
  int16_t entryLanguage = 1;
  bool fileFlag = false;
  haveReference = module != nullptr && app->GetSelectionReference(this, module, unusable);
  if (!unusable && !haveReference) {
    keyNumber = app->GetSelectionSearchText(this, keyNumber, hebrew);
    haveWord = keyNumber || app->GetSelectionEntry(this, entryLanguage, fileFlag);
  }
  const std::string moduleName = module != nullptr ? module->GetModuleName() : std::string();
  if (unusable) {
    // Nothing to look up in a text the program cannot show.
  } else if (!haveReference && haveWord) {
    if (GetBoolSetting(kSettingHoverPickWordStudy)) {
      int16_t mode = 0;
      if (keyNumber)
        mode = verseLink == (GetIntSetting(kSettingHoverPickKeyNumbersType) == 2) ? 2 : 1;
      else if (module != nullptr)
        mode = verseLink == (GetIntSetting(kSettingHoverPickGreekHebrewType) == 2) ? 1 : 2;
      if (mode != 0) app->OpenWordStudy(module, std::u16string(), nullptr, nullptr);
    }
    if (!GetBoolSetting(kSettingHoverPickNoLexiconLookup)) {
      std::string tool;
      if (keyNumber) {
        if (verseLink != (GetIntSetting(kSettingHoverPickKeyNumbersType) == 2))
          tool = GetStrSetting(kSettingDefaultEnglishTool);
        else
          tool = GetStrSetting(hebrew ? kSettingDefaultHebrewKeyTool : kSettingDefaultGreekKeyTool);
      } else {
        switch (entryLanguage) {
          case 2: tool = GetStrSetting(kSettingDefaultGreekTool); break;
          case 3: tool = GetStrSetting(kSettingDefaultHebrewTool); break;
          default: tool = GetStrSetting(kSettingDefaultEnglishTool);
        }
      }
      std::string group = GetStrSetting(kSettingHoverPickLexiconGroup);
      if (!GroupExists(group)) group = "[" + tool + "]";
      values[kLookupSecondFormSlot] = keyNumber ? 1 : 0;
      app->AmplifyWithText(this, kLookupToolKind, group, tool, values);
    }
    if (GetBoolSetting(kSettingHoverPickUsageLookup) && verseCandidate) {
      std::string group = GetStrSetting(kSettingHoverPickWordsGroup);
      if (!GroupExists(group)) group = LocalizedListText(3, 9000, 33);
      values[kLookupUsageFlagSlot] = GetIntSetting(kSettingHoverPickWordUsageType) != 2 ? 1 : 0;
      app->AmplifyWithText(this, kUsageLookupKind, group, moduleName, values);
    }
  } else if (haveReference && verseCandidate && !GetBoolSetting(kSettingHoverPickNoVerseLookup)) {
    bool opens = GetIntSetting(kSettingHoverPickVsRefOpen) == 2;
    if (IsShiftKeyDown()) opens = !opens;
    std::string group = GetStrSetting(kSettingHoverPickVersesGroup);
    if (opens) {
      if (group.empty()) group = LocalizedListText(3, 9000, 33);
      app->AmplifyWithText(this, kVersesLookupKind, group, moduleName, values);
    } else {
      if (!GroupExists(group)) group.clear();
      app->SearchSelectionInDocument(this, GetCurrentPaneVerse(), group, nullptr);
    }
  }
  if (text != nullptr) {
    text->fFixedVerse = saved.fixedVerse;
    text->fFixedOffset = saved.fixedOffset;
    text->fSelStartVerse = saved.startVerse;
    text->fSelStartOffset = saved.startOffset;
    text->fSelEndVerse = saved.endVerse;
    text->fSelEndOffset = saved.endOffset;
    text->fHasSelection = saved.has;
  }
}

// ---- phrasing at the caret ------------------------------------------------------------

int32_t EditPhrasingAtWord(TTextPhrasing& phrasing, int16_t key, const std::string& verseKey, int32_t word) {
  int32_t moved = 0;
  const char16_t c = key == kDeleteKey ? u'\b' : static_cast<char16_t>(key);
  phrasing.TypeMark(c, verseKey, moved, std::max(word, 0));
  return moved;
}

void ClearPhrasingRange(TTextPhrasing& phrasing, const std::vector<std::string>& verseKeys, int32_t startWord,
                        int32_t endWord) {
  const size_t count = verseKeys.size();
  for (size_t i = 0; i < count; ++i) {
    const int32_t first = i == 0 ? startWord : 0;
    const int32_t last = i + 1 == count ? endWord : 0x7fff;
    phrasing.ClearMarks(verseKeys[i], first, last);
  }
}

bool TPaneDoc::ReturnIsDefault() {
  if (IsShiftKeyDown()) {
    // The edit takes the Return: the default button then does nothing, and
    // nothing is typed.
    EditTextAtCaret(kReturnKey);
    fSkipNextReturn = true;
    return true;
  }
  return TGoToDoc::ReturnIsDefault();
}

bool TPaneDoc::DoTabKey(bool forward) {
  TProtoPane* pane = fCurrentPane;
  if (IsShiftKeyDown() && pane != nullptr && pane->GetPaneText() != nullptr &&
      fMainText == static_cast<TUserText*>(pane->GetPaneText())) {
    EditTextAtCaret(kTabKey);
    return true;
  }
  return TGoToDoc::DoTabKey(forward);
}

bool TPaneDoc::DoDeleteKey() {
  if (IsShiftKeyDown()) {
    EditTextAtCaret(kDeleteKey);
    return true;
  }
  return TGoToDoc::DoDeleteKey();
}

void TPaneDoc::EditTextAtCaret(int16_t key) {
  TProtoPane* pane = fCurrentPane;
  auto* text = pane != nullptr ? dynamic_cast<TPaneText*>(pane->GetPaneText()) : nullptr;
  if (pane == nullptr || pane->GetPaneKind() != kTextPane || text == nullptr || text->RowCount() == 0 ||
      pane->fModule == nullptr || pane->fModule->GetModuleName().empty()) {
    ShowListAlert(kPaneDocAlertList, kNoTextPaneAlert, u"");
    return;
  }
  const bool sameUnit = text->fSelStartVerse == text->fSelEndVerse;
  if (key != kDeleteKey && !sameUnit) {
    ShowListAlert(kPaneDocAlertList, kSpansUnitsAlert, u"");
    return;
  }
  if (gPaneDocHooks.phrasingLocked != nullptr && gPaneDocHooks.phrasingLocked(pane)) {
    ShowListCautionAlertDetailMac(kPaneDocAlertList, kPhrasingLockedAlert, kPhrasingLockedDetail, "");
    return;
  }
  TTextPhrasing* phrasing = text->fPhrasing;
  if (phrasing == nullptr || fCurrentList == nullptr) return;
  TProtoVersion* module = pane->fModule;
  const bool rtl = IsRightToLeftModule(module->fLang);
  // The verse key and word of a position in the pane (nothing when the
  // unit is not a verse the pane's text has).
  auto locate = [&](int32_t unit, int32_t offset, int32_t bonus, std::string& verseKey, int32_t& word) {
    if (unit < 1 || unit > fCurrentList->GetCount()) return false;
    int32_t verse = static_cast<int32_t>(fCurrentList->RefAt(unit));
    if (module != fMainModule) {
      bool converted = false;
      pane->ConvertReference(verse, converted);
      if (!converted) return false;
    }
    TMultiText* row = nullptr;
    int32_t inRow = 0;
    for (int32_t n = 1; n <= text->RowCount() && row == nullptr; ++n) {
      TMultiText* candidate = text->Row(n);
      if (candidate != nullptr && unit >= candidate->fFirstVerse &&
          unit < candidate->fFirstVerse + std::max(candidate->fVerseCount, 1)) {
        row = candidate;
        inRow = unit - candidate->fFirstVerse + 1;
      }
    }
    if (row == nullptr) return false;
    TText* unitText = row->Text(inRow);
    const std::string shown = unitText != nullptr ? unitText->GetText() : std::string();
    const int32_t inserted = CountInsertedBefore(offset, inRow, *row);
    const int32_t p = offset - inserted + bonus;
    word = p <= 0 ? 0 : WordsStartingBefore(shown, offset + bonus) - WordsStartingBefore(shown, inserted);
    module->GetVerseRefText(static_cast<int16_t>(verse), verseKey);
    return true;
  };
  const bool collapsed = sameUnit && text->fSelStartOffset == text->fSelEndOffset;
  if (key != kDeleteKey || collapsed) {
    std::string verseKey;
    int32_t word = 0;
    if (!locate(text->fSelStartVerse, text->fSelStartOffset, rtl ? 2 : 1, verseKey, word)) return;
    const int32_t moved = EditPhrasingAtWord(*phrasing, key, verseKey, word);
    text->fPhrasingOff = false;
    text->fSelStartOffset = std::max(0, text->fSelStartOffset + moved);
    text->fSelEndOffset = text->fSelStartOffset;
    pane->RebuildContents();
    return;
  }
  std::vector<std::string> keys;
  int32_t startWord = 0, endWord = 0;
  for (int32_t unit = text->fSelStartVerse; unit <= text->fSelEndVerse; ++unit) {
    std::string verseKey;
    int32_t word = 0;
    const bool first = unit == text->fSelStartVerse, last = unit == text->fSelEndVerse;
    const int32_t offset = first ? text->fSelStartOffset : (last ? text->fSelEndOffset : 0);
    if (!locate(unit, offset, 0, verseKey, word)) continue;
    if (first) startWord = word;
    if (last) {
      endWord = word;
      // A range inside one verse: its end offset gives the last word.
      std::string sameKey;
      if (first) locate(unit, text->fSelEndOffset, 0, sameKey, endWord);
    }
    keys.push_back(verseKey);
  }
  if (!keys.empty()) ClearPhrasingRange(*phrasing, keys, startWord, endWord);
  pane->RebuildContents();
}
