#pragma once
// Typed lists of the framework: pictures by reference, and the integer arrays that keep items of two or three 32-bit values one after
// another (style runs, hyper resources, curriculum blanks).

#include <cstdint>

#include "foundation/pair_arrays.h"
#include "foundation/proto_array.h"
#include "foundation/record.h"
#include "platform/images/pictures.h"

class TFile;

class TQuorvaPicArray : public TProtoObjectArray<TQuorvaPic> {
 public:
  using TProtoObjectArray<TQuorvaPic>::TProtoObjectArray;
};

// Style runs: run n is (end character position, style index) at values 2n-1, 2n.
class TRunsArray : public TLongPairArray {
 public:
  using TLongPairArray::TLongPairArray;
  TUStrArray* GetFieldNames() const override;

  int32_t GetRunCount() const { return GetPairCount(); }
  void AddRun(int32_t endCPos, int32_t sIndex) { AddPair(endCPos, sIndex); }
  void InsertRun(int32_t endCPos, int32_t sIndex, int32_t n) { InsertPair(endCPos, sIndex, n); }
  void PutEndCPos(int32_t value, int32_t n) { PutFirst(value, n); }
  void PutSIndex(int32_t value, int32_t n) { PutSecond(value, n); }
  void PutRun(int32_t endCPos, int32_t sIndex, int32_t n) { PutPair(endCPos, sIndex, n); }
  int32_t GetEndCPos(int32_t n) const { return GetFirst(n); }
  int32_t GetSIndex(int32_t n) const { return GetSecond(n); }
  void GetRun(int32_t n, int32_t& endCPos, int32_t& sIndex) const { GetPair(n, endCPos, sIndex); }
  void DeleteRuns(int32_t n, int32_t count) { DeletePairs(n, count); }
  // Exactly the first n runs of the other.
  void AssignRuns(const TRunsArray& other, int32_t n);

  // All values, 32 bits each in the file's byte order, at the file's current
  // position; nothing for an empty array. The file keeps no count.
  void WriteToFile(TFile* file, bool& error) const;
  // runCount runs from the file's current position into values 1.. (the array
  // is not emptied first). A count the file cannot hold sets the error.
  void ReadFromFile(TFile* file, int32_t runCount, bool& error);
};

// One hyper resource as a record; its stored form is empty.
class THyperResourceRec : public TRecord {
 public:
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override {}
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override {}

  int32_t fCharPos = 0;
  int32_t fResType = 0;
};

// Resources tied to text positions: (character position, resource type).
class THyperResourceArray : public TLongPairArray {
 public:
  using TLongPairArray::TLongPairArray;
  TUStrArray* GetFieldNames() const override;

  int32_t GetResourceCount() const { return GetPairCount(); }
  void AddResource(int32_t charPos, int32_t resType) { AddPair(charPos, resType); }
  void PutResource(const THyperResourceRec& rec, int32_t n) { PutPair(rec.fCharPos, rec.fResType, n); }
  int32_t GetCharPos(int32_t n) const { return GetFirst(n); }
  int32_t GetResType(int32_t n) const { return GetSecond(n); }
  void AssignResources(const THyperResourceArray& other, int32_t n);
};

// Blanks of a curriculum text: (character position, kind, ratio).
class TCurriculumBlankArray : public TMultiLongIntArray {
 public:
  TCurriculumBlankArray() : TMultiLongIntArray(3) {}
  TUStrArray* GetFieldNames() const override;

  int32_t GetBlankCount() const { return GetItemCount(); }
  void AddBlank(int32_t charPos, int32_t blankType, int32_t blankRatio);
  void GetBlank(int32_t n, int32_t& charPos, int32_t& blankType, int32_t& blankRatio) const;
  int32_t GetCharPos(int32_t n) const { return Value(n, 1); }
  int32_t GetBlankType(int32_t n) const { return Value(n, 2); }
  int32_t GetBlankRatio(int32_t n) const { return Value(n, 3); }

 private:
  int32_t Value(int32_t n, int32_t k) const;
};
