#pragma once
// Taking a user Bible out of the text library again: its place in the text
// lists and the library settings, and its entries in the display settings.

#include <string>

// Nothing when the text lists are not there or do not hold the name.
void UnregisterUserBible(const std::string& moduleName);
