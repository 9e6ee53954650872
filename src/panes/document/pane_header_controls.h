#pragma once
// The header controls of a pane as it is placed in its window: the module
// popup, the size, close, combined-text, interlinear and action buttons,
// the hidden highlight buttons of text-like panes and the extra item of
// alignment panes. Text, tool and graphic panes all set theirs up here.

class TProtoPane;

// Creates the header items for the pane's kind and its document's kind (a
// parallel document gets the short header and its add-parallel item).
void CreatePaneHeaderItems(TProtoPane* pane);
// Creates the module popup (not for tool panes, whose name is a caption),
// rebuilds its menu and, outside parallel documents, titles it with the
// module's name; then the header is arranged.
void SetupPaneModulePopup(TProtoPane* pane);
// All of the above, then the items shown and the interlinear and
// combined-text buttons brought up to date. Info panes have no module popup.
void SetupPaneHeaderControls(TProtoPane* pane);
