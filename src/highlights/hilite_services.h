#pragma once
// What the highlighting layer offers the application core: the steps of
// folding one highlight file into another, installed at start-up.

// Fills the application's highlight-file merge steps.
void InstallHighlightServices();
