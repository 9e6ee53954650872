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
class TDiagramDataRec;
class TRender;
class TText;
class TUserDocument;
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

// The embedded diagram a paragraph's diagram record names, as whoever shows
// the text reads it (the tool panes from their tool's extra data): the data
// with its byte order, the entry's unit, the pane and text group that show
// it and the diagram's height in diagram units.
struct TParagraphDiagramData {
  TByteBuffer* data = nullptr;  // owned by the reader's caller, filled by the reader
  bool swap = false;
  int32_t unit = 0;
  TProtoPane* pane = nullptr;
  TObj* textGroup = nullptr;
  int32_t contentHeight = 0;
};
// False: the paragraph shows no diagram. The pane documents install it.
using TReadParagraphDiagramFn = bool (*)(TUserDocument* document, TText* text, const TDiagramDataRec& record,
                                         TParagraphDiagramData& out);
extern TReadParagraphDiagramFn gReadParagraphDiagram;

// The viewer of a paragraph's diagram record, made once from its data and
// kept in the record (the text frees it); nil when the data cannot be read.
TDiagramViewer* ParagraphDiagramViewer(TUserDocument* document, TText* text, TDiagramDataRec& record);
// The height the diagram takes under its paragraph: its content height at
// the viewer's zoom, rounded; 0 without a viewer.
int32_t ParagraphDiagramHeight(const TDiagramDataRec& record);
// The text engine's hook: the diagram of the paragraph that holds position,
// drawn in the room at the bottom of that paragraph's last line.
void DrawParagraphDiagram(TUserDocument* document, TText* text, int32_t position, const PointF& pen);
// Installs DrawParagraphDiagram as the text engine's paragraph-diagram hook.
void InstallParagraphDiagramDrawing();
