#include "modules/tagparse/tag_parse.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/string_arrays.h"
#include "foundation/string_edit.h"
#include "modules/text/language_rules.h"
#include "modules/text/proto_version.h"
#include "modules/wordmaps/module_tag_tables.h"
#include "platform/images/icon_measure.h"
#include "platform/text/search_operators.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"

namespace {

constexpr int16_t kFirstSchemeBase = 5000;
constexpr int16_t kSecondSchemeBase = 6000;
constexpr int16_t kDatabaseBase = 4500;
constexpr int16_t kFirstSchemeFieldNames = 5200;
constexpr int16_t kSecondSchemeFieldNames = 6200;
constexpr int16_t kCodeLetterOffset = 10400;      // list base + this: code letters
constexpr int16_t kDatabaseCodeLetters = 16500;
constexpr int16_t kSpecialTextAdjectiveCodes = 9;  // string of the code list
constexpr int16_t kCommandWordsList = 10800;
constexpr int16_t kKeywordCommand = 22;
constexpr int32_t kMaxTemplateFields = 9;

int16_t ClampPosition(int64_t value) {
  return static_cast<int16_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int16_t>::max()));
}

std::string ListString(int16_t listId, int32_t index) {
  std::string text;
  if (index >= 1 && index <= std::numeric_limits<int16_t>::max())
    GetListStringMac(listId, static_cast<int16_t>(index), text);
  return text;
}

// Character at 1-based position p; 0 outside the tag.
char TagCharAt(const std::string& tag, int32_t p) {
  return p >= 1 && static_cast<size_t>(p) <= tag.size() ? tag[static_cast<size_t>(p) - 1] : '\0';
}

// The set written after the field character at p ("ab" or "-ab"); false
// when none follows.
bool SetAfter(const std::string& tag, int32_t p, std::string& set, size_t& close) {
  if (TagCharAt(tag, p + 1) != '(') return false;
  close = tag.find(')', static_cast<size_t>(p));
  if (close == std::string::npos) return false;
  set = tag.substr(static_cast<size_t>(p) + 1, close - static_cast<size_t>(p) - 1);
  return true;
}

// The field character at p with its set, or just the character.
std::string GroupAt(const std::string& tag, int32_t p) {
  std::string set;
  size_t close = 0;
  if (SetAfter(tag, p, set, close)) return tag.substr(static_cast<size_t>(p) - 1, close - static_cast<size_t>(p) + 2);
  return std::string(1, TagCharAt(tag, p));
}

void ReplaceGroup(std::string& tag, int32_t p, const std::string& group) {
  if (p < 1 || static_cast<size_t>(p) > tag.size()) return;
  const size_t length = GroupAt(tag, p).size();
  tag.replace(static_cast<size_t>(p) - 1, length, group);
}

// A field that holds a letter or a set already.
bool FieldTaken(const std::string& tag, int32_t p) {
  const char c = TagCharAt(tag, p);
  return (c != '?' && c != '*') || TagCharAt(tag, p + 1) == '(';
}

// Whether the field stands for the letter: the letter itself, or a set that
// holds it (a negated set the reverse).
bool FieldHolds(const std::string& tag, int32_t p, char letter) {
  std::string set;
  size_t close = 0;
  if (SetAfter(tag, p, set, close)) {
    const bool negated = !set.empty() && set[0] == '-';
    const bool has = set.find(letter) != std::string::npos;
    return negated ? !has : has;
  }
  return TagCharAt(tag, p) == letter;
}

// Places the letters s at field position p: into a set that follows, as a
// negated set, in place of "?", or as a set together with the letter there.
void PlaceLetters(std::string& tag, int32_t p, const std::string& s, bool negated) {
  if (p < 1 || static_cast<size_t>(p) > tag.size() || s.empty()) return;
  std::string set;
  size_t close = 0;
  if (SetAfter(tag, p, set, close)) {
    tag.insert(close, s);
    return;
  }
  const size_t i = static_cast<size_t>(p) - 1;
  const char c = tag[i];
  if (c == '*' || c == '?') {
    tag[i] = '?';
    if (negated) tag.insert(i + 1, "(-" + s + ")");
    else if (s.size() == 1) tag[i] = s[0];
    else tag.insert(i + 1, "(" + s + ")");
    return;
  }
  tag.replace(i, 1, std::string("?(") + c + s + ")");
}

void DropLast(std::string& tag) {
  if (tag.size() > 1) tag.pop_back();
}

void EndWithStar(std::string& tag) {
  if (tag.size() > 1) tag.back() = '*';
  else tag.push_back('*');
}

bool IsPersonDigit(char c) { return c >= '1' && c <= '3'; }

std::string NormalizedCopy(const std::string& text) {
  std::string out = text;
  NormalizeMacText(out, false);
  return out;
}

}  // namespace

int32_t FieldCharPos(const std::string& tag, int32_t field) {
  int64_t pos = 2;
  const int64_t size = static_cast<int64_t>(tag.size());
  for (int32_t k = 1; k < field; ++k) {
    if (pos < size && tag[static_cast<size_t>(pos)] == '(') {
      const size_t close = tag.find(')', static_cast<size_t>(pos));
      if (close == std::string::npos) return static_cast<int32_t>(size + 1);
      pos = static_cast<int64_t>(close) + 2;
    } else {
      ++pos;
    }
    if (pos > size + 1) return static_cast<int32_t>(size + 1);
  }
  return static_cast<int32_t>(pos);
}

// ---- TProtoTagParse -----------------------------------------------------------------

TProtoTagParse::TProtoTagParse(const TCharArray* buffer, const TProtoVersion* module, int16_t nameListId,
                               int16_t endPosition, int16_t startPosition)
    : fPosition(startPosition),
      fErrorPosition(startPosition),
      fEndPosition(endPosition),
      fModule(module),
      fBuffer(buffer),
      fNames(std::make_unique<TStrArray>()),
      fValues(std::make_unique<TStrArray>()) {
  int32_t count = 0;
  FillStrArrayFromList(nameListId, *fNames, count);
  fNameCount = ClampPosition(count);
  GetOperatorName22(fKeyword);
  // Before the program's command names are loaded, the list itself.
  if (fKeyword.empty()) fKeyword = ListString(kCommandWordsList, kKeywordCommand);
}

TProtoTagParse::~TProtoTagParse() = default;

void TProtoTagParse::SetErrorPosition(size_t descriptorStart, size_t offset) {
  fErrorPosition = ClampPosition(static_cast<int64_t>(descriptorStart) + static_cast<int64_t>(offset));
}

void TProtoTagParse::ParseTag(std::string& tag, std::string& errorWord, int16_t& errorCode) {
  tag.clear();
  errorWord.clear();
  errorCode = 0;
  const int32_t size = fBuffer != nullptr ? fBuffer->GetSize() : 0;
  const int32_t end = std::clamp<int32_t>(fEndPosition, 0, size);
  int32_t pos = std::max<int32_t>(fPosition, 0);
  auto byteAt = [&](int32_t i) -> char { return i < end ? static_cast<char>(fBuffer->GetByte(i)) : '\0'; };
  auto text = [&](int32_t from, int32_t to) {
    std::string out;
    for (int32_t i = from; i < to; ++i) out.push_back(static_cast<char>(fBuffer->GetByte(i)));
    return out;
  };

  while (pos < end && byteAt(pos) == ' ') ++pos;
  if (pos < end && byteAt(pos) == '-') {
    fErrorPosition = ClampPosition(pos);
    fPosition = ClampPosition(pos + 1);
    errorCode = kTagErrLeadingMinus;
    errorWord = "-";
    return;
  }
  const int32_t wordStart = pos;
  fErrorPosition = ClampPosition(wordStart);
  while (pos < end && byteAt(pos) != ' ' && byteAt(pos) != ']') ++pos;
  const std::string first = text(wordStart, pos);
  fPosition = ClampPosition(pos);
  if (first.empty()) {
    errorCode = kTagErrUnknownWord;
    return;
  }
  bool isKeyword = false;
  std::string matched;
  int32_t partOfSpeech = 0;
  MatchTagWord(first, *fNames, isKeyword, matched, true, errorCode, partOfSpeech, fNameCount);
  if (errorCode != 0) {
    errorWord = first;
    return;
  }

  int32_t close = pos;
  while (close < end && byteAt(close) != ']') ++close;
  int32_t from = pos;
  int32_t to = close;
  while (from < to && byteAt(from) == ' ') ++from;
  while (to > from && byteAt(to - 1) == ' ') --to;
  const std::string descriptors = text(from, to);
  fErrorPosition = ClampPosition(from);
  fPosition = ClampPosition(close);

  std::string word;
  if (isKeyword) ParseKeywordTag(ClampPosition(from), tag, errorCode, word, descriptors);
  else ParsePartOfSpeechTag(ClampPosition(from), static_cast<int16_t>(partOfSpeech), errorCode, descriptors, word, tag);
  if (errorCode != 0) {
    errorWord = word;
    tag.clear();
  }
}

void TProtoTagParse::MatchTagWord(const std::string& word, const TStrArray& list, bool& isKeyword,
                                  std::string& matched, bool reportAs46, int16_t& error, int32_t& index,
                                  int32_t count) const {
  isKeyword = false;
  matched.clear();
  error = 0;
  index = 0;
  std::string lowered = word;
  LowerCaseMacRoman(lowered);
  count = std::clamp<int32_t>(count, 0, list.Count());
  auto entryAt = [&](int32_t i) {
    std::string entry = list.Get(i);
    LowerCaseMacRoman(entry);
    return entry;
  };
  auto begins = [&](const std::string& entry) {
    return entry.size() >= lowered.size() && entry.compare(0, lowered.size(), lowered) == 0;
  };
  if (!lowered.empty()) {
    if (MatchesWholeEntriesFirst()) {
      for (int32_t i = 1; i <= count && index == 0; ++i)
        if (entryAt(i) == lowered) index = i;
      if (index == 0) {
        int32_t found = 0;
        for (int32_t i = 1; i <= count; ++i) {
          if (!begins(entryAt(i))) continue;
          if (found++ == 0) index = i;
        }
        if (found > 1) {
          error = kTagErrAmbiguous;
          index = 0;
          return;
        }
      }
      if (index > 0) matched = list.Get(index);
    } else {
      const bool endsInDigit = lowered.back() >= '0' && lowered.back() <= '9';
      for (int32_t i = 1; i <= count; ++i) {
        const std::string entry = entryAt(i);
        if (endsInDigit ? entry != lowered : !begins(entry)) continue;
        if (index == 0) {
          index = i;
          matched = list.Get(i);
        } else if (list.Get(i) != matched) {
          error = kTagErrAmbiguous;
          index = 0;
          matched.clear();
          return;
        }
      }
    }
  }
  if (index == 0) {
    std::string keyword = fKeyword;
    LowerCaseMacRoman(keyword);
    if (!keyword.empty() && keyword.compare(0, lowered.size(), lowered) == 0 && lowered.size() <= keyword.size()) {
      isKeyword = true;
      matched = fKeyword;
      return;
    }
    error = reportAs46 ? kTagErrUnknownWord : kTagErrNoValue;
  }
}

void TProtoTagParse::LoadValues(int16_t listId) {
  if (fLoadedValueListId == listId && listId != 0) return;
  int32_t count = 0;
  FillStrArrayFromList(listId, *fValues, count);
  fValueCount = ClampPosition(count);
  fLoadedValueListId = listId;
}

void TProtoTagParse::MatchValue(const std::string& word, int16_t& error, int32_t& index,
                                std::string& matched) const {
  bool isKeyword = false;
  MatchTagWord(word, *fValues, isKeyword, matched, false, error, index, fValueCount);
  if (isKeyword) {
    index = 0;
    matched.clear();
    error = kTagErrNoValue;
  }
}

void TProtoTagParse::ParseKeywordTag(int16_t descriptorStart, std::string& tag, int16_t& error,
                                     std::string& word, const std::string& descriptors) {
  tag.clear();
  word.clear();
  error = 0;
  std::string trimmed = descriptors;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
  if (trimmed.find_first_not_of(' ') == std::string::npos) {
    error = kTagErrKeywordEmpty;
    return;
  }
  const std::string normalized = NormalizedCopy(trimmed);
  std::vector<std::string> tags;
  auto tryPart = [&](int16_t partOfSpeech, const std::string& text, int16_t& partError, std::string& partWord) {
    std::string partTag;
    ParsePartOfSpeechTag(descriptorStart, partOfSpeech, partError, text, partWord, partTag);
    if (partError == 0) tags.push_back(partTag);
  };
  for (int16_t n = 1; n <= fNameCount; ++n) {
    if (SkipsInKeywordForm(n)) continue;
    const std::string name = NormalizedCopy(fNames->Get(n));
    if (!name.empty() && normalized.find(name) != std::string::npos) {
      error = kTagErrKeywordNamesPart;
      word = fNames->Get(n);
      return;
    }
    int16_t partError = 0;
    std::string partWord;
    tryPart(n, trimmed, partError, partWord);
    if (partError != 0 && !KeywordFormForgives(partError)) {
      error = partError;
      word = partWord;
      return;
    }
  }
  if (TriesParticiplesInKeywordForm() && normalized.find("PART") == std::string::npos) {
    int16_t partError = 0;
    std::string partWord;
    tryPart(11, trimmed + " PART", partError, partWord);
  }
  if (tags.empty()) {
    error = kTagErrNoValue;
    word = trimmed;
    return;
  }
  if (tags.size() == 1) {
    tag = tags.front();
    return;
  }
  tag = "(";
  for (size_t i = 0; i < tags.size(); ++i) {
    if (i > 0) tag += ',';
    tag += tags[i];
  }
  tag += ')';
}

bool TProtoTagParse::PartOfSpeechLetter(int16_t lettersList, int16_t partOfSpeech, std::string& tag) {
  const std::string letters = ListString(lettersList, 1);
  if (partOfSpeech < 1 || static_cast<size_t>(partOfSpeech) > letters.size()) return false;
  fPartOfSpeech = partOfSpeech;
  fGroupField = 0;
  tag.assign(1, letters[static_cast<size_t>(partOfSpeech) - 1]);
  return true;
}

bool TProtoTagParse::MatchGroupValue(const TTagWord& item, int32_t& field, int32_t& index) {
  LoadValues(fValueListId);
  std::string text;
  int16_t error = 0;
  MatchValue(item.text, error, index, text);
  field = fGroupField;
  return index > 0;
}

void TProtoTagParse::FailAtWord(const TTagWord& item, int16_t code, int16_t& error, std::string& errorWord) {
  error = code;
  errorWord = item.text;
  fErrorPosition = item.start;
}

void TProtoTagParse::ParsePartOfSpeechTag(int16_t, int16_t, int16_t& error, const std::string&,
                                          std::string& word, std::string& tag) {
  error = 0;
  word.clear();
  tag.clear();
}

void TProtoTagParse::ParseDescriptors(int16_t descriptorStart, int16_t partOfSpeech,
                                      const std::string& descriptors, std::string& tag, int16_t& error,
                                      std::string& word) {
  const std::string& d = descriptors;
  const size_t length = d.size();
  const size_t start = static_cast<size_t>(std::max<int16_t>(descriptorStart, 0));
  size_t i = 0;
  int32_t depth = 0;
  bool newDescriptor = true;
  auto skipBlanks = [&] {
    while (i < length && d[i] == ' ') ++i;
  };
  auto fail = [&](int16_t code, size_t at, const std::string& what) {
    error = code;
    word = what;
    SetErrorPosition(start, at);
  };
  error = 0;
  while (error == 0) {
    skipBlanks();
    if (i >= length) break;
    bool negated = false;
    size_t minusAt = 0;
    size_t openAt = 0;
    if (d[i] == '-') {
      if (depth > 0) {
        fail(kTagErrMinusInGroup, i, "-");
        break;
      }
      SetErrorPosition(start, i);
      negated = true;
      minusAt = i;
      ++i;
      skipBlanks();
    }
    while (i < length && d[i] == '(') {
      ++depth;
      SetErrorPosition(start, i);
      openAt = i;
      ++i;
      skipBlanks();
    }
    if (i < length && d[i] == ',') {
      fail(kTagErrComma, i, ",");
      break;
    }
    if (i < length && d[i] == '-' && depth > 0) {
      fail(kTagErrMinusInGroup, i, "-");
      break;
    }
    if (depth > 1) {
      fail(kTagErrNestedGroup, openAt, "(");
      break;
    }
    if (i >= length) {
      // A lone "-" at the end negates nothing.
      if (negated && depth == 0) fail(kTagErrNoValue, minusAt, "-");
      break;
    }
    const size_t wordStart = i;
    while (i < length && d[i] != ' ' && d[i] != ')' && d[i] != ',') ++i;
    TTagWord item;
    item.text = d.substr(wordStart, i - wordStart);
    item.start = ClampPosition(static_cast<int64_t>(start + wordStart));
    item.negated = negated;
    item.inGroup = depth > 0;
    item.newDescriptor = newDescriptor;
    if (item.text.empty()) {  // a ")" with no group open
      fail(kTagErrNoValue, wordStart, d.substr(wordStart, 1));
      break;
    }
    PlaceTagWord(item, partOfSpeech, tag, error, word);
    if (error != 0) break;
    if (depth > 0) newDescriptor = false;

    skipBlanks();
    while (i < length && d[i] == ')' && depth > 0) {
      --depth;
      newDescriptor = true;
      ++i;
      skipBlanks();
    }
    if (i < length && d[i] == ',') {
      SetErrorPosition(start, i);
      ++i;
      if (depth == 0) {
        fail(kTagErrComma, i - 1, ",");
        break;
      }
      skipBlanks();
      if (i < length && d[i] == ')') {
        fail(kTagErrComma, i, ",");
        break;
      }
    } else if (depth > 0) {
      fail(kTagErrMissingComma, wordStart, item.text);
      break;
    }
    if (depth == 0) newDescriptor = true;
  }
  if (error == 0 && depth > 0) fail(kTagErrOpenGroup, length, "(");
}

// ---- TTagParse ----------------------------------------------------------------------

TTagParse::TTagParse(const TCharArray* buffer, const TProtoVersion* module, bool isLanguage7, bool isLanguage4,
                     bool isSpecialHebrewDatabase, bool isSpecialHebrewText, bool firstScheme,
                     int16_t endPosition, int16_t startPosition)
    : TProtoTagParse(buffer, module, firstScheme ? kFirstSchemeBase : kSecondSchemeBase, endPosition,
                     startPosition),
      fListBase(firstScheme ? kFirstSchemeBase : kSecondSchemeBase),
      fFirstScheme(firstScheme),
      fIsSpecialHebrewText(isSpecialHebrewText),
      fIsSpecialHebrewDatabase(isSpecialHebrewDatabase),
      fIsLanguage4(isLanguage4),
      fIsLanguage7(isLanguage7) {}

bool TTagParse::SkipsInKeywordForm(int16_t partOfSpeech) const {
  return fFirstScheme && (partOfSpeech == 5 || partOfSpeech == 6 || partOfSpeech == 9 || partOfSpeech == 12);
}

bool TTagParse::KeywordFormForgives(int16_t error) const {
  return error == kTagErrNoValue || error == kTagErrNotParticiple;
}

int32_t TTagParse::FieldCount(int16_t n) const {
  int32_t count = CountListStrings(static_cast<int16_t>(fListBase + 10 * n));
  if (!fFirstScheme) {
    if ((n == 1 || n == 2 || n == 5 || n == 6) && !fIsLanguage4 && !fIsLanguage7) --count;
    if (n == 4 && !fIsLanguage7) count = fIsSpecialHebrewDatabase ? 2 : 1;
    if (n == 7 && !fIsLanguage7) {
      --count;
      if (!fIsLanguage4) --count;
    }
  }
  return std::max(count, 0);
}

void TTagParse::MakeTemplate(std::string& tag) const {
  const int16_t n = fPartOfSpeech;
  if (fIsSpecialHebrewDatabase && n == 4) {
    tag += "?*";
    return;
  }
  tag.append(static_cast<size_t>(std::min(fFieldCount, kMaxTemplateFields)), '?');
  if (!fFirstScheme && n == 7 && !fIsLanguage7) DropLast(tag);
  if (fIsLanguage4 && n == 6) {
    DropLast(tag);
    EndWithStar(tag);
  }
  if (fFirstScheme) {
    if (n == 1) {
      DropLast(tag);
      EndWithStar(tag);
    } else if (n == 2 || n == 11) {
      EndWithStar(tag);
    } else if (n == 7) {
      if (fModule != nullptr && fModule->GetModuleName() == kShortNounTagGreekCode) {
        DropLast(tag);
        DropLast(tag);
      } else {
        EndWithStar(tag);
      }
    }
  } else if (n == 1 || n == 6 || n == 7) {
    EndWithStar(tag);
  }
}

void TTagParse::ParsePartOfSpeechTag(int16_t descriptorStart, int16_t partOfSpeech, int16_t& error,
                                     const std::string& descriptors, std::string& word, std::string& tag) {
  error = 0;
  word.clear();
  tag.clear();
  if (!PartOfSpeechLetter(static_cast<int16_t>(fListBase + kCodeLetterOffset), partOfSpeech, tag)) {
    error = kTagErrNoValue;
    word = descriptors;
    return;
  }
  fFieldCount = FieldCount(partOfSpeech);
  MakeTemplate(tag);
  ParseDescriptors(descriptorStart, partOfSpeech, descriptors, tag, error, word);
  if (error == 0) {
    if (fFirstScheme && partOfSpeech == 11) ParticipleRules(tag, error);
    if (!fFirstScheme) NegatedFieldRule(partOfSpeech, tag, error);
    if (error != 0) fErrorPosition = fPosition;
  }
  if (error != 0) tag.clear();
}

bool TTagParse::MatchDescriptor(int16_t n, const std::string& word, int32_t& field, int32_t& index,
                                int16_t& error) {
  const int16_t fieldList = static_cast<int16_t>(fListBase + 10 * n);
  const int16_t namesList = fFirstScheme ? kFirstSchemeFieldNames : kSecondSchemeFieldNames;
  const int32_t namesCount = CountListStrings(namesList);
  field = 0;
  index = 0;
  error = 0;
  std::string matchedText;
  int32_t total = 0;
  for (int32_t f = 1; f <= fFieldCount; ++f) {
    const std::string fieldName = ListString(fieldList, f);
    int16_t listId = 0;
    auto valueList = [&](bool optionA, bool optionB) {
      if (fFirstScheme) GetTagValueListID(n, namesList, namesCount, listId, fieldName);
      else
        GetTagValueListIDEx(n, namesList, namesCount, listId, fieldName, optionA, optionB, fIsLanguage4,
                            fIsSpecialHebrewText);
    };
    valueList(false, false);
    LoadValues(listId);
    const int16_t fieldValues = fValueCount;
    int16_t fieldError = 0;
    int32_t fieldIndex = 0;
    std::string text;
    MatchValue(word, fieldError, fieldIndex, text);
    if (!fFirstScheme && f == 2 && fieldError == kTagErrNoValue) {
      for (auto [a, b] : {std::pair{false, true}, std::pair{true, false}}) {
        valueList(a, b);
        LoadValues(listId);
        MatchValue(word, fieldError, fieldIndex, text);
        if (fieldError != kTagErrNoValue) break;
      }
    }
    if (fieldError == kTagErrAmbiguous) {
      error = kTagErrAmbiguous;
      return false;
    }
    if (fieldIndex > 0) {
      if (field == 0) {
        field = f;
        index = fieldIndex;
        matchedText = text;
        fValueTotal = ClampPosition(total);
        fValueListId = listId;
      } else if (text != matchedText) {
        error = kTagErrAmbiguous;
        return false;
      }
    }
    if (field == 0) total += fieldValues;
  }
  if (field == 0) {
    error = kTagErrNoValue;
    return false;
  }
  if (!fFirstScheme && !fIsLanguage7) {
    if ((n == 6 && field >= 2) || (n == 7 && field >= 7)) --field;
  }
  return true;
}

void TTagParse::PlaceTagWord(const TTagWord& item, int16_t n, std::string& tag, int16_t& error,
                             std::string& errorWord) {
  auto fail = [&](int16_t code) { FailAtWord(item, code, error, errorWord); };
  int32_t field = 0;
  int32_t index = 0;
  if (item.newDescriptor) {
    if (!MatchDescriptor(n, item.text, field, index, error)) {
      fail(error);
      return;
    }
    fGroupField = field;
  } else if (!MatchGroupValue(item, field, index)) {
    fail(kTagErrNotInGroup);
    return;
  }
  const int32_t codeString = (!fFirstScheme && n == 1 && fIsSpecialHebrewText) ? kSpecialTextAdjectiveCodes : n + 1;
  const std::string codes = ListString(static_cast<int16_t>(fListBase + kCodeLetterOffset), codeString);
  const int64_t at = static_cast<int64_t>(fValueTotal) + index;
  if (at < 1 || at > static_cast<int64_t>(codes.size())) {
    fail(kTagErrNoValue);
    return;
  }
  const char letter = codes[static_cast<size_t>(at) - 1];
  std::string letters(1, letter);
  const bool suffixPronoun = !fFirstScheme && n == 6 && field == 1 && letter == 'p';
  if (suffixPronoun) letters = fIsSpecialHebrewDatabase ? "p123" : "123";

  int32_t p = FieldCharPos(tag, field);
  if (!item.newDescriptor) {
    if (p > static_cast<int32_t>(tag.size())) {
      fail(kTagErrNoValue);
      return;
    }
    PlaceLetters(tag, p, letters, false);
    return;
  }

  if (fFirstScheme && n == 10 && letter == 'f' && field == 1 && FieldHolds(tag, p, 'r')) {
    field = 2;
    fGroupField = 2;
    p = FieldCharPos(tag, field);
  }
  if (fIsSpecialHebrewDatabase) {
    while (static_cast<int32_t>(tag.size()) < p && !tag.empty()) tag.insert(tag.size() - 1, "?");
    if (TagCharAt(tag, p) == '*') tag.insert(static_cast<size_t>(p) - 1, "?");
  }
  if (fFirstScheme && n == 1) {
    while (static_cast<int32_t>(tag.size()) < p) {
      if (tag.back() == '*') tag.back() = '?';
      tag.push_back('*');
    }
  }
  if (p > static_cast<int32_t>(tag.size())) {
    fail(kTagErrNoValue);
    return;
  }
  if (!fFirstScheme && n == 6 && p == 2) {
    // The person of a pronominal suffix narrows the "any person" set.
    if (suffixPronoun && IsPersonDigit(TagCharAt(tag, p))) return;
    std::string set;
    size_t close = 0;
    if (IsPersonDigit(letter) && !item.negated && SetAfter(tag, p, set, close) && !set.empty() && set[0] != '-' &&
        set.find_first_of("123") != std::string::npos) {
      ReplaceGroup(tag, p, letters);
      return;
    }
  }
  if (FieldTaken(tag, p)) {
    fail(kTagErrFieldTaken);
    return;
  }
  PlaceLetters(tag, p, letters, item.negated);
  if (fFirstScheme && n == 1 && tag.back() != '*') tag.push_back('*');
}

void TTagParse::NegatedFieldRule(int16_t n, const std::string& tag, int16_t& error) const {
  int32_t field = 0;
  if (n == 2 || n == 5 || n == 6) field = 1;
  else if (n == 7) field = 2;
  if (field == 0) return;
  const int32_t p = FieldCharPos(tag, field);
  std::string set;
  size_t close = 0;
  if (!SetAfter(tag, p, set, close) || set.empty() || set[0] != '-') return;
  for (size_t i = close + 1; i < tag.size(); ++i) {
    if (tag[i] != '*' && tag[i] != '?') {
      error = kTagErrNegatedField;
      return;
    }
  }
}

// A participle has no person and keeps its number in field 7; the other moods
// have no gender, case or second number. The tag is made to say so.
void TTagParse::ParticipleRules(std::string& tag, int16_t& error) const {
  const int32_t moodPos = FieldCharPos(tag, 5);
  if (moodPos > static_cast<int32_t>(tag.size())) return;
  bool dgp = false;
  bool infinitive = false;
  bool other = false;
  auto note = [&](char c) {
    if (c == 'd' || c == 'g' || c == 'p') dgp = true;
    else if (c == 'n') infinitive = true;
    else if (c != '?' && c != '*') other = true;
  };
  std::string set;
  size_t close = 0;
  if (SetAfter(tag, moodPos, set, close)) {
    const bool negated = !set.empty() && set[0] == '-';
    for (char c : set)
      if (c != '-') note(c);
    if (negated) {
      dgp = !dgp;
      infinitive = !infinitive;
      other = !other;
    }
  } else {
    note(TagCharAt(tag, moodPos));
  }
  const bool dgpCombined = dgp && (other || infinitive);
  const bool infinitiveCombined = infinitive && (other || dgp);
  auto plainAnyAt = [&](int32_t p) { return TagCharAt(tag, p) == '?' && TagCharAt(tag, p + 1) != '('; };

  if (other || infinitive || !dgp) {
    std::string ending;
    if (!tag.empty() && tag.back() == ')') {
      const size_t open = tag.rfind('(');
      const size_t groupStart = open == std::string::npos || open == 0 ? tag.size() - 1 : open - 1;
      ending = tag.substr(groupStart);
      tag.erase(groupStart);
    } else if (tag.size() > 1) {
      ending = tag.substr(tag.size() - 1);
      tag.pop_back();
    }
    const int32_t genderPos = FieldCharPos(tag, 6);
    for (size_t i = static_cast<size_t>(std::max(genderPos, 1)) - 1; i < tag.size(); ++i) {
      if (tag[i] != '?') {
        error = dgp ? kTagErrMixedMoods : kTagErrNotParticiple;
        return;
      }
    }
    if (static_cast<size_t>(genderPos) <= tag.size()) tag.resize(static_cast<size_t>(genderPos) - 1);
    if (dgpCombined || (plainAnyAt(2) && plainAnyAt(3))) tag.push_back('*');
    if (ending == "s" || ending == "?(-s)") tag += ending;
    else if (tag.back() != '*') tag.push_back('*');
  }
  if (dgp) {
    if (!plainAnyAt(2)) {
      error = kTagErrParticiplePerson;
      return;
    }
    tag[1] = dgpCombined ? '?' : '0';
    const std::string number = GroupAt(tag, 3);
    if (number != "?") {
      if (dgpCombined) {
        error = kTagErrMixedNumber;
        return;
      }
      const int32_t secondNumberPos = FieldCharPos(tag, 7);
      if (secondNumberPos <= static_cast<int32_t>(tag.size())) ReplaceGroup(tag, secondNumberPos, number);
      ReplaceGroup(tag, 3, "0");
    } else {
      tag[2] = dgpCombined ? '?' : '0';
    }
    if (dgpCombined) {
      const int32_t genderPos = FieldCharPos(tag, 6);
      if (static_cast<size_t>(genderPos) <= tag.size()) tag.resize(static_cast<size_t>(genderPos) - 1);
      if (tag.back() != '*') tag.push_back('*');
    }
  }
  if (infinitive) {
    if (!plainAnyAt(2) || !plainAnyAt(3)) {
      error = kTagErrInfinitive;
      return;
    }
    if (!infinitiveCombined) {
      tag[1] = '0';
      tag[2] = '0';
    }
  }
}

// ---- TAFTagParse --------------------------------------------------------------------

TAFTagParse::TAFTagParse(const TCharArray* buffer, const TProtoVersion* module, int16_t startPosition)
    : TProtoTagParse(buffer, module, kDatabaseBase,
                     ClampPosition(buffer != nullptr ? buffer->GetSize() : 0), startPosition) {}

bool TAFTagParse::MatchesWholeEntriesFirst() const {
  return fModule != nullptr && fModule->GetModuleName() == kTagDatabaseModuleCode;
}

void TAFTagParse::ParsePartOfSpeechTag(int16_t descriptorStart, int16_t partOfSpeech, int16_t& error,
                                       const std::string& descriptors, std::string& word, std::string& tag) {
  error = 0;
  word.clear();
  tag.clear();
  if (!PartOfSpeechLetter(kDatabaseCodeLetters, partOfSpeech, tag)) {
    error = kTagErrNoValue;
    word = descriptors;
    return;
  }
  fFieldCount = std::min<int32_t>(CountListStrings(static_cast<int16_t>(kDatabaseBase + 10 * partOfSpeech)),
                                  kMaxTemplateFields);
  tag.append(static_cast<size_t>(fFieldCount), '?');
  ParseDescriptors(descriptorStart, partOfSpeech, descriptors, tag, error, word);
  if (error != 0) tag.clear();
}

void TAFTagParse::PlaceTagWord(const TTagWord& item, int16_t n, std::string& tag, int16_t& error,
                               std::string& errorWord) {
  auto fail = [&](int16_t code) { FailAtWord(item, code, error, errorWord); };
  int32_t field = 0;
  int32_t index = 0;
  if (item.newDescriptor) {
    for (int32_t f = 1; f <= fFieldCount; ++f) {
      int16_t listId = 0;
      if (!GetTagKindListID(n, static_cast<int16_t>(f), listId)) continue;
      LoadValues(listId);
      int16_t fieldError = 0;
      int32_t fieldIndex = 0;
      std::string text;
      MatchValue(item.text, fieldError, fieldIndex, text);
      if (fieldError == kTagErrAmbiguous || (fieldIndex > 0 && field != 0)) {
        fail(kTagErrAmbiguous);
        return;
      }
      if (fieldIndex > 0) {
        field = f;
        index = fieldIndex;
        fValueListId = listId;
      }
    }
    if (field == 0) {
      fail(kTagErrNoValue);
      return;
    }
    fGroupField = field;
  } else if (!MatchGroupValue(item, field, index)) {
    fail(kTagErrNotInGroup);
    return;
  }
  const std::string codes = ListString(static_cast<int16_t>(kDatabaseCodeLetters + n), field);
  const int32_t p = FieldCharPos(tag, field);
  if (index < 1 || static_cast<size_t>(index) > codes.size() || p > static_cast<int32_t>(tag.size())) {
    fail(kTagErrNoValue);
    return;
  }
  const char letter = codes[static_cast<size_t>(index) - 1];
  const size_t after = static_cast<size_t>(p);
  if (!item.newDescriptor) {
    std::string set;
    size_t close = 0;
    if (SetAfter(tag, p, set, close)) tag.insert(close, 1, letter);
    else tag.insert(after, std::string("(") + letter + ")");
    return;
  }
  if (FieldTaken(tag, p)) {
    fail(kTagErrFieldTaken);
    return;
  }
  if (item.negated) tag.insert(after, std::string("(-") + letter + ")");
  else if (item.inGroup) tag.insert(after, std::string("(") + letter + ")");
  else tag[after - 1] = letter;
}

// ---- Choosing the parser ------------------------------------------------------------

std::unique_ptr<TProtoTagParse> MakeTagParser(const TCharArray* buffer, const TProtoVersion* module,
                                              int16_t endPosition, int16_t startPosition) {
  const std::string name = module != nullptr ? module->GetModuleName() : std::string();
  if (module != nullptr && name == kTagDatabaseModuleCode)
    return std::make_unique<TAFTagParse>(buffer, module, startPosition);
  const int16_t language = module != nullptr ? module->fLang : static_cast<int16_t>(kLangGreek);
  const bool firstScheme = language == kLangPlain || language == kLangGreek;
  const bool specialText = language == kLangHebrew && name == kSpecialHebrewTagTextCode;
  const bool specialDatabase = IsSyntaxDatabaseText(name, language);
  return std::make_unique<TTagParse>(buffer, module, language == kLangArabic, language == kLangTranslit,
                                     specialDatabase, specialText, firstScheme, endPosition, startPosition);
}
