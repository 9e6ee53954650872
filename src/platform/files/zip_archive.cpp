#include "platform/files/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/utf8_chars.h"
#include "platform/files/file.h"
#include "platform/files/file_names.h"

namespace fs = std::filesystem;

namespace {

std::string LibzipError(zip_t* za) {
  zip_error_t* e = zip_get_error(za);
  return e != nullptr ? zip_error_strerror(e) : "unknown zip error";
}

// A file name from the disk as UTF-8 for an entry name.
std::string DiskNameToUTF8(const std::string& name) {
  return IsValidUTF8(name) ? name : MacRomanToUTF8(name);
}

struct TZipCloser {
  void operator()(zip_t* za) const {
    if (za != nullptr) zip_discard(za);
  }
};
struct TZipFileCloser {
  void operator()(zip_file_t* f) const {
    if (f != nullptr) zip_fclose(f);
  }
};

struct TPlannedEntry {
  zip_uint64_t fIndex = 0;
  std::string fPath;  // relative, UTF-8, no final "/"
  bool fFolder = false;
  zip_uint64_t fSize = 0;
};

bool WriteEntry(zip_t* za, const TPlannedEntry& entry, const fs::path& target,
                const TZipLimits& limits, uint64_t& written, std::string& error) {
  std::unique_ptr<zip_file_t, TZipFileCloser> in(zip_fopen_index(za, entry.fIndex, 0));
  if (!in) {
    error = "Cannot read \"" + entry.fPath + "\" from the archive: " + LibzipError(za);
    return false;
  }
  const fs::path folder = target.parent_path();
  std::string tmpl = (folder / ".qvnunzip-XXXXXX").string();
  const int fd = mkstemp(tmpl.data());
  if (fd < 0) {
    error = "Cannot write in \"" + folder.string() + "\": " + std::strerror(errno);
    return false;
  }
  bool ok = true;
  char buffer[64 * 1024];
  uint64_t total = 0;
  while (ok) {
    const zip_int64_t n = zip_fread(in.get(), buffer, sizeof buffer);
    if (n < 0) {
      error = "\"" + entry.fPath + "\" is damaged in the archive: " +
              zip_error_strerror(zip_file_get_error(in.get()));
      ok = false;
      break;
    }
    if (n == 0) break;
    total += static_cast<uint64_t>(n);
    // Never trust the sizes the archive states.
    if (total > entry.fSize || total > limits.fMaxEntrySize ||
        written + total > limits.fMaxTotalSize) {
      error = "\"" + entry.fPath + "\" unpacks to more than the archive states";
      ok = false;
      break;
    }
    const char* p = buffer;
    zip_int64_t left = n;
    while (left > 0) {
      const ssize_t w = write(fd, p, static_cast<size_t>(left));
      if (w < 0) {
        if (errno == EINTR) continue;
        error = "Cannot write \"" + target.string() + "\": " + std::strerror(errno);
        ok = false;
        break;
      }
      p += w;
      left -= w;
    }
  }
  if (ok && fchmod(fd, 0644) != 0) {
    error = "Cannot set access of \"" + target.string() + "\": " + std::strerror(errno);
    ok = false;
  }
  if (close(fd) != 0 && ok) {
    error = "Cannot write \"" + target.string() + "\": " + std::strerror(errno);
    ok = false;
  }
  if (ok) {
    struct stat st {};
    if (lstat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      error = "A folder named \"" + target.string() + "\" is in the way";
      ok = false;
    } else if (rename(tmpl.c_str(), target.c_str()) != 0) {
      error = "Cannot place \"" + target.string() + "\": " + std::strerror(errno);
      ok = false;
    }
  }
  if (!ok) unlink(tmpl.c_str());
  if (ok) written += total;
  return ok;
}

}  // namespace

// ---- Names ------------------------------------------------------------------------

std::string ZipEntryLastComponent(const std::string& name) {
  std::string rest = name;
  while (true) {
    const size_t slash = rest.find('/');
    if (slash == std::string::npos || slash + 1 >= rest.size()) return rest;
    rest.erase(0, slash + 1);
  }
}

bool MakeZipFoldersBelow(const fs::path& dest, const std::string& rel, std::string& error) {
  fs::path at = dest;
  size_t start = 0;
  while (start < rel.size()) {
    size_t slash = rel.find('/', start);
    if (slash == std::string::npos) slash = rel.size();
    at /= rel.substr(start, slash - start);
    struct stat st {};
    if (lstat(at.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) {
        error = "\"" + at.string() + "\" is in the way of a folder of the archive";
        return false;
      }
    } else if (errno == ENOENT) {
      if (mkdir(at.c_str(), 0755) != 0 && errno != EEXIST) {
        error = "Cannot make folder \"" + at.string() + "\": " + std::strerror(errno);
        return false;
      }
      chmod(at.c_str(), 0755);
    } else {
      error = "Cannot reach \"" + at.string() + "\": " + std::strerror(errno);
      return false;
    }
    start = slash + 1;
  }
  return true;
}

bool IsUsableZipEntryName(const std::string& lastComponent) {
  if (lastComponent.empty()) return true;
  if (lastComponent[0] == '.' || lastComponent.rfind("__MACOSX", 0) == 0) return false;
  if (lastComponent.find_first_of(":?") != std::string::npos) return false;
  const size_t sep = lastComponent.find_first_of("/\\");
  return sep == std::string::npos || sep + 1 == lastComponent.size();
}

bool IsNotMacOSXEntry(const std::string& name) { return name.rfind("__MACOSX", 0) != 0; }

bool HasHighByteName(const std::string& name, bool& isFolder) {
  isFolder = !name.empty() && name.back() == '/';
  return std::any_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) > 127; });
}

bool DecodeUTF8EntryName(const std::string& bytes, std::u16string& name) {
  if (!IsValidUTF8(bytes)) return false;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  const icu::UnicodeString source = icu::UnicodeString::fromUTF8(bytes);
  if (U_FAILURE(status) || nfc == nullptr) return false;
  const icu::UnicodeString composed = nfc->normalize(source, status);
  if (U_FAILURE(status)) return false;
  name.assign(reinterpret_cast<const char16_t*>(composed.getBuffer()),
              static_cast<size_t>(composed.length()));
  return true;
}

std::string ZipEntryNameToUTF8(const std::string& stored) {
  std::u16string decoded;
  if (DecodeUTF8EntryName(stored, decoded)) return UStrToAnsi(decoded);
  return MacRomanToUTF8(stored);
}

bool SafeZipEntryPath(const std::string& utf8Name, std::string& relativePath) {
  relativePath.clear();
  if (utf8Name.empty() || utf8Name[0] == '/' || utf8Name[0] == '\\') return false;
  if (utf8Name.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (start <= utf8Name.size()) {
    size_t slash = utf8Name.find('/', start);
    if (slash == std::string::npos) slash = utf8Name.size();
    const std::string part = utf8Name.substr(start, slash - start);
    start = slash + 1;
    if (part.empty() || part == ".") continue;
    // ".." leaves the folder; a drive name or backslash path could on other systems.
    if (part == ".." || part.find(':') != std::string::npos ||
        part.find('\\') != std::string::npos) {
      return false;
    }
    if (!relativePath.empty()) relativePath += '/';
    relativePath += part;
  }
  return !relativePath.empty();
}

// ---- Packing ------------------------------------------------------------------------

void ListAllFilesRecursive(const std::string& folderPath, const std::string& rootPath,
                           const std::string& prefix, std::vector<std::string>& files) {
  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(folderPath, ec), end; !ec && it != end; it.increment(ec)) {
    entries.push_back(*it);
  }
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (name == "." || name == "..") continue;
    std::error_code sec;
    if (entry.is_symlink(sec)) continue;
    const std::string rel = prefix.empty() ? name : prefix + "/" + name;
    if (entry.is_directory(sec)) {
      ListAllFilesRecursive(entry.path().string(), rootPath, rel, files);
    } else if (entry.is_regular_file(sec)) {
      files.push_back(rel);
    }
  }
}

void ListAllFilesRecursive(const std::u16string& folderPath, const std::u16string& rootPath,
                           const std::u16string& prefix, TUStrArray& files) {
  std::vector<std::string> found;
  ListAllFilesRecursive(NativePath(folderPath), NativePath(rootPath), NativePath(prefix), found);
  for (const std::string& rel : found) files.Add(UStrFromNativePath(rel));
}

bool CreateZipArchiveOK(const std::string& sourcePath, const std::string& destFolderPath,
                        bool flatten, std::string& archivePath, std::string& error) {
  archivePath.clear();
  error.clear();
  std::string source = sourcePath;
  while (source.size() > 1 && source.back() == '/') source.pop_back();
  std::error_code ec;
  if (source.empty() || destFolderPath.empty() || !fs::exists(source, ec) ||
      !fs::is_directory(destFolderPath, ec)) {
    error = "Missing source or destination folder";
    return false;
  }
  const std::string sourceName = fs::path(source).filename().string();
  const bool isFolder = fs::is_directory(source, ec);
  std::vector<std::string> files;
  if (isFolder) ListAllFilesRecursive(source, source, "", files);

  const std::string path = (fs::path(destFolderPath) / (sourceName + ".zip")).string();
  int zerr = 0;
  std::unique_ptr<zip_t, TZipCloser> za(zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr));
  if (!za) {
    zip_error_t e;
    zip_error_init_with_code(&e, zerr);
    error = "Cannot make \"" + path + "\": " + zip_error_strerror(&e);
    zip_error_fini(&e);
    return false;
  }
  const std::string entryRoot = DiskNameToUTF8(sourceName);
  auto addFile = [&](const std::string& diskPath, const std::string& entryName) {
    zip_source_t* src = zip_source_file(za.get(), diskPath.c_str(), 0, -1);
    if (src == nullptr ||
        zip_file_add(za.get(), entryName.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      if (src != nullptr) zip_source_free(src);
      error = "Cannot add \"" + diskPath + "\": " + LibzipError(za.get());
      return false;
    }
    return true;
  };
  if (!isFolder) {
    // A flattened file keeps its name: an entry needs one.
    if (!addFile(source, entryRoot)) return false;
  } else {
    const std::string prefix = flatten ? std::string() : entryRoot + "/";
    if (!flatten && zip_dir_add(za.get(), entryRoot.c_str(), ZIP_FL_ENC_UTF_8) < 0) {
      error = "Cannot add folder \"" + entryRoot + "\": " + LibzipError(za.get());
      return false;
    }
    for (const std::string& rel : files) {
      if (!addFile((fs::path(source) / rel).string(), prefix + DiskNameToUTF8(rel))) return false;
    }
  }
  // libzip writes a temporary file beside the archive and renames it at the end.
  zip_t* raw = za.release();
  if (zip_close(raw) < 0) {
    error = "Cannot write \"" + path + "\": " + LibzipError(raw);
    zip_discard(raw);
    return false;
  }
  archivePath = path;
  return true;
}

bool CreateFileArchiveInFolderOK(TFile* source, TFile* destFolder, bool flatten, bool,
                                 TFile*& archive) {
  archive = nullptr;
  if (source == nullptr || destFolder == nullptr) return false;
  const std::string sourcePath = NativePath(TFileFullPath(source));
  const std::string destPath = NativePath(TFileFullPath(destFolder));
  std::string archivePath;
  std::string error;
  if (!CreateZipArchiveOK(sourcePath, destPath, flatten, archivePath, error)) {
    WriteDebugLog("CreateFileArchiveInFolderOK: " + error);
    return false;
  }
  archive = new TFile();
  archive->fName = UStrFromNativePath(fs::path(archivePath).filename().string());
  archive->fFolderPath = TFileFullPath(destFolder);
  archive->fParentPath = archive->fFolderPath;
  return true;
}

// ---- Unpacking ------------------------------------------------------------------------

bool ExtractZipArchive(const std::string& archivePath, const std::string& destPath,
                       TZipExtractReport& report, const TZipLimits& limits) {
  report = TZipExtractReport{};
  std::error_code ec;
  if (!fs::is_directory(destPath, ec)) {
    report.fError = "The destination folder \"" + destPath + "\" does not exist";
    return false;
  }
  const std::uintmax_t archiveSize = fs::file_size(archivePath, ec);
  if (ec || archiveSize == 0) {
    report.fError = ec ? "Cannot read \"" + archivePath + "\": " + ec.message()
                       : "The archive \"" + archivePath + "\" is empty";
    return false;
  }
  int zerr = 0;
  std::unique_ptr<zip_t, TZipCloser> za(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &zerr));
  if (!za) {
    zip_error_t e;
    zip_error_init_with_code(&e, zerr);
    report.fError = "\"" + archivePath + "\" is not a readable zip archive: " + zip_error_strerror(&e);
    zip_error_fini(&e);
    return false;
  }
  const zip_int64_t count = zip_get_num_entries(za.get(), 0);
  if (count < 0 || static_cast<uint64_t>(count) > limits.fMaxEntries) {
    report.fError = "The archive has too many entries (" + std::to_string(count) + ")";
    return false;
  }

  // First pass: every entry is checked before anything is written.
  std::vector<TPlannedEntry> plan;
  uint64_t declared = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    const char* rawName = zip_get_name(za.get(), i, ZIP_FL_ENC_RAW);
    if (rawName == nullptr) {
      report.fError = "Entry " + std::to_string(i) + " has no readable name";
      return false;
    }
    const std::string stored = rawName;
    const std::string last = ZipEntryLastComponent(stored);
    if (!IsUsableZipEntryName(last) || !IsNotMacOSXEntry(stored)) {
      report.fSkipped.push_back(stored);
      continue;
    }
    TPlannedEntry entry;
    entry.fIndex = i;
    entry.fFolder = !stored.empty() && stored.back() == '/';
    if (!SafeZipEntryPath(ZipEntryNameToUTF8(stored), entry.fPath)) {
      report.fError = "The archive entry \"" + ZipEntryNameToUTF8(stored) +
                      "\" would be placed outside the destination folder";
      return false;
    }
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za.get(), i, 0, &opsys, &attributes) == 0 &&
        opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK) {
      report.fError = "The archive entry \"" + entry.fPath + "\" is a symbolic link";
      return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
      report.fError = "The archive entry \"" + entry.fPath + "\" is damaged";
      return false;
    }
    entry.fSize = st.size;
    if (!entry.fFolder) {
      if (st.size > limits.fMaxEntrySize || declared + st.size > limits.fMaxTotalSize) {
        report.fError = "The archive unpacks to more than " +
                        std::to_string(limits.fMaxTotalSize) + " bytes";
        return false;
      }
      declared += st.size;
    }
    plan.push_back(entry);
  }

  // Second pass: folders, then files through temporary files.
  const fs::path dest(destPath);
  uint64_t written = 0;
  bool ok = true;
  for (const TPlannedEntry& entry : plan) {
    std::string error;
    const size_t slash = entry.fPath.rfind('/');
    const std::string folderPart = entry.fFolder ? entry.fPath
                                   : slash == std::string::npos ? std::string()
                                                                : entry.fPath.substr(0, slash);
    if (!folderPart.empty() && !MakeZipFoldersBelow(dest, folderPart, error)) {
      ok = false;
    } else if (!entry.fFolder && !WriteEntry(za.get(), entry, dest / entry.fPath, limits, written, error)) {
      ok = false;
    }
    if (!error.empty()) {
      if (report.fError.empty()) report.fError = error;
      WriteDebugLog("ExtractZipArchive: " + error);
      continue;
    }
    report.fExtracted.push_back(entry.fFolder ? entry.fPath + "/" : entry.fPath);
  }
  report.fOK = ok;
  return ok;
}

bool ExtractZipToFolder(const std::string& archiveName, TFile* holdingFolder, TFile* destFolder) {
  if (holdingFolder == nullptr || destFolder == nullptr) return false;
  const std::u16string name = MacRomanToUStr(archiveName);
  if (!IsSafeItemName(name)) return false;
  const std::string archivePath = NativePath(TFileFullPath(holdingFolder) + u"/" + name);
  const std::string destPath = NativePath(TFileFullPath(destFolder));
  TZipExtractReport report;
  const bool ok = ExtractZipArchive(archivePath, destPath, report);
  if (!ok) WriteDebugLog("ExtractZipToFolder: " + report.fError);
  return ok;
}
