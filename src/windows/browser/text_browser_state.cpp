#include "windows/browser/text_browser_state.h"

#include <algorithm>
#include <unordered_map>

#include "framework/services/alert_routing.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/text/text_services.h"

namespace {

// The alerts of a damaged saved window and of one written by a newer version.
constexpr int16_t kDamagedFileAlertList = 7008;
constexpr int16_t kDamagedFileAlertIndex = 3;

}  // namespace

void TTextBrowserState::RebuildTextList(const std::vector<TBrowserCandidate>& installed, int32_t targetBook,
                                        bool reset, const std::vector<std::string>& groupTexts) {
  const std::string topName =
      fTopIndex >= 1 && fTopIndex <= static_cast<int32_t>(fTextNames.size())
          ? fTextNames[static_cast<size_t>(fTopIndex - 1)]
          : std::string();
  fTextNames.clear();
  int32_t found = 0;
  auto take = [&](const TBrowserCandidate& text) {
    if (text.corpus != fCorpus) return;
    if (std::find(text.books.begin(), text.books.end(), targetBook) == text.books.end()) return;
    fTextNames.push_back(text.name);
    if (!topName.empty() && text.name == topName) found = static_cast<int32_t>(fTextNames.size());
  };
  if (fGroupChoice >= 5) {
    // A library group in library order; names not installed are left out.
    std::unordered_map<std::string, size_t> byName;
    byName.reserve(installed.size());
    for (size_t i = 0; i < installed.size(); ++i) byName.emplace(installed[i].name, i);
    for (const std::string& name : groupTexts) {
      auto it = byName.find(name);
      if (it != byName.end()) take(installed[it->second]);
    }
  } else {
    for (const TBrowserCandidate& text : installed)
      if (fGroupChoice < 2 || fGroupChoice > 4 || text.language + 1 == fGroupChoice) take(text);
  }
  if (fPendingTopIndex >= 1) {
    fTopIndex = fPendingTopIndex;
  } else {
    fTopIndex = !reset && found > 0 ? found : 1;
  }
  fPendingTopIndex = 0;
  fTopOffset = 0;
  if (reset) {
    fTextSizes.clear();
    fCurrentTextName.clear();
    fSizeOffset = 0;
  }
  if (fPendingSizeOffset > 0) fSizeOffset = fPendingSizeOffset;
  fPendingSizeOffset = 0;
}

bool TTextBrowserState::Step(const TBrowserVerseLayout& layout, EBrowserStep step, bool forward, bool shifted) {
  const int32_t from = fStartVerse < kFirstVerseIndex ? kFirstVerseIndex : fStartVerse;
  int32_t target = from;
  if (!BrowserStepVerse(layout, step, forward, shifted, from, target)) {
    ErrorBeep();
    return false;
  }
  fStartVerse = target;
  return true;
}

void TTextBrowserState::WriteDocState(TByteBuffer& buffer, int32_t& pos, bool swap) const {
  TTextBrowserDocRec rec;
  rec.fTopIndex = fTopIndex;
  rec.fFirstVerse = fStartVerse;
  rec.fSizeOffset = fSizeOffset;
  rec.fStartVerse = fStartVerse;
  rec.fDisplayCount = rec.fDisplayCount2 = static_cast<int32_t>(fTextSizes.size());
  rec.fInterlinearCount = rec.fInterlinearCount2 = 0;
  rec.fNumVerses = fNumVerses;
  rec.fLinkID = fLinkID;
  rec.fGroupName = fGroupName;
  rec.fMainTextName = fMainTextName;
  rec.fRecycling = fRecycling;
  rec.fAutoName = fAutoName;
  rec.fCompare = fCompare;
  EnsureBufferRoom(&buffer, pos, 4 + kTextBrowserDocRecSize + rec.fDisplayCount * kBrowserSizeEntryBytes, 1024);
  BufPutInt32(&buffer, kTextBrowserSaveVersion, swap, pos);
  rec.WriteToBuffer(&buffer, pos, swap);
  for (const auto& [name, sizes] : fTextSizes) {
    BufPutPString(&buffer, name, 64, pos);
    BufPutInt32(&buffer, sizes.textSize, swap, pos);
    BufPutInt32(&buffer, sizes.referenceSize, swap, pos);
  }
}

bool TTextBrowserState::ReadDocState(TByteBuffer& buffer, int32_t& pos, bool swap) {
  int32_t version = 0;
  TTextBrowserDocRec rec;
  const bool whole = pos >= 0 && buffer.GetSize() - pos >= 4 + kTextBrowserDocRecSize;
  if (!whole || !BufGetInt32(&buffer, swap, version, pos) || version < 0 || version > kTextBrowserSaveVersion) {
    ShowAlertMac(kDamagedFileAlertList, kDamagedFileAlertIndex, "");
    return false;
  }
  rec.ReadFromBuffer(&buffer, pos, swap);
  if (!TextBrowserRecordFits(rec, static_cast<int64_t>(buffer.GetSize()) - pos, kBrowserSizeEntryBytes)) {
    ShowAlertMac(kDamagedFileAlertList, kDamagedFileAlertIndex, "");
    return false;
  }
  std::map<std::string, TBrowserTextSizes> sizes;
  for (int32_t i = 0; i < rec.fDisplayCount; ++i) {
    std::string name;
    TBrowserTextSizes entry;
    BufGetPString(&buffer, 64, name, pos);
    BufGetInt32(&buffer, swap, entry.textSize, pos);
    BufGetInt32(&buffer, swap, entry.referenceSize, pos);
    entry.textSize = std::clamp(entry.textSize, 1, 19);
    entry.referenceSize = std::clamp(entry.referenceSize, 1, 19);
    sizes[name] = entry;
  }
  pos += rec.fInterlinearCount * kBrowserSizeEntryBytes;
  fPendingTopIndex = rec.fTopIndex;
  fPendingSizeOffset = rec.fSizeOffset;
  fStartVerse = rec.fFirstVerse;
  fCompare = rec.fCompare;
  fRecycling = rec.fRecycling;
  fAutoName = rec.fAutoName;
  fGroupName = rec.fGroupName;
  fMainTextName = rec.fMainTextName;
  fNumVerses = rec.fNumVerses;
  fLinkID = rec.fLinkID;
  fTextSizes = std::move(sizes);
  return true;
}
