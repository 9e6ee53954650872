#pragma once
// Lookups the panes make while they highlight and draw (which group holds a
// module's highlights, which entry a unit has, which records overlap a range)
// and the application of a style to one unit at a time. Nothing here redraws
// or writes the file: the pane does both after each unit and the selection.

#include <cstdint>
#include <string>

class TColorHilite;
class THelpsVersion;
class THiliteToolInfoRec;
class THiliteVerseInfoRec;
class THilitePenInfoRec;
class TProtoModule;
class TProtoRefList;
class TRefListInfoRec;
class TVersion;

// The end of a unit, as a stop position.
inline constexpr int32_t kHiliteUnitEnd = 65534;

// The group of the text's corpus, appended when missing; nil when 16 corpora
// are present already.
THiliteVerseInfoRec* GetVerseHiliteInfo(TColorHilite& hilite, int16_t corpusNum);
THiliteVerseInfoRec* GetVerseHiliteInfo(TColorHilite& hilite, const TVersion* text);
THiliteToolInfoRec* GetToolHiliteInfo(TColorHilite& hilite, const std::string& toolName);
THilitePenInfoRec* GetPenHiliteInfo(TColorHilite& hilite, const TProtoModule* module);

// The article that holds the paragraph and the paragraph's place in it (from 1).
// Without a tool the paragraph stands alone: article 0.
void GetArticleAndParagraph(const THelpsVersion* tool, int32_t paragraph, int32_t& article, int32_t& relParagraph);
// A text's verse index as (book, verse in book); indexes of 32767 and more
// carry their book slot.
void GetBookAndVerse(const TVersion* text, int32_t verse, int32_t& book, int32_t& verseNum);
// The pen reference of a unit position and back; the offset flag adds 32767.
void GetPenRef(const TProtoModule* module, int32_t position, bool offset, int32_t& first, int32_t& second);
void GetPenRefPosition(const TProtoModule* module, bool offset, int32_t first, int32_t second, int32_t& position);
// True when the position's reference has an entry; index is it or where it goes.
bool FindPenRef(const THilitePenInfoRec& rec, int32_t position, const TProtoModule* module, bool offset,
                int32_t& index, int32_t& first, int32_t& second);

// Widens the range of a unit inside a selection of several units.
void ClipRangeToUnit(int32_t thisUnit, int32_t firstUnit, int32_t lastUnit, int32_t& start, int32_t& stop);

// Sets (style other than 0) or erases (style 0) a range in an existing
// paragraph entry. Answers true when an erase of a single unit found nothing
// (and beeps when asked).
bool ApplyToolHilite(THiliteToolInfoRec& rec, const THelpsVersion* tool, int32_t style, int32_t entry,
                     int32_t paragraph, int32_t start, int32_t stop, int32_t thisUnit, int32_t firstUnit,
                     int32_t lastUnit, bool beep, bool cache);
// Makes the paragraph entry at index and adds its first record.
void InsertToolParagraph(THiliteToolInfoRec& rec, const THelpsVersion* tool, int32_t style, int32_t index,
                         int32_t paragraph, int32_t start, int32_t stop, int32_t thisUnit, int32_t firstUnit,
                         int32_t lastUnit, bool cache);

// Sets or erases a range of the text in an existing verse entry; nothingFound
// tells the caller to beep.
void ApplyVerseHilite(THiliteVerseInfoRec& rec, const std::string& textName, int32_t style, int32_t entry,
                      int32_t verse, int32_t start, int32_t stop, bool wholeVerse, bool singleUnit, bool cache,
                      bool& nothingFound);
// Makes the verse entry at index for the verse (placed as (book, verse) of
// the reference text) and adds the first record for the text.
void InsertHiliteVerse(THiliteVerseInfoRec& rec, int32_t style, const TVersion* refText, const std::string& textName,
                       int32_t index, int32_t verse, int32_t start, int32_t stop, bool wholeVerse, bool cache);
void InsertHiliteVerseAt(THiliteVerseInfoRec& rec, int32_t style, const TRefListInfoRec& place,
                         const std::string& textName, int32_t index, int32_t verse, int32_t start, int32_t stop,
                         bool wholeVerse, bool cache);

// The verse of entry n of a reference list, in the text's own numbering when
// the list belongs to another text; false when that text has no such verse.
bool GetRefVerseInText(int32_t n, const TVersion* text, const TProtoRefList& list, int32_t& verse);
