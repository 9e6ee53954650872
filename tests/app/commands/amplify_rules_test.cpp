// Which search window takes an amplify request, the retry as a verse search,
// the narrowing of texts without result, and amplifying through the tools.

#include "app/commands/amplify_rules.h"

#include <gtest/gtest.h>

#include "framework/documents/framework_fixture.h"
#include "platform/services/alerts.h"
#include "support/recording_alert_sink.h"

namespace {

TEST(AmplifyRulesTest, SearchWindowsTakeRequestsOfTheirModuleAndField) {
  TWindow* const mine = reinterpret_cast<TWindow*>(0x10);
  TWindow* const other = reinterpret_cast<TWindow*>(0x20);
  const TSearchCandidate words{true, "KJV", mine, true, 3, 2, 1};
  const TSearchCandidate verses{true, "KJV", other, false, 0, 1, 1};
  const TSearchCandidate ranged{true, "KJV", mine, true, 0, 2, 4};
  struct Case {
    const char* what;
    TSearchCandidate candidate;
    TSearchRequest request;
    bool takes;
  };
  const Case cases[] = {
      {"same word field", words, {"KJV", 3}, true},
      {"other word field", words, {"KJV", 4}, false},
      {"other module", words, {"NIV", 3}, false},
      {"not recycling", {false, "KJV", mine, true, 3, 2, 1}, {"KJV", 3}, false},
      {"verse request needs verse mode", words, {"KJV", 8}, false},
      {"verse window takes verses", verses, {"KJV", 8}, true},
      {"any field needs the module language", verses, {"KJV", 0}, false},
      {"any field", ranged, {"KJV", 0}, true},
      {"empty verse source needs the whole text", ranged, {"KJV", 0, nullptr, false, true}, false},
      {"limited to the caller's window", verses, {"KJV", 8, mine, true}, false},
      {"in the caller's window", words, {"KJV", 3, mine, true}, true},
      {"caller's window not enforced", verses, {"KJV", 8, mine, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SearchWindowTakes(c.candidate, c.request), c.takes);
  }
}

TEST(AmplifyRulesTest, RetryAsVerseSearch) {
  EXPECT_TRUE(RetriesAsVerseSearch(u"grace"));
  EXPECT_FALSE(RetriesAsVerseSearch(u"\"in the beginning\""));
  EXPECT_FALSE(RetriesAsVerseSearch(u"+grace"));
  EXPECT_FALSE(RetriesAsVerseSearch(u"(\"word\")"));
  EXPECT_FALSE(RetriesAsVerseSearch(u")+x"));
  EXPECT_TRUE(RetriesAsVerseSearch(u"((\"x"));  // only one parenthesis is looked past

  EXPECT_EQ(VerseSearchRetryText(u"Jn 3 *16"), u"Jn 3:16");
  EXPECT_EQ(VerseSearchRetryText(u"Rom *8 *1"), u"Rom. 8:1");
  EXPECT_EQ(VerseSearchRetryText(u"Gen 1 *"), u"Gen 1:");
  EXPECT_EQ(VerseSearchRetryText(u" *x"), u". x");
  EXPECT_EQ(VerseSearchRetryText(u"a* b"), u"a* b");
}

TEST(AmplifyRulesTest, NarrowingTextsWithoutResult) {
  const int32_t distances[][2] = {{2, 0}, {3, 1}, {5, 1}, {6, 2}, {8, 2}, {9, 3}, {40, 3}};
  for (const auto& d : distances) EXPECT_EQ(ProximityDistance(d[0]), d[1]) << d[0] << " words";

  std::u16string text = u"love NEAR hope";
  EXPECT_TRUE(CutBeforeSearchCommand(text, u"NEAR"));
  EXPECT_EQ(text, u"love");
  text = u"NEAR x";
  EXPECT_TRUE(CutBeforeSearchCommand(text, u"NEAR"));
  EXPECT_EQ(text, u"");
  text = u"love hope";
  EXPECT_FALSE(CutBeforeSearchCommand(text, u"NEAR"));
  EXPECT_FALSE(CutBeforeSearchCommand(text, u""));
  EXPECT_EQ(text, u"love hope");
}

std::vector<std::string> gAsked;
std::string gFinds;

class AmplifyByIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gAsked.clear();
    gFinds.clear();
    SetAlertSink(&fAlerts);
    gAmplifyByIndexHooks.toolList = [](std::vector<TAmplifyToolEntry>& tools) {
      tools = {{"Hebrew Lexicon", 3}, {"Folder", 0, true}, {"Greek A", 2}, {"Notes", 1}};
      for (int i = 1; i <= 25; ++i) tools.push_back({"Tool " + std::to_string(i), 1});
    };
    gAmplifyByIndexHooks.amplifyWithTool = [](TDocument*, const std::string& tool) {
      gAsked.push_back(tool);
      return tool == gFinds ? kToolAmplifyFound : kToolAmplifyNone;
    };
  }
  void TearDown() override {
    gAmplifyByIndexHooks = TAmplifyByIndexHooks{};
    SetAlertSink(nullptr);
  }
  TRecordingAlertSink fAlerts;
};

TEST_F(AmplifyByIndexTest, StartsAtAGreekToolAndStopsAtTheFirstFind) {
  gFinds = "Tool 2";
  TKindDoc doc(nullptr, 1);
  AmplifyToModuleByIndex(&doc, "Hebrew Lexicon");  // not Greek: the first Greek tool starts
  EXPECT_EQ(gAsked, (std::vector<std::string>{"Greek A", "Notes", "Tool 1", "Tool 2"}));
  EXPECT_TRUE(fAlerts.fShown.empty());
}

TEST_F(AmplifyByIndexTest, AtMostTwentyOneEntriesThenAnAlert) {
  TKindDoc doc(nullptr, 1);
  AmplifyToModuleByIndex(&doc, "");
  ASSERT_EQ(gAsked.size(), 21u);
  EXPECT_EQ(gAsked.back(), "Tool 19");  // the start and the 20 entries after it
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fAlerts.fShown[0].fAlertList, 7012);

  TKindDoc timeline(nullptr, 18);
  AmplifyToModuleByIndex(&timeline, "");
  EXPECT_EQ(fAlerts.fShown.size(), 1u);

  // Without a Greek tool nothing is asked.
  gAsked.clear();
  gAmplifyByIndexHooks.toolList = [](std::vector<TAmplifyToolEntry>& tools) { tools = {{"Notes", 1}}; };
  AmplifyToModuleByIndex(&doc, "Notes");
  EXPECT_TRUE(gAsked.empty());
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
}

struct TextRun {
  std::vector<std::string> asked;
  std::string handles;   // the text that handles the selection
  std::string succeeds;  // a text that reports success without handling it
  ETextAmplifyRoutine routine = kAmplifySelectionToText;
};
TextRun* gRun = nullptr;

TEST(TextAmplifyTest, TextsOfTheLanguageAreAskedInOrderUntilOneHandlesIt) {
  TextRun run;
  gRun = &run;
  TRecordingAlertSink alerts;
  SetAlertSink(&alerts);
  gTextAmplifyHooks.textList = [](std::vector<TAmplifyToolEntry>& texts) {
    texts = {{"Greek", 1, true}, {"KJV", 1, false}, {"NA28", 2, false}, {"ESV", 1, false}, {"NIV", 1, false}};
  };
  gTextAmplifyHooks.amplifyToText = [](ETextAmplifyRoutine routine, TDocument*, const std::string& text, bool,
                                       bool, bool& handled, bool& success) {
    gRun->asked.push_back(text);
    gRun->routine = routine;
    handled = text == gRun->handles;
    success = text == gRun->succeeds;
  };
  TKindDoc place(nullptr, 18);
  run.handles = "ESV";
  AmplifyLanguageTexts(&place, 1, false, false);
  EXPECT_EQ(run.asked, (std::vector<std::string>{"KJV", "ESV"}));
  EXPECT_EQ(run.routine, kAmplifyPlaceToText);
  EXPECT_TRUE(alerts.fShown.empty());

  // Nothing handled: a success somewhere keeps the alert away.
  run = {};
  run.succeeds = "KJV";
  AmplifyLanguageTexts(nullptr, 1, false, false);
  EXPECT_EQ(run.asked, (std::vector<std::string>{"KJV", "ESV", "NIV"}));
  EXPECT_TRUE(alerts.fShown.empty());
  run = {};
  AmplifyLanguageTexts(nullptr, 3, false, false);
  EXPECT_TRUE(run.asked.empty());
  ASSERT_EQ(alerts.fShown.size(), 1u);
  EXPECT_EQ(alerts.fShown[0].fAlertList, 7000);

  gTextAmplifyHooks = {};
  SetAlertSink(nullptr);
  gRun = nullptr;
}

TEST(TextAmplifyTest, RoutinesFollowTheDocumentKind) {
  struct Case {
    int16_t kind;
    ETextAmplifyRoutine text;
    ENamedSearchRoutine named;
  };
  const Case cases[] = {{3, kAmplifyEntryToText, kNamedSearchFromEntry},
                        {16, kAmplifySelectionToText, kNamedSearchFromEntry},
                        {19, kAmplifyEntryToText, kNamedSearchFromEntry},
                        {10, kAmplifyPlaceToText, kNamedSearchFromPlace},
                        {22, kAmplifySelectionToText, kNamedSearchFromWebPage},
                        {1, kAmplifySelectionToText, kNamedSearchFromSelection}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(TextAmplifyRoutineFor(c.kind), c.text);
    EXPECT_EQ(NamedSearchRoutineFor(c.kind), c.named);
  }
}

}  // namespace
