#pragma once
// The toolkit side of the desktop services: the folder dialogs, questions and
// alerts of the support-files and user-files choices, the process's private
// fonts, the watcher of the shared verse focus and the update check with its
// user interface.

// Program start (once the application object exists): the link scheme, the
// hooks below, the program's fonts, the update settings and focus sharing.
void StartDesktopServices();
// Program end: the old support-files copy a move left behind, the watcher,
// the fonts and the hooks.
void EndDesktopServices();
// The standard folder dialog, questions and alerts of the support-files move
// and of the user-files choice.
void InstallStandardSupportFilesUI();

// Follows changes of the shared verse focus (ReceiveVerseFocus).
void StartFocusSharingWatcher();
void StopFocusSharingWatcher();

// Checks for an update on a worker and tells the user the outcome.
void CheckForApplicationUpdateWithUI();
