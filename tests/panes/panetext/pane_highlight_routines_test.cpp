#include "panes/panetext/pane_highlight_routines.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "framework/records/hyper_pict.h"
#include "framework/records/typed_lists.h"
#include "framework/services/help_records.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "modules/text/version.h"
#include "panes/core/pane_test_support.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "text/records/text_records.h"
#include "text/user/text_rows.h"
#include "../../text/layout/fixed_metrics_render.h"

namespace {

std::string CharBytes(const TCharArray& chars) {
  std::string s;
  for (int32_t p = 0; p < chars.GetSize(); ++p) s += static_cast<char>(chars.GetByte(p));
  return s;
}

TEST(PaneHighlightRoutines, LinkRecordsOfPicturesAndIcons) {
  struct Case {
    int32_t kind;
    int32_t count;
    bool size5, lineSize;
  };
  const Case cases[] = {{2004, 4, false, false}, {2011, 1, true, false}, {2012, 1, false, true},
                        {-2003, 3, false, false}, {2000, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    THyperPictRec rec;
    rec.maxWidth = 40;
    rec.forceMaxThumbsize = true;
    FillHyperPictRec(17, 5, c.kind, rec);
    EXPECT_EQ(rec.theCharPos, 17);
    EXPECT_EQ(rec.thePictNum, 5);
    EXPECT_EQ(rec.theAspectRatio, c.count);
    EXPECT_EQ(rec.forceMaxThumbsize, c.size5);
    EXPECT_EQ(rec.doThumbSizeScaling, c.lineSize);
    EXPECT_EQ(rec.maxWidth, 0);
  }
  THyperResourceRec icon;
  FillHyperResourceRec(9, 2, 999, icon);
  EXPECT_EQ(icon.fCharPos, 9);
  EXPECT_EQ(icon.fResType, 5);
  FillHyperResourceRec(9, 2, 998, icon);
  EXPECT_EQ(icon.fResType, 2);
}

TEST(PaneHighlightRoutines, PoetryBreaksAndGreekHebrewBlanks) {
  struct Case {
    const char* name;
    int32_t first, last;
    bool keepFirst;
    const char* want;
  };
  const Case cases[] = {
      {"all", 0, 100, false, "1 a b c d"},
      {"the first line break stays", 0, 100, true, "1\ra b c d"},
      {"only the range", 4, 6, false, "1\ra\tb c\rd"},
      {"nothing before the buffer", -10, -1, false, "1\ra\tb\rc\rd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCharArray chars(std::string("1\ra\tb\rc\rd"));
    SpacePoetryBreaks(chars, c.first, c.last, c.keepFirst);
    EXPECT_EQ(CharBytes(chars), c.want);
  }
  TCharArray greek(std::string("1 ab_c de"));
  ClearGreekHebrewSpaces(greek, 2, 400);
  EXPECT_EQ(CharBytes(greek), std::string("1 ab\0c\0de", 9));
}

// Runs as (start, superscript, size).
struct TRun {
  int32_t start, super, size;
  bool operator==(const TRun&) const = default;
};
void FillRuns(THelpStyleArray& array, const std::vector<TRun>& runs) {
  for (const TRun& r : runs) array.Add(r.start, 0, r.size, r.super, 0, 0, 0);
}
std::vector<TRun> StyleRunsOf(const THelpStyleArray& array) {
  std::vector<TRun> runs;
  for (int32_t n = 1; n <= array.GetCount(); ++n) {
    THelpStyleRec rec;
    array.GetRecord(n, rec);
    runs.push_back({rec.startChar, rec.superScript, rec.size});
  }
  return runs;
}

TEST(PaneHighlightRoutines, RaisedRunsStartAfterTheirBlanks) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<TRun> runs, want;
  };
  const Case cases[] = {
      {"after a plain run", "In a b", {{0, 0, 12}, {2, 1, 7}}, {{0, 0, 12}, {5, 1, 7}}},
      {"after a raised run the blanks keep a plain copy",
       "5 a",
       {{0, 1, 7}, {1, 1, 7}},
       {{0, 1, 7}, {1, 0, 7}, {2, 1, 7}}},
      {"no blank", "ab", {{0, 0, 12}, {1, 1, 7}}, {{0, 0, 12}, {1, 1, 7}}},
      {"a run past the text", "ab", {{0, 0, 12}, {900, 1, 7}}, {{0, 0, 12}, {900, 1, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCharArray chars{std::string(c.text)};
    THelpStyleArray runs;
    FillRuns(runs, c.runs);
    int32_t count = runs.GetCount();
    SplitRaisedRunsAtSpaces(chars, chars.GetSize() - 1, runs, count);
    EXPECT_EQ(StyleRunsOf(runs), c.want);
    EXPECT_EQ(count, static_cast<int32_t>(c.want.size()));
  }
}

TEST(PaneHighlightRoutines, SuppressedSuperscriptsBecomeBlanks) {
  TCharArray chars{std::string("a*b12c")};
  THelpStyleArray runs;
  FillRuns(runs, {{0, 0, 12}, {3, 1, 7}, {5, 0, 12}});
  BlankSuperscripts(chars, chars.GetSize() - 1, runs, runs.GetCount());
  EXPECT_EQ(CharBytes(chars), "a b  c");
  EXPECT_EQ(StyleRunsOf(runs), (std::vector<TRun>{{0, 0, 12}, {3, 0, 1}, {5, 0, 12}}));
  // A raised last run reaches the end of the text, and no further.
  TCharArray end{std::string("xy")};
  THelpStyleArray last;
  FillRuns(last, {{1, 1, 7}, {-4, 1, 7}});
  BlankSuperscripts(end, 40, last, 1);
  EXPECT_EQ(CharBytes(end), "x ");
}

TEST(PaneHighlightRoutines, InsertedPiecesBeforeAPosition) {
  // Element 1: label "1 " at 0. Element 2 (from 20): a title of 10, a
  // heading of 6, then its label "2 " and the verse.
  TIndexInfo pieces;
  pieces.AddSkipRange(0, 2, 1, kSkipTypeRef);
  pieces.AddSkipRange(20, 10, 2, kSkipTypeTitle);
  pieces.AddSkipRange(30, 6, 2, kSkipTypePericope);
  pieces.AddSkipRange(36, 2, 2, kSkipTypeRef);
  pieces.AddSkipRange(45, 3, 2, kSkipTypeUnspecified);
  struct Case {
    int32_t position, element, want;
  };
  const Case cases[] = {{1, 1, 1}, {10, 1, 2}, {20, 2, 0}, {25, 2, 5}, {30, 2, 10}, {33, 2, 13},
                        {40, 2, 18}, {50, 2, 18}, {5, 3, 0}, {5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position << " in " << c.element);
    EXPECT_EQ(CountInsertedBefore(c.position, c.element, pieces), c.want);
  }
}

TEST(PaneHighlightRoutines, TrimmingADragsRunsTakesTheirRecordsOut) {
  struct Case {
    const char* name;
    int32_t unit;
    bool before, after;
    std::vector<int32_t> paragraphs;
  };
  // A drag from paragraph 6 that reached 8, then back to 7; or one that went
  // up from 6 to 4, then down to 5.
  const Case cases[] = {
      {"back from below", 7, false, true, {6, 7}},
      {"back from above", 5, true, false, {5, 6}},
      {"at the drag's start", 6, false, true, {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THiliteToolInfoRec set;
    const std::vector<int32_t> dragged = c.before ? std::vector<int32_t>{6, 5, 4} : std::vector<int32_t>{6, 7, 8};
    for (int32_t paragraph : dragged) {
      int32_t index = 0;
      set.FindParagraph(paragraph, index);
      InsertToolParagraph(set, nullptr, 3, index, paragraph, 0, 9, paragraph, paragraph, paragraph, true);
    }
    TrimToolHiliteRuns(set, c.unit, c.before, c.after);
    std::vector<int32_t> left;
    for (int32_t n = 1; n <= set.GetNumParagraphs(); ++n) left.push_back(set.fParagraphs.Get(n));
    EXPECT_EQ(left, c.paragraphs);
    ASSERT_TRUE(set.IsActive());
    EXPECT_EQ(set.fCachedHiliteVerse->Count(), static_cast<int32_t>(c.paragraphs.size()));
    // Each remembered position still names its paragraph's record.
    for (int32_t r = 1; r <= set.fCachedHiliteVerse->Count(); ++r) {
      int32_t n = 0;
      ASSERT_TRUE(set.FindParagraph(set.fCachedHiliteVerse->Get(r), n));
      int32_t first = 0, last = 0;
      set.GetHiliteRange(n, first, last);
      EXPECT_EQ(set.fCachedHilitePos->Get(r), first);
    }
  }
}

TBookMatchSpec IdentityBookMatch(int32_t canon, int32_t verses) {
  TBookMatchSpec book;
  book.canon = canon;
  book.match.resize(static_cast<size_t>(verses));
  std::iota(book.match.begin(), book.match.end(), 1);
  book.invMatch = book.match;
  return book;
}

TEST(PaneHighlightRoutines, AVerseHighlightShowsInEveryTextOfItsCorpus) {
  TTempPathOverride temp;
  auto open = [&temp](const TTextModuleSpec& spec) {
    const std::string path = temp.Path() + spec.moduleName + ".qvt";
    std::unique_ptr<TVersion> text;
    if (!WriteTextModule(spec).WriteFile(path)) return text;
    bool err = false;
    text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    if (err) text.reset();
    return text;
  };
  // Two Greek texts; the second has an extra verse after Genesis 1:1, so its
  // verse 3 is the first text's verse 2.
  TTextModuleSpec first;
  first.moduleName = "GRKA";
  first.language = 2;
  first.chapterVerses = {{3, 2}, {4}};
  first.bookMatches = {IdentityBookMatch(1, 5), IdentityBookMatch(2, 4)};
  TTextModuleSpec second = first;
  second.moduleName = "GRKB";
  second.chapterVerses = {{4, 2}, {4}};
  TBookMatchSpec shifted;
  shifted.canon = 1;
  shifted.match = {1, 100, 2, 3, 4, 5};
  shifted.invMatch = {1, 3, 4, 5, 6};
  second.bookMatches = {shifted, IdentityBookMatch(2, 4)};
  auto a = open(first);
  auto b = open(second);
  ASSERT_TRUE(a && b);

  THiliteVerseInfoRec set;
  // Genesis 1:2 highlighted in the first text.
  InsertHiliteVerse(set, 4, a.get(), "GRKA", 1, 2 - 32767, 0, 5, false, false);
  struct Case {
    const TVersion* text;
    int32_t verse;
    bool found;
  };
  const Case cases[] = {{a.get(), 2, true}, {b.get(), 3, true}, {b.get(), 2, false}, {a.get(), 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text->GetModuleName() << " verse " << c.verse);
    int32_t entry = -1;
    EXPECT_EQ(FindVerseHiliteEntry(set, c.text, c.verse - 32767, entry), c.found);
    EXPECT_EQ(entry, c.found ? 1 : 0);
  }
}

}  // namespace

namespace {

// Four units of one line each, 10 pixels high.
class UnitLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TRowSetup setup;
    setup.render = &fRender;
    setup.bounds = BWRect{0, 200, 0, 1000};
    setup.fontName = "Test";
    setup.fontSize = 10;
    fRow = std::make_unique<TMultiText>(setup);
    fRow->Text(1)->SetTextString("aaaa\rbbbb\rcccc\rdddd", false);
    for (int32_t start : {0, 5, 10, 15}) fRow->fIndex->AddPair(start, 0);
    fRow->fFirstVerse = 11;
    fRow->fVerseCount = 4;
    fRow->LayoutRow(BWRect{0, 200, 0, 1000}, 0);
  }
  textlay::FixedMetricsScope fMetrics;
  textlay::TFixedMetricsRender fRender;
  std::unique_ptr<TMultiText> fRow;
};

TEST_F(UnitLinesTest, LinesFromTheUnitToTheNextOneBelowTheClipTop) {
  struct Case {
    int32_t unit;
    float clipTop;
    int32_t first, last;
    bool found;
  };
  const Case cases[] = {{12, 0, 2, 3, true},  {12, 15, 3, 3, true},  {14, 0, 4, 4, true},
                        {11, 100, 2, 2, true}, {10, 0, 0, 0, false}, {15, 0, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " clip " << c.clipTop);
    int32_t first = -1, last = -1;
    TVerseIndexRec range;
    EXPECT_EQ(FindUnitLines(nullptr, fRow.get(), c.unit, last, first, range, BWRect{0, 200, c.clipTop, 1000}),
              c.found);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

}  // namespace

namespace {

TEST(SelectionHilites, ASelectionTouchesAToolHighlightOnlyWithinItsOffsets) {
  THiliteToolInfoRec set;
  InsertToolParagraph(set, nullptr, 3, 1, 5, 0, 9, 5, 5, 5, false);
  InsertToolParagraph(set, nullptr, 3, 2, 7, 20, 30, 7, 7, 7, false);
  panetest::TTestPaneDoc doc;
  TProtoPane* pane = doc.Add(kHorizToolPane);
  struct Case {
    int32_t first, start, last, end;
    bool touches;
  };
  const Case cases[] = {{5, 3, 5, 4, true},    {6, 0, 6, 50, false}, {4, 0, 6, 2, true},  {7, 0, 7, 10, false},
                        {6, 0, 7, 25, true},   {7, 31, 7, 40, false}, {7, 5, 5, 9, false}, {5, 40, 5, 50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ":" << c.start << " - " << c.last << ":" << c.end);
    EXPECT_EQ(ToolUnitsTouchHilite(set, pane, c.first, c.start, c.last, c.end), c.touches);
  }
}

}  // namespace
