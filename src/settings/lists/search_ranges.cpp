#include "settings/lists/search_ranges.h"

#include <filesystem>

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "platform/data/record_fields.h"
#include "settings/records/record_padding.h"
#include "settings/records/folder_rec.h"

// ---- TOldSearchRangeDefaultRec ---------------------------------------------------------

TOldSearchRangeDefaultRec::TOldSearchRangeDefaultRec() : folderRec(std::make_unique<TFolderRec>()) {}

TOldSearchRangeDefaultRec::~TOldSearchRangeDefaultRec() = default;

TRecord* TOldSearchRangeDefaultRec::Clone() const {
  auto* copy = new TOldSearchRangeDefaultRec();
  copy->rangeName = rangeName;
  copy->definitionStart = definitionStart;
  copy->definitionRest = definitionRest;
  copy->folderRec->Assign(*folderRec);
  return copy;
}

void TOldSearchRangeDefaultRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, 32, rangeName, pos);
  BufGetPString(buffer, 256, definitionStart, pos);
  BufGetPString(buffer, 256, definitionRest, pos);
  folderRec->ReadFromBuffer(buffer, pos, swap);
  SkipBytes(pos, 40);
}

void TOldSearchRangeDefaultRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, rangeName, 32, pos);
  BufPutPString(buffer, definitionStart, 256, pos);
  BufPutPString(buffer, definitionRest, 256, pos);
  folderRec->WriteToBuffer(buffer, pos, swap);
  PutZeroBytes(buffer, 4 * 10, pos);
}

// ---- TSearchRangesFile -----------------------------------------------------------------

TSearchRangesFile::TSearchRangesFile(const TFile* folder, bool& failed)
    : TOwnFolderSettingsFile(kSearchRangesFileIndex, folder) {
  failed = ConstructionFailed();
  if (!NeedsFirstFill()) return;
  std::string oldPath;
  if (FindOldListFile(kSearchRangesFileIndex, FolderOfPath(GetPath()), oldPath)) {
    if (!ConvertOldFile(oldPath)) failed = true;
  } else {
    WriteHeader(failed);
  }
}

// False when the old file was damaged; the ranges before the damage are kept
// and the old file stays.
bool TSearchRangesFile::ConvertOldFile(const std::string& oldPath) {
  TByteBuffer contents;
  bool ok = ReadWholeOldFile(oldPath, contents) && contents.GetSize() >= 8;
  const int32_t count = ok ? contents.GetInt32(4, true) : 0;
  TDictionaryList ranges;
  const int32_t recSize = TOldSearchRangeDefaultRec::StoredSize();
  for (int32_t i = 1; ok && i <= count; ++i) {
    const int64_t at = 8 + static_cast<int64_t>(i - 1) * recSize;
    if (at + recSize > contents.GetSize()) {
      WriteDebugLog("Search ranges: old file " + oldPath + " ends inside range " + std::to_string(i) + " of " +
                    std::to_string(count) + "; the rest is skipped");
      ok = false;
      break;
    }
    TOldSearchRangeDefaultRec rec;
    int32_t pos = static_cast<int32_t>(at);
    rec.ReadFromBuffer(&contents, pos, true);
    TDictionaryPtr dict = NewDictionaryPtr();
    SetDictionaryUnicodeString(dict.get(), kRangeNameKey, MacRomanToUStr(rec.rangeName));
    SetDictionaryString(dict.get(), kRangeDefinitionKey, rec.definitionStart + rec.definitionRest);
    ranges.push_back(std::move(dict));
  }
  SetCountedObjArray(kRangesInfoDictKey, std::move(ranges), false);
  // Saved first: the old file goes only once its ranges are safely in the new one.
  const bool saved = Save();
  if (!ok || !saved) {
    WriteDebugLog("Search ranges: old file " + oldPath + " kept");
    return ok;
  }
  std::error_code ec;
  std::filesystem::remove(oldPath, ec);
  return true;
}

// ---- TWorkspaceFavsFile ----------------------------------------------------------------

TWorkspaceFavsFile::TWorkspaceFavsFile(const TFile* folder) : TOwnFolderSettingsFile(kWorkspaceFavsFileIndex, folder) {
  if (NeedsFirstFill()) {
    bool error = false;
    WriteHeader(error);
  }
}

bool TWorkspaceFavsFile::SaveFavorites(const TUStrArray& names, const TUStrArray& paths, const TFolderArray& folders) {
  TDictionaryList favs;
  for (int32_t i = 1; i <= names.Count(); ++i) {
    TDictionaryPtr dict = NewDictionaryPtr();
    SetDictionaryUnicodeString(dict.get(), kFavNameKey, names.Get(i));
    SetDictionaryUnicodeString(dict.get(), kFavPathKey, paths.Get(i));
    TFolderRec empty;
    const TFolderRec* folder = folders.GetFolderRec(i);
    SetDictionarySubDictionary(dict.get(), kFavFolderRecKey, (folder != nullptr ? folder : &empty)->ToDictionary());
    favs.push_back(std::move(dict));
  }
  SetLongInt(kSettingsRevNumKey, 0, false, 0);
  SetCountedObjArray(kFavsInfoDictKey, std::move(favs), false);
  return Save();
}

void TWorkspaceFavsFile::LoadFavorites(TUStrArray*& names, TUStrArray*& paths, TFolderArray*& folders) {
  bool error = false;
  int32_t n = GetLongInt(kSettingsNumDataTypesKey, 0, error);
  if (error || n < 0) n = 0;
  names = new TUStrArray(n > 0 ? n : 1);
  paths = new TUStrArray(n > 0 ? n : 1);
  folders = new TFolderArray();
  folders->SetGrowBy(8);
  for (int32_t i = 1; i <= n; ++i) {
    bool missing = false;
    TDictionaryPtr fav = GetObj(kFavsInfoDictKey, i, missing);
    std::u16string name, path;
    TDictionary* folderDict = nullptr;
    if (missing || fav == nullptr || !GetDictionaryUnicodeStringOK(fav.get(), kFavNameKey, name) ||
        !GetDictionaryUnicodeStringOK(fav.get(), kFavPathKey, path) ||
        !GetDictionarySubDictionaryOK(fav.get(), kFavFolderRecKey, folderDict)) {
      continue;
    }
    names->Add(name);
    paths->Add(path);
    auto* folder = new TFolderRec();
    folder->FromDictionary(folderDict);
    folders->Add(folder);
  }
}
