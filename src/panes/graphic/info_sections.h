#pragma once
// The info pane's section bookkeeping that needs no pane: the display order
// of the eleven sections and how it is read, changed by a header drop and
// stored; the expanded-sections mask; the row limits of the first two
// sections; which "more"/"fewer" links show; and the columns of the word list.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr int32_t kInfoSectionCount = 11;
inline constexpr int16_t kInfoWordListSection = 10;

// Items of the info pane beside its header buttons.
inline constexpr int16_t kInfoMoreRefsItem = 507;
inline constexpr int16_t kInfoFewerRefsItem = 508;
inline constexpr int16_t kInfoMoreStudyBiblesItem = 509;
inline constexpr int16_t kInfoFewerStudyBiblesItem = 510;
inline constexpr int16_t kInfoWordListSortItem = 511;
inline constexpr int16_t kInfoWordListTypeItem = 512;
inline constexpr int16_t kInfoCustomiseToolsItem = 513;

inline constexpr char16_t kInfoPaneOrderKey[] = u"com.brackwyn.settings.appearance.infopane.order";
inline constexpr char16_t kInfoPaneMyToolsetKey[] = u"com.brackwyn.settings.appearance.infopane.mytoolset";
inline constexpr char16_t kInfoPaneNumCommentariesKey[] =
    u"com.brackwyn.settings.appearance.infopane.numCommentaries";

using TInfoOrder = std::vector<int32_t>;

// 1, 7, 8, 10, 2, 9, 3, 4, 5, 6, 11.
const TInfoOrder& DefaultInfoSectionOrder();
// A stored order is taken only when it names each of the sections 1..11
// exactly once; anything else (wrong length, out-of-range or repeated values)
// gives the default, so a damaged file can never hide or double a section.
TInfoOrder AcceptInfoSectionOrder(const std::optional<TInfoOrder>& stored);

// Where the order and the first sections' limit are kept. The defaults read
// and write the appearance preferences file; tests install their own.
struct TInfoSettingsStore {
  std::optional<TInfoOrder> (*readOrder)() = nullptr;
  void (*writeOrder)(const TInfoOrder& order) = nullptr;
  // Absent or unreadable: nullopt.
  std::optional<int32_t> (*readNumCommentaries)() = nullptr;
};
void SetInfoSettingsStore(const TInfoSettingsStore& store);
// Restores the appearance-file store.
void ResetInfoSettingsStore();
TInfoOrder ReadInfoSectionOrder();
void WriteInfoSectionOrder(const TInfoOrder& order);

// The starting limit of section 1 or 2: the given one, or when 0 the
// "numCommentaries" preference (unreadable counts as 0), clamped to 2..100.
int32_t InitialInfoSectionLimit(int32_t given);
// A "more"/"fewer" click: steps of 5 with book covers, else 10, kept in 5..100.
int32_t StepInfoSectionLimit(int32_t limit, bool more, bool bookCovers);
inline int32_t InfoLimitStep(bool bookCovers) { return bookCovers ? 5 : 10; }

// Expanded flags (index section - 1) from the mask, bit n-1 for section n;
// a mask of 0 expands only the first section of the order.
std::vector<bool> InfoExpandedFromMask(uint32_t mask, const TInfoOrder& order);
uint32_t InfoMaskFromExpanded(const std::vector<bool>& expanded);

// The state the links of a section depend on.
struct TInfoSectionState {
  bool expanded = false;
  bool visible = false;
  int32_t rows = 0;
  int32_t limit = 0;
};
bool InfoMoreLinkShown(const TInfoSectionState& s);
bool InfoFewerLinkShown(const TInfoSectionState& s, bool bookCovers);

// A header drag over the band of order position bandPosition (1..11), in its
// upper or lower half: the drop position (1..12), or 0 when the drop would
// leave the dragged section where it stands.
int32_t InfoDropPosition(const TInfoOrder& order, int32_t draggedSection, int32_t bandPosition, bool lowerHalf);
// Moves the section to the drop position (1-based, before the entry there).
// False (order unchanged) when there is nothing to move.
bool MoveInfoSection(TInfoOrder& order, int32_t draggedSection, int32_t dropPosition);

// The word list's columns for rows of the given widths between left and the
// wrap edge: starts with ceil(n / 6) columns and takes one fewer while two or
// more do not fit (each column is its widest row plus 75).
struct TInfoColumns {
  int32_t columns = 0;
  int32_t rowsPerColumn = 0;
  // Index (0-based) of the last row of the last full column; -1 when none.
  int32_t breakRow = -1;
};
inline constexpr int32_t kInfoColumnGap = 75;
TInfoColumns InfoWordListColumns(const std::vector<int32_t>& widths, int32_t left, int32_t wrapEdge);
