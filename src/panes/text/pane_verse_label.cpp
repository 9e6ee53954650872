#include "panes/text/pane_verse_label.h"

#include "modules/text/ref_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "foundation/string_arrays.h"
#include "settings/lists/interlinear_sets.h"
#include "settings/records/pane_display_rec.h"

void MakePaneVerseLabel(TProtoPane* pane, int32_t n, const TProtoRefList* list, bool& error, std::string& label,
                        int32_t verse, int32_t previous) {
  label.clear();
  auto* text = pane != nullptr ? dynamic_cast<TVersion*>(pane->fModule) : nullptr;
  TPaneDisplayRec* display = pane != nullptr ? pane->GetDisplayRec() : nullptr;
  if (text == nullptr || display == nullptr || !text->fVsTable) {
    error = true;
    return;
  }
  bool full = false;
  if (display->versedisplay < 3) {
    const bool follows = verse == previous + 1;
    // The first verse of the list has nothing before it to follow.
    const bool atListStart = n == 1 && list != nullptr && previous == list->RefAt(1);
    full = (!follows && !atListStart) || text->fVsTable->IsFirstVerseOfChapter(static_cast<int16_t>(verse)) ||
           text->fVsTable->IsFirstVerseOfBook(static_cast<int16_t>(verse));
  }
  // Interlinear lines keep a full label on the verse's own line.
  const bool interlinear = pane->fInterlinear != nullptr && pane->fInterlinear->moduleNames &&
                           pane->fInterlinear->moduleNames->Count() > 0;
  int32_t width = 0;
  text->MakeVerseLabel(static_cast<int16_t>(verse), full, interlinear, *display, width, label);
}
