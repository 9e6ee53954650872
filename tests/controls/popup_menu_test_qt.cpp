// Popup menus: the forms each popup kind takes, the combo box's list that
// the model fills as it drops down, refused choices and the tag pickers.
#include <QComboBox>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include "controls/icon_popup.h"
#include "controls/popup_menu.h"
#include "controls_fixture.h"
#include "foundation/typed_arrays.h"
#include "platform/drawing/themed_painting.h"
#include "platform/menus/menu_items.h"
#include "platform/windows/window_qt.h"
#include "support/string_list_fakes.h"

namespace {

using PopupFormTest = ControlsTest;

TEST_F(PopupFormTest, EachKindTakesItsFormKindAndHeight) {
  const struct {
    int32_t itemKind;
    bool small;
    int16_t height;  // of the given rectangle; 0 takes the default
    int16_t kind;
    int16_t wantHeight;
    bool button;
  } cases[] = {
      {kPopupMenuItemKind, true, 0, kKindComboSmall, 16, false},
      {kPopupMenuItemKind, false, 0, kKindComboRegular, 21, false},
      {kCompactPopup16ItemKind, true, 0, kKindPopupMenu, 16, true},
      {kCompactPopup21ItemKind, true, 0, kKindPopupLarge, 21, true},
      {kCompactPopup15ItemKind, true, 0, kKindPopupSmallBold, 15, true},
      {kPopupMenuItemKind, true, 30, kKindComboSmall, 30, false},
  };
  int32_t item = 50;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.itemKind * 100 + c.height);
    TPopupMenuItemInfo info(c.itemKind);
    info.fSmall = c.small;
    auto* popup = new TPopupMenu(View(), info, Rect{10, 10, static_cast<int16_t>(10 + c.height), 120}, item++);
    EXPECT_EQ(popup->Kind(), c.kind);
    EXPECT_EQ(popup->Bounds().bottom - popup->Bounds().top, c.wantHeight);
    EXPECT_EQ(popup->IsButtonForm(), c.button);
    EXPECT_EQ(popup->ItemKind(), c.button ? c.itemKind : kComboPopupItemKind);
    // A popup without an initial entry starts on entry 1, checked.
    EXPECT_EQ(popup->GetValue(), 1);
    EXPECT_EQ(popup->GetCheckedItem(), 1);
  }
}

TEST_F(PopupFormTest, TheComboListIsFilledAsItDropsAndRefusesDisabledAndSeparatorEntries) {
  fDoc->fMenuEntries = {u"Greek", u"Hebrew"};
  TPopupMenuItemInfo info;
  info.fInitialItem = 2;
  auto* popup = new TPopupMenu(View(), info, Rect{0, 0, 0, 120}, 60);
  auto* w = qobject_cast<QComboBox*>(ShownWidget(popup));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->count(), 2);

  // The model's menu has changed by the time the list drops down.
  fDoc->fMenuEntries = {u"Greek", u"Hebrew", u"-", u"Aramaic", u"Latin & Syriac"};
  fDoc->fFillMore = [](TMenu* menu) { DisableMenuItemByNum(menu, 4); };
  w->showPopup();
  w->hidePopup();
  ASSERT_EQ(w->count(), 5);
  EXPECT_EQ(w->itemText(4), "Latin & Syriac");
  EXPECT_TRUE(popup->IsEntryDisabled(4));
  auto* model = qobject_cast<QStandardItemModel*>(w->model());
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->item(3)->isEnabled());
  EXPECT_EQ(w->currentIndex(), 1);

  // A disabled entry or the separator: the previous entry again, reported.
  for (int refused : {3, 2}) {
    SCOPED_TRACE(refused);
    fDoc->fHits.clear();
    emit w->activated(refused);
    EXPECT_EQ(popup->GetValue(), 2);
    EXPECT_EQ(w->currentIndex(), 1);
    EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{60}));
  }
  emit w->activated(4);
  EXPECT_EQ(popup->GetValue(), 5);
  EXPECT_EQ(popup->GetCheckedItem(), 2);  // the model decides what stays checked

  // An empty menu leaves the list as it was.
  fDoc->fMenuEntries.clear();
  fDoc->fFillMore = nullptr;
  w->showPopup();
  w->hidePopup();
  EXPECT_EQ(w->count(), 5);
}

TEST_F(PopupFormTest, AnInitialEntryOutlivesAModelThatIsNotReadyYet) {
  fDoc->fMenuEntries.clear();
  TPopupMenuItemInfo comboInfo(kPopupMenuItemKind);
  comboInfo.fInitialItem = 3;
  TPopupMenuItemInfo buttonInfo(kCompactPopup16ItemKind);
  buttonInfo.fInitialItem = 3;
  auto* combo = new TPopupMenu(View(), comboInfo, Rect{0, 0, 0, 120}, 80);
  auto* button = new TPopupMenu(View(), buttonInfo, Rect{30, 0, 0, 120}, 81);
  fDoc->fMenuEntries = {u"One", u"Two", u"Three"};
  for (TPopupMenu* popup : {combo, button}) {
    SCOPED_TRACE(popup->ItemKind());
    EXPECT_EQ(popup->GetValue(), 3);
    EXPECT_EQ(popup->GetCheckedItem(), 3);
    popup->RebuildMenu();
    EXPECT_EQ(popup->GetValue(), 3);
    std::u16string text;
    popup->GetTextW(text);
    EXPECT_EQ(text, u"Three");
  }
  auto* w = qobject_cast<QComboBox*>(ShownWidget(combo));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->currentText(), "Three");
}

TEST_F(PopupFormTest, OnlyTheSmallPillIsBoldAndTheSmallFlagSizesTheFont) {
  const struct {
    int32_t itemKind;
    bool small;
    bool bold;
  } cases[] = {
      {kCompactPopup15ItemKind, true, true},   {kCompactPopup15ItemKind, false, true},
      {kCompactPopup16ItemKind, true, false},  {kCompactPopup21ItemKind, false, false},
      {kPopupMenuItemKind, true, false},       {kPopupMenuItemKind, false, false},
  };
  int32_t item = 90;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.itemKind << (c.small ? " small" : ""));
    TPopupMenuItemInfo info(c.itemKind);
    info.fSmall = c.small;
    auto* popup = new TPopupMenu(View(), info, Rect{0, 0, 0, 120}, item++);
    EXPECT_TRUE(popup->fHasControlFont);
    EXPECT_EQ(popup->fFontBold, c.bold);
    EXPECT_EQ(popup->fFontSmall, c.small);
  }
}

int32_t sPopupAnswer = -1;
int32_t AnswerPopup(TMenu*, int32_t, int32_t) { return sPopupAnswer; }

TEST_F(PopupFormTest, TheKeysGoBackToTheWindowAfterTheMenu) {
  int32_t (*saved)(TMenu*, int32_t, int32_t) = gIconPopupTrack;
  gIconPopupTrack = AnswerPopup;
  TPopupMenuItemInfo info(kCompactPopup16ItemKind);
  auto* popup = new TPopupMenu(View(), info, Rect{0, 0, 0, 120}, 95);
  QWidget* w = ShownWidget(popup);
  ASSERT_NE(w, nullptr);
  auto* native = dynamic_cast<TQtNativeWindow*>(fWindow->GetNativeWindow());
  ASSERT_NE(native, nullptr);
  QApplication::setActiveWindow(w->window());
  for (int32_t answer : {2, -1}) {
    SCOPED_TRACE(answer);
    sPopupAnswer = answer;
    w->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(w->hasFocus());
    popup->DoClick(BlankEvent());
    EXPECT_FALSE(w->hasFocus());
    EXPECT_TRUE(native->Widget()->hasFocus());
  }
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{95}));
  gIconPopupTrack = saved;
}

TEST_F(PopupFormTest, TextsChooseEntriesAndTagPickersReadTheirList) {
  TPopupMenuItemInfo info;
  auto* popup = new TPopupMenu(View(), info, Rect{0, 0, 0, 120}, 70);
  popup->SetText("Three");
  EXPECT_EQ(popup->GetValue(), 3);
  popup->SetText("Four");  // no such entry: the value stays
  EXPECT_EQ(popup->GetValue(), 3);
  EXPECT_EQ(popup->FindMenuItem("Two"), 2);
  std::u16string text;
  popup->GetTextW(text);
  EXPECT_EQ(text, u"Three");

  TMapStrResource lists;
  lists.fTexts[{820, 3}] = "Aorist";
  gLocalizableStrResource = &lists;
  auto* tags = new TGrammaticalTagPopup(View(), info, Rect{30, 0, 0, 120}, 71);
  SetTagList(tags, 820, 4, true);
  int32_t value = 0;
  bool flag = false;
  GetTagListInfo(tags, value, flag);
  EXPECT_EQ(value, 4);
  EXPECT_TRUE(flag);
  const struct {
    TPopupMenu* popup;
    int32_t value;
    const char* want;
  } cases[] = {{tags, 1, " "}, {tags, 4, "Aorist"}, {nullptr, 4, " "}, {popup, 4, " "}};
  for (const auto& c : cases) {
    std::string got;
    GetTagText(c.popup, c.value, got);
    EXPECT_EQ(got, c.want);
  }
  std::string shown;
  tags->GetText(shown);
  EXPECT_EQ(shown, "Aorist");
  gLocalizableStrResource = nullptr;
}

}  // namespace

namespace {

TEST_F(PopupFormTest, ButtonFormsDrawTheirLookAndTheArrow) {
  const struct {
    int32_t itemKind;
    bool flat;
    int16_t height;
    int plainX, plainY;  // a point of the button's face, clear of text and arrow
    RGBColor face;
    int arrowX, arrowY;  // inside the arrow's widest row
  } cases[] = {
      {kCompactPopup16ItemKind, true, 16, 80, 8, {}, 110, 7},
      {kCompactPopup15ItemKind, false, 15, 80, 8, {}, 112, 6},
      {kCompactPopup21ItemKind, false, 21, 80, 10, gThemeControlGrey, 109, 9},
  };
  int32_t item = 60;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.itemKind);
    TPopupMenuItemInfo info(c.itemKind);
    info.fFlag2 = c.flat;
    auto* popup = new TPictureDrawn<TPopupMenu>(View(), info, Rect{0, 0, c.height, 120}, item++);
    const bool active = popup->IsActive();
    RGBColor face = c.face;
    if (c.itemKind == kCompactPopup16ItemKind) GetThemeBkgrColor(1, active, face);
    if (c.itemKind == kCompactPopup15ItemKind) GetThemeBkgrColor(4, active, face);
    const QImage drawn = popup->DrawToPicture();
    ASSERT_FALSE(drawn.isNull());
    const QRgb p = drawn.pixel(c.plainX, c.plainY);
    EXPECT_NEAR(qRed(p), face.red >> 8, 2);
    EXPECT_NEAR(qGreen(p), face.green >> 8, 2);
    EXPECT_NEAR(qBlue(p), face.blue >> 8, 2);
    EXPECT_TRUE(HasThemeColor(drawn, c.arrowX, c.arrowY, 12, active));
    // The arrow narrows downwards: its last row is short of the first row's ends.
    EXPECT_FALSE(HasThemeColor(drawn, c.arrowX - 4, c.arrowY + 3, 12, active));
  }
  // The list form is the toolkit's own widget: nothing is painted for it.
  TPopupMenuItemInfo list(kPopupMenuItemKind);
  auto* combo = new TPictureDrawn<TPopupMenu>(View(), list, Rect{0, 0, 21, 120}, 70);
  const QImage blank = combo->DrawToPicture();
  for (int x : {5, 60, 110}) EXPECT_EQ(qAlpha(blank.pixel(x, 10)), 0);
}

// The compact kinds fit their current text with their own padding; the
// others keep their width.
TEST_F(PopupFormTest, CompactKindsPreferTheWidthOfTheirText) {
  int32_t step = 0;
  CreateGraphicsFactories(step);
  const struct {
    int32_t itemKind;
    int32_t padding;  // 0: keeps the current width
  } cases[] = {{kCompactPopup16ItemKind, 17}, {kCompactPopup15ItemKind, 20}, {kPopupMenuItemKind, 0}};
  int32_t item = 80;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.itemKind);
    TPopupMenuItemInfo info(c.itemKind);
    auto* popup = new TPopupMenu(View(), info, Rect{10, 10, 30, 130}, item++);
    popup->RebuildMenu();
    popup->SetValue(1);
    const int32_t one = popup->GetPreferredWidth();
    popup->SetValue(3);
    const int32_t three = popup->GetPreferredWidth();
    if (c.padding == 0) {
      EXPECT_EQ(one, 120);
      EXPECT_EQ(three, 120);
      continue;
    }
    EXPECT_GT(one, c.padding);
    EXPECT_GT(three, one);  // "Three" is wider than "One"
  }
}

TEST_F(PopupFormTest, EntriesKeepOneSwatchEach) {
  TPopupMenuItemInfo info(kCompactPopup16ItemKind);
  auto* popup = new TPopupMenu(View(), info, Rect{10, 10, 26, 130}, 90);
  popup->SetValue(2);
  const RGBColor red{0xFFFF, 0, 0};
  const RGBColor blue{0, 0, 0xFFFF};
  popup->SetMenuItemColor(2, red);
  popup->SetMenuItemColor(3, blue);
  popup->SetMenuItemColor(2, blue);  // replaces the first
  popup->SetMenuItemColor(0, red);   // no such entry
  RGBColor got{};
  ASSERT_TRUE(popup->EntrySwatch(2, got));
  EXPECT_EQ(got.blue, 0xFFFF);
  EXPECT_EQ(got.red, 0);
  EXPECT_TRUE(popup->EntrySwatch(3, got));
  EXPECT_FALSE(popup->EntrySwatch(1, got));
  EXPECT_EQ(popup->fSwatches.size(), 2u);
  EXPECT_EQ(popup->GetValue(), 2);

  // The list form shows the swatch beside its entry.
  TPopupMenuItemInfo listInfo(kPopupMenuItemKind);
  auto* list = new TPopupMenu(View(), listInfo, Rect{40, 10, 60, 130}, 91);
  list->RebuildMenu();
  list->SetMenuItemColor(2, red);
  list->SyncWindow();
  auto* combo = qobject_cast<QComboBox*>(ShownWidget(list));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 3);
  EXPECT_TRUE(combo->itemIcon(0).isNull());
  EXPECT_FALSE(combo->itemIcon(1).isNull());
}

// The chosen entry's colour shows on the button's own face, the text moved
// after it; an entry without one leaves the face as it was.
TEST_F(PopupFormTest, TheChosenEntrysSwatchShowsOnTheButtonsFace) {
  const RGBColor red{0xFFFF, 0, 0};
  const auto isRed = [](const QImage& p, int x, int y) {
    const QRgb c = p.pixel(x, y);
    return qRed(c) > 240 && qGreen(c) < 16 && qBlue(c) < 16;
  };
  // Dark (text) pixels in the columns from..to of the face, clear of its
  // outline at the top and bottom.
  const auto inkIn = [](const QImage& p, int from, int to) {
    int count = 0;
    for (int x = from; x < to; ++x) {
      for (int y = 3; y < p.height() - 3; ++y) count += qAlpha(p.pixel(x, y)) > 100 && qGray(p.pixel(x, y)) < 128;
    }
    return count;
  };
  int32_t item = 100;
  for (int32_t kind : {kCompactPopup16ItemKind, kCompactPopup15ItemKind, kCompactPopup21ItemKind}) {
    SCOPED_TRACE(kind);
    TPopupMenuItemInfo info(kind);
    auto* popup = new TPictureDrawn<TPopupMenu>(View(), info, Rect{0, 0, 21, 120}, item++);
    popup->RebuildMenu();
    popup->SetValue(2);
    const bool active = popup->IsActive();
    const QImage plain = popup->DrawToPicture();
    ASSERT_FALSE(plain.isNull());
    EXPECT_FALSE(isRed(plain, 15, 10));

    popup->SetMenuItemColor(3, red);  // not the chosen entry
    EXPECT_FALSE(isRed(popup->DrawToPicture(), 15, 10));
    popup->SetMenuItemColor(2, red);
    const QImage swatched = popup->DrawToPicture();
    EXPECT_TRUE(isRed(swatched, 15, 10));
    EXPECT_TRUE(HasThemeColor(swatched, 4, 10, 12, active));  // its edge
    if (kind != kCompactPopup21ItemKind) {
      EXPECT_GT(inkIn(plain, 2, 27), 0);      // "Two" starts at the left
      EXPECT_EQ(inkIn(swatched, 28, 31), 0);  // and moves after the swatch
      EXPECT_GT(inkIn(swatched, 31, 90), 0);
    }
  }
}

}  // namespace
