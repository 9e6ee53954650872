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

  // A new window on the tool in the front workspace (or into), with one
  // tool pane; nil when none could be made.
  static TToolWindowDoc* Open(THelpsVersion* tool, TWorkspace* into, int16_t kind, bool show);
};

// The view of tool windows, registered at start-up.
void InstallToolWindowViews();
