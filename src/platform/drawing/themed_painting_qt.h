#pragma once
// The system colours of themed controls, from the toolkit's palette.

// Installs the palette's colours behind GetSystemControlColors (idempotent).
void InstallQtSystemControlColors();
