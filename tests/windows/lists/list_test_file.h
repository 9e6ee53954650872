#pragma once
// A file in a fresh folder for the window-state tests: opened in the byte
// order asked for, written, then read back from its start.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/file.h"
#include "support/temp_path_override.h"

class TListTestFile {
 public:
  explicit TListTestFile(bool bigEndian, const std::string& bytes = std::string()) : fBig(bigEndian) {
    fPath = fFolder.Path() + "state.bin";
    std::ofstream(fPath, std::ios::binary) << bytes;
    Open();
  }
  ~TListTestFile() { Close(); }
  void Open() {
    fFile = new TFile();
    fFile->fFolderPath = UStrFromNativePath(std::filesystem::path(fPath).parent_path().string());
    fFile->fName = UStrFromNativePath("state.bin");
    bool error = false;
    OpenTFile(fFile, error);
    EXPECT_FALSE(error);
    SetTFileSwap(fFile, fBig);
  }
  void Close() {
    if (fFile == nullptr) return;
    CloseTFile(fFile, true);
    DisposeTFile(fFile);
    fFile = nullptr;
  }
  // The bytes written so far; the file is open again at its start.
  std::string Rewind() {
    Close();
    std::string bytes = ReadWholeFile(fPath);
    Open();
    return bytes;
  }
  TTempFolder fFolder;
  std::string fPath;
  TFile* fFile = nullptr;
  bool fBig = false;
};
