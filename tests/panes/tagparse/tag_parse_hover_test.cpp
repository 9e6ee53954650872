// The word under the mouse in a text pane: which details run, when the
// details are left as they are, and when the verse is read again.

#include "tag_parse_fixture.h"

#include "app/core/app_core.h"
#include "app/core/instant_details.h"
#include "modules/text/words/word_forms.h"
#include "panes/text/pane_hit_test.h"
#include "panes/text/text_hit_test.h"
#include "platform/data/style_records.h"

using tagparsetest::gWriterLog;
using tagparsetest::TagParsePaneTest;

namespace {

// Row 1 of the Greek pane: "1 en arch hn o-logos"; characters 0-1 are the
// verse number, 2-3 "en", 5-8 "arch", 10-11 "hn", 12-19 "o-logos".
const std::vector<std::string> kHoverGreekVerses = {"en arch hn o-logos", "logos", "hn"};

}  // namespace

TEST_F(TagParsePaneTest, MovingOverATaggedWordRebuildsTheDetailsOnlyWhenSomethingChanged) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kHoverGreekVerses);
  struct Step {
    const char* name;
    int32_t c;
    bool expanded, alternate, force;
    int32_t wantWord;      // fLastWord after the step
    size_t wantTagged;     // tagged-word details run so far
    size_t wantExpanded;   // expanded details run so far
    bool wantDidUpdate;
  };
  const Step steps[] = {
      {"first word", 2, false, false, false, 1, 1, 0, true},
      {"inside the same word", 3, false, false, false, 1, 1, 0, false},
      {"next word", 6, false, false, false, 2, 2, 0, true},
      {"same word, alternate", 7, false, true, false, 2, 3, 0, true},
      {"same word, alternate still", 6, false, true, false, 2, 3, 0, false},
      {"same word, expanded", 6, true, true, false, 2, 3, 1, true},
      {"same word, expanded still", 8, true, true, false, 2, 3, 1, false},
      {"same word, forced", 8, true, true, true, 2, 3, 2, true},
      {"display word of two tagged words", 14, false, false, false, 4, 4, 2, true},
      {"past the verse's text", 21, false, false, false, 0, 4, 2, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_TRUE(Hover(pane, 1, s.c, s.expanded, s.alternate, s.force));
    EXPECT_EQ(fManager.fLastWord, s.wantWord);
    EXPECT_EQ(gWriterLog.tagged.size(), s.wantTagged);
    EXPECT_EQ(gWriterLog.expanded.size(), s.wantExpanded);
    EXPECT_EQ(DidUpdate(), s.wantDidUpdate);
  }
  EXPECT_EQ(gWriterLog.tagged, (std::vector<int32_t>{1, 2, 2, 4}));
  // One verse was read, however often the mouse moved within it.
  EXPECT_EQ(fManager.fVerseLoads, 1);
  EXPECT_EQ(fManager.fWordCount, 5);
  EXPECT_EQ(fManager.fAbsVerse, tagparsetest::kGen1 + 1);
  // A text without syntax data reads fine and has no syntax entries.
  EXPECT_FALSE(fManager.fHasSyntax);
  EXPECT_EQ(fManager.fSyntaxCount, 0);
  EXPECT_EQ(fManager.fCharCount, 18);  // "en arch hn o-logos", without the skipped byte

  // Another verse is read once.
  EXPECT_TRUE(Hover(pane, 2, 3));
  EXPECT_EQ(fManager.fVerseLoads, 2);
  EXPECT_EQ(fManager.fWordCount, 1);
  EXPECT_EQ(gWriterLog.tagged.back(), 1);
}

TEST_F(TagParsePaneTest, TheVerseNumberGivesTheReferenceDetailsOnceOrWithExpandedTheVerseItself) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kHoverGreekVerses);
  fDetails.AppendString("old");
  EXPECT_TRUE(Hover(pane, 1, 0));
  EXPECT_EQ(fManager.fLastWord, -1);
  // No outline tool: the details are emptied all the same.
  EXPECT_TRUE(DidUpdate());
  EXPECT_EQ(fDetails.fNumChars, 0);
  // Not again until the mouse leaves the area, unless forced.
  EXPECT_TRUE(Hover(pane, 1, 1));
  EXPECT_FALSE(DidUpdate());
  EXPECT_TRUE(Hover(pane, 1, 1, false, false, true));
  EXPECT_TRUE(DidUpdate());

  EXPECT_TRUE(Hover(pane, 1, 0, true));
  ASSERT_EQ(gWriterLog.expanded.size(), 1u);
  EXPECT_EQ(gWriterLog.expanded[0], kVerseItselfWord);
  EXPECT_TRUE(gWriterLog.referenceMode[0]);
  EXPECT_EQ(fManager.fLastWord, kVerseItselfWord);
  EXPECT_TRUE(gWriterLog.tagged.empty());
}

TEST_F(TagParsePaneTest, AKeyNumberedTextGivesKeyNumberDetails) {
  TTextModuleSpec spec = tagparsetest::PlainEnglishSpec();
  spec.moduleName = "KJVK";
  spec.keys = {"G746", "G2316", "G1722"};
  spec.greekKeyWords = {"arche", "theos", "en"};
  TVersion* text = OpenText(spec);
  ASSERT_TRUE(text->fKeyNumbers);
  TProtoPane* pane = AddPane(text, {"in beginning god", "beginning in", "god"});
  // English positions are not shifted: "in" 2-3, "beginning" 5-13.
  EXPECT_TRUE(Hover(pane, 1, 6));
  EXPECT_EQ(gWriterLog.keys, (std::vector<int32_t>{2}));
  EXPECT_TRUE(gWriterLog.tagged.empty());
  EXPECT_TRUE(Hover(pane, 1, 3));
  EXPECT_EQ(gWriterLog.keys, (std::vector<int32_t>{2, 1}));
}

TEST_F(TagParsePaneTest, AnUntaggedWordShowsItsTransliterationOnceAWord) {
  TTextModuleSpec spec = tagparsetest::TaggedGreekSpec();
  spec.moduleName = "GNTU";
  spec.tagged = false;
  spec.tags.clear();
  spec.tagCodes.clear();
  spec.lexicalForms.clear();
  spec.lexicalCodes.clear();
  TProtoPane* pane = AddPane(OpenText(spec), kHoverGreekVerses);
  auto detailsType = [&] {
    int32_t type = -1;
    GetDictionaryLongIntOK(fResults, kDetailsTypeKey, type);
    return type;
  };
  std::string arch = "arch";
  TransliterateWord(arch, 2, false, false);

  EXPECT_TRUE(Hover(pane, 1, 6));
  EXPECT_EQ(detailsType(), kDetailsUntaggedWord);
  EXPECT_TRUE(DidUpdate());
  EXPECT_EQ(fManager.fLastWordText, "arch");
  EXPECT_EQ(fDetails.fChars, arch);
  // The same word again leaves the details; another word in the verse does not.
  EXPECT_TRUE(Hover(pane, 1, 8));
  EXPECT_FALSE(DidUpdate());
  EXPECT_TRUE(Hover(pane, 1, 10));
  EXPECT_TRUE(DidUpdate());
  EXPECT_EQ(fManager.fLastWordText, "hn");
  EXPECT_EQ(fManager.fVerseLoads, 0);  // no word codes are read for it
}

TEST_F(TagParsePaneTest, AParallelDocumentReadsTheVerseEveryTimeAndHasNoCrossPass) {
  fDoc->fKind = kParallelDocKind;
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kHoverGreekVerses);
  int crossPasses = 0;
  static int* passes = nullptr;
  passes = &crossPasses;
  gTagParseOps.crossHighlightFromPane = [](TTagParseManager&, int32_t, TProtoPane*, Point, bool) { ++*passes; };

  EXPECT_TRUE(Hover(pane, 1, 2));
  EXPECT_TRUE(Hover(pane, 1, 3));
  EXPECT_EQ(fManager.fVerseLoads, 2);
  // The details still work; every read forgets the word shown last.
  EXPECT_EQ(gWriterLog.tagged, (std::vector<int32_t>{1, 1}));
  EXPECT_FALSE(fManager.UpdateWordDetails(fDoc.get(), pane, Point{}, false, false, false, false, 1, 0, nullptr,
                                          nullptr));
  EXPECT_EQ(crossPasses, 0);
  EXPECT_EQ(fManager.fVerseLoads, 2);
}

TEST_F(TagParsePaneTest, ACrossPassRunsForANewWordOrOnceWhenForced) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kHoverGreekVerses);
  struct Pass {
    int32_t word;
    bool repeat;
  };
  static std::vector<Pass>* log = nullptr;
  std::vector<Pass> passes;
  log = &passes;
  gTagParseOps.crossHighlightFromPane = [](TTagParseManager&, int32_t word, TProtoPane* source, Point, bool repeat) {
    log->push_back({word, repeat});
    source->fLastCrossWord = word;
  };
  auto cross = [&](int32_t offset) {
    fManager.UpdateWordDetails(fDoc.get(), pane, Point{}, false, false, false, false, 1, offset, nullptr, nullptr);
  };
  cross(0);
  cross(1);  // the same word
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(passes[0].word, 1);
  EXPECT_FALSE(passes[0].repeat);
  fManager.fForceCrossUpdate = true;
  cross(1);
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_TRUE(passes[1].repeat);
  EXPECT_FALSE(fManager.fForceCrossUpdate);
  cross(1);
  EXPECT_EQ(passes.size(), 2u);
  EXPECT_FALSE(fManager.fLastWasDetails);
}

TEST_F(TagParsePaneTest, AFreedPaneOrModuleNeverPassesForTheCachedOne) {
  TVersion* text = OpenText(tagparsetest::TaggedGreekSpec());
  TProtoPane* pane = AddPane(text, kHoverGreekVerses);
  EXPECT_TRUE(Hover(pane, 1, 2));
  EXPECT_FALSE(fManager.IsVerseCacheStale(pane, 1));
  EXPECT_EQ(fManager.fCachedPane.get(), pane);
  RemoveSubModel(fDoc.get(), pane);
  delete pane;
  EXPECT_EQ(fManager.fCachedPane.get(), nullptr);

  TProtoPane* again = AddPane(text, kHoverGreekVerses);
  EXPECT_TRUE(fManager.IsVerseCacheStale(again, 1));
  EXPECT_TRUE(Hover(again, 1, 2));
  EXPECT_EQ(fManager.fVerseLoads, 2);
  // A module freed under the cache is forgotten too.
  fTexts.back()->fTagged = true;
  again->fModule = nullptr;
  fTexts.clear();
  EXPECT_EQ(fManager.fCachedModule.get(), nullptr);
  EXPECT_EQ(fManager.CachedText(), nullptr);
}

TEST_F(TagParsePaneTest, DamagedVersesGiveNoDetails) {
  struct Case {
    const char* name;
    std::vector<int16_t> wordEnds;  // of Gen 1:1
    int32_t c;
  };
  // Display positions past the word codes, and a display index shorter than
  // the words.
  const Case cases[] = {
      {"more display words than codes", {2, 7, 10, 12, 14, 16, 18}, 17},
      {"display index shorter than the words", {2, 7}, 10},
      {"no display index", {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTextModuleSpec spec = tagparsetest::TaggedGreekSpec();
    spec.moduleName = "GNTD" + std::to_string(&c - cases);
    spec.entries[0].wordEnds = c.wordEnds;
    TProtoPane* pane = AddPane(OpenText(spec), kHoverGreekVerses);
    gWriterLog = tagparsetest::TWriterLog();
    Hover(pane, 1, c.c);
    EXPECT_TRUE(gWriterLog.tagged.empty());
    EXPECT_EQ(fManager.fLastWord, 0);
    EXPECT_LE(fManager.fDisplayCount, fManager.fDisplayIndex->Count());
  }
}

TEST_F(TagParsePaneTest, AMarkedWordShowsItsOutlineEntryAndAPluralIsFoundByItsSingular) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kHoverGreekVerses);
  // "arch" raised: a marked run naming the outline tool.
  MarkRun(pane, 1, 5, 9);

  static TVersion* tool = nullptr;
  static std::vector<std::string>* lookups = nullptr;
  static std::vector<std::pair<int32_t, int32_t>>* written = nullptr;
  std::vector<std::string> looked;
  std::vector<std::pair<int32_t, int32_t>> paragraphs;
  lookups = &looked;
  written = &paragraphs;
  tool = fTexts.back().get();  // any module stands for the tool here
  gTagParseOps.getOutlineTool = [](TProtoVersion*, const std::string&, int16_t& direction) -> TProtoVersion* {
    direction = 1;
    return tool;
  };
  gTagParseOps.extractWordText = [](TTagParseManager&, int32_t word, std::string& text) {
    text = word > 0 ? "angels" : "";
  };
  gTagParseOps.findOutlineEntry = [](TProtoVersion*, const std::string& word, const std::string&) {
    lookups->push_back(word);
    return word == "angel" ? 7 : 0;
  };
  gTagParseOps.outlineParagraphs = [](TProtoVersion*, int32_t index, bool first, int32_t& start, int32_t& end) {
    start = index * 10;
    end = start + (first ? 2 : 5);
    return true;
  };
  gTagParseOps.appendToolEntry = [](TProtoVersion*, int32_t first, int32_t last, bool& ok, TDictionary*,
                                    TSingleVerse* details, bool, bool, bool, const std::string&) {
    written->push_back({first, last});
    details->AppendString("outline");
    ok = true;
  };

  EXPECT_TRUE(Hover(pane, 1, 6));
  int32_t type = -1;
  EXPECT_TRUE(GetDictionaryLongIntOK(fResults, kDetailsTypeKey, type));
  EXPECT_EQ(type, kDetailsMarkedWord);
  std::string toolName;
  EXPECT_TRUE(GetDictionaryStringOK(fResults, kDetailsModuleNameKey, toolName));
  EXPECT_EQ(toolName, tool->GetModuleName());
  // The display word after the mark names the entry, found without its "s".
  EXPECT_EQ(looked, (std::vector<std::string>{"angels", "angel"}));
  EXPECT_EQ(paragraphs, (std::vector<std::pair<int32_t, int32_t>>{{70, 72}}));
  EXPECT_EQ(fDetails.fChars, "outline");
  EXPECT_EQ(fManager.fLastMarkedWord, 4);  // the character's offset in the verse
  EXPECT_TRUE(gWriterLog.tagged.empty());
  // At the same place nothing is looked up again, unless forced.
  EXPECT_TRUE(Hover(pane, 1, 6));
  EXPECT_EQ(looked.size(), 2u);
  EXPECT_TRUE(Hover(pane, 1, 6, false, false, true));
  EXPECT_EQ(looked.size(), 4u);
  // Off the mark the marked word is forgotten.
  EXPECT_TRUE(Hover(pane, 1, 2));
  EXPECT_EQ(fManager.fLastMarkedWord, -1);
}

TEST(TagParseFields, TheLastMarkedWordHoldsPositionsPastSixteenBits) {
  TTagParseManager manager;
  manager.fLastMarkedWord = 40000;
  EXPECT_EQ(manager.fLastMarkedWord, 40000);
}

TEST_F(TagParsePaneTest, ThePaneLayersCallFindsThePaneAndTheWordUnderThePoint) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kHoverGreekVerses);
  fDoc->ArrangePanes();
  MakeTagParseManager();
  auto move = [&](Point p) {
    ClearDictionary(fResults);
    gProtoTagParseManager->UpdateInstantDetails(fDoc.get(), fParams, PackDetailsPoint(p), &fDetails, fResults);
    return DidUpdate();
  };
  EXPECT_TRUE(move(DocPoint(1, 6)));
  EXPECT_EQ(fDetails.fChars, "word 2");
  EXPECT_EQ(gTagParseManager->fCachedPane.get(), pane);
  EXPECT_FALSE(move(DocPoint(1, 7)));
  EXPECT_EQ(fDetails.fChars, "word 2");
  // Off every word: emptied, and said so.
  EXPECT_TRUE(move(Point{20, 300}));
  EXPECT_EQ(fDetails.fNumChars, 0);
  EXPECT_EQ(gTagParseManager->fLastWord, 0);
  ReleaseTagParseManager();
}

TEST_F(TagParsePaneTest, TenThousandMovesReadEachVerseOnceAVisit) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kHoverGreekVerses);
  // Rows 1 and 3 in turns of 1,000 moves, wandering inside one word.
  for (int32_t move = 0; move < 10000; ++move) {
    const bool first = (move / 1000) % 2 == 0;
    Hover(pane, first ? 1 : 3, first ? 5 + move % 4 : 2 + move % 2);
  }
  EXPECT_EQ(fManager.fVerseLoads, 10);
  EXPECT_EQ(gWriterLog.tagged.size(), 10u);
}

TEST_F(TagParsePaneTest, TheApplicationCoresCrossPassAndClearReachTheManager) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kHoverGreekVerses, 0.5);
  AddPane(fTexts.back().get(), kHoverGreekVerses, 0.5);
  fDoc->ArrangePanes();
  const TDetailsHooks savedDetails = gDetailsHooks;
  const TAppLayerHooks savedApp = gAppLayerHooks;
  InstallTagParseHooks();
  MakeTagParseManager();
  static std::vector<int32_t>* words = nullptr;
  static int* clears = nullptr;
  std::vector<int32_t> crossed;
  int cleared = 0;
  words = &crossed;
  clears = &cleared;
  gTagParseOps.crossHighlightFromPane = [](TTagParseManager&, int32_t word, TProtoPane* source, Point, bool) {
    words->push_back(word);
    source->fLastCrossWord = word;
  };
  gTagParseOps.clearCrossHighlights = [](TTagParseManager&) { ++*clears; };

  UpdateCrossHighlightFor(fDoc.get(), DocPoint(1, 6));
  UpdateCrossHighlightFor(fDoc.get(), DocPoint(1, 7));  // the same word: no second pass
  UpdateCrossHighlightFor(fDoc.get(), DocPoint(1, 11));
  EXPECT_EQ(crossed, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(gTagParseManager->fCachedPane.get(), pane);
  EXPECT_EQ(cleared, 0);
  // Off the text the highlights are cleared.
  UpdateCrossHighlightFor(fDoc.get(), Point{20, 100});
  EXPECT_EQ(cleared, 1);

  ReleaseTagParseManager();
  UpdateCrossHighlightFor(fDoc.get(), Point{20, 100});  // no manager: nothing
  EXPECT_EQ(cleared, 1);
  gDetailsHooks = savedDetails;
  gAppLayerHooks = savedApp;
}

TEST_F(TagParsePaneTest, AFailedVerseReadLeavesNothingCachedAndIsTriedAgain) {
  TVersion* text = OpenText(tagparsetest::TaggedGreekSpec());
  TProtoPane* pane = AddPane(text, kHoverGreekVerses);
  struct Case {
    const char* name;
    TVersion* module;
    int32_t verse;
  };
  const Case cases[] = {
      {"no module", nullptr, 1},
      {"verse outside the reference list", text, 9},
      {"verse outside the pane text", text, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pane->fModule = c.module;
    int32_t verse = c.verse;
    bool ok = true;
    const int64_t loads = fManager.fVerseLoads;
    fManager.LoadVerseCache(pane, verse, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(fManager.fVerse, 0);
    EXPECT_EQ(fManager.fWordCount, 0);
    EXPECT_EQ(fManager.fDisplayCount, 0);
    EXPECT_TRUE(fManager.IsVerseCacheStale(pane, c.verse));
    // The word details show nothing and say the word was not shown.
    EXPECT_FALSE(fManager.UpdateWordDetails(fDoc.get(), pane, Point{}, false, false, true, false, c.verse, 2,
                                            &fDetails, fResults));
    EXPECT_EQ(fManager.fLastWord, 0);
    EXPECT_EQ(fManager.fVerseLoads, loads + 2);
  }
  EXPECT_TRUE(gWriterLog.tagged.empty());
}
