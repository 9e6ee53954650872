// How the rest of the program reads a loaded text: word codes, word texts and
// the conversions between the text's verse indexes and the standard numbering.

#include <algorithm>

#include "foundation/typed_arrays.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/text/words/tag_text.h"

namespace {

constexpr int32_t kLastVerseIndex = 32767;
constexpr int32_t kSixteenBitWords = 32500;

int32_t CodeAt(const TLongIntArray& codes, int32_t position) {
  return position >= 1 && position <= static_cast<int32_t>(codes.Count()) ? codes.Get(position) : 0;
}

// The verses before a book of the table, as an offset for verse-in-book numbers.
int32_t IndexBeforeBook(const TVsTable& table, int32_t book) {
  return book <= 1 ? -kLastVerseIndex : table.fBookVerseEnds.Get(book - 1);
}

// The text's verse index of verse v of its own book; 0 with ok false when the
// book does not hold the verse (also when it lies past a match table).
void IndexInTextBook(const TVsTable& table, const TVsMatch* match, int32_t textBook, int32_t v,
                     bool& ok, int32_t& index) {
  index = 0;
  v = StandardVerseToBookVerse(match, table, textBook, v);
  ok = v > 0;
  if (ok) index = v + IndexBeforeBook(table, textBook);
}

}  // namespace

int32_t TVersion::SpecialWordIndex(int32_t code) const {
  if (!IsSpecialWordCode(code)) return code;
  return fWideCodes ? -code - 100 : code - kSixteenBitWords;
}

int32_t TVersion::WordNumberFromCode(int32_t listSize, int32_t code) const {
  if (!fWideCodes && code < 0 && listSize > kSixteenBitWords) return kSixteenBitWords - code;
  return code;
}

int32_t TVersion::ClassifyWordCode(int32_t listSize, int32_t code, bool& isEnd,
                                   bool& isSpecial) const {
  isEnd = IsEndWordCode(code);
  isSpecial = !isEnd && IsSpecialWordCode(code);
  return WordNumberFromCode(listSize, code);
}

bool TVersion::IsSpecialWordAt(const TLongIntArray& codes, int32_t position) const {
  return IsSpecialWordCode(CodeAt(codes, position));
}

bool TVersion::IsEndWordAt(const TLongIntArray& codes, int32_t position) const {
  return IsEndWordCode(CodeAt(codes, position));
}

bool TVersion::SpecialWordHasPunctuation(int32_t n) const {
  if (!fSpecialWords || fSpecialWords->GetCount() == 0 || fPunctuation.empty()) return false;
  std::string word;
  fSpecialWords->GetWord(n, false, true, word);
  if (!fUnicode) return word.find_first_of(fPunctuation) != std::string::npos;
  for (size_t at = 0; at < word.size();) {
    const auto lead = static_cast<uint8_t>(word[at]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (fPunctuation.find(word.substr(at, length)) != std::string::npos) return true;
    at += length;
  }
  return false;
}

TWordList* TVersion::WordListOfKind(int32_t kind) const {
  switch (kind) {
    case 1: return fTagWords.get();
    case 2: return fLexicalForms.get();
    case 3: return fPart6Words.get();
    default: return fTextWords.get();
  }
}

void TVersion::GetWordText(const TLongIntArray& codes, int32_t kind, int32_t tagStyle,
                           int32_t position, bool hebrewTags, std::string& text) const {
  text.clear();
  TWordList* list = WordListOfKind(kind);
  const int32_t code = CodeAt(codes, position);
  if (list == nullptr || code == 0) return;
  bool isEnd = false, isSpecial = false;
  const int32_t n = ClassifyWordCode(list->GetCount(), code, isEnd, isSpecial);
  if (isEnd || isSpecial || n < 1 || n > list->GetCount()) return;
  list->GetWord(n, false, false, text);
  if (kind != 1) return;
  if (const size_t bang = text.find('!'); bang != std::string::npos) text.erase(bang, 1);
  if (tagStyle != 3) {
    // Key numbers share the tag list in key-numbered texts; only tags decode.
    if (fTagged) DescribeTextTag(text, static_cast<int16_t>(tagStyle), fModuleName, fLang, hebrewTags);
    return;
  }
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (hebrewTags) std::erase(text, '0');
}

void TVersion::GetWordTextAt(const TLongIntArray& codes, int32_t kind, int32_t tagStyle,
                             int32_t position, bool hebrewTags, std::string& text) const {
  if (IsEndWordAt(codes, position)) ++position;
  GetWordText(codes, kind, tagStyle, position, hebrewTags, text);
}

bool TVersion::HasTaggedLanguage(int16_t language, bool keyNumbersWanted) const {
  if (language == 1) return !keyNumbersWanted || fKeyNumbers;
  return language == fLang && fTagged;
}

void TVersion::BookVerseFromIndex(int32_t index, int16_t corpus, int32_t& book,
                                  int32_t& verse) const {
  book = verse = 0;
  if (index >= kLastVerseIndex || corpus != fCorpus || !fVsTable) return;
  int32_t b = 0;
  fVsTable->GetBookOfVerse(static_cast<int16_t>(index), b);
  if (b < 1 || b > fVsTable->fBookCount) return;
  int32_t v = index - IndexBeforeBook(*fVsTable, b);
  if (v < 1) return;
  if (const TBookMatchRec* rec = fVsMatch ? fVsMatch->BookMatch(b) : nullptr) {
    if (rec->match != nullptr && v <= std::min<int32_t>(rec->numMatch, rec->match->Count()))
      v = rec->match->Get(v);
  }
  verse = v;
  book = fVsMatch ? fVsMatch->CanonOfBook(b) : b;
}

void TVersion::IndexFromBookVerse(int16_t corpus, int32_t book, bool& ok, int32_t& index,
                                  int32_t verse) const {
  index = 0;
  ok = false;
  if (corpus != fCorpus || !fVsTable) return;
  const int32_t textBook = fVsMatch ? fVsMatch->BookOfCanon(book) : book;
  IndexInTextBook(*fVsTable, fVsMatch.get(), textBook, verse, ok, index);
}

void TVersion::VerseFromRefRecord(const TRefListInfoRec& rec, int32_t& index, bool& failed) const {
  bool ok = false;
  index = 0;
  if (fVsTable) {
    const int32_t textBook = fVsMatch ? fVsMatch->BookOfCanon(rec.bkNum) : rec.bkNum;
    IndexInTextBook(*fVsTable, fVsMatch.get(), textBook, rec.bkVerse, ok, index);
  }
  failed = !ok;
}

void TVersion::ConvertVerseBetweenTexts(const TVersion* from, const TVersion* to, int32_t& index,
                                        bool& ok) {
  ok = false;
  if (from == nullptr || to == nullptr) {
    index = 0;
    return;
  }
  int32_t book = 0, verse = 0;
  from->BookVerseFromIndex(index, to->fCorpus, book, verse);
  to->IndexFromBookVerse(to->fCorpus, book, ok, index, verse);
}

bool TVersion::ConvertVerseByMatch(const TVersion* text, int32_t index, const TVersion* other,
                                   int32_t& result) {
  result = 0;
  if (text == nullptr || other == nullptr) return false;
  bool ok = false;
  int32_t verse = index;
  ConvertVerse(text->fVsMatch.get(), verse, other->fVsTable.get(), other->fVsMatch.get(), ok);
  if (ok) result = verse;
  return ok;
}

bool SearchBookVersePairs(const std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t book,
                          int32_t& position, int32_t verse) {
  const std::pair<int32_t, int32_t> target{book, verse};
  const auto at = std::lower_bound(pairs.begin(), pairs.end(), target);
  position = static_cast<int32_t>(at - pairs.begin()) + 1;
  return at != pairs.end() && *at == target;
}

bool SearchBookVerseRecord(const std::vector<std::pair<int32_t, int32_t>>& pairs,
                           const TRefListInfoRec& rec, int32_t& position) {
  return SearchBookVersePairs(pairs, rec.bkNum, position, rec.bkVerse);
}

void ConvertVerseToStandard(const TVsTable* table, const TVsMatch* match, const TVsTable* standard,
                            bool& ok, int32_t& index) {
  ok = false;
  if (table == nullptr || standard == nullptr) return;
  int32_t book = 0;
  table->GetBookOfVerse(static_cast<int16_t>(index), book);
  const int32_t canon = match != nullptr ? match->CanonOfBook(book) : book;
  ok = book >= 1 && canon >= 1 && canon <= standard->fBookCount;
  if (!ok) return;
  int32_t v = index - IndexBeforeBook(*table, book);
  if (const TBookMatchRec* rec = match != nullptr ? match->BookMatch(book) : nullptr) {
    const int32_t count =
        rec->match != nullptr ? std::min<int32_t>(rec->numMatch, rec->match->Count()) : 0;
    if (v >= 1 && v <= count) {
      const int32_t first = rec->match->Get(v);
      v = first;
      // A verse the standard numbering lacks takes the next one it has.
      for (int32_t next = v > count ? index - IndexBeforeBook(*table, book) + 1 : count + 1;
           next <= count; ++next) {
        if (rec->match->Get(next) <= count) {
          v = rec->match->Get(next);
          break;
        }
      }
    }
  }
  index = v + IndexBeforeBook(*standard, canon);
}

// ---- a text's verses in book and verse lists ----

void TAbsRefList::VerseToBookVerse(int32_t verse, const TVersion* text, int32_t& verseInBook,
                                   int32_t& book) {
  verseInBook = book = 0;
  if (text != nullptr) text->BookVerseFromIndex(verse, text->fCorpus, book, verseInBook);
}

void TAbsRefList::VerseToPair(int32_t verse, const TVersion* text, TRefListInfoRec& rec) {
  int32_t verseInBook = 0, book = 0;
  VerseToBookVerse(verse, text, verseInBook, book);
  rec.bkNum = static_cast<int16_t>(book);
  rec.bkVerse = static_cast<int16_t>(verseInBook);
}

bool TAbsRefList::IndexOfVerse(int32_t verse, const TVersion* text, int32_t& index) const {
  TRefListInfoRec rec;
  VerseToPair(verse, text, rec);
  return FindPair(rec, index);
}

void TAbsRefList::AddVerse(int32_t verse, const TVersion* text, bool& added) {
  added = false;
  TRefListInfoRec rec;
  VerseToPair(verse, text, rec);
  int32_t index = 0;
  if (rec.bkNum < 1 || rec.bkVerse < 1 || FindPair(rec, index)) return;
  InsertAt(index, rec);
  added = true;
}

void TAbsRefList::RemoveVerse(int32_t verse, const TVersion* text, bool& found) {
  int32_t index = 0;
  found = IndexOfVerse(verse, text, index);
  if (found) DeleteAt(index);
}
