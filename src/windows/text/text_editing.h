#pragma once
// Routines the editing windows share: the link look, the style a return takes
// after a link, whether the clipboard holds a picture, and writing a
// document's text to a file.

#include <cstdint>
#include <vector>

#include "foundation/rgb_color.h"

class TFile;
class TStyleElem;
class TText;
class TUserText;

// The colour of links in editable text.
inline constexpr RGBColor kLinkColour{13107, 29298, 52171};
inline constexpr uint8_t kUnderlineFace = 4;

// Keyboard languages of typed text.
inline constexpr int16_t kKeyboardNone = 1;
inline constexpr int16_t kKeyboardGreek = 2;
inline constexpr int16_t kKeyboardHebrew = 3;

bool IsLinkStyle(const TStyleElem& style, const RGBColor& linkColour);

// Gives the selection the link look: the style at its start over all of it,
// underlined, in the colour (the typing style's colour for a caret).
void ApplyLinkStyle(TText& text, const RGBColor& colour);

// The style of a return typed at the end of a link, so the new line does not
// continue the link: the style of the run before the link's run, or the
// default style (black, plain) when there is none or it is a link too.
// Answers false (style untouched) when the typing style is no link.
bool StyleReturnAfterLink(TText& text, const RGBColor& linkColour, TStyleElem& style);
// A typed return: when it ended a link, the return character takes the
// non-link style and that becomes the typing style.
void StyleTypedReturn(TText& text, int16_t keyboardLanguage, const RGBColor& linkColour);

// Clipboard format numbers.
inline constexpr int16_t kClipPlainText = 1;
inline constexpr int16_t kClipMetafile = 3;
inline constexpr int16_t kClipBitmap = 8;
// Whether a clipboard offering the formats in this order counts as holding a
// picture: a metafile or bitmap, listed before plain text when text is there.
bool ClipboardOffersPicture(const std::vector<int16_t>& formats);

// Writes the selection of the text (all of it when nothing is selected) to
// the file: RTF, or its 8-bit characters. Nothing is written once error is set.
void WriteUserTextToFile(TUserText* text, TFile* file, bool asRTF, bool& error);
