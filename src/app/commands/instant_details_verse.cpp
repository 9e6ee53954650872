#include "app/commands/instant_details_verse.h"

#include <memory>

#include "documents/export/single_verse.h"
#include "framework/documents/document.h"
#include "platform/data/dictionary.h"
#include "platform/windows/view.h"

TInstantDetailsVerseHooks gInstantDetailsVerseHooks;

namespace {

std::unique_ptr<TSingleVerse>& LastVerse() {
  static std::unique_ptr<TSingleVerse> verse;
  return verse;
}

bool HasCharacters(const TSingleVerse* verse) { return verse != nullptr && verse->fNumChars > 0; }

// Tool, notes and user-tool windows fill the verse from the pane under the mouse.
bool FillsFromPane(int16_t kind) { return kind == 6 || kind == 9 || kind == 17; }

}  // namespace

bool UpdateInstantDetailsFor(TDocument* document, TDocument* detailsWindow, bool noSearch, const QuorvaEvent& event) {
  const TInstantDetailsVerseHooks& h = gInstantDetailsVerseHooks;
  TDocument* details = detailsWindow;
  if (details == nullptr && !noSearch && h.detailsOnScreen != nullptr) details = h.detailsOnScreen();
  if (details != nullptr) return HasCharacters(h.detailsVerse != nullptr ? h.detailsVerse(details) : nullptr);
  if (document == nullptr) return false;

  TDictionary* params = nullptr;
  NewDictionary(params);
  SetDictionaryBoolean(params, u"instantDetails.expanded BOOLEAN", event.control);
  SetDictionaryBoolean(params, u"instantDetails.forceUpdate BOOLEAN", true);
  TDictionary* results = nullptr;
  NewDictionary(results);
  auto verse = std::make_unique<TSingleVerse>();
  if (FillsFromPane(document->GetDocKind())) {
    intptr_t paneEvent = 0;
    TQuorvaView* pane = h.paneViewAt != nullptr ? h.paneViewAt(document, event, paneEvent) : nullptr;
    if (pane != nullptr) pane->UpdateInstantDetails(params, verse.get(), paneEvent, results);
  } else if (TQuorvaView* view = document->GetView()) {
    view->UpdateInstantDetails(params, verse.get(), 0, results);
  }
  FreeDictionaryAndContents(results);
  FreeDictionaryAndContents(params);
  LastVerse() = std::move(verse);
  return HasCharacters(LastVerse().get());
}

const TSingleVerse* LastInstantDetailsVerse() { return LastVerse().get(); }
