#include "platform/render.h"

#include <algorithm>

#include "foundation/text_convert.h"
#include "platform/font_cache.h"
#include "platform/system_font.h"

TSystemFonts gSystemFonts;

TRenderState::TRenderState() { GetLatoFontSpec(fFontName); }

TRenderState::TRenderState(const TRenderState& source, int)
    : fPenColor(source.fPenColor),
      fFillColor(source.fFillColor),
      fTextColor(source.fTextColor),
      fBackColor(source.fBackColor),
      fFontName(source.fFontName),
      fFontSize(source.fFontSize),
      fFontStyle(source.fFontStyle),
      fPenSize(source.fPenSize),
      fPenOpacity(source.fPenOpacity),
      fFillOpacity(source.fFillOpacity),
      fSavedDC(source.fSavedDC),
      fCachedFont(source.fCachedFont),
      fClipRect(source.fClipRect) {}

TRenderState::~TRenderState() = default;

std::string MapFontName(const std::string& name) {
  if (name.empty() || name == "Geneva" || name == "Helevetica" || name == "Palatino") {
    std::string spec;
    GetLatoFontSpec(spec);
    return spec;
  }
  return name;
}

void FontNameToSpec(const std::string& name, std::string& spec) {
  spec = name;
  if (name.find("PS-") != std::string::npos || name.find("PSMT") != std::string::npos) return;
  TFontBackend* backend = GetFontBackend();
  if (backend == nullptr) return;
  std::string face = name.substr(0, std::min<size_t>(name.size(), 31));
  // The longest installed family that the name starts with, followed by a blank.
  std::string best;
  for (const std::string& family : backend->FamilyNames(true)) {
    if (face.size() > family.size() + 1 && face.compare(0, family.size(), family) == 0 &&
        face[family.size()] == ' ' && family.size() > best.size()) {
      best = family;
    }
  }
  if (best.empty()) return;
  MakeFontSpec(best, face.substr(best.size() + 1), spec);
}

namespace {

bool IsWellFormedUTF8(std::string_view bytes) {
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n) {
    uint8_t c = uint8_t(bytes[i]);
    size_t extra;
    uint32_t cp;
    if (c < 0x80) {
      i++;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= n) return false;
    for (size_t k = 1; k <= extra; k++) {
      uint8_t d = uint8_t(bytes[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

}  // namespace

std::u16string DecodeRenderBytes(std::string_view bytes, bool nonMacRoman) {
  if (nonMacRoman && IsWellFormedUTF8(bytes)) return AnsiToUStr(bytes);
  return MacRomanToUStr(bytes);
}

std::string EncodeRenderBytes(const std::u16string& text, std::string_view original,
                              bool nonMacRoman) {
  if (nonMacRoman && IsWellFormedUTF8(original)) return UStrToAnsi(text);
  return UStrToMacRoman(text);
}

bool IsRightToLeftForOutline(const std::u16string& text) {
  if (text.empty()) return false;
  char16_t last = text.back();
  return (last >= 0x0590 && last <= 0x074F) || last == 0x25E6 || (last >= 0xFB20 && last <= 0xFDFF);
}

void InitSystemFonts() {
  std::string spec;
  GetSystemFontName(spec);
  TFontCache& cache = GetFontCache();
  gSystemFonts.small = cache.GetFont(spec, 0, 11);
  gSystemFonts.smallBold = cache.GetFont(spec, kFontStyleBold, 11);
  gSystemFonts.large = cache.GetFont(spec, 0, 13);
  gSystemFonts.largeBold = cache.GetFont(spec, kFontStyleBold, 13);
  gSystemFonts.tiny = cache.GetFont(spec, 0, 7);
  gSystemFonts.tinyBold = cache.GetFont(spec, kFontStyleBold, 7);
}

void RenderIdle() {}
