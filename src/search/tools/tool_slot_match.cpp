#include "search/tools/tool_slot_match.h"

#include <algorithm>
#include <cstdint>

void MatchConsecutiveSlots(std::vector<TToolSlotList>& slots, int64_t perEntry) {
  const size_t n = slots.size();
  if (n < 2) return;
  // The walk is driven by the first slot that names words: an "*" before it
  // stands for whatever word comes just before, so it cannot drive.
  size_t anchor = n;
  for (size_t k = 0; k < n && anchor == n; ++k)
    if (!slots[k].fEntire) anchor = k;
  if (anchor == n) return;
  std::vector<size_t> cursor(n, 0);
  std::vector<std::vector<int64_t>> kept(n);
  const std::vector<int64_t>& driver = slots[anchor].fPositions;
  bool ranOut = false;
  for (; !ranOut && cursor[anchor] < driver.size(); ++cursor[anchor]) {
    const int64_t q = driver[cursor[anchor]];
    const int64_t p = q - static_cast<int64_t>(anchor);  // where slot 1 stands
    // Leading "*" slots need as many words before the driver in its entry.
    if (p < 1) continue;
    if (perEntry > 0 && (p / perEntry != q / perEntry || p % perEntry < 1)) continue;
    bool all = true;
    for (size_t k = anchor + 1; k < n && all; ++k) {
      if (slots[k].fEntire) continue;
      const std::vector<int64_t>& list = slots[k].fPositions;
      const int64_t want = p + static_cast<int64_t>(k);
      while (cursor[k] < list.size() && list[cursor[k]] < want) ++cursor[k];
      if (cursor[k] >= list.size()) {
        ranOut = true;
        all = false;
      } else if (list[cursor[k]] != want) {
        all = false;
      }
    }
    if (!all) continue;
    for (size_t k = 0; k < n; ++k) {
      kept[k].push_back(p + static_cast<int64_t>(k));
      if (k > anchor && !slots[k].fEntire) ++cursor[k];
    }
  }
  for (size_t k = 0; k < n; ++k) {
    slots[k].fPositions = std::move(kept[k]);
    slots[k].fEntire = false;
  }
}

std::vector<int64_t> UniteSlotPositions(const std::vector<TToolSlotList>& slots) {
  std::vector<int64_t> all;
  for (const TToolSlotList& slot : slots) all.insert(all.end(), slot.fPositions.begin(), slot.fPositions.end());
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

namespace {

bool VaryFrom(std::string& word, size_t from, const std::function<bool(const std::string&)>& found) {
  const size_t at = word.find('C', from);
  if (at == std::string::npos) return false;
  for (char replacement : {'v', 'c'}) {
    word[at] = replacement;
    if (found(word)) return true;
    if (VaryFrom(word, at + 1, found)) return true;
  }
  return false;
}

}  // namespace

bool TryHebrewConsonantVariants(std::string& word, const std::function<bool(const std::string&)>& found) {
  std::string trial = word;
  if (!VaryFrom(trial, 0, found)) return false;
  word = trial;
  return true;
}

void BuildVerseIndexMap(const std::vector<int32_t>& otherVerses, const std::vector<int64_t>& hits,
                        const std::function<bool(int32_t other, int32_t& searched)>& mapVerse,
                        const std::function<int32_t(int32_t verse)>& wordStart, std::vector<int32_t>& resultVerses,
                        std::vector<TVerseIndexEntry>& map) {
  const int32_t hitCount = static_cast<int32_t>(hits.size());
  int32_t cursor = 1;
  for (size_t i = 0; i < otherVerses.size(); ++i) {
    const int32_t verse = otherVerses[i];
    int32_t searched = 0;
    if (!mapVerse(verse, searched)) continue;
    const int64_t start = static_cast<int64_t>(wordStart(verse)) + 1;
    const bool last = i + 1 == otherVerses.size();
    const int64_t end = last ? INT64_MAX : static_cast<int64_t>(wordStart(verse + 1));
    TVerseIndexEntry entry;
    entry.fSearchedVerse = searched;
    entry.fOtherVerse = verse;
    entry.fFirstWord = wordStart(verse);
    while (cursor < hitCount && hits[static_cast<size_t>(cursor - 1)] < start) ++cursor;
    entry.fFirstHit = cursor;
    while (cursor < hitCount && hits[static_cast<size_t>(cursor - 1)] <= end) ++cursor;
    // The cursor never passes the last hit, so it may rest on one outside the
    // range: then the range ends one before it (below the first: no hits).
    entry.fLastHit = cursor;
    if (hitCount == 0) {
      entry.fLastHit = 0;
    } else {
      const int64_t at = hits[static_cast<size_t>(cursor - 1)];
      if (at > end || at < start) entry.fLastHit = cursor - 1;
    }
    resultVerses.push_back(searched);
    map.push_back(entry);
  }
}

namespace {

size_t Utf8Length(uint8_t lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

void ScanToolUnit(const TToolScanUnit& unit, const std::string& pattern, bool unicode, int64_t perEntry,
                  std::vector<int64_t>& positions) {
  const std::vector<int32_t>& bounds = unit.fBoundaries;
  const int64_t base = static_cast<int64_t>(unit.fEntry) * perEntry + unit.fWordsBefore;
  size_t boundary = 0;  // first boundary beyond the current character, walked once
  size_t at = 0;
  while (at < unit.fText.size()) {
    size_t length = unicode ? Utf8Length(static_cast<uint8_t>(unit.fText[at])) : 1;
    length = std::min(length, unit.fText.size() - at);
    const std::string ch = unit.fText.substr(at, length);
    bool inPattern = false;
    if (unicode) {
      for (size_t p = 0; p < pattern.size() && !inPattern;) {
        const size_t pl = std::min(Utf8Length(static_cast<uint8_t>(pattern[p])), pattern.size() - p);
        inPattern = pattern.compare(p, pl, ch) == 0;
        p += pl;
      }
    } else {
      inPattern = pattern.find(ch[0]) != std::string::npos;
    }
    if (inPattern) {
      while (boundary < bounds.size() && bounds[boundary] <= static_cast<int32_t>(at)) ++boundary;
      const int64_t word = boundary < bounds.size() ? static_cast<int64_t>(boundary) + 1
                                                    : static_cast<int64_t>(bounds.size());
      positions.push_back(word + base);
    }
    at += length;
  }
}
