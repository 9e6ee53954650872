#pragma once
// The desktop side of working with other programs: the primary selection.

// Installs the reader of the desktop's primary selection (nothing where the
// desktop has none).
void InstallPrimarySelectionReader();
