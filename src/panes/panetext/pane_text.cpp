#include "panes/panetext/pane_text.h"

#include <algorithm>
#include <array>

#include "foundation/char_array.h"
#include "framework/application/application.h"
#include "framework/services/help_records.h"
#include "framework/target/proto_pane_application.h"
#include "documents/entry/entry_doc.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "highlights/pen/pen_tracker.h"
#include "modules/imports/module_usability.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/notes/user_notes.h"
#include "panes/bookmarks/bookmarks.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/render.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "panes/core/verse_notes.h"
#include "panes/panetext/pane_text_elem.h"
#include "panes/panetext/pane_text_hooks.h"
#include "settings/records/pane_display_rec.h"
#include "text/layout/text_object.h"

// ---- hooks ----

namespace {

std::array<TPaneElemMaker, kPaneElemKindCount> gElemMakers{};
int32_t gHiliteToolMode = kHiliteToolNone;
int16_t gCurrentHiliteStyle = 1;

bool IsSentenceEnd(char c) { return c == '.' || c == '?' || c == '!'; }
bool IsBlankTabOrReturn(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Whether the row has a link at a character of the row.
bool RowHasLinkAt(TMultiText* row, int32_t position) {
  auto* elem = dynamic_cast<TProtoTextElem*>(row);
  if (elem == nullptr) return false;
  if (auto* pane = dynamic_cast<TPaneProtoTextElem*>(row); pane != nullptr && pane->HasHyperAt(position)) return true;
  int16_t kind = 0;
  int32_t range = 0, record = 0, start = 0, stop = 0;
  return elem->FindHyperAt(position, kind, range, record, start, stop);
}

}  // namespace

TPaneTextHiliteHooks gPaneTextHiliteHooks;
TPaneInterlinearAction gPaneInterlinearAction = nullptr;

void SetPaneElemMaker(EPaneElemKind kind, TPaneElemMaker maker) {
  if (kind > 0 && kind < kPaneElemKindCount) gElemMakers[static_cast<size_t>(kind)] = maker;
}
TPaneElemMaker GetPaneElemMaker(EPaneElemKind kind) {
  return kind > 0 && kind < kPaneElemKindCount ? gElemMakers[static_cast<size_t>(kind)] : nullptr;
}
int32_t GetHiliteToolMode() { return GetPaneClickMode(); }
void SetHiliteToolMode(int32_t mode) {
  gHiliteToolMode = mode;
  gPaneClickModeHook = [] { return static_cast<int16_t>(gHiliteToolMode); };
}
int16_t GetCurrentHiliteStyle() { return gCurrentHiliteStyle; }
void SetCurrentHiliteStyle(int16_t style) { gCurrentHiliteStyle = style; }

bool ComparePanePositions(const TPanePosition& a, const TPanePosition& b) {
  return a.unit < b.unit || (a.unit == b.unit && a.offset < b.offset);
}

// ---- attachment ----

TPaneText::TPaneText() = default;

TPaneText::~TPaneText() { delete fPenMark; }

void TPaneText::AttachToPane(TProtoPane* pane, int16_t textKind) {
  fPane = pane;
  fTextKind = textKind;
  fPrevSelStart = fPrevSelEnd = TPanePosition{};
  fEraseEntry = nullptr;
  delete fPenMark;
  fPenMark = nullptr;
  if (pane == nullptr || pane->fModule == nullptr) return;
  if (IsErrorVersion(pane->fModule))
    fVerseCount = 1;
  else
    fUnicode = pane->fModule->IsUnicode();
}

bool TPaneText::IsToolStyleKind() const {
  return fTextKind == kHorizToolTextKind || fTextKind == kHorizNotesTextKind || fTextKind == kToolTextKind;
}

// ---- rows ----

TMultiText* TPaneText::MakeElement() {
  TProtoVersion* module = fPane != nullptr ? fPane->fModule : nullptr;
  const bool extended = module != nullptr && module->HasExtendedDisplayList();
  const bool tabs = module != nullptr && module->HasTabTables();
  if (IsToolStyleKind()) {
    TPaneElemMaker maker = GetPaneElemMaker(kPaneToolElem);
    return maker != nullptr ? maker(RowSetup(), fPane, this, extended, tabs) : nullptr;
  }
  return new TPaneTextElem(RowSetup(), fPane, tabs, this);
}

TMultiText* THorizHelpsText::MakeElement() {
  TProtoVersion* module = fPane != nullptr ? fPane->fModule : nullptr;
  TPaneElemMaker maker = GetPaneElemMaker(kPaneHorizToolElem);
  if (maker == nullptr) return nullptr;
  return maker(RowSetup(), fPane, this, module != nullptr && module->HasExtendedDisplayList(),
               module != nullptr && module->HasTabTables());
}

TMultiText* THorizNotesText::MakeElement() {
  auto* app = dynamic_cast<TProtoPaneApplication*>(gApplication);
  if (app == nullptr) return nullptr;
  TObj* element = nullptr;
  app->CreateNotesTextElement(fPane, this, element);
  auto* row = dynamic_cast<TMultiText*>(element);
  if (row == nullptr) delete element;
  return row;
}

void TPaneText::CreateTextElement(TMultiText*& row) { row = MakeElement(); }

void TPaneText::MakeTextElements(int32_t rowIndex, int32_t unit, bool& failed, bool atFront, bool rowsAbove) {
  failed = true;
  TMultiText* row = MakeElement();
  auto* element = dynamic_cast<TProtoTextElem*>(row);
  if (element == nullptr) {
    delete row;
    return;
  }
  rowIndex = std::clamp(rowIndex, 1, RowCount() + 1);
  if (rowIndex > RowCount())
    fRows->Add(row);
  else
    fRows->Insert(row, rowIndex);
  bool error = false;
  if (unit > 0) element->BuildText(unit, rowsAbove, atFront, error);
  if (error || unit <= 0) {
    // A row that could not be built goes again: left in, every scroll would
    // read the same units once more.
    fRows->Delete(rowIndex);
    delete row;
    ++fRowsFailed;
    return;
  }
  ++fRowsBuilt;
  failed = false;
  // The group lays the row out when it places it.
}

bool TPaneText::RangeHasTaggedWords(int32_t verse, int32_t from, int32_t to) {
  if (gPaneTextHiliteHooks.erasePenMarks == nullptr) return false;
  return gPaneTextHiliteHooks.erasePenMarks(this, verse, verse, to, from);
}

bool TPaneText::ConvertVerse(int32_t& verse) {
  if (fPane == nullptr) return true;
  bool converted = true;
  fPane->ConvertReference(verse, converted);
  if (!converted) verse = 0;
  return converted;
}

bool TPaneText::IsVerseAvailable(int32_t verse) { return ConvertVerse(verse); }

void THorizHelpsText::AdjustVerticalPosition(int32_t& unit) {
  if (fPane != nullptr) unit += fPane->GetCurrentIndex() - fPane->GetTextIndex();
}

void THorizNotesText::AdjustVerticalPosition(int32_t& unit) {
  if (fPane == nullptr) return;
  int32_t entry = 0, second = 0;
  fPane->FindEntryForVerse(unit, entry, second, false);
  unit = entry;
}

// ---- what depends on the pane ----

void TPaneText::RebuildRows() {
  if (RowCount() == 0 || fVerseCount < 1) return;
  const int32_t top = std::clamp(GetTopVerse(), 1, fVerseCount);
  // How far the top unit's first line is scrolled above the pane's top.
  float hidden = 0;
  int32_t line = 0;
  if (LineOfElement(top, line)) {
    hidden = fBounds.top - (RowTop(1) + static_cast<float>(LineTop(line)));
    const float lineHeight = static_cast<float>(LineTop(line + 1) - LineTop(line));
    if (hidden < 0 || (lineHeight > 0 && hidden >= lineHeight)) hidden = 0;
  }
  LoadRowsFrom(top);
  if (hidden > 0) ShiftRows(hidden);
  MarkInterlinearDirty();
}

void TPaneText::InvalidateView() {
  if (fPane != nullptr && fPane->GetView() != nullptr) fPane->GetView()->Invalidate();
}

float TPaneText::WidthForFontSize(float size) {
  TProtoPaneDoc* doc = fPane != nullptr ? fPane->GetDoc() : nullptr;
  if (doc == nullptr || !doc->HasTextPanes() || fPane->fModule == nullptr) return TUserTextGrp::WidthForFontSize(size);
  return fPane->fModule->fLang == 3 ? size * 0.8f : size * 1.5f;
}

TObj* TPaneText::GetDisplayRecord() { return fPane != nullptr ? fPane->fModule : nullptr; }

int32_t TPaneText::ExtrasPaneKind() { return fPane != nullptr ? fPane->GetPaneKind() : kBasePane; }
int32_t THorizHelpsText::ExtrasPaneKind() { return kHorizToolPane; }

void TPaneText::DrawPaneExtras(TMultiText* row, TRender* render, int16_t column, int32_t rowIndex, const BWRect& r) {
  switch (ExtrasPaneKind()) {
    case kTextPane:
    case kParallelPane:
    case kHorizParallelPane:
    case kTextBrowserPane:
      if (gPaneTextHiliteHooks.drawVerseExtras != nullptr)
        gPaneTextHiliteHooks.drawVerseExtras(this, row, render, column, rowIndex, r);
      break;
    case kToolPane:
    case kHorizToolPane:
      if (gPaneTextHiliteHooks.drawToolExtras != nullptr)
        gPaneTextHiliteHooks.drawToolExtras(this, row, render, column, rowIndex, r);
      break;
    default:
      break;
  }
}

void TPaneText::DoInterlinearAction(int16_t kind, TDictionary* params) {
  if (gPaneInterlinearAction != nullptr) gPaneInterlinearAction(this, kind, params);
}

void TPaneText::SetActive(bool on) {
  TProtoPaneDoc* doc = fPane != nullptr ? fPane->GetDoc() : nullptr;
  // Marks follow the keyboard: a pane of a document that is not its
  // window's current one keeps its look.
  if (doc == nullptr || doc->GetCurrentPane() != fPane || !doc->IsCurrentDocument()) return;
  // Only the current pane shows the marks of hits, notes and bookmarks;
  // without any the look does not change.
  bool marks = doc->GetHitRefCount() > 0;
  if (!marks && doc->HasTextPanes()) {
    for (int32_t n = 1; n <= GetOpenNotesFileCount() && !marks; ++n) {
      const TProtoUserNotes* notes = GetOpenNotesFile(n);
      marks = notes != nullptr && notes->GetNoteCount(nullptr) > 0;
    }
  }
  if (!marks) marks = DocHasBookmarks(doc);
  if (!marks) return;
  fActive = on;
  Rect frame{};
  fPane->GetPaneFrame(frame);
  TRender* render = doc->GetRender();
  if (!on || render == nullptr) {
    doc->InvalRect(frame);
    return;
  }
  render->SaveState();
  RGBColor color;
  fPane->GetPaneTextColor(color);
  render->SetForeColor(color);
  BWRect area;
  RectToRectF(frame, area);
  render->PaintRectF(area);
  if (gDrawPaneMarkersHook != nullptr) gDrawPaneMarkersHook(fPane, render);
  render->RestoreState();
}

// ---- selection ----

void TPaneText::GetSelectedUnits(int32_t& first, int32_t& last) const {
  first = fSelStartVerse;
  last = fSelEndVerse;
}

void TPaneText::TextSelectionChanged() {
  if (fDocument != nullptr) fDocument->TextSelectionChanged();
}

void TPaneText::SelectSentence() {
  if (fPane == nullptr || fPane->GetPaneKind() != kToolPane) {
    TUserTextGrp::SelectSentence();
    return;
  }
  if (fCurrentRow < 1 || fCurrentRow > RowCount()) return;
  TMultiText* row = Row(fCurrentRow);
  const int32_t item = std::clamp<int32_t>(std::max<int32_t>(fCurrentColumn, 1), 1, row->fTextCount);
  int32_t itemOffset = 0;
  for (int32_t c = 1; c < item; ++c) itemOffset += row->Text(c)->fLength + 1;
  TText* text = row->Text(item);
  const std::string chars = text->fChars->GetStr(0, text->fLength);
  const auto length = static_cast<int32_t>(chars.size());
  auto endsSentence = [&](int32_t p) {
    return p >= 0 && p < length && IsSentenceEnd(chars[static_cast<size_t>(p)]) && !RowHasLinkAt(row, itemOffset + p);
  };
  const int32_t caret = std::clamp(text->fSelStart, 0, length);
  int32_t start = -1;
  for (int32_t p = caret; p >= 1; --p) {
    if (endsSentence(p)) {
      start = p + 1;
      while (start < length && IsBlankTabOrReturn(chars[static_cast<size_t>(start)])) ++start;
      break;
    }
  }
  if (start < 0) {
    start = 0;
    while (start + 1 < length && IsBlankTabOrReturn(chars[static_cast<size_t>(start + 1)])) ++start;
  }
  int32_t end = length;
  for (int32_t p = caret; p < length; ++p) {
    if (endsSentence(p)) {
      end = p + 1;
      break;
    }
  }
  if (start > end) start = end;
  text->SetSelection(start, end);
  if (end <= start) return;
  auto unitStart = [&](int32_t unit) {
    const int32_t index = unit - row->fFirstVerse + 1;
    return row->fIndex != nullptr && index >= 1 && index <= row->fIndex->GetPairCount()
               ? row->fIndex->VerseStartChar(index)
               : 0;
  };
  fSelStartOffset = itemOffset + start - unitStart(fSelStartVerse);
  fSelEndOffset = itemOffset + end - unitStart(fSelEndVerse);
  fFixedVerse = fSelStartVerse;
  fFixedOffset = fSelStartOffset;
  fHasSelection = true;
}

void TPaneText::GetSelectedHyperlinks(THyperArray*& links, int32_t& index) {
  const int32_t kind = fPane != nullptr ? fPane->GetPaneKind() : kBasePane;
  if (kind != kToolPane && kind != kHorizToolPane) return;
  // The selection's rows and characters.
  int32_t firstRow = 0, lastRow = 0, firstChar = 0, lastChar = 0;
  for (int32_t n = 1; n <= RowCount(); ++n) {
    TMultiText* row = Row(n);
    const int32_t last = row->fFirstVerse + row->fVerseCount - 1;
    auto charOf = [&](int32_t unit, int32_t offset) {
      const int32_t i = unit - row->fFirstVerse + 1;
      return (row->fIndex != nullptr && i >= 1 && i <= row->fIndex->GetPairCount() ? row->fIndex->VerseStartChar(i) : 0) +
             offset;
    };
    if (firstRow == 0 && fSelStartVerse >= row->fFirstVerse && fSelStartVerse <= last) {
      firstRow = n;
      firstChar = charOf(fSelStartVerse, fSelStartOffset);
    }
    if (fSelEndVerse >= row->fFirstVerse && fSelEndVerse <= last) {
      lastRow = n;
      lastChar = charOf(fSelEndVerse, fSelEndOffset);
    }
  }
  if (firstRow == 0 || lastRow < firstRow) return;
  bool mapped = index == 0;
  for (int32_t n = firstRow; n <= lastRow; ++n) {
    auto* elem = dynamic_cast<TProtoTextElem*>(Row(n));
    if (elem == nullptr || elem->fHypers == nullptr) continue;
    const int32_t count = elem->fHypers->GetCount();
    int32_t from = 1;
    if (n == firstRow) {
      from = 0;
      for (int32_t k = 1; k <= count; ++k) {
        const int32_t s = elem->fHypers->GetStartChar(k);
        if (s >= firstChar && (firstRow != lastRow || s <= lastChar)) {
          from = k;
          break;
        }
      }
      if (from == 0) continue;
    }
    int32_t to = count;
    if (n == lastRow) {
      to = from - 1;
      for (int32_t k = from; k <= count; ++k)
        if (elem->fHypers->GetStartChar(k) < lastChar) to = k;
    }
    if (to < from) continue;
    if (links == nullptr) links = new THyperArray();
    const int32_t before = links->GetCount();
    for (int32_t k = from; k <= to; ++k) {
      int32_t s = 0, e = 0, type = 0, range = 0, typeIndex = 0;
      elem->fHypers->GetRecord(k, s, e, type, range, typeIndex);
      links->Add(s, e, type, range, typeIndex);
    }
    if (!mapped && index >= 1 && index <= links->GetCount() && index > before) {
      // The unit that holds the link named by index.
      const int32_t linkStart = links->GetStartChar(index);
      int32_t units = 0;
      for (int32_t u = 1; elem->fIndex != nullptr && u <= elem->fIndex->GetPairCount(); ++u)
        if (elem->fIndex->VerseStartChar(u) <= linkStart) ++units;
      index = elem->fFirstVerse + units - 1;
      mapped = true;
    }
  }
}

void TPaneText::SaveSelectionState() {
  fSavedSelection.origin = {fFixedVerse, fFixedOffset};
  fSavedSelection.start = {fSelStartVerse, fSelStartOffset};
  fSavedSelection.end = {fSelEndVerse, fSelEndOffset};
  fSavedSelection.row = fCurrentRow;
  fSavedSelection.column = fCurrentColumn;
  fSavedSelection.has = fHasSelection;
}

void TPaneText::RestoreSelectionState() {
  fFixedVerse = fSavedSelection.origin.unit;
  fFixedOffset = fSavedSelection.origin.offset;
  fSelStartVerse = fSavedSelection.start.unit;
  fSelStartOffset = fSavedSelection.start.offset;
  fSelEndVerse = fSavedSelection.end.unit;
  fSelEndOffset = fSavedSelection.end.offset;
  fCurrentRow = std::min(fSavedSelection.row, RowCount());
  fCurrentColumn = fSavedSelection.column;
  fHasSelection = fSavedSelection.has;
  MirrorSelection();
}

void TPaneText::BeginHighlightDrag(const PointF& p) {
  int32_t position = 0;
  SetSelectionAtPoint(p, false, position);
  MirrorSelection();
  fPrevSelStart = fPrevSelEnd = TPanePosition{fFixedVerse, fFixedOffset};
}

void TPaneText::ExtendSelectionTo(const PointF& p, bool& forward, bool& backward) {
  int32_t position = 0;
  const PointF inside{p.h, std::clamp(p.v, fBounds.top, fBounds.bottom - 1)};
  SetSelectionAtPoint(inside, true, position);
  MirrorSelection();
  const TPanePosition origin{fFixedVerse, fFixedOffset};
  forward = ComparePanePositions(origin, TPanePosition{fSelEndVerse, fSelEndOffset});
  backward = ComparePanePositions(TPanePosition{fSelStartVerse, fSelStartOffset}, origin);
}

bool TPaneText::SelectionMoved() const {
  return fSelStartVerse != fPrevSelStart.unit || fSelStartOffset != fPrevSelStart.offset ||
         fSelEndVerse != fPrevSelEnd.unit || fSelEndOffset != fPrevSelEnd.offset;
}

// ---- the highlight tools ----

void TPaneText::ApplyLiveHighlight(bool forward, bool backward) {
  const bool tool = fPane->fModule->IsToolModule();
  const int16_t style = GetCurrentHiliteStyle();
  int32_t unit = forward ? fSelEndVerse : fSelStartVerse;
  if (gPaneTextHiliteHooks.applyWordHilite != nullptr) {
    unit = gPaneTextHiliteHooks.applyWordHilite(this, style, forward, tool);
  } else if (tool) {
    fPane->ApplyToolHilite(style, fPane, fSelStartVerse, fSelEndVerse, fSelStartOffset, fSelEndOffset, true);
  } else if (fPane->GetDoc() != nullptr && fPane->GetDoc()->GetDocKind() == kEntryParallel) {
    // A parallel document leads with another text: verses this pane's text
    // lacks are left alone.
    TProtoRefList* list = nullptr;
    fPane->GetRefList(list);
    for (int32_t u = fSelStartVerse; u <= fSelEndVerse; ++u) {
      if (list != nullptr && !IsVerseAvailable(static_cast<int32_t>(list->RefAt(u)))) continue;
      bool done = false;
      fPane->ApplyHilite(style, u, u, u == fSelStartVerse ? fSelStartOffset : 0,
                         u == fSelEndVerse ? fSelEndOffset : kHiliteUnitEnd, 0, 0, done);
    }
  } else {
    bool done = false;
    fPane->ApplyHilite(style, fSelStartVerse, fSelEndVerse, fSelStartOffset, fSelEndOffset, 0, 0, done);
  }
  if (gPaneTextHiliteHooks.trimHiliteEntries != nullptr)
    gPaneTextHiliteHooks.trimHiliteEntries(this, unit, tool, backward, forward);
  fPrevSelStart = {fSelStartVerse, fSelStartOffset};
  fPrevSelEnd = {fSelEndVerse, fSelEndOffset};
}

void TPaneText::DoMouseDown(const PointF& p, int16_t clickCount, bool extend, bool wildcards, bool tripleWord,
                            TTextClickRec& click) {
  const int32_t mode = GetHiliteToolMode();
  if (fPane == nullptr || fPane->fModule == nullptr || fPane->fModule->IsUserModule() || mode == kHiliteToolNone) {
    TUserTextGrp::DoMouseDown(p, clickCount, extend, wildcards, tripleWord, click);
    return;
  }
  fTrackingKind = kHiliteToolTracking;
  click = TTextClickRec{};
  fMayTrimRows = false;
  if (mode == kHiliteToolHighlighter || mode == kHiliteToolEraser) {
    SaveSelectionState();
    BeginHighlightDrag(p);
    if (mode == kHiliteToolEraser && gPaneTextHiliteHooks.eraseAt != nullptr) {
      fFirstEraseStep = true;
      gPaneTextHiliteHooks.eraseAt(this, p);
      fFirstEraseStep = false;
    }
  } else if (mode == kHiliteToolPen) {
    int32_t position = 0;
    SetSelectionAtPoint(p, false, position);
    delete fPenMark;
    auto* view = dynamic_cast<TProtoPaneView*>(fPane->GetView());
    fPenMark = gPaneMakePenHook != nullptr ? gPaneMakePenHook(view, p) : nullptr;
    if (fPenMark != nullptr) fPenMark->BeginStroke(p, false);
  }
}

void TPaneText::DoMouseTrack(const PointF& p, TTextClickRec& click, bool& outside) {
  if (fTrackingKind != kHiliteToolTracking) {
    TUserTextGrp::DoMouseTrack(p, click, outside);
    return;
  }
  outside = false;
  switch (GetHiliteToolMode()) {
    case kHiliteToolHighlighter: {
      bool forward = false, backward = false;
      ExtendSelectionTo(p, forward, backward);
      if (SelectionMoved()) ApplyLiveHighlight(forward, backward);
      break;
    }
    case kHiliteToolPen:
      if (fPenMark != nullptr) fPenMark->TrackStroke(p);
      break;
    case kHiliteToolEraser: {
      bool forward = false, backward = false;
      ExtendSelectionTo(p, forward, backward);
      if (gPaneTextHiliteHooks.eraseAt != nullptr) gPaneTextHiliteHooks.eraseAt(this, p);
      fPrevSelStart = {fSelStartVerse, fSelStartOffset};
      fPrevSelEnd = {fSelEndVerse, fSelEndOffset};
      break;
    }
    default:
      break;
  }
}

void TPaneText::DoMouseUp(TTextClickRec& click) {
  if (fTrackingKind != kHiliteToolTracking) {
    TUserTextGrp::DoMouseUp(click);
    return;
  }
  fMayTrimRows = true;
  const int32_t mode = GetHiliteToolMode();
  if (mode == kHiliteToolHighlighter) HandleCommandCharAt('+', 0);
  if (mode == kHiliteToolEraser && fEraseEntry != nullptr) fEraseEntry->CaptureState(true);
  if (mode == kHiliteToolHighlighter || mode == kHiliteToolEraser) {
    if (THiliteInsertCache* set = HiliteSetOfModule(false)) set->DiscardCache();
    if (gColorHilite != nullptr) WriteHiliteFileReported();
    // A highlighter or eraser drag never leaves a selection behind.
    RestoreSelectionState();
    if (TApplication* app = TheApplication()) app->RedrawHighlights(0);
  } else if (mode == kHiliteToolPen) {
    if (fPenMark != nullptr) fPenMark->EndStroke();
    delete fPenMark;
    fPenMark = nullptr;
    TPaneDisplayRec* display = fPane != nullptr ? fPane->GetDisplayRec() : nullptr;
    if (display != nullptr && display->hidewordhilite) {
      display->hidewordhilite = false;
      display->hideversehilite = false;
      if (fPane->GetDoc() != nullptr) {
        Rect frame{};
        fPane->GetPaneFrame(frame);
        fPane->GetDoc()->InvalRect(frame);
      }
    }
  }
  fEraseEntry = nullptr;
  fTrackingKind = 0;
}

THiliteInsertCache* TPaneText::HiliteSetOfModule(bool make) {
  if (gColorHilite == nullptr || fPane == nullptr || fPane->fModule == nullptr) return nullptr;
  TProtoVersion* module = fPane->fModule;
  int32_t index = 0;
  if (module->IsToolModule()) {
    gColorHilite->FindToolInfo(module->GetModuleName(), make, index);
    return gColorHilite->GetToolInfo(index);
  }
  gColorHilite->FindCorpus(module->fCorpus, make, index);
  return gColorHilite->GetCorpusInfo(index);
}

void TPaneText::HandleCommandCharAt(uint8_t ch, int32_t unit) {
  if (fPane == nullptr || fPane->fModule == nullptr || fPane->GetDoc() == nullptr) return;
  TProtoVersion* module = fPane->fModule;
  TProtoRefList* list = nullptr;
  fPane->GetRefList(list);
  const bool horizTool = fPane->GetPaneKind() == kHorizToolPane;
  const bool tool = module->IsToolModule();
  if (ch == '&' || ch == '+') {
    // Only while a live highlighter drag has recorded its runs.
    const THiliteInsertCache* set = HiliteSetOfModule(true);
    if (set == nullptr || !set->IsActive()) return;
  }
  if (ch == '!') return;
  TDocument* doc = fPane->GetDoc();
  TProtoHiliteUndo* entry = nullptr;
  if (ch == '-' || ch == '^')
    entry = new TEraseHiliteUndo(doc, this, list, module, horizTool, static_cast<char>(ch), unit);
  else if (tool)
    entry = new THiliteToolUndo(doc, this, list, module, static_cast<char>(ch), unit);
  else
    entry = new THiliteTextUndo(doc, this, list, module, static_cast<char>(ch), unit);
  doc->AddUndo(entry);
  entry->SetUndoKind(static_cast<char>(ch));
  entry->SaveState();
  if (ch == '-') fEraseEntry = entry;
}
