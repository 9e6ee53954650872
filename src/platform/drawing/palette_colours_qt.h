#pragma once
// The system colour picker on the widget toolkit.

// Installs the toolkit's picker behind ChooseRGBColor (idempotent).
void InstallQtColorChooser();
