#pragma once
// The pane view's questions about what lies under a point of a pane's text,
// answered by the hit tests and the link search of this folder.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TProtoPane;

// The marked word under a point of the pane's text control.
bool PaneWordAt(TProtoPane* pane, Point p, std::string& word);
// The link under a point of the pane's text control and its kind.
bool PaneLinkAt(TProtoPane* pane, Point p, int16_t& kind);

// Installs both into the pane view; the application calls it at start-up.
void InstallPaneTextHooks();
