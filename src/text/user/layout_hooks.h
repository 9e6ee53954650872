#pragma once
// The room the line layout leaves at a character position for what is placed
// there: an embedded element (a link or an object), a marked position that
// needs a square of room, and a reserved block for a large initial; the
// element's height raises the line. With them: hidden one-character marker
// runs, whether a marked range touches the selection, and the horizontal
// extent of a text under its alignments.

#include <cstdint>

class TObj;
class TText;
class TUserDocument;
class TUserText;

// What the hooks ask of the text's document. The document layer installs
// these; nil ones answer nothing (no element extent, no reserved blocks).
struct TTextDocumentHooks {
  void (*getHyperlinkInfo)(TUserDocument* document, TUserText* owner, TText* text, TObj* element,
                           int16_t& width, int16_t& height, bool& flag) = nullptr;
  bool (*allowsReservedBlocks)(TUserDocument* document) = nullptr;
};
extern TTextDocumentHooks gTextDocumentHooks;

// The document that answers for the text's embedded elements: its own, else
// its owner's (the row texts of a text group have none of their own).
TUserDocument* ElementDocument(const TText& text);

void ClearTextElements(TText& text);
void ClearMarkedPositions(TText& text);
// Extra width of the element placed exactly at the position; 0 when none.
int16_t GetElementExtent(TText& text, int32_t position, int16_t& height, bool& flag);
// 1.2 times the line height of the style at the position, both answers.
int16_t GetMarkHeight(const TText& text, int32_t position, int16_t& height);
int16_t GetMarkedPositionExtent(const TText& text, int32_t position, int16_t& height);
// Room for a reserved block starting at the position; limit 0 caps a block
// of kind 1 at the frame's width less half a line.
int16_t GetReservedExtent(const TText& text, int32_t position, int16_t limit, int16_t& height);
bool IsHiddenMarkerRun(const TText& text, int32_t run);
// Whether the marked range starting at entry index of the text's range starts
// meets the selection.
bool RangeTouchesSelection(int32_t index, const TText& text);
// The leftmost and rightmost edge the lines reach under the text's alignments.
void GetTextHorizontalExtent(const TText& text, int16_t& left, int16_t& right);
