#pragma once
// Search texts from the selection of a pane: the words of a one-verse
// selection as a lemma list ("(a, b, c)") or as key numbers (the bracketed
// key command or the bare digits), read from the text's own word codes.

#include <string>
#include <vector>

class TDocument;
class TProtoPaneDoc;
class TProtoVersion;

// Alerts of list 7003 the selection raises.
inline constexpr int16_t kSelectionAlertList = 7003;
inline constexpr int16_t kSelectionSpansVerses = 27;

// The words of the current pane's selection in one verse. keyMode: the key
// numbers (keyCommand: as search commands); else the lemmas. False, with
// alert 7003 #27, for a selection over several verses; false when the pane
// shows no text with such words. hebrewKey tells the last key read was Hebrew.
// Outside key mode a word whose next code shares its display position is
// given by lemma and by form; a lone such word leaves its lemma in
// alternative.
bool SelectedWordsSearchText(TProtoPaneDoc* document, bool keyMode, bool keyCommand, std::string& text,
                             bool& hebrewKey, std::string* alternative = nullptr);

// The selected words' lemma and form codes with their display positions,
// and the code after the selection (not selected) when the verse has one.
struct TSelectedWordCode;
bool SelectedWordCodes(TProtoPaneDoc* document, std::vector<TSelectedWordCode>& codes);

// The stored word texts (keys or lemmas) of the current pane's one-verse selection.
bool SelectedWordTexts(TProtoPaneDoc* document, bool keyMode, std::vector<std::string>& stored);

// The search text of a document's selection: key numbers when byKey (the
// digits for a text keyed by number), else the lemmas of a tagged text; an
// untagged text gives its selected characters cleaned as a search word.
bool BuildSelectionSearchText(TDocument* document, TProtoVersion* module, bool byKey, bool byRoot,
                              std::string& text);

// The pane commands' selection text goes through BuildSelectionSearchText;
// the application core's key-number searches of a selection read its keys.
void InstallSelectionSearchHook();
void RemoveSelectionSearchHook();
