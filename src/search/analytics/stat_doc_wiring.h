#pragma once
// How the program reaches the word statistics: the analysis a search asks
// its link zone for, the view of the window, its record in saved sessions
// and workspaces, the Analytics commands and menus, and the restored
// analysis windows that find their search again.

class TDocument;

// The search an analysis window follows; nil for other documents.
TDocument* AnalysisSearchOf(TDocument* document);

void InstallLinkZoneCommands();
void InstallStatDocWindows();
