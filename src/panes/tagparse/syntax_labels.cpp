#include "panes/tagparse/syntax_labels.h"

#include <memory>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "modules/text/proto_version.h"
#include "modules/text/words/syntax_word_info.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "platform/services/alert_utils.h"
#include "platform/text/string_lists.h"
#include "platform/text/string_utils.h"
#include "platform/text/text_services.h"

namespace {

// The module names of the two Hebrew syntax databases with a word
// information of their own (the settings layer names them the same way).
constexpr const char* kThirdHebrewSyntaxName = "HebSyntax2";
constexpr const char* kSecondHebrewSyntaxPrefix = "HebSynta";

// Code tables of the parsing descriptions: list n full texts, n + 1
// abbreviated, n + 2 the codes.
enum : int16_t {
  kParseCategories = 3000,
  kVerbForms = 3110,
  kPrefixForms = 3120,
  kSuffixForms = 3130,
  kParseNotes = 3140,
  kAfCodes1 = 3160,
  kAfCodes2 = 3170,
  kAfCodeTexts = 3180,
  kAfCodes3 = 3190,
  kAfCodes4 = 3200,
  kPhraseRoles = 3500,
  kSyntaxLabels = 5507,
  kSyntaxLabelsAlt = 5509,
  kSyntaxLabelsCompact = 5510,
  kPersonNumber = 5600,
  kClauseStates = 5604,
  kStateNames = 5609,
  kClauseLabels = 5610,
  kClauseLabelsCompact = 5611,
};

bool FullWords() { return GetBoolSetting(kSettingShowInstantFullWords); }

int32_t CodeIndex(int16_t codesList, const std::string& code) {
  std::unique_ptr<TStrArray> codes(GetListStringArray(codesList));
  return code.empty() ? 0 : codes->IndexOf(code, true);
}

// The description of a code in the triple at n; false when it is not there.
bool DescribeCode(int16_t n, const std::string& code, std::string& text) {
  const int32_t index = CodeIndex(static_cast<int16_t>(n + 2), code);
  if (index <= 0) return false;
  GetListStringMac(FullWords() ? n : static_cast<int16_t>(n + 1), static_cast<int16_t>(index), text);
  return true;
}

bool AppendDescription(int16_t n, const std::string& code, std::string& text) {
  std::string piece;
  if (!DescribeCode(n, code, piece)) return false;
  text += piece + " ";
  return true;
}

std::string Piece(const std::string& s, size_t from1, size_t count) {
  return from1 - 1 < s.size() ? s.substr(from1 - 1, count) : std::string();
}

char First(const std::string& s) { return s.empty() ? ' ' : s[0]; }

void DescribeVerbForm(const std::string& previous, const std::string& piece, std::string& text) {
  const char x1 = piece.size() > 0 ? piece[0] : ' ';
  const char x2 = piece.size() > 1 ? piece[1] : ' ';
  if (First(previous) == 'P') {
    AppendDescription(kVerbForms, std::string(1, x1), text);
    const std::string second(1, x2);
    if (!AppendDescription(kPrefixForms, second, text)) AppendDescription(kSuffixForms, second, text);
    return;
  }
  if (First(previous) == 'S' && (x2 == 'N' || x2 == 'n')) {
    std::string item;
    GetListStringMac(FullWords() ? 3100 : 3101, x2 == 'n' ? 9 : 10, item);
    text += item + " ";
    AppendDescription(kSuffixForms, std::string(1, x1), text);
    return;
  }
  AppendDescription(kVerbForms, piece, text);
}

struct TParseField {
  int16_t triple;  // 0: the verb form of category 5
  std::string piece;
};

void AppendParseFields(const std::vector<TParseField>& fields, std::string& text) {
  for (size_t i = 0; i < fields.size(); ++i) {
    const TParseField& f = fields[i];
    if (First(f.piece) == '0' || (f.triple == 3060 && First(f.piece) == 'G')) continue;
    if (f.triple == 0) {
      DescribeVerbForm(i > 0 ? fields[i - 1].piece : std::string(), f.piece, text);
      continue;
    }
    if (AppendDescription(f.triple, f.piece, text) || i + 1 != fields.size() || f.piece.empty()) continue;
    // The last field may be a variant form of a known code.
    std::string variant;
    if (f.piece[0] == '8')
      variant = "+";
    else if (f.piece[0] >= 'a' && f.piece[0] <= 'z')
      for (char c : f.piece) variant += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (variant.empty() || !AppendDescription(f.triple, variant, text)) continue;
    std::string note;
    GetListStringMac(FullWords() ? kParseNotes : kParseNotes + 1, 3, note);
    text += note;
  }
}

// Accented letters to their plain letters, case kept.
void FoldAccents(std::string& text) {
  for (char& c : text) {
    if (static_cast<uint8_t>(c) < 0x80) continue;
    std::string lower(1, c), upper(1, c);
    StripDiacriticsLower(lower);
    NormalizeMacText(upper, false);
    if (lower.size() != 1 || upper.size() != 1) continue;
    // A capital folds to its plain capital, a small letter to its plain letter.
    std::string same(1, c);
    NormalizeMacText(same, true);
    c = same[0] == c ? upper[0] : lower[0];
  }
}

}  // namespace

void GetTextPointSizes(int16_t step, bool sameSize, int16_t& textSize, int16_t& smallSize, int16_t& wordSize) {
  struct TSizes {
    int16_t small, text, word;
  };
  static constexpr TSizes kSizes[] = {{8, 10, 16}, {10, 14, 18}, {12, 16, 21}, {14, 18, 24},
                                      {16, 21, 30}, {18, 24, 36}, {21, 30, 42}};
  const TSizes& s = step >= 1 && step <= 7 ? kSizes[step - 1] : kSizes[3];
  textSize = s.text;
  smallSize = s.small;
  wordSize = sameSize ? s.text : s.word;
}

void InstallDetailSizeOps() { gTagParseOps.getTextPointSizes = &GetTextPointSizes; }

int16_t GetSyntaxDatabaseKind(const TProtoVersion* module, std::string name, bool greek) {
  if (module != nullptr) {
    name = module->GetModuleName();
    greek = module->fLang == 2;
  }
  if (greek) return kSyntaxDatabaseGeneral;
  if (name == kThirdHebrewSyntaxName) return kSyntaxDatabaseThirdHebrew;
  if (name.size() > 7 && name.compare(0, 8, kSecondHebrewSyntaxPrefix) == 0) return kSyntaxDatabaseSecondHebrew;
  return kSyntaxDatabaseGeneral;
}

void GetWordSyntaxText(int32_t index, int16_t kind, const TSyntaxArray& syntax, std::string& text, bool bracket,
                       bool compact) {
  text.clear();
  const TSyntaxWdInfo* r = syntax.Get(index);
  if (r == nullptr) return;
  if (kind == kSyntaxDatabaseGeneral) {
    const std::string first(1, r->fD > 0 ? r->GetDepthLabel(r->fD) : ' ');
    const std::string second(1, r->fL > 0 ? r->GetLevelLabel(r->fL) : ' ');
    if (first != "L" && first != "N") GetSyntaxLabel(first, second, 0, text, compact, false);
  } else if (kind == kSyntaxDatabaseSecondHebrew) {
    const auto* info = dynamic_cast<const TETCBCWdInfo*>(r);
    if (info == nullptr) return;
    int32_t level = info->fL;
    while (level > 0 && info->GetLevelLabel(level) == 'Y') --level;
    const std::string first(1, info->GetLevelLabel(level));
    const std::string second(1, TSyntaxWdInfo::In(level, kSyntaxLevels) ? info->fLevelCodes[level - 1] : ' ');
    std::string number =
        std::to_string(TSyntaxWdInfo::In(level, kSyntaxLevels) ? info->fCodeNumbers[level - 1] : 0);
    if (number.size() == 1) number.insert(0, "0");
    const std::string extra = std::string(1, info->GetDepthLabel(info->fD)) + number + info->GetDepthSubLabel(info->fD);
    GetClauseLabel(first, second, extra, text, false, compact, 0);
  } else if (kind == kSyntaxDatabaseThirdHebrew) {
    const auto* info = dynamic_cast<const TAFWdInfo*>(r);
    if (info == nullptr) return;
    FormatAfWordCodes(info->fTextChars[0], info->fTextChars[1], info->fTextChars[2], info->fTextChars[3],
                      info->fTextCode, text);
    std::string role;
    GetPhraseFunctionLabel(*info, role);
    if (!role.empty()) text = role + " " + text;
  }
  if (!text.empty() && !compact) text = (bracket ? " (" : "(") + text + ")";
}

void GetSyntaxCodeIndexes(const std::string& code, const std::string& second, int32_t levelCount, int32_t& main,
                          int32_t& added) {
  main = added = 0;
  if (code.empty()) return;
  const char letter = code.size() > 1 && code[0] == '(' ? code[1] : code[0];
  switch (letter) {
    case '&': main = 20; break;
    case 'A': main = 6; break;
    case 'C': main = 5; break;
    case 'D': main = 9; break;
    case 'E': main = 11; break;
    case 'F': main = 10; break;
    case 'P': main = 4; break;
    case 'S': main = 3; break;
    case 'T': main = 17; break;
    case 'U': main = 12; break;
    case 'V': main = 8; break;
    case 'X': main = 7; break;
    case 'L':
    case 'N':
      main = levelCount >= 1 ? 18 : (letter == 'N' ? 16 : 1);
      switch (First(second)) {
        case 'A': added = 6; break;
        case 'C': added = 5; break;
        case 'D': added = 9; break;
        case 'S': added = 3; break;
        case 'T': added = 17; break;
        case 'X': added = 7; break;
        default: break;
      }
      break;
    default: break;
  }
}

void GetSyntaxListText(int16_t listId, int32_t index, std::string& text) {
  GetListStringMac(listId, static_cast<int16_t>(index), text);
  TitleCaseMacWord(text);
}

void GetSyntaxLabel(const std::string& code, const std::string& second, int32_t levelCount, std::string& text,
                    bool compact, bool alternative) {
  text.clear();
  int32_t main = 0, added = 0;
  GetSyntaxCodeIndexes(code, second, levelCount, main, added);
  if (main > 0) {
    GetSyntaxListText(alternative ? kSyntaxLabelsAlt : compact ? kSyntaxLabelsCompact : kSyntaxLabels, main, text);
    if (alternative && second == "+") {
      const size_t dash = text.find('\xD1');
      if (dash != std::string::npos) {
        std::string item;
        GetSyntaxListText(kSyntaxLabelsAlt, 19, item);
        text.insert(dash > 0 ? dash - 1 : 0, item);
      }
    }
  }
  if (added > 0 && !compact) {
    std::string item;
    GetSyntaxListText(kSyntaxLabelsAlt, added, item);
    text += "\r" + item;
  }
}

void GetClauseLabel(const std::string& code, const std::string& second, const std::string& extra, std::string& text,
                    bool withCode, bool compact, int32_t extraCode) {
  text.clear();
  const char q = First(code), d = First(second);
  int32_t index = 0;
  switch (q) {
    case 'A': index = 15; break;
    case 'C': index = d == 'j' ? 17 : 16; break;
    case 'E': index = d == 'S' ? 19 : d == 'p' ? 20 : 18; break;
    case 'F': index = 21; break;
    case 'I': index = d == 'S' ? 23 : 22; break;
    case 'L': index = GetPartOfSpeechIndex(d, false); break;
    case 'M': index = d == 'S' ? 25 : 24; break;
    case 'N': index = 1; break;
    case 'O': index = 26; break;
    case 'P': index = d == 'A' ? 28 : d == 'C' ? 29 : d == 'c' ? 30 : d == 'O' ? 31 : d == 'S' ? 32 : 27; break;
    case 'Q': index = 33; break;
    case 'R': index = d == 'O' ? 34 : 35; break;
    case 'S': index = d == 'C' ? 37 : 36; break;
    case 'T': index = d == 'o' ? 38 : 39; break;
    case 'U': index = 40; break;
    case 'V': index = 41; break;
    case 'X': index = d == 'C' ? 43 : d == 'S' ? 44 : 42; break;
    case 'Y': {
      static constexpr char kLetters[] = "AaTtDdMmPpRr";
      for (int32_t i = 0; kLetters[i] != 0; ++i)
        if (kLetters[i] == d) index = 45 + i;
      break;
    }
    default: return;
  }
  if (index <= 0) return;
  GetListStringMac(compact ? kClauseLabelsCompact : kClauseLabels, static_cast<int16_t>(index), text);
  if (q != 'L' && q != 'N') return;
  int32_t state = 0;
  if (withCode) {
    if (extraCode > 0) {
      std::string person;
      FormatPersonNumber(extraCode, person);
      text += person;
    }
    std::unique_ptr<TStrArray> states(GetListStringArray(kClauseStates));
    state = extra.empty() ? 0 : states->IndexOf(extra, true);
  } else {
    auto digits = [&](size_t from, size_t count) {
      int32_t n = 0;
      for (size_t i = from; i < from + count && i < extra.size(); ++i) {
        if (extra[i] < '0' || extra[i] > '9') return 0;
        n = n * 10 + (extra[i] - '0');
      }
      return n;
    };
    const int32_t person = extra.size() >= 4 ? digits(3, 1) : 0;
    state = extra.size() >= 3 ? digits(1, 2) : 0;
    if (person > 0) {
      std::string part;
      FormatPersonNumber(person, part);
      text += part;
    }
  }
  if (state > 0) {
    std::string name;
    GetListStringMac(kStateNames, static_cast<int16_t>(state), name);
    text += "\r" + name;
  }
}

int16_t GetPartOfSpeechIndex(char letter, bool flag) {
  struct TEntry {
    char letter;
    int16_t withFlag, without;
  };
  static constexpr TEntry kEntries[] = {{'A', 1, 3}, {'C', 3, 5},  {'D', 4, 7},   {'F', 11, 13},
                                        {'G', 10, 12}, {'J', 6, 9}, {'O', 5, 8},  {'P', 7, 10},
                                        {'R', 9, 11}, {'S', 12, 14}, {'T', 2, 4}, {'V', 8, 6}};
  for (const TEntry& e : kEntries)
    if (e.letter == letter) return flag ? e.withFlag : e.without;
  return flag ? 0 : 2;
}

void FormatPersonNumber(int32_t bits, std::string& text) {
  std::string inner, item;
  if (bits & 1) {
    GetListStringMac(kPersonNumber, 5, item);
    inner = item;
  }
  if (bits & 2) {
    GetListStringMac(kPersonNumber, 7, item);
    inner += (inner.empty() ? "" : ", ") + item;
  }
  text = " (" + inner + ")";
}

void FormatParseCode(const std::string& a, const std::string& b, const std::string& c, std::string& text,
                     bool shortForm) {
  text = a + b + "," + c;
  if (!shortForm) text += " - " + DescribeParseCode(a, b, c);
}

std::string DescribeParseCode(const std::string& a, const std::string& b, const std::string& c) {
  const int32_t category = CodeIndex(kParseCategories + 2, a);
  if (category <= 0) return std::string();
  std::string text;
  AppendDescription(kParseCategories, a, text);
  std::vector<TParseField> fields;
  switch (category) {
    case 1: fields = {{3010, b}, {3030, Piece(c, 1, 1)}}; break;
    case 2: fields = {{3020, b}, {3025, Piece(c, 1, 2)}, {3030, Piece(c, 4, 1)}}; break;
    case 3: fields = {{3040, b}, {3050, Piece(c, 1, 2)}, {3060, Piece(c, 4, 1)}}; break;
    case 4:
      fields = {{3070, b}, {3075, Piece(c, 1, 2)}, {3080, Piece(c, 4, 1)}, {3090, Piece(c, 5, 2)},
                {3060, Piece(c, 8, 1)}};
      break;
    case 5: fields = {{3100, b}, {0, Piece(c, 1, 2)}, {3030, Piece(c, 4, 1)}}; break;
    default: break;
  }
  AppendParseFields(fields, text);
  return text;
}

void FormatAfWordCodes(char a, char b, char c, char d, const std::string& codeText, std::string& text) {
  text.clear();
  AppendDescription(kAfCodes1, std::string(1, a), text);
  AppendDescription(kAfCodes2, std::string(1, b), text);
  if (!codeText.empty()) AppendDescription(kAfCodeTexts, codeText, text);
  if (c != ' ') AppendDescription(kAfCodes3, std::string(1, c), text);
  if (d != ' ') AppendDescription(kAfCodes4, std::string(1, d), text);
  if (!text.empty()) text.pop_back();
}

int32_t GetPhraseFunctionIndex(const TSyntaxWdInfo& info) {
  const int32_t top = info.fD - 1;
  int32_t level = top;
  while (level > 1 && info.GetDepthLabel(level) == 'P') --level;
  if (level <= 1 && top > 1) return 0;  // every level down to 2 was a phrase
  const char first = info.GetDepthLabel(level);
  const char second = info.GetDepthSubLabel(level);
  if (first == 'R') return 1;
  if (first == 'L') return second == 'A' ? 9 : second == 'O' ? 8 : second == 'P' ? 2 : 0;
  if (first != 'S') return 0;
  if (second == 'A') return 7;
  if (second == 'C') return 6;
  if (second == 'S') return 3;
  if (second != 'O') return 0;
  const auto* af = dynamic_cast<const TAFWdInfo*>(&info);
  if (af == nullptr || !TSyntaxWdInfo::In(level, TAFWdInfo::kDepths)) return 0;
  const char c1 = af->fCodeLetters[0][level - 1], c2 = af->fCodeLetters[1][level - 1];
  if (c1 == 'o' && c2 == 'b') return 4;
  if (c1 == 'o' && c2 == 'i') return 5;
  return 0;
}

void GetPhraseFunctionLabel(const TSyntaxWdInfo& info, std::string& text) {
  text.clear();
  const int32_t index = GetPhraseFunctionIndex(info);
  if (index <= 0) return;
  GetLocalizedListStringMac(kStringsControls, kPhraseRoles, static_cast<int16_t>(index), text);
  FoldAccents(text);
}
