#pragma once
// The facts of a pane document's current pane that the menus are refreshed by.

// Lets the menus read them; called at start-up.
void InstallPaneMenuFacts();
