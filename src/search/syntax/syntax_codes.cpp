#include "search/syntax/syntax_codes.h"

#include <cstdlib>
#include <string_view>

#include "platform/text/search_operators.h"
#include "platform/text/string_lists.h"

namespace {

std::string ListEntry(int32_t list, int32_t index) {
  std::string text;
  if (index > 0 && index <= 32767) GetListStringMac(static_cast<int16_t>(list), static_cast<int16_t>(index), text);
  return text;
}

// A missing entry reads as the character 0, which no record letter equals.
char FirstLetter(int32_t list, int32_t index) {
  const std::string text = ListEntry(list, index);
  return text.empty() ? '\0' : text[0];
}

// Digits counted from 1; a digit past the text reads as 0.
int32_t Digits(const std::string& d, size_t first, size_t count) {
  int32_t n = 0;
  for (size_t i = first; i < first + count; ++i) {
    const char c = i >= 1 && i <= d.size() ? d[i - 1] : '0';
    n = n * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
  }
  return n;
}

char DigitAt(const std::string& d, size_t i) { return i >= 1 && i <= d.size() ? d[i - 1] : '0'; }

char LessOne(char c) { return static_cast<char>(c - 1); }

int16_t FirstDepth(const TOperatorRec& item, bool nineIsAny) {
  const int16_t depth = item.fDepth != nullptr && item.fDepth->Count() >= 1 ? item.fDepth->Get(1) : 0;
  return nineIsAny && depth == 9 ? 100 : depth;
}

void CopyDepths(const TOperatorRec& item, TSyntaxModifierRec& record) {
  record.fDepthList->Reset(0);
  if (item.fDepth == nullptr) return;
  for (int32_t i = 1; i <= kSyntaxDepthLevels && i <= item.fDepth->Count(); ++i) record.fDepthList->Put(item.fDepth->Get(i), i);
}

// Lower case of A-Z and of the MacRoman accented capitals.
char MacLower(char c) {
  const auto u = static_cast<uint8_t>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  switch (u) {
    case 0x80: return static_cast<char>(0x8A);
    case 0x81: return static_cast<char>(0x8C);
    case 0x82: return static_cast<char>(0x8D);
    case 0x83: return static_cast<char>(0x8E);
    case 0x84: return static_cast<char>(0x96);
    case 0x85: return static_cast<char>(0x9A);
    case 0x86: return static_cast<char>(0x9F);
    case 0xAE: return static_cast<char>(0xBE);
    case 0xAF: return static_cast<char>(0xBF);
    case 0xCB: return static_cast<char>(0x88);
    case 0xCC: return static_cast<char>(0x8B);
    case 0xCD: return static_cast<char>(0x9B);
    case 0xCE: return static_cast<char>(0xCF);
    case 0xD9: return static_cast<char>(0xD8);
    case 0xE5: return static_cast<char>(0x89);
    case 0xE6: return static_cast<char>(0x90);
    case 0xE7: return static_cast<char>(0x87);
    case 0xE8: return static_cast<char>(0x91);
    case 0xE9: return static_cast<char>(0x8F);
    case 0xEA: return static_cast<char>(0x92);
    case 0xEB: return static_cast<char>(0x94);
    case 0xEC: return static_cast<char>(0x95);
    case 0xED: return static_cast<char>(0x93);
    case 0xEE: return static_cast<char>(0x97);
    case 0xEF: return static_cast<char>(0x99);
    case 0xF1: return static_cast<char>(0x98);
    case 0xF2: return static_cast<char>(0x9C);
    case 0xF3: return static_cast<char>(0x9E);
    case 0xF4: return static_cast<char>(0x9D);
    default: return c;
  }
}

void ReadPhraseElement(int32_t n, TSyntaxModifierRec& record) {
  record.fAnyElement = n == 0;
  if (n == 0) return;
  const std::string entry = ListEntry(5614, n);
  record.fElement = entry.empty() ? '\0' : entry[0];
  if (entry.size() >= 2) record.fElement2 = entry[1];
}

}  // namespace

void TAFSyntaxModifierRec::Reset() {
  fKind = fLetter = fSubLetter = fWordLetter1 = fWordLetter2 = ' ';
  fWordClass = fWordLetter3 = fMarkLetter = fMarkMode = ' ';
  fWordText.clear();
  fPair.clear();
  fPair2.clear();
}

TSyntaxModifierRec::TSyntaxModifierRec()
    : fDepthList(std::make_unique<TSyntaxDepth>(0)), fElementRec(std::make_unique<TAFSyntaxModifierRec>()) {
  Reset();
}

TSyntaxModifierRec::~TSyntaxModifierRec() = default;

void TSyntaxModifierRec::Reset() {
  fDepth = fLevel = 0;
  fElement = fElement2 = fLetter = fFunction = fExtraMode = fVariant = fClass = ' ';
  fCaseMode = fThirdLetterMode = fFunctionNumber = fLevelValue = fLevelKind = 0;
  fAnyElement = fAnyCase = fSameInnerNode = fWithPartner = false;
  fDepthList->Reset(0);
  fElementRec->Reset();
}

void DecodeGenericSyntaxCode(const TOperatorRec& item, TSyntaxModifierRec& record) {
  int64_t v = item.fCode;
  if (v >= -5199 && v <= -5001 && v % 10 != 0) {
    record.fVariant = static_cast<char>('0' + (-v) % 10);
    v = v / 10 * 10;
  }
  switch (v) {
    case -5150: record.fElement = '0'; record.fLetter = 'B'; return;
    case -5140: record.fElement = '0'; record.fLetter = 'A'; return;
    case -5130: record.fElement = '0'; record.fLetter = '0'; return;
    case -5120: record.fElement = 'U'; return;
    case -5110: record.fElement = 'E'; return;
    case -5100: record.fElement = 'F'; return;
    case -5090: record.fElement = 'D'; return;
    case -5080: record.fElement = 'V'; return;
    case -5070: record.fElement = 'X'; return;
    case -5060: record.fElement = 'A'; return;
    case -5050: record.fElement = 'C'; return;
    case -5040: record.fElement = 'P'; return;
    case -5030: record.fElement = 'S'; return;
    default: break;
  }
  int64_t w = 0;
  const bool numbered = v >= -5000;
  if (numbered) {
    record.fElement = '_';
    w = v + 5000;
  } else if (v >= -50000) {
    record.fElement = 'L';
    w = v + 50000;
  }
  if (w <= 0) return;
  const std::string d = std::to_string(w);
  record.fLetter = LessOne(DigitAt(d, 2));
  record.fDepth = FirstDepth(item, true);
  CopyDepths(item, record);
  char options;
  if (numbered) {
    record.fLevel = static_cast<int16_t>(DigitAt(d, 1) - '0');
    options = DigitAt(d, 4);
  } else {
    record.fExtraMode = LessOne(DigitAt(d, 1));
    record.fFunction = LessOne(DigitAt(d, 4));
    options = DigitAt(d, 5);
  }
  record.fSameInnerNode = options == '1' || options == '3';
  record.fWithPartner = options == '2' || options == '3';
}

int16_t ClassifyPhraseCode(int64_t v) {
  if (v >= -149) return 0;
  if (v >= -20000) return 1;
  if (v >= -30000) return 2;
  if (v >= -40000) return 4;
  return 3;
}

void DecodePhraseSyntaxCode(const TOperatorRec& item, TSyntaxModifierRec& record) {
  const int64_t v = item.fCode;
  record.fDepth = FirstDepth(item, false);
  CopyDepths(item, record);
  switch (ClassifyPhraseCode(v)) {
    case 0:
      ReadPhraseElement(static_cast<int32_t>(-100 - v), record);
      break;
    case 1: {
      const std::string d = std::to_string(v + 20000);
      ReadPhraseElement(Digits(d, 1, 2) - 10, record);
      record.fSameInnerNode = DigitAt(d, 4) == '1';
      record.fClass = 'P';
      break;
    }
    case 2: {
      const std::string d = std::to_string(v + 30000);
      const int32_t n = Digits(d, 1, 2) - 10;
      const int32_t t = n / 10;
      const int32_t u = n % 10;
      record.fAnyElement = t == 0;
      record.fAnyCase = u == 0;
      if (t > 0) {
        const std::string entry = ListEntry(5615, t);
        record.fElement = entry.size() >= 2 ? entry[1] : '\0';
        if (u > 1) record.fElement = MacLower(record.fElement);
      }
      record.fSameInnerNode = DigitAt(d, 4) == '1';
      record.fClass = 'S';
      break;
    }
    case 3: {
      const std::string d = std::to_string(v + 1000000000);
      record.fLevelKind = static_cast<int16_t>(DigitAt(d, 1) - '1');
      record.fLevelValue = static_cast<int16_t>(Digits(d, 2, 2));
      record.fFunctionNumber = static_cast<int16_t>(Digits(d, 4, 2));
      record.fThirdLetterMode = static_cast<int16_t>(DigitAt(d, 6) - '0');
      record.fCaseMode = static_cast<int16_t>(DigitAt(d, 7) - '0');
      record.fSameInnerNode = DigitAt(d, 9) == '1';
      record.fClass = 'L';
      break;
    }
    default: {
      const std::string d = std::to_string(v + 40000);
      record.fLevelKind = 1;
      record.fSameInnerNode = DigitAt(d, 2) == '1';
      record.fClass = 'N';
      break;
    }
  }
}

void DecodeElementSyntaxCode(const TOperatorRec& item, TSyntaxModifierRec& record) {
  TAFSyntaxModifierRec& e = *record.fElementRec;
  const int64_t w = item.fCode + kSyntax4CodeBase;
  if (w <= 0) return;
  const std::string d = std::to_string(w);
  // The kind letters are fixed by the codes; the shipped list of that number
  // names parse categories for the parse-code descriptions.
  static constexpr std::string_view kElementKinds = "DLPRSTW";
  const int32_t kindIndex = Digits(d, 1, 1);
  e.fKind = kindIndex >= 1 && kindIndex <= static_cast<int32_t>(kElementKinds.size())
                ? kElementKinds[static_cast<size_t>(kindIndex - 1)]
                : '\0';
  int32_t b1 = 0;
  int32_t b2 = 0;
  switch (e.fKind) {
    case 'D': b1 = 3010; b2 = 3030; break;
    case 'L': b1 = 3040; b2 = 3060; break;
    case 'P': b1 = 3100; b2 = 3030; break;
    case 'R': b1 = 3020; b2 = 3030; break;
    case 'S': b1 = 3070; b2 = 3060; break;
    default: break;
  }
  if (b1 != 0 && Digits(d, 2, 2) > 0) e.fLetter = FirstLetter(b1 + 2, Digits(d, 2, 2));
  auto entryIf = [&](int32_t list, size_t first, size_t count, std::string& out) {
    const int32_t n = Digits(d, first, count);
    if (n > 0) out = ListEntry(list, n);
  };
  auto letterIf = [&](int32_t list, size_t first, size_t count, char& out) {
    const int32_t n = Digits(d, first, count);
    if (n > 0) out = FirstLetter(list, n);
  };
  switch (e.fKind) {
    case 'L': entryIf(3052, 4, 2, e.fPair); break;
    case 'R': entryIf(3027, 4, 2, e.fPair); break;
    case 'S':
      entryIf(3077, 4, 2, e.fPair);
      letterIf(3082, 6, 2, e.fSubLetter);
      entryIf(3092, 8, 2, e.fPair2);
      break;
    case 'P': {
      std::string a;
      std::string b;
      entryIf(3112, 4, 2, e.fPair);
      entryIf(3122, 6, 2, a);
      entryIf(3132, 8, 2, b);
      if (e.fPair == "n" || e.fPair == "N") {
        e.fPair = (b.empty() ? std::string("*") : b) + e.fPair;
      } else if (e.fPair.size() == 1) {
        if (e.fPair == "*") e.fPair += b;
        else e.fPair += a.empty() ? std::string("*") : a;
      } else if (e.fPair.empty()) {
        if (e.fLetter == 'S') {
          if (!b.empty()) e.fPair = b + "*";
        } else if (!a.empty() || !b.empty()) {
          e.fPair = "**";
          if (!a.empty()) e.fPair[0] = a[0];
          if (!b.empty()) e.fPair[1] = b[0];
        }
      }
      break;
    }
    case 'T':
      letterIf(3162, 2, 1, e.fWordLetter1);
      letterIf(3172, 3, 2, e.fWordLetter2);
      entryIf(3182, 5, 2, e.fWordText);
      letterIf(3192, 7, 1, e.fWordClass);
      letterIf(3202, 8, 2, e.fWordLetter3);
      return;
    case 'W': {
      static const char kLetters[] = " DPSOICAXZ";
      const char c = DigitAt(d, 2);
      if (c >= '1' && c <= '9') e.fLetter = kLetters[c - '0'];
      return;
    }
    default: break;
  }
  if (b2 != 0) {
    const int32_t n = Digits(d, 10, 2);
    if (n > 0) {
      e.fMarkLetter = FirstLetter(b2 + 2, n);
      const int32_t m = Digits(d, 12, 1);
      if (m > 0) e.fMarkMode = FirstLetter(3142, m + 1);
    }
  }
  record.fDepth = FirstDepth(item, true);
  CopyDepths(item, record);
  record.fSameInnerNode = DigitAt(d, 14) == '1';
}

void DecodeSyntaxCode(int16_t kind, const TOperatorRec& item, TSyntaxModifierRec& record) {
  switch (kind) {
    case 0: DecodeGenericSyntaxCode(item, record); break;
    case 3: DecodePhraseSyntaxCode(item, record); break;
    case 4: DecodeElementSyntaxCode(item, record); break;
    default: break;
  }
}
