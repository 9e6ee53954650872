#include "modules/pdf/pdf_manager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "modules/pdf/pdf_fonts.h"
#include "modules/pdf/pdf_objects.h"
#include "modules/pdf/pdf_page.h"
#include "modules/pdf/pdf_reader.h"
#include "platform/images/pictures.h"

namespace {

constexpr int32_t kTextStep = 4000;

std::string TrimSpacesTabs(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

}  // namespace

TProtoPDFManager::TProtoPDFManager(TFile* file) : fReader(std::make_unique<TPDFFileReader>(file)) {
  fError = fReader->fError;
  fNumPages = static_cast<int16_t>(std::min<int32_t>(fReader->fNumPages, 32767));
  fText.reserve(kTextStep);
  InitRenderState(1);
}

TProtoPDFManager::~TProtoPDFManager() {
  fPendingPages.clear();
  fReader.reset();
  FreeGlyphNameTable();
}

TPDFPage* TProtoPDFManager::CurrentPage() const {
  return fPendingPages.empty() ? nullptr : fPendingPages.back().get();
}

void TProtoPDFManager::AppendText(const std::string& bytes) {
  const size_t needed = static_cast<size_t>(fTextLen) + bytes.size();
  if (fText.capacity() < needed) fText.reserve((needed / kTextStep) * kTextStep + kTextStep);
  fText.resize(static_cast<size_t>(fTextLen));
  fText += bytes;
  fTextLen = static_cast<int32_t>(fText.size());
}

void TProtoPDFManager::ExtractPageText(int32_t pageNum, bool isLast) {
  TPDFPage* created = nullptr;
  if (fError == 0 && pageNum >= 1 && pageNum <= fNumPages) {
    fPendingPages.push_back(std::make_unique<TPDFPage>(pageNum));
    created = fPendingPages.back().get();
    if (fReader->PreparePage(pageNum, this)) {
      fStateDepth = 1;
      fStateOverflow = 0;
      InitRenderState(1);
      fLeading = 0;
      fMarkedDepth = 0;
      fActualTextDepth = 0;
      fReader->ReadPageContents(pageNum, this);
      created->Finish();
    }
  }
  if (isLast || static_cast<int32_t>(fPendingPages.size()) > kPDFMaxPendingPages) {
    if (fLayoutState == -32767 && fPendingPages.size() > 1) {
      LookAcrossPages();
    } else if (created != nullptr) {
      created->RemoveRunningLines(fRunningLineKeys);
      created->AddPageMarker(fPageOffset);
      created->MarkTocHeadings(fTocTitles, fTocPages);
      created->MergeImages();
      created->FormParagraphs();
    }
    if (!fPendingPages.empty()) WriteOldestPage();
  }
  if (isLast) {
    while (!fPendingPages.empty()) WriteOldestPage();
    AppendText("\r\r");
    fText.resize(static_cast<size_t>(fTextLen));
    FinalStylePass();
  }
}

void TProtoPDFManager::LookAcrossPages() {
  const size_t n = fPendingPages.size();
  if (n > 3) {
    std::set<std::string> later;
    for (size_t i = n / 2; i < n; ++i) {
      for (auto& line : fPendingPages[i]->fLines) {
        if (line->fLineKind == kLineCandidate) later.insert(CapitalKey(line->GetText()));
      }
    }
    for (size_t i = 0; i < n / 2; ++i) {
      for (auto& line : fPendingPages[i]->fLines) {
        if (line->fLineKind != kLineCandidate) continue;
        const std::string key = CapitalKey(line->GetText());
        if (key.empty() || later.count(key) == 0) continue;
        auto at = std::lower_bound(fRunningLineKeys.begin(), fRunningLineKeys.end(), key);
        if (at == fRunningLineKeys.end() || *at != key) fRunningLineKeys.insert(at, key);
      }
    }
  }
  for (auto& page : fPendingPages) page->RemoveRunningLines(fRunningLineKeys);
  int16_t candidate = 0;
  int confirmations = 0;
  bool haveCandidate = false;
  for (size_t i = n - 1; i-- > 0 && confirmations < 3;) {
    const TPDFPage& page = *fPendingPages[i];
    if (page.fPrintedNum.empty() || page.fPrintedNum.size() > 6) continue;
    const auto d = static_cast<int16_t>(std::stol(page.fPrintedNum) - page.fPageNum);
    if (!haveCandidate) {
      candidate = d;
      haveCandidate = true;
    } else if (d == candidate) {
      ++confirmations;
    } else {
      haveCandidate = false;
      confirmations = 0;
    }
  }
  fPageOffset = confirmations >= 3 ? candidate : 0;
  for (auto& page : fPendingPages) page->AddPageMarker(fPageOffset);
  int hits = 0, misses = 0;
  for (auto& page : fPendingPages) {
    if (misses >= 4) break;
    for (auto& line : page->fLines) {
      const std::string text = TrimSpacesTabs(line->GetText());
      const std::string digits = TrailingDigits(text);
      if (!digits.empty() && digits.size() <= 6 && std::stol(digits) <= fNumPages) {
        line->fLineKind = kLineContents;
        fTocTitles.push_back(CapitalKey(text));
        fTocPages.push_back(digits);
        ++hits;
        misses = 0;
      } else if (hits > 4) {
        ++misses;
      }
    }
  }
  fLayoutState = hits > 0 ? 1 : 0;
  for (auto& page : fPendingPages) {
    page->MarkTocHeadings(fTocTitles, fTocPages);
    page->MergeImages();
    page->FormParagraphs();
  }
}

void TProtoPDFManager::WriteItem(const TPDFTextItem& item, bool first) {
  TPDFStyleRec remembered;
  const bool image = item.imageNum > 0;
  if (image) {
    AppendText(" ");
    if (!fStyles.empty()) remembered = fStyles.back();
    fImagePositions.emplace_back(fTextLen, item.imageNum);
  }
  const int16_t face = static_cast<int16_t>(item.Face());
  const bool differs = fStyles.empty() || fStyles.back().size != item.fontSize ||
                       fStyles.back().superScript != item.superScript || fStyles.back().colorCode != item.colorRef ||
                       fStyles.back().face != face || fStyles.back().useSmallCaps != item.smallCaps;
  if (image || first || differs) {
    fStyles.push_back({fTextLen, 0, item.fontSize, item.superScript, item.colorRef, face, item.smallCaps});
  }
  AppendText(item.sText);
  if (image) {
    remembered.startChar = fTextLen;
    fStyles.push_back(remembered);
    AppendText(" ");
  }
}

void TProtoPDFManager::WriteOldestPage() {
  std::unique_ptr<TPDFPage> page = std::move(fPendingPages.front());
  fPendingPages.erase(fPendingPages.begin());
  const int32_t count = page->LineCount();
  for (int32_t i = 1; i <= count; ++i) {
    TPDFTextLine* line = page->Line(i);
    fParaStyleIndexes.push_back(static_cast<int32_t>(fStyles.size()));
    fParaStarts.push_back(fTextLen);
    fParaAligns.push_back(line->fAlignment == -32767 ? 0 : line->fAlignment);
    const auto paraNum = static_cast<int32_t>(fParaStarts.size());
    if (line->fIsHeading || paraNum == 1) fHeadingParas.push_back(paraNum);
    bool first = true;
    for (auto& item : line->fItems) {
      WriteItem(*item, first);
      first = false;
    }
    TPDFTextLine* last = line;
    if (line->fLineKind == kLineParaStart) {
      while (i < count && page->Line(i + 1)->fLineKind == kLineContinues) {
        last = page->Line(++i);
        for (auto& item : last->fItems) WriteItem(*item, false);
      }
    }
    AppendText("\r\r");
    if (last->fIsHeading) fScanPos = fTextLen;
    else ProcessNewText();
  }
}

void TProtoPDFManager::FinalStylePass() {
  for (size_t i = fStyles.size(); i > 0; --i) {
    TPDFStyleRec& rec = fStyles[i - 1];
    rec.size = static_cast<int16_t>(std::round(rec.size * 1.3333334));
    for (const auto& [start, end] : fRefRanges) {
      if (rec.startChar > start && rec.startChar <= end) {
        rec.startChar = end + 1;
        if (i < fStyles.size() && fStyles[i].startChar == rec.startChar) fStyles.erase(fStyles.begin() + (i - 1));
        break;
      }
    }
  }
}
