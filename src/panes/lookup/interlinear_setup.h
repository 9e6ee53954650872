#pragma once
// The interlinear of a text pane: which texts supply its lines (the source
// settings with their built-in defaults, then the set's own rows), which
// saved set a text starts with, and the order of the rows the user dragged
// in the interlinear pop-up.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class TInterlinearSaveRec;
class TProtoVersion;
class TVersion;

inline constexpr int32_t kInterlinearSlotCount = 11;

// The texts of the interlinear lines, slot 1 at index 0; nil for an empty slot.
// Borrowed from the loaded-module lists.
using TInterlinearSlots = std::array<TVersion*, kInterlinearSlotCount>;

// Set while results are built in a batch: the slots are then left empty.
extern std::atomic<bool> gInterlinearBatchBuild;

// Roles of the three source settings.
inline constexpr int32_t kInterlinearOldTestamentSource = 1;
inline constexpr int32_t kInterlinearNewTestamentSource = 2;
inline constexpr int32_t kInterlinearKeySource = 3;

// The Hebrew-Greek parallel database never fills a slot of its own.
inline constexpr const char* kHebrewGreekParallelName = "QHGPAR";

// The built-in default of a role, empty when that text is not installed.
void GetDefaultInterlinearSource(int32_t role, std::string& name);

// Tagged (grammatical tags or key numbers) and accepted for its language.
bool CanShowInterlinear(const TProtoVersion* text);
// The same for a text of corpus 0 that is not itself a Greek or Hebrew source.
bool CanShowOriginalInterlinear(const TProtoVersion* text);

// Clears the slots and fills them: the Old and New Testament sources when a
// source line is on (flags 1, 6-10) or the set lists rows, the key source
// with flag 3, then the rows. An empty source setting takes its default and
// is saved; a row whose text is not installed leaves the set.
void ResolveInterlinearModules(TInterlinearSaveRec& set, TInterlinearSlots& slots);

// The saved interlinear sets in the order the program keeps them (their
// stored records); the application's list unless a test sets its own.
std::vector<std::vector<uint8_t>> SavedInterlinearSetData();

// Whether the parallel database can stand beside the text; the correspondence
// layer installs the test (none: it cannot).
using TParallelDatabaseFitsProc = bool (*)(const TProtoVersion* text);
void SetParallelDatabaseFitsProc(TParallelDatabaseFitsProc proc);

// Whether a text can show an extra interlinear row of that name: the
// parallel database only beside a text it fits, another row only while its
// text is installed.
bool InterlinearRowFits(const TProtoVersion* text, const std::string& row);

// A pane's set becomes the first saved set that fits the text (one that
// shows the parallel database beside a text it fits, or has flag 1, 3, 4, 5,
// 7 or 9 on), else the defaults (flags 2, 3, 4 and 8); its flag 2 is then
// cleared and the slots resolved.
void LoadInterlinearSettings(const TProtoVersion* text, const std::vector<std::vector<uint8_t>>& savedSets,
                             TInterlinearSaveRec& set, TInterlinearSlots& slots);

// The pop-up's items between its fixed head (12 items and one per saved set)
// and its last three: the module items in the order shown.
std::vector<std::string> InterlinearPopupModuleItems(const std::vector<std::string>& items, int32_t savedSetCount);
// The rows the set holds, in the order the module items show them, written
// over the row list from its start; then the slots are resolved again.
void ReorderInterlinearRows(const std::vector<std::string>& moduleItems, TInterlinearSaveRec& set,
                            TInterlinearSlots& slots);
