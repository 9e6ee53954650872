#pragma once
// The program link of a search tab's current search, for its user-activity
// dictionary.

#include <string>

class TSearchDoc;

// The link of the tab's search (by its entry), else of where it stands;
// empty when there is nothing to link to.
std::u16string SearchTabProgramLink(TSearchDoc* tab);
