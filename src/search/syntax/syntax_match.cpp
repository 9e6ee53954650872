#include "search/syntax/syntax_match.h"

#include <algorithm>
#include <string_view>

#include "modules/text/word_group.h"
#include "modules/text/words/syntax_word_info.h"
#include "platform/text/search_operators.h"
#include "search/syntax/syntax_codes.h"
#include "search/syntax/syntax_items.h"

namespace {

// The record's coarse levels (1..fL) and fine levels (1..fD) under the names
// the matchers think in.
int32_t LevelCount(const TSyntaxWdInfo& r) { return r.fL; }
int32_t NodeCount(const TSyntaxWdInfo& r) { return r.fD; }
char LevelLetter(const TSyntaxWdInfo& r, int32_t i) { return r.LevelKind(i); }
char LevelFunction(const TSyntaxWdInfo& r, int32_t i) { return r.LevelParent(i); }
int16_t LevelNode(const TSyntaxWdInfo& r, int32_t i) { return r.LevelNumber(i); }
int16_t LevelFirstNode(const TSyntaxWdInfo& r, int32_t i) { return r.LevelDepth(i); }
char NodeLetter(const TSyntaxWdInfo& r, int32_t n) { return r.GetDepthLabel(n); }
char NodeFunction(const TSyntaxWdInfo& r, int32_t n) { return r.GetDepthSubLabel(n); }
char NodeSubLetter(const TSyntaxWdInfo& r, int32_t n) { return r.GetDepthType2(n); }
int16_t NodeNumber(const TSyntaxWdInfo& r, int32_t n) { return r.GetDepthNumber(n); }
bool NodeFlag(const TSyntaxWdInfo& r, int32_t n) { return r.IsDepthContinued(n); }
char NodeMark(const TSyntaxWdInfo& r, int32_t n) { return r.GetDepthMark(n); }
int32_t LevelOfNode(const TSyntaxWdInfo& r, int32_t n) { return r.LevelsAtDepth(n); }

const TSyntaxWdInfo* Record(const TSyntaxMatchState& s, int32_t position) {
  if (s.fSyntaxNodes == nullptr || position < 1 || position > s.fSyntaxWordCount ||
      position > s.fSyntaxNodes->Count())
    return nullptr;
  return s.fSyntaxNodes->Get(position);
}

int32_t RelatedRecords(const TSyntaxMatchState& s, int32_t position, std::array<TSyntaxWdInfo*, 3>& records) {
  int32_t count = 0;
  if (s.fSyntaxNodes != nullptr) s.fSyntaxNodes->GetAlternatives(position, count, records);
  return count;
}

bool SharesFineNode(const TSyntaxWdInfo& a, const TSyntaxWdInfo& b, int32_t n) {
  return n >= 1 && n <= NodeCount(a) && n <= NodeCount(b) && NodeLetter(a, n) == NodeLetter(b, n) &&
         NodeNumber(a, n) == NodeNumber(b, n) &&
         LevelNode(a, LevelOfNode(a, n)) == LevelNode(b, LevelOfNode(b, n));
}

bool NodeStartsAtWord(const TSyntaxMatchState& s, int32_t w, const TSyntaxWdInfo& r, int32_t n) {
  if (w <= 1 || r.fSentenceStart) return true;
  int32_t before = w - 1;
  const auto& list = s.fAlternatives;
  if (const auto at = std::find(list.begin(), list.end(), w); at != list.end() && at != list.begin())
    before = *(at - 1);
  const TSyntaxWdInfo* previous = Record(s, before);
  return previous == nullptr || !previous->SameUpTo(n, r);
}

bool CoarseStartsAtWord(const TSyntaxMatchState& s, int32_t w, const TSyntaxWdInfo& r, int32_t i) {
  if (w <= 1 || r.fSentenceStart) return true;
  const TSyntaxWdInfo* previous = Record(s, w - 1);
  return previous == nullptr || LevelCount(*previous) < i || LevelLetter(*previous, i) != LevelLetter(r, i) ||
         LevelNode(*previous, i) != LevelNode(r, i);
}

int32_t FineSpan(const TSyntaxMatchState& s, int32_t w, const TSyntaxWdInfo& r, int32_t n) {
  int32_t span = 1;
  for (int32_t k = w + 1;; ++k) {
    const TSyntaxWdInfo* next = Record(s, k);
    if (next == nullptr || NodeLetter(*next, n) != NodeLetter(r, n) || NodeFunction(*next, n) != NodeFunction(r, n) ||
        NodeNumber(*next, n) != NodeNumber(r, n))
      break;
    ++span;
  }
  return span;
}

int32_t CoarseSpan(const TSyntaxMatchState& s, int32_t w, const TSyntaxWdInfo& r, int32_t i) {
  int32_t span = 1;
  for (int32_t k = w + 1;; ++k) {
    const TSyntaxWdInfo* next = Record(s, k);
    if (next == nullptr || next->fSentenceStart || LevelLetter(*next, i) != LevelLetter(r, i) ||
        LevelNode(*next, i) != LevelNode(r, i))
      break;
    ++span;
  }
  return span;
}

void RecordFine(TSyntaxMatchState& s, int32_t w, const TSyntaxWdInfo& r, int32_t n) {
  s.AddHit(static_cast<int16_t>(n - 1), FineSpan(s, w, r, n));
}

void RecordCoarse(TSyntaxMatchState& s, int32_t w, const TSyntaxWdInfo& r, int32_t i) {
  s.AddHit(static_cast<int16_t>(LevelFirstNode(r, i) - 1), CoarseSpan(s, w, r, i));
}

bool IsGroupDigit(char c) { return c >= '1' && c <= '9'; }

char GroupMark(const TSyntaxMatchState& s, int32_t position, const TSyntaxWdInfo& r) {
  char mark = NodeMark(r, NodeCount(r));
  if (mark == ' ') {
    std::array<TSyntaxWdInfo*, 3> related{};
    if (RelatedRecords(s, position, related) > 0) mark = NodeMark(*related[0], NodeCount(*related[0]));
  }
  return mark;
}

// ---- kind 0 ----

bool NumberedLetterFits(char selector, char letter) {
  static const char kLetters[] = "SPCAXVDU";
  if (selector == '0') return letter != '\0' && std::string_view(kLetters).find(letter) != std::string_view::npos;
  if (selector < '1' || selector > '8') return false;
  return letter == kLetters[selector - '1'];
}

bool LevelCodeHolds(const TSyntaxWdInfo& r, int32_t i, const TSyntaxModifierRec& c) {
  static const char kFunctions[] = "CASXDT";
  const char function = LevelFunction(r, i);
  const bool functionFits =
      c.fFunction == '0' || (c.fFunction >= '1' && c.fFunction <= '6' && function == kFunctions[c.fFunction - '1']);
  const char letter = LevelLetter(r, i);
  bool holds = false;
  if (letter == 'L')
    holds = (c.fLetter == '0' || c.fLetter == '2' || (c.fLetter == '1' && r.GetLevelLabel(i) != ' ')) && functionFits;
  else if (letter == 'N')
    holds = (c.fLetter == '0' || c.fLetter == '1') && functionFits;
  else if (letter == 'T')
    holds = c.fFunction == '6' && (c.fLetter == '0' || c.fLetter == '1');
  if (!holds) return false;
  if (c.fExtraMode == '0') return true;
  const bool present = r.GetLevelLabel(i) != ' ';
  return c.fExtraMode == '2' ? present : !present;
}

// ---- kind 3 ----

bool PhraseElementHolds(const TSyntaxWdInfo& r, int32_t n, const TSyntaxModifierRec& c) {
  if (NodeCount(r) == 0) return false;
  const char letter = NodeLetter(r, n);
  if (c.fAnyElement) return letter != 'L' && letter != 'N' && letter != 'Y';
  if (letter == c.fElement && NodeFunction(r, n) == c.fElement2) return true;
  if (letter != 'Y') return false;
  int32_t m = n - 1;
  while (m >= 1 && NodeLetter(r, m) == 'Y') --m;
  return m >= 1 && NodeLetter(r, m) == c.fElement && NodeFunction(r, m) == c.fElement2;
}

bool SubphraseHolds(const TSyntaxWdInfo& r, int32_t n, const TSyntaxModifierRec& c) {
  if (NodeLetter(r, n) != 'Y') return false;
  if (c.fAnyElement && c.fAnyCase) return true;
  const auto f = static_cast<uint8_t>(NodeFunction(r, n));
  const auto e = static_cast<uint8_t>(c.fElement);
  if ((f & 0x1F) != (e & 0x1F)) return false;
  return c.fAnyCase || ((f >= 'a') == (e >= 'a'));
}

int16_t FunctionNumber(char letter) {
  static const char kFunctions[] = "ATCDOJPVRGFS";
  for (int16_t k = 0; k < 12; ++k)
    if (kFunctions[k] == letter) return static_cast<int16_t>(k + 1);
  return 0;
}

bool PhraseLevelHolds(const TSyntaxWdInfo& r, int32_t i, const TSyntaxModifierRec& c) {
  const char letter = LevelLetter(r, i);
  if (c.fLevelKind != 0) {
    if (letter == 'L') {
      const bool hasFunction = LevelFunction(r, i) != ' ';
      if (hasFunction != (c.fLevelKind == 2)) return false;
    } else if (letter != 'N' || c.fLevelKind != 1) {
      return false;
    }
  }
  const auto* e = dynamic_cast<const TETCBCWdInfo*>(&r);
  const bool inside = i >= 1 && i <= kSyntaxLevels;
  const char extra = e != nullptr && inside ? e->fLevelLabels[static_cast<size_t>(i - 1)] : ' ';
  const char extra2 = e != nullptr && inside ? e->fLevelCodes[static_cast<size_t>(i - 1)] : ' ';
  const int16_t value = e != nullptr && inside ? e->fCodeNumbers[static_cast<size_t>(i - 1)] : 0;
  if (c.fLevelValue > 0 && value != c.fLevelValue) return false;
  if (c.fFunctionNumber > 0 && FunctionNumber(LevelFunction(r, i)) != c.fFunctionNumber) return false;
  switch (c.fThirdLetterMode) {
    case 0: break;
    case 1: if (extra2 != '1' && extra2 != '3') return false; break;
    case 2: if (extra2 != '2' && extra2 != '3') return false; break;
    case 3: if (extra2 != '3') return false; break;
    default: if (c.fThirdLetterMode > 0) return false; break;
  }
  if (c.fCaseMode > 0 && (static_cast<uint8_t>(extra) >= 'A') != (c.fCaseMode > 1)) return false;
  return true;
}

// ---- kind 4 ----

char AFLetter(const TSyntaxWdInfo& r, int32_t which, int32_t n) {
  const auto* a = dynamic_cast<const TAFWdInfo*>(&r);
  if (a == nullptr || n < 1 || n > TAFWdInfo::kDepths) return ' ';
  if (which == 4) return a->fEndMarks[static_cast<size_t>(n - 1)];
  return a->fCodeLetters[static_cast<size_t>(which)][static_cast<size_t>(n - 1)];
}

bool PairEquals(const std::string& pair, char a, char b, bool wild) {
  if (pair.empty()) return true;
  auto same = [wild](char want, char have) { return (wild && want == '*') || want == have; };
  return same(pair[0], a) && (pair.size() < 2 || same(pair[1], b));
}

bool MarkHolds(const TSyntaxWdInfo& r, int32_t n, const TAFSyntaxModifierRec& c, bool relax) {
  if (c.fMarkLetter == ' ') return true;
  const char e = AFLetter(r, 4, n);
  const char m = c.fMarkLetter;
  const bool relaxed = (e == '8' && m == '+') || e == m + 32;
  if (!relax) return e == m;
  if (c.fMarkMode == 'C') return e == m;
  if (c.fMarkMode == 'D') return relaxed;
  return e == m || relaxed;
}

bool ElementLevelHolds(const TSyntaxWdInfo& r, int32_t n, const TAFSyntaxModifierRec& c) {
  const char letter = NodeLetter(r, n);
  if (c.fKind == 'L' || c.fKind == 'S') {
    if (letter != c.fKind) return false;
    if (c.fLetter != ' ' && NodeFunction(r, n) != c.fLetter) return false;
    if (!PairEquals(c.fPair, AFLetter(r, 0, n), AFLetter(r, 1, n), false)) return false;
    if (c.fKind == 'S') {
      if (c.fSubLetter != ' ' && NodeSubLetter(r, n) != c.fSubLetter) return false;
      if (!PairEquals(c.fPair2, AFLetter(r, 2, n), AFLetter(r, 3, n), false)) return false;
    }
    return MarkHolds(r, n, c, false);
  }
  // 'P'
  if (letter != 'P') return false;
  if (c.fLetter != ' ' && NodeFunction(r, n) != c.fLetter) return false;
  if (!PairEquals(c.fPair, AFLetter(r, 0, n), AFLetter(r, 1, n), true)) return false;
  return MarkHolds(r, n, c, true);
}

bool ElementCoarseHolds(const TSyntaxWdInfo& r, int32_t i, const TAFSyntaxModifierRec& c) {
  if (LevelLetter(r, i) != c.fKind) return false;
  if (c.fLetter != ' ' && LevelFunction(r, i) != c.fLetter) return false;
  if (c.fKind == 'R' && !PairEquals(c.fPair, AFLetter(r, 0, i), AFLetter(r, 1, i), false)) return false;
  return MarkHolds(r, i, c, true);
}

bool WordHolds(const TSyntaxWdInfo& r, const TAFSyntaxModifierRec& c) {
  const auto* a = dynamic_cast<const TAFWdInfo*>(&r);
  if (a == nullptr) return false;
  if (c.fWordLetter1 != ' ' && a->fTextChars[0] != c.fWordLetter1) return false;
  if (c.fWordLetter2 != ' ' && a->fTextChars[1] != c.fWordLetter2) return false;
  if (!c.fWordText.empty() && a->fTextCode != c.fWordText) return false;
  if (c.fWordLetter3 != ' ' && a->fTextChars[3] != c.fWordLetter3) return false;
  const char d = a->fTextChars[3];
  if (c.fWordClass == '1') return std::string_view("BJLPDE").find(d) != std::string_view::npos && d != '\0';
  if (c.fWordClass == '2') return std::string_view("bjlpde").find(d) != std::string_view::npos && d != '\0';
  if (c.fWordClass != ' ') return a->fTextChars[2] == c.fWordClass;
  return true;
}

bool OwnConstituentHolds(const TSyntaxWdInfo& r, const TAFSyntaxModifierRec& c) {
  int32_t n = NodeCount(r) - 1;
  while (n > 1 && NodeLetter(r, n) == 'P') --n;
  if (NodeLetter(r, n) == 'P') return false;
  const char letter = NodeLetter(r, n);
  const char function = NodeFunction(r, n);
  switch (c.fLetter) {
    case 'A': case 'C': case 'S': return letter == 'S' && function == c.fLetter;
    case 'D': return LevelCount(r) >= 1 && LevelLetter(r, LevelCount(r)) == 'R';
    case 'I': case 'O':
      return letter == 'S' && function == 'O' && AFLetter(r, 0, n) == 'o' &&
             AFLetter(r, 1, n) == (c.fLetter == 'I' ? 'i' : 'b');
    case 'P': return letter == 'L' && function == 'P';
    case 'X': return letter == 'L' && function == 'O';
    case 'Z': return letter == 'L' && function == 'A';
    case ' ': return true;
    default: return false;
  }
}


// ---- inner construct hits ----

// The record a hit names for its word k (1-based): a related record when the
// word was matched through one.
const TSyntaxWdInfo* HitWordRecord(const TSyntaxMatchState& s, const THitEntry& h, int32_t k) {
  const size_t i = static_cast<size_t>(k - 1);
  const TSyntaxWdInfo* own = Record(s, h.wdHits[i]);
  if (own == nullptr || h.nullTypes[i] != '0') return own;
  std::array<TSyntaxWdInfo*, 3> related{};
  const int32_t count = RelatedRecords(s, h.wdHits[i], related);
  const int32_t choice = h.nullHitIndex[i] > 0 ? h.nullHitIndex[i] : 1;
  if (choice > count || related[static_cast<size_t>(choice - 1)] == nullptr) return own;
  const TSyntaxWdInfo* r = related[static_cast<size_t>(choice - 1)];
  // A replacement that loses the unit start is not taken.
  return own->fSentenceStart && !r->fSentenceStart ? own : r;
}

int32_t AdjustLevel(int16_t kind, const TSyntaxWdInfo& r, int32_t level) {
  switch (kind) {
    case 0:
      if (level >= 1 && NodeLetter(r, level) == 'F') --level;
      if (level >= 2 && NodeFlag(r, level - 1)) --level;
      break;
    case 3:
      while (level > 1 && NodeLetter(r, level) == 'Y') --level;
      break;
    case 4:
      if (level >= 1 && NodeLetter(r, level) == ' ') --level;
      break;
    default: break;
  }
  return level;
}

struct TLevelWindow {
  int32_t top = 0;
  int32_t bottom = 0;
};

TLevelWindow LevelWindow(const TSyntaxMatchState& s, int16_t kind, const THitEntry& h, int32_t depth, bool fine) {
  TLevelWindow window;
  const TSyntaxWdInfo* r = HitWordRecord(s, h, 1);
  if (r == nullptr) return window;
  int32_t top = h.hitLevels[0];
  if (top == 0) {
    top = NodeCount(*r);
    if (kind == 0 && top >= 1 && (NodeLetter(*r, top) == 'E' || NodeLetter(*r, top) == 'F')) --top;
    if (kind == 4 && top >= 1 && NodeLetter(*r, top) == ' ') --top;
  }
  int32_t bottom = top - depth;
  if (kind == 0 && fine) {
    if (bottom >= 2 && NodeFlag(*r, bottom - 1)) {
      --top;
      --bottom;
    }
    bottom = std::max(bottom, 1);
  } else if (kind != 4 && !fine) {
    if (bottom > 1 && NodeFlag(*r, bottom - 1)) --bottom;
    bottom = std::max(bottom, 1);
    top = std::max(top, 1);
  }
  window.top = top;
  window.bottom = bottom;
  return window;
}

bool SameInnermostCoarseNode(const TSyntaxMatchState& s, const THitEntry& h) {
  const TSyntaxWdInfo* first = Record(s, h.wdHits[0]);
  if (first == nullptr) return false;
  const int32_t i0 = LevelOfNode(*first, NodeCount(*first));
  for (int32_t k = 2; k <= h.numWdHits && k <= kMaxHitWords; ++k) {
    const TSyntaxWdInfo* r = Record(s, h.wdHits[static_cast<size_t>(k - 1)]);
    if (r == nullptr) return false;
    const int32_t i = LevelOfNode(*r, NodeCount(*r));
    if (LevelLetter(*r, i) != LevelLetter(*first, i0) || LevelNode(*r, i) != LevelNode(*first, i0)) return false;
  }
  return true;
}

// Whether every word of the hit lies in the node of word c at the level
// (fine level, or coarse level with its first fine level as the base).
bool HitInsideNode(const TSyntaxMatchState& s, int16_t kind, bool fine, int32_t level, int32_t c, const THitEntry& h,
                   const TSyntaxDepth& depths) {
  const TSyntaxWdInfo* own = Record(s, c);
  if (own == nullptr) return false;
  int32_t base = level;
  if (fine) {
    level = AdjustLevel(kind, *own, level);
    base = level;
  } else {
    base = LevelFirstNode(*own, level);
  }
  if (level < 1) return false;
  TScanLimits ranges;
  CollectNodeRanges(level, c, ranges, false, fine, s);
  if (ranges.empty()) return false;
  if (kind == 0 && fine && h.nullHitIndex[0] > 0) {
    std::array<TSyntaxWdInfo*, 3> related{};
    const int32_t count = RelatedRecords(s, c, related);
    if (h.nullHitIndex[0] > count) return false;
    const TSyntaxWdInfo* r = related[static_cast<size_t>(h.nullHitIndex[0] - 1)];
    if (r == nullptr || c < ranges[0].first || c > ranges[0].second) return false;
    if (own->fSentenceStart && !r->fSentenceStart) return false;
    if (h.hitLevels[0] != NodeCount(*r)) return false;
    if (NodeLetter(*r, level) != NodeLetter(*own, level) || NodeNumber(*r, level) != NodeNumber(*own, level))
      return false;
  }
  const int32_t count = std::min<int32_t>(h.numWdHits, kMaxHitWords);
  for (int32_t k = 2; k <= count; ++k) {
    const size_t i = static_cast<size_t>(k - 1);
    const int32_t p = h.wdHits[i];
    bool inside = false;
    const int32_t index = FindRangeOfWord(p, ranges, inside);
    if (inside) {
      const TSyntaxWdInfo* r = HitWordRecord(s, h, k);
      if (r == nullptr) return false;
      const int32_t wordLevel = AdjustLevel(kind, *r, h.hitLevels[i] != 0 ? h.hitLevels[i] : NodeCount(*r));
      const int32_t allowed = k <= depths.Count() ? depths.Get(k) : 0;
      if (allowed < wordLevel - base) return false;
      continue;
    }
    // A word of a related record may close the hit right after the node.
    const bool closes = fine && k == count && h.nullHitIndex[i] != 0 && index > 0 &&
                        p == ranges[static_cast<size_t>(index - 1)].second + 1;
    if (!closes) return false;
  }
  return true;
}

// The nearest other word of the hit's group marks, appended to the hit.
void AddGroupPartner(const TSyntaxMatchState& s, THitEntry& h, int32_t& partner) {
  const int32_t count = std::min<int32_t>(h.numWdHits, kMaxHitWords);
  for (int32_t k = 1; k <= count && partner == 0; ++k) {
    bool fromRelated = false;
    const int32_t p = FindGroupPartner(s, h.wdHits[static_cast<size_t>(k - 1)], fromRelated);
    if (p == 0) continue;
    partner = p;
    if (h.numWdHits >= kMaxHitWords) return;
    const size_t last = static_cast<size_t>(h.numWdHits);
    h.wdHits[last] = p;
    h.hitLevels[last] = h.hitLevels[last - 1];
    if (fromRelated) {
      h.nullHitIndex[last] = static_cast<int16_t>(p);
      h.nullCPos[last] = static_cast<int16_t>(p);
      h.nullTypes[last] = 'A';
    }
    ++h.numWdHits;
  }
}

struct TClauseContext {
  TSyntaxMatchState& s;
  int16_t kind;
  const TSyntaxModifierRec& c;
  int32_t partner = 0;
};

bool AcceptClauseHit(TClauseContext& x, bool fine, int32_t level, int32_t w, const THitEntry& h) {
  TSyntaxMatchState& s = x.s;
  bool ok = !x.c.fSameInnerNode || SameInnermostCoarseNode(s, h);
  if (ok && h.numWdHits >= 2) ok = HitInsideNode(s, x.kind, fine, level, w, h, *x.c.fDepthList);
  if (!ok && x.partner != 0 && (fine || h.numWdHits >= 2))
    ok = HitInsideNode(s, x.kind, fine, level, x.partner, h, *x.c.fDepthList);
  if (!ok) return false;
  const TSyntaxWdInfo* own = Record(s, w);
  const int32_t raised = fine || own == nullptr ? level - 1 : LevelFirstNode(*own, level) - 1;
  THitEntry copy = h;
  for (int32_t k = 0; k < std::min<int32_t>(copy.numWdHits, kMaxHitWords); ++k)
    copy.hitLevels[static_cast<size_t>(k)] = static_cast<int16_t>(raised);
  if (x.kind == 0 && x.c.fWithPartner && x.partner == 0) AddGroupPartner(s, copy, x.partner);
  s.fClauseHits.push_back(copy);
  return true;
}

// Each inner hit that begins at the word, tried at the fine levels of its
// window from the top down.
template <typename Holds>
bool MatchClauseFine(TClauseContext& x, int32_t position, Holds holds) {
  if (x.s.fReferenceHits == nullptr) return false;
  for (const THitEntry& h : *x.s.fReferenceHits) {
    if (h.numWdHits < 1 || h.wdHits[0] != position) continue;
    const TLevelWindow window = LevelWindow(x.s, x.kind, h, x.c.fDepth, true);
    for (int32_t level = window.top; level >= window.bottom && level >= 1; --level)
      if (holds(level, h)) AcceptClauseHit(x, true, level, position, h);
  }
  return !x.s.fClauseHits.empty();
}

// The coarse levels of the word whose first fine level lies in the window,
// deepest first, stopping above it.
template <typename Holds>
bool MatchClauseCoarse(TClauseContext& x, int32_t position, const TSyntaxWdInfo& word, Holds holds) {
  x.s.fCoarseWithClause = true;
  if (x.s.fReferenceHits == nullptr) return false;
  for (const THitEntry& h : *x.s.fReferenceHits) {
    if (h.numWdHits < 1 || h.wdHits[0] != position) continue;
    const TLevelWindow window = LevelWindow(x.s, x.kind, h, x.c.fDepth, false);
    for (int32_t i = LevelCount(word); i >= 1; --i) {
      const int32_t first = LevelFirstNode(word, i);
      if (first > window.top) continue;
      if (first < window.bottom) break;
      if (holds(i)) AcceptClauseHit(x, false, i, position, h);
    }
  }
  return !x.s.fClauseHits.empty();
}
}  // namespace

bool NodeBeginsAtWord(const TSyntaxMatchState& state, int32_t position, int32_t n) {
  const TSyntaxWdInfo* r = Record(state, position);
  return r != nullptr && NodeStartsAtWord(state, position, *r, n);
}

int32_t WordSyntaxValue(const TSyntaxWdInfo& word) {
  const int32_t n = NodeCount(word);
  if (n < 1) return 0;
  const char function = NodeFunction(word, n);
  return static_cast<unsigned char>(NodeLetter(word, n)) +
         (function != ' ' ? 1000 * static_cast<unsigned char>(function) : 0);
}

void TSyntaxMatchState::AddHit(int16_t levelLessOne, int32_t span) {
  // A word of many matching levels keeps its first hits rather than overrunning the tables.
  if (fSyntaxMatchCount >= kMaxSyntaxHits) return;
  fSyntaxMatchPos[static_cast<size_t>(fSyntaxMatchCount)] = levelLessOne;
  fSyntaxMatchNode[static_cast<size_t>(fSyntaxMatchCount)] = span;
  ++fSyntaxMatchCount;
}

void TSyntaxMatchState::Clear() {
  fSyntaxMatchCount = 0;
  fClauseHits.clear();
  fCoarseWithClause = false;
  fCoarseWithoutClause = false;
  fSyntaxLevel = 0;
}

void CollectNodeRanges(int32_t level, int32_t position, TScanLimits& ranges, bool searchBack, bool fine,
                       const TSyntaxMatchState& state) {
  ranges.clear();
  const TSyntaxWdInfo* w = Record(state, position);
  if (w == nullptr || level < 1) return;
  auto belongs = [&](const TSyntaxWdInfo& r) {
    if (fine) return SharesFineNode(r, *w, level);
    return LevelCount(r) >= level && LevelCount(*w) >= level && LevelNode(r, level) == LevelNode(*w, level);
  };
  int32_t start = position;
  if (searchBack) {
    while (start > 1) {
      const TSyntaxWdInfo* r = Record(state, start);
      if (r == nullptr || r->fSentenceStart) break;
      --start;
    }
    while (start < position) {
      const TSyntaxWdInfo* r = Record(state, start);
      if (r != nullptr && belongs(*r)) break;
      ++start;
    }
  }
  int32_t first = 0;
  for (int32_t k = start;; ++k) {
    const TSyntaxWdInfo* r = Record(state, k);
    const bool end = r == nullptr || (k > start && r->fSentenceStart);
    if (!end && belongs(*r)) {
      if (first == 0) first = k;
      continue;
    }
    if (first != 0) ranges.emplace_back(first, k - 1);
    first = 0;
    if (end) break;
  }
}

int32_t FindRangeOfWord(int32_t position, const TScanLimits& ranges, bool& inside) {
  int32_t index = 0;
  for (size_t k = 0; k < ranges.size() && ranges[k].first <= position; ++k) index = static_cast<int32_t>(k + 1);
  inside = index > 0 && position <= ranges[static_cast<size_t>(index - 1)].second;
  return index;
}

int32_t FindGroupPartner(const TSyntaxMatchState& state, int32_t position, bool& fromRelated) {
  fromRelated = false;
  const TSyntaxWdInfo* word = Record(state, position);
  if (word == nullptr) return 0;
  const char mark = GroupMark(state, position, *word);
  if (!IsGroupDigit(mark)) return 0;
  auto same = [&](int32_t k) {
    const TSyntaxWdInfo* r = Record(state, k);
    if (r == nullptr || GroupMark(state, k, *r) != mark) return false;
    fromRelated = NodeMark(*r, NodeCount(*r)) == ' ';
    return true;
  };
  if (!word->fSentenceStart) {
    for (int32_t k = position - 1; k >= 1; --k) {
      if (same(k)) return k;
      const TSyntaxWdInfo* r = Record(state, k);
      if (r == nullptr || r->fSentenceStart) break;
    }
  }
  for (int32_t k = position + 1;; ++k) {
    const TSyntaxWdInfo* r = Record(state, k);
    if (r == nullptr || r->fSentenceStart) break;
    if (same(k)) return k;
  }
  return 0;
}

bool MatchGenericSyntax(TSyntaxMatchState& state, int32_t position, const TSyntaxWdInfo& word, bool& special,
                        char& element, int16_t& level, const TSyntaxModifierRec& c) {
  switch (c.fElement) {
    case '0': {
      if (c.fLetter == '0') {
        std::array<TSyntaxWdInfo*, 3> related{};
        const int32_t count = RelatedRecords(state, position, related);
        const int32_t needed = c.fVariant == '1' ? 2 : c.fVariant == '2' ? 3 : 1;
        if (count < needed) return false;
        special = true;
        level = -1;
        element = '0';
        return true;
      }
      if (c.fLetter == 'A') {
        if (!IsGroupDigit(GroupMark(state, position, word))) return false;
        element = 'A';
        level = static_cast<int16_t>(position);
        return true;
      }
      if (c.fLetter == 'B') {
        for (int32_t n = 1; n <= NodeCount(word); ++n) {
          if (NodeMark(word, n) == '-') {
            element = 'B';
            level = static_cast<int16_t>(position);
            return true;
          }
        }
      }
      return false;
    }
    case 'L':
      if (state.fReferenceHits != nullptr) {
        TClauseContext x{state, 0, c};
        return MatchClauseCoarse(x, position, word, [&](int32_t i) { return LevelCodeHolds(word, i, c); });
      }
      for (int32_t i = 1; i <= LevelCount(word); ++i)
        if (LevelCodeHolds(word, i, c) && CoarseStartsAtWord(state, position, word, i)) RecordCoarse(state, position, word, i);
      state.fCoarseWithoutClause = true;
      return state.fSyntaxMatchCount > 0;
    case '_':
      if (state.fReferenceHits != nullptr) {
        TClauseContext x{state, 0, c};
        return MatchClauseFine(x, position, [&](int32_t n, const THitEntry& h) {
          bool fits = NumberedLetterFits(c.fLetter, NodeLetter(word, n));
          if (!fits && h.nullTypes[0] == '0' && h.nullHitIndex[0] < 0) {
            std::array<TSyntaxWdInfo*, 3> related{};
            const int32_t count = RelatedRecords(state, position, related);
            for (int32_t k = 0; k < count && !fits; ++k)
              fits = NumberedLetterFits(c.fLetter, NodeLetter(*related[static_cast<size_t>(k)], n));
          }
          if (fits && c.fLevel == 3) {
            TScanLimits ranges;
            CollectNodeRanges(n, position, ranges, true, true, state);
            fits = ranges.size() == 1;
          }
          return fits;
        });
      }
      for (int32_t n = 1; n <= NodeCount(word); ++n) {
        if (!NumberedLetterFits(c.fLetter, NodeLetter(word, n)) || NodeFlag(word, n) ||
            !NodeStartsAtWord(state, position, word, n))
          continue;
        if (c.fLevel == 2 || c.fLevel == 3) {
          TScanLimits ranges;
          CollectNodeRanges(n, position, ranges, true, true, state);
          if (c.fLevel == 3 && ranges.size() != 1) continue;
          if (c.fLevel == 2 &&
              std::none_of(ranges.begin(), ranges.end(), [position](const auto& r) { return r.first == position; }))
            continue;
        }
        RecordFine(state, position, word, n);
      }
      return state.fSyntaxMatchCount > 0;
    case ' ':
      return false;
    default: {
      if (special) {
        std::array<TSyntaxWdInfo*, 3> related{};
        const int32_t count = RelatedRecords(state, position, related);
        for (int32_t k = 0; k < count; ++k) {
          if (NodeLetter(*related[static_cast<size_t>(k)], NodeCount(*related[static_cast<size_t>(k)])) == c.fElement) {
            level = static_cast<int16_t>(k + 1);
            return true;
          }
        }
        return false;
      }
      const int32_t n = NodeCount(word);
      if (n < 1 || NodeLetter(word, n) != c.fElement) return false;
      if (c.fVariant == '1' && NodeFlag(word, n)) return false;
      if (c.fVariant == '2' && !NodeFlag(word, n)) return false;
      state.fSyntaxLevel = static_cast<int16_t>(c.fElement == 'E' || c.fElement == 'F' ? n - 1 : n);
      return true;
    }
  }
}

bool MatchPhraseSyntax(TSyntaxMatchState& state, int32_t position, const TSyntaxWdInfo& word,
                       const TSyntaxModifierRec& c) {
  switch (c.fClass) {
    case ' ':
      return PhraseElementHolds(word, NodeCount(word), c);
    case 'P':
    case 'S':
      if (state.fReferenceHits != nullptr) {
        TClauseContext x{state, 3, c};
        return MatchClauseFine(x, position, [&](int32_t n, const THitEntry&) {
          return c.fClass == 'P' ? PhraseElementHolds(word, n, c) : SubphraseHolds(word, n, c);
        });
      }
      for (int32_t n = 1; n <= NodeCount(word); ++n) {
        const bool holds = c.fClass == 'P' ? PhraseElementHolds(word, n, c) : SubphraseHolds(word, n, c);
        if (holds && NodeStartsAtWord(state, position, word, n)) RecordFine(state, position, word, n);
      }
      return state.fSyntaxMatchCount > 0;
    case 'L':
    case 'N':
      if (state.fReferenceHits != nullptr) {
        TClauseContext x{state, 3, c};
        return MatchClauseCoarse(x, position, word, [&](int32_t i) { return PhraseLevelHolds(word, i, c); });
      }
      for (int32_t i = 1; i <= LevelCount(word); ++i)
        if (PhraseLevelHolds(word, i, c) && CoarseStartsAtWord(state, position, word, i)) RecordCoarse(state, position, word, i);
      state.fCoarseWithoutClause = true;
      return state.fSyntaxMatchCount > 0;
    default:
      return false;
  }
}

bool MatchElementSyntax(TSyntaxMatchState& state, int32_t position, const TSyntaxWdInfo& word,
                        const TSyntaxModifierRec& condition) {
  const TAFSyntaxModifierRec& c = *condition.fElementRec;
  // The word's own record first, then those of the other words of its element.
  std::vector<std::pair<int32_t, const TSyntaxWdInfo*>> tested = {{position, &word}};
  if (const auto* a = dynamic_cast<const TAFWdInfo*>(&word); a != nullptr && a->fLinkedWords != nullptr) {
    for (int32_t k = 1; k <= a->fLinkedWords->Count(); ++k) {
      const int32_t p = a->fLinkedWords->Get(k);
      if (const TSyntaxWdInfo* r = Record(state, p); r != nullptr && p != position) tested.emplace_back(p, r);
    }
  }
  switch (c.fKind) {
    case 'L':
    case 'P':
    case 'S':
      if (state.fReferenceHits != nullptr) {
        TClauseContext x{state, 4, condition};
        return MatchClauseFine(x, position, [&](int32_t n, const THitEntry&) {
          return std::any_of(tested.begin(), tested.end(),
                             [&](const auto& t) { return ElementLevelHolds(*t.second, n, c); });
        });
      }
      for (const auto& [p, r] : tested)
        for (int32_t n = 1; n <= NodeCount(word); ++n)
          if (ElementLevelHolds(*r, n, c) && NodeStartsAtWord(state, position, word, n)) RecordFine(state, position, word, n);
      return state.fSyntaxMatchCount > 0;
    case 'D':
    case 'R':
      if (state.fReferenceHits != nullptr) {
        TClauseContext x{state, 4, condition};
        return MatchClauseCoarse(x, position, word, [&](int32_t i) {
          return std::any_of(tested.begin(), tested.end(),
                             [&](const auto& t) { return ElementCoarseHolds(*t.second, i, c); });
        });
      }
      for (const auto& [p, r] : tested)
        for (int32_t i = 1; i <= LevelCount(word); ++i)
          if (ElementCoarseHolds(*r, i, c) && CoarseStartsAtWord(state, p, *r, i)) RecordCoarse(state, p, *r, i);
      state.fCoarseWithoutClause = true;
      return state.fSyntaxMatchCount > 0;
    case 'T':
      return WordHolds(word, c);
    case 'W':
      return OwnConstituentHolds(word, c);
    default:
      return false;
  }
}

bool MatchSyntaxCondition(TSyntaxMatchState& state, int16_t kind, const TWdGroup& group, bool negated,
                          int32_t position, bool& special, char& element, int16_t& level) {
  const TSyntaxWdInfo* word = Record(state, position);
  bool matched = false;
  if (word != nullptr) {
    TSyntaxModifierRec record;
    const int32_t count = std::min<int32_t>(SyntaxItemCount(group), kMaxSyntaxItems);
    // Every item is tried: each may add syntax hits.
    for (int32_t n = 1; n <= count; ++n) {
      const TOperatorRec* item = SyntaxItem(group, n);
      if (item == nullptr) continue;
      record.Reset();
      DecodeSyntaxCode(kind, *item, record);
      bool one = false;
      switch (kind) {
        case 0: one = MatchGenericSyntax(state, position, *word, special, element, level, record); break;
        case 3: one = MatchPhraseSyntax(state, position, *word, record); break;
        case 4: one = MatchElementSyntax(state, position, *word, record); break;
        default: break;
      }
      matched = matched || one;
    }
  }
  return negated ? !matched : matched;
}
