#include "app/core/instant_details.h"

#include "app/core/app_core.h"
#include "app/my_prog.h"
#include "documents/views/document_view.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/threads.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/target/application_timers.h"
#include "platform/windows/cursors.h"
#include "platform/windows/view.h"
#include "settings/files/general_settings.h"

TDetailsHooks gDetailsHooks;

namespace {

bool IsGraphicPane(int16_t kind) {
  return kind == kSyntaxTreePaneKind || kind == kDiagramPaneKind || kind == kInfoPaneKind ||
         kind == kAlignmentPaneKind;
}

void ClearCross() {
  if (gDetailsHooks.managerExists != nullptr && gDetailsHooks.managerExists() &&
      gDetailsHooks.clearAllCrossHighlights != nullptr) {
    gDetailsHooks.clearAllCrossHighlights();
  }
}

TWindow* WindowOf(TDocument* document) {
  return document != nullptr ? dynamic_cast<TWindow*>(document->GetWindow()) : nullptr;
}

}  // namespace

bool PencilAllowedOnLine(const std::vector<TRowVerse>& row, size_t index,
                         const std::function<bool(int32_t verse)>& noteWithholds) {
  if (index >= row.size()) return false;
  const int32_t line = row[index].startLine;
  if (noteWithholds(row[index].verse)) return false;
  for (size_t i = index + 1; i < row.size() && row[i].startLine == line; ++i) {
    if (noteWithholds(row[i].verse)) return false;
  }
  for (size_t i = index; i-- > 0 && row[i].startLine == line;) {
    if (noteWithholds(row[i].verse)) return false;
  }
  return true;
}

TPencilMove MovePencil(int32_t pencilVerse, int32_t verse, bool widened) {
  TPencilMove move;
  if (verse != pencilVerse) {
    move.restartTimer = true;
    move.opacity = 0.0f;
    ++move.redraws;
  }
  if (widened) {
    move.opacity = 1.0f;
    ++move.redraws;
  }
  return move;
}

bool UpdateInstantDetailsFor(TDocument* document, TDocument* target, const QuorvaEvent& event, Point p) {
  TProtoProg* app = TheProtoProg();
  if (app != nullptr) app->fForceDetailsRefresh = false;
  if (document == nullptr) return false;
  const int16_t kind = document->GetDocKind();
  if ((kind == 6 || kind == 17) && gDetailsHooks.toolAutoSize != nullptr && !GetBoolSetting(kSettingSuppressAutosize) &&
      gDetailsHooks.toolCanAutoSize != nullptr && gDetailsHooks.toolCanAutoSize(document)) {
    gDetailsHooks.toolAutoSize(document, p);
  }
  TWindow* window = WindowOf(document);
  bool result = false;
  if (window != nullptr && window->IsWorkspace() && gDetailsHooks.updateTarget != nullptr) {
    const bool given = target != nullptr;
    if (!given && gDetailsHooks.workspaceTarget != nullptr) target = gDetailsHooks.workspaceTarget(window);
    bool workspaceUpdated = false;
    if (target != nullptr) gDetailsHooks.updateTarget(document, target, event, given, p, workspaceUpdated, result);
    TDocument* floating = gDetailsHooks.floatingTarget != nullptr ? gDetailsHooks.floatingTarget() : nullptr;
    if (floating != nullptr) {
      bool floatingUpdated = false, floatingShown = false;
      gDetailsHooks.updateTarget(document, floating, event, workspaceUpdated, p, floatingUpdated, floatingShown);
      if (!result) result = floatingShown;
    }
  }
  if (gDetailsHooks.hilitePaletteShift != nullptr) gDetailsHooks.hilitePaletteShift(event.shift);
  return result;
}

void UpdateCrossHighlightFor(TDocument* document, Point p) {
  const TDetailsHooks& h = gDetailsHooks;
  if (document == nullptr || h.hasTextPanes == nullptr || h.paneAtPoint == nullptr) return;
  const bool noSource = GetBoolSetting(kSettingSuppressSourceHiliting);
  const bool noCross = GetBoolSetting(kSettingSuppressCrossHiliting);
  bool stopped = true;
  TPaneAtPoint pane;
  if (h.hasTextPanes(document) && !(noSource && noCross) && h.paneAtPoint(document, p, false, pane) &&
      h.hasTextPanes(document) && (!noSource || pane.paneCount > 1)) {
    if (IsGraphicPane(pane.kind)) {
      // Graphic panes highlight without a clear; the info pane does neither.
      if (pane.kind != kInfoPaneKind && h.crossHighlightGraphicPane != nullptr) {
        h.crossHighlightGraphicPane(document, pane, p);
      }
      return;
    }
    if (pane.kind != kHorizontalToolPaneKind && pane.kind != kHorizontalNotesPaneKind && pane.tagged &&
        pane.containsPoint && pane.verse > 0 && h.crossHighlightWord != nullptr) {
      h.crossHighlightWord(document, pane, p);
      stopped = false;
    }
  }
  if (stopped) ClearCross();
}

bool UpdateAddNotePencilFor(TDocument* document, Point p) {
  const TDetailsHooks& h = gDetailsHooks;
  if (document == nullptr) return false;
  const int16_t kind = document->GetDocKind();
  bool shown = false;
  if (!GetBoolSetting(kSettingHideAddNotePencil) && (kind == 1 || kind == 6) && h.paneAtPoint != nullptr) {
    TPaneAtPoint pane;
    bool widened = false;
    bool found = h.paneAtPoint(document, p, false, pane);
    if (!found) found = widened = h.paneAtPoint(document, p, true, pane);
    if (found && pane.kind != kHorizontalNotesPaneKind && !IsGraphicPane(pane.kind) && pane.verse > 0 &&
        pane.hasModule && h.noteWithholdsPencil != nullptr && h.setPencil != nullptr) {
      auto withholds = [&](int32_t verse) { return h.noteWithholdsPencil(document, pane, verse); };
      std::vector<TRowVerse> row = pane.row;
      size_t index = pane.rowIndex;
      if (row.empty()) {
        row.push_back(TRowVerse{pane.verse, 0});
        index = 0;
      }
      shown = PencilAllowedOnLine(row, index, withholds);
      if (shown) {
        const TPencilMove move = MovePencil(pane.pencilVerse, pane.verse, widened);
        if (move.restartTimer && h.restartPencilTimer != nullptr) h.restartPencilTimer(document);
        h.setPencil(document, pane, pane.verse, move.opacity);
        for (int i = 0; i < move.redraws && h.redrawPanes != nullptr; ++i) h.redrawPanes(document);
      }
    }
  }
  if (!shown && h.clearPencils != nullptr) h.clearPencils(document);
  return shown;
}

void TMyProg::RefreshInstantDetails() {
  if (gDetailsHooks.refreshFrontDetails != nullptr) gDetailsHooks.refreshFrontDetails();
  ClearCross();
  SetCursorByID(0);
}

void TMyProg::ForceInstantDetailsUpdate() {
  if (gDetailsHooks.managerExists != nullptr && gDetailsHooks.managerExists() &&
      gDetailsHooks.setForceUpdate != nullptr) {
    gDetailsHooks.setForceUpdate();
  }
}

void TMyProg::ClearCrossHighlights() { ClearCross(); }

void TMyProg::ClearCrossHighlightsOnMainThread() {
  // Another thread leaves them for the next call on the main thread.
  if (IsMainThread()) ClearCross();
}

void InstallDocumentViewHooks() {
  gDocumentViewHooks.noteUserActivity = &CountUsageMinute;
  gDocumentViewHooks.updateInstantDetails = [](TDocument* document, const QuorvaEvent& event, Point p) {
    return UpdateInstantDetailsFor(document, nullptr, event, p);
  };
  gDocumentViewHooks.updateCrossHighlight = [](TDocument* document, Point p) {
    UpdateCrossHighlightFor(document, p);
    return true;
  };
  gDocumentViewHooks.updateAddNotePencil = &UpdateAddNotePencilFor;
  gDocumentViewHooks.startFade = [](int16_t fade, int16_t mode) {
    if (TProtoProg* app = TheProtoProg()) app->StartFadeDirection(fade, mode);
  };
  gDocumentViewHooks.inSlideShow = [] { return gSlideShowRunning; };
}
