#pragma once
// Dialog items become controls: by the item kind of a dialog item list, or,
// for a model's own numbered items, through the application's
// MakeDialogControl.

#include <cstdint>

#include "framework/target/proto_pane_application.h"

class TControl;
class TControlItemInfo;
class TQuorvaView;
class TNativeWindow;
struct Rect;

// Set when a radio group is made: the next radio button checks itself.
extern bool gCheckNextRadio;
// The window that holds the last progress bar made.
extern TNativeWindow* gProgressWindow;

// Builds, places, shows and inserts the control of one item; nil for kinds
// without a dialog-item form. The description stays the caller's.
void CreateControlOfKind(int16_t item, const Rect& r, const TControlItemInfo* info, TControl*& control,
                         TQuorvaView* parent);
// Asks the view's model for the item's description and the application for
// the control (nothing for a nil view).
void CreateItemControl(TQuorvaView* view, int16_t item);
void CreateItemControls(TQuorvaView* view, int16_t first, int16_t last);
// Rebuilds one item's control from a fresh description, keeping its place,
// shown state, document and list selection.
void RecreateItemControl(TQuorvaView* view, int16_t item);

// The application layer that builds dialog items: the item-list kinds through
// the factory; the application core adds its own kinds.
class TDialogProg : public TProtoPaneApplication {
 public:
  void MakeDialogControl(TQuorvaView* view, int16_t item, TControlItemInfo* info) override;
  std::string ClassName() const override { return "TDialogProg"; }
};
