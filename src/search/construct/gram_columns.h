#pragma once
// The lists that hold construct items: TColumnList is one ordered list (a
// column, a connector row or an inter group's members; row 1 at the top) and
// TElements an ordered list of columns (a window's or a syntax container's).
// Lists own and free their items; rows and columns are 1-based.

#include <cstdint>
#include <vector>

#include "foundation/obj.h"
#include "foundation/rect_record.h"

class TByteBuffer;
class TFile;
class TGramDoc;
class TGramObject;
class TPath;
class TRegion;
class TRender;
class TUserText;
struct TDupContext;

inline constexpr int16_t kColumnWidth = 116;
inline constexpr int16_t kHalfColumn = 58;
inline constexpr int16_t kTopLevelColumns = 30;
inline constexpr int16_t kPaletteStripWidth = 136;
inline constexpr int16_t kVertBarWidth = 16;
inline constexpr int16_t kVertScrollStep = 16;
inline constexpr int16_t kBottomBarHeight = 36;
inline constexpr int16_t kColumnBottomGap = 51;
inline constexpr int16_t kMaxClauseNesting = 16;

class TColumnList : public TObj {
 public:
  TColumnList(TGramDoc* doc, TGramObject* owner);
  ~TColumnList() override;
  std::string ClassName() const override { return "TColumnList"; }

  // Element n (1-based) or nil outside 1 .. the array's length.
  TGramObject* GetGramObject(int32_t n) const;
  // The row of the item, 0 when not in the list.
  int16_t RowOf(const TGramObject* item) const;

  void FreeItems();
  bool HasSelected();
  void CollectSelected(std::vector<TGramObject*>& list);
  void ShiftAll(int16_t dh);
  void ShiftItemsFrom(int16_t row, int16_t dh, int16_t dv, bool shift);
  void MoveToFront(TGramObject* item);
  void InsertItem(TGramObject* item, TGramObject* container, int16_t column, int16_t row);
  void DeleteItem(int16_t row, int16_t column, TGramObject* container, bool free);
  void RemoveItem(TGramObject* item);
  void AppendItem(TGramObject* item);
  void DeleteTarget(TGramObject* target, int16_t column);
  void DeleteSelected(int16_t column);
  void SetTypedLevel(int16_t value);
  void SelectInRect(const Rect& r);
  void DeselectAll();
  void AddToDragOutline(TRegion* region, TPath* path);
  void DropAll(Point offset, Point point);
  void DropSelected(Point offset, Point point);
  void StretchRows(int16_t change, TGramObject* container, bool uniform);
  void ClearVisited();
  void DrawItems(TRender* render, int16_t columnTop, const Rect* area, bool withConnectors, bool highlight);
  void ToggleNegationAt(Point p);
  void HitTestItems(Rect& r, TGramObject*& item, Point p, bool& onHead);
  void HitTestHandles(TGramObject*& item, Point p);
  void FindByText(TUserText* textField, TGramObject*& item);
  void FindByID(int32_t id, TGramObject*& item);
  void GetBottom(int16_t& bottom);
  void FindGroupAt(TGramObject*& group, Point p);
  void Write(TByteBuffer* buffer, bool swap, int32_t& pos);
  // file nil: read from the buffer at pos. bytesLeft bounds the count.
  void Read(int16_t column, TGramObject* group, TGramObject* container, TFile* file, TByteBuffer* buffer,
            int32_t& pos, bool& error);
  void DuplicateInto(TColumnList* target, TGramObject* container, TGramObject* group, TDupContext& context);
  void FindSelectedNotVisited(TGramObject*& item, TGramObject*& owner, int16_t& column, int16_t& row);
  int16_t GetRequiredVersion();

  // Stores item at row (1-based), growing the array; the count is not
  // changed (readers and duplication set it).
  void PutAt(int16_t row, TGramObject* item);
  // Cuts the array to the count.
  void CutToCount() { fItems.resize(static_cast<size_t>(fCount > 0 ? fCount : 0)); }

  int16_t fCount = 0;
  std::vector<TGramObject*> fItems;  // owned, 1-based through GetGramObject
  TGramDoc* fDoc = nullptr;
  TGramObject* fOwner = nullptr;
  bool fHoldsClause = false;
};

class TElements : public TObj {
 public:
  TElements(TGramDoc* doc, TGramObject* owner);
  ~TElements() override;
  std::string ClassName() const override { return "TElements"; }

  TColumnList* GetColumnList(int32_t n) const;

  void FreeColumns();
  bool HasSelected();
  void CollectSelected(std::vector<TGramObject*>& list);
  void ClearVisited();
  void SetTypedLevel(int16_t value);
  void SelectInRect(const Rect& r);
  void DeselectAll();
  void AddToDragOutline(TRegion* region, TPath* path);
  void HitTestItems(Rect& r, TGramObject*& item, Point p, bool& onHead);
  void HitTestHandles(TGramObject*& item, Point p);
  void FindByText(TUserText* textField, TGramObject*& item);
  void FindByID(int32_t id, TGramObject*& item);
  void GetBottom(int16_t& bottom);
  void FindSelectedNotVisited(TGramObject*& item, TGramObject*& owner, int16_t& column, int16_t& row);
  int16_t GetRequiredVersion();
  void DeleteSelected();
  void DeleteTargetInColumn(TGramObject* target, int16_t column);
  void Write(TByteBuffer* buffer, bool swap, int32_t& pos);

  void InsertColumn(int16_t n);
  void AddItem(TGramObject* item, int16_t column, int16_t row);
  void EnsureColumns(TGramDoc* doc, int16_t count);
  void ShiftAllVertical(int16_t dv);
  void ShiftAllHorizontal(int16_t dh);
  void IsNestedIn(TGramObject* item, TGramObject* container, bool& found);
  void MoveItem(TGramObject* item, int16_t& row, Point p, bool flag);
  void DropSelected(Point offset, Point point);
  void Draw(TRender* render, int16_t columnTop, const Rect* area, bool highlight);
  void Read(int16_t count, TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error);
  void DuplicateInto(TElements* target, TGramObject* container, TGramObject* group, TDupContext& context);

  TGramDoc* fDoc = nullptr;
  TGramObject* fOwner = nullptr;
  int16_t fCount = 0;
  std::vector<TColumnList*> fColumns;  // owned
};

// Reading items from a file (file given: at its position, in its byte order)
// or from a buffer at pos (no swapping). The next count bytes land in out
// from 0; false (nothing read) when fewer bytes are left.
bool GramReadBlock(TFile* file, TByteBuffer* buffer, int32_t& pos, int32_t count, TByteBuffer& out);
bool GramReadSwap(TFile* file);
// Grows the buffer so count bytes fit at pos.
void GramEnsureRoom(TByteBuffer* buffer, int32_t pos, int32_t count);
bool GramReadInt16(TFile* file, TByteBuffer* buffer, int32_t& pos, int16_t& value);
// Bytes left to read (of the file from its position, or of the buffer).
int64_t GramBytesLeft(TFile* file, TByteBuffer* buffer, int32_t pos);

// True when the item opens columns of its own under the window's syntax
// database kind.
bool IsSyntaxContainer(const TGramObject* item, const TGramDoc* doc);
// The rectangle of a column of the window or of a container, from top down to
// the view's bottom - 51.
void GetColumnRect(TGramDoc* doc, TGramObject* container, int16_t column, int16_t top, Rect& r);

void ShiftConstruct(int16_t dh, int16_t dv, TElements* elements, TColumnList* connectors);
void UpdateConstructScrollBar(TGramDoc* doc);
void RemoveForeignSyntaxItems(TGramDoc* doc);

// What the syntax items provide to the lists, installed by their file. Nil
// hooks do nothing.
struct TClauseHooks {
  // Moves the columns after column of container (and of every container
  // above it) by dh.
  void (*shiftColumnsAfter)(TGramDoc* doc, int16_t dh, TGramObject* container, int16_t column) = nullptr;
  // Re-places the window's connectors after a clause changed width.
  void (*refreshConnectors)(TGramDoc* doc) = nullptr;
};
extern TClauseHooks gClauseHooks;
