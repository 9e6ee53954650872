#include "settings/appearance/theme_presets.h"

#include "foundation/debug_log.h"
#include "foundation/text_sizes_colours.h"
#include "platform/fonts/font_cache.h"
#include "platform/fonts/installed_fonts.h"
#include "platform/fonts/system_font.h"
#include "settings/records/pane_display_rec.h"

namespace {

// One colour of a preset: kept as it is, a colour code, a background tint or
// an RGB colour.
struct PresetColor {
  enum Kind : uint8_t { kKeep, kCode, kTint, kRGB } kind = kKeep;
  uint16_t r = 0, g = 0, b = 0;
};
constexpr PresetColor Keep() { return {}; }
constexpr PresetColor Code(uint16_t n) { return {PresetColor::kCode, n}; }
constexpr PresetColor Tint(uint16_t n) { return {PresetColor::kTint, n}; }
constexpr PresetColor RGB(uint16_t r, uint16_t g, uint16_t b) { return {PresetColor::kRGB, r, g, b}; }

struct Preset {
  int16_t delta;
  uint8_t hits, ref, hyper;
  // text, pane, reference, hyperlink, hits
  PresetColor day[5];
  PresetColor night[5];
  bool copyDayToNight;
};

// Themes 1..13.
const Preset kPresets[kTextThemeCount] = {
    {-2, 1, 1, 4, {}, {}, false},
    {-1, 1, 5, 4,
     {Keep(), Tint(1), RGB(0x5C5C, 0x8181, 0xD9D9), RGB(0x5C5C, 0x8181, 0xD9D9), Code(17)},
     {RGB(0xC2C2, 0xC2C2, 0xC2C2), Keep(), Keep(), Keep(), Code(22)}, true},
    {-2, 1, 5, 4,
     {RGB(0x9898, 0x9797, 0x9696), RGB(0xFFFF, 0xFBFB, 0xF9F9), Code(18), Code(18), Code(7)},
     {Keep(), RGB(0x1616, 0x1616, 0x1616), RGB(0xC6C6, 0x5454, 0x1818), Keep(), Keep()}, true},
    {-2, 1, 1, 4,
     {RGB(0x6262, 0x5050, 0x3838), Tint(1), RGB(0x9191, 0xA7A7, 0x2F2F), RGB(0x9191, 0xA7A7, 0x2F2F), Code(8)},
     {RGB(0x7777, 0x5656, 0x3333), Tint(8), RGB(0x6767, 0x6F6F, 0x1C1C), Keep(), Code(8)}, true},
    {-2, 1, 1, 1,
     {RGB(0x4646, 0x3C3C, 0x3F3F), RGB(0xE1E1, 0xA4A4, 0x1C1C), Code(18), Code(18), RGB(0x2B2B, 0x2828, 0x2929)},
     {RGB(0xB3B3, 0x6464, 0x3030), RGB(0x1111, 0x0000, 0x0000), RGB(0xB7B7, 0x7676, 0x0A0A), Keep(),
      RGB(0xD8D8, 0x9494, 0x1717)},
     true},
    {-1, 1, 4, 4,
     {RGB(0x4B4B, 0x4B4B, 0x4B4B), Tint(1), RGB(0xBBBB, 0x7C7C, 0x4C4C), RGB(0xBBBB, 0x7C7C, 0x4C4C), Code(8)},
     {RGB(0x7373, 0x7373, 0x7373), RGB(0x1919, 0x1919, 0x1919), Keep(), Keep(), Keep()}, true},
    {-2, 1, 1, 4,
     {RGB(0xDEDE, 0xDEDE, 0xDEDE), Tint(8), RGB(0xA2A2, 0xC0C0, 0xDBDB), RGB(0xA2A2, 0xC0C0, 0xDBDB), Code(8)},
     {}, true},
    {-2, 1, 5, 4,
     {RGB(0x5151, 0x5151, 0x5151), Tint(4), RGB(0x4747, 0x4747, 0x4747), Code(18), Code(18)},
     {RGB(0x6666, 0x6666, 0x6666), Tint(8), RGB(0x8383, 0x8383, 0x8383), Keep(), Keep()}, true},
    {-2, 1, 1, 1,
     {Code(1), RGB(0xD2D2, 0xD3D3, 0xDBDB), Code(1), Code(18), Code(16)},
     {RGB(0x7676, 0x7676, 0x8080), Tint(8), RGB(0xC8C8, 0xC9C9, 0xD3D3), Keep(), RGB(0x8E8E, 0x0000, 0x2222)},
     true},
    {0, 1, 1, 1,
     {Code(1), RGB(0xA0A0, 0xAFAF, 0xBEBE), Code(1), Code(18), Code(17)},
     {RGB(0x8F8F, 0x9F9F, 0xB0B0), RGB(0x0C0C, 0x0C0C, 0x1515), RGB(0x6363, 0x7070, 0x7F7F), Keep(),
      RGB(0x2F2F, 0x4040, 0xA8A8)},
     true},
    {-2, 1, 1, 4,
     {RGB(0x5151, 0x5151, 0x5151), Tint(7), RGB(0x2222, 0x3838, 0x6868), RGB(0x2222, 0x3838, 0x6868), Code(7)},
     {RGB(0x6868, 0x6868, 0x6868), Tint(8), RGB(0x2626, 0x5A5A, 0xE2E2), RGB(0x2D2D, 0x5050, 0x8686),
      RGB(0xFDFD, 0x9999, 0x3C3C)},
     true},
    {-1, 1, 5, 4,
     {RGB(0x5E5E, 0x5E5E, 0x5E5E), Tint(4), RGB(0x4747, 0x4747, 0x4747), Code(18), Code(7)},
     {Keep(), RGB(0x1919, 0x1919, 0x1919), Keep(), Keep(), RGB(0x9090, 0x3E3E, 0x0303)}, true},
    {1, 1, 1, 1,
     {RGB(0x6262, 0x3C3C, 0x3838), Tint(3), RGB(0x4949, 0x3A3A, 0x2E2E), Code(18), Code(8)},
     {RGB(0x6565, 0x3F3F, 0x3030), RGB(0x1919, 0x1717, 0x1A1A), RGB(0x7272, 0x2C2C, 0x3232), Keep(),
      RGB(0x9999, 0x6666, 0x3333)},
     true},
};

void ApplyColor(const PresetColor& preset, RGBColor& color) {
  switch (preset.kind) {
    case PresetColor::kKeep: break;
    case PresetColor::kCode: GetColorCodeRGB(preset.r, color); break;
    case PresetColor::kTint: GetBkgrTintRGB(preset.r, color); break;
    case PresetColor::kRGB: color = RGBColor{preset.r, preset.g, preset.b}; break;
  }
}

void ApplyColors(const PresetColor (&presets)[5], TColorSet& colors) {
  ApplyColor(presets[0], colors.text);
  ApplyColor(presets[1], colors.pane);
  ApplyColor(presets[2], colors.ref);
  ApplyColor(presets[3], colors.hyper);
  ApplyColor(presets[4], colors.hits);
}

std::string Installed(const char* family, const char* spec, const char* fallback) {
  return IsFontFamilyInstalled(family) ? spec : fallback;
}

}  // namespace

void GetPresetFonts(int32_t number, std::string& font, std::string& refFont) {
  constexpr const char* kZuvev = "ZuvevEV-400/UZE";
  constexpr const char* kQuorvandel = "QuorvandelPS-400/FMT";
  constexpr const char* kGeorgia = "GeorgiaPS-400/FMT";
  constexpr const char* kPalatino = "Palatino LinotypePS-400/FMT";
  switch (number) {
    case 1:
      font = Installed("Segoe UI Light", "Segoe UI LightPS-300/FMT", kZuvev);
      refFont = Installed("Segoe UI", "Segoe UIPS-400/FMT", kZuvev);
      return;
    case 2: font = "Trebuchet MSPS-400/FMT"; break;
    case 3:
    case 6: font = kQuorvandel; break;
    case 4:
    case 5: font = kGeorgia; break;
    case 7: font = kZuvev; break;
    case 8: font = Installed("Palatino Linotype", kPalatino, kGeorgia); break;
    case 9: font = Installed("Cambria", "CambriaPS-400/FMT", "SylfaenPS-400/FMT"); break;
    case 10:
    case 13: font = kPalatino; break;
    case 11:
      font = kQuorvandel;
      refFont = kZuvev;
      return;
    case 12: font = "Courier NewPS-400/FMT"; break;
    default: return;
  }
  refFont = font;
}

void InitTextTheme(TextThemeRec& theme) {
  theme.themeNumber = 0;
  theme.refSizeDelta = 0;
  theme.themeHitsStyle = theme.themeRefStyle = theme.themeHyperStyle = 0;
  DefaultDayColors(theme.dayColors);
  DefaultNightColors(theme.nightColors);
  GetSystemFontName(theme.themeFont);
  theme.themeRefFont = theme.themeFont;
  theme.themeRefSuperscript = 0;
}

void InitTextThemeTable() {
  for (int32_t n = 1; n <= kTextThemeTableSize; ++n) {
    TextThemeRec& theme = gTextThemes[n - 1];
    InitTextTheme(theme);
    if (n > kTextThemeCount) {
      theme.themeFont.clear();
      theme.themeRefFont.clear();
      continue;
    }
    const Preset& preset = kPresets[n - 1];
    theme.themeNumber = static_cast<int16_t>(n);
    theme.refSizeDelta = preset.delta;
    theme.themeHitsStyle = preset.hits;
    theme.themeRefStyle = preset.ref;
    theme.themeHyperStyle = preset.hyper;
    theme.themeRefSuperscript = 1;
    GetPresetFonts(n, theme.themeFont, theme.themeRefFont);
    ApplyColors(preset.day, theme.dayColors);
    if (preset.copyDayToNight) theme.nightColors = theme.dayColors;
    ApplyColors(preset.night, theme.nightColors);
  }
}

int16_t FontNameToFontCode(std::string& font) {
  std::string family, face;
  ParseFontSpec(font, family, face);
  font = family;
  static const struct {
    const char* family;
    int16_t code;
  } kCodes[] = {{"Corvessa", 2}, {"Tamberin", 3}, {"Olvanis", 4}, {"Scrivel", 5},
                {"Qubrith", 6},  {"Fennari", 7},  {"Tobrenn", 8}, {"Orthane", 10}};
  for (const auto& entry : kCodes) {
    if (font == entry.family) return entry.code;
  }
  return kFontCodeOther;
}

void ApplyTextTheme(const TextThemeRec& theme, TPaneDisplayRec& display) {
  // A script font stays (reduced to its family name); any other takes the theme's.
  if (FontNameToFontCode(display.font) == kFontCodeOther) display.font = theme.themeFont;
  if (FontNameToFontCode(display.reffont) == kFontCodeOther) display.reffont = theme.themeRefFont;
  display.refsize = static_cast<int16_t>(display.size + theme.refSizeDelta);
  display.refsuperscript = theme.themeRefSuperscript != 0 ? 1 : 0;
  display.dayColors = theme.dayColors;
  display.nightColors = theme.nightColors;
  display.refstyle = static_cast<int8_t>(theme.themeRefStyle);
  display.hitsstyle = static_cast<int8_t>(theme.themeHitsStyle);
  display.hyperstyle = static_cast<int8_t>(theme.themeHyperStyle);
}

void StoreTextTheme(TextThemeRec& theme, const TPaneDisplayRec& display) {
  if (FontNameToFontCode(theme.themeFont) == kFontCodeOther) theme.themeFont = display.font;
  if (FontNameToFontCode(theme.themeRefFont) == kFontCodeOther) theme.themeRefFont = display.reffont;
  theme.refSizeDelta = static_cast<int16_t>(display.refsize - display.size);
  theme.themeRefSuperscript = display.refsuperscript == 1 ? 1 : 0;
  theme.dayColors = display.dayColors;
  theme.nightColors = display.nightColors;
  theme.themeRefStyle = static_cast<uint8_t>(display.refstyle);
  theme.themeHitsStyle = static_cast<uint8_t>(display.hitsstyle);
  theme.themeHyperStyle = static_cast<uint8_t>(display.hyperstyle);
}

void InitializeSettingsUnit() { WriteTickDeltaLog("p030 INITIALIZATION"); }

void FinalizeSettingsUnit() {
  WriteTickDeltaLog("p030 FINALIZATION");
  for (TextThemeRec& theme : gTextThemes) {
    theme.themeFont.clear();
    theme.themeRefFont.clear();
  }
}
