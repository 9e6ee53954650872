#pragma once
// Polls the info panes' workers every 10 ms on the main thread.

// Installs the toolkit's poll timer for the info pane workers.
void InstallInfoPollTimerQt();
