#include "app/menus/module_menu_lists.h"

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/wordmaps/choice_lists.h"
#include "platform/files/file_types.h"
#include "settings/records/folder_rec.h"

#include <string>

namespace {

// The tool class a tool group of the module menus stands for; -1 every tool.
int16_t ToolClassOfGroup(int16_t group) {
  switch (group) {
    case 7: return 2;
    case 8: return 0;
    case 9: return 1;
    case 10: return 3;
    case 11: return 4;
    default: return -1;
  }
}

int32_t KindOfMenu(int32_t menuNumber) {
  switch (menuNumber) {
    case 215: case 320: case 2905: case 2909: return kParallelModuleKind;
    case 216: case 323: case 2908: case 2910: return kNotesModuleKind;
    case 226: case 322: case 2907: case 2918: return kUserToolModuleKind;
    default: return 0;
  }
}

}  // namespace

bool BuildModuleMenuList(int16_t group, bool tools, TFolderArray*& library, TStrArray*& names) {
  library = nullptr;
  names = nullptr;
  const int32_t kind = tools ? kToolModuleKind : kTextModuleKind;
  if (GetLibraryFolderList(kind) == nullptr || GetModuleNameList(kind) == nullptr) return false;
  int16_t count = 0;
  if (tools) {
    BuildToolChoiceList(-1, ToolClassOfGroup(group), true, library, names, count);
    return true;
  }
  switch (group) {
    case 1: case 2: case 3: BuildTextChoiceList(group, false, false, library, names, count, false, false); break;
    case 4: BuildTextChoiceList(1, true, false, library, names, count, false, false); break;
    case 5: BuildTextChoiceList(1, false, true, library, names, count, false, false); break;
    default: BuildTextChoiceList(0, false, false, library, names, count, false, false); break;
  }
  return true;
}

bool ModuleKindMenuList(int32_t menuNumber, const TFolderArray*& library, const TStrArray*& names,
                        const TStrArray*& otherNames) {
  library = nullptr;
  names = nullptr;
  otherNames = nullptr;
  const int32_t kind = KindOfMenu(menuNumber);
  if (kind == 0) return false;
  const TSortedStringArray* moduleNames = GetModuleNameList(kind);
  library = GetLibraryFolderList(kind);
  if (library == nullptr || moduleNames == nullptr) return false;
  names = moduleNames->GetStrings();
  if (kind == kParallelModuleKind) {
    // A parallel without a display name is shown by its module name rather
    // than as a blank item. The list lives until the next fill.
    static TStrArray shown;
    shown.DeleteRange(1, shown.Count());
    const TSortedStringArray* display = GetDisplayNameListOfKind(kind);
    for (int32_t i = 1; i <= moduleNames->Count(); ++i) {
      std::string title = display != nullptr && i <= display->Count() ? display->Get(i) : std::string();
      shown.Add(title.empty() ? moduleNames->Get(i) : title);
    }
    otherNames = &shown;
  }
  return true;
}
