// The run of a tool search window: the main entry and the extra rows
// searched field by field, their results combined, and the combined result
// installed as the window's lists, hits and display.

#include "windows/tools/helps_search_doc.h"

bool THelpsSearchDoc::RunToolSearch(bool mainOnly, bool option, TDocument* other) { return false; }
void THelpsSearchDoc::DisplayResults(bool scroll) {}
TObj* THelpsSearchDoc::RunAsSubSearch(bool flag, TEntryDoc* other, bool& failed) {
  failed = true;
  return nullptr;
}
bool THelpsSearchDoc::EntryRefersToDoc(const std::u16string& name, TWindow* window, bool& found, bool flag) {
  found = false;
  return false;
}
void THelpsSearchDoc::ShowEntryError(bool noSelect) { THelpsMainDoc::ShowEntryError(noSelect); }
TControlItemInfo* THelpsSearchDoc::GetItemInfo(int16_t item) { return THelpsMainDoc::GetItemInfo(item); }
void THelpsSearchDoc::DoItemHit(int16_t item, const QuorvaEvent& event) { THelpsMainDoc::DoItemHit(item, event); }
bool THelpsSearchDoc::SearchOneField(bool option, TDocument* other) { return false; }
bool THelpsSearchDoc::SearchAllFields(bool option, TDocument* other) { return false; }
bool THelpsSearchDoc::FieldMatchesLanguage(int16_t language, int16_t field) const { return false; }
void THelpsSearchDoc::InstallToolResult(int16_t scope, std::unique_ptr<THelpsRefList> result) {}
