#pragma once
// Positioned glyph and image items gathered into lines and pages, and the
// geometry that finds words, running lines, headings and paragraphs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"

class TPDFTextItem : public TObj {
 public:
  TPDFTextItem(const std::string& text, bool isItalic, bool isBold, float height, float width, float bottom,
               float left, int16_t colorRef, int16_t fontSize);
  std::string ClassName() const override { return "TPDFTextItem"; }
  std::u16string ToUString(const std::u16string& prefix) const override;
  float Width() const { return right - left; }
  int32_t Face() const { return (isBold ? 1 : 0) + (isItalic ? 2 : 0); }

  std::string sText;
  float top = 0, bottom = 0, left = 0, right = 0;
  int32_t imageNum = 0;
  int16_t fontSize = 0;
  int16_t superScript = 0;
  int16_t colorRef = 1;
  int16_t smallCaps = 0;
  bool isBold = false;
  bool isItalic = false;
  bool isRightToLeft = false;
};

enum EPDFLineKind : int16_t {
  kLineUnknown = -32767,
  kLineParaStart = 0,
  kLineContinues = 1,
  kLinePageMarker = 2,
  kLineContents = 3,
  kLineCandidate = 4,
  kLineRunning = 5,
};

class TPDFTextLine : public TObj {
 public:
  explicit TPDFTextLine(TPDFTextItem* item);
  std::string ClassName() const override { return "TPDFTextLine"; }
  std::u16string ToUString(const std::u16string& prefix) const override;

  bool AddItem(TPDFTextItem* item, float tolerance);
  const std::string& GetText();
  void BuildText();
  uint8_t LastNonBlankByte();
  float Width() const { return fRight - fLeft; }
  void GetIndent(float& indent, float& firstWordWidth) const;
  // Frees items at either end whose text begins with a byte of the set.
  void StripItems(const std::string& set);
  int32_t ItemCount() const { return static_cast<int32_t>(fItems.size()); }
  TPDFTextItem* Item(int32_t i) const { return fItems[i - 1].get(); }

  float fTop = 0, fBottom = 0, fLeft = 0, fRight = 0;
  float fWordGap = 0;
  float fGapRatio = 0;
  int16_t fImageCount = 0;
  int16_t fAlignment = -32767;
  int16_t fLineKind = kLineUnknown;
  std::string fLineText;
  bool fTextBuilt = false;
  // Right-to-left runs are in reading order and word blanks placed.
  bool fReordered = false;
  std::vector<std::unique_ptr<TPDFTextItem>> fItems;
  bool fIsHeading = false;
};

class TPDFPage : public TObj {
 public:
  explicit TPDFPage(int32_t pageNum);
  std::string ClassName() const override { return "TPDFPage"; }
  std::u16string ToUString(const std::u16string& prefix) const override;

  void SetBox(float right, float left, float bottom, float top);
  void AddItem(TPDFTextItem* item);
  void AddImageItem(TPDFTextItem* item) { fImageItems.emplace_back(item); }
  // Adds a mark's text to the glyph of the last line it stands over; false
  // when there is none.
  bool AttachMark(TPDFTextItem& mark);
  void ReleaseHeldMarks();
  void Finish();
  void RemoveRunningLines(const std::vector<std::string>& keys);
  void AddPageMarker(int32_t offset);
  void MarkTocHeadings(std::vector<std::string>& titles, std::vector<std::string>& pageNumbers);
  void MergeImages();
  void FormParagraphs();
  bool IsNewParagraph(TPDFTextLine& p, TPDFTextLine& line, float rightEdge);
  int32_t LineCount() const { return static_cast<int32_t>(fLines.size()); }
  TPDFTextLine* Line(int32_t i) const { return fLines[i - 1].get(); }

  int32_t fPageNum = 0;
  std::string fPrintedNum;
  float fTop = 0, fBottom = 0, fLeft = 0, fRight = 0;
  float fHeight = 0, fWidth = 0;
  float fMarginLeft = 0;
  float fLineTolerance = 0;
  std::vector<std::unique_ptr<TPDFTextLine>> fLines;
  std::vector<std::unique_ptr<TPDFTextItem>> fImageItems;
  // Right-to-left marks waiting for the letter drawn after them.
  std::unique_ptr<TPDFTextItem> fHeldMarks;
  // The text item added last, while the page is being read (owned by a line).
  TPDFTextItem* fLastItem = nullptr;
};

// The letters of a text in any script, accents and points dropped,
// upper-cased (Latin to A-Z); all else dropped.
std::string CapitalKey(const std::string& text);
// The longest digit run (the later one on ties).
std::string LongestDigitRun(const std::string& text);
// The digits at the end of the text; empty when it ends in no digit.
std::string TrailingDigits(const std::string& text);
// True when the UTF-8 text holds a Hebrew, Arabic or Syriac character.
bool HasRightToLeftChar(const std::string& text);
