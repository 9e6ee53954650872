#pragma once
// TProtoPaneDoc: the document of every window whose content is a set of panes
// under an entry area. This is the structure the pane core relies on: the
// fields, and the operations the panes and pane views call, with their base
// behaviour. The pane set, layout, position and drag handling refine it.

#include <cstdint>

#include "documents/entry/entry_doc.h"

class TProtoPane;
class TProtoVersion;

class TProtoPaneDoc : public TEntryDoc {
 public:
  TProtoPaneDoc(TQuorvaModel* owner, int16_t kind, const std::string& fontName, int16_t fontSize,
                uint8_t fieldOption, bool quiet);
  ~TProtoPaneDoc() override;
  std::string ClassName() const override { return "TProtoPaneDoc"; }

  bool IsProtoPaneDoc() override { return true; }
  void GetContentTopMargin(int16_t& margin) override { margin = 6; }
  int16_t GetTileWeight() override;

  // ---- operations the pane kinds and concrete documents refine ----
  virtual void MakePane(int32_t kind, TProtoPane*& pane) { pane = nullptr; }
  virtual void GetRefCount(int32_t& count) { count = 0; }
  virtual int32_t GetParallelCount() { return 0; }
  virtual int16_t GetPaneAreaTop() { return 0; }
  virtual double GetDefaultSplit() { return 0.6; }
  virtual bool HasGoToBar() { return false; }
  virtual bool CanSyncPane(TProtoPane* pane) { return true; }
  virtual void SyncPaneGroups(bool direction) {}
  virtual void TrackMouse(Point p) {}
  virtual void SetCurrentPane(TProtoPane* pane) { fCurrentPane = pane; }
  // The pane the window shows zoomed, nil when none.
  virtual TProtoPane* GetZoomedPane() { return nullptr; }
  // Makes the pane current and focuses it.
  virtual void ActivatePane(TProtoPane* pane) { SetCurrentPane(pane); }
  // Places every pane again after a change of size, split or order.
  virtual void ArrangePanes();
  virtual void UpdateSecondGroupTop();
  bool HasPaneSplit() const { return fSplitIndex > 0 && !fStackedPanes; }

  // ---- panes ----
  int32_t GetPaneCount() const;
  // Pane n (1-based), nil outside.
  TProtoPane* GetPane(int32_t n) const;
  // The pane's 1-based position, 0 when it is not one of the document's.
  int32_t GetPaneIndex(const TProtoPane* pane) const;
  TProtoPane* GetCurrentPane() const { return fCurrentPane; }
  // The number of panes in the first group (all without a split).
  int32_t GetFirstGroupCount() const;
  // Width shares of panes first..last made to add up to 1.
  void NormaliseGroupShares(int32_t first, int32_t last);
  // Places panes first..last with a running share position from 0.
  void PlaceGroup(int32_t first, int32_t last, bool split);

  TProtoPane* fCurrentPane = nullptr;
  bool fStackedPanes = false;
  TProtoPane* fPaneToClose = nullptr;
  TObj* fAuxObject = nullptr;
  int16_t fSplitIndex = 0;
  int16_t fSecondGroupTop = 0;
  int32_t fTrackedPosition = 0;
  int32_t fRangeStart = 0;
  int32_t fRangeEnd = 0;
  double fSplitRatio = 0.6;
  bool fScrollClickModified = false;
  bool fCloseOtherPanes = false;
  int32_t fDragPaneIndex = 0;
  int32_t fDropIndex = 0;
  int32_t fDropMarkPane = 0;
  bool fDragPaneGroup = false;
  bool fDropMarkAfter = false;
  bool fDropAtGroupEnd = false;
  bool fDropMarkGroup = false;
  bool fDropMarkPastSource = false;
};
