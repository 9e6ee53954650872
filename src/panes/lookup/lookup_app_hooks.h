#pragma once
// What the application core asks of the panes' look-up caches.

void InstallLookupAppHooks();
void RemoveLookupAppHooks();
