#pragma once
// A tool search window without widgets: the tool, the field searched, the
// search range and what a run leaves (result, cancel, the failure to show).
// Workers (the pericope-title search, research) and tests run tool searches
// through it; the window on screen keeps its panes and adds the conversions
// of its hit kinds. Other windows' hits are read on the thread that owns
// those windows.

#include <cstdint>
#include <functional>
#include <string>

#include "modules/tools/tool_refs.h"
#include "search/tools/tool_other_windows.h"
#include "search/tools/tool_unit_eval.h"

class THiliteToolInfoRec;

// The words of the highlights of a style (32767: any) in a tool's paragraph
// records, as tool positions: for each paragraph its records in order, a run
// of matching ones (in the range when one is given) adding every word from
// the one holding the start character to the one holding the last; the first
// record that no longer matches ends the paragraph's run. boundaries(unit)
// reads a unit's word ends (false: unreadable, which fails the search);
// wordsBefore(unit) counts the words of the article's earlier units.
bool FindToolHighlightWords(const THiliteToolInfoRec& hilites, int32_t style, int32_t standardStyle,
                            const TToolsRange* range, int64_t perEntry,
                            const std::function<bool(int32_t unit, std::vector<int32_t>& ends)>& boundaries,
                            const std::function<int32_t(int32_t unit)>& wordsBefore, std::vector<int64_t>& positions);

class TToolSearchModel : public TToolTreeWindow {
 public:
  explicit TToolSearchModel(THelpsVersion* tool, int32_t field = 1);

  THelpsVersion* Tool() override { return fTool; }
  int32_t CurrentSearchField() const override { return fField; }
  const TToolsRange* SearchRange() const override { return fRange.HasRanges() ? &fRange : nullptr; }
  bool FindToolHighlights(const TToolSlotItem& item, TToolSlotList& list) override;
  int32_t EntryCount() const override;
  int32_t EntryFirstUnit(int32_t entry) const override;
  bool ReadScanUnit(int32_t unit, TToolScanUnit& out) override;
  bool IsUnicode() const override;

  bool CombineToolRefLists(THelpsParseUnit& node, TToolSlotList& left, const TToolSlotList& right, bool filter,
                           int16_t leftKind, int16_t rightKind) override;
  // The entries that cite the other window's verses; the refinement by the
  // fields in the language of the other tab's text.
  bool MapOtherDocToToolEntries(THelpsParseUnit& unit, TToolSlotList& list) override;
  bool ExpandByLanguageFields(THelpsParseUnit& unit, TToolSlotList& list) override;
  // Hit kinds convert what panes show; a model has none.
  void ConvertToolHits2(TToolSlotList& list) override {}
  bool ConvertToolHits3(TToolSlotList& list) override { return false; }
  // Error 39 of list 7000 with the tool's name, shown by the window that owns the model.
  void ReportToolSearchFailure() override;
  void ClearToolPaneMark() override {}

  // Evaluates a parsed tree; the result's positions are sorted and unique.
  bool Run(THelpsParseUnit* root, TToolSlotList& result);
  // The tool's highlights in the program's current highlight file (none when
  // no file is open). The highlight file belongs to the main thread: a window
  // on screen calls this before each run; a worker's model gets its
  // highlights handed over.
  void TakeProgramHighlights();

  THelpsVersion* fTool;
  int32_t fField;
  TToolsRange fRange;
  // The tool's highlights in the program's highlight file (nil: none); the
  // owner looks them up by the tool's name.
  const THiliteToolInfoRec* fToolHilites = nullptr;
  // Answers the highlight slots in place of the highlight file when set.
  std::function<bool(const TToolSlotItem& item, TToolSlotList& list)> fHighlights;
  // Reads another window of a unit (unset: a text window or search tab on
  // screen, ReadToolOtherWindow); false: the unit names no such window.
  std::function<bool(TObj* doc, TToolOtherWindow& out)> fOtherWindows;
  int16_t fFailureIndex = 0;
  std::string fFailureInsert;
};
