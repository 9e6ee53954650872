// The document position and the panes that follow it, moving between panes
// and the text size of the panes.

#include <cmath>
#include <string>

#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/target/proto_pane_application.h"
#include "platform/services/alert_utils.h"
#include "platform/windows/cursors.h"
#include "settings/records/pane_display_rec.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_commands.h"
#include "panes/document/pane_layout.h"
#include "platform/drawing/render.h"
#include "text/layout/text_object.h"
#include "text/user/key_typing.h"
#include "text/user/text_group.h"

namespace {

constexpr int32_t kLongPrintUnits = 200;
constexpr int32_t kLongCopyUnits = 1000;

}  // namespace

void TProtoPaneDoc::ScrollToPosition(int32_t position, bool scroll, bool fromText, bool following, bool update) {
  if (fMovingPanes && fromText) return;
  TEntryDoc::ScrollToPosition(position, scroll, fromText, following, update);
  fCurrentVerse = position;
  int32_t units = 0;
  GetRefCount(units);
  TProtoPane* current = fCurrentPane;
  TUserTextGrp* text = current != nullptr ? current->GetPaneText() : nullptr;
  if (text != nullptr && (fromText || text->fScrollMaximum == 0)) {
    if (!IsHorizPane(current)) text->fVerseCount = units;
    text->SetupScrollBar();
  }
  // A modified scroll click moves all panes only when asked; otherwise a
  // zoomed pane moves alone.
  bool syncAll = fScrollClickModified ? (fromText || scroll) : GetZoomedPane() == nullptr;
  TRender* render = GetRender();
  if (render != nullptr) render->LockDrawing(true);
  if (current != nullptr) {
    const bool wasMoving = fMovingPanes;
    fMovingPanes = true;
    if (syncAll && (current->fFollowsPosition || fromText)) {
      SyncPanesToVerse(this, position, units, false, fromText, scroll);
    } else {
      bool textPane = !IsHorizPane(current) && !IsGraphicPane(current);
      if (scroll || (textPane && current->fMoveRequested && HasTextPanes())) {
        current->UpdatePosition(fromText, scroll, true, position, units, 0);
        current->ScrollToUnit(position, true, false, true, fromText);
      }
    }
    fMovingPanes = wasMoving;
    current->fMoveRequested = false;
  }
  if (render != nullptr) render->LockDrawing(false);
  text = current != nullptr ? current->GetPaneText() : nullptr;
  if (fromText && text != nullptr && IsFrontDocument() && IsScrollText(this, text) && GetView() != nullptr)
    ShowItem(GetView(), kScrollTextBarItem, true);
  NotePositionToRecord(this);
  // The floating highlight buttons belong to the old selection.
  DisablePaneButtons();
}

bool TopUnitMostlyHidden(float hiddenAbove, float lineHeight, int32_t spacing) {
  float extra = spacing > 0 ? (1.0f - 1.0f / (static_cast<float>(spacing) / 100.0f + 1.0f)) * lineHeight : 0.0f;
  return hiddenAbove > std::lround(0.4f * lineHeight) + std::lround(extra);
}

int32_t PaneTextTrackedUnit(TUserTextGrp* text) {
  if (text == nullptr) return 0;
  int32_t unit = text->GetTopVerse();
  int32_t line = 0;
  if (text->RowCount() == 0 || !text->LineOfElement(unit, line)) return unit;
  const float lineTop = text->RowTop(1) + static_cast<float>(text->LineTop(line));
  float lineHeight = static_cast<float>(text->LineTop(line + 1) - text->LineTop(line));
  if (lineHeight <= 0) lineHeight = static_cast<float>(text->fFontSize);
  TText* first = text->Row(1)->Text(1);
  const int32_t spacing = first != nullptr ? first->fLineSpacing : 0;
  return TopUnitMostlyHidden(text->fBounds.top - lineTop, lineHeight, spacing) ? unit + 1 : unit;
}

TGraphicPaneScrollBarHook gGraphicPaneScrollBarHook = nullptr;

void TProtoPaneDoc::DoItemTrack(int16_t item, const QuorvaEvent& event) {
  if (item != kScrollTextBarItem) return TEntryDoc::DoItemTrack(item, event);
  if (gUserActivityHook != nullptr) gUserActivityHook();
  // A graphic pane has no pane text: it scrolls itself unit by unit.
  int32_t follow = 0;
  if (fCurrentPane != nullptr && gGraphicPaneScrollBarHook != nullptr &&
      gGraphicPaneScrollBarHook(fCurrentPane, event, follow)) {
    if (follow != 0) ScrollToPosition(follow, false, false, true, false);
    return;
  }
  TEntryDoc::DoItemTrack(item, event);
  TUserTextGrp* text = fCurrentPane != nullptr ? fCurrentPane->GetPaneText() : nullptr;
  const int32_t unit = text != nullptr ? PaneTextTrackedUnit(text) : fCurrentVerse;
  if (unit == fTrackedPosition) return;
  fTrackedPosition = unit;
  if (TApplication* application = TheApplication()) application->ForceInstantDetailsUpdate();
  ScrollToPosition(unit, false, false, false, false);
  // A dragged thumb keeps its own place until it is let go.
  if (event.message != 1 && fScrollText != nullptr) fScrollText->SyncScrollBar(unit);
}

void TProtoPaneDoc::SelectNextPane(bool backward, bool toText) {
  if (fCurrentPane == nullptr) return;
  if (toText) {
    TUserTextGrp* text = fCurrentPane->GetPaneText();
    if (text != nullptr && static_cast<TUserText*>(text) != fMainText) {
      // The caret goes to the top of the pane, on the side its lines start.
      PointF p{text->IsRightToLeft() ? text->fBounds.right - 1 : text->fBounds.left + 1, text->fBounds.top + 1};
      int32_t position = 0;
      text->SetSelectionAtPoint(p, false, position);
      text->MirrorSelection();
    }
    ActivatePaneUnfocused(fCurrentPane, true);
    return;
  }
  int32_t count = GetPaneCount();
  int32_t index = GetPaneIndex(fCurrentPane);
  int32_t next = backward ? (index <= 1 ? count : index - 1) : (index >= count ? 1 : index + 1);
  TProtoPane* pane = GetPane(next);
  bool wasActive = fCurrentPane->GetPaneText() != nullptr &&
                   static_cast<TUserText*>(fCurrentPane->GetPaneText()) == fMainText;
  ActivatePaneUnfocused(pane, wasActive);
}

void TProtoPaneDoc::DoZoom(bool smaller, bool alternate) {
  if (!alternate && fCurrentPane != nullptr) {
    fCurrentPane->StepSize(smaller);
    return;
  }
  for (int32_t n = 1; n <= GetPaneCount(); ++n)
    if (TProtoPane* pane = GetPane(n)) pane->StepSize(smaller);
}

bool TProtoPaneDoc::CheckOutputSizeOK(bool forPrinting, bool selectionOnly, int32_t& count, bool skipCheck,
                                      bool flag) {
  if (skipCheck) return true;
  int16_t kind = GetDocKind();
  if (kind != kEntrySearchTab && kind != kEntryReference && kind != kEntryTool && kind != kEntryVerseList)
    return true;
  TUserTextGrp* text = fCurrentPane != nullptr ? fCurrentPane->GetPaneText() : nullptr;
  if (selectionOnly && text != nullptr)
    count = text->fSelEndVerse - text->fSelStartVerse + 1;
  else if (fRangeStart >= 1 && fRangeEnd >= 1)
    count = fRangeEnd - fRangeStart + 1;
  else
    GetRefCount(count);
  if (forPrinting) {
    if (count < kLongPrintUnits) return true;
    int16_t code = kind == kEntryTool ? (selectionOnly ? 6 : 3) : (selectionOnly ? 5 : 2);
    TProtoPaneApplication* application = GetPaneApplication();
    return application != nullptr &&
           application->ShowPrintSaveSheet(this, code, flag, selectionOnly, forPrinting, count, std::to_string(count));
  }
  if (count <= kLongCopyUnits) return true;
  if (IsShiftKeyDown() && IsWindowsKeyDown()) return true;
  if (fCurrentPane != nullptr && fCurrentPane->GetDisplayRec() != nullptr &&
      fCurrentPane->GetDisplayRec()->versedisplay == 6)
    return true;
  ShowListAlert(400, 118, u"1000");
  return false;
}

void TProtoPaneDoc::DoPageKey(int16_t key, const QuorvaEvent& event) {
  if (fCurrentPane == nullptr) return TEntryDoc::DoPageKey(key, event);
  int32_t before = fCurrentPane->GetCurrentIndex();
  TEntryDoc::DoPageKey(key, event);
  if (fCurrentPane == nullptr) return;
  int32_t after = fCurrentPane->GetCurrentIndex();
  if (after != before) ScrollToPosition(after, key == kHomeKey || key == kEndKey, false, false, false);
}

TUserText* TProtoPaneDoc::GetUserTextForItem(int16_t item) {
  if (item != kPaneTextItem) return TEntryDoc::GetUserTextForItem(item);
  if (fCurrentPane == nullptr) return fMainText;
  return fCurrentPane->GetPaneText();
}

void TProtoPaneDoc::FocusControl(TControl* control, int16_t reason) {
  if (control != nullptr && GetPaneCount() >= 2) {
    for (int32_t n = 1; n <= GetPaneCount(); ++n) {
      TProtoPane* pane = GetPane(n);
      if (pane == nullptr || pane == fCurrentPane || pane->GetView() == nullptr) continue;
      if (FindItemControl(pane->GetView(), kPaneTextItem) == control) {
        SetCurrentPane(pane);
        break;
      }
    }
  }
  TEntryDoc::FocusControl(control, reason);
}

bool TProtoPaneDoc::GetFocusControl(TControl*& control) {
  control = nullptr;
  if (fFocusItem < 1) return false;
  if (fFocusItem != kPaneTextItem) return TEntryDoc::GetFocusControl(control);
  if (fCurrentPane == nullptr || fCurrentPane->GetView() == nullptr) return false;
  control = FindItemControl(fCurrentPane->GetView(), kPaneTextItem);
  return control != nullptr;
}

void TProtoPaneDoc::GetFindReplaceSupport(bool& canFind, bool& canReplace) {
  canFind = fCurrentPane != nullptr && fCurrentPane->GetPaneText() != nullptr;
  canReplace = false;
}
