#pragma once
// Puts the core's own command operations into the hook tables of the
// event-loop turn and the slide show: the deferred library, palette and
// instant-details requests, and the full-screen layout. Called once at
// start-up; later layers may replace any of them afterwards.
void InstallCoreCommandServices();
