#include "panes/core/proto_pane_doc.h"

#include <cmath>

#include "panes/core/proto_pane.h"
#include "panes/panetext/pane_highlight_routines.h"
#include "platform/windows/view.h"

TProtoPaneDoc::TProtoPaneDoc(TQuorvaModel* owner, int16_t kind, const std::string& fontName, int16_t fontSize,
                             uint8_t fieldOption, bool quiet)
    : TEntryDoc(owner, kind, fontName, fontSize, fieldOption, quiet) {}

TProtoPaneDoc::~TProtoPaneDoc() {
  delete fAuxObject;
  fAuxObject = nullptr;
  // The panes are the document's sub-models: freed here, last first, while
  // the document is still whole.
  while (GetPaneCount() > 0) {
    TProtoPane* pane = GetPane(GetPaneCount());
    DeleteSubModel(GetPaneCount());
    delete pane;
  }
  fCurrentPane = nullptr;
}

int16_t TProtoPaneDoc::GetTileWeight() {
  int32_t count = GetPaneCount();
  if (fSplitIndex <= 0) return static_cast<int16_t>(count);
  if ((count + 1) / 2 < fSplitIndex) return static_cast<int16_t>(fSplitIndex - 1);
  return static_cast<int16_t>(count - fSplitIndex + 1);
}

int32_t TProtoPaneDoc::GetPaneCount() const { return GetSubModelCount(this); }

TProtoPane* TProtoPaneDoc::GetPane(int32_t n) const { return dynamic_cast<TProtoPane*>(GetSubModel(this, n)); }

int32_t TProtoPaneDoc::GetPaneIndex(const TProtoPane* pane) const {
  int32_t position = 0;
  if (pane == nullptr || !FindSubModel(this, pane, position)) return 0;
  return position;
}

int32_t TProtoPaneDoc::GetFirstGroupCount() const {
  return fSplitIndex > 0 ? fSplitIndex - 1 : GetPaneCount();
}

void TProtoPaneDoc::NormaliseGroupShares(int32_t first, int32_t last) {
  double sum = 0;
  for (int32_t n = first; n <= last; ++n)
    if (TProtoPane* pane = GetPane(n)) sum += fStackedPanes ? pane->fHeightShare : pane->fWidthShare;
  if (sum <= 0) return;
  for (int32_t n = first; n <= last; ++n) {
    TProtoPane* pane = GetPane(n);
    if (pane == nullptr) continue;
    if (fStackedPanes)
      pane->fHeightShare /= sum;
    else
      pane->fWidthShare /= sum;
  }
}

void TProtoPaneDoc::PlaceGroup(int32_t first, int32_t last, bool split) {
  double position = 0;
  for (int32_t n = first; n <= last; ++n)
    if (TProtoPane* pane = GetPane(n)) pane->PlacePane(position, n == last, split);
}

void TProtoPaneDoc::ArrangePanes() {
  int32_t count = GetPaneCount();
  if (count == 0) return;
  if (fStackedPanes || fSplitIndex <= 0) {
    NormaliseGroupShares(1, count);
    PlaceGroup(1, count, false);
  } else {
    NormaliseGroupShares(1, fSplitIndex - 1);
    PlaceGroup(1, fSplitIndex - 1, true);
    NormaliseGroupShares(fSplitIndex, count);
    PlaceGroup(fSplitIndex, count, true);
  }
  for (int32_t n = 1; n <= count; ++n)
    if (TProtoPane* pane = GetPane(n))
      if (TQuorvaView* view = pane->GetView()) view->ArrangeControls();
}

int16_t TProtoPaneDoc::GetBottomBarHeight() {
  int16_t kind = GetDocKind();
  if (kind == kEntryTool || kind == kEntryUserModule) return 28;
  if (kind == kEntryParallel) return 0;
  return HasTextPanes() ? 28 : 0;
}

void TProtoPaneDoc::UpdateSecondGroupTop() {
  Rect bounds{};
  if (TQuorvaView* view = GetView()) view->GetBounds(bounds);
  int32_t top = GetContentTop() + 26;
  int32_t bottom = bounds.bottom - GetBottomBarHeight();
  fSecondGroupTop = static_cast<int16_t>(top + std::lround(fSplitRatio * (bottom - top)));
}

bool TProtoPaneDoc::SelectionHasHilite() { return ::SelectionHasHilite(this); }
