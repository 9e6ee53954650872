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

#include "search_tab_fixture.h"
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
QStringList OpenedTexts(QMenu* menu) {
  emit menu->aboutToShow();
  QStringList texts;
  for (QAction* action : menu->actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
}

class ConditionRowControlsQtTest : public SearchTabListsTest {
 protected:
  void SetUp() override {
    SearchTabListsTest::SetUp();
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
    SearchTabListsTest::TearDown();
  }
  void Click(QToolButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
  }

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
  EXPECT_EQ(OpenedTexts(fControls->OverflowMenu()), (QStringList{"Search Options", "Word Matching"}));

  // The option-mode row's submenu sets the tab's option mode.
  QMenu* modes = fControls->OverflowMenu()->actions().at(0)->menu();
  ASSERT_NE(modes, nullptr);
  modes->actions().at(1)->trigger();
  EXPECT_EQ(fDoc->fFieldType, 2);
  // Its last entry removes the row; the menu then holds the one row left over.
  fControls->OverflowMenu()->actions().at(1)->menu()->actions().last()->trigger();
  EXPECT_EQ(fDoc->fRows.Count(), 2);
  EXPECT_EQ(OpenedTexts(fControls->OverflowMenu()), (QStringList{"Search Options"}));
}

TEST_F(ConditionRowControlsQtTest, AChoiceInARowsMenuChangesTheTabsOption) {
  Click(fControls->FirstRowButton());
  Click(fControls->AddButton());
  fDoc->MarkEntryCurrent();
  // The kind menu: the other row's kind cannot be chosen.
  QStringList kinds = OpenedTexts(fControls->KindMenu(2));
  EXPECT_EQ(kinds.size(), 5);
  EXPECT_FALSE(fControls->KindMenu(2)->actions().at(0)->isEnabled());
  EXPECT_TRUE(fControls->KindMenu(2)->actions().at(1)->isChecked());

  const QStringList modes = OpenedTexts(fControls->ChoiceMenu(2));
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
  const QStringList names = OpenedTexts(fControls->SearchTypeMenu());
  ASSERT_EQ(names, (QStringList{"Flex Search", "Words", "Verses"}));
  fControls->SearchTypeMenu()->actions().at(2)->trigger();
  EXPECT_EQ(fDoc->fSearchType, kSearchVerses);
  EXPECT_EQ(type->text(), "Verses");
  OpenedTexts(fControls->SearchTypeMenu());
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
  // The outline takes the theme's frame colour, not the toolkit palette's.
  const RGBColor theme = RowFrameColours().outline;
  EXPECT_EQ(image.pixelColor(close.left() - 1, middle), QColor(theme.red >> 8, theme.green >> 8, theme.blue >> 8));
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
  EXPECT_GT(fControls->AllHorizontalButton()->geometry().right(), 1300) << "at the window's right";
  fControls->SetRightEdge(900);
  fControls->Arrange(QRect(10, 10, 600, 22), 650);
  EXPECT_TRUE(fControls->CompareCheck()->isVisible());
  EXPECT_LE(fControls->AllHorizontalButton()->geometry().right(), 900 - 4);
  EXPECT_LE(fControls->HoverPickCheck()->geometry().right(), 900 - 4);
  EXPECT_LT(fControls->CompareCheck()->geometry().right(), fControls->HoverPickCheck()->x());
  // Too narrow for them beside the slider: hidden, not drawn over the zone.
  fControls->SetRightEdge(200);
  fControls->Arrange(QRect(10, 10, 150, 22), 170);
  EXPECT_FALSE(fControls->CompareCheck()->isVisible());
  EXPECT_FALSE(fControls->HoverPickCheck()->isVisible());
}

}  // namespace

namespace {

// The strip at the tab's right at several widths: which of the buttons show,
// each ending where the next starts, none past the tab's edge or over the
// slider.
TEST_F(ConditionRowControlsQtTest, TheCheckStripShowsWhatFitsBesideTheSliderAtEachWidth) {
  SetBoolSetting(kSettingEnableHoverPick, false);
  fControls->Refresh();
  const QRect entry(10, 10, 150, 22);
  // The search type stays beside the entry, so the slider is all the strip meets.
  fControls->SetSearchTypeAnchor(QRect(0, 10, 1, 20));
  fControls->Arrange(entry, 170);
  const int sliderRight = fControls->ContextSlider()->geometry().right() + 1;
  const int hoverWidth = fControls->HoverPickCheck()->width();
  const int compareWidth = fControls->CompareCheck()->width();
  const int optionsWidth = 16;
  struct Case {
    const char* what;
    int edge;
    bool hoverChecked;
    bool hover, hoverOptions, compare;
  };
  const Case cases[] = {
      {"wide", 1000, false, true, false, true},
      {"wide, hover-pick on", 1000, true, true, true, true},
      {"the compare box does not fit", sliderRight + 4 + 20 + hoverWidth + compareWidth / 2, false, true, false,
       false},
      {"the options button pushes the hover-pick box out", sliderRight + 4 + 20 + hoverWidth + optionsWidth / 2,
       true, false, false, false},
      {"narrow", sliderRight + 10, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fHost->resize(c.edge + 50, 120);
    fControls->SetRightEdge(c.edge);
    fControls->HoverPickCheck()->setChecked(c.hoverChecked);
    fControls->Arrange(entry, 170);
    const QRect all = fControls->AllHorizontalButton()->geometry();
    EXPECT_TRUE(fControls->AllHorizontalButton()->isVisible());
    EXPECT_EQ(all.right(), c.edge - 5);
    EXPECT_EQ(fControls->HoverPickCheck()->isVisible(), c.hover);
    EXPECT_EQ(fControls->HoverPickOptionsButton()->isVisible(), c.hoverOptions);
    EXPECT_EQ(fControls->CompareCheck()->isVisible(), c.compare);
    EXPECT_FALSE(fControls->CompareOptionsButton()->isVisible()) << "comparing needs two panes";
    const QRect hover = fControls->HoverPickCheck()->geometry();
    const QRect options = fControls->HoverPickOptionsButton()->geometry();
    EXPECT_EQ(hover.right() + 1, c.hoverChecked ? options.left() : all.left());
    if (c.hoverChecked) EXPECT_EQ(options.right() + 1, all.left());
    EXPECT_EQ(fControls->CompareCheck()->geometry().right() + 1, hover.left());
    for (QWidget* w : {static_cast<QWidget*>(fControls->HoverPickCheck()),
                       static_cast<QWidget*>(fControls->CompareCheck())})
      if (w->isVisible()) EXPECT_GE(w->x(), sliderRight);
  }
  SetBoolSetting(kSettingEnableHoverPick, false);
}

TEST_F(ConditionRowControlsQtTest, TheCompareOptionsMenuListsTheWordAndDisplayKindsWithTheCurrentOnesChecked) {
  SetIntSetting(kSettingDiffWordType, 2, true);
  SetIntSetting(kSettingDiffDisplayType, 1, true);
  const QStringList texts = OpenedTexts(fControls->CompareOptionsMenu());
  ASSERT_EQ(texts.size(), 6);
  EXPECT_EQ(texts[3], "-");
  const QList<QAction*> actions = fControls->CompareOptionsMenu()->actions();
  std::vector<int> checked;
  for (int n = 0; n < actions.size(); ++n)
    if (actions[n]->isChecked()) checked.push_back(n + 1);
  EXPECT_EQ(checked, (std::vector<int>{2, 5}));
  // A choice goes to the tab: the display kind becomes the second.
  actions[5]->trigger();
  EXPECT_EQ(GetIntSetting(kSettingDiffDisplayType), 2);
}

}  // namespace
