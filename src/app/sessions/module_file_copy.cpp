#include "app/sessions/module_file_copy.h"

#include <filesystem>
#include <system_error>

#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_ops.h"

namespace fs = std::filesystem;

namespace {

bool SwapFoldersOK(const fs::path& fresh, const fs::path& installed) {
  int16_t err = 0;
  TFile* a = nullptr;
  TFile* b = nullptr;
  bool ok = GetFileFromFullPathOK(UStrFromNativePath(fresh.string() + "/"), err, a) &&
            GetFileFromFullPathOK(UStrFromNativePath(installed.string() + "/"), err, b) && ExchangeFilesOK(a, b);
  DisposeTFile(a);
  DisposeTFile(b);
  return ok;
}

}  // namespace

bool CopyModuleIntoFolderOK(const std::u16string& source, const std::u16string& destFolder, bool& copied) {
  copied = false;
  std::error_code ec;
  const fs::path from(NativePath(source));
  const fs::path to = fs::path(NativePath(destFolder)) / from.filename();
  if (!fs::exists(from, ec)) return false;
  if (fs::exists(to, ec) && fs::last_write_time(from, ec) <= fs::last_write_time(to, ec)) return true;
  const auto stamp = fs::last_write_time(from, ec);
  if (!fs::is_directory(from, ec)) {
    if (!CopyFileByTempOK(from.string(), to.string(), 0644)) return false;
    fs::last_write_time(to, stamp, ec);
    copied = true;
    return true;
  }
  // A folder module: copied beside the installed one, then the two swap
  // places and the old one goes.
  const fs::path fresh = to.parent_path() / ("." + to.filename().string() + ".installing");
  fs::remove_all(fresh, ec);
  fs::copy(from, fresh, fs::copy_options::recursive, ec);
  if (ec) {
    fs::remove_all(fresh, ec);
    return false;
  }
  fs::last_write_time(fresh, stamp, ec);
  if (!fs::exists(to)) {
    fs::rename(fresh, to, ec);
  } else if (SwapFoldersOK(fresh, to)) {
    fs::remove_all(fresh, ec);
    ec.clear();
  } else {
    fs::remove_all(fresh, ec);
    return false;
  }
  copied = !ec;
  return !ec;
}
