#include "search/analytics/graph/graph_books.h"

#include <algorithm>
#include <memory>

#include "documents/core/text_documents.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "modules/text/text_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "panes/browse/search_all_lists.h"
#include "platform/drawing/render.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_fonts.h"
#include "search/analytics/graph/graph_points.h"

namespace {

constexpr int32_t kBooksVerseOffset = 32767;
constexpr int32_t kBooksTickReach = 200;

int16_t BooksShort(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }

int32_t BooksGroupCount(const TGraphPoints& points) {
  if (points.fWordGroups == nullptr) return 0;
  return std::clamp(points.fNumWordGroups, 0, points.fWordGroups->Count());
}

int32_t BooksBookCount(const TGraphPoints& points) {
  if (points.fBookCoords == nullptr) return 0;
  return std::clamp(points.fNumBooks, 0, points.fBookCoords->Count());
}

const TWordGroupRec& BooksGroup(const TGraphPoints& points, int32_t k) {
  static const TWordGroupRec kEmpty;
  const TWordGroupRec* group = points.fWordGroups->GetGroupRec(k);
  return group != nullptr ? *group : kEmpty;
}

int64_t BooksGroupLength(const TWordGroupRec& group) {
  return static_cast<int64_t>(group.fValues[1]) - group.fValues[0];
}

// Positions are moved onto the axis in ascending order: the cursor keeps the
// group reached and the lengths of the groups passed.
struct BooksCursor {
  int32_t group = 1;
  int64_t passed = 0;
};

int64_t BooksOntoAxis(const TGraphPoints& points, int32_t groups, BooksCursor& cursor, int64_t position) {
  while (cursor.group < groups && BooksGroup(points, cursor.group).fValues[1] < position) {
    cursor.passed += BooksGroupLength(BooksGroup(points, cursor.group));
    ++cursor.group;
  }
  return cursor.passed + position - BooksGroup(points, cursor.group).fValues[0];
}

// The book's number in the versification, or 0 when the table has no such book.
int32_t BooksTableBook(const TGraphPoints& points, const TVsTable* verses, int32_t i) {
  const TBookCoordRec* rec = points.fBookCoords->Get(i);
  if (rec == nullptr || verses == nullptr || rec->bookNum < 1 || rec->bookNum > verses->fBookCount) return 0;
  return rec->bookNum;
}

int32_t BooksScaledRounded(const Rect& rect, int64_t position, int64_t axisLength) {
  return RoundSingleToInt(rect.left + static_cast<double>(position) / axisLength * (rect.right - rect.left));
}

int32_t BooksScaledTruncated(int32_t left, int32_t width, int64_t position, int64_t axisLength) {
  return static_cast<int32_t>(std::clamp<int64_t>(left + width * position / axisLength, INT32_MIN, INT32_MAX));
}

void BooksSetEnd(TGraphPoints& points, int32_t i, int64_t x) {
  if (TBookCoordRec* rec = points.fBookCoords->Get(i)) rec->bkHPos = BooksShort(x);
}

int32_t BooksFirstVerseOfChapter(const TVsTable& verses, int32_t absChapter) {
  return absChapter <= 1 ? kVerseBase + 1 : verses.fChapterVerseEnds.Get(absChapter - 1) + 1;
}

// The span of book i: from the previous book's end (never left of rect) to
// its own end.
void BooksSpan(const TGraphPoints& points, int32_t i, const Rect& rect, int32_t& from, int32_t& to) {
  from = rect.left;
  const TBookCoordRec* previous = i > 1 ? points.fBookCoords->Get(i - 1) : nullptr;
  if (previous != nullptr) from = std::max<int32_t>(previous->bkHPos, rect.left);
  const TBookCoordRec* own = points.fBookCoords->Get(i);
  to = own != nullptr ? own->bkHPos : from;
}

std::string BooksListItem(const TStrArray* list, int32_t k) {
  if (list == nullptr || k < 1 || k > list->Count()) return {};
  return list->Get(k);
}

struct BooksTickPlan {
  const TGraphBookSource* source;
  const Rect* rect;
  int32_t book;
  int32_t step;
  int32_t count;
};

// Ticks reserved for a book, filled from index first: answers how many were placed.
template <typename PositionOf>
int32_t BooksPlaceTicks(TGraphPoints& points, const BooksTickPlan& plan, PositionOf positionOf) {
  const TVsTable& verses = *plan.source->verses;
  const int32_t before = verses.ChaptersBeforeBook(plan.book);
  const int32_t chapters = verses.fBookChapterEnds.Get(plan.book) - before;
  const int32_t first = points.fNumChapters + 1;
  int32_t placed = 0;
  for (int32_t ch = plan.step + 1; ch <= chapters && placed < plan.count; ch += plan.step) {
    const int32_t absChapter = before + ch;
    int32_t x = 0;
    if (!positionOf(BooksFirstVerseOfChapter(verses, absChapter), x)) continue;
    points.fChapCoords->SetChapNum(BooksShort(verses.GetChapterNumber(absChapter, before)), first + placed);
    points.fChapCoords->SetChapHPos(BooksShort(ClampTick(x, *plan.rect)), first + placed);
    ++placed;
  }
  return placed;
}

// Where each of the 84 books ends on the canonical axis of a search across
// the library (books run 1-39, 67-84, 40-66), made once.
const TLongIntArray& BooksCanonicalEnds() {
  static const std::unique_ptr<TLongIntArray> ends = [] {
    auto made = std::make_unique<TLongIntArray>();
    for (int32_t book = 1; book <= 84; ++book) made->Add(StandardBookStart(book) + StandardBookLength(book));
    return made;
  }();
  return *ends;
}

}  // namespace

void GetGraphBookSource(TGraphData& graph, TGraphBookSource& source) {
  source = TGraphBookSource{};
  if (graph.fDocKind == kGraphFromLibrarySearch) source.canonicalEnds = &BooksCanonicalEnds();
  TProtoVersion* module = graph.fModule;
  if (module != nullptr) {
    source.verses = module->fVsTable.get();
    source.names = module->fBookNames.get();
    source.abbrevs = module->fBookAbbrevs.get();
    source.abbrevsOnly = module->fPlainBookNames;
    if (auto* text = dynamic_cast<TVersion*>(module); text != nullptr && text->fTextList != nullptr) {
      bool err = false;
      int32_t count = 0;
      const TLongIntArray* starts = text->fTextList->GetTable(true, err, count);
      if (!err && starts != nullptr) {
        source.verseStarts = starts;
        source.verseStartCount = std::min(count, starts->Count());
      }
      source.totalWords = text->fTextList->fWordCount;
    }
  }
  if (source.names == nullptr || source.abbrevs == nullptr) {
    TStrArray* names = nullptr;
    TStrArray* abbrevs = nullptr;
    graph.GetBookLists(names, abbrevs);
    source.names = names;
    source.abbrevs = abbrevs;
    source.abbrevsOnly = false;
  }
}

int64_t GraphAxisLength(const TGraphPoints& points) {
  int64_t total = 0;
  for (int32_t k = 1; k <= BooksGroupCount(points); ++k) total += BooksGroupLength(BooksGroup(points, k));
  return total;
}

int32_t ClampTick(int64_t x, const Rect& rect) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(x, int64_t{rect.left} - kBooksTickReach, int64_t{rect.right} + kBooksTickReach));
}

void PlaceBooks(TGraphPoints& points, const TGraphBookSource& source, const Rect& rect, int64_t& axisLength) {
  axisLength = 0;
  const TGraphData* graph = points.fGraphData;
  const int16_t docKind = graph != nullptr ? graph->fDocKind : int16_t{0};
  if (points.fGraphKind == kGraphTextComparison)
    PlaceBooksCompare(points, source, axisLength);
  else if (docKind == 0)
    return;
  else if (docKind == kGraphFromToolSearch)
    PlaceBooksTool(points, source, rect, axisLength);
  else if (docKind == kGraphFromLibrarySearch)
    PlaceBooksLibrary(points, source, rect, axisLength);
  else
    PlaceBooksText(points, source, rect, axisLength);
}

void PlaceBooksText(TGraphPoints& points, const TGraphBookSource& source, const Rect& rect, int64_t& axisLength) {
  axisLength = GraphAxisLength(points);
  const int32_t groups = BooksGroupCount(points);
  // An axis of no length has no place for anything.
  if (groups == 0 || axisLength <= 0 || source.verseStarts == nullptr || source.verseStartCount < 1) {
    axisLength = 0;
    return;
  }
  const int64_t firstStart = source.verseStarts->Get(1);
  BooksCursor cursor;
  for (int32_t i = 1; i <= BooksBookCount(points); ++i) {
    const int32_t book = BooksTableBook(points, source.verses, i);
    if (book == 0) continue;
    const int32_t entry = source.verses->fBookVerseEnds.Get(book) + kBooksVerseOffset + 1;
    int64_t onAxis = 0;
    if (entry >= 1 && entry <= source.verseStartCount)
      onAxis = BooksOntoAxis(points, groups, cursor, source.verseStarts->Get(entry) - firstStart);
    else  // the text's last book: its end is the end of the axis
      onAxis = source.totalWords + cursor.passed;
    BooksSetEnd(points, i, onAxis > axisLength ? rect.right : BooksScaledRounded(rect, onAxis, axisLength));
  }
}

void PlaceBooksTool(TGraphPoints& points, const TGraphBookSource& source, const Rect& rect, int64_t& axisLength) {
  axisLength = 0;
  const int32_t groups = BooksGroupCount(points);
  if (groups == 0) return;
  axisLength = BooksGroup(points, groups).fValues[1];
  if (axisLength <= 0) {
    axisLength = 0;
    return;
  }
  const int32_t books = BooksBookCount(points);
  const int32_t width = rect.right - rect.left;
  int32_t current = 0;
  for (int32_t k = 1; k <= groups && current <= books; ++k) {
    const TWordGroupRec& group = BooksGroup(points, k);
    const int64_t start = group.fValues[0];
    const int64_t end = group.fValues[1];
    const int64_t sourceStart = group.fValues[2];
    bool firstInGroup = true;
    while (true) {
      // A book that runs on from the previous group stays current; within a
      // group each round takes the next book.
      const int32_t held = current > 0 ? BooksTableBook(points, source.verses, current) : 0;
      if (!firstInGroup || held == 0 || sourceStart > source.verses->fBookVerseEnds.Get(held)) ++current;
      firstInGroup = false;
      if (current > books) break;
      const int32_t book = BooksTableBook(points, source.verses, current);
      if (book == 0) continue;
      const int64_t position = std::min<int64_t>(source.verses->fBookVerseEnds.Get(book) + start - sourceStart, end);
      BooksSetEnd(points, current, BooksScaledTruncated(rect.left, width, position, axisLength));
      if (position >= end || current >= books) break;
    }
  }
}

void PlaceBooksLibrary(TGraphPoints& points, const TGraphBookSource& source, const Rect& rect,
                       int64_t& axisLength) {
  axisLength = GraphAxisLength(points);
  const int32_t groups = BooksGroupCount(points);
  if (groups == 0 || axisLength <= 0 || source.canonicalEnds == nullptr) {
    axisLength = 0;
    return;
  }
  BooksCursor cursor;
  for (int32_t i = 1; i <= BooksBookCount(points); ++i) {
    const TBookCoordRec* rec = points.fBookCoords->Get(i);
    if (rec == nullptr || rec->bookNum < 1 || rec->bookNum > source.canonicalEnds->Count()) continue;
    const int64_t onAxis = BooksOntoAxis(points, groups, cursor, source.canonicalEnds->Get(rec->bookNum));
    BooksSetEnd(points, i, onAxis > axisLength ? rect.right : BooksScaledRounded(rect, onAxis, axisLength));
  }
}

void PlaceBooksCompare(TGraphPoints& points, const TGraphBookSource& source, int64_t& axisLength) {
  axisLength = GraphAxisLength(points);
  const int32_t groups = BooksGroupCount(points);
  const TGraphData* graph = points.fGraphData;
  if (groups == 0 || axisLength <= 0 || graph == nullptr) {
    axisLength = 0;
    return;
  }
  const Rect& area = graph->fDataView->fPlotArea;
  BooksCursor cursor;
  for (int32_t i = 1; i <= BooksBookCount(points); ++i) {
    const int32_t book = BooksTableBook(points, source.verses, i);
    if (book == 0) continue;
    const int64_t onAxis = BooksOntoAxis(points, groups, cursor, source.verses->fBookVerseEnds.Get(book));
    BooksSetEnd(points, i, BooksScaledTruncated(area.left, area.right - area.left, onAxis, axisLength));
  }
}

void PlaceBookLabels(TGraphPoints& points, const TGraphBookSource& source, TRender& render, const Rect& rect) {
  const int32_t books = BooksBookCount(points);
  if (books == 0) return;
  render.SaveState();
  render.SetFont(kGraphLabelFont, 1, 11);
  int32_t labelEnd = rect.left;
  int32_t lastShown = 1;
  for (int32_t i = 1; i <= books; ++i) {
    TBookCoordRec* rec = points.fBookCoords->Get(i);
    if (rec == nullptr) continue;
    int32_t from = 0, to = 0;
    BooksSpan(points, i, rect, from, to);
    to = std::min<int32_t>(to, rect.right);
    const int32_t centre = (from + to) / 2;
    const int32_t span = to - from;
    rec->showAbbrev = source.abbrevsOnly;
    int32_t width = 0;
    if (!rec->showAbbrev) {
      width = render.TextWidthAnsi(GraphBookTitleCase(BooksListItem(source.names, rec->bookNum)));
      rec->showAbbrev = width + 1 >= span - 1;
    }
    if (rec->showAbbrev) {
      std::string abbrev = BooksListItem(source.abbrevs, rec->bookNum);
      if (!abbrev.empty() && abbrev.back() == ' ') abbrev.pop_back();
      width = render.TextWidthAnsi(abbrev);
    }
    int32_t labelAt = centre - width / 2;
    if (i == books && labelAt + width > rect.right - 1) labelAt = rect.right - 1 - width;
    rec->bkLabelHPos = BooksShort(labelAt);
    rec->showBkName = i == 1 || i == books || (labelEnd + 4 < labelAt && width < span * 4);
    if (rec->showBkName && i < books) {
      labelEnd = labelAt + width;
      lastShown = i;
    }
  }
  render.RestoreState();
  // The last label wins over the one shown before it.
  const TBookCoordRec* last = points.fBookCoords->Get(books);
  TBookCoordRec* before = points.fBookCoords->Get(lastShown);
  if (books > 1 && lastShown > 1 && lastShown < books && last != nullptr && before != nullptr &&
      last->bkLabelHPos < labelEnd + 4)
    before->showBkName = false;
}

void ChapterStep(const TVsTable& verses, int32_t book, int32_t room, int32_t& count, int32_t& step) {
  count = 0;
  step = 1;
  book = std::min(book, verses.fBookCount);
  if (book < 1) return;
  const int32_t chapters = verses.fBookChapterEnds.Get(book) - verses.ChaptersBeforeBook(book);
  if (chapters < 1) return;
  if (room < chapters) {
    int32_t b = chapters;
    while (b / 10 > room) {
      b /= 10;
      step *= 10;
    }
    if (b / 2 <= room)
      step *= 2;
    else if (b / 4 <= room)
      step *= 4;
    else if (b / 5 <= room)
      step *= 5;
    else
      step *= 10;
  }
  count = (chapters - step / 2) / step;
}

void PlaceChapterTicks(TGraphPoints& points, const TGraphBookSource& source, int64_t axisLength, const Rect& rect) {
  points.fNumChapters = 0;
  if (points.fChapCoords == nullptr) return;
  points.fChapCoords->Clear();
  const int32_t groups = BooksGroupCount(points);
  if (axisLength <= 0 || groups == 0 || source.verses == nullptr) return;
  const int16_t docKind = points.fGraphData != nullptr ? points.fGraphData->fDocKind : int16_t{0};
  const bool compare = points.fGraphKind == kGraphTextComparison;
  const bool tool = !compare && docKind == kGraphFromToolSearch;
  // Texts need the verse starts; without them no tick is placed at all.
  if (!compare && !tool && (source.verseStarts == nullptr || source.verseStartCount < 1)) return;
  const int32_t width = rect.right - rect.left;
  // Chapters come in text order, so one walk through the groups serves all books.
  BooksCursor cursor;
  int32_t k = 1;
  for (int32_t i = 1; i <= BooksBookCount(points); ++i) {
    const int32_t book = BooksTableBook(points, source.verses, i);
    if (book == 0) continue;
    int32_t from = 0, to = 0;
    BooksSpan(points, i, rect, from, to);
    const int32_t room = (to - from) / 20;
    if (room <= 1) continue;
    BooksTickPlan plan{&source, &rect, book, 1, 0};
    ChapterStep(*source.verses, book, room, plan.count, plan.step);
    if (plan.count <= 0) continue;
    int32_t placed = 0;
    if (compare) {
      placed = BooksPlaceTicks(points, plan, [&](int32_t verse, int32_t& x) {
        const int64_t onAxis = BooksOntoAxis(points, groups, cursor, verse) + 1;
        x = BooksScaledTruncated(rect.left, width, onAxis, axisLength);
        return true;
      });
    } else if (tool) {
      placed = BooksPlaceTicks(points, plan, [&](int32_t verse, int32_t& x) {
        while (k < groups && BooksGroup(points, k).fValues[2] < verse) ++k;
        // A verse before the group's start belongs to the group before it.
        const int32_t in = k > 1 && verse < BooksGroup(points, k).fValues[2] ? k - 1 : k;
        const TWordGroupRec& group = BooksGroup(points, in);
        const int64_t position = int64_t{verse} + group.fValues[0] - group.fValues[2];
        x = BooksScaledTruncated(rect.left, width, position, axisLength);
        return true;
      });
    } else {
      const int64_t firstStart = source.verseStarts->Get(1);
      placed = BooksPlaceTicks(points, plan, [&](int32_t verse, int32_t& x) {
        const int32_t entry = verse + kBooksVerseOffset;
        if (entry < 1 || entry > source.verseStartCount) return false;
        const int64_t onAxis = BooksOntoAxis(points, groups, cursor, source.verseStarts->Get(entry) - firstStart);
        x = BooksScaledRounded(rect, onAxis, axisLength);
        return true;
      });
    }
    points.fNumChapters += placed;
  }
}
