#include "settings/records/library_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "foundation/string_arrays.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/files/binary_settings_file.h"
#include "settings/files/display_settings_file.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/records/golden_bytes.h"
#include "settings/files/settings_files_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int16_t kLibraryName = 57;
constexpr int16_t kDisplayName = 58;
constexpr int16_t kOldName = 3;

// A display settings file that knows the identity records only.
class TIdentityDisplayFile : public TDisplaySettingsFile {
 public:
  using TDisplaySettingsFile::TDisplaySettingsFile;
  std::unique_ptr<TDisplayRec> MakeDefaultRecord(const std::u16string& key) override {
    if (key != u"text.versioninfo") return nullptr;
    return std::make_unique<TVersionTypeRec>(0, 0, 0, 0, 0);
  }
};

// An old binary list: count at 4, then per entry a 12-byte record, a 32-byte
// name and a 256-byte path.
class TOldListFile : public TSettingsFile {
 public:
  using TSettingsFile::TSettingsFile;
  static constexpr int32_t kEntrySize = 12 + 32 + 256;
  void GetDataLocation(int16_t type, int32_t index, int32_t& size, int64_t& offset) const override {
    int64_t entry = 8 + static_cast<int64_t>(index - 1) * kEntrySize;
    switch (type) {
      case 58:
        size = 32;
        offset = entry + 12;
        break;
      case 51:
        size = 256;
        offset = entry + 44;
        break;
      default:
        TSettingsFile::GetDataLocation(type, index, size, offset);
    }
  }
  int64_t GetRecordLocation(int16_t type, int32_t index) const override {
    return type == 2 ? 8 + static_cast<int64_t>(index - 1) * kEntrySize : -1;
  }
  TRecord* MakeDataRecord(int16_t type) const override {
    return type == 2 ? new TFolderRec() : TSettingsFile::MakeDataRecord(type);
  }
};

std::unique_ptr<TSettingsFile> MakeOldList(const std::string& path, bool& error) {
  return std::make_unique<TOldListFile>(path, error);
}

Bytes OldListBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
  TGolden g(8 + entries.size() * TOldListFile::kEntrySize, true);
  g.U32(4, static_cast<uint32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    size_t at = 8 + i * TOldListFile::kEntrySize;
    g.Byte(at + 3, 1).U16(at + 6, static_cast<uint16_t>(i + 1));  // group i + 1
    g.PStr(at + 12, entries[i].first).PStr(at + 44, entries[i].second);
  }
  return g.Get();
}

class LibraryListTest : public SettingsFilesTest {
 protected:
  void SetUp() override {
    SettingsFilesTest::SetUp();
    NameFile(kLibraryName, "Text Library");
    NameFile(kDisplayName, "Text Display");
    NameFile(kOldName, "Text Settings");
    std::u16string folder = UStrFromNativePath(Folder());
    fFolder.fIsFolder = true;
    InitTFile(&fFolder, folder.substr(0, folder.size() - 1));
  }

  static void Write(const std::string& path, const Bytes& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Entries as dictionaries; an empty name leaves the name key out.
  static void StoreList(TLibrarySettingsFile& file, const std::vector<std::pair<std::u16string, std::u16string>>& e) {
    TDictionaryList list;
    for (const auto& [name, path] : e) {
      TFolderRec rec;
      rec.name = name;
      rec.path = path;
      TDictionaryPtr dict(rec.ToDictionary());
      if (name.empty()) RemoveDictionaryKey(dict.get(), u"folderrec.name");
      list.push_back(std::move(dict));
    }
    file.SetCountedObjArray(kLibraryFolderKey, std::move(list), true);
  }

  TFile fFolder;
};

TEST_F(LibraryListTest, LoadSkipsEntriesWithoutANameInEveryList) {
  bool error = false;
  TLibrarySettingsFile library(kLibraryName, error, &fFolder);
  TIdentityDisplayFile display(kDisplayName, &fFolder, error);
  ASSERT_FALSE(error);
  StoreList(library, {{u"NASB", u"NASB.qvt"}, {u"", u"nameless.qvt"}, {u"ESV", u"ESV.qvt"}});
  TVersionTypeRec esv(2, 3, 0x40, 5, 1);
  display.SetDisplayDict(u"text.versioninfo", u"ESV", true, esv);

  TSortedStringArray names;
  TFolderArray folders;
  TVInfoArray infos;
  LoadLibraryList(library, display, names, u"text.versioninfo", &folders, &infos);
  ASSERT_EQ(names.Count(), 2);
  ASSERT_EQ(folders.Count(), 2);
  ASSERT_EQ(infos.Count(), 2);
  EXPECT_EQ(names.Get(2), "ESV");
  EXPECT_EQ(folders.GetFolderRec(2)->path, u"ESV.qvt");
  EXPECT_EQ(infos.GetInfo(1)->fVLang, 0);
  EXPECT_EQ(infos.GetInfo(2)->fVLang, 3);
  EXPECT_EQ(infos.GetInfo(2)->fVFlags, 0x40);
  EXPECT_FALSE(library.IsSaveSuspended());
  EXPECT_FALSE(display.IsSaveSuspended());

  // A file without a list count leaves the caller's lists as they are.
  TLibrarySettingsFile empty(kDisplayName + 1, error, &fFolder);
  LoadLibraryList(empty, display, names, u"text.versioninfo", &folders, &infos);
  EXPECT_EQ(names.Count(), 2);
  EXPECT_EQ(folders.Count(), 2);
  folders.FreeAll();
  infos.FreeAll();
}

TEST_F(LibraryListTest, EntryNameAndPathAccess) {
  bool error = false;
  TLibrarySettingsFile library(kLibraryName, error, &fFolder);
  StoreList(library, {{u"NASB", u"NASB.qvt"}, {u"Notes", u""}});
  std::u16string path;
  GetLibraryEntryPath(library, 1, error, path);
  EXPECT_FALSE(error);
  EXPECT_EQ(path, u"NASB.qvt");

  SetLibraryEntryPath(library, u"Texts/NASB.qvt", 1, error, true);
  SetLibraryEntryName(library, u"NASB 2020", 1, error, true);
  ASSERT_FALSE(error);
  TLibrarySettingsFile reread(kLibraryName, error, &fFolder);
  GetLibraryEntryPath(reread, 1, error, path);
  EXPECT_EQ(path, u"Texts/NASB.qvt");
  bool missing = false;
  TDictionaryPtr entry = reread.GetObj(kLibraryFolderKey, 1, missing);
  std::u16string name;
  ASSERT_TRUE(GetDictionaryUnicodeStringOK(entry.get(), u"folderrec.name", name));
  EXPECT_EQ(name, u"NASB 2020");

  struct Case {
    int32_t index;
    const char* what;
  };
  for (Case c : {Case{3, "beyond the list"}, Case{0, "index 0"}}) {
    SCOPED_TRACE(c.what);
    bool e = false;
    SetLibraryEntryName(library, u"X", c.index, e, false);
    EXPECT_TRUE(e);
    e = false;
    GetLibraryEntryPath(library, c.index, e, path);
    EXPECT_TRUE(e);
    EXPECT_TRUE(path.empty());
  }
  // An entry with an empty path has one; an entry without the key has none.
  bool e = false;
  GetLibraryEntryPath(library, 2, e, path);
  EXPECT_FALSE(e);
}

TEST_F(LibraryListTest, TakeOverFromTheOldFile) {
  // A file of the old name that is a JSON file is not the old list: ".qvn1" is.
  NameFile(kOldName, "Text Settings.apref");
  Write(Path("Text Settings.apref"), Bytes{'[', ']'});
  Write(Path("Text Settings.apref.qvn1"), OldListBytes({{"NASB", "NASB.qvt"}, {"ESV", "Texts/ESV.qvt"}, {"123", "x"},
                                                        {"KJV", "KJV.qvt"}}));
  bool error = false;
  TTextLibrarySettingsFile library(kLibraryName, error, &fFolder, kOldName, MakeOldList);
  ASSERT_TRUE(library.IsNewFile());
  EXPECT_TRUE(error);  // the third name is not usable

  bool missing = false;
  EXPECT_EQ(library.GetLongInt(kSettingsNumDataTypesKey, 0, missing), 2);
  TDictionaryList entries = library.GetObjArray(kLibraryFolderKey, missing);
  ASSERT_EQ(entries.size(), 2u);
  TFolderRec second;
  second.FromDictionary(entries[1].get());
  EXPECT_EQ(second.name, u"ESV");
  EXPECT_EQ(second.path, u"Texts/ESV.qvt");
  EXPECT_EQ(second.group, 2);
  // Stored on disk at once.
  EXPECT_NE(Read(Path("Text Library.apref")).find("Texts/ESV.qvt"), std::string::npos);

  // An existing library file is not taken over again.
  bool again = false;
  TTextLibrarySettingsFile reopened(kLibraryName, again, &fFolder, kOldName, MakeOldList);
  EXPECT_FALSE(again);
  EXPECT_FALSE(reopened.IsNewFile());

  std::string found;
  NameFile(kOldName, "Nothing Here");
  EXPECT_FALSE(FindOldSettingsFile(kOldName, &fFolder, found));
}

class RelocateTest : public LibraryListTest {
 protected:
  void SetUp() override {
    LibraryListTest::SetUp();
    fSupport = Path("support");
    fTarget = Path("support/User Tools");
    fs::create_directories(fTarget);
    fSupportFolder.fIsFolder = true;
    InitTFile(&fSupportFolder, UStrFromNativePath(fSupport));
    fTargetFolder.fIsFolder = true;
    InitTFile(&fTargetFolder, UStrFromNativePath(fTarget));
    bool error = false;
    fLibrary = std::make_unique<TLibrarySettingsFile>(kLibraryName, error, &fFolder);
  }

  // A module file with its two name fields and a body.
  static Bytes ModuleBytes(const std::string& name, const std::string& body) {
    TGolden g(288 + body.size(), true);
    g.PStr(0, name).PStr(256, name).Raw(288, body);
    return g.Get();
  }

  void Relocate(bool copy, bool& error, bool& result) {
    RelocateLibraryFile(*fLibrary, nullptr, 1, error, result, copy, 17, &fTargetFolder, &fSupportFolder);
  }
  std::u16string EntryPath() {
    bool e = false;
    std::u16string path;
    GetLibraryEntryPath(*fLibrary, 1, e, path);
    return path;
  }

  std::string fSupport, fTarget;
  TFile fSupportFolder, fTargetFolder;
  std::unique_ptr<TLibrarySettingsFile> fLibrary;
};

TEST_F(RelocateTest, AFileInTheTargetStaysAndGetsTheRelativePath) {
  Write(fTarget + "/Mine.qvt", ModuleBytes("Mine", "body"));
  StoreList(*fLibrary, {{u"Mine", u"User Tools/Mine.qvt"}});
  bool error = false, result = false;
  Relocate(true, error, result);
  EXPECT_FALSE(error);
  EXPECT_TRUE(result);
  EXPECT_EQ(EntryPath(), u"Mine.qvt");
  EXPECT_TRUE(fs::exists(fTarget + "/Mine.qvt"));
}

TEST_F(RelocateTest, CopyAndMove) {
  Write(fSupport + "/Old/Mine.qvt", ModuleBytes("Mine", "copy me"));
  StoreList(*fLibrary, {{u"Mine", u"Old/Mine.qvt"}});
  bool error = false, result = false;
  Relocate(true, error, result);
  EXPECT_TRUE(result);
  EXPECT_EQ(Read(fTarget + "/Mine.qvt"), Read(fSupport + "/Old/Mine.qvt"));
  EXPECT_TRUE(fs::exists(fSupport + "/Old/Mine.qvt"));  // a copy keeps the source
  EXPECT_EQ(EntryPath(), u"Mine.qvt");

  Write(fSupport + "/Old/Other.qvt", ModuleBytes("Other", "move me"));
  StoreList(*fLibrary, {{u"Other", u"Old/Other.qvt"}});
  Relocate(false, error, result);
  EXPECT_TRUE(result);
  EXPECT_FALSE(fs::exists(fSupport + "/Old/Other.qvt"));
  EXPECT_TRUE(fs::exists(fTarget + "/Other.qvt"));
}

TEST_F(RelocateTest, ANameTakenInTheTargetGivesANewName) {
  Write(fTarget + "/Mine.qvt", ModuleBytes("Mine", "someone else's"));
  Write(fSupport + "/Old/Mine.qvt", ModuleBytes("Mine", "the listed one"));
  StoreList(*fLibrary, {{u"Mine", u"Old/Mine.qvt"}});
  bool error = false, result = false;
  Relocate(false, error, result);
  ASSERT_TRUE(result);
  EXPECT_EQ(EntryPath(), u"Mine1.qvt");
  EXPECT_FALSE(fs::exists(fSupport + "/Old/Mine.qvt"));  // deleted only after the copy was checked
  std::string moved = Read(fTarget + "/Mine1.qvt");
  Bytes renamed = ModuleBytes("Mine1", "the listed one");
  EXPECT_EQ(moved, std::string(renamed.begin(), renamed.end()));
  EXPECT_EQ(Read(fTarget + "/Mine.qvt").substr(288), "someone else's");
  bool missing = false;
  TDictionaryPtr entry = fLibrary->GetObj(kLibraryFolderKey, 1, missing);
  std::u16string name;
  GetDictionaryUnicodeStringOK(entry.get(), u"folderrec.name", name);
  EXPECT_EQ(name, u"Mine1");
}

TEST_F(RelocateTest, UnsafeMissingAndFailedFilesChangeNothing) {
  // Paths that leave the support folder are refused before anything is touched.
  Write(Path("outside.qvt"), ModuleBytes("Outside", "private"));
  for (const char16_t* bad : {u"../outside.qvt", u"Old/../../outside.qvt", u"/etc/passwd"}) {
    SCOPED_TRACE(std::string(bad, bad + std::char_traits<char16_t>::length(bad)).size());
    StoreList(*fLibrary, {{u"Bad", bad}});
    bool error = false, result = true;
    Relocate(true, error, result);
    EXPECT_TRUE(error);
    EXPECT_FALSE(result);
    EXPECT_EQ(EntryPath(), bad);
  }
  EXPECT_TRUE(fs::exists(Path("outside.qvt")));
  EXPECT_FALSE(fs::exists(fTarget + "/outside.qvt"));

  // A missing file is logged and is no error.
  StoreList(*fLibrary, {{u"Gone", u"Old/Gone.qvt"}});
  bool error = false, result = true;
  Relocate(true, error, result);
  EXPECT_FALSE(error);
  EXPECT_FALSE(result);

  // A copy that cannot be made leaves the entry and the source alone.
  Write(fSupport + "/Old/Mine.qvt", ModuleBytes("Mine", "stay"));
  StoreList(*fLibrary, {{u"Mine", u"Old/Mine.qvt"}});
  fs::remove_all(fTarget);
  Write(fTarget, Bytes{'x'});  // the target is a plain file now
  Relocate(true, error, result);
  EXPECT_FALSE(result);
  EXPECT_EQ(EntryPath(), u"Old/Mine.qvt");
  EXPECT_TRUE(fs::exists(fSupport + "/Old/Mine.qvt"));
}

TEST(LibraryPathTest, ContainedRelativePaths) {
  struct Case {
    const char16_t* path;
    bool ok;
  };
  const Case cases[] = {{u"a.qvt", true},   {u"Tools/a.qvt", true}, {u"", false},         {u"../a", false},
                        {u"a/../b", false}, {u"/a", false},         {u"a/b/..", false},   {u"..a/b", true}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsContainedRelativePath(c.path), c.ok);
  }
}

}  // namespace
