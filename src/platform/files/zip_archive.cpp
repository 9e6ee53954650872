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
#include <set>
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

// The first name the archive holds twice, for the message; "" when none is found.
std::string DuplicateEntryNote(const std::string& archivePath) {
  int zerr = 0;
  std::unique_ptr<zip_t, TZipCloser> za(zip_open(archivePath.c_str(), ZIP_RDONLY, &zerr));
  if (!za) return std::string();
  std::set<std::string> names;
  const zip_int64_t count = zip_get_num_entries(za.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (raw != nullptr && !names.insert(raw).second) {
      return ": \"" + ZipEntryNameToUTF8(raw) + "\"";
    }
  }
  return std::string();
}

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

namespace {

// The parts of a name between its "/" separators, empty ones included.
std::vector<std::string> ZipNameParts(const std::string& name) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    if (slash == std::string::npos) slash = name.size();
    parts.push_back(name.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

}  // namespace

bool SafeZipEntryPath(const std::string& utf8Name, std::string& relativePath) {
  relativePath.clear();
  if (ZipEntryNameLeavesFolder(utf8Name)) return false;
  for (const std::string& part : ZipNameParts(utf8Name)) {
    if (part.empty() || part == ".") continue;
    if (!relativePath.empty()) relativePath += '/';
    relativePath += part;
  }
  return !relativePath.empty();
}

bool ZipEntryNameLeavesFolder(const std::string& utf8Name) {
  if (utf8Name.empty()) return false;
  if (utf8Name[0] == '/' || utf8Name[0] == '\\') return true;
  if (utf8Name.find('\0') != std::string::npos) return true;
  // ".." leaves the folder; a drive name or backslash path could on other systems.
  for (const std::string& part : ZipNameParts(utf8Name)) {
    if (part == ".." || part.find_first_of(":\\") != std::string::npos) return true;
  }
  return false;
}

bool PlaceStagedZipEntries(const fs::path& stage, const fs::path& dest,
                           const std::vector<std::string>& entries, std::string& error) {
  // Everything that could stop a move is checked before the first one, so a
  // refusal leaves the destination as it was.
  std::vector<std::string> files;
  std::vector<std::string> folders;
  for (const std::string& entry : entries) {
    if (entry.empty()) continue;
    const bool folder = entry.back() == '/';
    const std::string path = folder ? entry.substr(0, entry.size() - 1) : entry;
    const size_t slash = path.rfind('/');
    const std::string folderPart =
        folder ? path : slash == std::string::npos ? std::string() : path.substr(0, slash);
    if (!folderPart.empty()) folders.push_back(folderPart);
    if (!folder) files.push_back(path);
  }
  for (const std::string& folder : folders) {
    fs::path at = dest;
    size_t start = 0;
    while (start < folder.size()) {
      size_t slash = folder.find('/', start);
      if (slash == std::string::npos) slash = folder.size();
      at /= folder.substr(start, slash - start);
      start = slash + 1;
      struct stat st {};
      if (lstat(at.c_str(), &st) != 0) break;  // made when placing
      if (!S_ISDIR(st.st_mode)) {
        error = "\"" + at.string() + "\" is in the way of a folder of the archive";
        return false;
      }
    }
  }
  for (const std::string& file : files) {
    struct stat st {};
    if (lstat((stage / file).c_str(), &st) != 0) {
      error = "\"" + file + "\" could not be unpacked";
      return false;
    }
    if (lstat((dest / file).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      error = "A folder named \"" + (dest / file).string() + "\" is in the way";
      return false;
    }
  }
  for (const std::string& folder : folders) {
    if (!MakeZipFoldersBelow(dest, folder, error)) return false;
  }
  for (const std::string& file : files) {
    if (rename((stage / file).c_str(), (dest / file).c_str()) != 0) {
      struct stat st {};
      // The same path twice: the first move took it.
      if (lstat((stage / file).c_str(), &st) != 0 && lstat((dest / file).c_str(), &st) == 0) {
        continue;
      }
      error = "Cannot place \"" + (dest / file).string() + "\": " + std::strerror(errno);
      return false;
    }
  }
  return true;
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
    if (zerr == ZIP_ER_EXISTS) {
      report.fError = "The archive \"" + archivePath + "\" holds two entries of the same name" +
                      DuplicateEntryNote(archivePath);
      return false;
    }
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
  std::set<std::string> seen;
  uint64_t declared = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    const char* rawName = zip_get_name(za.get(), i, ZIP_FL_ENC_RAW);
    if (rawName == nullptr) {
      report.fError = "Entry " + std::to_string(i) + " has no readable name";
      return false;
    }
    const std::string stored = rawName;
    const std::string utf8 = ZipEntryNameToUTF8(stored);
    // A name that leaves the folder refuses the archive, also where it would be left out.
    if (ZipEntryNameLeavesFolder(utf8)) {
      report.fError = "The archive entry \"" + utf8 + "\" would be placed outside the destination folder";
      return false;
    }
    TPlannedEntry entry;
    entry.fIndex = i;
    entry.fFolder = !stored.empty() && stored.back() == '/';
    if (!IsUsableZipEntryName(ZipEntryLastComponent(stored)) || !IsNotMacOSXEntry(stored) ||
        !SafeZipEntryPath(utf8, entry.fPath)) {
      report.fSkipped.push_back(stored);
      continue;
    }
    if (!seen.insert(entry.fPath).second) {
      report.fError = "The archive holds two entries named \"" + entry.fPath + "\"";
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

  // Second pass: everything is unpacked into a staging folder beside the
  // entries' places and moved there only when every entry came out whole, so
  // a failure leaves nothing behind.
  const fs::path dest(destPath);
  std::string stageName = (dest / ".qvnunzip-stage-XXXXXX").string();
  if (mkdtemp(stageName.data()) == nullptr) {
    report.fError = "Cannot write in \"" + destPath + "\": " + std::strerror(errno);
    return false;
  }
  const fs::path stage(stageName);
  uint64_t written = 0;
  std::vector<std::string> staged;
  std::string error;
  for (const TPlannedEntry& entry : plan) {
    const size_t slash = entry.fPath.rfind('/');
    const std::string folderPart = entry.fFolder ? entry.fPath
                                   : slash == std::string::npos ? std::string()
                                                                : entry.fPath.substr(0, slash);
    if (!folderPart.empty() && !MakeZipFoldersBelow(stage, folderPart, error)) break;
    if (!entry.fFolder && !WriteEntry(za.get(), entry, stage / entry.fPath, limits, written, error)) {
      break;
    }
    staged.push_back(entry.fFolder ? entry.fPath + "/" : entry.fPath);
  }
  const bool ok = error.empty() && PlaceStagedZipEntries(stage, dest, staged, error);
  fs::remove_all(stage, ec);
  if (!ok) {
    report.fError = error;
    WriteDebugLog("ExtractZipArchive: " + error);
    return false;
  }
  report.fExtracted = std::move(staged);
  report.fOK = true;
  return true;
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
