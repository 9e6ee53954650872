#include "modules/usertools/user_tool_test_support.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/string_arrays.h"
#include "modules/usertools/user_tool_writer.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/records/display_rec.h"
#include "support/module_writer.h"

int16_t gInstalledLang = -100;
bool gVerseTableMissing = false;
TDisplaySettingsFile* gToolDisplayFile = nullptr;
TDisplaySettingsFile* gUserToolDisplayFile = nullptr;

// The type records the lists hand out; freed when each test ends.
TVInfoArray& KindTypes() {
  static TVInfoArray types;
  return types;
}

namespace {

bool TestVerseTable(std::vector<uint8_t>& bytes) {
  if (gVerseTableMissing) return false;
  bytes = VerseTableBytes();
  return true;
}

// The library knows every asked name with the installed language.
bool TestKindLists(int32_t kind, TModuleKindLists& lists) {
  static TSortedStringArray names;
  TVInfoArray& types = KindTypes();
  if (kind == 2 && gToolDisplayFile != nullptr) {
    lists.displaySettings = gToolDisplayFile;
    return true;
  }
  if (kind != 4) return false;
  lists.displaySettings = gUserToolDisplayFile;
  if (gInstalledLang == -100) return gUserToolDisplayFile != nullptr;
  names.Clear();
  types.FreeAll();
  for (const char* name : {"Lexicon0", "Lexicon3", "My Tool"}) {
    names.Add(name);
    types.Add(new TVersionTypeRec(0, gInstalledLang, 0, 4, 0));
  }
  lists.names = &names;
  lists.types = &types;
  return true;
}

}  // namespace

std::vector<uint8_t> VerseTableBytes() {
  TModuleWriter w;
  WriteVerseTable(w, MakeVerseTableSpec({{3, 2}, {4}}));
  return w.Data();
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TFile* OpenReadWrite(const std::string& path) {
  auto* file = new TFile();
  InitTFile(file, UStrFromNativePath(path));
  bool error = false;
  OpenTFile(file, error);
  if (error) DisposeTFile(file);
  return file;
}

void UserToolTest::SetUp() {
  SettingsFilesTest::SetUp();
  gInstalledLang = -100;
  gVerseTableMissing = false;
  gToolDisplayFile = gUserToolDisplayFile = nullptr;
  fInternal.fTexts[{14300, 1}] = "GENESIS";
  fInternal.fTexts[{14300, 2}] = "EXODUS";
  fInternal.fTexts[{14301, 1}] = "Gen";
  fInternal.fTexts[{14301, 2}] = "Ex";
  const char* fieldNames[] = {"",          "Titles",        "Title words", "English",        "Scripture",
                              "Greek",     "Second Greek",  "Hebrew",      "Syriac",         "Arabic",
                              "Translit.", "Other",         "Greek titles", "Hebrew titles", "References"};
  for (int16_t i = 1; i <= 14; ++i) fLocal.fTexts[{4302, i}] = fieldNames[i];
  SetDefaultVerseTableProc(&TestVerseTable);
  fSavedHook = gModuleKindListsHook.load();
  gModuleKindListsHook.store(&TestKindLists);
}

void UserToolTest::TearDown() {
  gModuleKindListsHook.store(fSavedHook);
  KindTypes().FreeAll();
  SetDefaultVerseTableProc(nullptr);
  SettingsFilesTest::TearDown();
}
