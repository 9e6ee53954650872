#include "library/library_bookmark.h"

#include <algorithm>
#include <array>

#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "settings/records/folder_rec.h"

namespace {

constexpr int32_t kModuleNameField = 32;
// The snippet block: 256 UTF-16 units written as 128 32-bit words, each word
// holding two units (the first in its low half).
constexpr int32_t kSnippetWords = 128;

}  // namespace

TBookmarkDefaultRec::TBookmarkDefaultRec() : fFolderRec(std::make_unique<TFolderRec>()) {}

TBookmarkDefaultRec::~TBookmarkDefaultRec() = default;

TRecord* TBookmarkDefaultRec::Clone() const {
  auto* copy = new TBookmarkDefaultRec();
  copy->fIndex = fIndex;
  copy->fModuleName = fModuleName;
  copy->fTextSnippet = fTextSnippet;
  copy->fFolderRec->Assign(*fFolderRec);
  return copy;
}

void TBookmarkDefaultRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  const size_t kept = std::min<size_t>(fTextSnippet.size(), kBookmarkSnippetUnits);
  std::array<char16_t, kSnippetWords * 2> units{};
  std::copy_n(fTextSnippet.begin(), kept, units.begin());
  BufPutInt16(buffer, static_cast<int16_t>(kept), swap, pos);
  BufPutInt32(buffer, fIndex, swap, pos);
  BufPutPString(buffer, fModuleName, kModuleNameField, pos);
  for (int32_t w = 0; w < kSnippetWords; ++w) {
    const uint32_t word = static_cast<uint32_t>(units[2 * w]) | (static_cast<uint32_t>(units[2 * w + 1]) << 16);
    BufPutInt32(buffer, static_cast<int32_t>(word), swap, pos);
  }
  fFolderRec->WriteToBuffer(buffer, pos, swap);
}

void TBookmarkDefaultRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  int16_t length = 0;
  BufGetInt16(buffer, swap, length, pos);
  BufGetInt32(buffer, swap, fIndex, pos);
  BufGetPString(buffer, kModuleNameField, fModuleName, pos);
  std::array<char16_t, kSnippetWords * 2> units{};
  for (int32_t w = 0; w < kSnippetWords; ++w) {
    int32_t word = 0;
    BufGetInt32(buffer, swap, word, pos);
    units[2 * w] = static_cast<char16_t>(static_cast<uint32_t>(word) & 0xFFFF);
    units[2 * w + 1] = static_cast<char16_t>(static_cast<uint32_t>(word) >> 16);
  }
  // A damaged length never reads past the units the block holds.
  const int32_t kept = std::clamp<int32_t>(length, 0, kBookmarkSnippetUnits);
  fTextSnippet.assign(units.begin(), units.begin() + kept);
  fFolderRec->ReadFromBuffer(buffer, pos, swap);
}
