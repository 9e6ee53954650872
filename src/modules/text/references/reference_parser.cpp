#include "modules/text/references/reference_parser.h"

#include <cmath>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "modules/text/proto_version.h"
#include "modules/text/references/book_names.h"
#include "modules/text/verse_table.h"
#include "modules/text/word_group.h"
#include "text/user/error_record.h"

namespace {

constexpr uint8_t kMacEnDash = 208;
constexpr int32_t kMaxDigits = 4;

bool IsRefDigit(char c) { return c >= '0' && c <= '9'; }
bool IsFollowLetter(char c) { return c == 'F' || c == 'f'; }
bool IsSeparator(char c) { return c == '*' || c == ',' || c == '-' || c == ';'; }

void TrimRefSpaces(std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, first);
}

// "Joh 3,16.18" as "Joh 3:16,18".
void ApplyEuropeanNotation(std::string& text) {
  if (!GetBoolSetting(kSettingUseEuropeanVerseNotation)) return;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ',')
      text[i] = ':';
    else if (text[i] == '.' && i > 0 && IsRefDigit(text[i - 1]))
      text[i] = ',';
  }
}

// "II Kings" as "2  Kings".
void ReplaceRomanBookNumber(std::string& text) {
  std::string folded = text;
  FoldReferenceText(folded);
  static const struct {
    const char* numeral;
    char digit;
  } kNumerals[] = {{"IV ", '4'}, {"III ", '3'}, {"II ", '2'}, {"I ", '1'}};
  for (const auto& n : kNumerals) {
    const size_t length = std::char_traits<char>::length(n.numeral) - 1;
    if (folded.compare(0, length + 1, n.numeral) != 0) continue;
    text[0] = n.digit;
    for (size_t i = 1; i < length; ++i) text[i] = ' ';
    return;
  }
}

// Blanks directly after a leading digit go ("2 Kings" is "2Kings").
void JoinLeadingDigit(std::string& item) {
  if (item.empty() || !IsRefDigit(item[0])) return;
  size_t end = 1;
  while (end < item.size() && item[end] == ' ') ++end;
  item.erase(1, end - 1);
}

class TReferenceParser {
 public:
  TReferenceParser(const TProtoVersion& text, TError& error)
      : fText(text), fTable(*text.fVsTable), fError(error) {
    fNames.table = text.fVsTable.get();
    fNames.match = text.fVsMatch.get();
    fNames.bookNames = text.fBookNames.get();
    fNames.altNames = text.fLang == 1 ? text.fAltBookNames.get() : nullptr;
    fNames.plain = text.fPlainBookNames;
    fNames.corpus = text.fCorpus;
    fTitled = fTable.fChapterTitles != nullptr;
  }

  void ParseList(std::string& text, TVsGroupArray& list, bool& err);
  // One reference as one item; false on error.
  bool ParseSingle(std::string& item);

  TRefPosition fPos;
  bool fVerseGiven = false;

 private:
  struct TItem {
    std::string text;
    char separator = ' ';
    bool follow = false;
    bool doubleFollow = false;
    int32_t length = 0;    // characters of the item as typed
    int32_t consumed = 0;  // characters of the text it used, separator included
  };

  void Fail(int16_t index, const std::string& item, int32_t from, int32_t length,
            const std::string* insert = nullptr) {
    PostReferenceError(fError, index, item, from, length, insert);
    fFailed = true;
  }
  // Marks [start, start + length) of the whole text.
  void FailAt(int16_t index, int32_t start, int32_t length, const std::string& insert) {
    fError.Post(kReferenceErrorList, index, static_cast<int16_t>(start),
                static_cast<int16_t>(start + length), 0, insert);
    fError.fInsert2 = insert;
    fFailed = true;
  }
  void SplitItem(std::string& text, TItem& item);
  void CheckSeparator(const std::string& text, const TItem& item);
  void ParseItem(std::string& item);
  bool ReadNumber(std::string& item, int32_t& number);
  void ReadChapter(std::string& item);
  void ReadVerse(std::string& item);
  void ComputeRange(const TItem& item, bool closesRange, int16_t& first, int16_t& last);
  int32_t LastChapter(int32_t book) const {
    int32_t count;
    fTable.GetChapterCount(book, count, true);
    return count;
  }

  const TProtoVersion& fText;
  const TVsTable& fTable;
  TError& fError;
  TBookNameContext fNames;
  bool fTitled = false;
  bool fVerseContext = false;
  bool fRangeOpen = false;
  bool fFailed = false;
  // Where the current item starts in the text, past its leading blanks.
  int32_t fItemStart = 0;
};

void TReferenceParser::SplitItem(std::string& text, TItem& item) {
  const size_t blanks = std::min(text.find_first_not_of(' '), text.size());
  text.erase(0, blanks);
  fError.fScanPos += static_cast<int32_t>(blanks);
  fItemStart = fError.fScanPos;
  size_t i = 0;
  int32_t removed = 0;
  while (i < text.size() && !IsSeparator(text[i])) {
    if (!fTitled && !item.follow && IsFollowLetter(text[i]) && i > 0 &&
        (text[i - 1] == ' ' || IsRefDigit(text[i - 1]))) {
      item.follow = true;
      item.doubleFollow = i + 1 < text.size() && IsFollowLetter(text[i + 1]);
      size_t length = item.doubleFollow ? 2 : 1;
      if (i + length < text.size() && text[i + length] == '.') ++length;
      text.erase(i, length);
      removed += static_cast<int32_t>(length);
      continue;
    }
    ++i;
  }
  item.text = text.substr(0, i);
  item.separator = i < text.size() ? text[i] : ' ';
  item.length = static_cast<int32_t>(i) + removed;
  item.consumed = item.length + (i < text.size() ? 1 : 0);
  text.erase(0, std::min(i + 1, text.size()));
  JoinLeadingDigit(item.text);
}

void TReferenceParser::CheckSeparator(const std::string& text, const TItem& item) {
  // The separator sits right after the item as typed.
  const int32_t at = fItemStart + item.length;
  const std::string separator(1, item.separator);
  if (text.empty() && item.separator != ' ')
    FailAt(4, at, 1, separator);
  else if (fRangeOpen && item.separator == '-')
    FailAt(8, at, 1, separator);
  else if (item.text.empty() && item.separator != ' ')
    FailAt(4, at, 1, separator);
  else if (item.follow && item.separator == '-')
    FailAt(17, at - (item.doubleFollow ? 2 : 1), 2, item.doubleFollow ? "ff" : "f-");
}

bool TReferenceParser::ReadNumber(std::string& item, int32_t& number) {
  size_t digits = 0;
  while (digits < item.size() && IsRefDigit(item[digits])) ++digits;
  if (digits == 0) {
    Fail(4, item + " ", 0, 1);
    return false;
  }
  digits = std::min<size_t>(digits, kMaxDigits);
  number = std::stoi(item.substr(0, digits));
  item.erase(0, digits);
  fError.fScanPos += static_cast<int32_t>(digits);
  return true;
}

void TReferenceParser::ReadChapter(std::string& item) {
  const int32_t book = fPos.book;
  int32_t chapter = 0;
  if (fTitled) {
    size_t end = item.find(':');
    if (end == std::string::npos) end = item.find('.');
    std::string title = item.substr(0, end);
    const int32_t before = fTable.ChaptersBeforeBook(book);
    const int32_t last = fTable.fBookChapterEnds.Get(book);
    for (int32_t c = before + 1; c <= last && chapter == 0; ++c) {
      std::string stored;
      if (fTable.fChapterTitles->Count() >= c) fTable.fChapterTitles->Get(c, stored);
      if (!stored.empty() && EqualStrLoose(stored, title)) chapter = c - before;
    }
    if (chapter == 0) {
      std::string insert = title;
      for (char& ch : insert)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
      Fail(15, item, 0, static_cast<int32_t>(title.size()), &insert);
      return;
    }
    item.erase(0, title.size());
    fError.fScanPos += static_cast<int32_t>(title.size());
  } else {
    const size_t typedLength = item.size();
    if (!ReadNumber(item, chapter)) return;
    const int32_t digits = static_cast<int32_t>(typedLength - item.size());
    if (chapter == 0) {
      int32_t first;
      fTable.GetFirstChapterNumber(book, first);
      chapter = first == 0 ? -1 : first;
    }
    int32_t largest;
    fTable.GetMaxChapterNumber(book, largest);
    const int32_t tolerance = static_cast<int32_t>(std::lround(1.2 * largest));
    if (chapter > tolerance) {
      FailAt(15, fError.fScanPos - digits, digits, std::to_string(chapter));
      return;
    }
    chapter = std::min(chapter, largest);
  }
  fPos.chapter = static_cast<int16_t>(chapter);
}

void TReferenceParser::ReadVerse(std::string& item) {
  int32_t verse = 0;
  if (!ReadNumber(item, verse)) return;
  const size_t blanks = std::min(item.find_first_not_of(' '), item.size());
  item.erase(0, blanks);
  fError.fScanPos += static_cast<int32_t>(blanks);
  if (!item.empty()) {
    Fail(7, item, 0, static_cast<int32_t>(item.size()));
    return;
  }
  if (verse == 0) {
    int32_t absChapter;
    fTable.FindAbsChapter(fPos.book, fPos.chapter, 0, absChapter);
    if (!fTable.ChapterStartsAtZero(absChapter)) verse = 1;
  }
  fPos.verse = static_cast<int16_t>(verse);
  fVerseGiven = true;
}

void TReferenceParser::ParseItem(std::string& item) {
  fVerseGiven = false;
  const int16_t bookBefore = fPos.book;
  RecognizeBookName(fNames, fError, fVerseContext, fPos, item, fFailed);
  if (fFailed) return;
  if (fPos.book != bookBefore) fPos.chapter = fPos.verse = 0;

  const size_t skip = std::min(item.find_first_not_of(" ."), item.size());
  item.erase(0, skip);
  fError.fScanPos += static_cast<int32_t>(skip);

  if (item.find_first_of(":.") != std::string::npos) {
    fVerseContext = false;
  } else if (!item.empty() && !fTitled) {
    int32_t stored;
    fTable.GetChapterCount(fPos.book, stored, false);
    if (stored == 1) {
      item = "1:" + item;  // Jude 5 is Jude 1:5
      fError.fScanPos -= 2;
      fVerseContext = false;
    }
  }

  if (!fVerseContext) {
    if (item.empty())
      fPos.chapter = 0;
    else
      ReadChapter(item);
    if (fFailed) return;
    const size_t blanks = std::min(item.find_first_not_of(' '), item.size());
    item.erase(0, blanks);
    fError.fScanPos += static_cast<int32_t>(blanks);
  }

  fPos.verse = 0;
  if (item.empty()) return;
  if (!fVerseContext) {
    const bool separator = item[0] == ':' || item[0] == '.';
    if (!separator || item.size() == 1) {
      Fail(separator ? 5 : 6, item, 0, 1);
      return;
    }
    item.erase(0, 1);
    fError.fScanPos += 1;
    const size_t blanks = std::min(item.find_first_not_of(' '), item.size());
    item.erase(0, blanks);
    fError.fScanPos += static_cast<int32_t>(blanks);
  }
  fVerseContext = true;
  ReadVerse(item);
}

void TReferenceParser::ComputeRange(const TItem& item, bool closesRange, int16_t& first,
                                    int16_t& last) {
  int32_t book = fPos.book, chapter = fPos.chapter, verse = fVerseGiven ? fPos.verse : 0;
  const bool noChapter = chapter == 0;
  bool beyond = false;
  if (!closesRange) {
    if (chapter == 0) fTable.GetFirstChapterNumber(book, chapter);
    fTable.MakeVerse(book, chapter, verse, first, beyond);
  }
  if (noChapter && item.follow) {
    if (!item.doubleFollow && book < fTable.fBookCount)
      ++book;
    else if (item.doubleFollow)
      book = fTable.fBookCount;
    chapter = LastChapter(book);
  } else if (noChapter && fVerseGiven) {
    chapter = verse;
    verse = 0;
  } else if (noChapter || (item.follow && !fVerseGiven)) {
    if (item.follow && !item.doubleFollow) {
      if (chapter < LastChapter(book)) ++chapter;
    } else {
      chapter = LastChapter(book);
    }
  }
  if (chapter < 0) chapter = 0;

  if ((verse == 0 && closesRange) || item.follow || !fVerseGiven) {
    int32_t lastVerse;
    fTable.GetLastVerseOfChapter(book, chapter, lastVerse);
    if (item.follow && !item.doubleFollow && fVerseGiven) {
      if (verse < lastVerse) {
        ++verse;
      } else if (chapter < LastChapter(book)) {
        ++chapter;
        verse = 1;
      }
    } else {
      verse = lastVerse;
    }
  }
  fTable.MakeVerse(book, chapter, verse, last, beyond);

  if (closesRange && last < first)
    FailAt(9, fItemStart, item.length, item.text);
  else if (beyond)
    FailAt(47, fItemStart, item.length, item.text);
}

void TReferenceParser::ParseList(std::string& text, TVsGroupArray& list, bool& err) {
  int16_t rangeFirst = 0;
  while (!text.empty() && !fFailed) {
    TItem item;
    SplitItem(text, item);
    CheckSeparator(text, item);
    const bool closesRange = fRangeOpen;
    const bool opensRange = !fFailed && item.separator == '-';
    if (!fFailed) {
      std::string rest = item.text;
      ParseItem(rest);
    }
    int16_t first = rangeFirst, last = 0;
    if (!fFailed) {
      ComputeRange(item, closesRange, first, last);
    }
    if (!fFailed) {
      if (opensRange) {
        rangeFirst = first;
      } else {
        list.AddRange(first, last);
      }
    }
    fRangeOpen = opensRange;
    if (item.separator == ';') fVerseContext = false;
    if (fFailed) {
      err = true;
      if (!fError.fContinue) break;
      fError.Show();
      fFailed = false;
      fRangeOpen = false;
    }
    fError.fScanPos = fItemStart + item.consumed;
  }
  if (err) fError.ComposeMessage();
}

bool TReferenceParser::ParseSingle(std::string& item) {
  fError.fScanPos = 0;
  ParseItem(item);
  return !fFailed;
}

}  // namespace

void SortAndMergeRanges(TVsGroupArray& list) {
  const int32_t count = list.GetRangeCount();
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int32_t n = 1; n < count; ++n) {
      int16_t f1, l1, f2, l2;
      list.GetRange(n, f1, l1);
      list.GetRange(n + 1, f2, l2);
      if (f2 < f1) {
        list.PutRange(f2, l2, n);
        list.PutRange(f1, l1, n + 1);
        swapped = true;
      }
    }
  }
  int32_t kept = 0;
  for (int32_t n = 1; n <= count; ++n) {
    int16_t first, last;
    list.GetRange(n, first, last);
    if (kept > 0 && first <= list.GetLastVerse(kept) + 1) {
      if (last > list.GetLastVerse(kept)) list.PutLastVerse(last, kept);
    } else {
      list.PutRange(first, last, ++kept);
    }
  }
  list.CutToRanges(kept);
}

void TProtoVersion::ParseReferences(std::string& text, TVsGroupArray& list, bool& err, bool keep,
                                    bool normalise, TError& error) const {
  err = false;
  // A text without books (the stand-in of a failed text) has no verse to give.
  if (fVsTable == nullptr || fVsTable->fBookCount <= 0) {
    err = true;
    return;
  }
  TrimRefSpaces(text);
  std::erase(text, '\r');
  ApplyEuropeanNotation(text);
  ReplaceRomanBookNumber(text);
  error.AddLeadingBlanks(text);
  for (char& c : text)
    if (static_cast<uint8_t>(c) == kMacEnDash) c = '-';
  if (text.empty() || text == "*") {
    list.CutToRanges(0);
    list.AddRange(static_cast<int16_t>(kVerseBase + 1),
                  static_cast<int16_t>(fVsTable->fBookVerseEnds.Get(fVsTable->fBookCount)));
    return;
  }
  FoldReferenceText(text);
  if (!keep) list.CutToRanges(0);
  TReferenceParser parser(*this, error);
  parser.ParseList(text, list, err);
  if (normalise && !err) SortAndMergeRanges(list);
}

void TProtoVersion::ParseReference(std::string& text, int16_t& verse, TError& error) const {
  verse = 0;
  if (fVsTable == nullptr || fVsTable->fBookCount <= 0) return;
  TrimRefSpaces(text);
  ApplyEuropeanNotation(text);
  ReplaceRomanBookNumber(text);
  error.AddLeadingBlanks(text);
  std::string item = text;
  FoldReferenceText(item);
  JoinLeadingDigit(item);
  TReferenceParser parser(*this, error);
  if (!parser.ParseSingle(item)) {
    error.ComposeMessage();
    return;
  }
  TRefPosition& pos = parser.fPos;
  int32_t chapter = pos.chapter;
  if (chapter < 1) fVsTable->GetFirstChapterNumber(pos.book, chapter);
  const int32_t verseNumber = parser.fVerseGiven ? pos.verse : 0;
  bool beyond = false;
  fVsTable->MakeVerse(pos.book, chapter, verseNumber, verse, beyond);
}
