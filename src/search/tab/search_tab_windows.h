#pragma once
// How other parts of a search reach a search tab by its window name: the
// window-words and phrase commands, and a construct window run from a tab.

#include <string>

class TParseUnit;
class TPhraseWindow;
class TSearchDoc;
class TSearchDocument;

// The phrase-command view of a search tab; it lives as long as the tab.
TPhraseWindow* PhraseWindowOf(TSearchDoc* tab);
// The open search tab, verse list or reference list of the name (whole name
// first, then as a prefix); a list's view lasts until the next look-up.
TPhraseWindow* FindPhraseWindow(TSearchDocument* searching, const std::string& name);

// The window of the name (whole name first, then as a prefix) as a search
// for the tab: a construct window's or another search tab's tree, or the
// verses of a verse or reference list as a range; nil with found false (no
// window has the name) or failed (it refused and showed why).
bool CanRunConstructsFromTabs();
TParseUnit* RunConstructFromTab(TSearchDoc* tab, const std::string& name, bool& found, bool& failed);

// Installs the window finder of the phrase commands and the construct hooks.
void InstallSearchTabWindowHooks();
void RemoveSearchTabWindowHooks();
