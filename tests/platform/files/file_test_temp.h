#pragma once
// A fresh temporary folder per test, removed afterwards.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/files/file.h"

class TTempDir {
 public:
  TTempDir() {
    std::random_device rd;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
      fPath = base / ("qvn_file_test_" + std::to_string(rd()) + std::to_string(rd()));
      if (std::filesystem::create_directory(fPath)) break;
    }
  }
  ~TTempDir() {
    std::error_code ec;
    // Read-only entries left by a test must not keep the folder alive.
    for (auto it = std::filesystem::recursive_directory_iterator(fPath, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(fPath, ec);
  }
  std::string Path(const std::string& rel = "") const {
    return rel.empty() ? fPath.string() : (fPath / rel).string();
  }
  std::u16string UPath(const std::string& rel = "") const { return UStrFromNativePath(Path(rel)); }
  void Write(const std::string& rel, const std::string& bytes) const {
    std::filesystem::create_directories((fPath / rel).parent_path());
    std::ofstream out(fPath / rel, std::ios::binary);
    out << bytes;
  }
  std::string Read(const std::string& rel) const {
    std::ifstream in(fPath / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& rel) const { return std::filesystem::exists(fPath / rel); }
  void MkDir(const std::string& rel) const { std::filesystem::create_directories(fPath / rel); }

 private:
  std::filesystem::path fPath;
};

// A closed file object for folder/name, filled by hand.
inline TFile* MakeTestFile(const TTempDir& dir, const std::string& name) {
  auto* file = new TFile();
  file->fFolderPath = dir.UPath();
  file->fName = UStrFromNativePath(name);
  file->fBaseFolderPath = file->fFolderPath;
  return file;
}

// Records what the file layer alerts and logs while it lives.
class TFileHookRecorder {
 public:
  TFileHookRecorder() {
    sInstance = this;
    gFileErrorAlertHook.store(&Alert);
    gFileLogHook.store(&Log);
  }
  ~TFileHookRecorder() {
    gFileErrorAlertHook.store(nullptr);
    gFileLogHook.store(nullptr);
    sInstance = nullptr;
  }
  std::vector<int16_t> fAlerts;
  std::vector<std::u16string> fAlertNames;
  std::vector<std::string> fLog;

 private:
  static void Alert(int16_t code, const std::u16string& name) {
    sInstance->fAlerts.push_back(code);
    sInstance->fAlertNames.push_back(name);
  }
  static void Log(const std::string& line) { sInstance->fLog.push_back(line); }
  static inline TFileHookRecorder* sInstance = nullptr;
};
