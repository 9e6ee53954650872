#pragma once
// TToolWindowDoc: the tool window the program opens on a tool (from the
// library, a recent module, a link or a session). It is the tool window
// document as it stands until searching the tool comes to it.

#include "windows/tools/helps_main_doc.h"

class TWorkspace;

class TToolWindowDoc : public THelpsMainDoc {
 public:
  TToolWindowDoc(TQuorvaModel* owner, int16_t kind, THelpsVersion* tool);
  std::string ClassName() const override { return "TToolWindowDoc"; }
  void DisplayResults(bool flag) override;
  // The panes read their lines through the window's list: entry n of it in
  // relative form.
  int32_t GetHitRef(int32_t n) override;
  int32_t GetHitRefCount() override;

  // A new window on the tool in the front workspace (or into), with one
  // tool pane; nil when none could be made.
  static TToolWindowDoc* Open(THelpsVersion* tool, TWorkspace* into, int16_t kind, bool show);
};

// The view of tool windows, registered at start-up.
void InstallToolWindowViews();
// The tool windows' notes panes: new notes files for a window and the
// notes at a unit of its list.
void InstallToolWindowPanes();
