#pragma once
// The view classes the application makes for pane models (a pane's view
// kind is 2000 plus its kind), the graphic panes a document's pane factory
// makes, and the hooks through which lower layers reach graphic panes.

#include <cstdint>

class TProtoPane;
class TProtoPaneDoc;

void InstallPaneViewClasses();

// A new, unattached pane of a kind made here (1 text, 8 syntax tree,
// 9 diagram, 10 info, 12 alignment) for the document; nil for any other kind, which the document
// makes itself.
TProtoPane* MakeGraphicPaneOfKind(TProtoPaneDoc* doc, int32_t kind);

// Installs the info pane's worker (InstallInfoPaneWorker) and the drawing of
// paragraph diagrams in texts, and has the cross highlighting find words in
// diagram panes; other panes still go to the
// word-rectangle hook installed before. Call once at start-up.
void InstallGraphicPaneHooks();
