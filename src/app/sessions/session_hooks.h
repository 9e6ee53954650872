#pragma once
// Puts the session, window-closing and format services behind the menu
// commands' hooks. The start-up calls it once the application object exists.

void InstallSessionCommandHooks();
