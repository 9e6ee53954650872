// The tool window's picture drags and the contents browser's hover widening.

#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/window.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "platform/images/pictures.h"
#include "platform/windows/view.h"
#include "platform/windows/window.h"
#include "windows/tools/contents_browser.h"
#include "windows/tools/helps_main_doc.h"

bool THelpsMainDoc::MakeDragImage(TDragRef drag, int16_t kind, Point p) {
  if (kind != kToolPictureDragKind) return THelpsPaneDoc::MakeDragImage(drag, kind, p);
  fDragImage = TPictureDragImage{};
  TQuorvaView* view = GetView();
  TRender* render = view != nullptr ? view->GetRender() : nullptr;
  // The picture AddDragData read is drawn; tools keep no reason to read it
  // again for the image.
  const bool built = MakePictureDragImage(drag, fDragPictureNumber, render, fDragPicture, false, p,
                                          fTool != nullptr ? fTool->fDisplayList.get() : nullptr, &fDragImage);
  if (!built) WriteDebugLog("Tool window picture " + std::to_string(fDragPictureNumber) + " has no drag image");
  return built;
}

bool THelpsMainDoc::CanAutoSizeBrowser() {
  TQuorvaWindow* window = GetWindow();
  return fBrowser != nullptr && window != nullptr && window->IsEnabled();
}

void THelpsMainDoc::BrowserMouseMoved(bool flag, Point p) {
  if (fBrowser == nullptr || GetBoolSetting(kSettingSuppressAutosize) || !IsFrontDocument()) return;
  auto* browser = dynamic_cast<TBrowser*>(fBrowser.get());
  if (browser == nullptr) return;
  // The strip stands at the view's left edge, just above the content top.
  int16_t margin = 0;
  GetContentTopMargin(margin);
  Rect bounds{};
  if (TQuorvaView* view = GetView()) view->GetBounds(bounds);
  const Point inStrip{static_cast<int16_t>(p.v - (GetContentTop() + margin - 4)),
                      static_cast<int16_t>(p.h - bounds.left)};
  browser->AutoWiden(flag, inStrip);
}
