// The suggestions offered under an entry for the word being typed, built from
// small text modules and a tool made on disk.

#include "windows/tools/quick_entry_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../modules/tools/tool_file_writer.h"
#include "documents/entry/entry_doc.h"
#include "framework/records/quick_entry.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "platform/text/search_operators.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

// "category:text" for every row with a text, "|" between; headings and
// separators as "-" so the grouping shows.
std::string Describe(const TQuickEntryArray& rows) {
  std::string out;
  for (int32_t n = 1; n <= rows.GetCount(); ++n) {
    int16_t script = 0, insert = 0, category = 0, wordFlag = 0;
    std::string text, label;
    rows.GetEntry(n, script, insert, category, wordFlag, text, label);
    if (!out.empty()) out += "|";
    out += text.empty() ? std::string("-") : std::to_string(category) + ":" + text;
  }
  return out;
}

class QuickEntryRowsTest : public ShippedStringLists<> {
 protected:
  void SetUp() override {
    ShippedStringLists<>::SetUp();
    fSavedNames = gOperatorNames;
    gOperatorNames = nullptr;
    LoadOperatorNames();
  }
  void TearDown() override {
    FreeOperatorNames();
    gOperatorNames = fSavedNames;
    ShippedStringLists<>::TearDown();
  }
  std::unique_ptr<TVersion> OpenText(const TTextModuleSpec& spec, const std::string& name) {
    const std::string path = fTemp.Path() + name;
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = false;
    auto text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    EXPECT_FALSE(err);
    return text;
  }
  static TTextModuleSpec EnglishSpec() {
    TTextModuleSpec spec = MakeOneWordTextSpec("aardvark");
    spec.textWords = {"aardvark", "abba", "azalea", "azure", "azz", "bad", "bath",
                      "cab", "cot", "dig", "dog", "egg", "fig"};
    return spec;
  }
  std::string Rows(TProtoVersion* module, const std::string& text, int16_t kind = kEntrySearchTab) {
    TQuickEntryInput input;
    input.text = text;
    input.caret = static_cast<int32_t>(text.size());
    input.docKind = kind;
    input.searchType = 2;
    input.usesModuleLanguage = true;
    input.module = module;
    input.commandCodes = QuickEntryCommandCodes(kind);
    TQuickEntryArray rows;
    int32_t selected = -1;
    BuildQuickEntryRows(input, rows, selected);
    return Describe(rows);
  }

  TTempPathOverride fTemp;
  TStrArray* fSavedNames = nullptr;
};

TEST_F(QuickEntryRowsTest, SearchWindowOffersWhatCompletesTheTypedWord) {
  auto english = OpenText(EnglishSpec(), "KJVT.qvt");
  TTextModuleSpec taggedSpec = EnglishSpec();
  taggedSpec.moduleName = "GNTT";
  taggedSpec.tagged = true;
  taggedSpec.tags = {"n", "v"};
  taggedSpec.tagCodes = std::vector<int32_t>(taggedSpec.codes.size(), 1);
  auto tagged = OpenText(taggedSpec, "GNTT.qvt");
  ASSERT_NE(english, nullptr);
  ASSERT_NE(tagged, nullptr);
  ASSERT_TRUE(tagged->fTagged);
  struct Case {
    const char* name;
    TVersion* module;
    const char* typed;
    const char* want;
  };
  const Case cases[] = {
      {"star", english.get(), "a*", ""},
      {"question mark", english.get(), "a?z", ""},
      // Words beginning "az" run up to the first "b" word, "azz" included.
      {"z carries", english.get(), "az", "-|4:azalea|4:azure|4:azz"},
      {"after another word", english.get(), "dog az", "-|4:azalea|4:azure|4:azz"},
      {"book and chapter parse", english.get(), "Genesis 2", ""},
      // Chapter 9 is not in the text: the digit is a word like any other.
      {"chapter beyond the book", english.get(), "Genesis 9", "-|6:aardvark|6:abba|6:azalea"},
      {"book names", english.get(), "ex", "-|3:Exodus|-|-|6:dig|6:dog|6:egg|6:fig"},
      {"no match: three each side", english.get(), "cz", "-|6:bath|6:cab|6:cot|6:dig|6:dog|6:egg"},
      {"operators", english.get(), "an", "-|1:<AND>|-|-|6:aardvark|6:abba|6:azalea|6:azure|6:azz"},
      {"inside a bracket: tags only", tagged.get(), "[no", "-|2:[noun]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Rows(c.module, c.typed), c.want);
  }
}

TEST_F(QuickEntryRowsTest, SelectionGoesToTheWordsNotTheCommands) {
  auto english = OpenText(EnglishSpec(), "KJVT.qvt");
  struct Case {
    const char* typed;
    int32_t caret;
    const char* rows;
    int32_t selected;
  };
  const Case cases[] = {
      {"azure", 5, "-|4:azure", 1},
      // The command row stands first, the selection on the first word.
      {"an", 2, "-|1:<AND>|-|-|6:aardvark|6:abba|6:azalea|6:azure|6:azz", 2},
      // A caret before the word's start offers nothing.
      {"azure", 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TQuickEntryInput input;
    input.text = c.typed;
    input.caret = c.caret;
    input.docKind = kEntrySearchTab;
    input.searchType = 2;
    input.module = english.get();
    input.commandCodes = QuickEntryCommandCodes(kEntrySearchTab);
    TQuickEntryArray rows;
    int32_t selected = -1;
    BuildQuickEntryRows(input, rows, selected);
    EXPECT_EQ(Describe(rows), c.rows);
    EXPECT_EQ(selected, c.selected);
  }
}

TEST_F(QuickEntryRowsTest, ToolFieldsOfferTheirOwnKind) {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"References", -1, {}, {{1, 1}, {2, 1}}, {}}, {"English", 1, {"bet", "beta", "gamma"}, {}, {}}};
  spec.versification = {{3, 2}, {4}};
  spec.articleTitle = {1, 2};
  spec.titles = {"one", "two"};
  spec.articleStart = {1, 2};
  spec.entryWordTotals = std::vector<int32_t>(3, 1);
  const std::string path = fTemp.Path() + "Keys.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  auto tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  const auto field = [&](int32_t n) { return tool->fFields->GetInfo(n); };
  struct Case {
    const char* name;
    int32_t field;
    const char* typed;
    const char* want;
  };
  const Case cases[] = {
      {"Scripture field: books only", 1, "ex", "-|3:Exodus"},
      {"Scripture field: a parsed place", 1, "Gen 1", ""},
      {"word field: words only", 2, "be", "-|4:Bet|4:Beta"},
      {"word field: nothing near", 2, "zz", "-|6:Bet|6:Beta|6:Gamma"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(field(c.field), nullptr);
    TQuickEntryInput input;
    input.text = c.typed;
    input.caret = static_cast<int32_t>(input.text.size());
    input.docKind = kEntryTool;
    input.module = tool.get();
    input.hasActiveField = true;
    input.fieldList = field(c.field)->wdGroupList;
    input.fieldLanguage = field(c.field)->wdGroupLanguage;
    input.scriptureField = field(c.field)->wdGroupIsScripture;
    TQuickEntryArray rows;
    int32_t selected = 0;
    BuildQuickEntryRows(input, rows, selected);
    EXPECT_EQ(Describe(rows), c.want);
  }
}

TEST_F(QuickEntryRowsTest, SpelledFormsStopAtFive) {
  TTextModuleSpec spec = MakeOneWordTextSpec("b");
  spec.language = 3;
  spec.moduleName = "BHST";
  spec.tagged = true;
  spec.tags = {"n"};
  spec.tagCodes = std::vector<int32_t>(spec.codes.size(), 1);
  // In Hebrew letter order: b g d h ... k l m.
  spec.lexicalForms = {"bg", "bd", "bdl", "bh", "bk", "bl", "bm", "gd"};
  spec.lexicalCodes = std::vector<int32_t>(spec.codes.size(), 1);
  auto hebrew = OpenText(spec, "BHST.qvt");
  ASSERT_NE(hebrew, nullptr);
  const std::string rows = Rows(hebrew.get(), "b");
  size_t spelled = 0;
  for (size_t at = rows.find("5:"); at != std::string::npos; at = rows.find("5:", at + 1)) ++spelled;
  EXPECT_EQ(spelled, 5u) << rows;
  EXPECT_NE(rows.find("4:bm"), std::string::npos) << rows;
  EXPECT_EQ(rows.find("gd"), std::string::npos) << rows;
}

TEST(QuickEntryPrefix, NextPrefixFollowsTheLanguagesLetterOrder) {
  struct Case {
    const char* prefix;
    int16_t language;
    bool spelled;
    const char* want;
  };
  const Case cases[] = {
      {"az", 1, false, "b"},   {"ab", 1, false, "ac"}, {"z", 1, false, ""},  {"zz", 1, false, ""},
      {"aw", 2, false, "b"},   {"ai", 2, false, "ak"}, {"t", 3, false, ""}, {"bt", 3, true, "g"},
      {"az", 1, true, "a{"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefix) + " " + std::to_string(c.language));
    EXPECT_EQ(NextWordPrefix(c.prefix, c.language, c.spelled), c.want);
  }
}

TEST(QuickEntryMode, TheEntrysShapeChoosesBooksOrWords) {
  struct Case {
    const char* text;
    int16_t language;
    bool tool, scripture, moduleLanguage;
    int16_t want;
  };
  const Case cases[] = {
      {"ab", 1, false, false, true, 0},      {"in the", 1, false, false, true, 2},
      {"Gen 3", 1, false, false, true, 0},   {"Gen 3:1", 1, false, false, true, 1},
      {"[x] y", 1, false, false, true, 2},   {"a-b", 1, false, false, true, 1},
      {"ab", 2, false, false, true, 2},      {"ab", 2, false, false, false, 0},
      {"ab", 1, true, false, true, 2},       {"ab", 1, true, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DetectEntryMode(c.text, c.language, c.tool, c.scripture, c.moduleLanguage), c.want);
  }
  EXPECT_TRUE(IsInsideBrackets("[noun a"));
  EXPECT_FALSE(IsInsideBrackets("[noun] a"));
  EXPECT_FALSE(IsInsideBrackets("a ["));
}

}  // namespace
