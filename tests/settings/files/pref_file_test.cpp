#include "settings/files/pref_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/files/settings_files_fixture.h"

namespace fs = std::filesystem;

namespace {

class PrefFileTest : public SettingsFilesTest {
 protected:
  std::unique_ptr<TNewSettingsFile> Open(bool& error) {
    return std::make_unique<TNewSettingsFile>(Path("test.apref"), error);
  }
  std::string Text() const { return ReadWholeFile(Path("test.apref")); }
  // Writes the file as another instance of the program would.
  void WriteAsOther(const std::string& text) {
    const std::string temp = Path("other.tmp");
    WriteBytes(temp, text);
    fs::rename(temp, Path("test.apref"));
  }
};

// A file that hands out data copies of a fixed size for one key.
class TDataPrefFile : public TNewSettingsFile {
 public:
  using TNewSettingsFile::TNewSettingsFile;
  int32_t GetDataSize(const std::u16string& key) override { return key == u"blob" ? 4 : 0; }
};

}  // namespace

TEST_F(PrefFileTest, NewFileIsMadeEmptyAndFirstSaveWritesOneEmptyObject) {
  bool error = false;
  auto file = Open(error);
  EXPECT_FALSE(error);
  EXPECT_TRUE(file->IsNewFile());
  EXPECT_TRUE(fs::exists(Path("test.apref")));
  EXPECT_TRUE(file->Save());
  EXPECT_EQ(Text(), "[{}]");
}

TEST_F(PrefFileTest, ConstructionByNameIndexUsesTheFileNameList) {
  NameFile(2, "General");
  TFile* folder = nullptr;
  int16_t err = 0;
  ASSERT_TRUE(GetFileFromFullPathOK(AnsiToUStr(Folder()), err, folder));
  bool error = false;
  TNewSettingsFile file(2, folder, error);
  DisposeTFile(folder);
  EXPECT_FALSE(error);
  EXPECT_EQ(file.GetPath(), Path("General.apref"));
}

TEST_F(PrefFileTest, EveryEntryKindIsWrittenInTheFileFormatAndReadBack) {
  bool error = false;
  {
    auto file = Open(error);
    file->SetBoolean(u"k.bool", true, false);
    file->SetLongInt(u"k.int", 0, false, -5);
    file->SetString(u"k.mac", 0, false, "Caf\x8E");  // MacRoman e-acute
    const uint8_t bytes[] = {0x01, 0xAB, 0xFF};
    file->SetData(u"k.data", bytes, 3, false);
    TStrArray strs;
    strs.Add("plain");
    strs.Add("\x8E");  // an old 8-bit string goes out as UTF-8
    file->SetStrArray(u"k.strs", strs, false);
    TLongIntArray nums;
    nums.Add(3);
    nums.Add(-1);
    file->SetLongIntArray(u"k.nums", nums, false);
    TDictionaryPtr sub = NewDictionaryPtr();
    SetDictionaryLongInt(sub.get(), u"inner", 7);
    file->SetObj(u"k.sub", 0, false, std::move(sub));
    file->SetInt64(u"k.wide", 5000000000LL, false);
    ASSERT_TRUE(file->Save());
  }
  EXPECT_EQ(Text(),
            "[{\"k.bool\":1,\"k.data\":{\"JSON.Data\":\"01ABFF\"},\"k.int\":-5,\"k.mac\":\"Caf\xC3\xA9\","
            "\"k.nums\":[3,-1],\"k.strs\":[\"plain\",\"\xC3\xA9\"],\"k.sub\":{\"inner\":7},"
            "\"k.wide\":5000000000}]");

  TDataPrefFile file(Path("test.apref"), error);
  EXPECT_FALSE(error);
  EXPECT_TRUE(file.GetBoolean(u"k.bool", error));
  EXPECT_EQ(file.GetLongInt(u"k.int", 0, error), -5);
  std::string text;
  file.GetString(u"k.mac", 0, text, error);
  EXPECT_EQ(text, "Caf\x8E");
  EXPECT_EQ(file.GetInt64(u"k.wide", error), 5000000000LL);
  auto nums = file.GetLongIntArray(u"k.nums", error);
  ASSERT_NE(nums, nullptr);
  EXPECT_EQ(nums->Count(), 2);
  EXPECT_EQ(nums->Get(2), -1);
  file.GetString(u"k.strs", 2, text, error);
  EXPECT_EQ(text, "\xC3\xA9");
  auto sub = file.GetObj(u"k.sub", 0, error);
  int32_t inner = 0;
  EXPECT_TRUE(GetDictionaryLongIntOK(sub.get(), u"inner", inner));
  EXPECT_EQ(inner, 7);
  EXPECT_FALSE(error);
}

TEST_F(PrefFileTest, DataCopiesNeverPassTheEntryOrTheBuffer) {
  bool error = false;
  TDataPrefFile file(Path("test.apref"), error);
  const uint8_t shortBlock[] = {1, 2};
  file.SetData(u"blob", shortBlock, 2, false);
  auto buffer = file.GetData(u"blob", error);
  ASSERT_NE(buffer, nullptr);
  ASSERT_EQ(buffer->GetSize(), 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer->GetData()), 4), std::string("\1\2\0\0", 4));

  const uint8_t longBlock[] = {9, 8, 7, 6, 5, 4};
  file.SetData(u"blob", longBlock, 6, false);
  buffer = file.GetData(u"blob", error);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->GetSize(), 4);
  EXPECT_EQ(buffer->GetByte(3), 6);
  EXPECT_FALSE(error);

  // Keys without a data size hand out nothing.
  file.SetData(u"other", longBlock, 6, false);
  EXPECT_EQ(file.GetData(u"other", error), nullptr);
  EXPECT_TRUE(error);
}

TEST_F(PrefFileTest, RootFormsAndDamagedFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    bool readsValue;  // "a" = 1 comes back
    bool keptAside;   // a ".corrupt" copy is made
  };
  const Case cases[] = {
      {"array of one", "[{\"a\":1}]", true, false},
      {"single object", "{\"a\":1}", true, false},
      {"zero bytes inside", std::string("[{\"a\"\0:1}]", 10), true, false},
      {"array of two", "[{\"a\":1},{\"b\":2}]", false, true},
      {"cut short", "[{\"a\":1", false, true},
      {"flipped byte", "[{\"a\"\x3B" "1}]", false, true},
      {"not JSON", "\x01\x02garbage", false, true},
      {"a number", "12", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Path("test.apref.corrupt"));
    WriteBytes(Path("test.apref"), c.bytes);
    bool error = false;
    auto file = Open(error);
    EXPECT_FALSE(error);
    bool missing = false;
    EXPECT_EQ(file->GetLongInt(u"a", 0, missing), c.readsValue ? 1 : 0);
    EXPECT_EQ(missing, !c.readsValue);
    EXPECT_EQ(fs::exists(Path("test.apref.corrupt")), c.keptAside);
    if (c.keptAside) {
      EXPECT_EQ(ReadWholeFile(Path("test.apref.corrupt")), c.bytes);
      // The next save writes over the file only after the copy exists.
      file->SetLongInt(u"z", 0, true, 3);
      EXPECT_EQ(Text(), "[{\"z\":3}]");
      EXPECT_EQ(ReadWholeFile(Path("test.apref.corrupt")), c.bytes);
    }
  }
  EXPECT_NE(DebugLog().find("Settings file is damaged, kept as"), std::string::npos);
}

TEST_F(PrefFileTest, NewerRevisionSetsTheErrorAndAlertsButKeepsTheContent) {
  WriteBytes(Path("test.apref"), "[{\"com.brackwyn.settings.revNum\":1,\"a\":4}]");
  bool error = false;
  auto file = Open(error);
  EXPECT_TRUE(error);
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"test.apref"), std::u16string::npos);
  bool missing = false;
  EXPECT_EQ(file->GetLongInt(u"a", 0, missing), 4);

  for (const char* ok : {"[{\"com.brackwyn.settings.revNum\":0}]", "[{\"a\":1}]"}) {
    WriteBytes(Path("test.apref"), ok);
    error = false;
    Open(error);
    EXPECT_FALSE(error) << ok;
  }
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
}

TEST_F(PrefFileTest, UnsignedAndWideNumbersKeepTheirRange) {
  WriteBytes(Path("test.apref"), "[{\"u\":4294967295,\"big\":9007199254740993}]");
  bool error = false;
  auto file = Open(error);
  EXPECT_EQ(file->GetInt64(u"u", error), 4294967295LL);
  EXPECT_EQ(file->GetInt64(u"big", error), 9007199254740993LL);
  EXPECT_FALSE(error);
  EXPECT_EQ(file->GetLongInt(u"u", 0, error), 0);  // no 32-bit form
  EXPECT_TRUE(error);
  file->SetLongInt(u"x", 0, true, 1);
  EXPECT_EQ(Text(), "[{\"big\":9007199254740993,\"u\":4294967295,\"x\":1}]");
}

TEST_F(PrefFileTest, WriteHeaderStoresRevisionAndCount) {
  bool error = false;
  auto file = Open(error);
  file->WriteHeader(error);
  EXPECT_EQ(Text(), "[{\"com.brackwyn.settings.numDataTypes\":0,\"com.brackwyn.settings.revNum\":0}]");
}

TEST_F(PrefFileTest, IndexedValuesGrowTheirArrays) {
  bool error = false;
  auto file = Open(error);
  file->SetLongInt(u"two", 1, false, 10);
  file->SetLongInt(u"two", 2, false, 20);
  EXPECT_EQ(file->GetLongInt(u"two", 3, error), 0);
  EXPECT_FALSE(error);
  EXPECT_EQ(file->GetLongInt(u"missing", 1, error), 0);
  EXPECT_TRUE(error);

  file->SetLongInt(u"five", 5, false, 55);
  error = false;
  auto five = file->GetLongIntArray(u"five", error);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->Count(), 5);
  for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(five->Get(i), 0);
  EXPECT_EQ(five->Get(5), 55);

  TDictionaryPtr third = NewDictionaryPtr();
  SetDictionaryLongInt(third.get(), u"n", 3);
  file->SetObj(u"objs", 3, false, std::move(third));
  TDictionaryList objs = file->GetObjArray(u"objs", error);
  ASSERT_EQ(objs.size(), 3u);
  EXPECT_EQ(objs[0], nullptr);
  EXPECT_EQ(objs[1], nullptr);
  ASSERT_NE(objs[2], nullptr);

  file->SetString(u"strs", 2, false, "second");
  std::string text = "x";
  file->GetString(u"strs", 1, text, error);
  EXPECT_EQ(text, "");
  file->GetString(u"strs", 2, text, error);
  EXPECT_EQ(text, "second");
  EXPECT_FALSE(error);

  TDictionaryList counted;
  counted.push_back(NewDictionaryPtr());
  counted.push_back(NewDictionaryPtr());
  file->SetCountedObjArray(u"list", std::move(counted), false);
  EXPECT_EQ(file->GetLongInt(kSettingsNumDataTypesKey, 0, error), 2);
}

TEST_F(PrefFileTest, BooleansAreStoredAsNumbers) {
  bool error = false;
  {
    auto file = Open(error);
    file->SetBoolean(u"on", true, false);
    file->SetBoolean(u"off", false, true);
  }
  EXPECT_EQ(Text(), "[{\"off\":0,\"on\":1}]");
  WriteBytes(Path("test.apref"), "[{\"on\":2,\"off\":0}]");
  auto file = Open(error);
  EXPECT_TRUE(file->GetBoolean(u"on", error));
  EXPECT_FALSE(file->GetBoolean(u"off", error));
  EXPECT_FALSE(error);
  EXPECT_FALSE(file->GetBoolean(u"absent", error));
  EXPECT_TRUE(error);
}

TEST_F(PrefFileTest, UnchangedSaveLeavesTheFileAloneAndNoTemporaryFilesStay) {
  bool error = false;
  auto file = Open(error);
  file->SetLongInt(u"a", 0, true, 1);
  const TFileStamp first = GetFileStamp(Path("test.apref"));
  file->SetLongInt(u"a", 0, true, 1);
  EXPECT_TRUE(file->Save());
  EXPECT_EQ(GetFileStamp(Path("test.apref")), first);
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(Folder())) {
    if (entry.path().extension() != ".txt" && entry.is_regular_file()) ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(PrefFileTest, ChangesOnDiskAreReadAndUnsavedSetsSurviveTheReload) {
  bool error = false;
  auto file = Open(error);
  file->SetLongInt(u"shared", 0, true, 1);
  TDictionaryPtr handedOut = NewDictionaryPtr();
  SetDictionaryLongInt(handedOut.get(), u"v", 9);
  file->SetObj(u"obj", 0, true, std::move(handedOut));
  TDictionaryPtr copy = file->GetObj(u"obj", 0, error);
  file->SetLongInt(u"mine", 0, false, 42);  // not yet saved

  WriteAsOther("[{\"shared\":2,\"mine\":7,\"obj\":{\"v\":1}}]");
  EXPECT_EQ(file->GetLongInt(u"shared", 0, error), 2);
  EXPECT_EQ(file->GetLongInt(u"mine", 0, error), 42);
  // What was handed out before the reload is the caller's own copy.
  int32_t v = 0;
  EXPECT_TRUE(GetDictionaryLongIntOK(copy.get(), u"v", v));
  EXPECT_EQ(v, 9);
  EXPECT_FALSE(error);

  ASSERT_TRUE(file->Save());
  EXPECT_EQ(Text(), "[{\"mine\":42,\"obj\":{\"v\":1},\"shared\":2}]");
  // After the save the other writer's later changes win again.
  WriteAsOther("[{\"mine\":8}]");
  EXPECT_EQ(file->GetLongInt(u"mine", 0, error), 8);
}

TEST_F(PrefFileTest, SuspendedFilesNeitherSaveNorReload) {
  bool error = false;
  auto file = Open(error);
  file->SetLongInt(u"a", 0, true, 1);
  file->SetSaveSuspended(true);
  file->SetLongInt(u"a", 0, true, 2);
  EXPECT_EQ(Text(), "[{\"a\":1}]");
  WriteAsOther("[{\"a\":5}]");
  EXPECT_EQ(file->GetLongInt(u"a", 0, error), 2);
  file->SetSaveSuspended(false);
  EXPECT_EQ(file->GetLongInt(u"a", 0, error), 2);  // the unsaved set stays on top
  ASSERT_TRUE(file->Save());
  EXPECT_EQ(Text(), "[{\"a\":2}]");
}

TEST_F(PrefFileTest, GettersAndSettersMayRunOnSeveralThreads) {
  bool error = false;
  auto file = Open(error);
  auto work = [&file](int32_t base) {
    for (int32_t i = 0; i < 200; ++i) {
      bool e = false;
      file->SetLongInt(u"n" + AnsiToUStr(std::to_string(base + i % 5)), 0, i % 50 == 0, i);
      file->GetObjArray(u"absent", e);
      file->SetLongInt(u"shared", i % 7 + 1, false, base);
    }
  };
  std::thread a(work, 0);
  std::thread b(work, 100);
  a.join();
  b.join();
  EXPECT_TRUE(file->Save());
  auto shared = file->GetLongIntArray(u"shared", error);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->Count(), 7);
}

TEST_F(PrefFileTest, AFileThatCannotBeMadeIsAnError) {
  bool error = false;
  TNewSettingsFile file(Path("no/such/folder/test.apref"), error);
  EXPECT_TRUE(error);
  EXPECT_FALSE(file.HasKey(u"a"));
  EXPECT_TRUE(file.Save());  // nothing to write
  EXPECT_FALSE(fs::exists(Path("no")));
}

TEST_F(PrefFileTest, ListsOfDictionariesRoundTripThroughOneFile) {
  TDictionaryPtr first = NewDictionaryPtr();
  TDictionaryPtr second = NewDictionaryPtr();
  SetDictionaryLongInt(first.get(), u"n", 1);
  SetDictionaryUnicodeString(second.get(), u"s", u"zwei");
  const std::string path = Path("list.apref");
  TFileStamp stamp;
  ASSERT_TRUE(WriteSettingsJSON({first.get(), second.get()}, path, &stamp));
  EXPECT_EQ(ReadWholeFile(path), "[{\"n\":1},{\"s\":\"zwei\"}]");
  // The same content again leaves the file as it was.
  TFileStamp again;
  ASSERT_TRUE(WriteSettingsJSON({first.get(), second.get()}, path, &again));
  EXPECT_EQ(again, stamp);
  EXPECT_EQ(GetFileStamp(path), stamp);

  TDictionaryList dicts;
  ASSERT_TRUE(ReadSettingsJSON(path, dicts));
  ASSERT_EQ(dicts.size(), 2u);
  std::u16string text;
  EXPECT_TRUE(GetDictionaryUnicodeStringOK(dicts[1].get(), u"s", text));
  EXPECT_EQ(text, u"zwei");

  WriteBytes(path, "[{\"n\":");
  EXPECT_FALSE(ReadSettingsJSON(path, dicts));
  EXPECT_TRUE(dicts.empty());
  EXPECT_FALSE(ReadSettingsJSON(Path("absent.apref"), dicts));
  // A write into a folder that cannot be made fails and leaves nothing behind.
  WriteBytes(Path("blocker"), "file");
  EXPECT_FALSE(WriteSettingsJSON({first.get()}, Path("blocker/list.apref")));
}
