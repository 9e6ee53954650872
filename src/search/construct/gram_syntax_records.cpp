#include "search/construct/gram_syntax_records.h"

#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "settings/records/record_padding.h"

namespace {
void PutDepths(TByteBuffer* buffer, const TDepthBytes& depths, int32_t& pos) {
  for (int16_t depth : depths) BufPutByte(buffer, static_cast<uint8_t>(depth), pos);
}

// A depth byte counts only when it is 0..127; others keep the entry.
void GetDepths(TByteBuffer* buffer, TDepthBytes& depths, int32_t& pos) {
  for (int16_t& depth : depths) {
    uint8_t byte = 0;
    if (BufGetBoolean(buffer, byte, pos)) depth = byte;
  }
}

// The records hold plain values only, so a copy is the record read back from
// its own bytes.
TRecord* CopyThroughBytes(const TRecord& record, TRecord* copy, int32_t size) {
  TByteBuffer buffer;
  buffer.SetSize(size);
  int32_t pos = 0;
  record.WriteToBuffer(&buffer, pos, false);
  pos = 0;
  copy->ReadFromBuffer(&buffer, pos, false);
  return copy;
}

void GetFlag(TByteBuffer* buffer, bool& flag, int32_t& pos) {
  bool value = false;
  if (BufGetBoolean(buffer, value, pos)) flag = value;
}
}  // namespace

void TSyntaxItemRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, fVariant, swap, pos);
  PutZeroBytes(buffer, 42, pos);
}

void TSyntaxItemRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, fVariant, pos);
  pos += 42;
}

void TAFSyntaxItemRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, fGenreGroup, swap, pos);
  BufPutInt16(buffer, fGenre, swap, pos);
  BufPutInt16(buffer, fSpeech, swap, pos);
  BufPutInt16(buffer, fSource, swap, pos);
  BufPutInt16(buffer, fSubsource, swap, pos);
  BufPutInt16(buffer, fElementCode, swap, pos);
  BufPutBoolean(buffer, fIsTextElement, pos);
  PutZeroBytes(buffer, 41, pos);
}

void TAFSyntaxItemRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, fGenreGroup, pos);
  BufGetInt16(buffer, swap, fGenre, pos);
  BufGetInt16(buffer, swap, fSpeech, pos);
  BufGetInt16(buffer, swap, fSource, pos);
  BufGetInt16(buffer, swap, fSubsource, pos);
  BufGetInt16(buffer, swap, fElementCode, pos);
  GetFlag(buffer, fIsTextElement, pos);
  pos += 41;
}

void TSyntaxClauseRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, fAreaHeight, swap, pos);
  BufPutInt16(buffer, fColumnCount, swap, pos);
  BufPutInt16(buffer, fElementColumns, swap, pos);
  BufPutInt16(buffer, fStatus, swap, pos);
  BufPutInt16(buffer, fFunction, swap, pos);
  BufPutBoolean(buffer, fIsPhrase, pos);
  BufPutBoolean(buffer, fIsSubphrase, pos);
  BufPutInt16(buffer, fSpeech, swap, pos);
  BufPutInt16(buffer, fType, swap, pos);
  BufPutByte(buffer, 0, pos);
  BufPutBoolean(buffer, fLimitDepth, pos);
  BufPutInt16(buffer, fDefaultDepth, swap, pos);
  BufPutInt16(buffer, fSegments, swap, pos);
  BufPutInt16(buffer, fRelation, swap, pos);
  BufPutInt16(buffer, fTypeGroup, swap, pos);
  BufPutBoolean(buffer, fIsSentence, pos);
  BufPutBoolean(buffer, fAntecedent, pos);
  PutDepths(buffer, fDepths, pos);
  PutZeroBytes(buffer, 8, pos);
}

void TSyntaxClauseRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, fAreaHeight, pos);
  BufGetInt16(buffer, swap, fColumnCount, pos);
  BufGetInt16(buffer, swap, fElementColumns, pos);
  BufGetInt16(buffer, swap, fStatus, pos);
  BufGetInt16(buffer, swap, fFunction, pos);
  GetFlag(buffer, fIsPhrase, pos);
  GetFlag(buffer, fIsSubphrase, pos);
  BufGetInt16(buffer, swap, fSpeech, pos);
  BufGetInt16(buffer, swap, fType, pos);
  pos += 1;
  GetFlag(buffer, fLimitDepth, pos);
  BufGetInt16(buffer, swap, fDefaultDepth, pos);
  BufGetInt16(buffer, swap, fSegments, pos);
  BufGetInt16(buffer, swap, fRelation, pos);
  BufGetInt16(buffer, swap, fTypeGroup, pos);
  GetFlag(buffer, fIsSentence, pos);
  GetFlag(buffer, fAntecedent, pos);
  GetDepths(buffer, fDepths, pos);
  pos += 8;
}

void TAFSyntaxRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  for (int16_t value : {fColumnCount, fAreaHeight, fDefaultDepth, fElementColumns, fAFKind, fCategory, fLicensing,
                        fLicensingType, fForm, fSemRoleGroup, fGramGroup, fSemRole, fPhraseLabel, fPrepBody,
                        fPhraseSemantic}) {
    BufPutInt16(buffer, value, swap, pos);
  }
  BufPutBoolean(buffer, fLimitDepth, pos);
  PutDepths(buffer, fDepths, pos);
  PutZeroBytes(buffer, 40, pos);
}

void TAFSyntaxRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  for (int16_t* field : {&fColumnCount, &fAreaHeight, &fDefaultDepth, &fElementColumns, &fAFKind, &fCategory,
                         &fLicensing, &fLicensingType, &fForm, &fSemRoleGroup, &fGramGroup, &fSemRole,
                         &fPhraseLabel, &fPrepBody, &fPhraseSemantic}) {
    BufGetInt16(buffer, swap, *field, pos);
  }
  GetFlag(buffer, fLimitDepth, pos);
  GetDepths(buffer, fDepths, pos);
  pos += 40;
}

TRecord* TSyntaxItemRec::Clone() const { return CopyThroughBytes(*this, new TSyntaxItemRec(), kSyntaxItemRecSize); }
TRecord* TAFSyntaxItemRec::Clone() const {
  return CopyThroughBytes(*this, new TAFSyntaxItemRec(), kAFSyntaxItemRecSize);
}
TRecord* TSyntaxClauseRec::Clone() const {
  return CopyThroughBytes(*this, new TSyntaxClauseRec(), kSyntaxClauseRecSize);
}
TRecord* TAFSyntaxRec::Clone() const { return CopyThroughBytes(*this, new TAFSyntaxRec(), kAFSyntaxRecSize); }
