#include "text/typing/joining_forms.h"

#include <array>

#include "text/scripts/arabic_chars.h"
#include "text/scripts/syriac_chars.h"

namespace {

struct TForms {
  uint8_t isolated, final, initial, medial;  // initial and medial 0 for right-joining letters
};

constexpr TForms kSyriacForms[] = {
    {'b', 'B', 0xBA, 0xF5}, {'c', 'C', 0x8D, 0x82}, {'e', 'E', 0xE3, 0xAB}, {'f', 'F', 0xC4, 0xEC},
    {'g', 'G', 0xA9, 0xFD}, {'i', 'I', 0xEE, 0xF6}, {'j', 'J', 0xC6, 0xEF}, {'k', 'K', 0xFB, 0xE4},
    {'l', 'L', 0xC2, 0xF1}, {'m', 'M', 0xB5, 0xE5}, {'n', 'N', 0xFA, 0xF7}, {'o', 'O', 0xBF, 0xAF},
    {'p', 'P', 0xB9, 0xB8}, {'q', 'Q', 0xCF, 0xCE}, {'s', 'S', 0xA7, 0xEA}, {'u', 'U', 0xFF, 0xAC},
    {'v', 'V', 0xC3, 0xD7}, {'y', 'Y', 0xB4, 0xE7},
    {'a', 'A', 0, 0}, {'d', 'D', 0, 0}, {'h', 'H', 0, 0}, {'r', 'R', 0, 0}, {'t', 'T', 0, 0},
    {'w', 'W', 0, 0}, {'x', 'X', 0, 0}, {'z', 'Z', 0, 0}, {0xB6, 0xEB, 0, 0},
};

constexpr TForms kArabicForms[] = {
    {'b', 'B', 0xBA, 0xF5}, {'c', 'C', 0x8D, 0x82}, {'e', 'E', 0x8E, 0xAB}, {'f', 'F', 0xC4, 0xEC},
    {'g', 'G', 0xA9, 0xFD}, {'h', 'H', 0xFA, 0xEE}, {'i', 'I', 0x94, 0xF6}, {'j', 'J', 0xC6, 0xEF},
    {'k', 'K', 0xFB, 0xF3}, {'l', 'L', 0xC2, 0xF1}, {'m', 'M', 0xB5, 0xE5}, {'n', 'N', 0x96, 0xF7},
    {'o', 'O', 0xBF, 0xAF}, {'p', 'P', 0xB9, 0xB8}, {'q', 'Q', 0xCF, 0xCE}, {'s', 'S', 0xA7, 0xEA},
    {'t', 'T', 0xA0, 0xFF}, {'u', 'U', 0x9F, 0xAC}, {'v', 'V', 0xC3, 0xD7}, {'x', 'X', 0xC5, 0xFE},
    {'y', 'Y', 0xB4, 0xE7}, {0x5C, 0x7C, 0xC7, 0xC8}, {0xA8, 0xE4, 0xBD, 0xFC},
    {'a', 'A', 0, 0}, {'d', 'D', 0, 0}, {'r', 'R', 0, 0}, {'w', 'W', 0, 0}, {'z', 'Z', 0, 0},
    {0x8C, 0x81, 0, 0}, {0xB6, 0xEB, 0, 0}, {0xB7, 0xE3, 0, 0}, {'#', 0x7C, 0, 0},
};

constexpr int kNoRow = 255;

// Glyph -> row of its letter. The hamza's final 0x7C is the yeh with hamza.
template <size_t N>
constexpr std::array<uint8_t, 256> MakeRowOf(const TForms (&forms)[N]) {
  std::array<uint8_t, 256> t{};
  for (auto& v : t) v = kNoRow;
  for (size_t r = N; r-- > 0;) {
    for (uint8_t g : {forms[r].isolated, forms[r].final, forms[r].initial, forms[r].medial})
      if (g != 0) t[g] = static_cast<uint8_t>(r);
  }
  return t;
}
constexpr auto kSyriacRowOf = MakeRowOf(kSyriacForms);
constexpr auto kArabicRowOf = [] {
  auto t = MakeRowOf(kArabicForms);
  // The alef parts of the lam-alef ligature are alefs, the lam parts lams.
  t[0xA2] = t['a'];
  t[0xAA] = t['a'];
  t[0xA3] = t['l'];
  t[0xC1] = t['l'];
  return t;
}();

uint8_t LetterForm(const TForms& f, bool joinedBefore, bool letterFollows) {
  if (f.initial == 0 || !letterFollows) return joinedBefore ? f.final : f.isolated;
  return joinedBefore ? f.medial : f.initial;
}

bool IsArabicAlef(uint8_t b) { return b == 'a' || b == 'A' || b == 0xA2 || b == 0xAA; }
bool IsArabicLam(uint8_t b) { return b == 'l' || b == 'L' || b == 0xC2 || b == 0xF1 || b == 0xA3 || b == 0xC1; }
bool IsJoinedLam(uint8_t b) { return b == 'L' || b == 0xF1 || b == 0xA3; }

// Mark kinds of the Syriac font with their glyph per letter class.
enum ESyriacMark { smSeyame, smQushshaya, smRukkakha, smPthaha, smHbasa, smZqapha, smEsasa, smRbasa, smNone };

ESyriacMark SyriacMarkKind(uint8_t b) {
  switch (b) {
    case '$': case '#': return smSeyame;
    case ';': case 0xF2: case 0xC9: return smQushshaya;
    case '\\': case 0xC8: case 0xC7: return smRukkakha;
    case 0x80: case 0x87: case 0x88: case 0x89: case 0x8A: case 0x8B: return smPthaha;
    case 0x84: case 0x92: case 0x93: case 0x94: case 0x95: case 0xD9: return smHbasa;
    case 0x85: case 0x97: case 0x98: case 0x99: case 0x9A: case 0x9B: return smZqapha;
    case 0x86: case 0x9C: case 0x9D: case 0x9E: case 0x9F: case 0xCC: return smEsasa;
    case 0x8E: case 0x8F: case 0x90: case 0x91: case 0x96: case 0xE8: return smRbasa;
    default: return smNone;
  }
}

constexpr uint8_t kSyriacMarkRows[][8] = {
    {'$', ';', '\\', 0x87, 0x92, 0x97, 0x9C, 0x8E},     // any other letter
    {'#', 0xF2, 0xC8, 0x87, 0x92, 0x97, 0x9C, 0x8E},    // b i p B I P
    {'#', 0xF2, 0xC8, 0x8A, 0x95, 0x9A, 0x9F, 0x91},    // c g C G
    {'$', 0xC9, 0xC7, 0x89, 0x94, 0x99, 0x9E, 0x90},    // d D 0xB6 0xEB
    {'$', ';', '\\', 0x89, 0x94, 0x99, 0x9E, 0x90},     // narrow-topped letters
    {'$', ';', '\\', 0x8A, 0x95, 0x9A, 0x9F, 0x91},     // f F and the tall forms
    {'$', ';', '\\', 0x88, 0x93, 0x98, 0x9D, 0x8F},     // l r L R
    {'$', ';', 0xC8, 0x80, 0xD9, 0x85, 0x86, 0xE8},     // t T
    {'$', ';', '\\', 0x8B, 0x84, 0x9B, 0xCC, 0x96},     // 0xC2 0xF1
};

int SyriacMarkRow(uint8_t letter) {
  switch (letter) {
    case 'b': case 'i': case 'p': case 'B': case 'I': case 'P': return 1;
    case 'c': case 'g': case 'C': case 'G': return 2;
    case 'd': case 'D': case 0xB6: case 0xEB: return 3;
    case 'n': case 'v': case 'y': case 'z': case 'N': case 'V': case 'Y': case 'Z': case 0xAF: case 0xB4:
    case 0xB8: case 0xB9: case 0xBF: case 0xC3: case 0xCE: case 0xCF: case 0xD7: case 0xE4: case 0xE7:
    case 0xEE: case 0xF6: case 0xF7: case 0xFA: case 0xFB:
      return 4;
    case 'f': case 'F': case 0x82: case 0x8D: case 0xA0: case 0xA9: case 0xAC: case 0xC4: case 0xEC:
    case 0xFD: case 0xFF:
      return 5;
    case 'l': case 'r': case 'L': case 'R': return 6;
    case 't': case 'T': return 7;
    case 0xC2: case 0xF1: return 8;
    default: return 0;
  }
}

enum EArabicMark { amHamza, amFathatan, amKasra, amDammatan, amFatha, amKasratan, amSukun, amDamma, amShadda, amNone };

EArabicMark ArabicMarkKind(uint8_t b) {
  switch (b) {
    case '$': case 0xDD: return amHamza;
    case 0x80: case 0x8A: case 0xE8: return amFathatan;
    case 0x84: case 0x92: case 0x93: case 0x9B: case 0xE6: return amKasra;
    case 0x85: case 0x86: case 0x9A: return amDammatan;
    case 0x87: case 0x88: case 0x89: return amFatha;
    case 0x8B: case 0x95: case 0xD8: case 0xD9: return amKasratan;
    case 0x8F: case 0x90: case 0x91: return amSukun;
    case 0x97: case 0x98: case 0x99: return amDamma;
    case 0x9C: case 0x9D: case 0x9E: return amShadda;
    default: return amNone;
  }
}

// narrow, medium, wide
constexpr uint8_t kArabicMarkGlyphs[][3] = {
    {'$', 0xDD, 0xDD}, {0x8A, 0x80, 0xE8}, {0x9B, 0x84, 0x9B}, {0x9A, 0x85, 0x86}, {0x89, 0x87, 0x88},
    {0x8B, 0x8B, 0x8B}, {0x90, 0x91, 0x8F}, {0x99, 0x97, 0x98}, {0x9E, 0x9C, 0x9D},
};

int ArabicLetterClass(uint8_t b) {
  switch (b) {
    case 'A': case 'F': case 'K': case 'L': case 'U': case 'a': case 'f': case 'k': case 'l': case 'n':
    case 'u': case 0x9F: case 0xA2: case 0xAA: case 0xAC: case 0xC2: case 0xC4: case 0xE3: case 0xEC:
    case 0xF1: case 0xF3: case 0xFB:
      return 2;
    case 'B': case 'C': case 'G': case 'I': case 'J': case 'P': case 'S': case 'T': case 'V': case 'X':
    case 'b': case 'c': case 'g': case 'i': case 'j': case 'p': case 's': case 't': case 'v': case 'x':
    case 0x94: case 0xA7: case 0xA8: case 0xE4: case 0xEA: case 0xF6:
      return 1;
    default:
      return 0;
  }
}

uint8_t SwapForm(uint8_t b, bool joined, const std::array<uint8_t, 256>& rowOf, const TForms* forms) {
  uint8_t r = rowOf[b];
  if (r == kNoRow) return b;
  const TForms& f = forms[r];
  if (joined) {
    if (b == f.isolated) return f.initial != 0 ? f.initial : b;
    if (b == f.final) return f.medial != 0 ? f.medial : b;
  } else {
    if (b == f.initial) return f.isolated;
    if (b == f.medial) return f.final;
  }
  return b;
}

}  // namespace

bool SyriacNoJoinAfter(uint8_t b) {
  if (!IsSyriacLetter(b) || b == 0x8C || b == 0xA0) return true;
  uint8_t r = kSyriacRowOf[b];
  return r == kNoRow || kSyriacForms[r].initial == 0;
}

bool ArabicNoJoinAfter(uint8_t b) {
  if (b == 0xD0) return false;  // the tatweel joins
  if (!IsArabicLetter(b) || b == 0xA2 || b == 0xAA || b == '#') return true;
  uint8_t r = kArabicRowOf[b];
  return r == kNoRow || kArabicForms[r].initial == 0;
}

uint8_t SyriacLetterForm(uint8_t ch, bool joinedBefore, bool letterFollows) {
  uint8_t r = kSyriacRowOf[ch];
  if (r == kNoRow) return ch;
  return LetterForm(kSyriacForms[r], joinedBefore, letterFollows);
}

uint8_t ArabicLetterForm(uint8_t ch, bool joinedBefore, bool letterFollows) {
  uint8_t r = kArabicRowOf[ch];
  if (r == kNoRow) return ch;
  return LetterForm(kArabicForms[r], joinedBefore, letterFollows);
}

bool ArabicLamAlefGlyph(uint8_t ch, uint8_t prevLetter, uint8_t next, uint8_t& glyph) {
  if (IsArabicAlef(ch) && IsArabicLam(prevLetter)) {
    glyph = IsJoinedLam(prevLetter) ? 0xA2 : 0xAA;
    return true;
  }
  if (IsArabicLam(ch) && IsArabicAlef(next)) {
    glyph = IsJoinedLam(ch) ? 0xA3 : 0xC1;
    return true;
  }
  return false;
}

uint8_t SyriacMarkGlyph(uint8_t letter, uint8_t mark) {
  ESyriacMark kind = SyriacMarkKind(mark);
  if (kind == smNone) return mark;
  return kSyriacMarkRows[SyriacMarkRow(letter)][kind];
}

uint8_t ArabicMarkGlyph(uint8_t previous2, uint8_t previous1, uint8_t mark) {
  EArabicMark kind = ArabicMarkKind(mark);
  if (kind == amNone) return mark;
  bool afterShadda = ArabicMarkKind(previous1) == amShadda;
  uint8_t letter = IsArabicMark(previous1) ? previous2 : previous1;
  int cls = ArabicLetterClass(letter);
  static constexpr uint8_t kKasraAfterShadda[3] = {0xE6, 0x92, 0x93};
  static constexpr uint8_t kKasratanAfterShadda[3] = {0x95, 0xD9, 0xD8};
  if (afterShadda && kind == amKasra) return kKasraAfterShadda[cls];
  if (afterShadda && kind == amKasratan) return kKasratanAfterShadda[cls];
  return kArabicMarkGlyphs[kind][cls];
}

uint8_t SyriacJoinedBefore(uint8_t b, bool joined) {
  // Step over the beth's isolated form: it keeps its glyph.
  if (b == 'b') return b;
  uint8_t r = kSyriacRowOf[b];
  if (r == kNoRow) return b;
  const TForms& f = kSyriacForms[r];
  if (joined) {
    if (b == f.isolated) return f.final;
    if (b == f.initial) return f.medial;
  } else {
    if (b == f.final && b != 'B') return f.isolated;
    if (b == f.medial) return f.initial;
  }
  return b;
}

uint8_t ArabicJoinedBefore(uint8_t b, bool joined) {
  uint8_t r = kArabicRowOf[b];
  if (r == kNoRow || b == 0xA3 || b == 0xC1) return b;
  const TForms& f = kArabicForms[r];
  bool dual = f.initial != 0;
  if (joined) {
    if (b == 0xAA) return 0xA2;
    if (!dual && b == f.isolated && b != '#') return f.final;
    if (dual && b == f.initial) return f.medial;
  } else {
    if (b == 0xA2) return 0xAA;
    if (!dual && b == f.final && b != 0x7C) return f.isolated;
    if (dual && b == f.medial) return f.initial;
  }
  return b;
}

namespace {

template <bool kArabic>
void TypeChar(uint8_t previous2, uint8_t previous1, uint8_t next1, uint8_t next2, uint8_t& typed,
              uint8_t& newPrevLetter, uint8_t& newNext1, int32_t& state) {
  auto isLetter = [](uint8_t b) { return kArabic ? IsArabicLetter(b) : IsSyriacLetter(b); };
  auto isMark = [](uint8_t b) { return kArabic ? IsArabicMark(b) : IsSyriacMark(b); };
  auto noJoinAfter = [](uint8_t b) { return kArabic ? ArabicNoJoinAfter(b) : SyriacNoJoinAfter(b); };
  newPrevLetter = ' ';
  newNext1 = ' ';
  state = isMark(previous1) ? 1 : 0;
  uint8_t before = state != 0 ? previous2 : previous1;
  uint8_t after = isMark(next1) ? next2 : next1;

  if (isMark(typed) && !(kArabic && typed == 0xD0)) {
    typed = kArabic ? ArabicMarkGlyph(previous2, previous1, typed) : SyriacMarkGlyph(before, typed);
    return;
  }
  bool typedIsLetter = isLetter(typed);
  bool letterFollows = isLetter(next1) || isMark(next1);
  bool joinedBefore = !noJoinAfter(before);
  uint8_t glyph = 0;
  if (typedIsLetter) {
    if (kArabic && ArabicLamAlefGlyph(typed, before, next1, glyph)) {
      typed = glyph;
    } else if (kArabic) {
      typed = ArabicLetterForm(typed, joinedBefore, letterFollows);
    } else if (typed != 0x8C && typed != 0xA0) {
      typed = SyriacLetterForm(typed, joinedBefore, letterFollows);
    }
  }
  // The letter before the caret.
  if (isLetter(before)) {
    uint8_t changed = before;
    if (kArabic && IsArabicLam(before) && IsArabicAlef(typed)) {
      changed = IsJoinedLam(before) ? 0xA3 : 0xC1;
    } else if (kArabic && (before == 0xA3 || before == 0xC1)) {
      changed = before == 0xA3 ? (typed == ' ' ? 'L' : 0xF1) : (typed == ' ' ? 'l' : 0xC2);
    } else if (!noJoinAfter(before)) {
      changed = kArabic ? SwapForm(before, typedIsLetter, kArabicRowOf, kArabicForms)
                        : SwapForm(before, typedIsLetter, kSyriacRowOf, kSyriacForms);
    }
    if (changed != before) newPrevLetter = changed;
  }
  // The letter after the caret.
  if (isLetter(after) && !isMark(next1)) {
    uint8_t changed = after;
    bool joins = kArabic ? (typedIsLetter && !ArabicNoJoinAfter(typed)) : typedIsLetter;
    if (kArabic && IsArabicAlef(after) && IsArabicLam(typed)) {
      changed = IsJoinedLam(typed) ? 0xA2 : 0xAA;
    } else if (kArabic && (after == 0xA2 || after == 0xAA)) {
      changed = after == 0xA2 ? 'A' : 'a';
    } else {
      changed = kArabic ? ArabicJoinedBefore(after, joins) : SyriacJoinedBefore(after, joins);
    }
    if (changed != after) newNext1 = changed;
  }
}

}  // namespace

void SyriacTypeChar(uint8_t previous2, uint8_t previous1, uint8_t next1, uint8_t next2, uint8_t& typed,
                    uint8_t& newPrevLetter, uint8_t& newNext1, int32_t& state) {
  TypeChar<false>(previous2, previous1, next1, next2, typed, newPrevLetter, newNext1, state);
}

void ArabicTypeChar(uint8_t previous2, uint8_t previous1, uint8_t next1, uint8_t next2, uint8_t& typed,
                    uint8_t& newPrevLetter, uint8_t& newNext1, int32_t& state) {
  TypeChar<true>(previous2, previous1, next1, next2, typed, newPrevLetter, newNext1, state);
}
