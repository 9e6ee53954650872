#include "search/construct/gram_palette.h"

#include <algorithm>

#include "foundation/text_convert.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/path.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"
#include "platform/drawing/themed_painting.h"
#include "platform/fonts/system_font.h"
#include "platform/images/icon_measure.h"
#include "platform/text/search_operators.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "search/construct/gram_colours.h"

namespace {

constexpr int16_t kConnectorList = 5500;
constexpr int16_t kGreekTagList = 5502;
constexpr int16_t kHebrewTagList = 6502;
constexpr int16_t kKind4TagList = 4600;
constexpr int16_t kWordList = 5503;
constexpr int16_t kSimpleWordList = 5504;
constexpr int16_t kOtherItemList = 5505;
constexpr int16_t kSyntaxList = 5506;
constexpr int16_t kKind3SyntaxList = 5601;
constexpr int16_t kKind4SyntaxList = 3004;
constexpr int16_t kPaletteColumnWidth = 110;
constexpr int16_t kTagWidth = 54;
constexpr int16_t kScrollBarWidth = 16;
constexpr int16_t kStripWidth = 136;

Rect ButtonBox(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  return Rect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
              static_cast<int16_t>(right)};
}

const RGBColor kWhite{65535, 65535, 65535};

}  // namespace

TGramPalette::TGramPalette(TGramPaletteOwner* owner, int16_t constructKind, int16_t syntaxKind)
    : fOwner(owner), fConstructKind(constructKind), fSyntaxKind(syntaxKind) {
  fHasTagSection = constructKind != 1;
  LoadStrings();
  Layout();
}

TGramPalette::~TGramPalette() = default;

void TGramPalette::LoadSection(int32_t section, int16_t list, int16_t first, int16_t last, bool tagLetter,
                               bool upper) {
  TSection& s = fSections[section - 1];
  s.built = true;
  for (int16_t i = first; i <= last; ++i) {
    std::string raw;
    GetListStringMac(list, i, raw);
    std::u16string label;
    LocalizeStringFromMac(tagLetter ? raw + "T" : raw, 3, label);
    if (upper) {
      NormalizeMacText(raw, true);
      UpperCaseW(label);
    }
    s.raw.push_back(raw);
    s.labels.push_back(label);
  }
  fCounts[section - 1] = static_cast<int16_t>(s.raw.size());
}

void TGramPalette::LoadStrings() {
  LoadSection(1, kConnectorList, 1, 3, false, false);
  fSections[0].hasRects = true;
  for (int32_t section = 2; section <= kPaletteSections; ++section) {
    fSections[section - 1] = TSection{};
    fCounts[section - 1] = 0;
  }
  if (fHasTagSection) {
    const int16_t list = fSyntaxKind == 4 ? kKind4TagList : fConstructKind == 3 ? kHebrewTagList : kGreekTagList;
    LoadSection(2, list, 1, CountListStrings(list), list != kKind4TagList, false);
    // The range command closes the tag section; it has a label only.
    std::string range;
    GetOperatorName22(range);
    fSections[1].raw.emplace_back();
    fSections[1].labels.push_back(MacRomanToUStr(range));
    fCounts[1] = static_cast<int16_t>(fSections[1].raw.size());
    fSections[1].hasRects = true;
  }
  if (fConstructKind == 1) LoadSection(3, kSimpleWordList, 1, 2, false, false);
  else LoadSection(3, kWordList, 1, fConstructKind == 3 ? 4 : 3, false, false);
  LoadSection(4, kOtherItemList, 1, 6, false, false);
  fSections[2].hasRects = fSections[3].hasRects = true;

  if (fOwner == nullptr || !fOwner->SyntaxDatabasesAvailable()) return;
  for (int32_t section = 5; section <= kPaletteSections; ++section) {
    fSections[section - 1].built = true;
    fSections[section - 1].hasRects = true;
  }
  switch (fSyntaxKind) {
    case 0:
      LoadSection(5, kSyntaxList, 1, 2, false, true);
      LoadSection(6, kSyntaxList, 3, 12, false, false);
      LoadSection(7, kSyntaxList, 13, 15, false, false);
      LoadSection(8, kSyntaxList, 16, 16, false, false);
      break;
    case 3:
      LoadSection(5, kKind3SyntaxList, 1, 4, false, true);
      LoadSection(6, kKind3SyntaxList, 5, 9, false, false);
      LoadSection(7, kKind3SyntaxList, 10, 25, false, false);
      LoadSection(8, kSyntaxList, 16, 16, false, false);
      break;
    case 4:
      LoadSection(5, kKind4SyntaxList, 1, CountListStrings(kKind4SyntaxList), false, false);
      break;
    default:
      LoadSection(8, kSyntaxList, 16, 16, false, false);
      break;
  }
}

int16_t TGramPalette::RightEdge() const {
  const int16_t width = fOwner != nullptr ? fOwner->GetPaletteViewWidth() : 0;
  const bool barShown = fOwner != nullptr && !fOwner->IsVertScrollMarkedHidden();
  return static_cast<int16_t>(width - 13 - (barShown ? kScrollBarWidth : 0));
}

int16_t TGramPalette::ColumnLeft() const {
  return fConstructKind == 3 ? static_cast<int16_t>(RightEdge() - kPaletteColumnWidth) : int16_t{13};
}

void TGramPalette::LayoutColumn(int32_t section, int16_t first, int16_t last, int16_t height, int16_t gap,
                                int16_t& y) {
  std::vector<Rect>& rects = fSections[section - 1].rects;
  const int16_t left = ColumnLeft();
  for (int16_t i = first; i <= last; ++i) {
    if (static_cast<size_t>(i) > rects.size()) rects.resize(static_cast<size_t>(i));
    rects[static_cast<size_t>(i) - 1] = ButtonBox(y, left, y + height, left + kPaletteColumnWidth);
    y = static_cast<int16_t>(y + height + gap);
  }
}

void TGramPalette::LayoutTags(int16_t& y) {
  std::vector<Rect>& rects = fSections[1].rects;
  const int16_t n = fCounts[1];
  rects.assign(static_cast<size_t>(n), Rect{});
  const int16_t left = ColumnLeft();
  const int16_t right = static_cast<int16_t>(left + kPaletteColumnWidth);
  for (int16_t i = 1; i <= n; ++i) {
    Rect& r = rects[static_cast<size_t>(i) - 1];
    bool rowEnds = i % 2 == 0;
    if (fConstructKind == 3) {
      const int16_t edge = i % 2 == 1 ? right : static_cast<int16_t>(right - kTagWidth - 2);
      r = ButtonBox(y, edge - kTagWidth, y + 16, edge);
    } else if (i == 11) {
      r = ButtonBox(y, left, y + 16, right);
      rowEnds = true;
    } else {
      const bool rightColumn = i == n || (i != 12 && i % 2 == 0);
      const int16_t start = rightColumn ? static_cast<int16_t>(left + kTagWidth + 2) : left;
      r = ButtonBox(y, start, y + 16, start + kTagWidth);
      if (i == 12 && i != n) rowEnds = false;
    }
    if (rowEnds) y = static_cast<int16_t>(y + 18);
  }
  if (n % 2 == 1) y = static_cast<int16_t>(y + 16);
}

void TGramPalette::LayoutList3004(int16_t& y) {
  TSection& s = fSections[4];
  s.rects.clear();
  const int16_t right = RightEdge();
  for (const std::string& raw : s.raw) {
    if (raw == "-") {
      y = static_cast<int16_t>(y + 10);
      continue;
    }
    s.rects.push_back(ButtonBox(y, right - kPaletteColumnWidth, y + 16, right));
    y = static_cast<int16_t>(y + 18);
  }
}

void TGramPalette::Layout() {
  if (fOwner == nullptr) return;
  int16_t y = static_cast<int16_t>(fOwner->GetPaletteEntryBottom() + 29);
  if (fCounts[0] > 0) LayoutColumn(1, 1, fCounts[0], 20, 4, y);
  y = static_cast<int16_t>(y + 27);
  if (fSections[1].hasRects) LayoutTags(y);
  y = static_cast<int16_t>(y + 10);
  LayoutColumn(3, 1, fCounts[2], 16, 2, y);
  LayoutColumn(4, 1, fCounts[3], 16, 2, y);
  // The negation marker stands apart from the other items.
  if (fSections[3].rects.size() >= 6) OffsetRect(fSections[3].rects[5], 0, 37);
  y = static_cast<int16_t>(y + 74);
  if (!fSections[5].built) return;
  for (int32_t section = 5; section <= kPaletteSections; ++section) fSections[section - 1].rects.clear();
  switch (fSyntaxKind) {
    case 0:
      LayoutColumn(5, 1, fCounts[4], 16, 2, y);
      y = static_cast<int16_t>(y + 10);
      LayoutColumn(6, 1, std::min<int16_t>(7, fCounts[5]), 16, 2, y);
      y = static_cast<int16_t>(y + 10);
      LayoutColumn(6, 8, fCounts[5], 16, 2, y);
      y = static_cast<int16_t>(y + 10);
      LayoutColumn(7, 1, fCounts[6], 16, 2, y);
      y = static_cast<int16_t>(y + 10);
      LayoutColumn(8, 1, fCounts[7], 16, 2, y);
      break;
    case 3:
      LayoutColumn(5, 1, fCounts[4], 16, 2, y);
      y = static_cast<int16_t>(y + 10);
      LayoutColumn(6, 1, fCounts[5], 16, 2, y);
      y = static_cast<int16_t>(y + 10);
      LayoutColumn(7, 1, fCounts[6], 16, 2, y);
      y = static_cast<int16_t>(y + 10);
      LayoutColumn(8, 1, fCounts[7], 16, 2, y);
      break;
    case 4:
      LayoutList3004(y);
      y = static_cast<int16_t>(y + 10);
      break;
    default:
      y = static_cast<int16_t>(y + 10);
      LayoutColumn(8, 1, fCounts[7], 16, 2, y);
      break;
  }
}

int16_t TGramPalette::EntryCount(int32_t section) const {
  return section >= 1 && section <= kPaletteSections ? fCounts[section - 1] : int16_t{0};
}

bool TGramPalette::SectionBuilt(int32_t section) const {
  return section >= 1 && section <= kPaletteSections && fSections[section - 1].built;
}

Rect TGramPalette::ButtonRect(int32_t section, int32_t entry) const {
  if (section < 1 || section > kPaletteSections) return Rect{};
  const std::vector<Rect>& rects = fSections[section - 1].rects;
  return entry >= 1 && static_cast<size_t>(entry) <= rects.size() ? rects[static_cast<size_t>(entry) - 1] : Rect{};
}

std::string TGramPalette::RawName(int32_t section, int32_t entry) const {
  if (section < 1 || section > kPaletteSections) return {};
  const std::vector<std::string>& raw = fSections[section - 1].raw;
  return entry >= 1 && static_cast<size_t>(entry) <= raw.size() ? raw[static_cast<size_t>(entry) - 1] : std::string{};
}

std::u16string TGramPalette::Label(int32_t section, int32_t entry) const {
  if (section < 1 || section > kPaletteSections) return {};
  const std::vector<std::u16string>& labels = fSections[section - 1].labels;
  return entry >= 1 && static_cast<size_t>(entry) <= labels.size() ? labels[static_cast<size_t>(entry) - 1]
                                                                   : std::u16string{};
}

// ---- drawing ----

Rect TGramPalette::Scrolled(Rect r) const {
  OffsetRect(r, 0, static_cast<int16_t>(-fScroll));
  return r;
}

TGradientInfo* TGramPalette::NextGradient() { return GetGradient(++fGradientCounter, false); }

void TGramPalette::DrawButtonA(const Rect& r, int16_t index, uint8_t corners) {
  RGBColor colour;
  GetConnectorColor(index, colour);
  TGradientInfo* g = NextGradient();
  g->fAngle = 90;
  g->fRect = r;
  g->fStartColor = g->fEndColor = colour;
  LightenRGBColor(g->fStartColor, 6);
  LightenRGBColor(g->fEndColor, 3);
  fRender->SaveState();
  fRender->SetShadowWithColor(kWhite, 0, -1, 0, 0.5f);
  fRender->FillRoundRect(r, GramCorner(4), 0, corners, true);
  fRender->ClearShadow();
  fRender->FillRoundRect(r, GramCorner(4), 0, corners, false);
  fRender->PaintGradient(*g);
  fRender->RestoreState();

  fRender->SaveState();
  fRender->SetForeColor(colour);
  fRender->FrameRoundRect(r, GramCorner(4), 0, corners);
  Rect inner = r;
  InsetRect(inner, 3, 3);
  inner.right = static_cast<int16_t>(inner.right + 1);
  fRender->SetForeColor(kWhite);
  fRender->FillRoundRect(inner, GramCorner(2), 0, kCornerAll, true);
  DrawShadeBand(inner, *NextGradient(), *fRender);
  fRender->RestoreState();
}

void TGramPalette::DrawButtonB(const Rect& r, int16_t kind, uint8_t corners) {
  RGBColor colour;
  GetGramKindColor(kind, true, colour);
  TGradientInfo* g = NextGradient();
  g->fAngle = 90;
  g->fRect = r;
  g->fStartColor = g->fEndColor = colour;
  DarkenRGBColor(g->fEndColor, 1.18f);
  RGBColor frame = colour;
  DarkenRGBColor(frame, 1.5f);
  fRender->SaveState();
  fRender->SetShadowWithColor(kWhite, 0, -1, 0, 0.5f);
  fRender->FillRoundRect(r, GramCorner(5), 0, corners, true);
  fRender->ClearShadow();
  fRender->FillRoundRect(r, GramCorner(5), 0, corners, false);
  fRender->PaintGradient(*g);
  fRender->RestoreState();

  fRender->SaveState();
  fRender->SetForeColor(frame);
  fRender->FrameRoundRect(r, GramCorner(5), 0, corners);
  fRender->RestoreState();
}

void TGramPalette::DrawLabels(int32_t section, float size) {
  std::string font;
  DefaultFontName(font);
  fRender->SetFont(font, 1, size);
  fRender->SetForeColor(RGBColor{0, 0, 0});
  for (int16_t i = 1; i <= fCounts[section - 1]; ++i) {
    const Rect r = ButtonRect(section, i);
    const std::u16string label = Label(section, i);
    const int32_t w = fRender->TextWidth(label);
    const int32_t h = (r.left + r.right - w) / 2;
    const int32_t v = (r.top + r.bottom) / 2 + 4 - fScroll;
    fRender->DrawText(label, Point{static_cast<int16_t>(v), static_cast<int16_t>(h)});
  }
}

void TGramPalette::DrawGroup(const Rect& first, const Rect& last) {
  Rect r;
  UnionRect(first, last, r);
  r.left = static_cast<int16_t>(r.left - 5);
  r.right = static_cast<int16_t>(r.right + 5);
  r.top = static_cast<int16_t>(r.top - 7);
  r.bottom = static_cast<int16_t>(r.bottom + 7);
  DrawGroupPanel(*fRender, Scrolled(r));
}

namespace {

uint8_t ConnectorCorners(int16_t i, uint8_t before) {
  if (i == 1) return 9;
  if (i == 2) return 0;
  if (i == 3) return 6;
  return before;
}

uint8_t TagCorners(int16_t i, int16_t b, bool hebrew) {
  if (i == 1) return hebrew ? 8 : 1;
  if (i == 2) return hebrew ? 1 : 8;
  if (i == b - 1) return hebrew ? 4 : 2;
  if (i == b) return hebrew ? 2 : 4;
  return 0;
}

uint8_t SyntaxCorners(int16_t i, int16_t b) {
  if (b == 1) return 15;
  if (i == 1 || i == 8) return 9;
  if (i == 7 || i == b) return 6;
  return 0;
}

}  // namespace

void TGramPalette::DrawStyleBSection(int32_t section, int16_t kind) {
  const int16_t b = fCounts[section - 1];
  for (int16_t i = 1; i <= b; ++i) {
    uint8_t corners = 0;
    int16_t buttonKind = kind;
    if (kind == 200) corners = TagCorners(i, b, fConstructKind == 3);
    else if (kind == 500) corners = SyntaxCorners(i, b);
    else if (section == 3) corners = i == 1 ? 9 : 0;
    else if (section == 4) {
      if (i >= 6) {
        buttonKind = 6;
        corners = 15;
      } else {
        corners = i == b - 1 ? 6 : 0;
      }
    }
    DrawButtonB(Scrolled(ButtonRect(section, i)), buttonKind, corners);
  }
  DrawLabels(section, 10);
}

void TGramPalette::DrawList3004() {
  std::string font;
  DefaultFontName(font);
  const TSection& s = fSections[4];
  const int32_t count = static_cast<int32_t>(s.raw.size());
  bool afterSeparator = false;
  size_t next = 0;
  for (int32_t i = 1; i <= count; ++i) {
    if (s.raw[static_cast<size_t>(i) - 1] == "-") {
      afterSeparator = true;
      continue;
    }
    if (next >= s.rects.size()) break;
    const Rect r = Scrolled(s.rects[next++]);
    uint8_t corners = i == 1 ? 9 : i == count ? 6 : 0;
    if (afterSeparator) corners |= 9;
    else if (i < count && s.raw[static_cast<size_t>(i)] == "-") corners |= 6;
    afterSeparator = false;
    DrawButtonB(r, 500, corners);
    fRender->SetFont(font, 1, 10);
    fRender->SetForeColor(RGBColor{0, 0, 0});
    const std::u16string& label = s.labels[static_cast<size_t>(i) - 1];
    const int32_t w = fRender->TextWidth(label);
    fRender->DrawText(label, Point{static_cast<int16_t>((r.top + r.bottom) / 2 + 4),
                                   static_cast<int16_t>((r.left + r.right - w) / 2)});
  }
}

void TGramPalette::Draw() {
  if (fOwner == nullptr) return;
  fRender = fOwner->GetPaletteRender();
  if (fRender == nullptr) return;
  fScroll = fOwner->GetPaletteVertScroll();
  fRender->SaveState();
  fGradientCounter = 0;

  Rect strip;
  strip.top = static_cast<int16_t>(fOwner->GetPaletteEntryAreaHeight() + 5);
  strip.bottom = static_cast<int16_t>(fOwner->GetPaletteViewHeight() - 36);
  if (fConstructKind == 3) {
    const bool barShown = !fOwner->IsVertScrollMarkedHidden();
    strip.right = static_cast<int16_t>(fOwner->GetPaletteViewWidth() - (barShown ? kScrollBarWidth : 0));
    strip.left = static_cast<int16_t>(strip.right - kStripWidth);
  } else {
    strip.left = 0;
    strip.right = kStripWidth;
  }
  fRender->ClipRect(strip);

  if (fCounts[0] > 0) {
    DrawGroup(ButtonRect(1, 1), ButtonRect(1, fCounts[0]));
    uint8_t corners = 0;
    for (int16_t i = 1; i <= fCounts[0]; ++i) {
      corners = ConnectorCorners(i, corners);
      DrawButtonA(Scrolled(ButtonRect(1, i)), i, corners);
    }
    DrawLabels(1, 11);
  }

  if (fCounts[1] + fCounts[2] + fCounts[3] > 0) {
    const int32_t firstSection = fCounts[1] > 0 ? 2 : fCounts[2] > 0 ? 3 : 4;
    Rect last;
    if (fCounts[3] > 1) last = ButtonRect(4, fCounts[3] - 1);
    else if (fCounts[2] > 0) last = ButtonRect(3, fCounts[2]);
    else last = ButtonRect(2, fCounts[1]);
    DrawGroup(ButtonRect(firstSection, 1), last);
  }
  if (fSections[1].hasRects) DrawStyleBSection(2, 200);
  DrawStyleBSection(3, 300);
  if (fCounts[3] > 0) {
    if (fCounts[3] >= 6) DrawGroup(ButtonRect(4, 6), ButtonRect(4, 6));
    DrawStyleBSection(4, 300);
  }

  if (fCounts[4] + fCounts[5] + fCounts[6] + fCounts[7] > 0) {
    Rect first = !fSections[4].rects.empty() ? fSections[4].rects.front() : ButtonRect(6, 1);
    Rect last = !fSections[4].rects.empty() ? fSections[4].rects.back() : Rect{};
    for (int32_t section = 6; section <= 8; ++section)
      if (fCounts[section - 1] > 0) last = ButtonRect(section, fCounts[section - 1]);
    DrawGroup(first, last);
  }
  if (fSections[4].built) {
    if (fSyntaxKind == 4) DrawList3004();
    else DrawStyleBSection(5, 500);
  }
  for (int32_t section = 6; section <= 8; ++section)
    if (fSections[section - 1].built) DrawStyleBSection(section, 500);

  fRender->RestoreState();
}

// ---- hit test and drag ----

bool TGramPalette::HitTestAndDrag(bool startDrag, Point point) {
  if (fOwner == nullptr) return false;
  const int32_t scroll = fOwner->GetPaletteVertScroll();
  point.v = static_cast<int16_t>(point.v + scroll);

  Rect last{};
  if (fSections[5].built) {
    bool found = false;
    for (int32_t section = 8; section >= 6 && !found; --section) {
      if (fCounts[section - 1] > 0) {
        last = ButtonRect(section, fCounts[section - 1]);
        found = true;
      }
    }
    if (!found && !fSections[4].rects.empty()) last = fSections[4].rects.back();
  } else {
    last = ButtonRect(4, fCounts[3]);
  }
  const Rect first = ButtonRect(1, 1);
  const Rect box{first.top, first.left, last.bottom, last.right};
  if (!PtInRect(box, point)) return false;

  struct TProbe {
    int32_t section;
    int16_t group;
  };
  const TProbe probes[] = {{1, 100}, {2, 200}, {3, 300}, {4, 400}, {5, 500}, {6, 500}, {7, 500}, {8, 500}};
  for (const TProbe& probe : probes) {
    if (probe.section == 2 && !fHasTagSection) continue;
    if (probe.section >= 5 && fCounts[probe.section - 1] <= 0) continue;
    for (int16_t i = 1; i <= fCounts[probe.section - 1]; ++i) {
      Rect r = ButtonRect(probe.section, i);
      if (!PtInRect(r, point)) continue;
      if (startDrag) {
        fDragGroup = probe.group;
        fDragIndex = i;
        fDragName = RawName(probe.section, i);
        if (probe.section == 5 && fSyntaxKind == 4) {
          // The buttons skip the separators: name the entry the button shows.
          int16_t seen = 0;
          for (const std::string& raw : fSections[4].raw) {
            if (raw != "-" && ++seen == i) fDragName = raw;
          }
        }
        fDragFrom5 = probe.section == 5;
        fDragFrom7 = probe.section == 7;
        fDragFrom8 = probe.section == 8;
        r.top = static_cast<int16_t>(r.top + 1);
        r.left = static_cast<int16_t>(r.left + 1);
        OffsetRect(r, 0, static_cast<int16_t>(-scroll));
        fDragRect = r;
        fOwner->StartPaletteDrag(point);
      }
      return true;
    }
  }
  return false;
}

int16_t DraggedSyntaxNumber(const TGramPalette& palette) {
  int32_t number = palette.fDragIndex;
  if (palette.fDragFrom5) return static_cast<int16_t>(number);
  number += palette.EntryCount(5);
  if (palette.fDragFrom7 || palette.fDragFrom8) number += palette.EntryCount(6);
  if (palette.fDragFrom8) number += palette.EntryCount(7);
  return static_cast<int16_t>(number);
}
