#pragma once
// Where the verse a pane shows differs from the same verse of a compared text:
// additions, omissions and changes as character ranges of the shown text.
// The compare options travel with each call so a caller that wants other
// options than the user's never has to rewrite the user's settings.

#include <cstdint>
#include <string>
#include <vector>

struct TTaggedVerse;

struct TDiffOptions {
  int16_t mode = 1;  // 1 characters and words; 2 lemma codes; 3 tag codes
  bool ignorePunctuation = false;
  bool ignoreUppercase = false;
  bool ignoreGreekDiacr = false;
  bool ignoreHebrewDiacr = false;
  bool ignoreHebrewCant = false;
  bool ignoreHomographs = false;
  bool ignoreMinorHebrewTags = false;

  // The user's compare settings.
  static TDiffOptions FromSettings();
  // Word codes of lemmas with every normalisation on, for callers that look
  // past spelling.
  static TDiffOptions Maximal();
  bool operator==(const TDiffOptions&) const = default;
};

// One mark; positions are byte positions + 1 in the shown text. A mark whose
// start equals its stop is an omission; a range that is no addition is a change.
struct TDiffHiliteRec {
  int32_t startChar = 0;
  int32_t stopChar = 0;
  int32_t wordNum = 0;
  int32_t fromWordNum = 0;
  bool isAddition = false;

  bool IsOmission() const { return startChar == stopChar; }
  std::string ToUString(const std::string& indent) const;
  bool operator==(const TDiffHiliteRec&) const = default;
};

class TDiffHiliteArray {
 public:
  int32_t Count() const { return static_cast<int32_t>(fMarks.size()); }
  // 1-based; null outside.
  TDiffHiliteRec* GetDiff(int32_t index);
  void Add(const TDiffHiliteRec& mark) { fMarks.push_back(mark); }
  void Clear() { fMarks.clear(); }
  std::vector<TDiffHiliteRec>& Marks() { return fMarks; }
  const std::vector<TDiffHiliteRec>& Marks() const { return fMarks; }

 private:
  std::vector<TDiffHiliteRec> fMarks;
};

// A style run of a stored verse, as far as the compare needs it.
struct TDiffStyleRun {
  int32_t start = 0;  // byte position
  int16_t font = 0;   // -1 marks a heading
  bool superscript = false;
};

// One verse of one text, as read from its display list.
struct TDiffVerse {
  std::string bytes;
  std::vector<TDiffStyleRun> runs;
  int16_t language = 0;  // 2 Greek, 3 Hebrew, 6 Syriac, 7 Arabic, 8 paleo-Hebrew
  bool utf8 = false;
  // The word strings of a tagged text for the mode's part type; null otherwise.
  const TTaggedVerse* tagged = nullptr;
};

// Appends the marks of one verse (the caller clears the array first): word
// codes when the mode asks for them and both texts are tagged, else
// characters and words.
void ComputeVerseDifferences(const TDiffVerse& a, const TDiffVerse& b, const TDiffOptions& options,
                             TDiffHiliteArray& marks);

// The engines on one segment, exposed for the callers that segment themselves.
void CompareVerseBytes(const std::string& a, const std::string& b, int16_t language,
                       const TDiffOptions& options, TDiffHiliteArray& marks);
void CompareVerseUTF8(const std::string& a, const std::string& b, const TDiffOptions& options,
                      TDiffHiliteArray& marks);
// Unmarks runs of three or more words that B has elsewhere.
void RemoveMovedTextMarks(const std::string& a, const std::string& b, TDiffHiliteArray& marks);
// Overwrites with blanks what the compare skips: verse numbers and note
// markers (superscript), and the runs of a Greek or Hebrew text in other fonts.
void BlankStyledRuns(std::string& bytes, const std::vector<TDiffStyleRun>& runs, int16_t language);
// The word at a position, normalised by the options; position moves to its
// first byte. False when the position holds no word character (the word is
// then that one character, or a blank at the end).
bool GetCompareWordAt(const std::string& text, int16_t language, const TDiffOptions& options,
                      int32_t& position, std::string& word, int32_t& length);
