#pragma once
// The stored records of diagrams: the common part of every diagram object
// (32 bytes), the extra record of a word of text (696 bytes) and the head
// record of a diagram document (472 bytes). Every multi-byte number is in
// the byte order the caller's swap flag selects.

#include <cstdint>
#include <string>

#include "foundation/record.h"
#include "foundation/rect_record.h"

class TByteBuffer;
class TLongIntArray;

inline constexpr int32_t kObjectInfoRecSize = 32;
inline constexpr int32_t kTextObjectInfoRecSize = 696;
inline constexpr int32_t kDiagramDocRecSize = 472;

class TObjectInfoRec : public TRecord {
 public:
  TObjectInfoRec() { SetDefaults(); }
  std::string ClassName() const override { return "TObjectInfoRec"; }
  void SetDefaults();
  TObjectInfoRec* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  int16_t fTypeCode = 0;
  int16_t fDividerPos = 0;
  Rect fRect{};
  int16_t fStyle = 0;
  int16_t fColorCode = 1;
  bool fSlanted = false;
  bool fVertical = false;
  bool fArrowhead = false;
  bool fReversedH = false;
  bool fDashed = false;
  bool fReversedV = false;
  bool fBold = false;
};

class TTextObjectInfoRec : public TRecord {
 public:
  std::string ClassName() const override { return "TTextObjectInfoRec"; }
  TTextObjectInfoRec* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  int16_t fLanguageCode = 0;
  int16_t fColorCode = 0;
  int16_t fFontSize = 0;
  // A plain byte: every style bit survives the round trip.
  uint8_t fFontStyle = 0;
  int16_t fCategory = 0;
  bool fUnicode = false;
  int32_t fLinkNumber = 0;
  std::string fFontName;
  std::string fLemma;
  std::string fParsing;
  std::string fText;
  std::string fGloss;
};

// The head record of a diagram document, also the head of a diagram embedded
// in a tool entry.
class TDiagramDocRec : public TRecord {
 public:
  TDiagramDocRec();
  ~TDiagramDocRec() override;
  std::string ClassName() const override { return "TDiagramDocRec"; }
  TDiagramDocRec* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  int16_t languageCode = 0;
  int16_t colorLanguage = 0;
  int16_t displayMode = 0;
  int16_t saveVersion = 0;
  int16_t metric1 = 0;
  int16_t metric2 = 0;
  int16_t metric3 = 0;
  int16_t metric4 = 0;
  Rect windowRect{};
  std::string name;
  TLongIntArray* firstColors;
  TLongIntArray* secondColors;
  bool option1 = false;
  bool option2 = false;
  bool option3 = false;
  bool option4 = false;
};

