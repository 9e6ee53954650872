// Where things go in a construct window: screen columns, drop positions,
// new items from the palette, moving and copying items, and the textual
// item addresses tutorials use.

#include <algorithm>
#include <cstdlib>

#include "framework/records/tutorial_events.h"
#include "framework/services/alert_routing.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_object.h"

namespace {

int16_t I16(int32_t v) { return static_cast<int16_t>(v); }

bool PointIn(Point p, const Rect& r) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

// Screen columns a clause spreads over (at least one).
int16_t SpanOf(TGramObject* clause, int depth = 0) {
  TElements* elements = clause != nullptr ? clause->GetClauseElements() : nullptr;
  if (elements == nullptr || depth > kMaxClauseNesting) return 1;
  int32_t span = 0;
  const int16_t n = clause->GetClauseColumnCount();
  for (int16_t c = 1; c <= n; ++c) {
    TColumnList* list = elements->GetColumnList(c);
    if (list != nullptr && list->fHoldsClause)
      span += SpanOf(list->GetGramObject(1), depth + 1);
    else
      span += 1;
  }
  return I16(std::max<int32_t>(span, 1));
}

// The screen column at which target's own column 1 stands, searched from
// the columns of elements (n of them) starting at screen column start.
bool StartOf(TElements* elements, int16_t n, int16_t start, TGramObject* target, int16_t& result, int depth = 0) {
  if (elements == nullptr || depth > kMaxClauseNesting) return false;
  int16_t screen = start;
  for (int16_t c = 1; c <= n; ++c) {
    TColumnList* list = elements->GetColumnList(c);
    if (list != nullptr && list->fHoldsClause) {
      TGramObject* clause = list->GetGramObject(1);
      if (clause == target) {
        result = screen;
        return true;
      }
      if (clause != nullptr &&
          StartOf(clause->GetClauseElements(), clause->GetClauseColumnCount(), screen, target, result, depth + 1))
        return true;
      screen = I16(screen + SpanOf(clause));
    } else {
      screen = I16(screen + 1);
    }
  }
  return false;
}

}  // namespace

// ---- geometry ----

int16_t TGramDoc::GetElementsTop(bool withConnectorRow) {
  Rect view;
  GetViewBounds(view);
  int32_t top = fEntryAreaBottom - view.top - fVertScroll;
  if (withConnectorRow) top += fAreaHeight;
  return I16(top);
}

void TGramDoc::GetScreenColumnEdges(int16_t v, int16_t& left, int16_t& right) {
  Rect view;
  GetViewBounds(view);
  const int32_t e = VertBarInset();
  if (IsHebrew()) {
    right = I16(view.right - 137 - kColumnWidth * (v - 1) - e + fHorzScroll);
    left = I16(right - kColumnWidth);
  } else {
    left = I16(view.left + kPaletteStripWidth + kColumnWidth * (v - 1) + e - fHorzScroll);
    right = I16(left + kColumnWidth);
  }
}

int16_t TGramDoc::ItemXForScreenColumn(int16_t v) {
  Rect view;
  GetViewBounds(view);
  const int32_t e = VertBarInset();
  if (IsHebrew()) return I16(view.right - kPaletteStripWidth - kColumnWidth * v - e + fHorzScroll);
  return I16(view.left + 21 + kColumnWidth * v + e - fHorzScroll);
}

int16_t TGramDoc::ColumnAtX(int16_t x, bool half) {
  Rect view;
  GetViewBounds(view);
  int32_t d = IsHebrew() ? view.right - x - kPaletteStripWidth + fHorzScroll
                         : x + fHorzScroll - view.left - kPaletteStripWidth;
  d -= VertBarInset();
  if (half) d -= kHalfColumn;
  return I16(d / kColumnWidth + 1);
}

void TGramDoc::GetVisualColumn(TGramObject* container, int16_t column, int16_t& count, int16_t& screenColumn) {
  int16_t start = 1;
  if (container != nullptr) {
    if (!StartOf(fElements.get(), kTopLevelColumns, 1, container, start)) start = 1;
    count = SpanOf(container);
  } else {
    count = kTopLevelColumns;
  }
  TElements* elements = container != nullptr ? container->GetClauseElements() : fElements.get();
  if (column == 0) {
    screenColumn = I16(start + count - 1);
    return;
  }
  int16_t screen = start;
  for (int16_t c = 1; c < column; ++c) {
    TColumnList* list = elements != nullptr ? elements->GetColumnList(c) : nullptr;
    screen = I16(screen + (list != nullptr && list->fHoldsClause ? SpanOf(list->GetGramObject(1)) : 1));
  }
  screenColumn = screen;
}

int16_t TGramDoc::ContainerColumnsTop(TGramObject* container) {
  int32_t top = GetElementsTop(true);
  if (container == nullptr) return I16(top);
  // The clauses on the way down, outermost first.
  std::vector<TGramObject*> path;
  struct Find {
    static bool In(TElements* elements, TGramObject* target, std::vector<TGramObject*>& path, int depth) {
      if (elements == nullptr || depth > kMaxClauseNesting) return false;
      for (int16_t c = 1; c <= elements->fCount; ++c) {
        TColumnList* list = elements->GetColumnList(c);
        if (list == nullptr || !list->fHoldsClause) continue;
        TGramObject* clause = list->GetGramObject(1);
        if (clause == nullptr) continue;
        path.push_back(clause);
        if (clause == target || In(clause->GetClauseElements(), target, path, depth + 1)) return true;
        path.pop_back();
      }
      return false;
    }
  };
  if (!Find::In(fElements.get(), container, path, 0)) path.assign(1, container);
  for (TGramObject* clause : path) top += clause->GetClauseAreaHeight() + 1;
  return I16(top);
}

Point TGramDoc::GetItemOrigin(TGramObject* group, TGramObject* container, int16_t column, int16_t row) {
  Point origin;
  if (group != nullptr) {
    origin.h = I16(group->fFrame.left + 1);
    TColumnList* members = group->GetMembers();
    if (members == nullptr || members->fCount == 0) {
      origin.v = I16(group->fFrame.top + 30);
    } else if (row >= 1 && row <= members->fCount) {
      origin.v = members->GetGramObject(row)->fFrame.top;
    } else {
      origin.v = members->GetGramObject(members->fCount)->fFrame.bottom;
    }
    return origin;
  }
  int16_t count = 0, screen = 0;
  GetVisualColumn(container, column, count, screen);
  origin.h = ItemXForScreenColumn(screen);
  TElements* elements = container != nullptr ? container->GetClauseElements() : fElements.get();
  TColumnList* list = elements != nullptr ? elements->GetColumnList(column) : nullptr;
  if (list == nullptr || list->fCount == 0) {
    origin.v = ContainerColumnsTop(container);
  } else if (row >= 1 && row <= list->fCount) {
    origin.v = list->GetGramObject(row)->fFrame.top;
  } else {
    origin.v = list->GetGramObject(list->fCount)->fFrame.bottom;
  }
  return origin;
}

void TGramDoc::FindDropTarget(int16_t& column, int16_t& row, Point p, TGramObject*& container, TGramObject*& group,
                              bool& inConnectorRow, bool half) {
  column = 0;
  row = 0;
  container = nullptr;
  group = nullptr;
  inConnectorRow = false;
  const int16_t target = ColumnAtX(p.h, half);
  int32_t counter = 0;
  bool recorded = false;
  TGramObject* foundContainer = nullptr;
  int16_t foundColumn = 0;
  bool foundInRow = false;

  struct Walker {
    TGramDoc* doc;
    Point p;
    int16_t target;
    int32_t& counter;
    bool& recorded;
    TGramObject*& foundContainer;
    int16_t& foundColumn;
    bool& foundInRow;
    // Answers true when the walk stopped inside.
    bool Walk(TGramObject* owner, TElements* elements, int16_t n, int32_t top, bool outerInRow, int depth) {
      if (owner != nullptr) top += owner->GetClauseAreaHeight() + 1;
      const bool inRow = outerInRow ? true : p.v < top;
      for (int16_t c = 1; c <= n; ++c) {
        TColumnList* list = elements != nullptr ? elements->GetColumnList(c) : nullptr;
        TGramObject* clause = list != nullptr && list->fHoldsClause ? list->GetGramObject(1) : nullptr;
        if (clause != nullptr && !PointIn(p, clause->fFrame) && depth < kMaxClauseNesting) {
          if (Walk(clause, clause->GetClauseElements(), clause->GetClauseColumnCount(), top, inRow, depth + 1)) {
            // A container inside one whose connector row holds the point
            // records nothing: the outer one takes the point.
            if (!recorded) {
              recorded = true;
              foundContainer = owner;
              foundColumn = c;
              foundInRow = inRow;
            }
            return true;
          }
          continue;
        }
        ++counter;
        if (counter >= target) {
          if (!outerInRow) {
            recorded = true;
            foundContainer = owner;
            foundColumn = c;
            foundInRow = inRow;
          }
          return true;
        }
      }
      return false;
    }
  };
  Walker walker{this, p, target, counter, recorded, foundContainer, foundColumn, foundInRow};
  const bool stopped = walker.Walk(nullptr, fElements.get(), kTopLevelColumns, GetElementsTop(true), false, 0);
  if (!stopped || !recorded) return;
  column = foundColumn;
  container = foundContainer;
  inConnectorRow = foundInRow;
  if (inConnectorRow) {
    TColumnList* connectors = container != nullptr ? container->GetClauseConnectors() : fConnectors.get();
    if (connectors != nullptr) connectors->FindGroupAt(group, p);
    if (group != nullptr) row = group->FindRowAt(p.v);
    return;
  }
  TElements* elements = container != nullptr ? container->GetClauseElements() : fElements.get();
  TColumnList* list = elements != nullptr ? elements->GetColumnList(column) : nullptr;
  if (list == nullptr || list->fCount == 0) {
    row = 1;
    return;
  }
  row = I16(list->fCount + 1);
  for (int16_t r = 1; r <= list->fCount; ++r) {
    TGramObject* item = list->GetGramObject(r);
    if (item != nullptr && item->fFrame.bottom > p.v) {
      row = r;
      break;
    }
  }
}

bool TGramDoc::FindItemColumn(TGramObject* item, TColumnList*& list, int16_t& index) {
  list = nullptr;
  index = 0;
  struct Find {
    static bool In(TElements* elements, TGramObject* item, TColumnList*& list, int16_t& index, int depth) {
      if (elements == nullptr || depth > kMaxClauseNesting) return false;
      for (int16_t c = 1; c <= elements->fCount; ++c) {
        TColumnList* column = elements->GetColumnList(c);
        if (column == nullptr) continue;
        if (column->fHoldsClause) {
          TGramObject* clause = column->GetGramObject(1);
          if (clause != nullptr && In(clause->GetClauseElements(), item, list, index, depth + 1)) return true;
          continue;
        }
        const int16_t r = column->RowOf(item);
        if (r > 0) {
          list = column;
          index = r;
          return true;
        }
      }
      return false;
    }
  };
  return Find::In(fElements.get(), item, list, index, 0);
}

bool TGramDoc::FindItemPlace(TGramObject* item, TColumnList*& list, int16_t& row, TGramObject*& container,
                             int16_t& column) {
  list = nullptr;
  row = 0;
  container = nullptr;
  column = 0;
  if (item == nullptr) return false;
  if (item->fGroup != nullptr && item->fGroup->GetMembers() != nullptr) {
    list = item->fGroup->GetMembers();
    row = list->RowOf(item);
    return row > 0;
  }
  struct Find {
    static bool In(TGramObject* owner, TElements* elements, TColumnList* connectors, TGramObject* item,
                   TColumnList*& list, int16_t& row, TGramObject*& container, int16_t& column, int depth) {
      if (depth > kMaxClauseNesting) return false;
      if (connectors != nullptr) {
        const int16_t r = connectors->RowOf(item);
        if (r > 0) {
          list = connectors;
          row = r;
          container = owner;
          return true;
        }
      }
      if (elements == nullptr) return false;
      for (int16_t c = 1; c <= elements->fCount; ++c) {
        TColumnList* col = elements->GetColumnList(c);
        if (col == nullptr) continue;
        const int16_t r = col->RowOf(item);
        if (r > 0) {
          list = col;
          row = r;
          container = owner;
          column = c;
          return true;
        }
        if (col->fHoldsClause) {
          TGramObject* clause = col->GetGramObject(1);
          if (clause != nullptr && In(clause, clause->GetClauseElements(), clause->GetClauseConnectors(), item,
                                      list, row, container, column, depth + 1))
            return true;
        }
      }
      return false;
    }
  };
  return Find::In(nullptr, fElements.get(), fConnectors.get(), item, list, row, container, column, 0);
}

// ---- palette items ----

void TGramDoc::DropPaletteItem(int16_t group, int16_t itemNumber, Point p, TGramObject*& newItem) { newItem = nullptr; }

void TGramDoc::CreatePaletteItem(int16_t group, int16_t itemNumber, TGramObject*& item, int16_t row, int16_t column,
                                 TGramObject* container, TGramObject* connector, Point p) {
  item = nullptr;
}

bool TGramDoc::ChooseWordText(bool special, TObj*& module) {
  module = nullptr;
  return false;
}

void TGramDoc::MoveItemTo(TGramObject* item, TGramObject* oldContainer, TGramObject* newContainer, int16_t oldColumn,
                          int16_t oldIndex, int16_t column, int16_t row, TGramObject* newConnector) {}

void TGramDoc::DropConstructItems(TGramDoc* source, Point p) {}

// ---- item addresses ----

std::string TGramDoc::GetItemPath(TGramObject* item) { return std::string(); }

bool TGramDoc::FindItemByPath(const std::string& text, TGramObject*& item, TGramObject*& container,
                              TGramObject*& connector, int16_t& column, int16_t& row) {
  item = container = connector = nullptr;
  column = row = 0;
  return false;
}

bool TGramDoc::GetPathRect(const std::string& text, bool rowFlag, Rect& r) { return false; }

bool TGramDoc::GetRangeRect(const std::string& text, Rect& r) { return false; }

bool TGramDoc::FindConnectorByPath(const std::string& text, TGramObject*& connector) {
  connector = nullptr;
  return false;
}
