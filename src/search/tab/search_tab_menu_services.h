#pragma once
// What the application's menus ask of a search tab: View > Search Context
// (the verses shown around each hit, and the number its switch to 1 goes
// back to), and whether the tab's entry takes the tags of its text.

void InstallSearchTabMenuServices();
void RemoveSearchTabMenuServices();
