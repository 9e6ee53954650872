#include "app/commands/full_screen.h"

#include <map>
#include <vector>

#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/window.h"
#include "platform/drawing/view_units.h"

TFullScreenHooks gFullScreenHooks;

namespace {

const TFullScreenHooks& FullScreenHooks() { return gFullScreenHooks; }

// A window the slide show enlarged: its frame before and its toolbar state.
struct TSlideShowRec {
  TWindow* window = nullptr;
  Rect frame;
  bool toolbarShown = false;
};

std::vector<TSlideShowRec>& FrameList() {
  static std::vector<TSlideShowRec> list;
  return list;
}

// The frame a window enlarged on its own had before.
std::map<TWindow*, Rect>& OwnFrames() {
  static std::map<TWindow*, Rect> frames;
  return frames;
}

bool InFrameList(TWindow* window) {
  for (const TSlideShowRec& rec : FrameList()) {
    if (rec.window == window) return true;
  }
  return false;
}

// The frame exactly as given: a full-screen frame may put the title bar
// above the screen, which the window's own placement would pull back.
void PlaceFrame(TWindow* window, const Rect& r) {
  window->SetSize(r.right - r.left, r.bottom - r.top, false, false);
  window->MoveOuterTo(r.left, r.top, false);
}

bool ToolbarShown(TWindow* window) {
  return FullScreenHooks().toolbarShown != nullptr && FullScreenHooks().toolbarShown(window);
}

void ShowToolbar(TWindow* window, bool shown) {
  if (FullScreenHooks().showToolbar != nullptr) FullScreenHooks().showToolbar(window, shown);
}

void ShowSideBars(TWindow* window, bool shown) {
  if (FullScreenHooks().showSideBars != nullptr) FullScreenHooks().showSideBars(window, shown);
}

void Enlarge(TDocument* document, TWindow* window, bool single) {
  Rect frame;
  window->GetFrame(frame);
  Rect client;
  window->GetScreenClientRect(client);
  const Rect local = FullScreenContentRect(document, single);
  // The document's content in screen coordinates: the client area's origin
  // plus the content's place in the window.
  Rect content;
  content.left = static_cast<int16_t>(client.left + local.left);
  content.top = static_cast<int16_t>(client.top + local.top);
  content.right = static_cast<int16_t>(client.left + local.right);
  content.bottom = static_cast<int16_t>(client.top + local.bottom);
  Rect work;
  GetScreenWorkArea(window->GetNativeWindow(), work);
  PlaceFrame(window, FrameFillingWorkArea(frame, content, work));
  window->ArrangeControls();
  Rect whole;
  GetModelBounds(document, whole);
  document->InvalRect(whole);
}

}  // namespace

Rect FullScreenContentRect(TDocument* document, bool single) {
  Rect r;
  GetModelBounds(document, r);
  if (document->IsProtoPaneDoc() && FullScreenHooks().firstPaneGroupRect != nullptr) {
    Rect group;
    if (FullScreenHooks().firstPaneGroupRect(document, group)) {
      if (!single) group.top = static_cast<int16_t>(group.top + 22);
      return group;
    }
  }
  switch (document->GetDocKind()) {
    case 2:
    case 9:
    case 15:
      if (FullScreenHooks().entryContentTop != nullptr) r.top = FullScreenHooks().entryContentTop(document);
      break;
    case 14: r.top = static_cast<int16_t>(r.top + 29); break;
    case 10:
    case 11:
    case 12:
    case 18:
      if (FullScreenHooks().pictureContentTop != nullptr) r.top = FullScreenHooks().pictureContentTop(document);
      if (document->GetDocKind() == 10) r.top = static_cast<int16_t>(r.top - 30);
      if (document->GetDocKind() == 18) r.top = static_cast<int16_t>(r.top - 46);
      break;
    default: break;
  }
  return r;
}

Rect FrameFillingWorkArea(const Rect& frame, const Rect& content, const Rect& workArea) {
  Rect r;
  r.left = static_cast<int16_t>(frame.left + (workArea.left - content.left));
  r.top = static_cast<int16_t>(frame.top + (workArea.top - content.top));
  r.right = static_cast<int16_t>(frame.right + (workArea.right - content.right));
  r.bottom = static_cast<int16_t>(frame.bottom + (workArea.bottom - content.bottom));
  return r;
}

void SetFullScreen(TDocument* document, bool on, bool first, bool single) {
  TWindow* window = document != nullptr ? document->GetWindow() : nullptr;
  if (window == nullptr) return;
  if (on) {
    if (first) {
      Rect frame;
      window->GetFrame(frame);
      if (single) {
        OwnFrames()[window] = frame;
      } else if (!InFrameList(window)) {
        const bool toolbar = ToolbarShown(window);
        FrameList().push_back({window, frame, toolbar});
        if (toolbar) ShowToolbar(window, false);
      }
    }
    if (!single) ShowSideBars(window, false);
    Enlarge(document, window, single);
  } else if (single) {
    auto own = OwnFrames().find(window);
    if (own != OwnFrames().end()) {
      PlaceFrame(window, own->second);
      OwnFrames().erase(own);
    }
  } else {
    TApplication* app = TheApplication();
    for (const TSlideShowRec& rec : FrameList()) {
      // A window closed while the show ran is not touched.
      if (app == nullptr || app->fWindows.IndexOf(rec.window) < 1) continue;
      PlaceFrame(rec.window, rec.frame);
      ShowSideBars(rec.window, true);
      if (rec.toolbarShown) ShowToolbar(rec.window, true);
    }
    FrameList().clear();
  }
  if (document->IsProtoPaneDoc() && FullScreenHooks().updateGoToBar != nullptr) {
    FullScreenHooks().updateGoToBar(document, on);
  }
}

int32_t EnlargedWindowCount() { return static_cast<int32_t>(FrameList().size()); }
