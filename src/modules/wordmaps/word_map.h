#pragma once
// A word map pairs the words of several Bible texts verse by verse: for each
// verse and each text of the map it stores one 16-bit value per real word,
// and words of two texts that correspond carry the same value. Value 0 marks
// a word that has no partner. A map reads its file only while a verse pair
// is asked for; that read is locked so that threads may share one map.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/record.h"

class TFile;
class TVersion;
class TWordMap;

// Highest file format this program reads.
inline constexpr int32_t kWordMapMaxFormat = 4;
// Most positions one mapped word answers.
inline constexpr int32_t kMaxMappedWords = 256;

// The header of one text of a word-map file (after the file header).
class TTextWordMapHeaderRec : public TRecord {
 public:
  static constexpr int32_t StoredSizeForVersion(int32_t version) { return version <= 3 ? 152 : 3520; }

  TRecord* Clone() const override;
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  std::string textName;
  int32_t verseCount = 0;
  int32_t valueOffset = 0;
  // Indexed by book number (index 0 unused); empty where no label is stored.
  std::vector<std::string> bookLabels;
};

// Which codes of a verse's word-code table are not real words: 0, the
// special codes and the end code of the text's code width.
struct TWordCodeRules {
  bool wide = false;
  bool Skipped(int32_t code) const {
    if (code == 0) return true;
    return wide ? (code < -99 || code == -1) : (code > 32500 || code == 32767);
  }
};
TWordCodeRules WordCodeRulesOf(const TVersion* text);

// n less the skipped codes among the first n codes.
int32_t CountRealWordsBefore(int32_t n, const std::vector<int32_t>& codes, const TWordCodeRules& rules);
// The code position (1-based) of real word n.
int32_t RealWordToPosition(int32_t n, const std::vector<int32_t>& codes, const TWordCodeRules& rules);

// The words of text B that share the mapping value of word wordNumber of
// text A (positions in B's word codes, at most kMaxMappedWords). A word whose
// value is 0 or lies outside A's values has no partner.
void MatchMappedWords(const std::vector<int32_t>& valuesA, const std::vector<int32_t>& valuesB, int32_t wordNumber,
                      const std::vector<int32_t>& codesA, const TWordCodeRules& rulesA,
                      const std::vector<int32_t>& codesB, const TWordCodeRules& rulesB,
                      std::vector<int32_t>& positions);

// What a group assembles its values from: the verse of the group's own text.
struct TGroupVerse {
  std::string text;                // the verse text, bytes
  std::vector<int32_t> wordEnds;   // character positions of the word ends
  std::vector<int32_t> wordCodes;  // the verse's word codes
  TWordCodeRules rules;
};
// Places one member's values after the real words that precede the marker
// "(" suffix ")" in the verse; returns the output position of the first one.
int32_t PlaceMemberValues(const TGroupVerse& verse, const std::string& suffix, const std::vector<int32_t>& values,
                          std::vector<int32_t>& output);

// Reads the group text's verse (its display text, word ends and codes) for a
// verse of the map's first text. Installed by the text layer's owner; without
// it a group has no values.
using TGroupVerseReader = bool (*)(const std::string& firstTextName, const std::string& groupTextName,
                                   int32_t verse, TGroupVerse& out, int32_t& book);
void SetGroupVerseReader(TGroupVerseReader reader);

class TWordMapText : public TObj {
 public:
  TWordMapText(const std::string& name, TWordMap* map, int64_t valueOffset, int32_t verseCount,
               const std::vector<std::string>& labels);

  // The verse's mapping values (first half of each run in formats 1 and up);
  // empty when the text lacks the verse. The map's file must be open.
  virtual void GetVerseWords(int32_t verse, std::vector<int32_t>& values);
  // The second half of the verse's run (nothing in format 0). With labels,
  // its first entry receives the book's label (useLabel) or the text's name.
  virtual void GetVerseWordsHalf(int32_t verse, int32_t book, bool useLabel, std::vector<std::string>* labels,
                                 std::vector<int32_t>& values);
  bool HasVerseKey(int32_t verse) const { return FindVerse(verse) > 0; }

  const std::string& Name() const { return fName; }
  const std::vector<std::string>& Labels() const { return fLabels; }
  std::string LabelOfBook(int32_t book) const;

  std::string fName;
  int32_t fVerseCount = 0;
  int64_t fValueOffset = 0;
  std::vector<std::string> fLabels;
  std::vector<int32_t> fVerseKeys;   // ascending
  std::vector<int64_t> fCumulative;  // parallel to the keys
  TWordMap* fMap = nullptr;

 protected:
  // 1-based position of the verse among the keys, 0 when missing.
  int32_t FindVerse(int32_t verse) const;
  // Start (in values) and length of the verse's run.
  bool RunOf(int32_t verse, int64_t& start, int64_t& length) const;
  void ReadValues(int64_t start, int64_t count, std::vector<int32_t>& values);
};

class TWordMapTextGroup : public TWordMapText {
 public:
  TWordMapTextGroup(const std::string& name, TWordMap* map);
  void GetVerseWords(int32_t verse, std::vector<int32_t>& values) override;
  void GetVerseWordsHalf(int32_t verse, int32_t book, bool useLabel, std::vector<std::string>* labels,
                         std::vector<int32_t>& values) override;

  std::vector<std::unique_ptr<TWordMapText>> fMembers;
  std::vector<std::string> fSuffixes;

 private:
  void Assemble(int32_t verse, int32_t book, bool half, bool useLabel, std::vector<std::string>* labels,
                std::vector<int32_t>& values);
};

class TWordMap : public TObj {
 public:
  // Reads the file through its own duplicate of file; error when the file
  // cannot be read, is damaged, or names fewer than two installed texts.
  TWordMap(const TFile* file, bool& error);
  ~TWordMap() override;

  int32_t CountTexts() const { return static_cast<int32_t>(fTexts.size()); }
  // Text n (1-based), nil outside.
  TWordMapText* GetText(int32_t n) const;
  const std::vector<std::string>& TextNames() const { return fTextNames; }
  std::string GetDisplayName() const { return fName3.empty() ? fName2 : fName3; }

  // Positions (1-based) of both names, case ignored.
  bool FindTextNames(const std::string& nameA, const std::string& nameB, int32_t& indexB, int32_t& indexA) const;
  bool HasVerse(int32_t verse, const std::string& textName) const;
  // Every other name of the map without an at sign; false when the name is
  // not in the map.
  bool GetPartnerNames(const std::string& name, std::vector<std::string>& partners) const;

  // The values of both texts for a verse of text B (converted to the map's
  // first text unless B is that text).
  void GetVersePair(int32_t indexA, int32_t indexB, std::vector<int32_t>& wordsB, std::vector<int32_t>& wordsA,
                    TVersion* textB, int32_t verse);
  // The words of text B that correspond to word wordNumber of text A in a
  // verse of B. False when the map does not pair the texts in that verse.
  bool MapWord(TVersion* textA, TVersion* textB, bool& found, std::vector<int32_t>& positions,
               const std::vector<int32_t>& codesB, const std::vector<int32_t>& codesA, int32_t verse,
               int32_t wordNumber);

  // The elements of a verse of text n (labels and the column numbers of the
  // second half), read under the map's lock; false when the file does not
  // open or the text does not exist.
  bool ReadVerseElements(int32_t n, int32_t verse, int32_t book, bool useLabel, std::vector<std::string>& labels,
                         std::vector<int32_t>& columns);

  int32_t fFormat = 0;
  int16_t fKind = 0;
  std::string fName1, fName2, fName3;
  std::vector<char> fBlock;

  // Used by the texts while the map's lock is held.
  TFile* File() const { return fFile; }
  bool Swapped() const { return fSwap; }
  int64_t FileSize() const { return fFileSize; }

 private:
  void ReadFile(bool& error);
  void BuildTextGroups();
  void AddTextGroup(int32_t count, const std::string& prefix);
  bool UsableTextCount() const;
  void ReadPair(int32_t indexA, int32_t indexB, std::vector<int32_t>& wordsB, std::vector<int32_t>& wordsA,
                int32_t verse);

  TFile* fFile = nullptr;
  bool fSwap = false;
  int64_t fFileSize = 0;
  std::vector<std::unique_ptr<TWordMapText>> fTexts;
  std::vector<std::string> fTextNames;
  std::mutex fReadLock;

  friend class TWordMapTextGroup;
};
