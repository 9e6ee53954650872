#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "modules/text/words/syntax_word_info.h"

namespace {

constexpr int32_t kTellwickDepths = TTellwickWdInfo::kDepths;

bool IsCapitalChar(char c) { return c >= 'A' && c <= 'Z'; }
bool IsTellwickDigit(char c) { return c >= '0' && c <= '9'; }

// Parsing state that runs across the words of one request.
class TTellwickParser {
 public:
  explicit TTellwickParser(TSyntaxArray& result) : fResult(result) {}

  void Word(const std::string& s) {
    const bool continues = fCur != nullptr && fCur->fD == 0 && s.find("[N") != std::string::npos;
    if (!continues) {
      auto* next = new TTellwickWdInfo();
      if (fCur != nullptr) next->Assign(*fCur, false);
      FinishWord();
      fResult.AddItem(next);
      fCur = next;
      if (InDepth(fCur->fD)) fCur->fContinuedMarks[Idx(fCur->fD)] = ' ';
    }
    fWordNumbers.fill(0);
    fLabelMode = fBracketLabelMode = fAltMode = fJustOpened = false;
    const int32_t size = static_cast<int32_t>(s.size());
    for (int32_t j = 1; j <= size; ++j) Char(s, j);
    TTellwickWdInfo& o = *fCur;
    for (int32_t l = 1; l <= kSyntaxLevels; ++l)
      if (fWordNumbers[static_cast<size_t>(l - 1)] != 0) o.fLevelNumbers[static_cast<size_t>(l - 1)] = fWordNumbers[static_cast<size_t>(l - 1)];
    o.ClearBeyond(o.fD);
  }

 private:
  // Once the next word has its copy, the finished word and its
  // alternatives are collapsed.
  void FinishWord() {
    if (fCur != nullptr) Collapse(*fCur);
    for (TTellwickWdInfo* alt : fWordAlts) Collapse(*alt);
    fWordAlts.clear();
  }

  // A level "L" opened just inside a bracket labelled A, S, X, C or D drops
  // the enclosing bracket depths (two when the bracket continues the one
  // around it).
  static void Collapse(TTellwickWdInfo& o) {
    for (int32_t l = 1; l <= std::min<int32_t>(o.fL, kSyntaxLevels); ++l) {
      const int32_t d = o.fLevelDepths[Idx(l)];
      if (o.fLevelKinds[Idx(l)] != 'L' || d <= 1 || d > kTellwickDepths) continue;
      const char outer = o.fBracketLabels[Idx(d - 1)];
      if (outer != 'A' && outer != 'S' && outer != 'X' && outer != 'C' && outer != 'D') continue;
      const int32_t c =
          (d > 2 && o.fBracketLabels[Idx(d - 2)] == outer && o.fContinuedMarks[Idx(d - 2)] != ' ') ? 2 : 1;
      for (int32_t p = d; p <= kTellwickDepths; ++p) {
        o.fBracketLabels[Idx(p - c)] = o.fBracketLabels[Idx(p)];
        o.fContinuedMarks[Idx(p - c)] = o.fContinuedMarks[Idx(p)];
        o.fBracketNumbers[Idx(p - c)] = o.fBracketNumbers[Idx(p)];
        if (p != d) o.fDepthMarks[Idx(p - c)] = o.fDepthMarks[Idx(p)];
      }
      for (int32_t p = kTellwickDepths - c + 1; p <= kTellwickDepths; ++p) {
        o.fBracketLabels[Idx(p)] = ' ';
        o.fContinuedMarks[Idx(p)] = ' ';
        o.fBracketNumbers[Idx(p)] = 0;
        o.fDepthMarks[Idx(p)] = ' ';
      }
      o.fD = static_cast<int16_t>(std::max(o.fD - c, 0));
      for (int32_t k = l; k <= std::min<int32_t>(o.fL, kSyntaxLevels); ++k)
        o.fLevelDepths[Idx(k)] = static_cast<int16_t>(std::max(o.fLevelDepths[Idx(k)] - c, 0));
    }
  }

 public:
  void Finish() { FinishWord(); }

 private:
  static bool InDepth(int32_t d) { return d >= 1 && d <= kTellwickDepths; }
  static bool InLevel(int32_t l) { return l >= 1 && l <= kSyntaxLevels; }
  static size_t Idx(int32_t p) { return static_cast<size_t>(p - 1); }
  static char At(const std::string& s, int32_t j) {
    return j >= 1 && j <= static_cast<int32_t>(s.size()) ? s[static_cast<size_t>(j - 1)] : '\0';
  }

  void Char(const std::string& s, int32_t& j) {
    TTellwickWdInfo& o = *fCur;
    const char c = At(s, j);
    switch (c) {
      case ' ':
        if (fJustOpened) ContinueEnclosing();
        fLabelMode = fBracketLabelMode = fAltMode = false;
        return;
      case '-':
        if (InDepth(o.fD)) o.fDepthMarks[Idx(o.fD)] = '-';
        return;
      case '0':
        if (At(s, j + 1) == '9' && At(s, j + 2) == '9') {
          j += 2;
          return;
        }
        AddAlternative(j == static_cast<int32_t>(s.size()));
        fAltMode = true;
        return;
      case 'L':
      case 'T':
        OpenLevel(c);
        return;
      case 'N':
        StartSentence();
        return;
      case '[':
        if (o.fD < kTellwickDepths) ++o.fD;
        o.fBracketNumbers[Idx(o.fD)] = static_cast<int16_t>(++fBracketCounter);
        fBracketLabelMode = true;
        fJustOpened = true;
        return;
      case ']':
        CloseBracket();
        return;
      default:
        break;
    }
    if (c >= '1' && c <= '9') {
      if (fJustOpened) ContinueEnclosing();
      Digit(s, j);
    } else if (fLabelMode) {
      LevelLabel(s, j);
    } else if (fBracketLabelMode) {
      BracketLabel(s, j);
    }
  }

  void OpenLevel(char kind) {
    TTellwickWdInfo& o = *fCur;
    if (o.fL >= kSyntaxLevels) return;  // more open levels than a word holds: ignored
    ++o.fL;
    const size_t l = Idx(o.fL);
    o.fLevelNumbers[l] = static_cast<int16_t>(++fLevelCounter);
    o.fLevelKinds[l] = kind;
    o.fLevelParents[l] = kind == 'T' ? 'T' : (o.fD > 1 ? o.fBracketLabels[Idx(o.fD - 1)] : ' ');
    if (InDepth(o.fD)) o.fBracketLabels[Idx(o.fD)] = kind;
    o.fLevelDepths[l] = o.fD;
    fLabelMode = true;
  }

  void StartSentence() {
    TTellwickWdInfo& o = *fCur;
    o.Reset();
    o.fL = 1;
    o.fLevelNumbers[0] = 1;
    o.fD = 1;
    fBracketCounter = 1;
    fLevelCounter = 1;
    o.fBracketNumbers[0] = 1;
    o.fBracketLabels[0] = 'N';
    o.fLevelKinds[0] = 'N';
    o.fLevelDepths[0] = 1;
    o.fSentenceStart = true;
    o.fAlternative = false;
    fLabelMode = true;
  }

  void CloseBracket() {
    TTellwickWdInfo& o = *fCur;
    if (o.fD < 1) {
      o.fBracketNumbers[0] = 0;
    } else {
      o.fBracketNumbers[Idx(o.fD)] = 0;
      --o.fD;
      if (o.fD > 0) o.fContinuedMarks[Idx(o.fD)] = ' ';
    }
    if (o.fL > 0 && o.fD < o.fLevelDepths[Idx(o.fL)]) {
      o.fLevelNumbers[Idx(o.fL)] = 0;
      --o.fL;
    }
  }

  void ContinueEnclosing() {
    fJustOpened = false;
    TTellwickWdInfo& o = *fCur;
    if (o.fD > 1) {
      o.fContinuedMarks[Idx(o.fD - 1)] = 'C';
      o.fBracketLabels[Idx(o.fD)] = o.fBracketLabels[Idx(o.fD - 1)];
    }
    if (o.fL > 0 && o.fL < kSyntaxLevels && o.fD == o.fLevelDepths[Idx(o.fL)] + 1) {
      const size_t from = Idx(o.fL);
      ++o.fL;
      const size_t to = Idx(o.fL);
      o.fLevelKinds[to] = o.fLevelKinds[from];
      o.fLevelParents[to] = o.fLevelParents[from];
      o.fLevelLabels[to] = o.fLevelLabels[from];
      o.fLevelNumbers[to] = static_cast<int16_t>(++fLevelCounter);
      o.fLevelDepths[to] = o.fD;
    }
  }

  void Digit(const std::string& s, int32_t& j) {
    TTellwickWdInfo& o = *fCur;
    if (fAltMode) {
      if (fLastAlt != nullptr && InDepth(fLastAlt->fD)) fLastAlt->fDepthMarks[Idx(fLastAlt->fD)] = At(s, j);
      return;
    }
    const char digit = At(s, j);
    int32_t n = 0;
    if (ReadSyntaxNumber(j, s, n)) {
      if (o.fD > 0) o.fBracketNumbers[Idx(o.fD)] = static_cast<int16_t>(n);
      if (o.fL > 0) o.fLevelNumbers[Idx(o.fL)] = static_cast<int16_t>(n);
    } else if (InDepth(o.fD)) {
      o.fDepthMarks[Idx(o.fD)] = digit;
    }
  }

  void LevelLabel(const std::string& s, int32_t& j) {
    TTellwickWdInfo& o = *fCur;
    const char c = At(s, j);
    if (!InLevel(o.fL)) return;
    if (IsCapitalChar(c)) {
      o.fLevelLabels[Idx(o.fL)] = c;
      return;
    }
    int32_t n = 0;
    if (IsTellwickDigit(c) && ReadSyntaxNumber(j, s, n)) {
      if (InDepth(o.fD)) o.fBracketNumbers[Idx(o.fD)] = static_cast<int16_t>(n);
      fWordNumbers[Idx(o.fL)] = static_cast<int16_t>(n);
    }
    const char next = At(s, j + 1);
    if (next != '\0' && next != ' ') {
      o.fLevelLabels[Idx(o.fL)] = next;
      ++j;
    }
  }

  void BracketLabel(const std::string& s, int32_t& j) {
    TTellwickWdInfo& o = *fCur;
    fJustOpened = false;
    if (InDepth(o.fD)) o.fBracketLabels[Idx(o.fD)] = At(s, j);
    const char next = At(s, j + 1);
    if (next == '\0' || next == ' ') return;
    if (IsCapitalChar(next)) {
      if (InLevel(o.fL)) o.fLevelLabels[Idx(o.fL)] = next;
      return;  // read again as the next character
    }
    ++j;
    int32_t n = 0;
    if (IsTellwickDigit(next) && ReadSyntaxNumber(j, s, n) && InDepth(o.fD))
      o.fBracketNumbers[Idx(o.fD)] = static_cast<int16_t>(n);
  }

  void AddAlternative(bool last) {
    TTellwickWdInfo& o = *fCur;
    auto* alt = new TTellwickWdInfo();
    alt->Assign(o, true);
    alt->fDepthMarks = o.fDepthMarks;
    alt->fAlternative = true;
    if (last && o.fD > 1) {
      const size_t d = Idx(o.fD);
      o.fBracketLabels[d] = ' ';
      o.fBracketNumbers[d] = 0;
      --o.fD;
      alt->fBracketLabels[d - 1] = alt->fBracketLabels[d];
      alt->fBracketLabels[d] = ' ';
      alt->fBracketNumbers[d] = 0;
      --alt->fD;
    }
    fResult.AddAlternative(alt);
    fLastAlt = alt;
    fWordAlts.push_back(alt);
  }

  TSyntaxArray& fResult;
  TTellwickWdInfo* fCur = nullptr;
  TTellwickWdInfo* fLastAlt = nullptr;
  std::vector<TTellwickWdInfo*> fWordAlts;
  int32_t fLevelCounter = 0;
  int32_t fBracketCounter = 0;
  std::array<int16_t, kSyntaxLevels> fWordNumbers{};
  bool fLabelMode = false;
  bool fBracketLabelMode = false;
  bool fAltMode = false;
  bool fJustOpened = false;
};

}  // namespace

void ParseTellwickWords(const std::vector<std::string>& words, TSyntaxArray& result, int32_t& startWord) {
  TTellwickParser parser(result);
  for (const std::string& word : words) parser.Word(word);
  parser.Finish();
}
