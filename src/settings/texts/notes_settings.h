#pragma once
// User-notes settings: the per-notes-file display records and the older binary
// file that once held them together with the user-notes library list.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"
#include "foundation/typed_arrays.h"
#include "settings/files/binary_settings_file.h"
#include "settings/lists/old_settings_files.h"
#include "settings/files/display_settings_file.h"
#include "settings/records/library_lists.h"

class TFolderArray;
class TFolderRec;
class TSortedStringArray;
class TNotesDisplayRec;

// A record of the older user-notes settings file.
class TNotesDefaultRec : public TRecord {
 public:
  TNotesDefaultRec();
  ~TNotesDefaultRec() override;
  TRecord* Clone() const override;
  // The version-1 layout.
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  // The version-0 layout: name, path, library entry, reserved; the display
  // record is left as it is.
  void ReadOldLayout(TByteBuffer* buffer, int32_t& pos, bool swap);
  static int32_t MeasureOldLayout();
  static int32_t StoredSize() { return 596; }
  static int32_t StoredSizeForVersion(int32_t version) { return version == 0 ? 328 : 596; }

  std::string notesName;  // MacRoman
  std::string notesPath;
  std::unique_ptr<TFolderRec> folderRec;
  std::unique_ptr<TNotesDisplayRec> displayRec;
};

// The records read from the old file; it owns nothing.
class TNotesInstallArray : public TObjectArray {
 public:
  TNotesDefaultRec* Get(int32_t index) const { return dynamic_cast<TNotesDefaultRec*>(TObjectArray::Get(index)); }
};

inline constexpr int16_t kNotesFolderRecType = 2;
inline constexpr int16_t kNotesRecordType = 200;
inline constexpr int16_t kNotesOldRecordType = 210;
inline constexpr int16_t kOldUserNotesFileIndex = 16;

// The older binary user-notes file. A file still in its first format is
// converted in place when opened, after a copy of it is kept beside it.
class TOldUserNoteSettingsFile : public TOldRecordsFile {
 public:
  TOldUserNoteSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed);
  // An old file found under its own path.
  TOldUserNoteSettingsFile(const std::string& path, bool& failed);
  int32_t GetFormatVersion() const override { return 1; }
  // Beside the version-1 records: the records of the first format.
  void GetDataLocation(int16_t dataType, int32_t index, int32_t& size, int64_t& offset) const override;
  int64_t GetRecordLocation(int16_t dataType, int32_t index) const override;
  TRecord* MakeDataRecord(int16_t dataType) const override;
  // Count and version-1 records, one at a time: a damaged file gives the
  // records before the damage and sets failed.
  void ReadAllRecords(TNotesInstallArray& records, bool& failed);

 private:
  void PrepareFile(bool& failed);
  void UpgradeFromFirstFormat(bool& failed);
};

inline constexpr char16_t kNotesDisplayKey[] = u"notes.display";
inline constexpr int16_t kUserNotesSettingsFileIndex = 67;
inline constexpr int16_t kUserNotesLibraryFileIndex = 66;

// The notes files' display settings. A new file takes the displays over from
// the older binary file once; the first notes file's display becomes the default.
class TUserNoteSettingsFile : public TDisplaySettingsFile {
 public:
  TUserNoteSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed, int16_t oldNameIndex);
  std::unique_ptr<TDisplayRec> MakeDefaultRecord(const std::u16string& displayKey) override;

 private:
  void MigrateOldFile(const std::string& oldPath, bool& failed);
};

// The user-notes library list. A new file takes the list over from the older
// binary file once: folders, dividers and notes files alike.
class TUserNoteLibrarySettingsFile : public TLibrarySettingsFile {
 public:
  TUserNoteLibrarySettingsFile(int16_t nameIndex, const TFile* folder, bool& failed, int16_t oldNameIndex);

 private:
  void MigrateOldFile(const std::string& oldPath, bool& failed);
};

// A new record holding the stored default notes display.
std::unique_ptr<TNotesDisplayRec> GetDefaultNotesDisplay(TUserNoteSettingsFile& file);
// Adds a new notes file to the names, the library list (which takes the
// record) and the library file, which is saved.
void AddUserNotesToLibrary(TFolderRec* folderRec, TSortedStringArray& names, TFolderArray& library,
                           TUserNoteLibrarySettingsFile& libraryFile);
// Rebuilds the names and the library list from the library file.
void ReloadUserNotesLibrary(TSortedStringArray& names, TFolderArray& library, TUserNoteLibrarySettingsFile& libraryFile);
