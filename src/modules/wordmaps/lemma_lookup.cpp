#include "modules/wordmaps/lemma_lookup.h"

#include <algorithm>

#include "foundation/string_edit.h"

namespace {

bool IsTrimmedBlank(char c) { return c == ' '; }

void TrimBlanks(std::string& text) {
  size_t start = 0;
  while (start < text.size() && IsTrimmedBlank(text[start])) ++start;
  size_t end = text.size();
  while (end > start && IsTrimmedBlank(text[end - 1])) --end;
  text = text.substr(start, end - start);
}

}  // namespace

void GetHebrewSuffixGloss(std::string& tag, std::string& gloss) {
  gloss.clear();
  if (tag.compare(0, 3, "SUF") != 0) return;
  char letters[3] = {' ', ' ', ' '};  // person, gender, number
  for (char& letter : letters) {
    size_t blank = tag.find(' ');
    if (blank == std::string::npos) break;
    tag.erase(0, blank + 1);
    if (!tag.empty()) letter = tag[0];
  }
  const char person = letters[0], gender = letters[1], number = letters[2];
  switch (person) {
    case '1': gloss = number == 's' ? "my, me" : "our, us"; break;
    case '2': gloss = "your, you"; break;
    case '3':
      if (number != 's') gloss = "their, them";
      else gloss = gender == 'm' ? "his, him; its, it" : "her; its, it";
      break;
    case 'd': gloss = "to"; break;
    default: break;
  }
}

void SplitLanguagePrefix(std::string& word, int16_t& language, bool& plain) {
  LowerCaseMacRoman(word);
  language = 0;
  plain = true;
  if (word.size() < 2) return;
  if ((word[0] == 'g' || word[0] == 'h') && word[1] == ' ') {
    language = word[0] == 'g' ? 2 : 3;
    word.erase(0, 2);
    TrimBlanks(word);
  } else if (word[1] >= '0' && word[1] <= '9') {
    plain = false;
  }
}

void GetLemmaRange(int16_t language, int32_t greekCount, int32_t combinedCount, int32_t& last, int32_t& first) {
  first = 1;
  last = combinedCount;
  if (language == 3) first = greekCount + 1;
  if (language == 2) last = greekCount;
}

void StripApostrophes(std::string& word) {
  std::erase_if(word, [](char c) {
    auto b = static_cast<unsigned char>(c);
    return b == 39 || b == 212 || b == 213;
  });
}
