#pragma once
// Dragging the selected text of a user text out of a document, and dropping
// text (plain, styled or RTF) into a user text: the drag data of a text drag,
// the drop caret, and the insertion of the dropped text with undo.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"
#include "platform/windows/model.h"

class TNativeWindow;
class TSingleVerse;
class TStyleInfoArray;
class TTargetDocument;
class TUserText;

// Drag data type numbers of a text drag.
inline constexpr uint32_t kDragTextType = 1;         // "TEXT": the characters
inline constexpr uint32_t kDragRTFType = 4;          // "RTF "
inline constexpr uint32_t kDragRTFFootnoteType = 5;  // "RTFf": the citation alone
inline constexpr uint32_t kDragUnicodeType = 6;      // "utxt": UTF-16 units
inline constexpr uint32_t kDragStyledType = 9;       // "QSMR": the styled-text block

// Answers of AddTextDragData.
inline constexpr int16_t kNoSelectionToDrag = -1;
inline constexpr int16_t kDragVerseFailed = -108;
// Two drops closer than this (ticks of 1/60 s) are one drop delivered twice.
inline constexpr int64_t kDropRepeatTicks = 31;
// Alert index (list 7008) of a drop that would make a text too long.
inline constexpr int16_t kDropTooLongAlert = 13;

// Fills the drag data of the text's selection; 0, or one of the answers above.
int16_t AddTextDragData(TNativeWindow* window, TUserText* text, TDragRef drag);
// Prepares a dragged verse for the drag formats.
void FixVerseStuff(TUserText* text, TSingleVerse& verse);
void DisposeDragContents(TTargetDocument* document);
// Inserts dropped characters (with their runs when styled) into the text
// under the point. A move inserts first and removes the source afterwards, so
// a failed insertion never loses the dragged text.
void InsertDragUserText(TTargetDocument* document, TUserText* text, const std::string& chars, Point p,
                        int32_t length, const std::u16string* extra, TStyleInfoArray* runs,
                        bool styled, bool sameWindow, bool move);
// The characters and runs of a styled-text block; false when the block is
// damaged (counts the block does not hold, runs outside the text or out of
// order).
bool ReadStyledDragBlock(const uint8_t* bytes, int32_t size, std::string& chars,
                         TStyleInfoArray* runs);
// The caret rectangle of a character position of the text (view units).
Rect DropCaretRect(TUserText* text, int32_t position);
