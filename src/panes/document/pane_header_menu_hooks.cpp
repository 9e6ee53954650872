#include "panes/document/pane_header_menu_hooks.h"

#include <algorithm>
#include <vector>

#include <map>
#include <memory>

#include "app/wiring/program_settings_lists.h"
#include "controls/icon_popup.h"
#include "documents/dialog_kinds/list_dialogs.h"
#include "documents/dialog_kinds/naming_dialogs.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/services/keyboard_shortcuts.h"
#include "modules/text/proto_version.h"
#include "modules/utilities/module_choice.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_header_menus.h"
#include "panes/document/pane_layout.h"
#include "panes/document/text_pane.h"
#include "framework/services/module_titles.h"
#include "panes/document/saved_pane_services.h"
#include "panes/lookup/interlinear_setup.h"
#include "panes/panetext/combined_texts.h"
#include "panes/panetext/pane_module_menus.h"
#include "panes/panetext/pane_text.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "platform/windows/cursors.h"
#include "platform/windows/view.h"
#include "text/user/text_rows.h"
#include "settings/lists/combined_texts.h"
#include "settings/lists/interlinear_sets.h"

namespace {

constexpr int16_t kPaneActionList = 9645;
constexpr int16_t kPaneToolsList = 9210;
// The row flag that shows the interlinear rows (1-based).
constexpr int32_t kInterlinearShowFlag = 2;

TApplication* App() { return dynamic_cast<TApplication*>(gApplication); }

bool RowsShown(const TProtoPane* pane) {
  return pane->fInterlinear != nullptr && pane->fInterlinear->GetFlag(kInterlinearShowFlag) != 0;
}

bool AnyRowChosen(const TInterlinearSaveRec& rec) {
  for (int32_t flag = 1; flag <= kInterlinearFlagCount; ++flag)
    if (flag != kInterlinearShowFlag && rec.GetFlag(flag) != 0) return true;
  return rec.moduleNames->Count() > 0;
}

std::vector<std::string> ExtraNames(const TProtoPane* pane) {
  std::vector<std::string> names;
  if (pane->fDualModules == nullptr) return names;
  for (int32_t n = 1; n <= pane->fDualModules->Count(); ++n)
    if (auto* module = dynamic_cast<TProtoVersion*>(pane->fDualModules->Get(n)))
      names.push_back(module->GetModuleName());
  return names;
}

void RebuildAtCurrentVerse(TProtoPane* pane) {
  pane->RebuildContents();
  if (pane->fDoc != nullptr) pane->ScrollToUnit(pane->fDoc->GetCurrentVerse(), true, true, false, false);
}

void CombinedTextHit(TProtoPane* pane);

void HeaderMenuHit(TProtoPane* pane, int16_t item, const QuorvaEvent& event) {
  if (item == kPaneDualTextItem && (pane->GetPaneKind() == kTextPane || pane->GetPaneKind() == kHorizToolPane))
    CombinedTextHit(pane);
  if (item == kPaneActionSubmenuItem) {
    TQuorvaView* view = pane->GetView();
    const int32_t entry = view != nullptr ? GetItemValue(view, kPaneActionSubmenuItem) : 0;
    DoPaneEditChoice(pane, static_cast<int16_t>(entry));
    if (view != nullptr) SetItemValue(view, kPaneActionSubmenuItem, 0);
    return;
  }
  if (item != kPaneActionItem) return;
  TQuorvaView* view = pane->GetView();
  const int32_t entry = view != nullptr ? GetItemValue(view, kPaneActionItem) : 0;
  DoPaneActionChoice(pane, static_cast<int16_t>(entry), event);
  if (view != nullptr) SetItemValue(view, kPaneActionItem, 0);
}

void FillHeaderMenu(TProtoPane* pane, int16_t item, TMenu* menu) {
  if (item == kPaneActionItem) FillPaneActionMenu(pane, menu);
  if (item == kPaneActionSubmenuItem) FillPaneEditSubmenu(pane, menu);
  if (item == kPaneDualTextItem) FillCombinedTextMenu(pane, menu);
}

void CombinedTextHit(TProtoPane* pane) {
  TQuorvaView* view = pane->GetView();
  auto* popup = view != nullptr ? dynamic_cast<TIconPopup*>(FindItemControl(view, kPaneDualTextItem)) : nullptr;
  if (popup == nullptr) return;
  DoCombinedTextChoice(pane, popup->fChoiceGroup, popup->GetValue(), popup->fChoice);
}

// Interlinear sets waiting for their name, by the request number the naming
// dialog carries.
std::map<int32_t, std::unique_ptr<TInterlinearSaveRec>>& PendingSets() {
  static std::map<int32_t, std::unique_ptr<TInterlinearSaveRec>> pending;
  return pending;
}
int32_t gNextSetRequest = 1;

// The naming dialog of a new interlinear set.
constexpr int16_t kSetNameDitl = 2021;
constexpr int16_t kSetNameTitle = 74;
constexpr int16_t kSetNamePrompt = 149;
constexpr int16_t kSetNameDefault = 128;

void ChooseInterlinearHook(TProtoPane* pane, bool toggle) {
  if (pane == nullptr) return;
  if (toggle) {
    TogglePaneInterlinear(pane);
    return;
  }
  TQuorvaView* view = pane->GetView();
  if (view == nullptr) return;
  const int32_t entry = GetItemValue(view, kPaneInterlinearItem);
  const int32_t count = GetItemMaximum(view, kPaneInterlinearItem);
  std::string title;
  GetItemMenuItemText(view, kPaneInterlinearItem, entry, title);
  if (pane->fInterlinear == nullptr) pane->fInterlinear = new TInterlinearSaveRec();
  TInterlinearRowFits fits = [pane](const std::string& row) {
    return gInterlinearRowFitsHook == nullptr || gInterlinearRowFitsHook(pane, row);
  };
  switch (ApplyInterlinearPopupChoice(*pane->fInterlinear, entry, count, SavedInterlinearSetData(), title, fits)) {
    case kInterlinearToggle: TogglePaneInterlinear(pane); break;
    case kInterlinearArrange: TArrangeSetsDlg::Open(true); break;
    case kInterlinearSave: StartSavingInterlinearSet(pane); break;
    case kInterlinearChanged:
      UpdateInterlinearButton(pane);
      RebuildAtCurrentVerse(pane);
      break;
    case kInterlinearNoChange: break;
  }
}

}  // namespace

void FillPaneActionMenu(TProtoPane* pane, TMenu* menu) {
  if (pane == nullptr || menu == nullptr) return;
  DeleteAllMenuItems(menu);
  for (int16_t n = 1; n <= 11; ++n) AppendListMenuItem(menu, kPaneActionList, n);
  TProtoPaneDoc* doc = pane->fDoc;
  const int32_t kind = pane->GetPaneKind();
  auto* textPane = dynamic_cast<TPane*>(pane);
  const bool layoutFlag = textPane != nullptr && textPane->fLayoutFlag;
  SetMenuItemListText(menu, kPaneActionList, layoutFlag ? 12 : 1, 1);
  SetMenuItemGrayed(menu, 1,
                    doc == nullptr ||
                        !IsPaneLayoutItemEnabled(doc->GetPaneCount(), doc->fSplitIndex, doc->GetPaneIndex(pane)));
  SetMenuItemListText(menu, kPaneActionList, RowsShown(pane) ? 13 : 2, 2);
  SetMenuItemGrayed(menu, 2, !ShowsInterlinearButton(pane));
  SetMenuItemGrayed(menu, 4, kind != kTextPane);
  const bool zoomed = doc != nullptr && doc->GetZoomedPane() != nullptr;
  SetMenuItemListText(menu, kPaneActionList, zoomed ? 14 : 6, 6);
  SetMenuItemShortcut(menu, 6, 2812, 13);
  TWindow* window = doc != nullptr ? doc->GetWindow() : nullptr;
  const bool single = gSingleWindowModeHook != nullptr && gSingleWindowModeHook();
  SetMenuItemGrayed(menu, 6, (window != nullptr && window->IsWorkspaceWithKindSet()) || single);
  const bool follow = pane->fFollowsPosition;
  const int16_t followText = IsShiftKeyDown() ? (follow ? 16 : 17) : (follow ? 8 : 15);
  SetMenuItemListText(menu, kPaneActionList, followText, 8);
  const int16_t toolsText = kind == kToolPane || kind == kHorizToolPane ? 8 : kind == kHorizNotesPane ? 12 : 1;
  SetMenuItemListText(menu, kPaneToolsList, toolsText, 10);
  SetItemMark(menu, 10, 'T');
  SetMenuItemGrayed(menu, 11, kind == kHorizNotesPane);
}

void DoPaneActionChoice(TProtoPane* pane, int16_t entry, const QuorvaEvent& event) {
  TProtoPaneDoc* doc = pane != nullptr ? pane->fDoc : nullptr;
  if (doc == nullptr) return;
  switch (entry) {
    case 1:
      if (auto* textPane = dynamic_cast<TPane*>(pane)) {
        textPane->fLayoutFlag = !textPane->fLayoutFlag;
        doc->ArrangePanes();
      }
      break;
    case 2:
      if (auto* textPane = dynamic_cast<TPane*>(pane)) {
        textPane->ChooseInterlinear(true);
      } else {
        TogglePaneInterlinear(pane);
      }
      break;
    case 6:
      if (TApplication* app = App()) {
        doc->SetCurrentPane(pane);
        app->ZoomPane(doc);
      }
      break;
    case 7:
      doc->SetCurrentPane(pane);
      doc->StartTimer(19);
      break;
    case 8:
      pane->fFollowsPosition = !pane->fFollowsPosition;
      if (event.alt)
        for (int32_t n = 1; n <= doc->GetPaneCount(); ++n) {
          TProtoPane* other = doc->GetPane(n);
          if (other != nullptr && other != pane && !IsInfoPane(other)) other->fFollowsPosition = pane->fFollowsPosition;
        }
      break;
    case 10: {
      doc->SelectInWindow();
      TProtoPane* previous = doc->fCurrentPane;
      doc->fCurrentPane = pane;
      if (TApplication* app = App()) app->DoMenuCommand(140, 1);
      doc->fCurrentPane = previous;
      break;
    }
    case 11:
      if (pane->GetPaneKind() != kHorizNotesPane && pane->fModule != nullptr) ShowModuleAboutBox(pane->fModule, doc);
      break;
    default: break;
  }
}

// ---- submenu 3702: edits and phrasing -------------------------------------

TPaneEditAtCaretHook gPaneEditAtCaretHook = nullptr;

namespace {

constexpr int16_t kPaneEditList = 9644;

TPaneText* EditablePaneText(TProtoPane* pane) {
  return pane != nullptr && pane->GetPaneKind() == kTextPane ? dynamic_cast<TPaneText*>(pane->GetPaneText())
                                                             : nullptr;
}

// The selection lies among the units the pane text holds.
bool SelectionInHeldRows(const TPaneText& text) {
  const int32_t rows = text.RowCount();
  if (rows == 0 || text.Row(1) == nullptr || text.Row(rows) == nullptr) return false;
  const int32_t first = text.Row(1)->fFirstVerse;
  const int32_t last = text.Row(rows)->fFirstVerse + text.Row(rows)->fVerseCount - 1;
  return text.fSelStartVerse >= first && text.fSelEndVerse <= last && text.fSelStartVerse <= text.fSelEndVerse;
}

}  // namespace

void FillPaneEditSubmenu(TProtoPane* pane, TMenu* menu) {
  if (menu == nullptr) return;
  DeleteAllMenuItems(menu);
  for (int16_t n = 1; n <= 3; ++n) AppendListMenuItem(menu, kPaneEditList, n);
  TPaneText* text = EditablePaneText(pane);
  const bool phrasingOn = text != nullptr && text->fPhrasing != nullptr && !text->fPhrasingOff;
  const bool editable = text != nullptr && SelectionInHeldRows(*text) && !phrasingOn;
  for (int16_t n = 1; n <= 3; ++n) SetMenuItemGrayed(menu, n, !editable);
  if (text != nullptr && text->fPhrasing != nullptr)
    AppendListMenuItem(menu, kPaneEditList, text->fPhrasingOff ? 6 : 4);
}

void DoPaneEditChoice(TProtoPane* pane, int16_t entry) {
  static constexpr int16_t kKeys[] = {13, 9, 8};
  if (entry >= 1 && entry <= 3) {
    if (gPaneEditAtCaretHook != nullptr) gPaneEditAtCaretHook(pane, kKeys[entry - 1]);
    return;
  }
  TPaneText* text = EditablePaneText(pane);
  if (entry == 4 && text != nullptr && text->fPhrasing != nullptr) {
    text->fPhrasingOff = !text->fPhrasingOff;
    RebuildAtCurrentVerse(pane);
  }
}

void TogglePaneInterlinear(TProtoPane* pane) {
  if (pane == nullptr) return;
  if (pane->fInterlinear == nullptr) pane->fInterlinear = new TInterlinearSaveRec();
  TInterlinearSaveRec& rec = *pane->fInterlinear;
  const bool show = rec.GetFlag(kInterlinearShowFlag) == 0;
  if (show && !AnyRowChosen(rec)) rec.SetDefaults(true, 1);
  rec.SetFlag(kInterlinearShowFlag, show ? 1 : 0);
  UpdateInterlinearButton(pane);
  RebuildAtCurrentVerse(pane);
}

std::u16string SavePaneCombinedText(TProtoPane* pane, const std::u16string& given) {
  if (pane == nullptr || pane->fModule == nullptr) return {};
  const std::vector<std::string> extras = ExtraNames(pane);
  if (extras.empty()) return {};
  TProgramSettingsLists& lists = ProgramSettingsLists();
  return SaveCombinedText(pane->fModule->GetModuleName(), extras, given, lists.combinedTexts,
                          lists.combinedTextsFile.get());
}

bool ApplyCombinedTextByName(TProtoPane* pane, const std::u16string& name) {
  if (pane == nullptr) return false;
  TDictionary* set = nullptr;
  if (!FindCombinedText(name, set)) return false;
  const std::vector<std::string> versions = CombinedTextVersionsOf(set);
  if (versions.empty()) return false;
  pane->SetModule(versions.front(), nullptr);
  delete pane->fDualModules;
  pane->fDualModules = nullptr;
  for (size_t n = 1; n < versions.size(); ++n) AddPaneVersion(pane, versions[n], true);
  if (pane->fDualModules != nullptr && pane->fDualModules->Count() == 0) {
    delete pane->fDualModules;
    pane->fDualModules = nullptr;
  }
  UpdateDualModuleButton(pane);
  return true;
}

TInterlinearRowFitsHook gInterlinearRowFitsHook = nullptr;

int32_t HoldInterlinearSetForNaming(const TInterlinearSaveRec& rec) {
  auto copy = std::make_unique<TInterlinearSaveRec>();
  copy->Assign(rec);
  const int32_t request = gNextSetRequest++;
  PendingSets()[request] = std::move(copy);
  return request;
}

void StartSavingInterlinearSet(TProtoPane* pane) {
  if (pane == nullptr || pane->fInterlinear == nullptr) return;
  const int32_t request = HoldInterlinearSetForNaming(*pane->fInterlinear);
  gInterlinearSetNames.clear();
  for (const TDictionaryPtr& set : ProgramSettingsLists().interlinears) {
    std::u16string name;
    GetDictionaryUnicodeStringOK(set.get(), kInterlinearSetNameKey, name);
    gInterlinearSetNames.push_back(name);
  }
  TNewUserFileNameDlg::Open(pane->fDoc, kSetNameDitl, kSetNameTitle, kSetNamePrompt, kSetNameDefault,
                            kNameInterlinearSet, request);
}

void StoreNamedInterlinearSet(TDocument* owner, int16_t kind, int32_t index, bool cancelled,
                              const std::u16string& name) {
  auto found = PendingSets().find(index);
  if (found == PendingSets().end()) return;
  std::unique_ptr<TInterlinearSaveRec> rec = std::move(found->second);
  PendingSets().erase(found);
  if (cancelled || name.empty()) return;
  TProgramSettingsLists& lists = ProgramSettingsLists();
  SaveInterlinearSet(*rec, lists.interlinears, gInterlinearSetNames,
                     [&name](std::u16string& given) {
                       given = name;
                       return true;
                     },
                     lists.interlinearsFile.get());
}

void InstallPaneHeaderMenuHooks() {
  gTextPaneHooks.fillHeaderMenu = &FillHeaderMenu;
  gTextPaneHooks.headerMenuHit = &HeaderMenuHit;
  gTextPaneHooks.chooseInterlinear = &ChooseInterlinearHook;
  gStoreInterlinearSetNameHook = &StoreNamedInterlinearSet;
  if (gInterlinearRowFitsHook == nullptr)
    gInterlinearRowFitsHook = [](TProtoPane* pane, const std::string& row) {
      return InterlinearRowFits(pane != nullptr ? pane->fModule : nullptr, row);
    };
}

// ---- the combined-text popup ----

namespace {

constexpr int16_t kCombinedTextList = 9660;

}  // namespace

TCombinedCandidatesHook gCombinedCandidatesHook = nullptr;

namespace {

// The tools a tool pane beside a text may add: its tool's reference tools.
std::vector<std::string> ToolCandidates(TProtoPane* pane) {
  return gCombinedCandidatesHook != nullptr ? gCombinedCandidatesHook(pane, 4) : std::vector<std::string>{};
}

// Entries of a tool pane's popup: the heading, the candidates, with extras a
// separator, clear and save, then a separator, the saved sets and arrange.
int32_t ToolCombinedMenuCount(size_t candidates, bool hasExtras) {
  return 1 + static_cast<int32_t>(candidates) + (hasExtras ? 3 : 0) + 3;
}

void FillToolCombinedTextMenu(TProtoPane* pane, TMenu* menu) {
  AppendListMenuItem(menu, kCombinedTextList, 12);
  SetMenuItemGrayed(menu, 1, true);
  const std::vector<std::string> extras = ExtraNames(pane);
  std::vector<std::string> extraTitles;
  for (const std::string& name : extras) {
    std::string title;
    extraTitles.push_back(GetModuleTitle(name, title) && !title.empty() ? title : name);
  }
  for (const std::string& name : ToolCandidates(pane)) {
    AppendMenuItemMac(menu, name);
    const bool shown = std::find(extraTitles.begin(), extraTitles.end(), name) != extraTitles.end();
    SetMenuItemGrayed(menu, static_cast<int16_t>(menu->CountItems()), shown);
  }
  if (!extras.empty()) {
    AppendSeparator(menu);
    AppendListMenuItem(menu, kCombinedTextList, 13);
    AppendListMenuItem(menu, kCombinedTextList, 14);
    const std::string own = pane->fModule != nullptr ? pane->fModule->GetModuleName() : std::string();
    SetMenuItemGrayed(menu, static_cast<int16_t>(menu->CountItems()),
                      IsCombinedTextSaveDisabled(own, extras, ProgramSettingsLists().combinedTexts));
  }
  AppendSeparator(menu);
  AppendListMenuItem(menu, kCombinedTextList, 15);
  TMenu* saved = AddSubmenu(menu, nullptr, static_cast<int16_t>(menu->CountItems()));
  AppendCombinedTextItems(saved, false, false, true);
  AppendListMenuItem(menu, kCombinedTextList, 11);
}

void DoToolCombinedTextChoice(TProtoPane* pane, int32_t group, int32_t value, const std::u16string& text) {
  if (group != 0) {
    ApplyCombinedTextByName(pane, text);
    return;
  }
  const bool hasExtras = !ExtraNames(pane).empty();
  const int32_t count = ToolCombinedMenuCount(ToolCandidates(pane).size(), hasExtras);
  if (value == count) {
    TArrangeSetsDlg::Open(false);
  } else if (hasExtras && value == count - 4) {
    delete pane->fDualModules;
    pane->fDualModules = nullptr;
    if (pane->fDoc != nullptr) pane->fDoc->ScrollToPosition(pane->fDoc->GetCurrentVerse(), true, false, false, true);
  } else if (hasExtras && value == count - 3) {
    TPaneDocSavedPanes names(pane->fDoc);
    SavePaneCombinedText(pane, MacRomanToUStr(names.CombinedTextNameOf(pane)));
  } else if (value >= 2 && !text.empty()) {
    AddPaneVersion(pane, UStrToMacRoman(text), false);
  }
}

}  // namespace

void FillCombinedTextMenu(TProtoPane* pane, TMenu* menu) {
  if (pane == nullptr || menu == nullptr) return;
  DeleteAllMenuItems(menu);
  if (pane->GetPaneKind() == kHorizToolPane) {
    FillToolCombinedTextMenu(pane, menu);
    return;
  }
  if (pane->GetPaneKind() != kTextPane) return;
  for (int16_t n = 1; n <= 5; ++n) AppendListMenuItem(menu, kCombinedTextList, n);
  SetMenuItemGrayed(menu, 1, true);
  for (int16_t group = 2; group <= 5; ++group) {
    const std::vector<std::string> names =
        gCombinedCandidatesHook != nullptr ? gCombinedCandidatesHook(pane, group) : std::vector<std::string>{};
    TMenu* sub = AddSubmenu(menu, nullptr, group);
    for (const std::string& name : names) AppendMenuItemMac(sub, name);
    SetMenuItemGrayed(menu, group, names.empty());
  }
  const std::vector<std::string> extras = ExtraNames(pane);
  if (!extras.empty()) {
    AppendSeparator(menu);
    AppendListMenuItem(menu, kCombinedTextList, 7);
    TMenu* sub = AddSubmenu(menu, nullptr, menu->CountItems());
    for (const std::string& name : extras) AppendMenuItemMac(sub, name);
    AppendListMenuItem(menu, kCombinedTextList, 8);
    const std::string own = pane->fModule != nullptr ? pane->fModule->GetModuleName() : std::string();
    SetMenuItemGrayed(menu, menu->CountItems(),
                      IsCombinedTextSaveDisabled(own, extras, ProgramSettingsLists().combinedTexts));
  }
  AppendSeparator(menu);
  AppendListMenuItem(menu, kCombinedTextList, 10);
  TMenu* saved = AddSubmenu(menu, nullptr, menu->CountItems());
  AppendCombinedTextItems(saved, false, true, false);
  AppendListMenuItem(menu, kCombinedTextList, 11);
}

int16_t CombinedTextMenuEntryOfGroup(int32_t group, bool hasExtras) {
  if (group >= 1 && group <= 4) return static_cast<int16_t>(group + 1);
  if (hasExtras) return group == 5 ? 7 : group == 6 ? 10 : 0;
  return group == 5 ? 10 : 0;
}

void DoCombinedTextChoice(TProtoPane* pane, int32_t group, int32_t value, const std::u16string& text) {
  if (pane != nullptr && pane->GetPaneKind() == kHorizToolPane) {
    DoToolCombinedTextChoice(pane, group, value, text);
    UpdateDualModuleButton(pane);
    if (TQuorvaView* view = pane->GetView()) view->ArrangeControls();
    return;
  }
  if (pane == nullptr || pane->GetPaneKind() != kTextPane) return;
  const bool hasExtras = !ExtraNames(pane).empty();
  // The top menu's own entries: heading and groups (1-5), then with extras a
  // separator, 7 and save (8); then a separator, 10 and arrange.
  if (group == 0) {
    const int32_t last = hasExtras ? 11 : 8;
    if (value == last) {
      TArrangeSetsDlg::Open(false);
    } else if (hasExtras && value == 8) {
      SavePaneCombinedText(pane, std::u16string());
    }
  } else {
    const int16_t entry = CombinedTextMenuEntryOfGroup(group, hasExtras);
    if (entry >= 2 && entry <= 5) {
      AddPaneVersion(pane, UStrToMacRoman(text), false);
    } else if (entry == 7 && pane->fDualModules != nullptr && value >= 1 && value <= pane->fDualModules->Count()) {
      pane->fDualModules->Delete(value);
      if (pane->fDualModules->Count() == 0) {
        delete pane->fDualModules;
        pane->fDualModules = nullptr;
      }
      if (pane->fDoc != nullptr) pane->fDoc->ScrollToPosition(pane->fDoc->GetCurrentVerse(), true, false, false, true);
    } else if (entry == 10) {
      ApplyCombinedTextByName(pane, text);
    }
  }
  UpdateDualModuleButton(pane);
  if (TQuorvaView* view = pane->GetView()) view->ArrangeControls();
}
