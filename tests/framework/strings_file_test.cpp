#include "framework/strings_file.h"

#include "platform/services/alerts.h"
#include "platform/files/file.h"
#include "platform/text/string_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

std::vector<std::pair<std::string, std::string>> Pairs(std::string_view text, bool* whole = nullptr) {
  std::vector<std::pair<std::string, std::string>> out;
  std::string error;
  const bool ok = ParseStringsText(
      text, [&](std::string_view k, std::string_view v) { out.emplace_back(k, v); }, error);
  if (whole != nullptr) *whole = ok;
  EXPECT_EQ(ok, error.empty());
  return out;
}

using PairList = std::vector<std::pair<std::string, std::string>>;

TEST(StringsFileSyntaxTest, PairsAsTheReaderSeesThem) {
  struct Case {
    const char* text;
    PairList want;
  };
  const Case cases[] = {
      {R"("a" = "b"; "c"="d";)", {{"a", "b"}, {"c", "d"}}},
      // An escaped quote does not end the text and keeps its backslash.
      {R"("k" = "a\"b";)", {{"k", R"(a\"b)"}}},
      // A text ending in an escaped backslash closes at its quote.
      {R"("k" = "C:\\"; "n" = "m";)", {{"k", R"(C:\\)"}, {"n", "m"}}},
      // A second value without a new key is a second entry under the key.
      {R"("k" = "one"; = "two";)", {{"k", "one"}, {"k", "two"}}},
      // A comment between "=" and the value clears the value mark.
      {R"("k" = /* note */ "x" = "y";)", {{"x", "y"}}},
      // A later key replaces a pending one; "//" is no comment.
      {R"("lost" "k" // = "v";)", {{"k", "v"}}},
      {R"(/* "a" = "b"; */ "c" = "")", {{"c", ""}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Pairs(c.text), c.want);
  }
}

TEST(StringsFileSyntaxTest, DamagedTextReportsAndKeepsWhatCameBefore) {
  for (const char* text : {R"("a" = "b"; "c" = "never closed)", R"("a" = "b"; /* open)"}) {
    SCOPED_TRACE(text);
    bool whole = true;
    EXPECT_EQ(Pairs(text, &whole), (PairList{{"a", "b"}}));
    EXPECT_FALSE(whole);
  }
}

TEST(StringsFileSyntaxTest, DecodesUtf8AndTakesStrayBytesAsTheirNumbers) {
  struct Case {
    std::string in;
    std::u16string want;
  };
  const Case cases[] = {
      {"abc", u"abc"},
      {"caf\xC3\xA9", u"caf\u00E9"},
      {"\xE2\x82\xAC", u"\u20AC"},
      // Four-byte sequences become one surrogate pair, not four characters.
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      // A lead byte without its continuation stands for itself, and the next
      // byte is not swallowed.
      {"\xC3" "A", u"\u00C3A"},
      {"x\xE2\x82", u"x\u00E2\u0082"},
      {"\xA9", u"\u00A9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(DecodeStringsFileText(c.in), c.want);
  }
}

TEST(StrResourceTest, FindsListStringsWithEscapesResolved) {
  TStrResource res;
  ASSERT_TRUE(res.LoadFromBytes(
      "/* lists */\n"
      "\"7500_1\" = \"first\";\n"
      "\"140_1\" = \"OK\";\n"
      "\"7500_43\" = \"C:\\\\Temp is 100%% full\";\n"  // two backslashes in the file
      "\"140_2\" = \"Cancel\";\n"
      "\"nounderscore\" = \"skipped\";\n"
      "\"7500_2\" = \"say \\\"hi\\\"\";\n"
      "\"7500_3\" = \"\";\n"));
  struct Case {
    int16_t list, index;
    bool found;
    std::string text;
  };
  const Case cases[] = {
      {7500, 1, true, "first"},       {140, 1, true, "OK"},
      {140, 2, true, "Cancel"},       {7500, 43, true, "C:\\Temp is 100% full"},
      {7500, 2, true, "say \\\"hi\\\""}, {7500, 3, true, ""},
      {7500, 4, false, ""},           {141, 1, false, ""},
      {0, 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.list) + "_" + std::to_string(c.index));
    std::string text = "stale";
    bool found = !c.found;
    res.FindListString(c.list, c.index, text, found);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(text, c.text);
  }
}

TEST(StrResourceTest, BufferGrowsPastItsStepsAndKeepsEveryText) {
  std::string file;
  std::vector<std::string> texts;
  std::mt19937 rng(7);
  for (int i = 1; i <= 400; ++i) {
    std::string t(static_cast<size_t>(rng() % 120), static_cast<char>('a' + i % 26));
    if (i == 200) t.assign(25000, 'L');  // larger than one growth step
    texts.push_back(t);
    file += "\"" + std::to_string(100 + i % 3) + "_" + std::to_string(i) + "\" = \"" + t + "\";\n";
  }
  TStrResource res;
  ASSERT_TRUE(res.LoadFromBytes(file));
  for (int i = 1; i <= 400; ++i) {
    std::string text;
    bool found = false;
    res.FindListString(static_cast<int16_t>(100 + i % 3), static_cast<int16_t>(i), text, found);
    ASSERT_TRUE(found) << i;
    ASSERT_EQ(text, texts[static_cast<size_t>(i) - 1]) << i;
  }
}

TEST(StringsTableTest, FindKeyAnswersPlaceOrInsertionPoint) {
  TStrings table;
  int32_t pos = 0;
  EXPECT_FALSE(table.FindKey(u"a", pos));
  EXPECT_EQ(pos, 1);
  table.AddEntry(u"d", u"D");
  table.AddEntry(u"b", u"B");
  struct Case {
    const char16_t* key;
    bool found;
    int32_t pos;
  };
  const Case cases[] = {{u"a", false, 1}, {u"b", true, 1}, {u"c", false, 2},
                        {u"d", true, 2},  {u"e", false, 3}, {u"B", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key, c.key + 1));
    EXPECT_EQ(table.FindKey(c.key, pos), c.found);
    EXPECT_EQ(pos, c.pos);
  }
}

TEST(StringsTableTest, LocalizeAndUnlocalize) {
  TStrings table;
  ASSERT_TRUE(table.LoadStringsFromBytes(
      "\"Open\" = \"Ouvrir\";\n\"Close\" = \"Fermer\";\n\"Quote\" = \"a\\\"b\";\n"
      "\"Smile\" = \"\xF0\x9F\x98\x80\";\n\"Twice\" = \"one\"; = \"two\";"));
  ASSERT_EQ(table.fKeys.size(), 6u);
  EXPECT_TRUE(std::is_sorted(table.fKeys.begin(), table.fKeys.end()));

  std::u16string out = u"untouched";
  bool found = false;
  table.Localize(u"Open", out, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(out, u"Ouvrir");
  table.Localize(u"Quote", out, found);
  EXPECT_EQ(out, u"a\\\"b");
  table.Localize(u"Smile", out, found);
  EXPECT_EQ(out, u"\U0001F600");
  table.Localize(u"Twice", out, found);
  EXPECT_TRUE(found);
  EXPECT_TRUE(out == u"one" || out == u"two");

  out = u"untouched";
  table.Localize(u"open", out, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(out, u"untouched");

  std::u16string key;
  table.Unlocalize(u"Fermer", key, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(key, u"Close");
  table.Unlocalize(u"Close", key, found);
  EXPECT_FALSE(found);
}

TEST(StringsTableTest, DumbAndBaseTables) {
  TDumbStrings dumb;
  TProtoStrings base;
  std::u16string out;
  bool found = false;
  dumb.Localize(u"Menu", out, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(out, u"Menu");
  dumb.Unlocalize(u"", out, found);
  EXPECT_FALSE(found);
  base.Localize(u"Menu", out, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(out, u"");
  EXPECT_EQ(base.fLoadedLanguage, kNoStringsLoaded);
}

class ResourcesFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fDir = fs::temp_directory_path() /
           ("qvn_strings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(fDir);
    fs::create_directories(fDir / "fr.lproj");
    fs::create_directories(fDir / "de.lproj");
    Write("fr.lproj/General.strings", "\"Bible\" = \"Bible (fr)\";");
    Write("fr.lproj/Controls.strings", "\"OK\" = \"D'accord\";");
    Write("de.lproj/General.strings", "\"Bible\" = \"Bibel\";");
    Write("Lists.strings", "\"10000_1\" = \"internal\";");
    SetStringsResourcesFolder(fDir.string());
  }
  void TearDown() override {
    SetStringsResourcesFolder("");
    fs::remove_all(fDir);
  }
  void Write(const std::string& rel, const std::string& text) {
    std::ofstream(fDir / rel, std::ios::binary) << text;
  }
  fs::path fDir;
};

TEST_F(ResourcesFolderTest, TablesLoadTheFileOfTheirKindAndLanguage) {
  TStrings table;
  std::u16string out;
  bool found = false;
  table.LoadLanguage("fr", 1);
  EXPECT_EQ(table.fLoadedLanguage, "fr");
  table.Localize(u"Bible", out, found);
  EXPECT_EQ(out, u"Bible (fr)");

  // The same language again keeps the table; another one reloads it.
  table.fValues[0] = u"kept";
  table.LoadLanguage("fr", 1);
  table.Localize(u"Bible", out, found);
  EXPECT_EQ(out, u"kept");
  table.LoadLanguage("de", 1);
  table.Localize(u"Bible", out, found);
  EXPECT_EQ(out, u"Bibel");

  // A language without the file gives an empty table, not an error box.
  table.LoadLanguage("it", 1);
  EXPECT_TRUE(table.fKeys.empty());
  EXPECT_FALSE(table.fLoadError.empty());

  // A kind without a file empties the table and keeps the language.
  table.LoadLanguage("fr", 1);
  table.LoadLanguage("de", 13);
  EXPECT_TRUE(table.fKeys.empty());
  EXPECT_EQ(table.fLoadedLanguage, "fr");

  std::unique_ptr<TStrings> controls(TStrings::CreateForLanguage("fr", "Controls.strings"));
  controls->Localize(u"OK", out, found);
  EXPECT_EQ(out, u"D'accord");

  TStrResource lists("Lists.strings");
  std::string text;
  lists.FindListString(10000, 1, text, found);
  EXPECT_EQ(text, "internal");
  TStrResource missing("Missing.strings");
  EXPECT_FALSE(missing.fLoadError.empty());
}

TEST_F(ResourcesFolderTest, NamesThatWouldLeaveTheFolderAreRefused) {
  Write("secret.strings", "\"Bible\" = \"leaked\";");
  for (const char* language : {"..", "../fr", "fr/..", "a\\b"}) {
    SCOPED_TRACE(language);
    EXPECT_EQ(ResourceFilePath(language, "General.strings"), "");
  }
  EXPECT_EQ(ResourceFilePath("", "../secret.strings"), "");
  EXPECT_EQ(ResourceFilePath("fr", "General.strings"), (fDir / "fr.lproj" / "General.strings").string());
  TStrings table;
  table.LoadStrings("fr.lproj/..", "secret.strings");
  EXPECT_TRUE(table.fKeys.empty());
}

TEST_F(ResourcesFolderTest, ResourceFilesOpenAsFileObjects) {
  TFile* file = OpenResourceFile("fr", "General.strings");
  ASSERT_NE(file, nullptr);
  int64_t size = 0;
  std::string bytes;
  ReadWholeResourceFile(file, size, bytes);
  EXPECT_EQ(bytes, "\"Bible\" = \"Bible (fr)\";");
  EXPECT_EQ(size, static_cast<int64_t>(bytes.size()));
  DisposeTFile(file);
  EXPECT_EQ(OpenResourceFile("fr", "Missing.strings"), nullptr);
  EXPECT_EQ(OpenResourceFile("..", "Lists.strings"), nullptr);
  ReadWholeResourceFile(nullptr, size, bytes);
  EXPECT_EQ(size, 0);
}

TEST_F(ResourcesFolderTest, StartUpMakesTheListsAndTables) {
  Write("MyLocalizable.strings", "\"7500_1\" = \"Open %@?\";");
  Write("Internal.strings", "\"14000_1\" = \"index.htm\";");
  StartStringResources("fr");
  EXPECT_EQ(gInterfaceLanguage, "fr");
  std::u16string text;
  GetListStringWith3Params(kStringsGeneral, 7500, 1, u"Bible", u"", u"", text);
  EXPECT_EQ(text, u"Open Bible?");
  GetListString(14000, 1, text);
  EXPECT_EQ(text, u"index.htm");
  LocalizeStringForLanguage(u"Bible", "fr", kStringsGeneral, text);
  EXPECT_EQ(text, u"Bible (fr)");
  LocalizeStringForLanguage(u"Bible", "de", kStringsGeneral, text);  // loaded on demand
  EXPECT_EQ(text, u"Bibel");
  EXPECT_NE(dynamic_cast<TStrings*>(gCurrentStrings[kStringsTopics]), nullptr);

  StartStringResources("en");
  EXPECT_NE(dynamic_cast<TDumbStrings*>(gCurrentStrings[kStringsTopics]), nullptr);
  EXPECT_NE(dynamic_cast<TStrings*>(gCurrentStrings[kStringsGeneral]), nullptr);
  EXPECT_NE(gCurrentStrings[kStringsModuleNames], nullptr);
  EXPECT_EQ(gCurrentStrings[kStringsNoTable], nullptr);
  StopStringResources();
  EXPECT_EQ(gLocalizableStrResource, nullptr);
  gInterfaceLanguage = "en";
}

// The lists shipped with the program parse cleanly and hold what the
// alert code asks for.
TEST(ShippedStringsTest, ListFilesParseAndHoldTheAlertTexts) {
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TStrResource localizable("MyLocalizable.strings");
  TStrResource internal("Internal.strings");
  EXPECT_EQ(localizable.fLoadError, "");
  EXPECT_EQ(internal.fLoadError, "");
  std::string text;
  bool found = false;
  localizable.FindListString(140, 1, text, found);
  EXPECT_EQ(text, "OK");
  for (int16_t index : {16, 17, 18, 19, 30, 32, 35, 37, 38, 39, 44, 47}) {
    localizable.FindListString(7008, index, text, found);
    EXPECT_TRUE(found && !text.empty()) << "7008_" << index;
    EXPECT_EQ(text.find('\\'), std::string::npos) << "7008_" << index;
  }
  for (int16_t index = 1; index <= 53; ++index) {
    localizable.FindListString(140, index, text, found);
    EXPECT_TRUE(found && !text.empty()) << "140_" << index;
  }
  for (const char* name : {"General.strings", "Controls.strings", "Menus.strings", "Help.strings",
                           "Atlas.strings", "Timeline.strings", "Tutorials.strings"}) {
    TStrings table;
    table.LoadStrings("en", name);
    EXPECT_EQ(table.fLoadError, "") << name;
  }
  SetStringsResourcesFolder("");
}

}  // namespace
