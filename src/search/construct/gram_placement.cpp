// Where things go in a construct window: screen columns, drop positions,
// new items from the palette, moving and copying items, and the textual
// item addresses tutorials use.

#include <algorithm>
#include <cstdlib>

#include "framework/records/tutorial_events.h"
#include "framework/services/alert_routing.h"
#include "modules/entry/module_entry.h"
#include "modules/text/companions/companion_files.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_coords.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_object.h"
#include "text/user/user_text.h"

namespace {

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

int32_t GramDropTutorialValue(int16_t group, int16_t row, int16_t column) {
  const int32_t value = row * 30 + column;
  return group == 100 ? -value : value;
}

bool IsClausePaletteEntry(int16_t syntaxKind, int16_t group, int16_t itemNumber) {
  if (group != 500) return false;
  switch (syntaxKind) {
    case kSyntaxTellwick:
      return itemNumber == 1 || itemNumber == 2;
    case kSyntaxEtcbc:
      return itemNumber >= 1 && itemNumber <= 4;
    case kSyntaxAF:
      return itemNumber == 1 || itemNumber == 4 || itemNumber == 10 || itemNumber == 13;
    default:
      return false;
  }
}

int16_t MapEtcbcSyntaxItem(int16_t code) {
  static const int16_t kMap[] = {536, 530, 512, 511, 526, 513, 514, 515, 517, 518, 520,
                                 521, 523, 524, 533, 534, 535, 537, 538, 539, 540, 541};
  if (code >= 505 && code <= 526) return kMap[code - 505];
  return I16(code + 10);
}

namespace {

TElements* PlacementElementsOf(TGramDoc* doc, TGramObject* container) {
  return container != nullptr ? container->GetClauseElements() : doc->fElements.get();
}

TColumnList* PlacementConnectorsOf(TGramDoc* doc, TGramObject* container) {
  return container != nullptr ? container->GetClauseConnectors() : doc->fConnectors.get();
}

// The placement check of a palette drop below the connector row.
bool PlacementOK(TGramDoc* doc, int16_t group, int16_t itemNumber, TGramObject* container, int16_t column,
                 TGramObject* connector) {
  if (gGramDocHooks.syntaxPlacementOK != nullptr)
    return gGramDocHooks.syntaxPlacementOK(doc, group, itemNumber, container, column, connector);
  TElements* elements = PlacementElementsOf(doc, container);
  TColumnList* list = elements != nullptr ? elements->GetColumnList(column) : nullptr;
  if (IsClausePaletteEntry(doc->fSyntaxKind, group, itemNumber)) {
    if (connector != nullptr) {
      ShowAlertMac(kPlacementAlertList, 3, std::string());
      return false;
    }
    if (list != nullptr && list->fCount > 0) {
      ShowAlertMac(kPlacementAlertList, 1, std::string());
      return false;
    }
    return true;
  }
  if (connector == nullptr && list != nullptr && list->fHoldsClause && !(group == 400 && itemNumber == 6)) {
    ShowAlertMac(kPlacementAlertList, 8, std::string());
    return false;
  }
  return true;
}

}  // namespace

void TGramDoc::DropPaletteItem(int16_t group, int16_t itemNumber, Point p, TGramObject*& newItem) {
  newItem = nullptr;
  int16_t column = 0, row = 0;
  TGramObject* container = nullptr;
  TGramObject* interGroup = nullptr;
  bool inRow = false;
  FindDropTarget(column, row, p, container, interGroup, inRow, false);
  // Beyond the last screen column nothing is placed.
  if (column < 1) return;
  if (interGroup == nullptr && inRow) {
    FindDropTarget(column, row, p, container, interGroup, inRow, true);
    if (column < 1) return;
    TColumnList* connectors = PlacementConnectorsOf(this, container);
    if (group == 400 && itemNumber == 6) {
      if (connectors != nullptr) connectors->ToggleNegationAt(p);
    } else if (group == 100 && itemNumber >= 1 && itemNumber <= 3 && gGramDocHooks.newConnector != nullptr) {
      const int16_t kind = I16(group + itemNumber);
      newItem = gGramDocHooks.newConnector(this, container, kind, column, p);
      if (newItem != nullptr && connectors != nullptr && connectors->RowOf(newItem) == 0)
        connectors->AppendItem(newItem);
      if (newItem != nullptr && itemNumber == 1 && fShiftHeld && connectors != nullptr) {
        TElements* elements = PlacementElementsOf(this, container);
        const int16_t columns = elements != nullptr ? elements->fCount : 0;
        for (int16_t j = 1; j <= columns - 1; ++j) {
          bool starts = false;
          for (int16_t r = 1; r <= connectors->fCount && !starts; ++r)
            if (TGramObject* c = connectors->GetGramObject(r)) starts = c->GetStartColumn() == j;
          TColumnList* list = elements->GetColumnList(j);
          if (starts || list == nullptr || list->fCount == 0) continue;
          TGramObject* extra = gGramDocHooks.newConnector(this, container, kind, j, p);
          if (extra != nullptr && connectors->RowOf(extra) == 0) connectors->AppendItem(extra);
        }
      }
    }
  } else if (PlacementOK(this, group, itemNumber, container, column, interGroup)) {
    CreatePaletteItem(group, itemNumber, newItem, row, column, container, interGroup, p);
  }
  UpdateConstructScrollBar(this);
  if (fPalette)
    NotifyTutorialEx("drag", fPalette->fDragName, this, interGroup != nullptr ? interGroup : container, this,
                     GramDropTutorialValue(group, row, column));
}

void TGramDoc::CreatePaletteItem(int16_t group, int16_t itemNumber, TGramObject*& item, int16_t row, int16_t column,
                                 TGramObject* container, TGramObject* connector, Point p) {
  item = nullptr;
  if (connector != nullptr) {
    column = 0;
    row = connector->FindRowAt(p.v);
  }
  TElements* elements = PlacementElementsOf(this, container);
  switch (group) {
    case 200:
      if (gGramDocHooks.newTag != nullptr)
        item = gGramDocHooks.newTag(this, connector, container, I16(200 + itemNumber), column, row);
      break;
    case 300: {
      const bool special = fGramKind == kGramSimple && itemNumber == 2;
      TObj* module = nullptr;
      if (!ChooseWordText(special, module) || module == nullptr) return;
      const bool first = fGramKind == kGramSimple ? special : itemNumber == 1;
      const bool root = fGramKind != kGramSimple && itemNumber == 3;
      const bool third = fGramKind != kGramSimple && itemNumber == 4;
      if (root) {
        const auto* text = dynamic_cast<const TProtoVersion*>(module);
        const int16_t language = gGramDocHooks.moduleLanguage != nullptr ? gGramDocHooks.moduleLanguage(module)
                                 : text != nullptr                        ? text->fLang
                                                                          : int16_t{0};
        const bool rootsLoaded = gGramDocHooks.rootListLoaded != nullptr ? gGramDocHooks.rootListLoaded(fGramKind)
                                                                         : SharedRootsAreOpen(fGramKind);
        if (!rootsLoaded || (language != 2 && language != 3)) {
          const std::string name = gGramDocHooks.moduleName != nullptr ? gGramDocHooks.moduleName(module)
                                   : text != nullptr                    ? text->GetModuleName()
                                                                        : std::string();
          ShowAlertMac(kWordTextAlertList, 122, name);
          return;
        }
      }
      if (gGramDocHooks.newWord != nullptr)
        item = gGramDocHooks.newWord(this, connector, container, I16(300 + itemNumber), module, first, root, third,
                                     column, row);
      break;
    }
    case 400:
      if (itemNumber == 6) {
        TGramObject* target = nullptr;
        if (connector != nullptr) {
          TColumnList* members = connector->GetMembers();
          target = members != nullptr && row >= 1 && row <= members->fCount ? members->GetGramObject(row) : connector;
        } else if (elements != nullptr && column >= 1 && column <= elements->fCount) {
          TColumnList* list = elements->GetColumnList(column);
          if (list != nullptr && row >= 1 && row <= list->fCount) target = list->GetGramObject(row);
        }
        if (target != nullptr) target->ToggleNegation();
        return;
      }
      if (gGramDocHooks.newOther != nullptr)
        item = gGramDocHooks.newOther(this, connector, container, itemNumber, column, row);
      break;
    case 500:
      if (gGramDocHooks.newSyntax != nullptr)
        item = gGramDocHooks.newSyntax(this, connector, container, itemNumber, column, row);
      break;
    default:
      break;
  }
  if (item == nullptr) return;
  if (connector != nullptr) {
    TColumnList* members = connector->GetMembers();
    if (members != nullptr && members->RowOf(item) == 0)
      members->InsertItem(item, container, 0, std::clamp<int16_t>(row, 1, I16(members->fCount + 1)));
  } else if (!item->PlacesItself()) {
    if (elements != nullptr) {
      elements->AddItem(item, column, row);
      if (container != nullptr) container->SetColumnDepth(column, container->GetDefaultDepth());
    }
  }
}

bool TGramDoc::ChooseWordText(bool special, TObj*& module) {
  module = nullptr;
  TObj* inUse = gGramDocHooks.suitableTextInUse != nullptr ? gGramDocHooks.suitableTextInUse(this, special) : nullptr;
  std::string name;
  if (!fWordTextName.empty() && (!special || (inUse != nullptr && !(gGramDocHooks.refusesWords != nullptr &&
                                                                   gGramDocHooks.refusesWords(inUse))))) {
    name = fWordTextName;
  } else if (inUse != nullptr) {
    module = inUse;
    return true;
  } else if (gGramDocHooks.installedTexts != nullptr) {
    for (const TGramDocHooks::TInstalledText& text : gGramDocHooks.installedTexts()) {
      const bool fits = fGramKind == kGramSimple
                            ? (!special || (text.versionFlags & (1u << 10)) != 0)
                            : text.language == fGramKind && (text.versionFlags & 1u) != 0;
      if (fits) {
        name = text.name;
        break;
      }
    }
  }
  if (name.empty()) {
    ShowAlertMac(kWordTextAlertList, 21, std::string());
    return false;
  }
  module = gGramDocHooks.openTextModule != nullptr ? gGramDocHooks.openTextModule(name) : GetTextModule(name, 0);
  return module != nullptr;
}

// ---- moving and copying ----

void TGramDoc::MoveItemTo(TGramObject* item, TGramObject* oldContainer, TGramObject* newContainer, int16_t oldColumn,
                          int16_t oldIndex, int16_t column, int16_t row, TGramObject* newConnector) {
  if (item == nullptr || column < 0) return;
  if (newConnector == nullptr && column < 1) return;
  TGramObject* oldGroup = item->fGroup;
  // 1. Out of its list, not freed.
  if (oldGroup != nullptr && oldGroup->GetMembers() != nullptr) {
    TColumnList* members = oldGroup->GetMembers();
    members->DeleteItem(members->RowOf(item), 0, oldContainer, false);
    oldGroup->TextHeightChanged();
  } else {
    TElements* oldElements = PlacementElementsOf(this, oldContainer);
    TColumnList* list = oldElements != nullptr ? oldElements->GetColumnList(oldColumn) : nullptr;
    if (list != nullptr && list->GetGramObject(oldIndex) == item) list->DeleteItem(oldIndex, oldColumn, oldContainer, false);
  }
  // 2. Onto its new place.
  const Point origin = GetItemOrigin(newConnector, newContainer, column, row);
  int16_t targetLeft = origin.h;
  if (IsHebrew() && IsSyntaxContainer(item, this)) {
    int16_t left = 0, right = 0;
    item->GetClauseExtent(left, right);
    targetLeft = I16(origin.h - (right - left - kColumnWidth));
  }
  int16_t dh = I16(targetLeft - item->fFrame.left), dv = I16(origin.v - item->fFrame.top);
  if (newConnector != nullptr) dh = I16(dh + (item->fGroup == newConnector ? 0 : kGroupItemInset));
  item->MoveBy(dh, dv, false, true, true);
  // 3. Into the new list.
  const bool groupChanged = oldGroup != newConnector;
  if (groupChanged) item->fGroup = newConnector;
  if (newConnector != nullptr && newConnector->GetMembers() != nullptr) {
    TColumnList* members = newConnector->GetMembers();
    members->InsertItem(item, newContainer, 0, std::clamp<int16_t>(row, 1, I16(members->fCount + 1)));
  } else if (TElements* elements = PlacementElementsOf(this, newContainer)) {
    elements->EnsureColumns(this, column);
    TColumnList* list = elements->GetColumnList(column);
    list->InsertItem(item, newContainer, column, std::clamp<int16_t>(row, 1, I16(list->fCount + 1)));
  }
  // 4. A new owner: the width and title of a new item there.
  if (groupChanged) {
    item->SetDefaultTitle();
    if (newConnector != nullptr) {
      item->fFrame.left = I16(newConnector->fFrame.left + 1 + kGroupItemInset);
      item->fFrame.right = I16(item->fFrame.left + kNewGroupItemWidth - 2 * kGroupItemInset);
    } else {
      item->fFrame.right = I16(item->fFrame.left + kNewItemWidth);
    }
    item->Invalidate();
    if (item->fText != nullptr) {
      Rect area;
      item->GetTextArea(area);
      item->fText->MoveTo(PointF{static_cast<float>(area.left), static_cast<float>(area.top)});
    }
    item->TextHeightChanged();
  }
  ContentChanged();
}

void TGramDoc::DropConstructItems(TGramDoc* source, Point p) {
  if (source == nullptr) return;
  if (source->fGramKind != fGramKind) {
    ShowAlertMac(kGramAlertList, 26, std::string());
    return;
  }
  const bool otherWindow = source != this;
  const bool copy = otherWindow || fAltHeld;
  Point offset{I16(p.v - source->fDragStart.v), I16(p.h - source->fDragStart.h)};
  TGramObject* dragItem = source->fDragSourceItem;
  const bool dragWasSelected = dragItem != nullptr && dragItem->fSelected;
  if (dragItem != nullptr) dragItem->fSelected = true;
  AddUndoStep(copy ? 'R' : 'M');
  source->fElements->ClearVisited();
  source->fConnectors->ClearVisited();
  if (!copy) {
    EndTextEditing();
    fElements->DropSelected(offset, p);
    fConnectors->DropAll(offset, p);
  } else {
    EndTextEditing();
    // Frames and the drag start already carry each window's own scroll, so
    // the offset between the two views needs no scroll correction.
    if (otherWindow) DeselectAll();
    Point target = p;
    if (dragWasSelected) {
      const float grabbed = IsHebrew() ? source->fDragBounds.right - source->fDragStart.h
                                       : source->fDragStart.h - source->fDragBounds.left;
      target.h = I16(IsHebrew() ? p.h + grabbed - kHalfColumn : p.h - grabbed + kHalfColumn);
    }
    int16_t targetColumn = 0, targetRow = 0;
    TGramObject* targetContainer = nullptr;
    TGramObject* targetGroup = nullptr;
    bool inRow = false;
    FindDropTarget(targetColumn, targetRow, target, targetContainer, targetGroup, inRow, false);
    int16_t error = 0;
    bool copied = false;
    if (targetColumn >= 1) {
      bool first = true;
      TGramObject* blockOwner = nullptr;
      int16_t firstColumn = 0;
      for (int pass = 0; pass < 2 && error == 0; ++pass) {
        for (;;) {
          TGramObject* item = nullptr;
          TGramObject* owner = nullptr;
          int16_t column = 0, row = 0;
          if (pass == 0)
            source->fElements->FindSelectedNotVisited(item, owner, column, row);
          else
            source->fConnectors->FindSelectedNotVisited(item, owner, column, row);
          if (item == nullptr) break;
          TColumnList* sourceList = nullptr;
          TGramObject* sourceContainer = nullptr;
          int16_t sourceRow = 0, sourceColumn = 0;
          source->FindItemPlace(item, sourceList, sourceRow, sourceContainer, sourceColumn);
          if (first) {
            blockOwner = sourceContainer;
            firstColumn = sourceColumn;
            first = false;
          } else if (sourceContainer != blockOwner) {
            error = 6;
            break;
          }
          int16_t column2 = I16(targetColumn + (sourceColumn - firstColumn));
          if (targetContainer != nullptr)
            column2 = std::min<int16_t>(column2, targetContainer->GetClauseColumnCount());
          if (column2 < 1) column2 = 1;
          TColumnList* list = nullptr;
          if (item->IsConnector()) {
            list = PlacementConnectorsOf(this, targetContainer);
          } else {
            TElements* elements = PlacementElementsOf(this, targetContainer);
            if (elements == nullptr) break;
            elements->EnsureColumns(this, column2);
            list = elements->GetColumnList(column2);
            if (IsSyntaxContainer(item, this)) {
              if (list->fCount > 0) {
                error = 1;
                break;
              }
              bool nested = false;
              if (targetContainer != nullptr) elements->IsNestedIn(item, targetContainer, nested);
              if (nested) {
                error = 5;
                break;
              }
            } else if (list->fHoldsClause) {
              error = 1;
              break;
            }
          }
          if (list == nullptr) break;
          TDupContext context;
          context.fDoc = this;
          context.fColumn = column2;
          context.fRow = I16(list->fCount + 1);
          context.fOffset = offset;
          context.fSelect = true;
          item->Duplicate(list, targetContainer, nullptr, context);
          if (context.fFailed || context.fNewItem == nullptr) {
            item->fVisited = true;
            continue;
          }
          TGramObject* made = context.fNewItem;
          if (!made->IsConnector()) {
            if (list->RowOf(made) == 0) list->AppendItem(made);
            const Point origin = GetItemOrigin(nullptr, targetContainer, column2, list->RowOf(made));
            int16_t dh = I16(origin.h - made->fFrame.left), dv = I16(origin.v - made->fFrame.top);
            made->MoveBy(dh, dv, false, true, true);
            if (targetContainer != nullptr) targetContainer->SetColumnDepth(column2, targetContainer->GetDefaultDepth());
          } else if (list->RowOf(made) == 0) {
            list->AppendItem(made);
          }
          copied = true;
        }
      }
    }
    if (otherWindow && copied) {
      source->EndTextEditing();
      // The items went into this window: it comes forward and is changed.
      BringGramDocToFront(this);
      SetWindowChanged();
    }
    if (copied) ContentChanged();
    if (error != 0) ShowAlertMac(kPlacementAlertList, error, std::string());
  }
  // The dragged item only counted as selected for this drop.
  if (dragItem != nullptr && !dragWasSelected) dragItem->fSelected = false;
  UpdateConstructScrollBar(this);
  std::vector<TGramObject*> selected;
  CollectSelected(selected);
  SetUndoSelection(selected);
}

// ---- item addresses ----

namespace {

int32_t ParseNumber(const std::string& text, bool& ok) {
  ok = !text.empty() && text.size() <= 6 &&
       std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  return ok ? std::atoi(text.c_str()) : 0;
}

TGramObject* FindGroupSpanning(TColumnList* connectors, int32_t a, int32_t b, int16_t kindCode) {
  if (connectors == nullptr) return nullptr;
  for (int16_t r = 1; r <= connectors->fCount; ++r) {
    TGramObject* c = connectors->GetGramObject(r);
    if (c == nullptr || c->GetStartColumn() != a || c->GetEndColumn() != b) continue;
    if (kindCode == 0 || c->fKind % 100 == kindCode) return c;
  }
  return nullptr;
}

std::string PathIn(TGramObject* item, TElements* elements, TColumnList* connectors, int depth) {
  if (depth > kMaxClauseNesting) return std::string();
  if (connectors != nullptr) {
    for (int16_t r = 1; r <= connectors->fCount; ++r) {
      TGramObject* c = connectors->GetGramObject(r);
      if (c == nullptr || c->fKind != kInterGramKind) continue;
      const std::string head =
          "(" + std::to_string(c->GetStartColumn()) + "-" + std::to_string(c->GetEndColumn()) + "),";
      if (c == item) return head;
      if (TColumnList* members = c->GetMembers()) {
        const int16_t j = members->RowOf(item);
        if (j > 0) return head + std::to_string(j);
      }
    }
  }
  if (elements == nullptr) return std::string();
  for (int16_t col = 1; col <= elements->fCount; ++col) {
    TColumnList* list = elements->GetColumnList(col);
    if (list == nullptr) continue;
    if (list->fHoldsClause) {
      TGramObject* clause = list->GetGramObject(1);
      if (clause == nullptr) continue;
      if (clause == item) return std::to_string(col) + "[,]";
      const std::string inner =
          PathIn(item, clause->GetClauseElements(), clause->GetClauseConnectors(), depth + 1);
      if (!inner.empty()) return std::to_string(col) + "[" + inner + "]";
      continue;
    }
    const int16_t r = list->RowOf(item);
    if (r > 0) return std::to_string(col) + "," + std::to_string(r);
  }
  return std::string();
}

}  // namespace

namespace {

struct TGramPath {
  TGramObject* container = nullptr;
  TGramObject* group = nullptr;
  TGramObject* item = nullptr;
  int16_t column = 0;
  int16_t row = 0;
  bool plus = false;
};

bool ParseGramPath(TGramDoc* doc, const std::string& text, TGramPath& path) {
  path = TGramPath{};
  std::string s = text;
  int depth = 0;
  TGramObject* parent = nullptr;
  int16_t clauseColumn = 0;
  for (size_t open = s.find('['); open != std::string::npos; open = s.find('[')) {
    bool ok = false;
    const int32_t n = ParseNumber(s.substr(0, open), ok);
    if (!ok || n < 1 || ++depth > kMaxClauseNesting) return false;
    TElements* elements = PlacementElementsOf(doc, path.container);
    TColumnList* list = elements != nullptr ? elements->GetColumnList(n) : nullptr;
    if (list == nullptr || !list->fHoldsClause || list->GetGramObject(1) == nullptr) return false;
    parent = path.container;
    clauseColumn = I16(n);
    path.container = list->GetGramObject(1);
    s = s.substr(open + 1);
  }
  size_t end = s.find(',');
  if (end == std::string::npos) end = s.find(']');
  const std::string part = s.substr(0, end);
  std::string rest = end == std::string::npos ? std::string() : s.substr(end + 1);
  if (part.empty()) {
    // n "[,]": the clause itself.
    if (depth == 0) return false;
    path.item = path.container;
    path.container = parent;
    path.column = clauseColumn;
    path.row = 1;
    return true;
  }
  if (part[0] == '(') {
    const size_t close = part.find(')');
    const std::string inner = part.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    const size_t dash = inner.find('-');
    if (dash == std::string::npos) return false;
    bool okA = false, okB = false;
    const int32_t a = ParseNumber(inner.substr(0, dash), okA);
    const int32_t b = ParseNumber(inner.substr(dash + 1), okB);
    if (!okA || !okB || a < 1 || b < 1) return false;
    TGramObject* group = FindGroupSpanning(PlacementConnectorsOf(doc, path.container), a, b, kInterGramKind % 100);
    if (group == nullptr) return false;
    path.group = group;
  } else {
    bool ok = false;
    const int32_t n = ParseNumber(part, ok);
    if (!ok || n < 1) return false;
    path.column = I16(n);
  }
  const size_t close = rest.find(']');
  std::string rowText = rest.substr(0, close);
  if (!rowText.empty() && rowText.back() == '+') {
    path.plus = true;
    rowText.pop_back();
  }
  if (!rowText.empty()) {
    bool ok = false;
    const int32_t r = ParseNumber(rowText, ok);
    if (!ok || r < 1) return false;
    path.row = I16(r);
  }
  if (path.row > 0) {
    if (path.group != nullptr) {
      TColumnList* members = path.group->GetMembers();
      path.item = members != nullptr ? members->GetGramObject(path.row) : nullptr;
      if (members != nullptr && path.row > members->fCount) path.item = nullptr;
    } else {
      TElements* elements = PlacementElementsOf(doc, path.container);
      TColumnList* list = elements != nullptr ? elements->GetColumnList(path.column) : nullptr;
      path.item = list != nullptr && path.row <= list->fCount ? list->GetGramObject(path.row) : nullptr;
    }
  }
  return true;
}

}  // namespace

std::string TGramDoc::GetItemPath(TGramObject* item) {
  if (item == nullptr) return std::string();
  return PathIn(item, fElements.get(), fConnectors.get(), 0);
}

bool TGramDoc::FindItemByPath(const std::string& text, TGramObject*& item, TGramObject*& container,
                              TGramObject*& connector, int16_t& column, int16_t& row) {
  TGramPath path;
  const bool ok = ParseGramPath(this, text, path);
  item = path.item;
  container = path.container;
  connector = path.group;
  column = path.column;
  row = path.row;
  return ok && item != nullptr;
}

bool TGramDoc::GetPathRect(const std::string& text, bool rowFlag, Rect& r) {
  TGramPath path;
  if (!ParseGramPath(this, text, path)) return false;
  Rect view;
  GetViewBounds(view);
  if (path.item != nullptr) {
    r = path.item->fFrame;
    if (path.plus) r.bottom = view.bottom;
  } else if (path.group != nullptr) {
    r = path.group->fFrame;
  } else {
    GetColumnRect(this, path.container, path.column, I16(ContainerColumnsTop(path.container) + 1), r);
  }
  if (rowFlag) {
    if (path.container != nullptr) {
      r.top = path.container->fFrame.top;
      r.bottom = I16(path.container->fFrame.top + path.container->GetClauseAreaHeight());
    } else {
      r.top = GetElementsTop(false);
      r.bottom = GetElementsTop(true);
    }
  }
  return true;
}

bool TGramDoc::GetRangeRect(const std::string& text, Rect& r) {
  const size_t dash = text.find('-');
  if (dash == std::string::npos) return false;
  Rect first{}, second{};
  if (!GetPathRect(text.substr(0, dash), true, first)) return false;
  size_t start = dash;
  while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
  const std::string joined = text.substr(0, start) + text.substr(dash + 1);
  const size_t bar = joined.find('|');
  if (!GetPathRect(joined.substr(0, bar), true, second)) return false;
  const std::string rest = bar == std::string::npos ? std::string() : joined.substr(bar + 1);
  const size_t bar2 = rest.find('|');
  const char decide = bar2 != std::string::npos && bar2 + 1 < rest.size() ? rest[bar2 + 1] : '\0';
  if (decide == 'L') {
    r = first;
  } else if (decide == 'R') {
    r = second;
  } else {
    r.top = std::min(first.top, second.top);
    r.left = std::min(first.left, second.left);
    r.bottom = std::max(first.bottom, second.bottom);
    r.right = std::max(first.right, second.right);
  }
  Rect area;
  GetContentBounds(area);
  r.top = std::max(r.top, area.top);
  r.left = std::max(r.left, area.left);
  r.bottom = std::min(r.bottom, area.bottom);
  r.right = std::min(r.right, area.right);
  return r.right > r.left && r.bottom > r.top;
}

bool TGramDoc::FindConnectorByPath(const std::string& text, TGramObject*& connector) {
  connector = nullptr;
  const size_t dash = text.find('-');
  if (dash == std::string::npos) return false;
  std::string head = text.substr(0, dash);
  TGramObject* container = nullptr;
  int depth = 0;
  for (size_t open = head.find('['); open != std::string::npos; open = head.find('[')) {
    bool ok = false;
    const int32_t n = ParseNumber(head.substr(0, open), ok);
    if (!ok || n < 1 || ++depth > kMaxClauseNesting) return false;
    TElements* elements = PlacementElementsOf(this, container);
    TColumnList* list = elements != nullptr ? elements->GetColumnList(n) : nullptr;
    if (list == nullptr || !list->fHoldsClause || list->GetGramObject(1) == nullptr) return false;
    container = list->GetGramObject(1);
    head = head.substr(open + 1);
  }
  bool okA = false;
  const int32_t a = ParseNumber(head, okA);
  std::string tail = text.substr(dash + 1);
  const size_t stop = tail.find_first_of("]|");
  bool okB = false;
  const int32_t b = ParseNumber(tail.substr(0, stop), okB);
  if (!okA || !okB || a < 1 || b < 1) return false;
  int16_t kindCode = 0;
  const size_t bar = tail.find('|');
  if (bar != std::string::npos && bar + 1 < tail.size()) {
    switch (tail[bar + 1]) {
      case 'W':
        kindCode = 1;
        break;
      case 'I':
        kindCode = 2;
        break;
      case 'A':
        kindCode = 3;
        break;
      default:
        return false;
    }
  }
  connector = FindGroupSpanning(PlacementConnectorsOf(this, container), a, b, kindCode);
  return connector != nullptr;
}
