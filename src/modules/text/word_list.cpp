#include "modules/text/word_list.h"

#include <algorithm>
#include <limits>

#include "foundation/text_convert.h"
#include "foundation/utf8_chars.h"
#include "framework/application/application.h"
#include "modules/text/module_blocks.h"
#include "modules/text/proto_version.h"
#include "modules/text/word_group.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/text/text_services.h"
#include "text/conversion/legacy_convert.h"
#include "text/conversion/script_classes.h"
#include "text/scripts/arabic_chars.h"
#include "text/scripts/greek_chars.h"
#include "text/scripts/hebrew_chars.h"
#include "text/scripts/syriac_chars.h"

namespace {

bool IsWordDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// Asks the application for bytes of free memory (rounded up to kilobytes).
bool ReserveOK(int64_t bytes) {
  const int64_t kilobytes = std::min<int64_t>((bytes + 1023) / 1024, std::numeric_limits<int32_t>::max());
  return CheckMemoryOK(TheApplication(), nullptr, static_cast<int32_t>(kilobytes));
}

// The trailing homograph suffix ("_" and digits) of a term, beginning no
// earlier than one character before its first "_"; empty when none.
std::string HomographSuffix(const std::string& term) {
  const size_t underscore = term.find('_');
  if (underscore == std::string::npos) return {};
  size_t start = term.size();
  while (start > 0 && (term[start - 1] == '_' || IsWordDigit(static_cast<uint8_t>(term[start - 1]))))
    --start;
  const size_t earliest = underscore == 0 ? 0 : underscore - 1;
  start = std::max(start, earliest);
  return start < term.size() ? term.substr(start) : std::string();
}

}  // namespace

// ---- TProtoWordList ------------------------------------------------------------

TProtoWordList::TProtoWordList(TProtoVersion* module) : fOffsets(64), fModule(module) {}

TProtoWordList::~TProtoWordList() = default;

void TProtoWordList::ReadBlock(TFile* file, bool reserve, bool& err) {
  if (err || file == nullptr) return;
  const int32_t count = ReadModuleInt32(file, err);
  if (err) return;
  // Every word needs its 4-byte offset, and the length word follows them.
  if (count < 0 || !TFileHoldsBytes(file, -1, static_cast<int64_t>(count) * 4 + (count > 0 ? 4 : 0))) {
    err = true;
    SetLastFileError(kFileEndOfFileErr);
    return;
  }
  fCount = count;
  if (count == 0) return;
  if (reserve && !ReserveOK(static_cast<int64_t>(count) * 8)) {
    err = true;
    return;
  }
  TByteBuffer offsets;
  ReadModuleBlock(file, offsets, static_cast<int64_t>(count) * 4, err);
  if (err) return;
  fOffsets.Clear();
  offsets.GetLongIntArray(0, 1, count, file->fSwap, fOffsets);
  const int32_t length = ReadModuleInt32(file, err);
  if (err) return;
  if (length < 0 || !TFileHoldsBytes(file, -1, length)) {
    err = true;
    SetLastFileError(kFileEndOfFileErr);
    return;
  }
  if (reserve && !ReserveOK(static_cast<int64_t>(length) * 2)) {
    err = true;
    return;
  }
  if (!fChars.SetSize(length)) {
    err = true;
    return;
  }
  fTextLength = length;
  if (length > 0) ReadTFileToCharArray(file, fChars, -1, length, false, err);
}

std::string_view TProtoWordList::WordView(int32_t index) const {
  if (index < 1 || index > fCount) return {};
  const int64_t start = static_cast<int64_t>(fOffsets.Get(index)) - 1;
  if (start < 0) return {};
  int64_t end = index < fCount ? static_cast<int64_t>(fOffsets.Get(index + 1)) - 1 : fTextLength;
  // Damaged offsets never lead outside the block.
  end = std::min<int64_t>(end, std::min(fTextLength, fChars.GetSize()));
  if (start >= end) return {};
  return {reinterpret_cast<const char*>(fChars.BytePtr(0)) + start, static_cast<size_t>(end - start)};
}

void TProtoWordList::ReadWord(int32_t index, std::string& text) const { text = WordView(index); }

void TProtoWordList::NormalizeTypedWord(std::string& word, bool flag) const {
  NormalizeWord(word, fHyphenOnly, flag);
}

bool TProtoWordList::FindWord(const std::string& word, int32_t& index) {
  index = 0;
  return false;
}

bool TProtoWordList::FindExactWord(const std::string& word, int32_t& index) { return FindWord(word, index); }

void TProtoWordList::GetWord(int32_t index, bool map, bool raw, std::string& text) { ReadWord(index, text); }

void TProtoWordList::FindTerm(bool fold, std::string& word, TWdGroup* group, int32_t& index,
                              bool& found) {
  found = FindWord(word, index);
  if (!found) return;
  int32_t mapped = index;
  if (HasIndexMap()) MapIndex(mapped);
  if (group != nullptr) group->AddHit(mapped);
}

void TProtoWordList::FindTermUnfolded(std::string& word, TWdGroup* group, int32_t& index, bool& found) {
  FindTerm(false, word, group, index, found);
}

void TProtoWordList::Assign(const TProtoWordList& other) {
  fLanguage = other.fLanguage;
  fCount = other.fCount;
  fTextLength = other.fTextLength;
  fOffsets.Clear();
  fOffsets.AssignCount(other.fOffsets, other.fCount);
  fChars.SetStr(other.fChars.GetStr(0, other.fChars.GetSize()));
  fReserved1 = other.fReserved1;
  fIsLexical = other.fIsLexical;
  fReserved2 = other.fReserved2;
  fKeyDigits = other.fKeyDigits;
  fSuffixed = other.fSuffixed;
  fHyphenOnly = other.fHyphenOnly;
  fMergeShinSin = other.fMergeShinSin;
  fKeepChars = other.fKeepChars;
  fIsUnicode = other.fIsUnicode;
}

void TProtoWordList::GetUnicodeWord(int32_t index, std::string& text) {
  GetWord(index, false, false, text);
  if (fIsUnicode) return;
  std::string converted;
  LegacyTextToUnicode(text, fLanguage, converted);
  text = std::move(converted);
}

void TProtoWordList::InsertWord(const std::string& text, int32_t index) {
  if (index < 1) index = 1;
  const int32_t length = static_cast<int32_t>(text.size());
  if (index > fCount) {
    fChars.InsertStr(text, fTextLength, false);
    fOffsets.Put(fTextLength + 1, fCount + 1);
  } else {
    const int32_t at = fOffsets.Get(index);
    fChars.InsertStr(text, at - 1, false);
    for (int32_t n = fCount; n >= index; --n) fOffsets.Put(fOffsets.Get(n) + length, n + 1);
    fOffsets.Put(at, index);
  }
  fTextLength += length;
  ++fCount;
}

void TProtoWordList::FoldWord(std::string& word) const {
  std::string out;
  out.reserve(word.size());
  for (char c : word) {
    auto ch = static_cast<uint8_t>(c);
    switch (fLanguage) {
      case kLangGreek:
        if (IsGreekMark(ch)) continue;
        ConvertCharForLanguage(kLangGreek, ch, false, false);
        break;
      case kLangHebrew:
      case kLangPaleoHebrew:
        if (IsHebrewPoint(ch) || IsHebrewAccent(ch)) continue;
        break;
      case kLangSyriac:
        if (IsSyriacMark(ch) || IsSyriacVowel(ch)) continue;
        SyriacBaseLetter(ch);
        break;
      case kLangArabic:
        if (IsArabicMark(ch)) continue;
        ArabicBaseLetter(ch);
        break;
      default:
        break;
    }
    out.push_back(static_cast<char>(ch));
  }
  word = std::move(out);
}

// ---- TWordList -----------------------------------------------------------------

TWordList::TWordList(TFile* file, int16_t language, TProtoVersion* module, bool mergeShinSin,
                     bool keyDigits, bool suffixed, bool hyphenOnly, bool& err)
    : TProtoWordList(module) {
  fLanguage = language;
  fMergeShinSin = mergeShinSin;
  fKeyDigits = keyDigits;
  fSuffixed = suffixed;
  fHyphenOnly = hyphenOnly;
  if (module != nullptr && !mergeShinSin && !suffixed && !keyDigits &&
      IsScrollsHebrewText(module->fModuleName, module->IsToolModule(), module->fTagged, language))
    fMergeShinSin = true;
  if (file != nullptr) ReadBlock(file, true, err);
}

bool TWordList::ConvertChar(uint8_t& ch) const {
  return ConvertCharForLanguage(fLanguage, ch, fMergeShinSin, fSuffixed);
}

void TWordList::NormalizeTypedWord(std::string& word, bool flag) const {
  if (fHyphenOnly == fKeyDigits) NormalizeWord(word, fHyphenOnly, flag);
}

void TWordList::NormalizeWord(std::string& word, bool hyphenOnly, bool flag) const {
  NormalizeWordAs(fLanguage, word, hyphenOnly, flag);
}

void TWordList::NormalizeWordAs(int16_t language, std::string& word, bool hyphenOnly, bool flag) const {
  const TWordListFlags flags = Flags();
  std::string kept;
  kept.reserve(word.size());
  for (size_t i = word.size(); i-- > 0;) {
    auto ch = static_cast<uint8_t>(word[i]);
    ConvertCharForLanguage(language, ch, fMergeShinSin, fSuffixed);
    const bool afterMark = i > 0 && (word[i - 1] == '-' || word[i - 1] == '_');
    const bool digitAfterMark = IsWordDigit(ch) && afterMark;
    bool candidate;
    if (fKeepChars)
      candidate = true;
    else if (hyphenOnly)
      candidate = ch == '-';
    else if (flag)
      candidate = !(ch == '-' || ch == '_' || IsWordDigit(ch));
    else
      candidate = !IsWordDigit(ch) || digitAfterMark;
    if (candidate && IsStrippedChar(language, &flags, ch, digitAfterMark, flag)) continue;
    kept.push_back(static_cast<char>(ch));
  }
  word.assign(kept.rbegin(), kept.rend());
}

void TWordList::CompareWord(int32_t index, const std::string& word, bool& greater, bool& equal) {
  if (HasIndexMap()) MapIndex(index);
  const std::string_view stored = index > 0 ? WordView(index) : std::string_view();
  const bool title = IsTitleList();
  const bool ordered = HasIndexMap();
  size_t i = 0, j = 0;
  while (true) {
    if (title) {
      while (i < stored.size()) {
        auto ch = static_cast<uint8_t>(stored[i]);
        bool skip = false;
        IsSkippedChar(ch, skip);
        if (!skip) break;
        ++i;
      }
    }
    if (i >= stored.size() || j >= word.size()) break;
    auto a = static_cast<uint8_t>(stored[i]);
    auto b = static_cast<uint8_t>(word[j]);
    if (a != b) {
      if (ordered) {
        ToOrderLetter(fLanguage, a);
        ToOrderLetter(fLanguage, b);
      }
      equal = false;
      greater = a < b;
      return;
    }
    ++i;
    ++j;
  }
  const bool storedEnded = i >= stored.size();
  const bool wordEnded = j >= word.size();
  equal = storedEnded && wordEnded;
  greater = storedEnded && !wordEnded;
}

int32_t TWordList::LowerBound(const std::string& word, bool& equal) {
  int32_t low = 1, high = fCount + 1;
  while (low < high) {
    const int32_t mid = low + (high - low) / 2;
    bool greater = false, same = false;
    CompareWord(mid, word, greater, same);
    if (greater)
      low = mid + 1;
    else
      high = mid;
  }
  equal = false;
  if (low <= fCount) {
    bool greater = false;
    CompareWord(low, word, greater, equal);
  }
  return low;
}

bool TWordList::FindWord(const std::string& word, int32_t& index) {
  bool err = false;
  EnsureLoaded(err);
  if (err) {
    index = 0;
    return false;
  }
  bool equal = false;
  index = LowerBound(word, equal);
  return equal;
}

void TWordList::LoadedWord(int32_t index, bool map, std::string& text) {
  text.clear();
  bool err = false;
  EnsureLoaded(err);
  if (err || index < 1 || index > fCount) return;
  if (map && HasIndexMap()) MapIndex(index);
  ReadWord(index, text);
}

void TWordList::GetWord(int32_t index, bool map, bool raw, std::string& text) {
  LoadedWord(index, map, text);
  if (text.empty()) return;
  switch (fLanguage) {
    case kLangGreek:
      if (text.back() == 's') text.back() = static_cast<char>(167);
      break;
    case kLangHebrew:
    case kLangPaleoHebrew:
      if (text != "kk" && text.size() > 1 && std::string_view("kmnpx").find(text.back()) != std::string_view::npos)
        text.back() = static_cast<char>(text.back() - 32);
      break;
    case kLangManuscript:
    case kLangSyriac:
    case kLangArabic:
      break;
    default:
      if (!raw && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
      break;
  }
}

void TWordList::CompareNormalized(int32_t index, const std::string& word, bool& greater,
                                  bool& equal) const {
  std::string stored(WordView(index));
  NormalizeTypedWord(stored, false);
  const int c = stored.compare(word);
  equal = c == 0;
  greater = c < 0;
}

bool TWordList::FindNormalized(const std::string& word, int32_t& index) {
  std::string normal = word;
  NormalizeTypedWord(normal, false);
  return TWordList::FindWord(normal, index);
}

// ---- TGkHebWordList ------------------------------------------------------------

TGkHebWordList::TGkHebWordList(TFile* file, int16_t language, TProtoVersion* module,
                               bool mergeShinSin, bool keyDigits, bool suffixed, bool hyphenOnly,
                               bool& err)
    : TWordList(file, language, module, mergeShinSin, keyDigits, suffixed, hyphenOnly, err) {
  fIsLexical = true;
}

void TGkHebWordList::NormalizeTypedWord(std::string& word, bool flag) const {
  TWordList::NormalizeTypedWord(word, flag);
  if (!UsesLetterOrder(fLanguage)) return;
  for (char& c : word) {
    auto ch = static_cast<uint8_t>(c);
    ToOrderLetter(fLanguage, ch);
    c = static_cast<char>(ch);
  }
}

void TGkHebWordList::CompareWord(int32_t index, const std::string& word, bool& greater, bool& equal) {
  CompareNormalized(index, word, greater, equal);
}

bool TGkHebWordList::FindWord(const std::string& word, int32_t& index) { return FindNormalized(word, index); }

bool TGkHebWordList::FindExactWord(const std::string& word, int32_t& index) {
  int32_t first = 0;
  if (!FindWord(word, first)) {
    index = first;
    return false;
  }
  std::string normal = word;
  NormalizeTypedWord(normal, false);
  for (int32_t n = first; n <= fCount; ++n) {
    bool greater = false, equal = false;
    CompareWord(n, normal, greater, equal);
    if (!equal) break;
    if (WordView(n) == word) {
      index = n;
      return true;
    }
  }
  index = first;
  return false;
}

void TGkHebWordList::GetWord(int32_t index, bool map, bool raw, std::string& text) {
  LoadedWord(index, map, text);
  // A Hebrew word that starts with a mark gets room for it.
  if (fLanguage == kLangHebrew && !text.empty() &&
      (IsHebrewPoint(static_cast<uint8_t>(text[0])) || IsHebrewAccent(static_cast<uint8_t>(text[0]))))
    text.insert(0, "  ");
}

void TGkHebWordList::FindTerm(bool fold, std::string& word, TWdGroup* group, int32_t& index,
                              bool& found) {
  found = false;
  std::string normal = word;
  NormalizeTypedWord(normal, false);
  int32_t first = 0;
  if (!TWordList::FindWord(normal, first)) {
    index = first;
    return;
  }
  index = first;
  std::string folded;
  if (fold) {
    folded = word;
    FoldWord(folded);
  }
  const std::string suffix = !fold && fSuffixed && !fMergeShinSin ? HomographSuffix(word) : std::string();
  for (int32_t n = first; n <= fCount; ++n) {
    bool greater = false, equal = false;
    CompareWord(n, normal, greater, equal);
    if (!equal) break;
    const std::string_view stored = WordView(n);
    bool pass = true;
    if (fold) {
      std::string storedFolded(stored);
      FoldWord(storedFolded);
      pass = storedFolded == folded;
    } else if (!suffix.empty()) {
      pass = stored.size() > suffix.size() && stored.ends_with(suffix) &&
             !(stored.size() > suffix.size() + 2 && stored[stored.size() - suffix.size() - 2] == '_');
    }
    if (!pass) continue;
    int32_t mapped = n;
    if (HasIndexMap()) MapIndex(mapped);
    if (group != nullptr) group->AddHit(mapped);
    found = true;
  }
}

void TGkHebWordList::FindTermUnfolded(std::string& word, TWdGroup* group, int32_t& index, bool& found) {
  found = false;
  std::string normal = word;
  NormalizeTypedWord(normal, false);
  int32_t first = 0;
  if (!TWordList::FindWord(normal, first)) {
    index = first;
    return;
  }
  auto converted = [this](std::string_view text) {
    std::string out(text);
    for (char& c : out) {
      auto ch = static_cast<uint8_t>(c);
      ConvertChar(ch);
      c = static_cast<char>(ch);
    }
    return out;
  };
  const std::string term = converted(word);
  for (int32_t n = first; n <= fCount; ++n) {
    bool greater = false, equal = false;
    CompareWord(n, normal, greater, equal);
    if (!equal) break;
    if (converted(WordView(n)) != term) continue;
    if (!found) index = n;
    found = true;
    int32_t mapped = n;
    if (HasIndexMap()) MapIndex(mapped);
    if (group != nullptr) group->AddHit(mapped);
  }
  if (!found) index = first;
}

void TGkHebWordList::CollectGlosses(TProtoWordList* glosses, std::string& word, std::string& text) {
  text.clear();
  if (glosses == nullptr || word.empty()) return;
  int32_t index = 0;
  if (IsWordDigit(static_cast<uint8_t>(word.back())) && FindExactWord(word, index)) {
    glosses->GetWord(index, false, true, text);
    return;
  }
  NormalizeWord(word, false, false);
  std::string normal = word;
  NormalizeTypedWord(normal, false);
  int32_t first = 0;
  if (!TWordList::FindWord(normal, first)) return;
  int32_t last = first;
  while (last < fCount) {
    bool greater = false, equal = false;
    CompareWord(last + 1, normal, greater, equal);
    if (!equal) break;
    ++last;
  }
  for (int32_t n = last; n >= first; --n) {
    const std::string_view stored = WordView(n);
    if (!stored.empty() && (stored.back() == '8' || stored.back() == '9')) continue;
    std::string entry;
    glosses->GetWord(n, false, true, entry);
    if (entry.empty() || text.find(entry) != std::string::npos) continue;
    const size_t mark = entry.find(static_cast<char>(165));
    if (mark != std::string::npos) {
      const size_t before = entry.find_last_of(",;", mark);
      const size_t after = entry.find_first_of(",;", mark);
      const size_t from = before == std::string::npos ? 0 : before;
      const size_t to = after == std::string::npos ? entry.size() : after + 1;
      entry.erase(from, to - from);
    }
    if (entry.empty()) continue;
    text = text.empty() ? entry : entry + "; " + text;
  }
}

// ---- TKeyWordList --------------------------------------------------------------

TKeyWordList::TKeyWordList(TFile* file, int16_t language, TProtoVersion* module, bool& err)
    : TWordList(file, language, module, false, true, false, true, err) {}

void TKeyWordList::CompareWord(int32_t index, const std::string& word, bool& greater, bool& equal) {
  CompareNormalized(index, word, greater, equal);
}

bool TKeyWordList::FindWord(const std::string& word, int32_t& index) { return FindNormalized(word, index); }

// ---- TUnicodeWordList ----------------------------------------------------------

TUnicodeWordList::TUnicodeWordList(TFile* file, TProtoVersion* module, bool unsorted, bool& err)
    : TWordList(module) {
  fIsUnicode = true;
  fUnsorted = unsorted;
  if (file != nullptr) ReadBlock(file, module != nullptr, err);
  if (module != nullptr) {
    fScriptLanguage = module->fLang;
    return;
  }
  fScriptLanguage = 1;
  for (int32_t n = 1; n <= std::min(fCount, 20); ++n) {
    const std::string_view w = WordView(n);
    if (w.empty()) continue;
    const size_t length = ValidUTF8SequenceLength(w, 0);
    const std::u16string unit = AnsiToUStr(w.substr(0, std::max<size_t>(length, 1)));
    int16_t script = 1;
    if (!unit.empty()) ScriptOfChar(unit[0], script);
    if (script != 1) {
      fScriptLanguage = script;
      break;
    }
  }
}

void TUnicodeWordList::NormalizeWord(std::string& word, bool hyphenOnly, bool flag) const {
  NormalizeUnicodeWord(word);
}

bool TUnicodeWordList::FindWord(const std::string& word, int32_t& index) {
  return FindUnicodeWord(this, fScriptLanguage, fUnsorted, index, word);
}

bool TUnicodeWordList::FindExactWord(const std::string& word, int32_t& index) {
  int32_t first = 0;
  const bool found = FindWord(word, first);
  index = first;
  if (!found) return false;
  std::string normal = word;
  NormalizeTypedWord(normal, false);
  // The forms that differ only in case stand together from the first of them
  // on (an unsorted list keeps them anywhere); the stored bytes as typed win,
  // else the first form equal to the typed one once both are normalised.
  const int32_t from = fUnsorted ? 1 : first;
  int32_t normalMatch = 0;
  for (int32_t n = from; n <= fCount; ++n) {
    const std::string_view stored = WordView(n);
    if (stored == word) {
      index = n;
      return true;
    }
    std::string storedNormal(stored);
    NormalizeTypedWord(storedNormal, false);
    if (normalMatch == 0 && storedNormal == normal) normalMatch = n;
    if (!fUnsorted && CompareStrLanguage(storedNormal, normal, fScriptLanguage, true, false) != 0) break;
  }
  if (normalMatch == 0) return false;
  index = normalMatch;
  return true;
}

void TUnicodeWordList::FindTerm(bool fold, std::string& word, TWdGroup* group, int32_t& index,
                                bool& found) {
  found = false;
  std::string normal = word;
  NormalizeTypedWord(normal, false);
  int32_t first = 0;
  if (!FindWord(word, first)) {
    index = first;
    return;
  }
  index = first;
  for (int32_t n = first; n <= fCount; ++n) {
    std::string stored(WordView(n));
    NormalizeTypedWord(stored, false);
    if (CompareStrLanguage(stored, normal, fScriptLanguage, true, false) != 0) break;
    if (fold && CompareStrLanguage(stored, normal, fScriptLanguage, false, false) != 0) continue;
    int32_t mapped = n;
    if (HasIndexMap()) MapIndex(mapped);
    if (group != nullptr) group->AddHit(mapped);
    found = true;
  }
}

void TUnicodeWordList::Assign(const TProtoWordList& other) {
  TProtoWordList::Assign(other);
  if (const auto* list = dynamic_cast<const TUnicodeWordList*>(&other)) fUnsorted = list->fUnsorted;
}

bool FindUnicodeWord(TProtoWordList* list, int16_t language, bool unsorted, int32_t& index,
                     const std::string& word) {
  index = 0;
  if (list == nullptr) return false;
  std::string copy = word;
  list->NormalizeTypedWord(copy, false);
  const int32_t count = list->GetCount();
  auto normalized = [&](int32_t n) {
    std::string stored(list->WordView(n));
    list->NormalizeTypedWord(stored, false);
    return stored;
  };
  bool found = false;
  if (unsorted) {
    for (int32_t n = 1; n <= count && !found; ++n)
      if (list->WordView(n) == copy) {
        index = n;
        found = true;
      }
  } else {
    int32_t low = 1, high = count + 1;
    while (low < high) {
      const int32_t mid = low + (high - low) / 2;
      if (CompareStrLanguage(normalized(mid), copy, language, true, false) < 0)
        low = mid + 1;
      else
        high = mid;
    }
    index = low;
    found = low <= count && CompareStrLanguage(normalized(low), copy, language, true, false) == 0;
  }
  if (!found) {
    const int32_t insertion = index;
    for (int32_t n = 1; n <= count && !found; ++n)
      if (list->WordView(n) == copy) {
        index = n;
        found = true;
      }
    if (!found) {
      index = insertion;
      return false;
    }
  }
  while (index > 1 && CompareStrLanguage(normalized(index - 1), copy, language, true, false) == 0) --index;
  return true;
}
