#include "platform/text/string_lists.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "support/string_list_fakes.h"

namespace {

// A table that counts loads and also answers keys of texts.
class TLoadingStrings : public TMapStrings {
 public:
  void LoadLanguage(const std::string& language, int16_t kind) override {
    fLoads.emplace_back(language, kind);
    fLoadedLanguage = language;
  }
  void Unlocalize(const std::u16string& text, std::u16string& key, bool& found) override {
    found = false;
    for (const auto& [k, v] : fMap) {
      if (v == text) {
        key = k;
        found = true;
        return;
      }
    }
  }
  std::vector<std::pair<std::string, int16_t>> fLoads;
};

class StringListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fLocal.fTexts[{9999, 1}] = "localizable";
    fLocal.fTexts[{140, 1}] = "OK";
    fLocal.fTexts[{7500, 1}] = "caf\xC3\xA9";
    fLocal.fTexts[{7500, 2}] = "Smile \xF0\x9F\x98\x80";
    fInternal.fTexts[{10000, 1}] = "internal";
    gLocalizableStrResource = &fLocal;
    gInternalStrResource = &fInternal;
    for (int16_t kind = 1; kind <= kLastStringsKind; ++kind) {
      if (kind != kStringsNoTable) gCurrentStrings[kind] = &fCurrent[kind];
    }
    for (int16_t kind = 1; kind <= kLastOtherLanguageKind; ++kind) gOtherStrings[kind] = &fOther[kind];
    fCurrent[kStringsGeneral].fMap[u"OK"] = u"D'accord";
    fCurrent[kStringsGeneral].fMap[u"caf\u00E9"] = u"Caf\u00E9 \u0152";
    fCurrent[kStringsControls].fMap[u"Open"] = u"\u0160ifra";  // no MacRoman form for U+0160
    fOther[kStringsGeneral].fMap[u"OK"] = u"Gut";
    gInterfaceLanguage = "fr";
  }
  void TearDown() override {
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
    for (auto& t : gCurrentStrings) t = nullptr;
    for (auto& t : gOtherStrings) t = nullptr;
    gInterfaceLanguage = "en";
  }
  TMapStrResource fLocal, fInternal;
  TLoadingStrings fCurrent[kLastStringsKind + 1];
  TLoadingStrings fOther[kLastOtherLanguageKind + 1];
};

TEST_F(StringListsTest, ListNumbersChooseTheResource) {
  struct Case {
    int16_t list, index;
    bool found;
    const char* text;
  };
  const Case cases[] = {{9999, 1, true, "localizable"}, {10000, 1, true, "internal"},
                        {10000, 2, false, ""},          {140, 2, false, ""},
                        {9999, 0, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.list) + "_" + std::to_string(c.index));
    bool found = !c.found;
    std::string text = "stale";
    GetListStringUTF8(c.list, c.index, found, text);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(text, c.text);
    std::u16string utext = u"stale";
    GetListString(c.list, c.index, utext);
    EXPECT_EQ(utext.empty(), !c.found);
  }
}

TEST_F(StringListsTest, TextFormsConvertTheStoredUtf8) {
  std::u16string u;
  GetListString(7500, 1, u);
  EXPECT_EQ(u, u"caf\u00E9");
  GetListString(7500, 2, u);
  EXPECT_EQ(u, u"Smile \U0001F600");
  std::string mac;
  GetListStringMac(7500, 1, mac);
  EXPECT_EQ(mac, "caf\x8E");
  GetListStringMac(7500, 2, mac);
  EXPECT_EQ(mac, "Smile ");  // no MacRoman form for the emoji
}

TEST_F(StringListsTest, TablesOfTheCurrentAndOtherLanguages) {
  EXPECT_EQ(GetStringsTable(kStringsGeneral, "fr"), &fCurrent[kStringsGeneral]);
  EXPECT_EQ(GetStringsTable(kStringsModuleNames, "fr"), &fCurrent[kStringsModuleNames]);
  EXPECT_EQ(GetStringsTable(kStringsNoTable, "fr"), nullptr);
  EXPECT_EQ(GetStringsTable(15, "fr"), nullptr);
  EXPECT_TRUE(fCurrent[kStringsGeneral].fLoads.empty());  // current tables never reload

  EXPECT_EQ(GetStringsTable(kStringsTutorials, "de"), &fOther[kStringsTutorials]);
  ASSERT_EQ(fOther[kStringsTutorials].fLoads.size(), 1u);
  EXPECT_EQ(fOther[kStringsTutorials].fLoads[0], (std::pair<std::string, int16_t>{"de", 7}));
  for (int16_t kind : {8, 9, 10, 11, 12, 13, 14}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(GetStringsTable(kind, "de"), nullptr);
  }
}

TEST_F(StringListsTest, TranslationsFallBackToTheKey) {
  struct Case {
    const char* language;
    const char16_t* key;
    int16_t kind;
    const char16_t* want;
  };
  const Case cases[] = {
      {"fr", u"OK", kStringsGeneral, u"D'accord"},
      {"fr", u"OK", kStringsNoTable, u"OK"},
      {"fr", u"OK", 99, u"OK"},
      {"fr", u"Unknown", kStringsGeneral, u"Unknown"},
      {"de", u"OK", kStringsGeneral, u"Gut"},
      {"de", u"OK", kStringsOutlines, u"OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    std::u16string result;
    LocalizeStringForLanguage(c.key, c.language, c.kind, result);
    EXPECT_EQ(result, c.want);
  }
  std::u16string same = u"OK";
  LocalizeString(same, kStringsGeneral, same);
  EXPECT_EQ(same, u"D'accord");

  std::string mac;
  LocalizeStringMac("caf\x8E", kStringsGeneral, mac);
  EXPECT_EQ(mac, "Caf\x8E \xCE");
  std::u16string fromMac;
  LocalizeStringFromMac("caf\x8E", kStringsGeneral, fromMac);
  EXPECT_EQ(fromMac, u"Caf\u00E9 \u0152");
}

TEST_F(StringListsTest, UnlocalizeGivesTheKeyOrNothing) {
  std::u16string key = u"stale";
  UnlocalizeString(u"D'accord", "fr", kStringsGeneral, key);
  EXPECT_EQ(key, u"OK");
  UnlocalizeString(u"not a translation", "fr", kStringsGeneral, key);
  EXPECT_EQ(key, u"");
  key = u"stale";
  UnlocalizeString(u"OK", "fr", kStringsNoTable, key);
  EXPECT_EQ(key, u"");
}

TEST_F(StringListsTest, LocalizedListStrings) {
  std::u16string u;
  GetLocalizedListString(kStringsGeneral, 140, 1, u);
  EXPECT_EQ(u, u"D'accord");
  std::string mac = "stale";
  const int before = fCurrent[kStringsGeneral].fLookups;
  GetLocalizedListStringMac(kStringsGeneral, 140, 99, mac);
  EXPECT_EQ(mac, "");
  EXPECT_EQ(fCurrent[kStringsGeneral].fLookups, before);  // no table asked for nothing
  GetLocalizedListStringMac(kStringsGeneral, 7500, 1, mac);
  EXPECT_EQ(mac, "Caf\x8E \xCE");
}

TEST(StringListsNoResourcesTest, BaseResourceAndTableAnswerNotFound) {
  TProtoStrResource base;
  std::string text = "stale";
  bool found = true;
  base.FindListString(7500, 1, text, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(text, "");
  TProtoStrings table;
  std::u16string out = u"stale";
  table.Unlocalize(u"x", out, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(out, u"");
  // Before start-up made the resources nothing is found, and nothing crashes.
  GetListStringUTF8(7500, 1, found, text);
  EXPECT_FALSE(found);
}

TEST(StringListsConversionTest, CanConvertToMacRoman) {
  struct Case {
    const char16_t* text;
    bool want;
  };
  const Case cases[] = {{u"", true},          {u"plain", true},     {u"caf\u00E9", true},
                        {u"\u03A9", true},    {u"ab\u0160", false}, {u"\u0160ab", false},
                        {u"x\U0001F600", false}, {u"\u00FF\u02C7", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.text)));
    EXPECT_EQ(CanConvertToMacRoman(c.text), c.want);
  }
  EXPECT_TRUE(CanConvertAnsiToMacRoman("caf\xC3\xA9"));
  EXPECT_FALSE(CanConvertAnsiToMacRoman("\xC5\xA0"));
}

TEST(StringListsLocaleTest, LanguageCodesOfLocales) {
  struct Case {
    uint32_t lcid;
    const char* code;
  };
  const Case cases[] = {{0x0416, "pt"}, {0x0816, "pt"},      {0x0404, "zh-Hans"},
                        {0x0804, "zh-Hans"}, {0x0411, "en"}, {0x0407, "de"},
                        {0x0C0A, "es"}, {0x040C, "fr"},      {0x0410, "it"},
                        {0x0405, "cs"}, {0x0409, "en"},      {0, "en"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lcid);
    std::string code;
    GetLanguageCodeForLocale(c.lcid, code);
    EXPECT_EQ(code, c.code);
  }
  struct NameCase {
    const char* name;
    const char* code;
  };
  const NameCase names[] = {{"pt_BR.UTF-8", "pt"}, {"zh_TW.UTF-8", "zh-Hans"}, {"de_CH", "de"},
                            {"ja_JP.UTF-8", "en"}, {"C", "en"}, {"C.UTF-8", "en"}, {"", "en"},
                            {"fr_FR@euro", "fr"}};
  for (const NameCase& c : names) {
    SCOPED_TRACE(c.name);
    std::string code;
    GetLanguageCodeForLocale(LocaleIDForLocaleName(c.name), code);
    EXPECT_EQ(code, c.code);
  }
  uint32_t thread = 0, system = 0, user = 0;
  GetLocaleIDs(thread, system, user);
  EXPECT_NE(user, 0u);
  EXPECT_EQ(thread, user);
}

}  // namespace
