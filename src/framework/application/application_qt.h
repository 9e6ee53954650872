#pragma once
// The application framework's services that need the toolkit.

// Puts the build description, a blank line and the last alert's text on the
// clipboard (the copy command inside an alert box).
void CopyAlertReport();
// Installs the hooks above into the lower layers, and the toolkit's share of the
// application's start-up (gApplicationToolkit); the program's entry calls it
// before the application object is made.
void InstallApplicationQtHooks();
// The toolkit's share itself: drawing back end and program fonts, windows,
// input and cursors, icons, menus, alert boxes, beeps, pictures and the colour
// picker. ToolkitShutDown takes back what ToolkitStartUp put into the lower
// layers (the private fonts stay until the entry unregisters them).
void ToolkitStartUp();
void ToolkitShutDown();
