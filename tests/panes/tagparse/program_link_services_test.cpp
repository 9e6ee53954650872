// The word index of look-up links: the key entry table's headwords and lines,
// and the choice of the installed dictionary that holds an entry.

#include "panes/tagparse/program_link_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../modules/text/references/reference_fixture.h"
#include "../../modules/tools/tool_file_writer.h"
#include "foundation/text_convert.h"
#include "modules/text/companion_modules.h"
#include "modules/text/references/key_numbers.h"
#include "modules/tools/helps_version.h"
#include "panes/lookup/lookup_tools.h"
#include "support/temp_path_override.h"

namespace {

class ProgramLinkServicesTest : public ::testing::Test {
 protected:
  std::unique_ptr<TGloss> Table(const std::string& name, const std::vector<std::string>& keys,
                                const std::vector<std::string>& texts) {
    TModuleWriter w;
    TModuleFrontSpec front;
    front.writeInfo = false;
    WriteModuleFront(w, front);
    WriteWordList(w, keys);
    WriteWordList(w, texts);
    const std::string path = fTemp.Path() + name;
    EXPECT_TRUE(w.WriteFile(path));
    bool err = true;
    auto table = std::make_unique<TGloss>(OpenModuleTestFile(path), err);
    EXPECT_FALSE(err);
    return table;
  }
  void SetUp() override {
    auto tables = std::make_shared<TKeyTables>();
    tables->fThird = Table("third.bin", {"1"}, {"x"});
    tables->fVerses = Table("verses.bin", {"1", "2"}, {"2-4", "12"});
    tables->fEntries = Table("entries.bin", {"1", "2", "3", "4"},
                             {"love\tnoun", "love\tverb\tsee also", "lovely\tadjective", "Jos\x8e"});
    ReplaceKeyTables(tables);
    fLists.Set(430, 1, "noun");
    fLists.Set(430, 2, "verb");
  }
  void TearDown() override { ReplaceKeyTables(nullptr); }

  TTempPathOverride fTemp;
  TScopedStringLists fLists;
};

TEST_F(ProgramLinkServicesTest, EntriesAreTheIndexRowsOfTheHeadword) {
  const struct {
    const char16_t* word;
    std::vector<int32_t> entries;
    std::vector<std::u16string> headwords;
    bool exact;
  } cases[] = {
      {u"love", {1, 2, 3}, {u"love", u"love", u"lovely"}, true},
      {u"love (verb)", {2}, {u"love"}, true},
      {u"lov", {1, 2, 3}, {u"love", u"love", u"lovely"}, false},
      {u"jos\u00e9", {4}, {u"Jos\u00e9"}, true},
      {u"hate", {}, {}, false},
  };
  for (const auto& c : cases) {
    std::u16string word = c.word;
    SCOPED_TRACE(UStrToAnsi(word));
    std::vector<int32_t> entries;
    std::vector<std::u16string> headwords;
    bool exact = !c.exact;
    EXPECT_TRUE(FindWordIndexEntries(word, entries, headwords, exact));
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(headwords, c.headwords);
    EXPECT_EQ(exact, c.exact);
  }
  // Without the index nothing comes back, and the dispatch says so.
  ReplaceKeyTables(std::make_shared<TKeyTables>());
  std::u16string word = u"love";
  std::vector<int32_t> entries{9};
  std::vector<std::u16string> headwords;
  bool exact = true;
  EXPECT_FALSE(FindWordIndexEntries(word, entries, headwords, exact));
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(exact);
}

TEST_F(ProgramLinkServicesTest, AnEntryLineSplitsIntoItsFields) {
  std::u16string line;
  ASSERT_TRUE(GetWordIndexLine(2, line));
  EXPECT_EQ(line, u"love\tverb\tsee also");
  TWordIndexLine parts = SplitIndexLine(line);
  EXPECT_EQ(parts.title, u"love");
  EXPECT_EQ(parts.secondName, u"verb");
  EXPECT_EQ(parts.rest, u"see also");
  // Stored MacRoman reads as Unicode; a line without tabs is all title.
  ASSERT_TRUE(GetWordIndexLine(4, line));
  parts = SplitIndexLine(line);
  EXPECT_EQ(parts.title, u"Jos\u00e9");
  EXPECT_TRUE(parts.secondName.empty());
  for (int32_t outside : {0, 5}) {
    EXPECT_FALSE(GetWordIndexLine(outside, line));
    EXPECT_TRUE(line.empty());
  }
}

TEST_F(ProgramLinkServicesTest, TheDictionaryIsSoughtFromThePreferredOne) {
  // Library order: a Greek lexicon, dictionaries A to C, a switched-off one.
  std::vector<TLookupTool> tools(5);
  const char* names[] = {"LEX", "DictA", "DictB", "DictC", "DictOff"};
  for (size_t i = 0; i < tools.size(); ++i) tools[i].name = names[i];
  tools[0].kind = kLookupGreekLexicon;
  tools[4].usable = false;
  const struct {
    const char* preferred;
    std::vector<std::string> holding;
    std::vector<std::string> asked;
    const char* found;
  } cases[] = {
      {"", {"DictB", "DictC"}, {"DictA", "DictB"}, "DictB"},
      {"DictC", {"DictA", "DictC"}, {"DictC"}, "DictC"},
      {"DictB", {"DictA"}, {"DictB", "DictC"}, ""},        // later tools only
      {"NoSuchTool", {"DictA"}, {"DictA"}, "DictA"},       // an unknown name: from the first
      {"", {"LEX", "DictOff"}, {"DictA", "DictB", "DictC"}, ""},  // no lexicon, nothing switched off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preferred);
    std::vector<std::string> asked;
    auto holds = [&](const std::string& tool, const std::u16string& title) {
      EXPECT_EQ(title, u"love");
      asked.push_back(tool);
      return std::find(c.holding.begin(), c.holding.end(), tool) != c.holding.end();
    };
    std::string tool = "stale";
    EXPECT_EQ(FindToolForIndexEntry(u"love", tools, c.preferred, holds, tool), *c.found != 0);
    EXPECT_EQ(tool, c.found);
    EXPECT_EQ(asked, c.asked);
  }
  // At most fifty dictionaries are asked.
  std::vector<TLookupTool> many(60);
  for (size_t i = 0; i < many.size(); ++i) many[i].name = "D" + std::to_string(i);
  size_t asked = 0;
  std::string tool;
  EXPECT_FALSE(FindToolForIndexEntry(
      u"love", many, "", [&](const std::string&, const std::u16string&) { return ++asked, false; }, tool));
  EXPECT_EQ(asked, kMaxIndexEntryTools);
}

TEST_F(ProgramLinkServicesTest, ADictionaryHoldsAnEntryByItsTitleOrFirstFieldWord) {
  auto open = [this](bool titled) {
    TToolFileSpec spec;
    spec.language = 1;
    spec.fields = {{"Headword", 1, {"alpha", "beta", "gamma"}, {}, {{1001}, {2001}, {}}}};
    spec.articleTitle = {1, 2, 3};
    if (titled) spec.titles = {"alpha", "beta", "delta"};
    spec.articleStart = {1, 2, 3};
    spec.entryTexts = {"alpha text.", "beta text.", "delta text."};
    spec.entryWordEnds = {{4, 10}, {3, 9}, {4, 10}};
    spec.entryWordTotals = {2, 4, 6};
    const std::string path = fTemp.Path() + (titled ? "Titled.tool" : "Plain.tool");
    EXPECT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    auto tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    EXPECT_FALSE(err);
    return tool;
  };
  auto titled = open(true);
  ASSERT_NE(titled, nullptr);
  EXPECT_TRUE(ToolHoldsTitle(titled.get(), u"Beta"));
  EXPECT_TRUE(ToolHoldsTitle(titled.get(), u"delta"));
  EXPECT_FALSE(ToolHoldsTitle(titled.get(), u"gamma"));  // a word, no title
  EXPECT_FALSE(ToolHoldsTitle(titled.get(), u"bet"));    // no nearest match
  EXPECT_FALSE(ToolHoldsTitle(titled.get(), u""));
  auto plain = open(false);
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(ToolHoldsTitle(plain.get(), u"gamma"));
  EXPECT_FALSE(ToolHoldsTitle(plain.get(), u"delta"));
  EXPECT_FALSE(ToolHoldsTitle(nullptr, u"alpha"));
}

}  // namespace
