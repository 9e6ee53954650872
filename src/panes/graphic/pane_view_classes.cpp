#include "panes/graphic/pane_view_classes.h"

#include "app/core/registries.h"
#include "panes/alignment/alignment_pane.h"
#include "panes/alignment/alignment_view.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_view.h"
#include "panes/diagram/pane_diagram_viewer.h"
#include "panes/document/horiz_panes.h"
#include "panes/document/text_pane.h"
#include "panes/document/text_pane_view.h"
#include "panes/graphic/diagram_pane.h"
#include "panes/graphic/graphic_pane.h"
#include "panes/graphic/info_pane.h"
#include "panes/graphic/info_job.h"
#include "panes/graphic/info_pane_view.h"
#include "panes/graphic/info_worker_pane.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "panes/syntaxtree/syntax_tree_view.h"
#include "panes/tagparse/cross_highlight.h"
#include "platform/windows/model.h"

void InstallPaneViewClasses() {
  // Text, tool, notes, parallel and browser panes share the text pane view;
  // the syntax-tree, diagram, info and alignment panes draw their own.
  constexpr int32_t kFirstPaneKind = 1;
  constexpr int32_t kLastPaneKind = 12;
  for (int32_t kind = kFirstPaneKind; kind <= kLastPaneKind; ++kind) {
    const bool graphic = kind == 8 || kind == 9 || kind == 10 || kind == 12;
    RegisterViewClass(static_cast<int16_t>(kPaneViewKindBase + kind),
                      graphic ? ViewClassOf<TGraphicPaneView>() : ViewClassOf<TPaneView>());
  }
  RegisterViewClass(kPaneViewKindBase + kSyntaxTreePane, ViewClassOf<TSyntaxTreePaneView>());
  RegisterViewClass(kPaneViewKindBase + 9, ViewClassOf<TDiagramPaneView>());
  RegisterViewClass(kPaneViewKindBase + kInfoPane, ViewClassOf<TInfoPaneView>());
  RegisterViewClass(kPaneViewKindBase + kAlignmentPane, ViewClassOf<TAlignmentPaneView>());
}

TProtoPane* MakeGraphicPaneOfKind(TProtoPaneDoc* doc, int32_t kind) {
  switch (kind) {
    case kTextPane:
      return MakeTextPaneOfKind(doc, kind);
    case kHorizToolPane:
    case kHorizNotesPane:
      return MakeHorizPaneOfKind(doc, kind);
    case kDiagramPane:
      return new TDiagramPane(doc);
    case kInfoPane:
      return new TInfoPane(doc);
    case kAlignmentPane:
      return new TAlignmentPane(doc);
    case kSyntaxTreePane:
      return new TSyntaxTreePane(doc);
    default:
      return nullptr;
  }
}

namespace {

using TFindWordRects = decltype(TCrossGraphicHooks::findWordRects);
TFindWordRects gOtherWordRects = nullptr;

bool FindGraphicWordRects(TProtoPane* pane, int32_t word, const std::string& form, int32_t occurrence, int32_t verse,
                          std::vector<BWRect>& rects) {
  if (dynamic_cast<TDiagramPane*>(pane) != nullptr)
    return FindDiagramWordRects(pane, word, form, occurrence, verse, rects);
  return gOtherWordRects != nullptr && gOtherWordRects(pane, word, form, occurrence, verse, rects);
}

}  // namespace

void InstallGraphicPaneHooks() {
  InstallInfoPaneWorker();
  InstallInfoJob();
  InstallParagraphDiagramDrawing();
  if (gCrossGraphicHooks.findWordRects != &FindGraphicWordRects) {
    gOtherWordRects = gCrossGraphicHooks.findWordRects;
    gCrossGraphicHooks.findWordRects = &FindGraphicWordRects;
  }
}
