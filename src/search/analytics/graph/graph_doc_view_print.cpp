// Printing the hit-graph window: a view of its own for one print job draws
// the window's graph through the picture printer, page by page.

#include <algorithm>
#include <memory>

#include "documents/printing/document_printing.h"
#include "documents/printing/picture_print.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_doc_view.h"
#include "search/analytics/graph/graph_drawing.h"
#include "search/analytics/graph/graph_layout.h"

TQuorvaView* TNewGraphDoc::CreatePrintView(bool selectionOnly, bool& failed) {
  (void)selectionOnly;
  bool success = false;
  auto* view = new TNewGraphDocView(GetView(), this, success);
  failed = !success;
  return view;
}

TNewGraphDocView::TNewGraphDocView(TQuorvaView* parent, TNewGraphDoc* doc, bool& success)
    : TDocumentView(parent, doc, false, 0, success), fSelf(std::make_shared<TNewGraphDocView*>(this)) {
  if (!success || doc == nullptr) {
    success = false;
    return;
  }
  fDoc = doc;
  TGraphData* graph = doc->Graph();
  fLayout = graph->fDataView.get();
  // The pages show the graph as the window lays it out: the printing view
  // takes the screen view's size, without taking over the window's fill.
  auto* shown = dynamic_cast<TQuorvaView*>(graph->fView);
  if (shown == nullptr) shown = doc->GetView();
  if (shown != nullptr) {
    Rect bounds;
    shown->GetBounds(bounds);
    TQuorvaView::SetBounds(bounds);
  }
  fDrawing = std::make_unique<TGraphDrawing>(graph, fLayout, doc->fSearchResults.get(), doc->fSearchDoc);
  fDrawnResults = doc->fSearchResults.get();
  bool error = false;
  fPrint = std::make_unique<TPicturePrint>(doc, error, true, this);
  if (error) {
    fPrint.reset();
    success = false;
    return;
  }
  // The pages are drawn into this view's own (printer's) render.
  fPrint->fRender = GetRender();
  fRender = GetRender();
  // Paper has no controls: the page starts where the window's picture does,
  // below the control band of a graph along the text, not with a blank band.
  BWRect picture;
  doc->GetPictureRect(false, false, picture);
  fPrintTop = static_cast<int16_t>(std::clamp(picture.top, 0.0f, fPrint->fPictureRect.bottom));
  if (fPrintTop > 0) {
    fPrint->fPictureRect.bottom -= fPrintTop;
    if (GetBoolSetting(kSettingPrintScaleGraphics)) {
      double percent = 100;
      GetPrintScale(doc, percent);
      fPrint->fScale = FitPictureScale(doc, fPrint->fPictureRect, percent);
    }
  }
}

void TNewGraphDocView::PrintPage(int16_t page, bool skipOnly, bool firstPage, bool& done) {
  (void)page;
  (void)firstPage;
  done = true;
  if (fPrint == nullptr) return;
  fPrint->PrintPage(skipOnly, done);
  if (!skipOnly && fDoc != nullptr) WriteDebugLog("Graph printed page " + std::to_string(fDoc->fPrintPageCount));
}

void TNewGraphDocView::FinishPrinting() { fPrint.reset(); }
