#include "modules/text/ref_list.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/number_format.h"
#include "foundation/string_arrays.h"
#include "modules/text/merge_list.h"
#include "modules/text/module_blocks.h"
#include "modules/text/proto_version.h"
#include "modules/text/verse_table.h"
#include "modules/text/word_group.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"

namespace {

constexpr int32_t kMaxStoredPairs = 1000000;
constexpr int64_t kFirstHighRef = 32767;

}  // namespace

void InsertSortedInt64(TInt64Array& array, bool& inserted, int64_t value) {
  int32_t index = 0;
  FindInt64LowerBound(array, index, value);
  if (index > 0 && array.Get(index) == value) {
    inserted = false;
    return;
  }
  if (index == 0)
    array.Add(value);
  else
    array.Insert(value, index);
  inserted = true;
}

void FindInt64LowerBound(const TInt64Array& array, int32_t& index, int64_t value) {
  const int64_t* at = std::lower_bound(array.begin(), array.end(), value);
  index = at == array.end() ? 0 : static_cast<int32_t>(at - array.begin()) + 1;
}

// ---- TProtoRefList -------------------------------------------------------------

TProtoRefList::TProtoRefList(TProtoModule* module, bool textList)
    : TProtoModuleDependant(module), fItems32(100), fTextList(textList) {
  fParallel = module != nullptr && module->IsParallelModule();
}

TProtoRefList::~TProtoRefList() = default;

int64_t TProtoRefList::Item(int32_t n) const {
  if (n < 1 || n > fCount) return 0;
  return fWide && fItems64 ? fItems64->Get(n) : static_cast<int64_t>(fItems32.Get(n));
}

int64_t TProtoRefList::RefAt(int32_t n) const {
  if (fEntireModule) return n - kRefBase;
  return Item(n);
}

int32_t TProtoRefList::ModuleUnitCount() const {
  const auto* version = dynamic_cast<const TProtoVersion*>(fModule);
  return version != nullptr ? std::max(version->GetNumUnits(), 0) : 0;
}

void TProtoRefList::SetItems(const std::vector<int64_t>& values) {
  fCount = static_cast<int32_t>(values.size());
  if (fWide) {
    if (!fItems64) fItems64 = std::make_unique<TInt64Array>(100);
    fItems64->Clear();
    fItems64->SetCapacity(fCount);
    for (int64_t v : values) fItems64->Add(v);
    return;
  }
  fItems32.Clear();
  fItems32.SetCapacity(fCount);
  for (int64_t v : values) fItems32.Add(static_cast<int32_t>(v));
}

void TProtoRefList::Clear(bool entire) {
  fEntireModule = entire;
  fToolByte = 0;
  fHighRefs = false;
  if (fCount > 0) {
    fCount = 0;
    fItems32.Clear();
    if (fItems64) fItems64->Clear();
  }
}

void TProtoRefList::UseWideItems() {
  Clear(false);
  fWide = true;
  if (!fItems64) fItems64 = std::make_unique<TInt64Array>(100);
}

bool TProtoRefList::FindRef(int32_t& index, int64_t ref) const {
  if (fEntireModule) {
    index = static_cast<int32_t>(std::clamp<int64_t>(ref + kRefBase, 0, std::numeric_limits<int32_t>::max()));
    return true;
  }
  const bool high = ref >= kFirstHighRef && fHighRefs;
  if (fCount < kLinearSearchLimit || high) {
    for (int32_t n = 1; n <= fCount; ++n)
      if (Item(n) == ref) {
        index = n;
        return true;
      }
    if (high) {
      index = fCount + 1;
      return false;
    }
  }
  // High references sit after all others, so they count as above every value.
  const bool skipHigh = fTextList && fHighRefs;
  int32_t lo = 1, hi = fCount + 1;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int64_t v = Item(mid);
    if (!(skipHigh && v >= kFirstHighRef) && v < ref)
      lo = mid + 1;
    else
      hi = mid;
  }
  index = lo;
  return lo <= fCount && Item(lo) == ref;
}

void TProtoRefList::AddRef(int64_t ref) {
  int32_t index = 0;
  if (!FindRef(index, ref)) InsertRefAt(index, ref);
}

void TProtoRefList::InsertRefAt(int32_t index, int64_t ref) {
  if (fTextList && ref >= kFirstHighRef) fHighRefs = true;
  index = std::clamp(index, 1, fCount + 1);
  ++fCount;
  if (fWide) {
    if (!fItems64) fItems64 = std::make_unique<TInt64Array>(100);
    fItems64->Insert(ref, index);
  } else {
    fItems32.Insert(static_cast<int32_t>(ref), index);
  }
}

bool TProtoRefList::ContainsRef(int64_t ref, int32_t& index) const {
  index = static_cast<int32_t>(std::clamp<int64_t>(ref + kRefBase, 0, std::numeric_limits<int32_t>::max()));
  if (fEntireModule) return true;
  int32_t at = 0;
  if (!FindRef(at, ref)) return false;
  index = at;
  return true;
}

void TProtoRefList::GetNeighbours(int64_t ref, int64_t& next, int64_t& previous) const {
  next = ref + 1;
  previous = std::max<int64_t>(ref - 1, -kRefBase);
  if (fEntireModule) return;
  int64_t smallestPositive = kRefBase, largestNonPositive = -kRefBase;
  for (int32_t n = 1; n <= fCount; ++n) {
    const int64_t d = Item(n) - ref;
    if (d <= 0)
      largestNonPositive = std::max(largestNonPositive, d);
    else
      smallestPositive = std::min(smallestPositive, d);
    if (smallestPositive == 1 && largestNonPositive == -1) break;
  }
  next = smallestPositive == kRefBase ? ref : ref + smallestPositive;
  previous = ref + largestNonPositive;
  if (previous < -32766) previous = -kRefBase;
}

int64_t TProtoRefList::NearestRef(int64_t ref) const {
  int64_t next = 0, previous = 0;
  GetNeighbours(ref, next, previous);
  int32_t index = 0;
  return !fEntireModule && FindRef(index, next) ? next : previous;
}

int64_t TProtoRefList::RefNearIndex(int32_t index, bool backwards) const {
  const int32_t count = GetCount();
  for (bool way : {backwards, !backwards}) {
    for (int32_t n = index; n >= 1 && n <= count; n += way ? -1 : 1)
      if (RefAt(n) <= kRefBase) return RefAt(n);
  }
  return index - kRefBase;
}

void TProtoRefList::AddList(TProtoRefList& other) {
  if (fEntireModule || other.fEntireModule) {
    if (other.fEntireModule) Clear(true);
    return;
  }
  std::vector<int64_t> merged;
  merged.reserve(static_cast<size_t>(fCount) + static_cast<size_t>(other.fCount));
  int32_t i = 1, k = 1;
  auto take = [&merged](int64_t v) {
    if (v > -kRefBase && (merged.empty() || v > merged.back())) merged.push_back(v);
  };
  while (i <= fCount || k <= other.fCount) {
    if (k > other.fCount || (i <= fCount && Item(i) <= other.Item(k)))
      take(Item(i++));
    else
      take(other.Item(k++));
  }
  if (other.fWide && !fWide) {
    fWide = true;
    fItems32.Clear();
  }
  SetItems(merged);
  if (other.fTooCommon) fTooCommon = true;
  if (fTextList && !fHighRefs) fHighRefs = other.fHighRefs;
}

bool TProtoRefList::Combine(TProtoRefList& other, int32_t matchingMode, const TVerseUnitMatch* match,
                            bool exclude, bool sameNumbering) {
  if (fEntireModule || other.fEntireModule) {
    fTooCommon = false;
    if (exclude) {
      if (other.fEntireModule) {
        Clear(false);
        return true;
      }
      if (other.fCount == 0 && !other.fTooCommon) return true;
      FillEntireModule();
    } else {
      if (fEntireModule && !other.fEntireModule && !other.fTooCommon) Assign(other);
      return true;
    }
  }
  if (fCount > 0) {
    if (other.fCount > 0) {
      std::unique_ptr<TMergeList> merge;
      if (matchingMode == 0 || sameNumbering)
        merge = std::make_unique<TMergeList>(this, &other, exclude);
      else
        merge = std::make_unique<TBigMergeList>(this, &other, match, exclude, matchingMode == 2);
      if (!merge->Merge()) {
        WriteDebugLog("TProtoRefList.Combine: the verse units could not be built");
        return false;
      }
    } else if (!other.fTooCommon && !exclude) {
      Clear(false);
    }
    if (other.fTooCommon) fTooCommon = true;
    return true;
  }
  if (other.fTooCommon) fTooCommon = true;
  if (fTooCommon && !exclude) AddList(other);
  return true;
}

void TProtoRefList::FillEntireModule() {
  fEntireModule = false;
  fTooCommon = false;
  const int32_t count = ModuleUnitCount();
  std::vector<int64_t> all(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) all[static_cast<size_t>(i)] = i - 32766;
  SetItems(all);
}

void TProtoRefList::SetFromVerseGroups(TProtoModule* module, const TVsGroupArray& groups) {
  if (module != nullptr) SetModule(module);
  Clear(false);
  std::vector<int64_t> values;
  for (int32_t r = 1; r <= groups.GetRangeCount(); ++r) {
    const int32_t first = groups.GetFirstVerse(r), last = groups.GetLastVerse(r);
    for (int32_t v = first; v <= last; ++v) values.push_back(v);
  }
  SetItems(values);
}

void TProtoRefList::RestrictToVerseGroups(const TVsGroupArray& groups) {
  if (fEntireModule && groups.GetRangeCount() >= 1) FillEntireModule();
  if (fEntireModule) return;
  std::vector<int64_t> kept;
  int32_t i = 1;
  for (int32_t r = 1; r <= groups.GetRangeCount() && i <= fCount; ++r) {
    const int64_t first = groups.GetFirstVerse(r), last = groups.GetLastVerse(r);
    while (i <= fCount && Item(i) < first) ++i;
    while (i <= fCount && Item(i) <= last) kept.push_back(Item(i++));
  }
  SetItems(kept);
}

void TProtoRefList::AddContextVerses(int32_t n) {
  const auto* version = dynamic_cast<const TProtoVersion*>(fModule);
  if (fEntireModule || fCount < 1 || n <= 0 || version == nullptr || !version->fVsTable) return;
  const TVsTable& table = *version->fVsTable;
  std::vector<int64_t> out;
  out.reserve(static_cast<size_t>(fCount) * 3);
  auto add = [&out](int64_t v) {
    if (out.empty() || v > out.back()) out.push_back(v);
  };
  for (int32_t i = 1; i <= fCount; ++i) {
    const int64_t e = Item(i);
    if (e < -32766 || e > 32767) {
      add(e);
      continue;
    }
    int32_t book = 0;
    table.GetBookOfVerse(static_cast<int16_t>(e), book);
    const int64_t bookFirst = book <= 1 ? -32766 : table.fBookVerseEnds.Get(book - 1) + 1;
    const int64_t bookLast = book >= 1 ? table.fBookVerseEnds.Get(book) : e;
    for (int64_t v = std::max(e - n, bookFirst); v < e; ++v) add(v);
    add(e);
    for (int64_t v = e + 1; v <= std::min(e + n, bookLast); ++v) add(v);
  }
  SetItems(out);
}

void TProtoRefList::Assign(const TProtoRefList& other) {
  fModule = other.fModule;
  fEntireModule = other.fEntireModule;
  fTooCommon = other.fTooCommon;
  fHighRefs = other.fHighRefs;
  fToolByte = other.fToolByte;
  fWide = other.fWide;
  std::vector<int64_t> values(static_cast<size_t>(std::max(other.fCount, 0)));
  for (int32_t n = 1; n <= other.fCount; ++n) values[static_cast<size_t>(n - 1)] = other.Item(n);
  SetItems(values);
}

void TProtoRefList::CopyToGroup(TInt64Array& group) const {
  group.Clear();
  for (int32_t n = 1; n <= fCount; ++n) {
    const int64_t v = Item(n);
    if (fTextList && fHighRefs && v >= kFirstHighRef) continue;
    group.Add(v + kRefBase);
  }
}

void TProtoRefList::CopyToSortedGroup(TInt64Array& group, bool mergeAdjacent) const {
  std::vector<int64_t> values;
  values.reserve(static_cast<size_t>(fCount));
  for (int32_t n = 1; n <= fCount; ++n) {
    const int64_t v = Item(n);
    if (fHighRefs && v >= kFirstHighRef) continue;
    values.push_back(v + kRefBase);
  }
  std::sort(values.begin(), values.end());
  group.Clear();
  for (size_t i = 0; i < values.size(); ++i)
    if (!mergeAdjacent || i == 0 || values[i] != values[i - 1] + 1) group.Add(values[i]);
}

int32_t TRefList::GetCount() const {
  return fEntireModule ? ModuleUnitCount() : fCount;
}

TProtoVersion* TRefList::GetVersion() const { return GetProtoVersion(this); }

// ---- TRefListInfoRec / TRefListInfoArray ---------------------------------------

void TRefListInfoRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  if (buffer != nullptr) {
    bkNum = buffer->GetInt16(pos, swap);
    bkVerse = buffer->GetInt16(pos + 2, swap);
  }
  pos += 4;
}

void TRefListInfoRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  if (buffer != nullptr) {
    buffer->PutInt16(pos, bkNum, swap);
    buffer->PutInt16(pos + 2, bkVerse, swap);
  }
  pos += 4;
}

TUStrArray* TRefListInfoArray::GetFieldNames() const {
  auto* names = new TUStrArray();
  names->Add(u"bkNum");
  names->Add(u"bkVerse");
  return names;
}

void TRefListInfoArray::GetRec(TRefListInfoRec*& rec, int32_t n) const {
  if (rec == nullptr) rec = new TRefListInfoRec();
  GetPair(n, rec->bkNum, rec->bkVerse);
}

void TRefListInfoArray::InsertPair(const TRefListInfoRec& rec, int32_t n) {
  Insert(rec.bkVerse, 2 * n - 1);
  Insert(rec.bkNum, 2 * n - 1);
}

// ---- TAbsRefList ---------------------------------------------------------------

void TAbsRefList::Clear() {
  if (fCount > 0) {
    fCount = 0;
    fPairs.Clear();
  }
}

void TAbsRefList::Assign(const TAbsRefList& other) {
  fCount = other.fCount;
  fPairs.Assign(other.fPairs);
}

bool TAbsRefList::FindBookVerse(int16_t book, int16_t verse, int32_t& index) const {
  int32_t lo = 1, hi = fCount + 1;
  auto less = [&](int32_t n) {
    int16_t b = 0, v = 0;
    fPairs.GetPair(n, b, v);
    return b < book || (b == book && v < verse);
  };
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (less(mid))
      lo = mid + 1;
    else
      hi = mid;
  }
  index = lo;
  if (lo > fCount) return false;
  int16_t b = 0, v = 0;
  fPairs.GetPair(lo, b, v);
  return b == book && v == verse;
}

void TAbsRefList::InsertAt(int32_t index, const TRefListInfoRec& rec) {
  fPairs.InsertPair(rec, std::clamp(index, 1, fCount + 1));
  ++fCount;
}

void TAbsRefList::DeleteAt(int32_t index) {
  if (index < 1 || index > fCount) return;
  fPairs.DeletePair(index);
  --fCount;
}

void TAbsRefList::AddRange(const TRefListInfoRec& start, const TRefListInfoRec& end,
                           int32_t (*bookVerseCount)(void* context, int16_t book), void* context,
                           bool& added) {
  added = false;
  // An end before the start adds nothing (and must not walk on for ever).
  if (end.bkNum < start.bkNum || (end.bkNum == start.bkNum && end.bkVerse < start.bkVerse)) return;
  int32_t book = start.bkNum, verse = std::max<int32_t>(start.bkVerse, 1);
  int32_t count = bookVerseCount != nullptr ? bookVerseCount(context, static_cast<int16_t>(book)) : 0;
  while (book < end.bkNum || (book == end.bkNum && verse <= end.bkVerse)) {
    if (verse > count) {
      if (++book > end.bkNum) break;
      verse = 1;
      count = bookVerseCount != nullptr ? bookVerseCount(context, static_cast<int16_t>(book)) : 0;
      continue;
    }
    int32_t index = 0;
    if (!FindBookVerse(static_cast<int16_t>(book), static_cast<int16_t>(verse), index)) {
      InsertAt(index, TRefListInfoRec(static_cast<int16_t>(book), static_cast<int16_t>(verse)));
      added = true;
    }
    ++verse;
  }
}

void TAbsRefList::WriteToFile(TFile* file, bool& err) const {
  if (err || file == nullptr) return;
  TByteBuffer buffer(8 + fCount * 4);
  buffer.PutInt32(0, fCount, file->fSwap);
  buffer.PutInt32(4, fCount, file->fSwap);
  for (int32_t n = 1; n <= fCount; ++n) {
    int16_t b = 0, v = 0;
    fPairs.GetPair(n, b, v);
    buffer.PutInt16(8 + (n - 1) * 4, b, file->fSwap);
    buffer.PutInt16(10 + (n - 1) * 4, v, file->fSwap);
  }
  WriteTFileFromBuffer(file, buffer, -1, buffer.GetSize(), true, err);
}

void TAbsRefList::RecallAbsRefList(TFile* file, bool oldLayout, bool& err) {
  Clear();
  if (err || file == nullptr) return;
  const int32_t count = ReadModuleInt32(file, err);
  ReadModuleInt32(file, err);
  if (err) return;
  if (count < 0 || count > kMaxStoredPairs) {
    err = true;
    WriteDebugLog("TAbsRefList.RecallAbsRefList numItems=" + NumToStrWithSeparator(count, ','));
    return;
  }
  const int32_t itemSize = oldLayout ? 8 : 4;
  TByteBuffer block;
  ReadModuleBlock(file, block, static_cast<int64_t>(count) * itemSize, err);
  if (err) return;
  fPairs.Clear();
  block.GetIntArray(0, 1, count * itemSize / 2, file->fSwap, fPairs);
  fCount = count;
}
