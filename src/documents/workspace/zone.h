#pragma once
// A zone: one group of document tabs in a workspace window. It owns its
// documents as sub-models in tab order, shows the front one below its tab
// strip, keeps the tabs' tie icons attached to their documents as tabs move,
// and answers the layout tree and the session writer through a small link.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "documents/zones/zone_layout.h"
#include "framework/documents/hybrid.h"
#include "platform/windows/view.h"

class TByteBuffer;
class TDocument;
class TTabsControl;
class TWorkspace;
class TZone;

// Items of a zone beyond the tab strip's own (see controls/tab_strip.h).
enum : int16_t {
  kZoneLinkItem = 5051,
  kCloseZoneItem = 5050,
  kMagnifyZoneItem = 5052,
};
// Icons of the magnify button.
constexpr int16_t kMagnifyIcon = 490;
constexpr int16_t kRestoreIcon = 491;
// String lists of the zone's titles and questions.
constexpr int16_t kZoneTitleStrings = 501;
constexpr int16_t kCloseTabStrings = 161;

// What the layout tree and the session writer see of a zone.
class TZoneLayoutLink : public TLayoutZone {
 public:
  explicit TZoneLayoutLink(TZone& zone) : fZone(zone) {}
  int32_t GetFirstDocumentKind() const override;
  bool HasDocuments() const override;
  int32_t GetDocumentsMinExtent(bool vertical) const override;
  Rect GetViewBounds() const override;
  void SetViewBounds(const Rect& bounds) override;
  int32_t GetZoneKind() const override;
  int64_t GetZoneLink() const override;
  int32_t GetFrontTab() const override;
  int32_t CountDocuments() const override;
  void WriteDocument(int32_t index, TByteBuffer& buffer, int32_t& pos, bool swap, bool& error) const override;
  TZone& Zone() const { return fZone; }

 private:
  TZone& fZone;
};

// How documents write and read their records in a workspace section. The
// document layer installs it; without a writer a workspace cannot be saved.
struct TWorkspaceDocumentRecords {
  // Writes the document's record, beginning with its 32-bit record kind.
  std::function<void(TDocument* document, TByteBuffer& buffer, int32_t& pos, bool swap, bool& error)> write;
  // Reads one record at pos and moves past it. With a workspace, the document
  // is made and added to it (it lands in the workspace's forced zone); with
  // nil the record is only stepped over. False when the record is damaged.
  std::function<bool(TWorkspace* into, TByteBuffer& buffer, int32_t& pos, bool swap)> read;
};
extern TWorkspaceDocumentRecords gWorkspaceDocumentRecords;

class TZone : public TQuorvaHybrid {
 public:
  // The owner is the workspace's content model; the zone is not added to it.
  TZone(TQuorvaModel* contentModel, int32_t kind);
  ~TZone() override;

  void InsertSubModel(int32_t index, TQuorvaModel* subModel) override;
  void DeleteSubModel(int32_t index) override;
  void MoveSubModel(int32_t from, int32_t to) override;
  void UpdateTabs() override;
  bool CanClose() override;
  int16_t GetViewKind() override { return static_cast<int16_t>(fZoneKind); }
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void GetTabTitle(int16_t tab, std::u16string& text) override;
  void PlaceSubModel(TQuorvaModel* subModel) override;
  void ResizeSubModels(const Rect& r) override;
  void GetTitle(std::u16string& text) override;
  bool IsSubModelShown(TQuorvaModel* subModel) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void RefreshControls() override;
  bool DoMouseWheel(const QuorvaEvent& event, int32_t delta) override;
  void AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model, int16_t button) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  std::string ClassName() const override { return "TZone"; }

  // Fills the target with copies of this zone's tabs.
  virtual void DuplicateInto(TZone* target, bool copyTitles);
  // A link zone's two link values; 0 and 0 for an ordinary zone.
  virtual void GetZoneLink(int32_t& first, int32_t& second) const {
    first = 0;
    second = 0;
  }
  // The link id a link zone was saved with, until it finds its search again;
  // ordinary zones keep none.
  virtual void SetSavedZoneLink(int64_t link) {}

  int32_t GetZoneKind() const { return fZoneKind; }
  TWorkspace* GetWorkspace() const { return fWorkspace; }
  TZoneLayoutLink* Layout() { return &fLayout; }
  TTabsControl* GetTabStrip() const;
  int32_t CountDocuments() const;
  // Nil outside 1..count.
  TDocument* GetDocument(int32_t n) const;
  // 1-based; 0 when the zone does not hold it.
  int32_t IndexOfDocument(const TDocument* document) const;
  // The strip's current value (the front tab).
  int32_t GetFrontTab() const;
  void SetFrontTab(int32_t tab);
  bool IsTieShown(int32_t tab) const;
  void SetTieShown(int32_t tab, bool shown);
  bool IsHidden() const { return fHidden; }
  // The first document is the library or the instant details.
  bool IsSpecial() const;
  // The title cache is emptied.
  void ClearTitleCache() { SetModelName(u" "); }

  int32_t fMarkedItems = 0;
  // The magnify button shows the restore icon.
  bool fMagnified = false;

 private:
  friend void SetZoneShown(TZone* zone, bool shown);
  void ApplyTieStates();

  int32_t fZoneKind;
  TWorkspace* fWorkspace = nullptr;
  bool fHidden = false;
  int32_t fFrontTab = 0;
  // Shown states of the tabs' tie icons, entry 0 unused.
  std::vector<bool> fTieShown{false};
  bool fTieWasHidden = false;
  TZoneLayoutLink fLayout{*this};
};

// The zone's view: routes the mouse to the front document and shows the
// close button of the tab under the mouse only.
class TZoneView : public TQuorvaView {
 public:
  TZoneView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model);
  TZoneView(TQuorvaWindow* window, const Rect& bounds, TQuorvaModel* model);
  void Activate(bool active) override;
  void ArrangeControls() override;
  void Draw(bool& drawn) override;
  void MouseLeave() override;
  bool MouseMoved(const QuorvaEvent& event, Point p) override;
  bool MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) override;
  void MouseMovedIn(const QuorvaEvent& event, Point p) override;
  bool IsActive() override { return fActive; }
  std::string ClassName() const override { return "TZoneView"; }

  TZone* Zone() const;
  // The tab whose close button is shown, 0 for none.
  int32_t fHoveredTab = 0;
  bool fActive = false;
};

// ---- Procedures on zones ----
TZone* AsZone(TQuorvaModel* model);
bool ZoneShowsTabs(const TZone* zone);
bool GetZoneFrontDocument(const TZone* zone, TDocument*& document);
void InsetBelowTabStrip(const TZone* zone, Rect& r);
void SetMagnifyButtonIcon(TZone* zone, bool magnified);
void SetZoneShown(TZone* zone, bool shown);
void SelectZoneTab(TZone* zone, TDocument* document, bool activate, bool show);
// The document leaves the zone before it is freed, so nothing it does while
// it goes finds it still listed.
void RemoveZoneDocument(TZone* zone, TDocument* document);
void CloseZoneTab(TZone* zone, TDocument* document, bool ask, bool others);
void CloseOtherZoneTabs(TZone* zone, TDocument* document);
bool DocumentCloseOK(TZone* zone, TDocument* document, bool& handled);
void UpdateZoneTabStrip(TZone* zone, bool recount);
// The strip's bounds in the zone view, moved for the tab row.
void GetTabRowRect(const TZone* zone, bool single, Rect& r);
void InvalidateTabRow(TZone* zone, bool single);
// The tab (or, with insertion, the insertion place) under a point; with
// insertion the point is in window coordinates, else in the strip's own.
int32_t GetTabIndexAt(const TZone* zone, bool insertion, Point p);
// The strip's bounds in window coordinates.
Rect GetTabStripWindowRect(const TZone* zone);
void FillAddTabMenu(TZone* zone, TMenu* menu);
// The menu of tab n: new, close, close others, duplicate, into its own zone,
// recycle, and the document's own submenu (a new one, or the registered 3655).
void BuildZoneTabMenu(int32_t tab, TZone* zone, TMenu* menu, bool withSubmenu);
// A choice from tab n's menu: close items close that tab; the others bring it
// to the front and leave their command for the application.
void DoZoneTabMenuChoice(int32_t tab, TZone* zone, int32_t menuNumber, int32_t item);
// The mask of document kinds a zone's title is chosen by, and the title's
// index in list 501 for a mask.
uint32_t ZoneMixMask(const TZone* zone, TMenuItemFlags& tools);
int16_t ZoneMixTitleIndex(uint32_t mask);
void ComputeZoneMixTitle(const TZone* zone, std::u16string& text);
// The name of the tool at a tool position; empty when there is none (the
// tool library installs it).
extern std::u16string (*gToolNameAtPosition)(int32_t position);
