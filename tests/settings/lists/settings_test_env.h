#pragma once
// A test's settings world: a fresh temporary folder (also the path override)
// as the folder the files live in, and in-memory string lists holding the
// file names of list 10451 and whatever texts a test adds.
#include <filesystem>
#include <string>

#include "foundation/text_convert.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/text/string_lists.h"
#include "settings/lists/old_settings_files.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

class TSettingsTestEnv {
 public:
  TSettingsTestEnv() {
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    int16_t err = 0;
    TFile* folder = nullptr;
    if (GetFileFromFullPathOK(AnsiToUStr(fTemp.Path()), err, folder)) {
      fFolder.reset(folder);
    } else if (folder != nullptr) {
      DisposeTFile(folder);
    }
  }
  ~TSettingsTestEnv() {
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
  }
  // Name item index of list 10451.
  void Name(int16_t index, const std::string& name) { fLists.fTexts[{10451, index}] = name; }
  void Text(int16_t list, int16_t index, const std::string& text) { fLists.fTexts[{list, index}] = text; }
  const TFile* Folder() const { return fFolder.get(); }
  std::string PathOf(const std::string& name) const { return fTemp.Path() + name; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }

 private:
  TTempPathOverride fTemp;
  TMapStrResource fLists;
  TFilePtr fFolder;
};
