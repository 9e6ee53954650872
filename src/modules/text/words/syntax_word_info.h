#pragma once
// Per-word syntax information: the stack of syntactic units (levels opened by
// a level letter, bracket depths) open at a word, with their labels and
// numbers, in the three annotation dialects of the syntax modules. Positions
// are 1-based; positions outside an array answer a blank, 0 or false.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/typed_arrays.h"

inline constexpr int16_t kSyntaxLevels = 24;

class TSyntaxWdInfo : public TObj {
 public:
  TSyntaxWdInfo();
  ~TSyntaxWdInfo() override;

  virtual char GetDepthLabel(int32_t p) const { return ' '; }
  virtual char GetDepthSubLabel(int32_t p) const { return ' '; }
  virtual char GetDepthType2(int32_t p) const { return ' '; }
  virtual int16_t GetDepthNumber(int32_t p) const { return 0; }
  virtual char GetLevelLabel(int32_t p) const { return ' '; }
  virtual bool IsDepthContinued(int32_t p) const { return false; }
  virtual char GetDepthMark(int32_t p) const { return ' '; }
  // Copies the open units; the sentence start flag only withFlag.
  virtual void Assign(const TSyntaxWdInfo& other, bool withFlag);
  // Clears the levels beyond L and the depths beyond depth.
  virtual void ClearBeyond(int32_t depth);
  // The same open units up to depth.
  virtual bool SameUpTo(int32_t depth, const TSyntaxWdInfo& other) const;
  virtual void ShiftLinks(int32_t n) {}

  void Reset();
  // The number of leading levels opened at depth or above (1 for depth <= 0).
  int32_t LevelsAtDepth(int32_t depth) const;

  char LevelKind(int32_t p) const { return In(p, kSyntaxLevels) ? fLevelKinds[p - 1] : ' '; }
  char LevelParent(int32_t p) const { return In(p, kSyntaxLevels) ? fLevelParents[p - 1] : ' '; }
  int16_t LevelNumber(int32_t p) const { return In(p, kSyntaxLevels) ? fLevelNumbers[p - 1] : 0; }
  int16_t LevelDepth(int32_t p) const { return In(p, kSyntaxLevels) ? fLevelDepths[p - 1] : 0; }

  static bool In(int32_t p, int32_t size) { return p >= 1 && p <= size; }

  int16_t fL = 0;
  int16_t fD = 0;
  std::array<char, kSyntaxLevels> fLevelKinds;
  std::array<char, kSyntaxLevels> fLevelParents;
  std::array<int16_t, kSyntaxLevels> fLevelNumbers{};
  std::array<int16_t, kSyntaxLevels> fLevelDepths{};
  bool fSentenceStart = false;
  bool fAlternative = false;

 protected:
  // Level arrays from position from (1-based) to the end.
  void ClearLevelsFrom(int32_t from);
  bool SameLevels(int32_t k, const TSyntaxWdInfo& other) const;
};

class TTellwickWdInfo : public TSyntaxWdInfo {
 public:
  static constexpr int32_t kDepths = 96;
  TTellwickWdInfo();
  char GetDepthLabel(int32_t p) const override { return In(p, kDepths) ? fBracketLabels[p - 1] : ' '; }
  int16_t GetDepthNumber(int32_t p) const override { return In(p, kDepths) ? fBracketNumbers[p - 1] : 0; }
  char GetLevelLabel(int32_t p) const override { return In(p, kSyntaxLevels) ? fLevelLabels[p - 1] : ' '; }
  bool IsDepthContinued(int32_t p) const override { return In(p, kDepths) && fContinuedMarks[p - 1] != ' '; }
  char GetDepthMark(int32_t p) const override { return In(p, kDepths) ? fDepthMarks[p - 1] : ' '; }
  void Assign(const TSyntaxWdInfo& other, bool withFlag) override;
  void ClearBeyond(int32_t depth) override;
  bool SameUpTo(int32_t depth, const TSyntaxWdInfo& other) const override;

  std::array<char, kSyntaxLevels> fLevelLabels;
  std::array<char, kDepths> fBracketLabels;
  std::array<char, kDepths> fContinuedMarks;
  std::array<char, kDepths> fDepthMarks;
  std::array<int16_t, kDepths> fBracketNumbers{};
};

class TETCBCWdInfo : public TSyntaxWdInfo {
 public:
  static constexpr int32_t kDepths = 64;
  TETCBCWdInfo();
  char GetDepthLabel(int32_t p) const override { return In(p, kDepths) ? fBracketLabels[p - 1] : ' '; }
  char GetDepthSubLabel(int32_t p) const override { return In(p, kDepths) ? fBracketSubLabels[p - 1] : ' '; }
  int16_t GetDepthNumber(int32_t p) const override { return In(p, kDepths) ? fBracketNumbers[p - 1] : 0; }
  char GetLevelLabel(int32_t p) const override { return In(p, kSyntaxLevels) ? fLevelLabels[p - 1] : ' '; }
  void Assign(const TSyntaxWdInfo& other, bool withFlag) override;
  void ClearBeyond(int32_t depth) override;
  bool SameUpTo(int32_t depth, const TSyntaxWdInfo& other) const override;

  std::array<char, kSyntaxLevels> fLevelLabels;
  std::array<char, kSyntaxLevels> fLevelCodes;
  std::array<int16_t, kSyntaxLevels> fCodeNumbers{};
  std::array<char, kDepths> fBracketLabels;
  std::array<char, kDepths> fBracketSubLabels;
  std::array<int16_t, kDepths> fBracketNumbers{};
};

class TAFWdInfo : public TSyntaxWdInfo {
 public:
  static constexpr int32_t kDepths = 64;
  TAFWdInfo();
  ~TAFWdInfo() override;
  char GetDepthLabel(int32_t p) const override { return In(p, kDepths) ? fElementKinds[p - 1] : ' '; }
  char GetDepthSubLabel(int32_t p) const override { return In(p, kDepths) ? fElementTypes[p - 1] : ' '; }
  char GetDepthType2(int32_t p) const override { return In(p, kDepths) ? fSecondTypes[p - 1] : ' '; }
  int16_t GetDepthNumber(int32_t p) const override { return In(p, kDepths) ? fElementNumbers[p - 1] : 0; }
  void Assign(const TSyntaxWdInfo& other, bool withFlag) override;
  void ClearBeyond(int32_t depth) override;
  bool SameUpTo(int32_t depth, const TSyntaxWdInfo& other) const override;
  void ShiftLinks(int32_t n) override;

  std::array<char, kDepths> fElementKinds;
  std::array<char, kDepths> fElementTypes;
  std::array<char, kDepths> fSecondTypes;
  std::array<int16_t, kDepths> fElementNumbers{};
  std::array<std::array<char, kDepths>, 4> fCodeLetters;
  std::array<char, kDepths> fEndMarks;
  // Cross-reference marks in groups of three, with the depth of each mark.
  std::string fMarks;
  std::vector<int16_t> fMarkDepths;
  std::unique_ptr<TLongIntArray> fLinkedWords;
  std::string fTextCode;
  std::array<char, 4> fTextChars;
};

// The word objects of one request in word order, and up to three
// alternative analyses per word.
class TSyntaxArray : public TObjectArray {
 public:
  TSyntaxArray();
  // Frees only the alternatives: holders Clear the array before freeing it.
  ~TSyntaxArray() override;
  TSyntaxWdInfo* Get(int32_t n) const { return static_cast<TSyntaxWdInfo*>(GetItem(n)); }
  // Frees every word object and every alternative.
  void Clear() override;
  // Taken over; recorded for the word that is currently last.
  void AddAlternative(TSyntaxWdInfo* alternative);
  // Up to three alternatives of word n.
  void GetAlternatives(int32_t n, int32_t& count, std::array<TSyntaxWdInfo*, 3>& objects) const;
  // Frees the first n word objects and their alternatives; the rest move
  // down, with their links and alternatives.
  void TrimLeadingWords(int32_t n);

 private:
  std::unique_ptr<TLongIntArray> fAltWords;
  std::unique_ptr<TObjectArray> fAltObjects;
};

// The number written at position j (1-based) of s: true when the character
// before j is not a blank; j ends on the last digit; n = 100 + the last two
// digits, or 0.
bool ReadSyntaxNumber(int32_t& j, const std::string& s, int32_t& n);

// One object per word string of the first dialect, added to result; open
// units carry over from word to word. startWord is the number of words
// before the requested verse (kept as given).
void ParseTellwickWords(const std::vector<std::string>& words, TSyntaxArray& result, int32_t& startWord);
// The third dialect: one object per word, then the cross-reference links and
// copies between the words of a sentence.
void ParseAFWords(const std::vector<std::string>& words, TSyntaxArray& result, int32_t& startWord);
// The second dialect; level codes are looked up in string list 5604.
void ParseETCBCWords(const std::vector<std::string>& words, TSyntaxArray& result, int32_t& startWord);

class TVersion;

// The annotation dialect of a text's syntax data (0 the first, 3 the second,
// 4 the third; others parse nothing), supplied by the settings layer; without
// a getter every text uses the first.
using TSyntaxDialectGetter = int32_t (*)(const TVersion& text);
void SetSyntaxDialectGetter(TSyntaxDialectGetter getter);

// One string per word: word k runs from the previous word's end to its own
// (ends relative to firstStart, kept inside text). joinBrackets: before a
// word that starts a sentence the previous string is dropped and, when it
// holds "[", its rest (without trailing blanks and "]") joins the one before.
void SplitSyntaxWords(const std::string& text, const std::vector<int32_t>& ends, int32_t firstStart,
                      bool joinBrackets, std::vector<std::string>& words);

// The word objects of verses verse .. verse + count - 1 of syntax module n of
// the text (module 0 when n has none), read from the start of the sentence
// that holds the verse (at most 51 verses back). trim drops the words before
// the verse. ok is false when the verse is outside the module or a read
// failed; count is cut to the module's last verse.
void LoadSyntaxWords(TVersion& text, int32_t n, int32_t verse, bool& ok, bool trim, TSyntaxArray& result,
                     int32_t& count);
