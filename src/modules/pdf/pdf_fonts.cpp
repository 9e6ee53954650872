#include "modules/pdf/pdf_fonts.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <cstdlib>

#include "foundation/data_folders.h"
#include "foundation/text_convert.h"
#include "modules/pdf/pdf_manager.h"
#include "modules/pdf/pdf_objects.h"
#include "modules/pdf/pdf_reader.h"

namespace {

std::unique_ptr<TPDFDict> gGlyphTable;
bool gGlyphTableTried = false;
std::string gGlyphTablePath;

constexpr int64_t kMaxGlyphTableBytes = 8 * 1024 * 1024;

std::string CodePointText(uint32_t code) {
  std::u16string u;
  AppendCodePointToUStr(static_cast<char32_t>(code), u);
  return UStrToAnsi(u);
}

bool EqualNoCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != 0; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return i == a.size() && b[i] == 0;
}

bool UnicodeNameText(const std::string& glyph, std::string& text) {
  TPDFDict* table = LoadGlyphNameTable();
  TPDFDict* names = nullptr;
  TPDFObj* hex = nullptr;
  if (table == nullptr || !table->GetDict("kUnicodeNames", names) || !names->GetOfKind(kPDFHexStr, glyph, hex)) {
    return false;
  }
  text = static_cast<TPDFHexStr*>(hex)->GetStr();
  return true;
}

// A glyph name of the table, or one that spells its code point ("uni05D0",
// "u1F00"), as fonts made from Unicode sources name their glyphs.
bool GlyphText(const std::string& glyph, std::string& text) {
  if (UnicodeNameText(glyph, text)) return true;
  size_t digits = 0;
  if (glyph.size() == 7 && glyph.compare(0, 3, "uni") == 0) digits = 3;
  else if (glyph.size() >= 5 && glyph.size() <= 7 && glyph[0] == 'u') digits = 1;
  if (digits == 0) return false;
  uint32_t code = 0;
  for (size_t i = digits; i < glyph.size(); ++i) {
    const char c = glyph[i];
    const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (v < 0) return false;
    code = code * 16 + static_cast<uint32_t>(v);
  }
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  text = CodePointText(code);
  return true;
}

void ApplyDifferences(std::vector<std::string>& table, TPDFArray* differences) {
  if (differences == nullptr) return;
  int64_t code = -1;
  for (int32_t i = 1; i <= differences->Count(); ++i) {
    int64_t v = 0;
    std::string glyph, text;
    if (differences->GetInt64(i, v)) {
      code = v;
    } else if (differences->GetName(i, glyph)) {
      if (code >= 0 && code <= 0xFFFF && GlyphText(glyph, text)) {
        if (static_cast<size_t>(code) >= table.size()) table.resize(static_cast<size_t>(code) + 1);
        table[static_cast<size_t>(code)] = text;
      }
      if (code >= 0) ++code;
    }
  }
}

// The encoding written in the clear-text part of an embedded Type 1 font
// program ("/Encoding 256 array ... dup 65 /A put ... readonly def"). Empty
// when there is none or it names the standard encoding.
std::vector<std::string> BuiltInEncoding(TPDFDict* descriptor) {
  std::vector<std::string> table;
  TPDFStream* program = nullptr;
  if (descriptor == nullptr || !descriptor->GetStream("FontFile", program)) return table;
  std::string text = program->GetDecodedText();
  const size_t eexec = text.find("eexec");
  if (eexec != std::string::npos) text.resize(eexec);
  const size_t at = text.find("/Encoding");
  if (at == std::string::npos) return table;
  std::istringstream in(text.substr(at + 9));
  std::vector<std::string> tokens;
  for (std::string token; in >> token && token != "def";) {
    tokens.push_back(token);
    if (tokens.size() == 1 && token == "StandardEncoding") return table;
  }
  for (size_t i = 0; i + 3 < tokens.size(); ++i) {
    if (tokens[i] != "dup" || tokens[i + 2].size() < 2 || tokens[i + 2][0] != '/' || tokens[i + 3] != "put") continue;
    char* end = nullptr;
    const long code = std::strtol(tokens[i + 1].c_str(), &end, 10);
    std::string glyphText;
    if (end == nullptr || *end != 0 || code < 0 || code > 255 || !GlyphText(tokens[i + 2].substr(1), glyphText)) {
      continue;
    }
    if (table.empty()) table.resize(256);
    table[static_cast<size_t>(code)] = glyphText;
    i += 3;
  }
  return table;
}

}  // namespace

void SetGlyphNameTablePath(const std::string& path) {
  FreeGlyphNameTable();
  gGlyphTablePath = path;
}

TPDFDict* LoadGlyphNameTable() {
  if (gGlyphTableTried) return gGlyphTable.get();
  gGlyphTableTried = true;
  const std::string path = gGlyphTablePath.empty() ? GetResourcesFolderPath() + "pdfDB.bin" : gGlyphTablePath;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size <= 0 || size > kMaxGlyphTableBytes) return nullptr;
  in.seekg(0);
  std::string text(static_cast<size_t>(size), '\0');
  if (!in.read(text.data(), size)) return nullptr;
  if (text.compare(0, 2, "<<") != 0) return nullptr;
  int64_t pos = 1;
  std::unique_ptr<TPDFObj> obj(ParsePDFObject(text, pos));
  if (obj->GetKind() == kPDFDict) gGlyphTable.reset(static_cast<TPDFDict*>(obj.release()));
  return gGlyphTable.get();
}

void FreeGlyphNameTable() {
  gGlyphTable.reset();
  gGlyphTableTried = false;
}

std::vector<std::string> BuildEncodingTable(const std::string& name, TPDFArray* differences) {
  std::vector<std::string> table;
  TPDFDict* glyphs = LoadGlyphNameTable();
  TPDFDict* names = nullptr;
  TPDFArray* encoding = nullptr;
  if (glyphs == nullptr || !glyphs->GetDict("kUnicodeNames", names) || !glyphs->GetArray(name, encoding)) return table;
  // Entry 0 is code 0, which has no text.
  table.emplace_back();
  for (int32_t i = 1; i <= encoding->Count(); ++i) {
    std::string glyph, text;
    if (encoding->GetName(i, glyph) && UnicodeNameText(glyph, text)) table.push_back(text);
  }
  ApplyDifferences(table, differences);
  return table;
}

// ---- ToUnicode maps -----------------------------------------------------------------

void TPDFToUnicodeMap::AddMapping(int32_t length, uint32_t code, const std::string& text) {
  if (length != 1 && length != 2) return;
  fCodes[length - 1][code] = text;
}

bool TPDFToUnicodeMap::Lookup(int32_t length, uint32_t code, std::string& text) const {
  if (length != 1 && length != 2) return false;
  auto it = fCodes[length - 1].find(code);
  if (it == fCodes[length - 1].end()) return false;
  text = it->second;
  return true;
}

bool TPDFToUnicodeMap::InCodeSpace(int32_t length, uint32_t code) const {
  if (length != 1 && length != 2) return false;
  for (const auto& [lo, hi] : fRanges[length - 1]) {
    if (code >= lo && code <= hi) return true;
  }
  return false;
}

std::u16string TPDFToUnicodeMap::ToUString(const std::u16string& prefix) const {
  return prefix + u"fRawStr: " + AnsiToUStr(fRawStr);
}

TPDFToUnicodeMap::TPDFToUnicodeMap(TPDFStream* stream) {
  std::string text = stream->GetDecodedText();
  const size_t b = text.find("begincmap");
  const size_t e = text.rfind("endcmap");
  if (b != std::string::npos && e != std::string::npos && e >= b + 9) text = text.substr(b + 9, e - b - 9);
  fRawStr = text;
  std::string work = text;
  for (;;) {
    const size_t at = work.find(" begin");
    if (at == std::string::npos) break;
    work.erase(0, at + 1);
    size_t k = 0;
    while (k < work.size() && !IsPDFWhitespace(static_cast<uint8_t>(work[k]))) ++k;
    const std::string keyword = work.substr(0, k);
    while (k < work.size() && IsPDFWhitespace(static_cast<uint8_t>(work[k]))) ++k;
    work.erase(0, k);
    const char* endWord = nullptr;
    int section = 0;
    if (EqualNoCase(keyword, "begincodespacerange")) endWord = "endcodespacerange", section = 1;
    else if (EqualNoCase(keyword, "beginbfrange")) endWord = "endbfrange", section = 2;
    else if (EqualNoCase(keyword, "beginbfchar")) endWord = "endbfchar", section = 3;
    if (section == 0) continue;
    const size_t endAt = work.find(endWord);
    const std::string body = work.substr(0, endAt == std::string::npos ? work.size() : endAt);
    int64_t pos = 1;
    const auto limit = static_cast<int64_t>(body.size());
    while (true) {
      SkipPDFWhitespace(body, pos);
      if (pos > limit) break;
      std::unique_ptr<TPDFObj> a(ParsePDFObject(body, pos));
      if (a->GetKind() != kPDFHexStr) continue;
      auto* lo = static_cast<TPDFHexStr*>(a.get());
      const auto len = static_cast<int32_t>(lo->fBytes.size());
      if (section == 1) {
        std::unique_ptr<TPDFObj> hi(ParsePDFObject(body, pos));
        if ((len == 1 || len == 2) && hi->GetKind() == kPDFHexStr) {
          fRanges[len - 1].emplace_back(lo->GetCode(), static_cast<TPDFHexStr*>(hi.get())->GetCode());
        }
      } else if (section == 3) {
        std::unique_ptr<TPDFObj> dest(ParsePDFObject(body, pos));
        if ((len == 1 || len == 2) && dest->GetKind() == kPDFHexStr) {
          AddMapping(len, lo->GetCode(), static_cast<TPDFHexStr*>(dest.get())->GetStr());
        }
      } else {
        std::unique_ptr<TPDFObj> hiObj(ParsePDFObject(body, pos));
        std::unique_ptr<TPDFObj> dest(ParsePDFObject(body, pos));
        if ((len != 1 && len != 2) || hiObj->GetKind() != kPDFHexStr) continue;
        const uint32_t first = lo->GetCode();
        const uint32_t last = static_cast<TPDFHexStr*>(hiObj.get())->GetCode();
        if (dest->GetKind() == kPDFHexStr) {
          const std::u16string& u = static_cast<TPDFHexStr*>(dest.get())->GetUStr();
          if (u.empty() || u[0] == 0) continue;
          for (uint32_t c = first; c <= last; ++c) {
            AddMapping(len, c, UStrToAnsi(std::u16string(1, static_cast<char16_t>(u[0] + (c - first)))));
          }
        } else if (dest->GetKind() == kPDFArray) {
          auto* arr = static_cast<TPDFArray*>(dest.get());
          for (uint32_t c = first; c <= last; ++c) {
            TPDFObj* el = arr->GetRaw(static_cast<int32_t>(c - first + 1));
            if (el != nullptr && el->GetKind() == kPDFHexStr) AddMapping(len, c, static_cast<TPDFHexStr*>(el)->GetStr());
          }
        }
      }
    }
    if (endAt != std::string::npos) work.erase(0, endAt);
  }
}

// ---- font attributes ----------------------------------------------------------------

TPDFFontAttributes::TPDFFontAttributes(TPDFDict* font) {
  std::string base;
  if (font->GetName("BaseFont", base)) {
    if (base.size() >= 7 && base[6] == '+' &&
        std::all_of(base.begin(), base.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; })) {
      base.erase(0, 7);
    }
    fFontName = base;
    fScriptCode = 1;
  }
  fIsBold = fFontName.find("Bold") != std::string::npos;
  fIsItalic = fFontName.find("Italic") != std::string::npos || fFontName.find("Oblique") != std::string::npos;

  std::string subtype;
  font->GetName("Subtype", subtype);
  fIsComposite = subtype == "Type0";
  if (font->GetArray("Widths", fWidths)) {
    if (!font->GetInt64("FirstChar", fFirstChar)) fFirstChar = 32;
  } else if (subtype != "Type0") {
    fAscent = 629;
    fFirstChar = 32;
    std::string key = fFontName.find("Times") != std::string::npos       ? "Times"
                      : fFontName.find("Helvetica") != std::string::npos ? "Helvetica"
                                                                         : "Courier";
    if (fIsBold) key += "Bold";
    if (fIsItalic) key += "Italic";
    TPDFDict* table = LoadGlyphNameTable();
    if (table != nullptr) table->GetArray(key, fWidths);
  } else {
    fAscent = 629;
    fDefaultWidth = 1000;
    TPDFArray* descendants = nullptr;
    TPDFDict* cid = nullptr;
    if (font->GetArray("DescendantFonts", descendants) && descendants->GetDict(1, cid)) {
      if (!cid->GetInt64("DW", fDefaultWidth)) fDefaultWidth = 1000;
      TPDFDict* desc = nullptr;
      int32_t ascent = 0;
      if (cid->GetDict("FontDescriptor", desc) && desc->GetInt32("Ascent", ascent)) fAscent = static_cast<int16_t>(ascent);
      TPDFArray* w = nullptr;
      if (cid->GetArray("W", w) && w->Count() > 1) {
        int32_t i = 1;
        while (i <= w->Count()) {
          int64_t c1 = 0, c2 = 0;
          double width = 0;
          TPDFArray* list = nullptr;
          if (w->GetInt64(i, c1) && w->GetInt64(i + 1, c2) && w->GetDouble(i + 2, width)) {
            // A range comes from the file: no more codes than 16 bits hold.
            for (int64_t c = std::max<int64_t>(c1, 0); c <= c2 && c <= 0xFFFF; ++c) {
              fCIDCodes.push_back(static_cast<uint32_t>(c));
              fCIDWidths.push_back(static_cast<float>(width));
            }
            i += 3;
          } else if (w->GetInt64(i, c1) && w->GetArray(i + 1, list)) {
            for (int32_t k = 1; k <= list->Count() && c1 + k - 1 <= 0xFFFF; ++k) {
              double v = 0;
              if (!list->GetDouble(k, v)) v = static_cast<double>(fDefaultWidth);
              fCIDCodes.push_back(static_cast<uint32_t>(std::max<int64_t>(c1 + k - 1, 0)));
              fCIDWidths.push_back(static_cast<float>(v));
            }
            i += 2;
          } else {
            ++i;
          }
        }
      }
    }
  }
  TPDFDict* descriptor = nullptr;
  if (font->GetDict("FontDescriptor", descriptor)) {
    int32_t v = 0;
    if (fAscent == 0 && descriptor->GetInt32("Ascent", v)) fAscent = static_cast<int16_t>(v);
    TPDFArray* bbox = nullptr;
    int64_t y1 = 0, y2 = 0;
    if (fAscent == 0 && descriptor->GetArray("FontBBox", bbox) && bbox->GetInt64(2, y1) && bbox->GetInt64(4, y2)) {
      fAscent = static_cast<int16_t>(y2 - y1);
    }
    double weight = 0, angle = 0;
    if (!fIsBold && descriptor->GetDouble("FontWeight", weight) && weight > 699) fIsBold = true;
    if (!fIsItalic && descriptor->GetDouble("ItalicAngle", angle) && std::abs(angle) > 1) fIsItalic = true;
  }
  if (fAscent == 0) fAscent = 683;

  std::string encodingName = "StandardEncoding";
  TPDFArray* differences = nullptr;
  TPDFObj* enc = nullptr;
  bool baseGiven = false;
  if (font->Get("Encoding", enc)) {
    if (enc->GetKind() == kPDFName) {
      encodingName = static_cast<TPDFName*>(enc)->fName;
      baseGiven = true;
    } else if (enc->GetKind() == kPDFDict) {
      auto* d = static_cast<TPDFDict*>(enc);
      baseGiven = d->GetName("BaseEncoding", encodingName);
      if (!baseGiven) encodingName = "StandardEncoding";
      d->GetArray("Differences", differences);
    }
  }
  // Without a base encoding in the file, an embedded Type 1 program's own
  // encoding is the base (TeX fonts rely on it).
  std::vector<std::string> builtIn;
  if (!baseGiven && subtype != "Type0") builtIn = BuiltInEncoding(descriptor);
  if (!builtIn.empty()) {
    fEncoding = std::move(builtIn);
    ApplyDifferences(fEncoding, differences);
  } else {
    fEncoding = BuildEncodingTable(encodingName, differences);
  }
  TPDFStream* toUnicode = nullptr;
  if (font->GetStream("ToUnicode", toUnicode)) fToUnicode = std::make_unique<TPDFToUnicodeMap>(toUnicode);
}

void TPDFFontAttributes::LiteralCodeText(const std::string& s, size_t& i, std::string& text, uint32_t& code) const {
  const auto b = static_cast<uint8_t>(s[i]);
  code = b;
  text.clear();
  if (fToUnicode != nullptr) {
    if (fToUnicode->Lookup(1, b, text) || fToUnicode->Lookup(2, b, text)) return;
    if (i + 1 < s.size()) {
      const uint32_t pair = (b << 8) | static_cast<uint8_t>(s[i + 1]);
      if (fToUnicode->Lookup(2, pair, text)) {
        code = pair;
        ++i;
        return;
      }
    }
    text = CodePointText(b);
    return;
  }
  if (b != 0 && b < fEncoding.size()) text = fEncoding[b];
}

void TPDFFontAttributes::HexCodeText(const std::string& s, size_t& i, std::string& text, uint32_t& code) const {
  const auto b = static_cast<uint8_t>(s[i]);
  code = b;
  int32_t length = 1;
  if (!fToUnicode->InCodeSpace(1, b) && i + 1 < s.size()) {
    const uint32_t pair = (b << 8) | static_cast<uint8_t>(s[i + 1]);
    if (fToUnicode->InCodeSpace(2, pair)) {
      code = pair;
      length = 2;
      ++i;
    }
  }
  if (!fToUnicode->Lookup(length, code, text)) text = CodePointText(code);
}

double TPDFFontAttributes::GlyphWidth(uint32_t code) const {
  const double w = CodeWidth(code);
  double listed = 0;
  if (w == 0 && fWidths != nullptr && static_cast<int64_t>(code) >= fFirstChar &&
      static_cast<int64_t>(code) - fFirstChar < fWidths->Count() &&
      fWidths->GetDouble(static_cast<int32_t>(static_cast<int64_t>(code) - fFirstChar + 1), listed)) {
    return listed;
  }
  return w;
}

double TPDFFontAttributes::CodeWidth(uint32_t code) const {
  for (size_t k = 0; k < fCIDCodes.size(); ++k) {
    if (fCIDCodes[k] == code) return fCIDWidths[k];
  }
  return static_cast<double>(fDefaultWidth);
}

TPDFFontAttributes* GetFontAttributes(TProtoPDFManager* extractor, const std::string& name) {
  TPDFDict* font = nullptr;
  if (extractor == nullptr || extractor->fReader == nullptr || !extractor->fReader->GetPageFont(name, font)) {
    return nullptr;
  }
  if (font->fFontAttributes == nullptr) font->fFontAttributes = std::make_unique<TPDFFontAttributes>(font);
  return static_cast<TPDFFontAttributes*>(font->fFontAttributes.get());
}
