#pragma once
// The saved-pane services a text window starts from: modules opened through
// the module entry, panes made by the window's pane factory and set up
// through its InitPane, the graphic kinds through their own restore. A
// window refines what only it knows (its main module, the all-horizontal
// arrangement).

#include "panes/document/saved_panes.h"

class TPaneDocSavedPanes : public TSavedPaneServices {
 public:
  explicit TPaneDocSavedPanes(TProtoPaneDoc* doc) : fDoc(doc) {}

  void CaptureState(TProtoPane* pane, TPaneInfoRec& rec) override;
  std::vector<std::string> ExtraVersionNames(TProtoPane* pane) override;
  std::string CombinedTextNameOf(TProtoPane* pane) override;
  bool OpenModule(const std::string& name, int32_t libraryKind, std::string& found, TProtoVersion*& module) override;
  bool OpenNotesFile(const std::string& name) override;
  // The module of the window's reference list.
  void GetMainModule(std::string& name, TProtoVersion*& module) override;
  bool UsesLegacyFonts(TProtoVersion* module, int16_t& language, int16_t& displayLanguage) override;
  TProtoPane* MakeSavedPane(int32_t kind) override;
  void RestorePane(TProtoPane* pane, const TPaneInfoRec& rec, TProtoVersion* module, double startPosition) override;
  void AddExtraVersion(TProtoPane* pane, const std::string& name, bool asTool) override;
  std::vector<std::string> CombinedTextVersions(const std::string& name, TProtoPane* pane) override;

 protected:
  TProtoPaneDoc* fDoc = nullptr;
};
