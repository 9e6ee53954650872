#include "panes/diagram/pane_diagram_viewer.h"

#include "foundation/text_sizes_colours.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/diagram/diagram_objects.h"
#include "platform/drawing/render.h"
#include "settings/records/pane_display_rec.h"

namespace diagram {

TDiagramHitPositionsFn gDiagramHitPositions = nullptr;
TForgetPaneDiagramFn gForgetPaneDiagram = nullptr;

namespace {
constexpr int32_t kBorderColorCode = 2;  // gray
}  // namespace

TDiagramViewer::TDiagramViewer(TByteBuffer* data, bool swap, int32_t unitValue, int32_t baseValue,
                               TProtoPane* ownerPane, TObj* textGroup, int32_t contentHeight)
    : TProtoDiagramViewer(textGroup, contentHeight), fOwnerPane(ownerPane), fUnitValue(unitValue), fBaseValue(baseValue) {
  if (data != nullptr) LoadEmbeddedDiagram(*this, data, swap, fDamaged);
  MarkHits();
}

TDiagramViewer::~TDiagramViewer() {
  if (fOwnerPane != nullptr && gForgetPaneDiagram != nullptr) {
    const int32_t kind = fOwnerPane->GetPaneKind();
    if (kind == kToolPane || kind == kHorizToolPane) gForgetPaneDiagram(fOwnerPane, this);
  }
}

void TDiagramViewer::MarkHits() {
  if (fOwnerPane == nullptr || fOwnerPane->GetDoc() == nullptr || gDiagramHitPositions == nullptr) return;
  std::vector<int64_t> positions;
  if (!gDiagramHitPositions(fOwnerPane->GetDoc(), fUnitValue, positions)) return;
  uint8_t flag = 0;
  RGBColor color{};
  fOwnerPane->GetHitsColor(flag, color);
  const TPaneDisplayRec* display = fOwnerPane->GetDisplayRec();
  for (int64_t n : positions) {
    // Numbers count the objects of the second list from 2; anything else,
    // or past the list's end, marks nothing.
    if (n <= 1 || n - 1 > fSecondList->Count()) continue;
    TDiagramObject* object = GetDiagramObject(fSecondList->fObjects, static_cast<int32_t>(n - 1));
    if (object == nullptr) continue;
    object->fColor = color;
    if (auto* word = dynamic_cast<TTextObject*>(object); word != nullptr && display != nullptr)
      word->fFontStyle = static_cast<uint8_t>(display->hitsstyle);
  }
}

void TDiagramViewer::Draw(TRender* render, int32_t surfaceHeight) {
  if (render == nullptr) return;
  fVOffset = surfaceHeight;
  InvalidateObjectPaths(*fFirstList);
  InvalidateObjectPaths(*fSecondList);
  RebuildObjectPaths(*fFirstList);
  RebuildObjectPaths(*fSecondList);
  Rect content;
  GetContentRect(content);
  render->SaveState();
  render->ClipRect(content);
  fFirstList->Draw(render, false, Point{}, false, false);
  fSecondList->Draw(render, false, Point{}, false, false);
  render->RestoreState();

  render->SaveState();
  RGBColor gray{};
  GetColorCodeRGB(kBorderColorCode, gray);
  render->SetPenColor(gray);
  render->NewPath();
  render->MoveTo(content.left, content.top);
  render->LineTo(content.right, content.top);
  render->LineTo(content.right, content.bottom);
  render->LineTo(content.left, content.bottom);
  render->LineTo(content.left, content.top);
  render->FramePath();
  render->RestoreState();
}

void TDiagramViewer::SetOwnerFrame(const BWRect& frame) {
  if (frame.top == fOwnerFrame.top && frame.left == fOwnerFrame.left && frame.bottom == fOwnerFrame.bottom &&
      frame.right == fOwnerFrame.right)
    return;
  fOwnerFrame = frame;
  RedrawOwnerFrame();
}

void TDiagramViewer::RedrawOwnerFrame() {
  if (fOwnerPane == nullptr || fOwnerPane->GetDoc() == nullptr) return;
  Rect r;
  GetBounds(r);
  if (r.bottom <= r.top || r.right <= r.left) return;
  fOwnerPane->GetDoc()->InvalRect(r);
}

bool TDiagramViewer::GetLinkStyle(RGBColor& color, uint8_t& style) const {
  if (fOwnerPane == nullptr) return false;
  fOwnerPane->GetRefColor(style, color);
  return true;
}

}  // namespace diagram
