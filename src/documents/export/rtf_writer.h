#pragma once
// The RTF writer: a styled verse fragment (and an optional second fragment
// that becomes its footnote) as Rich Text Format, legacy bytes escaped in
// Windows-1252 or Unicode text as \u escapes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"

class TSingleVerse;

// The export fonts of the five Unicode scripts and whether the appearance
// settings ask for them ("useForExport" present and true). The application
// answers from its appearance settings; without it every script takes the
// export default font and "useForExport" counts as absent.
struct TExportScriptFonts {
  bool useForExport = false;
  std::string greek, hebrew, syriac, arabic, uncial;
};
using TExportScriptFontsHook = void (*)(TExportScriptFonts& fonts);
extern TExportScriptFontsHook gExportScriptFontsHook;
TExportScriptFonts GetExportScriptFonts();

// Column widths (points) of an interlinear table, row by row (1-based).
class TInterlinearRTFInfo : public TObj {
 public:
  TInterlinearRTFInfo();
  std::string ClassName() const override { return "TInterlinearRTFInfo"; }
  void Reset();
  std::unique_ptr<TInterlinearRTFInfo> Clone() const;
  // -1 when the row does not exist, 0 for a column beyond the row.
  int32_t GetCellWidth(int32_t row, int32_t column) const;
  void SetCellWidth(int32_t row, int32_t column, int32_t width);

  int32_t fCellGap = 6;
  std::vector<std::vector<int16_t>> fRows;
  std::string fGreekFont, fHebrewFont, fSyriacFont, fArabicFont, fUncialFont;
};

// Pairs of a legacy font name and its export font specification.
class TExportFontArray : public TObj {
 public:
  int32_t PairCount() const { return static_cast<int32_t>(fPairs.size()); }
  void AddPair(const std::string& legacy, const std::string& exportFont) {
    fPairs.emplace_back(legacy, exportFont);
  }
  // 1-based; false outside the pairs.
  bool GetPair(int32_t n, std::string& legacy, std::string& exportFont) const;
  std::vector<std::pair<std::string, std::string>> fPairs;
};

std::unique_ptr<TExportFontArray> BuildExportFontTable(const TSingleVerse& fragment);

// Colours of a colour table, in the order of first use (index + 1 = \cf).
struct TRTFColorList {
  std::vector<uint16_t> values;  // red, green, blue per colour
  int32_t IndexOf(uint16_t r, uint16_t g, uint16_t b) const;
};

// Makes a new output fragment; empty when neither fragment has a run (then
// nothing is written and out holds no bytes).
void BuildRTF(TSingleVerse& fragment, TSingleVerse* second, bool mapFonts, bool& empty,
              std::unique_ptr<TSingleVerse>& out, const std::vector<std::string>* fontList,
              const std::string& fontSpec, bool paper);
void WriteRTFHeader(TSingleVerse& out, const TSingleVerse& fragment, const TSingleVerse* second,
                    TRTFColorList& colors, const std::vector<std::string>* fontList,
                    std::string fontSpec, bool paper, bool mapFonts);
void WriteRTFBody(TSingleVerse& out, TSingleVerse& fragment, const TInterlinearRTFInfo* table,
                  bool& mixed, bool mapFonts, TRTFColorList& colors);
void WriteRTFFootnoteVerse(TSingleVerse& out, TSingleVerse& fragment, TRTFColorList& colors,
                           bool endnote, bool mapFonts);
void BuildInterlinearRTF(TSingleVerse& fragment, std::unique_ptr<TSingleVerse>& out,
                         const std::string& fontSpec);

// Helpers shared with the other writers.
// The text with RTF's special characters escaped (\ { } and ; as hex, bytes
// outside printable ASCII as \'hh, quotes as %22 so a field target cannot end
// early).
std::string EscapeRTFText(const std::string& bytes, bool inQuotes);
// \u with the signed 16-bit value RTF readers expect, and a blank.
std::string RTFUnicodeEscape(char16_t unit);
