// Static and theme text: how they measure, grow, translate and draw.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/text_controls.h"
#include "foundation/action_queue.h"
#include "foundation/text_convert.h"
#include "framework/records/tutorial_events.h"
#include "platform/drawing/geometry.h"
#include "platform/fonts/font_cache.h"
#include "platform/fonts/system_font.h"
#include "controls_fixture.h"
#include "support/string_list_fakes.h"

namespace {

// Measures need the font backend.
class TextControlTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    int32_t step = 0;
    CreateGraphicsFactories(step);
    fDoc->fNoItemRects = true;  // nothing clips the drawing unless a test asks
  }
};

// Leftmost and rightmost columns holding a dark pixel (-1 when none).
std::pair<int, int> InkColumns(const QImage& picture) {
  int first = -1;
  int last = -1;
  for (int x = 0; x < picture.width(); ++x) {
    for (int y = 0; y < picture.height(); ++y) {
      const QRgb p = picture.pixel(x, y);
      if (qAlpha(p) > 128 && qGray(p) < 100) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return {first, last};
}

TEST_F(TextControlTest, StaticTextDrawsAtItsAlignment) {
  struct Case {
    bool right;
    bool centred;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.right ? "right" : c.centred ? "centred" : "left");
    TStaticTextItemInfo info;
    info.fStaticText = "Genesis";
    info.fRightAligned = c.right;
    auto* label = new TPictureDrawn<TStaticTextControl>(View(), info, Rect{0, 0, 24, 200}, 30, false);
    label->fCentred = c.centred;
    label->Show();
    const auto [first, last] = InkColumns(label->DrawToPicture());
    ASSERT_GE(first, 0);
    const int middle = (first + last) / 2;
    if (c.right) {
      EXPECT_GT(last, 185);
    } else if (c.centred) {
      EXPECT_NEAR(middle, 100, 12);
    } else {
      EXPECT_LT(first, 8);
    }
  }
}

// The model's rectangle of the item clips the label: here it leaves only the
// first 30 units of a label drawn from 10 across.
TEST_F(TextControlTest, StaticTextKeepsInsideTheModelsItemRectangle) {
  fDoc->fNoItemRects = false;  // item 1: 10 to 90 across, 10 to 30 down
  TStaticTextItemInfo info;
  info.fStaticText = "Genesis Exodus Leviticus";
  auto* label = new TPictureDrawn<TStaticTextControl>(View(), info, Rect{10, 60, 34, 260}, 1, false);
  label->Show();
  const auto [first, last] = InkColumns(label->DrawToPicture());
  ASSERT_GE(first, 0);
  EXPECT_LT(last, 30);
}

TEST_F(TextControlTest, TextControlsTakeTheirKindCodes) {
  TStaticTextItemInfo plain;
  TStaticTextItemInfo styled;
  styled.fUseAllStyleBits = true;
  TThemeTextItemInfo theme;
  EXPECT_EQ((new TStaticTextControl(View(), plain, Rect{0, 0, 20, 80}, 41, false))->Kind(), -115);
  EXPECT_EQ((new TStaticTextControl(View(), styled, Rect{0, 0, 20, 80}, 42, false))->Kind(), -100);
  EXPECT_EQ(TStaticTextControl::CreateSelectable(View(), plain, Rect{0, 0, 20, 80}, 43)->Kind(), -8);
  EXPECT_EQ((new TThemeTextControl(View(), theme, Rect{0, 0, 20, 80}, 44))->Kind(), -100);
}

TEST_F(TextControlTest, HiddenOrEmptyStaticTextDrawsNothing) {
  TStaticTextItemInfo info;
  auto* empty = new TPictureDrawn<TStaticTextControl>(View(), info, Rect{0, 0, 24, 100}, 31, false);
  empty->Show();
  EXPECT_EQ(InkColumns(empty->DrawToPicture()).first, -1);
  info.fStaticText = "Exodus";
  auto* hidden = new TPictureDrawn<TStaticTextControl>(View(), info, Rect{0, 0, 24, 100}, 32, false);
  hidden->Hide();
  EXPECT_EQ(InkColumns(hidden->DrawToPicture()).first, -1);
}

TEST_F(TextControlTest, StaticIdealSizeExactOrAsGrowth) {
  TStaticTextItemInfo info;
  info.fStaticText = "In the beginning was the Word";
  auto* label = new TStaticTextControl(View(), info, Rect{0, 0, 10, 20}, 33, false);
  int32_t exactW = 0;
  int32_t exactH = 0;
  EXPECT_TRUE(label->GetIdealSize(true, exactW, exactH));
  int32_t growW = 0;
  int32_t growH = 0;
  EXPECT_TRUE(label->GetIdealSize(false, growW, growH));
  // Growth is the exact size over the current 20 x 10 (height without its margin).
  EXPECT_EQ(growW, exactW - 20);
  EXPECT_EQ(growH, exactH - 2 - 10);
  label->SetFrame(Rect{0, 0, static_cast<int16_t>(exactH), static_cast<int16_t>(exactW)});
  EXPECT_FALSE(label->GetIdealSize(false, growW, growH));
  EXPECT_EQ(growW, 0);
  EXPECT_EQ(growH, 0);
}

TEST_F(TextControlTest, SelectableStaticTextKeepsItsWidthAndMeasuresLines) {
  TStaticTextItemInfo info;
  info.fStaticText = "one";
  TStaticTextControl* one = TStaticTextControl::CreateSelectable(View(), info, Rect{0, 0, 20, 120}, 34);
  info.fStaticText = "one\rtwo\rthree";
  TStaticTextControl* three = TStaticTextControl::CreateSelectable(View(), info, Rect{0, 0, 20, 120}, 35);
  EXPECT_TRUE(three->fSelectable);
  int32_t w = 0;
  int32_t h = 0;
  EXPECT_FALSE(one->GetIdealSize(false, w, h));
  ASSERT_TRUE(three->GetIdealSize(false, w, h));
  EXPECT_EQ(w, 0);  // it wraps in its own width
  EXPECT_GT(h, 0);
}

TEST_F(TextControlTest, ThemeTextGrowsTowardsItsFreeSide) {
  for (const bool right : {false, true}) {
    SCOPED_TRACE(right ? "right-aligned" : "left-aligned");
    TThemeTextItemInfo info;
    info.fThemeText = "A";
    auto* text = new TThemeTextControl(View(), info, Rect{10, 100, 30, 140}, 35);
    text->fRightAligned = right;
    text->SetText("A much longer heading than before");
    Rect r;
    text->GetBounds(r);
    EXPECT_EQ(text->Text(), u"A much longer heading than before");
    if (right) {
      EXPECT_EQ(r.right, 140);
      EXPECT_LT(r.left, 100);
    } else {
      EXPECT_EQ(r.left, 100);
      EXPECT_GT(r.right, 140);
    }
    // A shorter text never shrinks it.
    text->SetText("B");
    Rect after;
    text->GetBounds(after);
    EXPECT_EQ(after.left, r.left);
    EXPECT_EQ(after.right, r.right);
  }
}

TEST_F(TextControlTest, ThemeTextWithReturnIsMultiLineAndTaller) {
  TThemeTextItemInfo info;
  info.fThemeText = "First";
  auto* one = new TThemeTextControl(View(), info, Rect{0, 0, 0, 0}, 36);
  info.fThemeText = "First\rSecond";
  auto* two = new TThemeTextControl(View(), info, Rect{0, 0, 0, 0}, 37);
  EXPECT_FALSE(one->fMultiLine);
  EXPECT_TRUE(two->fMultiLine);
  int32_t w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  one->GetIdealSize(true, w1, h1);
  two->GetIdealSize(true, w2, h2);
  EXPECT_GT(h2, h1);
  EXPECT_GT(w2, w1);  // "Second" is the wider line
}

TEST_F(TextControlTest, ThemeTextFromListIsTranslatedAndKeepsTheUntranslatedCopy) {
  TMapStrResource lists;
  lists.fTexts[{7000, 3}] = "Heading";
  TMapStrings controls;
  controls.fMap[u"Heading"] = u"\u00DCberschrift";
  gLocalizableStrResource = &lists;
  gCurrentStrings[kStringsControls] = &controls;
  const std::string language = gInterfaceLanguage;
  gInterfaceLanguage = "de";
  TThemeTextItemInfo info;
  info.fTextListID = 7000;
  info.fTextIndex = 3;
  TThemeTextControl* text = TThemeTextControl::CreateFromList(View(), info, Rect{0, 0, 20, 200}, 38);
  EXPECT_TRUE(text->fLocalize);
  EXPECT_EQ(text->Text(), u"\u00DCberschrift");
  std::string mac;
  text->GetText(mac);
  EXPECT_EQ(mac, "Heading");
  gInterfaceLanguage = language;
  gCurrentStrings[kStringsControls] = nullptr;
  gLocalizableStrResource = nullptr;
}

}  // namespace

namespace {

TEST_F(TextControlTest, LowEditFieldsGrowToShowTheirText) {
  const struct {
    int16_t height;
    bool small;
    int16_t top, bottom;
  } cases[] = {{16, false, 48, 68}, {16, true, 47, 69}, {18, false, 50, 68}, {24, true, 50, 74}};
  int32_t item = 40;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height * 10 + c.small);
    TEditTextItemInfo info;
    info.fSmall = c.small;
    auto* field = new TEditTextControl(View(), info, Rect{0, 0, 20, 100}, item++);
    field->SetFrame(Rect{50, 10, static_cast<int16_t>(50 + c.height), 100});
    Rect r;
    field->GetBounds(r);
    EXPECT_EQ(r.top, c.top);
    EXPECT_EQ(r.bottom, c.bottom);
  }
}

TEST_F(TextControlTest, DisabledPasswordFieldKeepsItsWidgetEnabled) {
  TEditTextItemInfo info;
  auto* plain = new TEditTextControl(View(), info, Rect{0, 0, 20, 100}, 50);
  info.fVariantA = true;
  auto* password = new TEditTextControl(View(), info, Rect{30, 0, 50, 100}, 51);
  ASSERT_TRUE(password->IsPassword());
  QWidget* plainWidget = ShownWidget(plain);
  QWidget* passwordWidget = ShownWidget(password);
  plain->SetDisabled(true);
  password->SetDisabled(true);
  EXPECT_FALSE(plainWidget->isEnabled());
  EXPECT_TRUE(passwordWidget->isEnabled());
  EXPECT_TRUE(password->IsDisabled());
  password->SetDisabled(false);
  EXPECT_FALSE(password->IsDisabled());
}

}  // namespace

namespace {

TEST_F(TextControlTest, FocusSelectsByReasonInMultiLineFields) {
  TEditTextItemInfo info;
  info.fVariantB = true;
  info.fInitialText = u"line one\rline two";
  auto* field = new TEditTextControl(View(), info, Rect{0, 0, 60, 200}, 60);
  auto* plain = qobject_cast<QPlainTextEdit*>(ShownWidget(field));
  ASSERT_NE(plain, nullptr);
  const int size = static_cast<int>(info.fInitialText.size());
  const struct {
    int16_t reason;
    int start, end;
  } cases[] = {{1, 0, size}, {2, 0, 0}, {3, size, size}, {4, 0, size}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    field->SetKeyFocus(c.reason, true);
    EXPECT_EQ(plain->textCursor().selectionStart(), c.start);
    EXPECT_EQ(plain->textCursor().selectionEnd(), c.end);
  }
  // A single-line field selects all whatever the reason, and drops it on leaving.
  TEditTextItemInfo line;
  line.fInitialText = u"word";
  auto* single = new TEditTextControl(View(), line, Rect{70, 0, 90, 200}, 61);
  auto* edit = qobject_cast<QLineEdit*>(ShownWidget(single));
  single->SetKeyFocus(3, true);
  EXPECT_EQ(edit->selectedText(), "word");
  single->SetKeyFocus(5, false);
  EXPECT_FALSE(edit->hasSelectedText());
}

}  // namespace

namespace {

// Typing in either form of field reaches the document in its fixed order;
// text the program sets is not typing.
TEST_F(TextControlTest, TypingInAFieldTellsTheDocumentInOrder) {
  TEditTextItemInfo info;
  auto* field = new TEditTextControl(View(), info, Rect{0, 0, 20, 100}, 70);
  auto* edit = qobject_cast<QLineEdit*>(ShownWidget(field));
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  QTest::keyClicks(edit, "ab");
  QTest::keyClick(edit, Qt::Key_Backspace);
  const std::vector<std::string> want = {"field", "key 97", "changed", "field", "key 98", "changed",
                                         "field", "key 8",  "changed"};
  EXPECT_EQ(fDoc->fTyping, want);
  EXPECT_EQ(field->Text(), u"a");
  fDoc->fTyping.clear();
  field->SetText("set by the program");
  EXPECT_TRUE(fDoc->fTyping.empty());

  TEditTextItemInfo lines;
  lines.fVariantB = true;
  auto* multi = new TEditTextControl(View(), lines, Rect{30, 0, 80, 200}, 71);
  auto* plain = qobject_cast<QPlainTextEdit*>(ShownWidget(multi));
  ASSERT_NE(plain, nullptr);
  plain->setFocus();
  QTest::keyClicks(plain, "z");
  EXPECT_EQ((std::vector<std::string>{"field", "key 122", "changed"}), fDoc->fTyping);
  EXPECT_EQ(multi->Text(), u"z");
}

TEST_F(TextControlTest, TypedCharacterIsTheOneBeforeTheCaretOrADeletion) {
  const struct {
    const char16_t* before;
    const char16_t* after;
    int32_t caret;
    char16_t want;
  } cases[] = {{u"", u"a", 1, u'a'}, {u"ac", u"abc", 2, u'b'}, {u"abc", u"ac", 1, 8},
               {u"abc", u"xyz", 1, 8},  {u"a", u"ab", 0, u'b'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.after, c.after + std::char_traits<char16_t>::length(c.after)));
    EXPECT_EQ(TypedCharacter(c.before, c.after, c.caret), c.want);
  }
}

TEST_F(TextControlTest, EditFieldAnswersForItsSelectionAndFocus) {
  TEditTextItemInfo info;
  info.fInitialText = u"hello";
  auto* field = new TEditTextControl(View(), info, Rect{10, 10, 30, 110}, 72);
  field->Show();
  EXPECT_TRUE(field->CanTakeFocus());
  field->fSelStart = 1;
  field->fSelEnd = 4;
  TControlTextState state;
  field->GetTextState(state);
  Rect bounds;
  field->GetBounds(bounds);
  EXPECT_TRUE(EqualRect(state.bounds, bounds));
  EXPECT_EQ(state.selStart, 1);
  EXPECT_EQ(state.selEnd, 4);
  EXPECT_EQ(state.textLength, 5);
  EXPECT_EQ(state.lineCount, 0);
  // Points are the field's own: inside it only with a selection.
  EXPECT_TRUE(field->IsPointInSelection(Point{5, 50}));
  EXPECT_FALSE(field->IsPointInSelection(Point{5, 150}));
  field->fSelEnd = 1;
  EXPECT_FALSE(field->IsPointInSelection(Point{5, 50}));
  field->Hide();
  EXPECT_FALSE(field->CanTakeFocus());
}

TEST_F(TextControlTest, ThemeTextFontsComeFromTheFontCache) {
  TThemeTextItemInfo info;
  info.fThemeText = "Title";
  info.fFontName = "Georgia";
  info.fFontSize = 16;
  info.fStyle = 1;
  auto* own = new TThemeTextControl(View(), info, Rect{0, 0, 20, 100}, 73);
  EXPECT_EQ(own->fFont, GetFontCache().GetFont("Georgia", 1, 16));
  info.fFontSize = 0;
  info.fUseDialogFont = true;
  auto* small = new TThemeTextControl(View(), info, Rect{30, 0, 50, 100}, 74);
  std::string system;
  GetSystemFontName(system);
  EXPECT_EQ(small->fFont, GetFontCache().GetFont(system, 1, 11));
  EXPECT_TRUE(small->fHasControlFont && small->fFontSmall);
  EXPECT_FALSE(own->fHasControlFont);
  info.fUseDialogFont = false;
  auto* plain = new TThemeTextControl(View(), info, Rect{60, 0, 80, 100}, 75);
  EXPECT_EQ(plain->fFontSize, 12);
  EXPECT_EQ(plain->fFont, GetFontCache().GetFont("Georgia", 1, 12));
}

TEST_F(TextControlTest, ThemeTextCharactersAndTextWithoutAWidget) {
  RemoveControlWindows();  // the controls below stay windowless
  TThemeTextItemInfo info;
  info.fThemeText = "Start";
  auto* text = new TThemeTextControl(View(), info, Rect{10, 20, 30, 120}, 76);
  ASSERT_FALSE(text->HasWindow());
  const struct {
    int32_t length;
    const char* chars;
    const char* want;
  } cases[] = {{3, "abcdef", "abc"}, {0, "abc", ""}, {-2, "abc", ""}, {2, "\x8A" "b", "\x8A" "b"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    text->SetTextChars(c.length, c.chars);
    std::string mac;
    text->GetText(mac);
    EXPECT_EQ(mac, c.want);
    EXPECT_EQ(text->Text(), MacRomanToUStr(c.want));
  }
  std::u16string shown;
  text->SetTextW(u"Shown");
  text->GetTextW(shown);
  EXPECT_EQ(shown, u"Shown");
  std::string mac;
  text->GetText(mac);
  EXPECT_EQ(mac, "Shown");

  // Moving without a widget redraws the old place and the new one.
  fDoc->fRedrawn.clear();
  text->MoveTo(Point{50, 60});
  Rect now;
  text->GetBounds(now);
  EXPECT_TRUE(EqualRect(now, Rect{50, 60, 70, 160}));
  ASSERT_EQ(fDoc->fRedrawn.size(), 2u);
  EXPECT_TRUE(EqualRect(fDoc->fRedrawn[0], Rect{10, 20, 30, 120}));
  EXPECT_TRUE(EqualRect(fDoc->fRedrawn[1], Rect{50, 60, 70, 160}));
  InstallControlWindows();
}

// While a tutorial runs, every character an edit field gets queues the
// tutorial's check of the typing; other controls and quiet times queue none.
TEST_F(TextControlTest, CharactersInEditFieldsQueueTheTutorialsTypingCheck) {
  TActionQueue queue;
  TActionQueue* savedQueue = gActionQueue;
  gActionQueue = &queue;
  TEditTextItemInfo info;
  auto* field = new TEditTextControl(View(), info, Rect{0, 0, 20, 100}, 77);
  QWidget* edit = ShownWidget(field);
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  QTest::keyClicks(edit, "ab");
  EXPECT_EQ(queue.Count(), 0);  // no tutorial
  TKindDoc tutorial(nullptr, 110);
  gRunningTutorial = &tutorial;
  QTest::keyClicks(edit, "cd");
  EXPECT_EQ(queue.Count(), 2);
  TStaticTextItemInfo label;
  auto* text = new TStaticTextControl(View(), label, Rect{30, 0, 50, 100}, 78, false);
  QueueTutorialTypingCheck(text);
  EXPECT_EQ(queue.Count(), 2);
  gRunningTutorial = nullptr;
  gActionQueue = savedQueue;
}

}  // namespace
