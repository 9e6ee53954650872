#include "windows/search/verse_ref_text.h"

#include <cctype>
#include <string>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "modules/text/hebrew_numerals.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/references/reference_texts.h"
#include "modules/text/verse_table.h"
#include "text/user/text_chars.h"

namespace {

constexpr int32_t kNoVerse = 32767;
constexpr int32_t kNativeNamesFlag = 0x100;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Every run of digits as its Hebrew letter numeral.
std::string HebrewDigits(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) {
      out += s[i++];
      continue;
    }
    int32_t value = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      value = std::min(value * 10 + (s[i] - '0'), 1000000);
      ++i;
    }
    std::string numeral;
    HebrewNumeral(value, numeral);
    out += numeral;
  }
  return out;
}

class TCitation {
 public:
  TCitation(const TProtoVersion& text, bool nativeNames, bool fullNames, bool decimalDivider, TTextChars& chars)
      : fText(text), fTable(*text.fVsTable), fChars(chars), fFullNames(fullNames) {
    fNative = nativeNames && (text.GetFlags() & kNativeNamesFlag) != 0 && text.fAltBookNames != nullptr;
    fHebrewNumerals = nativeNames && (text.fLang == 3 || text.fLang == 8);
    fEuropean = GetBoolSetting(kSettingUseEuropeanVerseNotation);
    fSbl = GetBoolSetting(kSettingUseSblAbbreviations);
    fDivider = fEuropean ? "," : decimalDivider ? "." : ":";
  }

  void Add(int16_t v, int32_t lastChapter) {
    int32_t book = 0;
    fTable.GetBookOfVerse(v, book);
    if (book != fPreviousBook) {
      CloseRange();
      StartBook(v, book, lastChapter);
    }
    if (fPreviousVerse != kNoVerse && v == fPreviousVerse + 1) {
      fRangeOpen = true;
    } else {
      CloseRange();
      WriteVerse(v);
    }
    fPreviousVerse = v;
    fPreviousBook = book;
  }

  void CloseRange() {
    if (!fRangeOpen) return;
    fRangeOpen = false;
    int32_t book = 0, chapter = 0, verse = 0;
    std::string title;
    fTable.SplitVerse(static_cast<int16_t>(fPreviousVerse), book, chapter, verse, title, true);
    std::string part = "-";
    if (chapter != fChapter || title != fTitle)
      part += ChapterPart(chapter, title) + fDivider + std::to_string(verse);
    else
      part += std::to_string(verse);
    AppendNumbers(part);
  }

 private:
  std::string ChapterPart(int32_t chapter, const std::string& title) const {
    return title.empty() ? std::to_string(chapter) : title;
  }

  void AppendNumbers(const std::string& s) { fChars.Append(fHebrewNumerals ? HebrewDigits(s) : s); }

  void StartBook(int16_t v, int32_t book, int32_t lastChapter) {
    std::string name;
    if (fNative && book >= 1 && book <= fText.fAltBookNames->Count()) {
      fText.fAltBookNames->Get(book, name);
    } else if (fFullNames) {
      fText.GetBookName(book, name);
      int32_t chapter = 0;
      fTable.GetChapterOfVerse(v, chapter);
      if (chapter == lastChapter && Lower(name) == "psalms") name.pop_back();
    } else {
      GetRefBookAbbrev(book, &fText, name);
      if (fSbl && !name.empty() && name.back() == '.') name.pop_back();
    }
    // 1Sam reads 1 Sam.
    if (fText.fCorpus == 0 && !fSbl && name.size() > 1 && name[0] >= '1' && name[0] <= '4' && name[1] != ' ')
      name.insert(1, " ");
    name += ' ';
    if (fChars.fLength > 0) name = "; " + name;
    fChars.Append(name);
    fChapter = -1;
    fTitle.clear();
    fPreviousVerse = kNoVerse;
    fRangeOpen = false;
  }

  void WriteVerse(int16_t v) {
    int32_t book = 0, chapter = 0, verse = 0;
    std::string title;
    fTable.SplitVerse(v, book, chapter, verse, title, true);
    std::string part;
    if (chapter != fChapter || title != fTitle) {
      if (fChapter >= 0) part = "; ";
      part += ChapterPart(chapter, title) + fDivider + std::to_string(verse);
      fChapter = chapter;
      fTitle = title;
    } else {
      part = (fEuropean ? "." : ", ") + std::to_string(verse);
    }
    AppendNumbers(part);
  }

  const TProtoVersion& fText;
  const TVsTable& fTable;
  TTextChars& fChars;
  bool fFullNames;
  bool fNative = false;
  bool fHebrewNumerals = false;
  bool fEuropean = false;
  bool fSbl = false;
  std::string fDivider;
  int32_t fPreviousVerse = kNoVerse;
  int32_t fPreviousBook = 0;
  int32_t fChapter = -1;
  std::string fTitle;
  bool fRangeOpen = false;
};

}  // namespace

void BuildVerseRefText(int32_t first, int32_t last, const TProtoRefList& refList, const TProtoVersion& text,
                       bool utf8, bool nativeNames, bool fullNames, TTextChars& chars, bool decimalDivider) {
  if (text.fVsTable == nullptr) return;
  if (first < 1) first = 1;
  if (last > refList.GetCount()) last = refList.GetCount();
  if (first <= last) {
    int32_t lastChapter = kNoVerse;
    text.fVsTable->GetChapterOfVerse(static_cast<int16_t>(refList.RefAt(last)), lastChapter);
    TCitation citation(text, nativeNames, fullNames, decimalDivider, chars);
    for (int32_t i = first; i <= last; ++i) citation.Add(static_cast<int16_t>(refList.RefAt(i)), lastChapter);
    citation.CloseRange();
  }
  if (utf8) {
    std::string all = chars.GetText();
    chars.Clear();
    chars.Append(MacRomanToUTF8(all));
  }
}
