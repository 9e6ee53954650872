#pragma once
// Connectors: items in a connector row that join a range of columns (within,
// agreement) or hold member items of their own (inter group). Each is a label
// box with two curved legs down to the centres of its first and last columns.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "search/construct/gram_item_rules.h"
#include "search/construct/gram_object.h"

class TColumnList;

class TConnectGram : public TGramObject {
 public:
  // Interactive: last column = first + 1; the edit dialog opens.
  TConnectGram(TGramDoc* doc, Point p, int16_t kind, int16_t firstColumn, TGramObject* owner, bool withText);
  // Reading: the stored frame; the columns come with ReadItemData.
  struct TLoaded {};
  TConnectGram(TLoaded, TGramDoc* doc, const Rect& frame, int16_t kind, int16_t script, TGramObject* owner);
  std::string ClassName() const override { return "TConnectGram"; }

  // What the item factory calls when reading.
  static TConnectGram* CreateLoaded(TGramDoc* doc, const Rect& frame, int16_t kind, int16_t script,
                                    TGramObject* owner, bool withText);

  void MoveBy(int16_t& dh, int16_t& dv, bool shift, bool snap, bool redraw) override;
  void AfterMove(bool shift, bool final, int16_t dh, int16_t dv) override;
  bool IsConnector() override { return true; }
  void Invalidate() override;
  void InvalidateWhole() override;
  void GetTextArea(Rect& r) override;
  void TextHeightChanged() override;
  void DrawSelection(TRender* render) override;
  void DrawConnector(TRender* render, const Rect* area, bool highlight) override;
  void DrawOutline(TRender* render, bool firstPass) override;
  void GetDragRect(Rect& r) override;
  void DropAt(bool onlyIfSelected, bool keepOwner, Point offset, Point point) override;
  bool HitTestHandle(TGramObject*& item, Point p) override;
  void WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) override;
  void ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) override;
  void CopyItemData(TGramObject* other) override;
  int16_t GetStartColumn() override { return fFirstColumn; }
  int16_t GetEndColumn() override { return fLastColumn; }

  // The view values the placement arithmetic needs.
  TConnectorView ConnectorView() const;
  // Visual column numbers of the first and last column.
  void GetVisualSpan(int16_t& a, int16_t& b) const;
  // Top of the first column row of the owner (or of the window).
  int16_t FirstRowTop() const;
  // The connector row's lowest allowed top.
  int16_t RowLowestTop() const;
  void ComputeLegs();

  TGramObject* fOwner = nullptr;
  int16_t fFirstColumn = 0;
  int16_t fLastColumn = 0;
  int16_t fBoxWidth = 80;
  Rect fLeftLeg{};
  Rect fRightLeg{};
  Rect fLeftHandle{};
  Rect fRightHandle{};

 protected:
  TConnectorLegs Legs() const { return TConnectorLegs{fLeftLeg, fRightLeg, fLeftHandle, fRightHandle}; }
  void SetLegs(const TConnectorLegs& legs);
  // The snapping and re-placing part of MoveBy.
  void MoveConnector(int16_t& dh, int16_t& dv, bool snap, bool redraw);
  void DropConnector(Point offset, Point point, bool keepOwner);
};

class TWithinGram : public TConnectGram {
 public:
  TWithinGram(TGramDoc* doc, Point p, int16_t firstColumn, int16_t lastColumn, TGramObject* owner, bool withText,
              bool loading);
  TWithinGram(TLoaded, TGramDoc* doc, const Rect& frame, int16_t script, TGramObject* owner, bool withText);
  std::string ClassName() const override { return "TWithinGram"; }
  void SetDefaultTitle() override;
  void Edit(bool newItem) override;
};

class TAgreeGram : public TConnectGram {
 public:
  TAgreeGram(TGramDoc* doc, Point p, int16_t firstColumn, TGramObject* owner, bool loading);
  TAgreeGram(TLoaded, TGramDoc* doc, const Rect& frame, int16_t script, TGramObject* owner, bool withText);
  std::string ClassName() const override { return "TAgreeGram"; }
  void SetDefaultTitle() override;
  void Edit(bool newItem) override;
};

class TInterGram : public TConnectGram {
 public:
  TInterGram(TGramDoc* doc, Point p, TGramObject* owner, int16_t firstColumn, bool loading = false);
  TInterGram(TLoaded, TGramDoc* doc, const Rect& frame, int16_t script, TGramObject* owner);
  ~TInterGram() override;
  std::string ClassName() const override { return "TInterGram"; }

  TColumnList* GetMembers() override { return fMembers.get(); }
  void InsertMember(TGramObject* item, int16_t row);
  void ToggleMemberNegation(int16_t row);

  void SetDefaultTitle() override;
  void Edit(bool newItem) override;
  bool IsSelected() override;
  void CollectSelected(std::vector<TGramObject*>& list) override;
  void MoveBy(int16_t& dh, int16_t& dv, bool shift, bool snap, bool redraw) override;
  void TextHeightChanged() override;
  void Draw(TRender* render, int16_t columnTop, const Rect* area, bool highlight) override;
  void GetDragRect(Rect& r) override;
  void ClearVisited() override;
  void DropAt(bool onlyIfSelected, bool keepOwner, Point offset, Point point) override;
  bool HitTestText(Rect& r, TGramObject*& item, Point p) override;
  bool HitTest(Rect& r, TGramObject*& item, Point p) override;
  void Select(bool bringToFront) override;
  void SelectInRect(const Rect& r) override;
  void Deselect(bool members) override;
  void DeleteIfSelected(TColumnList* list, int16_t row, int16_t column, TGramObject* target) override;
  void AddToDragOutline(TRegion* region, TPath* path, bool all) override;
  void WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) override;
  void ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) override;
  void Duplicate(TColumnList* list, TGramObject* container, TGramObject* group, TDupContext& context) override;
  void FindSelectedNotVisited(TGramObject*& item, TGramObject*& owner, int16_t& column, int16_t& row) override;
  int16_t GetRequiredVersion() override;

  std::unique_ptr<TColumnList> fMembers;
};

// Left and right of the label box over the connector's columns.
void PlaceConnectorFrame(TGramDoc* doc, TConnectGram* connector, Rect& frame);
// The whole frame: a new connector at the point, else the frame moved by offset.
void GetConnectorFrame(TConnectGram* connector, TGramDoc* doc, int16_t kind, Point p, Point offset, bool isNew,
                       Rect& frame);

// Makes connectors for the window and the reader.
void InstallGramConnectorMakers();

class TPath;
// The outline of a label box with rounded corners (radius) and a notch at the
// middle of its bottom (width, depth), all inside the rectangle.
void AddCalloutToPath(TPath& path, const Rect& r, int16_t radius, int16_t notchWidth, int16_t notchDepth);
