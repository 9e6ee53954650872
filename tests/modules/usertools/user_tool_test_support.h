#pragma once
// The user-tool tests' fixture: a fresh folder, the book-name and field-name
// string lists, a small default verse table (two books) and, when asked, an
// installed user tool whose title language the library knows.

#include <cstdint>
#include <string>
#include <vector>

#include "modules/text/library_registration.h"
#include "settings/files/settings_files_fixture.h"

class TFile;

// The title language the library gives every installed user tool; -100 for
// none installed.
extern int16_t gInstalledLang;
// The verse-table resource is missing while set.
extern bool gVerseTableMissing;
// The display settings files the library gives tools (kind 2) and user tools
// (kind 4); nil for none.
class TDisplaySettingsFile;
extern TDisplaySettingsFile* gToolDisplayFile;
extern TDisplaySettingsFile* gUserToolDisplayFile;

// The verse table the tests' book table carries (Genesis 3 + 2 verses, Exodus 4).
std::vector<uint8_t> VerseTableBytes();
std::vector<uint8_t> ReadFileBytes(const std::string& path);
// A read-write file object on the path, opened; nil when it cannot be opened.
TFile* OpenReadWrite(const std::string& path);

class UserToolTest : public SettingsFilesTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  TModuleKindListsHook fSavedHook = nullptr;
};
