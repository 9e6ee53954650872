#pragma once
// A new search tab on a text with a search command typed into its entry, for
// the application's command searches (a construct window whose run came back
// empty asks for one on a text that suits it). The search is left for the
// user to start.

#include <string>

class TSearchDoc;
class TVersion;

// False when the text is not installed or no tab could be made.
bool OpenCommandSearchTab(const std::string& module, const std::u16string& entry);
// The tab on an open text, nil when none could be made.
TSearchDoc* OpenCommandSearchTabOn(TVersion* text, const std::u16string& entry);
bool CommandSearchTextInstalled(const std::string& module);

// Gives the application's new-window hooks the two above; start-up calls it.
void InstallCommandSearchTab();
void RemoveCommandSearchTab();
