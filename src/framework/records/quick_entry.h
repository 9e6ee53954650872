#pragma once
// The entries of the quick-entry box (four small numbers and two texts each)
// and the slide-show records that remember where the presentation mode found
// each window it enlarged.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"
#include "foundation/rect_record.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"

class TWindow;

// Two parallel arrays: four 16-bit values per entry (entry n at 4n-3 .. 4n) and
// two texts per entry (at 2n-1 and 2n). Entries are numbered from 1; an entry
// outside 1..count reads 0 and empty texts.
class TQuickEntryArray : public TObj {
 public:
  TQuickEntryArray();

  int32_t GetCount() const;
  void Clear();
  void Add(int16_t value1, int16_t value2, int16_t value3, int16_t value4, const std::string& text1,
           const std::string& text2);
  void GetEntry(int32_t n, int16_t& value1, int16_t& value2, int16_t& value3, int16_t& value4,
                std::string& text1, std::string& text2) const;
  int16_t GetValue1(int32_t n) const { return Value(n, 1); }
  int16_t GetValue3(int32_t n) const { return Value(n, 3); }
  void GetText1(int32_t n, std::string& text) const { text = Text(n, 1); }

 private:
  // Value k (1..4) and text k (1..2) of entry n; 0 and "" outside.
  int16_t Value(int32_t n, int32_t k) const;
  std::string Text(int32_t n, int32_t k) const;

  std::unique_ptr<TIntArray> fValues;
  std::unique_ptr<TStrArray> fTexts;
};

class TSlideShowRec : public TRecord {
 public:
  TSlideShowRec() = default;
  // Same window (shared), bounds and flag.
  TRecord* Clone() const override;

  TWindow* fWindow = nullptr;
  Rect fSavedBounds;
  bool fFlag = false;
};

// Its holder frees the records (FreeAll) before the array.
class TSlideShowArray : public TObjectArray {
 public:
  using TObjectArray::TObjectArray;
  TObjectArray* Create() const override { return new TSlideShowArray(); }
  // Record n; nil outside 1..count.
  TSlideShowRec* Get(int32_t n) const { return static_cast<TSlideShowRec*>(GetItem(n)); }
};
