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
