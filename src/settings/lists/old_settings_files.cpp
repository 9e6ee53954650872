#include "settings/lists/old_settings_files.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "foundation/debug_log.h"
#include "foundation/record.h"
#include "foundation/typed_arrays.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_names.h"
#include "platform/files/folders.h"
#include "platform/text/string_lists.h"
#include "settings/files/pref_file.h"
#include "settings/files/settings_folders.h"
#include "settings/records/folder_rec.h"
#include "settings/records/library_lists.h"

void TFileDispose::operator()(TFile* file) const { DisposeTFile(file); }

TFilePtr PreferencesFolderFile() {
  TFile* folder = nullptr;
  bool created = false, writable = false, error = false;
  GetGeneralPrefsFolder(folder, created, writable, error);
  if (error && folder != nullptr) DisposeTFile(folder);
  if (error) {
    WriteDebugLog("The preferences folder could not be opened");
    return nullptr;
  }
  return TFilePtr(folder);
}

std::string FolderPathOf(const TFile* folder) {
  std::string path;
  if (folder != nullptr) GetTFilePathUTF8(folder, path);
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

std::string FolderOfPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool FindOldListFile(int16_t nameIndex, const std::string& folderPath, std::string& path) {
  path.clear();
  bool found = false;
  std::string name;
  GetListStringUTF8(kNamedFoldersList, nameIndex, found, name);
  if (!found || name.empty() || folderPath.empty()) return false;
  std::error_code ec;
  const std::u16string ext = ExtensionOfName(AnsiToUStr(name));
  const bool isPrefName = EqualUStrLoose(ext, AnsiToUStr(kPrefFileExtension));
  if (isPrefName || !std::filesystem::is_regular_file(folderPath + name, ec)) return false;
  path = folderPath + name;
  return true;
}

bool FindOldFileToTakeOver(const TNewSettingsFile& newFile, int16_t oldNameIndex, const TFile* folder,
                           std::string& path) {
  if (!FindOldSettingsFile(oldNameIndex, folder, path)) return false;
  std::error_code ec;
  return !std::filesystem::equivalent(path, newFile.GetPath(), ec);
}

bool ReadWholeOldFile(const std::string& path, TByteBuffer& contents, int64_t maxSize) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || static_cast<int64_t>(size) > maxSize) {
    WriteDebugLog("Old settings file " + path + " cannot be read");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  contents.SetSize(static_cast<int32_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(contents.GetData()), static_cast<std::streamsize>(size))) {
    WriteDebugLog("Old settings file " + path + " cannot be read");
    return false;
  }
  return true;
}

bool BackUpOldFile(const std::string& path) {
  std::error_code ec;
  std::filesystem::copy_file(path, path + ".bak", std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) WriteDebugLog("No backup of " + path + ": " + ec.message());
  return !ec;
}

int32_t ReadSalvagedRecords(TSettingsFile& file, int16_t recordType, int32_t version, TObjectArray& records,
                            bool& damaged) {
  bool error = false;
  const int32_t count = file.ReadInt32(kSettingsNumDataTypesType, 0, error, false);
  std::unique_ptr<TRecord> probe(file.MakeDataRecord(recordType));
  if (error || !probe || count < 0) {
    WriteDebugLog("Old settings file " + file.GetPath() + ": no readable record count");
    damaged = true;
    file.CloseThreadFile();
    return 0;
  }
  const int64_t size = version < 0 ? probe->GetFlattenedSize() : probe->GetFlattenedSizeForVersion(version);
  const int64_t start = file.GetRecordLocation(recordType, 1);
  std::error_code ec;
  const int64_t fileSize = static_cast<int64_t>(std::filesystem::file_size(file.GetPath(), ec));
  int64_t fit = ec || size <= 0 || start < 0 || fileSize < start ? 0 : (fileSize - start) / size;
  int32_t n = count;
  if (fit < count) {
    WriteDebugLog("Old settings file " + file.GetPath() + " holds " + std::to_string(fit) + " of its " +
                  std::to_string(count) + " records; the rest is skipped");
    damaged = true;
    n = static_cast<int32_t>(fit);
  }
  file.ReadRecordArray(recordType, records, n, version, error, true);
  if (error) {
    WriteDebugLog("Old settings file " + file.GetPath() + ": its records cannot be read");
    damaged = true;
    return 0;
  }
  return n;
}

// ---- TOldRecordsFile -------------------------------------------------------------------------

TOldRecordsFile::TOldRecordsFile(int16_t nameIndex, const TFile* folder, bool& failed, int32_t formatVersion,
                                 const TOldRecordLayout& layout)
    : TSettingsFile(nameIndex, folder, failed, formatVersion), fLayout(layout) {}

TOldRecordsFile::TOldRecordsFile(const std::string& path, bool& failed, int32_t formatVersion,
                                 const TOldRecordLayout& layout)
    : TSettingsFile(path, failed, formatVersion), fLayout(layout) {}

void TOldRecordsFile::WriteHeaderIfNew(bool& failed) {
  if (!failed && IsNewFile()) WriteHeader(failed);
}

void TOldRecordsFile::GetDataLocation(int16_t dataType, int32_t index, int32_t& size, int64_t& offset) const {
  if (dataType == 0 || dataType == 1 || dataType < 0) {
    TSettingsFile::GetDataLocation(dataType, index, size, offset);
  } else if (dataType == fLayout.recordType) {
    size = fLayout.recordSize;
    offset = RecordStart(index);
  } else if (dataType == fLayout.folderType) {
    size = 12;
    offset = RecordStart(index) + fLayout.folderOffset;
  } else if (dataType == fLayout.pathType) {
    size = 256;
    offset = RecordStart(index) + fLayout.pathOffset;
  } else if (dataType == fLayout.nameType) {
    size = 32;
    offset = RecordStart(index);
  } else {
    TSettingsFile::GetDataLocation(dataType, index, size, offset);
  }
}

int64_t TOldRecordsFile::GetRecordLocation(int16_t dataType, int32_t index) const {
  if (dataType > 1 && dataType == fLayout.recordType) return RecordStart(index);
  if (dataType > 1 && dataType == fLayout.folderType) return RecordStart(index) + fLayout.folderOffset;
  return TSettingsFile::GetRecordLocation(dataType, index);
}

TRecord* TOldRecordsFile::MakeDataRecord(int16_t dataType) const {
  if (dataType > 1 && dataType == fLayout.recordType) return fLayout.makeRecord();
  if (dataType > 1 && dataType == fLayout.folderType) return new TFolderRec();
  return TSettingsFile::MakeDataRecord(dataType);
}
