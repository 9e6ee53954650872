#pragma once
// TPane: the pane that shows a Bible text in a pane window, and the base of
// the panes that show a tool or notes beside a text, of text-browser and
// parallel panes. It owns the pane text its rows are built in, switches its
// module from its module popup (Shift adds the module as a version column
// instead), steps its text size, applies and looks up verse highlights, and
// answers its header items. Its view is TPaneView (text_pane_view.h).

#include <cstdint>
#include <string>

#include "panes/core/proto_pane.h"

class TMenu;
class TPaneDisplayRec;
class TProtoPaneDoc;
class TStrArray;
class TVerseDisplayRec;

// Limits of the text and reference size steps.
inline constexpr int16_t kPaneSizeStepMin = 1;
inline constexpr int16_t kPaneSizeStepMax = 19;
// The submenu item of the pane action menu.
inline constexpr int16_t kPaneActionSubmenuItem = 521;

// What the pane's header menus and the window do for a text pane; the parts
// that build them install these. Each may stay nil: the item then does nothing.
struct TTextPaneHooks {
  // The combined-text (504), interlinear (505), action (506) and action
  // submenu (521) popups: filling, and a choice in all but the interlinear
  // popup, whose choice comes below.
  void (*fillHeaderMenu)(TProtoPane* pane, int16_t item, TMenu* menu) = nullptr;
  void (*headerMenuHit)(TProtoPane* pane, int16_t item, const QuorvaEvent& event) = nullptr;
  // The interlinear popup's choice; with toggle the rows are shown or hidden
  // whatever the popup holds.
  void (*chooseInterlinear)(TProtoPane* pane, bool toggle) = nullptr;
  // The window's own display record, copied by a pane that loads its display
  // from its document; nil: the module's default display.
  const TVerseDisplayRec* (*documentDisplay)(TProtoPaneDoc* doc) = nullptr;
  // The pane header's reset after a module change, and the zoomed layout
  // left (false) and restored (true) around it.
  void (*resetHeader)(TProtoPane* pane) = nullptr;
  void (*leaveZoomLayout)(TProtoPane* pane, bool restore) = nullptr;
  // Whether the graph or search-all windows are running: the recently used
  // texts are left alone meanwhile.
  bool (*longRunActive)() = nullptr;
};
extern TTextPaneHooks gTextPaneHooks;

class TPane : public TProtoPane {
 public:
  explicit TPane(TProtoPaneDoc* doc, int32_t kind = kTextPane);
  ~TPane() override;
  std::string ClassName() const override { return "TPane"; }

  // The pane's set-up: module, sizes and display settings, the pane text
  // made for the pane kind, the header controls (not for horizontal
  // parallel and text-browser panes) and, with addRecent, the module in the
  // recently used texts.
  void Init(TProtoVersion* module, bool addRecent, double widthShare, double heightShare, bool secondGroup,
            int16_t thirdSize);

  // ---- pane operations ----
  int32_t GetPaneKind() override;
  void LoadDisplaySettings(bool fromDocument) override;
  void SetModule(const std::string& moduleName, const QuorvaEvent* event) override;
  void StepSize(bool smaller) override;
  void FindUserNotesAt(int32_t verse, TObj* text, TStrArray*& names) override;
  void ApplyHilite(int16_t style, int32_t firstUnit, int32_t lastUnit, int32_t start, int32_t end, int32_t value1,
                   int32_t value2, bool& notFound) override;
  bool HiliteSelection(int16_t style) override;
  bool GetHiliteAt(int32_t unit, int32_t& set, int32_t& entry) override;
  // Drops the built rows and builds the visible ones again from the pane's
  // place, so what the rows baked in at build time (the document's hits, the
  // phrasing) is read anew; the top unit keeps its place on screen.
  void RebuildContents() override;

  // ---- items ----
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;

  // The interlinear popup's choice; with toggle the rows are shown or hidden
  // whatever the popup holds.
  virtual void ChooseInterlinear(bool toggle);

  // The size values the set-up stores beside the display's.
  int16_t fThirdSize = 0;
  // Toggled by the pane action menu: the other arrangement of the rows.
  bool fLayoutFlag = false;

 protected:
  // The module popup's text as a module name (display names of texts for a
  // text pane, of tools otherwise).
  void GetChosenModuleName(std::string& name);
  // Writes the module's shown name back into the module popup.
  void RestoreModulePopup();
};

// Makes a text pane for kind 1; nil for any other kind (other parts make
// those). The pane is not set up: the document runs Init.
TProtoPane* MakeTextPaneOfKind(TProtoPaneDoc* doc, int32_t kind);
