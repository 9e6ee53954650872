#pragma once
// One kind of highlight group as the undo entries see it: units (verses,
// paragraphs, pen positions) each with a contiguous run of records of N
// values. Records are copied and put back whole, every field kept.

#include <cstdint>
#include <memory>
#include <vector>

class TColorHilite;
class THiliteInsertCache;
class TProtoModule;
class TProtoRefList;
class TVersion;

using THiliteValues = std::vector<int32_t>;

class THiliteUnitStore {
 public:
  virtual ~THiliteUnitStore() = default;
  // The pane's unit n (1-based in its reference list) as a stored unit;
  // false when the module has no such unit.
  virtual bool PaneUnit(int32_t n, int32_t& unit) = 0;
  // False when the group cannot be had (a seventeenth corpus); nothing is
  // then captured or restored.
  virtual bool HasGroup() = 0;
  // True when the unit has an entry; index is it, or where it would go.
  virtual bool FindEntry(int32_t unit, int32_t& index) = 0;
  virtual void GetRange(int32_t index, int32_t& first, int32_t& last) = 0;
  virtual THiliteValues GetRecord(int32_t r) = 0;
  // Record r of entry index goes; the entry goes with its last record.
  virtual void DeleteRecord(int32_t index, int32_t r) = 0;
  // A new entry for the unit at index, holding the one record.
  virtual void InsertEntry(int32_t index, int32_t unit, const THiliteValues& record) = 0;
  virtual void InsertRecordAt(int32_t index, int32_t r, const THiliteValues& record) = 0;
  // The drag cache of the group; nil for pen groups.
  virtual THiliteInsertCache* Cache() = 0;
  // Tool records are clipped to their unit when a step spans several units.
  virtual bool ClipsRanges() const { return false; }
};

// Groups of the open highlight file (looked up on every call, so a file
// opened anew is followed).
std::unique_ptr<THiliteUnitStore> MakeTextUnitStore(TColorHilite* const* hilite, const TVersion* text,
                                                    const TProtoRefList* refList);
std::unique_ptr<THiliteUnitStore> MakeToolUnitStore(TColorHilite* const* hilite, const TProtoModule* tool,
                                                    const TProtoRefList* refList);
std::unique_ptr<THiliteUnitStore> MakePenUnitStore(TColorHilite* const* hilite, const TProtoModule* module,
                                                   const TProtoRefList* refList, bool offset);
