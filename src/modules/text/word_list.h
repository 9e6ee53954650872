#pragma once
// Word lists of a module: the distinct strings of a text packed into one
// character block with a 1-based offset table, looked up by binary search
// under the list's own collation, shown in display form, and searched for all
// stored forms of a term or for a wildcard pattern.
//
// Lists are filled when their module opens (or built in memory with
// InsertWord before anyone else reads them) and are read-only afterwards, so
// reads take no lock.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/char_array.h"
#include "foundation/obj.h"
#include "foundation/typed_arrays.h"
#include "modules/text/language_rules.h"

class TFile;
class TProtoVersion;
class TWdGroup;

class TProtoWordList : public TObj {
 public:
  explicit TProtoWordList(TProtoVersion* module = nullptr);
  ~TProtoWordList() override;

  virtual int32_t GetCount() const { return fCount; }
  virtual bool ConvertChar(uint8_t& ch) const { return false; }
  virtual void NormalizeTypedWord(std::string& word, bool flag) const;
  // index: the word, or where it would be inserted.
  virtual bool FindWord(const std::string& word, int32_t& index);
  virtual bool FindExactWord(const std::string& word, int32_t& index);
  virtual void GetWord(int32_t index, bool map, bool raw, std::string& text);
  virtual int16_t GetLanguage() const { return fLanguage; }
  virtual void NormalizeWord(std::string& word, bool hyphenOnly, bool flag) const {}
  virtual void Unload() {}
  virtual void EnsureLoaded(bool& err) { err = false; }
  virtual void FindTerm(bool fold, std::string& word, TWdGroup* group, int32_t& index, bool& found);
  virtual void FindTermUnfolded(std::string& word, TWdGroup* group, int32_t& index, bool& found);
  virtual void MatchWordPattern(bool fold, int32_t index, int32_t prefixLength,
                                const std::string& pattern, bool& match);
  virtual bool HasIndexMap() const { return false; }
  virtual void MapIndex(int32_t& index) const {}
  virtual void Assign(const TProtoWordList& other);

  // The stored bytes of word n; empty outside 1..count or for offset 0.
  void ReadWord(int32_t index, std::string& text) const;
  std::string_view WordView(int32_t index) const;
  void GetDisplayWord(int32_t index, std::string& text) { GetWord(index, false, false, text); }
  void GetUnicodeWord(int32_t index, std::string& text);
  // Before word n, or appended when n is above the count.
  void InsertWord(const std::string& text, int32_t index);
  void FoldWord(std::string& word) const;
  // One search term (with or without wildcards) into the group; err only for
  // a misplaced "-" or an unterminated character class.
  void SearchPattern(bool fold, bool raw, std::string pattern, TWdGroup* group, int32_t& index,
                     bool& found, bool& err);

  TWordListFlags Flags() const { return {fKeyDigits, fSuffixed, fHyphenOnly, fMergeShinSin}; }

  int16_t fLanguage = 1;
  int32_t fCount = 0;
  int32_t fTextLength = 0;
  TLongIntArray fOffsets;
  TCharArray fChars;
  TProtoVersion* fModule = nullptr;  // not owned
  bool fReserved1 = false;
  bool fIsLexical = false;
  bool fReserved2 = false;
  bool fKeyDigits = false;
  bool fSuffixed = false;
  bool fHyphenOnly = false;
  bool fMergeShinSin = false;
  bool fKeepChars = false;
  bool fIsUnicode = false;

 protected:
  // The block at the file's position: count, offsets, length, characters.
  // reserve asks the application for memory before the two large reads.
  void ReadBlock(TFile* file, bool reserve, bool& err);
  // Matches word (already in comparable form) against the pattern from the
  // prefix on.
  bool MatchFrom(const std::string& word, int32_t prefixLength, const std::string& pattern) const;
};

class TWordList : public TProtoWordList {
 public:
  TWordList(TFile* file, int16_t language, TProtoVersion* module, bool mergeShinSin,
            bool keyDigits, bool suffixed, bool hyphenOnly, bool& err);

  bool ConvertChar(uint8_t& ch) const override;
  void NormalizeTypedWord(std::string& word, bool flag) const override;
  bool FindWord(const std::string& word, int32_t& index) override;
  void GetWord(int32_t index, bool map, bool raw, std::string& text) override;
  void NormalizeWord(std::string& word, bool hyphenOnly, bool flag) const override;

  virtual bool IsTitleList() const { return false; }
  virtual void IsSkippedChar(uint8_t& ch, bool& skip) const { skip = false; }
  // greater: the given word sorts after word n.
  virtual void CompareWord(int32_t index, const std::string& word, bool& greater, bool& equal);

 protected:
  explicit TWordList(TProtoVersion* module) : TProtoWordList(module) {}
  // First index whose word does not sort before the given one (count + 1 when none).
  int32_t LowerBound(const std::string& word, bool& equal);
  // The stored word after loading and mapping; empty outside the list.
  void LoadedWord(int32_t index, bool map, std::string& text);
  // Word n in normalised form against an already normalised word.
  void CompareNormalized(int32_t index, const std::string& word, bool& greater, bool& equal) const;
  // Normalises the word, then searches.
  bool FindNormalized(const std::string& word, int32_t& index);
  // NormalizeWord under the letter rules of the given language.
  void NormalizeWordAs(int16_t language, std::string& word, bool hyphenOnly, bool flag) const;
};

// Greek and Hebrew lexical lists, compared in normalised form.
class TGkHebWordList : public TWordList {
 public:
  TGkHebWordList(TFile* file, int16_t language, TProtoVersion* module, bool mergeShinSin,
                 bool keyDigits, bool suffixed, bool hyphenOnly, bool& err);

  void NormalizeTypedWord(std::string& word, bool flag) const override;
  bool FindWord(const std::string& word, int32_t& index) override;
  bool FindExactWord(const std::string& word, int32_t& index) override;
  void GetWord(int32_t index, bool map, bool raw, std::string& text) override;
  void FindTerm(bool fold, std::string& word, TWdGroup* group, int32_t& index, bool& found) override;
  void FindTermUnfolded(std::string& word, TWdGroup* group, int32_t& index, bool& found) override;
  void MatchWordPattern(bool fold, int32_t index, int32_t prefixLength, const std::string& pattern,
                        bool& match) override;
  void CompareWord(int32_t index, const std::string& word, bool& greater, bool& equal) override;

  // The texts a parallel list gives for every stored form of the word, in list order.
  void CollectGlosses(TProtoWordList* glosses, std::string& word, std::string& text);
};

// Key-number lists, compared in normalised form.
class TKeyWordList : public TWordList {
 public:
  TKeyWordList(TFile* file, int16_t language, TProtoVersion* module, bool& err);
  bool FindWord(const std::string& word, int32_t& index) override;
  void CompareWord(int32_t index, const std::string& word, bool& greater, bool& equal) override;
};

// UTF-8 words compared by the locale comparison of their script.
class TUnicodeWordList : public TWordList {
 public:
  TUnicodeWordList(TFile* file, TProtoVersion* module, bool unsorted, bool& err);

  bool FindWord(const std::string& word, int32_t& index) override;
  // The word as typed, case and all; index is that word, or where the look-up
  // ignoring case leaves it when no stored form is exactly the word.
  bool FindExactWord(const std::string& word, int32_t& index) override;
  void NormalizeWord(std::string& word, bool hyphenOnly, bool flag) const override;
  void FindTerm(bool fold, std::string& word, TWdGroup* group, int32_t& index, bool& found) override;
  void Assign(const TProtoWordList& other) override;

  int16_t fScriptLanguage = 1;
  bool fUnsorted = false;
};

// Looks a UTF-8 word up in a Unicode list (sorted by the language's locale
// order unless unsorted); index is the first equal word or the insertion point.
bool FindUnicodeWord(TProtoWordList* list, int16_t language, bool unsorted, int32_t& index,
                     const std::string& word);
