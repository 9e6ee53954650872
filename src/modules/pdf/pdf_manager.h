#pragma once
// Turns a PDF file into styled paragraphs, page by page: pages are kept
// pending (at most 31) so that running headers, printed page numbers and a
// table of contents can be found across them, then written oldest first.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"

class TFile;
class TPDFArray;
class TPDFFileReader;
class TPDFObj;
class TPDFPage;
class TPDFTextItem;
class TPDFTextLine;
class TQuorvaPic;

struct PDFRenderInfo {
  double fCTM[6] = {1, 0, 0, 1, 0, 0};
  double fTextMatrix[6] = {1, 0, 0, 1, 0, 0};
  double fTextLineMatrix[6] = {1, 0, 0, 1, 0, 0};
  std::string fFontName;
  float fCharSpacing = 0;
  float fWordSpacing = 0;
  float fFontSize = 1;
  float fHorizScaling = 1;
  std::string fStrokeSpace;
  std::string fFillSpace;
  int16_t fStrokeColor = 1;
  int16_t fFillColor = 1;
};

// One style run of the text buffer.
struct TPDFStyleRec {
  int32_t startChar = 0;
  int16_t fontCode = 0;
  int16_t size = 0;
  int16_t superScript = 0;
  int16_t colorCode = 0;
  int16_t face = 0;
  int16_t useSmallCaps = 0;
};

constexpr int kPDFRenderStates = 30;
constexpr int kPDFMaxPendingPages = 30;

class TProtoPDFManager : public TObj {
 public:
  explicit TProtoPDFManager(TFile* file);
  ~TProtoPDFManager() override;
  std::string ClassName() const override { return "TProtoPDFManager"; }

  void ExtractPageText(int32_t pageNum, bool isLast);
  virtual void ProcessNewText() {}
  void AppendText(const std::string& bytes);
  TPDFPage* CurrentPage() const;

  // Content interpretation.
  bool RunOperator(int32_t code, TPDFArray& operands);
  void ShowString(TPDFObj* operand);
  void InitRenderState(int entry);
  PDFRenderInfo& State() { return fRenderStates[fStateDepth - 1]; }

  int32_t fError = 0;
  int16_t fNumPages = 0;
  int16_t fLayoutState = -32767;
  int16_t fStateDepth = 1;
  int32_t fTextLen = 0;
  int32_t fScanPos = 0;
  int16_t fPageOffset = 0;
  float fLeading = 0;
  PDFRenderInfo fRenderStates[kPDFRenderStates];
  std::string fText;
  std::vector<int32_t> fParaAligns;
  std::vector<int32_t> fHeadingParas;
  std::vector<int32_t> fParaStarts;
  std::vector<int32_t> fParaStyleIndexes;
  std::vector<int32_t> fImageObjNums;
  std::vector<std::pair<int32_t, int32_t>> fImagePositions;
  std::vector<std::pair<int32_t, int32_t>> fRefRanges;
  std::vector<TPDFStyleRec> fStyles;
  std::vector<std::string> fTocTitles;
  std::vector<std::string> fTocPages;
  std::vector<std::string> fRunningLineKeys;
  std::vector<std::unique_ptr<TPDFPage>> fPendingPages;
  std::vector<std::unique_ptr<TQuorvaPic>> fPictures;
  std::unique_ptr<TPDFFileReader> fReader;

 private:
  void LookAcrossPages();
  void WriteOldestPage();
  void WriteItem(const TPDFTextItem& item, bool first);
  void FinalStylePass();
  void SetColor(bool fill, const std::string& space, TPDFArray& operands);
  // One item per glyph of a literal (or, with hex, a hexadecimal) string.
  void ShowGlyphs(const std::string& bytes, bool hex);
  void AddImageItem(int32_t pictureNum);

  int32_t fStateOverflow = 0;  // q beyond the deepest entry, matched by Q
  // Marked content: nesting, and the span whose ActualText stands for its
  // glyphs (0 = none); the text goes to the first glyph shown in it.
  int32_t fMarkedDepth = 0;
  int32_t fActualTextDepth = 0;
  std::string fActualText;
  bool fActualTextShown = false;
};
