#include "foundation/text_sizes_colours.h"

#include <array>
#include <atomic>
#include <cctype>

#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"

// ---- Text sizes ---------------------------------------------------------------------

namespace {

constexpr std::array<int32_t, kFontSizeSteps> kLadder = {9,  10, 11, 12, 13, 14, 16, 18, 21,
                                                         24, 27, 30, 36, 42, 48, 60, 72, 84};

struct ScriptSizes {
  int32_t latin, greek, hebrew, arabic;
};
constexpr std::array<ScriptSizes, 7> kScriptSizes = {{{8, 10, 16, 18},
                                                      {10, 14, 18, 21},
                                                      {12, 16, 21, 24},
                                                      {14, 18, 24, 30},
                                                      {16, 21, 30, 36},
                                                      {18, 24, 36, 42},
                                                      {21, 30, 42, 48}}};

}  // namespace

void GetFontSizeForStep(int32_t step, int32_t& size) {
  if (step <= 0) size = 12;
  else if (step > kFontSizeSteps) size = 96;
  else size = kLadder[step - 1];
}

void GetStepForFontSize(int32_t size, int32_t& step) {
  // Upper bound of each step's size band.
  struct Band {
    int32_t upTo, step;
  };
  static constexpr Band kBands[] = {{9, 1},   {10, 2},  {11, 3},  {12, 4},  {13, 5},
                                    {14, 6},  {16, 7},  {19, 8},  {22, 9},  {25, 10},
                                    {28, 11}, {33, 12}, {39, 13}, {44, 14}, {54, 15},
                                    {66, 16}, {78, 17}, {90, 18}};
  for (const Band& b : kBands) {
    if (size <= b.upTo) {
      step = b.step;
      return;
    }
  }
  step = 19;
}

void SnapToMenuFontSize(int32_t& size) {
  switch (size) {
    case 8: size = 9; break;
    case 13: size = 12; break;
    case 15: size = 14; break;
    case 17: size = 16; break;
    case 19: size = 18; break;
    case 20:
    case 22: size = 21; break;
    case 23: size = 24; break;
    default: break;
  }
}

void GetScriptFontSizes(int32_t level, int32_t& latin, int32_t& greek, int32_t& hebrew,
                        int32_t& arabic) {
  const ScriptSizes& s = (level >= 1 && level <= 7) ? kScriptSizes[level - 1] : kScriptSizes[3];
  latin = s.latin;
  greek = s.greek;
  hebrew = s.hebrew;
  arabic = s.arabic;
}

void GetLatinFontSizeForLevel(int32_t level, int32_t& latin) {
  int32_t greek = 0, hebrew = 0, arabic = 0;
  GetScriptFontSizes(level, latin, greek, hebrew, arabic);
}

void GetZoomStepFactor(int32_t step, double& factor) {
  static constexpr double kFactors[] = {2.0, 1.7, 1.4, 1.2, 1.0, 0.9, 0.8, 0.6, 0.5};
  if (step >= 1 && step <= 9) {
    factor = kFactors[step - 1];
  } else if (step >= 10) {
    factor = 0.5;
    for (int32_t i = 10; i < step; ++i) factor *= 0.83;
  } else {
    factor = 2.0;
    for (int32_t i = step; i < 0; ++i) factor *= 1.2;
  }
}

void LineWidthForCode(int32_t code, int32_t& width) {
  if (code == 5) width = 6;
  else if (code == 6) width = 8;
  else width = code;
}

bool IsProgramFontName(const std::string& name) {
  if (name.empty()) return false;
  static const std::string kNames = "corvessa tamberin olvanis scrivel orthane qubrith fennari tobrenn";
  std::string lower = name;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return kNames.find(lower) != std::string::npos;
}

// ---- Colour codes ------------------------------------------------------------------

namespace {

struct ColorCode {
  uint32_t rgb;
  int32_t menuItem;
};
// Codes 1..22.
constexpr std::array<ColorCode, 22> kColorCodes = {{{0x000000, 1},  {0x848484, 2},  {0xFF2500, 7},
                                                    {0x29C732, 12}, {0x0433FF, 17}, {0xFBF205, 9},
                                                    {0xFF9500, 8},  {0x945200, 4},  {0x799400, 13},
                                                    {0x40E0D0, 11}, {0x00F1F1, 10}, {0xFF00FF, 21},
                                                    {0xFFFFFF, 3},  {0x942192, 19}, {0xD783FF, 20},
                                                    {0x800020, 6},  {0x0000A0, 18}, {0x006699, 15},
                                                    {0x228B22, 14}, {0x6B3700, 5},  {0x000000, 23},
                                                    {0x157DFB, 16}}};

constexpr std::array<uint32_t, 8> kTints = {0xFFFFFF, 0xFFFFF4, 0xE8E4D9, 0xF7F7F7,
                                            0xF5FFF4, 0xFFF1F1, 0xF5F9FF, 0x000000};

RGBColor FromHex24(uint32_t rgb) {
  return RGBColor{static_cast<uint16_t>(((rgb >> 16) & 0xFF) * 257),
                  static_cast<uint16_t>(((rgb >> 8) & 0xFF) * 257),
                  static_cast<uint16_t>((rgb & 0xFF) * 257)};
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return 0;
}

}  // namespace

void GetColorCodeRGB(int32_t code, RGBColor& c) {
  c = (code >= 1 && code <= 22) ? FromHex24(kColorCodes[code - 1].rgb) : RGBColor{};
}

void GetColorCodeHex(int32_t code, std::string& s) {
  RGBColor c;
  GetColorCodeRGB(code, c);
  RGBColorToHex(c, s);
}

int32_t ColorCodeToMenuItem(int32_t code) {
  return (code >= 1 && code <= 22) ? kColorCodes[code - 1].menuItem : 1;
}

int32_t MenuItemToColorCode(int32_t item) {
  for (size_t i = 0; i < kColorCodes.size(); ++i) {
    if (kColorCodes[i].menuItem == item) return static_cast<int32_t>(i) + 1;
  }
  return 1;
}

void GetDefaultColorCode(int32_t kind, int32_t index, bool flag, int32_t& code) {
  if (kind == 1 && flag) kind = 2;
  code = 0;
  if (kind == 2) {
    switch (index) {
      case 1: code = 5; break;
      case 2: code = 4; break;
      case 3: code = 2; break;
      case 4: code = 11; break;
      case 5: code = 9; break;
      case 6: code = 10; break;
      case 8: code = 8; break;
      case 9: code = 12; break;
      case 10: code = 7; break;
      case 11: code = 3; break;
      default: break;
    }
  } else if (kind == 3) {
    switch (index) {
      case 1: code = 5; break;
      case 3: code = 2; break;
      case 4: code = 4; break;
      case 5: code = 7; break;
      case 6: code = 11; break;
      case 7: code = 3; break;
      default: break;
    }
  }
  if (code == 0) code = IsNightMode() ? 13 : 1;
}

void GetBkgrTintRGB(int32_t tint, RGBColor& c) {
  c = FromHex24((tint >= 1 && tint <= 8) ? kTints[tint - 1] : 0xFFFFFF);
}

void RGBColorToHex(const RGBColor& c, std::string& s) {
  static const char kDigits[] = "0123456789ABCDEF";
  s.clear();
  for (uint16_t channel : {c.red, c.green, c.blue}) {
    const int v = channel / 257;
    s += kDigits[(v >> 4) & 0xF];
    s += kDigits[v & 0xF];
  }
}

void RGBColorToHexU(const RGBColor& c, std::u16string& s) {
  std::string hex;
  RGBColorToHex(c, hex);
  s.assign(hex.begin(), hex.end());
}

void HexToRGBColor(const std::string& text, RGBColor& c) {
  size_t start = 0;
  if (!text.empty() && (text[0] == '#' || text[0] == 'x')) start = 1;
  else if (text.size() >= 2 && text[1] == 'x') start = 2;
  if (text.size() < start + 6) {
    c = RGBColor{};
    return;
  }
  const auto pair = [&](size_t at) {
    return static_cast<uint16_t>((HexDigit(text[at]) * 16 + HexDigit(text[at + 1])) * 257);
  };
  c = RGBColor{pair(start), pair(start + 2), pair(start + 4)};
}

void HexToRGBColorU(const std::u16string& text, RGBColor& c) {
  // Colour text is ASCII; anything else counts as the digit 0 either way.
  HexToRGBColor(UStrToAnsi(text), c);
}

// ---- Theme colours -----------------------------------------------------------------

namespace {

struct ThemeColorDef {
  const char* key;
  const char* defaultText;
  uint64_t builtIn;  // packed channels, red highest
};

constexpr uint64_t Pack(uint16_t r, uint16_t g, uint16_t b) {
  return (uint64_t(r) << 32) | (uint64_t(g) << 16) | uint64_t(b);
}
constexpr uint64_t Pack24(uint32_t rgb) {
  return Pack(uint16_t(((rgb >> 16) & 0xFF) * 257), uint16_t(((rgb >> 8) & 0xFF) * 257),
              uint16_t((rgb & 0xFF) * 257));
}

constexpr std::array<ThemeColorDef, kThemeColorCount> kThemeColors = {{
    {"whitebkgrcolor", "0xFFFFFF", Pack24(0xFFFFFF)},
    {"almostwhitebkgrcolor", "0xF5F6FB", Pack24(0xFAF7F5)},
    {"almostwhitebkgrgray", "0xFAFAFA", Pack24(0xFAFAFA)},
    {"extralightbkgrcolor", "0xE5E8EF", Pack24(0xF0EDEB)},
    {"extralightbkgrgray", "0xF0F0F0", Pack24(0xF0F0F0)},
    {"lightbkgrcolor", "0xC4C7DA", Pack24(0xD9CCC3)},
    {"lightbkgrgray", "0xD9D9D9", Pack24(0xD9D9D9)},
    {"mediumbkgrcolor", "0xD4D6E2", Pack24(0xE2DAD5)},
    {"mediumbkgrgray", "0xE5E5E5", Pack24(0xE5E5E5)},
    {"infopanebkgrcolor", "0xE2E4EB", Pack24(0xEDE9E5)},
    {"infopanebkgrgray", "0xEDEDED", Pack24(0xEDEDED)},
    {"powerbkgrcolor", "0x6882FF", Pack24(0xE68530)},
    {"powerbkgrgray", "0xD9D9D9", Pack24(0xD9D9D9)},
    {"darkbkgrcolor", "0x3D4C98", Pack24(0x99683D)},
    {"darkbkgrgray", "0x989898", Pack24(0x989898)},
    {"dividerbkgrcolor", "0xD3D3DB", Pack24(0xDBD7D3)},
    {"dividerbkgrgray", "0xE5E5E5", Pack24(0xE5E5E5)},
    {"importantcontrolbkgrcolor", "0x9FABE5", Pack24(0xE5C09F)},
    {"graytextbkgrcolor", "0x999999", Pack(0x9958, 0x9958, 0x9958)},
    {"blackbkgrcolor", "0x000000", Pack24(0x000000)},
}};

// Indexes into kThemeColors.
enum : int32_t {
  kWhite = 0, kAlmostWhite, kAlmostWhiteGray, kExtraLight, kExtraLightGray, kLight, kLightGray,
  kMedium, kMediumGray, kInfoPane, kInfoPaneGray, kPower, kPowerGray, kDark, kDarkGray, kDivider,
  kDividerGray, kImportantControl, kGrayText, kBlack
};

// Read on every paint from the main thread, written when a theme loads; packed so
// that a reader never sees half a colour.
struct ThemeValueTable {
  std::array<std::atomic<uint64_t>, kThemeColorCount> fValues;
  ThemeValueTable() {
    for (int32_t i = 0; i < kThemeColorCount; ++i) fValues[i].store(kThemeColors[i].builtIn);
  }
};

std::array<std::atomic<uint64_t>, kThemeColorCount>& ThemeValues() {
  static ThemeValueTable table;
  return table.fValues;
}

RGBColor Unpack(uint64_t v) {
  return RGBColor{static_cast<uint16_t>(v >> 32), static_cast<uint16_t>(v >> 16),
                  static_cast<uint16_t>(v)};
}

}  // namespace

bool IsNightMode() { return GetBoolSetting(kSettingIsNightMode); }

void GetThemeName(std::string& name) {
  name = IsNightMode() ? "Dark" : GetStrSetting(kSettingAppThemeName);
}

void LoadThemeColors() {
  std::string name;
  GetThemeName(name);
  TJsonValue theme;
  if (!FindSettingValue(slAppThemes, name, theme, jtObject)) return;
  for (int32_t i = 0; i < kThemeColorCount; ++i) {
    std::string text = kThemeColors[i].defaultText;
    auto it = theme.find(kThemeColors[i].key);
    if (it != theme.end() && it->is_string()) text = it->get<std::string>();
    RGBColor c;
    HexToRGBColor(text, c);
    ThemeValues()[i].store(Pack(c.red, c.green, c.blue));
  }
}

void ResetThemeColors() {
  for (int32_t i = 0; i < kThemeColorCount; ++i) ThemeValues()[i].store(kThemeColors[i].builtIn);
}

void GetThemeBkgrColor(int32_t kind, bool tinted, RGBColor& c) {
  static constexpr int32_t kPairs[12][2] = {
      {kWhite, kWhite},         {kAlmostWhite, kAlmostWhiteGray}, {kExtraLight, kExtraLightGray},
      {kLight, kLightGray},     {kMedium, kMediumGray},           {kInfoPane, kInfoPaneGray},
      {kPower, kPowerGray},     {kDark, kDarkGray},               {kDivider, kDividerGray},
      {kImportantControl, kLightGray}, {kGrayText, kGrayText},    {kBlack, kBlack}};
  if (kind < 1 || kind > 12) {
    c = RGBColor{};
    return;
  }
  c = Unpack(ThemeValues()[kPairs[kind - 1][tinted ? 0 : 1]].load(std::memory_order_relaxed));
}

const char* ThemeColorKey(int32_t index) {
  return (index >= 0 && index < kThemeColorCount) ? kThemeColors[index].key : "";
}

RGBColor ThemeColorValue(int32_t index) {
  return (index >= 0 && index < kThemeColorCount) ? Unpack(ThemeValues()[index].load())
                                                  : RGBColor{};
}
