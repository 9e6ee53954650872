#pragma once
// Routines the pane texts, the text and tool panes and their windows share:
// the characters of a built unit (poetry breaks, Greek and Hebrew blanks,
// raised runs), the link records of pictures and resource icons, module
// capabilities asked with a pane, the inserted pieces before a position, and
// the highlights of a unit: verse highlights shared by every text of a
// corpus, paragraph highlights of tools, and the trimming of a drag's runs.

#include <cstdint>

#include <vector>

class TCharArray;
class TDiagramDataArray;
struct TPanePosition;
class TUserTextGrp;
class TColorHilite;
class THelpStyleArray;
class THiliteToolInfoRec;
class THiliteVerseInfoRec;
class THyperPictRec;
class THyperResourceRec;
class TIndexInfo;
class TMultiText;
struct BWRect;
struct TVerseIndexRec;
class TProtoPane;
class TProtoPaneDoc;
class TVersion;

// ---- link records ---------------------------------------------------------------------

// The picture of a link of kind 2000 to 2020: the count is |kind| mod 2000,
// except that 2011 always shows at size 5 and 2012 two font sizes high (both
// with count 1). The record's other fields are cleared.
void FillHyperPictRec(int32_t position, int32_t pictureNumber, int32_t linkKind, THyperPictRec& rec);
// The resource icon of a link; kind 999 shows resource type + 3.
void FillHyperResourceRec(int32_t position, int32_t resourceType, int32_t linkKind, THyperResourceRec& rec);

// ---- module capabilities --------------------------------------------------------------

bool PaneModuleHasTabTables(TProtoPane* pane);
bool PaneModuleHasExtendedList(TProtoPane* pane);

// ---- characters of a built unit -------------------------------------------------------
// Positions are 0-based and last is inclusive; positions outside the buffer
// are never touched.

// Tabs and line breaks in first..last become blanks; with keepFirst the
// first line break stays.
void SpacePoetryBreaks(TCharArray& chars, int32_t first, int32_t last, bool keepFirst);
// Blanks and underscores in first..last become byte 0.
void ClearGreekHebrewSpaces(TCharArray& chars, int32_t first, int32_t last);
// Each raised run (from the last to the first) starts after the last blank
// it holds; when the run before it is raised too, the blank part keeps an
// unraised copy of the run. count grows by the runs inserted.
void SplitRaisedRunsAtSpaces(const TCharArray& chars, int32_t last, THelpStyleArray& runs, int32_t& count);
// Asterisks become blanks, and so do the characters of raised runs, which
// become unraised runs of size 1.
void BlankSuperscripts(TCharArray& chars, int32_t last, THelpStyleArray& runs, int32_t count);

// ---- inserted pieces ------------------------------------------------------------------

// The inserted characters (reference labels, headings, titles, indents)
// of element n of a piece table that lie before a position of the element
// text: whole pieces before it and the part before it of a piece around it.
int32_t CountInsertedBefore(int32_t position, int32_t element, const TIndexInfo& pieces);
// The same for a unit of a row (units count from the row's first).
int32_t CountInsertedBefore(int32_t position, int32_t unit, const TMultiText& row);

// ---- lines of a unit -----------------------------------------------------------------

// The lines of the row's first column that the unit's highlights are drawn
// over: from the unit's first line (moved down past the lines whose top lies
// above the clip rectangle) to the first line of the row's next unit (one
// less when the pane puts verses on lines of their own), or the text's last
// line for the row's last unit. range receives the unit's start, line and
// pieces. False when the row does not hold the unit or has no lines.
bool FindUnitLines(TProtoPane* pane, TMultiText* row, int32_t unit, int32_t& lastLine, int32_t& firstLine,
                   TVerseIndexRec& range, const BWRect& clip);

// ---- highlights -----------------------------------------------------------------------

// The entry of a text's verse (a verse index of the text) in a verse
// highlight set: verses are kept by standard book and verse, so every text of
// the set's corpus finds the same entry whatever its numbering. Searched by
// halving. False when the verse has no entry.
bool FindVerseHiliteEntry(const THiliteVerseInfoRec& set, const TVersion* text, int32_t verse, int32_t& entry);
// The verse-highlight set of the text's corpus and the entry of the verse (a
// verse index of the text): every text of the corpus finds the same entry,
// whatever its numbering. False when the corpus has no set or the verse no entry.
bool GetVerseHiliteAt(TColorHilite& hilite, const TVersion* text, int32_t verse, int32_t& set, int32_t& entry);
// The same for a unit of a text pane (its reference list's verse in the
// pane's text); false when the pane hides verse highlights or the text lacks
// the verse.
bool GetTextPaneHiliteAt(TProtoPane* pane, int32_t unit, int32_t& set, int32_t& entry);
// The tool entry a unit of a tool pane stands for: the unit itself in a
// horizontal tool pane or when the document's list stands for the whole
// tool, else the list's entry.
int32_t ToolEntryOfUnit(TProtoPane* pane, int32_t unit);
// The paragraph-highlight set of the pane's tool and the entry of the unit;
// false when the pane hides highlights, or there is no set or entry.
bool GetToolHiliteAt(int32_t unit, TProtoPane* pane, int32_t& set, int32_t& entry);
// Whether a pen mark covers a character of the unit between the offsets;
// the pen-mark layer installs it (none: no pen marks are looked at).
using TPenMarkAtCharProc = bool (*)(TProtoPane* pane, int32_t unit, int32_t start, int32_t stop);
extern TPenMarkAtCharProc gPenMarkAtCharProc;
// Whether units first..last (the start offset counting in the first, the end
// offset in the last, the others whole) touch a record of the set.
bool ToolUnitsTouchHilite(const THiliteToolInfoRec& set, TProtoPane* pane, int32_t first, int32_t start,
                          int32_t last, int32_t end);
bool TextUnitsTouchHilite(THiliteVerseInfoRec& set, TProtoPane* pane, int32_t first, int32_t start, int32_t last,
                          int32_t end);
// The current pane's selection touches a paragraph or verse highlight, or a
// pen mark covers one of its characters.
bool SelectionHasHilite(TProtoPaneDoc* document);
// Takes out the runs a drag recorded in the highlight set of the current
// pane's module that lie after the unit (or before the drag's first unit)
// with trimAfter, or before it (or after the first) with trimBefore.
void TrimHiliteEntries(int32_t unit, TProtoPaneDoc* document, bool tool, bool trimBefore, bool trimAfter);
// The same for the module of a given pane.
void TrimHiliteEntries(int32_t unit, TProtoPane* pane, bool tool, bool trimBefore, bool trimAfter);
// The same on one set: the unit's paragraph of a tool, or the unit's verse
// (a verse index of the text) of a text.
void TrimToolHiliteRuns(THiliteToolInfoRec& set, int32_t paragraph, bool trimBefore, bool trimAfter);
void TrimVerseHiliteRuns(THiliteVerseInfoRec& set, const TVersion* text, int32_t verse, bool trimBefore,
                         bool trimAfter);

// ---- applying highlights from a selection ---------------------------------------------

// The paragraph highlight of a tool pane's selection (style 0 erases), each
// unit redrawn as it changes and the change committed with its undo record.
// Nothing when the selection is refused (too many units, or empty within
// one paragraph for a style).
void ApplyToolHilite(int16_t style, TProtoPane* pane);
// The word highlight of a selection: each unit from the first row's selection
// start to the last row's selection end, with the start offset in the first
// unit only and the end offset in the last only, both without the unit's
// inserted pieces; through the pane's ApplyHilite, or straight into the
// highlight file with direct. rows nil: the pane's text. endUnit is the end
// (toEnd) or the start unit. An erase that found nothing beeps once.
void ApplyWordHilite(int16_t style, TProtoPane* pane, const std::vector<TUserTextGrp*>* rows, int32_t& endUnit,
                     bool toEnd, bool direct);
// The highlight record next to the stretch from `first` to `second` (the
// range between their offsets in one unit, else from the unit's start with
// towardsStart or to its end without) in the current pane's module: a tool's
// paragraph set or a text's verse set, the record and the entry. Text offsets
// inside the verse label look for a whole-verse record first.
bool FindHiliteNearSelection(const TPanePosition& first, const TPanePosition& second,
                             TProtoPaneDoc* document, THiliteToolInfoRec*& toolSet, THiliteVerseInfoRec*& verseSet,
                             int32_t& run, int32_t& entry, bool towardsStart);
bool FindHiliteNearSelection(TProtoPane* pane, const TPanePosition& first, const TPanePosition& second,
                             THiliteToolInfoRec*& toolSet, THiliteVerseInfoRec*& verseSet, int32_t& run,
                             int32_t& entry, bool towardsStart);

// Hands an element's diagram lines (one value per line, 0 for none) and the
// diagrams they show to its text object; nothing without both.
void ApplyDiagramLines(TMultiText& element, const std::vector<int32_t>& lines, const TDiagramDataArray* diagrams);
