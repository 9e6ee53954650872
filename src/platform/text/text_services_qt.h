#pragma once
// The toolkit's side of the text services.

// Makes ErrorBeep sound the toolkit's beep.
void InstallErrorBeepHook();
