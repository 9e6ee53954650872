#pragma once
// The saved-pane services of a text window: its main module stands in for a
// missing text, its notes panes open their notes file before they are set
// up, and the window's all-horizontal switch decides how shares add up.

#include <string>

#include "panes/document/saved_pane_services.h"

class TPaneDoc;
class TProtoUserNotes;

class TTextWindowPaneServices : public TPaneDocSavedPanes {
 public:
  explicit TTextWindowPaneServices(TPaneDoc* window);

  // The graphic kinds' values and a text's phrasing-off switch.
  void CaptureState(TProtoPane* pane, TPaneInfoRec& rec) override;
  bool OpenNotesFile(const std::string& name) override;
  void GetMainModule(std::string& name, TProtoVersion*& module) override;
  void RestorePane(TProtoPane* pane, const TPaneInfoRec& rec, TProtoVersion* module, double startPosition) override;
  bool IsAllHorizontal() override;

  // The notes file of a name: the side-pane hook's, else the module cache's.
  virtual TProtoUserNotes* OpenNotes(const std::string& name);

 protected:
  TPaneDoc* fWindow = nullptr;
};
