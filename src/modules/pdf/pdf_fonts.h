#pragma once
// Fonts of PDF pages: names and styles, widths, encodings and ToUnicode maps,
// with glyph names and standard-font widths from the shipped table "pdfDB.bin".

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"

class TPDFArray;
class TPDFDict;
class TPDFStream;
class TProtoPDFManager;

class TPDFToUnicodeMap : public TObj {
 public:
  TPDFToUnicodeMap() = default;
  explicit TPDFToUnicodeMap(TPDFStream* stream);
  std::string ClassName() const override { return "TPDFToUnicodeMap"; }
  std::u16string ToUString(const std::u16string& prefix) const override;

  // length is 1 or 2 bytes.
  void AddMapping(int32_t length, uint32_t code, const std::string& text);
  bool Lookup(int32_t length, uint32_t code, std::string& text) const;
  bool InCodeSpace(int32_t length, uint32_t code) const;

  std::vector<std::pair<uint32_t, uint32_t>> fRanges[2];
  std::map<uint32_t, std::string> fCodes[2];
  std::string fRawStr;
};

class TPDFFontAttributes : public TObj {
 public:
  explicit TPDFFontAttributes(TPDFDict* font);
  std::string ClassName() const override { return "TPDFFontAttributes"; }

  // Text of the code at s[i] of a literal string; i moves past a second byte
  // that the map consumed.
  void LiteralCodeText(const std::string& s, size_t& i, std::string& text, uint32_t& code) const;
  // The same for a hexadecimal string (only with a map).
  void HexCodeText(const std::string& s, size_t& i, std::string& text, uint32_t& code) const;
  double CodeWidth(uint32_t code) const;
  // The advance of a code in thousandths: CodeWidth, else the font's
  // Widths entry (simple fonts list their widths only there).
  double GlyphWidth(uint32_t code) const;
  bool IsComposite() const { return fIsComposite; }

  std::string fFontName;
  int16_t fAscent = 0;
  int16_t fScriptCode = 0;
  int64_t fFirstChar = 0;
  int64_t fDefaultWidth = 0;
  std::vector<std::string> fEncoding;
  TPDFArray* fWidths = nullptr;  // not owned
  std::unique_ptr<TPDFToUnicodeMap> fToUnicode;
  std::vector<uint32_t> fCIDCodes;
  std::vector<float> fCIDWidths;
  bool fIsBold = false;
  bool fIsItalic = false;
  bool fIsComposite = false;
};

// Made once per font dictionary and kept inside it; nil when the page has no
// font of that name.
TPDFFontAttributes* GetFontAttributes(TProtoPDFManager* extractor, const std::string& name);
std::vector<std::string> BuildEncodingTable(const std::string& name, TPDFArray* differences);

// The glyph-name table, loaded on first use; nil when the file is missing.
TPDFDict* LoadGlyphNameTable();
void FreeGlyphNameTable();
// Tests point the table at a file of their own; empty restores the default.
void SetGlyphNameTablePath(const std::string& path);
