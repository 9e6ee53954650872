#include "documents/dialog_kinds/set_arrangement.h"

#include <algorithm>

#include "platform/data/dictionary.h"

TSetArrangement::TSetArrangement(std::vector<TDictionary*>* stored, std::u16string nameKey)
    : fStored(stored), fNameKey(std::move(nameKey)) {
  if (fStored != nullptr) fWorking = *fStored;
}

std::u16string TSetArrangement::NameOf(int32_t row) const {
  std::u16string name;
  if (row >= 1 && row <= Count()) GetDictionaryUnicodeStringOK(fWorking[static_cast<size_t>(row - 1)], fNameKey, name);
  return name;
}

void TSetArrangement::Rename(int32_t row, const std::u16string& name) {
  if (row < 1 || row > Count()) return;
  TDictionary* set = fWorking[static_cast<size_t>(row - 1)];
  const bool known = std::any_of(fOriginalNames.begin(), fOriginalNames.end(),
                                 [set](const auto& entry) { return entry.first == set; });
  if (!known) fOriginalNames.emplace_back(set, NameOf(row));
  SetDictionaryUnicodeString(set, fNameKey, name);
}

int32_t TSetArrangement::Move(int32_t row, bool up) {
  const int32_t to = up ? row - 1 : row + 1;
  if (row < 1 || row > Count() || to < 1 || to > Count()) return row;
  std::swap(fWorking[static_cast<size_t>(row - 1)], fWorking[static_cast<size_t>(to - 1)]);
  return to;
}

void TSetArrangement::Delete(int32_t row) {
  if (row < 1 || row > Count()) return;
  fDeleted.push_back(fWorking[static_cast<size_t>(row - 1)]);
  fWorking.erase(fWorking.begin() + (row - 1));
}

std::vector<TDictionary*> TSetArrangement::Accept() {
  if (fStored != nullptr) *fStored = fWorking;
  fOriginalNames.clear();
  return std::exchange(fDeleted, {});
}

void TSetArrangement::Cancel() {
  for (const auto& [set, name] : fOriginalNames) SetDictionaryUnicodeString(set, fNameKey, name);
  fOriginalNames.clear();
  fDeleted.clear();
  if (fStored != nullptr) fWorking = *fStored;
}
