#include "search/char_criteria.h"

#include <algorithm>
#include <memory>

#include "foundation/char_array.h"
#include "modules/text/display_list.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "search/highlight_search.h"
#include "search/parse_unit.h"
#include "search/scan_record.h"
#include "search/search_term.h"
#include "search/tag_set.h"
#include "search/verse_word_index.h"

namespace {

void CollectFromTerm(TWdSequence* term, std::vector<TTagSet*>& slots) {
  if (term == nullptr) return;
  for (int32_t s = 1; s <= term->fNumTagSets; ++s) {
    TTagSet* slot = term->GetTagSet(s);
    if (slot == nullptr) continue;
    slot->fSecondCounter = 0;
    for (int32_t n = 1; n <= slot->fCount && slot->fSecondCounter == 0; ++n) {
      const TTagCondition* c = slot->Condition(n);
      if (c->code == kCondPunctuation && c->group != nullptr && !c->group->fText.empty())
        slot->fSecondCounter = static_cast<int16_t>(n);
    }
    if (slot->fSecondCounter > 0) slots.push_back(slot);
  }
}

// The length of the character that starts at i (UTF-8 texts keep multi-byte
// characters whole).
size_t CharLength(const std::string& text, size_t i, bool utf8) {
  if (!utf8) return 1;
  const auto lead = static_cast<uint8_t>(text[i]);
  const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return std::min(length, text.size() - i);
}

bool Holds(const std::vector<int32_t>& positions, int32_t after, int32_t upTo) {
  const auto it = std::upper_bound(positions.begin(), positions.end(), after);
  return it != positions.end() && *it <= upTo;
}

}  // namespace

void CollectCharSlots(TProtoParseUnit* root, std::vector<TTagSet*>& slots) {
  if (root == nullptr) return;
  if (root->fFunction == nullptr) CollectFromTerm(root->fTerm.get(), slots);
  CollectCharSlots(root->fLeft.get(), slots);
  CollectCharSlots(root->fRight.get(), slots);
}

void PrepareUnitCharCriteria(ScanDataRec& rec, const std::vector<TTagSet*>& slots, bool& error) {
  for (TTagSet* slot : slots) {
    slot->fCharPositions.clear();
    slot->fFirstCounter = 0;
  }
  const TVersion* text = rec.fVersion;
  if (slots.empty() || error || text == nullptr || !text->fDisplayList) return;
  int32_t firstBefore = 0, last = 0;
  std::vector<int32_t> starts, counts;
  if (!ReadUnitVerseLayout(rec, firstBefore, last, starts, counts, error)) return;
  const TLongIntArray* primary = rec.fPrimaryWords;
  TDisplayList& display = *text->fDisplayList;
  for (int32_t v = firstBefore + 1; v <= last && !error; ++v) {
    const size_t i = static_cast<size_t>(v - firstBefore - 1);
    TCharArray chars;
    int32_t length = 0;
    display.ReadEntryText(v, chars, error, length);
    TIntArray* read = nullptr;
    int32_t endCount = 0;
    if (!error) display.ReadEntryBytes(read, display.EntryOf(v), error, endCount);
    std::unique_ptr<TIntArray> ends(read);
    if (error || !ends || counts[i] == 0) continue;
    const std::string verseText = chars.GetStr(0, length);
    const int32_t words = std::min(counts[i], ends->Count());
    int32_t k = 1;
    for (size_t at = 0; at < verseText.size();) {
      const size_t size = CharLength(verseText, at, text->fUnicode);
      const std::string ch = verseText.substr(at, size);
      // The first word whose end lies beyond the character.
      while (k <= words && ends->Get(k) <= static_cast<int32_t>(at)) ++k;
      int32_t position = starts[i] + std::min(k, std::max(words, 1));
      if (primary != nullptr && position <= primary->Count() && text->IsEndWordCode(primary->Get(position))) ++position;
      for (TTagSet* slot : slots) {
        const TTagCondition* c = slot->Condition(slot->fSecondCounter);
        if (c != nullptr && c->group != nullptr && c->group->fText.find(ch) != std::string::npos)
          slot->fCharPositions.push_back(position);
      }
      at += size;
    }
  }
  for (TTagSet* slot : slots) {
    std::sort(slot->fCharPositions.begin(), slot->fCharPositions.end());
    slot->fFirstCounter = static_cast<int16_t>(std::min<size_t>(slot->fCharPositions.size(), 32767));
  }
}

bool CharCriterionHolds(const TTagSet& slot, int32_t word, const ScanDataRec& rec, const TVerseWordIndex& index) {
  const int32_t c = WordCodePosition(word, index);
  const int32_t p = word > 1 ? WordCodePosition(word - 1, index) : 0;
  bool holds = Holds(slot.fCharPositions, p + rec.fWordOffset, c + rec.fWordOffset);
  const TTagCondition* criterion = slot.Condition(slot.fSecondCounter);
  if (criterion != nullptr && criterion->negated) holds = !holds;
  return holds;
}
