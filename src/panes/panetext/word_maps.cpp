#include "panes/panetext/word_maps.h"

#include "foundation/string_arrays.h"
#include "highlights/marks/diff_marks.h"
#include "modules/text/version.h"

TUStrArray* TDiffWordMap::GetFieldNames() const {
  auto* names = new TUStrArray(3);
  names->Add(u"fromWordNum");
  names->Add(u"toStartChar");
  names->Add(u"toStopChar");
  return names;
}

void TDiffWordMap::AddRecord(int32_t fromWordNum, int32_t toStartChar, int32_t toStopChar) {
  Add(fromWordNum);
  Add(toStartChar);
  Add(toStopChar);
}

bool TDiffWordMap::FindWord(int32_t word, int32_t& toStartChar, int32_t& toStopChar) const {
  toStartChar = toStopChar = 0;
  const int32_t count = RecordCount();
  for (int32_t n = 1; n <= count; ++n) {
    if (GetFromWordNum(n) == word) {
      toStartChar = GetToStartChar(n);
      toStopChar = GetToStopChar(n);
      return true;
    }
  }
  return false;
}

TDifferenceTable::TDifferenceTable(int32_t slotCount)
    : TObjectArray(static_cast<uint32_t>(slotCount > 0 ? slotCount : 1)) {
  for (int32_t n = 0; n < slotCount; ++n) Add(nullptr);
}

TDiffWordMap* TDifferenceTable::GetMap(int32_t slot) const {
  return dynamic_cast<TDiffWordMap*>(Get(slot));
}

void BuildRowWordMap(const TVersion* text, int32_t slot, const TDiffHiliteArray& records,
                     const TLongIntArray* secondCodes, TDifferenceTable& table) {
  if (slot < 1 || slot > table.Count()) return;
  TDiffWordMap* map = table.GetMap(slot);
  if (map != nullptr) {
    map->Clear();
  } else {
    map = new TDiffWordMap();
  }
  for (const TDiffHiliteRec& rec : records.Marks()) {
    if (map->RecordCount() >= kMaxWordMapRecords) break;
    if (rec.isAddition) continue;
    int32_t word = rec.fromWordNum;
    // Outside the stream the code reads as 0, which is no special code.
    if (text != nullptr && secondCodes != nullptr && text->IsSpecialWordAt(*secondCodes, word)) --word;
    if (rec.startChar < rec.stopChar) {
      map->AddRecord(word, rec.startChar - 1, rec.stopChar - 1);
    } else {
      map->AddRecord(word, -1, 0);
    }
  }
  table.Put(map, slot);
}

void FindWordRange(int32_t word, int32_t slot, const TDifferenceTable* table, int32_t& toStopChar,
                   int32_t& toStartChar) {
  toStopChar = toStartChar = 0;
  const TDiffWordMap* map = table != nullptr ? table->GetMap(slot) : nullptr;
  if (map != nullptr) map->FindWord(word, toStartChar, toStopChar);
}
