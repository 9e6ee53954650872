#pragma once
// The pane text a pane gets for its kind: a horizontal tool pane's entries
// (text kind 6), a horizontal notes pane's notes (text kind 9), and for every
// other pane a text whose kind is its document's kind.

#include <cstdint>

class TPaneText;
class TProtoPane;

// The pane text class and its text kind for the pane.
TPaneText* NewPaneTextFor(TProtoPane* pane, int16_t& textKind);
// Makes the pane's own text, builds its text item (520) and attaches the text
// to the pane. A pane that has a text keeps it.
void AttachPaneText(TProtoPane* pane);
// A further text for the pane that the pane does not keep (the caller owns
// it), set up with the document, its view and the pane's font.
TPaneText* MakePaneText(TProtoPane* pane);
