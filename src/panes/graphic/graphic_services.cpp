#include "panes/graphic/graphic_services.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "controls/control_factory.h"
#include "foundation/char_array.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/typed_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/item_operations.h"
#include "framework/target/proto_pane_application.h"
#include "foundation/program_entry.h"
#include "modules/text/companion_modules.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_match.h"
#include "documents/entry/entry_doc.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/graphic/graphic_pane.h"
#include "foundation/threads.h"
#include "framework/jobs/thread_jobs.h"
#include "framework/modules/proto_module.h"
#include "modules/entry/module_entry.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"
#include "platform/images/pictures.h"

namespace {

constexpr int32_t kPaneScrollBarItem = 1002;
// Units of the panes that follow a text are its verse indices past this base.
constexpr int32_t kServicesWholeModuleBase = 32767;

constexpr std::array<float, 16> kZoomFactors{0.3f, 0.35f, 0.4f, 0.5f, 0.6f, 0.7f,  0.8f, 0.9f,
                                             1.0f, 1.15f, 1.3f, 1.5f, 1.7f, 2.0f, 2.2f, 2.5f};
constexpr std::array<int16_t, 16> kTreePointSizes{9, 10, 11, 12, 13, 14, 16, 18, 21, 24, 27, 30, 36, 42, 48, 60};
constexpr std::array<int32_t, 7> kInfoLadder{1, 2, 3, 5, 7, 9, 11};
constexpr std::array<float, 7> kInfoTileScales{0.25f, 0.35f, 0.5f, 0.71f, 1.0f, 1.4f, 2.0f};

TQuorvaView* DocScrollBarView(TGraphicPane* pane) {
  TProtoPaneDoc* doc = pane != nullptr ? pane->GetDoc() : nullptr;
  TQuorvaView* view = doc != nullptr ? doc->GetView() : nullptr;
  return view != nullptr && HasItem(view, kPaneScrollBarItem) ? view : nullptr;
}

}  // namespace

// ---- size tables ----

float GraphicZoomForStep(int16_t step) {
  if (step < 1 || step > 16) return 1.0f;
  return kZoomFactors[static_cast<size_t>(step - 1)];
}

void SetGraphicZoomForStep(int16_t step, TGraphicPane* pane) {
  if (pane != nullptr) pane->fZoomFactor = GraphicZoomForStep(step);
}

void GetGraphRowHeight(TGraphicPane* pane, int16_t& size) {
  size = 21;
  if (pane == nullptr) return;
  if (IsSyntaxTreePane(pane) && pane->fZoomStep >= 1 && pane->fZoomStep <= 16)
    size = kTreePointSizes[static_cast<size_t>(pane->fZoomStep - 1)];
  if (IsHorizontalGraphPane(pane)) size = static_cast<int16_t>(size * 2);
}

void GetInfoFontSize(int16_t step, bool smaller, int32_t& size) {
  int32_t ladder = step >= 1 && step <= 7 ? kInfoLadder[static_cast<size_t>(step - 1)] : 7;
  if (smaller) ladder = std::max(1, ladder - 2);
  GetFontSizeForStep(ladder, size);
}

void GetInfoTileScale(int16_t step, float& scale) {
  scale = step >= 1 && step <= 7 ? kInfoTileScales[static_cast<size_t>(step - 1)] : 1.0f;
}

int32_t GetUnitTopScaled(const TLongIntArray& tops, int32_t row, float zoom, int32_t offset) {
  int32_t top = row >= 1 && row <= tops.Count() ? tops.Get(row) : 0;
  if (zoom != 1.0f) top = static_cast<int32_t>(std::lround(static_cast<double>(top) * zoom));
  return top + offset;
}

void DrawLabelText(TRender* render, float fontSize, int32_t maxWidth, Point at, uint8_t style,
                   const std::string& text, const std::u16string& unicodeText, bool centre) {
  if (render == nullptr) return;
  render->SetTextSmoothing(false);
  render->SetFont("LatoPS-400/FMT", style, fontSize);
  RGBColor colour{};
  GetThemeBkgrColor(12, true, colour);
  std::u16string label = unicodeText.empty() ? DecodeRenderBytes(text, render->NonMacRomanText()) : unicodeText;
  if (maxWidth > 0) {
    render->TruncateText(static_cast<float>(maxWidth), label);
    if (style == 2) LightenRGBColor(colour, 1.3f);
  }
  render->SetForeColor(colour);
  PointF start{static_cast<float>(at.h), static_cast<float>(at.v)};
  if (centre) {
    float width = render->TextWidthF(label);
    if (width < static_cast<float>(maxWidth)) start.h += (static_cast<float>(maxWidth) - width) / 2;
  }
  if (!label.empty()) render->DrawTextAtF(label, start);
  render->SetTextSmoothing(true);
}

void DrawItemLabels(TRender* render, const std::vector<TInfoListItem>& items, int32_t shownCount, float fontSize,
                    bool pictureLabels, const Rect& visible, float scale) {
  if (render == nullptr) return;
  const size_t count = std::min(items.size(), static_cast<size_t>(std::max(0, shownCount)));
  auto inside = [&visible](Point p) {
    return p.v >= visible.top && p.v < visible.bottom && p.h >= visible.left && p.h < visible.right;
  };
  auto meets = [&visible](const Rect& r) {
    return r.left < visible.right && visible.left < r.right && r.top < visible.bottom && visible.top < r.bottom;
  };
  for (size_t i = 0; i < count; ++i) {
    const TInfoListItem& item = items[i];
    const Rect& r = item.rect;
    const bool emptyRect = r.bottom <= r.top || r.right <= r.left;
    int32_t width = 0;
    if (pictureLabels) {
      width = r.right - r.left;
      if (item.picture != nullptr && !emptyRect) {
        Rect cover = r;
        cover.bottom = static_cast<int16_t>(cover.bottom - 33);
        item.picture->Draw(cover, render);
      }
    } else {
      const bool lastOfRow = i + 1 == count || items[i + 1].rect.top != r.top;
      width = lastOfRow ? visible.right - r.left - 8 : static_cast<int32_t>(std::lround(scale * 230.0f));
    }
    Point at{static_cast<int16_t>(pictureLabels ? r.bottom - 23 : r.bottom), r.left};
    if (!inside(at) && !meets(r)) continue;
    DrawLabelText(render, fontSize, width, at, 0, item.label, item.unicodeLabel, pictureLabels);
    if (pictureLabels && !item.secondLabel.empty())
      DrawLabelText(render, fontSize, width, Point{static_cast<int16_t>(at.v + 10), at.h}, 2, std::string(),
                    item.secondLabel, true);
  }
}

bool IsHorizontalGraphPane(TProtoPane* pane) {
  auto* graphic = dynamic_cast<TGraphicPane*>(pane);
  if (graphic == nullptr) return false;
  TProtoPaneDoc* doc = graphic->GetDoc();
  return graphic->IsOwnHorizontal() || (doc != nullptr && doc->fStackedPanes);
}

int32_t GraphicPaneUnitCount(TGraphicPane* pane) {
  return pane != nullptr ? pane->GetUnitCount() : 1;
}

// ---- the info pane's starters ----

void RelayoutInfoPane(TGraphicPane* pane) {
  if (pane == nullptr) return;
  pane->LayOutInfoSections();
  if (TQuorvaView* view = pane->GetView()) view->AdjustScrollBars();
}

void GetInfoContentHeight(TGraphicPane* pane, int32_t& height) {
  height = pane != nullptr ? pane->InfoContentHeight() : 0;
}

int16_t GetOpenSectionMask(TGraphicPane* pane) {
  int32_t mask = 0;
  if (pane == nullptr) return 0;
  for (int16_t n = 1; n <= 11; ++n)
    if (pane->IsInfoSectionExpanded(n)) mask |= 1 << (n - 1);
  return static_cast<int16_t>(mask);
}

bool HitTitleLine(TGraphicPane* pane, Point p) { return pane != nullptr && pane->InfoSecondTitleAt(p); }

bool HitInfoPane(TGraphicPane* pane, bool toggle, int16_t& section, int32_t& row, Point p) {
  section = 0;
  row = 0;
  if (pane == nullptr) return false;
  if (HitTitleLine(pane, p)) {
    section = -1;
    return true;
  }
  if (int16_t header = pane->InfoHeaderAt(p); header != 0) {
    if (toggle) {
      bool open = !pane->IsInfoSectionExpanded(header);
      pane->SetInfoSectionExpanded(header, open);
      SetIntSetting(kSettingInfoPaneDefaultOpen, static_cast<uint16_t>(GetOpenSectionMask(pane)));
      if (open)
        UpdateAllInfo(pane, header);
      else
        RelayoutInfoPane(pane);
    }
    return false;
  }
  return pane->InfoLinkRowAt(p, section, row);
}

void HitInfoRow(TGraphicPane* pane, bool& hit, bool& inPictures, Point p) {
  hit = inPictures = false;
  if (pane == nullptr) return;
  int16_t section = 0;
  int32_t row = 0;
  if (HitTitleLine(pane, p)) {
    hit = true;
  } else if (pane->InfoLinkRowAt(p, section, row)) {
    hit = true;
    inPictures = section == 6;
  }
}

// ---- the cross-reference selection ----

namespace {

// The row (1..count) whose rectangle holds p; 0 above the first row,
// count + 1 below the last, -1 between rows.
int32_t CrossRefRowAt(TGraphicPane* pane, Point p, int32_t count) {
  Rect r{};
  std::string module;
  std::string reference;
  pane->GetInfoCrossRef(1, r, module, reference);
  if (p.v < r.top) return 0;
  pane->GetInfoCrossRef(count, r, module, reference);
  if (p.v >= r.bottom) return count + 1;
  for (int32_t n = 1; n <= count; ++n) {
    pane->GetInfoCrossRef(n, r, module, reference);
    if (p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right) return n;
  }
  return -1;
}

}  // namespace

void BeginCrossRefSelection(TGraphicPane* pane, Point p, int16_t& trackingKind) {
  trackingKind = 0;
  if (pane == nullptr) return;
  int16_t section = 0;
  int32_t row = 0;
  if (pane->InfoLinkRowAt(p, section, row)) return;
  int32_t count = pane->InfoCrossRefCount();
  int32_t at = count > 0 ? CrossRefRowAt(pane, p, count) : -1;
  pane->fCrossRefBeganAbove = at == 0;
  pane->fCrossRefBeganBelow = count > 0 && at > count;
  // A press between rows, or beyond them, has no first row yet: the first
  // row the mouse reaches becomes it.
  pane->fCrossRefFirst = pane->fCrossRefLast = at >= 1 && at <= count ? at : 0;
  trackingKind = kCrossRefSelectionTracking;
}

void TrackCrossRefSelection(TGraphicPane* pane, Point p) {
  if (pane == nullptr) return;
  int32_t count = pane->InfoCrossRefCount();
  if (count == 0) return;
  int32_t at = CrossRefRowAt(pane, p, count);
  int32_t& first = pane->fCrossRefFirst;
  int32_t& last = pane->fCrossRefLast;
  if (at == 0) {
    // Past the rows on the side the press came from, nothing is selected.
    if (pane->fCrossRefBeganAbove) {
      first = last = 0;
    } else {
      if (first == 0) first = count;
      last = 1;
    }
  } else if (at > count) {
    if (pane->fCrossRefBeganBelow) {
      first = last = 0;
    } else {
      if (first == 0) first = 1;
      last = count;
    }
  } else if (at > 0) {
    last = at;
    if (first == 0) first = at;
  } else {
    return;  // between rows: the selection stays
  }
  int32_t low = std::min(first, last);
  int32_t high = std::max(first, last);
  bool changed = false;
  for (int32_t n = 1; n <= count; ++n) {
    Rect r{};
    std::string module;
    std::string reference;
    pane->GetInfoCrossRef(n, r, module, reference);
    bool selected = low > 0 && !module.empty() && n >= low && n <= high;
    if (selected == pane->IsInfoCrossRefMarked(n)) continue;
    pane->MarkInfoCrossRef(n, selected);
    changed = true;
  }
  // Only a redraw is asked for: the view paints when the event loop runs.
  if (changed)
    if (TQuorvaView* view = pane->GetView()) view->Invalidate();
}

void GetCrossRefSelection(TGraphicPane* pane, int32_t& first, int32_t& last) {
  first = last = 0;
  if (pane == nullptr) return;
  first = std::min(pane->fCrossRefFirst, pane->fCrossRefLast);
  last = std::max(pane->fCrossRefFirst, pane->fCrossRefLast);
}

void EndCrossRefSelection(TGraphicPane* pane) {
  if (pane == nullptr) return;
  std::string joined;
  std::string first;
  for (int32_t n = 1; n <= pane->InfoCrossRefCount(); ++n) {
    if (!pane->IsInfoCrossRefMarked(n)) continue;
    Rect r{};
    std::string module;
    std::string reference;
    pane->GetInfoCrossRef(n, r, module, reference);
    pane->MarkInfoCrossRef(n, false);
    if (module.empty()) continue;
    if (first.empty()) first = module;
    while (!reference.empty() && (reference.back() == ';' || reference.back() == ' ')) reference.pop_back();
    if (!joined.empty()) joined += "; ";
    joined += reference;
  }
  pane->fCrossRefFirst = pane->fCrossRefLast = 0;
  pane->fCrossRefBeganAbove = pane->fCrossRefBeganBelow = false;
  if (TQuorvaView* view = pane->GetView()) view->Invalidate();
  if (first.empty()) return;
  if (auto* app = dynamic_cast<TProtoPaneApplication*>(gApplication)) app->ShowVerses(first, joined, pane);
}

void UpdateAllInfo(TGraphicPane* pane, int16_t firstSection) {
  if (pane == nullptr) return;
  WriteDebugLog("UpdateAllInfo initIndex=   " + std::to_string(firstSection));
  pane->StartInfoJob(firstSection);
}

// ---- scrolling ----

void ScrollGraphicPane(TGraphicPane* pane, int32_t verticalDelta, int32_t horizontalDelta, int32_t& verse,
                       bool absolute) {
  verse = 0;
  TQuorvaView* bar = DocScrollBarView(pane);
  if (bar == nullptr) return;
  bool changed = false;
  if (IsInfoPane(pane)) {
    int32_t maximum = GetItemMaximum(bar, kPaneScrollBarItem);
    int32_t offset = absolute ? GetItemValue(bar, kPaneScrollBarItem) : pane->fVertOffset + verticalDelta;
    offset = std::clamp(offset, 0, std::max(0, maximum));
    changed = offset != pane->fVertOffset;
    pane->fVertOffset = offset;
    SetItemValue(bar, kPaneScrollBarItem, offset);
    RelayoutInfoPane(pane);
  } else if (absolute) {
    pane->fCurrentIndex = GetItemValue(bar, kPaneScrollBarItem) + 1;
    pane->fVertOffset = 0;
    pane->fNeedsLayout = true;
    GetFollowIndex(pane, verticalDelta, verse);
    changed = true;
  } else {
    pane->fVertOffset += verticalDelta;
    changed = verticalDelta != 0;
    if (IsDiagramPane(pane) && horizontalDelta != 0) {
      int32_t width = pane->fContentRect.right - pane->fContentRect.left;
      int32_t room = std::max(0, pane->fHighExtent - width);
      int32_t offset = std::clamp(pane->fHorizOffset + horizontalDelta, 0, room);
      changed = changed || offset != pane->fHorizOffset;
      pane->fHorizOffset = offset;
    }
    int32_t height = pane->CurrentUnitHeight();
    int32_t step = 0;
    if (pane->fVertOffset >= height && pane->fCurrentIndex < GraphicPaneUnitCount(pane))
      step = 1;
    else if (pane->fVertOffset < 0 && pane->fCurrentIndex > 1)
      step = -1;
    else if (pane->fVertOffset < 0)
      pane->fVertOffset = 0;
    else if (verticalDelta > 0 && pane->LimitScrollAtEnd(verticalDelta))
      changed = false;
    if (step != 0) {
      pane->fCurrentIndex += step;
      SetItemValue(bar, kPaneScrollBarItem, pane->fCurrentIndex);
      pane->fScrollRequest = pane->fVertOffset;
      // Up into the unit before, the offset stays below its end: the layout
      // adds that unit's height (zeroing it jumped to the unit's top).
      if (step > 0) pane->fVertOffset = 0;
      pane->fNeedsLayout = true;
      GetFollowIndex(pane, step, verse);
      changed = true;
    }
  }
  if (changed)
    if (TQuorvaView* view = pane->GetView()) view->Invalidate();
}

void GetFollowIndex(TGraphicPane* pane, int32_t delta, int32_t& index) {
  index = 0;
  TProtoPaneDoc* doc = pane != nullptr ? pane->GetDoc() : nullptr;
  TProtoRefList* list = nullptr;
  if (doc != nullptr) pane->GetRefList(list);
  if (list == nullptr) return;
  int64_t verse = 0;
  if (IsAlignmentPane(pane)) {
    verse = list->RefAt(pane->fCurrentIndex);
  } else {
    int32_t unitVerse = pane->fCurrentIndex - kServicesWholeModuleBase;
    auto* target = dynamic_cast<TProtoVersion*>(list->fModule);
    TProtoVersion* source = pane->fModule;
    if (source != nullptr && target != nullptr && source != target) {
      const TVsMatch* match = source->fVsMatch ? source->fVsMatch.get() : source->fVsMatch2.get();
      if (match != nullptr && target->fVsMatch) {
        bool converted = false;
        ConvertVerse(match, unitVerse, target->fVsTable.get(), target->fVsMatch.get(), converted);
        if (!converted) return;
      }
    }
    verse = unitVerse;
  }
  int32_t at = 0;
  if (list->FindRef(at, verse)) {
    index = at;
    return;
  }
  at = std::min(at, list->GetCount());
  int32_t current = doc->GetCurrentVerse();
  if (delta > 0 ? at > current : at < current) index = at;
}

// ---- modules for workers ----

namespace {

bool ModuleFitsKind(const TProtoModule* module, int16_t kind) {
  switch (kind) {
    case 1:
      return !module->IsToolModule() && !module->IsUserModule();
    case 2:
      return module->IsToolModule() && !module->IsUserModule();
    case 4:
      return module->IsUserModule();
    default:
      return true;
  }
}

}  // namespace

TProtoModule* FindOrOpenModule(int16_t kind, TObjectArray* modules, const std::string& name) {
  if (IsMainThread()) return OpenModule(kind, name, 0);
  if (modules != nullptr)
    for (int32_t n = 1; n <= modules->Count(); ++n) {
      auto* module = dynamic_cast<TProtoModule*>(modules->Get(n));
      if (module != nullptr && module->GetModuleName() == name && ModuleFitsKind(module, kind)) return module;
    }
  TProtoModule* module = OpenModule(kind, name, 0);
  if (module == nullptr || modules == nullptr) return module;
  // The list owns it from now on, so the worker's cache must let it go.
  if (TProtoThreadManager* manager = FindCurrentThreadManager(); manager != nullptr && manager->fModuleCache) {
    TObjectArray* cache = manager->fModuleCache;
    for (int32_t n = cache->Count(); n >= 1; --n)
      if (cache->Get(n) == module) cache->Delete(n);
  }
  modules->Add(module);
  return module;
}

// ---- syntax of a verse ----

bool ReadVerseSyntax(TVersion* text, int32_t syntaxIndex, int32_t verse, int32_t& entry, TCharArray& chars,
                     TLongIntArray& wordEnds) {
  entry = 0;
  chars.SetStr(std::string());
  wordEnds.Clear();
  TSyntax* syntax = text != nullptr ? text->SyntaxModule(syntaxIndex) : nullptr;
  int32_t offset = 0;
  if (syntax == nullptr || !syntax->fTextList || !text->SyntaxOffsetOfVerse(syntaxIndex, verse, offset)) return false;
  bool err = false;
  int32_t count = 0;
  syntax->fTextList->GetTable(true, err, count);
  const int64_t place = int64_t{verse} - offset + 32767;
  if (err || place < 1 || place > count) return false;
  entry = static_cast<int32_t>(place);
  int32_t start = 0, words = 0, length = 0;
  TLongIntArray ends;
  syntax->fTextList->ReadVerseWordOffsets(entry, true, err, start, words, ends);
  if (!err) syntax->ReadVerseSyntaxText(entry, chars, err, length);
  if (err) {
    chars.SetStr(std::string());
    return false;
  }
  // The database counts word ends from its start; the callers from the verse's.
  for (int32_t n = 1; n <= ends.Count(); ++n) wordEnds.Add(std::clamp(ends.Get(n) - start, 0, length));
  return true;
}

// ---- databases ----

TGraphicDatabaseServices gGraphicDatabaseServices;

void ListGraphicDatabaseNames(bool syntax, std::vector<std::u16string>& names) {
  names.clear();
  if (gGraphicDatabaseServices.listNames != nullptr) gGraphicDatabaseServices.listNames(syntax, names);
}

TProtoVersion* OpenTextOfDiagramDatabase(const std::u16string& displayName) {
  return gGraphicDatabaseServices.openTextOf != nullptr ? gGraphicDatabaseServices.openTextOf(displayName) : nullptr;
}

void ShowGraphicDatabaseAbout(TGraphicPane* pane, TProtoVersion* text) {
  if (gGraphicDatabaseServices.showAbout != nullptr) gGraphicDatabaseServices.showAbout(pane, text);
}
