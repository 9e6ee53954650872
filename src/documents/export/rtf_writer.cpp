#include "documents/export/rtf_writer.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/utf8_chars.h"
#include "platform/fonts/font_cache.h"
#include "platform/fonts/system_font.h"
#include "platform/menus/menu_items.h"
#include "platform/text/text_services.h"

TExportScriptFontsHook gExportScriptFontsHook = nullptr;

TExportScriptFonts GetExportScriptFonts() {
  TExportScriptFonts fonts;
  if (gExportScriptFontsHook != nullptr) {
    gExportScriptFontsHook(fonts);
    if (fonts.useForExport) return fonts;
  }
  const std::string font = GetStrSetting(kSettingUnicodeExportDefaultFont);
  fonts.greek = fonts.hebrew = fonts.syriac = fonts.arabic = fonts.uncial = font;
  return fonts;
}

// ---- interlinear table info ----------------------------------------------

TInterlinearRTFInfo::TInterlinearRTFInfo() { Reset(); }

void TInterlinearRTFInfo::Reset() {
  fRows.clear();
  const TExportScriptFonts fonts = GetExportScriptFonts();
  fGreekFont = fonts.greek;
  fHebrewFont = fonts.hebrew;
  fSyriacFont = fonts.syriac;
  fArabicFont = fonts.arabic;
  fUncialFont = fonts.uncial;
}

std::unique_ptr<TInterlinearRTFInfo> TInterlinearRTFInfo::Clone() const {
  auto copy = std::make_unique<TInterlinearRTFInfo>();
  copy->fRows = fRows;
  return copy;
}

int32_t TInterlinearRTFInfo::GetCellWidth(int32_t row, int32_t column) const {
  if (row < 1 || row > static_cast<int32_t>(fRows.size())) return -1;
  const auto& r = fRows[static_cast<size_t>(row - 1)];
  return column >= 1 && column <= static_cast<int32_t>(r.size()) ? r[static_cast<size_t>(column - 1)]
                                                                   : 0;
}

void TInterlinearRTFInfo::SetCellWidth(int32_t row, int32_t column, int32_t width) {
  if (row < 1 || column < 1) return;
  if (static_cast<int32_t>(fRows.size()) < row) fRows.resize(static_cast<size_t>(row));
  auto& r = fRows[static_cast<size_t>(row - 1)];
  if (static_cast<int32_t>(r.size()) < column) r.resize(static_cast<size_t>(column), 0);
  r[static_cast<size_t>(column - 1)] = static_cast<int16_t>(width);
}

bool TExportFontArray::GetPair(int32_t n, std::string& legacy, std::string& exportFont) const {
  if (n < 1 || n > PairCount()) return false;
  legacy = fPairs[static_cast<size_t>(n - 1)].first;
  exportFont = fPairs[static_cast<size_t>(n - 1)].second;
  return true;
}

std::unique_ptr<TExportFontArray> BuildExportFontTable(const TSingleVerse&) {
  const TExportScriptFonts f = GetExportScriptFonts();
  const std::string def = GetStrSetting(kSettingUnicodeExportDefaultFont);
  auto table = std::make_unique<TExportFontArray>();
  table->AddPair("Corvessa", f.greek);
  table->AddPair("Tamberin", f.hebrew);
  table->AddPair("Olvanis", def);
  table->AddPair("Scrivel", def);
  table->AddPair("Orthane", f.uncial);
  table->AddPair("Qubrith", f.syriac);
  table->AddPair("Fennari", f.arabic);
  return table;
}

int32_t TRTFColorList::IndexOf(uint16_t r, uint16_t g, uint16_t b) const {
  for (size_t i = 0; i + 2 < values.size(); i += 3) {
    if (values[i] == r && values[i + 1] == g && values[i + 2] == b) return static_cast<int32_t>(i / 3) + 1;
  }
  return 0;
}

// ---- small pieces -----------------------------------------------------------

namespace {

std::string Dec(int64_t v) { return std::to_string(v); }

std::string FamilyOf(const std::string& spec) {
  std::string family;
  std::string face;
  ParseFontSpec(spec, family, face);
  return family.empty() ? spec : family;
}

int32_t FontNumberOf(const std::string& spec) {
  int16_t number = 0;
  GetFontNumberFromName(FamilyOf(spec), number);
  return std::abs(static_cast<int32_t>(number));
}

// Windows-1252 form of a Unicode character, 0 when it has none.
uint8_t WindowsLatin1Of(char16_t c) {
  if (c >= 0xA0 && c <= 0xFF) return static_cast<uint8_t>(c);
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] != 0 && kHigh[i] == c) return static_cast<uint8_t>(0x80 + i);
  }
  return 0;
}

const char* kHex = "0123456789abcdef";

std::string HexByte(uint8_t b) { return std::string("\\'") + kHex[b >> 4] + kHex[b & 15]; }

int32_t SnapSize(int32_t size) {
  int32_t step = 0;
  GetStepForFontSize(size, step);
  int32_t listed = 0;
  // The size menu's first item is "Other…": the step's size is the item after.
  GetListedSize(static_cast<int16_t>(step + 1), listed);
  if (listed <= 0) GetFontSizeForStep(step, listed);  // no size list loaded
  return listed;
}

enum EScriptClass { kNeutral, kGreek, kHebrew, kArabic, kSyriac, kUncial };

EScriptClass ClassOf(char16_t u) {
  if ((u >= 0x0370 && u <= 0x03FF) || (u >= 0x1F00 && u <= 0x1FFF)) return kGreek;
  if ((u >= 0x0590 && u <= 0x05FF) || u == 0x25E6 || (u >= 0xFB20 && u <= 0xFB4F)) return kHebrew;
  if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0xFB50 && u <= 0xFDFF)) return kArabic;
  if (u >= 0x0700 && u <= 0x074F) return kSyriac;
  if (u >= 0x2C80 && u <= 0x2CFF) return kUncial;
  return kNeutral;
}

bool IsUnicodeMode(const TSingleVerse& v) { return v.fUseUnicode || v.fHasUTF8Chars; }

bool DefaultFontMode(const TSingleVerse& v, bool map) {
  return IsUnicodeMode(v) && map && GetBoolSetting(kSettingUnicodeExportUseDefaultFont);
}

std::string MappedFont(const TExportFontArray& table, const std::string& font) {
  const std::string family = FamilyOf(font);
  for (const auto& [legacy, exportFont] : table.fPairs) {
    if (legacy == family) return exportFont;
  }
  return font;
}

std::string ExportFontForRun(const TSingleVerse& v, const TStyleInfoRec& run, int32_t runStart,
                             bool map) {
  const bool unicode = IsUnicodeMode(v);
  if (!unicode || !map) return run.stFontName;
  const std::string def = GetStrSetting(kSettingUnicodeExportDefaultFont);
  const bool defaultMode = DefaultFontMode(v, map);
  const TExportScriptFonts f = GetExportScriptFonts();
  const std::string family = FamilyOf(run.stFontName);
  if (family == "Corvessa") return f.greek;
  if (family == "Tamberin") return f.hebrew;
  if (family == "Qubrith") return f.syriac;
  if (family == "Fennari") return f.arabic;
  if (family == "Orthane") return f.uncial;
  if (family == "Olvanis" || family == "Scrivel" || family == "Tobrenn") return def;
  if (f.useForExport && runStart >= 0 && runStart < static_cast<int32_t>(v.fUnicode.size())) {
    switch (ClassOf(v.fUnicode[static_cast<size_t>(runStart)])) {
      case kGreek: return f.greek;
      case kHebrew: return f.hebrew;
      case kArabic: return f.arabic;
      case kSyriac: return f.syriac;
      case kUncial: return f.uncial;
      case kNeutral: break;
    }
  }
  return defaultMode ? def : run.stFontName;
}

void AddColor(TSingleVerse& out, TRTFColorList& colors, const RGBColor& c) {
  if (colors.IndexOf(c.red, c.green, c.blue) != 0) return;
  colors.values.insert(colors.values.end(), {c.red, c.green, c.blue});
  out.AppendString("\\red" + Dec(c.red >> 8) + "\\green" + Dec(c.green >> 8) + "\\blue" +
                   Dec(c.blue >> 8) + ";");
}

// Runs change where a script class ends; the pieces start in fRunUnicodeStarts.
void SplitRunsByScript(TSingleVerse& v) {
  for (int32_t r = 1; r <= v.RunCount(); ++r) {
    const int32_t start = r - 1 < static_cast<int32_t>(v.fRunUnicodeStarts.size())
                              ? v.fRunUnicodeStarts[static_cast<size_t>(r - 1)]
                              : 0;
    const int32_t end = r < static_cast<int32_t>(v.fRunUnicodeStarts.size())
                            ? v.fRunUnicodeStarts[static_cast<size_t>(r)]
                            : v.fNumUnicode;
    EScriptClass prev = kNeutral;
    for (int32_t i = std::max(start, 0); i < end && i < static_cast<int32_t>(v.fUnicode.size()); ++i) {
      const char16_t u = v.fUnicode[static_cast<size_t>(i)];
      EScriptClass cls = (u == u' ' || IsPunctuationCodeUnit(u)) ? prev : ClassOf(u);
      if (cls != prev && prev != kNeutral && i > start) {
        std::unique_ptr<TStyleInfoRec> clone(static_cast<TStyleInfoRec*>(v.Run(r)->Clone()));
        v.fStyleInfo.insert(v.fStyleInfo.begin() + r, std::move(clone));
        v.fNumStyles = v.RunCount();
        v.fRunUnicodeStarts.insert(v.fRunUnicodeStarts.begin() + r, i);
        // The piece opens no paragraph of its own.
        if (r <= static_cast<int32_t>(v.fRunBreaks.size())) v.fRunBreaks.insert(v.fRunBreaks.begin() + r, 2);
        break;  // the new run is walked next
      }
      prev = cls;
    }
  }
}

struct TBodyState {
  bool superOn = false;
  int32_t cell = 0;
  int32_t firstTextColumn = INT_MAX;
  int32_t paraMark = 0;  // index of the next paragraph mark
};

void WriteRunHeader(std::string& s, const TSingleVerse& v, TRTFColorList& colors,
                    const std::string& font, const RGBColor& color, bool inTable,
                    const TStyleInfoRec& run, int16_t breakCode, TBodyState& st) {
  const bool unicode = IsUnicodeMode(v);
  int32_t size = run.stSize;
  const std::string family = FamilyOf(run.stFontName);
  if (unicode && (family == "Tamberin" || family == "Qubrith" || family == "Fennari"))
    size = static_cast<int32_t>(size * 0.75 + 0.5);
  size = SnapSize(size);
  if (!unicode) {
    s += inTable ? "\\f" : "{\\pard\\plain\\f";
  } else if (inTable) {
    s += run.stRev ? "\\rtlch\\f" : "\\ltrch\\f";
  } else {
    if (breakCode == -1) s += "\\par\\pard\\rtlpar\\qr";
    else if (breakCode == 0) s += "\\par\\pard\\ltrpar\\ql";
    s += run.stRev ? "{\\plain\\rtlch\\f" : "{\\plain\\ltrch\\f";
  }
  s += Dec(FontNumberOf(font)) + " \\fs" + Dec(size * 2);
  if (run.stFace == 0) {
    s += "\\b0 \\i0 \\ul0 \\outl0 \\shad0 ";
  } else {
    if (run.stFace & 1) s += "\\b ";
    if (run.stFace & 2) s += "\\i ";
    if (run.stFace & 4) s += "\\ul ";
    if (run.stFace & 8) s += "\\outl ";
    if (run.stFace & 16) s += "\\shad ";
  }
  if (run.stSuperScript > 0) {
    s += "\\super ";
    st.superOn = true;
  } else if (run.stSuperScript < 0) {
    s += "\\sub ";
    st.superOn = true;
  } else if (st.superOn) {
    s += "\\nosupersub ";
    st.superOn = false;
  }
  s += "\\cf" + Dec(colors.IndexOf(color.red, color.green, color.blue)) + " ";
}

void WriteTableReturn(std::string& s, bool afterReturn, bool unicode) {
  if (afterReturn) s += "\\pard\\widctlpar\\slmult1\\cf0\\f0\\fs22\\par \r";
  else s += unicode ? "\\row" : "\\row ";
}

void WriteTableTab(std::string& s, const TSingleVerse& v, TBodyState& st) {
  if (!(v.fIsRightToLeft && st.cell < st.firstTextColumn)) s += "\\cell ";
  ++st.cell;
}

void WriteBytes(std::string& s, const TSingleVerse& v, int32_t from, int32_t to, bool inTable,
                TBodyState& st) {
  for (int32_t p = from; p < to; ++p) {
    const uint8_t b = static_cast<uint8_t>(v.fChars[static_cast<size_t>(p)]);
    const bool afterReturn = p > 0 && v.fChars[static_cast<size_t>(p - 1)] == '\r';
    if (b == '\r') {
      if (inTable) WriteTableReturn(s, afterReturn, false);
      else s += "\r\\par ";
      continue;
    }
    if (b == '\t' && inTable) {
      WriteTableTab(s, v, st);
      continue;
    }
    st.firstTextColumn = std::min(st.firstTextColumn, st.cell);
    if (b == '\\') s += "\\\\";
    else if (b == '{') s += "\\{";
    else if (b == '}') s += "\\}";
    else if (b < 128) s += static_cast<char>(b);
    else {
      const char16_t u = MacRomanToUnichar(b);
      const uint8_t w = WindowsLatin1Of(u);
      if (w != 0) s += HexByte(w);
      else s += "\\uc0" + RTFUnicodeEscape(u);
    }
  }
}

bool MarkIsCentred(const TSingleVerse& v, int32_t n) {
  return n >= 0 && n < static_cast<int32_t>(v.fParaMarks.size()) && v.fParaMarks[static_cast<size_t>(n)] == 1;
}

void WriteUnicode(std::string& s, const TSingleVerse& v, int32_t from, int32_t to, bool inTable,
                  TBodyState& st) {
  const bool marks = !v.fRTFHeaderText.empty();
  if (marks) s += MarkIsCentred(v, st.paraMark) ? "\\qc" : "\\ql";
  s += "\\uc0";
  for (int32_t p = from; p < to; ++p) {
    const char16_t u = v.fUnicode[static_cast<size_t>(p)];
    const bool afterReturn = p > 0 && v.fUnicode[static_cast<size_t>(p - 1)] == 13;
    if (u == 13) {
      if (inTable) WriteTableReturn(s, afterReturn, true);
      else s += "\r\\par";
      if (marks) {
        ++st.paraMark;
        if (MarkIsCentred(v, st.paraMark)) s += "\\qc";
      }
    } else if (marks && (u == 3 || u == 10)) {
      s += "\\line";
      ++st.paraMark;
    } else if (u == '\t' && inTable) {
      WriteTableTab(s, v, st);
    } else if (u != 0x200E && u != 0x200F) {
      st.firstTextColumn = std::min(st.firstTextColumn, st.cell);
      s += RTFUnicodeEscape(u);
    }
  }
}

void WriteRowDefinition(std::string& s, const TSingleVerse& v, const TInterlinearRTFInfo& table,
                        int32_t row) {
  s += "\\trowd\\trgaph" + Dec(20 * table.fCellGap);
  if (v.fIsRightToLeft) s += "\\trqr";
  int64_t x = 0;  // wide tables pass 32,767 twips
  for (int32_t c = 1; table.GetCellWidth(row, c) >= 1; ++c) {
    x += 60 * static_cast<int64_t>(table.fCellGap) + 20 * static_cast<int64_t>(table.GetCellWidth(row, c));
    s += "\\cellx" + Dec(x);
  }
  s += "\\pard\\intbl\\widctlpar\\qc ";
}

}  // namespace

std::string EscapeRTFText(const std::string& bytes, bool inQuotes) {
  std::string s;
  for (unsigned char b : bytes) {
    if (b == '\\') s += "\\\\";
    else if (b == '{') s += "\\{";
    else if (b == '}') s += "\\}";
    else if (b == ';' && !inQuotes) s += HexByte(b);
    else if (b == '"' && inQuotes) s += "%22";
    else if (b < 0x20 || b >= 0x7F) s += HexByte(b);
    else s += static_cast<char>(b);
  }
  return s;
}

std::string RTFUnicodeEscape(char16_t unit) {
  const int32_t v = unit > 32767 ? static_cast<int32_t>(unit) - 65536 : unit;
  return "\\u" + Dec(v) + " ";
}

// ---- header ------------------------------------------------------------------

void WriteRTFHeader(TSingleVerse& out, const TSingleVerse& a, const TSingleVerse* b,
                    TRTFColorList& colors, const std::vector<std::string>* fontList,
                    std::string fontSpec, bool paper, bool map) {
  const std::string lang = Dec(GetUserUILanguage());
  // One default language, the user's: a second one of 67699721 (two
  // language ids packed into one number) names no language at all.
  out.AppendString("{\\rtf1\\ansi\\deflang" + lang + "\\fbidis\\ansicpg1252\\deff0\r");
  const bool unicode = IsUnicodeMode(a);
  const bool defaultMode = DefaultFontMode(a, map);
  if (defaultMode) fontSpec = GetStrSetting(kSettingUnicodeExportDefaultFont);
  const int32_t n = FontNumberOf(fontSpec);
  out.AppendString("\\deff" + Dec(n) + "{\\fonttbl\r");
  if (defaultMode) out.AppendString("{\\f" + Dec(n) + " " + EscapeRTFText(fontSpec, false) + ";}\r");
  const TExportScriptFonts f = GetExportScriptFonts();
  if (unicode && map && f.useForExport) {
    for (const std::string* spec : {&f.greek, &f.hebrew, &f.syriac, &f.arabic, &f.uncial}) {
      out.AppendString("{\\f" + Dec(FontNumberOf(*spec)) + " " + EscapeRTFText(FamilyOf(*spec), false) +
                       ";}\r");
    }
  }
  auto entry = [&](const std::string& spec) {
    out.AppendString("{\\f" + Dec(FontNumberOf(spec)) + "\\fcharset0 " +
                     EscapeRTFText(FamilyOf(spec), false) + ";}\r");
  };
  if (fontList != nullptr) {
    for (const std::string& spec : *fontList) entry(spec);
  } else if (!defaultMode) {
    // Legacy bytes keep their own font in the body, so the table names it.
    const std::unique_ptr<TExportFontArray> table = BuildExportFontTable(a);
    for (const TSingleVerse* v : {&a, b}) {
      if (v == nullptr) continue;
      for (const auto& run : v->fStyleInfo)
        entry(unicode ? MappedFont(*table, run->stFontName) : run->stFontName);
    }
  }
  out.AppendString("}\r{\\colortbl;");
  if (GetBoolSetting(kSettingUnicodeExportUseDefaultFontColor)) {
    RGBColor c;
    GetColorCodeRGB(static_cast<int32_t>(GetIntSetting(kSettingUnicodeExportDefaultFontColor)), c);
    AddColor(out, colors, c);
  }
  for (const TSingleVerse* v : {&a, b}) {
    if (v == nullptr) continue;
    for (const auto& run : v->fStyleInfo) AddColor(out, colors, run->stColor);
  }
  out.AppendString("}\r");
  if (!a.fRTFHeaderText.empty()) out.AppendString(a.fRTFHeaderText + "}\r");
  if (paper) {
    out.AppendString(
        "\\paperw12240 \\paperh15840 \\gutter0 \\pgnstart1 \\margt720 \\margb720 \\margl1440 "
        "\\margr1440\\sb0 \\sa0 \\li720 \\ri0 \\fi0 \\ql \\pard \r");
  }
  if (a.fIsInterlinear) return;
  out.AppendString(a.fIsRightToLeft ? "\\pard\\rtlpar\\qr\\uc1\\lang1037 "
                                    : "\\pard\\ltrpar\\uc1\\lang" + lang + " ");
}

// ---- body ----------------------------------------------------------------------

void WriteRTFBody(TSingleVerse& out, TSingleVerse& v, const TInterlinearRTFInfo* table,
                  bool& mixed, bool map, TRTFColorList& colors) {
  const bool unicode = IsUnicodeMode(v);
  if (unicode) SplitRunsByScript(v);
  const int32_t end = unicode ? v.fNumUnicode : v.fNumChars;
  const bool fixedColour =
      unicode && map && GetBoolSetting(kSettingUnicodeExportUseDefaultFontColor);
  RGBColor fixed;
  if (fixedColour)
    GetColorCodeRGB(static_cast<int32_t>(GetIntSetting(kSettingUnicodeExportDefaultFontColor)), fixed);

  auto runStart = [&](int32_t r) -> int32_t {
    if (r == 1) return 0;
    if (unicode) {
      return r - 1 < static_cast<int32_t>(v.fRunUnicodeStarts.size())
                 ? v.fRunUnicodeStarts[static_cast<size_t>(r - 1)]
                 : INT_MAX;
    }
    return r <= v.RunCount() ? v.Run(r)->stStartChar : INT_MAX;
  };
  auto breakCode = [&](int32_t r) -> int16_t {
    if (!v.fHasRunBreaks && v.fRunBreaks.empty()) return 2;
    return r >= 1 && r <= static_cast<int32_t>(v.fRunBreaks.size()) ? v.fRunBreaks[static_cast<size_t>(r - 1)]
                                                                     : 2;
  };
  auto at = [](const std::vector<int32_t>& list, size_t i) {
    return i < list.size() ? list[i] : INT_MAX;
  };
  const std::vector<TLinkRange>& links = unicode ? v.fLinkUnicodeRanges : v.fLinkRanges;
  // In Unicode mode the footnotes' places are in UTF-16 units, as the text is.
  const bool unicodeNotes = unicode && v.fFootnoteUnicodeStarts.size() == v.fFootnoteStarts.size() &&
                            v.fFootnoteUnicodeEnds.size() == v.fFootnoteEnds.size();
  const std::vector<int32_t>& noteStarts = unicodeNotes ? v.fFootnoteUnicodeStarts : v.fFootnoteStarts;
  const std::vector<int32_t>& noteEnds = unicodeNotes ? v.fFootnoteUnicodeEnds : v.fFootnoteEnds;

  // Event streams.
  int32_t run = 1;
  int32_t nextRunEvent = v.RunCount() > 1 ? runStart(2) : INT_MAX;
  size_t footnote = 0;
  bool footnoteOpen = false;
  int32_t footnoteEvent = at(noteStarts, 0);
  size_t insert = 0;
  int32_t row = 1;
  std::vector<int32_t> rowStarts;
  if (table != nullptr) {
    rowStarts.push_back(0);
    for (int32_t p = 1; p < end; ++p) {
      const bool prevReturn = unicode ? v.fUnicode[static_cast<size_t>(p - 1)] == 13
                                      : v.fChars[static_cast<size_t>(p - 1)] == '\r';
      const bool here = unicode ? v.fUnicode[static_cast<size_t>(p)] == 13
                                : v.fChars[static_cast<size_t>(p)] == '\r';
      if (prevReturn && !here) rowStarts.push_back(p);
    }
    const bool endsInReturn = end > 0 && (unicode ? v.fUnicode[static_cast<size_t>(end - 1)] == 13
                                                  : v.fChars[static_cast<size_t>(end - 1)] == '\r');
    if (endsInReturn) rowStarts.push_back(end);
  }
  size_t rowIndex = 0;
  size_t link = 0;
  bool linkOpen = false;
  int32_t linkEvent = links.empty() ? INT_MAX : links[0].first;

  TStyleInfoRec defaultRun;
  const TStyleInfoRec& firstRun = v.RunCount() > 0 ? *v.Run(1) : defaultRun;
  TBodyState st;
  std::string s;
  int32_t position = 0;
  while (position < end) {
    int32_t next = std::min({nextRunEvent, footnoteEvent, at(v.fRTFInsertPositions, insert),
                             rowIndex < rowStarts.size() ? rowStarts[rowIndex] : INT_MAX, linkEvent});
    // Events left behind (unsorted lists) happen at the position.
    next = std::max(std::min(next, end), position);
    bool fired = false;
    const TStyleInfoRec& cur = v.RunCount() > 0 ? *v.Run(run) : defaultRun;
    if (position < next) {
      const std::string font = ExportFontForRun(v, cur, runStart(run), map);
      const RGBColor color = fixedColour ? fixed : cur.stColor;
      if (cur.stRev != firstRun.stRev) mixed = true;
      WriteRunHeader(s, v, colors, font, color, table != nullptr, cur, breakCode(run), st);
      if (unicode) WriteUnicode(s, v, position, next, table != nullptr, st);
      else WriteBytes(s, v, position, next, table != nullptr, st);
      if (table == nullptr) {
        if (footnoteOpen && footnoteEvent == next) {
          s += "}";
          footnoteOpen = false;
          footnoteEvent = at(noteStarts, ++footnote);
        }
        s += "}\r";
        if (next == v.fParaEndPos) s += "\\pard";
      }
    }
    if (footnoteEvent <= next) {
      fired = true;
      if (!footnoteOpen) {
        footnoteEvent = at(noteEnds, footnote);
        s += "\\super \\chftn{\\footnote\\ftnalt {\\pard\\plain\\super \\chftn }";
        footnoteOpen = true;
      } else {
        s += "}";
        footnoteOpen = false;
        footnoteEvent = at(noteStarts, ++footnote);
      }
    }
    while (at(v.fRTFInsertPositions, insert) <= next && insert < v.fRTFInserts.size()) {
      s += v.fRTFInserts[insert++];
      fired = true;
    }
    if (rowIndex < rowStarts.size() && rowStarts[rowIndex] <= next) {
      fired = true;
      WriteRowDefinition(s, v, *table, row++);
      st.cell = 0;
      ++rowIndex;
    }
    if (linkEvent <= next) {
      fired = true;
      const TLinkRange& l = links[link];
      if (!linkOpen && next <= l.last) {
        const std::string& target = link < v.fLinkTargets.size() ? v.fLinkTargets[link] : std::string();
        s += "{\\field{\\*\\fldinst{HYPERLINK \"" + EscapeRTFText(target, true) + "\"}}{\\fldrslt ";
        linkOpen = true;
        linkEvent = l.last + 1;
      } else {
        s += "}}";
        linkOpen = false;
        ++link;
        linkEvent = link < links.size() ? links[link].first : INT_MAX;
      }
    }
    while (nextRunEvent <= next) {
      fired = true;
      ++run;
      nextRunEvent = run < v.RunCount() ? runStart(run + 1) : INT_MAX;
    }
    if (next == position && !fired) break;
    position = next;
  }
  // A field or footnote still open at the end would leave the groups unbalanced.
  if (linkOpen) s += "}}";
  if (footnoteOpen) s += "}";
  out.AppendString(s);
}

void WriteRTFFootnoteVerse(TSingleVerse& out, TSingleVerse& fragment, TRTFColorList& colors,
                           bool endnote, bool map) {
  out.AppendString(endnote ? "\\super \\chftn{\\footnote\\ftnalt {\\pard\\plain\\super \\chftn }"
                           : "\\super \\chftn{\\footnote {\\pard\\plain\\super \\chftn }");
  bool mixed = false;
  WriteRTFBody(out, fragment, nullptr, mixed, map, colors);
  out.AppendString("}");
}

void BuildRTF(TSingleVerse& a, TSingleVerse* b, bool map, bool& empty,
              std::unique_ptr<TSingleVerse>& out, const std::vector<std::string>* fontList,
              const std::string& fontSpec, bool paper) {
  TRTFColorList colors;
  out = std::make_unique<TSingleVerse>();
  out->fIsRightToLeft = a.fIsRightToLeft;
  empty = a.RunCount() == 0 && (b == nullptr || b->RunCount() == 0);
  if (empty) return;
  WriteRTFHeader(*out, a, b, colors, fontList, fontSpec, paper, map);
  bool mixed = false;
  WriteRTFBody(*out, a, nullptr, mixed, map, colors);
  if (b != nullptr && b->fNumChars > 0) WriteRTFFootnoteVerse(*out, *b, colors, false, map);
  out->AppendString(mixed ? "\\par}" : "}");
}

void BuildInterlinearRTF(TSingleVerse& fragment, std::unique_ptr<TSingleVerse>& out,
                         const std::string& fontSpec) {
  TRTFColorList colors;
  out = std::make_unique<TSingleVerse>();
  out->fIsRightToLeft = fragment.fIsRightToLeft;
  WriteRTFHeader(*out, fragment, nullptr, colors, nullptr, fontSpec, false, true);
  bool mixed = false;
  WriteRTFBody(*out, fragment, fragment.fInterlinearInfo.get(), mixed, true, colors);
  out->AppendString("\\row\\pard\\par}");
}
