#pragma once
// The titles of a user tool edited as one text: where each entry begins and
// its outline level, kept in step with edits, changed by clicks in the
// editor's margin, and checked before the text may be written back.

#include <cstdint>
#include <string>

class TEditTitleArray;
class TText;

// The most characters one load puts into the editor (at least one entry).
inline constexpr int32_t kModuleEditChunkLimit = 180000;
// The longest text the editor holds.
inline constexpr int32_t kModuleEditMaxLength = 5000000;
// The longest title line.
inline constexpr int32_t kModuleEditTitleMax = 128;
// The text before the first title may make the previous entry this long.
inline constexpr int32_t kModuleEditPrefixMax = 30000;
inline constexpr int32_t kModuleEditMaxLevel = 9;

// A change of [start, end) by delta characters: titles after start move by
// delta; with removal, titles whose start lay inside (start, end] go. Title 1
// at 0 never moves and never goes.
void AdjustEditTitles(TEditTitleArray& titles, int32_t start, int32_t end, int32_t delta, bool allowRemove);

// The start of the paragraph that holds position (a position on a line end
// belongs to the paragraph after it).
int32_t ParagraphStartAt(const std::string& text, int32_t position);

// A new title before title index: level 0; with Alt the level of the title
// before it (1 when that is 0 or there is none); with Alt and Shift one less
// than that level, not below 0.
void InsertEditTitle(TEditTitleArray& titles, int32_t position, int32_t index, bool shift, bool alt);

// What a click in the margin beside a paragraph did.
enum class EMarginClick { kRefused, kInserted, kLevelChanged, kRemoved };
// No title at the paragraph: one is inserted. A title there: with Alt its
// level goes up (down with Shift) within 0..9; without Alt it goes, except
// title 1, which is refused.
EMarginClick ClickTitleMargin(TEditTitleArray& titles, int32_t paragraphStart, bool alt, bool shift);

// The first title whose line finds no end within the first 128 characters
// (a line end, the text's end, a run in a Greek, Hebrew or transliteration
// font of a legacy text, or a link run). 0 when every title is short enough.
int32_t FindOverlongTitle(const TText& text, const TEditTitleArray& titles, bool unicode);
// The byte position kModuleEditTitleMax characters after start.
int32_t TitleLimitEnd(const TText& text, int32_t start, bool unicode);

// The tidying a save does: blank title lines become one no-break space,
// other lines of blanks only become empty (except blanks that carry a
// picture). Titles and the selection follow; answers whether anything
// changed.
bool TidyEditedText(TText& text, TEditTitleArray& titles, bool unicode, int32_t& selStart, int32_t& selEnd);

// The entry a Shift-step to the previous page starts at: entries before
// current are added while their lengths (lengthOf) stay within the chunk
// limit. False when current is 1 or a length cannot be read (beep only for
// entry 1: refused set).
bool PreviousPageEntry(int32_t current, bool (*lengthOf)(void* context, int32_t entry, int32_t& length),
                       void* context, int32_t& target, bool& refused);
