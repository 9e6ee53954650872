#pragma once
// A toolkit window holding one document whose items become real controls;
// the document records what its controls report.

#include <QApplication>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/control_windows_qt.h"
#include "controls/target_control.h"
#include "framework/documents/framework_fixture.h"
#include "framework/target/scoped_qt_windows.h"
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
  void GetItemRect(int16_t item, Rect& r) override { r = Rect{static_cast<int16_t>(item * 10), 10, static_cast<int16_t>(item * 10 + 20), 90}; }
  int32_t GetPageSize(TControl*, bool) override { return fPage; }

  std::vector<int16_t> fHits;
  std::vector<QuorvaEvent> fHitEvents;
  std::vector<int16_t> fTracks;
  std::vector<QuorvaEvent> fTrackEvents;
  std::vector<int16_t> fStillDown;
  std::vector<int16_t> fCancelled;
  std::vector<int16_t> fCursorKeys;
  std::vector<std::u16string> fMenuEntries{u"One", u"Two", u"Three"};
  std::function<void(TMenu*)> fFillMore;
  int fInfoAsked = 0;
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
