#include "documents/entry/entry_menus.h"

#include <algorithm>

#include "documents/entry/entry_doc.h"
#include "documents/entry/search_history.h"
#include "foundation/text_convert.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

TPendingCommandHook gPendingCommandHook = nullptr;
TEntryMenuHooks gEntryMenuHooks;

namespace {

TPendingCommand Command(int16_t menu, int16_t item) {
  TPendingCommand c;
  c.menu = menu;
  c.item = item;
  c.set = true;
  return c;
}

int16_t SubmenuNumber(int16_t submenu) {
  if (submenu == kDocumentSubmenuTag)
    return gEntryMenuHooks.documentSubmenuNumber != nullptr ? gEntryMenuHooks.documentSubmenuNumber() : 0;
  if (submenu == kTagSubmenuTag)
    return gEntryMenuHooks.tagSubmenuNumber != nullptr ? gEntryMenuHooks.tagSubmenuNumber() : 0;
  return submenu;
}

void FillMenu(TMenu* menu, TMenuRefArray* subMenus, const std::vector<TEntryMenuItem>& items,
              void (*fillSubmenu)(int16_t submenu, TMenu* sub, void* data), void* data) {
  for (size_t i = 0; i < items.size(); ++i) {
    const TEntryMenuItem& item = items[i];
    const auto position = static_cast<int16_t>(i + 1);
    if (item.index == 0) {
      AppendSeparator(menu);
      continue;
    }
    std::u16string text;
    GetListString(item.list, item.index, text);
    AppendMenuItem(menu, text);
    if (item.mark != ' ') SetItemMark(menu, position, static_cast<uint8_t>(item.mark));
    if (!item.enabled) DisableMenuItemByNum(menu, position);
    if (item.submenu != 0 && item.enabled) {
      const int16_t number = SubmenuNumber(item.submenu);
      if (number == 0) continue;
      TMenu* sub = number >= 500 && number < 600 ? NewPopupMenu(number, std::string()) : GetMenuByNumber(number);
      if (sub == nullptr) continue;
      if (number >= 500 && number < 600 && subMenus != nullptr) subMenus->Add(sub);
      if (fillSubmenu != nullptr) fillSubmenu(item.submenu, sub, data);
      SetItemSubmenu(menu, position, number);
    }
  }
}

void FillEntrySubmenu(int16_t submenu, TMenu* sub, void* data) {
  auto* document = static_cast<TEntryDoc*>(data);
  switch (submenu) {
    case kRangesSubmenu:
      if (gEntryMenuHooks.fillRangesSubmenu != nullptr) gEntryMenuHooks.fillRangesSubmenu(sub);
      break;
    case kHistorySubmenu:
      if (document->fHistory) {
        std::vector<THistoryMenuItem> items;
        int32_t maximum = 0;
        document->fHistory->BuildMenuItems(items, maximum);
        // The entries alone: no heading, separator or "clear".
        for (size_t i = 1; i + 2 < items.size(); ++i) AppendMenuItem(sub, items[i].text.substr(2));
      }
      break;
    case kOptionsSubmenu: {
      TSearchOptionState state;
      state.searchType = document->fSearchType;
      if (gEntryMenuHooks.moduleState != nullptr) gEntryMenuHooks.moduleState(document, state);
      std::vector<int16_t> indexes;
      BuildSearchOptionItems(state, indexes);
      for (int16_t index : indexes) {
        std::u16string text;
        GetListString(kSearchOptionList, index, text);
        AppendMenuItem(sub, text);
      }
      break;
    }
    case kReferenceSubmenu:
      if (gEntryMenuHooks.fillReferenceSubmenu != nullptr) gEntryMenuHooks.fillReferenceSubmenu(sub);
      break;
    case kDocumentSubmenuTag:
      if (gEntryMenuHooks.fillDocumentSubmenu != nullptr) gEntryMenuHooks.fillDocumentSubmenu(sub);
      break;
    case kTagSubmenuTag:
      if (gEntryMenuHooks.fillTagSubmenu != nullptr) gEntryMenuHooks.fillTagSubmenu(sub);
      break;
    default:
      break;
  }
}

}  // namespace

void BuildEntryMenuItems(const TEntryMenuState& s, std::vector<TEntryMenuItem>& items) {
  items.clear();
  const bool searchTab = s.kind == kEntrySearchTab;
  int32_t count = 10;
  if (searchTab || s.kind == kEntryTool || s.kind == kEntryParallel || s.kind == kEntrySearchAll ||
      s.kind == kEntryUserModule)
    count = 14;
  if (s.kind == kEntryConstruct || s.kind == kEntryReference) count = 3;
  items.push_back({kEntryMenuList, 6, 'C', s.hasSelection, 0});
  items.push_back({kEntryMenuList, 11, 'X', s.hasSelection, 0});
  items.push_back({kEntryMenuList, 12, 'V', true, 0});
  items.push_back({kEntryMenuList, 0, ' ', true, 0});
  const bool ranges = s.kind != kEntrySearchAll;
  items.push_back({kEntryMenuList, 5, ' ', ranges, static_cast<int16_t>(ranges ? kRangesSubmenu : 0)});
  items.push_back({kEntryMenuList, 0, ' ', true, 0});
  const bool history = s.kind != kEntryWordStudy;
  items.push_back({kEntryMenuList, 14, ' ', history, static_cast<int16_t>(history ? kHistorySubmenu : 0)});
  if (searchTab) {
    items.push_back({kEntryMenuList, 13, ' ', s.optionMode != 8, kOptionsSubmenu});
  } else {
    const bool disabled = s.kind == kEntryNotes || (s.kind == kEntrySearchAll ? s.item3Value > 3 : s.altSearchKind);
    items.push_back({kEntryMenuList, 37, ' ', !disabled, 0});
  }
  const bool documents = s.kind != kEntryNotes;
  items.push_back({kEntryMenuList, 33, ' ', documents, static_cast<int16_t>(documents ? kDocumentSubmenuTag : 0)});
  items.push_back({kEntryMenuList, 34, ' ', true, kReferenceSubmenu});
  if (count == 14) {
    bool tags = false;
    if (searchTab)
      tags = s.moduleTagged;
    else if (s.kind == kEntrySearchAll)
      tags = !s.tagSubmenuEmpty;
    items.push_back({kEntryMenuList, 35, ' ', tags, static_cast<int16_t>(tags ? kTagSubmenuTag : 0)});
    items.push_back({kEntryMenuList, 0, ' ', true, 0});
    items.push_back({kEntryMenuList, 54, ' ', !s.entryEmpty && s.kind != kEntrySearchAll, 0});
    items.push_back({kEntryMenuList, 63, ' ', !s.entryEmpty, 0});
  }
  items.resize(static_cast<size_t>(std::min<int32_t>(count, static_cast<int32_t>(items.size()))));
}

void BuildSearchOptionItems(const TSearchOptionState& s, std::vector<int16_t>& indexes) {
  indexes.clear();
  if (s.tagged)
    indexes.push_back(s.hasPart6 && s.searchType == 3 ? 8 : 3);
  else
    indexes.push_back(1);
  if (s.tagged)
    indexes.push_back(4);
  else if (s.keyNumbered)
    indexes.push_back(2);
  if (s.tagged && s.rootsLoaded) indexes.push_back(5);
}

int16_t SearchOptionCode(const TSearchOptionState& s, int16_t item) {
  switch (item) {
    case 1:
      if (s.tagged) return s.hasPart6 && s.searchType == 3 ? -5 : -6;
      return -7;
    case 2:
      return s.tagged ? -7 : -6;
    case 3:
      return -8;
    default:
      return 0;
  }
}

int16_t SearchAllKindForLanguage(int16_t language) {
  switch (language) {
    case 2:
    case 10:
      return 2;
    case 3:
    case 7:
    case 8:
      return 3;
    case 6:
      return 4;
    case 100:
      return 5;
    case 101:
      return 6;
    case 102:
      return 7;
    default:
      return 1;
  }
}

TPendingCommand EntryMenuChoice(TEntryDoc* document, int16_t menuNumber, int16_t item, const std::u16string& title) {
  TPendingCommand none;
  if (document == nullptr || menuNumber <= 0) return none;
  TObj* module = document->GetVersion();
  TPendingCommand c;
  if (menuNumber == kReferenceSubmenu) {
    c = Command(kReferenceSubmenu, item);
  } else if (menuNumber == kEntryContextMenu) {
    switch (item) {
      case 1: c = Command(130, 5); break;
      case 2: c = Command(130, 4); break;
      case 3: c = Command(130, 6); break;
      case 8: c = Command(-7, 0); break;
      case 13: c = Command(138, 9); break;
      case 14: c = Command(138, 10); break;
      default: return none;
    }
  } else if ((gEntryMenuHooks.documentSubmenuNumber != nullptr && menuNumber == gEntryMenuHooks.documentSubmenuNumber()) ||
             (gEntryMenuHooks.tagSubmenuNumber != nullptr && menuNumber == gEntryMenuHooks.tagSubmenuNumber())) {
    c = Command(menuNumber, item);
  } else if (menuNumber == kRangesSubmenu) {
    int16_t kind = 0;
    if ((document->GetDocKind() == kEntrySearchTab && !document->UsesModuleLanguage()) ||
        (document->GetDocKind() != kEntrySearchTab && document->IsAltSearchKind())) {
      kind = 5;
    } else {
      int16_t language = 1;
      document->GetLanguage(language);
      kind = SearchAllKindForLanguage(language);
    }
    if (gEntryMenuHooks.runSearchAll != nullptr) gEntryMenuHooks.runSearchAll(document, title, kind);
    return none;
  } else if (menuNumber == kHistorySubmenu) {
    document->RecallHistory(item);
    document->SetItemValue(kEntryHistoryItem, 0);
    return none;
  } else if (menuNumber == kOptionsSubmenu) {
    TSearchOptionState state;
    state.searchType = document->fSearchType;
    if (gEntryMenuHooks.moduleState != nullptr) gEntryMenuHooks.moduleState(document, state);
    c = Command(SearchOptionCode(state, item), 0);
  } else {
    return none;
  }
  c.module = module;
  return c;
}

void BuildContentMenuItems(int16_t kind, bool hasSelection, std::vector<TEntryMenuItem>& items) {
  items.clear();
  if (kind == kEntryConstruct) {
    items = {{kContentMenuList, 4, 'C', true, 0},
             {kEntryMenuList, 38, 'P', true, 0},
             {kEntryMenuList, 0, ' ', true, 0},
             {kEntryMenuList, 32, ' ', true, kRangesSubmenu}};
  } else if (kind == kEntrySearchAll) {
    items = {{kContentMenuList, 3, 'C', hasSelection, 0},
             {kEntryMenuList, 7, ' ', true, kRangesSubmenu},
             {kEntryMenuList, 0, ' ', true, 0},
             {kEntryMenuList, 38, 'P', true, 0}};
  } else if (kind == kEntryNotes) {
    items = {{kEntryMenuList, 44, 'U', true, 0}, {kEntryMenuList, 0, ' ', true, 0},
             {kEntryMenuList, 6, 'C', true, 0},  {kEntryMenuList, 39, ' ', true, 0},
             {kEntryMenuList, 0, ' ', true, 0},  {kNotesMenuList, 12, 'T', true, 0}};
  }
}

TPendingCommand ContentMenuChoice(TEntryDoc* document, int16_t menuNumber, int16_t item,
                                  const std::u16string& submenuTitle) {
  TPendingCommand none;
  if (document == nullptr || menuNumber <= 0) return none;
  const int16_t kind = document->GetDocKind();
  if (kind == kEntryConstruct) {
    if (menuNumber == kRangesSubmenu) {
      TPendingCommand c = Command(-17, 0);
      c.text = submenuTitle;
      c.bytes = " " + UStrToMacRoman(document->GetName());
      return c;
    }
    if (item == 1) return Command(130, 5);
    if (item == 2) return Command(129, 24);
  } else if (kind == kEntrySearchAll) {
    if (menuNumber == kRangesSubmenu) return Command(206, item);
    if (item == 1) return Command(130, 5);
    if (item == 4) return Command(129, 24);
  } else if (kind == kEntryNotes) {
    switch (item) {
      case 1: return Command(150, 11);
      case 3: return Command(130, 5);
      case 4: return Command(129, 25);
      case 6: return Command(140, 1);
      default: break;
    }
  }
  return none;
}

bool BuildEntryContextMenu(TEntryDoc* document, TMenu* menu, TMenuRefArray* subMenus) {
  if (document == nullptr || menu == nullptr) return false;
  TEntryMenuState state;
  state.kind = document->GetDocKind();
  TText* text = document->fEntryText != nullptr ? document->fEntryText->fText.get() : nullptr;
  state.hasSelection = text != nullptr && text->fSelEnd > text->fSelStart;
  state.entryEmpty = text == nullptr || text->fLength == 0;
  int16_t second = 0;
  document->GetOptionModes(state.optionMode, second);
  state.altSearchKind = document->IsAltSearchKind();
  int32_t maximum = 0;
  document->GetItemValues(3, state.item3Value, maximum);
  TSearchOptionState module;
  if (gEntryMenuHooks.moduleState != nullptr) gEntryMenuHooks.moduleState(document, module);
  state.moduleTagged = module.tagged;
  std::vector<TEntryMenuItem> items;
  BuildEntryMenuItems(state, items);
  FillMenu(menu, subMenus, items, FillEntrySubmenu, document);
  return true;
}

bool BuildContentContextMenu(TEntryDoc* document, TMenu* menu, TMenuRefArray* subMenus) {
  if (document == nullptr || menu == nullptr) return false;
  std::vector<TEntryMenuItem> items;
  BuildContentMenuItems(document->GetDocKind(), document->HasSelection(), items);
  if (items.empty()) return false;
  const int16_t kind = document->GetDocKind();
  FillMenu(
      menu, subMenus, items,
      [](int16_t, TMenu* sub, void* data) {
        const int16_t k = *static_cast<int16_t*>(data);
        if (k == kEntryConstruct) {
          std::vector<std::u16string> names;
          if (gEntryMenuHooks.searchTabNames != nullptr) gEntryMenuHooks.searchTabNames(names);
          for (const std::u16string& name : names) AppendMenuItem(sub, name);
        } else {
          for (int16_t i = 1; i <= 10; ++i) {
            std::u16string text;
            GetListString(kSearchAllRangeList, i, text);
            AppendMenuItem(sub, text);
            if (i == 2 || i == 4 || i == 7) SetItemMark(sub, i, static_cast<uint8_t>(i == 2 ? 'C' : i == 4 ? 'R' : 'I'));
            if (i != 2 && i != 3 && i != 8) DisableMenuItemByNum(sub, i);
          }
        }
      },
      const_cast<int16_t*>(&kind));
  return true;
}
