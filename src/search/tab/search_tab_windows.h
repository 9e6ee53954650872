#pragma once
// How other parts of a search reach a search tab by its window name: the
// window-words and phrase commands, and a construct window run from a tab.

#include <string>

class TPhraseWindow;
class TSearchDoc;
class TSearchDocument;

// The phrase-command view of a search tab; it lives as long as the tab.
TPhraseWindow* PhraseWindowOf(TSearchDoc* tab);
// The open search tab of the name (whole name first, then as a prefix).
TPhraseWindow* FindPhraseWindow(TSearchDocument* searching, const std::string& name);

// Installs the window finder of the phrase commands and the construct hooks.
void InstallSearchTabWindowHooks();
void RemoveSearchTabWindowHooks();
