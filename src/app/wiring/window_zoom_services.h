#pragma once
// Zooming a pane to fill its window: the application core's zoom reaches the
// workspace's single-zone mode and the panes' reading text size.

void InstallWindowZoomServices();
void RemoveWindowZoomServices();
