#include "modules/text/words/syntax_word_info.h"

#include <algorithm>

namespace {

template <typename T, size_t N>
void FillFrom(std::array<T, N>& a, int32_t from, T value) {
  for (int32_t i = std::max(from, 1); i <= static_cast<int32_t>(N); ++i) a[static_cast<size_t>(i - 1)] = value;
}

template <typename T, size_t N>
bool SameFirst(const std::array<T, N>& a, const std::array<T, N>& b, int32_t k) {
  k = std::clamp(k, 0, static_cast<int32_t>(N));
  return std::equal(a.begin(), a.begin() + k, b.begin());
}

bool IsTagDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// ---- base ----

TSyntaxWdInfo::TSyntaxWdInfo() {
  fLevelKinds.fill(' ');
  fLevelParents.fill(' ');
}

TSyntaxWdInfo::~TSyntaxWdInfo() = default;

void TSyntaxWdInfo::Assign(const TSyntaxWdInfo& other, bool withFlag) {
  fL = other.fL;
  fD = other.fD;
  fLevelKinds = other.fLevelKinds;
  fLevelParents = other.fLevelParents;
  fLevelNumbers = other.fLevelNumbers;
  fLevelDepths = other.fLevelDepths;
  if (withFlag) fSentenceStart = other.fSentenceStart;
}

void TSyntaxWdInfo::ClearLevelsFrom(int32_t from) {
  FillFrom(fLevelKinds, from, ' ');
  FillFrom(fLevelParents, from, ' ');
  FillFrom(fLevelNumbers, from, int16_t{0});
  FillFrom(fLevelDepths, from, int16_t{0});
}

void TSyntaxWdInfo::ClearBeyond(int32_t depth) {
  if (fL < 0) {
    fL = 0;
    return;
  }
  if (LevelKind(fL + 1) != ' ') ClearLevelsFrom(fL + 1);
}

bool TSyntaxWdInfo::SameLevels(int32_t k, const TSyntaxWdInfo& other) const {
  return SameFirst(fLevelKinds, other.fLevelKinds, k) && SameFirst(fLevelParents, other.fLevelParents, k) &&
         SameFirst(fLevelNumbers, other.fLevelNumbers, k) && SameFirst(fLevelDepths, other.fLevelDepths, k);
}

bool TSyntaxWdInfo::SameUpTo(int32_t depth, const TSyntaxWdInfo& other) const {
  const int32_t k = LevelsAtDepth(depth);
  return fAlternative == other.fAlternative && other.fL >= k && other.fD >= depth && SameLevels(k, other);
}

void TSyntaxWdInfo::Reset() {
  fL = 0;
  fD = 0;
  fSentenceStart = false;
  fAlternative = false;
  ClearBeyond(0);
}

int32_t TSyntaxWdInfo::LevelsAtDepth(int32_t depth) const {
  if (depth <= 0) return 1;
  int32_t k = 0;
  while (k < std::min<int32_t>(fL, kSyntaxLevels) && fLevelDepths[static_cast<size_t>(k)] <= depth) ++k;
  return k;
}

// ---- first dialect ----

TTellwickWdInfo::TTellwickWdInfo() {
  fLevelLabels.fill(' ');
  fBracketLabels.fill(' ');
  fContinuedMarks.fill(' ');
  fDepthMarks.fill(' ');
}

void TTellwickWdInfo::Assign(const TSyntaxWdInfo& other, bool withFlag) {
  TSyntaxWdInfo::Assign(other, withFlag);
  if (const auto* o = dynamic_cast<const TTellwickWdInfo*>(&other)) {
    fLevelLabels = o->fLevelLabels;
    fBracketLabels = o->fBracketLabels;
    fContinuedMarks = o->fContinuedMarks;
    fBracketNumbers = o->fBracketNumbers;
  }
}

void TTellwickWdInfo::ClearBeyond(int32_t depth) {
  TSyntaxWdInfo::ClearBeyond(depth);
  FillFrom(fLevelLabels, std::max<int32_t>(fL, 0) + 1, ' ');
  if (depth < 0) {
    fD = 0;
    return;
  }
  if (GetDepthLabel(depth + 1) != ' ') {
    FillFrom(fBracketLabels, depth + 1, ' ');
    FillFrom(fContinuedMarks, depth + 1, ' ');
    FillFrom(fDepthMarks, depth + 1, ' ');
    FillFrom(fBracketNumbers, depth + 1, int16_t{0});
  }
}

bool TTellwickWdInfo::SameUpTo(int32_t depth, const TSyntaxWdInfo& other) const {
  const auto* o = dynamic_cast<const TTellwickWdInfo*>(&other);
  if (o == nullptr || !TSyntaxWdInfo::SameUpTo(depth, other)) return false;
  const int32_t k = LevelsAtDepth(depth);
  return SameFirst(fLevelLabels, o->fLevelLabels, k) && SameFirst(fBracketLabels, o->fBracketLabels, depth) &&
         SameFirst(fContinuedMarks, o->fContinuedMarks, depth) && SameFirst(fDepthMarks, o->fDepthMarks, depth) &&
         SameFirst(fBracketNumbers, o->fBracketNumbers, depth);
}

// ---- second dialect ----

TETCBCWdInfo::TETCBCWdInfo() {
  fLevelLabels.fill(' ');
  fLevelCodes.fill(' ');
  fBracketLabels.fill(' ');
  fBracketSubLabels.fill(' ');
}

void TETCBCWdInfo::Assign(const TSyntaxWdInfo& other, bool withFlag) {
  TSyntaxWdInfo::Assign(other, withFlag);
  if (const auto* o = dynamic_cast<const TETCBCWdInfo*>(&other)) {
    fLevelLabels = o->fLevelLabels;
    fLevelCodes = o->fLevelCodes;
    fCodeNumbers = o->fCodeNumbers;
    fBracketLabels = o->fBracketLabels;
    fBracketSubLabels = o->fBracketSubLabels;
    fBracketNumbers = o->fBracketNumbers;
  }
}

void TETCBCWdInfo::ClearBeyond(int32_t depth) {
  TSyntaxWdInfo::ClearBeyond(depth);
  const int32_t from = std::max<int32_t>(fL, 0) + 1;
  FillFrom(fLevelLabels, from, ' ');
  FillFrom(fLevelCodes, from, ' ');
  FillFrom(fCodeNumbers, from, int16_t{0});
  if (depth < 0) {
    fD = 0;
    return;
  }
  if (GetDepthLabel(depth + 1) != ' ') {
    FillFrom(fBracketLabels, depth + 1, ' ');
    FillFrom(fBracketSubLabels, depth + 1, ' ');
    FillFrom(fBracketNumbers, depth + 1, int16_t{0});
  }
}

bool TETCBCWdInfo::SameUpTo(int32_t depth, const TSyntaxWdInfo& other) const {
  const auto* o = dynamic_cast<const TETCBCWdInfo*>(&other);
  if (o == nullptr || !TSyntaxWdInfo::SameUpTo(depth, other)) return false;
  const int32_t k = LevelsAtDepth(depth);
  return SameFirst(fLevelLabels, o->fLevelLabels, k) && SameFirst(fLevelCodes, o->fLevelCodes, k) &&
         SameFirst(fCodeNumbers, o->fCodeNumbers, k) && SameFirst(fBracketLabels, o->fBracketLabels, depth) &&
         SameFirst(fBracketSubLabels, o->fBracketSubLabels, depth) &&
         SameFirst(fBracketNumbers, o->fBracketNumbers, depth);
}

// ---- third dialect ----

TAFWdInfo::TAFWdInfo() {
  fElementKinds.fill(' ');
  fElementTypes.fill(' ');
  fSecondTypes.fill(' ');
  for (auto& letters : fCodeLetters) letters.fill(' ');
  fEndMarks.fill(' ');
  fTextChars.fill(' ');
}

TAFWdInfo::~TAFWdInfo() = default;

void TAFWdInfo::Assign(const TSyntaxWdInfo& other, bool withFlag) {
  TSyntaxWdInfo::Assign(other, withFlag);
  if (const auto* o = dynamic_cast<const TAFWdInfo*>(&other)) {
    fElementKinds = o->fElementKinds;
    fElementTypes = o->fElementTypes;
    fSecondTypes = o->fSecondTypes;
    fElementNumbers = o->fElementNumbers;
    fCodeLetters = o->fCodeLetters;
    fEndMarks = o->fEndMarks;
  }
}

void TAFWdInfo::ClearBeyond(int32_t depth) {
  TSyntaxWdInfo::ClearBeyond(depth);
  if (depth <= 0) {
    fMarks.clear();
    fMarkDepths.clear();
    fLinkedWords.reset();
    fTextCode.clear();
    fTextChars.fill(' ');
  }
  if (depth < 0) {
    fD = 0;
    return;
  }
  if (GetDepthLabel(depth + 1) != ' ') {
    FillFrom(fElementKinds, depth + 1, ' ');
    FillFrom(fElementTypes, depth + 1, ' ');
    FillFrom(fSecondTypes, depth + 1, ' ');
    FillFrom(fElementNumbers, depth + 1, int16_t{0});
    for (auto& letters : fCodeLetters) FillFrom(letters, depth + 1, ' ');
    FillFrom(fEndMarks, depth + 1, ' ');
  }
}

bool TAFWdInfo::SameUpTo(int32_t depth, const TSyntaxWdInfo& other) const {
  const auto* o = dynamic_cast<const TAFWdInfo*>(&other);
  if (o == nullptr || !TSyntaxWdInfo::SameUpTo(depth, other)) return false;
  bool same = SameFirst(fElementKinds, o->fElementKinds, depth) && SameFirst(fElementTypes, o->fElementTypes, depth) &&
              SameFirst(fSecondTypes, o->fSecondTypes, depth) &&
              SameFirst(fElementNumbers, o->fElementNumbers, depth) && SameFirst(fEndMarks, o->fEndMarks, depth);
  for (size_t i = 0; same && i < fCodeLetters.size(); ++i) same = SameFirst(fCodeLetters[i], o->fCodeLetters[i], depth);
  return same;
}

void TAFWdInfo::ShiftLinks(int32_t n) {
  if (fLinkedWords == nullptr) return;
  for (int32_t i = 1; i <= fLinkedWords->Count(); ++i) fLinkedWords->Put(fLinkedWords->Get(i) - n, i);
}

// ---- word arrays ----

TSyntaxArray::TSyntaxArray() = default;

TSyntaxArray::~TSyntaxArray() {
  if (fAltObjects != nullptr)
    for (int32_t i = 1; i <= fAltObjects->Count(); ++i) delete fAltObjects->GetItem(i);
}

void TSyntaxArray::Clear() {
  for (int32_t i = 1; i <= Count(); ++i) delete GetItem(i);
  TObjectArray::Clear();
  if (fAltObjects != nullptr)
    for (int32_t i = 1; i <= fAltObjects->Count(); ++i) delete fAltObjects->GetItem(i);
  fAltObjects.reset();
  fAltWords.reset();
}

void TSyntaxArray::AddAlternative(TSyntaxWdInfo* alternative) {
  if (fAltObjects == nullptr) {
    fAltObjects = std::make_unique<TObjectArray>();
    fAltWords = std::make_unique<TLongIntArray>();
  }
  fAltObjects->AddItem(alternative);
  fAltWords->Add(Count());
}

void TSyntaxArray::GetAlternatives(int32_t n, int32_t& count, std::array<TSyntaxWdInfo*, 3>& objects) const {
  count = 0;
  objects.fill(nullptr);
  if (fAltWords == nullptr) return;
  for (int32_t i = 1; i <= fAltWords->Count() && count < 3; ++i)
    if (fAltWords->Get(i) == n) objects[static_cast<size_t>(count++)] = static_cast<TSyntaxWdInfo*>(fAltObjects->GetItem(i));
}

bool ReadSyntaxNumber(int32_t& j, const std::string& s, int32_t& n) {
  n = 0;
  const int32_t size = static_cast<int32_t>(s.size());
  const bool result = j >= 2 && j - 1 <= size && s[static_cast<size_t>(j - 2)] != ' ';
  int32_t last = 0, secondLast = 0;
  if (j >= 1 && j <= size && IsTagDigit(s[static_cast<size_t>(j - 1)])) {
    last = s[static_cast<size_t>(j - 1)] - '0';
    while (j < size && IsTagDigit(s[static_cast<size_t>(j)])) {
      secondLast = last;
      last = s[static_cast<size_t>(j)] - '0';
      ++j;
    }
  }
  if (result) n = 100 + 10 * secondLast + last;
  return result;
}

void TSyntaxArray::TrimLeadingWords(int32_t n) {
  n = std::min(n, Count());
  if (n <= 0) return;
  for (int32_t i = 1; i <= n; ++i) delete GetItem(i);
  DeleteItems(1, n);
  for (int32_t i = 1; i <= Count(); ++i) Get(i)->ShiftLinks(n);
  if (fAltWords == nullptr) return;
  for (int32_t i = fAltWords->Count(); i >= 1; --i) {
    if (fAltWords->Get(i) <= n) {
      delete fAltObjects->GetItem(i);
      fAltObjects->DeleteItem(i);
      fAltWords->DeleteItem(i);
    } else {
      fAltWords->Put(fAltWords->Get(i) - n, i);
    }
  }
}
