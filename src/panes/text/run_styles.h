#pragma once
// Style runs of tool articles and user notes turned into concrete fonts,
// sizes and colours when a pane text builds a unit, and the hyperlink under
// the mouse in a pane text.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/rect_record.h"

class THelpStyleArray;
class THyperArray;
class TPaneProtoTextElem;
class TSingleVerse;
class TText;
class TUserTextGrp;
struct TNewNotesStyleRec;

// The interface font of tool runs with font code -101.
inline constexpr const char* kToolInterfaceFont = "LatoPS-400/FMT";
// Size steps never go past this one.
inline constexpr int32_t kMaxRunSizeStep = 19;

// A size moved onto the text-size ladder (8 to 9, 13 to 12, 15 to 14, 17 to
// 16, 19 to 18, 20 and 22 to 21, 23 to 24).
int16_t SnapToRunSizeLadder(int32_t size);
// A tool run's size code in a pane of the point size: 0 the pane's size, 1
// one point, v the pane's size scaled by v / 12, then snapped to the ladder.
int16_t ToolRunPointSize(int32_t sizeCode, int16_t panePointSize);
// The size of a program script font raised by steps on the size ladder
// (never past step 19).
int16_t RaiseSizeBySteps(int32_t size, int32_t steps);
// The steps a program script font is raised by in notes: 1 for the Greek
// font, 4 for the Hebrew, Syriac and paleo-Hebrew fonts, 5 for the Arabic
// font, 0 otherwise; by font code (-1, -2, -6, -8, -7) or by name.
int32_t NotesScriptCodeRaise(int32_t fontCode);
int32_t NotesScriptFontRaise(const std::string& fontName);
// The font of a tool run's font code in a pane with the two fonts.
void ToolRunFont(int32_t fontCode, const std::string& textFont, const std::string& secondFont, std::string& fontName,
                 bool& rightToLeft);

// Applies each run [start, next start) (the last up to end) of a tool text
// to the styled verse when given, else to the element's text.
void ApplyToolRunStyles(TPaneProtoTextElem* element, TSingleVerse* verse, int32_t end, const THelpStyleArray* runs,
                        int32_t runCount);
// The runs of a note, each with its own font, size, face and colour.
void ApplyNoteRunStyles(TText* text, TSingleVerse* verse, int32_t end, const std::vector<TNewNotesStyleRec>& runs,
                        int32_t runCount);

// Note runs in a notes pane: when the pane's record asks for its own fonts
// and colours, sizes come from its text size (program script fonts raised,
// never past step 19), other fonts become its text font, a run at a unit's
// start (its label) takes the reference style and one on a link the link
// style; otherwise the note's own styles.
void ApplyNotesPaneRunStyles(TPaneProtoTextElem* element, TSingleVerse* verse, int32_t end,
                             const std::vector<TNewNotesStyleRec>& runs, int32_t runCount);

// Whether the position lies in a hyperlink's range: the first range that
// ends after the position must also start at or before it.
bool IsInHyperRange(int32_t position, const THyperArray* hypers);

// The hyperlink under a point of the pane text, with the line rules that
// keep a click beside a link from counting as one on it.
bool FindHyperAtPoint(const PointF& p, TUserTextGrp* paneText, bool textList, int16_t& kind, int32_t& range,
                      int32_t& record, int32_t& start);
