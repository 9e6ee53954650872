#include "panes/panetext/pane_text_factory.h"

#include <string>

#include "controls/control_factory.h"
#include "framework/documents/item_operations.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/panetext/pane_text.h"
#include "platform/windows/view.h"
#include "text/user/user_document.h"

TPaneText* NewPaneTextFor(TProtoPane* pane, int16_t& textKind) {
  const int32_t kind = pane != nullptr ? pane->GetPaneKind() : kTextPane;
  if (kind == kHorizToolPane) {
    textKind = kHorizToolTextKind;
    return new THorizHelpsText();
  }
  if (kind == kHorizNotesPane) {
    textKind = kHorizNotesTextKind;
    return new THorizNotesText();
  }
  TProtoPaneDoc* doc = pane != nullptr ? pane->GetDoc() : nullptr;
  textKind = doc != nullptr ? doc->GetDocKind() : 0;
  return new TPaneText();
}

void AttachPaneText(TProtoPane* pane) {
  if (pane == nullptr || pane->fPaneText != nullptr) return;
  int16_t textKind = 0;
  TPaneText* text = NewPaneTextFor(pane, textKind);
  pane->fPaneText = text;
  // The text item sets the text up in its own frame.
  if (TQuorvaView* view = pane->GetView())
    if (FindItemControl(view, kPaneTextItem) == nullptr) CreateItemControl(view, kPaneTextItem);
  text->AttachToPane(pane, textKind);
  UpdatePaneTextFont(pane);
}

TPaneText* MakePaneText(TProtoPane* pane) {
  if (pane == nullptr) return nullptr;
  int16_t textKind = 0;
  TPaneText* text = NewPaneTextFor(pane, textKind);
  TProtoPaneDoc* doc = pane->GetDoc();
  std::string font;
  int16_t size = 12;
  RGBColor color{};
  GetPaneFontInfo(pane, font, size, color);
  BWRect r{};
  if (TUserTextGrp* own = pane->GetPaneText()) own->GetBounds(r);
  text->Init(dynamic_cast<TUserDocument*>(doc), doc != nullptr ? doc->GetView() : nullptr, r, font, size, color,
             IsPaneRightToLeft(pane));
  text->AttachToPane(pane, textKind);
  return text;
}
