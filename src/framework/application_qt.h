#pragma once
// The application framework's services that need the toolkit.

// Puts the build description, a blank line and the last alert's text on the
// clipboard (the copy command inside an alert box).
void CopyAlertReport();
// Installs the hooks above into the lower layers; the program's entry calls it.
void InstallApplicationQtHooks();
