// What the alignment pane takes from the program around it: its display
// record from the alignment pane's settings file, the search hits the
// document shows in it, and the document's scroll bar moving a graphic pane.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/startup/startup_steps.h"
#include "foundation/text_convert.h"
#include "modules/text/version.h"
#include "panes/alignment/alignment_data.h"
#include "panes/alignment/alignment_pane.h"
#include "panes/core/pane_text_elements.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_layout.h"
#include "panes/graphic/graphic_services.h"
#include "platform/data/dictionary.h"
#include "settings/files/display_settings_file.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/text_settings.h"

namespace {

TAlignmentPaneSettingsFile* AlignmentSettings() {
  for (TNewSettingsFile* file : gStartupSettingsFiles)
    if (auto* alignment = dynamic_cast<TAlignmentPaneSettingsFile*>(file)) return alignment;
  return nullptr;
}

void ReadAlignmentDisplay(const std::string& moduleName, TPaneDisplayRec& display) {
  TAlignmentPaneSettingsFile* file = AlignmentSettings();
  if (file == nullptr || moduleName.empty()) return;
  TDictionaryPtr dict = file->GetDisplayDict(u"text.display", MacRomanToUStr(moduleName));
  if (dict) display.FromDictionary(dict.get());
}

bool AlignmentVerseHits(TProtoPane* pane, TVersion* text, int32_t verse,
                        std::vector<std::pair<int32_t, int32_t>>& hits) {
  hits.clear();
  TProtoPaneDoc* doc = pane != nullptr ? pane->fDoc : nullptr;
  if (doc == nullptr || text == nullptr || !doc->ShowsHitsInPane(pane)) return false;
  // The document finds the hits of the pane's module: the row's text.
  TProtoVersion* const module = pane->fModule;
  pane->fModule = text;
  TBoldHit found;
  doc->GetVerseHits(pane, verse, nullptr, &found, false);
  pane->fModule = module;
  for (int32_t n = 1; n <= found.GetCount(); ++n) {
    int32_t start = 0, stop = 0;
    found.GetHit(n, start, stop);
    if (stop > start) hits.emplace_back(start, stop);
  }
  return true;
}

// The document's scroll bar moves a graphic pane unit by unit: lines and
// wheel steps by a row, pages by the pane's height, the thumb to a unit.
bool TrackGraphicPaneScrollBar(TProtoPane* pane, const QuorvaEvent& event, int32_t& follow) {
  follow = 0;
  auto* graphic = dynamic_cast<TGraphicPane*>(pane);
  if (graphic == nullptr) return false;
  constexpr int32_t kRow = 21;
  const bool thumb = event.message == 1;
  int32_t delta = event.reserved1;
  if (event.request == 2 || event.request == 3) {
    const int32_t page = std::max(kRow, graphic->fContentRect.bottom - graphic->fContentRect.top - kRow);
    delta = delta < 0 ? -page : page;
  } else {
    delta *= kRow;
  }
  // The document then moves its other panes; this one has moved itself.
  ScrollGraphicPane(graphic, delta, 0, follow, thumb);
  return true;
}

}  // namespace

void InstallAlignmentPaneHooks() {
  SetAlignmentDisplayReader(&ReadAlignmentDisplay);
  SetAlignmentHitsHook(&AlignmentVerseHits);
  gGraphicPaneScrollBarHook = &TrackGraphicPaneScrollBar;
}
