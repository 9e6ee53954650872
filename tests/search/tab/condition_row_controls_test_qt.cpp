// The toolkit controls of a search tab's condition rows: the add button adds
// rows until three, the remove buttons remove, rows that do not fit go to
// the overflow menu, and a menu choice changes the tab's option.

#include "search/tab/condition_row_controls_qt.h"

#include <QAction>
#include <QApplication>
#include <QPaintEvent>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

#include "../../panes/core/pane_test_support.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/strings_file.h"
#include "modules/text/version.h"
#include "search/search_context.h"
#include "search/tab/condition_row_controls.h"
#include "search/tab/search_doc.h"
#include "search/tab/toc_popover_doc.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

using namespace panetest;

namespace {

// The menu as it drops down: filled from the tab, its entries' texts.
QStringList Opened(QMenu* menu) {
  emit menu->aboutToShow();
  QStringList texts;
  for (QAction* action : menu->actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
}

class ConditionRowControlsQtTest : public PaneTest {
 protected:
  static void SetUpTestSuite() {
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    sLocal = new TStrResource("MyLocalizable.strings");
    sInternal = new TStrResource("Internal.strings");
    SetStringsResourcesFolder("");
  }
  static void TearDownTestSuite() {
    delete sLocal;
    delete sInternal;
  }
  void SetUp() override {
    PaneTest::SetUp();
    gLocalizableStrResource = sLocal;
    gInternalStrResource = sInternal;
    SetIntSetting(kSettingFieldTypeNum, 1, true);
    SetIntSetting(kSettingRangeNum, 1, true);
    const std::string path = fFolder.Path() + "KJVT.qvt";
    ASSERT_TRUE(WriteTextModule(TTextModuleSpec()).WriteFile(path));
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    ASSERT_FALSE(err);
    fDoc = std::make_unique<TSearchDoc>(fText.get(), false, false, true);
    fHost = std::make_unique<QWidget>();
    fHost->resize(1400, 120);
    fControls = new TConditionRowControlsQt(fDoc.get(), fHost.get());
    fControls->Arrange(QRect(10, 10, 1200, 22), 1250);
    fHost->show();
  }
  void TearDown() override {
    fHost.reset();
    fDoc.reset();
    fText.reset();
    SetIntSetting(kSettingFieldTypeNum, -1, true);
    PaneTest::TearDown();
  }
  void Click(QToolButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
  }

  static inline TStrResource* sLocal = nullptr;
  static inline TStrResource* sInternal = nullptr;
  TTempPathOverride fSettings;
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TSearchDoc> fDoc;
  std::unique_ptr<QWidget> fHost;
  TConditionRowControlsQt* fControls = nullptr;
};

TEST_F(ConditionRowControlsQtTest, TheAddButtonAddsRowsUntilThreeAndARemovedRowBringsItBack) {
  EXPECT_FALSE(fControls->AddButton()->isVisible());
  Click(fControls->FirstRowButton());
  ASSERT_EQ(fControls->RowCount(), 1);
  EXPECT_FALSE(fControls->FirstRowButton()->isVisible());
  Click(fControls->AddButton());
  Click(fControls->AddButton());
  ASSERT_EQ(fDoc->fRows.Count(), 3);
  EXPECT_EQ(fControls->RowCount(), 3);
  EXPECT_FALSE(fControls->AddButton()->isVisible()) << "hidden at three rows";
  EXPECT_EQ(fControls->KindButton(3)->text(), "Word Matching");
  EXPECT_EQ(fControls->ChoiceButton(2)->objectName(), "extraChoicePopup2");
  EXPECT_EQ(fControls->KindButton(2)->objectName(), "extraChoiceType2");
  EXPECT_EQ(fControls->CloseButton(2)->objectName(), "extraChoiceClose2");
  EXPECT_TRUE(fDoc->IsEntryModified());

  // Removing row 1: the others move up and the add button is back.
  Click(fControls->CloseButton(1));
  EXPECT_EQ(fDoc->fRows.Count(), 2);
  EXPECT_EQ(fControls->RowCount(), 2);
  EXPECT_EQ(fControls->KindButton(1)->text(), "Search Options");
  EXPECT_TRUE(fControls->AddButton()->isVisible());
  EXPECT_GT(fControls->AddButton()->x(), fControls->ChoiceButton(2)->geometry().right());
}

TEST_F(ConditionRowControlsQtTest, RowsThatDoNotFitAreListedInTheOverflowMenu) {
  Click(fControls->FirstRowButton());
  Click(fControls->AddButton());
  Click(fControls->AddButton());
  EXPECT_FALSE(fControls->OverflowButton()->isVisible()) << "every row fits";
  // A narrow entry: only the first row ends before its right-hand buttons.
  fControls->Arrange(QRect(10, 10, 200, 22), fControls->ChoiceButton(1)->geometry().right() + 2);
  EXPECT_EQ(fDoc->fShownConditionRows, 1);
  EXPECT_TRUE(fControls->OverflowButton()->isVisible());
  EXPECT_TRUE(fControls->ChoiceButton(1)->isVisible());
  EXPECT_FALSE(fControls->ChoiceButton(2)->isVisible());
  EXPECT_FALSE(fControls->KindButton(3)->isVisible());
  EXPECT_EQ(Opened(fControls->OverflowMenu()), (QStringList{"Search Options", "Word Matching"}));

  // The option-mode row's submenu sets the tab's option mode.
  QMenu* modes = fControls->OverflowMenu()->actions().at(0)->menu();
  ASSERT_NE(modes, nullptr);
  modes->actions().at(1)->trigger();
  EXPECT_EQ(fDoc->fFieldType, 2);
  // Its last entry removes the row; the menu then holds the one row left over.
  fControls->OverflowMenu()->actions().at(1)->menu()->actions().last()->trigger();
  EXPECT_EQ(fDoc->fRows.Count(), 2);
  EXPECT_EQ(Opened(fControls->OverflowMenu()), (QStringList{"Search Options"}));
}

TEST_F(ConditionRowControlsQtTest, AChoiceInARowsMenuChangesTheTabsOption) {
  Click(fControls->FirstRowButton());
  Click(fControls->AddButton());
  fDoc->MarkEntryCurrent();
  // The kind menu: the other row's kind cannot be chosen.
  QStringList kinds = Opened(fControls->KindMenu(2));
  EXPECT_EQ(kinds.size(), 5);
  EXPECT_FALSE(fControls->KindMenu(2)->actions().at(0)->isEnabled());
  EXPECT_TRUE(fControls->KindMenu(2)->actions().at(1)->isChecked());

  const QStringList modes = Opened(fControls->ChoiceMenu(2));
  ASSERT_EQ(modes.size(), 6);
  fControls->ChoiceMenu(2)->actions().at(5)->trigger();
  EXPECT_EQ(fDoc->fFieldType, 6);
  EXPECT_EQ(fControls->ChoiceButton(2)->text(), modes.at(5));
  EXPECT_TRUE(fDoc->IsEntryModified()) << "the next Return runs with the new option";

  // The row becomes the third option: the option mode is 1 again.
  fControls->KindMenu(2)->actions().at(2)->trigger();
  EXPECT_EQ(fDoc->fFieldType, 1);
  EXPECT_EQ(fControls->KindButton(2)->text(), "Word Matching");

  // The context slider sets the context as it moves.
  fControls->ContextSlider()->setValue(3);
  EXPECT_EQ(fDoc->fContext, 3);
}

TEST_F(ConditionRowControlsQtTest, TheContentsButtonBeforeTheSliderOpensTheTabsContents) {
  static TSearchDoc* opened = nullptr;
  opened = nullptr;
  const TOpenTocPopoverHook kept = gOpenTocPopoverHook;
  gOpenTocPopoverHook = [](TSearchDoc* doc) { opened = doc; };
  QToolButton* contents = fControls->ContentsButton();
  ASSERT_NE(contents, nullptr);
  // It stands on the slider's line, at the entry's left, clear of the slider.
  EXPECT_EQ(contents->x(), 10);
  EXPECT_EQ(contents->y(), fControls->ContextSlider()->y());
  EXPECT_LT(contents->geometry().right(), fControls->ContextSlider()->x());
  Click(contents);
  gOpenTocPopoverHook = kept;
  EXPECT_EQ(opened, fDoc.get());
}

TEST_F(ConditionRowControlsQtTest, TheSearchTypePopupListsTheTextsTypesAndSwitchesTheTab) {
  QToolButton* type = fControls->SearchTypeButton();
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->objectName(), "wordsVersePopup");
  EXPECT_TRUE(type->isVisible()) << "the text has words to search";
  const QStringList names = Opened(fControls->SearchTypeMenu());
  ASSERT_EQ(names, (QStringList{"Flex Search", "Words", "Verses"}));
  fControls->SearchTypeMenu()->actions().at(2)->trigger();
  EXPECT_EQ(fDoc->fSearchType, kSearchVerses);
  EXPECT_EQ(type->text(), "Verses");
  Opened(fControls->SearchTypeMenu());
  EXPECT_TRUE(fControls->SearchTypeMenu()->actions().at(2)->isChecked());
  fControls->SearchTypeMenu()->actions().at(0)->trigger();
  EXPECT_EQ(fDoc->fSearchType, kSearchFlex);
}

TEST_F(ConditionRowControlsQtTest, TheRowsFramesAreDrawnUnderTheRowsShownInFull) {
  QWidget* frames = fControls->FramesLayer();
  ASSERT_NE(frames, nullptr);
  EXPECT_FALSE(frames->isVisible()) << "no rows, no frames";
  Click(fControls->FirstRowButton());
  Click(fControls->AddButton());
  ASSERT_TRUE(frames->isVisible());
  const QImage image = frames->grab().toImage();
  const QColor background = image.pixelColor(1, 1);
  // The outline runs one unit left of each row's remove button.
  const QRect close = fControls->CloseButton(1)->geometry();
  const QRect second = fControls->CloseButton(2)->geometry();
  const int middle = close.center().y();
  EXPECT_NE(image.pixelColor(close.left() - 1, middle), background);
  EXPECT_NE(image.pixelColor(second.left() - 1, middle), background);
  EXPECT_EQ(image.pixelColor(close.left() - 6, middle), background);
  // A row moved to the overflow menu loses its frame.
  fControls->Arrange(QRect(10, 10, 200, 22), fControls->ChoiceButton(1)->geometry().right() + 2);
  const QImage narrow = frames->grab().toImage();
  EXPECT_EQ(narrow.pixelColor(second.left() - 1, middle), background);
  EXPECT_NE(narrow.pixelColor(close.left() - 1, middle), background);
}

TEST_F(ConditionRowControlsQtTest, ANarrowWindowHidesTheCheckBoxesInsteadOfOverlappingTheSlider) {
  EXPECT_TRUE(fControls->CompareCheck()->isVisible());
  EXPECT_TRUE(fControls->HoverPickCheck()->isVisible());
  fHost->resize(170, 120);
  fControls->Arrange(QRect(10, 10, 150, 22), 160);
  EXPECT_FALSE(fControls->CompareCheck()->isVisible());
  EXPECT_FALSE(fControls->HoverPickCheck()->isVisible());
  EXPECT_TRUE(fControls->ContextSlider()->isVisible());
}

}  // namespace

namespace {

TEST_F(ConditionRowControlsQtTest, OnlyTheShownTabHasItsControlsShownAndAClosedTabTakesThemAway) {
  Click(fControls->FirstRowButton());
  bool shown = false;
  fControls->SetShownTest([&shown] { return shown; });
  EXPECT_FALSE(fControls->ContextSlider()->isVisible());
  EXPECT_FALSE(fControls->KindButton(1)->isVisible());
  // The window paints with the tab in front again.
  shown = true;
  QPaintEvent paint(QRect(0, 0, 10, 10));
  QApplication::sendEvent(fHost.get(), &paint);
  EXPECT_TRUE(fControls->ContextSlider()->isVisible());
  EXPECT_TRUE(fControls->KindButton(1)->isVisible());

  delete fControls;
  fControls = nullptr;
  EXPECT_TRUE(fHost->findChildren<QToolButton*>().isEmpty());
  EXPECT_TRUE(fHost->findChildren<QSlider*>().isEmpty());
}

}  // namespace

namespace {

// A zone beside the tab takes the window's right part: the check boxes end at
// the tab's own edge, not the window's.
TEST_F(ConditionRowControlsQtTest, TheCheckBoxesEndAtTheTabsRightEdge) {
  EXPECT_GT(fControls->CompareCheck()->geometry().right(), 1300) << "at the window's right";
  fControls->SetRightEdge(900);
  fControls->Arrange(QRect(10, 10, 600, 22), 650);
  EXPECT_TRUE(fControls->CompareCheck()->isVisible());
  EXPECT_LE(fControls->CompareCheck()->geometry().right(), 900 - 4);
  EXPECT_LT(fControls->HoverPickCheck()->geometry().right(), fControls->CompareCheck()->x());
  // Too narrow for them beside the slider: hidden, not drawn over the zone.
  fControls->SetRightEdge(200);
  fControls->Arrange(QRect(10, 10, 150, 22), 170);
  EXPECT_FALSE(fControls->CompareCheck()->isVisible());
  EXPECT_FALSE(fControls->HoverPickCheck()->isVisible());
}

}  // namespace
