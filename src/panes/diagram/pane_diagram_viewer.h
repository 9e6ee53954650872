#pragma once
// A diagram embedded in a tool entry, shown inside a pane's text: loaded from
// the entry's data, with the words the search found marked in the pane's
// hits style.

#include <cstdint>
#include <vector>

#include "panes/diagram/diagram_viewer.h"

class TByteBuffer;
class TProtoPane;
class TProtoPaneDoc;
class TRender;
class TUserTextGrp;
struct PointF;

class TDiagramViewer;

// The object numbers the document's search found in a unit; the pane
// documents install it. Without it nothing is marked.
using TDiagramHitPositionsFn = bool (*)(TProtoPaneDoc* doc, int32_t unit, std::vector<int64_t>& positions);
extern TDiagramHitPositionsFn gDiagramHitPositions;
// A tool pane forgets the viewer when it is still its current diagram; the
// tool panes install it.
using TForgetPaneDiagramFn = void (*)(TProtoPane* pane, TDiagramViewer* viewer);
extern TForgetPaneDiagramFn gForgetPaneDiagram;

class TDiagramViewer : public TProtoDiagramViewer {
 public:
  // data may be nil (an empty viewer); ownerPane and textGroup are borrowed.
  TDiagramViewer(TByteBuffer* data, bool swap, int32_t unitValue, int32_t baseValue, TProtoPane* ownerPane,
                 TObj* textGroup, int32_t contentHeight = 0);
  ~TDiagramViewer() override;
  std::string ClassName() const override { return "TDiagramViewer"; }

  // Draws both lists clipped to the content rectangle, with a gray border.
  // surfaceHeight: the height of the surface the viewer is drawn on; the
  // diagram's top sits that far above the render's origin.
  void Draw(TRender* render, int32_t surfaceHeight);
  // The owner text keeps the frame current; a changed frame redraws.
  void SetOwnerFrame(const BWRect& frame);
  void RedrawOwnerFrame() override;
  // Linked words take the owner pane's reference style and colour.
  bool GetLinkStyle(RGBColor& color, uint8_t& style) const override;

  TProtoPane* fOwnerPane = nullptr;
  int32_t fUnitValue = 0;
  int32_t fBaseValue = 0;
  // Set when the embedded lists were damaged (what was read stays shown).
  bool fDamaged = false;

 private:
  void MarkHits();
};

// The diagram viewer shown in a pane text at a point (view units): the
// viewer attached to the diagram of the paragraph under the point, when the
// point lies in its content rectangle; overLink tells whether a linked word
// of it lies there.
bool FindDiagramViewerAtPoint(const PointF& p, TUserTextGrp* group, TProtoDiagramViewer*& viewer, bool& overLink);

