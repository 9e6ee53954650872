#pragma once
// The toolkit side of the desktop services: the folder dialogs, questions and
// alerts of the support-files and user-files choices, the process's private
// fonts, the watcher of the shared verse focus and the update check with its
// user interface. Installed once the application object exists.

// Installs every hook below.
void InstallDesktopServicesUI();
void RemoveDesktopServicesUI();
// The standard folder dialog, questions and alerts of the support-files move
// and of the user-files choice.
void InstallStandardSupportFilesUI();

// Follows changes of the shared verse focus (ReceiveVerseFocus).
void StartFocusSharingWatcher();
void StopFocusSharingWatcher();

// Checks for an update on a worker and tells the user the outcome.
void CheckForApplicationUpdateWithUI();
