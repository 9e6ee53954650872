#include "panes/text/pane_hit_test.h"

#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/text/text_hit_test.h"
#include "platform/windows/view.h"
#include "text/user/text_group.h"

bool FindPaneAtPoint(TProtoPaneDoc* doc, bool widen, TProtoPane*& pane, const Point& point, TUserTextGrp*& text,
                     PointF& local) {
  pane = nullptr;
  text = nullptr;
  local = PointF{static_cast<float>(point.h), static_cast<float>(point.v)};
  if (doc == nullptr) return false;
  if (point.v <= doc->GetContentTop()) return false;
  TQuorvaView* docView = doc->GetView();
  TQuorvaView* content = doc->GetContentView();
  if (docView != nullptr && content != nullptr && content != docView) docView->ConvertPointFloatTo(content, local);
  TProtoPane* zoomed = doc->GetZoomedPane();
  for (int32_t n = 1; n <= doc->GetPaneCount(); ++n) {
    TProtoPane* candidate = doc->GetPane(n);
    if (candidate == nullptr || (zoomed != nullptr && candidate != zoomed)) continue;
    Rect r{};
    TQuorvaView* view = candidate->GetView();
    if (candidate->GetPaneText() != nullptr && view != nullptr) {
      // The view's own rectangle, carried into the content view's terms.
      view->GetLocalBounds(r);
      if (content != nullptr) view->ConvertRectTo(content, r);
    } else {
      candidate->GetPaneFrame(r);
    }
    if (widen) r.right = static_cast<int16_t>(r.right + kPaneHitWidening);
    if (local.h >= r.left && local.h < r.right && local.v >= r.top && local.v < r.bottom) {
      pane = candidate;
      break;
    }
  }
  if (pane == nullptr) return false;
  text = pane->GetPaneText();
  if (text != nullptr && text->RowCount() == 0) {
    pane = nullptr;
    text = nullptr;
    return false;
  }
  TQuorvaView* target = pane->GetView();
  if (text != nullptr && target != nullptr) {
    if (TQuorvaView* item = GetItemControl(target, kPaneTextItem)) target = item;
  }
  if (content != nullptr && target != nullptr && target != content) content->ConvertPointFloatTo(target, local);
  return true;
}

bool FindMarkedWord(TProtoPane* pane, int32_t& offset, int32_t& unit, const PointF& local, std::string& word,
                    BWRect* rect) {
  offset = unit = 0;
  word.clear();
  if (pane == nullptr) return false;
  return FindMarkedWordInText(pane->GetPaneText(), pane->fModule, offset, unit, local, word, rect);
}

bool FindMarkedWordAtPoint(TProtoPaneDoc* doc, int32_t& offset, int32_t& unit, const Point& point,
                           std::string& word, TProtoPane*& pane) {
  offset = unit = 0;
  word.clear();
  TUserTextGrp* text = nullptr;
  PointF local;
  if (!FindPaneAtPoint(doc, false, pane, point, text, local)) return false;
  const int32_t kind = pane->GetPaneKind();
  if (kind != kTextPane && kind != kParallelPane && kind != kHorizParallelPane && kind != kTextBrowserPane)
    return false;
  return FindMarkedWord(pane, offset, unit, local, word, nullptr) && !word.empty();
}

bool ShowsScriptureVerses(TDocument* doc) {
  if (doc == nullptr) return false;
  const int16_t kind = doc->GetDocKind();
  if (kind == kEntrySearchTab) return true;
  auto* paneDoc = dynamic_cast<TProtoPaneDoc*>(doc);
  return kind == kEntryTool && paneDoc != nullptr && paneDoc->ShowsVerseReference();
}
