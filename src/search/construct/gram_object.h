#pragma once
// TGramObject: one item of a construct (word, tag, character list, hit or
// count condition, text function, place, connector, syntax item). Items stand
// in the columns of a construct window; each gives one term of the search
// entry. The item classes derive from it; the lists that hold items are in
// gram_columns.h.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/rect_record.h"
#include "search/construct/gradient_cacher.h"

class TByteBuffer;
class TColumnList;
class TElements;
class TFile;
class TGramDoc;
class TGramInfoRec;
class TPath;
class TRegion;
class TRender;
class TUserText;
class TGramObject;
struct QuorvaEvent;

// Kind numbers: kind div 100 is the family, kind mod 100 the variant.
enum : int16_t {
  kWithinGramKind = 101,
  kInterGramKind = 102,
  kAgreeGramKind = 103,
  kTagGramBase = 200,
  kWordGramFirst = 301,
  kWordGramLast = 304,
  kProtoGramKind = 401,
  kHitGramKind = 402,
  kTextGramKind = 403,
  kCountGramKind = 404,
  kPlaceGramKind = 405,
  kSyntaxGramFirst = 501,
};

inline int16_t GramFamily(int16_t kind) { return static_cast<int16_t>(kind / 100); }

// Item sizes of a new item.
inline constexpr int16_t kNewItemHeight = 30;
inline constexpr int16_t kNewItemWidth = 115;
inline constexpr int16_t kNewGroupItemWidth = 120;
inline constexpr int16_t kGroupItemInset = 5;

// What Duplicate and the duplication walks pass along.
struct TDupContext {
  TGramDoc* fDoc = nullptr;  // target window
  int16_t fColumn = 1;
  int16_t fRow = 1;
  Point fOffset{};
  Point fPoint{};
  TGramObject* fNewItem = nullptr;
  bool fSelect = false;
  bool fFailed = false;
};

class TGramObject : public TGradientCacher {
 public:
  // Subclasses set their fields and compute the frame; group is the inter
  // group that holds the item (nil when none). Every concrete constructor
  // ends with FinishCreate.
  TGramObject(TGramDoc* doc, TGramObject* group, int16_t kind, int16_t script, const Rect& frame);
  ~TGramObject() override;
  std::string ClassName() const override { return "TGramObject"; }

  // The step every concrete constructor ends with: the text field, the
  // invalidation and, for a new item, the edit dialog. Kept out of the base
  // constructor so the subclass's overrides run.
  void FinishCreate(bool withText, bool loading);

  // ---- the item's operations, in table order ----
  virtual bool IsSelected() { return fSelected; }
  virtual void CollectSelected(std::vector<TGramObject*>& list);
  virtual void MoveBy(int16_t& dh, int16_t& dv, bool shift, bool snap, bool redraw);
  virtual void AfterMove(bool shift, bool final, int16_t dh, int16_t dv) {}
  virtual void FitTextHeight(int16_t& change);
  virtual bool IsConnector() { return false; }
  virtual bool IsWordItem() { return false; }
  virtual void Invalidate();
  virtual void InvalidateWhole() { Invalidate(); }
  virtual void SetDefaultTitle() { fTitle.clear(); }
  virtual void GetTextArea(Rect& r);
  virtual void SetScript(int16_t script) { fScript = script; }
  virtual void TextHeightChanged();
  // After a key typed into the item's text field.
  virtual void AfterTextTyped() {}
  virtual void Edit(bool newItem) {}
  virtual void Draw(TRender* render, int16_t columnTop, const Rect* area, bool highlight);
  virtual void GetFrame(Rect& r) { r = fFrame; }
  virtual void DrawSelection(TRender* render);
  virtual void DrawConnector(TRender* render, const Rect* area, bool highlight) {}
  virtual void DrawOutline(TRender* render, bool firstPass);
  virtual void GetDragRect(Rect& r);
  virtual void ClearVisited() { fVisited = false; }
  virtual void DropAt(bool onlyIfSelected, bool keepOwner, Point offset, Point point) {}
  virtual bool HitTestText(Rect& r, TGramObject*& item, Point p);
  virtual bool HitTest(Rect& r, TGramObject*& item, Point p);
  virtual bool HitTestHandle(TGramObject*& item, Point p) { return false; }
  virtual void Select(bool bringToFront);
  virtual void SelectInRect(const Rect& r);
  virtual void Deselect(bool members);
  virtual void DeleteIfSelected(TColumnList* list, int16_t row, int16_t column, TGramObject* target);
  virtual void SetTypedLevel(int16_t value) {}
  virtual void AddToDragOutline(TRegion* region, TPath* path, bool all);
  // term receives the item's whole term (it is replaced, not appended to).
  virtual void AppendSearchText(std::string& term, int16_t& textOffset, bool join, bool plus, bool unicodeModule,
                                bool& flag1, bool& flag2, bool& error);
  virtual void WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos);
  // file is nil when reading from the buffer at pos.
  virtual void ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) {}
  virtual void CopyItemData(TGramObject* other) {}
  virtual void Duplicate(TColumnList* list, TGramObject* container, TGramObject* group, TDupContext& context);
  virtual void FindSelectedNotVisited(TGramObject*& item, TGramObject*& owner, int16_t& column, int16_t& row);
  virtual int16_t GetRequiredVersion() { return 0; }

  // ---- what lists, containers and groups answer (nil or 0 in the base) ----
  // An inter group's member list.
  virtual TColumnList* GetMembers() { return nullptr; }
  // The member row whose bottom lies below v (count + 1 when none).
  virtual int16_t FindRowAt(int16_t v);
  // A connector's first and last column.
  virtual int16_t GetStartColumn() { return 0; }
  virtual int16_t GetEndColumn() { return 0; }
  // A syntax container's columns, connector row, column count, connector
  // row height and horizontal extent.
  virtual TElements* GetClauseElements() { return nullptr; }
  virtual TColumnList* GetClauseConnectors() { return nullptr; }
  virtual int16_t GetClauseColumnCount() { return 0; }
  virtual int16_t GetClauseAreaHeight() { return 0; }
  virtual void GetClauseExtent(int16_t& left, int16_t& right) {
    left = fFrame.left;
    right = fFrame.right;
  }
  // Column depths of a clause (1-based columns).
  virtual void SetColumnDepth(int16_t column, int16_t depth) {}
  virtual int16_t GetColumnDepth(int16_t column) { return 0; }
  virtual void SetDefaultDepth(int16_t depth) {}
  virtual int16_t GetDefaultDepth() { return 0; }
  // Item kinds that place themselves into a column on creation or reading.
  virtual bool PlacesItself() { return false; }

  // ---- further operations ----
  void CreateTextField();
  void GetText(std::string& text);
  std::string Text();
  int32_t GetTextLength();
  // Replaces the text field's content (does not refit).
  void SetText(const std::string& text);
  void ClickInText(Point p, const QuorvaEvent& event, int16_t& trackingKind);
  void ToggleNegation();
  void DrawNegation(TRender* render);
  void DrawTitle(TRender* render);
  void FillInfoRecord(TGramInfoRec& rec);
  int16_t Height() const { return static_cast<int16_t>(fFrame.bottom - fFrame.top); }
  Point Centre() const;
  bool IsRightToLeftScript() const;

  // ---- fields, in declaration order ----
  int32_t fItemID = 0;
  TGramDoc* fDoc = nullptr;
  TRender* fRender = nullptr;
  TGramObject* fGroup = nullptr;
  int16_t fKind = 0;
  int16_t fScript = 0;
  int16_t fSyntaxKind = 0;
  TUserText* fText = nullptr;  // owned
  Rect fFrame{};
  std::u16string fTitle;
  bool fNegated = false;
  bool fIsPlace = false;
  bool fSelected = false;
  bool fVisited = false;
};

// The frame of a new item at a row of a column (or of a group).
void GetNewItemFrame(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t column, int16_t row,
                     Rect& frame);

// After an item was made from a record: id, negation, text; with refit its
// height; with place it is stored at the row of the list.
void ApplyInfoRecord(TGramObject* item, const TGramInfoRec& rec, TColumnList* list, bool refit, bool place,
                     int16_t row);

// The item factory: nil when the record's kind cannot be made.
void CreateItemFromRecord(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t column, int16_t row,
                          TColumnList* list, bool refit, const TGramInfoRec& rec, TGramObject*& item);

// How the item classes are made from a record, installed by their files.
// Each answers nil for a kind it does not make.
struct TGramItemMakers {
  // Families 1 (connectors), 2 (tags), 3 (words), 4 (other items).
  TGramObject* (*makeConnector)(TGramDoc* doc, const Rect& frame, int16_t kind, int16_t script,
                                TGramObject* container, bool hasText) = nullptr;
  TGramObject* (*makeTag)(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t column,
                          int16_t row) = nullptr;
  TGramObject* (*makeWord)(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t script,
                           int16_t column, int16_t row) = nullptr;
  TGramObject* (*makeOther)(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind,
                            int16_t script, int16_t column, int16_t row) = nullptr;
  // Family 5 by the window's syntax database kind (0, 3 or 4).
  TGramObject* (*makeSyntax)(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind,
                             int16_t script, int16_t column, int16_t row, TColumnList* list) = nullptr;
};
extern TGramItemMakers gGramItemMakers;
// Fills gGramItemMakers from the item files (once; later calls do nothing).
void InstallConstructItemMakers();
