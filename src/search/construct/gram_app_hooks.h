#pragma once
// What the construct window needs of the program around it: the installed
// and loaded texts, and the commands that open a construct window in the
// front workspace. Installed once at start-up.

#include <cstdint>
#include <vector>

#include "search/construct/gram_doc.h"

class TDocument;
class TWorkspace;

// The installed texts in library order, with their language, version flags
// and library entry flags (folder, divider).
std::vector<TGramDocHooks::TInstalledText> InstalledConstructTexts();

// The syntax-modules folder holds a syntax database file.
inline constexpr uint32_t kSyntaxDatabaseFileType = 26;
bool SyntaxDatabasesInstalled();

// The construct kind a text language asks for: 2 Greek, 3 Hebrew or Aramaic,
// 1 any other.
int16_t ConstructKindOfLanguage(int32_t language);

// A construct window of the kind (1 simple, 2 Greek, 3 Hebrew) for the
// source document, put into the front workspace and brought to the front;
// nil when no window could be made.
TGramDoc* OpenConstructWindow(TDocument* source, int16_t kind);
// The workspace new construct windows are made in: the front one, else a new
// one; nil without the application (or off the main thread).
TWorkspace* ConstructWorkspace();
// A window made inside the workspace's root joins it (one made elsewhere
// finds a window of its own), shows its view and comes forward.
void PlaceConstructWindow(TGramDoc* doc, TWorkspace* into);
// A window made inside a program window sets up its view's controls, lets the
// toolkit side show the view and is shown.
void ShowConstructView(TGramDoc* doc);

// Registers the construct view and sets the window's hooks on the module
// lists, its redraws and the application's new-construct-window commands,
// and the tag menu's syntax elements.
void InstallConstructAppHooks();
