#pragma once
// Reading RTF into the program's styled text: UTF-16 characters with
// TStyleInfoRec runs (byte offsets, two per character), either for the whole
// content with its hyperlinks or paragraph by paragraph with alignment,
// numbering and list level.
//
// TRTFDocument is the program's own RTF reader. It holds what a rich-text
// editor would: the text (a paragraph ends with CR, a line break inside one is
// U+000B), a character format per character and a format per paragraph.
// Numbered paragraphs start with their label followed by U+000B; a hyperlink
// field is its instruction HYPERLINK "target" (hidden, linked) followed by its
// display text (linked); bare URLs in the text are marked as links. RTF is
// outside input: nesting is bounded, numbers are clamped and never size an
// allocation, and damaged or cut-off input reads as far as it goes.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/rgb_color.h"

class TByteBuffer;
class TCharArray;
class TLongIntArray;
class TNativeWindow;
class TStyleInfoArray;
class TStyleInfoRec;
class TUStrArray;

// Groups nested deeper than this are skipped with their content.
constexpr int32_t kRTFMaxGroupDepth = 200;
// The most characters a document holds (the rest of the input is dropped).
constexpr int32_t kRTFMaxTextLength = 5000000;

// Paragraph alignment as the editor reports it.
constexpr int32_t kParaAlignLeft = 1;
constexpr int32_t kParaAlignRight = 2;
constexpr int32_t kParaAlignCenter = 3;
constexpr int32_t kParaAlignJustify = 4;

// Numbering kinds of a paragraph (0 none).
constexpr uint16_t kParaNumberBullet = 1;
constexpr uint16_t kParaNumberArabic = 2;
constexpr uint16_t kParaNumberLowerLetter = 3;
constexpr uint16_t kParaNumberUpperLetter = 4;
constexpr uint16_t kParaNumberLowerRoman = 5;
constexpr uint16_t kParaNumberUpperRoman = 6;

struct TRTFCharFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool superscript = false;
  bool subscript = false;
  bool smallCaps = false;
  bool hidden = false;  // the instruction of a hyperlink
  bool link = false;
  std::u16string fontName;
  int32_t halfPoints = 24;
  bool autoColor = true;
  TColorRef color = 0;
  int32_t yOffset = 0;  // twips, up positive

  bool operator==(const TRTFCharFormat& other) const;
};

struct TRTFParaFormat {
  int32_t alignment = kParaAlignLeft;
  uint16_t numbering = 0;
  int32_t startIndent = 0;  // twips, first line
};

class TRTFDocument : public TObj {
 public:
  std::string ClassName() const override { return "TRTFDocument"; }

  // Reads RTF bytes; false (and an empty document) when they do not begin
  // with "{\rtf".
  bool Load(const std::string& rtf);
  void Clear();

  const std::u16string& Text() const { return fText; }
  int32_t Length() const { return static_cast<int32_t>(fText.size()); }
  // The format of the character at pos (the last one past the end; the
  // default format for an empty document).
  const TRTFCharFormat& FormatAt(int32_t pos) const;
  // The format of the paragraph holding pos.
  TRTFParaFormat ParaFormatAt(int32_t pos) const;
  int32_t ParagraphRecordCount() const { return static_cast<int32_t>(fParas.size()); }

 private:
  friend class TRTFBuilder;
  int32_t FormatIndex(const TRTFCharFormat& format);

  std::u16string fText;
  std::vector<int32_t> fCharFormat;  // palette index per character
  std::vector<TRTFCharFormat> fPalette;
  std::vector<int32_t> fParaStart;   // first character of each paragraph record
  std::vector<TRTFParaFormat> fParas;
};

// Reads RTF through the document, with the calls and answers of a rich-text
// editor's reader.
class TRTFParaParser : public TObj {
 public:
  TRTFParaParser();
  ~TRTFParaParser() override;
  std::string ClassName() const override { return "TRTFParaParser"; }

  // Frees what the parser holds; it is not used afterwards.
  void Release();

  // Index 4 or 5 only: the clipboard's RTF of that format.
  bool LoadFromClipboard(TNativeWindow* window, int16_t formatIndex, std::u16string& text);
  bool LoadFromBytes(const TByteBuffer* buffer, std::u16string& text);
  // The text as last read (numbered paragraphs: label, U+000B, item).
  int32_t ReadText(std::u16string& block);

  // Whole content: UTF-16 text (numbered paragraphs read label, tab, item;
  // CR LF becomes CR; hyperlink instructions never stay in it), runs, and,
  // when both link arrays are given, each link's target (or text) with the
  // byte range of its display text.
  bool ConvertAll(TCharArray* chars, TStyleInfoArray* runs, bool& nonEmpty, TLongIntArray* linkRanges,
                  TUStrArray* linkTexts);

  // Paragraph access, in this order.
  void BuildListLevels(int32_t baseLevel);
  void BuildParagraphStarts();
  int32_t GetParagraphCount() const;
  int32_t GetParagraph(int32_t index, int32_t& alignment, int32_t& numbering, int32_t& level);
  int32_t GetParagraphRuns(int32_t index, TStyleInfoArray* runs, TCharArray* chars, bool itemPart);

  // Inner steps, open for tests.
  int32_t ParagraphLength(int32_t from) const;
  // The paragraph format at start; start becomes the paragraph's length.
  TRTFParaFormat GetParaFormat(int32_t index, int32_t& start) const;
  // At a link starting at a, adds its start, instruction end and end, and
  // moves a to its end.
  void ScanLinkAt(int32_t& a, TLongIntArray* positions) const;

  const std::u16string& ItemText() const { return fItemText; }
  const std::u16string& ListText() const { return fListText; }
  bool InList() const { return fInList; }
  TRTFDocument* Document() { return fDocument; }

 private:
  TRTFDocument* fDocument = nullptr;  // the parsed content; nil after Release
  bool fLoaded = false;
  bool fInList = false;
  bool fHasTextBlock = false;
  std::u16string fTextBlock;
  std::u16string fItemText;
  std::u16string fListText;
  TLongIntArray* fListLevels = nullptr;
  TLongIntArray* fParaStarts = nullptr;
  int32_t fTextLength = 0;
};

// Appends a run when any shown attribute of the character at pos differs from
// the current run (which then takes them). True on failure (pos outside).
bool AddRunFromCharFormat(const TRTFDocument& document, int32_t pos, int32_t byteStart,
                          TStyleInfoRec& current, TStyleInfoArray* runs);
// Appends one run for a format range starting at pos. True on failure.
bool AddRunFromTextFont(const TRTFDocument& document, int32_t pos, int32_t byteStart,
                        TStyleInfoArray* runs);
// Runs starting after byte 2 * position move by 2 * delta (not below 0); with
// a negative delta, runs overtaken by their successor are removed and freed.
void ShiftRunsAfter(int32_t position, int32_t delta, TStyleInfoArray* runs);
// Every CR LF becomes CR, the runs after it moving back one character.
void ConvertRunTextLineEnds(TStyleInfoArray* runs, std::u16string& text);

// The clipboard's RTF (index 5: without objects) as text and runs; true when
// the text is not empty.
bool GetStyledTextFromClipboardOK(TNativeWindow* window, TCharArray* chars, TStyleInfoArray* runs,
                                  int16_t formatIndex);
// RTF bytes as text, runs and links (the link arrays may be nil).
void ConvertRTFBytes(const TByteBuffer* buffer, TCharArray* chars, TStyleInfoArray* runs,
                     TLongIntArray* linkRanges, TUStrArray* linkTexts);

// The font specification of a face name (unchanged when it already is one or
// the family is not installed).
void RTFFaceNameToFontSpec(const std::string& faceName, std::string& spec);
// A point size snapped onto the size ladder (the first step not below it).
int16_t SnapPointSizeToLadder(int32_t points);
