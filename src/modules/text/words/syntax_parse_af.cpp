#include <string>
#include <vector>

#include "modules/text/words/syntax_word_info.h"

namespace {

constexpr int32_t kDepths = TAFWdInfo::kDepths;

char AfCharAt(const std::string& s, int32_t j) {
  return j >= 1 && j <= static_cast<int32_t>(s.size()) ? s[static_cast<size_t>(j - 1)] : '\0';
}
size_t AfIdx(int32_t p) { return static_cast<size_t>(p - 1); }
bool InAfDepth(int32_t d) { return d >= 1 && d <= kDepths; }

// Up to three mark characters after an element; a NUL, blank or "[" ends
// them and "_" is skipped.
void ReadMarks(TAFWdInfo& o, const std::string& s, int32_t& j) {
  size_t group = std::string::npos;
  for (int32_t k = 1; k <= 3; ++k) {
    const char c = AfCharAt(s, j + 1);
    if (c == '\0' || c == ' ' || c == '[') return;
    ++j;
    if (c == '_') continue;
    if (group == std::string::npos) {
      group = o.fMarks.size();
      o.fMarks += "   ";
      o.fMarkDepths.insert(o.fMarkDepths.end(), {0, 0, 0});
    }
    o.fMarks[group + AfIdx(k)] = c;
    o.fMarkDepths[group + AfIdx(k)] = o.fD;
  }
}

void Word(TAFWdInfo& o, const std::string& s, int32_t& levelCounter, int32_t& bracketCounter) {
  const int32_t size = static_cast<int32_t>(s.size());
  for (int32_t j = 1; j <= size; ++j) {
    const char c = AfCharAt(s, j);
    const int32_t d = o.fD;
    switch (c) {
      case 'D':
      case 'R': {
        if (o.fL >= kSyntaxLevels) break;  // more open levels than a word holds: ignored
        ++o.fL;
        const size_t l = AfIdx(o.fL);
        o.fLevelNumbers[l] = static_cast<int16_t>(++levelCounter);
        if (InAfDepth(d)) o.fElementKinds[AfIdx(d)] = c;
        o.fLevelKinds[l] = c;
        o.fLevelDepths[l] = static_cast<int16_t>(d);
        o.fLevelParents[l] = AfCharAt(s, j + 1);
        if (c == 'D') {
          o.fEndMarks[l] = AfCharAt(s, j + 3);
          j += 3;
        } else {
          o.fCodeLetters[0][l] = AfCharAt(s, j + 3);
          o.fCodeLetters[1][l] = AfCharAt(s, j + 4);
          o.fEndMarks[l] = AfCharAt(s, j + 6);
          j += 6;
        }
        ReadMarks(o, s, j);
        break;
      }
      case 'L':
      case 'P':
      case 'S':
        if (InAfDepth(d)) {
          const size_t p = AfIdx(d);
          o.fElementKinds[p] = c;
          o.fElementNumbers[p] = static_cast<int16_t>(++bracketCounter);
          o.fElementTypes[p] = AfCharAt(s, j + 1);
          o.fCodeLetters[0][p] = AfCharAt(s, j + 3);
          o.fCodeLetters[1][p] = AfCharAt(s, j + 4);
          if (c == 'S') {
            o.fSecondTypes[p] = AfCharAt(s, j + 6);
            o.fCodeLetters[2][p] = AfCharAt(s, j + 7);
            o.fCodeLetters[3][p] = AfCharAt(s, j + 8);
            o.fEndMarks[p] = AfCharAt(s, j + 10);
          } else {
            o.fEndMarks[p] = AfCharAt(s, j + 6);
          }
        }
        j += c == 'S' ? 10 : 6;
        ReadMarks(o, s, j);
        break;
      case 'N':
        o.Reset();
        o.fL = 0;
        levelCounter = bracketCounter = 0;
        o.fD = 1;
        o.fSentenceStart = true;
        o.fAlternative = false;
        break;
      case 'T':
        o.fTextChars[0] = AfCharAt(s, j + 1);
        o.fTextChars[1] = AfCharAt(s, j + 2);
        o.fTextCode = std::string(1, AfCharAt(s, j + 4)) + AfCharAt(s, j + 5);
        o.fTextChars[2] = AfCharAt(s, j + 7);
        o.fTextChars[3] = AfCharAt(s, j + 8);
        j += 8;
        ReadMarks(o, s, j);
        break;
      case '[':
        if (o.fD < kDepths) ++o.fD;
        break;
      case ']':
        if (o.fD > 0) --o.fD;
        if (o.fL > 0 && o.fD < o.fLevelDepths[AfIdx(o.fL)]) {
          o.fLevelNumbers[AfIdx(o.fL)] = 0;
          --o.fL;
        }
        break;
      default:
        break;
    }
  }
}

TAFWdInfo* AF(TSyntaxArray& a, int32_t n) { return static_cast<TAFWdInfo*>(a.Get(n)); }

// The depth of the object's mark group whose character at place (0..2) is c,
// or -1 when it has none.
int32_t MarkDepth(const TAFWdInfo& o, size_t place, char c) {
  for (size_t g = 0; g + 2 < o.fMarks.size(); g += 3)
    if (o.fMarks[g + place] == c) return o.fMarkDepths[g + place];
  return -1;
}

char Base36Digit(char letter) {
  if (letter >= 'a' && letter <= 'j') return static_cast<char>('0' + (letter - 'a'));
  if (letter >= 'k' && letter <= 'z') return static_cast<char>('A' + (letter - 'k'));
  return '\0';
}

void LinkMarks(TSyntaxArray& a) {
  const int32_t count = a.Count();
  for (int32_t i = 1; i <= count; ++i) {
    const TAFWdInfo& from = *AF(a, i);
    for (size_t g = 0; g + 2 < from.fMarks.size(); g += 3) {
      const char first = from.fMarks[g];
      if (first < '0' || first > '9') continue;
      const char wanted = static_cast<char>('a' + (first - '0'));
      for (int32_t k = i + 1; k <= count && !AF(a, k)->fSentenceStart; ++k) {
        TAFWdInfo& to = *AF(a, k);
        if (MarkDepth(to, 0, wanted) < 0) continue;
        if (to.fLinkedWords == nullptr) to.fLinkedWords = std::make_unique<TLongIntArray>();
        to.fLinkedWords->Add(i);
      }
    }
  }
}

void CopyFrom(TAFWdInfo& o, const TAFWdInfo& found, int32_t d) {
  d = std::min(d, kDepths);
  const int32_t levels = std::min<int32_t>(found.LevelsAtDepth(d), kSyntaxLevels);
  for (int32_t l = 1; l <= levels; ++l) {
    const size_t p = AfIdx(l);
    o.fLevelKinds[p] = found.fLevelKinds[p];
    o.fLevelParents[p] = found.fLevelParents[p];
    o.fLevelNumbers[p] = found.fLevelNumbers[p];
    o.fLevelDepths[p] = found.fLevelDepths[p];
  }
  for (int32_t k = 1; k <= d; ++k) {
    const size_t p = AfIdx(k);
    o.fElementKinds[p] = found.fElementKinds[p];
    o.fElementTypes[p] = found.fElementTypes[p];
    o.fSecondTypes[p] = found.fSecondTypes[p];
    o.fElementNumbers[p] = found.fElementNumbers[p];
    for (size_t c = 0; c < o.fCodeLetters.size(); ++c) o.fCodeLetters[c][p] = found.fCodeLetters[c][p];
    o.fEndMarks[p] = found.fEndMarks[p];
  }
  if (o.fL < levels) o.fL = static_cast<int16_t>(levels);
  if (o.fD < d) o.fD = static_cast<int16_t>(d);
}

void CopyMarks(TSyntaxArray& a) {
  const int32_t count = a.Count();
  for (int32_t i = 1; i <= count; ++i) {
    TAFWdInfo& o = *AF(a, i);
    for (size_t g = 0; g + 2 < o.fMarks.size(); g += 3) {
      const char digit = Base36Digit(o.fMarks[g + 2]);
      if (o.fMarks[g + 2] == ' ' || digit == '\0') continue;
      int32_t found = 0, depth = -1;
      for (int32_t k = i - 1; k >= 1 && found == 0; --k) {
        depth = MarkDepth(*AF(a, k), 1, digit);
        if (depth >= 0) found = k;
        else if (AF(a, k)->fSentenceStart) break;
      }
      for (int32_t k = i + 1; k <= count && found == 0 && !AF(a, k)->fSentenceStart; ++k) {
        depth = MarkDepth(*AF(a, k), 1, digit);
        if (depth >= 0) found = k;
      }
      if (found != 0 && depth > 0) CopyFrom(o, *AF(a, found), depth);
    }
  }
}

}  // namespace

void ParseAFWords(const std::vector<std::string>& words, TSyntaxArray& result, int32_t& startWord) {
  int32_t levelCounter = 0, bracketCounter = 0;
  TAFWdInfo* previous = nullptr;
  for (const std::string& word : words) {
    auto* o = new TAFWdInfo();
    if (previous != nullptr) o->Assign(*previous, false);
    result.AddItem(o);
    Word(*o, word, levelCounter, bracketCounter);
    o->ClearBeyond(o->fD - 1);
    previous = o;
  }
  LinkMarks(result);
  CopyMarks(result);
}
