#include "search/construct/gram_syntax_text.h"

#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"

namespace {
const std::string kNbsp(1, static_cast<char>(kMacNonBreakingSpace));

std::string L(int16_t list, int32_t entry) { return SyntaxListText(list, static_cast<int16_t>(entry)); }

// Appends part after a blank, or alone to an empty text.
void AppendPart(std::string& s, const std::string& part) {
  if (part.empty()) return;
  s = s.empty() ? part : s + " " + part;
}

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string FlagDigit(bool limitDepth, bool antecedent) {
  return std::to_string((limitDepth ? 1 : 0) + (antecedent ? 2 : 0));
}

int16_t AtLeastOne(int16_t value) { return value < 1 ? 1 : value; }

std::string TellwickClauseTitle(const TSyntaxClauseFields& f) {
  if (f.clauseKind == 2) {
    std::string s = L(kSyntaxNameList, 2);
    if (f.function > 1) s = L(kSyntaxNameList, f.function == 9 ? 12 : f.function + 1) + " " + s;
    if (f.segments == 1) s = "(" + s + ")";
    else if (f.segments == 3) s = std::string(1, static_cast<char>(kMacBullet)) + " " + s;
    return s;
  }
  std::string s = L(kSyntaxSuffixList, f.status < 1 ? 1 : f.status);
  if (f.type > 1) s = L(kSyntaxSuffixList, f.type + 5) + " " + s;
  if (f.speech > 1) s = s + " " + L(kSyntaxSuffixList, f.speech + 2);
  return s;
}

std::string ETCBCClauseTitle(const TSyntaxClauseFields& f) {
  switch (f.clauseKind) {
    case 2: return L(kETCBCPhraseList, f.function) + " " + WithoutAccents(L(kETCBCUnitList, 3));
    case 3: {
      std::string s = L(kETCBCUnitList, 4);
      std::string a = f.status > 0 ? L(kETCBCSubphraseList, f.status) : std::string();
      std::string b;
      if (f.status == 6) {
        if (f.type == 1) a = a + " " + L(kETCBCSubphraseList, 7);
        else if (f.type == 3) a = L(kETCBCSubphraseList, 7);
      } else if (f.type == 1) {
        b = L(kETCBCSubphraseList, 8);
      } else if (f.type == 2) {
        b = L(kETCBCSubphraseList, 9);
      }
      if (!b.empty()) s = b + " " + s;
      if (!a.empty()) s = a + " " + s;
      return s;
    }
    case 4: return WithoutAccents(L(kETCBCUnitList, 1));
    default: {
      const std::string t = f.status < 1 ? L(kSyntaxNameList, 1) : L(kETCBCClauseList, f.status + 1);
      std::string s = f.type > 0 ? L(kETCBCTypeList, f.type) : std::string();
      if (f.relation > 0) AppendPart(s, L(kETCBCRelationList, f.relation));
      if (f.typeGroup == 1) AppendPart(s, L(kETCBCClauseList, 4));
      else if (f.typeGroup == 2) AppendPart(s, L(kETCBCClauseList, 6));
      else if (f.typeGroup == 3) AppendPart(s, L(kETCBCClauseList, 4) + L(kETCBCClauseList, 6));
      if (f.speech > 0) AppendPart(s, L(kSyntaxSuffixList, f.speech + 3));
      return Trim(s + " " + t);
    }
  }
}

std::string ETCBCClauseBody(const TSyntaxClauseFields& f) {
  int16_t k = 2;
  std::string part;
  switch (f.clauseKind) {
    case 2:
      k = 3;
      part = std::to_string(f.function + 10);
      break;
    case 3:
      k = 4;
      part = std::to_string(f.status + 1) + std::to_string(f.type);
      break;
    case 4: k = 1; break;
    default:
      part = std::to_string(f.status + 1) + TwoDigits(f.type) + TwoDigits(f.relation) + std::to_string(f.typeGroup) +
             std::to_string(f.speech);
      break;
  }
  return WithoutAccents(L(kETCBCTermList, k)) + part + std::to_string(f.defaultDepth) + (f.limitDepth ? "1" : "0");
}

// Replaces the first blank of a title part by a non-breaking space.
std::string Bind(std::string part) {
  const size_t blank = part.find(' ');
  if (blank != std::string::npos) part.replace(blank, 1, kNbsp);
  return part;
}
}  // namespace

TSyntaxKindMapping MapSyntaxKind(int16_t databaseKind, int16_t kind) {
  const int16_t variant = static_cast<int16_t>(kind % 100);
  if (kind / 100 != 5 || variant < 1) return {};
  switch (databaseKind) {
    case kTellwickSyntax:
      if (variant <= 2) return {ESyntaxClass::kClause, variant};
      return {ESyntaxClass::kElement, 0};
    case kETCBCSyntax: {
      static constexpr int16_t kClauseKinds[] = {0, 4, 1, 2, 3};
      if (variant <= 4) return {ESyntaxClass::kClause, kClauseKinds[variant]};
      return {ESyntaxClass::kElement, 0};
    }
    case kAFSyntax:
      if (variant <= 5) return {ESyntaxClass::kAFClause, variant};
      if (variant == 6 || variant >= 11) return {ESyntaxClass::kAFElement, 0};
      return {};
    default: return {};
  }
}

bool IsSyntaxContainerKind(int16_t databaseKind, int16_t kind) {
  switch (databaseKind) {
    case kTellwickSyntax: return kind >= 501 && kind <= 502;
    case kETCBCSyntax: return kind >= 501 && kind <= 504;
    case kAFSyntax: return kind >= 501 && kind <= 505;
    default: return false;
  }
}

bool IsClausePlacementVariant(int16_t databaseKind, int16_t variant) {
  switch (databaseKind) {
    case kTellwickSyntax: return variant >= 1 && variant <= 2;
    case kETCBCSyntax: return variant >= 1 && variant <= 4;
    case kAFSyntax: return variant == 1 || variant == 4 || variant == 10 || variant == 13;
    default: return true;
  }
}

int16_t RangeElementCode(int16_t databaseKind) {
  return databaseKind == kETCBCSyntax ? kETCBCRangeCode : kTellwickRangeCode;
}

int16_t SyntaxElementRequiredVersion(int16_t kind) { return kind == 516 || kind == 541 ? 1 : 0; }

std::string SyntaxListText(int16_t list, int16_t entry) {
  std::string text;
  if (entry > 0) GetListStringMac(list, entry, text);
  return text;
}

std::string UpperMac(std::string text) {
  NormalizeMacText(text, true);
  return text;
}

std::string WithoutAccents(std::string text) {
  NormalizeMacText(text, false);
  return text;
}

std::string TwoDigits(int32_t value) {
  std::string digits = std::to_string(value);
  return digits.size() == 1 ? "0" + digits : digits;
}

std::string SyntaxElementTitle(int16_t databaseKind, int16_t code, int16_t variant) {
  if (databaseKind == kETCBCSyntax) return UpperMac(L(kETCBCPhraseList, code - 10));
  const std::string name = UpperMac(L(kSyntaxNameList, code));
  if (code == kCountedElementCode) {
    return variant > 1 ? std::to_string(variant) + " " + name + "s" : name;
  }
  if (variant == 2) return name + L(kSyntaxSuffixList, 13);
  if (variant == 3) return name + L(kSyntaxSuffixList, 14);
  return name;
}

std::string SyntaxElementTerm(int16_t databaseKind, int16_t code, int16_t variant, const std::string& title) {
  if (databaseKind == kTellwickSyntax && code == kCountedElementCode) {
    std::string text = UpperMac(L(kSyntaxNameList, kCountedElementCode));
    if (variant == 2) text += L(kSyntaxSuffixList, 13);
    else if (variant == 3) text += L(kSyntaxSuffixList, 14);
    return "[" + text + "]";
  }
  return "[" + title + "]";
}

std::u16string AFElementTitle(int16_t code) {
  std::u16string title;
  GetLocalizedListString(kStringsControls, kAFElementList, code, title);
  UpperCaseW(title);
  return title;
}

std::string AFElementTerm(int16_t code) { return "[7" + std::to_string(code) + "]"; }

std::string AFTextElementTitle(const TAFTextFields& f) {
  std::string title;
  auto add = [&title](const std::string& part) {
    if (part.empty()) return;
    const std::string bound = Bind(part);
    const bool direct = title.empty() || title.back() == static_cast<char>(kMacNonBreakingSpace);
    title += direct ? bound : " " + bound;
  };
  if (f.genreGroup > 0) add(L(3161, f.genreGroup));
  if (f.genre > 0) add(L(3171, f.genre));
  if (f.speech > 0) add(L(3181, f.speech));
  if (f.source > 0) {
    if (f.subsource > 0) add((f.source > 2 ? L(3192, f.source) : L(3150, f.source + 2)) + ":" + kNbsp);
    else add(L(3191, f.source));
  }
  if (f.subsource > 0) add(L(3201, f.subsource));
  return title;
}

std::string AFTextElementTerm(const TAFTextFields& f) {
  return "[6" + std::to_string(f.genreGroup) + TwoDigits(f.genre) + TwoDigits(f.speech) + std::to_string(f.source) +
         TwoDigits(f.subsource) + "]";
}

int16_t AFTextElementHeight(const std::string& title) {
  int16_t blanks = 0;
  for (char c : title) blanks += c == ' ' ? 1 : 0;
  return static_cast<int16_t>(46 + 14 * blanks);
}

std::string SyntaxClauseTitle(int16_t databaseKind, const TSyntaxClauseFields& fields) {
  return databaseKind == kETCBCSyntax ? ETCBCClauseTitle(fields) : TellwickClauseTitle(fields);
}

std::string DepthDigits(const TDepthBytes& depths) {
  std::string digits = "_";
  for (int16_t depth : depths) digits += std::to_string(depth).front();
  return digits;
}

std::string SyntaxClauseTerm(int16_t databaseKind, const TSyntaxClauseFields& f) {
  std::string body;
  if (databaseKind == kETCBCSyntax) {
    body = ETCBCClauseBody(f);
  } else if (f.clauseKind == 2) {
    body = L(kSyntaxNameList, 2) + std::to_string(f.segments) + std::to_string(AtLeastOne(f.function)) +
           std::to_string(f.defaultDepth) + FlagDigit(f.limitDepth, f.antecedent);
  } else {
    body = L(kSyntaxNameList, 1) + std::to_string(AtLeastOne(f.speech)) + std::to_string(AtLeastOne(f.status)) +
           std::to_string(f.defaultDepth) + std::to_string(AtLeastOne(f.type)) +
           FlagDigit(f.limitDepth, f.antecedent);
  }
  return "[" + body + DepthDigits(f.depths) + "]";
}

std::string AFSyntaxTitle(const TAFSyntaxFields& f) {
  std::string s = WithoutAccents(L(kAFKindList, f.afKind));
  auto add = [&s](int16_t list, int16_t value) {
    if (value > 0) s += " " + L(list, value);
  };
  auto licensing = [&](int16_t list, bool withType) {
    add(list, f.licensing);
    if (withType && f.licensing > 0 && f.licensingType > 0) s += " " + L(3141, f.licensingType + 1);
  };
  switch (f.afKind) {
    case 1:
      add(3011, f.category);
      licensing(3031, true);
      break;
    case 2:
      add(3021, f.category);
      add(3026, f.form);
      licensing(3031, true);
      break;
    case 3:
      add(3041, f.category);
      add(3051, f.form);
      licensing(3061, false);
      break;
    case 4:
      add(3071, f.category);
      add(3076, f.gramGroup);
      add(3081, f.semRoleGroup);
      add(3091, f.semRole);
      licensing(3061, false);
      break;
    case 5:
      add(3101, f.category);
      add(3111, f.phraseLabel);
      add(3121, f.prepBody);
      add(4714, f.phraseSemantic);
      licensing(3031, true);
      break;
    default: break;
  }
  return s;
}

std::string AFSyntaxTerm(const TAFSyntaxFields& f) {
  std::string kindPart;
  switch (f.afKind) {
    case 1: kindPart = "000000"; break;
    case 2:
    case 3: kindPart = TwoDigits(f.form) + "0000"; break;
    case 4: kindPart = TwoDigits(f.gramGroup) + TwoDigits(f.semRoleGroup) + TwoDigits(f.semRole); break;
    case 5: kindPart = TwoDigits(f.phraseLabel) + TwoDigits(f.prepBody) + TwoDigits(f.phraseSemantic); break;
    default: break;
  }
  const bool typed = f.licensing >= 1 && f.afKind != 3 && f.afKind != 4 && f.licensingType > 0;
  return "[" + std::to_string(f.afKind) + TwoDigits(f.category) + kindPart + TwoDigits(f.licensing) +
         (typed ? std::to_string(f.licensingType) : std::string("0")) + std::to_string(f.defaultDepth) +
         (f.limitDepth ? "1" : "0") + DepthDigits(f.depths) + "]";
}

int16_t DefaultDepthFromSetting(int32_t setting) {
  const int32_t depth = setting - 1;
  return static_cast<int16_t>(depth < 0 ? 2 : depth);
}
