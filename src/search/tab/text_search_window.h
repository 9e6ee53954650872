#pragma once
// A text opened in a window of its own, the way the library opens one: a
// new search tab on it, at the user's bookmark in it or else at its first
// verse, brought to the front with its entry ready for a reference.

#include <cstdint>
#include <string>

class TSearchDoc;

// Nil with error set when the text cannot be opened or no tab could be made;
// an empty name does nothing (no error).
TSearchDoc* NewSearchWindowForText(const std::string& name, bool& error);
// The verse index of the first bookmark of the module (by index); false
// when it has none.
bool GetModuleBookmarkIndex(const std::string& moduleName, int32_t& index);
