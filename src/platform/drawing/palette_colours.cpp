#include "platform/drawing/palette_colours.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/text_sizes_colours.h"
#include "platform/menus/menus.h"
#include "platform/data/registry.h"

void (*gResetWindowBackgroundBrushHook)() = nullptr;
TChooseColorProc gChooseColorProc = nullptr;

namespace {

struct TableEntry {
  int32_t code;
  uint16_t r, g, b;
};

template <size_t N>
void LookUp(const TableEntry (&table)[N], const RGBColor& other, int32_t code, RGBColor& c) {
  for (const TableEntry& e : table) {
    if (e.code == code) {
      c = RGBColor{e.r, e.g, e.b};
      return;
    }
  }
  c = other;
}

constexpr TableEntry kDiagram[] = {
    {2, 0x8484, 0x8484, 0x8484},  {3, 0xe54c, 0x6565, 0x687e},  {4, 0x937f, 0xc20f, 0x828f},
    {5, 0x7076, 0x808b, 0xe75a},  {6, 0xfaee, 0xf953, 0x9bb8},  {7, 0xe8ab, 0xb436, 0x83c5},
    {8, 0xb68e, 0x8b97, 0x6060},  {9, 0x4eaf, 0xb020, 0x7df2},  {10, 0x0640, 0xb9f0, 0x7a44},
    {11, 0x8130, 0xc28d, 0xc190}, {12, 0xee28, 0xad16, 0xe6b5}, {13, 0xffff, 0xffff, 0xffff},
    {14, 0x88b1, 0x4dce, 0xc904}, {15, 0x9eb8, 0x7fff, 0xd1eb}, {16, 0xaf25, 0x4b83, 0x4df5},
    {17, 0x5ab8, 0x766d, 0xc256}, {18, 0x0000, 0x6666, 0x9999}, {19, 0x0000, 0x553f, 0x0000},
    {20, 0x4646, 0x2626, 0x0d0d}, {22, 0x1515, 0x7d7d, 0xfbfb},
};

constexpr TableEntry kDiagram2[] = {
    {2, 0x8686, 0x7f7f, 0x7f7f},  {3, 0xafaf, 0x2a2a, 0x2929},  {4, 0x1212, 0x6060, 0x1d1d},
    {5, 0x2424, 0x4444, 0xbebe},  {6, 0xffff, 0xe7e7, 0x4545},  {7, 0xe4e4, 0x5757, 0x0a0a},
    {8, 0x4848, 0x2a2a, 0x1e1e},  {9, 0x6a6a, 0x7979, 0x2828},  {10, 0x3131, 0xa1a1, 0x8585},
    {11, 0x6262, 0xd4d4, 0xffff}, {12, 0xeeee, 0x3838, 0xb0b0}, {13, 0xffff, 0xffff, 0xffff},
    {14, 0x5050, 0x1e1e, 0x6a6a}, {15, 0x4a4a, 0x1f1f, 0x6060}, {16, 0x4646, 0x1919, 0x1919},
    {17, 0x0d0d, 0x1515, 0x4444}, {18, 0x3434, 0xa5a5, 0xd4d4}, {19, 0x0e0e, 0x2b2b, 0x0e0e},
    {20, 0x3e3e, 0x2323, 0x0e0e}, {22, 0x5252, 0x4e4e, 0xd7d7},
};

constexpr TableEntry kSwatch[] = {
    {2, 0xf8f8, 0xebeb, 0xbdbd},  {3, 0xe5e5, 0xadad, 0x9999},  {4, 0xb8b8, 0xbaba, 0xb2b2},
    {5, 0xe8e8, 0xc4c4, 0xb9b9},  {6, 0xdada, 0xcaca, 0xb8b8},  {7, 0xc6c6, 0xaeae, 0xb9b9},
    {8, 0xadad, 0xa1a1, 0xa4a4},  {9, 0xdada, 0xbdbd, 0x8a8a},  {10, 0xdada, 0xd7d7, 0xa2a2},
    {11, 0xcece, 0xcfcf, 0xe1e1}, {12, 0xc7c7, 0xd3d3, 0xc8c8}, {13, 0xd34d, 0xdede, 0xfefe},
};

constexpr TableEntry kTimeline[] = {
    {2, 0x3f3f, 0x9595, 0x9999}, {3, 0xebeb, 0x6969, 0x4444}, {4, 0x2626, 0xdada, 0xa5a5},
    {5, 0xa4a4, 0x1d1d, 0x6c6c}, {6, 0x5e5e, 0x7373, 0xf0f0},
};

constexpr TableEntry kGraph[] = {
    {2, 0xefef, 0x6a6a, 0x4a4a}, {3, 0xf6f6, 0xd9d9, 0x7171}, {4, 0x3434, 0x9494, 0x9797},
    {5, 0x3f3f, 0x6a6a, 0x4a4a}, {6, 0x3c3c, 0x3f3f, 0x4949}, {7, 0xa6a6, 0x2626, 0x6b6b},
};

bool SameColor(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

uint16_t Channel(double v) { return uint16_t(std::clamp(v, 0.0, 65535.0)); }

uint16_t Lighten(uint16_t c, float factor) {
  return Channel(65535.0 - std::nearbyint((65535.0 - c) / double(factor)));
}

uint16_t Darken(uint16_t c, float factor) { return Channel(std::round(c / double(factor))); }

// Installed with the first use of this file's code; the menus find the
// tables without anyone having to remember to install them.
const bool kMenuColorProcsInstalled = (InstallMenuColorProcs(), true);

}  // namespace

void ClearRGBColor(RGBColor& c) { c = RGBColor{}; }

void GetWindowBackgroundRGB(RGBColor& c) {
  uint16_t grey = IsNightMode() ? 0x322c : 0xf0f0;
  c = RGBColor{grey, grey, grey};
}

void ResetWindowBackgroundBrush(bool, bool) {
  if (gResetWindowBackgroundBrushHook != nullptr) gResetWindowBackgroundBrushHook();
}

bool FindColorCode(const RGBColor& c, int32_t& code) {
  for (int32_t i = 1; i <= 22; i++) {
    RGBColor k;
    GetColorCodeRGB(i, k);
    if (SameColor(k, c)) {
      code = i;
      return true;
    }
  }
  code = 0;
  return false;
}

bool FindBackgroundTintCode(const RGBColor& c, int32_t& code) {
  for (int32_t i = 1; i <= 10; i++) {
    RGBColor k;
    GetBkgrTintRGB(i, k);
    if (SameColor(k, c)) {
      code = i;
      return true;
    }
  }
  code = 0;
  return false;
}

void FindNearestPaletteColor(const RGBColor& c, int32_t& code) {
  if (FindColorCode(c, code)) return;
  double best = std::numeric_limits<double>::max();
  code = 1;
  for (int32_t i = 1; i <= 22; i++) {
    RGBColor k;
    GetColorCodeRGB(i, k);
    double dr = double(k.red) - c.red, dg = double(k.green) - c.green, db = double(k.blue) - c.blue;
    double d = dr * dr + dg * dg + db * db;
    if (d < best) {
      best = d;
      code = i;
    }
  }
}

void LightenRGBColor(RGBColor& c, float factor) {
  if (!(factor > 0)) return;
  c = RGBColor{Lighten(c.red, factor), Lighten(c.green, factor), Lighten(c.blue, factor)};
}

void DarkenRGBColor(RGBColor& c, float factor) {
  if (!(factor > 0)) return;
  c = RGBColor{Darken(c.red, factor), Darken(c.green, factor), Darken(c.blue, factor)};
}

void GetLightenedPaletteColor(int32_t code, RGBColor& c, float factor) {
  GetColorCodeRGB(code, c);
  LightenRGBColor(c, factor);
}

void GetDarkenedPaletteColor(int32_t code, RGBColor& c, float factor) {
  GetColorCodeRGB(code, c);
  DarkenRGBColor(c, factor);
}

void GetLightenedDiagramColor(int32_t code, RGBColor& c, float factor) {
  GetDiagramColorRGB(code, c);
  LightenRGBColor(c, factor);
}

void GetLightenedDiagramColor2(int32_t code, RGBColor& c, float factor) {
  GetDiagramColor2RGB(code, c);
  LightenRGBColor(c, factor);
}

void GetLightenedSwatchColor(int32_t code, RGBColor& c, float factor) {
  GetSwatchColorRGB(code, c);
  LightenRGBColor(c, factor);
}

void MixRGBColors(const RGBColor& first, const RGBColor& second, RGBColor& result) {
  result = RGBColor{uint16_t((uint32_t(first.red) + second.red) / 2),
                    uint16_t((uint32_t(first.green) + second.green) / 2),
                    uint16_t((uint32_t(first.blue) + second.blue) / 2)};
}

void GetDiagramColorRGB(int32_t code, RGBColor& c) {
  LookUp(kDiagram, RGBColor{0x4e20, 0x4e20, 0x4e20}, code, c);
}

void GetDiagramColor2RGB(int32_t code, RGBColor& c) {
  LookUp(kDiagram2, RGBColor{0x2710, 0x2710, 0x2710}, code, c);
}

void GetSwatchColorRGB(int32_t code, RGBColor& c) {
  LookUp(kSwatch, RGBColor{0xbebe, 0xc6c6, 0xc7c7}, code, c);
}

void GetTimelineColorRGB(int32_t code, RGBColor& c) {
  LookUp(kTimeline, RGBColor{0xe5e5, 0x1515, 0x4d4d}, code, c);
}

void GetGraphColorRGB(int32_t code, RGBColor& c) {
  LookUp(kGraph, RGBColor{0xe9e9, 0x2121, 0x4f4f}, code, c);
}

void InstallMenuColorProcs() {
  (void)kMenuColorProcsInstalled;
  gMenuColorProcs.swatch = &GetSwatchColorRGB;
  gMenuColorProcs.timeline = &GetTimelineColorRGB;
  gMenuColorProcs.graph = &GetGraphColorRGB;
}

bool ChooseRGBColor(TNativeWindow* window, RGBColor& c) {
  if (gChooseColorProc == nullptr) return false;
  RGBColor chosen = c;
  if (!gChooseColorProc(window, chosen)) return false;
  c = chosen;
  return true;
}

bool IsSystemDarkTheme() {
  uint32_t value = 1;
  if (!ReadRegistryDword(kRegCurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                         "AppsUseLightTheme", value)) {
    return false;
  }
  return value == 0;
}

bool SystemHasAppTheme() { return true; }
bool SystemHasThemeOption2() { return false; }

void GetMarkerColor(int32_t index, RGBColor& c) {
  switch (index) {
    case 13: c = RGBColor{65535, 65535, 65535}; break;
    case 14: c = RGBColor{34993, 19918, 51460}; break;
    case 16: c = RGBColor{44837, 19331, 19957}; break;
    case 18: c = RGBColor{0, 26214, 39321}; break;
    case 19: c = RGBColor{0, 21823, 0}; break;
    default: c = RGBColor{0, 0, 0}; break;
  }
}
