#include "framework/services/library_folder_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/typed_arrays.h"
#include "services_fixture.h"
#include "settings/files/pref_file.h"
#include "settings/records/folder_rec.h"
#include "support/temp_path_override.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LibraryFolderFilesTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Text(140, 1, "OK");
    Text(7500, 117, "“%@” could not be opened.");
    Text(7500, 118, "The file may be damaged.");
    fPath = fFolder.Path() + "Tools.apref";
  }
  // "[" starts a folder, "-" is a divider.
  void Store(TNewSettingsFile& file, std::initializer_list<std::pair<const char16_t*, int16_t>> list) {
    TFolderArray entries;
    for (const auto& [name, level] : list) {
      auto* rec = new TFolderRec();
      std::u16string text = name;
      rec->isDivider = text == u"-";
      rec->isFolder = text[0] == u'[';
      rec->name = rec->isFolder ? text.substr(1) : text;
      rec->level = level;
      rec->path = rec->IsModule() ? text + u".atool" : u"";
      entries.Add(rec);
    }
    ASSERT_TRUE(WriteLibraryFolderRecords(file, entries));
    entries.FreeAll();
  }
  // What a fresh reader of the file finds.
  std::vector<std::pair<std::u16string, int16_t>> Stored() {
    bool error = false;
    TNewSettingsFile file(fPath, error);
    TFolderArray entries;
    std::vector<std::pair<std::u16string, int16_t>> out;
    if (!ReadLibraryFolderRecords(file, entries)) return out;
    for (int32_t i = 1; i <= entries.Count(); ++i) {
      const TFolderRec* rec = entries.GetFolderRec(i);
      out.emplace_back((rec->isFolder ? u"[" : u"") + rec->name, rec->level);
    }
    entries.FreeAll();
    return out;
  }
  bool OnlyTheFileInFolder() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(fFolder.Path())) {
      (void)e;
      ++n;
    }
    return n == 1;
  }

  TTempFolder fFolder;
  std::string fPath;
};

TEST_F(LibraryFolderFilesTest, RecordsSurviveWriteAndRead) {
  bool error = false;
  TNewSettingsFile file(fPath, error);
  ASSERT_FALSE(error);
  // A new file holds an empty library.
  TFolderArray none;
  EXPECT_FALSE(ReadLibraryFolderRecords(file, none));
  file.SetLongInt(kSettingsNumDataTypesKey, 0, true, 0);
  EXPECT_TRUE(ReadLibraryFolderRecords(file, none));
  EXPECT_EQ(none.Count(), 0);

  Store(file, {{u"Alpha", 0}, {u"[Greek", 0}, {u"Beta", 1}, {u"-", 0}});
  const std::vector<std::pair<std::u16string, int16_t>> want = {
      {u"Alpha", 0}, {u"[Greek", 0}, {u"Beta", 1}, {u"-", 0}};
  EXPECT_EQ(Stored(), want);
  EXPECT_TRUE(OnlyTheFileInFolder());  // no temporary file left behind

  // Adding a folder inside Greek and moving Alpha into it.
  EXPECT_TRUE(AddLibraryFolderToFile(file, u"Lexicons", u"\\Greek\\"));
  TLongIntArray positions;
  positions.AddItem(1);
  EXPECT_TRUE(MoveLibraryEntriesInFile(file, positions, 0, u"\\Greek\\Lexicons\\"));
  const std::vector<std::pair<std::u16string, int16_t>> moved = {
      {u"[Greek", 0}, {u"Beta", 1}, {u"[Lexicons", 1}, {u"Alpha", 2}, {u"-", 0}};
  EXPECT_EQ(Stored(), moved);
  EXPECT_TRUE(fAlerts.fShown.empty());

  // A position outside the library changes nothing.
  const std::string before = ReadAll(fPath);
  TLongIntArray outside;
  outside.AddItem(9);
  EXPECT_FALSE(MoveLibraryEntriesInFile(file, outside, 0, u"\\Greek\\"));
  EXPECT_EQ(ReadAll(fPath), before);
}

TEST_F(LibraryFolderFilesTest, DamagedFileIsReportedAndKept) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"not JSON", "{\"com.brackwyn.settings.numDataTypes\": 2, \"com.brack"},
      {"count disagrees",
       "{\"com.brackwyn.settings.numDataTypes\":3,\"com.brackwyn.settings.library.folder\":"
       "[{\"folderrec.name\":\"A\"},{\"folderrec.name\":\"B\"}]}"},
      {"entry that is no record",
       "{\"com.brackwyn.settings.numDataTypes\":2,\"com.brackwyn.settings.library.folder\":"
       "[{\"folderrec.name\":\"A\"},7]}"},
      {"no count", "{\"com.brackwyn.settings.library.folder\":[{\"folderrec.name\":\"A\"}]}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fAlerts.fShown.clear();
    std::filesystem::remove_all(fFolder.Path());
    std::filesystem::create_directories(fFolder.Path());
    std::ofstream(fPath, std::ios::binary) << c.text;
    bool error = false;
    TNewSettingsFile file(fPath, error);
    EXPECT_FALSE(AddLibraryFolderToFile(file, u"New", u""));
    ASSERT_EQ(fAlerts.fShown.size(), 1u);
    EXPECT_EQ(fAlerts.fShown[0].fText,
              u"“Tools.apref” could not be opened.\r\n\r\nThe file may be damaged.");
    EXPECT_EQ(ReadAll(fPath), c.text);
  }
}

TEST_F(LibraryFolderFilesTest, LibraryOperationsGoThroughTheKindsFile) {
  static TNewSettingsFile* sFile = nullptr;
  static std::vector<int16_t> sRebuilt;
  bool error = false;
  TNewSettingsFile file(fPath, error);
  Store(file, {{u"Alpha", 0}, {u"[Greek", 0}});
  sFile = &file;
  sRebuilt.clear();
  gLibraryFileHook = [](int16_t kind) { return kind == kLibraryUserTools ? sFile : nullptr; };
  gRebuildLibraryListsHook = [](int16_t kind) { sRebuilt.push_back(kind); };

  struct Case {
    int16_t item;
    int16_t kind;
  };
  const Case kinds[] = {{1, 1}, {9, 4}, {10, 5}, {16, 0}, {17, 0}, {3, 2}, {0, 2}};
  for (const Case& c : kinds) EXPECT_EQ(LibraryKindOfItemKind(c.item), c.kind) << c.item;

  AddLibraryFolder(9, "-", "\\Greek\\");
  AddLibraryFolder(16, "Never", "");
  AddLibraryFolder(1, "Not this library", "");
  bool ok = false;
  TLongIntArray positions;
  positions.AddItem(1);
  MoveLibraryEntries(positions, 9, 0, "\\Greek\\", ok);
  EXPECT_TRUE(ok);
  MoveLibraryEntries(TLongIntArray(), 9, 0, "", ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(sRebuilt, (std::vector<int16_t>{4, 4}));
  const std::vector<std::pair<std::u16string, int16_t>> want = {{u"[Greek", 0}, {u"-", 1}, {u"Alpha", 1}};
  EXPECT_EQ(Stored(), want);
  gLibraryFileHook = nullptr;
  gRebuildLibraryListsHook = nullptr;
}

}  // namespace
