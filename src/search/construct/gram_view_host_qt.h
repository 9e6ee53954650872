#pragma once
// The construct widget inside the program's windows: a construct window that
// got its view in a workspace is shown by a TGramViewWidget on the window's
// widget, over the view's rectangle below the description entry, following
// the view as it moves, resizes, shows and hides, and going with the window.

class TGramDoc;
class TGramViewWidget;

// The widget that shows the window, nil when none does.
TGramViewWidget* ConstructWidgetOf(TGramDoc* doc);

// Sets the window's and the view's hooks that make, place and free the
// widgets. Start-up calls it once (InstallConstructViewQt does).
void InstallConstructViewHosts();
