#pragma once
// The records stored after the base record of a syntax item: one for the
// elements of each database family and one for each clause class. Reading
// replaces a field only when it was read in full; reserved bytes are written
// as zero and skipped.

#include <array>
#include <cstdint>

#include "foundation/record.h"

inline constexpr int32_t kSyntaxItemRecSize = 44;
inline constexpr int32_t kAFSyntaxItemRecSize = 54;
inline constexpr int32_t kSyntaxClauseRecSize = 52;
inline constexpr int32_t kAFSyntaxRecSize = 87;
inline constexpr int32_t kClauseDepthCount = 16;

// One depth per clause column, stored as a byte each; bytes above 127 are
// not taken on reading.
using TDepthBytes = std::array<int16_t, kClauseDepthCount>;

class TSyntaxItemRec : public TRecord {
 public:
  TRecord* Clone() const override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;

  int16_t fVariant = 0;
};

class TAFSyntaxItemRec : public TRecord {
 public:
  TRecord* Clone() const override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;

  int16_t fGenreGroup = 0;
  int16_t fGenre = 0;
  int16_t fSpeech = 0;
  int16_t fSource = 0;
  int16_t fSubsource = 0;
  int16_t fElementCode = 0;
  bool fIsTextElement = false;
};

class TSyntaxClauseRec : public TRecord {
 public:
  TRecord* Clone() const override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;

  int16_t fAreaHeight = 0;
  int16_t fColumnCount = 0;
  int16_t fElementColumns = 0;  // columns of the clause that follow in the file
  int16_t fStatus = 0;
  int16_t fFunction = 0;
  bool fIsPhrase = false;
  bool fIsSubphrase = false;
  int16_t fSpeech = 0;
  int16_t fType = 0;
  bool fLimitDepth = false;
  int16_t fDefaultDepth = 0;
  int16_t fSegments = 0;
  int16_t fRelation = 0;
  int16_t fTypeGroup = 0;
  bool fIsSentence = false;
  bool fAntecedent = false;
  TDepthBytes fDepths{};
};

class TAFSyntaxRec : public TRecord {
 public:
  TRecord* Clone() const override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;

  int16_t fColumnCount = 0;
  int16_t fAreaHeight = 0;
  int16_t fDefaultDepth = 0;
  int16_t fElementColumns = 0;
  int16_t fAFKind = 0;
  int16_t fCategory = 0;
  int16_t fLicensing = 0;
  int16_t fLicensingType = 0;
  int16_t fForm = 0;
  int16_t fSemRoleGroup = 0;
  int16_t fGramGroup = 0;
  int16_t fSemRole = 0;
  int16_t fPhraseLabel = 0;
  int16_t fPrepBody = 0;
  int16_t fPhraseSemantic = 0;
  bool fLimitDepth = false;
  TDepthBytes fDepths{};
};
