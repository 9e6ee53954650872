// The books under the axis of a graph along the text: where books end, which
// labels show (whole, abbreviated or not at all), chapter steps and ticks,
// and damaged tables that place nothing rather than read past their ends.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "documents/core/text_documents.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "modules/text/verse_table.h"
#include "panes/browse/search_all_lists.h"
#include "search/analytics/graph/graph_books.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_points.h"
#include "graph_measure_render.h"

namespace {

// Books of the given chapter counts, every chapter of versesPerChapter verses
// and every verse of wordsPerVerse words.
struct BookFixture {
  BookFixture(const std::vector<int32_t>& chapters, int32_t versesPerChapter, int32_t wordsPerVerse)
      : table(TVsTable::CreateEmpty()) {
    int32_t chapterEnd = 0;
    int32_t verseEnd = kVerseBase;
    for (int32_t n : chapters) {
      for (int32_t c = 0; c < n; ++c) {
        verseEnd += versesPerChapter;
        table->fChapterVerseEnds.Add(static_cast<int16_t>(verseEnd));
      }
      chapterEnd += n;
      table->fBookChapterEnds.Add(static_cast<int16_t>(chapterEnd));
      table->fBookVerseEnds.Add(static_cast<int16_t>(verseEnd));
    }
    table->fBookCount = static_cast<int32_t>(chapters.size());
    table->fChapterCount = chapterEnd;
    const int32_t verses = verseEnd - kVerseBase;
    for (int32_t v = 0; v < verses; ++v) starts.Add(v * wordsPerVerse);
    source.verses = table.get();
    source.verseStarts = &starts;
    source.verseStartCount = verses;
    source.totalWords = static_cast<int64_t>(verses) * wordsPerVerse;
    source.names = &names;
    source.abbrevs = &abbrevs;
  }
  // Absolute verse k (1-based) as a verse index.
  static int32_t Verse(int32_t k) { return kVerseBase + k; }

  std::unique_ptr<TVsTable> table;
  TLongIntArray starts;
  TStrArray names;
  TStrArray abbrevs;
  TGraphBookSource source;
};

void AddGroups(TGraphPoints& points, const std::vector<std::vector<int32_t>>& groups) {
  for (const auto& g : groups) {
    auto* group = new TWordGroupRec();
    for (size_t i = 0; i < g.size() && i < 3; ++i) group->fValues[i] = g[i];
    points.fWordGroups->Add(group);
  }
  points.fNumWordGroups = static_cast<int32_t>(groups.size());
}

void AddBooks(TGraphPoints& points, const std::vector<int16_t>& books) {
  for (int16_t b : books) {
    auto* rec = new TBookCoordRec();
    rec->bookNum = b;
    points.fBookCoords->Add(rec);
  }
  points.fNumBooks = static_cast<int32_t>(books.size());
}

std::vector<int32_t> Ends(const TGraphPoints& points) {
  std::vector<int32_t> ends;
  for (int32_t i = 1; i <= points.fBookCoords->Count(); ++i) ends.push_back(points.fBookCoords->Get(i)->bkHPos);
  return ends;
}

std::vector<std::pair<int32_t, int32_t>> Ticks(const TGraphPoints& points) {
  std::vector<std::pair<int32_t, int32_t>> ticks;
  for (int32_t j = 1; j <= points.fNumChapters; ++j)
    ticks.emplace_back(points.fChapCoords->GetChapNum(j), points.fChapCoords->GetChapHPos(j));
  return ticks;
}

class GraphBooks : public ::testing::Test {
 protected:
  TGraphData fGraph{kGraphAlongText, nullptr, nullptr, 4, kGraphFromSearchTab};
  TGraphPoints& fPoints = *fGraph.Points();
};

TEST_F(GraphBooks, TextBooksEndWhereTheirLastVerseEndsAndTheLastAtTheRightEdge) {
  // Three books of ten verses of ten words: 300 words.
  BookFixture books({1, 1, 1}, 10, 10);
  struct Case {
    const char* what;
    std::vector<std::vector<int32_t>> groups;
    std::vector<int16_t> books;
    int64_t wantLength;
    std::vector<int32_t> wantEnds;
  };
  const Case cases[] = {
      {"whole text", {{0, 300}}, {1, 2, 3}, 300, {100, 200, 300}},
      // Books 1 and 3 searched: the last book's end lies past the table.
      {"two stretches", {{0, 100}, {200, 300}}, {1, 3}, 200, {200, 400}},
      // Books 1 and 2: the last book ends exactly at the axis end.
      {"last book inside the table", {{0, 100}, {100, 200}}, {1, 2}, 200, {200, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGraphData graph(kGraphAlongText, nullptr, nullptr, 4, kGraphFromSearchTab);
    TGraphPoints& points = *graph.Points();
    AddGroups(points, c.groups);
    AddBooks(points, c.books);
    const Rect rect{0, 0, 100, static_cast<int16_t>(c.wantLength == 300 ? 300 : 400)};
    int64_t length = -1;
    PlaceBooks(points, books.source, rect, length);
    EXPECT_EQ(length, c.wantLength);
    EXPECT_EQ(Ends(points), c.wantEnds);
  }
}

TEST_F(GraphBooks, ToolAndComparisonBooksFollowTheirOwnPositions) {
  BookFixture books({1, 1}, 10, 10);
  // Tool search: contiguous groups; book ends are verse indexes moved by the
  // group (+ start - source start), scaled with integer division.
  {
    TGraphData graph(kGraphAlongText, nullptr, nullptr, 4, kGraphFromToolSearch);
    TGraphPoints& points = *graph.Points();
    const int32_t v1 = BookFixture::Verse(1);
    AddGroups(points, {{1, 20, v1}});
    AddBooks(points, {1, 2});
    int64_t length = 0;
    PlaceBooks(points, books.source, Rect{0, 0, 100, 200}, length);
    EXPECT_EQ(length, 20);
    // Book 1 ends at verse 10: 1 + 9 = 10 of 20; book 2 at the group's end.
    EXPECT_EQ(Ends(points), (std::vector<int32_t>{100, 200}));
  }
  // Comparison graph: verse stretches, scaled into the data view's plot area.
  {
    TGraphData graph(kGraphTextComparison, nullptr, nullptr, 4, kGraphFromSearchTab);
    graph.fDataView->fPlotArea = Rect{0, 10, 100, 210};
    TGraphPoints& points = *graph.Points();
    AddGroups(points, {{BookFixture::Verse(1), BookFixture::Verse(21)}});
    AddBooks(points, {1, 2});
    int64_t length = 0;
    PlaceBooks(points, books.source, Rect{}, length);
    EXPECT_EQ(length, 20);
    EXPECT_EQ(Ends(points), (std::vector<int32_t>{10 + 90, 10 + 190}));
  }
}

TEST_F(GraphBooks, NothingIsPlacedOnAnAxisOfNoLengthOrFromDamagedTables) {
  BookFixture books({1, 1, 1}, 10, 10);
  struct Case {
    const char* what;
    std::vector<std::vector<int32_t>> groups;
    std::vector<int16_t> books;
    int16_t docKind;
  };
  const Case cases[] = {
      {"empty stretch", {{50, 50}}, {1}, kGraphFromSearchTab},
      {"no groups", {}, {1, 2}, kGraphFromSearchTab},
      {"tool axis ending at 0", {{0, 0, 0}}, {1}, kGraphFromToolSearch},
      {"library without canonical sizes", {{0, 300, 1}}, {1}, kGraphFromLibrarySearch},
      {"no document kind", {{0, 300}}, {1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGraphData graph(kGraphAlongText, nullptr, nullptr, 4, c.docKind);
    TGraphPoints& points = *graph.Points();
    AddGroups(points, c.groups);
    AddBooks(points, c.books);
    int64_t length = -1;
    PlaceBooks(points, books.source, Rect{0, 0, 100, 300}, length);
    EXPECT_EQ(length, 0);
    for (int32_t end : Ends(points)) EXPECT_EQ(end, 0);
    PlaceChapterTicks(points, books.source, length, Rect{0, 0, 100, 300});
    EXPECT_EQ(points.fNumChapters, 0);
  }

  // Books the table does not hold, counts past the stored records and a
  // verse-start table cut short: those books stay where they were.
  BookFixture cut({1, 1, 1}, 10, 10);
  cut.source.verseStartCount = 15;
  AddGroups(fPoints, {{0, 300}});
  AddBooks(fPoints, {1, 9, -2, 2});
  fPoints.fNumBooks = 40;
  int64_t length = 0;
  PlaceBooks(fPoints, cut.source, Rect{0, 0, 100, 300}, length);
  EXPECT_EQ(Ends(fPoints), (std::vector<int32_t>{100, 0, 0, 300}));
  PlaceChapterTicks(fPoints, cut.source, length, Rect{0, 0, 100, 300});
  EXPECT_EQ(fPoints.fNumChapters, 0);
}

TEST_F(GraphBooks, NarrowBooksShowAbbreviationsAndLabelsDoNotOverlap) {
  BookFixture books({1, 1, 1}, 10, 10);
  for (const char* name : {"GENESIS", "EXODUS", "LEVITICUS"}) books.names.Add(name);
  for (const char* abbrev : {"Gn ", "Ex", "Lv"}) books.abbrevs.Add(abbrev);
  TGraphMeasureRender render;

  // Wide books: whole names, title-cased, centred on their books.
  AddBooks(fPoints, {1, 2, 3});
  for (int32_t i = 1; i <= 3; ++i) fPoints.fBookCoords->Get(i)->bkHPos = static_cast<int16_t>(200 * i);
  PlaceBookLabels(fPoints, books.source, render, Rect{0, 0, 100, 600});
  ASSERT_NE(render.Find(u"Genesis"), nullptr);
  EXPECT_EQ(render.Find(u"Genesis")->font, "LatoPS-400/FMT");
  EXPECT_EQ(render.Find(u"Genesis")->size, 11);
  for (int32_t i = 1; i <= 3; ++i) {
    const TBookCoordRec& rec = *fPoints.fBookCoords->Get(i);
    EXPECT_FALSE(rec.showAbbrev) << i;
    EXPECT_TRUE(rec.showBkName) << i;
  }
  EXPECT_EQ(fPoints.fBookCoords->Get(1)->bkLabelHPos, 100 - 21);  // "Genesis" is 42 wide

  // Three books in 60 pixels: the names do not fit, the abbreviations do;
  // the middle one shows only when it clears the first by 4 pixels.
  struct Case {
    const char* middle;
    bool wantMiddle;
  };
  for (const Case& c : {Case{"Ex", true}, Case{"Exo", false}}) {
    SCOPED_TRACE(c.middle);
    books.abbrevs.Put(c.middle, 2);
    books.abbrevs.Put(c.middle, 1);
    for (int32_t i = 1; i <= 3; ++i) fPoints.fBookCoords->Get(i)->bkHPos = static_cast<int16_t>(20 * i);
    PlaceBookLabels(fPoints, books.source, render, Rect{0, 0, 100, 60});
    for (int32_t i = 1; i <= 3; ++i) EXPECT_TRUE(fPoints.fBookCoords->Get(i)->showAbbrev) << i;
    EXPECT_TRUE(fPoints.fBookCoords->Get(1)->showBkName);
    EXPECT_EQ(fPoints.fBookCoords->Get(2)->showBkName, c.wantMiddle);
    EXPECT_TRUE(fPoints.fBookCoords->Get(3)->showBkName);
  }
  // The trailing blank of an abbreviation is not measured.
  books.abbrevs.Put("Gn ", 1);
  PlaceBookLabels(fPoints, books.source, render, Rect{0, 0, 100, 60});
  EXPECT_NE(render.Find(u"Gn"), nullptr);
  EXPECT_EQ(render.Find(u"Gn "), nullptr);

  // Modules whose names serve as abbreviations never measure the names.
  render.fMeasured.clear();
  books.source.abbrevsOnly = true;
  for (int32_t i = 1; i <= 3; ++i) fPoints.fBookCoords->Get(i)->bkHPos = static_cast<int16_t>(200 * i);
  PlaceBookLabels(fPoints, books.source, render, Rect{0, 0, 100, 600});
  EXPECT_EQ(render.Find(u"Genesis"), nullptr);
  EXPECT_TRUE(fPoints.fBookCoords->Get(2)->showAbbrev);
}

TEST_F(GraphBooks, TheLastLabelStaysInsideAndWinsOverTheOneBeforeIt) {
  BookFixture books({1, 1, 1}, 10, 10);
  for (const char* name : {"A", "ABCDEFGHIJKLM", "NUMBERSXYZ"}) books.names.Add(name);
  for (const char* abbrev : {"A", "Abc", "Numbersx"}) books.abbrevs.Add(abbrev);
  TGraphMeasureRender render;
  AddBooks(fPoints, {1, 2, 3});
  fPoints.fBookCoords->Get(1)->bkHPos = 100;
  fPoints.fBookCoords->Get(2)->bkHPos = 200;
  fPoints.fBookCoords->Get(3)->bkHPos = 230;
  PlaceBookLabels(fPoints, books.source, render, Rect{0, 0, 100, 230});
  const TBookCoordRec& second = *fPoints.fBookCoords->Get(2);
  const TBookCoordRec& last = *fPoints.fBookCoords->Get(3);
  // "Abcdefghijklm" (78 wide) centred on 150; "Numbersx" (48 wide) ends one
  // pixel inside the right edge and starts before the second label's end + 4.
  EXPECT_EQ(second.bkLabelHPos, 111);
  EXPECT_TRUE(last.showAbbrev);
  EXPECT_EQ(last.bkLabelHPos, 229 - 48);
  EXPECT_TRUE(last.showBkName);
  EXPECT_FALSE(second.showBkName);
  EXPECT_TRUE(fPoints.fBookCoords->Get(1)->showBkName);

  // Label lists shorter than the books give empty labels, not reads past them.
  books.names.DeleteRange(2, 2);
  books.abbrevs.DeleteRange(2, 2);
  PlaceBookLabels(fPoints, books.source, render, Rect{0, 0, 100, 230});
  EXPECT_FALSE(last.showAbbrev);
  EXPECT_EQ(last.bkLabelHPos, 215);
}

TEST(GraphChapterStep, LeavesAtMostOneTickPerRoomUnit) {
  struct Case {
    int32_t chapters, room, wantStep, wantCount;
  };
  const Case cases[] = {
      {50, 15, 4, 12}, {50, 60, 1, 50}, {150, 15, 10, 14}, {150, 3, 40, 3},
      {10, 5, 2, 4},   {1, 5, 1, 1},    {21, 2, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chapters << " chapters, room " << c.room);
    BookFixture books({c.chapters}, 1, 1);
    int32_t count = -1, step = -1;
    ChapterStep(*books.table, 1, c.room, count, step);
    EXPECT_EQ(step, c.wantStep);
    EXPECT_EQ(count, c.wantCount);
    // A book past the table is taken as its last book.
    int32_t pastCount = -1, pastStep = -1;
    ChapterStep(*books.table, 7, c.room, pastCount, pastStep);
    EXPECT_EQ(pastCount, count);
  }
  std::unique_ptr<TVsTable> empty(TVsTable::CreateEmpty());
  int32_t count = -1, step = -1;
  ChapterStep(*empty, 1, 10, count, step);
  EXPECT_EQ(count, 0);
}

TEST_F(GraphBooks, ChapterTicksMarkEveryStepAfterTheFirstChapter) {
  // One book of 50 chapters of two verses of ten words, in 300 pixels:
  // room 15, step 4, ticks at chapters 5, 9, ... 49.
  BookFixture books({50}, 2, 10);
  AddGroups(fPoints, {{0, 1000}});
  AddBooks(fPoints, {1});
  int64_t length = 0;
  const Rect rect{0, 0, 100, 300};
  PlaceBooks(fPoints, books.source, rect, length);
  PlaceChapterTicks(fPoints, books.source, length, rect);
  const auto ticks = Ticks(fPoints);
  ASSERT_EQ(ticks.size(), 12u);
  for (size_t j = 0; j < ticks.size(); ++j) {
    const int32_t chapter = 5 + 4 * static_cast<int32_t>(j);
    EXPECT_EQ(ticks[j].first, chapter);
    EXPECT_EQ(ticks[j].second, (chapter - 1) * 6);
  }

  // A book narrower than 40 pixels has no ticks; the next one has.
  BookFixture two({50, 50}, 2, 10);
  TGraphData graph(kGraphAlongText, nullptr, nullptr, 4, kGraphFromSearchTab);
  TGraphPoints& points = *graph.Points();
  AddGroups(points, {{0, 2000}});
  AddBooks(points, {1, 2});
  PlaceBooks(points, two.source, Rect{0, 0, 100, 78}, length);
  ASSERT_EQ(Ends(points), (std::vector<int32_t>{39, 78}));
  PlaceChapterTicks(points, two.source, length, Rect{0, 0, 100, 78});
  EXPECT_EQ(points.fNumChapters, 0);
  PlaceBooks(points, two.source, Rect{0, 0, 100, 200}, length);
  PlaceChapterTicks(points, two.source, length, Rect{0, 0, 100, 200});
  ASSERT_GT(points.fNumChapters, 0);
  // Placing again starts over rather than adding to the old ticks.
  const int32_t first = points.fNumChapters;
  PlaceChapterTicks(points, two.source, length, Rect{0, 0, 100, 200});
  EXPECT_EQ(points.fNumChapters, first);
}

TEST(GraphClampTick, TicksFarOutsideStandJustOutside) {
  const Rect rect{0, 100, 50, 400};
  struct Case {
    int64_t x;
    int32_t want;
  };
  const Case cases[] = {{250, 250}, {-200, -100}, {700, 600}, {-100, -100}, {600, 600}, {INT64_MAX / 2, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(ClampTick(c.x, rect), c.want);
  }
}

// A search across the library places its books at their canonical ends: the
// first section (books 1-39) then the second (40-66) on one axis.
TEST(GraphLibraryBooks, BooksEndWhereTheCanonEndsThem) {
  TGraphData graph(kGraphAlongText, nullptr, nullptr, 4, kGraphFromLibrarySearch);
  TGraphBookSource source;
  GetGraphBookSource(graph, source);
  ASSERT_NE(source.canonicalEnds, nullptr);
  ASSERT_EQ(source.canonicalEnds->Count(), 84);
  const int64_t end39 = StandardBookStart(39) + StandardBookLength(39);
  const int64_t end84 = StandardBookStart(84) + StandardBookLength(84);
  const int64_t end66 = StandardBookStart(66) + StandardBookLength(66);
  EXPECT_EQ(source.canonicalEnds->Get(39), end39);
  EXPECT_EQ(source.canonicalEnds->Get(66), end66);

  TGraphPoints& points = *graph.Points();
  AddGroups(points, {{0, static_cast<int32_t>(end39), 1}, {static_cast<int32_t>(end84), static_cast<int32_t>(end66), 2}});
  AddBooks(points, {1, 39, 40, 66});
  int64_t length = 0;
  PlaceBooks(points, source, Rect{0, 0, 100, 1000}, length);
  const int64_t axis = end39 + (end66 - end84);
  ASSERT_EQ(length, axis);
  auto at = [axis](int64_t onAxis) { return static_cast<int32_t>(std::llround(1000.0 * onAxis / axis)); };
  EXPECT_EQ(Ends(points), (std::vector<int32_t>{at(StandardBookLength(1)), at(end39),
                                                at(end39 + StandardBookLength(40)), 1000}));

  // Other graphs have no canonical axis.
  TGraphData text(kGraphAlongText, nullptr, nullptr, 4, kGraphFromSearchTab);
  GetGraphBookSource(text, source);
  EXPECT_EQ(source.canonicalEnds, nullptr);
}


}  // namespace
