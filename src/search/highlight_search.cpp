#include "search/highlight_search.h"

#include <algorithm>
#include <memory>

#include "foundation/char_array.h"
#include "foundation/text_convert.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "modules/text/display_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "search/final_parse.h"
#include "search/parse_unit.h"
#include "search/scan_record.h"
#include "search/search_context.h"
#include "search/search_services.h"
#include "search/search_term.h"
#include "search/tag_set.h"

namespace {

THiliteVerseInfoRec* CorpusInfo(int32_t record) {
  return gColorHilite != nullptr ? gColorHilite->GetCorpusInfo(record) : nullptr;
}

// The program's current highlight file as the search sees it. It holds no
// state: every question goes to the file open at the time.
class TCurrentHighlights : public TSearchHighlights {
 public:
  bool FindStyle(const std::string& typed, int32_t& style, int32_t& symbol) override {
    if (gColorHilite == nullptr) return false;
    FindHiliteStyleByText(*gColorHilite, MacRomanToUStr(typed), style, symbol);
    return style != 0 || symbol != 0;
  }
  int32_t FindTextRecord(const TProtoVersion* module) override {
    if (module == nullptr || gColorHilite == nullptr) return 0;
    int32_t index = 0;
    gColorHilite->FindCorpus(module->fCorpus, false, index);
    return index;
  }
  void ModuleKeys(int32_t record, const TProtoVersion* module, int32_t& key1, int32_t& key2) override {
    key1 = key2 = 0;
    THiliteVerseInfoRec* info = CorpusInfo(record);
    if (info == nullptr || module == nullptr) return;
    int32_t alternative = -1;
    info->FindTextIndex(module->fModuleName, false, alternative, key1);
    key2 = std::max(alternative, 0);
  }
  int32_t VerseCount(int32_t record) override {
    THiliteVerseInfoRec* info = CorpusInfo(record);
    return info != nullptr ? info->GetNumVerses() : 0;
  }
  void ReadVerse(int32_t record, int32_t n, int16_t& book, int16_t& verse,
                 std::vector<TSearchHighlightMark>& marks) override {
    marks.clear();
    book = verse = 0;
    THiliteVerseInfoRec* info = CorpusInfo(record);
    if (info == nullptr || n < 1 || n > info->GetNumVerses()) return;
    info->fAbsRefList.fPairs.GetPair(n, book, verse);
    int32_t first = 0, last = 0;
    info->GetHiliteRange(n, first, last);
    for (int32_t r = first; r >= 1 && r <= last; ++r) {
      TSearchHighlightMark mark;
      info->fVerseHiliteInfo.GetHilite(r, mark.textIndex, mark.start, mark.stop, mark.style);
      marks.push_back(mark);
    }
  }
};

// Does the record's highlight count for the criterion?
bool Accepts(const TWdGroup& group, const TSearchHighlightMark& mark, int32_t key1, int32_t key2) {
  const int32_t style = group.fValue1;
  const int32_t symbol = group.fValue2;
  if (style != kAnyHiliteStyle && !((style != 0 && mark.style == style) || (symbol != 0 && mark.style == symbol)))
    return false;
  return mark.textIndex <= 0 || (key1 > 0 && mark.textIndex == key1) || (key2 > 0 && mark.textIndex == key2);
}

void CollectHighlightSlotsOfTerm(TWdSequence* term, std::vector<TTagSet*>& slots) {
  if (term == nullptr) return;
  for (int32_t s = 1; s <= term->fNumTagSets; ++s) {
    TTagSet* slot = term->GetTagSet(s);
    if (slot != nullptr && slot->fThirdCounter > 0) slots.push_back(slot);
  }
}

}  // namespace

TSearchHighlights* SearchHighlights() {
  if (gSearchServiceHooks.highlights != nullptr) return gSearchServiceHooks.highlights();
  if (gColorHilite == nullptr) return nullptr;
  static TCurrentHighlights current;
  return &current;
}

TWdGroup* MakeHighlightGroup(int32_t record, int32_t style, int32_t symbol) {
  auto* group = new TWdGroup();
  group->fValue4 = record;
  group->fValue1 = static_cast<int16_t>(std::clamp(style, -32768, 32767));
  group->fValue2 = static_cast<int16_t>(std::clamp(symbol, -32768, 32767));
  group->fFlag2 = true;
  return group;
}

bool IsHighlightCondition(const TTagCondition& condition) {
  return condition.special && condition.group != nullptr && condition.group->fFlag2;
}

void HighlightVerses(const TTagCondition& condition, const TVersion* text, TRefList& list) {
  list.Clear(false);
  list.fTooCommon = false;
  TSearchHighlights* file = SearchHighlights();
  const TWdGroup& group = *condition.group;
  if (file == nullptr || text == nullptr || group.fValue4 <= 0) return;
  int32_t key1 = 0, key2 = 0;
  file->ModuleKeys(group.fValue4, text, key1, key2);
  std::vector<int64_t> verses;
  std::vector<TSearchHighlightMark> marks;
  const int32_t count = file->VerseCount(group.fValue4);
  for (int32_t n = 1; n <= count; ++n) {
    int16_t book = 0, verse = 0;
    file->ReadVerse(group.fValue4, n, book, verse, marks);
    const bool any = std::any_of(marks.begin(), marks.end(),
                                 [&](const TSearchHighlightMark& m) { return Accepts(group, m, key1, key2); });
    if (!any) continue;
    bool ok = false;
    int32_t index = 0;
    text->IndexFromBookVerse(text->fCorpus, book, ok, index, verse);
    if (ok) verses.push_back(index);
  }
  // The file lists its verses in the corpus's order, which a text may not share.
  std::sort(verses.begin(), verses.end());
  verses.erase(std::unique(verses.begin(), verses.end()), verses.end());
  list.SetItems(verses);
}

void CollectHighlightSlots(TProtoParseUnit* root, std::vector<TTagSet*>& slots) {
  if (root == nullptr) return;
  if (root->fFunction == nullptr) CollectHighlightSlotsOfTerm(root->fTerm.get(), slots);
  CollectHighlightSlots(root->fLeft.get(), slots);
  CollectHighlightSlots(root->fRight.get(), slots);
}

void PrepareUnitHighlights(ScanDataRec& rec, const std::vector<TTagSet*>& slots, bool& error) {
  for (TTagSet* slot : slots) slot->fHighlightPositions.clear();
  if (slots.empty() || error || rec.fFinalParse == nullptr || rec.fVersion == nullptr) return;
  TSearchHighlights* file = SearchHighlights();
  const TVersion* text = rec.fVersion;
  int32_t before = 0, last = 0;
  std::vector<int32_t> verseStart;
  std::vector<int32_t> verseCount;
  if (file == nullptr || !ReadUnitVerseLayout(rec, before, last, verseStart, verseCount, error)) return;
  const TLongIntArray* unitCodes = rec.Part(0);
  const int32_t listSize = text->fTextWords ? text->fTextWords->GetCount() : 0;
  std::vector<TSearchHighlightMark> marks;
  for (TTagSet* slot : slots) {
    const TTagCondition* condition = slot->Condition(slot->fThirdCounter);
    if (condition == nullptr || !IsHighlightCondition(*condition) || condition->group->fValue4 <= 0) continue;
    const TWdGroup& group = *condition->group;
    int32_t key1 = 0, key2 = 0;
    file->ModuleKeys(group.fValue4, text, key1, key2);
    const int32_t verses = file->VerseCount(group.fValue4);
    for (int32_t n = 1; n <= verses; ++n) {
      int16_t bookNum = 0, verseNum = 0;
      file->ReadVerse(group.fValue4, n, bookNum, verseNum, marks);
      bool ok = false;
      int32_t index = 0;
      text->IndexFromBookVerse(text->fCorpus, bookNum, ok, index, verseNum);
      const int32_t ref = index;
      if (!ok || ref <= before || ref > last) continue;
      const size_t v = static_cast<size_t>(ref - before - 1);
      std::unique_ptr<TIntArray> ends;
      for (const TSearchHighlightMark& mark : marks) {
        if (!Accepts(group, mark, key1, key2)) continue;
        // A highlight made in a text covers the words its characters touch;
        // one made for every text covers the whole verse.
        int32_t from = 1, to = verseCount[v];
        if (mark.textIndex > 0) {
          if (!ends && text->fDisplayList) {
            TIntArray* read = nullptr;
            int32_t count = 0;
            bool readError = false;
            text->fDisplayList->ReadEntryBytes(read, text->fDisplayList->EntryOf(ref), readError, count);
            ends.reset(read);
            if (readError) ends.reset();
          }
          if (!ends) continue;
          auto wordAt = [&](int32_t offset) {
            int32_t k = 1;
            while (k <= ends->Count() && ends->Get(k) <= offset) ++k;
            return k;
          };
          from = wordAt(mark.start);
          to = std::min(wordAt(std::max(mark.stop - 1, mark.start)), verseCount[v]);
        }
        for (int32_t k = from; k <= to; ++k) {
          const int32_t position = verseStart[v] + k;
          if (unitCodes == nullptr || position < 1 || position > unitCodes->Count()) continue;
          bool isEnd = false, isSpecial = false;
          const int32_t word = text->ClassifyWordCode(listSize, unitCodes->Get(position), isEnd, isSpecial);
          if (isEnd || isSpecial || word <= 0) continue;
          slot->fHighlightPositions.push_back(position);
        }
      }
    }
    std::sort(slot->fHighlightPositions.begin(), slot->fHighlightPositions.end());
    slot->fHighlightPositions.erase(
        std::unique(slot->fHighlightPositions.begin(), slot->fHighlightPositions.end()),
        slot->fHighlightPositions.end());
  }
}

bool ReadUnitVerseLayout(ScanDataRec& rec, int32_t& firstBefore, int32_t& last, std::vector<int32_t>& starts,
                         std::vector<int32_t>& counts, bool& error) {
  starts.clear();
  counts.clear();
  if (rec.fFinalParse == nullptr) return false;
  int32_t before = 0;
  bool book = false;
  // The unit's stream holds the scanned verses firstBefore + 1 .. last.
  rec.fFinalParse->GetUnitSpan(before, firstBefore, last, book);
  if (last <= firstBefore) return false;
  TLongIntArray codes(256);
  for (int32_t v = firstBefore + 1; v <= last; ++v) {
    int32_t count = 0;
    rec.fFinalParse->ReadEntry(v, codes, error, 0, count);
    if (error) return false;
    starts.push_back(starts.empty() ? 0 : starts.back() + counts.back());
    counts.push_back(count);
  }
  return true;
}
