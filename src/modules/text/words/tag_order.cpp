#include "modules/text/words/tag_order.h"

#include <atomic>

#include "foundation/typed_arrays.h"
#include "settings/files/general_settings.h"

namespace {

std::atomic<std::shared_ptr<const TGreekTagPtrRec>> gGreekTagPtrs;
std::atomic<std::shared_ptr<const THebrewTagPtrRec>> gHebrewTagPtrs;

// Position of category n in a Greek group, 0 when the group has none.
int16_t GreekCategoryPosition(int group, int32_t n) {
  switch (group) {
    case 1:
      if (n >= 4 && n <= 8) return static_cast<int16_t>(n - 3);
      return n == 12 ? 6 : 0;
    case 2:
      return (n >= 4 && n <= 6) ? static_cast<int16_t>(n - 3) : 0;
    case 3:
      return (n >= 1 && n <= 2) ? static_cast<int16_t>(n) : 0;
    case 4:
      if (n >= 4 && n <= 6) return static_cast<int16_t>(n - 3);
      if (n == 8) return 4;
      return n == 12 ? 5 : 0;
    case 5:
      if (n >= 1 && n <= 2) return static_cast<int16_t>(n);
      return (n >= 4 && n <= 6) ? static_cast<int16_t>(n - 1) : 0;
    case 6:
      if (n == 3) return 1;
      if (n == 5) return 2;
      if (n >= 9 && n <= 11) return static_cast<int16_t>(n - 6);
      if (n == 12) return 9;
      return (n >= 13 && n <= 15) ? static_cast<int16_t>(n - 7) : 0;
    default:
      return 0;
  }
}

int16_t HebrewCategoryPosition(int group, int32_t n) {
  switch (group) {
    case 1:
      return (n >= 5 && n <= 7) ? static_cast<int16_t>(n - 4) : 0;
    case 2:
      if (n == 1) return 1;
      return (n >= 5 && n <= 7) ? static_cast<int16_t>(n - 3) : 0;
    case 3:
      if (n == 1) return 1;
      return (n >= 4 && n <= 6) ? static_cast<int16_t>(n - 2) : 0;
    case 4:
      return (n >= 4 && n <= 7) ? static_cast<int16_t>(n - 3) : 0;
    case 5:
      return (n >= 2 && n <= 8) ? static_cast<int16_t>(n - 1) : 0;
    default:
      return 0;
  }
}

int32_t OrderEntry(const TLongIntArray* order, int32_t n) {
  return (order != nullptr && n <= order->Count()) ? order->Get(n) : 0;
}

template <typename Rec, typename Table>
std::shared_ptr<const Rec> BuildRec(const TLongIntArray* order, int32_t entries, Table table) {
  auto rec = std::make_shared<Rec>();
  rec->fOrdered = OrderEntry(order, 1) > 0;
  if (!rec->fOrdered) return rec;
  for (size_t g = 0; g < rec->fLists.size(); ++g) {
    for (int32_t n = 1; n <= entries; ++n) {
      int16_t position = table(static_cast<int>(g + 1), OrderEntry(order, n));
      if (position != 0) rec->fLists[g]->Add(position);
    }
  }
  return rec;
}

int GreekGroup(int16_t partOfSpeech) {
  switch (partOfSpeech) {
    case 1: return 1;
    case 3: return 2;
    case 4: return 3;
    case 7: return 4;
    case 10: return 5;
    case 11: return 6;
    default: return 0;
  }
}

int HebrewGroup(int16_t partOfSpeech) {
  switch (partOfSpeech) {
    case 1: return 1;
    case 2: return 2;
    case 5: return 3;
    case 6: return 4;
    case 7: return 5;
    default: return 0;
  }
}

template <typename Rec>
int16_t Lookup(const std::shared_ptr<const Rec>& rec, int group, int16_t k) {
  if (rec == nullptr || !rec->fOrdered || group == 0 || k < 1) return k;
  const TIntArray& list = *rec->fLists[static_cast<size_t>(group - 1)];
  int16_t position = k <= list.Count() ? list.Get(k) : 0;
  return position != 0 ? position : k;
}

}  // namespace

TGreekTagPtrRec::TGreekTagPtrRec() {
  for (auto& list : fLists) list = std::make_unique<TIntArray>();
}
TGreekTagPtrRec::~TGreekTagPtrRec() = default;

THebrewTagPtrRec::THebrewTagPtrRec() {
  for (auto& list : fLists) list = std::make_unique<TIntArray>();
}
THebrewTagPtrRec::~THebrewTagPtrRec() = default;

void UpdateGreekTagPtrs(const TLongIntArray* order) {
  gGreekTagPtrs.store(BuildRec<TGreekTagPtrRec>(order, 15, GreekCategoryPosition));
}

void UpdateHebrewTagPtrs(const TLongIntArray* order) {
  gHebrewTagPtrs.store(BuildRec<THebrewTagPtrRec>(order, 8, HebrewCategoryPosition));
}

void UpdateAllTagPtrs(const TLongIntArray* greekOrder, const TLongIntArray* hebrewOrder) {
  UpdateGreekTagPtrs(greekOrder);
  UpdateHebrewTagPtrs(hebrewOrder);
}

void UpdateAllTagPtrs(const TDefaultRec& prefs) {
  UpdateAllTagPtrs(prefs.fGkTagOrder.get(), prefs.fHebTagOrder.get());
}

int16_t GreekTagPosition(int16_t k, int16_t partOfSpeech) {
  return Lookup(gGreekTagPtrs.load(), GreekGroup(partOfSpeech), k);
}

int16_t HebrewTagPosition(int16_t k, int16_t partOfSpeech) {
  return Lookup(gHebrewTagPtrs.load(), HebrewGroup(partOfSpeech), k);
}

std::shared_ptr<const TGreekTagPtrRec> CurrentGreekTagPtrs() { return gGreekTagPtrs.load(); }
std::shared_ptr<const THebrewTagPtrRec> CurrentHebrewTagPtrs() { return gHebrewTagPtrs.load(); }
