#include "modules/text/companions/companion_files.h"

#include <sys/stat.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "modules/text/companion_modules.h"
#include "platform/files/file.h"
#include "platform/files/file_names.h"
#include "platform/files/file_ops.h"
#include "platform/files/folders.h"
#include "platform/text/string_lists.h"
#include "settings/records/syntax_module_headers.h"

namespace fs = std::filesystem;

namespace {

std::string CompanionFolderPath() {
  if (gSyntaxModulesFolder.empty()) return {};
  std::string path = NativePath(gSyntaxModulesFolder);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string SupportFolderPath() {
  TFile* folder = nullptr;
  std::string path;
  if (GetSupportFilesFolderOK(folder) && folder != nullptr) path = NativePath(folder->fFolderPath);
  DisposeTFile(folder);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name.size() <= 255 && IsSafeItemName(MacRomanToUStr(name));
}

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

bool ModificationDate(const std::string& path, double& date) {
  return gCompanionDateReader != nullptr && gCompanionDateReader(path, false, date);
}

bool CreationDate(const std::string& path, double& date) {
  return gCompanionDateReader != nullptr && gCompanionDateReader(path, true, date);
}

// Puts source at target in one step; across file systems through a copy
// beside the target, and the source is removed only when the copy is whole.
bool PlaceFile(const std::string& source, const std::string& target) {
  std::error_code ec;
  fs::rename(source, target, ec);
  if (!ec) return true;
  const uintmax_t size = fs::file_size(source, ec);
  if (ec) return false;
  if (!CopyFileByTempOK(source, target, 0644)) {
    WriteDebugLog("Companion file " + source + " could not be copied to " + target);
    return false;
  }
  if (fs::file_size(target, ec) != size || ec) return false;
  fs::remove(source, ec);
  return true;
}

template <class T>
std::unique_ptr<T> ReadModule(TFile* file) {
  if (file == nullptr) return nullptr;
  bool err = false;
  auto module = std::make_unique<T>(file, err);  // takes the file over
  if (err) return nullptr;
  return module;
}

struct TSharedCompanions {
  std::mutex fLock;
  std::array<std::unique_ptr<TGloss>, 2> fGlosses;  // Greek, Hebrew
  std::array<std::unique_ptr<TRoot>, 2> fRoots;
};

TSharedCompanions& Shared() {
  static TSharedCompanions shared;
  return shared;
}

int SharedSlot(int16_t language) { return language == 2 ? 0 : language == 3 ? 1 : -1; }

}  // namespace

TCompanionDateReader gCompanionDateReader = ReadCompanionFileDate;

bool ReadCompanionFileDate(const std::string& path, bool creation, double& date) {
  if (!creation) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return false;
    date = static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9;
    return true;
  }
  TFile file;
  const fs::path p(path);
  file.fFolderPath = UStrFromNativePath(p.parent_path().string());
  file.fName = UStrFromNativePath(p.filename().string());
  if (!GetTFileCreationDateOK(&file, date)) return false;
  date += kUnixToAbsoluteSeconds;  // the epoch of modification dates
  return true;
}

std::string CompanionSuffix(int16_t item) {
  std::string text;
  GetListStringMac(kCompanionSuffixList, item, text);
  return text;
}

void RefreshModuleFile(const std::string& fileName, bool compareCreationDates) {
  const std::string folder = CompanionFolderPath();
  if (folder.empty() || !IsPlainName(fileName)) return;
  const std::string support = SupportFolderPath();
  if (support.empty()) return;
  const std::string name = NativePath(MacRomanToUStr(fileName));
  const std::string a = folder + "/" + name, b = support + "/" + name;
  std::error_code ec;
  if (fs::equivalent(folder, support, ec) || !IsRegularFile(b)) return;
  if (!fs::exists(fs::symlink_status(a, ec))) {
    PlaceFile(b, a);
    return;
  }
  if (!IsRegularFile(a)) return;
  double aDate = 0, bDate = 0, aModified = 0;
  bool creation = compareCreationDates && CreationDate(a, aDate) && CreationDate(b, bDate);
  if (!creation && !(ModificationDate(a, aDate) && ModificationDate(b, bDate))) return;
  if (bDate <= aDate) {
    fs::remove(b, ec);
    return;
  }
  // A companion file changed after it was made keeps its content as ".old";
  // the copy replaces an older ".old" in one step, before anything moves.
  // (Dates within two seconds count as the same: writing the file moves its
  // modification date a little past its making.)
  if (creation && ModificationDate(a, aModified) && std::abs(aModified - aDate) > 2.0 &&
      !CopyFileByTempOK(a, a + ".old", 0644))
    return;
  PlaceFile(b, a);
}

bool OpenCompanionFile(const std::string& fileName, TFile*& file) {
  file = nullptr;
  const std::string folder = CompanionFolderPath();
  if (folder.empty() || !IsPlainName(fileName)) return false;
  RefreshModuleFile(fileName, false);
  if (!IsRegularFile(folder + "/" + NativePath(MacRomanToUStr(fileName)))) return false;
  file = new TFile();
  file->fFolderPath = UStrFromNativePath(folder);
  file->fName = MacRomanToUStr(fileName);
  bool error = false;
  OpenTFileReadOnly(file, error);
  if (error) {
    CloseTFile(file, false);
    DisposeTFile(file);
    return false;
  }
  return true;
}

std::unique_ptr<TGloss> OpenGloss(const std::string& baseName, bool renameBareFile) {
  const std::string fullName = baseName + ".agloss";
  TFile* file = nullptr;
  if (OpenCompanionFile(fullName, file)) return ReadModule<TGloss>(file);
  if (!renameBareFile || !OpenCompanionFile(baseName, file)) return nullptr;
  // Delivered without its extension: give it the extension and reopen it.
  CloseTFile(file, false);
  const bool renamed = RenameFileOK(file, MacRomanToUStr(fullName));
  DisposeTFile(file);
  if (!renamed || !OpenCompanionFile(fullName, file)) return nullptr;
  return ReadModule<TGloss>(file);
}

std::unique_ptr<TRoot> OpenRoots(const std::string& baseName) {
  TFile* file = nullptr;
  if (!OpenCompanionFile(baseName + ".aroots", file)) return nullptr;
  return ReadModule<TRoot>(file);
}

TGloss* SharedWordGloss(int16_t language) {
  const int slot = SharedSlot(language);
  if (slot < 0) return nullptr;
  TSharedCompanions& shared = Shared();
  std::lock_guard<std::mutex> guard(shared.fLock);
  auto& gloss = shared.fGlosses[static_cast<size_t>(slot)];
  if (!gloss) gloss = OpenGloss(slot == 0 ? "Greek words" : "Hebrew words", false);
  return gloss.get();
}

TRoot* SharedRoots(int16_t language) {
  const int slot = SharedSlot(language);
  if (slot < 0) return nullptr;
  TSharedCompanions& shared = Shared();
  std::lock_guard<std::mutex> guard(shared.fLock);
  auto& roots = shared.fRoots[static_cast<size_t>(slot)];
  if (!roots) roots = OpenRoots(slot == 0 ? "Greek roots" : "Hebrew roots");
  return roots.get();
}

bool SharedWordGlossIsOpen(int16_t language) {
  const int slot = SharedSlot(language);
  TSharedCompanions& shared = Shared();
  std::lock_guard<std::mutex> guard(shared.fLock);
  return slot >= 0 && shared.fGlosses[static_cast<size_t>(slot)] != nullptr;
}

bool SharedRootsAreOpen(int16_t language) {
  const int slot = SharedSlot(language);
  TSharedCompanions& shared = Shared();
  std::lock_guard<std::mutex> guard(shared.fLock);
  return slot >= 0 && shared.fRoots[static_cast<size_t>(slot)] != nullptr;
}

void FreeSharedCompanions() {
  TSharedCompanions& shared = Shared();
  std::lock_guard<std::mutex> guard(shared.fLock);
  for (auto& gloss : shared.fGlosses) gloss.reset();
  for (auto& roots : shared.fRoots) roots.reset();
}
