#pragma once
// The graph window's way into the intertext dialog: its class popup's
// intertext line opens the dialog over the window, and the line is offered
// when the searched text has an aligned counterpart.

class TNewGraphDoc;

// The dialog for the window's search and current class; nothing without a
// window to sit on.
void OpenGraphIntertextDialog(TNewGraphDoc& doc);
// The searched text has an aligned counterpart text.
bool GraphHasIntertextCounterpart(const TNewGraphDoc& doc);
