#pragma once
// The nodes of a parsed search: leaves hold a search term or stand for a
// range or another window's result; inner nodes join two operands with a
// combination function. The first, verse-level evaluation gives every node a
// verse list and says how far that list bounds the hits.

#include <cstdint>
#include <memory>

#include "foundation/obj.h"

class TFunction;
class TLongIntArray;
class TPericopeInfoRec;
class TProtoVersion;
class TRefList;
class TScanHit;
class TSearchDocument;
class TVsTable;
class TWdSequence;
class TWdGroup;
struct TSearchRun;

class TProtoParseUnit : public TObj {
 public:
  TProtoParseUnit(TSearchDocument* document, TProtoVersion* module);
  ~TProtoParseUnit() override;
  std::string ClassName() const override { return "TProtoParseUnit"; }

  bool IsLeaf() const { return fFunction == nullptr; }

  TSearchDocument* fDocument = nullptr;
  TProtoVersion* fModule = nullptr;
  std::unique_ptr<TFunction> fFunction;
  std::unique_ptr<TWdSequence> fTerm;
  std::unique_ptr<TProtoParseUnit> fLeft;
  std::unique_ptr<TProtoParseUnit> fRight;
  int16_t fMarkerKind = 0;
  int16_t fStart = 0;
  int16_t fEnd = 0;
  int16_t fConstructOrder = 0;
  std::unique_ptr<TLongIntArray> fDataIds;
  std::unique_ptr<TRefList> fRefs;
  bool fMarked = false;
  bool fDataUnit = false;
  bool fSearchType3 = false;
};

class TParseUnit : public TProtoParseUnit {
 public:
  TParseUnit(TSearchDocument* document, TProtoVersion* module);
  ~TParseUnit() override;
  std::string ClassName() const override { return "TParseUnit"; }

  TParseUnit* Left() const { return static_cast<TParseUnit*>(fLeft.get()); }
  TParseUnit* Right() const { return static_cast<TParseUnit*>(fRight.get()); }

  // The document whose result this unit takes (a range unit: the searching
  // document itself); nil for term and operator units.
  TSearchDocument* fOtherDoc = nullptr;
  std::unique_ptr<TScanHit> fScanHit;
  bool fUsesPositions = false;
  bool fDeferred = false;
  bool fUnresolved = false;
  bool fIsRange = false;
  // The other window is a search tab (a tool search's window-search command).
  bool fOtherIsTab = false;
  // A pericope search's arrays (the passages' first verses, words and places).
  std::unique_ptr<TPericopeInfoRec> fPericopeInfo;
};

// The scope and unit table a new function of a search gets from its document.
void GetFunctionScope(TSearchDocument* doc, const TProtoVersion* module, int16_t& scope, const TVsTable*& table);

// The verse-level evaluation of a tree over a text module; the list is the
// caller's (nil when nothing was produced). False when a look-up failed; the
// run says why.
bool EvaluateUnit(TParseUnit* unit, std::unique_ptr<TRefList>& list, bool underNot, TSearchRun& run);
// Every verse of the module inside the document's search range, unresolved.
void FillCandidates(TParseUnit* unit, TRefList& list);
