#include "panes/graphic/diagram_pane.h"

#include <algorithm>
#include <cmath>

#include "documents/entry/entry_menus.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "framework/records/tutorial_events.h"
#include "modules/text/proto_version.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_layout.h"
#include "panes/graphic/graphic_services.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "platform/data/dictionary.h"
#include "platform/drawing/render.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "text/user/text_chars.h"

TDiagramServices gDiagramServices;

namespace {

// Whole-module positions are the verse plus this.
constexpr int32_t kWholeModuleBase = 32767;
constexpr int16_t kDiagramMenuList = 9300;
constexpr int16_t kDiagramMenuEntry = 10;
constexpr int16_t kDiagramCommand = -30;  // 65506 as a signed code

template <class F>
void ForEachObject(TObjectList& list, F&& f) {
  std::vector<TDiagramObject*> stack;
  for (int32_t i = 0; i < list.Count(); ++i) stack.push_back(list.At(i));
  while (!stack.empty()) {
    TDiagramObject* object = stack.back();
    stack.pop_back();
    f(object);
    for (TDiagramObject* child : object->Children()) stack.push_back(child);
  }
}

// Rounds half away from zero.
int32_t RoundAway(double v) { return static_cast<int32_t>(std::lround(v)); }

}  // namespace

void ClearDiagramPrepared(TObjectList& list) {
  ForEachObject(list, [](TDiagramObject* o) { o->fPrepared = false; });
}

void PrepareDiagramObjects(TObjectList& list) {
  ForEachObject(list, [](TDiagramObject* o) {
    if (!o->fPrepared) o->Prepare();
  });
}

void DrawDiagramObjects(TObjectList& list, TRender* render, Point origin) {
  for (int32_t i = list.Count() - 1; i >= 0; --i) list.At(i)->Draw(render, origin);
}

TDiagramObject* FindDiagramWordAt(TObjectList& list, Point p) {
  TDiagramObject* found = nullptr;
  ForEachObject(list, [&](TDiagramObject* o) {
    const Rect& r = o->fRect;
    if (found == nullptr && o->fType == kDiagramTextObject && o->fWordLink && p.h >= r.left && p.h < r.right &&
        p.v >= r.top && p.v < r.bottom)
      found = o;
  });
  return found;
}

// ---- the pane ----

TDiagramPane::TDiagramPane(TProtoPaneDoc* doc) : TGraphicPane(doc, kDiagramPane) { fZoomStep = 9; }

TDiagramPane::~TDiagramPane() {
  fFirstList.Empty();
  fSecondList.Empty();
}

void TDiagramPane::InitDiagramPane(TProtoVersion* text, bool secondGroup, bool load, double position,
                                   double widthShare, double heightShare) {
  InitGraphicPane(text, load, secondGroup, position, widthShare, heightShare);
  if (text != nullptr && GetDatabase() == nullptr && gDiagramServices.loadDatabase != nullptr)
    gDiagramServices.loadDatabase(text);
}

TProtoVersion* TDiagramPane::GetDatabase() {
  if (fModule == nullptr || gDiagramServices.database == nullptr) return nullptr;
  return gDiagramServices.database(fModule);
}

void TDiagramPane::PlacePane(double& sharePosition, bool lastInRow, bool split) {
  TGraphicPane::PlacePane(sharePosition, lastInRow, split);
  ClearDiagramPrepared(fFirstList);
  ClearDiagramPrepared(fSecondList);
}

int32_t TDiagramPane::ScaledRound(int32_t y) const { return RoundAway(y * static_cast<double>(fZoomFactor)); }

int32_t TDiagramPane::DiagramTopOffset() const {
  int32_t top = 0;
  if (fContextLines > 0 && static_cast<int32_t>(fLineBottoms.size()) >= fContextLines)
    top = ScaledRound(fLineBottoms[static_cast<size_t>(fContextLines - 1)]);
  return top + fVertOffset;
}

int32_t TDiagramPane::CurrentUnitHeight() {
  const auto at = static_cast<size_t>(fContextLines);
  if (at >= fLineBottoms.size()) return TGraphicPane::CurrentUnitHeight();
  int32_t top = fContextLines > 0 ? fLineBottoms[at - 1] : 0;
  return ScaledRound(fLineBottoms[at] - top);
}

void TDiagramPane::LayOutDiagrams(int32_t contentHeight) {
  TProtoVersion* database = GetDatabase();
  if (database == nullptr) return;
  const double factor = fZoomFactor;
  const auto lines = static_cast<int32_t>(fLineBottoms.size());
  bool needed = fNeedsLayout;
  if (!needed) {
    int32_t less = fContextLines > 0 && lines > 0 ? fLineBottoms[0] : 0;
    int32_t i = lines - 1;
    while (i >= 0 && RoundAway((fLineBottoms[static_cast<size_t>(i)] - less) * factor) - fVertOffset >= contentHeight)
      --i;
    needed = i != lines - 2;
  }
  if (!needed) return;
  fNeedsLayout = false;
  if (fCurrentIndex <= 0) return;

  auto holds = [&](int32_t verse) {
    return verse > 0 && gDiagramServices.holdsVerse != nullptr && gDiagramServices.holdsVerse(database, verse);
  };
  const int32_t current = fCurrentIndex - kWholeModuleBase;
  fContextLines = 0;
  while (fContextLines < kMaxDiagramContextLines && holds(current - fContextLines - 1)) ++fContextLines;

  fFirstList.Empty();
  fSecondList.Empty();
  fLineBottoms.clear();
  fLowExtent = 32767;
  fHighExtent = 0;
  int32_t y = 0;
  const int32_t units = fModule != nullptr ? fModule->GetNumUnits() : 0;
  std::vector<uint8_t> bytes;
  for (int32_t verse = current - fContextLines;; ++verse) {
    // Past the text's end nothing more can be shown.
    if (units > 0 && verse > units) break;
    if (holds(verse)) {
      bytes.clear();
      if (gDiagramServices.readVerse == nullptr || gDiagramServices.buildObjects == nullptr ||
          !gDiagramServices.readVerse(database, verse, bytes) ||
          !gDiagramServices.buildObjects(fFirstList, fSecondList, this, bytes, y, fLowExtent, fHighExtent))
        break;
      if (fSecondList.Count() > 0) y = std::max<int32_t>(y, fSecondList.At(fSecondList.Count() - 1)->fRect.bottom);
    } else {
      y += kEmptyDiagramHeight;
    }
    fLineBottoms.push_back(y);
    int32_t drawn = 0;
    if (static_cast<int32_t>(fLineBottoms.size()) > fContextLines) {
      drawn = static_cast<int32_t>(y * factor + 1);
      if (fContextLines > 0)
        drawn -= static_cast<int32_t>(fLineBottoms[static_cast<size_t>(fContextLines)] * factor + 1);
    }
    if (drawn > contentHeight + fVertOffset) break;
  }

  if (fScrollRequest > 0) {
    fVertOffset = 0;
  } else if (fScrollRequest < 0 && static_cast<int32_t>(fLineBottoms.size()) > fContextLines) {
    fVertOffset += CurrentUnitHeight();
  }
  fScrollRequest = 0;
}

std::vector<TDiagramPane::Label> TDiagramPane::VerseLabels() {
  std::vector<Label> labels;
  const int32_t units = fModule != nullptr ? fModule->GetNumUnits() : 0;
  auto add = [&](int32_t index, int32_t y) {
    if (units > 0 && index > units + kWholeModuleBase) return;
    labels.push_back({index, y});
  };
  if (fCurrentIndex <= 0) return labels;
  if (fVertOffset == 0) add(fCurrentIndex, 0);
  const int32_t top =
      fContextLines > 0 && static_cast<int32_t>(fLineBottoms.size()) >= fContextLines
          ? fLineBottoms[static_cast<size_t>(fContextLines - 1)]
          : 0;
  for (int32_t i = fContextLines; i < static_cast<int32_t>(fLineBottoms.size()); ++i) {
    int32_t rel = fLineBottoms[static_cast<size_t>(i)] - top;
    int32_t y = fZoomFactor != 1.0f ? ScaledRound(rel) : rel;
    add(fCurrentIndex + i + 1 - fContextLines, y - fVertOffset);
  }
  return labels;
}

int32_t TDiagramPane::LineOfTop(int32_t top) const {
  // A line's bottom is the next line's top: an object starting there
  // belongs to the next line, as the related-word lookup counts it.
  for (size_t i = 0; i < fLineBottoms.size(); ++i)
    if (fLineBottoms[i] > top) return static_cast<int32_t>(i);
  return static_cast<int32_t>(fLineBottoms.size());
}

namespace {

// View to layout coordinates and back: the layout is scaled by the zoom and
// moved by the offsets.
Point ToLayout(TDiagramPane& pane, Point p) {
  double f = pane.fZoomFactor;
  return Point{static_cast<int16_t>(std::floor((p.v + pane.DiagramTopOffset()) / f)),
               static_cast<int16_t>(std::floor((p.h + pane.fHorizOffset) / f))};
}

}  // namespace

void TDiagramPane::HoverDiagramWord(TDictionary* results, Point p) {
  TDiagramObject* word = FindDiagramWordAt(fSecondList, ToLayout(*this, p));
  TObj* last = gTagParseManager != nullptr ? gTagParseManager->fLastDiagramWord.get() : nullptr;
  if (word == nullptr) {
    if (gTagParseManager != nullptr) gTagParseManager->fLastDiagramWord = nullptr;
    SetDictionaryLongInt(results, u"DiagramVerseRefNumber", 0);
    SetDictionaryUnicodeString(results, u"DiagramInflect", u"");
    return;
  }
  if (word == last) return;
  int32_t line = LineOfTop(word->fRect.top);
  int32_t order = 0;
  for (int32_t i = 0; i < fSecondList.Count(); ++i) {
    TDiagramObject* o = fSecondList.At(i);
    if (o == word) break;
    if (o->fType == kDiagramTextObject && o->fForm == word->fForm &&
        LineOfTop(o->fRect.top) == line)
      ++order;
  }
  SetDictionaryLongInt(results, u"DiagramVerseRefNumber", fCurrentIndex + line - fContextLines - kWholeModuleBase);
  SetDictionaryUnicodeString(results, u"DiagramInflect", AnsiToUStr(word->fForm));
  SetDictionaryLongInt(results, u"DiagramWordOrder", order);
  if (gTagParseManager != nullptr) gTagParseManager->fLastDiagramWord = word;
}

bool TDiagramPane::FindRelatedWord(const std::string& form, int32_t verse, int32_t occurrence, Rect& r) {
  const auto lines = static_cast<int32_t>(fLineBottoms.size());
  const int32_t above = verse + fContextLines - fCurrentIndex + kWholeModuleBase;
  int32_t from = 0, to = fSecondList.Count();
  if (above >= 1 && above <= lines) {
    auto firstAtOrBelow = [&](int32_t y) {
      for (int32_t i = 0; i < fSecondList.Count(); ++i)
        if (fSecondList.At(i)->fRect.top >= y) return i;
      return fSecondList.Count();
    };
    from = firstAtOrBelow(fLineBottoms[static_cast<size_t>(above - 1)]);
    if (above < lines) to = firstAtOrBelow(fLineBottoms[static_cast<size_t>(above)]);
  }
  int32_t seen = 0;
  for (int32_t i = from; i < to; ++i) {
    TDiagramObject* o = fSecondList.At(i);
    if (o->fForm != form || ++seen != occurrence) continue;
    const double f = fZoomFactor;
    const int32_t top = DiagramTopOffset();
    r = Rect{static_cast<int16_t>(RoundAway(o->fRect.top * f) - top),
             static_cast<int16_t>(RoundAway(o->fRect.left * f) - fHorizOffset),
             static_cast<int16_t>(RoundAway(o->fRect.bottom * f) - top),
             static_cast<int16_t>(RoundAway(o->fRect.right * f) - fHorizOffset)};
    return true;
  }
  return false;
}

bool FindDiagramWordRects(TProtoPane* pane, int32_t /*word*/, const std::string& form, int32_t occurrence,
                          int32_t verse, std::vector<BWRect>& rects) {
  auto* diagram = dynamic_cast<TDiagramPane*>(pane);
  Rect r{};
  if (diagram == nullptr || !diagram->FindRelatedWord(form, verse, occurrence, r)) return false;
  rects.push_back(BWRect{static_cast<float>(r.left), static_cast<float>(r.right), static_cast<float>(r.top),
                         static_cast<float>(r.bottom)});
  return true;
}

// ---- the view ----

TDiagramPane* TDiagramPaneView::DiagramPane() { return dynamic_cast<TDiagramPane*>(GetPane()); }

void TDiagramPaneView::Draw(bool& drawn) {
  drawn = true;
  TDiagramPane* pane = DiagramPane();
  TRender* render = GetRender();
  if (pane == nullptr || render == nullptr) return;
  Rect bounds{};
  GetLocalBounds(bounds);
  Rect content = bounds;
  GetPaneContentRect(pane, content);
  pane->LayOutDiagrams(content.bottom - content.top);
  PrepareDiagramObjects(pane->fFirstList);
  PrepareDiagramObjects(pane->fSecondList);
  DrawPaneFrame(render);
  render->SaveState();
  render->ClipRect(bounds);
  RGBColor c;
  GetThemeBkgrColor(11, false, c);
  render->SetForeColor(c);
  for (const TDiagramPane::Label& label : pane->VerseLabels()) {
    std::string text;
    if (pane->fModule != nullptr)
      pane->fModule->GetVerseRefText(static_cast<int16_t>(label.index - kWholeModuleBase), text);
    render->DrawText(AnsiToUStr(text), Point{static_cast<int16_t>(bounds.top + label.y + 12 + 12),
                                             static_cast<int16_t>(bounds.left + 1)});
  }
  Point origin{static_cast<int16_t>(bounds.top - pane->DiagramTopOffset()),
               static_cast<int16_t>(bounds.left - pane->fHorizOffset)};
  DrawDiagramObjects(pane->fFirstList, render, origin);
  DrawDiagramObjects(pane->fSecondList, render, origin);
  render->RestoreState();
  if (gDrawPaneMarkersHook != nullptr) gDrawPaneMarkersHook(pane, render);
}

void TDiagramPaneView::Click(const QuorvaEvent& event, bool& handled, Point p) {
  if (TDiagramPane* pane = DiagramPane(); pane != nullptr && pane->fDoc != nullptr) pane->fDoc->ActivatePane(pane);
  TGraphicPaneView::Click(event, handled, p);
}

void TDiagramPaneView::MouseMovedIn(const QuorvaEvent& event, Point p) {
  fHoverPoint = p;
  TGraphicPaneView::MouseMovedIn(event, p);
}

void TDiagramPaneView::UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg,
                                            TDictionary* results) {
  TDiagramPane* pane = DiagramPane();
  if (pane == nullptr || results == nullptr) return;
  // A details text is filled by the diagram objects themselves.
  if (details != nullptr) return;
  pane->HoverDiagramWord(results, fHoverPoint);
}

bool TDiagramPaneView::BuildContextMenu(int16_t, TMenu* menu, Point, TMenuRefArray*, TDictionary*) {
  std::u16string text;
  GetListString(kDiagramMenuList, kDiagramMenuEntry, text);
  if (menu != nullptr) AppendMenuItem(menu, text);
  return true;
}

void TDiagramPaneView::DoContextMenuCommand(int16_t menuNumber, int16_t item, Point, int16_t, TMenu* menu,
                                            TMenuRefArray*, TDictionary*) {
  if (gPendingCommandHook != nullptr) {
    TPendingCommand command;
    command.menu = kDiagramCommand;
    command.item = 1;
    command.set = true;
    gPendingCommandHook(command);
  }
  std::string text;
  if (menu != nullptr) GetMenuItemTextMac(menu, item, text);
  NotifyTutorial("rightClick", text, this, nullptr, 0);
}

bool TDiagramPaneView::GetRelatedWords(int16_t, TObj* text, int32_t verse, int32_t occurrence, TObj*,
                                       TBWRectArray*& rects) {
  rects = nullptr;
  TDiagramPane* pane = DiagramPane();
  auto* chars = dynamic_cast<TTextChars*>(text);
  if (pane == nullptr || chars == nullptr) return false;
  Rect r{};
  if (!pane->FindRelatedWord(chars->GetText(), verse, occurrence, r)) return false;
  rects = new TBWRectArray();
  rects->Add(BWRect{static_cast<float>(r.left), static_cast<float>(r.right), static_cast<float>(r.top),
                    static_cast<float>(r.bottom)});
  return true;
}
