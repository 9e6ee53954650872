#pragma once
// The graphic panes' part of a saved window: what a syntax-tree, diagram or
// info pane keeps of itself in its saved description, and how a pane made
// from one is set up again. The text window's saved-pane services call these.

class TPaneInfoRec;
class TProtoPane;
class TProtoVersion;

// Zoom step, the low 16 bits of the scroll offset, the syntax database and
// style, the info pane's sections and the alignment pane's shown columns
// into the record; other panes leave it.
void CaptureGraphicPaneState(TProtoPane* pane, TPaneInfoRec& rec);
// Sets up a made syntax-tree (with its text), diagram (with its text), info
// or alignment pane (the word map of the record's name, else the first one
// loaded) that stands in its window; false for other kinds.
bool RestoreGraphicPane(TProtoPane* pane, const TPaneInfoRec& rec, TProtoVersion* module, double startPosition);
