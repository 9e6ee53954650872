#pragma once
// Tool settings: identity, pane display and analysis displays per tool, as
// the older binary tool settings file stored them.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"
#include "settings/files/binary_settings_file.h"
#include "settings/lists/old_settings_files.h"
#include "settings/texts/module_display_file.h"

class TVersionInfoRec;
class THelpsDisplayRec;
class TStatisticsDisplayRec;
class TGraphicsDisplayRec;
class TWdFreqDisplayRec;
class TConcordDisplayRec;
class TDisplaySettingsFile;
class TFolderArray;
class TSortedStringArray;
class TVInfoArray;

inline constexpr char16_t kToolInfoKey[] = u"tool.versioninfo";
inline constexpr char16_t kToolDisplayKey[] = u"tool.display";
inline constexpr char16_t kToolAnalysisKey[] = u"tool.analysisdisplay";
inline constexpr char16_t kToolGraphicsKey[] = u"tool.graphicsdisplay";
inline constexpr char16_t kToolWdFreqKey[] = u"tool.wdfreqdisplay";
inline constexpr char16_t kToolConcordKey[] = u"tool.concorddisplay";
inline constexpr int16_t kToolSettingsFileIndex = 60;
inline constexpr int16_t kOldToolSettingsFileIndex = 4;
inline constexpr int16_t kUserToolSettingsFileIndex = 62;
inline constexpr int16_t kOldUserToolSettingsFileIndex = 17;

class THelpsDefaultRec : public TRecord {
 public:
  THelpsDefaultRec();
  ~THelpsDefaultRec() override;
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static int32_t StoredSize() { return 492; }

  std::unique_ptr<TVersionInfoRec> versionInfo;
  std::unique_ptr<THelpsDisplayRec> helpsDisplay;
};

class TToolDetailsDefaultRec : public TRecord {
 public:
  TToolDetailsDefaultRec();
  ~TToolDetailsDefaultRec() override;
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static int32_t StoredSize() { return 888; }

  std::unique_ptr<TStatisticsDisplayRec> statDisplay;
  std::unique_ptr<TGraphicsDisplayRec> graphicsDisplay;
  std::unique_ptr<TWdFreqDisplayRec> wdfreqDisplay;
  std::unique_ptr<TConcordDisplayRec> concordDisplay;
};

class TToolsDefaultRec : public TRecord {
 public:
  explicit TToolsDefaultRec(const TVersionInfoRec* info = nullptr);
  ~TToolsDefaultRec() override;
  TRecord* Clone() const override;
  // The library entry inside the record is skipped on reading and passed over
  // on writing.
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static int32_t StoredSize() { return 1800; }
  // The six sub-records as the module's entries; one save at the end when asked.
  void StoreInSettings(const std::u16string& moduleName, TDisplaySettingsFile& file, bool save) const;

  std::unique_ptr<THelpsDefaultRec> helpsDefault;
  std::unique_ptr<TToolDetailsDefaultRec> toolDetails;
};

inline constexpr int16_t kToolFolderRecType = 2;
inline constexpr int16_t kToolRecordType = 100;
inline constexpr int16_t kToolPathType = 101;
inline constexpr int16_t kToolNameType = 102;

class TOldToolSettingsFile : public TOldRecordsFile {
 public:
  TOldToolSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed);
  TOldToolSettingsFile(const std::string& path, bool& failed);
  int32_t GetFormatVersion() const override { return 1; }

  // Path, tool display, graph record and word-frequency record within a record.
  int32_t fPathOffset = 0;
  int32_t fDisplayOffset = 0;
  int32_t fGraphOffset = 0;
  int32_t fWdFreqOffset = 0;

 private:
  void PrepareFile(bool& failed);
};

// Display settings of the installed tools or of the user's own tools. A new
// file takes over the older binary file once; its first Hebrew tool (else its
// first tool) gives the defaults.
class TToolSettingsFile : public TModuleDisplaySettingsFile {
 public:
  TToolSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed, int16_t oldNameIndex);
  std::unique_ptr<TDisplayRec> MakeDefaultRecord(const std::u16string& displayKey) override;
  void FillMissingEntry(const std::u16string& displayKey, const std::u16string& moduleName,
                        TDictionary* merged) override;

 private:
  void MigrateOldFile(const std::string& oldPath, bool& failed);
};

// A new record holding the file's default tool display.
std::unique_ptr<THelpsDisplayRec> GetDefaultToolDisplay(TToolSettingsFile& file);

// The program-wide lists of the user's own tools, owned by the application core.
struct TUserToolLists {
  TSortedStringArray* names;
  TVInfoArray* identities;
  TFolderArray* folders;
};
// Adds a newly made user tool (MacRoman name, path, identity) to the lists,
// the user-tool library file and the user-tool settings file.
void RegisterUserTool(const std::string& name, const std::u16string& path, TVersionInfoRec& info,
                      const TUserToolLists& lists, TNewSettingsFile& libraryFile, TToolSettingsFile& settingsFile);
