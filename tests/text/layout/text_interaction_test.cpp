// Hit testing, caret movement, editing, search and verse references.

#include <gtest/gtest.h>

#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "text/layout/text_object.h"
#include "text/conversion/legacy_convert.h"
#include "text/scripts/hebrew_chars.h"
#include "fixed_metrics_render.h"

using namespace textlay;

TEST(TextHit, XOfCharAndCharAtXAreInverseAndMeasureOnce) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 60, "aaaa bbbb cccc dddd");
  EXPECT_FLOAT_EQ(text->XOfChar(3), 15);
  EXPECT_FLOAT_EQ(text->XOfChar(12), 10);  // second line starts at 10
  int32_t measures = render.fMeasures;
  int64_t builds = text->XTableBuilds();
  auto at = [&](int32_t line, float x, bool keep = false) {
    int32_t pos = -1;
    text->CharAtXOnLine(x, line, keep, pos);
    return pos;
  };
  for (int k = 0; k < 50; ++k) {
    EXPECT_EQ(at(1, 16), 3);
    EXPECT_EQ(at(2, 11), 12);
  }
  EXPECT_EQ(render.fMeasures, measures);
  EXPECT_EQ(text->XTableBuilds(), builds);
  bool pastEnd = true;
  EXPECT_EQ(text->PointToChar(PointF{1000, 15}, false, pastEnd), 19);  // past the end of the last line
  EXPECT_FALSE(pastEnd);
  EXPECT_EQ(at(1, 1000), 9);          // before the blank that ends a wrapped line
  EXPECT_EQ(at(1, 1000, true), 10);   // kept at the line end
  EXPECT_EQ(text->PointToChar(PointF{20, -5}, false, pastEnd), 0);
  EXPECT_EQ(text->PointToChar(PointF{20, 500}, false, pastEnd), 19);
  EXPECT_TRUE(pastEnd);
}

TEST(TextHit, CaretCrossesRightToLeftTextInScreenOrder) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  // "ab " then three Hebrew letters (two bytes each) then " cd".
  auto text = MakeText(&render, 400, "ab \xD7\x90\xD7\x91\xD7\x92 cd");
  TStyleElem rtl;
  rtl.CopyFrom(*text->Style(1));
  rtl.stRev = true;
  text->SetStyleForRange(3, 9, rtl);
  text->SetSelection(3, 3);
  float x = text->XOfChar(3);
  std::vector<int32_t> visited;
  for (int k = 0; k < 4; ++k) {
    text->ArrowKey(TText::kRightArrow, false, false);
    float nx = text->XOfChar(text->fSelStart);
    EXPECT_GT(nx, x) << "step " << k;
    x = nx;
    visited.push_back(text->fSelStart);
  }
  // The last letter (leftmost) comes first, then the middle one.
  EXPECT_EQ(visited, (std::vector<int32_t>{7, 5, 9, 10}));
  text->ArrowKey(TText::kLeftArrow, true, false);
  EXPECT_EQ(text->fSelStart, 9);
  EXPECT_EQ(text->fSelEnd, 10);
}

TEST(TextHit, UpAndDownKeepTheGoalColumn) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "abcdefgh\rab\rabcdefgh");
  text->SetSelection(6, 6);
  text->ArrowKey(TText::kDownArrow, false, false);
  EXPECT_EQ(text->fSelStart, 11);  // end of the short line, before its return
  text->ArrowKey(TText::kDownArrow, false, false);
  EXPECT_EQ(text->fSelStart, 18);  // back at the column
}

TEST(TextEditing, TypingPastingAndDeleting) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "hello");
  text->SetSelection(5, 5);
  text->Paste(" big\nwide\r\nworld");
  EXPECT_EQ(text->GetText(), "hello big\rwide\rworld");
  EXPECT_EQ(text->fSelStart, 20);
  EXPECT_EQ(text->fLineCount, 3);
  text->DeleteKey(false);
  EXPECT_EQ(text->GetText(), "hello big\rwide\rworl");
  text->SetSelection(0, 6);
  text->TypeChar(0, "\xD7\x90");
  EXPECT_EQ(text->GetText(), "\xD7\x90" "big\rwide\rworl");
  EXPECT_EQ(text->fLastTypedDir, 2);
  text->SetSelection(2, 2);
  text->DeleteKey(false);  // a whole UTF-8 character goes
  EXPECT_EQ(text->GetText(), "big\rwide\rworl");
  EXPECT_EQ(text->fRuns.back().fEnd, text->fLength);
}

TEST(TextEditing, TypedTextTakesTheTypingStyle) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "abcd");
  text->SetSelection(2, 2);
  TStyleElem bold;
  bold.stFace = kFaceBold;
  text->ApplyStyleToSelection(kApplySetFace, bold);
  text->InsertString("XY");
  EXPECT_EQ(text->fRuns, (TTextRuns{{2, 1}, {4, 2}, {6, 1}}));
  EXPECT_EQ(text->Style(2)->stFace, kFaceBold);
}

TEST(TextScripts, FindTextMatchesAcrossStyleRuns) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "In the beginning God");
  TStyleElem italic;
  italic.CopyFrom(*text->Style(1));
  italic.stFace = kFaceItalic;
  text->SetStyleForRange(7, 10, italic);  // "beg" in another run
  EXPECT_EQ(text->FindText("beginning", 0, true), 7);
  EXPECT_EQ(text->FindText("BEGINNING", 0, false), 7);
  EXPECT_EQ(text->FindText("BEGINNING", 0, true), -1);
  EXPECT_EQ(text->FindText("God", 8, true), 17);
  EXPECT_EQ(text->FindText("", 0, true), -1);
}

TEST(TextScripts, UnicodeOfLegacyAndUTF8Runs) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "caf\xC3\xA9");
  EXPECT_EQ(text->GetUTextRange(0, text->fLength), u"caf\u00E9");
  EXPECT_FALSE(text->FirstStrongIsRTL(0, 5));
  auto hebrew = MakeText(&render, 400, "12 \xD7\x90");
  EXPECT_TRUE(hebrew->FirstStrongIsRTL(0, hebrew->fLength));
}

TEST(TextReferences, ReferenceAroundAPosition) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  struct Case { const char* text; int32_t pos; bool european; const char* want; };
  const Case cases[] = {
      {"read John 3:16 today", 12, false, "John 3:16"},
      {"see 1 Kings 8:27.", 14, false, "1Kings 8:27"},
      {"in John alone", 5, false, ""},
      {"Matt 5:3f and more", 6, false, "Matt 5:3f"},
      {"John 3,16.18 x", 10, true, "John 3:18"},
      {"John 3:16,18 there", 10, false, "John 3:18"},
      {"John 3:16, 18 there", 11, false, "John 3:18"},  // a blank in the list
      {"John 3:16\xE2\x80\x93" "18 x", 12, false, "John 3:16\xE2\x80\x93" "18"},  // en dash range
      {"John 3:16\xE2\x80\x93" "18 x", 7, false, "John 3:16\xE2\x80\x93" "18"},
      {"Gen 1:1-3 and", 8, false, "Gen 1:1-3"},
      {"John 3:16; 4:2 x", 13, false, "John 4:2"},  // ";" opens a new chapter
      {"(see\xE2\x80\x94John 3:16)", 14, false, "John 3:16"},  // an em dash ends the word before
      {"\xC2\xABJohn 3:16\xC2\xBB", 8, false, "John 3:16"},   // so do guillemets
      {"\xD0\x9B\xD1\x83\xD0\xBA 3:16 x", 9, false, "\xD0\x9B\xD1\x83\xD0\xBA 3:16"},  // Cyrillic: 0xD0 leads a letter
      {"John 3:16\tx", 9, false, ""},
      {"", 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto text = MakeText(&render, 400, c.text);
    EXPECT_EQ(text->ReferenceAt(c.pos, c.european), c.want);
  }
}

TEST(TextReferences, LegacyDashAndTheUsersNotation) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  // In a MacRoman run byte 0xD0 is the en dash.
  auto legacy = std::make_unique<TText>();
  legacy->Init(nullptr, &render, BWRect{0, 400, 0, 1000}, "Test", 10, RGBColor{}, false);
  const std::string bytes = "John 3:16\xD0" "18 x";
  legacy->SetText(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()), false);
  legacy->UpdateLayout();
  EXPECT_EQ(legacy->ReferenceAt(10, false), "John 3:16\xD0" "18");

  // With the European notation set by the user, "," parts chapter and verse
  // and the reference stays whole.
  auto text = MakeText(&render, 400, "John 3,16 x");
  EXPECT_EQ(text->ReferenceAt(7, false), "John 16");  // the comma is no separator
  SetBoolSetting(kSettingUseEuropeanVerseNotation, true, true);
  EXPECT_EQ(text->ReferenceAt(7, false), "John 3,16");
  SetBoolSetting(kSettingUseEuropeanVerseNotation, false, true);
}

TEST(TextHit, WordBoundsStayInTheRun) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 500, "see [John] 3:16, and more\xE4\xB8\xAD\xE6\x96\x87");
  struct Case {
    int32_t p;
    bool bracket;
    int32_t start, end;
  };
  const Case cases[] = {
      {1, false, 0, 3},    // inside "see"
      {6, false, 5, 9},    // "John"
      {6, true, 4, 10},    // with its brackets
      {3, false, 4, 4},    // at a blank: the word starts after it
      {11, false, 11, 12}, // "3": ":" parts chapter and verse
      {13, false, 13, 15}, // "16"
      {22, false, 21, 25}, // "more"; a CJK character ends the word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    int32_t start = -1, end = -1;
    text->WordBounds(c.p, start, end, c.bracket);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
  }
  // A style run bounds the word.
  TStyleElem other;
  other.CopyFrom(*text->Style(1));
  other.stSize = 20;
  text->SetStyleForRange(6, 9, other);
  int32_t start = -1, end = -1;
  text->WordBounds(7, start, end, false);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 9);
}

TEST(TextHit, ScrollingStaysInsideTheText) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  std::string lines;
  for (int k = 0; k < 20; ++k) lines += "line\r";
  auto text = MakeText(&render, 100, lines);  // 21 lines of 10
  text->fViewRect = text->fDestRect = BWRect{0, 100, 0, 50};
  text->ScrollBy(-30);  // already at the top
  EXPECT_FLOAT_EQ(text->fDestRect.top, 0);
  text->ScrollBy(30);
  EXPECT_FLOAT_EQ(text->fDestRect.top, -30);
  text->ScrollBy(1000);  // the view's bottom stops at the bottom of line 20
  EXPECT_FLOAT_EQ(text->fDestRect.top, -150);
  text->ScrollToLine(3);
  EXPECT_FLOAT_EQ(text->fDestRect.top, -20);
  text->ScrollToLine(-5);
  EXPECT_FLOAT_EQ(text->fDestRect.top, 0);
  // A narrower frame lays out again and keeps the top line's text at the top.
  auto wrapped = MakeText(&render, 100, "aaaa bbbb cccc dddd eeee ffff gggg hhhh");
  wrapped->fViewRect = wrapped->fDestRect = BWRect{0, 100, 0, 20};
  wrapped->ScrollToLine(2);
  int32_t topChar = wrapped->LineStart(wrapped->LineAtY(wrapped->fViewRect.top - wrapped->fDestRect.top));
  wrapped->SetBounds(BWRect{0, 50, 0, 30});
  EXPECT_EQ(wrapped->LineAtY(wrapped->fViewRect.top - wrapped->fDestRect.top),
            wrapped->LineOfChar(topChar));
  EXPECT_FLOAT_EQ(wrapped->fDestRect.right, 50);
  wrapped->SetBounds(BWRect{10, 60, 5, 35});  // a move only
  EXPECT_FLOAT_EQ(wrapped->fViewRect.left, 10);
}

TEST(TextEditing, SelectionDeletionAndLength) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 500, "abcdef");
  text->SetFoundSelection(1, 4);
  EXPECT_TRUE(text->fFoundHilite);
  EXPECT_EQ(text->LengthAfterReplace(10), 13);
  int32_t change = 0;
  text->DeleteSelection(change);
  EXPECT_EQ(change, -3);
  EXPECT_EQ(text->GetText(), "aef");
  EXPECT_EQ(text->fSelStart, 1);
  EXPECT_EQ(text->fSelEnd, 1);
  text->SetSelection(0, 2);
  text->Clear();
  EXPECT_EQ(text->GetText(), "f");
}

TEST(TextScripts, RunScriptsDirectionsAndPlainStretches) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 500, "ab \xD7\x90\xD7\x91 cd");  // Latin, Hebrew, Latin
  int16_t script = 0;
  EXPECT_TRUE(text->CharIsRTL(3, script));
  EXPECT_EQ(script, 3);
  EXPECT_FALSE(text->CharIsRTL(0, script));
  EXPECT_EQ(script, 1);
  TStyleElem other;
  other.CopyFrom(*text->Style(1));
  other.stSize = 11;
  text->SetStyleForRange(3, 7, other);  // the Hebrew letters are a run
  ASSERT_EQ(text->fRunCount, 3);
  bool rtl = false;
  text->GetRunScript(2, script, rtl);
  EXPECT_EQ(script, 3);
  EXPECT_TRUE(rtl);
  int32_t run = 0;
  EXPECT_FALSE(text->RunDirAt(3, run));  // the boundary stays with the base direction
  EXPECT_EQ(run, 1);
  EXPECT_TRUE(text->RunDirAt(4, run));
  EXPECT_EQ(run, 2);
  EXPECT_FALSE(text->RunDirAt(7, run));  // the opposite run does not keep its end
  EXPECT_EQ(run, 3);

  // Legacy text: the script fonts are not plain.
  TText legacy;
  legacy.Init(nullptr, &render, BWRect{0, 500, 0, 100}, "Lato", 10, RGBColor{}, false);
  const uint8_t bytes[] = {'a', 'b', 'c', 'd', 'e', 'f'};
  legacy.SetText(bytes, 6, false);
  TStyleElem hebrew;
  hebrew.CopyFrom(*legacy.Style(1));
  hebrew.stFontName = "Tamberin";
  legacy.SetStyleForRange(0, 3, hebrew);
  legacy.GetRunScript(1, script, rtl);
  EXPECT_EQ(script, 3);
  EXPECT_FALSE(legacy.IsPlainRun(1));
  EXPECT_TRUE(legacy.IsPlainRun(2));
  int32_t start = 0, length = 0;
  EXPECT_TRUE(legacy.PlainRangeAt(1, start, length));
  EXPECT_EQ(start, 2);  // one byte before the plain run
  EXPECT_EQ(length, 4);
  EXPECT_TRUE(legacy.PlainRangeAt(4, start, length));
  EXPECT_EQ(start, 4);
  EXPECT_EQ(length, 2);

  auto withNul = MakeText(&render, 500, std::string("a\0b", 3));
  EXPECT_EQ(withNul->GetAllUnicodeText(), u"ab");
}

TEST(TextHit, CharToPointGivesAPositionAtABreakToTheLineItEnds) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 60, "aaaa bbbb cccc dddd");  // lines end at 10 and 19
  PointF p = text->CharToPoint(10, false);
  EXPECT_FLOAT_EQ(p.h, 0);
  EXPECT_FLOAT_EQ(p.v, 20);
  p = text->CharToPoint(10, true);
  EXPECT_FLOAT_EQ(p.h, 50);
  EXPECT_FLOAT_EQ(p.v, 10);
  bool pastEnd = false;
  // The middle of a character goes before it, one unit right of it after.
  EXPECT_EQ(text->PointToChar(PointF{7.5f, 5}, false, pastEnd), 1);
  EXPECT_EQ(text->PointToChar(PointF{8.5f, 5}, false, pastEnd), 2);
}

TEST(TextHit, DirectionBoundariesOfARightToLeftWord) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "ab \xD7\x90\xD7\x91\xD7\x92 cd");
  TStyleElem rtl;
  rtl.CopyFrom(*text->Style(1));
  rtl.stRev = true;
  text->SetStyleForRange(3, 9, rtl);
  struct Case {
    int32_t p;
    bool boundary, opposite;
    int32_t other;
  };
  for (const Case& c : {Case{3, true, false, 9}, Case{9, true, true, 3}, Case{5, false, false, 5},
                        Case{0, false, false, 0}, Case{12, false, false, 12}}) {
    bool opposite = !c.opposite;
    int32_t other = -1;
    EXPECT_EQ(text->DirectionBoundary(c.p, opposite, other), c.boundary) << c.p;
    EXPECT_EQ(opposite, c.opposite) << c.p;
    EXPECT_EQ(other, c.other) << c.p;
  }
  // A text that starts with the opposite direction has a boundary at 0.
  text->SetStyleForRange(0, 2, rtl);
  bool opposite = true;
  int32_t other = -1;
  EXPECT_TRUE(text->DirectionBoundary(0, opposite, other));
  EXPECT_FALSE(opposite);
  EXPECT_EQ(other, 2);
}

TEST(TextHit, ArrowKeysByWords) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "one two, three");
  text->SetSelection(0, 0);
  std::vector<int32_t> stops;
  for (int k = 0; k < 4; ++k) {
    text->ArrowKey(TText::kRightArrow, false, true);
    stops.push_back(text->fSelStart);
  }
  EXPECT_EQ(stops, (std::vector<int32_t>{3, 7, 14, 14}));
  stops.clear();
  for (int k = 0; k < 4; ++k) {
    text->ArrowKey(TText::kLeftArrow, false, true);
    stops.push_back(text->fSelStart);
  }
  EXPECT_EQ(stops, (std::vector<int32_t>{9, 4, 0, 0}));
  text->ArrowKey(TText::kRightArrow, true, true);
  text->ArrowKey(TText::kRightArrow, true, true);
  EXPECT_EQ(text->fSelStart, 0);
  EXPECT_EQ(text->fSelEnd, 7);
}

TEST(TextTracking, DragSelectsByCharactersWordsAndParagraphs) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "alpha beta gamma\rdelta epsilon");
  TText::TTrackRecord track;
  // One click at "beta", dragged back into "alpha".
  text->Click(PointF{31, 5}, 1, false, track);
  EXPECT_EQ(text->fSelStart, 6);
  EXPECT_TRUE(text->fCaretMode == false || text->fSelEnd == 6);
  text->TrackStep(PointF{11, 5}, true, track);
  EXPECT_EQ(text->fSelStart, 2);
  EXPECT_EQ(text->fSelEnd, 6);
  text->EndTrack(track);
  EXPECT_EQ(text->fSelStart, 2);
  EXPECT_EQ(text->fSelEnd, 6);
  EXPECT_EQ(text->fGoalX, -1);

  // A double click takes the word; dragging forward keeps it and adds words.
  text->Click(PointF{33, 5}, 2, false, track);
  EXPECT_EQ(text->GetSelectedText(), "beta");
  text->TrackStep(PointF{61, 5}, true, track);
  EXPECT_EQ(text->GetSelectedText(), "beta gamma");
  text->TrackStep(PointF{6, 5}, true, track);  // back into "alpha"
  EXPECT_EQ(text->GetSelectedText(), "alpha beta");
  text->EndTrack(track);

  // A triple click takes the paragraph with its return.
  text->Click(PointF{33, 5}, 3, false, track);
  EXPECT_EQ(text->GetSelectedText(), "alpha beta gamma\r");
  text->TrackStep(PointF{10, 15}, true, track);
  EXPECT_EQ(text->GetSelectedText(), "alpha beta gamma\rdelta epsilon");
  text->EndTrack(track);

  // Shift-click stretches the selection from the end farther away.
  text->SetSelection(6, 10);
  text->Click(PointF{80, 5}, 1, true, track);
  EXPECT_EQ(text->fSelStart, 6);
  EXPECT_EQ(text->fSelEnd, 16);
}

TEST(TextTracking, AutoScrollHalvesTheDistanceAndStopsAtTheEnds) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  std::string many;
  for (int k = 0; k < 40; ++k) many += "line\r";
  auto text = std::make_unique<TText>();
  text->Init(nullptr, &render, BWRect{0, 100, 0, 50}, "Test", 10, RGBColor{}, false);
  text->SetTextString(many, true);
  text->UpdateLayout();
  bool scrolled = false;
  text->AutoScroll(PointF{10, 20}, true, scrolled);  // inside the view
  EXPECT_FALSE(scrolled);
  text->AutoScroll(PointF{10, -10}, true, scrolled);  // above while at the top
  EXPECT_FALSE(scrolled);
  text->AutoScroll(PointF{10, 80}, true, scrolled);
  EXPECT_TRUE(scrolled);
  EXPECT_FLOAT_EQ(text->fDestRect.top, -15);
  text->AutoScroll(PointF{10, 1000}, true, scrolled);  // at most 96
  EXPECT_FLOAT_EQ(text->fDestRect.top, -111);
  text->AutoScroll(PointF{10, -30}, true, scrolled);
  EXPECT_FLOAT_EQ(text->fDestRect.top, -96);
  for (int k = 0; k < 20; ++k) text->AutoScroll(PointF{10, 1000}, true, scrolled);
  // The view's bottom stops at the line before the last.
  EXPECT_FLOAT_EQ(text->fDestRect.top, -(400 - 50));
  EXPECT_FALSE(scrolled);

  // Dragging below the view scrolls and selects up to the line under the mouse.
  TText::TTrackRecord track;
  text->ScrollToLine(1);
  text->Click(PointF{0, 5}, 1, false, track);
  text->TrackStep(PointF{12, 70}, true, track);
  EXPECT_FLOAT_EQ(text->fDestRect.top, -10);
  EXPECT_EQ(text->fSelStart, 0);
  EXPECT_EQ(text->fSelEnd, 5 * 8 + 2);
}

TEST(TextEditing, TypeCharBackspaceAndReplaceCounts) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "abc");
  text->SetSelection(3, 3);
  text->TypeChar('d');
  EXPECT_EQ(text->GetText(), "abcd");
  EXPECT_EQ(text->fLastTypedDir, 1);
  text->TypeChar(8);
  EXPECT_EQ(text->GetText(), "abc");
  text->SetSelection(0, 2);
  text->TypeChar(8);  // deletes the selection only
  EXPECT_EQ(text->GetText(), "c");
  const uint8_t xy[] = {'x', 'y'};
  text->Replace(xy, 2, false);
  EXPECT_EQ(text->GetText(), "xyc");
  text->SetSelection(1, 3);
  text->Replace(nullptr, 0, false);
  EXPECT_EQ(text->GetText(), "x");
  EXPECT_EQ(text->fSelStart, 1);
}

TEST(TextStyles, MakeStyleMeasuresTheFont) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "abc");
  TStyleElem s;
  text->MakeStyle("Test", 3, 0, kFaceBold, true, RGBColor{}, 1, 7, true, true, s);
  EXPECT_EQ(s.stSize, 48);  // a size not above 0
  EXPECT_EQ(s.stHeight, 48);
  EXPECT_EQ(s.stAscent, 38);  // 38.4 rounded
  EXPECT_EQ(s.stFontCode, 3);
  EXPECT_TRUE(s.stRev && s.stUseSmallCaps && s.stForceUnicode);
  EXPECT_EQ(s.stSuperScript, 1);
  EXPECT_EQ(s.stStyleID, 7);
  text->fLineSpacing = 50;  // half a line more
  text->MakeStyle("Test", 1, 20, 0, false, RGBColor{}, 0, 0, false, false, s);
  EXPECT_EQ(s.stHeight, 30);
  EXPECT_EQ(s.stAscent, 16);
}

TEST(TextStyles, SettersChangeTheSelectionOrTheTypingStyle) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "abcdef");
  // Partly bold: toggling makes all bold, then all plain.
  text->SetRangeFace(kFaceBold, 0, 2);
  text->SetSelection(0, 6);
  text->ToggleFace(kFaceBold);
  EXPECT_EQ(text->fRunCount, 1);
  EXPECT_EQ(text->Style(text->fRuns[0].fStyle)->stFace, kFaceBold);
  text->ToggleFace(kFaceBold);
  EXPECT_EQ(text->Style(text->fRuns[0].fStyle)->stFace, 0);

  // A larger size in the middle: three runs, new metrics, and the typing
  // style follows the first part.
  text->SetSelection(2, 4);
  text->SetFontSize(20);
  EXPECT_EQ(text->fRuns, (TTextRuns{{2, 1}, {4, text->fRuns[1].fStyle}, {6, 1}}));
  EXPECT_EQ(text->Style(text->fRuns[1].fStyle)->stHeight, 20);
  EXPECT_EQ(text->fTypingStyle->stSize, 20);
  text->SetFontSize(10);
  EXPECT_EQ(text->fRunCount, 1);

  // With a caret only the typing style changes.
  text->SetSelection(3, 3);
  text->SetSuperscript(1);
  text->SetSuperscript(1);
  EXPECT_EQ(text->fTypingStyle->stSuperScript, 2);
  text->SetSuperscript(-1);
  EXPECT_EQ(text->fTypingStyle->stSuperScript, -1);
  text->SetSuperscript(0);
  EXPECT_EQ(text->fTypingStyle->stSuperScript, 0);
  text->SetColor(RGBColor{0xFFFF, 0, 0});
  text->SetSmallCaps(true);
  text->SetFontName("Other", true);
  EXPECT_EQ(text->fTypingStyle->stColor.red, 0xFFFF);
  EXPECT_TRUE(text->fTypingStyle->stUseSmallCaps);
  EXPECT_TRUE(text->fTypingStyle->stRev);
  EXPECT_EQ(text->fTypingStyle->stFontName, "Other");
  EXPECT_EQ(text->fRunCount, 1);
}

TEST(TextStyles, TypingStyleSkipsLinksAndFollowsReturns) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "see John\rnext");
  TStyleElem link, second;
  link.CopyFrom(*text->Style(1));
  link.stStyleID = 5;
  second.CopyFrom(*text->Style(1));
  second.stFace = kFaceItalic;
  text->SetStyleForRange(4, 8, link);
  text->SetStyleForRange(9, 13, second);
  text->SetSelection(8, 8);  // right after the link
  EXPECT_EQ(text->fTypingStyle->stStyleID, 0);
  text->SetSelection(6, 6);  // inside it
  EXPECT_EQ(text->fTypingStyle->stStyleID, 5);
  text->SetSelection(9, 9);  // after the return
  EXPECT_EQ(text->fTypingStyle->stFace, kFaceItalic);
  text->SetSelection(2, 2);
  EXPECT_EQ(text->fTypingStyle->stFace, 0);
}

TEST(TextScripts, FindTextInLegacyHebrewMatchesAnyAccent) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  // Bet, etnahta, resh in Unicode, and its legacy Hebrew form.
  const std::string word = "\xD7\x91\xD6\x91\xD7\xA8";
  int16_t script = -1;
  std::string legacy;
  UnicodeToLegacyText(word, script, legacy);
  ASSERT_EQ(script, 3);
  size_t accentAt = 0;
  while (accentAt < legacy.size() && !IsHebrewAccent(static_cast<uint8_t>(legacy[accentAt]))) ++accentAt;
  ASSERT_LT(accentAt, legacy.size());
  int other = 1;
  while (other < 256 && (!IsHebrewAccent(static_cast<uint8_t>(other)) || other == static_cast<uint8_t>(legacy[accentAt])))
    ++other;
  ASSERT_LT(other, 256);
  std::string stored = legacy;
  stored[accentAt] = static_cast<char>(other);

  auto text = std::make_unique<TText>();
  text->Init(nullptr, &render, BWRect{0, 400, 0, 1000}, "Test", 10, RGBColor{}, false);
  text->SetTextString("ab " + stored + " cd", true);
  text->fUTF8 = false;
  TStyleElem hebrewFont;
  hebrewFont.CopyFrom(*text->Style(1));
  hebrewFont.stFontName = "Tamberin";
  text->SetStyleForRange(3, 3 + static_cast<int32_t>(stored.size()), hebrewFont);
  EXPECT_EQ(text->FindText(word, 0, true), 3);
  EXPECT_EQ(text->FindText("cd", 0, true), 4 + static_cast<int32_t>(stored.size()));
  // Outside a Hebrew run the legacy form is not looked for.
  text->SetStyleForRange(3, 3 + static_cast<int32_t>(stored.size()), *text->Style(1));
  EXPECT_EQ(text->FindText(word, 0, true), -1);
}

// "ab " then Hebrew alef, bet, gimel set right to left, then " cd".
static std::unique_ptr<TText> MixedText(TRender* render) {
  auto text = MakeText(render, 400, "ab \xD7\x90\xD7\x91\xD7\x92 cd");
  TStyleElem rtl;
  rtl.CopyFrom(*text->Style(1));
  rtl.stRev = true;
  text->SetStyleForRange(3, 9, rtl);
  return text;
}

TEST(TextEditing, TypingContinuesWhereTheCaretStandsOnTheScreen) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  const std::string dalet = "\xD7\x93";
  struct Case {
    int32_t caret;
    std::string typed;
    std::string result;
    int32_t caretAfter;
  };
  const Case cases[] = {
      // Right of the Hebrew word on the screen (its logical start): Hebrew
      // goes to the word's start, the caret after it.
      {9, dalet, "ab " + dalet + "\xD7\x90\xD7\x91\xD7\x92 cd", 5},
      // Left of it (its logical end): Hebrew goes to its end, the caret stays.
      {3, dalet, "ab \xD7\x90\xD7\x91\xD7\x92" + dalet + " cd", 3},
      // Latin typed on either side stays where the caret is.
      {9, "x", "ab \xD7\x90\xD7\x91\xD7\x92x cd", 10},
      {3, "x", "ab x\xD7\x90\xD7\x91\xD7\x92 cd", 4},
  };
  for (const Case& c : cases) {
    auto text = MixedText(&render);
    text->SetSelection(c.caret, c.caret);
    text->InsertString(c.typed);
    EXPECT_EQ(text->GetText(), c.result) << c.caret << " " << c.typed;
    EXPECT_EQ(text->fSelStart, c.caretAfter) << c.caret << " " << c.typed;
    EXPECT_EQ(text->fLastTypedDir, c.typed == "x" ? 1 : 2);
  }
}

// "ab " with alef and bet typed after it.
static std::unique_ptr<TText> HebrewTypedAfterLatin(TRender* render) {
  auto text = MakeText(render, 400, "ab ");
  text->SetSelection(3, 3);
  text->TypeChar(0, "\xD7\x90");
  text->TypeChar(0, "\xD7\x91");
  return text;
}

TEST(TextEditing, ADigitAfterHebrewAtTheEndReadsOnLeftToRight) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = HebrewTypedAfterLatin(&render);
  EXPECT_EQ(text->GetText(), "ab \xD7\x90\xD7\x91");
  EXPECT_TRUE(text->IsRunRTL(text->fRunCount));
  // The caret stays left of the Hebrew on the screen, where the next letter
  // goes; a digit goes after the stretch and reads on from there.
  EXPECT_EQ(text->fSelStart, 3);
  text->TypeChar('5');
  EXPECT_EQ(text->GetText(), "ab \xD7\x90\xD7\x91" "5");
  EXPECT_EQ(text->fSelStart, 8);
  EXPECT_EQ(text->fLastTypedDir, 1);
}

TEST(TextEditing, BackspaceAtADirectionBoundary) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  // Typed Hebrew at the end of a Latin line: the caret stays left of it on
  // the screen, and backspace takes the letters last typed.
  auto text = HebrewTypedAfterLatin(&render);
  ASSERT_EQ(text->fSelStart, 3);
  text->TypeChar(8);
  EXPECT_EQ(text->GetText(), "ab \xD7\x90");
  EXPECT_EQ(text->fSelStart, 3);
  text->TypeChar(8);
  EXPECT_EQ(text->GetText(), "ab ");
  EXPECT_EQ(text->fSelStart, 3);

  // Nothing typed: a backspace at a boundary is refused; inside the stretch
  // it deletes as usual.
  auto mixed = MixedText(&render);
  const std::string before = mixed->GetText();
  for (int32_t at : {3, 9}) {
    mixed->SetSelection(at, at);
    EXPECT_FALSE(mixed->Backspace(false)) << at;
    EXPECT_EQ(mixed->GetText(), before);
  }
  mixed->SetSelection(5, 5);
  EXPECT_TRUE(mixed->Backspace(false));
  EXPECT_EQ(mixed->GetText(), "ab \xD7\x91\xD7\x92 cd");
  EXPECT_EQ(mixed->fSelStart, 3);
}

TEST(TextDrawing, RightToLeftPiecesDrawInAnEmbeddingWithoutTrailingBlanks) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "ab \xD7\x90\xD7\x91\xD7\x92  cd");
  TStyleElem rtl;
  rtl.CopyFrom(*text->Style(1));
  rtl.stRev = true;
  text->SetStyleForRange(3, 11, rtl);  // the letters and two blanks
  render.fDrawn.clear();
  text->Draw(BWRect{0, 400, 0, 1000});
  std::vector<std::u16string> drawn;
  for (const auto& d : render.fDrawn) drawn.push_back(d.text);
  EXPECT_EQ(drawn, (std::vector<std::u16string>{u"ab ", u"\u202A\u05D0\u05D1\u05D2", u"cd"}));
}

TEST(TextScripts, AnOpenModuleReferenceReadsLeftToRight) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "\xD7\x90 [KJV John] \xD7\x91");
  TStyleElem rtl, rtlBold, rtlItalic;
  rtl.CopyFrom(*text->Style(1));
  rtl.stRev = true;
  rtlBold.CopyFrom(rtl);
  rtlBold.stFace = kFaceBold;
  rtlItalic.CopyFrom(rtl);
  rtlItalic.stFace = kFaceItalic;
  text->SetStyleForRange(0, 3, rtl);
  text->SetStyleForRange(3, 12, rtlBold);  // "[KJV John"
  text->SetStyleForRange(12, text->fLength, rtlItalic);
  ASSERT_EQ(text->fRunCount, 3);
  TTextModuleReferenceHook saved = gTextModuleReference;
  EXPECT_TRUE(text->IsDisplayRunRTL(2));  // no module list: as the run is
  gTextModuleReference = [](const std::string& word) { return word == "KJV"; };
  EXPECT_FALSE(text->IsDisplayRunRTL(2));  // inside the open bracket
  EXPECT_TRUE(text->IsDisplayRunRTL(3));   // the bracket is closed by then
  EXPECT_TRUE(text->IsDisplayRunRTL(1));
  gTextModuleReference = [](const std::string&) { return false; };
  EXPECT_TRUE(text->IsDisplayRunRTL(2));
  gTextModuleReference = saved;
}

TEST(TextEditing, KeyboardTypingOfAMarkerInARightToLeftEntry) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  // A legacy right-to-left entry with a left-to-right stretch "ab" in it.
  auto text = std::make_unique<TText>();
  text->Init(nullptr, &render, BWRect{0, 400, 0, 1000}, "Test", 10, RGBColor{}, true);
  text->SetTextString("xyabz", true);
  text->fUTF8 = false;
  TStyleElem rtl, ltr;
  rtl.CopyFrom(*text->Style(1));
  rtl.stRev = true;
  ltr.CopyFrom(rtl);
  ltr.stRev = false;
  text->SetStyleForRange(0, 5, rtl);
  text->SetStyleForRange(2, 4, ltr);
  text->SetSelection(2, 2);
  const uint8_t bracket[] = {'['};
  text->Replace(bracket, 1, true);  // to the far end of "ab"; the caret stays
  EXPECT_EQ(text->GetText(), "xyab[z");
  EXPECT_EQ(text->fSelStart, 2);
  // Plain keyboard typing goes to the caret.
  text->SetSelection(1, 1);
  const uint8_t q[] = {'q'};
  text->Replace(q, 1, true);
  EXPECT_EQ(text->GetText(), "xqyab[z");
  EXPECT_EQ(text->fSelStart, 2);

  struct Case {
    const char* text;
    int32_t p;
    bool inside;
  };
  for (const Case& c : {Case{"a[bc]d", 3, true}, Case{"a[bc]d", 5, false}, Case{"a<bc", 3, true},
                        Case{"a[bc>d", 3, false}, Case{"abc", 1, false}}) {
    text->SetTextString(c.text, true);
    EXPECT_EQ(text->InsideMarker(c.p), c.inside) << c.text << " " << c.p;
  }
}

namespace {

// Letters drawn together take less room than apart: each join saves 2.
class TJoiningRender : public TFixedMetricsRender {
 public:
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) override {
    TFixedMetricsRender::DrawTextRun(text, width, height, draw);
    if (text.size() > 1) width -= 2.0f * static_cast<float>(text.size() - 1);
  }
};

}  // namespace

TEST(TextHit, JoinedScriptsMeasureLettersWithTheirWord) {
  FixedMetricsScope metrics;
  TJoiningRender render;
  // Three two-byte letters, a blank, one more.
  auto text = MakeText(&render, 400, "\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9");
  struct Case {
    bool joined;
    int32_t pos;
    float x;
  };
  const Case cases[] = {{false, 4, 10}, {false, 6, 15}, {true, 2, 5}, {true, 4, 8}, {true, 6, 11},
                        {true, 7, 16}, {true, 9, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.joined << " " << c.pos);
    text->fJoinedScript = c.joined;
    text->InvalidateAll();
    text->UpdateLayout();
    EXPECT_FLOAT_EQ(text->XOfChar(c.pos), c.x);
  }
}
