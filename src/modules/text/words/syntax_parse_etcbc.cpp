#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "modules/text/words/syntax_word_info.h"
#include "platform/services/alert_utils.h"

namespace {

constexpr int32_t kEtcbcDepths = TETCBCWdInfo::kDepths;
constexpr int16_t kLevelCodeList = 5604;

char EtcbcCharAt(const std::string& s, int32_t j) {
  return j >= 1 && j <= static_cast<int32_t>(s.size()) ? s[static_cast<size_t>(j - 1)] : '\0';
}
size_t Idx(int32_t p) { return static_cast<size_t>(p - 1); }
bool InDepth(int32_t d) { return d >= 1 && d <= kEtcbcDepths; }
bool InLevel(int32_t l) { return l >= 1 && l <= kSyntaxLevels; }
bool IsLatinLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

class TETCBCParser {
 public:
  TETCBCParser(TSyntaxArray& result, const TStrArray& codes) : fResult(result), fCodes(codes) {}

  void Word(const std::string& s) {
    auto* o = new TETCBCWdInfo();
    if (fCur != nullptr) o->Assign(*fCur, false);
    fResult.AddItem(o);
    fCur = o;
    fWordNumbers.fill(0);
    fLabelMode = fBracketLabelMode = false;
    const int32_t size = static_cast<int32_t>(s.size());
    for (int32_t j = 1; j <= size; ++j) Char(s, j);
    for (size_t l = 0; l < fWordNumbers.size(); ++l)
      if (fWordNumbers[l] != 0) o->fLevelNumbers[l] = fWordNumbers[l];
    o->ClearBeyond(o->fD);
  }

 private:
  void Char(const std::string& s, int32_t& j) {
    TETCBCWdInfo& o = *fCur;
    const char c = EtcbcCharAt(s, j);
    switch (c) {
      case ' ':
        fLabelMode = false;
        return;
      case 'L':
        if (o.fL >= kSyntaxLevels) return;  // more open levels than a word holds: ignored
        ++o.fL;
        o.fLevelNumbers[Idx(o.fL)] = static_cast<int16_t>(++fLevelCounter);
        o.fLevelKinds[Idx(o.fL)] = 'L';
        if (InDepth(o.fD)) {
          o.fBracketLabels[Idx(o.fD)] = 'L';
          o.fBracketSubLabels[Idx(o.fD)] = ' ';
        }
        o.fLevelDepths[Idx(o.fL)] = o.fD;
        fLabelMode = true;
        return;
      case 'N':
        o.Reset();
        o.fL = 1;
        o.fLevelNumbers[0] = 1;
        o.fD = 1;
        fBracketCounter = fLevelCounter = 1;
        o.fBracketNumbers[0] = 1;
        o.fBracketLabels[0] = 'N';
        o.fBracketSubLabels[0] = ' ';
        o.fLevelKinds[0] = 'N';
        o.fLevelDepths[0] = 1;
        o.fSentenceStart = true;
        o.fAlternative = false;
        fLabelMode = true;
        return;
      case '[':
        if (o.fD < kEtcbcDepths) ++o.fD;
        o.fBracketNumbers[Idx(o.fD)] = static_cast<int16_t>(++fBracketCounter);
        fBracketLabelMode = true;
        return;
      case ']':
        if (o.fD < 1) {
          o.fBracketNumbers[0] = 0;
        } else {
          o.fBracketNumbers[Idx(o.fD)] = 0;
          --o.fD;
        }
        if (o.fL > 0 && o.fD < o.fLevelDepths[Idx(o.fL)]) {
          o.fLevelNumbers[Idx(o.fL)] = 0;
          --o.fL;
        }
        return;
      default:
        break;
    }
    if (fLabelMode) LevelCode(s, j);
    else if (fBracketLabelMode) BracketLabel(s, j);
  }

  // "-" and a number: the bracket number and the word's number of level L.
  void DashNumber(const std::string& s, int32_t at) {
    TETCBCWdInfo& o = *fCur;
    int32_t n = 0;
    if (!IsDigitChar(EtcbcCharAt(s, at)) || !ReadSyntaxNumber(at, s, n)) return;
    if (InDepth(o.fD)) o.fBracketNumbers[Idx(o.fD)] = static_cast<int16_t>(n);
    if (InLevel(o.fL)) fWordNumbers[Idx(o.fL)] = static_cast<int16_t>(n);
  }

  void LevelCode(const std::string& s, int32_t& j) {
    TETCBCWdInfo& o = *fCur;
    const char c = EtcbcCharAt(s, j);
    fLabelMode = false;
    if (c == '-') {
      DashNumber(s, j + 1);
      return;
    }
    if (!IsLatinLetter(c) || !InLevel(o.fL)) return;
    const size_t l = Idx(o.fL);
    o.fLevelParents[l] = c;
    if (static_cast<int32_t>(s.size()) - j >= 6) {
      const char next = EtcbcCharAt(s, j + 1);
      if (next == '-') {
        DashNumber(s, j + 2);
      } else if (next != ' ') {
        const std::string code = s.substr(static_cast<size_t>(j), 4);
        for (int32_t i = 1; i <= fCodes.Count(); ++i)
          if (fCodes.ItemRef(i) == code) {
            o.fCodeNumbers[l] = static_cast<int16_t>(i);
            break;
          }
        o.fLevelCodes[l] = EtcbcCharAt(s, j + 5);
        o.fLevelLabels[l] = static_cast<char>(EtcbcCharAt(s, j + 6) + 16);
        j += 6;
      }
    }
    if (EtcbcCharAt(s, j + 1) == '-') DashNumber(s, j + 2);
  }

  void BracketLabel(const std::string& s, int32_t& j) {
    TETCBCWdInfo& o = *fCur;
    fBracketLabelMode = false;
    if (!InDepth(o.fD)) return;
    o.fBracketLabels[Idx(o.fD)] = EtcbcCharAt(s, j);
    o.fBracketSubLabels[Idx(o.fD)] = ' ';
    const char next = EtcbcCharAt(s, j + 1);
    if (next == '\0' || next == ' ') return;
    ++j;
    int32_t n = 0;
    if (IsLatinLetter(next)) o.fBracketSubLabels[Idx(o.fD)] = next;
    else if (IsDigitChar(next) && ReadSyntaxNumber(j, s, n)) o.fBracketNumbers[Idx(o.fD)] = static_cast<int16_t>(n);
  }

  TSyntaxArray& fResult;
  const TStrArray& fCodes;
  TETCBCWdInfo* fCur = nullptr;
  int32_t fLevelCounter = 0;
  int32_t fBracketCounter = 0;
  std::array<int16_t, kSyntaxLevels> fWordNumbers{};
  bool fLabelMode = false;
  bool fBracketLabelMode = false;
};

}  // namespace

void ParseETCBCWords(const std::vector<std::string>& words, TSyntaxArray& result, int32_t& startWord) {
  std::unique_ptr<TStrArray> codes(GetListStringArray(kLevelCodeList));
  TETCBCParser parser(result, *codes);
  for (const std::string& word : words) parser.Word(word);
}
