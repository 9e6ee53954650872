#pragma once
// The named search ranges that the search entry offers, and the favourite
// workspaces of the library window.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"
#include "settings/lists/own_folder_settings_file.h"

class TFolderRec;
class TFolderArray;
class TUStrArray;

inline constexpr int16_t kSearchRangesFileIndex = 14;
inline constexpr int16_t kWorkspaceFavsFileIndex = 53;
inline constexpr char16_t kRangesInfoDictKey[] = u"com.brackwyn.settings.ranges.infoDict";
inline constexpr char16_t kRangeNameKey[] = u"com.brackwyn.settings.ranges.name";
inline constexpr char16_t kRangeDefinitionKey[] = u"com.brackwyn.settings.ranges.definition";
inline constexpr char16_t kFavsInfoDictKey[] = u"com.brackwyn.settings.workspacefavorites.infoDict";
inline constexpr char16_t kFavNameKey[] = u"com.brackwyn.settings.workspacefavorites.name";
inline constexpr char16_t kFavPathKey[] = u"com.brackwyn.settings.workspacefavorites.path";
inline constexpr char16_t kFavFolderRecKey[] = u"com.brackwyn.settings.folderrec.infoDict";

// A record of the older binary search-ranges file.
class TOldSearchRangeDefaultRec : public TRecord {
 public:
  TOldSearchRangeDefaultRec();
  ~TOldSearchRangeDefaultRec() override;
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static int32_t StoredSize() { return 596; }

  std::string rangeName;  // MacRoman
  std::string definitionStart;
  std::string definitionRest;
  std::unique_ptr<TFolderRec> folderRec;
};

class TSearchRangesFile : public TOwnFolderSettingsFile {
 public:
  // A new file takes over the older binary file of the same name, which is
  // deleted once the new file is saved. failed: the file could not be made or
  // read, or the old file was damaged (what it held up to the damage is kept).
  TSearchRangesFile(const TFile* folder, bool& failed);

 private:
  bool ConvertOldFile(const std::string& oldPath);
};

class TWorkspaceFavsFile : public TOwnFolderSettingsFile {
 public:
  explicit TWorkspaceFavsFile(const TFile* folder = nullptr);
  // Replaces the whole list; the three lists are parallel, the count is that
  // of the names. False when the file could not be written.
  bool SaveFavorites(const TUStrArray& names, const TUStrArray& paths, const TFolderArray& folders);
  // New lists the caller owns; an element missing any of its three parts is
  // left out, so the lists stay parallel.
  void LoadFavorites(TUStrArray*& names, TUStrArray*& paths, TFolderArray*& folders);
};
