// Cross highlighting over panes of small tagged and key-numbered texts: which
// panes outline the word under the mouse, and when nothing is outlined.

#include "tag_parse_fixture.h"

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "panes/tagparse/cross_highlight.h"
#include "panes/text/text_hit_test.h"

using tagparsetest::TagParsePaneTest;

namespace {

const std::vector<std::string> kGreekVerses = {"en arch hn o-logos", "logos", "hn"};
const std::vector<std::string> kEnglishVerses = {"in beginning word", "word", "in"};

// The Greek words as a tagged Hebrew text: the lexical forms are the same,
// so only the side of the pass keeps them apart.
TTextModuleSpec TaggedHebrewSpec() {
  TTextModuleSpec spec = tagparsetest::TaggedGreekSpec();
  spec.language = 3;
  spec.moduleName = "HBT";
  return spec;
}

// A key-numbered English text: Gen 1:1 "in beginning word" (G1722, G746,
// G3056), Gen 1:2 "word", Gen 1:3 "in".
TTextModuleSpec KeyNumberedEnglishSpec(const std::string& name) {
  TTextModuleSpec spec;
  spec.moduleName = name;
  spec.textWords = {"beginning", "god", "in", "word"};
  spec.codes = {3, 1, 4, 4, 3};
  spec.verseStarts = {0, 3, 4};
  spec.tags = {"G1722", "G3056", "G746"};
  spec.tagCodes = {1, 3, 2, 2, 1};
  spec.keys = {"G1722", "G3056", "G746"};
  spec.greekKeyWords = {"en", "logos", "arch"};
  spec.entries = {{"in beginning word", {2, 12, 17}, {}}, {"word", {4}, {}}, {"in", {2}, {}}};
  return spec;
}

}  // namespace

class CrossHighlightTest : public TagParsePaneTest {
 protected:
  void SetUp() override {
    TagParsePaneTest::SetUp();
    InstallCrossHighlightOps();
    SetBoolSetting(kSettingSuppressCrossHiliting, false, true);
    SetBoolSetting(kSettingSuppressSourceHiliting, false, true);
  }
  void TearDown() override {
    ClearCrossHighlights();
    SetBoolSetting(kSettingSuppressCrossHiliting, false, true);
    SetBoolSetting(kSettingSuppressSourceHiliting, false, true);
    TagParsePaneTest::TearDown();
  }

  // The mouse rests on character c of verse row `row` of the pane: the
  // application core's cross-highlight update for a tagged word.
  void Rest(TProtoPane* pane, int32_t row, int32_t c) {
    TUserTextGrp* group = pane->GetPaneText();
    int32_t line = 0, position = 0;
    FindTextPosAtPoint(group, pane->fModule, line, At(row, c), position);
    ASSERT_GE(line, 1);
    int32_t verse = 0, offset = 0;
    group->CharToVerse(line, position, verse, offset);
    fManager.UpdateWordDetails(fDoc.get(), pane, Point{}, false, false, false, false, verse, offset, nullptr,
                               nullptr);
  }
  static int32_t OutlineCount(TProtoPane* pane) { return pane->GetPaneText()->fKeyNumberRects->GetCount(); }
  // Whether an outline of the pane covers character c of the row, and
  // whether it counts as exact.
  static bool Outlined(TProtoPane* pane, int32_t row, int32_t c, bool* exact = nullptr) {
    TUserTextGrp* group = pane->GetPaneText();
    for (int32_t n = 1; n <= group->fKeyNumberRects->GetCount(); ++n) {
      const BWRect r = group->fKeyNumberRects->Get(n);
      const PointF p = At(row, c);
      if (p.h >= r.left && p.h <= r.right && p.v >= r.top && p.v <= r.bottom) {
        if (exact != nullptr) *exact = group->fEmphasizedRects->Contains(n);
        return true;
      }
    }
    return false;
  }
};

TEST_F(CrossHighlightTest, TwoPanesOfOneGreekTextOutlineTheWordInEachOther) {
  TVersion* greek = OpenText(tagparsetest::TaggedGreekSpec());
  TProtoPane* left = AddPane(greek, kGreekVerses, 0.5);
  TProtoPane* right = AddPane(greek, kGreekVerses, 0.5);

  Rest(left, 1, 6);  // "arch"
  bool exact = false;
  EXPECT_TRUE(Outlined(right, 1, 6, &exact));
  EXPECT_TRUE(exact);
  EXPECT_FALSE(Outlined(right, 1, 2));
  // The word is outlined in its own pane too.
  EXPECT_TRUE(Outlined(left, 1, 6));
  EXPECT_EQ(left->fLastCrossWord, 2);
  // The pass ends with the source's verse in the cache: the details of the
  // same word read nothing more.
  EXPECT_EQ(fManager.fCachedPane.get(), left);
  const int64_t loads = fManager.fVerseLoads;
  EXPECT_TRUE(Hover(left, 1, 7));
  EXPECT_TRUE(Hover(left, 1, 6));
  EXPECT_EQ(fManager.fVerseLoads, loads);

  // Moving inside the word runs no pass; another word replaces the outlines.
  const int32_t outlines = OutlineCount(right);
  right->fLastCrossWord = 2;  // a mark any new pass would clear
  Rest(left, 1, 7);
  EXPECT_EQ(OutlineCount(right), outlines);
  EXPECT_EQ(right->fLastCrossWord, 2);
  Rest(right, 1, 2);  // "en", from the other pane
  EXPECT_TRUE(Outlined(left, 1, 2));
  EXPECT_FALSE(Outlined(left, 1, 6));
  EXPECT_FALSE(Outlined(right, 1, 6));
  EXPECT_EQ(left->fLastCrossWord, 0);
  EXPECT_EQ(right->fLastCrossWord, 1);

  ClearCrossHighlights();
  EXPECT_EQ(OutlineCount(left) + OutlineCount(right), 0);
  EXPECT_EQ(right->fLastCrossWord, 0);
}

TEST_F(CrossHighlightTest, SettingsAndZoomTurnTheOutlinesOff) {
  TVersion* greek = OpenText(tagparsetest::TaggedGreekSpec());
  TProtoPane* left = AddPane(greek, kGreekVerses, 0.5);
  TProtoPane* right = AddPane(greek, kGreekVerses, 0.5);
  struct Case {
    const char* name;
    bool suppressCross, suppressSource, zoomed;
    bool wantOther, wantOwn;
  };
  const Case cases[] = {
      {"no cross outlines", true, false, false, false, true},
      {"no source outline", false, true, false, true, false},
      {"a zoomed pane", false, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetBoolSetting(kSettingSuppressCrossHiliting, c.suppressCross, true);
    SetBoolSetting(kSettingSuppressSourceHiliting, c.suppressSource, true);
    fDoc->fZoomed = c.zoomed ? left : nullptr;
    ClearCrossHighlights();
    Rest(left, 1, 6);
    EXPECT_EQ(Outlined(right, 1, 6), c.wantOther);
    EXPECT_EQ(Outlined(left, 1, 6), c.wantOwn);
  }
}

TEST_F(CrossHighlightTest, AHebrewTextIsMatchedOnlyFromAHebrewWord) {
  TVersion* greek = OpenText(tagparsetest::TaggedGreekSpec());
  TVersion* hebrew = OpenText(TaggedHebrewSpec());
  TProtoPane* greekPane = AddPane(greek, kGreekVerses, 0.33);
  TProtoPane* hebrewPane = AddPane(hebrew, kGreekVerses, 0.33);
  TProtoPane* secondHebrew = AddPane(hebrew, kGreekVerses, 0.34);

  Rest(greekPane, 1, 6);
  EXPECT_EQ(OutlineCount(hebrewPane), 0);
  EXPECT_EQ(OutlineCount(secondHebrew), 0);
  EXPECT_GT(OutlineCount(greekPane), 0);

  Rest(hebrewPane, 2, 3);  // "logos", alone in its verse
  EXPECT_GT(OutlineCount(secondHebrew), 0);
  EXPECT_EQ(OutlineCount(greekPane), 0);
}

TEST_F(CrossHighlightTest, AKeyNumberedWordLeadsToTheGreekWordAndOnToASecondTranslation) {
  TVersion* english = OpenText(KeyNumberedEnglishSpec("KJVK"));
  ASSERT_TRUE(english->fKeyNumbers);
  TVersion* second = OpenText(KeyNumberedEnglishSpec("ASVK"));
  TVersion* greek = OpenText(tagparsetest::TaggedGreekSpec());
  TProtoPane* source = AddPane(english, kEnglishVerses, 0.33);
  TProtoPane* greekPane = AddPane(greek, kGreekVerses, 0.33);
  TProtoPane* secondPane = AddPane(second, kEnglishVerses, 0.34);

  Rest(source, 1, 6);  // "beginning", G746 "arch"
  EXPECT_TRUE(Outlined(greekPane, 1, 6));
  EXPECT_FALSE(Outlined(greekPane, 1, 2));
  EXPECT_FALSE(Outlined(greekPane, 1, 15));
  EXPECT_TRUE(Outlined(secondPane, 1, 6));
  EXPECT_FALSE(Outlined(secondPane, 1, 3));
  EXPECT_TRUE(Outlined(source, 1, 6));

  // With the second translation reached only through the Greek pane, the
  // second level finds it all the same.
  ClearCrossHighlights();
  Rest(source, 1, 16);  // "word", G3056 "logos"
  EXPECT_TRUE(Outlined(greekPane, 1, 15));
  EXPECT_TRUE(Outlined(secondPane, 1, 16));
  EXPECT_FALSE(Outlined(secondPane, 1, 6));
}

TEST_F(CrossHighlightTest, AnInfoPaneOutlinesNothing) {
  TVersion* greek = OpenText(tagparsetest::TaggedGreekSpec());
  TProtoPane* text = AddPane(greek, kGreekVerses, 0.5);
  AddPane(greek, kGreekVerses, 0.5);
  TProtoPane* info = fDoc->Add(kInfoPane, 0.5);
  Rest(text, 1, 6);
  const int32_t before = OutlineCount(text);
  ASSERT_GT(before, 0);
  CrossHighlightFromPane(fManager, 2, info, Point{}, false);
  // Neither cleared nor added to.
  EXPECT_EQ(OutlineCount(text), before);
  EXPECT_EQ(info->fCrossRects->GetCount(), 0);
}

TEST(CrossHighlightRecords, AFoundWordRecordCopiesOnlyTheWordsGiven) {
  const int32_t three[] = {7, 8, 9};
  const THilitedWord small(nullptr, 3, three);
  EXPECT_EQ(small.count, 3);
  EXPECT_EQ(small.words[2], 9);
  EXPECT_EQ(small.words[3], 0);

  std::vector<int32_t> many(300, 5);
  const THilitedWord large(nullptr, 300, many.data());
  EXPECT_EQ(large.count, kMaxHilitedWords);
  EXPECT_EQ(THilitedWord(nullptr, -4, three).count, 0);

  const int16_t shorts[] = {4, -2, 9};
  const int32_t longs[] = {70000, -1, 3};
  EXPECT_TRUE(SmallIntListContains(-2, 3, shorts));
  EXPECT_FALSE(SmallIntListContains(9, 2, shorts));
  EXPECT_TRUE(LongIntListContains(70000, 3, longs));
  EXPECT_FALSE(LongIntListContains(3, 2, longs));
  EXPECT_FALSE(LongIntListContains(3, 0, nullptr));
}

TEST_F(CrossHighlightTest, AnOutlineIsAddedOnceAndKeepsItsExactMark) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kGreekVerses);
  TProtoPane* bare = fDoc->Add(kInfoPane, 0.5);
  const BWRect a{1, 5, 60, 70}, b{10, 20, 60, 70};
  AddCrossHighlightRect(pane, a, true);
  AddCrossHighlightRect(pane, b, false);
  AddCrossHighlightRect(pane, a, false);
  TUserTextGrp* group = pane->GetPaneText();
  EXPECT_EQ(group->fKeyNumberRects->GetCount(), 2);
  EXPECT_EQ(group->fEmphasizedRects->Count(), 2);
  // A pane without a text keeps the outlines itself.
  AddCrossHighlightRect(bare, a, true);
  EXPECT_EQ(bare->fCrossRects->GetCount(), 1);
  EXPECT_EQ(bare->fCrossWords->Count(), 0);
  bare->fLastCrossWord = 4;
  ClearCrossHighlights();
  EXPECT_EQ(group->fKeyNumberRects->GetCount() + group->fEmphasizedRects->Count(), 0);
  EXPECT_EQ(bare->fCrossRects->GetCount(), 0);
  EXPECT_EQ(bare->fLastCrossWord, 0);
}

namespace {

// What the graphic pane under the mouse answers, and the word rectangles a
// graphic pane reports.
struct TGraphicAnswer {
  int32_t word = 0, verse = 0;
  std::vector<int32_t> words;
  std::string inflected;
  int32_t diagramVerse = 0;
};
TGraphicAnswer gAnswer;
std::vector<int32_t> gRectWords;

void Describe(TProtoPane*, Point, TDictionary* answer) {
  if (gAnswer.word != 0) SetDictionaryLongInt(answer, kCrossWordNumKey, gAnswer.word);
  if (gAnswer.verse != 0) SetDictionaryLongInt(answer, kCrossVerseNumKey, gAnswer.verse);
  if (!gAnswer.words.empty()) {
    TLongIntArray list;
    for (int32_t w : gAnswer.words) list.Add(w);
    SetDictionaryLongInt(answer, kCrossWordCountKey, static_cast<int32_t>(gAnswer.words.size()));
    SetDictionaryLongIntArray(answer, kCrossWordsKey, &list);
  }
  if (!gAnswer.inflected.empty()) {
    SetDictionaryString(answer, kDiagramInflectKey, gAnswer.inflected);
    SetDictionaryLongInt(answer, kDiagramVerseKey, gAnswer.diagramVerse);
  }
}

std::vector<std::string> gRectForms;

bool WordRects(TProtoPane*, int32_t word, const std::string& form, int32_t, int32_t, std::vector<BWRect>& rects) {
  gRectWords.push_back(word);
  gRectForms.push_back(form);
  rects.push_back(BWRect{0, 10, 0, 10});
  return true;
}

}  // namespace

class GraphicCrossHighlightTest : public CrossHighlightTest {
 protected:
  void SetUp() override {
    CrossHighlightTest::SetUp();
    gAnswer = TGraphicAnswer();
    gRectWords.clear();
    gRectForms.clear();
    gCrossGraphicHooks.describeElement = &Describe;
    gCrossGraphicHooks.findWordRects = &WordRects;
  }
  void TearDown() override {
    gCrossGraphicHooks = TCrossGraphicHooks();
    CrossHighlightTest::TearDown();
  }
  TProtoPane* AddGraphic(int32_t kind, TVersion* text) {
    TProtoPane* pane = fDoc->Add(kind, 0.5);
    pane->fModule = text;
    return pane;
  }
  // The element under the mouse is word n of Gen 1:1.
  static void AnswerWord(int32_t n) {
    gAnswer = TGraphicAnswer();
    gAnswer.word = n;
    gAnswer.verse = tagparsetest::kGen1 + 1;
    gAnswer.words = {n};
  }
};

TEST_F(GraphicCrossHighlightTest, AGraphicElementOutlinesItsWordsInTheTextPanes) {
  TVersion* greek = OpenText(tagparsetest::TaggedGreekSpec());
  TProtoPane* text = AddPane(greek, kGreekVerses, 0.5);
  TProtoPane* tree = AddGraphic(kSyntaxTreePane, greek);
  AnswerWord(2);
  CrossHighlightFromPane(fManager, 0, tree, Point{5, 5}, false);
  EXPECT_TRUE(Outlined(text, 1, 6));
  EXPECT_FALSE(Outlined(text, 1, 2));
  EXPECT_EQ(tree->fLastCrossWord, 2);

  // The same element again is nothing new.
  ClearCrossHighlights();
  tree->fLastCrossWord = 2;
  CrossHighlightFromPane(fManager, 0, tree, Point{5, 5}, false);
  EXPECT_EQ(OutlineCount(text), 0);

  // A diagram names the word by its inflected form.
  TProtoPane* diagram = AddGraphic(kDiagramPane, greek);
  gAnswer = TGraphicAnswer();
  gAnswer.inflected = "hn";
  gAnswer.diagramVerse = tagparsetest::kGen1 + 1 + 32767;
  CrossHighlightFromPane(fManager, 0, diagram, Point{5, 5}, false);
  EXPECT_TRUE(Outlined(text, 1, 10));
  EXPECT_FALSE(Outlined(text, 1, 6));
}

TEST_F(GraphicCrossHighlightTest, LeavingAnAlignmentElementClearsTheOutlines) {
  TVersion* greek = OpenText(tagparsetest::TaggedGreekSpec());
  TProtoPane* text = AddPane(greek, kGreekVerses, 0.5);
  TProtoPane* alignment = AddGraphic(kAlignmentPane, greek);
  AnswerWord(2);
  CrossHighlightFromPane(fManager, 0, alignment, Point{5, 5}, false);
  EXPECT_TRUE(Outlined(text, 1, 6));
  gAnswer = TGraphicAnswer();
  CrossHighlightFromPane(fManager, 0, alignment, Point{50, 50}, false);
  EXPECT_EQ(OutlineCount(text), 0);
  EXPECT_EQ(alignment->fLastCrossWord, 0);
}

TEST_F(GraphicCrossHighlightTest, AWordOfATextIsOutlinedInAGraphicPaneOfTheSameText) {
  TVersion* greek = OpenText(tagparsetest::TaggedGreekSpec());
  TVersion* other = OpenText(TaggedHebrewSpec());
  TProtoPane* text = AddPane(greek, kGreekVerses, 0.5);
  TProtoPane* tree = AddGraphic(kSyntaxTreePane, greek);
  TProtoPane* otherTree = AddGraphic(kSyntaxTreePane, other);
  TProtoPane* diagram = AddGraphic(kDiagramPane, greek);
  Rest(text, 1, 10);  // "hn", lexical form "eimi"
  EXPECT_EQ(gRectWords, (std::vector<int32_t>{3, 3}));
  // A syntax tree is asked by lexical form, a diagram by the word as written.
  EXPECT_EQ(gRectForms, (std::vector<std::string>{"eimi", "hn"}));
  EXPECT_EQ(tree->fCrossRects->GetCount(), 1);
  EXPECT_EQ(diagram->fCrossRects->GetCount(), 1);
  EXPECT_EQ(otherTree->fCrossRects->GetCount(), 0);
}

TEST_F(CrossHighlightTest, ParallelWordDataIsRefilledOnlyWhenTheTextOrWordChanges) {
  TVersion* greek = OpenText(tagparsetest::TaggedGreekSpec());
  TVersion* hebrew = OpenText(TaggedHebrewSpec());
  TProtoPane* pane = AddPane(greek, kGreekVerses);
  int32_t verse = 1;
  bool ok = false;
  fManager.LoadVerseCache(pane, verse, ok);
  ASSERT_TRUE(ok);
  struct Step {
    const char* name;
    TVersion* module;
    const char* word;
    bool wantChanged;
  };
  const Step steps[] = {
      {"first use", hebrew, "arch", true},
      {"same text and word", hebrew, "arch", false},
      {"another word", hebrew, "logos", true},
      {"another text takes a free slot", greek, "logos", true},
      {"the first text's slot is kept", hebrew, "logos", false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(LoadParallelWordData(fManager, s.word, s.module), s.wantChanged);
  }
  EXPECT_EQ(fManager.fModuleWordCaches[0].name, "HBT");
  EXPECT_EQ(fManager.fModuleWordCaches[1].name, "GNTT");
  EXPECT_EQ(fManager.fParallelState.language, 2);
  // With every slot held by other texts, the last one is reused.
  for (size_t i = 0; i < fManager.fModuleWordCaches.size(); ++i)
    fManager.fModuleWordCaches[i].name = "X" + std::to_string(i);
  EXPECT_TRUE(LoadParallelWordData(fManager, "arch", hebrew));
  EXPECT_EQ(fManager.fModuleWordCaches.back().name, "HBT");
}
