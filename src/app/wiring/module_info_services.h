#pragma once
// The module information of the installed texts and tools (their extra
// information dictionaries, full titles, type words and icons) and the
// library lists rebuilt from their files after the library changes.

#include <cstdint>

// Points the data-type cache at the library's module files and the module
// information list at the cache; rebuilds a kind's lists on request.
void InstallModuleInfoServices();
void RemoveModuleInfoServices();

// The title lists of texts, tools and parallels, built afresh from the
// module information; start-up calls it once the library lists are read.
void RebuildProgramModuleTitles();

// Modules a session asks for by kind and name, the places a tool's notes
// editor steps through, and the interlinear sets the name dialog stores.
void InstallModuleSessionServices();
void RemoveModuleSessionServices();

// Tool field names, text facts and loaded notes for opening entries; the
// blanks store, zoom state and information of a tool pane's option popup.
void InstallToolEntryServices();
void RemoveToolEntryServices();

// A text document's export after the large-output sheet was confirmed.
void InstallDocumentExportServices();
void RemoveDocumentExportServices();
