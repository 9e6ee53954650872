#include "panes/diagram/diagram_records.h"

#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"

namespace {

void PutFlag(TByteBuffer* buffer, bool value, int32_t& pos) { BufPutBoolean(buffer, value, pos); }
void GetFlag(TByteBuffer* buffer, bool& value, int32_t& pos) { BufGetBoolean(buffer, value, pos); }

void SkipBytes(int32_t& pos, int32_t count) { pos += count; }

constexpr int32_t kColorTableEntries = 12;

}  // namespace

// ---- TObjectInfoRec -------------------------------------------------------------------

void TObjectInfoRec::SetDefaults() {
  fTypeCode = 0;
  fDividerPos = 0;
  fRect = Rect{};
  fStyle = 0;
  fColorCode = 1;
  fSlanted = fVertical = fArrowhead = fReversedH = fDashed = fReversedV = fBold = false;
}

TObjectInfoRec* TObjectInfoRec::Clone() const {
  auto* copy = new TObjectInfoRec();
  copy->fTypeCode = fTypeCode;
  copy->fDividerPos = fDividerPos;
  copy->fRect = fRect;
  copy->fStyle = fStyle;
  copy->fColorCode = fColorCode;
  copy->fSlanted = fSlanted;
  copy->fVertical = fVertical;
  copy->fArrowhead = fArrowhead;
  copy->fReversedH = fReversedH;
  copy->fDashed = fDashed;
  copy->fReversedV = fReversedV;
  copy->fBold = fBold;
  return copy;
}

void TObjectInfoRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, fTypeCode, pos);
  BufGetInt16(buffer, swap, fDividerPos, pos);
  BufGetRect(buffer, swap, fRect, pos);
  BufGetInt16(buffer, swap, fStyle, pos);
  BufGetInt16(buffer, swap, fColorCode, pos);
  GetFlag(buffer, fSlanted, pos);
  GetFlag(buffer, fVertical, pos);
  GetFlag(buffer, fArrowhead, pos);
  GetFlag(buffer, fReversedH, pos);
  GetFlag(buffer, fDashed, pos);
  GetFlag(buffer, fReversedV, pos);
  GetFlag(buffer, fBold, pos);
  SkipBytes(pos, 1 + 4 + 4);
}

void TObjectInfoRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, fTypeCode, swap, pos);
  BufPutInt16(buffer, fDividerPos, swap, pos);
  BufPutRect(buffer, fRect, swap, pos);
  BufPutInt16(buffer, fStyle, swap, pos);
  BufPutInt16(buffer, fColorCode, swap, pos);
  PutFlag(buffer, fSlanted, pos);
  PutFlag(buffer, fVertical, pos);
  PutFlag(buffer, fArrowhead, pos);
  PutFlag(buffer, fReversedH, pos);
  PutFlag(buffer, fDashed, pos);
  PutFlag(buffer, fReversedV, pos);
  PutFlag(buffer, fBold, pos);
  BufPutByte(buffer, 0, pos);
  BufPutInt32(buffer, 0, swap, pos);
  BufPutInt32(buffer, 0, swap, pos);
}

// ---- TTextObjectInfoRec ---------------------------------------------------------------

TTextObjectInfoRec* TTextObjectInfoRec::Clone() const {
  auto* copy = new TTextObjectInfoRec();
  copy->fLanguageCode = fLanguageCode;
  copy->fColorCode = fColorCode;
  copy->fFontSize = fFontSize;
  copy->fFontStyle = fFontStyle;
  copy->fCategory = fCategory;
  copy->fUnicode = fUnicode;
  copy->fLinkNumber = fLinkNumber;
  copy->fFontName = fFontName;
  copy->fLemma = fLemma;
  copy->fParsing = fParsing;
  copy->fText = fText;
  copy->fGloss = fGloss;
  return copy;
}

void TTextObjectInfoRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, fLanguageCode, pos);
  BufGetInt16(buffer, swap, fColorCode, pos);
  BufGetInt16(buffer, swap, fFontSize, pos);
  BufGetByte(buffer, fFontStyle, pos);
  SkipBytes(pos, 1);
  BufGetInt16(buffer, swap, fCategory, pos);
  GetFlag(buffer, fUnicode, pos);
  SkipBytes(pos, 1);
  BufGetInt32(buffer, swap, fLinkNumber, pos);
  SkipBytes(pos, 8);
  BufGetPString(buffer, 32, fFontName, pos);
  BufGetPString(buffer, 64, fLemma, pos);
  BufGetPString(buffer, 64, fParsing, pos);
  BufGetPString(buffer, 256, fText, pos);
  BufGetPString(buffer, 256, fGloss, pos);
}

void TTextObjectInfoRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, fLanguageCode, swap, pos);
  BufPutInt16(buffer, fColorCode, swap, pos);
  BufPutInt16(buffer, fFontSize, swap, pos);
  BufPutByte(buffer, fFontStyle, pos);
  BufPutByte(buffer, 0, pos);
  BufPutInt16(buffer, fCategory, swap, pos);
  PutFlag(buffer, fUnicode, pos);
  BufPutByte(buffer, 0, pos);
  BufPutInt32(buffer, fLinkNumber, swap, pos);
  BufPutInt32(buffer, 0, swap, pos);
  BufPutInt32(buffer, 0, swap, pos);
  BufPutPString(buffer, fFontName, 32, pos);
  BufPutPString(buffer, fLemma, 64, pos);
  BufPutPString(buffer, fParsing, 64, pos);
  BufPutPString(buffer, fText, 256, pos);
  BufPutPString(buffer, fGloss, 256, pos);
}

// ---- TDiagramDocRec -------------------------------------------------------------------

TDiagramDocRec::TDiagramDocRec() : firstColors(new TLongIntArray()), secondColors(new TLongIntArray()) {}

TDiagramDocRec::~TDiagramDocRec() {
  delete firstColors;
  delete secondColors;
}

TDiagramDocRec* TDiagramDocRec::Clone() const {
  auto* copy = new TDiagramDocRec();
  copy->languageCode = languageCode;
  copy->colorLanguage = colorLanguage;
  copy->displayMode = displayMode;
  copy->saveVersion = saveVersion;
  copy->metric1 = metric1;
  copy->metric2 = metric2;
  copy->metric3 = metric3;
  copy->metric4 = metric4;
  copy->windowRect = windowRect;
  copy->name = name;
  copy->option1 = option1;
  copy->option2 = option2;
  copy->option3 = option3;
  copy->option4 = option4;
  for (int32_t i = 1; i <= firstColors->Count(); ++i) copy->firstColors->Add(firstColors->GetItem(i));
  for (int32_t i = 1; i <= secondColors->Count(); ++i) copy->secondColors->Add(secondColors->GetItem(i));
  return copy;
}

namespace {

void ReadColorTable(TByteBuffer* buffer, bool swap, TLongIntArray* table, int32_t& pos) {
  table->Clear();
  for (int32_t i = 0; i < kColorTableEntries; ++i) {
    int16_t value = 0;
    if (BufGetInt16(buffer, swap, value, pos)) table->Add(value);
  }
}

void WriteColorTable(TByteBuffer* buffer, bool swap, const TLongIntArray* table, int32_t& pos) {
  for (int32_t i = 1; i <= kColorTableEntries; ++i)
    BufPutInt16(buffer, static_cast<int16_t>(i <= table->Count() ? table->GetItem(i) : 0), swap, pos);
}

}  // namespace

void TDiagramDocRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, languageCode, pos);
  BufGetInt16(buffer, swap, colorLanguage, pos);
  GetFlag(buffer, option1, pos);
  GetFlag(buffer, option2, pos);
  GetFlag(buffer, option3, pos);
  GetFlag(buffer, option4, pos);
  BufGetRect(buffer, swap, windowRect, pos);
  BufGetPString(buffer, 256, name, pos);
  SkipBytes(pos, 30 * 4);
  ReadColorTable(buffer, swap, firstColors, pos);
  ReadColorTable(buffer, swap, secondColors, pos);
  BufGetInt16(buffer, swap, metric1, pos);
  BufGetInt16(buffer, swap, metric2, pos);
  BufGetInt16(buffer, swap, metric3, pos);
  BufGetInt16(buffer, swap, metric4, pos);
  BufGetInt16(buffer, swap, displayMode, pos);
  BufGetInt16(buffer, swap, saveVersion, pos);
  SkipBytes(pos, 5 * 4);
}

void TDiagramDocRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, languageCode, swap, pos);
  BufPutInt16(buffer, colorLanguage, swap, pos);
  PutFlag(buffer, option1, pos);
  PutFlag(buffer, option2, pos);
  PutFlag(buffer, option3, pos);
  PutFlag(buffer, option4, pos);
  BufPutRect(buffer, windowRect, swap, pos);
  BufPutPString(buffer, name, 256, pos);
  for (int32_t i = 0; i < 30; ++i) BufPutInt32(buffer, 0, swap, pos);
  WriteColorTable(buffer, swap, firstColors, pos);
  WriteColorTable(buffer, swap, secondColors, pos);
  BufPutInt16(buffer, metric1, swap, pos);
  BufPutInt16(buffer, metric2, swap, pos);
  BufPutInt16(buffer, metric3, swap, pos);
  BufPutInt16(buffer, metric4, swap, pos);
  BufPutInt16(buffer, displayMode, swap, pos);
  BufPutInt16(buffer, saveVersion, swap, pos);
  for (int32_t i = 0; i < 5; ++i) BufPutInt32(buffer, 0, swap, pos);
}

