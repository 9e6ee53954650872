#pragma once
// Taking a user Bible out of the text library again: its place in the text
// lists and the library settings, and its entries in the display settings.

#include <string>

// Nothing when the text lists are not there or do not hold the name. The
// open copy of the text is released, it leaves the recent modules, and the
// text menus are built anew.
void UnregisterUserBible(const std::string& moduleName);

// The text's file was written anew: an open copy no window uses is released
// so the next open reads the new file, and the text menus are built anew.
// False when a window still shows the old copy.
bool UserBibleChanged(const std::string& moduleName);
