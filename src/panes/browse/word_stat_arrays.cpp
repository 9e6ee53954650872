#include "panes/browse/word_stat_arrays.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/string_arrays.h"

namespace {

// Record n of `size` values starts at value size * (n - 1) + 1.
int64_t RecordStart(int32_t size, int32_t n) { return static_cast<int64_t>(size) * (n - 1) + 1; }

void ReadRecord(const TLongIntArray& a, int32_t size, int32_t n, int32_t* values) {
  int64_t first = RecordStart(size, n);
  for (int32_t k = 0; k < size; ++k) {
    int64_t pos = first + k;
    values[k] = n >= 1 && pos <= INT32_MAX ? a.GetItem(static_cast<int32_t>(pos)) : 0;
  }
}

void WriteRecord(TLongIntArray& a, int32_t size, int32_t n, const int32_t* values) {
  int64_t first = RecordStart(size, n);
  if (n < 1 || first + size - 1 > INT32_MAX) return;
  a.PutItems(std::vector<int32_t>(values, values + size), static_cast<int32_t>(first));
}

void AppendRecord(TLongIntArray& a, int32_t size, const int32_t* values) {
  WriteRecord(a, size, a.Count() / size + 1, values);
}

void InsertRecordAt(TLongIntArray& a, int32_t size, int32_t n, const int32_t* values) {
  int32_t records = a.Count() / size;
  if (n < 1) return;
  if (n <= records) {
    int32_t from = size * (n - 1);
    a.CopyRange(a, from, a.Count() - from, from + size);
  }
  WriteRecord(a, size, n, values);
}

void CopyRecordRange(TLongIntArray& dest, const TLongIntArray& source, int32_t size, int32_t sourceOffset,
                     int32_t count, int32_t destOffset) {
  if (count <= 0 || sourceOffset < 0 || destOffset < 0) return;
  int64_t s = static_cast<int64_t>(sourceOffset) * size, c = static_cast<int64_t>(count) * size,
          d = static_cast<int64_t>(destOffset) * size;
  if (s + c > INT32_MAX || d + c > INT32_MAX) return;
  // Only what the source holds; the rest of the range stays as it is.
  c = std::min<int64_t>(c, std::max<int64_t>(0, source.Count() - s));
  if (c > 0) dest.CopyRange(source, static_cast<int32_t>(s), static_cast<int32_t>(c), static_cast<int32_t>(d));
}

TUStrArray* NamesArray(std::initializer_list<const char16_t*> names) {
  auto* list = new TUStrArray(static_cast<uint32_t>(names.size()));
  for (const char16_t* n : names) list->Add(n);
  return list;
}

}  // namespace

// ---- flat arrays ----

TSingleStatArray::TSingleStatArray(uint32_t growByRecords) : TLongIntArray((growByRecords == 0 ? 8 : growByRecords) * kSize) {}

TUStrArray* TSingleStatArray::GetFieldNames() const {
  return NamesArray({u"Word", u"Lex", u"Tag", u"Tag2", u"Lex2", u"Syntax", u"numVariants", u"numPhraseWds",
                     u"syntaxLength", u"resultNum", u"numHits", u"numPairedWds", u"nullHitChar"});
}

void TSingleStatArray::AddRecord(const int32_t* values) { AppendRecord(*this, kSize, values); }
void TSingleStatArray::PutRecord(const int32_t* values, int32_t n) { WriteRecord(*this, kSize, n, values); }
void TSingleStatArray::GetRecord(int32_t n, int32_t* values) const { ReadRecord(*this, kSize, n, values); }

void TSingleStatArray::DeleteRecord(int32_t n) {
  if (n < 1 || n > GetCount()) return;
  DeleteItems(kSize * (n - 1) + 1, kSize);
}

void TSingleStatArray::CopyRecords(const TSingleStatArray& source, int32_t sourceOffset, int32_t count,
                                   int32_t destOffset) {
  CopyRecordRange(*this, source, kSize, sourceOffset, count, destOffset);
}

int32_t TSingleStatArray::GetValue(int32_t column, int32_t n) const {
  if (n < 1 || column < 1 || column > kSize || RecordStart(kSize, n) > INT32_MAX) return 0;
  return GetItem(kSize * (n - 1) + column);
}

void TSingleStatArray::SetValue(int32_t value, int32_t column, int32_t n) {
  if (n < 1 || column < 1 || column > kSize || RecordStart(kSize, n) + kSize > INT32_MAX) return;
  // The character column holds a byte.
  if (column == kNullHitChar) value &= 0xFF;
  PutItem(value, kSize * (n - 1) + column);
}

void TSingleStatArray::SetTag2IfEmpty(int32_t value, int32_t n) {
  if (value != 0 && GetValue(kTag2, n) == 0) SetValue(value, kTag2, n);
}

void TSingleStatArray::SetLex2IfEmpty(int32_t value, int32_t n) {
  if (value != 0 && GetValue(kLex2, n) == 0) SetValue(value, kLex2, n);
}

void TVariantWdArray::AddRecord(const int32_t* values) { AppendRecord(*this, kSize, values); }
void TVariantWdArray::GetRecord(int32_t n, int32_t* values) const { ReadRecord(*this, kSize, n, values); }
void TVariantWdArray::PutRecord(const int32_t* values, int32_t n) { WriteRecord(*this, kSize, n, values); }

void TPhraseWdArray::AddRecord(const int32_t* values) { AppendRecord(*this, kSize, values); }
void TPhraseWdArray::GetRecord(int32_t n, int32_t* values) const { ReadRecord(*this, kSize, n, values); }
void TPhraseWdArray::PutRecord(const int32_t* values, int32_t n) { WriteRecord(*this, kSize, n, values); }

int32_t TPhraseWdArray::GetValue(int32_t k, int32_t n) const {
  if (n < 1 || k < 1 || k > kSize || RecordStart(kSize, n) > INT32_MAX) return 0;
  return GetItem(kSize * (n - 1) + k);
}

namespace {
// The values a record comparison walks: record n's ten, or all of both arrays.
void CompareRange(const TPhraseWdArray& a, const TPhraseWdArray& b, int32_t n, int64_t& first, int64_t& last) {
  if (n > 0) {
    first = RecordStart(TPhraseWdArray::kSize, n);
    last = first + TPhraseWdArray::kSize - 1;
  } else {
    first = 1;
    last = std::max(a.Count(), b.Count());
  }
}
}  // namespace

// Only the record's own ten values count: a neighbour's first value must not
// make two equal records differ.
bool TPhraseWdArray::RecordsEqual(const TPhraseWdArray& other, int32_t n) const {
  int64_t first, last;
  CompareRange(*this, other, n, first, last);
  for (int64_t p = first; p <= last && p <= INT32_MAX; ++p) {
    if (GetItem(static_cast<int32_t>(p)) != other.GetItem(static_cast<int32_t>(p))) return false;
  }
  return true;
}

bool TPhraseWdArray::RecordGreater(const TPhraseWdArray& other, int32_t n) const {
  int64_t first, last;
  CompareRange(*this, other, n, first, last);
  for (int64_t p = first; p <= last && p <= INT32_MAX; ++p) {
    int32_t mine = GetItem(static_cast<int32_t>(p)), theirs = other.GetItem(static_cast<int32_t>(p));
    if (mine != theirs) return mine > theirs;
  }
  return false;
}

THitInfoArray::THitInfoArray(uint32_t growByRecords) : TLongIntArray((growByRecords == 0 ? 8 : growByRecords) * kSize) {}

TUStrArray* THitInfoArray::GetFieldNames() const {
  auto* names = new TUStrArray(kSize);
  for (int32_t k = 0; k < kSize; ++k) names->Add(u"Hit Info");
  return names;
}

void THitInfoArray::AddRecord(const int32_t* values) { AppendRecord(*this, kSize, values); }
void THitInfoArray::PutRecord(const int32_t* values, int32_t n) { WriteRecord(*this, kSize, n, values); }
void THitInfoArray::GetRecord(int32_t n, int32_t* values) const { ReadRecord(*this, kSize, n, values); }
void THitInfoArray::InsertRecord(const int32_t* values, int32_t n) { InsertRecordAt(*this, kSize, n, values); }
void THitInfoArray::CopyRecords(const THitInfoArray& source, int32_t sourceOffset, int32_t count, int32_t destOffset) {
  CopyRecordRange(*this, source, kSize, sourceOffset, count, destOffset);
}
void THitInfoArray::SetValue(int32_t value, int32_t k, int32_t n) {
  if (n < 1 || k < 1 || k > kSize || RecordStart(kSize, n) + kSize > INT32_MAX) return;
  PutItem(value, kSize * (n - 1) + k);
}

TCachedStatArray::TCachedStatArray(uint32_t growByRecords)
    : TLongIntArray((growByRecords == 0 ? 8 : growByRecords) * kSize) {}

TUStrArray* TCachedStatArray::GetFieldNames() const {
  return NamesArray({u"SortItem", u"SortValue", u"TagValue", u"IsHebrew", u"isTransliterate"});
}

void TCachedStatArray::AddRecord(const int32_t* values) { AppendRecord(*this, kSize, values); }
void TCachedStatArray::PutRecord(const int32_t* values, int32_t n) { WriteRecord(*this, kSize, n, values); }
void TCachedStatArray::GetRecord(int32_t n, int32_t* values) const { ReadRecord(*this, kSize, n, values); }
void TCachedStatArray::InsertRecord(const int32_t* values, int32_t n) { InsertRecordAt(*this, kSize, n, values); }
void TCachedStatArray::CopyRecords(const TCachedStatArray& source, int32_t sourceOffset, int32_t count,
                                   int32_t destOffset) {
  CopyRecordRange(*this, source, kSize, sourceOffset, count, destOffset);
}

// ---- record routines ----

void ClearWdStatGroupRefs(TWdStatInfo& info) {
  info.groupWdsA = nullptr;
  info.groupWdsB = nullptr;
}

void FreeWdStatGroupArrays(TWdStatInfo& info) {
  delete info.groupWdsA;
  delete info.groupWdsB;
  ClearWdStatGroupRefs(info);
}

void ClearWdStatGroupRefs(TWdHitStatInfo& info) { ClearWdStatGroupRefs(info.wdStat); }
void FreeWdStatGroupArrays(TWdHitStatInfo& info) { FreeWdStatGroupArrays(info.wdStat); }

void ClearHitStatExtras(TWdHitStatInfo& info) {
  info.hitInfo.fill(0);
  info.SortItem = info.SortValue = info.TagValue = 0;
  info.IsHebrew = info.isTransliterate = false;
  info.obj = nullptr;
}

// ---- the row table ----

namespace {
void ColumnsOf(const TWdStatInfo& info, int32_t* v) {
  const int32_t cols[TSingleStatArray::kSize] = {info.Word, info.Lex, info.Tag, info.Tag2, info.Lex2,
                                                 info.Syntax, info.numVariants, info.numPhraseWds,
                                                 info.syntaxLength, info.resultNum, info.numHits,
                                                 info.numPairedWds, info.nullHitChar};
  std::copy(cols, cols + TSingleStatArray::kSize, v);
}

bool CarriesGroup(const TWdStatInfo& info) {
  return info.groupWdsA != nullptr && info.groupWdsB != nullptr && info.groupWdsA->Count() > 0 &&
         info.groupWdsB->Count() > 0;
}
}  // namespace

TWdStatInfoArray::TWdStatInfoArray(uint32_t growBy)
    : fWords(growBy), fWordIndex(growBy), fVariants(growBy), fVariantIndex(growBy), fPhrases(growBy),
      fPhraseIndex(growBy), fPairedA(growBy), fPairedB(growBy), fPairedIndex(growBy), fGroupIndex(growBy),
      fGroupStarts(growBy), fGroupsA(growBy), fGroupsB(growBy) {}

TLongIntArray& TWdStatInfoArray::IndexList(EPart part) {
  switch (part) {
    case kWordPart: return fWordIndex;
    case kVariantPart: return fVariantIndex;
    case kPhrasePart: return fPhraseIndex;
    case kPairedPart: return fPairedIndex;
    case kGroupPart: break;
  }
  return fGroupIndex;
}

void TWdStatInfoArray::Clear() {
  for (TLongIntArray* a : std::initializer_list<TLongIntArray*>{
           &fWords, &fWordIndex, &fVariants, &fVariantIndex, &fPhrases, &fPhraseIndex, &fPairedA, &fPairedB,
           &fPairedIndex, &fGroupIndex, &fGroupStarts, &fGroupsA, &fGroupsB}) {
    a->Clear();
  }
}

// Every index list as long as the row count, so that an insertion lands at
// the same row in each.
void TWdStatInfoArray::EnsureRows(int32_t n) {
  for (TLongIntArray* a : {&fWordIndex, &fVariantIndex, &fPhraseIndex, &fPairedIndex, &fGroupIndex}) {
    if (a->Count() < n) a->Put(a->Get(n), n);
  }
}

int32_t TWdStatInfoArray::AppendWordRecord(const TWdStatInfo& info) {
  int32_t v[TSingleStatArray::kSize];
  ColumnsOf(info, v);
  fWords.AddRecord(v);
  return fWords.GetCount();
}

// Group B is kept in step with group A: it is padded or cut to A's length.
int32_t TWdStatInfoArray::AppendGroup(const TPhraseWdArray& a, const TPhraseWdArray& b) {
  int32_t records = fGroupsA.GetItemCount();
  fGroupStarts.Add(records + 1);
  int32_t len = a.GetItemCount();
  fGroupsA.CopyItems(a, 0, len, records);
  std::vector<int32_t> bValues = b.CopyItemsOut(1, len * TPhraseWdArray::kSize);
  bValues.resize(static_cast<size_t>(len) * TPhraseWdArray::kSize, 0);
  fGroupsB.PutItems(bValues, records * TPhraseWdArray::kSize + 1);
  return fGroupStarts.Count();
}

bool TWdStatInfoArray::GroupRange(int32_t g, int32_t& first, int32_t& count) const {
  first = count = 0;
  if (g < 1 || g > fGroupStarts.Count()) return false;
  int32_t records = fGroupsA.GetItemCount();
  int32_t start = fGroupStarts.Get(g);
  int32_t end = g < fGroupStarts.Count() ? fGroupStarts.Get(g + 1) - 1 : records;
  if (start < 1 || start > records + 1) return false;
  end = std::min(end, records);
  first = start;
  count = std::max(0, end - start + 1);
  return true;
}

void TWdStatInfoArray::Add(const TWdStatInfo& info) { Insert(info, GetCount() + 1); }

void TWdStatInfoArray::Insert(const TWdStatInfo& info, int32_t n) {
  if (n < 1) return;
  EnsureRows(GetCount());
  fWordIndex.Insert(AppendWordRecord(info), n);
  int32_t v = 0;
  if (info.numVariants > 0) {
    fVariants.AddRecord(info.variantWds.data());
    v = fVariants.GetItemCount();
  }
  fVariantIndex.Insert(v, n);
  v = 0;
  if (info.numPhraseWds > 0) {
    fPhrases.AddRecord(info.phraseWds.data());
    v = fPhrases.GetItemCount();
  }
  fPhraseIndex.Insert(v, n);
  v = 0;
  if (info.numPairedWds > 0) {
    fPairedA.AddRecord(info.pairedWdsA.data());
    fPairedB.AddRecord(info.pairedWdsB.data());
    v = fPairedA.GetItemCount();
  }
  fPairedIndex.Insert(v, n);
  fGroupIndex.Insert(CarriesGroup(info) ? AppendGroup(*info.groupWdsA, *info.groupWdsB) : 0, n);
}

void TWdStatInfoArray::Put(const TWdStatInfo& info, int32_t n) {
  if (n < 1) return;
  EnsureRows(n);
  int32_t v[TSingleStatArray::kSize];
  ColumnsOf(info, v);
  if (int32_t k = fWordIndex.Get(n); k > 0) {
    fWords.PutRecord(v, k);
  } else {
    fWordIndex.Put(AppendWordRecord(info), n);
  }

  auto putSimple = [&](EPart part, bool carries, const int32_t* values, auto& storage) {
    TLongIntArray& index = IndexList(part);
    int32_t k = index.Get(n);
    if (carries) {
      if (k > 0) {
        storage.PutRecord(values, k);
      } else {
        storage.AddRecord(values);
        index.Put(storage.GetItemCount(), n);
      }
    } else if (k > 0) {
      RemoveStorageRecord(part, k, index, n);
    }
  };
  putSimple(kVariantPart, info.numVariants > 0, info.variantWds.data(), fVariants);
  putSimple(kPhrasePart, info.numPhraseWds > 0, info.phraseWds.data(), fPhrases);

  int32_t k = fPairedIndex.Get(n);
  if (info.numPairedWds > 0) {
    if (k > 0) {
      fPairedA.PutRecord(info.pairedWdsA.data(), k);
      fPairedB.PutRecord(info.pairedWdsB.data(), k);
    } else {
      fPairedA.AddRecord(info.pairedWdsA.data());
      fPairedB.AddRecord(info.pairedWdsB.data());
      fPairedIndex.Put(fPairedA.GetItemCount(), n);
    }
  } else if (k > 0) {
    RemoveStorageRecord(kPairedPart, k, fPairedIndex, n);
  }

  int32_t g = fGroupIndex.Get(n);
  int32_t first = 0, len = 0;
  bool hasGroup = g > 0 && GroupRange(g, first, len);
  if (CarriesGroup(info)) {
    if (hasGroup && len == info.groupWdsA->GetItemCount()) {
      fGroupsA.CopyItems(*info.groupWdsA, 0, len, first - 1);
      std::vector<int32_t> b = info.groupWdsB->CopyItemsOut(1, len * TPhraseWdArray::kSize);
      b.resize(static_cast<size_t>(len) * TPhraseWdArray::kSize, 0);
      fGroupsB.PutItems(b, (first - 1) * TPhraseWdArray::kSize + 1);
    } else {
      if (g > 0) RemoveStorageRecord(kGroupPart, g, fGroupIndex, n);
      fGroupIndex.Put(AppendGroup(*info.groupWdsA, *info.groupWdsB), n);
    }
  } else if (g > 0) {
    RemoveStorageRecord(kGroupPart, g, fGroupIndex, n);
  }
}

void TWdStatInfoArray::GetInfo(int32_t n, TWdStatInfo& info) const {
  int32_t v[TSingleStatArray::kSize];
  fWords.GetRecord(fWordIndex.Get(n), v);
  info.Word = v[0];
  info.Lex = v[1];
  info.Tag = v[2];
  info.Tag2 = v[3];
  info.Lex2 = v[4];
  info.Syntax = v[5];
  info.numVariants = v[6];
  info.numPhraseWds = v[7];
  info.syntaxLength = v[8];
  info.resultNum = v[9];
  info.numHits = v[10];
  info.numPairedWds = v[11];
  info.nullHitChar = static_cast<uint8_t>(v[12]);

  info.variantWds.fill(0);
  if (int32_t k = fVariantIndex.Get(n); info.numVariants > 0 && k > 0) fVariants.GetRecord(k, info.variantWds.data());
  info.phraseWds.fill(0);
  if (int32_t k = fPhraseIndex.Get(n); info.numPhraseWds > 0 && k > 0) fPhrases.GetRecord(k, info.phraseWds.data());
  info.pairedWdsA.fill(0);
  info.pairedWdsB.fill(0);
  if (int32_t k = fPairedIndex.Get(n); info.numPairedWds > 0 && k > 0) {
    fPairedA.GetRecord(k, info.pairedWdsA.data());
    fPairedB.GetRecord(k, info.pairedWdsB.data());
  }

  int32_t first = 0, len = 0;
  if (int32_t g = fGroupIndex.Get(n); g > 0 && GroupRange(g, first, len)) {
    uint32_t grow = len > 0 ? static_cast<uint32_t>(len) : 8;
    if (info.groupWdsA != nullptr) info.groupWdsA->Clear(); else info.groupWdsA = new TPhraseWdArray(grow);
    if (info.groupWdsB != nullptr) info.groupWdsB->Clear(); else info.groupWdsB = new TPhraseWdArray(grow);
    info.groupWdsA->CopyItems(fGroupsA, first - 1, len, 0);
    info.groupWdsB->CopyItems(fGroupsB, first - 1, len, 0);
  } else {
    if (info.groupWdsA != nullptr) info.groupWdsA->Clear();
    if (info.groupWdsB != nullptr) info.groupWdsB->Clear();
  }
}

void TWdStatInfoArray::SetTag(int32_t value, int32_t n) {
  if (int32_t k = fWordIndex.Get(n); k > 0) fWords.SetTag(value, k);
}
void TWdStatInfoArray::SetResultNum(int32_t value, int32_t n) {
  if (int32_t k = fWordIndex.Get(n); k > 0) fWords.SetResultNum(value, k);
}
void TWdStatInfoArray::SetTag2IfEmpty(int32_t value, int32_t n) {
  if (int32_t k = fWordIndex.Get(n); k > 0) fWords.SetTag2IfEmpty(value, k);
}
void TWdStatInfoArray::SetLex2IfEmpty(int32_t value, int32_t n) {
  if (int32_t k = fWordIndex.Get(n); k > 0) fWords.SetLex2IfEmpty(value, k);
}
void TWdStatInfoArray::IncNumHits(int32_t n) {
  if (int32_t k = fWordIndex.Get(n); k > 0) fWords.IncNumHits(k);
}

void TWdStatInfoArray::GetPairedWordsA(int32_t n, int32_t* values) const {
  fPairedA.GetRecord(fPairedIndex.Get(n), values);
}
void TWdStatInfoArray::GetPairedWordsB(int32_t n, int32_t* values) const {
  fPairedB.GetRecord(fPairedIndex.Get(n), values);
}

void TWdStatInfoArray::RemoveStorageRecord(EPart kind, int32_t k, TLongIntArray& indexList, int32_t r) {
  if (k < 1) return;
  if (r >= 1 && r <= indexList.Count()) indexList.Put(-k, r);
  RemoveStorageRecords(kind, {k}, indexList);
}

void TWdStatInfoArray::RemoveStorageRecords(EPart kind, const std::vector<int32_t>& records,
                                            TLongIntArray& indexList) {
  if (records.empty()) return;
  // removedBefore[j]: how many removed records are numbered below j + 1.
  int32_t total = 0;
  switch (kind) {
    case kWordPart: total = fWords.GetCount(); break;
    case kVariantPart: total = fVariants.GetItemCount(); break;
    case kPhrasePart: total = fPhrases.GetItemCount(); break;
    case kPairedPart: total = fPairedA.GetItemCount(); break;
    case kGroupPart: total = fGroupStarts.Count(); break;
  }
  std::vector<uint8_t> gone(static_cast<size_t>(total) + 1, 0);
  for (int32_t k : records) {
    if (k >= 1 && k <= total) gone[static_cast<size_t>(k)] = 1;
  }
  std::vector<int32_t> below(static_cast<size_t>(total) + 2, 0);
  for (int32_t j = 1; j <= total; ++j) below[static_cast<size_t>(j) + 1] = below[static_cast<size_t>(j)] + gone[static_cast<size_t>(j)];

  // Keeps the flat records of `size` values whose record is not gone.
  auto compact = [&](TLongIntArray& storage, int32_t size, auto&& isGone) {
    std::vector<int32_t> kept;
    kept.reserve(static_cast<size_t>(storage.Count()));
    int32_t recs = storage.Count() / size;
    for (int32_t j = 1; j <= recs; ++j) {
      if (isGone(j)) continue;
      const int32_t* base = storage.begin() + static_cast<size_t>(j - 1) * size;
      kept.insert(kept.end(), base, base + size);
    }
    storage.Truncate(0);
    if (!kept.empty()) storage.PutItems(kept, 1);
  };
  auto recordGone = [&](int32_t j) { return j <= total && gone[static_cast<size_t>(j)] != 0; };

  switch (kind) {
    case kWordPart: compact(fWords, TSingleStatArray::kSize, recordGone); break;
    case kVariantPart: compact(fVariants, TVariantWdArray::kSize, recordGone); break;
    case kPhrasePart: compact(fPhrases, TPhraseWdArray::kSize, recordGone); break;
    case kPairedPart:
      compact(fPairedA, TPhraseWdArray::kSize, recordGone);
      compact(fPairedB, TPhraseWdArray::kSize, recordGone);
      break;
    case kGroupPart: {
      // Mark the storage records of the removed groups, then move the
      // remaining starts down by what was removed before them.
      int32_t storageRecords = fGroupsA.GetItemCount();
      std::vector<uint8_t> recGone(static_cast<size_t>(storageRecords) + 1, 0);
      std::vector<int32_t> newStarts;
      int32_t removedRecords = 0;
      for (int32_t g = 1; g <= total; ++g) {
        int32_t first = 0, len = 0;
        GroupRange(g, first, len);
        if (gone[static_cast<size_t>(g)]) {
          for (int32_t j = first; j < first + len; ++j) recGone[static_cast<size_t>(j)] = 1;
          removedRecords += len;
        } else {
          newStarts.push_back(fGroupStarts.Get(g) - removedRecords);
        }
      }
      auto storageGone = [&](int32_t j) { return j <= storageRecords && recGone[static_cast<size_t>(j)] != 0; };
      compact(fGroupsA, TPhraseWdArray::kSize, storageGone);
      compact(fGroupsB, TPhraseWdArray::kSize, storageGone);
      fGroupStarts.Truncate(0);
      if (!newStarts.empty()) fGroupStarts.PutItems(newStarts, 1);
      break;
    }
  }

  // Renumber the references in one pass; marked rows lose theirs.
  int32_t rows = indexList.Count();
  for (int32_t r = 1; r <= rows; ++r) {
    int32_t v = indexList.Get(r);
    if (v < 0) {
      indexList.Put(0, r);
    } else if (v > 0) {
      int32_t clipped = std::min(v, total + 1);
      indexList.Put(v - below[static_cast<size_t>(clipped)], r);
    }
  }
}

void TWdStatInfoArray::CopyFrom(const TWdStatInfoArray& other, int32_t r) {
  if (&other == this) return;
  Clear();
  if (r == other.GetCount()) {
    fWords.Assign(other.fWords);
    fWordIndex.Assign(other.fWordIndex);
    fVariants.Assign(other.fVariants);
    fVariantIndex.Assign(other.fVariantIndex);
    fPhrases.Assign(other.fPhrases);
    fPhraseIndex.Assign(other.fPhraseIndex);
    fPairedA.Assign(other.fPairedA);
    fPairedB.Assign(other.fPairedB);
    fPairedIndex.Assign(other.fPairedIndex);
    fGroupIndex.Assign(other.fGroupIndex);
    fGroupStarts.Assign(other.fGroupStarts);
    fGroupsA.Assign(other.fGroupsA);
    fGroupsB.Assign(other.fGroupsB);
  } else {
    CopyRows(other, 0, r, 0);
  }
}

void TWdStatInfoArray::CopyRows(const TWdStatInfoArray& other, int32_t s, int32_t c, int32_t d) {
  if (c <= 0 || s < 0 || d < 0) return;
  if (&other == this) {
    TWdStatInfoArray copy(GetGrowBy());
    copy.CopyFrom(*this, GetCount());
    CopyRows(copy, s, c, d);
    return;
  }
  EnsureRows(d + c);
  for (EPart part : {kWordPart, kVariantPart, kPhrasePart, kPairedPart, kGroupPart}) CopyPart(other, part, s, c, d);
}

void TWdStatInfoArray::CopyPart(const TWdStatInfoArray& other, EPart part, int32_t s, int32_t c, int32_t d) {
  const TLongIntArray& source = const_cast<TWdStatInfoArray&>(other).IndexList(part);
  TLongIntArray& dest = IndexList(part);
  std::vector<int32_t> marked;
  int32_t values[TSingleStatArray::kSize];
  for (int32_t i = 1; i <= c; ++i) {
    int32_t src = source.Get(s + i);
    int32_t dst = dest.Get(d + i);
    if (src <= 0) {
      if (dst > 0) {
        dest.Put(-dst, d + i);
        marked.push_back(dst);
      }
      continue;
    }
    switch (part) {
      case kWordPart:
        other.fWords.GetRecord(src, values);
        if (dst > 0) {
          fWords.PutRecord(values, dst);
        } else {
          fWords.AddRecord(values);
          dest.Put(fWords.GetCount(), d + i);
        }
        break;
      case kVariantPart:
        other.fVariants.GetRecord(src, values);
        if (dst > 0) {
          fVariants.PutRecord(values, dst);
        } else {
          fVariants.AddRecord(values);
          dest.Put(fVariants.GetItemCount(), d + i);
        }
        break;
      case kPhrasePart:
        other.fPhrases.GetRecord(src, values);
        if (dst > 0) {
          fPhrases.PutRecord(values, dst);
        } else {
          fPhrases.AddRecord(values);
          dest.Put(fPhrases.GetItemCount(), d + i);
        }
        break;
      case kPairedPart: {
        int32_t b[TPhraseWdArray::kSize];
        other.fPairedA.GetRecord(src, values);
        other.fPairedB.GetRecord(src, b);
        if (dst > 0) {
          fPairedA.PutRecord(values, dst);
          fPairedB.PutRecord(b, dst);
        } else {
          fPairedA.AddRecord(values);
          fPairedB.AddRecord(b);
          dest.Put(fPairedA.GetItemCount(), d + i);
        }
        break;
      }
      case kGroupPart: {
        int32_t sFirst = 0, sLen = 0, dFirst = 0, dLen = 0;
        other.GroupRange(src, sFirst, sLen);
        bool same = dst > 0 && GroupRange(dst, dFirst, dLen) && dLen == sLen;
        if (same) {
          fGroupsA.CopyItems(other.fGroupsA, sFirst - 1, sLen, dFirst - 1);
          fGroupsB.CopyItems(other.fGroupsB, sFirst - 1, sLen, dFirst - 1);
        } else {
          // The old group goes with the other marked ones; the new one is
          // appended now.
          if (dst > 0) marked.push_back(dst);
          TPhraseWdArray a(sLen > 0 ? static_cast<uint32_t>(sLen) : 8), b(sLen > 0 ? static_cast<uint32_t>(sLen) : 8);
          a.CopyItems(other.fGroupsA, sFirst - 1, sLen, 0);
          b.CopyItems(other.fGroupsB, sFirst - 1, sLen, 0);
          dest.Put(AppendGroup(a, b), d + i);
        }
        break;
      }
    }
  }
  if (marked.empty()) return;
  std::sort(marked.begin(), marked.end());
  RemoveStorageRecords(part, marked, dest);
}

// ---- hit rows ----

TWdHitStatInfoArray::TWdHitStatInfoArray(uint32_t growBy)
    : fStats(growBy), fHitInfo(growBy), fCached(growBy), fObjects(growBy) {}

namespace {
void CachedValues(const TWdHitStatInfo& info, int32_t* v) {
  v[0] = info.SortItem;
  v[1] = info.SortValue;
  v[2] = info.TagValue;
  v[3] = info.IsHebrew ? 1 : 0;
  v[4] = info.isTransliterate ? 1 : 0;
}
}  // namespace

void TWdHitStatInfoArray::Add(const TWdHitStatInfo& info) { Insert(info, GetCount() + 1); }

void TWdHitStatInfoArray::Insert(const TWdHitStatInfo& info, int32_t n) {
  if (n < 1) return;
  fStats.Insert(info.wdStat, n);
  int32_t cached[TCachedStatArray::kSize];
  CachedValues(info, cached);
  fHitInfo.InsertRecord(info.hitInfo.data(), n);
  fCached.InsertRecord(cached, n);
  fObjects.Insert(info.obj, n);
}

void TWdHitStatInfoArray::Put(const TWdHitStatInfo& info, int32_t n) {
  if (n < 1) return;
  fStats.Put(info.wdStat, n);
  int32_t cached[TCachedStatArray::kSize];
  CachedValues(info, cached);
  fHitInfo.PutRecord(info.hitInfo.data(), n);
  fCached.PutRecord(cached, n);
  fObjects.Put(info.obj, n);
}

void TWdHitStatInfoArray::GetInfo(int32_t n, TWdHitStatInfo& info) const {
  fStats.GetInfo(n, info.wdStat);
  fHitInfo.GetRecord(n, info.hitInfo.data());
  int32_t cached[TCachedStatArray::kSize];
  fCached.GetRecord(n, cached);
  info.SortItem = cached[0];
  info.SortValue = cached[1];
  info.TagValue = cached[2];
  info.IsHebrew = cached[3] != 0;
  info.isTransliterate = cached[4] != 0;
  info.obj = fObjects.Get(n);
}

void TWdHitStatInfoArray::CopyRows(const TWdHitStatInfoArray& other, int32_t s, int32_t c, int32_t d) {
  if (c <= 0 || s < 0 || d < 0 || &other == this) return;
  fStats.CopyRows(other.fStats, s, c, d);
  fHitInfo.CopyRecords(other.fHitInfo, s, c, d);
  fCached.CopyRecords(other.fCached, s, c, d);
  int32_t avail = std::max(0, std::min(c, other.fObjects.Count() - s));
  if (avail > 0) fObjects.CopyFrom(other.fObjects, s, avail, d);
}
