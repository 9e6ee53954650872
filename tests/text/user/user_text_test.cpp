// Editable user texts and their document: refusals, the length limit, the
// selection rules, typing, mouse clicks and the scroll-bar mapping.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/alerts.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"
#include "platform/text/text_services.h"
#include "text/layout/text_object.h"
#include "text/user/key_typing.h"
#include "text/user/user_document.h"
#include "text/user/user_text.h"
#include "../layout/fixed_metrics_render.h"

using namespace textlay;

namespace {

int gUserTextBeeps = 0;
void CountUserTextBeep() { ++gUserTextBeeps; }

// Captures beeps and alerts for the life of a test.
class RefusalScope {
 public:
  RefusalScope() : fSavedBeep(gErrorBeepHook) {
    gUserTextBeeps = 0;
    gErrorBeepHook = CountUserTextBeep;
    fLists.fTexts[{kTextLengthAlertList, 6}] = "The text cannot be longer than %@ characters.";
    fLists.fTexts[{kTextLengthAlertList, 13}] = "The dropped text would pass %@ characters.";
    fLists.fTexts[{kRefusedActionAlertList, 3}] = "That cannot be done here.";
    gLocalizableStrResource = &fLists;
    SetAlertSink(&fSink);
  }
  ~RefusalScope() {
    gErrorBeepHook = fSavedBeep;
    gLocalizableStrResource = nullptr;
    SetAlertSink(nullptr);
  }
  size_t Alerts() const { return fSink.fShown.size(); }
  const std::u16string& LastAlert() const { return fSink.fShown.back().fText; }

 private:
  TErrorBeepHook fSavedBeep;
  TMapStrResource fLists;
  TRecordingAlertSink fSink;
};

// A document that allows shorter texts than the plain limit.
class TShortTextDoc : public TUserDocument {
 public:
  TShortTextDoc() : TUserDocument(nullptr) {}
  bool AllowTextLength(int32_t newLength, int16_t alertIndex) override {
    fAsked.push_back(alertIndex);
    return newLength <= fLimit;
  }
  int32_t fLimit = 10;
  std::vector<int16_t> fAsked;
};

// A user text in a test document: 10-point type, characters 5 wide, lines
// 10 high, in a view 100 wide and 100 high.
struct TextFixture {
  explicit TextFixture(TUserDocument* document, const std::string& utf8, float height = 100) {
    text.Init(document, nullptr, BWRect{0, 100, 0, height}, "Test", 10, RGBColor{}, false);
    text.fText->fRender = &render;
    text.fText->SetTextString(utf8, true);
    text.fText->UpdateLayout();
  }
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  TUserText text;
};

}  // namespace

TEST(UserDocument, RefusalsBeepTwiceThenAlertAndCountAgain) {
  RefusalScope refusals;
  TUserDocument document(nullptr);
  document.BeepOrAlert(3);
  document.BeepOrAlert(3);
  EXPECT_EQ(gUserTextBeeps, 2);
  EXPECT_EQ(refusals.Alerts(), 0u);
  document.BeepOrAlert(3);
  EXPECT_EQ(gUserTextBeeps, 2);
  EXPECT_EQ(refusals.Alerts(), 1u);
  EXPECT_EQ(document.fRefusedCount, 0);
  document.BeepOrAlert(3);
  EXPECT_EQ(gUserTextBeeps, 3);
}

TEST(UserDocument, LengthLimitAllowsExactlyTheLimitAndNamesIt) {
  RefusalScope refusals;
  TUserDocument document(nullptr);
  EXPECT_TRUE(document.AllowTextLength(256000, 6));
  EXPECT_EQ(refusals.Alerts(), 0u);
  EXPECT_FALSE(document.AllowTextLength(256001, 6));
  ASSERT_EQ(refusals.Alerts(), 1u);
  EXPECT_NE(refusals.LastAlert().find(u"256000"), std::u16string::npos);
}

TEST(UserDocument, ScrollTextRoutinesAreNilSafe) {
  TUserDocument document(nullptr);
  TUserText text;
  EXPECT_FALSE(IsScrollText(nullptr, &text));
  EXPECT_FALSE(IsScrollText(&document, &text));
  EXPECT_FALSE(IsScrollText(&document, nullptr));
  SetScrollText(nullptr, &text);
  SetScrollText(&document, &text);
  EXPECT_TRUE(IsScrollText(&document, &text));
  EXPECT_EQ(ScrollPosOfLine(nullptr, 10), 11);
  text.fScrollStep = 3;
  EXPECT_EQ(ScrollPosOfLine(&text, 10), 31);
  ScrollTextToLineNumber(nullptr, 4);  // nothing happens
  int32_t delta = 5, value = 7;
  EXPECT_FALSE(document.ClampScroll(nullptr, delta, value));
  EXPECT_EQ(delta, 5);
  EXPECT_EQ(value, 7);
}

TEST(UserText, ScrollBarMappingKeepsTheRangeBelow32000) {
  struct Lines : TUserText {
    int32_t GetLineCount() override { return fLines; }
    int32_t fLines = 0;
  };
  struct Case { int32_t lines, step, maximum; };
  const Case cases[] = {{0, 1, 0}, {1, 1, 1}, {2, 1, 1}, {31999, 1, 31998},
                        {32000, 2, 15999}, {64000, 3, 21332}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Lines text;
    text.fLines = c.lines;
    text.SetupScrollBar();
    EXPECT_EQ(text.fScrollStep, c.step);
    EXPECT_EQ(text.fScrollMaximum, c.maximum);
  }
}

TEST(UserText, CharactersOutsideTheTextAreBlanksAndLinesIgnoreAFinalReturn) {
  TUserDocument document(nullptr);
  TextFixture f(&document, "ab\rcd\r");
  EXPECT_EQ(f.text.GetCharAt(-1), ' ');
  EXPECT_EQ(f.text.GetCharAt(f.text.GetLength()), ' ');
  EXPECT_EQ(f.text.GetCharAt(1), 'b');
  f.text.SetCharAt(6, 'x');  // at the length: ignored
  f.text.SetCharAt(0, 'A');
  std::string raw;
  f.text.GetRawText(raw);
  EXPECT_EQ(raw, "Ab\rcd\r");
  EXPECT_EQ(TUserText::CountLines(f.text.fText.get()), f.text.fText->fLineCount - 1);
  EXPECT_EQ(f.text.GetLineCount(), 2);
}

TEST(UserText, SentenceAndParagraphSelection) {
  struct Case { const char* text; int32_t caret; int32_t start, end; };
  const Case sentences[] = {
      {"  I am. You are! Done", 3, 2, 7},     // first sentence, one-letter first word
      {"  I am. You are! Done", 9, 8, 16},    // blanks after the end are skipped
      {"\tno end marks here", 5, 1, 18},      // runs to the end of the text
      {"One. Two", 7, 5, 8},
  };
  TUserDocument document(nullptr);
  for (const Case& c : sentences) {
    SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.caret));
    TextFixture f(&document, c.text);
    f.text.SetSelection(c.caret, c.caret);
    f.text.SelectSentence();
    int32_t s = 0, e = 0;
    f.text.GetSelection(s, e);
    EXPECT_EQ(s, c.start);
    EXPECT_EQ(e, c.end);
  }
  const Case paragraphs[] = {{"ab\rcd ef\rgh", 4, 3, 8}, {"ab\rcd", 1, 0, 2}, {"ab\rcd", 5, 3, 5}};
  for (const Case& c : paragraphs) {
    SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.caret));
    TextFixture f(&document, c.text);
    f.text.SetSelection(c.caret, c.caret);
    f.text.SelectParagraph();
    int32_t s = 0, e = 0;
    f.text.GetSelection(s, e);
    EXPECT_EQ(s, c.start);
    EXPECT_EQ(e, c.end);
  }
}

TEST(UserText, DoubleClickSelectsAWordAndDragExtendsByWords) {
  TUserDocument document(nullptr);
  TextFixture f(&document, "alpha beta gamma delta");
  TTextClickRec click;
  // x 32 lies in "beta" (characters 6..9, 5 units each).
  f.text.DoMouseDown(PointF{32, 5}, 2, false, false, false, click);
  int32_t s = 0, e = 0;
  f.text.GetSelection(s, e);
  EXPECT_EQ(s, 6);
  EXPECT_EQ(e, 10);
  EXPECT_TRUE(f.text.fWordTracking);
  bool outside = false;
  f.text.DoMouseTrack(PointF{62, 5}, click, outside);  // into "gamma"
  f.text.GetSelection(s, e);
  EXPECT_EQ(s, 6);
  EXPECT_EQ(e, 16);
  f.text.DoMouseUp(click);
  EXPECT_FALSE(f.text.fWordTracking);
  // A single click places the caret; shift extends from it.
  f.text.DoMouseDown(PointF{11, 5}, 1, false, false, false, click);
  f.text.GetSelection(s, e);
  EXPECT_EQ(s, 2);
  EXPECT_EQ(e, 2);
  f.text.DoMouseDown(PointF{41, 5}, 1, true, false, false, click);
  f.text.GetSelection(s, e);
  EXPECT_EQ(s, 2);
  EXPECT_EQ(e, 8);
  // A triple click takes the paragraph, or the word when asked.
  f.text.DoMouseDown(PointF{32, 5}, 3, false, false, false, click);
  f.text.GetSelection(s, e);
  EXPECT_EQ(e - s, 22);
  f.text.DoMouseDown(PointF{32, 5}, 3, false, false, true, click);
  f.text.GetSelection(s, e);
  EXPECT_EQ(s, 6);
  EXPECT_EQ(e, 10);
}

TEST(UserText, TypingReplacesTheSelectionAndBackspaceDeletes) {
  TUserDocument document(nullptr);
  TextFixture f(&document, "");
  f.text.fUnicode = true;
  f.text.fText->fUTF8 = true;
  for (char c : std::string("hello")) EXPECT_TRUE(f.text.DoTyping(static_cast<uint8_t>(c), ""));
  EXPECT_TRUE(f.text.DoTyping(8, ""));
  f.text.SelectAll(false);
  EXPECT_TRUE(f.text.HasSelection());
  std::u16string selected;
  f.text.GetSelectedText(selected);
  EXPECT_EQ(selected, u"hell");
  EXPECT_TRUE(f.text.DoTyping(0, "\xCE\xB1\xCE\xB2"));  // a string replaces the selection
  std::u16string all;
  f.text.GetUnicodeText(all);
  EXPECT_EQ(all, u"\u03B1\u03B2");
  f.text.SelectAll(true);
  int32_t s = 0, e = 0;
  f.text.GetSelection(s, e);
  EXPECT_EQ(s, 4);
  EXPECT_EQ(e, 4);
  f.text.SetSelection(0, 2);
  f.text.Clear();
  f.text.GetUnicodeText(all);
  EXPECT_EQ(all, u"\u03B2");
}

TEST(UserText, InsertionLimitComesFromTheDocument) {
  RefusalScope refusals;
  TShortTextDoc shortDoc;
  TextFixture f(&shortDoc, "123456789");
  f.text.SetSelection(9, 9);
  EXPECT_TRUE(f.text.DoTyping('0', ""));
  EXPECT_FALSE(f.text.DoTyping('x', ""));
  EXPECT_FALSE(f.text.InsertStyledText("yz", "", 0, 0, false, nullptr));
  EXPECT_EQ(f.text.GetLength(), 10);
  EXPECT_EQ(shortDoc.fAsked, (std::vector<int16_t>{6, 6, 13}));
  // A larger limit lets a text grow past the plain one.
  shortDoc.fLimit = 300000;
  std::string words;
  for (int k = 0; k < 51200; ++k) words += "abcd ";
  f.text.SetChars(reinterpret_cast<const uint8_t*>(words.data()), 256000);
  f.text.SetSelection(0, 0);
  EXPECT_TRUE(f.text.InsertStyledText("b", "", 0, 0, false, nullptr));
  EXPECT_EQ(f.text.GetLength(), 256001);
  // The plain document refuses the 256,001st character with its alert.
  TUserDocument plain(nullptr);
  TextFixture g(&plain, words);
  g.text.SetSelection(0, 0);
  EXPECT_FALSE(g.text.DoTyping('b', ""));
  EXPECT_EQ(g.text.GetLength(), 256000);
  ASSERT_EQ(refusals.Alerts(), 1u);
  EXPECT_NE(refusals.LastAlert().find(u"256000"), std::u16string::npos);
}

TEST(UserText, StyledInsertionKeepsOneBlankEachSideInTheOldStyle) {
  TUserDocument document(nullptr);
  TextFixture f(&document, "ab");
  f.text.SetSelection(1, 1);
  EXPECT_TRUE(f.text.InsertStyledText(" xy ", "Greek", 12, 0, false, nullptr));
  std::string raw;
  f.text.GetRawText(raw);
  EXPECT_EQ(raw, "a xy b");
  int32_t s = 0, e = 0;
  f.text.GetSelection(s, e);
  EXPECT_EQ(s, 5);
  TText& t = *f.text.fText;
  // The font of the character at p (a run holds the characters before its end).
  auto fontAt = [&](int32_t p) {
    return t.Style(t.fRuns[static_cast<size_t>(t.RunOfChar(p + 1) - 1)].fStyle)->stFontName;
  };
  EXPECT_NE(fontAt(1), "Greek");
  EXPECT_EQ(fontAt(2), "Greek");
  EXPECT_EQ(fontAt(3), "Greek");
  EXPECT_NE(fontAt(4), "Greek");
}

TEST(UserText, ScrollingFollowsTheSelectionAndPages) {
  TUserDocument document(nullptr);
  std::string lines;
  for (int n = 0; n < 50; ++n) lines += "line\r";
  lines += "end";
  TextFixture f(&document, lines);
  EXPECT_EQ(f.text.GetTopLine(), 1);
  EXPECT_EQ(f.text.LinesPerPage(1, false), 9);
  EXPECT_EQ(f.text.LinesPerPage(1, true), -9);
  EXPECT_TRUE(f.text.ScrollToLine(20));
  EXPECT_EQ(f.text.GetTopLine(), 20);
  EXPECT_FALSE(f.text.ScrollToElement(0, false, false, false, false));
  EXPECT_EQ(f.text.ElementBelowTop(3), 23);
  // The caret at the end brings the last line to the bottom of the view.
  f.text.SetSelection(f.text.GetLength(), f.text.GetLength());
  f.text.ScrollToSelection();
  EXPECT_GE(f.text.GetTopLine(), 41);
  EXPECT_LE(f.text.GetTopLine(), 42);
  // Arrowing up past the top scrolls the caret's line to the top.
  f.text.ScrollToLine(30);
  f.text.SetSelection(5 * 20, 5 * 20);  // start of line 21
  f.text.DoArrowKey(kUpArrowKey, false, false);
  EXPECT_EQ(f.text.GetTopLine(), 20);
  f.text.ScrollBy(-10000, false);  // never above the first line
  EXPECT_EQ(f.text.GetTopLine(), 1);
  EXPECT_EQ(f.text.GetPageScroll(1), 100);
  EXPECT_EQ(f.text.GetPageScroll(2), -75);
  f.text.fWholeLinesOnly = true;
  EXPECT_EQ(f.text.GetPageScroll(1), 90);
}

// A drag past the view's bottom scrolls the text by half the distance (at
// most 96 units) per step and stretches the selection with it, until the
// text's end is in view; back inside, nothing scrolls.
TEST(UserText, DraggingPastTheViewScrollsAndStretchesTheSelection) {
  TUserDocument document(nullptr);
  std::string lines;
  for (int n = 0; n < 50; ++n) lines += "line\r";
  lines += "end";
  TextFixture f(&document, lines);
  TText& t = *f.text.fText;
  TTextClickRec click;
  f.text.DoMouseDown(PointF{0, 5}, 1, false, false, false, click);
  bool outside = false;
  f.text.DoMouseTrack(PointF{0, 300}, click, outside);
  EXPECT_TRUE(outside);
  EXPECT_FLOAT_EQ(t.fViewRect.top - t.fDestRect.top, 96);
  int32_t s = 0, e = 0;
  f.text.GetSelection(s, e);
  EXPECT_EQ(s, 0);
  EXPECT_GT(e, 5 * 10);
  f.text.DoMouseTrack(PointF{0, 130}, click, outside);
  EXPECT_FLOAT_EQ(t.fViewRect.top - t.fDestRect.top, 96 + 15);
  // Held below the view, the steps carry the selection to the last line.
  for (int step = 0; step < 20; ++step) f.text.DoMouseTrack(PointF{0, 300}, click, outside);
  f.text.GetSelection(s, e);
  EXPECT_EQ(s, 0);
  EXPECT_GE(e, 50 * 5);
  const float bottom = t.fDestRect.top;
  f.text.DoMouseTrack(PointF{0, 300}, click, outside);
  EXPECT_EQ(t.fDestRect.top, bottom) << "scrolled on past the text's end";
  f.text.DoMouseTrack(PointF{0, 50}, click, outside);
  EXPECT_FALSE(outside);
  EXPECT_EQ(t.fDestRect.top, bottom);
  f.text.DoMouseUp(click);
  f.text.GetSelection(s, e);
  EXPECT_EQ(s, 0);
  EXPECT_GT(e, 0);
}

TEST(UserText, ArrowKeysCollapseAndMoveByWords) {
  TUserDocument document(nullptr);
  TextFixture f(&document, "one two three");
  f.text.SetSelection(4, 7);
  f.text.DoArrowKey(kLeftArrowKey, false, false);
  int32_t s = 0, e = 0;
  f.text.GetSelection(s, e);
  EXPECT_EQ(s, 4);
  EXPECT_EQ(e, 4);
  f.text.DoArrowKey(kRightArrowKey, false, true);
  f.text.GetSelection(s, e);
  EXPECT_EQ(s, 7);
  f.text.DoArrowKey(kLeftArrowKey, false, true);
  f.text.GetSelection(s, e);
  EXPECT_EQ(s, 4);
  f.text.DoArrowKey(kRightArrowKey, true, true);
  f.text.DoArrowKey(kRightArrowKey, true, true);
  f.text.GetSelection(s, e);
  EXPECT_EQ(s, 4);
  EXPECT_EQ(e, 13);
}

// One session in a document: keys typed through the key preparation, the three
// selection units, scrolling to the caret, and the limit refused with the
// document's signal (beep, beep, alert) while the text stays as it was.
TEST(UserText, ASessionInADocument) {
  RefusalScope refusals;
  class TSignallingDoc : public TUserDocument {
   public:
    TSignallingDoc() : TUserDocument(nullptr) {}
    bool AllowTextLength(int32_t newLength, int16_t alertIndex) override {
      if (newLength <= 200) return true;
      BeepOrAlert(3);
      return false;
    }
  } document;
  TextFixture f(&document, "");
  auto type = [&](const std::string& keys) {
    for (const char ch : keys) {
      int16_t key = static_cast<uint8_t>(ch);
      int32_t count = 0;
      int16_t state = 0;
      std::string unicode;
      TypeKeyIntoUserText(&document, &f.text, key, count, state, false, false, unicode);
    }
  };
  type("One two. Three four!\rNext para here.");
  std::string raw;
  f.text.GetRawText(raw);
  EXPECT_EQ(raw, "One two. Three four!\rNext para here.");

  struct Case { int32_t caret; void (*select)(TUserText&); const char* want; };
  const Case cases[] = {
      {5, [](TUserText& t) { t.SelectWordAt(PointF{27, 5}, false); }, "two"},  // x 27: character 5
      {11, [](TUserText& t) { t.SelectSentence(); }, "Three four!"},
      {24, [](TUserText& t) { t.SelectParagraph(); }, "Next para here."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    f.text.SetSelection(c.caret, c.caret);
    c.select(f.text);
    EXPECT_EQ(f.text.fText->GetSelectedText(), c.want);
  }

  // Typing down past the view scrolls with the caret.
  f.text.SetSelection(f.text.GetLength(), f.text.GetLength());
  for (int n = 0; n < 30; ++n) type("\rx");
  EXPECT_GT(f.text.GetTopLine(), 20);
  const int32_t lines = f.text.GetLineCount();
  f.text.SetupScrollBar();
  EXPECT_EQ(f.text.fScrollStep, 1);
  EXPECT_EQ(f.text.fScrollMaximum, lines - 1);

  // Up to the limit, then three refused keys: beep, beep, alert.
  while (f.text.GetLength() < 200) type("y");
  const int32_t length = f.text.GetLength();
  type("zzz");
  EXPECT_EQ(f.text.GetLength(), length);
  EXPECT_EQ(gUserTextBeeps, 2);
  EXPECT_EQ(refusals.Alerts(), 1u);
}
