#pragma once
// The tool windows answer the lower layers: looking a text up in a tool's
// window (a recycling one, else a new one), a tool's header language and
// Scripture fields, the Search menu's facts of a tool window and its
// contents browser stepping aside while a pane is zoomed.

// Installed after the search tabs, whose menu facts it passes other
// documents on to.
void InstallToolWindowHooks();
void RemoveToolWindowHooks();
