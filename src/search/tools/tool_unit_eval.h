#pragma once
// A parsed tool search tree evaluated against the window's tool: operator
// nodes joined by the window's combination, marked units, units that take
// another window's hits, and the hit kinds a unit's list is converted by.

#include <cstdint>
#include <memory>

#include "search/parse_unit.h"
#include "search/tools/tool_term_eval.h"

class TTagSet;
class TWdSequence;

class THelpsParseUnit : public TProtoParseUnit {
 public:
  using TProtoParseUnit::TProtoParseUnit;
  std::string ClassName() const override { return "THelpsParseUnit"; }
  THelpsParseUnit* Left() const { return static_cast<THelpsParseUnit*>(fLeft.get()); }
  THelpsParseUnit* Right() const { return static_cast<THelpsParseUnit*>(fRight.get()); }

  // The window whose hits this unit takes; nil for terms and operators.
  TObj* fOtherDoc = nullptr;
  int32_t fField = 0;  // 0: the window's current search field
  int16_t fHitKind = 0;
  bool fOtherIsTab = false;
};

// What the tree needs of the tool search window beyond a term's look-ups.
class TToolTreeWindow : public TToolSearchWindow {
 public:
  // Joins right into left by the node's function; filter: an operand is a
  // position marker (kinds given), and the function's filter answers.
  virtual bool CombineToolRefLists(THelpsParseUnit& node, TToolSlotList& left, const TToolSlotList& right,
                                   bool filter, int16_t leftKind, int16_t rightKind) = 0;
  // The tool entries that cite the other window's verses; false when the
  // scripture list or the look-up fails.
  virtual bool MapOtherDocToToolEntries(THelpsParseUnit& unit, TToolSlotList& list) = 0;
  // The refinement by the language of the other tab's text.
  virtual bool ExpandByLanguageFields(THelpsParseUnit& unit, TToolSlotList& list) = 0;
  virtual void ConvertToolHits2(TToolSlotList& list) = 0;
  // Answers false when the tool's value says not to convert.
  virtual bool ConvertToolHits3(TToolSlotList& list) = 0;
  virtual void ReportToolSearchFailure() = 0;
  virtual void ClearToolPaneMark() = 0;
};

// The marker kind of a position-marker unit (command 21); a marked unit
// (command 20) has fMarked.
inline constexpr int16_t kToolPositionMarker = 21;

// The slot as the tool search judges it: by its first condition.
TToolSlotItem ToolSlotItemOf(const TTagSet& slot);
// A term's slots evaluated against the window.
bool EvaluateToolTerm(TToolSearchWindow& window, int32_t field, const TWdSequence* term, TToolSlotList& result);

// Sets the field of the unit and of every unit below it.
void SetToolField(THelpsParseUnit* unit, int32_t field);

bool EvaluateToolUnit(THelpsParseUnit* unit, TToolTreeWindow& window, TToolSlotList& list);
