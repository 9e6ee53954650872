#include "search/word_hit.h"

#include <cstdio>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"

namespace {

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }
std::u16string Num(int64_t n) { return Ascii(std::to_string(n)); }

std::u16string Hex8(const void* p) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(p) & 0xffffffffu));
  return Ascii(buf);
}

// Value offsets (1-based within an entry) of the per-word fields.
constexpr int32_t kWdHitsAt = 5;
constexpr int32_t kSyntaxWdsAt = 20;
constexpr int32_t kLevelsAt = 35;
constexpr int32_t kNullIndexAt = 50;
constexpr int32_t kNullCPosAt = 65;
constexpr int32_t kNullTypesAt = 80;

}  // namespace

void ClearHitEntry(THitEntry& entry) { entry = THitEntry(); }

TUStrArray* THitIndexValuesArray::GetFieldNames() const {
  auto* names = new TUStrArray();
  for (const char16_t* n : {u"hitPos", u"absHitPos", u"deltaHit", u"numWdHits"}) names->Add(n);
  for (const char16_t* n : {u"wdHits", u"nSyntaxWds", u"hitLevels", u"nullHitIndex", u"nullCPos", u"nullTypes"})
    for (int32_t k = 0; k < kMaxHitWords; ++k) names->Add(n);
  return names;
}

THitIndexObjectsArray::~THitIndexObjectsArray() { FreeNested(); }

void THitIndexObjectsArray::FreeNested() {
  for (int32_t i = 1; i <= Count(); ++i) {
    if ((i - 1) % kHitObjectsPerEntry == 0) continue;
    TObj* obj = Get(i);
    if (obj != nullptr) {
      Put(nullptr, i);
      delete obj;
    }
  }
}

THitIndexArray::THitIndexArray(int32_t growEntries)
    : fValues(static_cast<uint32_t>(growEntries * kHitValuesPerEntry)),
      fObjects(static_cast<uint32_t>(growEntries * kHitObjectsPerEntry)) {}

THitIndexArray::~THitIndexArray() = default;

void THitIndexArray::GetEntry(int32_t n, THitEntry& entry) const {
  ClearHitEntry(entry);
  if (n < 1 || n > GetCount()) return;
  const int32_t v = (n - 1) * kHitValuesPerEntry;
  const int32_t o = (n - 1) * kHitObjectsPerEntry;
  entry.fromWdSequence = reinterpret_cast<TWdSequence*>(fObjects.Get(o + 1));
  entry.hitPos = fValues.Get(v + 1);
  entry.absHitPos = fValues.Get(v + 2);
  entry.deltaHit = fValues.Get(v + 3);
  entry.numWdHits = fValues.Get(v + 4);
  for (int32_t k = 0; k < kMaxHitWords; ++k) {
    entry.wdHits[k] = fValues.Get(v + kWdHitsAt + k);
    entry.nSyntaxWds[k] = fValues.Get(v + kSyntaxWdsAt + k);
    entry.hitLevels[k] = static_cast<int16_t>(fValues.Get(v + kLevelsAt + k));
    entry.nullHitIndex[k] = static_cast<int16_t>(fValues.Get(v + kNullIndexAt + k));
    entry.nullCPos[k] = static_cast<int16_t>(fValues.Get(v + kNullCPosAt + k));
    entry.nullTypes[k] = static_cast<char>(fValues.Get(v + kNullTypesAt + k));
    entry.localHits[k] = static_cast<TWordHit*>(fObjects.Get(o + 2 + k));
  }
}

void THitIndexArray::PutEntry(const THitEntry& entry, int32_t n) {
  if (n < 1) return;
  const int32_t v = (n - 1) * kHitValuesPerEntry;
  const int32_t o = (n - 1) * kHitObjectsPerEntry;
  // Entries between the count and n stay empty.
  while (GetCount() < n - 1) {
    THitEntry empty;
    PutEntry(empty, GetCount() + 1);
  }
  fValues.Put(entry.hitPos, v + 1);
  fValues.Put(entry.absHitPos, v + 2);
  fValues.Put(entry.deltaHit, v + 3);
  fValues.Put(entry.numWdHits, v + 4);
  for (int32_t k = 0; k < kMaxHitWords; ++k) {
    fValues.Put(entry.wdHits[k], v + kWdHitsAt + k);
    fValues.Put(entry.nSyntaxWds[k], v + kSyntaxWdsAt + k);
    fValues.Put(entry.hitLevels[k], v + kLevelsAt + k);
    fValues.Put(entry.nullHitIndex[k], v + kNullIndexAt + k);
    fValues.Put(entry.nullCPos[k], v + kNullCPosAt + k);
    fValues.Put(static_cast<uint8_t>(entry.nullTypes[k]), v + kNullTypesAt + k);
  }
  fObjects.Put(reinterpret_cast<TObj*>(entry.fromWdSequence), o + 1);
  for (int32_t k = 0; k < kMaxHitWords; ++k) fObjects.Put(entry.localHits[k], o + 2 + k);
}

void THitIndexArray::InsertEntry(const THitEntry& entry, int32_t n) {
  const int32_t count = GetCount();
  if (n > count) {
    PutEntry(entry, n);
    return;
  }
  if (n < 1) n = 1;
  for (int32_t i = 0; i < kHitValuesPerEntry; ++i) fValues.Insert(0, (n - 1) * kHitValuesPerEntry + 1);
  for (int32_t i = 0; i < kHitObjectsPerEntry; ++i) fObjects.Insert(nullptr, (n - 1) * kHitObjectsPerEntry + 1);
  PutEntry(entry, n);
}

void THitIndexArray::DeleteEntry(int32_t n) {
  if (n < 1 || n > GetCount()) return;
  fValues.DeleteRange((n - 1) * kHitValuesPerEntry + 1, kHitValuesPerEntry);
  fObjects.DeleteRange((n - 1) * kHitObjectsPerEntry + 1, kHitObjectsPerEntry);
}

void THitIndexArray::FreeEntryLocalHits(int32_t n) {
  if (n < 1 || n > GetCount()) return;
  const int32_t o = (n - 1) * kHitObjectsPerEntry;
  for (int32_t k = 0; k < kMaxHitWords; ++k) {
    TObj* obj = fObjects.Get(o + 2 + k);
    fObjects.Put(nullptr, o + 2 + k);
    delete obj;
  }
}

void THitIndexArray::GetLocalHits(int32_t n, std::array<TWordHit*, kMaxHitWords>& hits) const {
  const int32_t o = (n - 1) * kHitObjectsPerEntry;
  for (int32_t k = 0; k < kMaxHitWords; ++k)
    hits[k] = n >= 1 && n <= GetCount() ? static_cast<TWordHit*>(fObjects.Get(o + 2 + k)) : nullptr;
}

void THitIndexArray::PutLocalHits(int32_t n, const std::array<TWordHit*, kMaxHitWords>& hits) {
  if (n < 1 || n > GetCount()) return;
  const int32_t o = (n - 1) * kHitObjectsPerEntry;
  for (int32_t k = 0; k < kMaxHitWords; ++k) fObjects.Put(hits[k], o + 2 + k);
}

void THitIndexArray::CopyFrom(const THitIndexArray& source, int32_t count) {
  count = std::min(count, source.GetCount());
  fValues.Truncate(0);
  fObjects.Truncate(0);
  if (count <= 0) return;
  fValues.CopyRange(source.fValues, 0, count * kHitValuesPerEntry, 0);
  for (int32_t i = 1; i <= count * kHitObjectsPerEntry; ++i) fObjects.Add(source.fObjects.Get(i));
}

void THitIndexArray::ResetAll() {
  fValues.Truncate(0);
  fObjects.Truncate(0);
}

void THitIndexArray::FreeLocalHits() { fObjects.FreeNested(); }

TWdSequence* THitIndexArray::GetTerm(int32_t n) const {
  if (n < 1 || n > GetCount()) return nullptr;
  return reinterpret_cast<TWdSequence*>(fObjects.Get((n - 1) * kHitObjectsPerEntry + 1));
}

char THitIndexArray::GetNullType(int32_t k, int32_t n) const {
  if (n < 1 || n > GetCount()) return ' ';
  return static_cast<char>(fValues.Get((n - 1) * kHitValuesPerEntry + kNullTypesAt + k - 1));
}

TWordHit* THitIndexArray::GetLocalHit(int32_t k, int32_t n) const {
  if (n < 1 || n > GetCount() || k < 1 || k > kMaxHitWords) return nullptr;
  return static_cast<TWordHit*>(fObjects.Get((n - 1) * kHitObjectsPerEntry + 1 + k));
}

std::u16string THitIndexArray::ToUString(const std::u16string& prefix) const {
  std::u16string s = TObj::ToUString(prefix);
  const std::u16string q = u"\r" + prefix + u"\t";
  s += q + u"Array size: " + Num(GetCount());
  for (int32_t n = 1; n <= GetCount(); ++n) {
    THitEntry e;
    GetEntry(n, e);
    if (e.fromWdSequence == nullptr) break;
    s += u"\r" + q + u"Hit Index: " + Num(n);
    s += q + u"\tfromWdSequence: 0x" + Hex8(e.fromWdSequence);
    s += q + u"\thitPos: " + Num(e.hitPos) + u"    absHitPos: " + Num(e.absHitPos);
    s += q + u"\tdeltaHit: " + Num(e.deltaHit) + u"    numWdHits: " + Num(e.numWdHits);
    for (int32_t k = 1; k <= e.numWdHits && k <= kMaxHitWords; ++k) {
      const int32_t i = k - 1;
      s += u"\r" + q + u"\tWord " + Num(k) + u": ";
      s += q + u"\t\twdHits: " + Num(e.wdHits[i]) + u"    nSyntaxWds: " + Num(e.nSyntaxWds[i]);
      s += q + u"\t\tlocalHits: 0x" + Hex8(e.localHits[i]);
      if (e.localHits[i] != nullptr) s += u"  localHits nHits: " + Num(e.localHits[i]->fNumHits);
      s += q + u"\t\thitLevels: " + Num(e.hitLevels[i]) + u"    nullHitIndex: " + Num(e.nullHitIndex[i]);
      s += q + u"\t\tnullCPos: " + Num(e.nullCPos[i]) + u"    nullTypes: \"" +
           std::u16string(1, MacRomanToUnichar(static_cast<uint8_t>(e.nullTypes[i]))) + u"\"";
    }
  }
  return s;
}

// ---- TWordHit ---------------------------------------------------------------------

TWordHit::TWordHit() : fHitIndex(std::make_unique<THitIndexArray>(20)) {}

TWordHit::~TWordHit() = default;

void TWordHit::Clear() {
  fHitIndex->FreeLocalHits();
  fHitIndex->ResetAll();
  fNumHits = 0;
  fWholeVerse = false;
}

void TWordHit::SetWholeVerse() {
  Clear();
  fNumHits = 1;
  fWholeVerse = true;
}

void TWordHit::DeepenLocalHits(int32_t n) {
  std::array<TWordHit*, kMaxHitWords> hits{};
  fHitIndex->GetLocalHits(n, hits);
  bool any = false;
  for (TWordHit*& h : hits) {
    if (h == nullptr) continue;
    h = CloneWordHit(*h);
    any = true;
  }
  if (any) fHitIndex->PutLocalHits(n, hits);
}

void TWordHit::CopyTo(TWordHit& target) const {
  if (&target == this) return;
  target.Clear();
  target.fNumHits = fNumHits;
  target.fWholeVerse = fWholeVerse;
  target.fHitIndex->CopyFrom(*fHitIndex, fHitIndex->GetCount());
  for (int32_t n = 1; n <= target.fHitIndex->GetCount(); ++n) target.DeepenLocalHits(n);
}

void TWordHit::AppendEntry(const THitEntry& entry) {
  THitEntry copy = entry;
  for (TWordHit*& h : copy.localHits)
    if (h != nullptr) h = CloneWordHit(*h);
  ++fNumHits;
  fHitIndex->PutEntry(copy, fHitIndex->GetCount() + 1);
}

namespace {

bool SameWords(const THitEntry& a, const THitEntry& b);

bool NestedMatch(const TWordHit* a, const TWordHit* b) {
  if (a == nullptr || b == nullptr) return a == b;
  if (a->fNumHits != b->fNumHits) return false;
  for (int32_t i = 1; i <= a->fHitIndex->GetCount(); ++i) {
    THitEntry ea;
    a->fHitIndex->GetEntry(i, ea);
    if (!b->AllOthersMatch(ea, 0)) return false;
  }
  return true;
}

bool SameWords(const THitEntry& a, const THitEntry& b) {
  if (a.numWdHits != b.numWdHits) return false;
  for (int32_t k = 0; k < a.numWdHits && k < kMaxHitWords; ++k) {
    if (a.wdHits[k] != b.wdHits[k] || a.nSyntaxWds[k] != b.nSyntaxWds[k] || a.nullTypes[k] != b.nullTypes[k])
      return false;
    if (!NestedMatch(a.localHits[k], b.localHits[k])) return false;
  }
  return true;
}

}  // namespace

bool TWordHit::AllOthersMatch(const THitEntry& entry, int32_t skip) const {
  for (int32_t i = 1; i <= fHitIndex->GetCount(); ++i) {
    if (i == skip) continue;
    THitEntry other;
    fHitIndex->GetEntry(i, other);
    if (!SameWords(entry, other)) return false;
  }
  return true;
}

TWordHit* CloneWordHit(const TWordHit& source) {
  auto* copy = new TWordHit();
  source.CopyTo(*copy);
  return copy;
}
