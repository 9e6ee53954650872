#include "platform/files/unzip.h"

#include <sys/stat.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/debug_log.h"

namespace fs = std::filesystem;

namespace {

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

void MakeFoldersUnder(const fs::path& root, const std::string& rel) {
  std::string error;
  if (!MakeZipFoldersBelow(root, rel, error)) throw EZipError(error);
}

struct TInputCloser {
  TZipReader& fReader;
  ~TInputCloser() { fReader.CloseInput(); }
};

}  // namespace

TZipReader::TZipReader() = default;

TZipReader::~TZipReader() { CloseInput(); }

bool TZipReader::IsRequested(const std::string& name) const {
  for (const std::string& wanted : fFileNames) {
    if (EqualNoCase(wanted, name)) return true;
  }
  return false;
}

void TZipReader::OpenInput() {
  CloseInput();
  std::error_code ec;
  if (!fs::is_directory(fOutputPath, ec)) {
    throw EZipError("The output folder \"" + fOutputPath + "\" does not exist");
  }
  std::string stage = (fs::path(fOutputPath) / ".qvnunzip-stage-XXXXXX").string();
  if (mkdtemp(stage.data()) == nullptr) {
    throw EZipError("Cannot write in \"" + fOutputPath + "\": " + std::strerror(errno));
  }
  fStagePath = stage;
  // Every check of the archive (paths, links, counts and sizes) happens here,
  // before anything reaches the output folder.
  TZipExtractReport report;
  if (!ExtractZipArchive(fFileName, fStagePath, report, fLimits)) {
    CloseInput();
    throw EZipError(report.fError.empty() ? "The archive \"" + fFileName + "\" cannot be read"
                                          : report.fError);
  }
}

void TZipReader::ReadCentralDirectory() {
  fEntries.clear();
  int zerr = 0;
  zip_t* za = zip_open(fFileName.c_str(), ZIP_RDONLY, &zerr);
  if (za == nullptr) throw EZipError("\"" + fFileName + "\" is not a readable zip archive");
  const zip_int64_t count = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (raw == nullptr) continue;
    TZipEntryInfo entry;
    entry.fStoredName = raw;
    entry.fFolder = !entry.fStoredName.empty() && entry.fStoredName.back() == '/';
    const std::string utf8 = ZipEntryNameToUTF8(entry.fStoredName);
    if (ZipEntryNameLeavesFolder(utf8)) {
      zip_discard(za);
      throw EZipError("The archive entry \"" + utf8 + "\" would be placed outside the output folder");
    }
    // The same rules as the unpacking: left-out names and names that are no
    // path at all ("./") are passed over.
    entry.fLeftOut = !IsUsableZipEntryName(ZipEntryLastComponent(entry.fStoredName)) ||
                     !IsNotMacOSXEntry(entry.fStoredName) || !SafeZipEntryPath(utf8, entry.fPath);
    fEntries.push_back(std::move(entry));
  }
  zip_discard(za);
}

void TZipReader::CloseInput() {
  if (fStagePath.empty()) return;
  std::error_code ec;
  fs::remove_all(fStagePath, ec);  // links inside are removed, never followed
  if (ec) WriteDebugLog("TZipReader: cannot remove \"" + fStagePath + "\": " + ec.message());
  fStagePath.clear();
}

void TZipReader::UnZipOneFile(size_t index) {
  if (index >= fEntries.size() || !IsOpen()) throw EZipError("No such archive entry");
  const TZipEntryInfo& entry = fEntries[index];
  if (entry.fLeftOut || entry.fPath.empty()) return;
  const fs::path out(fOutputPath);
  if (entry.fFolder) {
    MakeFoldersUnder(out, entry.fPath);
    fExtracted.push_back(entry.fPath + "/");
    return;
  }
  const size_t slash = entry.fPath.rfind('/');
  if (slash != std::string::npos) MakeFoldersUnder(out, entry.fPath.substr(0, slash));
  const fs::path from = fs::path(fStagePath) / entry.fPath;
  const fs::path to = out / entry.fPath;
  struct stat st {};
  if (lstat(from.c_str(), &st) != 0) {
    // A second entry of the same name was already moved with the first.
    if (lstat(to.c_str(), &st) == 0) return;
    throw EZipError("\"" + entry.fPath + "\" could not be unpacked");
  }
  if (lstat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    throw EZipError("A folder named \"" + to.string() + "\" is in the way");
  }
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    throw EZipError("Cannot place \"" + to.string() + "\": " + std::strerror(errno));
  }
  fExtracted.push_back(entry.fPath);
}

void TZipReader::PlaceEntries(const std::vector<size_t>& indexes) {
  std::vector<std::string> paths;
  for (size_t i : indexes) {
    const TZipEntryInfo& entry = fEntries[i];
    if (entry.fLeftOut || entry.fPath.empty()) continue;
    paths.push_back(entry.fFolder ? entry.fPath + "/" : entry.fPath);
  }
  // All or nothing: one entry that cannot be placed keeps every other back.
  std::string error;
  if (!PlaceStagedZipEntries(fStagePath, fOutputPath, paths, error)) throw EZipError(error);
  fExtracted = std::move(paths);
}

void TZipReader::UnZipAllFiles() {
  const bool all = fFileNames.empty();
  fExtracted.clear();
  TInputCloser closer{*this};
  OpenInput();
  ReadCentralDirectory();
  fTotalEntries = static_cast<int64_t>(fEntries.size());
  std::vector<size_t> wanted;
  for (size_t i = 0; i < fEntries.size(); ++i) {
    // A stop asked for before the entries are placed places none.
    if (fTerminated) return;
    if (all || IsRequested(ZipEntryNameToUTF8(fEntries[i].fStoredName))) wanted.push_back(i);
  }
  PlaceEntries(wanted);
}

void TQuorvaUnZipper::UnZipAllFiles() {
  const bool all = fFileNames.empty();
  fExtracted.clear();
  TInputCloser closer{*this};
  OpenInput();
  ReadCentralDirectory();
  std::vector<size_t> wanted;
  for (size_t i = 0; i < fEntries.size(); ++i) {
    if (all || IsRequested(fEntries[i].fStoredName)) wanted.push_back(i);
  }
  PlaceEntries(wanted);
}

bool UnZipFilesOK(const std::string& archivePath, const std::string& destPath,
                  const std::vector<std::string>& names, std::string& error) {
  TQuorvaUnZipper unzipper;
  unzipper.fFileName = archivePath;
  unzipper.fOutputPath = destPath;
  unzipper.fFileNames = names;
  try {
    unzipper.UnZipAllFiles();
  } catch (const EZipError& e) {
    error = e.what();
    WriteDebugLog("UnZipFilesOK: " + error);
    return false;
  }
  error.clear();
  return true;
}
