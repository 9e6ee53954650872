#pragma once
// Parallel-module settings: identity and display per module, and the older
// binary file that held them.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"
#include "settings/files/binary_settings_file.h"
#include "settings/lists/old_settings_files.h"
#include "settings/texts/module_display_file.h"

class TVersionInfoRec;
class TParallelDisplayRec;
class TDisplaySettingsFile;

inline constexpr char16_t kParallelInfoKey[] = u"parallel.versioninfo";
inline constexpr char16_t kParallelDisplayKey[] = u"parallel.display";
inline constexpr int16_t kParallelSettingsFileIndex = 64;
inline constexpr int16_t kOldParallelSettingsFileIndex = 5;

class TParallelDefaultRec : public TRecord {
 public:
  explicit TParallelDefaultRec(const TVersionInfoRec* info = nullptr);
  ~TParallelDefaultRec() override;
  TRecord* Clone() const override;
  // The module's path field is skipped on reading and written empty.
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static int32_t StoredSize() { return 760; }
  // The identity and display as the module's entries; one save at the end
  // when asked.
  void StoreInSettings(const std::u16string& moduleName, TDisplaySettingsFile& file, bool save) const;

  std::unique_ptr<TVersionInfoRec> versionInfo;
  std::unique_ptr<TParallelDisplayRec> parallelDisplay;
};

inline constexpr int16_t kParallelFolderRecType = 2;
inline constexpr int16_t kParallelRecordType = 150;
inline constexpr int16_t kParallelPathType = 152;
inline constexpr int16_t kParallelNameType = 154;

class TOldParallelSettingsFile : public TOldRecordsFile {
 public:
  TOldParallelSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed);
  TOldParallelSettingsFile(const std::string& path, bool& failed);
};

// The parallel modules' display settings. A new file takes over the older
// binary file once.
class TParallelSettingsFile : public TModuleDisplaySettingsFile {
 public:
  TParallelSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed, int16_t oldNameIndex);
  std::unique_ptr<TDisplayRec> MakeDefaultRecord(const std::u16string& displayKey) override;
  void FillMissingEntry(const std::u16string& displayKey, const std::u16string& moduleName,
                        TDictionary* merged) override;

 private:
  void MigrateOldFile(const std::string& oldPath, bool& failed);
};
