#pragma once
// Finding and reading the older binary settings files that the JSON
// preference files take over once, when they are made for the first time.
#include <cstdint>
#include <memory>
#include <string>

#include "settings/files/binary_settings_file.h"

class TByteBuffer;
class TFile;
class TNewSettingsFile;
class TObjectArray;
class TRecord;

// The folder object of the user's preferences folder (nil when it cannot be
// made); used by the files that their creator places there without saying so.
struct TFileDispose {
  void operator()(TFile* file) const;
};
using TFilePtr = std::unique_ptr<TFile, TFileDispose>;
TFilePtr PreferencesFolderFile();

// Full path of the folder object, ending with "/".
std::string FolderPathOf(const TFile* folder);
// The folder of a file path, ending with "/".
std::string FolderOfPath(const std::string& path);

// The old list file of name item nameIndex of list 10451 in the folder (a
// path ending with "/"): the name itself, no extension added, when such a file
// exists and is no preference file ("apref", ignoring case and diacritics).
bool FindOldListFile(int16_t nameIndex, const std::string& folderPath, std::string& path);

// The old binary file to take over into the new JSON file (see
// FindOldSettingsFile); never the new file itself, which may share its name.
bool FindOldFileToTakeOver(const TNewSettingsFile& newFile, int16_t oldNameIndex, const TFile* folder,
                           std::string& path);

// Reads the whole file; false when it cannot be read or passes maxSize.
bool ReadWholeOldFile(const std::string& path, TByteBuffer& contents, int64_t maxSize = 64ll << 20);

// Copies the file beside itself as name + ".bak" before it is changed in place
// (an older copy of that name is replaced). False when the copy failed.
bool BackUpOldFile(const std::string& path);

// Reads the records of one type from an old binary settings file: as many as
// its count says and the file holds. damaged: the count was larger than what
// the file holds or a read failed; what could be read is in the array (the
// caller owns the records). version < 0 reads the current layout.
int32_t ReadSalvagedRecords(TSettingsFile& file, int16_t recordType, int32_t version, TObjectArray& records,
                            bool& damaged);

// Where the items of an old binary settings file lie: fixed-size records from
// offset 8, and within each record the library entry (12 bytes), the module's
// path (256 bytes) and name (32 bytes at the record's start). A type of 0 is
// not in the file.
struct TOldRecordLayout {
  int16_t recordType;
  int32_t recordSize;
  TRecord* (*makeRecord)();
  int16_t folderType = 0;
  int32_t folderOffset = 0;
  int16_t pathType = 0;
  int32_t pathOffset = 0;
  int16_t nameType = 0;
};

class TOldRecordsFile : public TSettingsFile {
 public:
  // A new file gets the header (its format version, no records).
  TOldRecordsFile(int16_t nameIndex, const TFile* folder, bool& failed, int32_t formatVersion,
                  const TOldRecordLayout& layout);
  TOldRecordsFile(const std::string& path, bool& failed, int32_t formatVersion, const TOldRecordLayout& layout);
  void GetDataLocation(int16_t dataType, int32_t index, int32_t& size, int64_t& offset) const override;
  int64_t GetRecordLocation(int16_t dataType, int32_t index) const override;
  TRecord* MakeDataRecord(int16_t dataType) const override;

 protected:
  // Start of record index (1-based).
  int64_t RecordStart(int32_t index) const { return 8 + static_cast<int64_t>(index - 1) * fLayout.recordSize; }
  void WriteHeaderIfNew(bool& failed);

  TOldRecordLayout fLayout;
};
