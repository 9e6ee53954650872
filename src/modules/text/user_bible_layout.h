#pragma once
// The layout of a user Bible (file type 31, "qvn2"): an old-layout text whose
// book names, verse match and verse table are followed by the import's own
// blocks (word sequence, concordance, verse text and style runs) in place of a
// text list and a display list. The text keeps the per-verse and per-word
// tables in memory; the large blocks stay in the file and each request reads
// the part it needs, so opening a whole Bible reads only what the first screen
// shows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/obj.h"
#include "modules/text/index_list.h"

class TByteBuffer;
class TFile;
class TSntcTable;
class TVersion;

constexpr uint32_t kUserBibleFileType = 31;

// Word codes of the word sequence besides the word numbers.
constexpr int32_t kUserBibleOtherToken = 32501;
constexpr int32_t kUserBibleParagraphToken = 32502;

struct TUserBibleStyleRun {
  int16_t startChar = 0;  // from the verse's first character
  int16_t fontCode = 0;
  int16_t size = 12;
  int16_t superScript = 0;
  int16_t colorCode = 0;
  uint8_t face = 0;
  bool useSmallCaps = false;
  bool operator==(const TUserBibleStyleRun&) const = default;
};

// Where one of the large blocks stands in the file and how many values it holds.
struct TStoredValues {
  int64_t pos = 0;
  int32_t count = 0;
};

class TUserBibleContents {
 public:
  // file: the text's own, which outlives the contents; it is only read.
  explicit TUserBibleContents(TFile* file);
  ~TUserBibleContents();

  int32_t VerseCount() const { return static_cast<int32_t>(fVerseFirstWords.size()); }
  int32_t SentenceCount() const { return static_cast<int32_t>(fSentenceFirstWords.size()); }
  // Verses are relative, from 1; outside the text (or when the file can no
  // longer be read) every answer is empty.
  std::string VerseText(int32_t verse) const;
  std::vector<TUserBibleStyleRun> VerseStyles(int32_t verse) const;
  // The stored codes of the verse's tokens, words and others.
  std::vector<int32_t> VerseCodes(int32_t verse) const;
  // Word numbers (from 1) of the verse's words, in text order.
  std::vector<int32_t> VerseWords(int32_t verse) const;
  // Token ends within the verse's text.
  std::vector<int32_t> VerseTokenEnds(int32_t verse) const;
  // Where each word (not the punctuation between) begins within the verse's
  // text (0-based, past the blanks and punctuation before it) and ends (one
  // past the word, as word-end tables count them); either may be nil.
  void VerseWordExtents(int32_t verse, std::vector<int32_t>* starts, std::vector<int32_t>* ends) const;
  std::vector<int32_t> VerseWordEnds(int32_t verse) const;
  std::vector<int32_t> VerseWordStarts(int32_t verse) const;
  // The verse indexes (text numbering) where word n occurs, from the concordance.
  std::vector<int32_t> WordVerses(int32_t word) const;
  // The same for sentences (sentence numbers from 1); empty without sentences.
  std::vector<int32_t> WordSentences(int32_t word) const;
  // First and last verse index of sentence n (from 1); false outside.
  bool SentenceVerses(int32_t sentence, int32_t& first, int32_t& last) const;
  // The whole word sequence, read from the file; false when it cannot be read.
  bool ReadWordSequence(std::vector<int16_t>& codes) const;
  // Codes of the sequence that are words (not other tokens or pilcrows).
  int32_t WordCodeCount() const { return fWordCodeCount; }

  // A stored code as a word number: 1..32500 as they are, -k as 32500 + k;
  // 0 for the other tokens and the pilcrow.
  static int32_t WordNumberOfCode(int32_t code);

  std::vector<int32_t> fVerseFirstWords, fSentenceFirstWords, fSentenceSpans;
  std::vector<int32_t> fVersePostingStarts, fSentencePostingStarts;
  std::vector<int32_t> fVerseTokenEnds, fVerseTextEnds, fVerseFirstStyles;
  // Int16 values, except the text (bytes) and the style runs (12-byte records).
  TStoredValues fWordSequence, fVersePostings, fSentencePostings, fTokenEnds, fText, fStyleRuns;
  int32_t fWordCodeCount = 0;
  // Paragraph starts counted in sentences; nil when the text has none.
  std::unique_ptr<TSntcTable> fParagraphs;

 private:
  // Values first .. end - 1 (0-based) of a stored block of the given width.
  bool ReadSpan(const TStoredValues& block, int32_t width, size_t first, size_t end, TByteBuffer& bytes) const;
  std::vector<int32_t> ReadInt16Span(const TStoredValues& block, size_t first, size_t end) const;

  TFile* fFile;
};

// The file is a user Bible by its type or its extension.
// The word index of a user Bible: a word's verses come from its concordance.
class TUserBibleIndexList : public TIndexList {
 public:
  explicit TUserBibleIndexList(TVersion& text);
  bool ReadWordRefs(int32_t w, TProtoRefList& list, bool first) override;

 private:
  TVersion& fText;
};

bool IsUserBibleFile(const TFile* file);

// Reads everything after the info text of a user Bible into the text: book
// names, verse match and table, the word list and the import's blocks. Every
// count is checked against the file and every offset against its array; a
// damaged file sets err.
void LoadUserBibleLayout(TVersion& text, bool& err);

// Units first .. first + count - 1 of a user Bible as the panes' JSON (the
// reference, then each token with its style); a new array the caller owns.
nlohmann::json* CreateUserBibleJsonRep(TVersion& text, int32_t first, int32_t count);
// The answer to knCreateJsonRep for a user Bible (two plain integers).
TActionResult UserBibleJsonActionResponse(TVersion& text, const TActionArgs& args);
