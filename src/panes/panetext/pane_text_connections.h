#pragma once
// Connects the pieces of a pane's text that are built apart: the element
// makers of tool and horizontal tool panes, the interlinear rows of a text
// pane (the pane text serves as their host) and the word maps the listed
// interlinear rows read their counterparts through.

#include <cstdint>
#include <memory>

class TDictionary;
class TInterlinearHost;
class TPaneText;

// A host for the interlinear over a pane text; the caller owns it. It holds
// the pane's row slots as they were resolved when it was made.
std::unique_ptr<TInterlinearHost> MakePaneTextInterlinearHost(TPaneText& text);

// The pane text's interlinear actions through a host over it.
void PaneTextInterlinearAction(TPaneText* text, int16_t kind, TDictionary* params);

// Installs the element makers, the interlinear action and the word-map range
// of listed interlinear rows. Called once at start-up (tests may call it again).
void InstallPaneTextConnections();
