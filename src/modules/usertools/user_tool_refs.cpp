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
  if (!list.fRecords) {
    list.fRecords = std::make_unique<TIntArray>();
    list.fLoaded = true;
  }
  for (int32_t r = 1; r <= info.ranges.GetRangeCount(); ++r) {
    const int32_t first = info.ranges.GetFirstVerse(r);
    const int32_t last = info.ranges.GetLastVerse(r);
    for (int32_t verse = first; verse <= last; ++verse) {
      int32_t book = 0, bookVerse = 0;
      if (!RecordOfVerse(*tool, static_cast<int16_t>(verse), book, bookVerse)) continue;
      int32_t index = 0;
      bool found = false;
      list.FindVerse(static_cast<int16_t>(verse), index, found);
      if (unit != nullptr) {
        if (found) unit->AddOccurrence(index, position, counting);
        continue;
      }
      if (found) continue;
      list.fRecords->InsertItem(static_cast<int16_t>(book), 2 * index - 1);
      list.fRecords->InsertItem(static_cast<int16_t>(bookVerse), 2 * index);
      ++list.fRecordCount;
      list.fCount = list.fRecordCount;
    }
  }
}
