#include "documents/dialog_kinds/module_popups.h"

#include <memory>
#include <string>

#include "foundation/string_arrays.h"
#include "framework/documents/item_operations.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "platform/files/file_types.h"
#include "platform/menus/menus.h"
#include "settings/appearance/installed_modules.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

namespace {

TFlatModuleLists ListsOfKind(int32_t kind, int32_t count) {
  TFlatModuleLists lists;
  lists.count = count;
  lists.library = GetLibraryFolderList(kind);
  lists.moduleNames = GetModuleNameListOfKind(kind);
  lists.displayNames = GetDisplayNameListOfKind(kind);
  lists.types = GetVersionInfoList(kind);
  return lists;
}

bool IsSeparatorEntry(const TFlatModuleLists& lists, int32_t n) {
  const TFolderRec* entry = lists.library != nullptr ? lists.library->GetFolderRec(n) : nullptr;
  return entry != nullptr && !entry->IsModule();
}

std::string DisplayName(const TFlatModuleLists& lists, int32_t n) {
  return lists.displayNames != nullptr ? lists.displayNames->Get(n) : std::string();
}

}  // namespace

TFlatModuleLists InstalledTextLists() { return ListsOfKind(kTextModuleKind, GetNumTexts()); }
TFlatModuleLists InstalledToolLists() { return ListsOfKind(kToolModuleKind, GetNumTools()); }

int32_t FillTextModulePopupFrom(const TFlatModuleLists& lists, int16_t corpus, TMenu* menu) {
  if (menu == nullptr || menu->CountItems() >= 1) return -1;
  int32_t count = 0;
  bool lastWasSeparator = false;
  for (int32_t n = 1; n <= lists.count; ++n) {
    if (IsSeparatorEntry(lists, n)) {
      if (!lastWasSeparator) {
        AppendSeparator(menu);
        ++count;
      }
      lastWasSeparator = true;
      continue;
    }
    if (corpus > 0) {
      const TVersionTypeRec* type = lists.types != nullptr ? lists.types->GetInfo(n) : nullptr;
      if (type != nullptr && type->fVCorpus != 0 && type->fVCorpus != corpus) continue;
    }
    AppendMenuItemMac(menu, DisplayName(lists, n));
    ++count;
    lastWasSeparator = false;
  }
  return count;
}

int32_t FillToolModulePopupFrom(const TFlatModuleLists& lists, int16_t language, const TStrArray* allowed,
                                TMenu* menu) {
  if (menu == nullptr) return 0;
  int32_t count = 0;
  bool lastWasSeparator = false;
  bool trailingSeparator = false;
  for (int32_t n = 1; n <= lists.count; ++n) {
    if (IsSeparatorEntry(lists, n)) {
      if (count > 0 && !lastWasSeparator) {
        AppendSeparator(menu);
        ++count;
        trailingSeparator = true;
      }
      lastWasSeparator = true;
      continue;
    }
    if (language >= 0) {
      const TVersionTypeRec* type = lists.types != nullptr ? lists.types->GetInfo(n) : nullptr;
      if (type == nullptr || type->fVLang != language) continue;
    }
    if (allowed != nullptr) {
      const std::string name = lists.moduleNames != nullptr ? lists.moduleNames->Get(n) : std::string();
      if (!allowed->Contains(name, true)) continue;
    }
    AppendMenuItemMac(menu, DisplayName(lists, n));
    ++count;
    lastWasSeparator = false;
    trailingSeparator = false;
  }
  if (trailingSeparator) {
    DeleteMenuItem(menu, static_cast<int16_t>(menu->CountItems()));
    --count;
  }
  return count;
}

void FillTextModulePopup(int32_t item, TMenu* menu, TQuorvaView* view) {
  FillTextModulePopupForCorpus(0, item, menu, view);
}

void FillTextModulePopupForCorpus(int16_t corpus, int32_t item, TMenu* menu, TQuorvaView* view) {
  const int32_t count = FillTextModulePopupFrom(InstalledTextLists(), corpus, menu);
  if (count >= 0 && view != nullptr) SetItemMaximum(view, item, count);
}

void FillToolModulePopup(int16_t language, int16_t typeWordIndex, int32_t item, TQuorvaView* view, TMenu* menu) {
  std::unique_ptr<TStrArray> allowed;
  if (typeWordIndex > 0) {
    allowed.reset(GetModuleNamesOfType(typeWordIndex));
    // No module of that type: nothing is allowed rather than everything.
    if (!allowed) allowed = std::make_unique<TStrArray>();
  }
  const int32_t count = FillToolModulePopupFrom(InstalledToolLists(), language, allowed.get(), menu);
  if (view != nullptr) SetItemMaximum(view, item, count);
}
