#pragma once
// Text style records. TStyleElem is one text style of a style table;
// TStyleInfoRec is one style run (the style plus the byte offset where the run
// starts). Styled text travels as plain characters plus a TStyleInfoArray of
// runs sorted by start, the first starting at 0. The styled-text block is the
// clipboard form of characters plus runs.

#include <cstdint>
#include <string>

#include "foundation/record.h"
#include "foundation/rgb_color.h"
#include "foundation/typed_arrays.h"

class TByteBuffer;
class TCharArray;

// Face bits.
constexpr uint8_t kFaceBold = 1;
constexpr uint8_t kFaceItalic = 2;
constexpr uint8_t kFaceUnderline = 4;

// Stored sizes.
constexpr int32_t kStyleElemSize = 56;
constexpr int32_t kStyleElemSizeV0 = 20;
constexpr int32_t kStyleElemSizeV1 = 50;
constexpr int32_t kStyleInfoRecSize = 60;
constexpr int32_t kStyledTextHeaderSize = 24;
// Field size of the stored font names.
constexpr int32_t kStyleFontNameField = 32;

// The font name a new run carries.
inline constexpr const char* kDefaultRunFontName = "ZuvevEV-400/UZE";

// Bits of the "what" argument of ApplyStyle and SetStyleForRange.
constexpr int32_t kApplyFontName = 1;
constexpr int32_t kApplySize = 2;
constexpr int32_t kApplyAddFace = 4;
constexpr int32_t kApplySetFace = 8;
constexpr int32_t kApplyColor = 16;
constexpr int32_t kApplySmallCaps = 32;
constexpr int32_t kApplyTitle = 64;

// One text style. Versions 0 and 1 are the older stored layouts; any other
// version is the current one.
class TStyleElem : public TRecord {
 public:
  TStyleElem();

  void CopyFrom(const TStyleElem& other);
  TRecord* Clone() const override;
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  void WriteToBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) const override;
  std::u16string ToUString(const std::u16string& prefix) const override;

  int16_t stHeight = 0;
  int16_t stAscent = 0;
  std::string stFontName;  // font specification, MacRoman
  int16_t stSize = 0;
  int16_t stFontCode = 0;
  RGBColor stColor;
  int16_t stSuperScript = 0;  // 1 superscript, -1 subscript
  int32_t stStyleID = 0;
  uint8_t stFace = 0;
  bool stRev = false;
  bool stUseSmallCaps = false;
  bool stForceUnicode = false;
};

// A new copy of the style; nil for nil.
TStyleElem* CloneStyleElem(const TStyleElem* style);

// One style run.
class TStyleInfoRec : public TRecord {
 public:
  TStyleInfoRec();

  void CopyFrom(const TStyleInfoRec& other);
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  std::u16string ToUString(const std::u16string& prefix) const override;

  // When position < stStartChar, moves the start by delta and answers true.
  bool ShiftStartIfAfter(int32_t position, int32_t delta);

  int32_t stStartChar = 0;  // byte offset (two per character in UTF-16 text)
  int16_t stHeight = 0;
  int16_t stAscent = 0;
  std::string stFontName = kDefaultRunFontName;
  int16_t stSize = 12;
  uint8_t stFace = 0;
  bool stRev = false;
  bool stIsRef = false;
  RGBColor stColor;
  int16_t stSuperScript = 0;
  int32_t stStyleID = 0;
  bool stUseSmallCaps = false;
  bool stIsTitle = false;
  bool stForceUnicode = false;
};

// Style tables. The holder frees the records (knClearData with true) with the array.
class TStyleArray : public TObjectArray {
 public:
  TStyleArray() = default;
  TStyleElem* GetElem(int32_t index) const { return dynamic_cast<TStyleElem*>(Get(index)); }
};

// Runs sorted by stStartChar. The holder frees the records with the array.
class TStyleInfoArray : public TObjectArray {
 public:
  TStyleInfoArray() = default;
  TStyleInfoRec* GetRec(int32_t index) const { return dynamic_cast<TStyleInfoRec*>(Get(index)); }

  // Frees the runs held, then reads up to count runs while the cursor is inside
  // the buffer.
  void ReadRuns(TByteBuffer* buffer, int32_t count, int32_t& cursor, bool swap);
  // Every run starting after position moves by delta.
  void ShiftStarts(int32_t position, int32_t delta);
  // The index of the last run starting at or before position (0 when none).
  // With split, a run starting before position is split there and the index of
  // the new second half answered.
  int32_t FindRunAt(int32_t position, bool split);
  // Sets the attributes chosen by what (kApply...) on runs first..last.
  void ApplyStyle(int32_t first, int32_t last, int32_t what, const std::string& fontName, int16_t size,
                  uint8_t face, const RGBColor& color, bool smallCaps, bool title);
  // Splits runs so that from..to has runs of its own, then styles them.
  // Nothing when textLength < to.
  void SetStyleForRange(int32_t from, int32_t to, int32_t textLength, int32_t what,
                        const std::string& fontName, int16_t size, uint8_t face, const RGBColor& color,
                        bool smallCaps, bool title);
};

// The styled-text block: Int64 0, Int64 text length, Int64 run count, the text
// bytes, the runs. A new buffer owned by the caller (empty when the sizes
// cannot be held).
TByteBuffer* FlattenStyledText(const TCharArray* text, TStyleInfoArray* runs, bool swap, int32_t runCount,
                               int32_t textLength);
// Refuses a missing buffer, another format marker, negative sizes, and sizes
// the buffer does not hold; then reads the text and the runs and answers
// whether the text was read.
bool UnflattenStyledText(TByteBuffer* buffer, bool swap, TCharArray* text, TStyleInfoArray* runs);

// Colours (EqualRGBColor lives with the other colour operations).
void CopyRGBColor(const RGBColor& source, RGBColor& destination);
void AssignRGBColor(RGBColor& destination, const RGBColor& source);
// The colour of a text colour code.
void GetTextColorRGB(int32_t code, RGBColor& color);

// The colour of links in texts; the application sets it at start-up.
extern RGBColor gLinkColor;
// Underlined and in the link colour. False for nil.
bool IsLinkStyleInfo(const TStyleInfoRec* run);
bool IsLinkStyleElem(const TStyleElem* style);
