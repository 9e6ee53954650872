#include "panes/tagparse/tool_details.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/messages/query_messages.h"
#include "documents/export/single_verse.h"
#include "modules/text/companion_modules.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "panes/tagparse/word_details.h"
#include "support/temp_path_override.h"
#include "framework/services/help_records.h"
#include "platform/data/dictionary.h"
#include "panes/text/run_styles.h"
#include "platform/fonts/system_font.h"
#include "foundation/text_sizes_colours.h"
#include "support/shipped_string_lists.h"
#include "support/text_module_writer.h"

// The details dictionary owns its link array.
struct TLinksGuard {
  TDictionary* dict;
  ~TLinksGuard() { RemoveDictionaryKeyAndContents(dict, kDetailsHyperArrayKey); }
};

namespace {

// A tool held in memory: paragraphs 1..n with their kinds, runs and links.
class TMemoryTool : public TToolEntrySource {
 public:
  struct Para {
    std::string text;
    int16_t kind = 0;
    std::vector<THelpStyleRec> runs;
    std::vector<std::array<int32_t, 5>> links;
  };
  std::string Name() const override { return "OUTL"; }
  bool IsUnicode() const override { return fUnicode; }
  int32_t ToolsType() const override { return 3; }
  int32_t UnitCount() const override { return static_cast<int32_t>(fParas.size()); }
  bool HasRuns() const override { return true; }
  bool HasLinks() const override { return true; }
  int32_t DisplaySizeStep() const override { return fDisplayStep; }
  bool ReadParagraph(int32_t n, std::string& text, int16_t& kind, THelpStyleArray* runs, bool,
                     THyperArray* links) override {
    ++fReads;
    const int32_t entry = n + kToolUnitBase;
    if (entry == fFailAt || entry < 1 || entry > UnitCount()) return false;
    const Para& p = fParas[static_cast<size_t>(entry - 1)];
    text = p.text;
    kind = p.kind;
    if (runs != nullptr)
      for (const auto& r : p.runs) runs->AddRecord(r);
    if (links != nullptr)
      for (const auto& l : p.links) links->Add(l[0], l[1], l[2], l[3], l[4]);
    return true;
  }
  void Add(const std::string& text, int16_t kind = 0) { fParas.push_back({text, kind, {}, {}}); }
  std::vector<Para> fParas;
  int32_t fFailAt = -1;
  int32_t fReads = 0;
  int32_t fDisplayStep = 0;
  bool fUnicode = false;
};

const std::string kTitle = "[OUTL]\r";

// Paragraph n of a tool as the writers number it.
int32_t Para(int32_t n) { return n - kToolUnitBase; }

TEST(ToolEntryWriterTest, StopsOnceTheEntryHoldsTwentyThousandCharacters) {
  TMemoryTool tool;
  for (int i = 0; i < 100; ++i) tool.Add(std::string(999, 'a') + "\r");
  TSingleVerse details;
  ASSERT_TRUE(AppendToolEntry(tool, Para(1), Para(100), nullptr, details, false, false, false, ""));
  // The paragraph that crosses the limit is still written whole; no more are read.
  EXPECT_EQ(tool.fReads, 20);
  EXPECT_EQ(details.Text().size(), kTitle.size() + 20 * 1000 - 1);
  EXPECT_NE(details.Text().back(), '\r');
}

TEST(ToolEntryWriterTest, AnOutlinePointSplitByAContinuationMarkShowsWhole) {
  TMemoryTool tool;
  tool.Add("1.\tCreation\r");
  tool.Add(std::string("2.\tThe fall, told in two") + kContinuationMark + "\r");
  tool.Add("parts that belong together\r");
  tool.Add("3.\tThe flood\r");
  TSingleVerse details;
  ASSERT_TRUE(AppendToolEntry(tool, Para(1), Para(4), nullptr, details, false, false, true, "2"));
  EXPECT_EQ(details.Text(), std::string("2.\tThe fall, told in two") + kContinuationMark +
                                "\rparts that belong together");

  // A point the range lacks shows the range rather than nothing.
  TSingleVerse whole;
  ASSERT_TRUE(AppendToolEntry(tool, Para(1), Para(4), nullptr, whole, false, false, true, "9"));
  EXPECT_NE(whole.Text().find("Creation"), std::string::npos);
  EXPECT_NE(whole.Text().find("The flood"), std::string::npos);
}

// An outline point is named by its marked run (raised, or in the
// manuscript font), not by whatever stands before a tab; when the point is
// missing, the whole range follows what the caller had written.
TEST(ToolEntryWriterTest, AnOutlinePointIsNamedByItsMarkedRun) {
  TMemoryTool tool;
  THelpStyleRec plain, manuscript, raised, after;
  manuscript.startChar = 2;
  manuscript.fontCode = 4;
  raised.startChar = 3;
  raised.superScript = 1;
  after.startChar = 5;
  tool.Add("1 a b\tFirst point\r");  // marked "a" then raised " b": label "ab"
  tool.fParas[0].runs = {plain, manuscript, raised, after};
  tool.Add("ab\tSecond point\r");  // no marked run: no label at all
  tool.fParas[1].runs = {plain};
  tool.Add("Third point\r");
  THelpStyleArray firstRuns;
  for (const THelpStyleRec& r : tool.fParas[0].runs) firstRuns.AddRecord(r);
  EXPECT_EQ(OutlineLabel(tool.fParas[0].text, firstRuns), "ab");
  struct Case {
    const char* filter;
    const char* shown;
  };
  const Case cases[] = {{"ab", "Earlier. 1 a b\tFirst point"},
                        {"zz", "Earlier. 1 a b\tFirst point\rab\tSecond point\rThird point"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    TSingleVerse details;
    details.AppendString("Earlier. ");
    ASSERT_TRUE(AppendToolEntry(tool, Para(1), Para(3), nullptr, details, false, false, true, c.filter));
    EXPECT_EQ(details.Text(), c.shown);
  }
}

// A run's size factor counts against the tool's own display size, and the
// entry is then moved along the ladder to the details' small size.
TEST(ToolEntryWriterTest, RunSizesFollowTheToolsDisplayStep) {
  TMemoryTool tool;
  tool.fDisplayStep = 2;  // 10 points, four steps below the details' small size
  THelpStyleRec plain, large;
  large.startChar = 4;
  large.size = 18;  // one and a half times the base
  tool.Add("abc large\r");
  tool.fParas[0].runs = {plain, large};
  TSingleVerse details;
  ASSERT_TRUE(AppendToolEntry(tool, Para(1), Para(1), nullptr, details, false, false, true, ""));
  ASSERT_EQ(details.RunCount(), 2);
  int32_t smallStep = 0, largeStep = 0;
  GetStepForFontSize(DetailsSmallSize(false), smallStep);
  GetStepForFontSize(14, largeStep);  // 1.5 x 10 points, on the run ladder
  int32_t want = 0, plainWant = 0;
  GetFontSizeForStep(largeStep + smallStep - tool.fDisplayStep, want);
  GetFontSizeForStep(smallStep, plainWant);
  EXPECT_EQ(details.Run(1)->stSize, plainWant);
  EXPECT_EQ(details.Run(2)->stSize, want);
}

TEST(ToolEntryWriterTest, RunsGetStylesAndLinksFollowTheirParagraphIntoTheDetails) {
  TMemoryTool tool;
  tool.Add("Intro\r", 1);  // kind 1: left out on request
  tool.Add("See Gen 1\r");
  THelpStyleRec plain;
  plain.startChar = 3;  // the first run covers the paragraph from its start anyway
  THelpStyleRec bold;
  bold.startChar = 4;
  bold.face = 1;
  bold.fontCode = 3;  // a script font
  tool.fParas[1].runs = {plain, bold};
  tool.fParas[1].links = {{4, 8, 2, 7, 1}};

  auto output = std::make_unique<TDictionary>();
  auto* links = new THyperArray;
  SetDictionaryObject(output.get(), kDetailsHyperArrayKey, links);
  const TLinksGuard freeLinks{output.get()};
  TSingleVerse details;
  ASSERT_TRUE(AppendToolEntry(tool, Para(1), Para(2), output.get(), details, true, false, false, ""));
  EXPECT_EQ(details.Text(), kTitle + "See Gen 1");
  ASSERT_EQ(links->GetCount(), 1);
  const int32_t at = static_cast<int32_t>(kTitle.size());
  EXPECT_EQ(links->GetStartChar(1), at + 4);
  EXPECT_EQ(links->GetStopChar(1), at + 8);
  EXPECT_EQ(links->GetNumRange(1), 7);
  ASSERT_GE(details.RunCount(), 3);
  EXPECT_EQ(details.Run(1)->stFace & 1, 1);  // the bold title
  EXPECT_EQ(details.Run(2)->stStartChar, at);
  EXPECT_EQ(details.Run(3)->stStartChar, at + 4);
  EXPECT_EQ(details.Run(3)->stFontName, "Olvanis");

  std::string name;
  EXPECT_TRUE(GetDictionaryStringOK(output.get(), kDetailsTabsVersionKey, name));
  EXPECT_EQ(name, "OUTL");
}

// An entry goes into the details in their encoding, its links following the
// converted text.
TEST(ToolEntryEncodingTest, TheEntryTakesTheDetailsEncodingAndItsLinksFollow) {
  THelpStyleRec greek;
  greek.startChar = 13;
  greek.fontCode = 1;  // the program's Greek font
  {
    // A legacy entry in UTF-8 details: MacRoman letters and Greek font text become UTF-8.
    TMemoryTool tool;
    tool.Add("Caf\x8E see Gen a\r");
    tool.fParas[0].runs = {THelpStyleRec(), greek};
    tool.fParas[0].links = {{9, 12, 2, 7, 1}};  // "Gen"
    auto output = std::make_unique<TDictionary>();
    auto* links = new THyperArray;
    SetDictionaryObject(output.get(), kDetailsHyperArrayKey, links);
    const TLinksGuard freeLinks{output.get()};
    TSingleVerse details;
    details.fHasUTF8Chars = true;
    ASSERT_TRUE(AppendToolEntry(tool, Para(1), Para(1), output.get(), details, false, false, false, ""));
    const std::string text = details.Text();
    EXPECT_TRUE(text.starts_with(kTitle + "Café see Gen ")) << text;
    EXPECT_EQ(text.find('a', kTitle.size() + 13), std::string::npos) << text;  // no legacy Greek byte left
    ASSERT_EQ(links->GetCount(), 1);
    EXPECT_EQ(links->GetStartChar(1), static_cast<int32_t>(kTitle.size()) + 10);  // "é" takes two bytes
    EXPECT_EQ(links->GetStopChar(1), static_cast<int32_t>(kTitle.size()) + 13);
    ASSERT_GE(details.RunCount(), 3);
    EXPECT_NE(details.Run(details.RunCount())->stFontName, "Corvessa");  // the Unicode Greek font
  }
  {
    // A Unicode entry in empty legacy details: MacRoman when it can hold it.
    TMemoryTool tool;
    tool.fUnicode = true;
    tool.Add("Café\r");
    TSingleVerse details;
    ASSERT_TRUE(AppendToolEntry(tool, Para(1), Para(1), nullptr, details, false, false, true, ""));
    EXPECT_FALSE(details.fHasUTF8Chars);
    EXPECT_EQ(details.Text(), "Caf\x8E");
  }
  {
    // One it cannot hold turns the details to UTF-8, their own text included.
    TMemoryTool tool;
    tool.fUnicode = true;
    tool.Add("λόγος\r");
    TSingleVerse details;
    details.AppendString("Caf\x8E ");
    ASSERT_TRUE(AppendToolEntry(tool, Para(1), Para(1), nullptr, details, false, false, true, ""));
    EXPECT_TRUE(details.fHasUTF8Chars);
    EXPECT_EQ(details.Text(), "Café λόγος");
  }
}

TEST(ToolEntryWriterTest, AReadFailureStopsTheWriterAndLeavesTheDetailsAsTheyWere) {
  TMemoryTool tool;
  tool.Add("one\r");
  tool.Add("two\r");
  tool.Add("three\r");
  tool.fFailAt = 2;
  TSingleVerse details;
  details.AppendString("before");
  EXPECT_FALSE(AppendToolEntry(tool, Para(1), Para(3), nullptr, details, false, false, true, ""));
  EXPECT_EQ(tool.fReads, 2);
  EXPECT_EQ(details.Text(), "before");
}

TEST(ToolEntryWriterTest, ALinksScrollTargetOutsideTheToolIsRefused) {
  struct Case {
    int32_t scroll, units;
    bool ok;
    int32_t first, last;
  };
  const Case cases[] = {
      {1, 100, true, Para(1), Para(11)},     {95, 100, true, Para(95), Para(100)},
      {100, 100, true, Para(100), Para(100)}, {0, 100, false, 0, 0},
      {101, 100, false, 0, 0},                {32767 + 5, 100, false, 0, 0},
      {-40000, 100, false, 0, 0},             {INT_MAX, 100, false, 0, 0},
      {1, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t first = -1, last = -1;
    EXPECT_EQ(ToolScrollRange(c.scroll, c.units, first, last), c.ok) << c.scroll;
    EXPECT_EQ(first, c.first) << c.scroll;
    EXPECT_EQ(last, c.last) << c.scroll;
  }
}

// The manager's tool-entry step reads a stored tool, and a range reaching
// past the tool's paragraphs fails instead of showing its last one again.
TEST(ToolEntryWriterTest, TheManagersStepReadsAStoredToolAndRefusesParagraphsOutsideIt) {
  TTempPathOverride temp;
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"Headword", 1, {"alpha"}, {}, {{1001}}}};
  spec.articleTitle = {1};
  spec.articleStart = {1};
  spec.entryWordTotals = {1, 2, 3};
  spec.entryTexts = {"Alpha entry\r", "1.\tSee Gen 1\r", "2.\tLast"};
  spec.hypers = {{}, {{7, 11, 2, 4, 1}}};
  const std::string path = temp.Path() + "Outline.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  ASSERT_NE(tool, nullptr);

  const auto saved = gTagParseOps.appendToolEntry;
  const auto savedResolve = gQueryMessageHooks.externalLinkModule;
  InstallToolDetails();
  auto output = std::make_unique<TDictionary>();
  auto* links = new THyperArray;
  SetDictionaryObject(output.get(), kDetailsHyperArrayKey, links);
  const TLinksGuard freeLinks{output.get()};
  TSingleVerse details;
  bool ok = false;
  gTagParseOps.appendToolEntry(tool.get(), Para(1), Para(3), ok, output.get(), &details, false, false, false, "");
  EXPECT_TRUE(ok);
  EXPECT_EQ(details.Text(), "[LEX]\rAlpha entry\r1.\tSee Gen 1\r2.\tLast");
  ASSERT_EQ(links->GetCount(), 1);
  EXPECT_EQ(links->GetStartChar(1), static_cast<int32_t>(std::string("[LEX]\rAlpha entry\r").size()) + 7);

  for (const auto& [first, last] : {std::pair{Para(0), Para(1)}, std::pair{Para(3), Para(4)}}) {
    TSingleVerse outside;
    ok = true;
    gTagParseOps.appendToolEntry(tool.get(), first, last, ok, nullptr, &outside, false, false, false, "");
    EXPECT_FALSE(ok) << first;
  }
  gTagParseOps.appendToolEntry = saved;
  gQueryMessageHooks.externalLinkModule = savedResolve;
  gToolsTypeHook = nullptr;
  gIsLinkModuleHook = nullptr;
  gShowLinkTargetHook = nullptr;
}

// A text of two chapters of 30 verses.
class TMemoryText : public TTextVerseSource {
 public:
  std::string Name() const override { return "KJV"; }
  int16_t Language() const override { return 1; }
  bool IsUnicode() const override { return false; }
  int32_t VerseCount() const override { return 60; }
  std::string VerseRefText(int32_t v) const override {
    return "Gen " + std::to_string((v - 1) / 30 + 1) + ":" + std::to_string((v - 1) % 30 + 1);
  }
  bool ReadVerse(int32_t v, std::string& bytes) override {
    ++fReads;
    if (v == fFailAt) return false;
    bytes = "<v" + std::to_string(v) + ">\t";
    return true;
  }
  bool ReadVerseRuns(int32_t v, THelpStyleArray& runs) override {
    const auto found = fRuns.find(v);
    if (found == fRuns.end()) return false;
    for (const THelpStyleRec& r : found->second) runs.AddRecord(r);
    return true;
  }
  bool HasDisplayList() const override { return fHasList; }
  std::map<int32_t, std::vector<THelpStyleRec>> fRuns;
  int32_t fReads = 0;
  int32_t fFailAt = -1;
  bool fHasList = true;
};

TEST(TextVerseWriterTest, ARangeShowsAtMostTwentyOneVerses) {
  struct Case {
    int32_t first, last;
    int32_t shown;
    bool ellipsis;
    const char* label;
  };
  const Case cases[] = {{1, 25, 21, true, "Gen 1:1-25"}, {1, 21, 21, false, "Gen 1:1-21"},
                        {28, 32, 5, false, "Gen 1:28-2:2"}, {7, 7, 1, false, "Gen 1:7"}};
  for (const Case& c : cases) {
    TMemoryText text;
    TSingleVerse details;
    auto output = std::make_unique<TDictionary>();
    ASSERT_TRUE(AppendTextVerses(text, {{c.first, c.last}}, "Lato", output.get(), details));
    const std::string shown = details.Text();
    EXPECT_EQ(text.fReads, c.shown) << c.label;
    EXPECT_EQ(shown.starts_with(std::string("[KJV] ") + c.label + " <v" + std::to_string(c.first) + ">"), true)
        << shown;
    EXPECT_NE(shown.find("<v" + std::to_string(c.first + c.shown - 1) + ">"), std::string::npos) << c.label;
    EXPECT_EQ(shown.find("<v" + std::to_string(c.first + c.shown) + ">"), std::string::npos) << c.label;
    EXPECT_EQ(shown.ends_with(" ..."), c.ellipsis) << c.label;
    EXPECT_EQ(shown.find('\t'), std::string::npos);
  }
}

TEST(TextVerseWriterTest, GroupsAreJoinedByAReturnAndAFailedReadIsReported) {
  TMemoryText text;
  TSingleVerse details;
  ASSERT_TRUE(AppendTextVerses(text, {{1, 2}, {40, 40}}, "Lato", nullptr, details));
  EXPECT_EQ(details.Text(), "[KJV] Gen 1:1-2 <v1>  <v2> \r[KJV] Gen 2:10 <v40> ");

  TMemoryText broken;
  broken.fFailAt = 3;
  TSingleVerse partial;
  EXPECT_FALSE(AppendTextVerses(broken, {{1, 25}}, "Lato", nullptr, partial));
  EXPECT_FALSE(partial.Text().ends_with(" ..."));
}

// A text without a display list writes nothing, not even its name and label,
// and leaves what the details held.
TEST(TextVerseWriterTest, ATextWithoutADisplayListWritesNothing) {
  TMemoryText text;
  text.fHasList = false;
  TSingleVerse details;
  details.AppendString("kept");
  auto output = std::make_unique<TDictionary>();
  EXPECT_FALSE(AppendTextVerses(text, {{1, 2}}, "Lato", output.get(), details));
  EXPECT_EQ(details.Text(), "kept");
  EXPECT_EQ(text.fReads, 0);
  bool updated = false;
  EXPECT_FALSE(GetDictionaryBooleanOK(output.get(), u"instantDetails.didUpdate BOOLEAN", updated));
}

TEST(TextVerseWriterTest, AVersesStyleRunsGiveItsCharactersTheirFonts) {
  TMemoryText text;
  THelpStyleRec plain, hebrew, system;
  hebrew.startChar = 2;
  hebrew.fontCode = 2;
  hebrew.size = 24;  // twice the size
  hebrew.colorCode = 3;
  system.startChar = 3;
  system.fontCode = -1;
  text.fRuns[2] = {plain, hebrew, system};
  TSingleVerse details;
  ASSERT_TRUE(AppendTextVerses(text, {{2, 2}}, "Lato", nullptr, details));
  const int32_t verseAt = static_cast<int32_t>(details.Text().find("<v2>"));
  ASSERT_GT(verseAt, 0);
  const TStyleInfoRec* small = details.Run(1);
  std::vector<const TStyleInfoRec*> verse;
  for (int32_t n = 1; n <= details.RunCount(); ++n)
    if (details.Run(n)->stStartChar >= verseAt) verse.push_back(details.Run(n));
  ASSERT_EQ(verse.size(), 3u);
  EXPECT_EQ(verse[0]->stStartChar, verseAt);
  EXPECT_EQ(verse[0]->stFontName, "Lato");
  EXPECT_EQ(verse[1]->stStartChar, verseAt + 2);
  EXPECT_EQ(verse[1]->stFontName, "Tamberin");
  EXPECT_TRUE(verse[1]->stRev);  // a right-to-left script
  EXPECT_EQ(verse[1]->stSize, SnapToRunSizeLadder(2 * small->stSize));
  EXPECT_EQ(verse[2]->stStartChar, verseAt + 3);
  EXPECT_FALSE(verse[2]->stRev);
  EXPECT_EQ(verse[2]->stSize, small->stSize);
  std::string systemFont;
  GetSystemFontName(systemFont);
  EXPECT_EQ(verse[2]->stFontName, systemFont);

  RGBColor third;
  GetColorCodeRGB(3, third);
  EXPECT_EQ(verse[1]->stColor.red, third.red);
  EXPECT_EQ(verse[1]->stColor.blue, third.blue);
}

// Unicode texts show their verses in the user's Unicode font of the script,
// legacy ones in the program's script font.
TEST(TextVerseWriterTest, VersesTakeTheFontOfTheirScript) {
  TTempPathOverride temp;  // the appearance settings it reads
  struct Case {
    int16_t language;
    bool unicode;
    int16_t displayKind;
    std::string font;
  };
  const Case cases[] = {
      {2, true, 0, UnicodeScriptFontName(2)},   {2, true, 10, UnicodeScriptFontName(10)},
      {3, true, 0, UnicodeScriptFontName(3)},   {6, true, 0, UnicodeScriptFontName(6)},
      {7, true, 0, UnicodeScriptFontName(7)},   {1, true, 0, ""},
      {2, false, 0, "Corvessa"},                {2, false, 10, "Orthane"},
      {3, false, 0, "Tamberin"},                {8, false, 0, "Tobrenn"},
      {1, false, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VerseFontOfLanguage(c.language, c.unicode, c.displayKind), c.font) << c.language << c.unicode;
  EXPECT_FALSE(UnicodeScriptFontName(2).empty());
}

// Link descriptions read the shipped English lists.
class LinkDetailsTest : public ShippedStringListsTest {
 protected:
  void TearDown() override {
    gIsLinkModuleHook = nullptr;
    gShowLinkTargetHook = nullptr;
    ShippedStringListsTest::TearDown();
  }
};

TEST_F(LinkDetailsTest, EachVerbIsDescribedWithItsParts) {
  gIsLinkModuleHook = [](const std::string& m) { return m == "ESV"; };
  struct Case {
    const char* link;
    bool notAVerb;
    const char* text;
  };
  const Case cases[] = {
      {"mailto:someone@example.org", false, "Send an email to someone@example.org"},
      {"https://example.org/page", false, "Link: https://example.org/page"},
      {"quorva://research/Mission_Journeys", false, "Open the research set “Mission Journeys”"},
      {"quorva://research/Paul?Antioch", false, "Research “Antioch” in Paul"},
      {"quorva://search/ESV?love", false, "Search ESV for “love”"},
      {"quorva://SEARCH/ESV", false, "Link: ESV"},
      {"quorva://open/Atlas_Maps", false, "Open Atlas Maps"},
      {"quorva://open/Atlas?Jerusalem", false, "Open Atlas at “Jerusalem”"},
      {"quorva://study/word?agape", false, "Open a word study of “agape”"},
      {"quorva://study/database?places#Tel_Dan", false, "Open “Tel Dan” in the database “places”"},
      {"quorva://locate/timeline?Exodus", false, "Show “Exodus” on the timeline"},
      {"quorva://locate/Map?Bethel", false, "Show Bethel on the map"},
      {"quorva://tutor/Getting_Started", false, "Start the tutorial “Getting Started”"},
      {"quorva://bible/dailyreading?Plan_A", false, "Open the daily reading “Plan A”"},
      {"quorva://read/ESV", false, "Link: ESV"},
  };
  for (const Case& c : cases) {
    bool notAVerb = false;
    TSingleVerse details;
    auto output = std::make_unique<TDictionary>();
    ShowLinkDetails(c.link, details, output.get(), notAVerb);
    EXPECT_EQ(details.Text(), c.text) << c.link;
    EXPECT_EQ(notAVerb, c.notAVerb) << c.link;
    bool updated = false;
    EXPECT_TRUE(GetDictionaryBooleanOK(output.get(), u"instantDetails.didUpdate BOOLEAN", updated) && updated);
  }
}

TEST_F(LinkDetailsTest, AVerbWithoutATargetOrAnUnparsedLinkForTheCallerWritesNothing) {
  bool notAVerb = false;
  TSingleVerse details;
  ShowLinkDetails("quorva://custom/thing", details, nullptr, notAVerb);
  EXPECT_TRUE(notAVerb);
  EXPECT_EQ(details.fNumChars, 0);

  notAVerb = true;  // the caller shows web links itself
  ShowLinkDetails("mailto:someone@example.org", details, nullptr, notAVerb);
  EXPECT_EQ(details.fNumChars, 0);
}

TEST_F(LinkDetailsTest, AReadLinkWithAReferenceShowsItsTarget) {
  gShowLinkTargetHook = [](const std::string& module, const std::string&, const std::string& query, TDictionary*,
                           TSingleVerse& details, const std::string&) {
    details.AppendString(module + "|" + query);
    return true;
  };
  bool notAVerb = true;
  TSingleVerse details;
  ShowLinkDetails("quorva://read/ESV?John_3:16", details, nullptr, notAVerb);
  EXPECT_EQ(details.Text(), "ESV|John 3:16");
  EXPECT_FALSE(notAVerb);
}

// A lexicon whose articles "alpha" (1) and "beta" (2) are listed in its
// English gloss field as "word" and "love", and a text whose gloss module
// glosses "agaph" and "logos".
class GlossEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TToolFileSpec spec;
    spec.language = 2;
    spec.fields = {{"Headword", 2, {"alpha", "beta"}, {}, {{1001}, {2001}}},
                   {"English Gloss", 1, {"love", "word"}, {}, {{2001}, {1001}}},
                   {"English Content", 1, {"letter"}, {}, {{1001}}}};
    spec.articleTitle = {1, 2};
    spec.articleStart = {1, 2};
    spec.entryWordTotals = {1, 2};
    const std::string toolPath = fTemp.Path() + "LEX.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(toolPath));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(toolPath), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
    const std::string textPath = fTemp.Path() + "GNT.qvt";
    TTextModuleSpec text = MakeOneWordTextSpec("logos");
    text.language = 2;
    ASSERT_TRUE(WriteTextModule(text).WriteFile(textPath));
    fText = TVersion::Create(OpenModuleTestFile(textPath), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fText, nullptr);
    const std::string glossPath = fTemp.Path() + "GNT.gloss";
    ASSERT_TRUE(WriteGlossFile(2, {"agaph", "logos", "xenos"}, {"to love, cherish", "word", "stranger"})
                    .WriteFile(glossPath));
    fText->fGloss = std::make_unique<TGloss>(OpenModuleTestFile(glossPath), err);
    ASSERT_FALSE(err);
  }
  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
  std::unique_ptr<TVersion> fText;
};

TEST_F(GlossEntryTest, TheCandidateTheGlossFieldListsUnderTheWordsGlossIsChosen) {
  struct Case {
    const char* word;
    std::vector<int64_t> candidates;
    bool englishGloss;
    bool found;
    int32_t index;
  };
  const Case cases[] = {
      {"agaph", {1001, 2005}, true, true, 2},  // "to love, cherish": "love", article 2
      {"logos", {1001, 2005}, true, true, 1},
      {"logos", {2001}, true, false, 0},       // listed, but not among the candidates
      {"agaph", {1001, 2005}, false, false, 0}, // the content field has no "love"
      {"xenos", {1001, 2001}, true, false, 0},  // a gloss the field lacks
      {"kurios", {1001, 2001}, true, false, 0}, // no gloss at all
      {"logos", {}, true, false, 0},
  };
  for (const Case& c : cases) {
    int32_t index = -1;
    EXPECT_EQ(FindGlossEntry(c.word, fText.get(), fTool.get(), c.candidates, c.englishGloss, index), c.found)
        << c.word;
    EXPECT_EQ(index, c.index) << c.word;
  }
  int32_t index = -1;
  EXPECT_FALSE(FindGlossEntry("logos", nullptr, fTool.get(), {1001}, true, index));
  fText->fGloss.reset();
  EXPECT_FALSE(FindGlossEntry("logos", fText.get(), fTool.get(), {1001}, true, index));
}

TEST_F(GlossEntryTest, TheGlossFieldIsAnEnglishWordFieldOfItsOwnName) {
  EXPECT_EQ(FindGlossField(fTool.get(), true), 2);
  EXPECT_EQ(FindGlossField(fTool.get(), false), 3);
  EXPECT_EQ(FindGlossField(nullptr, true), 0);

  TToolFileSpec spec;
  spec.fields = {{"English Gloss", 2, {"a"}, {}, {}},                 // not an English field
                 {"English Gloss", 1, {"a"}, {}, {}},
                 {std::string("Erkl") + static_cast<char>(138) + "rungen", 1, {"a"}, {}, {}}};
  spec.articleTitle = {1};
  spec.articleStart = {1};
  spec.entryWordTotals = {1};
  const std::string path = fTemp.Path() + "DE.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  auto tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(FindGlossField(tool.get(), true), 2);
  EXPECT_EQ(FindGlossField(tool.get(), false), 3);

  const std::pair<const char*, const char*> words[] = {
      {"to love, cherish", "love"}, {"word", "word"}, {"the one who sends", "sends"}, {"", ""}, {", x", ""}};
  for (const auto& [gloss, word] : words) EXPECT_EQ(GlossLookupWord(gloss), word) << gloss;
}

}  // namespace
