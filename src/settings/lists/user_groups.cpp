#include "settings/lists/user_groups.h"

#include <filesystem>

#include "foundation/debug_log.h"
#include "platform/data/record_fields.h"
#include "platform/text/string_lists.h"
#include "settings/appearance/search_all_settings.h"
#include "settings/records/record_padding.h"
#include "settings/records/folder_rec.h"

TUserGroupsDefaultRec::TUserGroupsDefaultRec() : folderRec(std::make_unique<TFolderRec>()) {}

TUserGroupsDefaultRec::~TUserGroupsDefaultRec() = default;

TRecord* TUserGroupsDefaultRec::Clone() const {
  auto* copy = new TUserGroupsDefaultRec();
  copy->entryName = entryName;
  copy->folderRec->Assign(*folderRec);
  return copy;
}

void TUserGroupsDefaultRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, 32, entryName, pos);
  folderRec->ReadFromBuffer(buffer, pos, swap);
  SkipBytes(pos, 40);
}

void TUserGroupsDefaultRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, entryName, 32, pos);
  folderRec->WriteToBuffer(buffer, pos, swap);
  PutZeroBytes(buffer, 4 * 10, pos);
}

namespace {
const TOldRecordLayout kUserGroupsLayout = {kUserGroupEntryType, TUserGroupsDefaultRec::StoredSize(),
                                            []() -> TRecord* { return new TUserGroupsDefaultRec(); },
                                            kUserGroupFolderRecType, 32};
}  // namespace

TUserGroupsFile::TUserGroupsFile(const TFile* folder)
    : TSettingsErrorHolder(),
      TOldRecordsFile(kUserGroupsFileIndex, folder != nullptr ? folder : PreferencesFolderFile().get(),
                      fConstructionError, 0, kUserGroupsLayout) {
  if (IsNewFile() && !fConstructionError) {
    TFilePtr prefs = folder != nullptr ? TFilePtr() : PreferencesFolderFile();
    FillFromSearchAllSets(folder != nullptr ? folder : prefs.get(), fConstructionError);
  }
  CloseThreadFile();
}

void TUserGroupsFile::FillFromSearchAllSets(const TFile* folder, bool& error) {
  WriteHeader(error);
  if (error) return;
  TUserGroupsDefaultRec templ;
  std::string prefix;
  GetListStringMac(kUserGroupPrefixList, kUserGroupPrefixIndex, prefix);

  bool setsError = false;
  auto searchAll = std::make_unique<TSearchAllSettingsFile>(folder, setsError);
  const std::string setsPath = searchAll->GetPath();
  if (searchAll->IsNewFile()) {
    // There were no sets: leave no empty file behind.
    searchAll.reset();
    std::error_code ec;
    std::filesystem::remove(setsPath, ec);
    return;
  }
  TSearchAllSettingsArray sets;
  if (!setsError) searchAll->ReadSets(sets, setsError);
  searchAll.reset();

  int32_t count = 0;
  auto addEntry = [&](const std::string& name, bool isFolder) {
    ++count;
    std::unique_ptr<TRecord> copy(templ.Clone());
    auto* entry = static_cast<TUserGroupsDefaultRec*>(copy.get());
    entry->entryName = name;
    entry->folderRec->isFolder = isFolder;
    if (!isFolder) entry->folderRec->level = 1;
    WriteRecord(kUserGroupEntryType, count, *entry, error, false);
  };
  for (int32_t i = 1; i <= sets.Count() && !error; ++i) {
    const TSearchAllSettingsRec* set = sets.GetSet(i);
    addEntry(prefix + set->setName, true);
    for (int32_t m = 1; m <= set->setModules->Count() && !error; ++m) addEntry(set->setModules->Get(m), false);
  }
  const int32_t readSets = sets.Count();
  sets.FreeAll();
  if (error) return;
  WriteInt32(kSettingsNumDataTypesType, 0, count, error, false);
  if (setsError) {
    // Keep the damaged sets file where it is; what could be read is in the groups.
    WriteDebugLog("User groups: search-all sets file " + setsPath + " damaged; " + std::to_string(readSets) +
                  " sets taken over, the file is kept");
    return;
  }
  if (readSets > 0 && !error) {
    std::error_code ec;
    std::filesystem::remove(setsPath + ".old", ec);
    std::filesystem::rename(setsPath, setsPath + ".old", ec);
    if (ec) WriteDebugLog("User groups: " + setsPath + " could not be renamed: " + ec.message());
  }
}



