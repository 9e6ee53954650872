#pragma once
// The pericope-title search on the installed modules: the searched text's
// title tool and field (from its pericope list), and the hooks the worker of
// a title search uses: the title tool opened by name on the worker, its
// title field searched for every word of the entry, and the passages the
// hit entries link to in the searched text.

#include <cstdint>
#include <string>

class TVersion;

// The text's title tool and its title field; false when the text has none.
bool PericopeTitleToolOf(TVersion* text, std::string& tool, int32_t& field);

// Sets and clears the pericope search hooks.
void InstallPericopeTitleSearch();
void RemovePericopeTitleSearch();
