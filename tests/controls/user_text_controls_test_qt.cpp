// Styled text controls: typing, focus selections, the read-only text's
// refusals, frames, and input-method composition shown inline.
#include <QInputMethodEvent>
#include <QTest>
#include <QTextCharFormat>
#include <gtest/gtest.h>

#include <memory>

#include "../text/layout/fixed_metrics_render.h"
#include "controls/control_factory.h"
#include "controls/segment_controls.h"
#include "controls/user_text_controls.h"
#include "controls_fixture.h"
#include "platform/windows/dragging.h"
#include "platform/windows/window_qt.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/item_operations.h"
#include "platform/data/dictionary.h"
#include "platform/text/text_services.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

using textlay::FixedMetricsScope;
using textlay::TFixedMetricsRender;

namespace {

int gBeeps = 0;
void CountBeep() { ++gBeeps; }

class UserTextTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    gBeeps = 0;
    fSavedBeep = gErrorBeepHook;
    gErrorBeepHook = CountBeep;
  }
  void TearDown() override {
    gErrorBeepHook = fSavedBeep;
    // The text outlives the window here; it must not reach the window's
    // render once the window is gone.
    if (fText.fText != nullptr) fText.fText->fRender = nullptr;
    ControlsTest::TearDown();
  }
  // Lays the text out with fixed metrics (characters 5 wide) and gives it
  // its bytes.
  void Fill(const std::string& utf8) {
    fText.fText->fRender = &fRender;
    fText.fText->SetTextString(utf8, true);
    fText.fText->UpdateLayout();
  }
  TEditUserTextControl* NewField(const std::string& utf8, bool framed = false) {
    TEditTextItemInfo info(true);
    info.fTextOwner = &fText;
    info.fFlag3 = framed;
    auto* field = new TEditUserTextControl(View(), info, Rect{10, 10, 40, 210}, 5);
    Fill(utf8);
    return field;
  }
  std::string Bytes() { return fText.fText->GetText(); }
  void Select(int32_t start, int32_t end) { fText.SetSelection(start, end); }
  std::pair<int32_t, int32_t> Selection() { return {fText.fText->fSelStart, fText.fText->fSelEnd}; }
  // Whether the byte at a position is drawn underlined.
  bool Underlined(int32_t position) {
    TText& t = *fText.fText;
    for (const TRunPair& run : t.fRuns) {
      if (position < run.fEnd) return (t.Style(run.fStyle)->stFace & 4) != 0;
    }
    return false;
  }
  static void SendPreedit(QWidget* w, const QString& preedit, bool formatted) {
    QList<QInputMethodEvent::Attribute> attributes;
    if (formatted) {
      QTextCharFormat format;
      format.setFontUnderline(true);
      attributes << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0,
                                                 static_cast<int>(preedit.size()), format);
    }
    QInputMethodEvent event(preedit, attributes);
    QCoreApplication::sendEvent(w, &event);
  }
  static void SendCommit(QWidget* w, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(w, &event);
  }

  FixedMetricsScope fMetrics;
  TFixedMetricsRender fRender;
  TUserText fText;
  TErrorBeepHook fSavedBeep = nullptr;
};

TEST_F(UserTextTest, TypedKeysReachTheTextAndHomeEndExtendWithShift) {
  auto* field = NewField("");
  QWidget* w = ShownWidget(field);
  ASSERT_NE(w, nullptr);
  QApplication::setActiveWindow(w->window());
  w->setFocus();
  QTest::keyClicks(w, "grace");
  EXPECT_EQ(Bytes(), "grace");
  EXPECT_TRUE(fDoc->fContentChanged);
  QTest::keyClick(w, Qt::Key_Backspace);
  EXPECT_EQ(Bytes(), "grac");
  std::u16string shown;
  field->GetTextW(shown);
  EXPECT_EQ(shown, u"grac");

  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::pair<int32_t, int32_t> from, want;
  };
  const Case cases[] = {
      {Qt::Key_Home, Qt::ShiftModifier, {2, 3}, {0, 3}},
      {Qt::Key_End, Qt::ShiftModifier, {1, 2}, {1, 4}},
      {Qt::Key_Home, Qt::NoModifier, {2, 3}, {0, 0}},
      {Qt::Key_End, Qt::NoModifier, {1, 2}, {4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key) + static_cast<int>(c.modifiers));
    Select(c.from.first, c.from.second);
    QTest::keyClick(w, c.key, c.modifiers);
    EXPECT_EQ(Selection(), c.want);
  }
}

TEST_F(UserTextTest, FocusReasonsPlaceTheSelectionAndLosingItClearsOnlyForSomeReasons) {
  auto* field = NewField("light");
  struct Case {
    int16_t reason;
    std::pair<int32_t, int32_t> want;
  };
  const Case gained[] = {{1, {0, 5}}, {2, {0, 0}}, {3, {5, 5}}, {4, {0, 5}}, {7, {2, 3}}};
  for (const Case& c : gained) {
    SCOPED_TRACE(c.reason);
    Select(2, 3);
    field->SetKeyFocus(c.reason, true);
    EXPECT_EQ(Selection(), c.want);
    EXPECT_EQ(fText.IsActive(), c.reason != 4);
    field->SetKeyFocus(5, false);
  }
  const Case lost[] = {{0, {1, 4}}, {5, {1, 4}}, {1, {0, 0}}, {3, {0, 0}}};
  for (const Case& c : lost) {
    SCOPED_TRACE(c.reason);
    field->SetKeyFocus(7, true);
    Select(1, 4);
    field->SetKeyFocus(c.reason, false);
    EXPECT_EQ(Selection(), c.want);
    EXPECT_FALSE(fText.IsActive());
  }
}

TEST_F(UserTextTest, ReadOnlyTextRefusesEditingAndClearDeletesNothing) {
  TStaticUserTextItemInfo info;
  info.fTextOwner = &fText;
  auto* text = new TStaticUserTextControl(View(), info, Rect{10, 10, 40, 210}, 6);
  Fill("in the beginning");
  EXPECT_EQ(fText.fText->Style(1)->stFontName, "ZuvevEV-400/UZE");
  Select(0, 6);
  text->Clear();
  EXPECT_EQ(Bytes(), "in the beginning");
  text->Cut(false);
  EXPECT_EQ(Bytes(), "in the beginning");
  int32_t handled = 0;
  int32_t count = 0;
  text->DoTyping(u'x', u"", handled, count);
  EXPECT_EQ(Bytes(), "in the beginning");
  EXPECT_EQ(count, 1);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(gBeeps, 2);
  // Copying and selecting still work.
  text->SelectAll();
  EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{0, 16}));
}

TEST_F(UserTextTest, EditableFieldCutAndClearDeleteOnlyTheSelection) {
  auto* field = NewField("word of life");
  field->Clear();
  EXPECT_EQ(Bytes(), "word of life");
  Select(4, 7);
  field->Clear();
  EXPECT_EQ(Bytes(), "word life");
}

// A wide text set on the field lands in its text object and reads back the
// same: a MacRoman text keeps its bytes until a character lies outside it.
TEST_F(UserTextTest, WideTextSetOnTheFieldIsItsTextObjects) {
  auto* field = NewField("old name");
  fText.fText->fUTF8 = false;
  field->SetTextW(u"Caf\u00e9");
  EXPECT_EQ(Bytes(), "Caf\x8e");
  const std::u16string cases[] = {u"Caf\u00e9 Notes", u"\u039b\u03cc\u03b3\u03bf\u03c2", u"Caf\u00e9", u""};
  for (const std::u16string& name : cases) {
    field->SetTextW(name);
    std::u16string back;
    field->GetTextW(back);
    EXPECT_EQ(back, name);
  }
  EXPECT_TRUE(fText.fText->fUTF8);
  field->SetTextW(u"Caf\u00e9");
  EXPECT_EQ(Bytes(), "Caf\xc3\xa9");
}

TEST_F(UserTextTest, FramedFieldsGrowTwoAtTheBottomAndTheFrameFollowsOnce) {
  auto* field = NewField("x", true);
  TControl* frame = field->FrameControl();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetItemNumber(), -5);
  EXPECT_FALSE(frame->IsHidden());
  const Rect r{20, 30, 50, 230};
  field->SetFrame(r);
  EXPECT_TRUE(EqualRect(field->Bounds(), (Rect{20, 30, 52, 230})));
  // The frame keeps one unit all round the field.
  EXPECT_TRUE(EqualRect(frame->Bounds(), (Rect{19, 29, 53, 231})));
  field->SetFrame(r);
  EXPECT_TRUE(EqualRect(field->Bounds(), (Rect{20, 30, 52, 230})));
  // The text's frame starts the top inset below the control's top.
  BWRect text;
  fText.GetBounds(text);
  EXPECT_EQ(text.top, 3);
  EXPECT_EQ(text.bottom, 32);
}

TEST_F(UserTextTest, CompositionReplacesItsWholeRangeAndTheResultTypesOverIt) {
  auto* field = NewField("ab");
  QWidget* w = ShownWidget(field);
  ASSERT_NE(w, nullptr);
  Select(1, 1);

  SendPreedit(w, "xyz", true);
  EXPECT_EQ(Bytes(), "axyzb");
  EXPECT_TRUE(field->fComposing);
  EXPECT_EQ(field->fCompStart, 1);
  EXPECT_EQ(field->fCompEnd, 4);
  EXPECT_TRUE(Underlined(1));
  EXPECT_TRUE(Underlined(3));
  EXPECT_FALSE(Underlined(4));

  // A shorter composition leaves nothing of the longer one behind.
  SendPreedit(w, "q", true);
  EXPECT_EQ(Bytes(), "aqb");
  EXPECT_EQ(field->fCompEnd, 2);

  SendCommit(w, "Z");
  EXPECT_EQ(Bytes(), "aZb");
  EXPECT_FALSE(field->fComposing);
  EXPECT_FALSE(Underlined(1));
  EXPECT_EQ(field->fCompStart, 2);
  EXPECT_EQ(field->fCompEnd, 2);
  EXPECT_TRUE(fDoc->fContentChanged);

  // A cancelled composition takes its shown text away again.
  Select(3, 3);
  SendPreedit(w, "mn", true);
  EXPECT_EQ(Bytes(), "aZbmn");
  SendPreedit(w, "", false);
  EXPECT_EQ(Bytes(), "aZb");
  EXPECT_FALSE(field->fComposing);
}

TEST_F(UserTextTest, CompositionWithoutClausesIsNotShownUnlessKorean) {
  auto* field = NewField("ab");
  Select(2, 2);
  field->StartComposition();
  field->UpdateComposition(u"ka", false, false);
  EXPECT_EQ(Bytes(), "ab");
  EXPECT_FALSE(field->fComposing);
  field->UpdateComposition(u"ka", false, true);
  EXPECT_EQ(Bytes(), "abka");
  EXPECT_TRUE(field->fComposing);
  // The end selects what is left and drops it; the underline goes.
  field->EndComposition();
  EXPECT_EQ(Bytes(), "ab");
  EXPECT_FALSE(Underlined(1));
}

TEST_F(UserTextTest, FocusActionActivatesOnlyWithItsOneDictionary) {
  auto* field = NewField("v");
  TDictionary on;
  SetDictionaryBoolean(&on, u"control.isFocus BOOLEAN", true);
  TDictionary off;
  SetDictionaryBoolean(&off, u"control.isFocus BOOLEAN", false);
  TDictionary other;
  field->HandleActionResponse(kUpdateAfterFocusChange, {static_cast<TObj*>(&other)});
  EXPECT_FALSE(fText.IsActive());
  field->HandleActionResponse(kUpdateAfterFocusChange, {static_cast<TObj*>(&on), static_cast<TObj*>(&on)});
  EXPECT_FALSE(fText.IsActive());
  field->HandleActionResponse(kUpdateAfterFocusChange, {static_cast<TObj*>(&on)});
  EXPECT_TRUE(fText.IsActive());
  field->HandleActionResponse(kUpdateAfterFocusChange, {static_cast<TObj*>(&off)});
  EXPECT_FALSE(fText.IsActive());
}

TEST_F(UserTextTest, TheFactoryMakesTheStyledKinds) {
  TStaticUserTextItemInfo plain;
  plain.fTextOwner = &fText;
  TControl* made = nullptr;
  CreateControlOfKind(7, Rect{10, 10, 30, 100}, &plain, made, View());
  EXPECT_NE(dynamic_cast<TStaticUserTextControl*>(made), nullptr);
  EXPECT_EQ(made->GetTextObject(), &fText);

  TUserText other;
  TEditTextItemInfo styled(true);
  styled.fTextOwner = &other;
  CreateControlOfKind(8, Rect{40, 10, 60, 100}, &styled, made, View());
  EXPECT_NE(dynamic_cast<TEditUserTextControl*>(made), nullptr);
  EXPECT_NE(ControlWidget(static_cast<TTargetControl*>(made)), nullptr);
  // Without a text to edit a styled description still gives a plain field.
  TEditTextItemInfo bare(true);
  CreateControlOfKind(9, Rect{70, 10, 90, 100}, &bare, made, View());
  EXPECT_EQ(dynamic_cast<TEditUserTextControl*>(made), nullptr);
  RemoveItem(View(), 8);
}

// The field paints its text through a render on its own widget, and the
// text lets go of that render when the paint is over.
TEST_F(UserTextTest, FieldsPaintTheirTextAndForgetThePaintsRender) {
  int32_t step = 0;
  CreateGraphicsFactories(step);
  const int32_t savedScale = gLastScaleFactor;
  // Item 1: the model's item rectangle (which clips the field) holds the
  // start of the text.
  TEditTextItemInfo info(true);
  info.fTextOwner = &fText;
  auto* field = new TEditUserTextControl(View(), info, Rect{10, 10, 40, 210}, 1);
  // A real type size: the lines get their height and the glyphs their room.
  fText.fText->Init(nullptr, &fRender, BWRect{0, 200, 0, 30}, "Test", 12, RGBColor{}, false);
  Fill("MMMM MMMM");
  QWidget* w = ShownWidget(field);
  ASSERT_NE(w, nullptr);
  // Dark pixels the widget shows.
  auto ink = [w]() {
    const QImage shown = w->grab().toImage();
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) count += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
    }
    return count;
  };
  EXPECT_GT(ink(), 20);
  EXPECT_EQ(fText.fText->fRender, field->GetRender());
  // Empty, the field shows only its face.
  Fill("");
  EXPECT_EQ(ink(), 0);
  gLastScaleFactor = savedScale;
}

struct TDragAsk {
  TNativeWindow* window = nullptr;
  TUserText* text = nullptr;
  intptr_t drag = 0;
  int calls = 0;
};
TDragAsk gDragAsk;
int16_t RecordDragData(TNativeWindow* window, TUserText* text, intptr_t drag) {
  gDragAsk = TDragAsk{window, text, drag, gDragAsk.calls + 1};
  return 0;
}

TEST_F(UserTextTest, TheFieldsSelectionIsWhatATextDragCarries) {
  gDragAsk = TDragAsk{};
  auto* saved = gAddTextDragDataHook;
  gAddTextDragDataHook = RecordDragData;
  auto* field = NewField("verse");
  EXPECT_EQ(field->DragSelection(77), 0);
  EXPECT_EQ(gDragAsk.calls, 1);
  EXPECT_EQ(gDragAsk.text, &fText);
  EXPECT_EQ(gDragAsk.drag, 77);
  EXPECT_EQ(gDragAsk.window, field->GetWindowHandle());

  // The read-only text gives nothing to a drag.
  TStaticUserTextItemInfo info;
  info.fTextOwner = &fText;
  auto* fixed = new TStaticUserTextControl(View(), info, Rect{50, 10, 70, 210}, 6);
  EXPECT_EQ(fixed->DragSelection(78), -1);
  EXPECT_EQ(gDragAsk.calls, 1);

  // With drags suppressed no press waits for one.
  const bool suppressed = GetBoolSetting(kSettingSuppressDragDrop);
  SetBoolSetting(kSettingSuppressDragDrop, true, true);
  EXPECT_FALSE(field->DragMayStart(Point{5, 5}));
  SetBoolSetting(kSettingSuppressDragDrop, suppressed, true);
  gAddTextDragDataHook = saved;
}

// A press puts the caret under the pointer: across is across, down is down.
TEST_F(UserTextTest, APressPlacesTheCaretWhereItLands) {
  auto* field = NewField("");
  fText.fText->Init(nullptr, &fRender, BWRect{0, 200, 0, 30}, "Test", 10, RGBColor{}, false);
  Fill("abcdefghij");
  QWidget* w = ShownWidget(field);
  ASSERT_NE(w, nullptr);
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(26, 4));
  EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{5, 5}));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(26, 4));
}

struct TDropAsk {
  TDocument* document = nullptr;
  TUserText* text = nullptr;
  std::string chars;
  Point p{};
  int32_t length = 0;
  bool styled = false, sameWindow = false, move = false;
  int calls = 0;
};
TDropAsk gDropAsk;
void RecordDrop(TDocument* document, TUserText* text, const std::string& chars, Point p, int32_t length,
                const std::u16string*, TStyleInfoArray*, bool styled, bool sameWindow, bool move) {
  gDropAsk = TDropAsk{document, text, chars, p, length, styled, sameWindow, move, gDropAsk.calls + 1};
}

// A drop reaches the text-drag layer with the control's document and text
// and the drop's own values; the read-only text takes nothing.
TEST_F(UserTextTest, DroppedTextGoesIntoTheFieldsTextAsDropped) {
  gDropAsk = TDropAsk{};
  auto* saved = gInsertDragUserTextHook;
  gInsertDragUserTextHook = RecordDrop;
  auto* field = NewField("verse");
  field->InsertDragUserText("light", Point{12, 34}, 5, nullptr, nullptr, true, true, true);
  EXPECT_EQ(gDropAsk.calls, 1);
  EXPECT_EQ(gDropAsk.document, fDoc);
  EXPECT_EQ(gDropAsk.text, &fText);
  EXPECT_EQ(gDropAsk.chars, "light");
  EXPECT_EQ(gDropAsk.p.v, 12);
  EXPECT_EQ(gDropAsk.p.h, 34);
  EXPECT_EQ(gDropAsk.length, 5);
  EXPECT_TRUE(gDropAsk.styled && gDropAsk.sameWindow && gDropAsk.move);

  TStaticUserTextItemInfo info;
  info.fTextOwner = &fText;
  auto* fixed = new TStaticUserTextControl(View(), info, Rect{50, 10, 70, 210}, 6);
  fixed->InsertDragUserText("light", Point{12, 34}, 5, nullptr, nullptr, false, false, false);
  EXPECT_EQ(gDropAsk.calls, 1);
  gInsertDragUserTextHook = saved;
}

// A main view that lets its controls' text be dragged from anywhere.
class TDragFromView : public TQuorvaView {
 public:
  explicit TDragFromView(TQuorvaModel* model) : TQuorvaView(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 300, 300}, model) {}
  bool CanDragFrom(TQuorvaView*, Point) override { return true; }
};

int16_t gElementCode = 0;
int16_t ElementCode(TQuorvaModel*) { return gElementCode; }

class UserTextDragTest : public UserTextTest {
 protected:
  void SetUp() override {
    UserTextTest::SetUp();
    fSuppressed = GetBoolSetting(kSettingSuppressDragDrop);
    SetBoolSetting(kSettingSuppressDragDrop, false, true);
  }
  void TearDown() override {
    SetBoolSetting(kSettingSuppressDragDrop, fSuppressed, true);
    UserTextTest::TearDown();
  }
  // A field of ten characters 5 units wide, shown.
  QWidget* ShownField() {
    auto* field = NewField("");
    fText.fText->Init(nullptr, &fRender, BWRect{0, 200, 0, 30}, "Test", 10, RGBColor{}, false);
    Fill("abcdefghij");
    return ShownWidget(field);
  }
  // Presses at x and moves past the drag distance; each press a first click.
  static void PressAndDragFrom(QWidget* w, int x) {
    ForgetClicks();
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(x, 4));
    QTest::mouseMove(w, QPoint(x + QApplication::startDragDistance() + 4, 4));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(x + QApplication::startDragDistance() + 4, 4));
  }
  static void ForgetClicks() { QtCountClick(QPointF(-10000, -10000), 0); }
  static void ClickAt(QWidget* w, int x) {
    ForgetClicks();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(x, 4));
  }
  bool fSuppressed = false;
};

// A press inside the selection drags the selection out once the mouse has
// moved past the drag distance; released before, it is an ordinary click.
// Outside the selection a press selects as always.
TEST_F(UserTextDragTest, APressInTheSelectionDragsItOnceTheMouseMoves) {
  QWidget* w = ShownField();
  ASSERT_NE(w, nullptr);
  Select(2, 6);
  PressAndDragFrom(w, 22);  // on character 4
  EXPECT_EQ(fDoc->fDragKinds, (std::vector<int16_t>{kTextDragKind}));
  EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{2, 6}));

  ClickAt(w, 22);
  EXPECT_EQ(fDoc->fDragKinds.size(), 1u);
  EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{4, 4}));

  Select(2, 6);
  PressAndDragFrom(w, 41);  // on character 8, outside: a selecting drag
  EXPECT_EQ(fDoc->fDragKinds.size(), 1u);
  EXPECT_NE(Selection(), (std::pair<int32_t, int32_t>{2, 6}));

  // Suppressed drags leave every press a click.
  SetBoolSetting(kSettingSuppressDragDrop, true, true);
  Select(2, 6);
  PressAndDragFrom(w, 22);
  EXPECT_EQ(fDoc->fDragKinds.size(), 1u);
}

// A main view that allows it drags the text from any press; the document's
// element-drag code makes it an element drag.
TEST_F(UserTextDragTest, AMainViewThatAllowsItDragsFromAnyPress) {
  QWidget* w = ShownField();
  ASSERT_NE(w, nullptr);
  TDragFromView dragView(fDoc);
  TQuorvaView* own = fDoc->SwapMainView(&dragView);
  auto* savedCode = gElementDragCodeHook;
  gElementDragCodeHook = ElementCode;
  Select(0, 0);
  for (int16_t code : {0, 3}) {
    gElementCode = code;
    PressAndDragFrom(w, 41);
  }
  EXPECT_EQ(fDoc->fDragKinds, (std::vector<int16_t>{kTextDragKind, 2}));
  EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{0, 0}));
  // Released where it was pressed, the press still places the caret.
  ClickAt(w, 41);
  EXPECT_EQ(fDoc->fDragKinds.size(), 2u);
  EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{8, 8}));
  gElementDragCodeHook = savedCode;
  fDoc->SwapMainView(own);
}

}  // namespace
