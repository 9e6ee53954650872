#include "app/wiring/tool_hits_highlight_services.h"

#include "app/commands/document_commands.h"
#include "panes/core/proto_pane.h"
#include "text/user/text_group.h"
#include "windows/search/hit_list.h"
#include "windows/tools/helps_search_doc.h"
#include "windows/tools/helps_search_highlight.h"

namespace {

void (*gSelectionHighlight)(TDocument* document, int32_t style) = nullptr;

bool PaneHasSelection(TProtoPane* pane) {
  TUserTextGrp* text = pane != nullptr ? pane->GetPaneText() : nullptr;
  return text != nullptr && text->fHasSelection &&
         (text->fSelStartVerse != text->fSelEndVerse || text->fSelStartOffset != text->fSelEndOffset);
}

void HighlightSelectionOrHits(TDocument* document, int32_t style) {
  THelpsSearchDoc* search = AsHelpsSearchDoc(document);
  if (search != nullptr && search->fHitList != nullptr && search->fHitList->fCount > 0 &&
      !PaneHasSelection(search->GetCurrentPane()) && AskToHighlightToolHits(*search, style))
    return;
  if (gSelectionHighlight != nullptr) gSelectionHighlight(document, style);
}

}  // namespace

void InstallToolHitsHighlightServices() {
  if (gVerseCollectionHooks.hiliteSelection == &HighlightSelectionOrHits) return;
  gSelectionHighlight = gVerseCollectionHooks.hiliteSelection;
  gVerseCollectionHooks.hiliteSelection = &HighlightSelectionOrHits;
}

void RemoveToolHitsHighlightServices() {
  if (gVerseCollectionHooks.hiliteSelection == &HighlightSelectionOrHits)
    gVerseCollectionHooks.hiliteSelection = gSelectionHighlight;
  gSelectionHighlight = nullptr;
}
