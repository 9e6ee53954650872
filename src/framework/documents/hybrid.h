#pragma once
// The model from which documents, zones and windows' root models are made:
// numbered items shown as controls in the main view, the keyboard focus among
// them, and the kind flags by which a workspace chooses a zone for a document.

#include <array>
#include <cstdint>
#include <string>

#include "platform/windows/model.h"

class TControl;
class TControlItemInfo;
class TMenu;
class TQuorvaWindow;
class TPropertyIDGroup;

// Flags 1..50 (entry 0 unused).
using TMenuItemFlags = std::array<bool, 51>;

// The model whose alert is up (the alerts mark it); its controls take no clicks.
extern TQuorvaModel* gAlertModel;

// What the framework asks of a running tutorial beyond its reports; the
// tutorial layer installs the hooks.
struct TTutorialHooks {
  // After a control's menu was filled.
  void (*menuFilled)(TControl* control, TMenu* menu) = nullptr;
  // The tutorial's own window, for placing windows beside it.
  TQuorvaWindow* (*window)() = nullptr;
};
extern TTutorialHooks gTutorialHooks;
// A tutorial runs (gRunningTutorial is set).
bool TutorialIsRunning();

class TQuorvaHybrid : public TQuorvaModel {
 public:
  // The virtual constructor: viewKind is what the most derived class's
  // GetViewKind answers (a document passes its kind), since a C++ base
  // constructor cannot ask the derived class itself.
  TQuorvaHybrid(TQuorvaModel* owner, int16_t viewKind = 0);
  // The root model of a window: view kind 1101 for a workspace, else 1100.
  TQuorvaHybrid(TQuorvaWindow* window, bool workspace);

  virtual bool CanClose() { return true; }
  virtual int16_t GetViewKind() { return 0; }
  // A fresh description, owned by the caller.
  virtual TControlItemInfo* GetItemInfo(int16_t item);
  virtual void GetItemRect(int16_t item, Rect& r) { r = Rect{}; }
  virtual void GetTabTitle(int16_t tab, std::u16string& text) { text = GetName(); }
  virtual void PlaceSubModel(TQuorvaModel* subModel);
  virtual void ResizeSubModels(const Rect& r);
  virtual void GetTitle(std::u16string& text) { text.clear(); }
  virtual bool IsSubModelShown(TQuorvaModel* subModel);
  virtual void FillItemMenu(int16_t item, TMenu* menu) {}
  virtual void ItemMenuCancelled(int16_t item) {}
  virtual void ItemStillDown(int16_t item) {}
  virtual void DoContentClick(const QuorvaEvent& event) {}
  virtual void RefreshControls() {}
  virtual void RedrawNow() {}
  virtual bool DoMouseWheel(const QuorvaEvent& event, int32_t delta) { return false; }
  virtual TControl* FindControlByName(const std::string& name, TQuorvaHybrid* requester);
  virtual void FocusControl(TControl* control, int16_t reason);
  virtual void FocusItem(int16_t item, int16_t reason);
  virtual void DoFocusItem(int16_t item, int16_t reason);
  virtual bool GetFocusControl(TControl*& control);
  virtual bool ConvertTypedText(std::u16string& text) { return false; }
  virtual int16_t GetLineHeight() { return 1; }
  virtual int16_t GetFooterHeight() { return 0; }
  virtual int16_t GetHeaderHeight() { return 0; }
  virtual int16_t GetColumnWidth(int16_t scrollItem) { return 1; }
  virtual int32_t GetPageSize(TControl* bar, bool lineUnits);
  virtual int32_t GetScrollDelta(TControl* bar, int16_t part, bool lineUnits);
  virtual void SetClickModifiers(int32_t modifiers) {}
  virtual void ClearClickModifiers() {}
  virtual bool DoArrowKey(bool down) { return false; }
  virtual void LookUpSourceClick(TQuorvaModel* source, bool flag, int32_t a, int32_t b) {}
  virtual void WillScroll(int32_t delta) {}
  virtual bool ClampScroll(TControl* bar, int32_t& delta, int32_t& newValue);
  virtual void FillListItem(int16_t item, TPropertyIDGroup* cells) {}
  virtual void ListRowsDeleted(int16_t item, TPropertyIDGroup* cells, int32_t firstRow, int32_t count) {}
  virtual bool AllowListSelectionChange(int16_t item) { return true; }
  virtual void AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model,
                           int16_t button);
  virtual void ReloadModules() {}
  virtual void DoItemHit(int16_t item, const QuorvaEvent& event) {}
  virtual void DoItemTrack(int16_t item, const QuorvaEvent& event) {}
  virtual void ResetMenuFlags(bool propagate);

  std::string ClassName() const override { return "TQuorvaHybrid"; }

  uint32_t fMenuKindMask = 0;
  uint32_t fMenuModeMask = 0;
  uint32_t fSubMenuKindMask = 0;
  uint32_t fSubMenuModeMask = 0;
  TMenuItemFlags fMenuItemFlags{};
  TMenuItemFlags fSubMenuItemFlags{};
  int16_t fFocusItem = 0;
};

// ---- Sub-models ----
int32_t GetSubModelCount(const TQuorvaModel* model);
TQuorvaModel* GetSubModel(const TQuorvaModel* model, int32_t n);
bool FindSubModel(const TQuorvaModel* model, const TQuorvaModel* subModel, int32_t& position);
void AppendSubModel(TQuorvaModel* model, TQuorvaModel* subModel);
void RemoveSubModel(TQuorvaModel* model, TQuorvaModel* subModel);
void GetModelBounds(const TQuorvaModel* model, Rect& r);
void SetModelBounds(TQuorvaModel* model, const Rect& r);

// ---- Kind flags ----
void ClearMenuItemFlags(TMenuItemFlags& flags);
void MergeMenuItemFlags(const TMenuItemFlags& source, TMenuItemFlags& target);
bool MenuItemFlagsCovered(const TMenuItemFlags& required, const TMenuItemFlags& present);
void GetOwnMenuFlags(const TQuorvaHybrid* model, uint32_t& kindMask, uint32_t& modeMask,
                     TMenuItemFlags& flags);
void GetSubMenuFlags(const TQuorvaHybrid* model, uint32_t& kindMask, uint32_t& modeMask,
                     TMenuItemFlags& flags);
void CombineSubMenuFlags(TQuorvaHybrid* model);
void UpdateOwnerMenuFlags(TQuorvaHybrid* model);

// ---- Control-to-model callbacks ----
void GetControlTabTitle(TControl* control, int16_t tab, std::u16string& text);
void FillControlMenu(TControl* control, TMenu* menu);
void ControlMenuCancelled(TControl* control);
void ControlStillDown(TControl* control);
void FillControlList(TControl* control, TPropertyIDGroup* cells);
void ControlRowsDeleted(TControl* control, TPropertyIDGroup* cells, int32_t firstRow, int32_t count);
bool ControlMaySelectRow(TControl* control);
