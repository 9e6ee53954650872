#pragma once
// What a search tab does with its own controls (history, context slider,
// search-type popup, condition rows), the search-type names it offers, its
// range by index and by name, and whether a selection's language suits a
// module.

#include <cstdint>
#include <string>
#include <vector>

#include "search/tab/search_tab_item_numbers.h"

class TDocument;
class TProtoVersion;
class TSearchDoc;

inline constexpr int16_t kSearchTypeNamesList = 9015;

// The search types of the popup's entries (1-based) and back, by whether the
// text takes flex searches (English untagged, Hebrew tagged).
bool IsFlexCapable(const TProtoVersion* module);
int32_t PopupEntryToSearchType(const TProtoVersion* module, int16_t entry);
int16_t SearchTypeToPopupEntry(const TProtoVersion* module, int32_t type);
// The popup's entry names (list 9015): the text's flex name first when it
// has one, then words and verses, and pericopes when the text has some.
std::vector<std::string> FillSearchTypeNames(TProtoVersion* module);

// The tab's range: index 1 is the whole text, n + 1 the n-th saved range.
int16_t GetRangeIndex(const TSearchDoc& tab);
// The saved name of the tab's range; false for the whole text.
bool GetRangeName(const TSearchDoc& tab, std::string& name);
// The index of the first saved range of the name (case and accents aside); 1 when none has it.
int16_t RangeIndexOfName(const std::string& name);
void SetRangeByName(TSearchDoc& tab, const std::string& name);
void SetThirdOptionValue(TSearchDoc& tab, int16_t value);
// Sentence modes on a text without sentences fall back to verses.
void ValidateSearchOptionsForModule(TSearchDoc& tab, TProtoVersion* module);

// Brings forward the one range dialog, or opens it on the tab's text at the
// range; it is modeless and tells the tabs when the saved ranges change.
void OpenSearchRangeDialog(TSearchDoc& tab, int16_t range);
// How the dialog opens; start-up installs the range dialog, tests a recorder.
extern void (*gOpenRangeDialogHook)(TSearchDoc* tab, int16_t range);
// The tab whose range dialog was opened last, cleared when that tab goes.
extern TSearchDoc* gRangeDialogTab;
// The saved ranges changed (range index touched last): the tab that opened
// the dialog takes the range; every tab's range rows follow.
void SearchRangesChanged(int32_t rangeIndex);

// The tab's answer to a hit on one of its items; value is the control's new
// value (the chosen popup entry, the slider's position; for the overflow
// button the row's offset times kOverflowRowStep plus the submenu's entry).
// The row controls answer their clicks through here too.
void HandleSearchTabItem(TSearchDoc& tab, int16_t item, int32_t value);

// Whether an installed module is in the language (its group counts: Greek
// 2 and 10, Hebrew 3, 7 and 8); a Unicode selection asks for a Unicode module.
bool ModuleSuitsLanguage(int16_t language, bool unicode, const std::string& moduleName);
// The same for the language of a document's selection; a plain-language
// selection that no module suits is taken by any (anyLanguage).
bool SelectionSuitsModule(TDocument* document, const std::string& moduleName, bool& anyLanguage, bool& unicode);
