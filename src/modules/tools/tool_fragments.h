#pragma once
// Tool text as styled fragments: one display entry read whole (characters,
// style runs, word starts), its runs turned into a styled fragment for
// showing, copying and citing, and the height of a line of a text object.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/services/help_records.h"

class THelpsVersion;
class TPaneDisplayRec;
class TSingleVerse;
class TText;

// One display entry. wordStarts are the character offsets of its words as
// the display list gives them (1-based).
struct TToolEntry {
  std::string chars;
  THelpStyleArray styles;
  std::vector<int32_t> wordStarts;
};
// Reads entry (absolute numbering); false on a read error or an entry
// outside the display list.
bool ReadToolEntry(THelpsVersion* tool, int32_t entry, TToolEntry& out, bool withWordStarts);

// The script font of a tool run's font code 1..8 and its direction; false
// for any other code.
bool ToolScriptFont(int32_t code, std::string& family, bool& rightToLeft);

// The characters with each run in its script font (else the interface
// font), 12 points, its colour code, face, raise and small caps.
std::unique_ptr<TSingleVerse> MakeStyledVerse(int32_t length, int32_t runCount, const THelpStyleArray& runs,
                                              const std::string& chars);

// The runs over the last appended piece of the verse at the display
// record's size (run sizes are relative to 12 points). Every run end, and
// every start but the first's, moves by shift.
void ApplyToolRunStyles(const TPaneDisplayRec& display, int32_t runCount, int32_t shift, TSingleVerse& verse,
                        const THelpStyleArray& runs);

// The size step of a citation in a module of the language: the
// "citthescaledfontsize" step, raised for Greek (1), Hebrew, Syriac and
// paleo-Hebrew (4) and Arabic (5), at most 19, when "citscalefontsize" is
// on; the display record's step otherwise.
int32_t CitationSizeStep(const TPaneDisplayRec& display, int16_t language);
// The whole last appended piece in the citation's font, colour and size.
void ApplyCitationStyle(const TPaneDisplayRec& display, int16_t language, TSingleVerse& verse);
// The runs as ApplyToolRunStyles applies them, with the citation's size as
// the base and its font as the default font.
void ApplyCitationRunStyles(const TPaneDisplayRec& display, int16_t language, int32_t runCount, int32_t shift,
                            TSingleVerse& verse, const THelpStyleArray& runs);

// The article text that begins at a display entry (relative numbering),
// labelled "[name] " with label, for papers and lists: entries that give no
// more than two characters are passed over to the next. scale is the ratio
// of 12 points to the tool's display size. Nil for a nil tool.
std::unique_ptr<TSingleVerse> MakeArticleFragment(double& scale, int32_t relativeEntry, bool colour, bool label,
                                                  THelpsVersion* tool);

// The size of the style of the paragraph that holds the position, and the
// height of a line in it at the text's scale.
void GetLineMetrics(int32_t position, const TText& text, int32_t& size, int32_t& lineHeight);
