#pragma once
// Pictures standing at character positions of a text: the picture's number,
// aspect ratio and thumbnail sizing, with the loaded picture itself. These
// records live only in memory: their buffer form is empty.

#include <cstdint>

#include "foundation/record.h"
#include "foundation/typed_arrays.h"

class TQuorvaPic;

class THyperPictRec : public TRecord {
 public:
  THyperPictRec() = default;
  // Releases the picture unless a picture cache owns it.
  ~THyperPictRec() override;

  std::u16string ToUString(const std::u16string& prefix) const override;
  std::string ClassName() const override { return "THyperPictRec"; }
  // The same values and, when there is a picture, a picture of its own made
  // as a copy, so that the two records never share one.
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override {}
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override {}

  int32_t theCharPos = 0;
  int32_t thePictNum = 0;
  int32_t theAspectRatio = 0;
  bool forceMaxThumbsize = false;
  bool doThumbSizeScaling = false;
  TQuorvaPic* thePicture = nullptr;
  double maxWidth = 0.0;
};

// An object array whose copies clone records instead of sharing them. Its
// holder frees the records.
class TProtoRecArray : public TObjectArray {
 public:
  using TObjectArray::TObjectArray;
  TObjectArray* Create() const override { return new TProtoRecArray(); }

  // A clone of the record at n (the caller owns it), the item itself when it
  // is no record; nil outside 1..count.
  TObj* GetClone(int32_t n) const;
  // Frees this array's items from destStart to the end, then stores clones of
  // the source's count items from sourceStart at destStart on.
  void CopyRange(const TProtoRecArray& source, int32_t sourceStart, int32_t destStart, int32_t count);
  // This array becomes a deep copy of the source.
  void CopyFrom(const TProtoRecArray& source) { CopyRange(source, 1, 1, source.Count()); }
};

// Hyper-picture records ordered by character position.
class THyperPictArray : public TProtoRecArray {
 public:
  using TProtoRecArray::TProtoRecArray;
  TObjectArray* Create() const override { return new THyperPictArray(); }
  THyperPictRec* GetRec(int32_t n) const { return static_cast<THyperPictRec*>(GetItem(n)); }
};

// The record standing exactly at the position, or nil. Relies on the array
// being sorted by position: stops at the first record beyond it.
THyperPictRec* FindHyperPictAtPos(const THyperPictArray* array, int32_t charPos);
