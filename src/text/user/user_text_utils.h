#pragma once
// Operations many windows share on user texts and their laid-out TText:
// redrawing, renders, caret moves to line edges, size steps, the default
// font of each script and bracket mirroring in right-to-left runs.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TQuorvaView;
class TRender;
class TText;
class TUserText;
class TUserTextGrp;
class TMultiText;

void RedrawUserText(TUserText* text);
void SetUserTextView(TUserText* text, TQuorvaView* view);
// The text's own render, else its document's, else nil.
TRender* GetTextRender(TText* text);
// False in a right-to-left text, else true for "0" to "9".
bool IsLTRDigit(uint8_t byte, const TText* text);
int32_t ElementAtPointInRow(TUserTextGrp* group, int32_t row, const Point& p);
// Every style moves by steps on the size ladder (kept within steps 1-19).
void StepTextSize(TText* text, int16_t steps);
void GetDefaultScriptFont(int16_t language, std::string& fontName, int16_t& size,
                          bool& rightToLeft);
// Swaps "(" and ")" or "{" and "}" at the position, unless a "." precedes it.
void MirrorBracketAt(int32_t position, std::string& buffer);
// Mirrors every position (no text), or those in the text's right-to-left runs.
void MirrorRightToLeftBrackets(std::string& buffer, int16_t count, const TText* text);

class TByteBuffer;
class TCharArray;
class TStyleInfoArray;
struct RGBColor;

// When the text's render is not its document's, the rectangle is carried
// from the one to the other through the screen.
void TextRectToDocument(TText* text, BWRect& r);
// A frame of width w around r with round (pie) corners, in the hot-light
// colour or, painting over, the button face. With an erasing view nothing is
// drawn: the frame's area is invalidated there instead.
void DrawFocusRing(TRender* render, float width, const BWRect& r, bool paintOver, TQuorvaView* erasingView);
// Home and End (to a line edge), the word moves otherwise; a group moves in
// its current member text and takes the result back as elements.
void MoveByWordOrToLineEdge(TUserText* text, bool forward, bool extend, bool toLineEdge);

// A new array (the caller frees it) with the text's characters.
bool CopyTextChars(TText* text, TCharArray*& buffer, int32_t& length);
void CopyTextStyles(TText* source, TText* target);
void CopyUserTextContent(TUserText* source, TUserText* target);
// A copy of the text laid out for another render, at the print size when
// asked and set; the caller frees it. Nil without a laid-out text.
TText* CloneTextForRender(TUserText* text, TRender* render, const BWRect& r, bool printSize);
// UTF-16 characters and their runs: a blank paragraph, then the footnote.
void AppendFootnoteText(const TCharArray& footnote, const TStyleInfoArray& footnoteRuns, TCharArray& chars,
                        TStyleInfoArray& runs);
void AppendRTFFootnote(const TByteBuffer& rtf, TCharArray& chars, TStyleInfoArray& runs, bool& failed);
// The whole resource file named by entry 25 of list 10453; nil when missing.
TByteBuffer* LoadResourceFileBuffer();
