#pragma once
// In a tool search window with hits, the Notes menu's highlight commands
// without a selection in the current pane offer to paint (or erase) every
// hit of the search; with a selection they highlight it as in any window.

// Installed after the highlight menu's services, whose command it passes on.
void InstallToolHitsHighlightServices();
void RemoveToolHitsHighlightServices();
