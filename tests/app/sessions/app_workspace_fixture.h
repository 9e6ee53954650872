#pragma once
// The program object over the workspace test windows, and tab documents
// placed in a chosen zone.

#include "app/core/proto_prog.h"
#include "documents/workspace/workspace_fixture.h"

class TAppWorkspaceProg : public TProtoProg {
 public:
  TQuorvaViewClass GetViewClass(int16_t kind) override {
    TQuorvaViewClass c;
    if (GetWorkspaceViewClass(kind, c)) return c;
    return TProtoProg::GetViewClass(kind);
  }
  int16_t AskSaveChanges(int32_t, const std::u16string&) override { return 1; }
  void AdjustCursor() override {}
  // The windows left when a test ends, closing ones first.
  void FreeAllWindows() {
    while (fClosingWindows.Count() > 0) fClosingWindows.FreeFirst();
    while (fWindows.Count() > 0) {
      TWindow* w = fWindows.GetWindow(1);
      w->fClosing = true;
      delete w;
    }
  }
};

// A document of the kind in the zone (nil: wherever the workspace puts it).
template <class Doc = TTabDoc>
Doc* AddTabDocument(TWorkspace* w, TZone* zone, int16_t kind, const std::u16string& name) {
  auto* d = new Doc(zone != nullptr ? static_cast<TQuorvaModel*>(zone) : w->GetRootModel(), kind, name);
  d->ResetMenuFlags(false);
  w->fForcedZone = zone;
  EXPECT_TRUE(w->AddDocument(d));
  w->fForcedZone = nullptr;
  return d;
}
