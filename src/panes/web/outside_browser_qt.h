#pragma once
// The outside browser of the link opener: the desktop's own handler for an
// address (the toolkit's desktop services).

// Makes it the link opener's outside browser; called once at start-up.
void InstallDesktopOutsideBrowser();
