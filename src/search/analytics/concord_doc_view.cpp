#include "search/analytics/concord_doc_view.h"

#include "documents/export/single_verse.h"
#include "documents/views/text_view.h"
#include "foundation/debug_log.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/target/proto_pane_application.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "panes/tagparse/link_targets.h"
#include "platform/data/dictionary.h"
#include "platform/fonts/system_font.h"
#include "search/analytics/concord_doc.h"
#include "search/analytics/concord_reference.h"

TConcordDocView::TConcordDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TLinkDocView(parent, model, bounds) {}

TConcordDoc* TConcordDocView::GetConcordDoc() const { return dynamic_cast<TConcordDoc*>(GetModel()); }

bool TConcordDocView::ReferenceAt(const PointF& at, std::string& reference) {
  reference.clear();
  TConcordDoc* doc = GetConcordDoc();
  if (doc == nullptr) return false;
  if (doc->IsToolConcordance()) {
    // A tool's references are the titles of its articles.
    std::string title = ReferenceTextAtPoint(*doc, at);
    if (doc->ToolArticleOfTitle(title) < 1) return false;
    reference = std::move(title);
    return true;
  }
  TVsGroupArray ranges;
  return FindReferenceAtPoint(*doc, at, doc->fSearchVersion, reference, ranges);
}

bool TConcordDocView::ShowReference(const std::string& reference) {
  TConcordDoc* doc = GetConcordDoc();
  if (doc == nullptr || reference.empty()) return false;
  if (doc->IsToolConcordance()) return doc->ShowToolArticle(reference);
  auto* app = dynamic_cast<TProtoPaneApplication*>(TheApplication());
  if (app == nullptr || doc->fSearchVersion == nullptr) return false;
  WriteDebugLog("Concordance reference shown: " + reference);
  app->ShowVerses(doc->fSearchVersion->GetModuleName(), reference, nullptr);
  return true;
}

bool TConcordDocView::FindItemAt(TTextViewHit& hit) {
  if (!TLinkDocView::FindItemAt(hit)) return false;
  std::string reference;
  if (ReferenceAt(PointF{float(hit.point.h), float(hit.point.v)}, reference)) hit.cursor131 = true;
  return true;
}

void TConcordDocView::ChildMouseDown(Point p, TQuorvaView* child, const QuorvaEvent& event, int16_t& trackingKind,
                                     bool& cont) {
  TLinkDocView::ChildMouseDown(p, child, event, trackingKind, cont);
  fPressedReference.clear();
  if (!cont || GetConcordDoc() == nullptr || trackingKind != 1 || event.alt) return;
  ReferenceAt(PointF{float(p.h), float(p.v)}, fPressedReference);
}

void TConcordDocView::ChildClick(TQuorvaView* child, const QuorvaEvent& event, intptr_t arg, int16_t trackingKind,
                                 bool& handled) {
  if (trackingKind != 1 || GetConcordDoc() == nullptr || fPressedReference.empty()) {
    TLinkDocView::ChildClick(child, event, arg, trackingKind, handled);
    return;
  }
  const std::string reference = fPressedReference;
  fPressedReference.clear();
  ShowReference(reference);
  handled = true;
}

void TConcordDocView::Click(const QuorvaEvent& event, bool& handled, Point p) {
  handled = false;
  if (event.alt || event.shift) return;
  Rect frame;
  GetItemBounds(this, kLinkTextItem, frame);
  if (p.h < frame.left || p.h >= frame.right || p.v < frame.top || p.v >= frame.bottom) return;
  handled = ShowReferenceAt(PointF{float(p.h - frame.left), float(p.v - frame.top)});
}

bool TConcordDocView::ShowReferenceAt(const PointF& at) {
  std::string reference;
  return ReferenceAt(at, reference) && ShowReference(reference);
}

bool TConcordDocView::MouseMoved(const QuorvaEvent& event, Point p) {
  Rect frame;
  GetItemBounds(this, kLinkTextItem, frame);
  fLastPoint = PointF{float(p.h - frame.left), float(p.v - frame.top)};
  return TLinkDocView::MouseMoved(event, p);
}

bool TConcordDocView::FillDetailsAt(const PointF& at, TObj* details, TDictionary* results) {
  TConcordDoc* doc = GetConcordDoc();
  auto* verse = dynamic_cast<TSingleVerse*>(details);
  auto* text = doc != nullptr ? dynamic_cast<TVersion*>(doc->fSearchVersion) : nullptr;
  std::string reference;
  TVsGroupArray ranges;
  if (verse == nullptr || text == nullptr || !FindReferenceAtPoint(*doc, at, text, reference, ranges)) return false;
  std::string font;
  GetSystemFontName(font);
  bool nothingShown = false;
  FillInstantDetailsVerses(text, 0, 0, nothingShown, results, *verse, &ranges, font);
  return !nothingShown;
}

void TConcordDocView::UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg, TDictionary* results) {
  (void)params;
  (void)arg;
  // A point that holds no reference leaves the details as they are.
  FillDetailsAt(fLastPoint, details, results);
}
