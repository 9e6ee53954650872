#include "modules/usertools/module_edit_links.h"

#include <limits>

namespace {

// Piece n (0-based) of bytes cut at offsets: to the next offset, or the end.
std::string Piece(const std::string& bytes, const std::vector<int32_t>& offsets, size_t n) {
  const auto from = static_cast<size_t>(offsets[n]);
  const size_t to = n + 1 < offsets.size() ? static_cast<size_t>(offsets[n + 1]) : bytes.size();
  return bytes.substr(from, to - from);
}

bool OffsetsFit(const std::string& bytes, const std::vector<int32_t>& offsets) {
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  if (!offsets.empty() && offsets.front() != 0) return false;
  int32_t previous = 0;
  for (int32_t offset : offsets) {
    if (offset < previous || static_cast<size_t>(offset) > bytes.size()) return false;
    previous = offset;
  }
  return true;
}

int32_t Append(std::string& bytes, std::vector<int32_t>& offsets, const std::string& piece) {
  offsets.push_back(static_cast<int32_t>(bytes.size()));
  bytes += piece;
  return static_cast<int32_t>(offsets.size());
}

}  // namespace

void TModuleEditLinkStore::Clear() {
  fLinkText.clear();
  fLinkOffsets.clear();
  fPictureBytes.clear();
  fPartOffsets.clear();
}

int32_t TModuleEditLinkStore::AddLink(const std::string& target) { return Append(fLinkText, fLinkOffsets, target); }

bool TModuleEditLinkStore::GetLinkTarget(int32_t n, std::string& target) const {
  target.clear();
  if (n < 1 || n > GetLinkCount()) return false;
  target = Piece(fLinkText, fLinkOffsets, static_cast<size_t>(n - 1));
  return true;
}

int32_t TModuleEditLinkStore::AddPicture(const std::string& partOne, const std::string& partTwo) {
  Append(fPictureBytes, fPartOffsets, partOne);
  Append(fPictureBytes, fPartOffsets, partTwo);
  return GetPictureCount();
}

bool TModuleEditLinkStore::GetPictureParts(int32_t n, std::string& partOne, std::string& partTwo) const {
  partOne.clear();
  partTwo.clear();
  if (n < 1 || n > GetPictureCount()) return false;
  const auto first = static_cast<size_t>(2 * (n - 1));
  partOne = Piece(fPictureBytes, fPartOffsets, first);
  partTwo = Piece(fPictureBytes, fPartOffsets, first + 1);
  return true;
}

bool TModuleEditLinkStore::SetLinks(const std::string& text, const std::vector<int32_t>& offsets) {
  if (!OffsetsFit(text, offsets)) return false;
  fLinkText = text;
  fLinkOffsets = offsets;
  return true;
}

bool TModuleEditLinkStore::SetPictures(const std::string& bytes, const std::vector<int32_t>& offsets) {
  if (offsets.size() % 2 != 0 || !OffsetsFit(bytes, offsets)) return false;
  fPictureBytes = bytes;
  fPartOffsets = offsets;
  return true;
}
