#pragma once
// The extra condition rows under a search tab's entry: each row sets one of
// the three options (1 the search range, 2 the option mode, 3 the third
// option value) and no kind is used twice. The rows lie on one line; those
// that do not fit before the right-hand items are reached through the
// overflow menu.

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int16_t kRangeRow = 1;
inline constexpr int16_t kOptionModeRow = 2;
inline constexpr int16_t kThirdOptionRow = 3;
inline constexpr int32_t kMaxConditionRows = 9;
// The add button goes from three rows on.
inline constexpr int32_t kRowsBeforeAddHides = 3;

struct TConditionRow {
  int16_t kind = kRangeRow;
  int16_t choice = 1;
};

class TConditionRows {
 public:
  // A new row of the smallest kind no row uses (1 when all are used); false
  // when nine rows exist.
  bool Add(int16_t choice = 1);
  // The kind a new row gets: the smallest no row uses, 1 when all are used.
  int16_t NextKind() const;
  // Rows after r move up; false outside 1..count.
  bool Remove(int32_t r);
  int32_t Count() const { return static_cast<int32_t>(fRows.size()); }
  const TConditionRow& Row(int32_t n) const { return fRows[static_cast<size_t>(n - 1)]; }
  void SetChoice(int32_t n, int16_t choice);
  // False outside 1..count, for kinds outside 1..3 and for a kind another
  // row uses.
  bool SetKind(int32_t n, int16_t kind, int16_t choice);
  bool AddButtonShown() const { return Count() < kRowsBeforeAddHides; }

  // The three values the rows set; each starts at 1.
  void ReadValues(int16_t& range, int16_t& optionMode, int16_t& thirdOption) const;
  // A new last row of the kind; false when nine rows exist, for kinds
  // outside 1..3 and for a kind a row already has.
  bool AddOfKind(int16_t kind, int16_t choice);

  // The highest row (at least 1) whose choice popup ends left of limit,
  // searching down from the last; 0 without rows. choiceRight[n - 1] is the
  // right edge of row n's choice popup.
  static int32_t RowsShownInFull(const std::vector<int32_t>& choiceRight, int32_t limit);
  // The rows the overflow menu lists (those after the rows shown in full).
  std::vector<int32_t> OverflowRows(int32_t shownInFull) const;

 private:
  std::vector<TConditionRow> fRows;
};
