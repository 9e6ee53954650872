#pragma once
// How the program reaches the word statistics: the analysis a search asks
// its link zone for, the view of the window, its record in saved sessions
// and workspaces, the Analytics commands and menus, and the restored
// analysis windows that find their search again.

class TDocument;

// The search an analysis window follows; nil for other documents.
TDocument* AnalysisSearchOf(TDocument* document);

// The analysis of entry value of the add-link menu in the search's link
// zone (made when it has none); 0 opens the statistics.
void OpenLinkZoneOfKind(TDocument* search, int32_t value);
// From an analysis its search comes forward; from a search its link zone
// (the statistics are opened when it has none yet).
void ShowLinkSourceOrZone(TDocument* document);

void InstallLinkZoneCommands();
// The records of analysis windows in sessions and workspaces: statistics
// windows, word-frequency windows and concordances are written and
// restored with their settings, parsing windows with their report; other
// analyses write nothing.
void InstallAnalysisSessionRecords();
void InstallStatDocWindows();
