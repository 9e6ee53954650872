#include "panes/tagparse/link_targets.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../core/pane_test_support.h"
#include "app/messages/query_messages.h"
#include "documents/export/single_verse.h"
#include "foundation/record.h"
#include "modules/text/display_list.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "panes/tagparse/tool_details.h"
#include "platform/data/dictionary.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

// Resolves link modules from a table and records each name it was asked.
class TResolvingApp : public panetest::TRecordingPaneApp {
 public:
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    if (kind != knGetExternalLinkModule || args.size() != 3) return 0;
    const std::string name = std::get<std::string>(args[0]);
    fAsked.push_back(name);
    const auto found = fModules.find(name);
    if (found == fModules.end()) return 0;
    return reinterpret_cast<TActionResult>(
        new TDataArray(TActionArgs{found->second.first, WrapObject(found->second.second)}));
  }
  std::map<std::string, std::pair<int32_t, TObj*>> fModules;
  std::vector<std::string> fAsked;
};

// Genesis 1 (3 verses), Genesis 2 (2), Exodus 1 (4): verse n reads "vn".
TTextModuleSpec NumberedTextSpec() {
  TTextModuleSpec spec = MakeOneWordTextSpec("v");
  for (size_t i = 0; i < spec.entries.size(); ++i) {
    const std::string text = "v" + std::to_string(i + 1);
    spec.entries[i] = {text, {static_cast<int16_t>(text.size())}, {}};
  }
  spec.entries[1].styles = {{0, 0, 0, 0}, {1, 1, 0, 1}};  // "v2": the digit in the Greek font, bold
  return spec;
}

// Two articles, "alpha" (entries 1-2) and "beta" (3-4); "beta" is also in
// the second field under its gloss.
TToolFileSpec TwoArticleToolSpec() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"Headword", 1, {"alpha", "beta"}, {}, {{1001}, {2001}}},
                 {std::string("Strong") + static_cast<char>(213) + "s Gloss", 1, {"love"}, {}, {{2001}}}};
  spec.articleTitle = {1, 2};
  spec.articleStart = {1, 3};
  spec.entryWordTotals = {1, 2, 3, 4};
  spec.entryTexts = {"Alpha\r", "first letter\r", "Beta\r", "love\r"};
  return spec;
}

class LinkTargetTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    fSavedApp = gApplication;
    gApplication = &fApp;
    bool err = false;
    const std::string textPath = fTemp.Path() + "KJVT.qvt";
    ASSERT_TRUE(WriteTextModule(NumberedTextSpec()).WriteFile(textPath));
    fText = TVersion::Create(OpenModuleTestFile(textPath), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fText, nullptr);
    const std::string toolPath = fTemp.Path() + "LEX.tool";
    ASSERT_TRUE(WriteToolFile(TwoArticleToolSpec()).WriteFile(toolPath));
    fTool = THelpsVersion::Create(OpenModuleTestFile(toolPath), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
    fApp.fModules["KJVT"] = {1, fText.get()};
    fApp.fModules["LEX"] = {2, fTool.get()};
  }
  void TearDown() override {
    gApplication = fSavedApp;
    ShippedStringListsTest::TearDown();
  }
  // The target's text, empty when nothing was shown.
  std::string Target(const std::string& module, const std::string& params, const std::string& query,
                     const std::string& scroll = "") {
    TSingleVerse details;
    const bool shown = ShowLinkTarget(module, params, query, nullptr, details, "Lato", scroll);
    EXPECT_EQ(shown, details.fNumChars > 0) << module << "?" << query;
    return details.Text();
  }

  TTempPathOverride fTemp;
  TResolvingApp fApp;
  TEntryApplication* fSavedApp = nullptr;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<THelpsVersion> fTool;
};

TEST_F(LinkTargetTest, ATextShowsTheVersesOfItsReferences) {
  EXPECT_EQ(Target("KJVT", "", "Genesis 1:2-3"), "[KJVT] Gen 1:2-3 v2 v3");
  // Exodus has one chapter: its references name the verse alone.
  EXPECT_EQ(Target("KJVT", "", "Genesis 1:3; Exodus 1:2"), "[KJVT] Gen 1:3 v3\r[KJVT] Exod 2 v7");
  EXPECT_EQ(Target("KJVT", "", "no reference"), "");

  // The stored style runs of a verse reach its characters.
  TSingleVerse details;
  ASSERT_TRUE(ShowLinkTarget("KJVT", "", "Genesis 1:2", nullptr, details, "Lato", ""));
  const auto digit = static_cast<int32_t>(details.Text().rfind('2'));
  const TStyleInfoRec* last = details.Run(details.RunCount());
  EXPECT_EQ(last->stStartChar, digit);
  EXPECT_EQ(last->stFontName, "Corvessa");
  EXPECT_EQ(last->stFace & 1, 1);
  EXPECT_EQ(Target("NONE", "", "Gen 1:1"), "");
}

// A text whose display list is missing has no verses to show: no bare
// name and label, and no success.
TEST_F(LinkTargetTest, ATextWithoutADisplayListShowsNothing) {
  fText->fDisplayList.reset();
  EXPECT_EQ(Target("KJVT", "", "Genesis 1:2"), "");
}

TEST_F(LinkTargetTest, ATextWithWordParametersDescribesTheSearch) {
  auto output = std::make_unique<TDictionary>();
  TSingleVerse details;
  details.AppendString("old");
  EXPECT_TRUE(ShowLinkTarget("KJVT", "w", "love <AND> hope", output.get(), details, "Lato", ""));
  EXPECT_EQ(details.Text(), "Search KJVT for the words “love <AND> hope”");
  EXPECT_TRUE(details.fHasUTF8Chars);
  bool updated = false;
  EXPECT_TRUE(GetDictionaryBooleanOK(output.get(), u"instantDetails.didUpdate BOOLEAN", updated) && updated);
}

TEST_F(LinkTargetTest, AToolShowsTheEntryOfTheFieldItsParametersName) {
  struct Case {
    const char* params;
    const char* query;
    const char* shown;
  };
  const Case cases[] = {
      {"", "beta", "[LEX]\rBeta\rlove"},
      {"", "alpha", "[LEX]\rAlpha\rfirst letter"},
      {"Head", "alpha", "[LEX]\rAlpha\rfirst letter"},  // the longer name cut to the shorter
      {"headwords", "alpha", "[LEX]\rAlpha\rfirst letter"},
      {"Strong's", "love", "[LEX]\rBeta\rlove"},          // a typed quote for the stored one
      {"Strong's_Gloss", "love", "[LEX]\rBeta\rlove"},
      {"Strong's", "alpha", ""},                           // not in that field
      {"Title", "alpha", ""},
      {"", "gamma", ""},
      {"", "be*ta", ""},                                   // a "*" inside a word
  };
  for (const Case& c : cases) EXPECT_EQ(Target("LEX", c.params, c.query), c.shown) << c.params << "?" << c.query;
}

TEST_F(LinkTargetTest, AToolScrollTargetShowsItsUnitsAndRefusesOthers) {
  TSingleVerse details;
  details.AppendString("kept ");
  EXPECT_TRUE(ShowLinkTarget("LEX", "", "", nullptr, details, "Lato", "3"));
  EXPECT_EQ(details.Text(), "kept [LEX]\rBeta\rlove");
  for (const char* scroll : {"0", "5", "32770", "-1", "x"}) EXPECT_EQ(Target("LEX", "", "", scroll), "") << scroll;
}

TEST_F(LinkTargetTest, AnUnknownNameIsAskedOnceMoreInMacRoman) {
  fApp.fModules["Caf\x8E"] = {2, fTool.get()};
  EXPECT_EQ(Target("Café", "", "beta"), "[LEX]\rBeta\rlove");
  EXPECT_EQ(fApp.fAsked, (std::vector<std::string>{"Café", "Caf\x8E"}));
}

TEST(LinkToolQueryTest, AWildcardMustStandAsAWordOfItsOwn) {
  const std::pair<const char*, bool> cases[] = {{"love", true}, {"*", true},      {"* love", true},
                                                {"love *", true}, {"a * b", true}, {"lo*", false},
                                                {"*love", false}, {"a *b", false}, {"", true}};
  for (const auto& [query, ok] : cases) EXPECT_EQ(ToolQueryWildcardOK(query), ok) << query;
}

// A link under the mouse in the running program: the installed writers
// resolve its module and show what it points at.
TEST_F(LinkTargetTest, LinkDescriptionsShowTheTargetsOnceInstalled) {
  const auto saved = gQueryMessageHooks.externalLinkModule;
  InstallLinkTargets();
  struct Case {
    const char* link;
    const char* shown;
  };
  const Case cases[] = {
      {"quorva://read/KJVT?Genesis_1:2", "[KJVT] Gen 1:2 v2"},
      {"quorva://search/LEX?beta", "[LEX]\rBeta\rlove"},
      {"quorva://read/LEX#3", "[LEX]\rBeta\rlove"},
      {"quorva://read/KJVT", "Link: KJVT"},
      {"quorva://search/LEX?gamma", "Search LEX for “gamma”"},
  };
  for (const Case& c : cases) {
    bool notAVerb = true;
    TSingleVerse details;
    ShowLinkDetails(c.link, details, nullptr, notAVerb);
    EXPECT_EQ(details.Text(), c.shown) << c.link;
    EXPECT_FALSE(notAVerb) << c.link;
  }
  EXPECT_EQ(gToolsTypeHook(fTool.get()), 1);  // the kind its module record gives
  gToolsTypeHook = nullptr;
  gIsLinkModuleHook = nullptr;
  gShowLinkTargetHook = nullptr;
  gQueryMessageHooks.externalLinkModule = saved;
}

}  // namespace
