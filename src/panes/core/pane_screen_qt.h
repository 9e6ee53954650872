#pragma once
// The screen resolution that limits a pane's text width, read from the
// toolkit's primary screen.
void InstallPaneScreenResolution();
