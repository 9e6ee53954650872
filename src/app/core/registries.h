#pragma once
// The numbers by which lower layers ask for documents and views of classes
// they do not know, and the record that ties two entry documents in a session.

#include <cstdint>

#include "foundation/record.h"
#include "framework/application/application.h"

// Later layers register their classes here when they start; a number nobody
// registered falls back to the plain document or the custom view.
void RegisterDocumentClass(int32_t typeCode, TApplication::TDocumentMaker maker);
void RegisterViewClass(int16_t viewKind, const TQuorvaViewClass& viewClass);
void ClearClassRegistries();

// The registered (or fall-back) class of a document type code / view kind.
TApplication::TDocumentMaker DocumentClassFor(int32_t typeCode);
TQuorvaViewClass ViewClassFor(int16_t viewKind);
// The view kind that shares its class with another (5/8, 6/17, 22/58,
// 1001/1002/1004, 2000/2007, 2001/2005/2006); the kind itself otherwise.
int16_t SharedViewKind(int16_t viewKind);
int32_t SharedDocumentCode(int32_t typeCode);

// Two link ids: an entry document and the document tied to it.
class TTieRec : public TRecord {
 public:
  TTieRec() = default;
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  std::string ClassName() const override { return "TTieRec"; }

  int64_t fEntryID = 0;
  int64_t fTiedID = 0;
};
