#pragma once
// The search tab's condition rows against its three option values (the
// range index, the option mode and the third option value): rows shown for
// the values, values read back from the rows, and an option mode set from
// outside with its row.

#include <cstdint>

class TSearchDoc;

// What the tab's view does when its rows change; nil: nothing to draw.
struct TConditionRowViewHooks {
  // The rows' popups follow the rows (menus rebuilt with the choice, widths).
  void (*rowsShown)(TSearchDoc* tab) = nullptr;
  // Rows were added: the view lays out its controls again.
  void (*relayout)(TSearchDoc* tab) = nullptr;
};
extern TConditionRowViewHooks gConditionRowViewHooks;

// Every row shows the tab's value of its kind; a value above 1 without a
// row gets one. flag: the caller lays out the view itself.
void ShowConditionRows(TSearchDoc* tab, bool flag);
// Stores the value of the kind in the tab and gives it a row; added is set.
void AddConditionRow(int16_t kind, int16_t value, bool& added, bool flag, TSearchDoc* tab);
// Another option mode: set, its row shown and the tab marked changed.
void SetOptionModeShown(TSearchDoc* tab, int16_t mode);
// The three values from the rows in row order (a later row of a kind wins),
// each 1 when no row sets it.
void ReadConditionRows(TSearchDoc* tab);
