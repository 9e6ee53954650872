#include "search/tab/search_tab_items.h"

#include "documents/entry/search_history.h"
#include "foundation/debug_log.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/target/proto_pane_application.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/text_records.h"
#include "modules/text/version.h"
#include "platform/text/string_lists.h"
#include "search/search_context.h"
#include "search/tab/condition_row_controls.h"
#include "search/tab/condition_row_services.h"
#include "search/tab/search_doc.h"
#include "search/tab/toc_popover_doc.h"
#include "settings/records/display_rec.h"

namespace {

// Saved ranges follow the whole text: range index n + 1 is saved range n.
int16_t SavedRangeCount() {
  if (gSearchTabHooks.rangeName == nullptr) return 0;
  int16_t count = 0;
  std::string name;
  while (count < 32766 && gSearchTabHooks.rangeName(static_cast<int16_t>(count + 2), name)) ++count;
  return count;
}

bool HasSentenceEntries(const TVersion* text) { return text != nullptr && text->fTextList != nullptr && text->fTextList->fSentenceCount > 0; }

bool ModeFitsText(int16_t mode, const TVersion* text) {
  if (mode == 3 || mode == 4) return HasSentenceEntries(text);
  if (mode == 5) return text != nullptr && text->fSentences != nullptr;
  return true;
}

// The history popup: entries 1 .. h + 1 recall entry n - 1, the next three clear the history.
void HandleHistoryChoice(TSearchDoc& tab, int32_t entry) {
  const int32_t count = tab.fHistory != nullptr ? tab.fHistory->Count() : 0;
  if (count > 0 && entry >= 1 && entry <= count + 1) {
    if (entry > 1) tab.RecallHistory(entry - 1);
  } else if (count > 0 && entry >= count + 2 && entry <= count + 4) {
    tab.fHistory->Clear();
  } else {
    tab.EntryModified();
  }
  tab.SetItemValue(kHistoryPopupItem, 0);
}

// A new context keeps the reader at the hit shown, else at its nearest neighbour, else at the first hit.
void HandleContextChange(TSearchDoc& tab, int32_t value) {
  if (value < 1 || value > 8 || value == tab.fContext) return;
  const int32_t position = tab.GetCurrentVerse();
  int64_t remembered = 0;
  const bool hasCurrent = position >= 1 && tab.fResultList != nullptr && tab.fCurrentList != nullptr;
  if (hasCurrent) remembered = tab.fCurrentList->fEntireModule ? position - kRefBase : tab.fCurrentList->RefAt(position);
  tab.SetContext(static_cast<int16_t>(value));
  if (!hasCurrent) return;
  tab.fCurrentList->Assign(*tab.fResultList);
  tab.fCurrentList->fEntireModule = false;
  tab.ApplyRefList(tab.fCurrentList.get(), true);
  int32_t index = 0;
  if (!tab.fCurrentList->FindRef(index, remembered)) {
    int64_t next = 0, previous = 0;
    tab.fCurrentList->GetNeighbours(remembered, next, previous);
    if (!tab.fCurrentList->FindRef(index, previous) && !tab.fCurrentList->FindRef(index, next)) index = 1;
  }
  tab.ScrollToPosition(index, true, false, false, true);
  tab.RefreshAfterPaneChange();
  tab.UpdateNavigation();
}

}  // namespace

void (*gOpenRangeDialogHook)(TSearchDoc* tab, int16_t range) = nullptr;
TSearchDoc* gRangeDialogTab = nullptr;

void OpenSearchRangeDialog(TSearchDoc& tab, int16_t range) {
  gRangeDialogTab = &tab;
  if (gOpenRangeDialogHook != nullptr) {
    gOpenRangeDialogHook(&tab, range);
    return;
  }
  WriteDebugLog("Search range dialog asked for without a range dialog");
}

bool IsFlexCapable(const TProtoVersion* module) {
  if (module == nullptr) return false;
  const bool tagged = (module->GetFlags() & 1) != 0;
  return (module->fLang == 1 && !tagged) || (module->fLang == 3 && tagged);
}

int32_t PopupEntryToSearchType(const TProtoVersion* module, int16_t entry) {
  const int16_t n = IsFlexCapable(module) ? static_cast<int16_t>(entry - 1) : entry;
  switch (n) {
    case 1: return kSearchWords;
    case 2: return kSearchVerses;
    case 3: return kSearchPericopes;
    default: return kSearchFlex;
  }
}

int16_t SearchTypeToPopupEntry(const TProtoVersion* module, int32_t type) {
  const bool flex = IsFlexCapable(module);
  const int16_t shift = flex ? 1 : 0;
  switch (type) {
    case kSearchFlex: return flex ? 1 : 0;
    case kSearchWords: return static_cast<int16_t>(1 + shift);
    case kSearchPericopes: return static_cast<int16_t>(3 + shift);
    default: return static_cast<int16_t>(2 + shift);
  }
}

std::vector<std::string> FillSearchTypeNames(TProtoVersion* module) {
  std::vector<std::string> names;
  auto add = [&names](int16_t index) {
    std::string name;
    GetListStringMac(kSearchTypeNamesList, index, name);
    names.push_back(name);
  };
  if (module != nullptr) {
    const bool tagged = (module->GetFlags() & 1) != 0;
    if (module->fLang == 3 && tagged) add(4);
    else if (module->fLang == 1 && !tagged) add(3);
  }
  add(1);
  add(2);
  auto* text = dynamic_cast<TVersion*>(module);
  if (text != nullptr && text->fPericopeList != nullptr && text->fPericopeList->HasPericopes()) add(5);
  return names;
}

int16_t GetRangeIndex(const TSearchDoc& tab) { return tab.fRangeChoice; }

bool GetRangeName(const TSearchDoc& tab, std::string& name) {
  name.clear();
  return tab.fRangeChoice > 1 && gSearchTabHooks.rangeName != nullptr &&
         gSearchTabHooks.rangeName(tab.fRangeChoice, name);
}

int16_t RangeIndexOfName(const std::string& name) {
  const int16_t count = SavedRangeCount();
  for (int16_t index = 2; index <= count + 1; ++index) {
    std::string saved;
    if (gSearchTabHooks.rangeName(index, saved) && EqualStrLoose(saved, name)) return index;
  }
  return 1;
}

void SetRangeByName(TSearchDoc& tab, const std::string& name) {
  const int16_t index = RangeIndexOfName(name);
  if (index != tab.fRangeChoice) tab.SetRangeIndex(index);
}

void SetThirdOptionValue(TSearchDoc& tab, int16_t value) {
  if (value == tab.fThirdOption) return;
  tab.fThirdOption = value;
  ShowConditionRows(&tab, false);
  tab.ContentChanged();
}

void ValidateSearchOptionsForModule(TSearchDoc& tab, TProtoVersion* module) {
  if (ModeFitsText(tab.fFieldType, dynamic_cast<TVersion*>(module))) return;
  tab.SetFieldType(1);
  ShowConditionRows(&tab, false);
  tab.ContentChanged();
}

void HandleSearchTabItem(TSearchDoc& tab, int16_t item, int32_t value) {
  if (item == kHistoryPopupItem) {
    HandleHistoryChoice(tab, value);
  } else if (item == kTocButtonItem) {
    OpenSearchTableOfContents(&tab);
  } else if (item == kContextSliderItem) {
    HandleContextChange(tab, value);
  } else if (item == kSearchTypePopupItem) {
    tab.ChangeSearchType(PopupEntryToSearchType(tab.MainText(), static_cast<int16_t>(value)), false);
  } else if (item > kRowChoiceItem && item < kRowChoiceItem + 10) {
    ChooseConditionValue(tab, item - kRowChoiceItem, static_cast<int16_t>(value));
  } else if (item > kRowKindItem && item < kRowKindItem + 10) {
    ChooseConditionKind(tab, item - kRowKindItem, static_cast<int16_t>(value));
  } else if (item > kRowCloseItem && item < kRowCloseItem + 10) {
    RemoveConditionRow(tab, item - kRowCloseItem);
  } else if (item == kAddRowItem) {
    AddConditionRow(tab);
  } else if (item == kOverflowItem) {
    ChooseOverflowEntry(tab, value / kOverflowRowStep, value % kOverflowRowStep);
  }
}

bool ModuleSuitsLanguage(int16_t language, bool unicode, const std::string& moduleName) {
  const TSortedStringArray* names = GetModuleNameList(kTextModuleKind);
  const TVInfoArray* infos = GetVersionInfoList(kTextModuleKind);
  int32_t index = 0;
  if (names == nullptr || infos == nullptr || !names->FindIndex(moduleName, index)) return false;
  const TVersionTypeRec* info = infos->GetInfo(index);
  if (info == nullptr) return false;
  if (unicode) return (info->fVDisplay & (1 << 2)) != 0;
  const int16_t own = info->fVLang;
  if (own == language) return true;
  int16_t group = 1;
  switch (own) {
    case 2: case 10: group = 2; break;
    case 3: case 7: case 8: group = 3; break;
    case 6: group = 6; break;
    default: group = 1; break;
  }
  return language == group;
}

bool SelectionSuitsModule(TDocument* document, const std::string& moduleName, bool& anyLanguage, bool& unicode) {
  anyLanguage = false;
  unicode = false;
  TProtoPaneApplication* app = GetPaneApplication();
  int16_t language = 1;
  if (app == nullptr || !app->GetSelectionEntry(document, language, unicode)) return false;
  if (ModuleSuitsLanguage(language, unicode, moduleName)) return true;
  if (language != 1) return false;
  anyLanguage = true;
  return true;
}

void SearchRangesChanged(int32_t rangeIndex) {
  if (rangeIndex < 2) return;
  TSearchDoc* tab = gRangeDialogTab;
  if (tab == nullptr) return;
  tab->SetRangeIndex(static_cast<int16_t>(rangeIndex));
  tab->EntryModified();
}
