#pragma once
// Syntax codes of a word slot's syntax conditions, decoded for the three
// syntax-database kinds: 0 the general kind, 3 and 4 the two Hebrew ones.
// A decoded record lives for one test of one item and is never stored.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"

class TOperatorRec;
class TSyntaxDepth;

// The kind-4 part of a decoded item.
class TAFSyntaxModifierRec : public TObj {
 public:
  TAFSyntaxModifierRec() { Reset(); }
  std::string ClassName() const override { return "TAFSyntaxModifierRec"; }
  void Reset();

  char fKind = ' ';
  char fLetter = ' ';
  char fSubLetter = ' ';
  char fWordLetter1 = ' ';
  char fWordLetter2 = ' ';
  char fWordClass = ' ';
  char fWordLetter3 = ' ';
  char fMarkLetter = ' ';
  char fMarkMode = ' ';
  std::string fWordText;
  std::string fPair;   // '*' stands for any letter
  std::string fPair2;
};

class TSyntaxModifierRec : public TObj {
 public:
  TSyntaxModifierRec();
  ~TSyntaxModifierRec() override;
  std::string ClassName() const override { return "TSyntaxModifierRec"; }
  void Reset();

  int16_t fDepth = 0;  // levels above the word's own a match may lie (100: any)
  int16_t fLevel = 0;
  char fElement = ' ';
  char fElement2 = ' ';
  char fLetter = ' ';
  char fFunction = ' ';
  char fExtraMode = ' ';
  char fVariant = ' ';
  char fClass = ' ';
  int16_t fCaseMode = 0;
  int16_t fThirdLetterMode = 0;
  int16_t fFunctionNumber = 0;
  int16_t fLevelValue = 0;
  int16_t fLevelKind = 0;
  bool fAnyElement = false;
  bool fAnyCase = false;
  bool fSameInnerNode = false;
  bool fWithPartner = false;
  std::unique_ptr<TSyntaxDepth> fDepthList;
  std::unique_ptr<TAFSyntaxModifierRec> fElementRec;
};

// Fill a reset record from one item: kinds 0, 3 and 4.
void DecodeGenericSyntaxCode(const TOperatorRec& item, TSyntaxModifierRec& record);
void DecodePhraseSyntaxCode(const TOperatorRec& item, TSyntaxModifierRec& record);
void DecodeElementSyntaxCode(const TOperatorRec& item, TSyntaxModifierRec& record);
// Decodes for the kind; other kinds leave the record reset.
void DecodeSyntaxCode(int16_t kind, const TOperatorRec& item, TSyntaxModifierRec& record);

// Kind-3 code class: 0 element, 1 phrase, 2 subphrase letter, 3 level, 4 numbered level.
int16_t ClassifyPhraseCode(int64_t code);
