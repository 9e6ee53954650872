// Painting or erasing the hit words of a tool search in the highlight file.

#include "windows/tools/tool_hit_highlight.h"

#include <memory>

#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"

namespace {

bool EndsWord(uint8_t c) { return c == ' ' || c == '-' || c == '_'; }

// The section of the tool without making one.
THiliteToolInfoRec* ExistingSection(TColorHilite& hilite, const std::string& toolName) {
  int32_t index = 0;
  hilite.FindToolInfo(toolName, false, index);
  return index > 0 ? hilite.GetToolInfo(index) : nullptr;
}

}  // namespace

bool HitWordRange(const TToolHitParagraph& data, int32_t word, int32_t& start, int32_t& stop) {
  start = stop = 0;
  const auto words = static_cast<int32_t>(data.wordEnds.size());
  if (word < 1 || word > words) return false;
  start = word == 1 ? 0 : data.wordEnds[static_cast<size_t>(word - 2)];
  stop = data.wordEnds[static_cast<size_t>(word - 1)];
  const auto length = static_cast<int32_t>(data.text.size());
  if (stop > start && stop - 1 < length && EndsWord(static_cast<uint8_t>(data.text[static_cast<size_t>(stop - 1)])))
    --stop;
  return stop > start;
}

bool HighlightHitWord(const TToolHitWordRec& rec, THiliteToolInfoRec& section, const THelpsVersion* tool) {
  if (rec.paragraphData == nullptr) return false;
  int32_t start = 0, stop = 0;
  if (!HitWordRange(*rec.paragraphData, rec.word, start, stop)) return false;
  int32_t entry = 0;
  const int32_t p = rec.paragraph;
  if (section.FindParagraph(p, entry))
    return !ApplyToolHilite(section, tool, rec.style, entry, p, start, stop, p, p, p, false, false);
  if (rec.style <= 0) return false;
  InsertToolParagraph(section, tool, rec.style, entry, p, start, stop, p, p, p, false);
  return true;
}

TToolHitsRun HighlightToolHitList(TColorHilite& hilite, const std::string& toolName, const THelpsVersion* tool,
                                  const std::vector<int64_t>& hits, const std::vector<int32_t>& entries,
                                  int64_t stride, int16_t style, const TToolHitParagraphReader& read) {
  TToolHitsRun run;
  if (entries.empty() || hits.empty()) {
    run.outcome = EToolHitsOutcome::kNoHits;
    return run;
  }
  // Checked before the section is looked up, so that a refused run makes nothing.
  if (hits.size() > static_cast<size_t>(kMaxToolHitsToHighlight)) {
    run.outcome = EToolHitsOutcome::kTooManyHits;
    return run;
  }
  if (stride <= 0) return run;
  THiliteToolInfoRec* section = style > 0 ? GetToolHiliteInfo(hilite, toolName) : ExistingSection(hilite, toolName);
  if (section == nullptr) {
    run.outcome = style > 0 ? EToolHitsOutcome::kNoSection : EToolHitsOutcome::kNothingDone;
    return run;
  }

  const bool forward = style > 0;
  const auto hitCount = static_cast<int64_t>(hits.size());
  const auto entryCount = static_cast<int64_t>(entries.size());
  int64_t h = forward ? 0 : hitCount - 1;
  TToolHitParagraph data;
  TToolHitWordRec rec;
  rec.paragraphData = &data;
  rec.style = style;
  auto unitOf = [&](int64_t i) { return hits[static_cast<size_t>(i)] / stride; };
  for (int64_t k = 0; k < entryCount; ++k) {
    const int64_t e = forward ? k : entryCount - 1 - k;
    const int32_t paragraph = entries[static_cast<size_t>(e)];
    if (forward) {
      while (h < hitCount && unitOf(h) < paragraph) ++h;
      if (h >= hitCount) break;
    } else {
      while (h >= 0 && unitOf(h) > paragraph) --h;
      if (h < 0) break;
    }
    if (unitOf(h) != paragraph) continue;
    if (!read(paragraph, data)) {
      run.outcome = EToolHitsOutcome::kReadError;
      return run;
    }
    rec.hitEntry = static_cast<int32_t>(e + 1);
    rec.paragraph = paragraph;
    while (forward ? h < hitCount : h >= 0) {
      if (unitOf(h) != paragraph) break;
      rec.word = static_cast<int32_t>(hits[static_cast<size_t>(h)] % stride);
      if (HighlightHitWord(rec, *section, tool)) run.changed = true;
      h += forward ? 1 : -1;
    }
  }
  run.outcome = EToolHitsOutcome::kDone;
  return run;
}

TToolHitParagraphReader ToolDisplayListReader(THelpsVersion* tool) {
  return [tool](int32_t paragraph, TToolHitParagraph& data) {
    data.wordEnds.clear();
    data.text.clear();
    if (tool == nullptr || !tool->fDisplayList) return false;
    THelpsDisplayList& list = *tool->fDisplayList;
    if (paragraph < 1 || paragraph > list.GetEntryCount()) return false;
    bool err = false;
    int32_t count = 0;
    TIntArray* table = nullptr;
    list.ReadEntryBytes(table, paragraph - 1, err, count);
    std::unique_ptr<TIntArray> owned(table);
    if (err || owned == nullptr) return false;
    data.wordEnds.reserve(static_cast<size_t>(owned->Count()));
    // Offsets are unsigned 16-bit values.
    for (int32_t n = 1; n <= owned->Count(); ++n) data.wordEnds.push_back(static_cast<uint16_t>(owned->Get(n)));
    TCharArray bytes;
    int32_t length = 0;
    list.ReadEntryText(int64_t{paragraph} - kRelativeEntryBase, bytes, err, length);
    if (err) return false;
    data.text.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i) data.text.push_back(static_cast<char>(bytes.GetByte(i)));
    return true;
  };
}
