#include "modules/imports/pdf_reference_marking.h"

TPDFManager::TPDFManager(TImportReferenceFinder* finder, TFile* file)
    : TProtoPDFManager(file), fFinder(finder) {
  fScanPos = 0;
}

void TPDFManager::ProcessNewText() {
  if (fFinder != nullptr) {
    // Searching backwards, every head reference goes in at the same index, so
    // the ranges of this paragraph end up in text order after earlier ones.
    const auto insertAt = static_cast<std::ptrdiff_t>(fRefRanges.size());
    int32_t position = fTextLen;
    int32_t followEnd = fTextLen;
    while (fScanPos < position) {
      int32_t start = 0;
      int32_t length = 0;
      if (!fFinder->FindBackward(fText, fScanPos, position, start, length) || length <= 0 ||
          start < fScanPos || start >= position)
        break;
      if (fFinder->ParsesForTool(fText.substr(static_cast<size_t>(start), static_cast<size_t>(length)))) {
        int32_t end = start + length - 1;
        auto at = fRefRanges.insert(fRefRanges.begin() + insertAt, {start, end});
        int32_t from = end + 1;
        int32_t next = 0;
        int32_t nextLength = 0;
        while (from < followEnd && fFinder->FindFollowing(fText, from, followEnd, next, nextLength) &&
               nextLength > 0 && next >= from && next + nextLength <= followEnd) {
          at = fRefRanges.insert(at + 1, {next, next + nextLength - 1});
          from = next + nextLength;
        }
        followEnd = start;
      }
      position = start;
    }
  }
  fScanPos = fTextLen;
}
