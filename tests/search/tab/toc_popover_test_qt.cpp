// The table-of-contents popover on screen: a pop-up window opened for a
// search tab, driven by mouse events sent to it: its rows, where it opens,
// presses that move away, the press timer, and the tab's move to a hit.

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../panes/core/pane_test_support.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "modules/text/ref_list.h"
#include "modules/text/references/goto_grid.h"
#include "modules/text/version.h"
#include "search/tab/search_doc.h"
#include "search/tab/toc_popover_doc.h"
#include "search/tab/toc_popover_qt.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

using namespace panetest;

namespace {

class TRecordingTab : public TSearchDoc {
 public:
  using TSearchDoc::TSearchDoc;
  void ScrollToPosition(int32_t position, bool, bool, bool, bool) override { fScrolledTo.push_back(position); }
  std::vector<int32_t> fScrolledTo;
};

class TocPopoverQtTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    // Genesis: three chapters of ten verses, the last of five.
    const std::string path = fFolder.Path() + "text.qvt";
    ASSERT_TRUE(WriteTextModule(MakeLongTextSpec(25, 10, "love one another")).WriteFile(path));
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    ASSERT_FALSE(err);
    ASSERT_NE(fText, nullptr);
    fTab = std::make_unique<TRecordingTab>(fText.get(), false, false, true);
    fTab->fCurrentList = std::make_unique<TRefList>(fText.get());
    fTab->fCurrentList->Clear(false);
    // Hits in verses 2, 14 and 23.
    for (int32_t v : {2, 14, 23}) fTab->fCurrentList->AddRef(v - 32767);
  }
  void TearDown() override {
    delete fWidget.data();
    fTab.reset();
    fText.reset();
    SetIntSetting(kSettingSearchTocStyle, -1, true);
    PaneTest::TearDown();
  }
  TTocPopoverWidget* Open(QPoint button, bool rows = true) {
    SetIntSetting(kSettingSearchTocStyle, rows ? 2 : 1, true);
    fWidget = OpenTocPopover(fTab.get(), button, QRect(0, 0, 1000, 800));
    return fWidget.data();
  }
  // The centre of a cell in the widget's coordinates (cells are laid out on
  // the first drawing).
  QPoint CellCentre(int32_t number) {
    TSearchTableOfContentsPopover& pop = fWidget->Popover();
    if (!pop.CellsValid()) fWidget->grab();
    for (const TTocCell& c : pop.Cells())
      if (c.number == number)
        return QPoint(static_cast<int>((c.left + c.right) / 2),
                      static_cast<int>((c.top + c.bottom) / 2) - pop.fScrollOffset) +
               fWidget->ContentOrigin();
    ADD_FAILURE() << "no cell " << number;
    return {};
  }
  void Click(int32_t cell) { QTest::mouseClick(fWidget.data(), Qt::LeftButton, {}, CellCentre(cell)); }

  TTempPathOverride fSettings;
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TRecordingTab> fTab;
  QPointer<TTocPopoverWidget> fWidget;
};

TEST_F(TocPopoverQtTest, TheRowStyleIsAPopUp200WideWithRowsOf26) {
  TTocPopoverWidget* widget = Open({300, 100});
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->windowFlags().testFlag(Qt::Popup));
  EXPECT_TRUE(widget->isVisible());
  EXPECT_EQ(fTab->fTocPopover, &widget->Popover()) << "the tab knows its popover";
  EXPECT_EQ(Open({300, 100}), nullptr) << "one popover per tab";
  fWidget = widget;
  EXPECT_EQ(widget->width() - 2 * TTocPopoverWidget::kBorder, 200);
  EXPECT_FALSE(widget->OpensAbove());
  EXPECT_EQ(widget->y() + TTocPopoverWidget::kBorder, 100 + 15) << "below the button";
  EXPECT_EQ(widget->Popover().LabelSize(), 12);
  Click(1);
  ASSERT_EQ(widget->Popover().Level(), kGotoChapters);
  const QPoint first = CellCentre(1), second = CellCentre(2);
  EXPECT_EQ(second.y() - first.y(), 26);
  EXPECT_TRUE(widget->BackButton()->isVisible());
  const QImage image = widget->grab().toImage();
  EXPECT_NE(image.pixelColor(first), image.pixelColor(widget->ContentOrigin() + QPoint(100, 13)))
      << "cells and header strip are painted apart";
}

TEST_F(TocPopoverQtTest, NearTheBottomOfTheTabItOpensAboveTheButtonWithinTheRoomThere) {
  TTocPopoverWidget* widget = Open({300, 700}, false);
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->OpensAbove());
  const int contentTop = widget->y() + TTocPopoverWidget::kBorder;
  const int contentBottom = widget->y() + widget->height() - TTocPopoverWidget::kBorder;
  EXPECT_LT(contentBottom, 700) << "above the button";
  EXPECT_LE(contentBottom - contentTop, 700 - 40);
  EXPECT_GE(contentTop, 0);
}

TEST_F(TocPopoverQtTest, APressMovedFourUnitsChoosesNothingAndStopsThePressTimer) {
  TTocPopoverWidget* widget = Open({300, 100});
  ASSERT_NE(widget, nullptr);
  const QPoint genesis = CellCentre(1);
  struct Case {
    QPoint move;
    int32_t level;
  };
  const Case cases[] = {{{4, 0}, kGotoBooks}, {{0, -4}, kGotoBooks}, {{3, 3}, kGotoChapters}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.move.x() << "," << c.move.y());
    widget->Popover().Rebuild(kGotoBooks);
    QTest::mousePress(widget, Qt::LeftButton, {}, genesis);
    EXPECT_TRUE(widget->PressTimer()->isActive()) << "a held cell runs the press timer";
    EXPECT_EQ(widget->Popover().PressedCell(), 1);
    QTest::mouseMove(widget, genesis + c.move);
    EXPECT_EQ(widget->PressTimer()->isActive(), c.level != kGotoBooks);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, genesis + c.move);
    EXPECT_FALSE(widget->PressTimer()->isActive());
    EXPECT_EQ(widget->Popover().Level(), c.level);
  }
}

TEST_F(TocPopoverQtTest, AVerseWithoutHitsMovesTheTabToTheNearestHitAndTheWindowGoes) {
  TTocPopoverWidget* widget = Open({300, 100});
  ASSERT_NE(widget, nullptr);
  Click(1);  // Genesis
  Click(2);  // chapter 2: verses 11-20
  ASSERT_EQ(widget->Popover().Level(), kGotoVerses);
  EXPECT_EQ(widget->BackButton()->text().toStdString(), "Genesis");
  Click(7);  // 2:7, verse 17, no hit: the hit before it, verse 14
  EXPECT_EQ(fTab->fScrolledTo, std::vector<int32_t>{2});
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(fWidget.isNull()) << "the popover closed";
  EXPECT_EQ(fTab->fTocPopover, nullptr);
}

TEST_F(TocPopoverQtTest, TheBackButtonReturnsALevel) {
  TTocPopoverWidget* widget = Open({300, 100});
  ASSERT_NE(widget, nullptr);
  Click(1);
  Click(3);
  ASSERT_EQ(widget->Popover().Level(), kGotoVerses);
  QTest::mouseClick(widget->BackButton(), Qt::LeftButton);
  EXPECT_EQ(widget->Popover().Level(), kGotoChapters);
  EXPECT_EQ(widget->BackButton()->text().toStdString(), fText->GetModuleName());
  QTest::mouseClick(widget->BackButton(), Qt::LeftButton);
  EXPECT_EQ(widget->Popover().Level(), kGotoBooks);
  EXPECT_FALSE(widget->BackButton()->isVisible());
  EXPECT_TRUE(fTab->fScrolledTo.empty());
}

TEST_F(TocPopoverQtTest, TheTabsButtonOpensItThroughTheInstalledOpener) {
  OpenSearchTableOfContents(fTab.get());
  EXPECT_EQ(fTab->fTocPopover, nullptr) << "nothing opens before the opener is installed";
  InstallTocPopover();
  OpenSearchTableOfContents(fTab.get());
  gOpenTocPopoverHook = nullptr;
  ASSERT_NE(fTab->fTocPopover, nullptr);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* popover = dynamic_cast<TTocPopoverWidget*>(w); popover != nullptr && popover->isVisible())
      fWidget = popover;
  ASSERT_FALSE(fWidget.isNull());
  EXPECT_EQ(&fWidget->Popover(), fTab->fTocPopover);
  EXPECT_GT(fWidget->height() - 2 * TTocPopoverWidget::kBorder, kTocHeaderHeight) << "room for the grid";
}

TEST_F(TocPopoverQtTest, ATabThatGoesClosesItsPopover) {
  TTocPopoverWidget* widget = Open({300, 100});
  ASSERT_NE(widget, nullptr);
  Click(1);
  fTab.reset();
  EXPECT_EQ(widget->Popover().fSearchDoc, nullptr);
  EXPECT_TRUE(widget->Popover().IsClosed());
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(fWidget.isNull());
}

}  // namespace
