#pragma once
// The fields of a tool: each pairs a word list (titles, the words of one
// language, Scripture references) with an index of where each word occurs.
// Only block counts and file positions are read when the tool opens; the
// words themselves are loaded on first use.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/proto_array.h"
#include "foundation/record.h"
#include "modules/text/word_list.h"

class TFile;
class THelpsIndexList;
class TIntArray;
class TProtoVersion;
class TVsMatch;
class TVsTable;
class TWdGroup;

// What a module's header says about how its fields are stored.
struct TFieldReadOptions {
  bool unicodeWords = false;   // word fields hold UTF-8 lists
  bool longIndexMaps = false;  // index maps hold 32-bit entries
  bool mappedKind10 = false;   // lists of kind 10 carry an index map
  bool titleLanguages = false; // new title lists carry a language per title
  bool userModule = false;     // empty fields after the first are dropped
};

// A tool's plain word list, loaded from its blocks on first use.
class TToolsWdList : public TWordList {
 public:
  // Reads the block headers at the file's position when file and tool are
  // given; nil tool: a list with no file behind it.
  TToolsWdList(TFile* file, bool& err, bool withIndexMap, int16_t language, TProtoVersion* tool,
               const TFieldReadOptions& options);
  ~TToolsWdList() override;

  int32_t GetCount() const override { return fWordCount; }
  bool FindWord(const std::string& word, int32_t& index) override;
  bool FindExactWord(const std::string& word, int32_t& index) override;
  void GetWord(int32_t index, bool map, bool raw, std::string& text) override;
  void EnsureLoaded(bool& err) override;
  void Unload() override;
  bool HasIndexMap() const override { return fIndexMap != nullptr; }
  void MapIndex(int32_t& index) const override;

  TProtoVersion* fTool = nullptr;  // not owned
  int32_t fWordCount = 0;
  int64_t fOffsetsPos = 0;
  int32_t fCharCount = 0;
  int64_t fCharsPos = 0;
  int32_t fMapCount = 0;
  int64_t fMapPos = 0;
  std::unique_ptr<TLongIntArray> fIndexMap;
  bool fLongIndexMaps = false;
  bool fLoaded = false;
};

// The article titles.
class TTitleWdList : public TToolsWdList {
 public:
  using TToolsWdList::TToolsWdList;
  bool IsTitleList() const override { return true; }
};

// Titles that may each carry their own language. Each stored title is
// normalised under its own language's rules (or the Unicode ones) and read as
// stored, never through an index map; a typed word is normalised under the
// list's language.
class TNewTitleWdList : public TToolsWdList {
 public:
  TNewTitleWdList(TFile* file, bool& err, bool withIndexMap, int16_t language, TProtoVersion* tool,
                  const TFieldReadOptions& options);
  ~TNewTitleWdList() override;
  // The language of the title last found.
  int16_t GetLanguage() const override { return fCurrentLanguage; }
  // The first of equal titles, or where the word would be inserted.
  bool FindWord(const std::string& word, int32_t& index) override;
  void GetWord(int32_t index, bool map, bool raw, std::string& text) override;
  void NormalizeWord(std::string& word, bool hyphenOnly, bool flag) const override;
  // Title n normalised under its own language against a normalised word.
  void CompareWord(int32_t index, const std::string& word, bool& greater, bool& equal) override;
  // The language of title n: its own with title languages, else the list's.
  int16_t TitleLanguage(int32_t index) const;

  int16_t fCurrentLanguage = 1;
  std::unique_ptr<TIntArray> fTitleLanguages;
  bool fUnicode = false;
};

// A field whose words are verses: (book, verse of book) records.
class TScriptureList : public TProtoWordList {
 public:
  TScriptureList(TFile* file, bool& err, int16_t scriptureKind, TProtoVersion* tool);
  ~TScriptureList() override;
  int32_t GetCount() const override { return fRecordCount; }
  void EnsureLoaded(bool& err) override;
  void Unload() override;
  // Record n (1-based) as book and verse of book; false outside.
  bool GetRecord(int32_t n, int16_t& book, int16_t& verse);
  // The record of a verse: its index when found, else the insertion index
  // (the first record that sorts after the verse, or count + 1).
  void FindVerse(int16_t verse, int32_t& index, bool& found);
  // The verse index of record n; false and 0 outside 1..count.
  bool GetVerseOfEntry(int32_t n, int16_t& verse);
  // The entries of typed references: selected entries go to the group's hits;
  // a leading "=" makes the look-up exact (fFlag1), and the entries just
  // outside each run of ranges go to its second hits to be taken out later.
  // With fallBack, a verse without its own entry takes the entry before it
  // when the next entry lies in its chapter or the one after.
  void CollectEntries(std::string& text, bool& nothingFound, bool& err, bool fallBack,
                      TWdGroup* group);

  TProtoVersion* fTool = nullptr;  // not owned
  int16_t fScriptureKind = 0;
  int32_t fRecordCount = 0;
  int64_t fRecordsPos = 0;
  std::unique_ptr<TIntArray> fRecords;  // book, verse pairs
  bool fLoaded = false;

 private:
  const TVsTable* Table() const;
  const TVsMatch* Match() const;
  // Verse index to (book, verse of book) through the versification match.
  bool VerseToRecord(int16_t verse, int32_t& book, int32_t& bookVerse) const;
};

// One field: its word list and index (owned), name and language.
class THelpWdListInfo : public TRecord {
 public:
  THelpWdListInfo() = default;
  ~THelpWdListInfo() override;
  // Shares the list and index of the original (they stay the original's).
  TRecord* Clone() const override;
  std::u16string ToUString(const std::u16string& prefix) const override;

  TProtoWordList* wdGroupList = nullptr;
  THelpsIndexList* wdGroupIndex = nullptr;
  std::string wdGroupName;
  int16_t wdGroupLanguage = 0;
  bool wdGroupIsScripture = false;
  bool fOwnsLists = true;
};

// Find modes of TWdListArray::FindField.
inline constexpr int32_t kFieldIgnoreCase = 1;
inline constexpr int32_t kFieldIgnoreDiacritics = 2;
inline constexpr int32_t kFieldShorterLength = 8;

// The fields of one tool: stored fields first, combined ones after.
class TWdListArray : public TProtoObjectArray<THelpWdListInfo> {
 public:
  using TProtoObjectArray<THelpWdListInfo>::TProtoObjectArray;
  THelpWdListInfo* GetInfo(int32_t n) const;
  void AddField(TProtoWordList* list, THelpsIndexList* index, bool isScripture, int16_t language,
                const std::string& name);
  THelpWdListInfo* FindField(const std::string& name, int32_t mode) const;
};

// Reads one field record (32-byte counted name, int32 kind) and its lists at
// the file's position and appends the field. A kind above 100 is an error.
void ReadToolField(TProtoVersion* tool, const TFieldReadOptions& options, TWdListArray& fields, bool& err);
