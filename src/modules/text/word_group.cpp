#include "modules/text/word_group.h"

#include <algorithm>
#include <mutex>

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/threads.h"
#include "framework/modules/proto_module.h"
#include "modules/text/proto_version.h"
#include "modules/text/sorted_lists.h"
#include "platform/text/search_operators.h"

std::atomic<TThreadModuleHook> gThreadModuleHook{nullptr};

namespace {

TUStrArray* FieldNames(std::initializer_list<const char16_t*> names) {
  auto* list = new TUStrArray();
  for (const char16_t* name : names) list->Add(name);
  return list;
}

// Ascending union of two hit lists in the first.
void MergeHitLists(TLongIntArray& into, TLongIntArray& from) {
  if (from.Count() == 0) return;
  if (into.Count() == 0) {
    into.Assign(from);
    return;
  }
  SortedListRef a{into.Count(), &into, nullptr, false};
  SortedListRef b{from.Count(), &from, nullptr, false};
  MergeSortedLists(a, b);
}

std::mutex gNoFileLogLock;
std::string gLastNoFileName;

}  // namespace

// ---- THitPtrArray ---------------------------------------------------------------

TUStrArray* THitPtrArray::GetFieldNames() const {
  return FieldNames({u"vsNum", u"interVsNum", u"wordOffset", u"startHit", u"endHit"});
}

THitPtrArray* THitPtrArray::Clone() const {
  auto* copy = new THitPtrArray();
  copy->Assign(*this);
  return copy;
}

void THitPtrArray::AddHit(int32_t verse, int32_t interVerse, int32_t wordOffset, int32_t start,
                          int32_t end) {
  for (int32_t v : {verse, interVerse, wordOffset, start, end}) Add(v);
}

void THitPtrArray::GetHit(int32_t n, int32_t& verse, int32_t& interVerse, int32_t& wordOffset,
                          int32_t& start, int32_t& end) const {
  verse = Get(5 * n - 4);
  interVerse = Get(5 * n - 3);
  wordOffset = Get(5 * n - 2);
  start = Get(5 * n - 1);
  end = Get(5 * n);
}

// ---- records --------------------------------------------------------------------

TInterTextInfoRec::TInterTextInfoRec() = default;
TInterTextInfoRec::~TInterTextInfoRec() = default;

TRecord* TInterTextInfoRec::Clone() const {
  auto* copy = new TInterTextInfoRec();
  copy->fText1 = fText1;
  copy->fText2 = fText2;
  if (fPositions) {
    copy->fPositions = std::make_unique<TInt64Array>();
    copy->fPositions->Assign(*fPositions);
  }
  if (fHits) copy->fHits.reset(fHits->Clone());
  copy->fFlag = fFlag;
  return copy;
}

TRecord* TPericopeInfoRec::Clone() const {
  auto* copy = new TPericopeInfoRec();
  for (int i = 0; i < 5; ++i) {
    if (!fLists[i]) continue;
    copy->fLists[i] = std::make_unique<TLongIntArray>();
    copy->fLists[i]->Assign(*fLists[i]);
  }
  return copy;
}

// ---- TVsGroupArray -------------------------------------------------------------

TUStrArray* TVsGroupArray::GetFieldNames() const { return FieldNames({u"firstVs", u"lastVs"}); }

TIntArray* TVsGroupArray::Clone() const {
  auto* copy = new TVsGroupArray();
  copy->SetGrowBy(GetGrowBy());
  copy->Assign(*this);
  return copy;
}

void TVsGroupArray::AddRange(int16_t first, int16_t last) {
  Add(first);
  Add(last);
}

void TVsGroupArray::GetRange(int32_t n, int16_t& first, int16_t& last) const {
  first = GetFirstVerse(n);
  last = GetLastVerse(n);
}

void TVsGroupArray::PutRange(int16_t first, int16_t last, int32_t n) {
  PutFirstVerse(first, n);
  PutLastVerse(last, n);
}

void TVsGroupArray::CopyRanges(const TVsGroupArray& source, int32_t sourceRange, int32_t count,
                               int32_t destRange) {
  CopyRange(source, 2 * (sourceRange - 1), 2 * count, 2 * (destRange - 1));
}

bool TVsGroupArray::ContainsVerse(int16_t verse) const {
  const int32_t n = GetRangeCount();
  for (int32_t r = 1; r <= n; ++r)
    if (GetFirstVerse(r) <= verse && verse <= GetLastVerse(r)) return true;
  return false;
}

// ---- TWdGroup ------------------------------------------------------------------

TWdGroup::TWdGroup()
    : fHits(10), fSecondHits(10), fOperators(std::make_unique<TOperatorRecArray>(16)),
      fInterTextInfo(std::make_unique<TInterTextInfoRec>()) {
  for (int i = 0; i < 16; ++i) fOperators->Add(new TOperatorRec());
}

TWdGroup::~TWdGroup() {
  for (int32_t i = 1; i <= fOperators->Count(); ++i) delete fOperators->Get(i);
}

void TWdGroup::Clear() {
  fMatchesAll = false;
  fHits.Clear();
  fSecondHits.Clear();
}

void TWdGroup::SetMatchesAll() {
  Clear();
  fMatchesAll = true;
}

void TWdGroup::CompressHits() {
  fCompressed = true;
  if (fMatchesAll) return;
  const int32_t count = fHits.Count();
  int32_t out = 0;
  for (int32_t i = 1; i <= count;) {
    const int32_t first = fHits.Get(i);
    int32_t j = i;
    while (j < count && fHits.Get(j + 1) == fHits.Get(j) + 1) ++j;
    // A run must start above 0: its first value is stored negated.
    if (j - i >= 2 && first > 0) {
      const int32_t last = fHits.Get(j);
      fHits.Put(-first, ++out);
      fHits.Put(last, ++out);
    } else {
      for (int32_t k = i; k <= j; ++k) fHits.Put(fHits.Get(k), ++out);
    }
    i = j + 1;
  }
  fHits.Truncate(static_cast<uint32_t>(out));
}

std::vector<int32_t> TWdGroup::HitWords() const {
  std::vector<int32_t> words;
  for (int32_t i = 1; i <= fHits.Count(); ++i) {
    const int32_t b = fHits.Get(i);
    if (fCompressed && b < 0 && i < fHits.Count()) {
      const int32_t last = fHits.Get(++i);
      for (int32_t w = -b; w <= last; ++w) words.push_back(w);
    } else {
      words.push_back(b < 0 ? b + 65536 : b);
    }
  }
  return words;
}

void TWdGroup::MergeWith(TWdGroup* other) {
  if (other == nullptr || other == this) return;
  if (fMatchesAll || other->fMatchesAll) {
    SetMatchesAll();
  } else {
    MergeHitLists(fHits, other->fHits);
    MergeHitLists(fSecondHits, other->fSecondHits);
  }
  delete other;
}

// ---- GetProtoVersion -----------------------------------------------------------

TProtoVersion* GetProtoVersion(const TProtoModuleDependant* dependant) {
  if (dependant == nullptr) return nullptr;
  TProtoModule* module = dependant->GetModule();
  if (module == nullptr) return nullptr;
  if (!IsLiveModule(module)) {
    WriteDebugLog("Attempt to access a recently freed module");
    return nullptr;
  }
  auto* version = dynamic_cast<TProtoVersion*>(module);
  if (version == nullptr) {
    WriteDebugLog(module->ClassName() + " is not a TProtoVersion");
    return nullptr;
  }
  if (GetThreadSlot() != version->fCreationThread) {
    const int32_t type = version->GetModuleType();
    const TThreadModuleHook hook = gThreadModuleHook.load();
    TProtoModule* own = type <= 4 && hook != nullptr ? hook(type, version->fModuleName, 32) : nullptr;
    version = dynamic_cast<TProtoVersion*>(own);
    if (version == nullptr) return nullptr;
  }
  if (version->fFromFile == nullptr) {
    std::lock_guard<std::mutex> guard(gNoFileLogLock);
    if (gLastNoFileName != version->fModuleName) {
      gLastNoFileName = version->fModuleName;
      WriteDebugLog(version->fModuleName + " does not have a file assigned.");
    }
  }
  return version;
}

void ResetProtoVersionLog() {
  std::lock_guard<std::mutex> guard(gNoFileLogLock);
  gLastNoFileName.clear();
}
