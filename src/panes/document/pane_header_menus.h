#pragma once
// What the combined-text, interlinear and action popups of a pane header do
// with the program's saved combined texts and interlinear sets: naming and
// saving a combined text, when its save item is offered, loading a saved
// interlinear set for a module, its extra rows, saving a set under a name,
// and when the action menu's layout item is enabled.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "settings/files/pref_file.h"

class TInterlinearSaveRec;
class TNewSettingsFile;

// The versions a saved combined text holds (its own module first).
std::vector<std::string> CombinedTextVersionsOf(const TDictionary* set);
std::u16string CombinedTextNameOf(const TDictionary* set);

// The save item is disabled only when a saved combined text holds exactly the
// pane's module and its extra modules.
bool IsCombinedTextSaveDisabled(const std::string& module, const std::vector<std::string>& extras,
                                const TDictionaryList& sets);

// The name a saved combined text gets: the module and each extra joined with
// " + "; with more than two extras the given name, else the module, " + " and
// the number of extras. A name already saved gets " (1)", " (2)" ...
std::u16string MakeCombinedTextName(const std::string& module, const std::vector<std::string>& extras,
                                    const std::u16string& givenName, const TDictionaryList& sets);

// Appends the combined text to the list and writes the whole list into the
// file (nil: the list alone). Answers the name it was saved under.
std::u16string SaveCombinedText(const std::string& module, const std::vector<std::string>& extras,
                                const std::u16string& givenName, TDictionaryList& sets, TNewSettingsFile* file);

// Whether a module can show an extra interlinear row of that name.
using TInterlinearRowFits = std::function<bool(const std::string& row)>;

// A saved set's stored record loaded into rec; the extra rows that the module
// cannot show are dropped. False (rec untouched) when the data is not a
// whole record.
bool LoadInterlinearSetForModule(const std::vector<uint8_t>& data, TInterlinearSaveRec& rec,
                                 const TInterlinearRowFits& fits);

// An extra row's item: removes the row when the set shows it, else adds it
// unless the set already has eight. False when nothing changed.
bool ToggleInterlinearExtraRow(TInterlinearSaveRec& rec, const std::string& row);

// Saves the set under the name the dialog gives; a cancelled dialog (false)
// leaves the list and the file as they were. The name list follows the sets.
bool SaveInterlinearSet(const TInterlinearSaveRec& rec, TDictionaryList& sets, std::vector<std::u16string>& names,
                        const std::function<bool(std::u16string& name)>& askName, TNewSettingsFile* file);

// The action menu's first item (the other arrangement of the rows): the
// document has more than one pane and, with a split, the pane stands at or
// past the split or the split is above 2.
bool IsPaneLayoutItemEnabled(int32_t paneCount, int32_t splitIndex, int32_t paneIndex);

// The interlinear popup: its first item, a separator, one item per saved
// set, a separator, nine row items, the module items, a separator, then the
// arrange and save items.
enum EInterlinearChoice : int32_t {
  kInterlinearNoChange = 0,
  kInterlinearToggle,
  kInterlinearChanged,
  kInterlinearArrange,
  kInterlinearSave,
};
// The row flag (1-based) of row item n (1..9).
int32_t InterlinearRowItemFlag(int32_t n);
// Applies the choice of item entry of a popup of itemCount items to the set;
// moduleItem is the chosen item's text (a module item's display name).
// After a set, row or module item the rows are shown when any row is chosen.
EInterlinearChoice ApplyInterlinearPopupChoice(TInterlinearSaveRec& rec, int32_t entry, int32_t itemCount,
                                               const std::vector<std::vector<uint8_t>>& savedSets,
                                               const std::string& moduleItem, const TInterlinearRowFits& fits);
