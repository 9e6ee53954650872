#pragma once
// The rules behind the link and picture-size dialogs of editable text, kept
// apart from the dialogs so the note editor and the paper documents can use
// them too: what kind of link a target is, how a web or tool target is
// written, and at which size a picture is stored.

#include <cstdint>
#include <string>
#include <vector>

// Link kinds, named by the radio button that shows them in the link dialog.
inline constexpr int16_t kScriptureLinkItem = 6;
inline constexpr int16_t kWebLinkItem = 7;
inline constexpr int16_t kFileLinkItem = 8;
inline constexpr int16_t kToolLinkItem = 9;

// The kind of a link target (first match wins): a drive path ("C:\...") or an
// absolute POSIX path is a file; "file://..." a file and any other "://" web;
// "www." web; "[module, field, value]" a tool reference; else scripture.
int16_t RecogniseLinkKind(const std::u16string& target);

// A web target without "://" gets "http://" in front (blanks trimmed first);
// an empty target and one with a scheme stay as they are.
std::u16string NormaliseWebTarget(const std::u16string& target);

// "[module, field, value]" and its parts. Split answers false for a target
// that is not bracketed; a missing field or value is empty.
struct TToolLinkParts {
  std::u16string module;
  std::u16string field;
  std::u16string value;
};
bool SplitToolLinkParts(const std::u16string& target, TToolLinkParts& parts);
std::u16string BuildToolLinkTarget(const TToolLinkParts& parts);
// A text module's field menu: entry 1 the words ("W"), entry 2 the verses ("V").
std::u16string TextLinkField(int32_t entry);
int32_t TextLinkFieldEntry(const std::u16string& field);

// ---- Pictures ------------------------------------------------------------------

// Pictures up to this many encoded bytes go into the text as they are.
inline constexpr int32_t kLargestUnaskedPicture = 100000;
// Size choices: 0 none yet (ask), 1 original, 2 small, 3 medium, 4 large.
inline constexpr int16_t kPictureSizeAsk = 0;
inline constexpr int16_t kPictureSizeOriginal = 1;
inline constexpr int16_t kPictureSizeSmall = 2;
inline constexpr int16_t kPictureSizeMedium = 3;
inline constexpr int16_t kPictureSizeLarge = 4;

struct TPictureWidths {
  int32_t small = 0;
  int32_t medium = 0;
  int32_t large = 0;
};
// A quarter, a half and three quarters of the width (rounded half away from
// zero), at most 400, 800 and 1200.
TPictureWidths PictureWidths(int32_t width);
// The width a choice re-encodes at; 0 keeps the original.
int32_t PictureWidthForChoice(int16_t choice, int32_t width);
// What storing a picture of byteSize encoded bytes does: the original when it
// is small enough, else the remembered choice (kPictureSizeAsk opens the
// picture-size dialog). An unknown remembered value asks too.
int16_t PictureSizeAction(int32_t byteSize, int16_t rememberedChoice);

// The size-dialog radio button for the last choice: original 9, small 6,
// medium 7, anything else (none yet, large) 8.
int16_t PictureSizeRadioForChoice(int16_t lastChoice);
// The choice for the checked radio button (original unless 6, 7 or 8).
int16_t PictureSizeChoiceForRadio(int16_t checkedItem);

// The box a picture's thumbnail is drawn in inside the text: at most 96 wide
// and 64 high, keeping the picture's aspect; an empty picture counts as 10×10.
struct TThumbnailBox {
  int32_t width = 0;
  int32_t height = 0;
};
TThumbnailBox ThumbnailBox(int32_t pictureWidth, int32_t pictureHeight);

// ---- Linking a selection -------------------------------------------------------

// Longer selections are refused as links.
inline constexpr int32_t kLongestLinkSelection = 255;

// Where a list of references splits (1-based; 0 for nowhere): at the first
// ";" or list separator ("," or, in European notation, "."), else (strict)
// at "-", else at a carriage return, and only right after a digit. A strict
// search does not split a text whose chapter-verse separator is followed by
// "//" (a web address).
int32_t FindLinkSeparator(const std::u16string& text, bool strict, bool european);

// The parts of a selection that become links of their own, as (start,
// length) inside it. One part in the note editor, for a selection starting
// with "[", and where the strict search finds no separator; otherwise the
// selection is cut at each separator and the blanks after it are skipped.
struct TTextPart {
  int32_t start = 0;
  int32_t length = 0;
  bool operator==(const TTextPart&) const = default;
};
std::vector<TTextPart> SplitLinkSelection(const std::u16string& selection, bool noteEditor, bool european);

// A link overlaps the selection when it starts inside it, its run ends inside
// it, or its run encloses it (an insertion point inside the link counts).
bool LinkOverlapsSelection(int32_t linkStart, int32_t runEnd, int32_t selectionStart, int32_t selectionEnd);
