#pragma once
// The services the lower layers call through hooks that only the application
// layer can fill: word tools, entry documents, dialogs and controls. Hooks that
// need a later layer (search, panes, highlights ...) stay nil here; those
// layers install them when they start.

#include <cstdint>
#include <string>

class TPickModule;

// Installs every hook of the areas below; a second call changes nothing.
void InstallLowerLayerServices();
// Puts the hooks back to nil and frees the adaptors made for them.
void RemoveLowerLayerServices();

// One installer per area (each also undone by RemoveLowerLayerServices).
void InstallWordToolServices();
void RemoveWordToolServices();
void InstallDocumentServices();
void RemoveDocumentServices();
void InstallControlServices();
// Reads the stored ranges and sets into the dialogs' shared lists.
void InstallSettingsListServices();
void RemoveSettingsListServices();
void RemoveControlServices();
// Notes files ask the application for a cloud sync after each write.
void InstallNotesServices();
void RemoveNotesServices();
// Script fonts, night mode, module languages, the workspace save dialog and
// pending context-menu commands.
void InstallProgramSettingsServices();
void RemoveProgramSettingsServices();
// Syntax module headers and the annotation form of a text's syntax data.
void InstallSyntaxServices();
void RemoveSyntaxServices();

// Scripture references of imported files, found with the default text.
void InstallImportServices();
void RemoveImportServices();

// The Format commands reach the document's user text.
void InstallFormatServices();
void RemoveFormatServices();
// Command names and installed texts in the bracketed commands of entries.
void InstallEntryCommandServices();
void RemoveEntryCommandServices();

// Module menus and zone pop-ups open library items by kind code; the notes
// files of the library list are checked once the program runs.
void InstallLibraryItemServices();
void RemoveLibraryItemServices();

// Module files the user opens go to their kind's library folder and list.
void InstallModuleInstallServices();
void RemoveModuleInstallServices();

// The folder of a folder-name list entry inside the user-files folder; empty
// before the data folders are set up or when the list gives no usable name.
std::string UserFilesSubfolder(int16_t entry);
// Answers of fill-in tools are kept in the user-files folder; a user tool
// that was archived leaves the user-tool library (knRemoveUserTool).
void InstallToolServices();
void RemoveToolServices();

// The word tools' view of an open text module, made once per module; nil when
// no text of that name is open. Not owned by the caller.
TPickModule* WordToolTextModule(const std::string& name);
// Tool windows widen their contents browser on hover.
void InstallToolWindowHoverServices();
