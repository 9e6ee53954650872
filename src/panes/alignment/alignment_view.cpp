#include "panes/alignment/alignment_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "documents/core/target_document.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/item_operations.h"
#include "modules/text/version.h"
#include "framework/modules/module_icons.h"
#include "framework/target/proto_pane_application.h"
#include "panes/alignment/alignment_data.h"
#include "panes/alignment/alignment_pane.h"
#include "panes/alignment/alignment_select.h"
#include "panes/alignment/alignment_word.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/tagparse/cross_highlight.h"
#include "panes/tagparse/syntax_labels.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "panes/tagparse/verse_cache.h"
#include "platform/data/dictionary.h"
#include "modules/text/ref_list.h"
#include "documents/export/single_verse.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/render.h"
#include "platform/drawing/selection_painting.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "settings/records/pane_display_rec.h"
#include "text/user/text_group.h"

namespace {

constexpr int32_t kHoverPickButton = 93;
constexpr int16_t kPaneTimer = 18;

float ViewPointSize(int32_t step) {
  int32_t size = 12;
  GetFontSizeForStep(step, size);
  return static_cast<float>(size);
}

Rect ToRect(const BWRect& r) {
  return Rect{static_cast<int16_t>(r.top), static_cast<int16_t>(r.left), static_cast<int16_t>(r.bottom),
              static_cast<int16_t>(r.right)};
}

// Cell text is drawn from x, or for right-to-left text reversed and ending at x.
float DrawRun(TRender* render, const std::string& text, float x, float baseline, bool rightToLeft) {
  const std::u16string run = AnsiToUStr(text);
  const float width = render->TextWidthF(run);
  if (rightToLeft) {
    std::u16string reversed(run.rbegin(), run.rend());
    render->DrawTextAtF(reversed, PointF{x - width, baseline});
    return x - width;
  }
  render->DrawTextAtF(run, PointF{x, baseline});
  return x + width;
}

}  // namespace

// The details start with the text's name in brackets and a blank line, in
// the system font at the details size.
void PutAlignmentDetailsHeader(TSingleVerse& fragment, const std::string& name) {
  TSingleVerse details;
  details.Assign(fragment);
  fragment.Clear();
  int16_t textSize = 18, smallSize = 14, wordSize = 24;
  GetTextPointSizes(static_cast<int16_t>(GetIntSetting(kSettingInstantFontSize)), false, textSize, smallSize, wordSize);
  fragment.AppendStyledString("[" + name + "]\r\r", kDetailsSystemFont, false, false, 0, textSize);
  fragment.AppendVerse(details, true);
}

void GetAlignmentRelatedWords(TAlignmentPane* pane, TVersion* text, int32_t verse, int32_t word,
                              TLongIntArray& related) {
  related.Clear();
  std::vector<int32_t> codes;
  TAlignmentTextVerse words;
  if (pane != nullptr && text != nullptr && ReadAlignmentTextVerse(text, verse, words)) {
    codes = words.wordCodes;
    // The first word map that pairs the word with others of its text answers.
    for (const auto& map : pane->fWordMaps) {
      std::vector<int32_t> positions;
      bool found = false;
      if (!map->MapWord(text, text, found, positions, codes, codes, verse, word) || positions.empty()) continue;
      if (positions.size() > static_cast<size_t>(kMaxAlignmentWords)) positions.resize(kMaxAlignmentWords);
      for (int32_t position : positions) related.AddItem(position);
      return;
    }
  }
  // Without an answer the word alone is the list.
  related.AddItem(word);
}

TAlignmentPane* TAlignmentPaneView::AlignmentPane() const { return dynamic_cast<TAlignmentPane*>(GetPane()); }

float TAlignmentPaneView::VersesTop() const {
  Rect bounds{};
  GetLocalBounds(bounds);
  const TAlignmentPane* pane = AlignmentPane();
  return static_cast<float>(bounds.top) - (pane != nullptr ? static_cast<float>(pane->fVertOffset) : 0.0f);
}

void TAlignmentPaneView::Draw(bool& drawn) {
  drawn = true;
  TAlignmentPane* pane = AlignmentPane();
  TRender* render = GetRender();
  if (pane == nullptr || render == nullptr) return;
  if (pane->fRender == nullptr) pane->fRender = render;
  FillAlignmentVerses(pane);
  DrawPaneFrame(render);
  Rect bounds{};
  GetLocalBounds(bounds);
  render->SaveState();
  render->ClipRect(bounds);
  float top = VersesTop();
  for (int32_t n = 1; n <= pane->fVerses.Count(); ++n) {
    TAlignmentVerseData* data = pane->fVerses.Verse(n);
    if (data->fNeedsLayout) LayoutAlignmentVerse(data, bounds, render);
    if (top > static_cast<float>(bounds.bottom)) break;
    if (top + static_cast<float>(data->fHeight) >= static_cast<float>(bounds.top)) DrawVerse(render, n, top);
    top += static_cast<float>(data->fHeight);
  }
  // The document's marquee, from its view into this one.
  if (auto* doc = dynamic_cast<TTargetDocument*>(pane->fDoc); doc != nullptr && doc->MarqueeVisible()) {
    Rect marquee = doc->fMarqueeRect;
    OffsetRect(marquee, static_cast<int16_t>(-pane->fFrame.left), static_cast<int16_t>(-pane->fFrame.top));
    DrawMarqueeRect(render, marquee);
  }
  render->RestoreState();
}

void TAlignmentPaneView::DrawVerse(TRender* render, int32_t n, float top) {
  TAlignmentPane* pane = AlignmentPane();
  const TAlignmentVerseData& data = *pane->fVerses.Verse(n);
  static const TPaneDisplayRec* const kDefaults = new TPaneDisplayRec();
  const TPaneDisplayRec& display = pane->fDisplayRec != nullptr ? *pane->fDisplayRec : *kDefaults;
  Rect bounds{};
  GetLocalBounds(bounds);
  const TAlignmentPlace place{top, static_cast<float>(bounds.left), static_cast<float>(bounds.right)};
  const bool rtl = data.fRightToLeft;
  render->SaveState();
  RGBColor textColour;
  pane->GetPaneTextColor(textColour);

  // The verse label.
  std::string label = "--";
  if (data.fMissing) {
    render->SetFont("Tamberin", 0, ViewPointSize(display.size));
    render->SetForeColor(textColour);
  } else {
    const std::string font = display.nativebookname || display.reffont.empty() ? "Tamberin" : display.reffont;
    render->SetFont(font, static_cast<uint8_t>(display.refstyle), ViewPointSize(display.refsize));
    RGBColor refColour = textColour;
    display.GetRefColor(refColour);
    render->SetForeColor(refColour);
    label.clear();
    if (pane->fMainText != nullptr) {
      int32_t width = 0;
      pane->fMainText->MakeVerseLabel(static_cast<int16_t>(data.fVerse), false, true, display, width, label);
    }
  }
  // The label ends at the right edge for right-to-left texts; its width is
  // what a click on it is tested against.
  const float labelWidth = render->TextWidthF(AnsiToUStr(label));
  DrawRun(render, label, rtl ? place.right - labelWidth : place.left, top + data.fLabelAscent, false);
  pane->fVerses.Verse(n)->fLabelWidth = static_cast<int16_t>(std::min(labelWidth, 32767.0f));

  // Row labels, the one under the mouse underlined.
  const bool hovered = n == fHoverVerse;
  for (int32_t line = 1; line <= data.fLines.GetPairCount(); ++line) {
    for (int32_t row = 1; row <= data.RowCount(); ++row) {
      BWRect r{};
      if (!GetAlignmentRowLabelRect(data, place, line, row, r)) continue;
      render->SetFont("Quorvandel", (hovered && line == fHoverLine && row == fHoverRow) ? 4 : 0,
                      ViewPointSize(display.size - 4));
      render->SetForeColor(textColour);
      const std::string& text = data.fRowLabels.Get(row);
      if (rtl)
        DrawRun(render, text, place.right - render->TextWidthF(AnsiToUStr(text)), r.top + data.fRowAscent, false);
      else
        DrawRun(render, text, place.left, r.top + data.fRowAscent, false);
    }
  }

  // The cells: selection background first, then the text, hit pieces in the
  // pane's hit colour.
  uint8_t hitFace = 0;
  RGBColor hitColour = textColour;
  pane->GetHitsColor(hitFace, hitColour);
  render->SetFont("Tamberin", 0, ViewPointSize(display.size));
  for (int32_t c = 1; c <= data.ColumnCount(); ++c) {
    const TAlignmentColumn& column = *data.Column(c);
    for (int32_t row = 1; row <= data.RowCount(); ++row) {
      BWRect cell{};
      if (!GetAlignmentCellRect(data, place, c, row, cell)) continue;
      const std::string& text = column.fCells.Get(row);
      if (text.empty()) continue;
      const float baseline = cell.top + data.fRowAscent;
      float x = rtl ? cell.right : cell.left;
      int32_t first = 0, last = 0;
      if (row <= column.fSelection.GetPairCount()) column.fSelection.GetPair(row, first, last);
      if (first > 0 && last >= first) {
        float skip = 0, width = 0;
        int32_t at = 0;
        const std::u16string chars = AnsiToUStr(text);
        for (int32_t k = 1; k <= column.PieceCount(row) && k <= last; ++k) {
          const int32_t len = column.PieceLength(row, k);
          const float w = render->TextWidthF(chars.substr(std::min<size_t>(at, chars.size()), len));
          (k < first ? skip : width) += w;
          at += len;
        }
        BWRect sel{rtl ? x - skip - width : x + skip, rtl ? x - skip : x + skip + width, baseline - data.fRowAscent,
                   baseline - data.fRowAscent + data.fRowHeight};
        PaintSelectionRect(render, ToRect(sel), !IsActive());
      }
      if (!column.RowHasHit(row)) {
        render->SetFontStyle(0);
        render->SetForeColor(textColour);
        DrawRun(render, text, x, baseline, rtl);
        continue;
      }
      const std::u16string chars = AnsiToUStr(text);
      size_t at = 0;
      for (int32_t k = 1; k <= column.PieceCount(row); ++k) {
        const size_t len = static_cast<size_t>(std::max(0, column.PieceLength(row, k)));
        const bool hit = column.PieceHit(row, k);
        render->SetFontStyle(hit ? hitFace : 0);
        render->SetForeColor(hit ? hitColour : textColour);
        x = DrawRun(render, UStrToAnsi(chars.substr(std::min(at, chars.size()), len)), x, baseline, rtl);
        at += len;
      }
    }
  }
  render->RestoreState();
}

// ---- mouse ----

bool TAlignmentPaneView::SelectMarquee(const BWRect& marquee) {
  TAlignmentPane* pane = AlignmentPane();
  TRender* render = GetRender();
  if (pane == nullptr || render == nullptr) return false;
  Rect bounds{};
  GetLocalBounds(bounds);
  TRenderAlignmentMeasure measure(render);
  const bool any = SelectAlignmentMarqueeInPane(pane, VersesTop(), static_cast<float>(bounds.left),
                                                static_cast<float>(bounds.right), marquee, measure);
  if (any) InvalidateWhole();
  return any;
}

void TAlignmentPaneView::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) {
  TGraphicPaneView::MouseDown(p, event, trackingKind, autoScrollOff);
  TAlignmentPane* pane = AlignmentPane();
  if (pane == nullptr) return;
  if (pane->fDoc != nullptr) pane->fDoc->ActivatePane(pane);
  for (int32_t n = 1; n <= pane->fVerses.Count(); ++n) ClearAlignmentSelection(*pane->fVerses.Verse(n));
  Rect bounds{};
  GetLocalBounds(bounds);
  int32_t verse = 0;
  TVersion* text = nullptr;
  const bool inView = p.h >= bounds.left && p.h < bounds.right && p.v >= bounds.top && p.v < bounds.bottom;
  if (inView && !FindAlignmentRowLabelAt(pane, VersesTop(), static_cast<float>(bounds.left),
                                         static_cast<float>(bounds.right), p, verse, text)) {
    fMarqueeStart = p;
    trackingKind = kAlignmentMarqueeTracking;
    if (auto* doc = dynamic_cast<TTargetDocument*>(pane->fDoc))
      StartMarquee(doc, PointF{p.h + pane->fFrame.left, p.v + pane->fFrame.top}, pane->fFrame);
  }
  InvalidateWhole();
}

void TAlignmentPaneView::MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) {
  TAlignmentPane* pane = AlignmentPane();
  if (trackingKind != kAlignmentMarqueeTracking || pane == nullptr) {
    TGraphicPaneView::MouseTrack(trackingKind, previous, current, handled);
    return;
  }
  handled = true;
  if (auto* doc = dynamic_cast<TTargetDocument*>(pane->fDoc))
    TrackMarquee(doc, PointF{current.h + pane->fFrame.left, current.v + pane->fFrame.top});
  SelectMarquee(BWRect{std::min(fMarqueeStart.h, current.h), std::max(fMarqueeStart.h, current.h),
                       std::min(fMarqueeStart.v, current.v), std::max(fMarqueeStart.v, current.v)});
}

void TAlignmentPaneView::MouseUp(PointF p, int16_t trackingKind) {
  TAlignmentPane* pane = AlignmentPane();
  if (trackingKind != kAlignmentMarqueeTracking || pane == nullptr) {
    TGraphicPaneView::MouseUp(p, trackingKind);
    return;
  }
  SelectMarquee(BWRect{std::min(fMarqueeStart.h, p.h), std::max(fMarqueeStart.h, p.h),
                       std::min(fMarqueeStart.v, p.v), std::max(fMarqueeStart.v, p.v)});
  if (auto* doc = dynamic_cast<TTargetDocument*>(pane->fDoc)) EndMarquee(doc);
  if (pane->fDoc != nullptr) pane->fDoc->HideSelection(true);
}

bool TAlignmentPaneView::OpenRowLabelText(PointF p) {
  TAlignmentPane* pane = AlignmentPane();
  if (pane == nullptr || pane->fDoc == nullptr) return false;
  Rect bounds{};
  GetLocalBounds(bounds);
  int32_t verse = 0;
  TVersion* text = nullptr;
  if (!FindAlignmentRowLabelAt(pane, VersesTop(), static_cast<float>(bounds.left), static_cast<float>(bounds.right),
                               p, verse, text))
    return false;
  float bandTop = 0, bandBottom = 0;
  const int32_t n = FindAlignmentVerseAt(pane, VersesTop(), p.v, bandTop, bandBottom);
  const TSortedStringArray* names = GetModuleNameList(1);
  int32_t index = 0;
  if (names == nullptr || !names->FindIndex(text->GetModuleName(), index) || index == 0) return false;
  if (n > 0) pane->fDoc->ScrollToPosition(pane->fVerses.Verse(n)->fRefIndex, true, false, false, true);
  TProtoPane* added = nullptr;
  bool ok = false;
  pane->fDoc->AddPaneByIndex(index, kTextPane, added, true, true, ok);
  pane->fDoc->StopTimer(kPaneTimer);
  return true;
}

bool TAlignmentPaneView::FindClickedWord(PointF p, int32_t& word, int32_t& verse, TVersion*& text) {
  word = verse = 0;
  text = nullptr;
  TAlignmentPane* pane = AlignmentPane();
  if (pane == nullptr || pane->fMainText == nullptr) return false;
  Rect bounds{};
  GetLocalBounds(bounds);
  const auto left = static_cast<float>(bounds.left);
  const auto right = static_cast<float>(bounds.right);
  float bandTop = 0, bandBottom = 0;
  const int32_t n = FindAlignmentVerseAt(pane, VersesTop(), p.v, bandTop, bandBottom);
  if (n < 1) return false;
  const TAlignmentVerseData& data = *pane->fVerses.Verse(n);
  // The verse label stands on the first band, at the edge the text reads from.
  if (!data.fMissing && p.v < bandTop + static_cast<float>(data.fLabelHeight)) {
    const float reach = static_cast<float>(data.fLabelWidth);
    const bool onLabel = data.fRightToLeft ? p.h >= right - reach && p.h <= right : p.h >= left && p.h <= left + reach;
    if (!onLabel) return false;
    verse = data.fVerse;
    text = pane->fMainText;
    return true;
  }
  if (GetRender() == nullptr) return false;
  TRenderAlignmentMeasure measure(GetRender());
  return FindAlignmentWordAtPoint(pane, VersesTop(), left, right, p, measure, word, verse, text);
}

bool TAlignmentPaneView::LookUpClickedWord(const QuorvaEvent& event, PointF p) {
  TAlignmentPane* pane = AlignmentPane();
  if (pane == nullptr || pane->fDoc == nullptr) return false;
  if (!GetBoolSetting(kSettingHoverPickUsageLookup) && GetBoolSetting(kSettingHoverPickNoLexiconLookup) &&
      GetBoolSetting(kSettingHoverPickNoVerseLookup))
    return false;
  int32_t word = 0, verse = 0;
  TVersion* text = nullptr;
  if (!FindClickedWord(p, word, verse, text)) return false;
  if (!SelectAlignmentWord(pane, word, word, text, verse)) return false;
  const bool modified = event.shift || event.control || event.alt || event.command;
  pane->fDoc->LookUpSourceClick(pane, modified, static_cast<int32_t>(p.h), static_cast<int32_t>(p.v));
  return true;
}

void TAlignmentPaneView::Click(const QuorvaEvent& event, bool& handled, Point p) {
  TAlignmentPane* pane = AlignmentPane();
  const PointF at{static_cast<float>(p.h), static_cast<float>(p.v)};
  // With HoverPick on, a word or verse label goes to the lookup; a row label
  // (or a point the lookup finds nothing at) opens the row's text.
  const bool hoverPick = pane != nullptr && pane->fDoc != nullptr &&
                         GetItemValue(pane->fDoc->GetView(), kHoverPickButton) > 0;
  if ((hoverPick && LookUpClickedWord(event, at)) || OpenRowLabelText(at)) {
    handled = true;
    return;
  }
  TGraphicPaneView::Click(event, handled, p);
}

void TAlignmentPaneView::TripleClick(const QuorvaEvent& event, int16_t itemNumber, Point p) {
  if (TAlignmentPane* pane = AlignmentPane()) {
    int32_t word = 0, verse = 0;
    TVersion* text = nullptr;
    const PointF at{static_cast<float>(p.h), static_cast<float>(p.v)};
    // A failed or missing word leaves no pane text behind.
    if (!FindClickedWord(at, word, verse, text) || word < 1 || !SelectAlignmentWord(pane, word, word, text, verse)) {
      if (pane->fClickedText != nullptr) TObj::Free(pane->fClickedText);
      pane->fClickedText = nullptr;
    }
  }
  TGraphicPaneView::TripleClick(event, itemNumber, p);
}

void TAlignmentPaneView::UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg,
                                              TDictionary* results) {
  TAlignmentPane* pane = AlignmentPane();
  if (pane == nullptr || pane->fMainText == nullptr || GetRender() == nullptr) return;
  const Point point = UnpackDetailsPoint(arg);
  Rect bounds{};
  GetLocalBounds(bounds);
  TRenderAlignmentMeasure measure(GetRender());
  int32_t word = 0, verse = 0;
  TVersion* text = nullptr;
  if (!FindAlignmentWordAtPoint(pane, VersesTop(), static_cast<float>(bounds.left), static_cast<float>(bounds.right),
                                PointF{static_cast<float>(point.h), static_cast<float>(point.v)}, measure, word, verse,
                                text) ||
      word < 1 || text == nullptr)
    return;
  int32_t textVerse = 0, entry = 0;
  if (!FindAlignmentEntry(pane, text, verse, textVerse, entry)) return;
  TAlignmentTextVerse words;
  if (!ReadAlignmentTextVerse(text, textVerse, words) || word > static_cast<int32_t>(words.wordEnds.size())) return;

  // The details are those of the word's text, asked for at the word's end.
  pane->fModule = text;
  if (gTagParseManager != nullptr) {
    bool expanded = false, alternate = false, force = false;
    GetDictionaryBooleanOK(params, kDetailsExpandedKey, expanded);
    GetDictionaryBooleanOK(params, kDetailsAlternateKey, alternate);
    GetDictionaryBooleanOK(params, kDetailsForceKey, force);
    const int16_t language = text->fLang;
    const bool shifted = language == 2 || language == 3 || language == 6 || language == 7 || language == 8;
    const int32_t position = words.wordEnds[static_cast<size_t>(word - 1)] - (shifted ? 2 : 1);
    auto* fragment = dynamic_cast<TSingleVerse*>(details);
    if (gTagParseManager->UpdateWordDetails(pane->fDoc, pane, point, expanded, alternate, true, force, entry,
                                            position, fragment, results) &&
        fragment != nullptr && fragment->fNumChars > 0) {
      SetDictionaryBoolean(results, kDetailsDidUpdateKey, true);
      PutAlignmentDetailsHeader(*fragment, text->GetModuleName());
    }
  }
  TLongIntArray related;
  GetAlignmentRelatedWords(pane, text, textVerse, word, related);
  SetDictionaryLongInt(results, kCrossWordNumKey, word);
  SetDictionaryLongInt(results, kCrossVerseNumKey, textVerse);
  SetDictionaryLongInt(results, kCrossWordCountKey, related.Count());
  SetDictionaryLongIntArray(results, kCrossWordsKey, &related);
  SetDictionaryObject(results, kCrossVersionKey, text);
  pane->fModule = pane->fMainText;
}

// ---- hover ----

void TAlignmentPaneView::InvalidateRowLabel(int32_t verse, int32_t line, int32_t row) {
  TAlignmentPane* pane = AlignmentPane();
  if (pane == nullptr || line == 0 || verse < 1 || verse > pane->fVerses.Count()) return;
  Rect bounds{};
  GetLocalBounds(bounds);
  float top = VersesTop();
  for (int32_t n = 1; n < verse; ++n) top += static_cast<float>(pane->fVerses.Verse(n)->fHeight);
  BWRect r{};
  if (GetAlignmentRowLabelRect(*pane->fVerses.Verse(verse),
                               TAlignmentPlace{top, static_cast<float>(bounds.left), static_cast<float>(bounds.right)},
                               line, row, r))
    InvalidateRectF(r);
}

bool TAlignmentPaneView::TrackHover(HoverHitRec& hit) {
  TAlignmentPane* pane = AlignmentPane();
  if (pane == nullptr) return false;
  Rect bounds{};
  GetLocalBounds(bounds);
  const PointF p{static_cast<float>(hit.point.h - pane->fFrame.left), static_cast<float>(hit.point.v - pane->fFrame.top)};
  int32_t verse = 0;
  TVersion* text = nullptr;
  const bool onLabel = FindAlignmentRowLabelAt(pane, VersesTop(), static_cast<float>(bounds.left),
                                               static_cast<float>(bounds.right), p, verse, text);
  if (onLabel) hit.headerOrLink = true;
  int32_t newVerse = kAlignmentNoHover, newLine = 0, newRow = 0;
  float bandTop = 0, bandBottom = 0;
  const int32_t n = FindAlignmentVerseAt(pane, VersesTop(), p.v, bandTop, bandBottom);
  if (n > 0 && FindAlignmentRowAt(*pane->fVerses.Verse(n),
                                  TAlignmentPlace{bandTop, static_cast<float>(bounds.left),
                                                  static_cast<float>(bounds.right)},
                                  p.v, newLine, newRow))
    newVerse = n;
  else
    newLine = newRow = 0;
  InvalidateRowLabel(fHoverVerse, fHoverLine, fHoverRow);
  InvalidateRowLabel(newVerse, newLine, newRow);
  fHoverVerse = newVerse;
  fHoverLine = newLine;
  fHoverRow = newRow;
  return onLabel;
}

bool TAlignmentPaneView::GetRelatedWords(int16_t wordNumber, TObj* text, int32_t verse, int32_t, TObj*,
                                         TBWRectArray*& rects) {
  rects = nullptr;
  TAlignmentPane* pane = AlignmentPane();
  auto* version = dynamic_cast<TVersion*>(text);
  TRender* render = GetRender();
  if (pane == nullptr || version == nullptr || render == nullptr) return false;
  Rect bounds{};
  GetLocalBounds(bounds);
  TRenderAlignmentMeasure measure(render);
  std::vector<BWRect> found;
  if (!GetAlignmentRelatedRects(pane, VersesTop(), static_cast<float>(bounds.left), static_cast<float>(bounds.right),
                                wordNumber, version, verse, measure, found))
    return false;
  rects = new TBWRectArray();
  for (const BWRect& r : found) rects->Add(r);
  return true;
}

// ---- right-click menu ----

namespace {

constexpr int16_t kRootsCommand = -32;
constexpr int16_t kAllFormsCommand = -34;

struct TMenuEntry {
  int16_t list;
  int16_t entry;  // 0: a separator
  uint8_t mark;
};
constexpr TMenuEntry kAlignmentMenu[] = {
    {kPaneMenuItemList, 2, 0},  {kPaneMenuItemList, 3, 0},  {kPaneMenuItemList, 4, 0},
    {kPaneMenuItemList, 52, 0}, {kPaneMenuItemList, 5, 0},  {kPaneMenuItemList, 51, 0},
    {kPaneMenuItemList, 57, 0}, {0, 0, 0},                  {kPaneMenuItemList, 6, 'C'},
    {0, 0, 0},                  {kPaneMenuTitleList, 15, 'T'}, {kPaneMenuItemList, 10, 0},
    {kPaneMenuItemList, 58, 0},
};

TPendingCommand Command(int16_t menu, int16_t item, std::u16string text = {}) {
  TPendingCommand command;
  command.menu = menu;
  command.item = item;
  command.text = std::move(text);
  command.set = true;
  return command;
}

}  // namespace

TPaneMenuChoice DecodeAlignmentMenuChoice(int16_t menuNumber, int16_t item, const std::u16string& itemText,
                                          const TAlignmentMenuText& text, int32_t submenuStart,
                                          int32_t submenuStop) {
  TPaneMenuChoice choice;
  if (menuNumber == kPaneContextMenu) {
    switch (item) {
      case 4: choice.command = Command(134, 2); break;
      case 9: choice.command = Command(130, 5); break;
      case 11: choice.command = Command(140, 1); break;
      case 12: choice.command = Command(-30, 1); break;
      case 13: choice.command = Command(-33, 103); break;
      default: break;
    }
    choice.restoreZoom = item != 9 && item != 12;
    return choice;
  }
  if (menuNumber >= kFirstModuleListMenu && menuNumber <= kLastModuleListMenu) {
    choice.command = Command(-1, 0, itemText);
  } else if (menuNumber > kUserFileMenuBase && menuNumber <= 9999 && menuNumber > kUserFileMenuBase + submenuStart &&
             menuNumber <= kUserFileMenuBase + submenuStop) {
    choice.command = Command(-31, 0, itemText);
  } else if (menuNumber == kPaneSubmenuBase + 1) {
    const int16_t roots = text.tagged ? (text.rootsLoaded ? 4 : 3) : 0;
    const bool allForms = text.untaggedEnglish || text.hebrewTagged;
    int16_t command = -1;
    if (roots != 0 && item == roots)
      command = kRootsCommand;
    else if (allForms && item == text.copyEntries)
      command = kAllFormsCommand;
    else if (item == 2 || item == 3)
      command = static_cast<int16_t>(-item);
    choice.command = Command(command, item, text.name);
  } else if (menuNumber == kPaneSubmenuBase + 2) {
    choice.command = Command(-1, item, itemText);
  } else if (menuNumber == kPaneSubmenuBase + 3) {
    choice.command = Command(-4, item);
  } else if (menuNumber == kPaneSubmenuBase + 4) {
    choice.command = Command(217, item);
  } else if (menuNumber == kPaneSubmenuBase + 5) {
    choice.command = Command(-26, item, itemText);
  }
  return choice;
}

bool TAlignmentPaneView::BuildContextMenu(int16_t, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                                          TDictionary*) {
  TAlignmentPane* pane = AlignmentPane();
  if (pane == nullptr || menu == nullptr) return false;
  for (int32_t n = 1; n <= pane->fVerses.Count(); ++n) ClearAlignmentSelection(*pane->fVerses.Verse(n));
  // The word under the point gives the menu's text, else the main text.
  Rect bounds{};
  GetLocalBounds(bounds);
  TRenderAlignmentMeasure* measure = GetRender() != nullptr ? new TRenderAlignmentMeasure(GetRender()) : nullptr;
  int32_t word = 0, verse = 0;
  TVersion* text = nullptr;
  if (measure == nullptr ||
      !FindAlignmentWordAtPoint(pane, VersesTop(), static_cast<float>(bounds.left), static_cast<float>(bounds.right),
                                PointF{static_cast<float>(clickPoint.h), static_cast<float>(clickPoint.v)}, *measure,
                                word, verse, text))
    text = pane->fMainText, word = 0;
  delete measure;
  fMenuText = text;
  // The word becomes the pane text the menu's commands work on; without one
  // no pane text is left from an earlier click.
  if (word < 1 || !SelectAlignmentWord(pane, word, word, text, verse)) {
    if (pane->fClickedText != nullptr) TObj::Free(pane->fClickedText);
    pane->fClickedText = nullptr;
  }

  for (const TMenuEntry& e : kAlignmentMenu) {
    if (e.entry == 0) {
      AppendSeparator(menu);
      continue;
    }
    AppendListMenuItem(menu, e.list, e.entry);
    if (e.mark != 0) SetItemMark(menu, static_cast<int16_t>(menu->CountItems()), e.mark);
  }
  TMenu* copyKinds = NewSlotSubmenu(1, 1, subMenus, menu);
  if (gPaneMenuServices.fillCopyKinds != nullptr) gPaneMenuServices.fillCopyKinds(1, copyKinds, text);
  TMenu* searchKinds = NewSlotSubmenu(2, 2, subMenus, menu);
  if (gPaneMenuServices.fillSearchKinds != nullptr) gPaneMenuServices.fillSearchKinds(searchKinds, text);
  TMenu* searches = NewSlotSubmenu(3, 3, subMenus, menu);
  for (int16_t entry = 1; entry <= 11; ++entry) AppendListMenuItem(searches, kSearchKindList, entry);
  if (!IsTaggedOrKeyNumbered(text)) SetMenuItemGrayed(searches, 4, true);
  NewSlotSubmenu(4, 5, subMenus, menu);
  TMenu* modules = NewSlotSubmenu(5, 6, subMenus, menu);
  if (gPaneMenuServices.fillModuleList != nullptr) gPaneMenuServices.fillModuleList(modules, text);
  TMenu* userFiles = NewSlotSubmenu(6, 7, subMenus, menu);
  fSubmenuStart = fSubmenuStop = 0;
  if (gPaneMenuServices.fillUserFiles != nullptr)
    gPaneMenuServices.fillUserFiles(userFiles, subMenus, fSubmenuStart, fSubmenuStop);

  int32_t refs = 0;
  if (pane->fDoc != nullptr) pane->fDoc->GetRefCount(refs);
  if (refs == 0) {
    for (int16_t item = 1; item <= 7; ++item) SetMenuItemGrayed(menu, item, true);
    SetMenuItemGrayed(menu, 9, true);
  }
  InvalidateWhole();
  return true;
}

void TAlignmentPaneView::DoContextMenuCommand(int16_t menuNumber, int16_t item, Point, int16_t, TMenu* menu,
                                              TMenuRefArray*, TDictionary*) {
  TAlignmentPane* pane = AlignmentPane();
  if (pane == nullptr) return;
  TVersion* text = fMenuText != nullptr ? fMenuText : pane->fMainText;
  TAlignmentMenuText menuText;
  if (text != nullptr) {
    menuText.name = AnsiToUStr(text->GetModuleName());
    menuText.tagged = text->fTagged;
    menuText.untaggedEnglish = !text->fTagged && text->UsesLanguage(1);
    menuText.hebrewTagged = text->fTagged && text->UsesLanguage(3);
    if (gPaneMenuServices.rootsLoaded != nullptr)
      menuText.rootsLoaded = gPaneMenuServices.rootsLoaded(text->UsesLanguage(3) ? 3 : 2);
  }
  std::u16string itemText;
  if (menu != nullptr) {
    std::string mac;
    GetMenuItemTextMac(menu, item, mac);
    itemText = MacRomanToUStr(mac);
    menuText.copyEntries = static_cast<int16_t>(menu->CountItems());
  }
  TPaneMenuChoice choice =
      DecodeAlignmentMenuChoice(menuNumber, item, itemText, menuText, fSubmenuStart, fSubmenuStop);
  if (!choice.command.set) return;
  choice.command.module = text;
  if (gPendingCommandHook != nullptr) gPendingCommandHook(choice.command);
  // A zoomed pane of the window comes back for the command's result.
  TProtoPaneDoc* doc = pane->GetDoc();
  TProtoPaneApplication* app = GetPaneApplication();
  if (choice.restoreZoom && doc != nullptr && doc->GetZoomedPane() != nullptr && app != nullptr) app->ZoomPane(doc);
}
