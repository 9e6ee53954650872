#pragma once
// Whether a font family is among the installed ones (the program's own fonts
// included), as the font backend lists them.

#include <string>

bool IsFontFamilyInstalled(const std::string& family);
// The family named by the font specification.
bool IsFontInstalled(const std::string& spec);
