// Small services shared by the engine and the windows that work with searches.
#include "search/search_services.h"

#include <algorithm>
#include <cstring>

#include "modules/text/proto_version.h"
#include "search/parse_unit.h"
#include "search/search_functions.h"
#include "search/search_term.h"
#include "search/tag_set.h"

// ---- feature positions in morphology tags ----

void GreekTagFeaturePos(int16_t feature, char letter, int16_t& position, bool participle) {
  position = 0;
  if (feature < 1) return;
  const int16_t f = feature;
  switch (letter) {
    case 'A':
      if (f < 4) position = static_cast<int16_t>(f + 1);
      break;
    case 'B':
      position = f == 9 ? 2 : f == 11 ? 3 : 0;
      break;
    case 'C':
      position = f == 9 ? 2 : f == 10 ? 3 : 0;
      break;
    case 'J':
      position = f < 5 ? static_cast<int16_t>(f + 1) : f == 9 ? 6 : f == 11 ? 7 : 0;
      break;
    case 'M':
    case 'P':
      position = f == 3 ? 2 : 0;
      break;
    case 'N':
      position = f < 4 ? static_cast<int16_t>(f + 1) : f == 9 ? 5 : f == 11 ? 6 : 0;
      break;
    case 'O':
      position = f == 9 ? 2 : f == 10 ? 3 : f < 4 ? static_cast<int16_t>(f + 3) : 0;
      break;
    case 'T':
      position = f == 9 ? 2 : 0;
      break;
    case 'V':
      switch (f) {
        case 1: position = participle ? 7 : 0; break;
        case 2: position = participle ? 8 : 3; break;
        case 3: position = participle ? 9 : 0; break;
        case 5: position = 2; break;
        case 6: position = 4; break;
        case 7: position = 5; break;
        case 8: position = 6; break;
        case 11: position = 10; break;
        default: break;
      }
      break;
    default:
      break;
  }
}

void HebrewTagFeaturePos(int16_t feature, char letter, char stemLetter, int16_t& position) {
  position = 0;
  if (feature < 1) return;
  const int16_t f = feature;
  const bool noPersonStem = stemLetter == 'a' || stemLetter == 'c';
  const bool finiteStem = stemLetter == 'i' || stemLetter == 'p' || stemLetter == 'w';
  switch (letter) {
    case 'A':
      position = f < 3 ? static_cast<int16_t>(f + 1) : f == 4 ? 4 : f == 5 ? 5 : 0;
      break;
    case 'N':
      position = f == 1 ? 3 : f == 2 ? 4 : f == 4 ? 5 : f == 5 ? 2 : 0;
      break;
    case 'O':
      position = f == 1 ? 4 : f == 2 ? 5 : f == 3 ? 3 : f == 5 ? 2 : 0;
      break;
    case 'P':
      position = f == 5 ? 2 : f == 10 ? 3 : 0;
      break;
    case 'S':
      position = f == 1 ? 3 : f == 2 ? 4 : f == 3 ? 2 : f == 5 ? 5 : 0;
      break;
    case 'V':
      switch (f) {
        case 1: position = noPersonStem ? 0 : 5; break;
        case 2: position = noPersonStem ? 0 : 6; break;
        case 3: position = finiteStem ? 4 : 0; break;
        case 4: position = stemLetter == 's' || stemLetter == 't' ? 7 : 0; break;
        case 6: position = 2; break;
        case 7: position = 3; break;
        case 8: position = finiteStem ? 7 : 0; break;
        default: break;
      }
      break;
    default:
      break;
  }
}

// ---- reading command arguments ----

void ReadCommandWord(int16_t& position, const std::string& entry, int16_t limit, std::string& text) {
  text.clear();
  if (position < 0) position = 0;
  const int32_t end = std::min<int32_t>(limit, static_cast<int32_t>(entry.size()));
  const int16_t start = position;
  bool seenNonBlank = false;
  while (position < end) {
    const char c = entry[static_cast<size_t>(position)];
    if (c == '+' || c == '.' || c == ']' || c == '=' || c == '>') break;
    if (position > start) {
      if (c == ' ' && seenNonBlank) break;
      if (c != ' ') seenNonBlank = true;
    }
    ++position;
  }
  if (position > start) text = entry.substr(static_cast<size_t>(start), static_cast<size_t>(position - start));
}

void ReadBracketText(const std::string& entry, int16_t& position, std::string& text) {
  text.clear();
  if (position < 0) position = 0;
  const int32_t size = static_cast<int32_t>(entry.size());
  if (position >= size) return;
  const int16_t start = position;
  while (position < size - 1 && entry[static_cast<size_t>(position)] != '>' &&
         entry[static_cast<size_t>(position)] != ']')
    ++position;
  // Without a closing bracket the last byte still belongs to the text.
  const char last = entry[static_cast<size_t>(position)];
  const int32_t stop = last == '>' || last == ']' ? position : position + 1;
  text = entry.substr(static_cast<size_t>(start), static_cast<size_t>(stop - start));
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// ---- word character ranges ----

namespace {

// Entry n (1-based) of an offset table; 0 outside it.
int32_t OffsetEntry(const std::vector<int32_t>& offsets, int32_t n) {
  return n >= 1 && n <= static_cast<int32_t>(offsets.size()) ? offsets[static_cast<size_t>(n - 1)] : 0;
}

}  // namespace

void WordCharRangeForward(int32_t n, const std::vector<int32_t>& offsets, int32_t& end, int32_t& start) {
  const int32_t count = static_cast<int32_t>(offsets.size());
  start = OffsetEntry(offsets, n - 1);
  end = OffsetEntry(offsets, n);
  if (n < 1 || n > count || start < end) return;
  const int32_t firstEnd = end;
  end = offsets.back();
  for (int32_t k = n + 1; k <= count; ++k) {
    if (OffsetEntry(offsets, k) > firstEnd) {
      end = OffsetEntry(offsets, k);
      break;
    }
  }
}

void WordCharRangeBackward(int32_t n, const std::vector<int32_t>& offsets, int32_t& start, int32_t& end) {
  const int32_t count = static_cast<int32_t>(offsets.size());
  start = OffsetEntry(offsets, n - 1);
  end = OffsetEntry(offsets, n);
  if (n < 1 || n > count || start < end) return;
  start = 0;
  for (int32_t k = n - 2; k >= 1; --k) {
    if (OffsetEntry(offsets, k) < end) {
      start = OffsetEntry(offsets, k);
      break;
    }
  }
}

bool WordInBrackets(int32_t start, int32_t end, const std::string& text, const TProtoVersion* module,
                    int32_t length) {
  length = std::min<int32_t>(length, static_cast<int32_t>(text.size()));
  if (length <= 0) return false;
  const int16_t language = module != nullptr ? module->fLang : 1;
  if (module != nullptr && module->fTagged && (language == 2 || language == 3)) {
    if (start > 0) --start;
    if (end > 0) --end;
  }
  start = std::max<int32_t>(start, 0);
  end = std::min<int32_t>(end, length);
  auto at = [&](int32_t i) { return text[static_cast<size_t>(i)]; };
  if (start < length - 1) {
    --end;
    const char* skipStart = language == 2 ? " []_{}" : " []^_";
    const char* skipEnd = language == 2 ? "[]{}" : " []^_";
    while (start < length && std::strchr(skipStart, at(start)) != nullptr) ++start;
    while (end > start && end >= 0 && std::strchr(skipEnd, at(end)) != nullptr) --end;
  } else {
    end = -1;
  }
  const char opening = language == 3 ? ']' : '[';
  const char closing = language == 3 ? '[' : ']';
  int32_t lastBracket = -1;
  bool openingSeen = false;
  for (int32_t i = 0; i <= end && i < length; ++i) {
    if (at(i) == opening) {
      lastBracket = i;
      openingSeen = true;
    } else if (at(i) == closing) {
      lastBracket = i;
    }
  }
  if (lastBracket >= 0 && at(lastBracket) == opening) return lastBracket <= start;
  if (lastBracket >= 0 && openingSeen) return false;
  // No opening bracket up to the word: a passage opened in an earlier verse
  // shows as a closing bracket first in this one.
  for (int32_t i = 0; i < length; ++i) {
    if (at(i) == closing) return end < i;
    if (at(i) == opening) return false;
  }
  return false;
}

bool IsPlainPhraseEntry(const TParseUnit* root, const std::string& entry) {
  if (root == nullptr || root->fFunction != nullptr || root->fTerm == nullptr) return false;
  const TWdSequence& term = *root->fTerm;
  if (term.fNumTagSets <= 1 || term.fPartialPhrase || term.fPhraseLength > 0) return false;
  for (int32_t n = 1; n <= term.fNumTagSets; ++n) {
    const TTagSet* set = term.GetTagSet(n);
    if (set == nullptr || set->fCount != 1) return false;
  }
  return entry.substr(0, 255).find_first_of("[(])") == std::string::npos;
}
