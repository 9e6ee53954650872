#pragma once
// The module editor's margin as the toolkit shows it: a strip left of the
// text that draws the margin of the editor's view and hands it its clicks.

// Installs the margin's side of the editor's view; called once at start-up.
void InstallModuleEditorViewsQt();
