// A tool's Scripture field as the lookup of the verses selected in a pane,
// and the page field of a tool with printed page numbers.

#include "panes/text/tool_field_lookups.h"

#include <gtest/gtest.h>

#include <memory>

#include "../core/pane_test_support.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "support/held_keys.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "text/user/text_chars.h"

using panetest::PaneTest;

namespace {

// Two articles of one paragraph each; the Bible verses of field 1, the
// verses of corpus 1 in field 2 and the printed pages in field 3.
TToolFileSpec PagedToolSpec() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {
      {"Verses", -1, {}, {{1, 1}, {1, 2}}, {{1001}, {2001}}},
      {"Fathers", -2, {}, {{1, 1}}, {{1001}}},
      {"Page", 1, {"12", "xiv"}, {}, {{1001}, {2001}}},
  };
  spec.articleTitle = {1, 2};
  spec.articleStart = {1, 2};
  spec.entryTexts = {"first [12] page\r", "see {xiv} here\r"};
  spec.entryWordEnds = {{4, 9, 14}, {2, 8, 13}};
  spec.entryWordTotals = {3, 6};
  spec.entryStyles = {{}, {}};
  return spec;
}

// One article of three paragraphs with pages xi, 12 and 13, and a second
// of one paragraph with page 14. Page 7 is indexed in the first article but
// printed nowhere.
TToolFileSpec ThreePageToolSpec() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {
      {"Page", 1, {"12", "13", "14", "7", "xi"}, {}, {{1005}, {1008}, {2002}, {1003}, {1002}}},
  };
  spec.articleTitle = {1, 2};
  spec.articleStart = {1, 4};
  spec.entryTexts = {"Preface [xi] intro\r", "more text [12] and\r", "end {13} done\r", "other [14] x\r"};
  spec.entryWordEnds = {{6, 11, 17}, {3, 8, 13, 17}, {2, 7, 12}, {4, 9, 11}};
  spec.entryWordTotals = {3, 7, 10, 13};
  spec.entryStyles = {{}, {}, {}, {}};
  return spec;
}

class ToolFieldLookupTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    const std::string toolPath = fTemp.Path() + "paged.tool";
    ASSERT_TRUE(WriteToolFile(PagedToolSpec()).WriteFile(toolPath));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(toolPath), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
    const std::string textPath = fTemp.Path() + "KJVT.qvt";
    ASSERT_TRUE(WriteTextModule(TTextModuleSpec()).WriteFile(textPath));
    fText = TVersion::Create(OpenModuleTestFile(textPath), err, false, 0);
    ASSERT_FALSE(err);
    fText->fCorpus = 0;  // the Bible
    fSavedInput = InputSystem();
    SetInputSystem(&fKeys);
  }
  void TearDown() override {
    SetInputSystem(fSavedInput);
    RemoveSetting(kSettingHyperlinkToRef.fKey, kSettingHyperlinkToRef.fLocation);
    PaneTest::TearDown();
  }
  // The field of the lookup made for the text, 0 when none was made.
  int32_t LookupField(bool ifWanted = false, bool followModifier = false) {
    TTextChars* lookup = nullptr;
    if (ifWanted)
      MakeScriptureFieldLookupIfWanted(fText.get(), fTool.get(), nullptr, lookup, followModifier);
    else
      MakeScriptureFieldLookup(fText.get(), fTool.get(), nullptr, lookup);
    std::unique_ptr<TTextChars> owned(lookup);
    if (owned == nullptr) return 0;
    EXPECT_EQ(owned->GetText(), "Gen 1:1");
    return owned->fFieldNumber;
  }

  std::unique_ptr<THelpsVersion> OpenTool(const TToolFileSpec& spec, const std::string& name) {
    const std::string path = fTemp.Path() + name;
    EXPECT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    EXPECT_FALSE(err);
    return tool;
  }

  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
  std::unique_ptr<TVersion> fText;
  THeldKeys fKeys;
  TInputSystem* fSavedInput = nullptr;
};

TEST_F(ToolFieldLookupTest, TheScriptureFieldOfACorpus) {
  const std::pair<int16_t, int32_t> cases[] = {{0, 1}, {1, 2}, {5, 0}};
  for (const auto& [corpus, want] : cases) {
    int32_t field = -1;
    FindScriptureField(corpus, fTool.get(), field);
    EXPECT_EQ(field, want) << corpus;
  }
  int32_t field = -1;
  FindScriptureField(0, nullptr, field);
  EXPECT_EQ(field, 0);
}

TEST_F(ToolFieldLookupTest, ALookupOfTheSelectedVersesIsMadeOnlyWhenTheApplicationGivesThem) {
  EXPECT_EQ(LookupField(), 0);  // no references
  EXPECT_EQ(fApp.fRefAsks, 1);
  fApp.fSelectedRefs = "Gen 1:1";
  EXPECT_EQ(LookupField(), 1);
  // A text of a corpus the tool has no field for is not even asked.
  fText->fCorpus = 7;
  EXPECT_EQ(LookupField(), 0);
  EXPECT_EQ(fApp.fRefAsks, 2);
}

TEST_F(ToolFieldLookupTest, ShiftInvertsTheSettingWhenTheModifierIsFollowed) {
  fApp.fSelectedRefs = "Gen 1:1";
  struct Case {
    bool setting, follow, shift, alt, made;
  };
  const Case cases[] = {{true, false, true, false, true},  {true, true, false, false, true},
                        {true, true, true, false, false},  {false, true, true, false, true},
                        {false, true, true, true, false},  {false, false, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.setting << c.follow << c.shift << c.alt);
    SetBoolSetting(kSettingHyperlinkToRef, c.setting, true);
    fKeys.fShift = c.shift;
    fKeys.fAlt = c.alt;
    EXPECT_EQ(LookupField(true, c.follow) != 0, c.made);
  }
}

TEST_F(ToolFieldLookupTest, ThePageFieldGivesPagesAndTheirBracketedLabels) {
  EXPECT_TRUE(ToolHasPageField(fTool.get()));
  EXPECT_FALSE(ToolHasPageField(nullptr));
  int32_t count = 0;
  std::string page;
  TProtoWordList* list = nullptr;
  GetToolPageInfo(fTool.get(), 2, count, page, list);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(page, "xiv");
  EXPECT_NE(list, nullptr);

  struct Case {
    int32_t paragraph, position, minimum;
    bool ok;
    const char* label;
  };
  const Case cases[] = {{1, 8, 1, true, "12"}, {2, 6, 1, true, "xiv"}, {2, 40, 1, true, "1"},
                        {2, 6, 4, false, "xiv"}, {1, 1, 0, true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.paragraph << " at " << c.position);
    std::string label;
    EXPECT_EQ(ReadPageLabel(fTool.get(), c.paragraph, label, c.position, c.minimum), c.ok);
    EXPECT_EQ(label, c.label);
  }
}

TEST_F(ToolFieldLookupTest, APageWordIsFoundByItsLabelInTheArticleOfTheParagraph) {
  std::unique_ptr<THelpsVersion> tool = OpenTool(ThreePageToolSpec(), "pages.tool");
  ASSERT_NE(tool, nullptr);
  struct Case {
    int32_t paragraph, word;
    bool ok;
    int32_t foundParagraph, position;
    const char* label;
  };
  const Case cases[] = {
      {3, 1, true, 2, 10, "12"},   // walked from the article's first paragraph
      {1, 5, true, 1, 8, "xi"},    // a Roman label
      {2, 2, true, 3, 4, "13"},    // in braces, on a later paragraph
      {4, 3, true, 4, 6, "14"},    // the second article
      {4, 1, false, 4, 0, ""},     // page 12 has no place in the second article
      {1, 4, false, 1, 0, ""},     // xi (11) passes 7 before 7 is printed
      {2, 0, false, 2, 0, ""},     // no such word
      {2, 6, false, 2, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "paragraph " << c.paragraph << " word " << c.word);
    int32_t paragraph = c.paragraph;
    int32_t position = -1;
    std::string label = "stale";
    EXPECT_EQ(FindPageLabel(tool.get(), nullptr, paragraph, label, position, c.word), c.ok);
    EXPECT_EQ(paragraph, c.foundParagraph);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(label, c.label);
  }
  int32_t paragraph = 1, position = 0;
  std::string label;
  EXPECT_FALSE(FindPageLabel(nullptr, nullptr, paragraph, label, position, 1));
}

}  // namespace
