#include "panes/graphic/diagram_pane.h"

#include <algorithm>
#include <cmath>

#include "documents/entry/entry_menus.h"
#include "documents/export/single_verse.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "framework/records/tutorial_events.h"
#include "modules/text/companion_modules.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/diagram/diagram_details.h"
#include "panes/diagram/diagram_objects.h"
#include "panes/document/pane_layout.h"
#include "panes/graphic/graphic_services.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "platform/drawing/render.h"
#include "platform/files/file.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "text/user/text_chars.h"

namespace {

// Whole-module positions are the verse plus this.
constexpr int32_t kWholeModuleBase = 32767;
constexpr int16_t kDiagramMenuList = 9300;
constexpr int16_t kDiagramMenuEntry = 10;
constexpr int16_t kDiagramCommand = -30;  // 65506 as a signed code

// Rounds half away from zero.
int32_t RoundAway(double v) { return static_cast<int32_t>(std::lround(v)); }
int16_t ClampDiagramCoord(int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// Every word of a list in stacking order, the words of a group where the
// group stands (its first list first).
void CollectWords(TObjectList& list, std::vector<TTextObject*>& words) {
  for (int32_t i = 1; i <= list.Count(); ++i) {
    TDiagramObject* object = GetDiagramObject(list.fObjects, i);
    if (auto* group = dynamic_cast<TGroupObject*>(object)) {
      CollectWords(*group->fFirstList, words);
      CollectWords(*group->fSecondList, words);
    } else if (auto* word = dynamic_cast<TTextObject*>(object)) {
      words.push_back(word);
    }
  }
}

// The topmost linked word whose hit path holds the point; inside a group the
// word itself, not the group.
TTextObject* FindLinkedWord(TObjectList& list, Point p) {
  for (int32_t i = 1; i <= list.Count(); ++i) {
    TDiagramObject* object = GetDiagramObject(list.fObjects, i);
    if (auto* group = dynamic_cast<TGroupObject*>(object)) {
      if (TTextObject* word = FindLinkedWord(*group->fFirstList, p)) return word;
      if (TTextObject* word = FindLinkedWord(*group->fSecondList, p)) return word;
    } else if (auto* word = dynamic_cast<TTextObject*>(object);
               word != nullptr && word->fLinkNumber != 0 && word->HitPathContains(p)) {
      return word;
    }
  }
  return nullptr;
}

}  // namespace

void InstallDiagramPaneServices() {
  gDiagramPaneServices.contentOrigin = [](TGraphicPane* pane, Point& origin) {
    if (auto* diagramPane = dynamic_cast<TDiagramPane*>(pane)) origin = diagramPane->DiagramOrigin();
  };
  gDiagramPaneServices.visibleArea = [](TGraphicPane* pane, Rect& r) {
    r = Rect{-32768, -32768, 32767, 32767};
    if (auto* diagramPane = dynamic_cast<TDiagramPane*>(pane)) diagramPane->VisibleArea(r);
  };
  gDiagramPaneServices.invalViewRect = [](TGraphicPane* pane, const Rect& r) {
    if (TQuorvaView* view = pane != nullptr ? pane->GetView() : nullptr) view->InvalidateRect(r);
  };
  // The objects' paths are built in view coordinates: no conversion.
  gDiagramPaneServices.viewToContent = nullptr;
}

// ---- the pane ----

TDiagramPane::TDiagramPane(TProtoPaneDoc* doc)
    : TGraphicPane(doc, kDiagramPane),
      fFirstList(std::make_unique<TObjectList>(doc, this, nullptr, 0)),
      fSecondList(std::make_unique<TObjectList>(doc, this, nullptr, 0)) {
  fZoomStep = 9;
  // The objects of a pane ask it for their origin; there are none before a
  // pane exists.
  static const bool installed = (InstallDiagramPaneServices(), true);
  (void)installed;
}

TDiagramPane::~TDiagramPane() { FreeObjects(); }

void TDiagramPane::FreeObjects() {
  fFirstList->FreeObjects();
  fSecondList->FreeObjects();
}

void TDiagramPane::InitDiagramPane(TProtoVersion* text, bool secondGroup, bool load, double position,
                                   double widthShare, double heightShare) {
  InitGraphicPane(text, load, secondGroup, position, widthShare, heightShare);
  if (auto* version = dynamic_cast<TVersion*>(text); version != nullptr && version->fDiagram == nullptr)
    version->FindDiagram();
}

TDiagram* TDiagramPane::DiagramFile() const {
  auto* version = dynamic_cast<TVersion*>(fModule);
  return version != nullptr ? version->fDiagram.get() : nullptr;
}

TProtoModule* TDiagramPane::GetDatabase() { return DiagramFile(); }

void TDiagramPane::PlacePane(double& sharePosition, bool lastInRow, bool split) {
  TGraphicPane::PlacePane(sharePosition, lastInRow, split);
  InvalidateObjectPaths(*fFirstList);
  InvalidateObjectPaths(*fSecondList);
}

int32_t TDiagramPane::ScaledRound(int32_t y) const { return RoundAway(y * static_cast<double>(fZoomFactor)); }

int32_t TDiagramPane::DiagramTopOffset() const {
  int32_t top = 0;
  if (fContextLines > 0 && static_cast<int32_t>(fLineBottoms.size()) >= fContextLines)
    top = ScaledRound(fLineBottoms[static_cast<size_t>(fContextLines - 1)]);
  return top + fVertOffset;
}

Point TDiagramPane::DiagramOrigin() const {
  Rect bounds{};
  if (TQuorvaView* view = const_cast<TDiagramPane*>(this)->GetView()) view->GetLocalBounds(bounds);
  return Point{ClampDiagramCoord(bounds.top - DiagramTopOffset()), ClampDiagramCoord(bounds.left - fHorizOffset)};
}

void TDiagramPane::VisibleArea(Rect& r) const {
  r = Rect{-32768, -32768, 32767, 32767};
  if (TQuorvaView* view = const_cast<TDiagramPane*>(this)->GetView()) view->GetLocalBounds(r);
}

void TDiagramPane::RefreshHitPaths() {
  // A path holds view coordinates: a scroll or a zoom leaves it stale.
  const Point origin = DiagramOrigin();
  if (origin.h != fPathOrigin.h || origin.v != fPathOrigin.v || fZoomFactor != fPathZoom) {
    InvalidateObjectPaths(*fFirstList);
    InvalidateObjectPaths(*fSecondList);
    fPathOrigin = origin;
    fPathZoom = fZoomFactor;
  }
  RebuildObjectPaths(*fFirstList);
  RebuildObjectPaths(*fSecondList);
}

int32_t TDiagramPane::CurrentUnitHeight() {
  const auto at = static_cast<size_t>(fContextLines);
  if (at >= fLineBottoms.size()) return TGraphicPane::CurrentUnitHeight();
  int32_t top = fContextLines > 0 ? fLineBottoms[at - 1] : 0;
  return ScaledRound(fLineBottoms[at] - top);
}

bool TDiagramPane::HoldsVerse(TDiagram* file, int32_t verse, int32_t& entry) const {
  entry = 0;
  // Verse n of a text is n - 32767: the first verse is -32766.
  const int64_t unit = int64_t{verse} + kWholeModuleBase;
  if (unit < 1 || file == nullptr || file->fPlaces == nullptr) return false;
  if (const int32_t units = fModule != nullptr ? fModule->GetNumUnits() : 0; units > 0 && unit > units) return false;
  return file->fPlaces->IndexOfVerse(verse, dynamic_cast<const TVersion*>(fModule), entry);
}

bool TDiagramPane::BuildVerse(TDiagram* file, int32_t entry, int32_t top, int32_t& bottom) {
  TByteBuffer bytes;
  bool error = false;
  int32_t length = 0;
  file->ReadDiagramEntry(entry, bytes, error, length);
  if (error) return false;
  const TFile* from = file->GetFromFile();
  const bool swap = from != nullptr && from->fSwap;
  // Both groups are read aside first, so a damaged verse adds nothing.
  TObjectList first(fFirstList->fDocument, this, nullptr, 0);
  TObjectList second(fSecondList->fDocument, this, nullptr, 0);
  int32_t cursor = 0, least = fLowExtent, greatest = fHighExtent;
  ReadDiagramObjects(first, this, nullptr, &bytes, cursor, swap, top, least, greatest, error);
  ReadDiagramObjects(second, this, nullptr, &bytes, cursor, swap, top, least, greatest, error);
  if (error) {
    first.FreeObjects();
    second.FreeObjects();
    return false;
  }
  for (int32_t i = 1; i <= first.Count(); ++i) fFirstList->Add(GetDiagramObject(first.fObjects, i));
  for (int32_t i = 1; i <= second.Count(); ++i) fSecondList->Add(GetDiagramObject(second.fObjects, i));
  fLowExtent = least;
  fHighExtent = greatest;
  bottom = top;
  if (second.Count() > 0) bottom = std::max<int32_t>(top, GetDiagramObject(second.fObjects, second.Count())->fRect.bottom);
  return true;
}

void TDiagramPane::LayOutDiagrams(int32_t contentHeight) {
  TDiagram* file = DiagramFile();
  if (file == nullptr) return;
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

  const int32_t current = fCurrentIndex - kWholeModuleBase;
  int32_t entry = 0;
  fContextLines = 0;
  while (fContextLines < kMaxDiagramContextLines && HoldsVerse(file, current - fContextLines - 1, entry))
    ++fContextLines;

  FreeObjects();
  fLineBottoms.clear();
  fLowExtent = 32767;
  fHighExtent = 0;
  int32_t y = 0;
  const int32_t units = fModule != nullptr ? fModule->GetNumUnits() : 0;
  for (int32_t verse = current - fContextLines;; ++verse) {
    // Past the text's end nothing more can be shown.
    if (units > 0 && int64_t{verse} + kWholeModuleBase > units) break;
    if (HoldsVerse(file, verse, entry)) {
      int32_t bottom = y;
      if (!BuildVerse(file, entry, y, bottom)) break;
      y = bottom;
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
  // Indexes run 1..the text's unit count.
  const int32_t units = fModule != nullptr ? fModule->GetNumUnits() : 0;
  auto add = [&](int32_t index, int32_t y) {
    if (units > 0 && index > units) return;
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

TTextObject* TDiagramPane::LinkedWordAt(Point p) {
  RefreshHitPaths();
  return FindLinkedWord(*fSecondList, p);
}

void TDiagramPane::HoverDiagramWord(TDictionary* results, Point p) {
  TTextObject* word = LinkedWordAt(p);
  TObj* last = gTagParseManager != nullptr ? gTagParseManager->fLastDiagramWord.get() : nullptr;
  if (word == nullptr) {
    if (gTagParseManager != nullptr) gTagParseManager->fLastDiagramWord = nullptr;
    SetDictionaryLongInt(results, u"DiagramVerseRefNumber", 0);
    SetDictionaryUnicodeString(results, u"DiagramInflect", u"");
    return;
  }
  if (word == last) return;
  const int32_t line = LineOfTop(word->fRect.top);
  int32_t order = 0;
  std::vector<TTextObject*> words;
  CollectWords(*fSecondList, words);
  for (TTextObject* other : words) {
    if (other == word) break;
    if (other->fText == word->fText && LineOfTop(other->fRect.top) == line) ++order;
  }
  SetDictionaryLongInt(results, u"DiagramVerseRefNumber", fCurrentIndex + line - fContextLines - kWholeModuleBase);
  SetDictionaryUnicodeString(results, u"DiagramInflect",
                             word->fUnicode ? AnsiToUStr(word->fText) : MacRomanToUStr(word->fText));
  SetDictionaryLongInt(results, u"DiagramWordOrder", order);
  if (gTagParseManager != nullptr) gTagParseManager->fLastDiagramWord = word;
}

bool TDiagramPane::FindRelatedWord(const std::string& form, int32_t verse, int32_t occurrence, Rect& r) {
  const auto lines = static_cast<int32_t>(fLineBottoms.size());
  // The laid-out lines above the verse's line; outside 1..lines the whole
  // list is searched.
  const int64_t above = int64_t{verse} + fContextLines - fCurrentIndex + kWholeModuleBase;
  const bool oneLine = above >= 1 && above <= lines;
  std::vector<TTextObject*> words;
  CollectWords(*fSecondList, words);
  int32_t seen = 0;
  const Point origin = DiagramOrigin();
  for (TTextObject* word : words) {
    if (oneLine && LineOfTop(word->fRect.top) != above) continue;
    if (word->fText != form || ++seen != occurrence) continue;
    int32_t divider = 0;
    word->GetDrawRect(0, 0, divider, r, origin);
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
  pane->RefreshHitPaths();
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
  const Point origin = pane->DiagramOrigin();
  pane->fFirstList->Draw(render, false, origin, false, false);
  pane->fSecondList->Draw(render, false, origin, false, false);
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
  if (pane == nullptr) return;
  if (details != nullptr) {
    // A details text: the word under the point in the second list, else in
    // the first.
    pane->RefreshHitPaths();
    ShowTextObjectDetails(0, *pane->fSecondList, *pane->fFirstList, results,
                                   dynamic_cast<TSingleVerse*>(details), fHoverPoint);
    return;
  }
  if (results != nullptr) pane->HoverDiagramWord(results, fHoverPoint);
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
