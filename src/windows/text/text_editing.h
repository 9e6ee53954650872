#pragma once
// Routines the editing windows share: the link look, the style a return takes
// after a link, whether the clipboard holds a picture, and writing a
// document's text to a file.

#include <cstdint>
#include <memory>
#include <string>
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

// The font in use before the keyboard switched to Greek or Hebrew, kept by
// the typing document so that switching back restores it.
struct TTypingMemory {
  std::string fontName;  // empty: none remembered
  int16_t size = 0;
};
// Styles the count characters just typed (before the caret) or the selection
// for the keyboard language: Greek and Hebrew take their script's font at the
// step of the size in use (remembering the font they replace); switching back
// to no language restores the remembered font once and forgets it.
void StyleTypedChars(TText& text, int16_t keyboardLanguage, int32_t count, TTypingMemory& memory);

// Turns the bracketed tool references ("[" module ", " field ", " value "]"
// naming an installed module) of a pasted stretch into links, the last one
// first: through addTarget when given (an explicit link target of the
// reference's own text), else with the link look. The caret goes to the paste
// end and the typing style becomes restore. Answers the links' starts in the
// order they were made.
using TAddLinkTargetHook = void (*)(void* document, TText& text, const std::string& target);
std::vector<int32_t> LinkPastedReferences(int32_t pasteStart, TText& text, void* document,
                                          TAddLinkTargetHook addTarget, const TStyleElem& restore);

// Clipboard format numbers.
inline constexpr int16_t kClipPlainText = 1;
inline constexpr int16_t kClipMetafile = 3;
inline constexpr int16_t kClipBitmap = 8;
// Whether a clipboard offering the formats in this order counts as holding a
// picture: a metafile or bitmap, listed before plain text when text is there.
bool ClipboardOffersPicture(const std::vector<int16_t>& formats);

// Reads the clipboard's picture when it counts as holding one (a bitmap
// offered, before any text); false when it does not or cannot be read.
class TBitmapSource;
bool GetClipboardPicture(std::shared_ptr<TBitmapSource>& picture);

// Writes a styled fragment (nil: the selection of the document's text, all of
// it when nothing is selected) to the file, prepared by the export settings:
// as RTF, else as UTF-16 with a byte-order mark when it went out as Unicode,
// else as 8-bit characters. Nothing is written once error is set.
class TSingleVerse;
class TTextViewController;
void WriteDocumentText(TTextViewController* document, TSingleVerse* verse, TFile* file, bool asRTF, bool& error);
