#pragma once
// Points the lower layers' menu hooks at the application's menu code: the
// shortcut path of the window layer (so that a command that leaves its key
// alone lets it be typed), the enabled test of a shortcut's item, and the
// toolbar's amplify test. The start-up installs them once the application
// object exists; UninstallMenuHooks undoes it.

void InstallMenuHooks();
void UninstallMenuHooks();
