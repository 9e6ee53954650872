#pragma once
// Records kept beside a text's word stream: the flags and address-pointer
// records of the new module layout, the word-type pointers, and the
// pericope list (section titles sorted by verse) with their formats.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"
#include "foundation/pair_arrays.h"
#include "foundation/record.h"
#include "foundation/typed_arrays.h"

class TProtoModule;
class TStrArray;

// Thirteen flag bytes; stored in 32 bytes (19 reserved).
class TTextFlagsRec : public TRecord {
 public:
  static constexpr int32_t kFlagCount = 13;
  static constexpr int32_t StoredSize() { return 32; }
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  uint8_t fFlags[kFlagCount] = {};
};

// Eleven block offsets of a text file; stored in 128 bytes (21 reserved words).
class TTextAddressPtrsRec : public TRecord {
 public:
  static constexpr int32_t kPointerCount = 11;
  static constexpr int32_t StoredSize() { return 128; }
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  int32_t fPointers[kPointerCount] = {};
};

// Three values per word type: "wordList", "compressedTxt", "concordedWds".
class TWordTypePtrArray : public TLongIntArray {
 public:
  explicit TWordTypePtrArray(int32_t count) : TLongIntArray(static_cast<uint32_t>(std::max(count, 1)) * 3) {}
  TUStrArray* GetFieldNames() const override;
  int32_t GetWordListAddress(int32_t n) const { return Get(3 * n - 2); }
  int32_t GetConcordedWordsAddress(int32_t n) const { return Get(3 * n); }
};

struct TPericopeFormat {
  int32_t entryValue = 0;
  int32_t face = 0;
  int32_t size = 12;
  int32_t superscriptPos = -1;
  bool smallCaps = false;
};

// Five values per pericope: entry value, face, size, superscript position, small caps.
class TPericopeFormatArray : public TMultiLongIntArray {
 public:
  TPericopeFormatArray() : TMultiLongIntArray(5) {}
  void GetFormat(int32_t n, TPericopeFormat& format) const;
  void SetFormat(const TPericopeFormat& format, int32_t n);
  void InsertFormat(const TPericopeFormat& format, int32_t n);
};

class TProtoPericopeList : public TObj {
 public:
  // Makes the arrays, then loads.
  explicit TProtoPericopeList(TProtoModule* module);
  ~TProtoPericopeList() override;
  // Fills the list; the base has nothing to load.
  virtual void Load() {}

  bool HasPericopes() const { return fFirstVerses.Count() > 0; }
  // Pericopes that begin at the same verse keep the order they were added in.
  void AddPericope(const std::string& title, int32_t firstVerse, const TPericopeFormat& format,
                   int32_t lastVerse);
  void GetPericopeTitle(int32_t verse, std::string& title) const;
  bool FindPericopesAt(int32_t verse, int32_t& first, int32_t& last) const;
  void GetTitle(int32_t n, std::string& title) const;
  void GetPericopeFormat(int32_t n, TPericopeFormat& format) const { fFormats.GetFormat(n, format); }

  int32_t fCurrentIndex = 0;
  std::string fName;
  std::unique_ptr<TStrArray> fTitles;
  TLongIntArray fFirstVerses;
  TLongIntArray fLastVerses;
  TPericopeFormatArray fFormats;
  TProtoModule* fModule = nullptr;  // not owned
};
