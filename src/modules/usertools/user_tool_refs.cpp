#include "modules/usertools/user_tool_refs.h"

#include "foundation/typed_arrays.h"
#include "modules/text/verse_table.h"
#include "modules/tools/tool_fields.h"
#include "modules/usertools/scripture_markup.h"
#include "modules/usertools/user_tool_build.h"
#include "modules/usertools/user_version.h"

namespace {

// The (book, verse of book) record of a verse index of the tool's own table.
bool RecordOfVerse(const TUserVersion& tool, int16_t verse, int32_t& book, int32_t& bookVerse) {
  const TVsTable* table = tool.fVsTable.get();
  book = bookVerse = 0;
  if (table == nullptr || table->fBookCount <= 0) return false;
  table->GetBookOfVerse(verse, book);
  // The table answers its last book for any verse after it.
  if (book < 1 || book > table->fBookCount || verse > table->fBookVerseEnds.Get(book)) return false;
  bookVerse = book == 1 ? verse - kVerseBase : verse - table->fBookVerseEnds.Get(book - 1);
  return bookVerse >= 1;
}

}  // namespace

void FindScriptureRecord(TScriptureList& list, int16_t book, int16_t verse, bool insert, int32_t& index,
                         bool& found) {
  found = false;
  bool err = false;
  list.EnsureLoaded(err);
  if (!list.fRecords) {
    list.fRecords = std::make_unique<TIntArray>();
    list.fLoaded = true;
  }
  int32_t lo = 1, hi = list.fRecordCount;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int16_t b = list.fRecords->Get(2 * mid - 1), v = list.fRecords->Get(2 * mid);
    if (b == book && v == verse) {
      index = mid;
      found = true;
      return;
    }
    if (b < book || (b == book && v < verse))
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  index = lo;
  if (!insert) return;
  list.fRecords->InsertItem(book, 2 * index - 1);
  list.fRecords->InsertItem(verse, 2 * index);
  ++list.fRecordCount;
  list.fCount = list.fRecordCount;
}

bool FindScriptureVerse(const TUserVersion& tool, TScriptureList& list, int16_t verse, int32_t& index) {
  index = 0;
  int32_t book = 0, bookVerse = 0;
  if (!RecordOfVerse(tool, verse, book, bookVerse)) return false;
  bool found = false;
  FindScriptureRecord(list, static_cast<int16_t>(book), static_cast<int16_t>(bookVerse), false, index, found);
  if (!found) index = 0;
  return found;
}

TScriptureList* NewUserToolScriptureList(TUserVersion* tool) {
  bool err = false;
  auto* list = new TScriptureList(nullptr, err, 0, tool);
  list->fRecords = std::make_unique<TIntArray>();
  list->fLoaded = true;
  return list;
}

void AddScriptureRefs(TUserVersion* tool, const ScriptureInfoRec& info, TScriptureList& list, bool counting,
                      int32_t position, THelpsConcordUnit* unit) {
  if (tool == nullptr) return;
  for (int32_t r = 1; r <= info.ranges.GetRangeCount(); ++r) {
    const int32_t first = info.ranges.GetFirstVerse(r);
    const int32_t last = info.ranges.GetLastVerse(r);
    for (int32_t verse = first; verse <= last; ++verse) {
      int32_t book = 0, bookVerse = 0;
      if (!RecordOfVerse(*tool, static_cast<int16_t>(verse), book, bookVerse)) continue;
      int32_t index = 0;
      bool found = false;
      FindScriptureRecord(list, static_cast<int16_t>(book), static_cast<int16_t>(bookVerse), unit == nullptr, index,
                          found);
      if (unit != nullptr && found) unit->AddOccurrence(index, position, counting);
    }
  }
}
