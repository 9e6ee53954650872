#pragma once
// A fresh temporary folder set as the program's path override for one test:
// every data folder, the debug log and crash logs then resolve inside it. The
// debug log is finished and the override cleared when it goes.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"

class TTempFolder {
 public:
  TTempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qvn-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) fPath = pattern + "/";
  }
  ~TTempFolder() {
    std::error_code ec;
    if (!fPath.empty()) std::filesystem::remove_all(fPath, ec);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  // Ends with "/".
  const std::string& Path() const { return fPath; }

 private:
  std::string fPath;
};

class TTempPathOverride {
 public:
  TTempPathOverride() { SetPathOverride(fFolder.Path()); }
  ~TTempPathOverride() {
    if (IsDebugLogOn()) FinishDebugLog();
    SetPathOverride("");
  }
  // The override folder, ending with "/".
  const std::string& Path() const { return fFolder.Path(); }

 private:
  TTempFolder fFolder;
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
