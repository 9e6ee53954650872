#include "panes/graphic/graphic_document_services.h"

#include "documents/views/text_view_controller.h"
#include "foundation/rect_record.h"
#include "framework/documents/document.h"
#include "panes/diagram/diagram_objects.h"
#include "platform/windows/view.h"

// The diagram objects' services live in a namespace of their own for now.
namespace diagram {}
using namespace diagram;

TFormatToolbarShownHook gFormatToolbarShownHook = nullptr;

namespace {

constexpr int16_t kFormatToolbarHeight = 27;

float DocumentZoom(TDocument* document) {
  auto* controller = dynamic_cast<TTextViewController*>(document);
  return controller != nullptr ? controller->GetTextScale() : 1.0f;
}

void DocumentScrollOffset(TDocument* document, int32_t& h, int32_t& v) {
  h = v = 0;
  if (auto* controller = dynamic_cast<TTextViewController*>(document)) controller->GetScrollOffset(h, v);
}

void DocumentInvalViewRect(TDocument* document, const Rect& r) {
  if (document != nullptr) document->InvalViewRect(r);
}

void DocumentContentBounds(TDocument* document, Rect& r) {
  r = Rect{};
  if (document != nullptr) document->GetContentBounds(r);
}

TRender* DocumentRender(TDocument* document) {
  TQuorvaView* view = document != nullptr ? document->GetView() : nullptr;
  return view != nullptr ? view->GetRender() : nullptr;
}

}  // namespace

void GetDrawingArea(TDocument* document, Rect& r) {
  r = Rect{};
  TQuorvaView* view = document != nullptr ? document->GetView() : nullptr;
  if (view == nullptr) return;
  view->GetLocalBounds(r);
  if (gFormatToolbarShownHook != nullptr && gFormatToolbarShownHook(document))
    r.top = static_cast<int16_t>(r.top + kFormatToolbarHeight);
}

void InstallGraphicDocumentServices() {
  TDiagramDocumentServices& s = gDiagramDocumentServices;
  if (s.zoom == nullptr) s.zoom = &DocumentZoom;
  if (s.scrollOffset == nullptr) s.scrollOffset = &DocumentScrollOffset;
  if (s.invalViewRect == nullptr) s.invalViewRect = &DocumentInvalViewRect;
  if (s.drawingArea == nullptr) s.drawingArea = &GetDrawingArea;
  if (s.contentBounds == nullptr) s.contentBounds = &DocumentContentBounds;
  if (s.render == nullptr) s.render = &DocumentRender;
}
