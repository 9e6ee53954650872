#pragma once
// The slide show's full-screen layout reaches the workspace toolbar, the
// content tops of entry and picture documents and the pane documents' go-to
// bars.

void InstallFullScreenServices();
void RemoveFullScreenServices();
