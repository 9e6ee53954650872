#include "foundation/string_arrays.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "foundation/string_access.h"
#include "foundation/text_convert.h"

namespace {

using qvn_array::Decimal;

std::u16string RightAligned4(int64_t n) {
  std::u16string d = Decimal(n);
  return d.size() < 4 ? std::u16string(4 - d.size(), u' ') + d : d;
}

}  // namespace

// ---------------------------------------------------------------- TStrArray

bool TStrArray::EqualItems(const std::string& stored, const std::string& other, int32_t flags) {
  bool ignoreCase = (flags & kStrIgnoreCase) != 0;
  bool ignoreDiacritics = (flags & kStrIgnoreDiacritics) != 0;
  if ((flags & kStrMatchPrefix) != 0 && !stored.empty() && !other.empty()) {
    size_t n = std::min(stored.size(), other.size());
    return EqualStr(stored.substr(0, n), other.substr(0, n), ignoreCase, ignoreDiacritics);
  }
  return EqualStr(stored, other, ignoreCase, ignoreDiacritics);
}

int32_t TStrArray::CompareItems(const std::string& item, const std::string& stored, int32_t flags) {
  return CompareStrFlags(item, stored, flags);
}

TStrArray* TStrArray::Clone() const {
  auto* copy = new TStrArray(fGrowBy);
  copy->SetCapacity(GetCapacity());
  copy->Base::CopyFrom(*this, 0, Count(), 0);
  return copy;
}

void TStrArray::AddSorted(const std::string& text) {
  int32_t pos = 0;
  if (!FindSorted(text, pos)) Insert(text, pos);
}

bool TStrArray::Find(const std::string& text, bool exact, int32_t start, int32_t& index) const {
  return FindItemFrom(text, start, index, exact ? 0 : kStrIgnoreCase);
}

bool TStrArray::FindPrefix(const std::string& text, bool exact, int32_t start, int32_t& index) const {
  return FindItemFrom(text, start, index, (exact ? 0 : kStrIgnoreCase) | kStrMatchPrefix);
}

int32_t TStrArray::IndexOf(const std::string& text, bool exact) const {
  int32_t index = 0;
  return Find(text, exact, 0, index) ? index : 0;
}

void TStrArray::Sort(bool stable) {
  Base::Sort(&CompareItems, kStrIgnoreCase | kStrIgnoreDiacritics | (stable ? kStrSortStable : 0), false);
}

TActionResult TStrArray::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  if (kind == knCreateJsonRep) {
    auto* array = new nlohmann::json(nlohmann::json::array());
    for (const std::string& s : *this) array->push_back(MacRomanToUTF8(s));
    return reinterpret_cast<TActionResult>(array);
  }
  return Base::HandleActionResponse(kind, args);
}

std::u16string TStrArray::ToUString(const std::u16string& prefix) const {
  std::u16string s = Base::ToUString(prefix);
  for (int32_t i = 1; i <= Count(); ++i) {
    s += prefix + u"\t" + RightAligned4(i) + u": " + MacRomanToUStr(ItemRef(i)) + u"\r";
  }
  return s;
}

// ---------------------------------------------------------------- TUStrArray

bool TUStrArray::EqualItems(const std::u16string& stored, const std::u16string& other, int32_t flags) {
  return EqualUStr(stored, other, (flags & kStrIgnoreCase) != 0, (flags & kStrIgnoreDiacritics) != 0);
}

int32_t TUStrArray::CompareItems(const std::u16string& item, const std::u16string& stored, int32_t flags) {
  return CompareUStrFlags(item, stored, flags);
}

TUStrArray* TUStrArray::Clone() const {
  auto* copy = new TUStrArray(fGrowBy);
  copy->SetCapacity(GetCapacity());
  copy->Base::CopyFrom(*this, 0, Count(), 0);
  return copy;
}

bool TUStrArray::Find(const std::u16string& text, bool exact, int32_t start, int32_t& index) const {
  return FindItemFrom(text, start, index, exact ? 0 : kStrIgnoreCase);
}

int32_t TUStrArray::IndexOf(const std::u16string& text, bool exact) const {
  int32_t index = 0;
  return Find(text, exact, 0, index) ? index : 0;
}

void TUStrArray::Sort(bool stable) {
  Base::Sort(&CompareItems, kStrIgnoreCase | kStrIgnoreDiacritics | (stable ? kStrSortStable : 0), false);
}

std::u16string TUStrArray::ToUString(const std::u16string& prefix) const {
  std::u16string s = Base::ToUString(prefix);
  for (int32_t i = 1; i <= Count(); ++i) s += prefix + u"\t" + RightAligned4(i) + u": " + ItemRef(i) + u"\r";
  return s;
}

// ---------------------------------------------------------------- TSortedStringArray

TSortedStringArray::TSortedStringArray()
    : fStrings(new TStrArray()), fAlphabeticalStrings(new TStrArray()), fIndexes(new TLongIntArray()) {}

TSortedStringArray::~TSortedStringArray() = default;

TSortedStringArray* TSortedStringArray::Clone() const {
  auto* copy = new TSortedStringArray();
  copy->fStrings.reset(fStrings->Clone());
  copy->fAlphabeticalStrings.reset(fAlphabeticalStrings->Clone());
  copy->fIndexes.reset(fIndexes->Clone());
  return copy;
}

void TSortedStringArray::Clear() {
  fStrings->Clear();
  fAlphabeticalStrings->Clear();
  fIndexes->Clear();
}

int32_t TSortedStringArray::CompareLengthThenBytes(const std::string& item, const std::string& stored, int32_t) {
  if (item.size() != stored.size()) return item.size() < stored.size() ? -1 : 1;
  int r = std::char_traits<char>::compare(item.data(), stored.data(), item.size());
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int32_t TSortedStringArray::SortedPosition(const std::string& text) const {
  int32_t pos = 1;
  fAlphabeticalStrings->BinarySearch(&CompareLengthThenBytes, text, pos, 0);
  return pos;
}

void TSortedStringArray::Add(const std::string& text) {
  fStrings->Add(text);
  int32_t pos = SortedPosition(text);
  fAlphabeticalStrings->Insert(text, pos);
  fIndexes->Insert(fStrings->Count(), pos);
}

// Beyond the end, the strings in between are empty and indexed like any other,
// so every stored index keeps a sorted entry.
void TSortedStringArray::Insert(const std::string& text, int32_t index) {
  if (index < 1) return;
  if (index > Count()) {
    while (Count() < index - 1) Add(std::string());
    Add(text);
    return;
  }
  fStrings->Insert(text, index);
  int32_t pos = SortedPosition(text);
  fAlphabeticalStrings->Insert(text, pos);
  fIndexes->OffsetValuesInRange(index, INT32_MAX, 1);
  fIndexes->Insert(index, pos);
}

void TSortedStringArray::Delete(int32_t index) {
  int32_t pos = 0;
  if (!fIndexes->Find(index, 0, pos)) return;
  fStrings->Delete(index);
  fAlphabeticalStrings->Delete(pos);
  if (index < INT32_MAX) fIndexes->OffsetValuesInRange(index + 1, INT32_MAX, -1);
  fIndexes->Delete(pos);
}

void TSortedStringArray::Put(const std::string& text, int32_t index) {
  if (index < 1) return;
  if (index > Count()) {
    Insert(text, index);
    return;
  }
  fStrings->Put(text, index);
  int32_t pos = 0;
  if (fIndexes->Find(index, 0, pos)) {
    fIndexes->Delete(pos);
    fAlphabeticalStrings->Delete(pos);
  }
  pos = SortedPosition(text);
  fAlphabeticalStrings->Insert(text, pos);
  fIndexes->Insert(index, pos);
}

bool TSortedStringArray::Contains(const std::string& text) const {
  int32_t pos = 0;
  return fAlphabeticalStrings->BinarySearch(&CompareLengthThenBytes, text, pos, 0);
}

bool TSortedStringArray::FindIndex(const std::string& text, int32_t& index) const {
  int32_t pos = 0;
  index = 0;
  if (!fAlphabeticalStrings->BinarySearch(&CompareLengthThenBytes, text, pos, 0)) return false;
  index = fIndexes->Get(pos);
  return true;
}

bool TSortedStringArray::FindWithFlags(const std::string& text, int32_t flags, int32_t& index) const {
  if ((flags & 0xF) != 0) return fStrings->FindWithFlags(text, 0, index, flags);
  return FindIndex(text, index);
}

std::u16string TSortedStringArray::ToUString(const std::u16string& prefix) const {
  std::u16string s = TObj::ToUString(prefix);
  std::u16string lineStart = u"\r" + prefix + u"\t";
  s += lineStart + u"i\tfIndexes[i]\tfAlphabeticalStrings[i]";
  for (int32_t i = 1; i <= fAlphabeticalStrings->Count(); ++i) {
    s += lineStart + Decimal(i) + u"\t\t" + Decimal(fIndexes->Get(i)) + u"\t\t" +
         MacRomanToUStr(fAlphabeticalStrings->ItemRef(i));
  }
  return s;
}

// ---------------------------------------------------------------- TArrayOfStr

int32_t FindInStrList(const TArrayOfStr& list, const std::string& text, TStrListPredicate predicate,
                      intptr_t argument) {
  if (predicate == nullptr) return -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (predicate(text, list[i], argument)) return static_cast<int32_t>(i);
  }
  return -1;
}

bool StrListContains(const TArrayOfStr& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

bool StrListContainsPart(const TArrayOfStr& list, const std::string& text) {
  for (const std::string& e : list) {
    if (e.find(text) != std::string::npos) return true;
  }
  return false;
}
