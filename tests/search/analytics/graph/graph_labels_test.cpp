// Graph labels: brackets inside labels, labels measured and drawn part by
// part in their language's font, legend labels placed and reversed, the
// language of a count class, legend titles cut to length, label geometry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fonts/system_font.h"
#include "search/analytics/graph/graph_drawing.h"
#include "search/analytics/graph/graph_labels.h"
#include "search/analytics/search_results.h"
#include "graph_measure_render.h"

namespace {

// The fixed-metrics render that also keeps where each text was drawn.
class TLabelDrawRender : public TGraphMeasureRender {
 public:
  struct Drawn {
    std::u16string text;
    std::string font;
    float left;
  };
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) override {
    if (draw) fDrawn.push_back({text, GetFontName(), fPen.h});
    TGraphMeasureRender::DrawTextRun(text, width, height, draw);
  }
  std::vector<Drawn> fDrawn;
};

std::string InterfaceFont() {
  std::string name;
  DefaultFontName(name);
  return name;
}

TEST(GraphLabels, BracketsAreFoundByPairAndDirection) {
  struct Case {
    const char* text;
    bool rightToLeft;
    int32_t start, end;
  };
  const Case cases[] = {
      {"logos", false, 0, 0},        {"ab<cd>ef", false, 3, 6},   {"ab[cd]ef", false, 3, 6},
      {"ab<cd", false, 3, 0},        {"ab>cd<", false, 0, 3},      {"ab]cd", false, 0, 3},
      {"a[b>c]", false, 2, 6},       {"ab>cd<ef", true, 3, 6},     {"ab<cd>", true, 0, 3},
      {"<x>", false, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t start = -1, end = -1;
    FindBracketedPart(c.rightToLeft, c.text, start, end);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
  }
}

TEST(GraphLabels, BracketedPartsTakeTheInterfaceFont) {
  struct Part {
    const char16_t* text;
    bool bracketed;
  };
  struct Case {
    const char* text;
    std::vector<Part> parts;
  };
  const Case cases[] = {
      // A word in angle brackets in the middle of a Greek label.
      {"logos <kai> theos", {{u"logos ", false}, {u"<kai>", true}, {u" theos", false}}},
      // A closing bracket first: everything up to it is the bracketed part.
      {"abc] def", {{u"abc]", true}, {u" def", false}}},
      // An opening bracket never closed runs to the end.
      {"ab [cd", {{u"ab ", false}, {u"[cd", true}}},
      {"plain", {{u"plain", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TLabelDrawRender render;
    std::string text = c.text;
    bool overflow = false;
    int32_t width = 0;
    DrawLabelParts(render, nullptr, 2, overflow, width, false, false, true, text, Point{20, 10}, 0);
    ASSERT_EQ(render.fDrawn.size(), c.parts.size());
    float left = 10;
    for (size_t i = 0; i < c.parts.size(); ++i) {
      EXPECT_EQ(render.fDrawn[i].text, c.parts[i].text);
      EXPECT_EQ(render.fDrawn[i].font, c.parts[i].bracketed ? InterfaceFont() : std::string("Corvessa"));
      // Each part continues where the one before it ended.
      EXPECT_FLOAT_EQ(render.fDrawn[i].left, left);
      left += 6.0f * static_cast<float>(render.fDrawn[i].text.size());
    }
    EXPECT_EQ(width, 6 * static_cast<int32_t>(std::string(c.text).size()));
    EXPECT_FALSE(overflow);
    EXPECT_EQ(text, c.text);
  }
}

TEST(GraphLabels, ALabelPastItsLimitIsCutWithAnEllipsis) {
  struct Case {
    const char* text;
    int32_t limit;
    bool overflow;
  };
  const Case cases[] = {{"abcdefghij", 30, true}, {"abc <defgh>", 50, true}, {"abcde", 30, false}, {"abcdefghij", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TLabelDrawRender render;
    std::string text = c.text;
    bool overflow = false;
    int32_t width = 0;
    DrawLabelParts(render, nullptr, 1, overflow, width, true, false, false, text, Point{}, c.limit);
    EXPECT_EQ(overflow, c.overflow);
    EXPECT_TRUE(render.fDrawn.empty());  // measured only
    if (c.overflow) {
      EXPECT_LE(width, c.limit);
      EXPECT_LT(text.size(), std::string(c.text).size());
      EXPECT_EQ(text.back(), '\xC9') << text;  // the MacRoman ellipsis
    } else {
      EXPECT_EQ(text, c.text);
    }
  }
}

TEST(GraphLabels, LegendLabelsArePlacedAndRightToLeftTextsReversed) {
  struct Case {
    const char* label;
    int16_t language;
    bool codePage;
    bool distribution;
    int32_t limit;
    std::vector<std::u16string> drawn;
    float left;
  };
  const Case cases[] = {
      // The distribution graph starts 15 right of the entry.
      {"abcd", 1, false, true, 0, {u"abcd"}, 115},
      // The others centre on the entry (24 wide at 100) ...
      {"abcd", 1, false, false, 500, {u"abcd"}, 88},
      // ... and move left to end at the limit.
      {"abcd", 1, false, false, 105, {u"abcd"}, 81},
      // Stored Hebrew bytes are reversed; Unicode texts are not.
      {"abc", 3, false, true, 0, {u"cba"}, 115},
      {"abc", 3, true, true, 0, {u"abc"}, 115},
      // A bracketed part of reversed text reads in its own order.
      {"ab<cd>", 3, false, true, 0, {u"<cd>", u"ba"}, 115},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.label << " language " << c.language);
    TLabelDrawRender render;
    DrawLegendLabel(render, nullptr, c.language, c.codePage, c.distribution, c.label, c.limit, 40, 100);
    ASSERT_EQ(render.fDrawn.size(), c.drawn.size());
    for (size_t i = 0; i < c.drawn.size(); ++i) EXPECT_EQ(render.fDrawn[i].text, c.drawn[i]);
    EXPECT_FLOAT_EQ(render.fDrawn[0].left, c.left);
    EXPECT_FALSE(render.NonMacRomanText());  // the code-page flag is handed back
  }
}

TEST(GraphLabels, CountClassesTakeTheirTextsLanguage) {
  struct Case {
    int32_t countClass;
    int16_t entryMode, secondLanguage;
    int16_t want;
  };
  const Case cases[] = {{1, 3, 0, 3},    {2, 3, 0, 3},    {2, 2, 10, 10}, {1000, 3, 0, 2},
                        {1001, 2, 0, 3}, {5, 3, 0, 1},    {-1, 2, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.countClass);
    TSearchResults results;
    results.fEntryMode = c.entryMode;
    results.fSecondLanguage = c.secondLanguage;
    results.fEntryFlag = true;
    int16_t language = 0;
    bool codePage = false;
    GetClassLanguage(c.countClass, &results, language, codePage);
    EXPECT_EQ(language, c.want);
    EXPECT_TRUE(codePage);
  }
  int16_t language = 0;
  bool codePage = true;
  GetClassLanguage(1, nullptr, language, codePage);
  EXPECT_EQ(language, 1);
  EXPECT_FALSE(codePage);
}

TEST(GraphLabels, LegendTitlesAreCutByPlotCountAndLanguage) {
  const std::string latin25 = "abcdefghijklmnopqrstuvwxy";
  std::string greek25 = "a";  // one byte, then twelve two-byte letters
  for (int i = 0; i < 12; ++i) greek25 += "\xCE\xB1";
  std::string greek19 = "a";
  for (int i = 0; i < 9; ++i) greek19 += "\xCE\xB1";
  struct Case {
    std::string title;
    bool utf8;
    int16_t language;
    int32_t plots;
    std::string want;
  };
  const Case cases[] = {
      {latin25, false, 1, 3, latin25.substr(0, 20) + "\xC9"},
      {latin25, true, 1, 3, latin25.substr(0, 20) + "\xE2\x80\xA6"},
      {latin25, false, 1, 2, latin25},
      {latin25, false, 4, 3, latin25.substr(0, 20) + "\xC9"},
      {latin25, false, 2, 3, latin25},  // Greek titles are left whole
      {greek25, true, 5, 3, greek19 + "\xE2\x80\xA6"},  // never inside a character
      {latin25 + latin25, false, 1, 1, latin25 + latin25.substr(0, 15) + "\xC9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(LegendTitle(c.title, c.utf8, c.language, c.plots), c.want);
  }
}

TEST(GraphLabels, BoxesAndPointsStayInsideSixteenBits) {
  RGBColor c{0, 65535, 30000};
  LightenSelected(c);
  EXPECT_EQ(c.red, 19660);
  EXPECT_EQ(c.green, 65535);
  EXPECT_EQ(c.blue, 40660);

  const Rect box = LabelBox(30, 11, Point{100, 50});
  EXPECT_EQ(box.top, 95);
  EXPECT_EQ(box.bottom, 106);
  EXPECT_EQ(box.left, 50);
  EXPECT_EQ(box.right, 88);

  Point points[4] = {{32760, 5}, {-32760, 5}, {0, 5}, {10, 32760}};
  MoveLabelPoints(10, true, points);
  EXPECT_EQ(points[0].v, 32766);
  EXPECT_EQ(points[2].v, 10);
  EXPECT_EQ(points[3].h, 32760);  // only the vertical moved
  MoveLabelPoints(-40000, true, points);
  EXPECT_EQ(points[1].v, -32767);
  MoveLabelPoints(10, false, points);
  EXPECT_EQ(points[3].h, 32766);

  Rect strip;
  SplitterStripOf(Rect{0, 0, 300, 180}, strip);
  EXPECT_EQ(strip.left, 179);
  EXPECT_EQ(strip.right, 184);
  EXPECT_EQ(strip.bottom, 300);
}

}  // namespace
