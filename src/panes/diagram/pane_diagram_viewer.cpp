#include "panes/diagram/pane_diagram_viewer.h"

#include "foundation/text_sizes_colours.h"
#include "platform/data/byte_buffer.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/diagram/diagram_geometry.h"
#include "panes/diagram/diagram_objects.h"
#include "platform/drawing/render.h"
#include "settings/records/pane_display_rec.h"
#include "foundation/typed_arrays.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

TDiagramHitPositionsFn gDiagramHitPositions = nullptr;
TForgetPaneDiagramFn gForgetPaneDiagram = nullptr;
TReadParagraphDiagramFn gReadParagraphDiagram = nullptr;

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
  render->DisposePath();  // the border is a path of its own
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

bool FindDiagramViewerAtPoint(const PointF& p, TUserTextGrp* group, TProtoDiagramViewer*& viewer, bool& overLink) {
  viewer = nullptr;
  overLink = false;
  if (group == nullptr) return false;
  const int32_t v = RoundSingleToInt(p.v);
  TMultiText* row = nullptr;
  for (int32_t n = 1; n <= group->RowCount() && row == nullptr; ++n)
    if (group->RowTop(n) + static_cast<float>(group->Row(n)->fHeight) > static_cast<float>(v)) row = group->Row(n);
  if (row == nullptr) return false;
  TText* text = nullptr;
  for (int32_t c = 1; c <= row->fTextCount && text == nullptr; ++c) {
    TText* t = row->Text(c);
    if (t != nullptr && p.h >= t->fDestRect.left && p.h < t->fDestRect.right && p.v >= t->fDestRect.top &&
        p.v < t->fDestRect.bottom)
      text = t;
  }
  if (text == nullptr || text->fParaDiagrams == nullptr || text->fDiagrams == nullptr) return false;
  bool pastEnd = false;
  const int32_t at = text->PointToChar(p, false, pastEnd);
  // A diagram hangs below its paragraph's last line: the paragraph holding
  // the character under the point names it, counted from 1 in the text's
  // diagram records.
  const int32_t paragraph = text->ParagraphAt(at);
  if (paragraph < 1 || paragraph > text->fParaDiagrams->Count()) return false;
  const int32_t number = text->fParaDiagrams->Get(paragraph);
  const TDiagramDataRec* rec = number >= 1 && number <= text->fDiagrams->Count() ? text->fDiagrams->GetRec(number) : nullptr;
  auto* found = rec != nullptr ? dynamic_cast<TProtoDiagramViewer*>(rec->fDiagramObject) : nullptr;
  if (found == nullptr) return false;
  viewer = found;
  Rect content;
  found->GetContentRect(content);
  const Point q{ClampCoord(v), ClampCoord(RoundSingleToInt(p.h))};
  if (q.h < content.left || q.h >= content.right || q.v < content.top || q.v >= content.bottom) return false;
  int32_t link = 0;
  overLink = found->LinkAtPoint(link, q);
  return true;
}

TDiagramViewer* ParagraphDiagramViewer(TUserDocument* document, TText* text, TDiagramDataRec& record) {
  if (auto* viewer = dynamic_cast<TDiagramViewer*>(record.fDiagramObject)) return viewer;
  if (record.fDiagramObject != nullptr || gReadParagraphDiagram == nullptr) return nullptr;
  TByteBuffer data;
  TParagraphDiagramData source;
  source.data = &data;
  if (!gReadParagraphDiagram(document, text, record, source)) return nullptr;
  auto* viewer = new TDiagramViewer(&data, source.swap, source.unit, record.fSecondValue, source.pane,
                                    source.textGroup, source.contentHeight);
  record.fDiagramObject = viewer;
  return viewer;
}

int32_t ParagraphDiagramHeight(const TDiagramDataRec& record) {
  const auto* viewer = dynamic_cast<const TProtoDiagramViewer*>(record.fDiagramObject);
  return viewer != nullptr ? RoundSingleToInt(viewer->fContentHeight * static_cast<double>(viewer->fZoom)) : 0;
}

void DrawParagraphDiagram(TUserDocument* document, TText* text, int32_t position, const PointF& pen) {
  // Most texts carry no diagrams: they pay for nothing more.
  if (text == nullptr || text->fRender == nullptr || text->fParaDiagrams == nullptr || text->fDiagrams == nullptr ||
      text->fDiagrams->Count() == 0)
    return;
  const int32_t paragraph = text->ParagraphAt(position);
  if (paragraph < 1 || paragraph > text->fParaDiagrams->Count()) return;
  const int32_t number = text->fParaDiagrams->Get(paragraph);
  TDiagramDataRec* record = number >= 1 && number <= text->fDiagrams->Count() ? text->fDiagrams->GetRec(number) : nullptr;
  if (record == nullptr) return;
  TDiagramViewer* viewer = ParagraphDiagramViewer(document, text, *record);
  const TLinePos* line = viewer != nullptr ? text->fLines->Get(text->LineOfChar(position)) : nullptr;
  if (line == nullptr) return;
  // The diagram fills the bottom of its paragraph's last line, the text's
  // width across.
  const float bottom = text->fDestRect.top + static_cast<float>(line->total);
  const float top = bottom - static_cast<float>(ParagraphDiagramHeight(*record));
  viewer->SetOwnerFrame(BWRect{text->fDestRect.left, text->fDestRect.right, top, bottom});
  viewer->Draw(text->fRender, -RoundSingleToInt(top));
}

void InstallParagraphDiagramDrawing() { gTextDrawHooks.drawParagraphDiagram = DrawParagraphDiagram; }
