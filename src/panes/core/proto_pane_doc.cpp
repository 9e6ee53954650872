#include "panes/core/proto_pane_doc.h"

#include <algorithm>
#include <cmath>

#include "foundation/text_sizes_colours.h"
#include "framework/records/hyper_pict.h"
#include "modules/tools/helps_version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/notes/notes_pane_links.h"
#include "panes/panetext/pane_highlight_routines.h"
#include "panes/panetext/text_pictures.h"
#include "platform/drawing/render.h"
#include "platform/windows/view.h"
#include "settings/records/pane_display_rec.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

TProtoPaneDoc::TProtoPaneDoc(TQuorvaModel* owner, int16_t kind, const std::string& fontName, int16_t fontSize,
                             uint8_t fieldOption, bool quiet)
    : TEntryDoc(owner, kind, fontName, fontSize, fieldOption, quiet) {}

TProtoPaneDoc::~TProtoPaneDoc() {
  delete fAuxObject;
  fAuxObject = nullptr;
  // The panes are the document's sub-models: freed here, last first, while
  // the document is still whole.
  while (GetPaneCount() > 0) {
    TProtoPane* pane = GetPane(GetPaneCount());
    DeleteSubModel(GetPaneCount());
    delete pane;
  }
  fCurrentPane = nullptr;
}

int16_t TProtoPaneDoc::GetTileWeight() {
  int32_t count = GetPaneCount();
  if (fSplitIndex <= 0) return static_cast<int16_t>(count);
  if ((count + 1) / 2 < fSplitIndex) return static_cast<int16_t>(fSplitIndex - 1);
  return static_cast<int16_t>(count - fSplitIndex + 1);
}

int32_t TProtoPaneDoc::GetPaneCount() const { return GetSubModelCount(this); }

TProtoPane* TProtoPaneDoc::GetPane(int32_t n) const { return dynamic_cast<TProtoPane*>(GetSubModel(this, n)); }

int32_t TProtoPaneDoc::GetPaneIndex(const TProtoPane* pane) const {
  int32_t position = 0;
  if (pane == nullptr || !FindSubModel(this, pane, position)) return 0;
  return position;
}

int32_t TProtoPaneDoc::GetFirstGroupCount() const {
  return fSplitIndex > 0 ? fSplitIndex - 1 : GetPaneCount();
}

void TProtoPaneDoc::NormaliseGroupShares(int32_t first, int32_t last) {
  double sum = 0;
  for (int32_t n = first; n <= last; ++n)
    if (TProtoPane* pane = GetPane(n)) sum += fStackedPanes ? pane->fHeightShare : pane->fWidthShare;
  if (sum <= 0) return;
  for (int32_t n = first; n <= last; ++n) {
    TProtoPane* pane = GetPane(n);
    if (pane == nullptr) continue;
    if (fStackedPanes)
      pane->fHeightShare /= sum;
    else
      pane->fWidthShare /= sum;
  }
}

void TProtoPaneDoc::PlaceGroup(int32_t first, int32_t last, bool split) {
  double position = 0;
  for (int32_t n = first; n <= last; ++n)
    if (TProtoPane* pane = GetPane(n)) pane->PlacePane(position, n == last, split);
}

void TProtoPaneDoc::ArrangePanes() {
  int32_t count = GetPaneCount();
  if (count == 0) return;
  if (fStackedPanes || fSplitIndex <= 0) {
    NormaliseGroupShares(1, count);
    PlaceGroup(1, count, false);
  } else {
    NormaliseGroupShares(1, fSplitIndex - 1);
    PlaceGroup(1, fSplitIndex - 1, true);
    NormaliseGroupShares(fSplitIndex, count);
    PlaceGroup(fSplitIndex, count, true);
  }
  for (int32_t n = 1; n <= count; ++n)
    if (TProtoPane* pane = GetPane(n))
      if (TQuorvaView* view = pane->GetView()) view->ArrangeControls();
}

int16_t TProtoPaneDoc::GetBottomBarHeight() {
  int16_t kind = GetDocKind();
  if (kind == kEntryTool || kind == kEntryUserModule) return 28;
  if (kind == kEntryParallel) return 0;
  return HasTextPanes() ? 28 : 0;
}

void TProtoPaneDoc::UpdateSecondGroupTop() {
  Rect bounds{};
  if (TQuorvaView* view = GetView()) view->GetBounds(bounds);
  int32_t top = GetContentTop() + 26;
  int32_t bottom = bounds.bottom - GetBottomBarHeight();
  fSecondGroupTop = static_cast<int16_t>(top + std::lround(fSplitRatio * (bottom - top)));
}

bool TProtoPaneDoc::SelectionHasHilite() { return ::SelectionHasHilite(this); }

// ---- pictures inside tool and notes texts ----
// The text engine asks the pane document for a picture's box while it lays a
// line out, and to draw it while it draws the line.

namespace {

// The row text of the group that holds the element.
TText* RowTextHoldingPicture(TUserTextGrp* group, const THyperPictRec* element) {
  if (group == nullptr || element == nullptr) return nullptr;
  for (int32_t n = 1; n <= group->RowCount(); ++n) {
    TMultiText* row = group->Row(n);
    if (row == nullptr) continue;
    for (int32_t column = 1; column <= row->fTextCount; ++column) {
      TText* text = row->Text(column);
      const THyperPictArray* pictures = text != nullptr ? text->fHyperPicts.get() : nullptr;
      if (pictures == nullptr) continue;
      for (int32_t k = 1; k <= pictures->Count(); ++k)
        if (pictures->GetRec(k) == element) return text;
    }
  }
  return nullptr;
}

struct TPanePictureBox {
  TProtoPane* pane = nullptr;
  TText* text = nullptr;
  THelpsVersion* tool = nullptr;  // nil for a notes pane
  bool lineSize = false;
  bool noCount = false;
  int32_t width = 0;
  int32_t height = 0;
  int16_t sizeCode = 0;
};

// The box of a picture element of a tool or notes pane's text; false for
// texts of other panes. Line-size pictures take the text size of the pane
// that shows them (ownPaneSize) or of the current pane.
bool FindPanePictureBox(TProtoPaneDoc* doc, TUserText* owner, THyperPictRec* element, TPanePictureBox& box,
                        bool ownPaneSize) {
  auto* group = dynamic_cast<TUserTextGrp*>(owner);
  box.pane = FindPaneOfText(doc, group);
  if (box.pane == nullptr || element == nullptr) return false;
  box.text = RowTextHoldingPicture(group, element);
  // A picture never grows past the frame of the text it stands in.
  if (box.text != nullptr) element->maxWidth = std::max(0.0f, box.text->fDestRect.right - box.text->fDestRect.left);
  if (box.pane->GetPaneKind() == kHorizNotesPane) {
    if (box.text == nullptr) return false;
    GetNotePictureInfo(group, box.text, *element, box.width, box.height, box.sizeCode, box.pane->GetDisplayRec());
    return true;
  }
  box.tool = dynamic_cast<THelpsVersion*>(box.pane->fModule);
  // Line-size pictures follow the text size of the pane the user works in.
  int32_t fontSize = 12;
  if (TProtoPane* sized = ownPaneSize ? box.pane : doc->GetCurrentPane())
    GetFontSizeForStep(sized->GetTextSize(), fontSize);
  box.sizeCode = GetPaneLinkDisplay(box.pane);
  GetToolPictureBox(box.tool, *element, static_cast<int16_t>(fontSize), box.lineSize, box.noCount, box.width,
                    box.height, box.sizeCode);
  return true;
}

int16_t PictureExtent16(int32_t value) { return static_cast<int16_t>(std::clamp(value, 0, 32767)); }
int16_t PictureCoord16(int32_t value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

}  // namespace

void TProtoPaneDoc::GetHyperlinkInfo(TUserText* text, TObj* element, bool& lineSize, bool& noCount,
                                     int16_t& sizeCode, int16_t& height, int16_t& width, TObj*& reference) {
  GetPanePictureInfo(text, element, lineSize, noCount, sizeCode, height, width, reference, false);
}

void TProtoPaneDoc::GetHyperlinkTarget(TUserText* text, TObj* element, int32_t penH, int32_t penV,
                                       int16_t& drawnWidth, int32_t lineEnds) {
  DrawPanePicture(text, element, penH, penV, drawnWidth, lineEnds, false);
}

void TProtoPaneDoc::GetPanePictureInfo(TUserText* text, TObj* element, bool& lineSize, bool& noCount,
                                       int16_t& sizeCode, int16_t& height, int16_t& width, TObj*& reference,
                                       bool ownPaneSize) {
  TPanePictureBox box;
  if (!FindPanePictureBox(this, text, dynamic_cast<THyperPictRec*>(element), box, ownPaneSize)) {
    TEntryDoc::GetHyperlinkInfo(text, element, lineSize, noCount, sizeCode, height, width, reference);
    return;
  }
  reference = nullptr;
  lineSize = box.lineSize;
  noCount = box.noCount;
  sizeCode = box.sizeCode;
  width = PictureExtent16(box.width);
  height = PictureExtent16(box.height);
}

void TProtoPaneDoc::DrawPanePicture(TUserText* text, TObj* element, int32_t penH, int32_t penV,
                                    int16_t& drawnWidth, int32_t lineEnds, bool ownPaneSize) {
  auto* picture = dynamic_cast<THyperPictRec*>(element);
  TPanePictureBox box;
  if (!FindPanePictureBox(this, text, picture, box, ownPaneSize)) {
    TEntryDoc::GetHyperlinkTarget(text, element, penH, penV, drawnWidth, lineEnds);
    return;
  }
  drawnWidth = PictureExtent16(box.width);
  TRender* render = box.text != nullptr ? box.text->fRender : nullptr;
  if (render == nullptr || box.width < 1 || box.height < 1) return;
  render->SaveState();
  render->ClipRectF(box.text->fDestRect);
  if (box.pane->GetPaneKind() == kHorizNotesPane) {
    Rect r;
    r.left = PictureCoord16(penH);
    r.bottom = PictureCoord16(penV);
    r.right = PictureCoord16(penH + box.width);
    r.top = PictureCoord16(penV - box.height);
    if (picture->thePicture != nullptr) DrawPictureInText(*render, box.sizeCode, picture->thePicture, false, false, false, r);
  } else {
    render->MoveTo(static_cast<float>(penH), static_cast<float>(penV));
    DrawToolPictureAtPen(box.tool, *render, *picture, false, box.lineSize, box.noCount, box.width, box.height,
                         box.sizeCode);
  }
  render->RestoreState();
}
