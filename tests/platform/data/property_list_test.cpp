#include "platform/data/property_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"

namespace fs = std::filesystem;

namespace {

// Frees a parsed array of dictionaries with everything they hold.
void FreeDicts(TObjectArray*& dicts) {
  if (dicts == nullptr) return;
  for (int32_t i = 1; i <= dicts->Count(); ++i) {
    auto* d = dynamic_cast<TDictionary*>(dicts->Get(i));
    FreeDictionaryAndContents(d);
  }
  delete dicts;
  dicts = nullptr;
}

struct TDictHolder {
  TDictionary* d = nullptr;
  TDictHolder() { NewDictionary(d); }
  ~TDictHolder() { FreeDictionaryAndContents(d); }
};

TEST(JSONWritingTest, ValuesTakeTheirJSONForms) {
  TDictHolder h;
  TDictionary* d = h.d;
  SetDictionaryBoolean(d, u"a", true);
  SetDictionaryLongInt(d, u"b", 7);
  SetDictionaryDouble(d, u"c", 2.5);
  SetDictionaryUInt(d, u"d", 4000000000u);
  SetDictionaryInt64(d, u"e", -(int64_t{1} << 40));
  SetDictionaryString(d, u"f", "caf\x8E");            // MacRoman
  SetDictionaryUnicodeString(d, u"g", u"\u03B1\u03B2");
  const uint8_t bytes[] = {0x01, 0xAB, 0xFF};
  SetDictionaryData(d, u"h", bytes, 3);
  auto* strs = new TStrArray();
  strs->Add("plain");
  strs->Add("caf\xC3\xA9");  // UTF-8 stays
  strs->Add("\x8E");        // an old 8-bit text becomes UTF-8
  SetDictionaryObject(d, u"i", strs);
  auto* nums = new TLongIntArray();
  nums->Add(-1);
  nums->Add(2);
  SetDictionaryIntArrayRef(d, u"j", nums);
  TDictionary* sub = nullptr;
  NewDictionary(sub);
  SetDictionaryLongInt(sub, u"x", 1);
  SetDictionarySubDictionary(d, u"k", sub);
  EXPECT_EQ(DictToJSONText(d),
            "{\"a\":1,\"b\":7,\"c\":2.5,\"d\":4000000000,\"e\":-1099511627776,"
            "\"f\":\"caf\xC3\xA9\",\"g\":\"\xCE\xB1\xCE\xB2\",\"h\":{\"JSON.Data\":\"01ABFF\"},"
            "\"i\":[\"plain\",\"caf\xC3\xA9\",\"\xC3\xA9\"],\"j\":[-1,2],\"k\":{\"x\":1}}");
}

TEST(JSONWritingTest, ArrayOfDictionariesOnOneLine) {
  auto* dicts = new TObjectArray();
  for (int i = 0; i < 2; ++i) {
    TDictionary* d = nullptr;
    NewDictionary(d);
    SetDictionaryBoolean(d, u"a", true);
    SetDictionaryLongInt(d, u"b", 7);
    dicts->Add(d);
  }
  std::string text = "unchanged";
  DictArrayToJSONText(nullptr, false, text);
  EXPECT_EQ(text, "unchanged");
  DictArrayToJSONText(dicts, false, text);
  EXPECT_EQ(text, "[{\"a\":1,\"b\":7},{\"a\":1,\"b\":7}]");
  FreeDicts(dicts);
}

TEST(JSONReadingTest, ValuesReadBackWithTheirRange) {
  TObjectArray* dicts = nullptr;
  std::string error;
  ASSERT_TRUE(ParseJSONToDictionaries(
      R"({"t":true,"f":false,"n":null,"i":-7,"big":6000000000,"neg":-6000000000,)"
      R"("u":18446744073709551615,"d":0.25,"s":"caf\u00e9","data":{"JSON.Data":"01ABFF"},)"
      R"("sub":{"x":1},"strs":["a","b"],"nums":[1,2,true],"mixed":["a",{"y":2},3],"empty":[],)"
      R"("bools":[null,null]})",
      dicts, error))
      << error;
  ASSERT_EQ(dicts->Count(), 1);
  auto* d = dynamic_cast<TDictionary*>(dicts->Get(1));
  ASSERT_NE(d, nullptr);

  bool b = false;
  EXPECT_TRUE(GetDictionaryBooleanOK(d, u"t", b) && b);
  EXPECT_TRUE(GetDictionaryBooleanOK(d, u"f", b) && !b);
  int32_t size = -1;
  EXPECT_TRUE(GetDictionaryDataSizeOK(d, u"n", size));  // null keeps its key
  EXPECT_EQ(size, 0);
  int32_t i = 0;
  EXPECT_TRUE(GetDictionaryLongIntOK(d, u"i", i));
  EXPECT_EQ(i, -7);
  int64_t wide = 0;
  EXPECT_TRUE(GetDictionaryInt64OK(d, u"big", wide));
  EXPECT_EQ(wide, 6000000000);
  EXPECT_TRUE(GetDictionaryInt64OK(d, u"neg", wide));
  EXPECT_EQ(wide, -6000000000);
  double dbl = 0;
  EXPECT_TRUE(GetDictionaryDoubleOK(d, u"u", dbl));
  EXPECT_DOUBLE_EQ(dbl, 18446744073709551615.0);
  EXPECT_TRUE(GetDictionaryDoubleOK(d, u"d", dbl));
  EXPECT_EQ(dbl, 0.25);
  std::u16string us;
  EXPECT_TRUE(GetDictionaryUnicodeStringOK(d, u"s", us));
  EXPECT_EQ(us, u"caf\u00E9");
  uint8_t bytes[3] = {};
  EXPECT_TRUE(GetDictionaryDataSizeOK(d, u"data", size));
  EXPECT_EQ(size, 3);
  EXPECT_TRUE(GetDictionaryDataOK(d, u"data", bytes));
  EXPECT_EQ(bytes[0], 0x01);
  EXPECT_EQ(bytes[1], 0xAB);
  EXPECT_EQ(bytes[2], 0xFF);
  TDictionary* sub = nullptr;
  EXPECT_TRUE(GetDictionarySubDictionaryOK(d, u"sub", sub));
  EXPECT_TRUE(GetDictionaryLongIntOK(sub, u"x", i) && i == 1);

  int32_t kind = 0;
  TObj* obj = nullptr;
  EXPECT_TRUE(GetDictionaryDataKindOK(d, u"strs", kind));
  EXPECT_EQ(kind, kDictDataStrArray);
  ASSERT_TRUE(GetDictionaryObjectOK(d, u"strs", obj));
  auto* strs = dynamic_cast<TStrArray*>(obj);
  ASSERT_NE(strs, nullptr);
  EXPECT_EQ(strs->Count(), 2);
  TLongIntArray* nums = nullptr;
  ASSERT_TRUE(GetDictionaryIntArrayRefOK(d, u"nums", nums));
  EXPECT_EQ(nums->Count(), 3);
  EXPECT_EQ(nums->Get(3), 1);
  TObjectArray* mixed = nullptr;
  ASSERT_TRUE(GetDictionaryDictArrayOK(d, u"mixed", mixed));
  ASSERT_EQ(mixed->Count(), 1);  // only the object
  EXPECT_NE(dynamic_cast<TDictionary*>(mixed->Get(1)), nullptr);
  ASSERT_TRUE(GetDictionaryObjectOK(d, u"empty", obj));
  ASSERT_NE(dynamic_cast<TStrArray*>(obj), nullptr);
  EXPECT_EQ(dynamic_cast<TStrArray*>(obj)->Count(), 0);
  EXPECT_EQ(FindDictionaryValue(d, u"bools"), nullptr);  // nothing to make of nulls
  FreeDicts(dicts);
}

TEST(JSONReadingTest, TopLevelFormsAndErrors) {
  TObjectArray* dicts = nullptr;
  std::string error;
  ASSERT_TRUE(ParseJSONToDictionaries(R"([{"a":1},"x",3,[{"lost":1}],{"b":2}])", dicts, error));
  ASSERT_EQ(dicts->Count(), 2);
  int32_t n = 0;
  EXPECT_TRUE(GetDictionaryLongIntOK(dynamic_cast<TDictionary*>(dicts->Get(2)), u"b", n));
  EXPECT_EQ(n, 2);
  FreeDicts(dicts);

  TObjectArray* kept = new TObjectArray();
  dicts = kept;
  for (const std::string& bad : {std::string("{\"a\":"), std::string("not json"), std::string("\"text\""),
                                std::string(5000, '[') + std::string(5000, ']')}) {
    SCOPED_TRACE(bad.substr(0, 20));
    EXPECT_FALSE(ParseJSONToDictionaries(bad, dicts, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(dicts, kept);
  }
  delete kept;
}

TEST(JSONReadingTest, RoundTripKeepsValues) {
  TDictHolder h;
  SetDictionaryBoolean(h.d, u"flag", true);
  SetDictionaryInt64(h.d, u"when", int64_t{1} << 50);
  SetDictionaryString(h.d, u"name", "G\x8Enesis");
  auto* list = new TObjectArray();
  TDictionary* item = nullptr;
  NewDictionary(item);
  SetDictionaryUnicodeString(item, u"t", u"\U0001F600");
  list->Add(item);
  SetDictionaryDictArray(h.d, u"items", list);
  const std::string text = DictToJSONText(h.d);
  TObjectArray* dicts = nullptr;
  std::string error;
  ASSERT_TRUE(ParseJSONToDictionaries(text, dicts, error));
  auto* back = dynamic_cast<TDictionary*>(dicts->Get(1));
  EXPECT_EQ(DictToJSONText(back), text);
  bool flag = false;
  EXPECT_TRUE(GetDictionaryBooleanOK(back, u"flag", flag) && flag);
  std::string mac;
  EXPECT_TRUE(GetDictionaryStringOK(back, u"name", mac));
  EXPECT_EQ(mac, "G\x8Enesis");
  FreeDicts(dicts);
}

class PlistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fDir = fs::temp_directory_path() /
           (std::string("qvn_plist_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(fDir);
    fs::create_directories(fDir);
  }
  void TearDown() override { fs::remove_all(fDir); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(fDir / name, std::ios::binary) << text;
  }
  fs::path fDir;
};

TEST_F(PlistTest, ModuleFolderInfo) {
  fs::copy_file(fs::path(QVN_FIXTURES_DIR) / "platform" / "module_info.plist", fDir / "Info.plist");
  TFile folder;
  folder.fFolderPath = UStrFromNativePath(fDir.string());
  folder.fIsFolder = true;
  TDictionary* d = ReadModuleInfoPlist(&folder);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Count(), 4);  // name, version, languages, large count; not the Boolean or date
  std::string mac;
  EXPECT_TRUE(GetDictionaryStringOK(d, u"CFBundleName", mac));
  EXPECT_EQ(mac, "Caf\x8E Commentary");
  int32_t n = 0;
  EXPECT_TRUE(GetDictionaryLongIntOK(d, u"ModuleVersion", n));
  EXPECT_EQ(n, 42);
  int64_t wide = 0;
  EXPECT_TRUE(GetDictionaryInt64OK(d, u"LargeCount", wide));
  EXPECT_EQ(wide, 6000000000);
  TObj* obj = nullptr;
  ASSERT_TRUE(GetDictionaryObjectOK(d, u"Languages", obj));
  auto* langs = dynamic_cast<TStrArray*>(obj);
  ASSERT_NE(langs, nullptr);
  ASSERT_EQ(langs->Count(), 3);
  EXPECT_EQ(langs->GetItem(2), "");
  FreeDictionaryAndContents(d);

  // ExtraInfo.plist goes first.
  Write("ExtraInfo.plist",
        "<plist><dict><key>Extra</key><string>yes</string></dict></plist>");
  d = ReadModuleInfoPlistAt(fDir.string());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Count(), 1);
  FreeDictionaryAndContents(d);
}

TEST_F(PlistTest, TextsMacRomanCannotHoldAreKept) {
  Write("Info.plist",
        "<plist><dict>"
        "<key>Latin</key><string>Caf\xC3\xA9</string>"
        "<key>Greek</key><string>\xE1\xBC\x98\xCE\xBD \xE1\xBC\x80\xCF\x81\xCF\x87\xE1\xBF\x87</string>"
        "<key>Hebrew</key><string>\xD7\x91\xD7\xA8\xD7\x90\xD7\xA9\xD7\x99\xD7\xAA</string>"
        "</dict></plist>");
  TDictionary* d = ReadModuleInfoPlistAt(fDir.string());
  ASSERT_NE(d, nullptr);
  std::string mac;
  EXPECT_TRUE(GetDictionaryStringOK(d, u"Latin", mac));
  EXPECT_EQ(mac, "Caf\x8E");
  std::u16string wide;
  EXPECT_TRUE(GetDictionaryUnicodeStringOK(d, u"Greek", wide));
  EXPECT_EQ(wide, u"\u1F18\u03BD \u1F00\u03C1\u03C7\u1FC7");
  EXPECT_TRUE(GetDictionaryUnicodeStringOK(d, u"Hebrew", wide));
  EXPECT_EQ(wide, u"\u05D1\u05E8\u05D0\u05E9\u05D9\u05EA");
  FreeDictionaryAndContents(d);
}

TEST_F(PlistTest, EachValueBelongsToTheKeyJustBeforeIt) {
  struct Case {
    const char* name;
    const char* body;
    std::vector<std::pair<std::u16string, int32_t>> numbers;  // what must be there
    int32_t count;
  };
  const Case cases[] = {
      {"real, then an empty key",
       "<key>a</key><real>1.5</real><key></key><integer>7</integer><key>b</key><integer>2</integer>",
       {{u"b", 2}}, 1},
      {"date, then a value without key",
       "<key>a</key><date>2020-01-01T00:00:00Z</date><integer>7</integer>"
       "<key>b</key><integer>2</integer>",
       {{u"b", 2}}, 1},
      {"a key after an ignored key",
       "<key></key><key>a</key><integer>3</integer>", {{u"a", 3}}, 1},
      {"integers that are not wholly decimal",
       "<key>a</key><integer>12abc</integer><key>b</key><integer>0x1F</integer>"
       "<key>c</key><integer> -45 </integer><key>d</key><integer>+6</integer>"
       "<key>e</key><integer>-</integer>",
       {{u"c", -45}, {u"d", 6}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("Info.plist", std::string("<plist><dict>") + c.body + "</dict></plist>");
    TDictionary* d = ReadModuleInfoPlistAt(fDir.string());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Count(), c.count);
    for (const auto& [key, want] : c.numbers) {
      int32_t n = 0;
      EXPECT_TRUE(GetDictionaryLongIntOK(d, key, n));
      EXPECT_EQ(n, want);
    }
    FreeDictionaryAndContents(d);
  }
}

TEST_F(PlistTest, NothingUsableGivesNil) {
  EXPECT_EQ(ReadModuleInfoPlistAt(fDir.string()), nullptr);  // no file
  EXPECT_EQ(ReadModuleInfoPlistAt(""), nullptr);
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"key then true", "<plist><dict><key>a</key><true/></dict></plist>"},
      {"damaged", "<plist><dict><key>a</key><string>x</dict>"},
      {"not a dict", "<plist><array><string>x</string></array></plist>"},
      {"empty", ""},
      {"value without key", "<plist><dict><string>x</string></dict></plist>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("Info.plist", c.text);
    EXPECT_EQ(ReadModuleInfoPlistAt(fDir.string()), nullptr);
  }
  std::string error;
  EXPECT_EQ(ParsePlistText("<plist><dict>", error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
