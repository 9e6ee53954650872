#include "framework/services/recent_modules.h"

#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "platform/menus/menus.h"
#include "settings/files/binary_settings_file.h"
#include "settings/lists/recent_modules.h"

TRecentModulesArray* gRecentModules = nullptr;
TRecentModulesFile* gRecentModulesFile = nullptr;
TRefreshLibraryListsHook gRefreshLibraryListsHook = nullptr;
TForgetUserNotesNameHook gForgetUserNotesNameHook = nullptr;

namespace {
constexpr int16_t kUserNotesKind = 5;
}

void WriteRecords(TSettingsFile& file, int16_t recordType, int32_t count, const TObjectArray& records,
                  bool& error) {
  for (int32_t i = 1; i <= count && !error; ++i) {
    const auto* record = dynamic_cast<const TRecord*>(records.Get(i));
    if (record == nullptr) {
      error = true;
      break;
    }
    file.WriteRecord(recordType, i, *record, error, false);
  }
  if (!error) file.WriteInt32(kSettingsNumDataTypesType, 0, count, error, true);
  file.CloseThreadFile();
}

void AddRecentModule(int16_t kind, const std::string& name) {
  if (gRecentModules == nullptr) return;
  int32_t found = 0;
  for (int32_t i = 1; i <= gRecentModules->Count() && found == 0; ++i) {
    const TRecentModulesRec* rec = gRecentModules->Get(i);
    if (rec != nullptr && rec->moduleKind == kind && EqualStrLoose(rec->moduleName, name)) found = i;
  }
  if (found == 1) return;
  if (found > 1) {
    TObj* rec = gRecentModules->TObjectArray::Get(found);
    gRecentModules->Delete(found);
    gRecentModules->Insert(rec, 1);
  } else {
    auto* rec = new TRecentModulesRec();
    rec->moduleKind = kind;
    rec->moduleName = name;
    gRecentModules->Insert(rec, 1);
  }
  while (gRecentModules->Count() > kMaxRecentModules) {
    gRecentModules->DeleteAndFreeRange(kMaxRecentModules + 1, 1);
  }
  SaveRecentModules();
}

void RemoveRecentModule(int16_t kind, const std::string& name, bool save) {
  if (gRecentModules != nullptr) {
    for (int32_t i = 1; i <= gRecentModules->Count(); ++i) {
      const TRecentModulesRec* rec = gRecentModules->Get(i);
      if (rec != nullptr && rec->moduleKind == kind && rec->moduleName == name) {
        gRecentModules->DeleteAndFreeRange(i, 1);
        break;
      }
    }
  }
  if (save) SaveRecentModules();
  if (kind == kUserNotesKind && gForgetUserNotesNameHook != nullptr) gForgetUserNotesNameHook(name);
}

void ClearRecentModules(bool save) {
  if (gRecentModules != nullptr) gRecentModules->FreeAll();
  if (save) SaveRecentModules();
}

int32_t FindRecentModule(const std::u16string& name) {
  if (gRecentModules == nullptr) return 0;
  const std::string macName = UStrToMacRoman(name);
  for (int32_t i = 1; i <= gRecentModules->Count(); ++i) {
    const TRecentModulesRec* rec = gRecentModules->Get(i);
    if (rec != nullptr && rec->moduleName == macName) return i;
  }
  return 0;
}

void SaveRecentModules() {
  if (gRecentModules != nullptr && gRecentModulesFile != nullptr) {
    // A failed write leaves the list in memory as it is; nobody is told.
    bool error = false;
    WriteRecords(*gRecentModulesFile, kRecentModuleType, gRecentModules->Count(), *gRecentModules, error);
  }
  if (gRefreshLibraryListsHook != nullptr) gRefreshLibraryListsHook(1);
  for (int32_t menuNumber : {kRecentModulesMenu, kRecentModulesMenu2}) {
    if (TMenu* menu = GetMenuByNumber(menuNumber)) DeleteAllMenuItems(menu);
  }
}
