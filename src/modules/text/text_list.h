#pragma once
// The stored word stream of a text (word codes) or syntax module (end offsets
// of syntax strings), with the tables of where each verse and sentence
// begins and each sentence's verse range. Tables load on first use; streams
// are never held in memory: each request reads one entry at its offset.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "foundation/typed_arrays.h"
#include "framework/modules/proto_module.h"

class TFile;
class TProtoRefList;

// Each sentence's first and last verse (relative), "firstVs" and "lastVs".
class TSntcToVsArray : public TIntArray {
 public:
  TSntcToVsArray() : TIntArray(200) {}
  TUStrArray* GetFieldNames() const override;
  int32_t GetSentenceCount() const { return Count() / 2; }
  int16_t GetFirstVerse(int32_t n) const { return TIntArray::Get(2 * n - 1); }
  int16_t GetLastVerse(int32_t n) const { return TIntArray::Get(2 * n); }
  // First in the low 16 bits, last in the high 16 bits.
  int32_t GetRange(int32_t n) const;
};

// Which stream ReadEntryWords reads.
constexpr int32_t kMainStream = 0x8000;

// A word stream held in memory: codes in text order, the 0-based start of
// each verse and sentence in them, each sentence's first and last verse
// (relative).
struct TTextListMemory {
  std::vector<int32_t> codes, verseStarts, sentenceStarts;
  std::vector<std::pair<int16_t, int16_t>> sentenceVerses;
};
// Fills the memory; false when it cannot be read.
using TTextListFill = std::function<bool(TTextListMemory& memory)>;

class TTextList : public TProtoModuleDependant {
 public:
  // Reads the block headers at the module file's position.
  TTextList(TProtoModule* module, bool& err, bool wide, bool syntax);
  // A stream held in memory (a user Bible's words), made by fill when it is
  // first needed: opening the text does not pay for it, and a text that is
  // only read never holds it. The counts are known before.
  TTextList(TProtoModule* module, int32_t wordCount, int32_t verseCount, int32_t sentenceCount,
            TTextListFill fill);
  ~TTextList() override;
  bool InMemory() const { return fInMemory; }

  void SetPart1Stream(TFile* file, bool wide, bool& err);
  void SetPart2Stream(TFile* file, bool wide, bool& err);
  void SetPart3Stream(TFile* file, bool& err);

  void LoadVerseTable(bool& err);
  void LoadSentenceTables(bool& err);
  void UnloadVerseTable();
  void UnloadSentenceTables();
  // The verse or sentence table (loaded first); nil on error.
  const TLongIntArray* GetTable(bool verses, bool& err, int32_t& count);

  // Appends the codes of relative verse (or sentence) n and the code after
  // them; count comes in as the codes already there and goes out raised by
  // the entry's length. Past the end of the stream the code after the entry
  // is the stream's end marker.
  void ReadEntryWords(int32_t n, bool verses, bool& err, int32_t& count, TLongIntArray& words,
                      int32_t part);
  // Syntax modules: the end offsets of absolute verse k's words.
  void ReadVerseWordOffsets(int32_t k, bool withStart, bool& err, int32_t& startOffset,
                            int32_t& count, TLongIntArray& offsets);
  // Relative sentence references to the verses they span; false on a read error.
  bool SentencesToVerses(TProtoRefList& list);
  void SentenceOfVerse(int32_t verse, int32_t& sentence, bool& err, bool first);

  int32_t fVerseCount = 0;
  int32_t fSentenceCount = 0;
  int32_t fWordCount = 0;
  int64_t fVerseTableOffset = 0;
  int64_t fSentenceTableOffset = 0;
  int64_t fStreamOffset = 0;
  int64_t fSntcToVsOffset = 0;
  int64_t fPart1Offset = 0;
  int64_t fPart2Offset = 0;
  int64_t fPart3Offset = 0;
  // Element counts of the part streams (the word count until they are set).
  int32_t fPartCounts[4] = {};
  bool fWide = false;
  bool fSyntax = false;

 private:
  // Entry bounds in stream positions, kept inside 0..word count.
  void EntryBounds(const TLongIntArray& table, int32_t tableCount, int32_t k, int32_t& start,
                   int32_t& length) const;
  // Makes the in-memory stream and its tables (fLoadLock held).
  void FillMemoryLocked(bool& err);

  TLongIntArray fVerseTable;
  TLongIntArray fSentenceTable;
  std::vector<int32_t> fMemoryCodes;
  TTextListFill fFill;
  bool fInMemory = false;
  TSntcToVsArray fSntcToVs;
  std::mutex fLoadLock;
  std::atomic<bool> fVerseLoaded{false};
  std::atomic<bool> fSentenceLoaded{false};
  std::atomic<bool> fSntcToVsLoaded{false};
};
