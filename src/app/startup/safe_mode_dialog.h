#pragma once
// The safe-mode dialog of a start with the Alt key held: groups of settings
// and files to reset before any settings file is read.

#include <cstdint>
#include <set>

class TObj;

// Makes the dialog document (installed by the dialog layer's start-up).
using TSafeModeDialogMaker = TObj* (*)();
extern TSafeModeDialogMaker gSafeModeDialogMaker;

// Opens the dialog (nil when it cannot be shown: start-up then goes on as usual).
TObj* OpenSafeModeDialog();
// Carries out the ticked items, in the dialog's order.
void ApplySafeModeChoices(const std::set<int16_t>& ticked);
// The dialog closed: start-up goes on (settings files, then the next step).
void ContinueAfterSafeMode();
