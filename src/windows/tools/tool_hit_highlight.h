#pragma once
// Painting every hit word of a tool search with one highlight style, or
// taking the highlights of those words off again. Hits (entry * stride +
// word) and the entries that hold them are both sorted, so one walk moves
// through both lists together: forwards to paint, backwards to erase.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TColorHilite;
class THelpsVersion;
class THiliteToolInfoRec;

// More hits than this are refused as a whole.
inline constexpr int32_t kMaxToolHitsToHighlight = 150000;

// One paragraph's word ends (character offsets, one per word: the offset
// just past the word) and its stored text bytes.
struct TToolHitParagraph {
  std::vector<int32_t> wordEnds;
  std::string text;
};

// The state the per-word step works on.
struct TToolHitWordRec {
  const TToolHitParagraph* paragraphData = nullptr;
  int32_t word = 0;         // 1-based word number in the paragraph
  int32_t hitEntry = 0;     // index in the window's hit-entry list
  int32_t paragraph = 0;    // absolute display unit
  int16_t style = 0;        // 0 erases
};

// The characters [start, stop) of a word: from the end of the word before it
// to its own end, less a last blank, "-" or "_". False for a word outside the
// table or an empty range.
bool HitWordRange(const TToolHitParagraph& data, int32_t word, int32_t& start, int32_t& stop);

// Paints (style above 0) or erases the word's range in the section. A
// paragraph without an entry gets one only when painting. tool (may be nil)
// places the paragraph in its article. True when the section changed.
bool HighlightHitWord(const TToolHitWordRec& rec, THiliteToolInfoRec& section, const THelpsVersion* tool);

// Reads the word ends and text of an absolute display unit; false on a read
// error.
using TToolHitParagraphReader = std::function<bool(int32_t paragraph, TToolHitParagraph& data)>;

enum class EToolHitsOutcome {
  kDone,         // the walk ran to its end
  kNothingDone,  // nothing to change (an erase without a section, no hit in an entry)
  kNoHits,
  kTooManyHits,
  kNoSection,
  kReadError,    // the walk stopped; what changed before stays
};

struct TToolHitsRun {
  EToolHitsOutcome outcome = EToolHitsOutcome::kNothingDone;
  bool changed = false;
};

// The whole run over the hits (ascending positions) and the hit entries
// (ascending absolute display units). The count is checked before the
// section is looked up, and an erase never makes a section.
TToolHitsRun HighlightToolHitList(TColorHilite& hilite, const std::string& toolName, const THelpsVersion* tool,
                                  const std::vector<int64_t>& hits, const std::vector<int32_t>& entries,
                                  int64_t stride, int16_t style, const TToolHitParagraphReader& read);

// The reader over a tool's display list.
TToolHitParagraphReader ToolDisplayListReader(THelpsVersion* tool);
