#pragma once
// The records of highlight files: the file header, named highlight styles, the
// headers of the corpus, tool and pen groups, and the flat arrays that hold the
// highlighted ranges and pen strokes with their stored entry layouts.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/record.h"
#include "foundation/rgb_color.h"
#include "foundation/typed_arrays.h"

class TFile;

// The header of a highlight file.
class THiliteInfoRec : public TRecord {
 public:
  static constexpr int32_t StoredSize() { return 52; }
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  int16_t numStyles = 0;
  int16_t numCorpusInfo = 0;
  int16_t numToolInfo = 0;
  int16_t lastHiliteStyle1 = 0;
  int16_t lastHiliteStyle2 = 0;
  int16_t lastHiliteStyle3 = 0;
  int32_t maxAbsoluteStyleNum = 0;
  int32_t numPenInfo = 0;
};

// One named highlight style.
class THiliteStyle : public TRecord {
 public:
  static constexpr int32_t StoredSize() { return 302; }
  static constexpr int32_t OldStoredSize() { return 84; }
  // Colour code meaning "use customColor".
  static constexpr int16_t kCustomColorCode = 21;

  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  // The 84-byte form of format versions 0 to 2.
  void ReadFromOldBuffer(TByteBuffer* buffer, int32_t& pos, bool swap);
  std::u16string ToUString(const std::u16string& prefix) const override;

  // Default style number index (1..8 have their own look) for an interface language.
  void InitDefaultStyle(int32_t index, const std::string& language);
  // Same colour, intensity, patterns, custom colour and name (exactly).
  bool HasSameLook(const THiliteStyle* other) const;
  // Checks a style read from a file and repairs its ranges; false: drop it.
  bool ValidateStyle(int32_t maxAbsStyleNum);
  void UpgradeRevision();
  // The colour to draw with.
  void GetStyleRGB(RGBColor& rgb) const;

  std::u16string name;
  int16_t color = 0;
  int16_t intensity = 0;
  int16_t vPattern = 0;
  int16_t hPattern = 0;
  int32_t absStyleNum = 0;
  int32_t revNum = 0;
  uint16_t shortcutChar = 0;
  RGBColor customColor;
  double lastModTime = 0;
};

// The styles of one file; its owner frees them.
class THiliteStyleArray : public TObjectArray {
 public:
  TObjectArray* Create() const override { return new THiliteStyleArray(); }
  // 1-based; nil outside 1..count.
  THiliteStyle* GetStyle(int32_t index) const;
  // Frees every style and empties the array.
  void ClearDataAndFree();
};

// Header of one corpus group of text highlighting.
class TColorHiliteDataRec : public TRecord {
 public:
  static constexpr int32_t StoredSize() { return 16; }
  static int32_t GetVersion0Size();
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  // The 12-byte form of format version 0 (no corpus).
  void ReadVersion0FromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap);

  int16_t corpus = 0;
  int32_t numTexts = 0;
  int32_t numVerses = 0;
  int32_t numHilites = 0;
};

// Header of one tool group.
class TColorHiliteToolDataRec : public TRecord {
 public:
  static constexpr int32_t StoredSize() { return 40; }
  TRecord* Clone() const override;
  // Versions 0 and 1 carry three more words (52 bytes).
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  std::string toolName;  // MacRoman
  int32_t numParagraphs = 0;
  int32_t numHilites = 0;
};

// Header of one pen group.
class TPenHiliteHeaderRec : public TRecord {
 public:
  static constexpr int32_t StoredSize() { return 52; }
  TRecord* Clone() const override;
  // The reserved fields are skipped and read back as 0.
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  std::string moduleName;  // MacRoman
  int32_t numRefs = 0;
  int32_t numPens = 0;
  int32_t groupFlag = 0;
  int32_t reserved1 = 0;
  int32_t reserved2 = 0;
};

// ---- Arrays of highlighted ranges ------------------------------------------------------

// A number array read as items of N values each (item n = values N(n-1)+1 .. Nn).
template <int N>
class THiliteItemArray : public TLongIntArray {
 public:
  using TItem = std::array<int32_t, N>;
  static constexpr int32_t kValuesPerItem = N;

  int32_t GetHiliteCount() const { return Count() / N; }
  // Putting beyond the count raises it.
  void SetHiliteValues(const TItem& values, int32_t index);
  void GetHiliteValues(int32_t index, TItem& values) const;
  void InsertHiliteValues(const TItem& values, int32_t index);
  void DeleteHilite(int32_t index) { DeleteRange(First(index), N); }
  void TruncateHilites(int32_t n) { Truncate(static_cast<uint32_t>(std::max(n, 0) * N)); }
  // Whole items of the source from sourceIndex, to destIndex on (1-based).
  void CopyHilites(const THiliteItemArray& source, int32_t sourceIndex, int32_t count, int32_t destIndex);

 protected:
  static int32_t First(int32_t index) { return (index - 1) * N + 1; }
  int32_t Field(int32_t index, int32_t field) const { return index >= 1 ? Get(First(index) + field) : 0; }
  void SetField(int32_t index, int32_t field, int32_t value) {
    if (index >= 1) Put(value, First(index) + field);
  }
};

// Highlighted ranges of one corpus group: textIndex, startChar, stopChar,
// absStyleNum (character offsets 0-based in memory, 1-based when stored).
class TVerseHiliteArray : public THiliteItemArray<4> {
 public:
  static constexpr int32_t kEntrySize = 52;
  static constexpr int32_t kOldEntrySize = 8;

  TUStrArray* GetFieldNames() const override;
  void SetHilite(int32_t textIndex, int32_t startChar, int32_t stopChar, int32_t absStyleNum, int32_t index);
  void GetHilite(int32_t index, int32_t& textIndex, int32_t& startChar, int32_t& stopChar,
                 int32_t& absStyleNum) const;
  void InsertHilite(int32_t textIndex, int32_t startChar, int32_t stopChar, int32_t absStyleNum, int32_t index);
  int32_t GetTextIndex(int32_t index) const { return Field(index, 0); }
  void SetTextIndex(int32_t index, int32_t value) { SetField(index, 0, value); }
  int32_t GetAbsStyleNum(int32_t index) const { return Field(index, 3); }
  void SetAbsStyleNum(int32_t index, int32_t value) { SetField(index, 3, value); }

  void ReadHilitesFromFile(TFile* file, int32_t count, bool& error);
  void ReadOldHilitesFromFile(TFile* file, int32_t count, bool& error);
  void WriteHilitesToFile(TFile* file, bool& error) const;
};

// Highlighted ranges of one tool: absParagraphNum, startChar, stopChar,
// absStyleNum, articleNum, nRelParagraph.
class TToolHiliteArray : public THiliteItemArray<6> {
 public:
  static constexpr int32_t kEntrySize = 56;
  static constexpr int32_t kOldEntrySize = 16;

  TUStrArray* GetFieldNames() const override;
  void SetHilite(int32_t absParagraphNum, int32_t startChar, int32_t stopChar, int32_t absStyleNum,
                 int32_t articleNum, int32_t nRelParagraph, int32_t index);
  void GetHilite(int32_t index, int32_t& absParagraphNum, int32_t& startChar, int32_t& stopChar,
                 int32_t& absStyleNum, int32_t& articleNum, int32_t& nRelParagraph) const;
  void InsertHilite(int32_t absParagraphNum, int32_t startChar, int32_t stopChar, int32_t absStyleNum,
                    int32_t articleNum, int32_t nRelParagraph, int32_t index);
  int32_t GetAbsParagraphNum(int32_t index) const { return Field(index, 0); }
  void SetAbsParagraphNum(int32_t index, int32_t value) { SetField(index, 0, value); }
  int32_t GetStartChar(int32_t index) const { return Field(index, 1); }
  int32_t GetStopChar(int32_t index) const { return Field(index, 2); }
  int32_t GetAbsStyleNum(int32_t index) const { return Field(index, 3); }
  void SetAbsStyleNum(int32_t index, int32_t value) { SetField(index, 3, value); }
  int32_t GetArticleNum(int32_t index) const { return Field(index, 4); }
  void SetArticleNum(int32_t index, int32_t value) { SetField(index, 4, value); }
  int32_t GetNRelParagraph(int32_t index) const { return Field(index, 5); }
  void SetNRelParagraph(int32_t index, int32_t value) { SetField(index, 5, value); }

  void ReadHilitesFromFile(TFile* file, int32_t count, bool& error);
  void ReadOldHilitesFromFile(TFile* file, int32_t count, bool& error);
  void WriteHilitesToFile(TFile* file, bool& error) const;
};

// One pen stroke as the drawing code handles it.
struct TPenArrow {
  float angle = 0;
  float length = 0;
  float f1 = 0;
  float f2 = 0;
};
struct TPenHiliteData {
  int16_t hiliteType = 0;
  int16_t startArrowType = 0;
  int16_t endArrowType = 0;
  int32_t startChar = 0;
  int32_t endChar = 0;
  int32_t deltaRef = 0;
  float startVOffset = 0;
  float endVOffset = 0;
  float startHOffset = 0;
  float endHOffset = 0;
  float normalRatio = 0;
  int32_t penColorIndex = 0;
  int32_t penSizeIndex = 0;
  RGBColor color;
  TPenArrow startArrow;
  TPenArrow endArrow;
};

// Pen strokes of one pen group, 34 values per stroke; fractions are kept in
// thousandths.
class TPenHiliteArray : public THiliteItemArray<34> {
 public:
  static constexpr int32_t kEntrySize = 136;

  TUStrArray* GetFieldNames() const override;
  void SetPenHilite(const TPenHiliteData& data, int32_t index);
  void GetPenHilite(int32_t index, TPenHiliteData& data) const;
  void InsertPenHilite(const TPenHiliteData& data, int32_t index);
};

template <int N>
void THiliteItemArray<N>::SetHiliteValues(const TItem& values, int32_t index) {
  if (index < 1) return;
  PutItems(std::vector<int32_t>(values.begin(), values.end()), First(index));
}

template <int N>
void THiliteItemArray<N>::GetHiliteValues(int32_t index, TItem& values) const {
  for (int32_t i = 0; i < N; ++i) values[i] = Field(index, i);
}

template <int N>
void THiliteItemArray<N>::InsertHiliteValues(const TItem& values, int32_t index) {
  if (index < 1) return;
  int32_t count = GetHiliteCount();
  if (index <= count) {
    // Move items index..count up by one item as one block, then fill the gap.
    std::vector<int32_t> tail = CopyItemsOut(First(index), (count - index + 1) * N);
    PutItems(tail, First(index + 1));
  }
  SetHiliteValues(values, index);
}

template <int N>
void THiliteItemArray<N>::CopyHilites(const THiliteItemArray& source, int32_t sourceIndex, int32_t count,
                                      int32_t destIndex) {
  if (sourceIndex < 1 || destIndex < 1 || count <= 0) return;
  std::vector<int32_t> values = source.CopyItemsOut(First(sourceIndex), count * N);
  PutItems(values, First(destIndex));
}

// x * 1000 rounded half away from zero.
int32_t ScaleToThousandths(double x);
