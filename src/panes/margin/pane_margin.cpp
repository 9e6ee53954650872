#include "panes/margin/pane_margin.h"

#include <algorithm>
#include <memory>

#include "controls/control_pictures.h"
#include "foundation/typed_arrays.h"
#include "modules/notes/user_notes.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_match.h"
#include "modules/tools/loaded_modules.h"
#include "panes/bookmarks/bookmarks.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/verse_notes.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "platform/data/dictionary.h"
#include "platform/drawing/render.h"
#include "platform/files/file_names.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

TOpenMarginNotesHook gOpenMarginNotesHook = nullptr;
TDrawMarginIconHook gDrawMarginIconHook = nullptr;

namespace {

// What FindVerseNotes answers for one unit.
struct TVerseNotesHit {
  int32_t note = 0;
  TProtoUserNotes* file = nullptr;
  bool several = false;
};

struct TIconSize {
  int16_t width, height, dh, dv;
};

TIconSize IconSize(int16_t icon) {
  switch (icon) {
    case kOneNoteIcon: return {12, 18, 0, 0};
    case kSeveralNotesIcon: return {14, 20, 0, 0};
    case kBookmarkIcon: return {16, 16, 4, 3};
    default: return {14, 18, 0, 0};
  }
}

bool Holds(const Rect& r, int32_t h, int32_t v) { return h >= r.left && h < r.right && v >= r.top && v < r.bottom; }

void DrawIcon(TRender& render, int16_t icon, int32_t h, int32_t v, float opacity = 1) {
  TIconSize size = IconSize(icon);
  Rect r{static_cast<int16_t>(v + size.dv), static_cast<int16_t>(h + size.dh),
         static_cast<int16_t>(v + size.dv + size.height), static_cast<int16_t>(h + size.dh + size.width)};
  if (gDrawMarginIconHook != nullptr) {
    gDrawMarginIconHook(render, icon, r, opacity);
    return;
  }
  if (opacity <= 0) return;
  render.SaveState();
  render.SetAlpha(false, opacity);
  DrawControlPicture(&render, icon, r);
  render.RestoreState();
}

// The top and bottom of a line (1-based) of a row's first text, in the pane
// text's coordinates.
float LineTop(TText* text, int32_t line) {
  text->UpdateLayout();
  const TLinePos* before = line > 1 ? text->fLines->Get(line - 1) : nullptr;
  return text->fDestRect.top + static_cast<float>(before != nullptr ? before->total : 0);
}

float LineBottom(TText* text, int32_t line) {
  text->UpdateLayout();
  const TLinePos* pos = text->fLines->Get(line);
  return pos != nullptr ? text->fDestRect.top + static_cast<float>(pos->total) : LineTop(text, line);
}

Rect LineRect(const Rect& margin, TText* text, int32_t line) {
  return Rect{static_cast<int16_t>(LineTop(text, line)), margin.left, static_cast<int16_t>(LineBottom(text, line)),
              margin.right};
}

int32_t StartLine(TMultiText* row, int32_t pos) {
  return row->fIndex != nullptr && pos <= row->fIndex->GetPairCount() ? row->fIndex->VerseLine(pos) : 1;
}

int32_t UnitCountOf(TMultiText* row) {
  int32_t count = row->fVerseCount;
  if (row->fIndex != nullptr && row->fIndex->GetPairCount() < count) count = row->fIndex->GetPairCount();
  return count;
}

float TextBottom(TUserTextGrp* text) {
  BWRect bounds;
  text->GetBounds(bounds);
  return bounds.bottom;
}

TProtoRefList* PaneRefList(TProtoPane* pane) {
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  return list;
}

// A unit's verse: the reference list's entry at the unit (the unit itself
// without a list), in a parallel document converted to the pane's module.
// Verse indexes are the list's relative references, as bookmarks store them.
bool UnitReference(TProtoPane* pane, TProtoRefList* list, int32_t unit, int32_t& reference) {
  reference = list != nullptr ? static_cast<int32_t>(list->RefAt(unit)) : unit;
  TProtoPaneDoc* doc = pane->GetDoc();
  if (doc != nullptr && doc->GetDocKind() == kEntryParallel) {
    bool converted = false;
    pane->ConvertReference(reference, converted);
    if (!converted) return false;
  }
  return true;
}

// The place of a tool pane's entry as the notes files know it: the entry
// number raised to a display unit.
int32_t ToolPlace(TProtoPane* pane, TProtoRefList* list, int32_t unit, bool forHit) {
  TProtoPaneDoc* doc = pane->GetDoc();
  if (!forHit && doc != nullptr && doc->GetDocKind() == kEntryTool) {
    int32_t entry = list != nullptr ? static_cast<int32_t>(list->RefAt(unit)) : unit;
    return entry + kToolUnitOffset;
  }
  if (forHit && pane->GetPaneKind() == kToolPane && list != nullptr)
    return static_cast<int32_t>(list->RefAt(unit) + kRefBase);
  return unit;
}

// Calls visit(row, rowText, first, last, line) for each run of a row's
// units that start on one line, row by row; stops when visit answers false.
template <class Visit>
void ForEachUnitLine(TUserTextGrp* text, Visit visit) {
  for (int32_t r = 1; r <= text->RowCount(); ++r) {
    TMultiText* row = text->Row(r);
    TText* rowText = row != nullptr ? row->Text(1) : nullptr;
    if (rowText == nullptr) continue;
    const int32_t count = UnitCountOf(row);
    for (int32_t pos = 1; pos <= count;) {
      const int32_t line = StartLine(row, pos);
      int32_t last = pos;
      while (last < count && StartLine(row, last + 1) == line) ++last;
      if (!visit(row, rowText, pos, last, line)) return;
      pos = last + 1;
    }
  }
}

// Calls visit(file, charNum) for every note the open notes files attach to
// the tool place.
template <class Visit>
void ForEachToolNote(const TProtoModule* module, int32_t place, Visit visit) {
  for (int32_t f = 1; f <= GetOpenNotesFileCount(); ++f) {
    TProtoUserNotes* file = GetOpenNotesFile(f);
    int32_t note = 0;
    if (file == nullptr || !file->FindNoteIndex(module, place, note, true, 0)) continue;
    int32_t charNum = 0;
    int32_t at = 0;
    while (file->GetNotePosition(module, note, charNum, at) && at == place) {
      if (!visit(file, charNum)) return;
      ++note;
    }
  }
}

void DrawTextPaneNotes(TProtoPane* pane, TUserTextGrp* text, TRender& render, const Rect& margin) {
  TProtoVersion* module = nullptr;
  if (!GetPaneTextModule(pane, module)) return;
  TProtoRefList* list = PaneRefList(pane);
  const float bottom = TextBottom(text);
  ForEachUnitLine(text, [&](TMultiText* row, TText* rowText, int32_t pos, int32_t last, int32_t line) {
    const float top = LineTop(rowText, line);
    if (top > bottom) return false;
    int32_t withNotes = 0;
    bool several = false;
    for (int32_t p = last; p >= pos; --p) {
      int32_t reference = 0;
      if (!UnitReference(pane, list, row->fFirstVerse + p - 1, reference)) continue;
      TVerseNotesHit notes;
      if (!FindVerseNotes(module, reference, notes.note, notes.file, notes.several)) continue;
      ++withNotes;
      several = several || notes.several;
    }
    const int32_t h = margin.left + 1;
    const int32_t v = static_cast<int32_t>(top) + 2;
    if (withNotes > 0 && Holds(margin, h, v))
      DrawIcon(render, several || withNotes > 1 ? kSeveralNotesIcon : kOneNoteIcon, h, v);
    return true;
  });
}

void DrawToolPaneNotes(TProtoPane* pane, TUserTextGrp* text, TRender& render, const Rect& margin) {
  TProtoVersion* module = pane->fModule;
  if (module == nullptr) return;
  TProtoRefList* list = PaneRefList(pane);
  const float bottom = TextBottom(text);
  for (int32_t r = 1; r <= text->RowCount(); ++r) {
    TMultiText* row = text->Row(r);
    TText* rowText = row != nullptr ? row->Text(1) : nullptr;
    if (rowText == nullptr) continue;
    const int32_t count = UnitCountOf(row);
    for (int32_t pos = 1; pos <= count; ++pos) {
      if (LineTop(rowText, StartLine(row, pos)) > bottom) return;
      const int32_t place = ToolPlace(pane, list, row->fFirstVerse + pos - 1, false);
      TVerseNotesHit notes;
      if (!FindVerseNotes(module, place, notes.note, notes.file, notes.several)) continue;
      const int32_t start = row->fIndex->VerseStartChar(pos);
      ForEachToolNote(module, place, [&](TProtoUserNotes*, int32_t charNum) {
        const float top = LineTop(rowText, rowText->LineOfChar(start + charNum));
        if (top > bottom) return false;
        const int32_t h = margin.left + 1;
        const int32_t v = static_cast<int32_t>(top) + 2;
        if (Holds(margin, h, v)) DrawIcon(render, notes.several ? kSeveralNotesIcon : kOneNoteIcon, h, v);
        return true;
      });
    }
  }
}

void DrawBookmarks(TProtoPane* pane, TUserTextGrp* text, TRender& render, const Rect& margin) {
  if (text->RowCount() == 0) return;
  std::string name;
  pane->GetModuleName(name);
  std::unique_ptr<TObjectArray> bookmarks(GetModuleBookmarks(name));
  if (bookmarks == nullptr) return;
  TProtoRefList* list = PaneRefList(pane);
  const int32_t first = text->Row(1)->fFirstVerse;
  TMultiText* lastRow = text->Row(text->RowCount());
  const int32_t last = lastRow->fFirstVerse + lastRow->fVerseCount - 1;
  for (int32_t number = 1;; ++number) {
    const int32_t position = NextBookmarkPosition(bookmarks.get(), list, number, pane);
    if (position < 0 || position > last) break;
    if (position < first) continue;
    TText* rowText = nullptr;
    TUnitPositionRec at;
    if (!FindUnitInPaneText(pane, text, position, rowText, at) || rowText == nullptr) continue;
    const int32_t h = margin.left + 1;
    const int32_t v = static_cast<int32_t>(LineTop(rowText, at.firstLine)) + 2;
    if (Holds(margin, h, v)) DrawIcon(render, kBookmarkIcon, h, v);
  }
}

void DrawPencil(TProtoPane* pane, TUserTextGrp* text, TRender& render, const Rect& margin) {
  if (pane->fPencilValue <= 0) return;
  TText* rowText = nullptr;
  TUnitPositionRec at;
  if (!FindUnitInPaneText(pane, text, pane->fPencilValue, rowText, at) || rowText == nullptr) return;
  DrawIcon(render, kAddNotePencilIcon, margin.left + 1, static_cast<int32_t>(LineTop(rowText, at.firstLine)),
           pane->fPencilOpacity);
}

// The core's notes-marker hooks: the margin moved to the origin the point
// was moved to.
using TMarkerTest = bool (*)(TProtoPane* pane, const Rect& margin, Rect& line, TObj*& notes, TLongIntArray& units,
                             bool open, Point p);
template <TMarkerTest test>
bool MarkerHook(TProtoPaneView* view, bool open, TObj*& notes, Point p, TLongIntArray& verses, Rect& r) {
  TProtoPane* pane = view != nullptr ? view->GetPane() : nullptr;
  if (pane == nullptr) return false;
  Rect margin{};
  pane->GetNotesMarginRect(margin);
  Rect moved{margin.top, 0, margin.bottom, static_cast<int16_t>(margin.right - margin.left)};
  return test(pane, moved, r, notes, verses, open, p);
}

// A marker click opens the unit's notes as the pane procedures do: a text
// pane's of every open notes file, a tool pane's of the file whose marker
// was hit.
void OpenMarginNotes(TProtoPane* pane, int32_t unit, int32_t reference, TProtoUserNotes* file, bool& stopped) {
  stopped = false;
  if (pane == nullptr) return;
  TProtoVersion* module = nullptr;
  const int32_t kind = pane->GetPaneKind();
  if (kind == kToolPane || kind == kHorizToolPane)
    module = pane->fModule;
  else
    GetPaneTextModule(pane, module);
  if (module == nullptr) return;
  std::string fileName;
  if (file != nullptr && file->fFromFile != nullptr) fileName = GetTFileNameNoExtMac(file->fFromFile);
  OpenVerseNotes(module, unit, reference, fileName, pane->GetDoc(), stopped);
}

}  // namespace

void DrawPaneMarkers(TProtoPane* pane, TRender* render) {
  TUserTextGrp* text = pane != nullptr ? pane->GetPaneText() : nullptr;
  if (text == nullptr || render == nullptr) return;
  Rect margin{};
  pane->GetNotesMarginRect(margin);
  RGBColor background;
  pane->GetBackgroundColor(background);
  render->SaveState();
  render->SetForeColor(background);
  render->DoPaintRect(margin);
  render->RestoreState();
  TProtoPaneDoc* doc = pane->GetDoc();
  if (doc == nullptr || doc->GetCurrentPane() != pane) return;
  render->SaveState();
  render->ClipRect(margin);
  const int32_t kind = pane->GetPaneKind();
  if (kind == kTextPane || kind == kParallelPane)
    DrawTextPaneNotes(pane, text, *render, margin);
  else if (kind == kToolPane || kind == kHorizToolPane)
    DrawToolPaneNotes(pane, text, *render, margin);
  DrawBookmarks(pane, text, *render, margin);
  DrawPencil(pane, text, *render, margin);
  render->RestoreState();
}

int32_t NextBookmarkPosition(const TObjectArray* bookmarks, TProtoRefList* list, int32_t& number, TProtoPane* pane) {
  if (list == nullptr || bookmarks == nullptr || pane == nullptr) return -1;
  TProtoVersion* paneModule = pane->fModule;
  auto* listModule = dynamic_cast<TProtoVersion*>(list->fModule);
  for (; number >= 1 && number <= bookmarks->Count(); ++number) {
    int32_t index = 0;
    if (!GetDictionaryLongIntOK(static_cast<const TDictionary*>(bookmarks->Get(number)), kBookmarkIndexKey, index))
      continue;
    if (IsHorizToolPane(pane)) return index + kToolUnitOffset;
    if (list->fEntireModule && paneModule != nullptr && !paneModule->IsToolModule() && listModule != nullptr &&
        listModule != paneModule) {
      const TVsMatch* from = paneModule->fVsMatch ? paneModule->fVsMatch.get() : paneModule->fVsMatch2.get();
      if (from != nullptr && listModule->fVsMatch != nullptr) {
        bool converted = false;
        ConvertVerse(from, index, listModule->fVsTable.get(), listModule->fVsMatch.get(), converted);
        if (!converted) continue;
      }
    }
    int32_t position = 0;
    if (list->FindRef(position, index)) return position;
  }
  return -1;
}

bool FindTextPaneNotesAt(TProtoPane* pane, const Rect& margin, Rect& line, TObj*& notes, TLongIntArray& units,
                         bool open, Point p) {
  line = Rect{};
  notes = nullptr;
  TUserTextGrp* text = pane != nullptr ? pane->GetPaneText() : nullptr;
  TProtoVersion* module = nullptr;
  if (text == nullptr || !GetPaneTextModule(pane, module)) return false;
  TProtoRefList* list = PaneRefList(pane);
  bool found = false;
  ForEachUnitLine(text, [&](TMultiText* row, TText* rowText, int32_t pos, int32_t last, int32_t startLine) {
    const Rect lineRect = LineRect(margin, rowText, startLine);
    if (!Holds(lineRect, p.h, p.v)) return true;
    for (int32_t q = pos; q <= last; ++q) {
      const int32_t unit = row->fFirstVerse + q - 1;
      int32_t reference = 0;
      if (!UnitReference(pane, list, unit, reference) || reference >= kToolUnitOffset) continue;
      TVerseNotesHit unitNotes;
      if (!FindVerseNotes(module, reference, unitNotes.note, unitNotes.file, unitNotes.several)) continue;
      found = true;
      notes = unitNotes.file;
      units.Add(unit);
      if (open && gOpenMarginNotesHook != nullptr) {
        bool stopped = false;
        gOpenMarginNotesHook(pane, unit, reference, nullptr, stopped);
        if (stopped) break;
      }
    }
    line = lineRect;
    return false;
  });
  return found;
}

bool FindToolPaneNotesAt(TProtoPane* pane, const Rect& margin, Rect& line, TObj*& notes, TLongIntArray& units,
                         bool open, Point p) {
  line = Rect{};
  notes = nullptr;
  TUserTextGrp* text = pane != nullptr ? pane->GetPaneText() : nullptr;
  TProtoVersion* module = pane != nullptr ? pane->fModule : nullptr;
  if (text == nullptr || module == nullptr) return false;
  TProtoRefList* list = PaneRefList(pane);
  for (int32_t r = 1; r <= text->RowCount(); ++r) {
    TMultiText* row = text->Row(r);
    TText* rowText = row != nullptr ? row->Text(1) : nullptr;
    if (rowText == nullptr) continue;
    rowText->UpdateLayout();
    const int32_t count = UnitCountOf(row);
    for (int32_t pos = 1; pos <= count; ++pos) {
      const int32_t firstLine = StartLine(row, pos);
      const int32_t lastLine = pos < count ? std::max(firstLine, StartLine(row, pos + 1) - 1) : rowText->fLineCount;
      const Rect span{static_cast<int16_t>(LineTop(rowText, firstLine)), margin.left,
                      static_cast<int16_t>(LineBottom(rowText, std::max(lastLine, firstLine))), margin.right};
      if (!Holds(span, p.h, p.v)) continue;
      const int32_t unit = row->fFirstVerse + pos - 1;
      units.Add(unit);
      const int32_t place = ToolPlace(pane, list, unit, true);
      const int32_t start = row->fIndex->VerseStartChar(pos);
      bool hit = false;
      ForEachToolNote(module, place, [&](TProtoUserNotes* file, int32_t charNum) {
        const Rect noteLine = LineRect(margin, rowText, rowText->LineOfChar(start + charNum));
        if (!Holds(noteLine, p.h, p.v)) return true;
        hit = true;
        line = noteLine;
        notes = file;
        if (open && gOpenMarginNotesHook != nullptr) {
          bool stopped = false;
          gOpenMarginNotesHook(pane, unit, place, file, stopped);
        }
        return false;
      });
      return hit;
    }
  }
  return false;
}

void DrawMarkedWords(TRender* render, TProtoPane* pane) {
  if (render == nullptr || pane == nullptr || pane->fCrossRects == nullptr) return;
  DrawCrossHiliteRects(render, *pane->fCrossRects, pane->fCrossWords);
}

void InstallPaneMarginHooks() {
  gOpenMarginNotesHook = OpenMarginNotes;
  gFindTextPaneNotesHook = MarkerHook<FindTextPaneNotesAt>;
  gFindToolPaneNotesHook = MarkerHook<FindToolPaneNotesAt>;
  gDrawPaneMarkersHook = DrawPaneMarkers;
}
