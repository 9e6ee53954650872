#pragma once
// The directory of a module's display entries (verses of a text, paragraphs
// of a tool): each entry's stored text bytes, the character positions where
// its words end, its style runs and, in the extended form, a value per entry
// and the tab tables. Entries are read one at a time at their file offsets,
// and every read is kept inside its block.

#include <cstdint>
#include <memory>

#include "foundation/typed_arrays.h"
#include "framework/modules/proto_module.h"

class TCharArray;
class THelpStyleArray;
class TTabTableArray;

class TDisplayList : public TProtoModuleDependant {
 public:
  // Reads the block headers at the module file's position. shortTabs: the
  // module stores its tab tables in the older 24-byte form.
  TDisplayList(TProtoModule* module, bool& err, bool extended, bool noAdjust, bool skipFirstByte,
               bool tableInMemory, bool shortTabs = false);
  ~TDisplayList() override;

  // Entry number of a relative reference, clamped to 0..N-1.
  int32_t EntryOf(int64_t ref) const;
  // Appends the entry's text; length comes in as the bytes already there.
  virtual void ReadEntryText(int64_t ref, TCharArray& buffer, bool& err, int32_t& length);
  virtual void ReadEntryStyles(THelpStyleArray& styles, int64_t ref, bool& err, bool withPrevious,
                               int32_t& count);
  void GetEntryTextLength(int64_t ref, int32_t& length, bool& err);
  void GetEntryLength(int32_t entry, int32_t& count, bool& err);
  // Word positions before entry i (the table's value i, 1-based); 0 for i <= 0.
  void GetEntryWordStart(int32_t i, int32_t& value, bool& err);
  // positions is made when nil; nil on error.
  void ReadEntryBytes(TIntArray*& positions, int32_t entry, bool& err, int32_t& count);
  void FindWordAtPosition(int64_t ref, int32_t position, int16_t& index, bool& err, bool keepFirst,
                          TIntArray* positions);
  int16_t GetEntryValue(int64_t ref);
  // Tools store their style blocks even without tab tables.
  void SetStyleBlocks(int32_t startCount, int64_t startOffset, int32_t runCount, int64_t runOffset) {
    fStyleStartCount = startCount;
    fStyleStartOffset = startOffset;
    fStyleRunCount = runCount;
    fStyleRunOffset = runOffset;
  }

  std::unique_ptr<TLongIntArray> fWordTable;
  std::unique_ptr<TTabTableArray> fTabTables;
  int32_t fEntryCount = 0;
  int32_t fWordPosCount = 0;
  int32_t fTextByteCount = 0;
  int32_t fStyleRunCount = 0;
  int32_t fTabTableCount = 0;
  int64_t fWordTableOffset = 0;
  int64_t fWordPosOffset = 0;
  int64_t fTextEndOffset = 0;
  int64_t fTextOffset = 0;
  int64_t fEntryValueOffset = 0;
  int64_t fStyleStartOffset = 0;
  int64_t fStyleRunOffset = 0;
  bool fSkipFirstByte = false;
  bool fNoAdjust = false;

 protected:
  // A list filled in memory: no module, no blocks to read.
  TDisplayList() = default;

 private:
  // The text bytes of entry i as [start, end), inside the text block.
  void TextRange(int32_t i, int32_t& start, int32_t& end, bool& err);
  int32_t ReadInt32At(int64_t pos, bool& err);
  void ReadInt32Pair(int64_t pos, int32_t& first, int32_t& second, bool& err);

  int32_t fTextEndCount = 0;
  int32_t fEntryValueCount = 0;
  int32_t fStyleStartCount = 0;
};
