#pragma once
// Evaluating a term of a tool search: each slot's positions from the field's
// word index, its highlights or a scan of the stored text, then the slots
// joined word by word. Also the refinement of a list by the tool's
// per-language fields when another tab's words are brought in.

#include <cstdint>
#include <string>
#include <vector>

#include "search/tools/tool_slot_match.h"

class THelpsVersion;
class TToolsRange;
class TWdGroup;

// A slot as the tool search judges it: by its first item.
struct TToolSlotItem {
  const TWdGroup* fGroup = nullptr;  // the item's words; not owned
  bool fAllWords = false;            // the all-words pattern "*"
  bool fScan = false;                // a "." item: its text is the pattern
  std::string fScanText;
  int32_t fHighlightCondition = 0;  // non-zero: the slot asks for highlights
};

// What the searching tool window gives the evaluation.
class TToolSearchWindow {
 public:
  virtual ~TToolSearchWindow() = default;
  virtual THelpsVersion* Tool() = 0;
  // A parallel module: every slot that is not a plain word look-up is entire.
  virtual bool IsParallel() const { return false; }
  virtual int32_t CurrentSearchField() const = 0;
  // Null when the window searches the whole tool.
  virtual const TToolsRange* SearchRange() const = 0;
  // The slot's highlight positions; false when the style has no tool
  // highlight file or nothing was found.
  virtual bool FindToolHighlights(const TToolSlotItem& item, TToolSlotList& list) = 0;
  // The "." scan's units: their count, the first unit of an entry (entries
  // 1..EntryCount(), one past the last entry gives one past the last unit) and
  // one unit's text; false on an unreadable unit.
  virtual int32_t EntryCount() const = 0;
  virtual int32_t EntryFirstUnit(int32_t entry) const = 0;
  virtual bool ReadScanUnit(int32_t unit, TToolScanUnit& out) = 0;
  virtual bool IsUnicode() const { return false; }

  // Set by look-ups and scans that were cancelled; read after the run.
  bool fCancelled = false;
};

// The positions a group has in the field's word index, restricted to the
// window's range; false on a failed or cancelled look-up.
bool LookUpToolWords(TToolSearchWindow& window, int32_t field, const TWdGroup& group, TToolSlotList& list);

// One slot into list. field 0: the window's current search field.
bool EvaluateToolSlot(TToolSearchWindow& window, int32_t field, const TToolSlotItem& item, TToolSlotList& list);

// A term's slots into result: none gives an empty list; several must follow
// one another word by word, and the result holds every word of every match.
bool EvaluateToolTerm(TToolSearchWindow& window, int32_t field, const std::vector<TToolSlotItem>& items,
                      TToolSlotList& result);

// The "." scan over the entries of the window's range (or all of them) into
// list, which is no longer entire. A scan running past 90 ticks shows
// progress every 20th unit; a cancel keeps the hits so far, sets the
// window's cancelled flag and answers false.
bool ScanToolText(TToolSearchWindow& window, const std::string& pattern, TToolSlotList& list);

// Keeps those found positions whose entry occurs in list; an entire list
// takes every found position and an entire found list leaves list as it is.
void KeepInEntriesOf(TToolSlotList& list, const TToolSlotList& found, int64_t perEntry);

// What the per-language refinement needs: the tool's field for a language
// table entry (1 or less: none) and the positions of the other tab's search
// words in one field (false: a failed or cancelled look-up).
class TToolLanguageFields {
 public:
  virtual ~TToolLanguageFields() = default;
  virtual int32_t FieldForEntry(int32_t entry) const = 0;
  virtual bool FindFieldHits(int32_t field, TToolSlotList& found) = 0;
};

// Refines list by the fields of the other tab's language: a first pass at
// the language's entry + 3 and a second at the language's own entry, or only
// the plain entry when the first names no field. False when a pass has no
// usable field or its look-up fails.
bool ExpandByLanguageFields(TToolLanguageFields& fields, int32_t language, int64_t perEntry, TToolSlotList& list);
