#include "framework/records/quick_entry.h"

namespace {
constexpr int32_t kValuesPerEntry = 4;
constexpr int32_t kTextsPerEntry = 2;

// Position of item k of entry n in an array of `per` items an entry; -1 for
// entries that cannot exist (n below 1, or positions past 32 bits).
int32_t Position(int32_t n, int32_t per, int32_t k) {
  if (n < 1) return -1;
  const int64_t pos = static_cast<int64_t>(n - 1) * per + k;
  return pos > INT32_MAX ? -1 : static_cast<int32_t>(pos);
}
}  // namespace

TQuickEntryArray::TQuickEntryArray()
    : fValues(std::make_unique<TIntArray>(40)), fTexts(std::make_unique<TStrArray>(20)) {}

int32_t TQuickEntryArray::GetCount() const { return fValues->Count() / kValuesPerEntry; }

void TQuickEntryArray::Clear() {
  fValues->Clear();
  fTexts->Clear();
}

void TQuickEntryArray::Add(int16_t value1, int16_t value2, int16_t value3, int16_t value4,
                           const std::string& text1, const std::string& text2) {
  fValues->Add(value1);
  fValues->Add(value2);
  fValues->Add(value3);
  fValues->Add(value4);
  // Both texts always go in, so an empty second text keeps later entries aligned.
  fTexts->Add(text1);
  fTexts->Add(text2);
}

void TQuickEntryArray::GetEntry(int32_t n, int16_t& value1, int16_t& value2, int16_t& value3,
                                int16_t& value4, std::string& text1, std::string& text2) const {
  value1 = Value(n, 1);
  value2 = Value(n, 2);
  value3 = Value(n, 3);
  value4 = Value(n, 4);
  text1 = Text(n, 1);
  text2 = Text(n, 2);
}

int16_t TQuickEntryArray::Value(int32_t n, int32_t k) const {
  // An entry past the count reads nothing, even where a stray value lies.
  if (n > GetCount()) return 0;
  return fValues->Get(Position(n, kValuesPerEntry, k));
}

std::string TQuickEntryArray::Text(int32_t n, int32_t k) const {
  if (n > GetCount()) return std::string();
  return fTexts->GetItem(Position(n, kTextsPerEntry, k));
}

TRecord* TSlideShowRec::Clone() const {
  auto* copy = new TSlideShowRec();
  copy->fWindow = fWindow;
  copy->fSavedBounds = fSavedBounds;
  copy->fFlag = fFlag;
  return copy;
}
