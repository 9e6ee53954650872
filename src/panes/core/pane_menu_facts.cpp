#include "panes/core/pane_menu_facts.h"

#include "app/menus/display_menus.h"
#include "modules/text/proto_version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "text/user/text_group.h"

namespace {

// What the menus ask of a pane document: its current pane and whether the
// keyboard is in the entry or in a pane's text.
void PaneDocumentFacts(TDocument* document, TPaneMenuFacts& facts) {
  auto* doc = dynamic_cast<TProtoPaneDoc*>(document);
  if (doc == nullptr) return;
  TProtoPane* pane = doc->GetCurrentPane();
  facts.hasCurrentPane = pane != nullptr;
  if (pane != nullptr) {
    facts.paneGraphic = IsGraphicPane(pane);
    facts.paneHorizontal = IsHorizPane(pane);
    // Analysis > Parsing wants a text with tags or key numbers (flag bit 10).
    if (pane->fModule != nullptr)
      facts.paneKeyFlags = pane->fModule->fTagged || (pane->fModule->GetFlags() & (1 << 10)) != 0;
  }
  // View > Text Differences needs two texts to compare.
  for (int32_t n = 1; n <= doc->GetPaneCount(); ++n) {
    TProtoPane* each = doc->GetPane(n);
    if (each != nullptr && each->GetPaneKind() == kTextPane) ++facts.textPaneCount;
  }
  int32_t verses = 0;
  doc->GetRefCount(verses);
  facts.verses = verses > 0;
  facts.refCount = verses;
  TUserText* entry = doc->fEntryText.get();
  facts.entryFocus = entry != nullptr && doc->fMainText == entry;
  facts.entryEmpty = doc->EntryBytes().empty();
  facts.currentTextIsPane = doc->fMainText != nullptr && doc->fMainText != entry;
  // Only a notes pane's own text is the user's to change.
  const bool inPaneText = pane != nullptr && doc->fMainText != nullptr &&
                          static_cast<TUserText*>(pane->GetPaneText()) == doc->fMainText;
  facts.keyboardTextReadOnly = doc->fMainText == nullptr || (inPaneText && !IsHorizNotesPane(pane));
  // The selection and highlight items act on the pane's text when a pane is
  // current, else on the current text.
  TUserText* current = pane != nullptr ? static_cast<TUserText*>(pane->GetPaneText()) : doc->fMainText;
  if (current != nullptr) {
    int32_t start = 0, end = 0;
    current->GetSelection(start, end);
    facts.selectionInOrder = end >= start;
  }
}

}  // namespace

void InstallPaneMenuFacts() {
  if (gPaneMenuFactsProc == nullptr) gPaneMenuFactsProc = &PaneDocumentFacts;
}
