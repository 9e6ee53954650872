#pragma once
// A toolkit window holding one document whose items become real controls;
// the document records what its controls report.

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/control_windows_qt.h"
#include "controls/target_control.h"
#include "framework/documents/framework_fixture.h"
#include "framework/target/scoped_qt_windows.h"
#include "foundation/text_sizes_colours.h"
#include "platform/drawing/bitmap_render.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/view_units.h"
#include "platform/data/dialog_items.h"
#include "platform/menus/menus.h"

class TControlsDoc : public TKindDoc {
 public:
  using TKindDoc::TKindDoc;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override {
    fHits.push_back(item);
    fHitEvents.push_back(event);
  }
  void DoItemTrack(int16_t item, const QuorvaEvent& event) override {
    fTracks.push_back(item);
    fTrackEvents.push_back(event);
  }
  void ItemStillDown(int16_t item) override { fStillDown.push_back(item); }
  void DoCursorKey(int16_t key, bool, bool) override { fCursorKeys.push_back(key); }
  void ItemMenuCancelled(int16_t item) override { fCancelled.push_back(item); }
  void FillItemMenu(int16_t item, TMenu* menu) override {
    for (const std::u16string& e : fMenuEntries) AppendMenuItem(menu, e);
    if (fFillMore) fFillMore(menu);
  }
  TControlItemInfo* GetItemInfo(int16_t item) override {
    ++fInfoAsked;
    if (item < fFirstInfoItem) return nullptr;
    auto* info = new TStaticTextItemInfo();
    info->fStaticText = "Item";
    return info;
  }
  void GetItemRect(int16_t item, Rect& r) override {
    r = fNoItemRects ? Rect{} : Rect{static_cast<int16_t>(item * 10), 10, static_cast<int16_t>(item * 10 + 20), 90};
  }
  int32_t GetPageSize(TControl*, bool) override { return fPage; }
  void AfterFieldTyping() override { fTyping.push_back("field"); }
  void AfterKeyTyped(char16_t ch) override { fTyping.push_back("key " + std::to_string(ch)); }
  void TextChanged(bool byTyping) override { fTyping.push_back(byTyping ? "changed" : "set"); }
  void InvalRect(const Rect& r) override {
    fRedrawn.push_back(r);
    TKindDoc::InvalRect(r);
  }
  // Records the drag asked for and refuses it, so no toolkit drag runs.
  int16_t AddDragData(TDragRef, int16_t kind) override {
    fDragKinds.push_back(kind);
    return -1;
  }
  // Puts another main view in place (and hands back the one it replaces).
  TQuorvaView* SwapMainView(TQuorvaView* view) {
    std::swap(fView, view);
    return view;
  }

  std::vector<int16_t> fHits;
  std::vector<QuorvaEvent> fHitEvents;
  std::vector<int16_t> fTracks;
  std::vector<QuorvaEvent> fTrackEvents;
  std::vector<int16_t> fStillDown;
  std::vector<int16_t> fCancelled;
  std::vector<int16_t> fCursorKeys;
  std::vector<std::u16string> fMenuEntries{u"One", u"Two", u"Three"};
  std::function<void(TMenu*)> fFillMore;
  std::vector<std::string> fTyping;
  std::vector<Rect> fRedrawn;
  std::vector<int16_t> fDragKinds;
  int fInfoAsked = 0;
  bool fNoItemRects = false;  // the model gives every item an empty rectangle
  int16_t fFirstInfoItem = 1;
  int32_t fPage = 0;
};

class TKeyWindow : public TRecordingWindow {
 public:
  void DoKeyDown(const QuorvaEvent& event) override { fKeys.push_back(event.character); }
  std::vector<uint8_t> fKeys;
};

class ControlsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    fQt = std::make_unique<ScopedQtWindows>();
    InstallControlWindows();
    fWindow = new TKeyWindow();
    fWindow->ShowWindow(true);
    fDoc = new TControlsDoc(fWindow->GetRootModel(), 1);
    EXPECT_TRUE(fWindow->AddDocument(fDoc));
  }
  void TearDown() override {
    FrameworkTest::TearDown();
    RemoveControlWindows();
    fQt.reset();
  }
  TQuorvaView* View() { return fDoc->GetView(); }
  // The control's widget, shown inside its shown window.
  QWidget* ShownWidget(TTargetControl* control) {
    control->Show();
    QWidget* w = ControlWidget(control);
    if (w != nullptr) {
      w->window()->show();
      w->window()->activateWindow();
    }
    return w;
  }

  std::unique_ptr<ScopedQtWindows> fQt;
  TKeyWindow* fWindow = nullptr;
  TControlsDoc* fDoc = nullptr;
};

// A control that draws into a picture of its own size (one pixel a unit)
// instead of its window.
template <class Control>
class TPictureDrawn : public Control {
 public:
  using Control::Control;
  // Draws the control and answers what it drew.
  QImage DrawToPicture() {
    int32_t step = 0;
    CreateGraphicsFactories(step);
    const int32_t savedScale = gLastScaleFactor;
    gLastScaleFactor = 96;
    auto* render = new TBitMapRender();  // the control frees it
    Rect local;
    this->GetLocalBounds(local);
    bool failed = true;
    render->Setup(nullptr, local, failed);
    this->SetOwnRender(render);
    bool drawn = false;
    this->Draw(drawn);
    QImage picture(render->LockPixels(), render->PixelWidth(), render->PixelHeight(), render->GetStride(),
                   QImage::Format_ARGB32_Premultiplied);
    gLastScaleFactor = savedScale;
    return failed ? QImage() : picture.copy();
  }
};

// Whether a pixel has a theme colour (kind, variant), give or take rounding.
inline bool HasThemeColor(const QImage& picture, int x, int y, int32_t kind, bool variant) {
  RGBColor want{};
  GetThemeBkgrColor(kind, variant, want);
  const QRgb p = picture.pixel(x, y);
  return qAlpha(p) == 255 && std::abs(qRed(p) - (want.red >> 8)) <= 2 &&
         std::abs(qGreen(p) - (want.green >> 8)) <= 2 && std::abs(qBlue(p) - (want.blue >> 8)) <= 2;
}

