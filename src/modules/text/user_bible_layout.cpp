#include "modules/text/user_bible_layout.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/services/help_records.h"
#include "modules/text/module_blocks.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/text/words/verse_json.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_types.h"

namespace {

constexpr int32_t kBookFieldSize = 32;
constexpr int32_t kStyleRunSize = 12;
constexpr int32_t kFirstVerseIndex = kVerseBase + 1;

// count big-endian (or the file's order) values of the element's width.
template <typename T>
void ReadValues(TFile* file, int32_t count, std::vector<T>& values, bool& err) {
  values.clear();
  if (err) return;
  if (count < 0) {
    err = true;
    return;
  }
  constexpr int32_t width = sizeof(T);
  TByteBuffer block;
  ReadModuleBlock(file, block, int64_t{count} * width, err);
  if (err) return;
  values.resize(static_cast<size_t>(count));
  for (int32_t n = 0; n < count; ++n)
    values[static_cast<size_t>(n)] =
        width == 4 ? static_cast<T>(block.GetInt32(n * width, file->fSwap)) : static_cast<T>(block.GetInt16(n * width, file->fSwap));
}

void ReadInt32s(TFile* file, int32_t count, std::vector<int32_t>& values, bool& err) {
  ReadValues(file, count, values, err);
}

// An int32 count, then that many int32 values (none when the count is 0).
void ReadCountedInt32s(TFile* file, std::vector<int32_t>& values, bool& err) {
  ReadInt32s(file, ReadModuleInt32(file, err), values, err);
}

// count values of the width at the file's position, left in the file: the
// block's place is noted and the position moves past it.
void SkipValues(TFile* file, int32_t count, int32_t width, TStoredValues& block, bool& err) {
  block = TStoredValues();
  if (err) return;
  const int64_t bytes = int64_t{count} * width;
  const int64_t pos = GetTFilePos(file, err);
  if (err || count < 0 || !TFileHoldsBytes(file, pos, bytes)) {
    err = true;
    SetLastFileError(kFileEndOfFileErr);
    return;
  }
  SetTFilePos(file, 0, err, pos + bytes);
  if (err) return;
  block.pos = pos;
  block.count = count;
}

// An int32 count, then that many int16 values, left in the file.
void SkipCountedInt16s(TFile* file, TStoredValues& block, bool& err) {
  SkipValues(file, ReadModuleInt32(file, err), 2, block, err);
}

// A count that must repeat one read before (verses, words).
void ExpectCount(TFile* file, size_t expected, bool& err) {
  const int32_t count = ReadModuleInt32(file, err);
  if (!err && static_cast<size_t>(count) != expected) err = true;
}

// Ascending offsets, each inside 0..limit.
bool Ascending(const std::vector<int32_t>& ends, size_t limit) {
  int64_t last = 0;
  for (int32_t v : ends) {
    if (v < last || static_cast<size_t>(v) > limit) return false;
    last = v;
  }
  return true;
}

// Posting starts are 1-based into the postings and 0 for a word without any;
// the starts that are given ascend.
bool PostingStartsFit(const std::vector<int32_t>& starts, size_t postings) {
  int64_t last = 0;
  for (int32_t s : starts) {
    if (s == 0) continue;
    if (s <= last || static_cast<size_t>(s) > postings) return false;
    last = s;
  }
  return true;
}

// [from, to) of entry n (0-based) of an array of starts whose entries run to the next start.
void StartSpan(const std::vector<int32_t>& starts, size_t n, size_t total, size_t& from, size_t& to) {
  from = std::min(static_cast<size_t>(starts[n]), total);
  to = n + 1 < starts.size() ? std::min(static_cast<size_t>(starts[n + 1]), total) : total;
  to = std::max(from, to);
}

// [from, to) of entry n of an array of cumulative ends.
void EndSpan(const std::vector<int32_t>& ends, size_t n, size_t total, size_t& from, size_t& to) {
  from = n == 0 ? 0 : std::min(static_cast<size_t>(ends[n - 1]), total);
  to = std::max(from, std::min(static_cast<size_t>(ends[n]), total));
}

// The 0-based span [from, to) of word n's postings: they run to the next
// word's first posting. Empty for a word without postings.
void PostingSpan(const std::vector<int32_t>& starts, size_t total, int32_t word, size_t& from, size_t& to) {
  from = to = 0;
  if (word < 1 || static_cast<size_t>(word) > starts.size()) return;
  const int32_t start = starts[static_cast<size_t>(word - 1)];
  if (start <= 0) return;
  size_t end = total;
  for (size_t n = static_cast<size_t>(word); n < starts.size(); ++n)
    if (starts[n] > 0) {
      end = std::min(end, static_cast<size_t>(starts[n] - 1));
      break;
    }
  from = std::min(static_cast<size_t>(start - 1), total);
  to = std::max(from, end);
}

void ReadWordBlocks(TFile* file, size_t words, TUserBibleContents& c, bool& err) {
  ReadCountedInt32s(file, c.fVerseFirstWords, err);
  ReadCountedInt32s(file, c.fSentenceFirstWords, err);
  SkipCountedInt16s(file, c.fWordSequence, err);
  const bool sentences = !c.fSentenceFirstWords.empty();
  if (sentences) {
    ExpectCount(file, c.fSentenceFirstWords.size(), err);
    ReadInt32s(file, static_cast<int32_t>(c.fSentenceFirstWords.size()), c.fSentenceSpans, err);
  }
  // Concordance
  ExpectCount(file, words, err);
  ReadInt32s(file, static_cast<int32_t>(words), c.fVersePostingStarts, err);
  SkipCountedInt16s(file, c.fVersePostings, err);
  if (sentences) {
    ExpectCount(file, words, err);
    ReadInt32s(file, static_cast<int32_t>(words), c.fSentencePostingStarts, err);
    SkipCountedInt16s(file, c.fSentencePostings, err);
  }
  // Text
  const size_t verses = c.fVerseFirstWords.size();
  ExpectCount(file, verses, err);
  ReadInt32s(file, static_cast<int32_t>(verses), c.fVerseTokenEnds, err);
  SkipCountedInt16s(file, c.fTokenEnds, err);
  ExpectCount(file, verses, err);
  ReadInt32s(file, static_cast<int32_t>(verses), c.fVerseTextEnds, err);
  SkipValues(file, ReadModuleInt32(file, err), 1, c.fText, err);
}

void ReadStyleBlocks(TVersion& text, TUserBibleContents& c, bool& err) {
  TFile* file = text.fFromFile;
  const size_t verses = c.fVerseFirstWords.size();
  TStoredValues unused;
  ExpectCount(file, verses, err);
  SkipValues(file, static_cast<int32_t>(verses), 2, unused, err);
  ExpectCount(file, 0, err);
  ExpectCount(file, verses, err);
  ReadInt32s(file, static_cast<int32_t>(verses), c.fVerseFirstStyles, err);
  SkipValues(file, ReadModuleInt32(file, err), kStyleRunSize, c.fStyleRuns, err);
  // The per-verse bytes stand where other texts keep their tab tables.
  ExpectCount(file, verses, err);
  auto tabs = std::make_unique<TByteBuffer>();
  ReadModuleBlock(file, *tabs, static_cast<int64_t>(verses), err);
  if (!err) text.fTabTables = std::move(tabs);
}

// A stored int16 at byte offset at.
int16_t Int16At(const uint8_t* bytes, size_t at, bool swap) {
  return static_cast<int16_t>(swap ? (bytes[at] << 8) | bytes[at + 1] : (bytes[at + 1] << 8) | bytes[at]);
}

// Reads the word sequence in pieces, checking that every code is a word of
// the vocabulary or another token, and counts the word codes. Nothing of it
// is kept: a search reads it again when it first needs it.
bool WordCodesFit(TFile* file, const TStoredValues& sequence, int32_t words, int32_t& wordCodes) {
  constexpr int32_t kPiece = 32768;
  wordCodes = 0;
  TByteBuffer bytes;
  bool err = false;
  for (int32_t done = 0; done < sequence.count; done += kPiece) {
    const int32_t n = std::min(kPiece, sequence.count - done);
    ReadModuleBlockAt(file, bytes, sequence.pos + int64_t{done} * 2, int64_t{n} * 2, err);
    if (err) return false;
    for (int32_t i = 0; i < n; ++i) {
      const int16_t code = Int16At(bytes.GetData(), static_cast<size_t>(i) * 2, file->fSwap);
      const int32_t word = TUserBibleContents::WordNumberOfCode(code);
      if (word > words || code == 0) return false;
      if (word > 0) ++wordCodes;
    }
  }
  return true;
}

bool ContentsFit(TFile* file, TUserBibleContents& c, int32_t words) {
  if (c.fParagraphs)
    for (int32_t book = 1; book <= c.fParagraphs->fBookCount; ++book)
      if (c.fParagraphs->fBookChapterEnds.Get(book) > c.fParagraphs->fChapterCount) return false;
  const size_t verses = c.fVerseFirstWords.size();
  if (verses > 0 && c.fVerseFirstWords[0] != 0) return false;
  if (!c.fSentenceFirstWords.empty() && c.fSentenceFirstWords[0] != 0) return false;
  const auto count = [](const TStoredValues& block) { return static_cast<size_t>(block.count); };
  return Ascending(c.fVerseFirstWords, count(c.fWordSequence)) &&
         Ascending(c.fSentenceFirstWords, count(c.fWordSequence)) &&
         Ascending(c.fVerseTokenEnds, count(c.fTokenEnds)) && Ascending(c.fVerseTextEnds, count(c.fText)) &&
         Ascending(c.fVerseFirstStyles, count(c.fStyleRuns)) &&
         PostingStartsFit(c.fVersePostingStarts, count(c.fVersePostings)) &&
         PostingStartsFit(c.fSentencePostingStarts, count(c.fSentencePostings)) &&
         WordCodesFit(file, c.fWordSequence, words, c.fWordCodeCount);
}

// A user Bible's words carry no tags, lexical forms or note links.
class TPlainWordDetails : public TJsonWordDetails {
 public:
  void GetDetails(int32_t, std::string& key, std::string& tag, std::string& lex) override {
    key.clear();
    tag.clear();
    lex.clear();
  }
  int32_t GetFootnoteLink(const std::string&) override { return 0; }
};

// The word codes of the sequence (other tokens left out) with the verse and
// sentence starts counted in them.
bool FillWordStream(const TUserBibleContents& c, TTextListMemory& memory) {
  std::vector<int16_t> sequence;
  if (!c.ReadWordSequence(sequence)) return false;
  memory.codes.reserve(static_cast<size_t>(c.WordCodeCount()));
  memory.verseStarts.reserve(c.fVerseFirstWords.size());
  memory.sentenceStarts.reserve(c.fSentenceFirstWords.size());
  size_t verse = 0, sentence = 0;
  const size_t verses = c.fVerseFirstWords.size();
  const size_t sentences = c.fSentenceSpans.size();
  for (size_t i = 0; i <= sequence.size(); ++i) {
    // Starts are positions in the sequence: each takes the count of words before it.
    const auto wordsBefore = static_cast<int32_t>(memory.codes.size());
    for (; verse < verses && static_cast<size_t>(c.fVerseFirstWords[verse]) == i; ++verse)
      memory.verseStarts.push_back(wordsBefore);
    for (; sentence < sentences && static_cast<size_t>(c.fSentenceFirstWords[sentence]) == i; ++sentence)
      memory.sentenceStarts.push_back(wordsBefore);
    if (i == sequence.size()) break;
    if (const int32_t word = TUserBibleContents::WordNumberOfCode(sequence[i]); word > 0) memory.codes.push_back(word);
  }
  for (size_t n = 1; n <= sentences; ++n) {
    int32_t first = 0, last = 0;
    c.SentenceVerses(static_cast<int32_t>(n), first, last);
    memory.sentenceVerses.emplace_back(static_cast<int16_t>(first), static_cast<int16_t>(last));
  }
  return true;
}

}  // namespace

TUserBibleContents::TUserBibleContents(TFile* file) : fFile(file) {}
TUserBibleContents::~TUserBibleContents() = default;

int32_t TUserBibleContents::WordNumberOfCode(int32_t code) {
  if (code > 0 && code <= 32500) return code;
  if (code < 0) return 32500 - code;
  return 0;
}

bool TUserBibleContents::ReadSpan(const TStoredValues& block, int32_t width, size_t first, size_t end,
                                  TByteBuffer& bytes) const {
  bytes.SetSize(0);
  if (end <= first) return true;
  if (end > static_cast<size_t>(block.count)) return false;
  bool err = false;
  ReadModuleBlockAt(fFile, bytes, block.pos + static_cast<int64_t>(first) * width,
                    static_cast<int64_t>(end - first) * width, err);
  return !err;
}

std::vector<int32_t> TUserBibleContents::ReadInt16Span(const TStoredValues& block, size_t first, size_t end) const {
  TByteBuffer bytes;
  if (!ReadSpan(block, 2, first, end, bytes)) return {};
  std::vector<int32_t> values(end > first ? end - first : 0);
  for (size_t n = 0; n < values.size(); ++n) values[n] = Int16At(bytes.GetData(), n * 2, fFile->fSwap);
  return values;
}

bool TUserBibleContents::ReadWordSequence(std::vector<int16_t>& codes) const {
  TByteBuffer bytes;
  codes.clear();
  if (!ReadSpan(fWordSequence, 2, 0, static_cast<size_t>(fWordSequence.count), bytes)) return false;
  codes.resize(static_cast<size_t>(fWordSequence.count));
  for (size_t n = 0; n < codes.size(); ++n) codes[n] = Int16At(bytes.GetData(), n * 2, fFile->fSwap);
  return true;
}

std::string TUserBibleContents::VerseText(int32_t verse) const {
  if (verse < 1 || verse > VerseCount()) return {};
  size_t from = 0, to = 0;
  EndSpan(fVerseTextEnds, static_cast<size_t>(verse - 1), static_cast<size_t>(fText.count), from, to);
  TByteBuffer bytes;
  if (!ReadSpan(fText, 1, from, to, bytes)) return {};
  return {reinterpret_cast<const char*>(bytes.GetData()), to - from};
}

std::vector<TUserBibleStyleRun> TUserBibleContents::VerseStyles(int32_t verse) const {
  if (verse < 1 || verse > static_cast<int32_t>(fVerseFirstStyles.size())) return {};
  size_t from = 0, to = 0;
  StartSpan(fVerseFirstStyles, static_cast<size_t>(verse - 1), static_cast<size_t>(fStyleRuns.count), from, to);
  TByteBuffer bytes;
  if (!ReadSpan(fStyleRuns, kStyleRunSize, from, to, bytes)) return {};
  const bool swap = fFile->fSwap;
  std::vector<TUserBibleStyleRun> runs(to - from);
  for (size_t n = 0; n < runs.size(); ++n) {
    const auto at = static_cast<int32_t>(n) * kStyleRunSize;
    TUserBibleStyleRun& run = runs[n];
    run.startChar = bytes.GetInt16(at, swap);
    run.fontCode = bytes.GetInt16(at + 2, swap);
    run.size = bytes.GetInt16(at + 4, swap);
    run.superScript = bytes.GetInt16(at + 6, swap);
    run.colorCode = bytes.GetInt16(at + 8, swap);
    run.face = bytes.GetByte(at + 10);
    run.useSmallCaps = bytes.GetByte(at + 11) != 0;
  }
  return runs;
}

std::vector<int32_t> TUserBibleContents::VerseCodes(int32_t verse) const {
  if (verse < 1 || verse > VerseCount()) return {};
  size_t from = 0, to = 0;
  StartSpan(fVerseFirstWords, static_cast<size_t>(verse - 1), static_cast<size_t>(fWordSequence.count), from, to);
  return ReadInt16Span(fWordSequence, from, to);
}

std::vector<int32_t> TUserBibleContents::VerseWords(int32_t verse) const {
  std::vector<int32_t> words;
  for (int32_t code : VerseCodes(verse))
    if (const int32_t word = WordNumberOfCode(code); word > 0) words.push_back(word);
  return words;
}

std::vector<int32_t> TUserBibleContents::VerseTokenEnds(int32_t verse) const {
  if (verse < 1 || verse > static_cast<int32_t>(fVerseTokenEnds.size())) return {};
  size_t from = 0, to = 0;
  EndSpan(fVerseTokenEnds, static_cast<size_t>(verse - 1), static_cast<size_t>(fTokenEnds.count), from, to);
  return ReadInt16Span(fTokenEnds, from, to);
}

void TUserBibleContents::VerseWordExtents(int32_t verse, std::vector<int32_t>* starts,
                                          std::vector<int32_t>* ends) const {
  const std::vector<int32_t> codes = VerseCodes(verse);
  const std::vector<int32_t> tokenEnds = VerseTokenEnds(verse);
  const std::string text = starts != nullptr ? VerseText(verse) : std::string();
  const auto length = static_cast<int32_t>(text.size());
  int32_t previousEnd = 0;
  for (size_t n = 0; n < codes.size() && n < tokenEnds.size(); ++n) {
    if (WordNumberOfCode(codes[n]) > 0) {
      if (ends != nullptr) ends->push_back(tokenEnds[n] + 1);
      if (starts != nullptr) {
        // A token starts where the one before ended, after the blank the
        // text keeps between them.
        int32_t start = std::clamp(previousEnd, 0, length);
        while (start < tokenEnds[n] && start < length && text[static_cast<size_t>(start)] == ' ') ++start;
        starts->push_back(start);
      }
    }
    previousEnd = tokenEnds[n];
  }
}

std::vector<int32_t> TUserBibleContents::VerseWordEnds(int32_t verse) const {
  std::vector<int32_t> ends;
  VerseWordExtents(verse, nullptr, &ends);
  return ends;
}

std::vector<int32_t> TUserBibleContents::VerseWordStarts(int32_t verse) const {
  std::vector<int32_t> starts;
  VerseWordExtents(verse, &starts, nullptr);
  return starts;
}

std::vector<int32_t> TUserBibleContents::WordVerses(int32_t word) const {
  size_t from = 0, to = 0;
  PostingSpan(fVersePostingStarts, static_cast<size_t>(fVersePostings.count), word, from, to);
  return ReadInt16Span(fVersePostings, from, to);
}

std::vector<int32_t> TUserBibleContents::WordSentences(int32_t word) const {
  size_t from = 0, to = 0;
  PostingSpan(fSentencePostingStarts, static_cast<size_t>(fSentencePostings.count), word, from, to);
  std::vector<int32_t> sentences = ReadInt16Span(fSentencePostings, from, to);
  for (int32_t& s : sentences) s -= kFirstVerseIndex - 1;
  return sentences;
}

bool TUserBibleContents::SentenceVerses(int32_t sentence, int32_t& first, int32_t& last) const {
  if (sentence < 1 || sentence > static_cast<int32_t>(fSentenceSpans.size())) return false;
  const int32_t span = fSentenceSpans[static_cast<size_t>(sentence - 1)];
  first = static_cast<int16_t>(span & 0xFFFF);
  last = static_cast<int16_t>((span >> 16) & 0xFFFF);
  return true;
}

TUserBibleIndexList::TUserBibleIndexList(TVersion& text) : TIndexList(&text), fText(text) {
  fWordCount = text.fTextWords ? text.fTextWords->GetCount() : 0;
}

bool TUserBibleIndexList::ReadWordRefs(int32_t w, TProtoRefList& list, bool first) {
  if (!first || fText.fUserBible == nullptr) return false;  // no word types: no second index
  if (w < 1 || w > fWordCount) return false;
  const std::vector<int32_t> verses = fText.fUserBible->WordVerses(w);
  list.fWide = false;
  list.SetItems(std::vector<int64_t>(verses.begin(), verses.end()));
  list.fTooCommon = verses.empty();
  return true;
}

bool IsUserBibleFile(const TFile* file) {
  if (file == nullptr) return false;
  if (file->fFileType == kUserBibleFileType) return true;
  uint32_t type = 0;
  return GetUFileTypeOK(file->fName, type) && type == kUserBibleFileType;
}

void LoadUserBibleLayout(TVersion& text, bool& err) {
  if (err) return;
  TFile* file = text.fFromFile;
  const int32_t books = ReadModuleInt32(file, err);
  if (!err && (books < 0 || books > 32767)) err = true;
  if (err) return;
  text.fNumBooks = static_cast<int16_t>(books);
  text.fBookAbbrevs = std::make_unique<TStrArray>();
  text.fBookNames = std::make_unique<TStrArray>();
  ReadCountedRecords(file, books, kBookFieldSize, *text.fBookAbbrevs, err);
  ReadCountedRecords(file, books, kBookFieldSize, *text.fBookNames, err);
  // The names of a book-names file, when the import read one.
  if (text.fHasAltBookNames) text.ReadAltBookNames(err);
  text.CreateVsMatch(true, err);
  text.CreateVsTable(text.fCorpus == 1, err);
  if (err) return;
  auto contents = std::make_unique<TUserBibleContents>(file);
  const int32_t paragraphBooks = ReadModuleInt32(file, err);
  if (!err && (paragraphBooks < 0 || paragraphBooks > 32767)) err = true;
  if (!err && paragraphBooks > 0) {
    contents->fParagraphs = std::make_unique<TSntcTable>(file, paragraphBooks, err);
    if (err) contents->fParagraphs.reset();
  }
  ExpectCount(file, 0, err);
  if (err) return;
  if (text.fUnicode)
    text.fTextWords = std::make_unique<TUnicodeWordList>(file, &text, false, err);
  else
    text.fTextWords = std::make_unique<TGkHebWordList>(file, text.fLang, &text, text.fMergeShinSin, false,
                                                       false, false, err);
  if (err) {
    text.fTextWords.reset();
    return;
  }
  ReadWordBlocks(file, static_cast<size_t>(text.fTextWords->GetCount()), *contents, err);
  ReadStyleBlocks(text, *contents, err);
  // The styles close the file: anything after them but the start header's
  // zero padding is another layout.
  if (!err) {
    const int64_t end = GetTFileSize(file, err);
    TByteBuffer rest;
    ReadModuleBlock(file, rest, end - GetTFilePos(file, err), err);
    for (int32_t n = 0; !err && n < rest.GetSize(); ++n)
      if (rest.GetByte(n) != 0) err = true;
  }
  // Reads at the blocks' own places, after the sequential reading is done.
  if (!err && !ContentsFit(file, *contents, text.fTextWords->GetCount())) err = true;
  if (err) return;
  text.fUserBible = std::move(contents);
  // The text search asks the word index for a word's verses: the concordance answers.
  text.fIndexLists[0] = std::make_unique<TUserBibleIndexList>(text);
  // Its final pass reads each verse's word codes: the word sequence, without
  // the other tokens, serves them from memory once a search first asks.
  const TUserBibleContents* c = text.fUserBible.get();
  text.fTextList = std::make_unique<TTextList>(&text, c->WordCodeCount(), c->VerseCount(), c->SentenceCount(),
                                               [c](TTextListMemory& memory) { return FillWordStream(*c, memory); });
}

nlohmann::json* CreateUserBibleJsonRep(TVersion& text, int32_t first, int32_t count) {
  auto answer = std::make_unique<nlohmann::json>(nlohmann::json::array());
  const TUserBibleContents* contents = text.fUserBible.get();
  const int32_t units = contents != nullptr ? contents->VerseCount() : 0;
  if (first < 1 || count <= 0 || first > units) return answer.release();
  const int32_t last = static_cast<int32_t>(std::min<int64_t>(int64_t{first} + count - 1, units));
  TPlainWordDetails details;
  for (int32_t n = first; n <= last; ++n) {
    std::string ref;
    text.GetVerseRefText(static_cast<int16_t>(kVerseBase + n), ref);
    ref = MacRomanToUTF8(ref);
    std::string chars = contents->VerseText(n);
    // A blank after a token is a piece of its own, so that a style starting
    // at the next token starts with it.
    TIntArray ends;
    for (int32_t end : contents->VerseTokenEnds(n)) {
      if (end < 0 || static_cast<size_t>(end) > chars.size()) break;
      ends.Add(static_cast<int16_t>(end));
      if (static_cast<size_t>(end) < chars.size() && chars[static_cast<size_t>(end)] == ' ')
        ends.Add(static_cast<int16_t>(end + 1));
    }
    // The ends count from the text's end: nothing may follow the last one.
    if (ends.Count() > 0) chars.resize(static_cast<size_t>(ends.Get(ends.Count())));
    THelpStyleArray styles;
    for (const TUserBibleStyleRun& run : contents->VerseStyles(n))
      styles.Add(run.startChar, run.fontCode, run.size, run.superScript, run.colorCode, run.face, run.useSmallCaps ? 1 : 0);
    nlohmann::json words = nlohmann::json::array();
    BuildUnitWords(words, ref, chars, ends, styles, text.fLang, text.fUnicode, details);
    answer->push_back({{"ref", ref}, {"words", std::move(words)}});
  }
  return answer.release();
}

TActionResult UserBibleJsonActionResponse(TVersion& text, const TActionArgs& args) {
  if (args.size() != 2 || !std::holds_alternative<int32_t>(args[0]) || !std::holds_alternative<int32_t>(args[1]))
    return 0;
  return reinterpret_cast<TActionResult>(
      CreateUserBibleJsonRep(text, std::get<int32_t>(args[0]), std::get<int32_t>(args[1])));
}
