#pragma once
// The lookup-tool choice, interlinear set-up, alternative texts and compare
// partners asked with a pane and its document.

#include <cstdint>
#include <string>
#include <vector>

#include "panes/lookup/interlinear_setup.h"

class TDocument;
class TProtoPane;
class TProtoPaneDoc;

// What ChooseLookupTool answers besides the tool's name.
struct TPaneLookupChoice {
  bool found = false;
  bool keyFallback = false;  // in and out, as the tool choice keeps it
  bool reference = false;    // the selection was taken as a reference
  int16_t start = 0;         // in and out: 0 the preferred tool, -1 none
  std::string tool;
};

// The tool a word or reference of the pane (nil: the document's current
// pane) is looked up in. A selection that cannot be used as a reference is
// told with alert (7003, 42).
void ChooseLookupTool(TDocument* document, TProtoPane* pane, bool reference, bool hebrewKey, bool preferLanguage,
                      bool referenceByLanguage, bool shift, TPaneLookupChoice& choice);

// The interlinear of a text pane: its set from the saved sets, its slots,
// and the rows in the order of its pop-up.
void LoadInterlinearSettings(TProtoPane* pane, TInterlinearSlots& slots);
void ResolveInterlinearModules(TProtoPane* pane, TInterlinearSlots& slots);
// Reads the module items of the pane's interlinear pop-up (item 505) in the
// order shown and puts the set's rows in that order.
void ReorderInterlinearRows(TProtoPane* pane, TInterlinearSlots& slots);

// The pane already shows further texts, or (text and horizontal tool panes
// of another module than the window's main text) other texts or reference
// tools could supply what its module lacks.
bool HasRelatedModules(TProtoPane* pane);
// The texts (or, for a tool pane, tools) the pane's combined-text popup
// offers: group 2 Greek, 3 Hebrew-script, 4 language 1, 5 other corpora.
std::vector<std::string> CombinedTextCandidates(TProtoPane* pane, int16_t group);
// Shows the pane header's dual-text button when HasRelatedModules.
void UpdateRelatedModulesButton(TProtoPane* pane);

// Neither horizontal nor graphic, and the document lets it follow its position.
bool IsFollowingTextPane(TProtoPaneDoc* document, TProtoPane* pane);
// The pane the text-differences display compares the pane's text with.
bool FindMainTextPartner(TProtoPane* pane, TProtoPane*& partner);
bool FindComparePartner(TProtoPane* pane, TProtoPane*& partner);
