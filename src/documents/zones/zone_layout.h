#pragma once
// The layout tree of a workspace: each inner node divides its rectangle along
// one axis among its children by shares; each leaf holds one zone. Answers
// where each zone lies, how small each part may get, where the dividers are and
// how dragging one changes the shares.

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/obj.h"
#include "foundation/rect_record.h"

class TByteBuffer;

// Document kinds of the two special zones.
constexpr int32_t kLibraryDocumentKind = 80;
constexpr int32_t kInstantDetailsDocumentKind = 81;
// Width of the strip left free for a divider between two zones.
constexpr int32_t kDividerGap = 2;
// What an empty zone counts for in divider limits.
constexpr int32_t kEmptyZoneDividerMinimum = 512;

// What the tree needs of a zone; the zone itself belongs to the workspace.
class TLayoutZone : public TObj {
 public:
  // Kind of the zone's first document, 0 without documents.
  virtual int32_t GetFirstDocumentKind() const = 0;
  virtual bool HasDocuments() const = 0;
  // Largest of the documents' minimum extents along the axis (heights when vertical).
  virtual int32_t GetDocumentsMinExtent(bool vertical) const = 0;
  // For the instant-details zone: true as a column at the right, false as a row at the bottom.
  virtual bool GetColumnFlag() const { return true; }
  virtual Rect GetViewBounds() const = 0;
  // Takes new bounds and re-lays out its documents.
  virtual void SetViewBounds(const Rect& bounds) = 0;

  // What a saved workspace keeps of the zone.
  virtual int32_t GetZoneKind() const { return 1000; }
  virtual int64_t GetZoneLink() const { return 0; }
  // 1-based position of the front document in the tab strip; 0 without a strip.
  virtual int32_t GetFrontTab() const { return 0; }
  virtual int32_t CountDocuments() const { return 0; }
  // The document at a 1-based tab position writes its record, beginning with
  // its 32-bit record kind, at the position and moves past it; sets error when it fails.
  virtual void WriteDocument(int32_t index, TByteBuffer& buffer, int32_t& pos, bool swap, bool& error) const {
    (void)index, (void)buffer, (void)pos, (void)swap, (void)error;
  }
};

// What the tree needs of its workspace.
class TZoneLayoutHost : public TObj {
 public:
  virtual Rect GetContentRect() const = 0;
  virtual bool IsMagnified() const { return false; }
  // Stored sizes of the special zones from the general preferences.
  virtual int16_t GetLibraryWidth() const { return 200; }
  virtual int16_t GetInstantDetailsWidth() const { return 250; }
  virtual int16_t GetInstantDetailsHeight() const { return 150; }
  // The instant details did not fit: the application stops offering them.
  virtual void ClearSpecialZoneFlag() const {}
  virtual TLayoutZone* GetActiveZone() const { return nullptr; }
  virtual int32_t CountZones() const { return 0; }
  // Deactivates the active zone's view, remembers it as the previous active
  // zone, makes this one active (moving the magnification) and activates its view.
  virtual void ActivateZone(TLayoutZone* zone) { (void)zone; }
};

// What insertion needs of the document a new zone is made for.
struct TLayoutDocument {
  int32_t fKind = 0;
  int32_t fMinWidth = 0;
  int32_t fMinHeight = 0;
  bool fColumn = true;  // instant details: a column at the right rather than a row at the bottom
  int32_t MinExtent(bool vertical) const { return vertical ? fMinHeight : fMinWidth; }
};

// One node of the layout tree. The node owns its children, never its zone.
class TZoneManager : public TObj {
 public:
  TZoneManager() = default;
  ~TZoneManager() override;
  TZoneManager(const TZoneManager&) = delete;
  TZoneManager& operator=(const TZoneManager&) = delete;

  int32_t CountChildren() const { return static_cast<int32_t>(fChildren.size()); }
  // 1-based.
  TZoneManager* At(int32_t index) const { return fChildren[static_cast<size_t>(index - 1)]; }
  // Takes ownership; inserted at a 1-based position (cut to count + 1).
  void InsertChild(TZoneManager* child, int32_t index);
  // Releases ownership of the child at a 1-based position and answers it.
  TZoneManager* DetachChild(int32_t index);
  void FreeChildren();
  bool IsLeaf() const { return fZone != nullptr && fChildren.empty(); }
  bool IsEmpty() const { return fZone == nullptr && fChildren.empty(); }

  std::vector<TZoneManager*> fChildren;
  TLayoutZone* fZone = nullptr;
  float fShare = 1.0f;
  bool fVertical = false;
};

// A new leaf holding a zone.
TZoneManager* MakeZoneLeaf(TLayoutZone* zone, float share);

bool IsSpecialLeaf(const TZoneManager* node);
bool IsLibraryLeaf(const TZoneManager* node);
bool IsInstantDetailsLeaf(const TZoneManager* node);
bool IsEmptyLeaf(const TZoneManager* node);
// The root's first column is the library.
bool HasLibraryZoneFirst(const TZoneManager* root);
bool HasSpecialZone(const TZoneManager* node);

// Geometry.
void GetAxisSpan(bool vertical, const Rect& rect, int32_t& extent, int32_t& start);
void LayoutChildSpan(int32_t extent, int32_t start, const TZoneManager* child, Rect& rect, double& sum,
                     bool vertical);
bool GetZoneLayoutRect(const TZoneManager* root, const TZoneLayoutHost& host, const TLayoutZone* zone,
                       Rect& rect);
void GetNodeBounds(const TZoneManager* root, const TZoneLayoutHost& host, const TZoneManager* node,
                   Rect& rect);

// Fixed extent of a special document along an axis (heights when vertical).
bool GetFixedZoneExtent(const TZoneLayoutHost& host, int32_t documentKind, bool columnFlag, bool vertical,
                        int32_t& extent);

// Minimum extents.
int32_t GetNodeLayoutMinimum(const TZoneManager* node, bool vertical, bool& fixed);
int32_t GetNodeDividerMinimum(const TZoneManager* node, bool vertical);
int32_t GetNodeMinExtent(const TZoneManager* node, bool vertical, bool dividerFlag);

// Finding.
bool FindLeafNode(const TLayoutZone* zone, TZoneManager* node, TZoneManager*& found, int32_t& index,
                  TZoneManager*& parent);
bool FindZoneNode(TZoneManager* root, const TLayoutZone* zone, TZoneManager*& parent, int32_t& index);
TLayoutZone* FirstLeafZone(const TZoneManager* node);
TLayoutZone* LastLeafZone(const TZoneManager* node);

// Changing the tree. The root may be replaced (it is passed by reference).
void RemoveZoneFromLayout(TZoneManager*& root, TZoneLayoutHost& host, const TLayoutZone* zone,
                          bool& collapsed, TZoneManager*& parent, TLayoutZone*& next);
void ResizeLayout(const TZoneManager* root, const TZoneLayoutHost& host, TZoneManager* node,
                  bool keepSpecialSizes);

// Inserting. The root may be replaced by a new one when it is wrapped.
bool InsertZoneIntoLayout(TZoneManager*& root, const TZoneLayoutHost& host, TLayoutZone* zone,
                          const TLayoutDocument* document);
bool FitsInNode(const TZoneManager* root, const TZoneLayoutHost& host, const TLayoutDocument& document,
                const TZoneManager* node, bool vertical, bool skipFixed, bool split);
// stacked answers the orientation found: true one above the other, false side by side.
bool CanSplitNode(const TZoneManager* root, const TZoneLayoutHost& host, const TLayoutDocument& document,
                  const TZoneManager* node, bool forbidSideBySide, bool& stacked, bool skipFixed, bool noSecondTry);
bool CanWrapRoot(const TZoneManager* root, const TZoneLayoutHost& host, const TLayoutDocument& document);
// index is 1-based (0 before the first child); axis true stacks.
void InsertZoneAt(TZoneManager*& root, const TZoneLayoutHost& host, TZoneManager* node, TLayoutZone* zone,
                  int32_t index, bool wrap, bool before, bool axis, const TLayoutDocument* document);
void WrapRoot(TZoneManager*& root, const TZoneLayoutHost& host, TLayoutZone* zone, const TLayoutDocument* document,
              bool axis, bool before, int32_t index);
void KeepInstantDetailsWidth(TZoneManager* root, const TZoneLayoutHost& host, bool afterWrap);
void PlaceInstantDetailsZone(TZoneManager* root, const TZoneLayoutHost& host, TLayoutZone* zone,
                             const TLayoutDocument& document);

// Moves activity to the next (or previous) zone that is not special, wrapping
// around the layout.
void SelectNeighbourZone(TZoneManager* root, TZoneLayoutHost& host, bool backwards);

// Copies a layout into another workspace: makeZone answers a new zone of the
// same kind filled from the source zone (nil skips the leaf); the copy of the
// active zone is answered in activeCopy.
void DuplicateLayout(const TZoneManager* source, TZoneManager* target, TLayoutZone*& activeCopy,
                     const TLayoutZone* activeZone, const std::function<TLayoutZone*(const TLayoutZone&)>& makeZone);

// Dividers.
bool HitTestLayoutDivider(TZoneManager* root, const TZoneLayoutHost& host, const Point& point, int32_t& index,
                          bool& vertical, TZoneManager*& node);
void MoveDivider(int32_t step, const Rect& nodeRect, TZoneManager* before, bool vertical, TZoneManager* root,
                 const TZoneLayoutHost& host, TZoneManager* after);
bool GetDividerDeltaOK(const Rect& limits, int32_t lastPosition, int32_t& step, bool vertical,
                       const Point& point);
// Limits of the divider before the child at a 1-based position of a node.
// The mouse while a divider is dragged.
class TDividerTracker : public TObj {
 public:
  // False once the button is up; otherwise the pointer's position.
  virtual bool StillDown(Point& point) = 0;
  virtual void SetCursor(int32_t cursor) { (void)cursor; }
  virtual void Invalidate(const Rect& area) { (void)area; }
  virtual void PumpMessages() {}
};
constexpr int32_t kCursorStackedDivider = 207;
constexpr int32_t kCursorSideDivider = 208;
constexpr int32_t kCursorArrow = 0;
// Drags the divider before the child at a 1-based position until the button is released.
void TrackDividerLoop(TZoneManager* root, const TZoneLayoutHost& host, TZoneManager* node, int32_t index,
                      const Point& point, TDividerTracker& tracker);
Rect GetDividerLimits(const TZoneManager* root, const TZoneLayoutHost& host, const TZoneManager* node,
                      int32_t index);
