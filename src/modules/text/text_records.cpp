#include "modules/text/text_records.h"

#include <algorithm>

#include "foundation/string_arrays.h"
#include "platform/data/byte_buffer.h"

// ---- TTextFlagsRec / TTextAddressPtrsRec ------------------------------------------

TRecord* TTextFlagsRec::Clone() const {
  auto* copy = new TTextFlagsRec();
  std::copy(std::begin(fFlags), std::end(fFlags), copy->fFlags);
  return copy;
}

void TTextFlagsRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  if (buffer != nullptr && pos >= 0 && pos + StoredSize() <= buffer->GetSize())
    for (int32_t i = 0; i < kFlagCount; ++i) fFlags[i] = buffer->GetData()[pos + i];
  pos += StoredSize();
}

void TTextFlagsRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  if (buffer != nullptr && pos >= 0 && pos + StoredSize() <= buffer->GetSize()) {
    uint8_t* at = buffer->GetData() + pos;
    std::fill(at, at + StoredSize(), 0);
    std::copy(std::begin(fFlags), std::end(fFlags), at);
  }
  pos += StoredSize();
}

TRecord* TTextAddressPtrsRec::Clone() const {
  auto* copy = new TTextAddressPtrsRec();
  std::copy(std::begin(fPointers), std::end(fPointers), copy->fPointers);
  return copy;
}

void TTextAddressPtrsRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  if (buffer != nullptr)
    for (int32_t i = 0; i < kPointerCount; ++i) fPointers[i] = buffer->GetInt32(pos + 4 * i, swap);
  pos += StoredSize();
}

void TTextAddressPtrsRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  if (buffer != nullptr)
    for (int32_t i = 0; i < StoredSize() / 4; ++i)
      buffer->PutInt32(pos + 4 * i, i < kPointerCount ? fPointers[i] : 0, swap);
  pos += StoredSize();
}

TUStrArray* TWordTypePtrArray::GetFieldNames() const {
  auto* names = new TUStrArray();
  for (const char16_t* name : {u"wordList", u"compressedTxt", u"concordedWds"}) names->Add(name);
  return names;
}

// ---- TPericopeFormatArray ------------------------------------------------------

void TPericopeFormatArray::GetFormat(int32_t n, TPericopeFormat& format) const {
  format.entryValue = Get(5 * n - 4);
  format.face = Get(5 * n - 3);
  format.size = Get(5 * n - 2);
  format.superscriptPos = Get(5 * n - 1);
  format.smallCaps = Get(5 * n) != 0;
}

void TPericopeFormatArray::SetFormat(const TPericopeFormat& format, int32_t n) {
  Put(format.entryValue, 5 * n - 4);
  Put(format.face, 5 * n - 3);
  Put(format.size, 5 * n - 2);
  Put(format.superscriptPos, 5 * n - 1);
  Put(format.smallCaps ? 1 : 0, 5 * n);
}

void TPericopeFormatArray::InsertFormat(const TPericopeFormat& format, int32_t n) {
  for (int i = 0; i < 5; ++i) Insert(0, 5 * (n - 1) + 1);
  SetFormat(format, n);
}

// ---- TProtoPericopeList --------------------------------------------------------

TProtoPericopeList::TProtoPericopeList(TProtoModule* module)
    : fTitles(std::make_unique<TStrArray>()), fModule(module) {
  Load();
}

TProtoPericopeList::~TProtoPericopeList() = default;

void TProtoPericopeList::AddPericope(const std::string& title, int32_t firstVerse,
                                     const TPericopeFormat& format, int32_t lastVerse) {
  // After every pericope that begins at or before the verse.
  const int32_t* at = std::upper_bound(fFirstVerses.begin(), fFirstVerses.end(), firstVerse);
  const int32_t n = static_cast<int32_t>(at - fFirstVerses.begin()) + 1;
  fTitles->InsertItem(title, n);
  fFirstVerses.Insert(firstVerse, n);
  fLastVerses.Insert(lastVerse, n);
  fFormats.InsertFormat(format, n);
}

void TProtoPericopeList::GetTitle(int32_t n, std::string& title) const { title = fTitles->Get(n); }

void TProtoPericopeList::GetPericopeTitle(int32_t verse, std::string& title) const {
  title.clear();
  if (!HasPericopes()) return;
  const int32_t count = fFirstVerses.Count();
  const int32_t* at = std::lower_bound(fFirstVerses.begin(), fFirstVerses.end(), verse);
  int32_t n = static_cast<int32_t>(at - fFirstVerses.begin()) + 1;
  if (n > count || fFirstVerses.Get(n) != verse) {
    if (n <= 1 || fLastVerses.Get(n - 1) < verse) return;
    --n;
  }
  while (n < count && fFirstVerses.Get(n + 1) <= verse) ++n;
  title = fTitles->Get(n);
  TPericopeFormat format;
  fFormats.GetFormat(n, format);
  if (format.superscriptPos >= 0 && static_cast<size_t>(format.superscriptPos) < title.size())
    title.erase(static_cast<size_t>(format.superscriptPos), 1);
}

bool TProtoPericopeList::FindPericopesAt(int32_t verse, int32_t& first, int32_t& last) const {
  const auto range = std::equal_range(fFirstVerses.begin(), fFirstVerses.end(), verse);
  if (range.first == range.second) {
    first = last = 0;
    return false;
  }
  first = static_cast<int32_t>(range.first - fFirstVerses.begin()) + 1;
  last = static_cast<int32_t>(range.second - fFirstVerses.begin());
  return true;
}
