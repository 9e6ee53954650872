#pragma once
// The books and chapters under the horizontal axis of a graph along the text:
// where each book ends on the axis, which book labels are shown (whole or
// abbreviated), the chapter step of each book and the chapter ticks.

#include <cstdint>

#include "foundation/rect_record.h"

class TGraphData;
class TGraphPoints;
class TLongIntArray;
class TRender;
class TStrArray;
class TVsTable;

// What the books are placed from: the versification of the graph's module and
// its book names. Anything missing places nothing of what needs it.
struct TGraphBookSource {
  const TVsTable* verses = nullptr;
  // The word position of each verse, at verse index + 32767.
  const TLongIntArray* verseStarts = nullptr;
  int32_t verseStartCount = 0;
  int64_t totalWords = 0;
  const TStrArray* names = nullptr;
  const TStrArray* abbrevs = nullptr;
  bool abbrevsOnly = false;
  // Searches across the library: the end of book j on the canonical axis at j.
  const TLongIntArray* canonicalEnds = nullptr;
};

// The source for the graph's module (tables are loaded as needed); without a
// module the graph's own book lists and no versification.
void GetGraphBookSource(TGraphData& graph, TGraphBookSource& source);

// The total axis length: the sum of the word groups' lengths.
int64_t GraphAxisLength(const TGraphPoints& points);

// The end of each book on the axis by graph and document kind; axisLength is
// the axis length the positions were scaled by (0: nothing was placed).
void PlaceBooks(TGraphPoints& points, const TGraphBookSource& source, const Rect& rect, int64_t& axisLength);
void PlaceBooksText(TGraphPoints& points, const TGraphBookSource& source, const Rect& rect, int64_t& axisLength);
void PlaceBooksTool(TGraphPoints& points, const TGraphBookSource& source, const Rect& rect, int64_t& axisLength);
void PlaceBooksLibrary(TGraphPoints& points, const TGraphBookSource& source, const Rect& rect,
                       int64_t& axisLength);
void PlaceBooksCompare(TGraphPoints& points, const TGraphBookSource& source, int64_t& axisLength);

// Label positions, and which labels are shown or abbreviated so that they
// neither overlap nor stand far wider than their books.
void PlaceBookLabels(TGraphPoints& points, const TGraphBookSource& source, TRender& render, const Rect& rect);

// Chapter ticks for every book wide enough (20 pixels per tick at most).
void PlaceChapterTicks(TGraphPoints& points, const TGraphBookSource& source, int64_t axisLength, const Rect& rect);
// A chapter step of 1, 2, 4, 5 or 10 times a power of ten that leaves at most
// `room` ticks, and the number of ticks.
void ChapterStep(const TVsTable& verses, int32_t book, int32_t room, int32_t& count, int32_t& step);
// Ticks far outside the plot are drawn just outside it.
int32_t ClampTick(int64_t x, const Rect& rect);
