#include "windows/dialogs/edit_side_tables.h"

#include <cstddef>

namespace {

// Offsets ascending from 0, none beyond the total.
bool OffsetsFit(const std::vector<int32_t>& offsets, size_t count, int32_t total) {
  if (offsets.size() < count) return false;
  int32_t previous = 0;
  for (size_t i = 0; i < count; ++i) {
    const int32_t o = offsets[i];
    if (o < previous || o > total || (i == 0 && o != 0)) return false;
    previous = o;
  }
  return true;
}

}  // namespace

// ---- Link targets ----------------------------------------------------------------

std::string TLinkTargetTable::Target(int32_t k) const {
  if (k < 1 || k > Count()) return {};
  const int32_t start = fOffsets[static_cast<size_t>(k - 1)];
  return fChars.substr(static_cast<size_t>(start), static_cast<size_t>(End(k) - start));
}

void TLinkTargetTable::Insert(int32_t k, const std::string& target) {
  if (k < 1) k = 1;
  if (k > Count() + 1) k = Count() + 1;
  const int32_t at = k <= Count() ? fOffsets[static_cast<size_t>(k - 1)] : Total();
  const int32_t length = static_cast<int32_t>(target.size());
  for (size_t i = static_cast<size_t>(k - 1); i < fOffsets.size(); ++i) fOffsets[i] += length;
  fOffsets.insert(fOffsets.begin() + (k - 1), at);
  fChars.insert(static_cast<size_t>(at), target);
}

void TLinkTargetTable::Delete(int32_t n) {
  if (n < 1 || n > Count()) return;
  const int32_t start = fOffsets[static_cast<size_t>(n - 1)];
  const int32_t d = End(n) - start;
  fChars.erase(static_cast<size_t>(start), static_cast<size_t>(d));
  fOffsets.erase(fOffsets.begin() + (n - 1));
  for (size_t i = static_cast<size_t>(n - 1); i < fOffsets.size(); ++i) fOffsets[i] -= d;
}

void TLinkTargetTable::KeepFirst(int32_t count) {
  if (count < 0) count = 0;
  if (count >= Count()) return;
  fChars.resize(static_cast<size_t>(fOffsets[static_cast<size_t>(count)]));
  fOffsets.resize(static_cast<size_t>(count));
}

bool TLinkTargetTable::Load(int32_t count, int32_t total, const std::vector<int32_t>& offsets,
                            const std::string& chars) {
  fOffsets.clear();
  fChars.clear();
  if (count < 0 || total < 0 || static_cast<size_t>(total) > chars.size()) return false;
  if (count == 0) return total == 0;
  if (!OffsetsFit(offsets, static_cast<size_t>(count), total)) return false;
  fOffsets.assign(offsets.begin(), offsets.begin() + count);
  fChars = chars.substr(0, static_cast<size_t>(total));
  return true;
}

// ---- Picture blocks --------------------------------------------------------------

int32_t TPictureBlockTable::Add(const std::string& thumbnail, const std::string& picture) {
  fData += thumbnail;
  fOffsets.push_back(BytesUsed());
  fData += picture;
  fOffsets.push_back(BytesUsed());
  return BlockCount() - 1;
}

std::string TPictureBlockTable::Block(int32_t n) const {
  if (n < 1 || n > BlockCount()) return {};
  const int32_t start = Offset(n);
  return fData.substr(static_cast<size_t>(start), static_cast<size_t>(Offset(n + 1) - start));
}

bool TPictureBlockTable::GetRecord(int32_t n, std::string& thumbnail, std::string& picture) const {
  thumbnail.clear();
  picture.clear();
  if (n < 1 || n > BlockCount() - 1) return false;
  thumbnail = Block(n);
  picture = Block(n + 1);
  return true;
}

void TPictureBlockTable::Delete(int32_t p) {
  if (p < 1 || p > BlockCount() - 1) return;
  const int32_t start = Offset(p);
  const int32_t d = Offset(p + 2) - start;
  fData.erase(static_cast<size_t>(start), static_cast<size_t>(d));
  // The end of the data stays the last offset, so the block count and the
  // bytes used can never disagree.
  fOffsets.erase(fOffsets.begin() + p, fOffsets.begin() + p + 2);
  for (size_t i = static_cast<size_t>(p); i < fOffsets.size(); ++i) fOffsets[i] -= d;
}

bool TPictureBlockTable::Load(int32_t blockCount, int32_t bytesUsed, const std::vector<int32_t>& offsets,
                              const std::string& data) {
  fOffsets.assign(1, 0);
  fData.clear();
  if (blockCount < 0 || blockCount % 2 != 0 || bytesUsed < 0 || static_cast<size_t>(bytesUsed) > data.size()) {
    return false;
  }
  if (blockCount == 0) return bytesUsed == 0;
  const size_t entries = static_cast<size_t>(blockCount) + 1;
  if (!OffsetsFit(offsets, entries, bytesUsed) || offsets[entries - 1] != bytesUsed) return false;
  fOffsets.assign(offsets.begin(), offsets.begin() + static_cast<std::ptrdiff_t>(entries));
  fData = data.substr(0, static_cast<size_t>(bytesUsed));
  return true;
}
