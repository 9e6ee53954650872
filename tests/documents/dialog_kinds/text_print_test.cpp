// Printing a simple text page by page: the printable rectangle from the
// margin settings, line spacing, selection-only prints, and pages that can
// take no line.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/core/target_document.h"
#include "documents/dialog_kinds/text_print.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/drawing/render.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

// Characters half the size wide, ascent 0.8 of the size; drawn runs are
// recorded with the pen where they start.
class TLineRender : public TRender {
 public:
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) override {
    width = static_cast<float>(text.size()) * GetFontSize() * 0.5f;
    height = GetFontSize();
    if (draw) fDrawn.push_back({std::string(text.begin(), text.end()), PenPosition().v});
  }
  struct Drawn {
    std::string text;
    float y;
  };
  std::vector<Drawn> fDrawn;
};

void Metrics(const std::string&, uint8_t, float size, float& ascent, float& descent, float& leading) {
  ascent = size * 0.8f;
  descent = size * 0.2f;
  leading = 0;
}

class TextPrintTest : public ::testing::Test {
 protected:
  TextPrintTest() : fSavedMetrics(gTextFontMetrics) {
    gTextFontMetrics = Metrics;
    Reset();
  }
  ~TextPrintTest() override {
    gTextFontMetrics = fSavedMetrics;
    Reset();
  }
  static void Reset() {
    for (const SettingRec* m : {&kSettingLeftMargin, &kSettingTopMargin, &kSettingRightMargin, &kSettingBottomMargin})
      SetDoubleSetting(*m, 1, true);
    SetIntSetting(kSettingPrintSpacing, 1, true);
    SetBoolSetting(kSettingPrintWindowWidth, false, true);
  }
  // A text of n one-word lines ("L1" .. "Ln") in 10-point type: lines 10 high.
  void MakeLines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += (i > 1 ? "\r" : "") + ("L" + std::to_string(i));
    auto text = std::make_unique<TText>();
    text->Init(nullptr, &fRender, BWRect{0, 200, 0, 1000}, "Test", 10, RGBColor{}, false);
    text->SetTextString(s, true);
    text->UpdateLayout();
    fUserText.fText = std::move(text);
  }
  std::vector<std::string> Printed() const {
    std::vector<std::string> out;
    for (const auto& d : fRender.fDrawn) out.push_back(d.text.substr(0, d.text.find('\r')));
    return out;
  }

  TTextFontMetricsHook fSavedMetrics;
  TLineRender fRender;
  TUserText fUserText;
  TTargetDocument fDoc{nullptr, 1};  // letter paper: (0, 0, 792, 612)
};

}  // namespace

TEST_F(TextPrintTest, PrintableRectFromMargins) {
  struct Case {
    const char* what;
    double left, top, right, bottom;
    bool windowWidth;
    int32_t frameWidth;
    std::vector<int> want;  // top, left, bottom, right
  };
  const Case cases[] = {
      {"inch margins", 1, 1, 1, 1, false, 0, {72, 72, 720, 540}},
      {"halves round away", 0.25, 0.5, 0.007, 0, false, 0, {36, 18, 792, 611}},
      {"window width", 1, 1, 1, 1, true, 300, {72, 72, 720, 372}},
      {"window wider than page", 1, 1, 1, 1, true, 600, {72, 72, 720, 612}},
      {"margins cross: empty, not inverted", 5, 5, 5, 5, false, 0, {360, 360, 432, 360}},
      {"out-of-range margins fall back", -3, 9, 1, 1, false, 0, {72, 72, 720, 540}},
  };
  Rect page;
  fDoc.GetPageRect(page);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDoubleSetting(kSettingLeftMargin, c.left, true);
    SetDoubleSetting(kSettingTopMargin, c.top, true);
    SetDoubleSetting(kSettingRightMargin, c.right, true);
    SetDoubleSetting(kSettingBottomMargin, c.bottom, true);
    SetBoolSetting(kSettingPrintWindowWidth, c.windowWidth, true);
    const Rect r = TextPrintRect(page, c.frameWidth);
    EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}), c.want);
  }
}

TEST_F(TextPrintTest, PagesFillToTheBottomAndMeasuringWalksTheSameLines) {
  MakeLines(100);
  // 648 points: the first baseline at 80, then every 10 up to 720 (65 lines).
  TTextPrint measure(&fDoc, false, &fUserText);
  measure.PrepareLayout(&fRender);
  EXPECT_EQ(measure.fLastLine, 100);
  std::vector<int32_t> measuredStarts;
  bool done = false;
  for (int page = 0; page < 5 && !done; ++page) {
    measuredStarts.push_back(measure.fNextLine);
    measure.PrintPage(true, done);
  }
  EXPECT_TRUE(done);
  EXPECT_TRUE(fRender.fDrawn.empty());
  EXPECT_EQ(measuredStarts, (std::vector<int32_t>{1, 66}));

  TTextPrint print(&fDoc, false, &fUserText);
  print.PrepareLayout(&fRender);
  done = false;
  print.PrintPage(false, done);
  EXPECT_FALSE(done);
  EXPECT_EQ(print.fNextLine, 66);
  ASSERT_EQ(fRender.fDrawn.size(), 65u);
  EXPECT_EQ(fRender.fDrawn.front().text.substr(0, 2), "L1");
  EXPECT_FLOAT_EQ(fRender.fDrawn.front().y, 80);
  EXPECT_FLOAT_EQ(fRender.fDrawn.back().y, 720);
  print.PrintPage(false, done);
  EXPECT_TRUE(done);
  EXPECT_EQ(Printed().back(), "L100");
  // A finished print stays finished.
  print.PrintPage(false, done);
  EXPECT_EQ(fRender.fDrawn.size(), 100u);
}

TEST_F(TextPrintTest, LineSpacingLeavesEmptyLines) {
  MakeLines(3);
  for (int spacing : {2, 3}) {
    SCOPED_TRACE(spacing);
    SetIntSetting(kSettingPrintSpacing, spacing, true);
    fRender.fDrawn.clear();
    TTextPrint print(&fDoc, false, &fUserText);
    EXPECT_EQ(print.fLineGap, spacing - 1);
    print.PrepareLayout(&fRender);
    bool done = false;
    print.PrintPage(false, done);
    ASSERT_EQ(fRender.fDrawn.size(), 3u);
    EXPECT_FLOAT_EQ(fRender.fDrawn[1].y - fRender.fDrawn[0].y, 10.0f * spacing);
  }
}

TEST_F(TextPrintTest, SelectionOnlyPrintsItsLines) {
  MakeLines(10);
  // "L1\rL2\r..." : line 5 starts at byte 12, line 7 ends at byte 20.
  fUserText.fText->SetSelection(13, 19);
  TTextPrint print(&fDoc, true, &fUserText);
  print.PrepareLayout(&fRender);
  EXPECT_EQ(print.fNextLine, 5);
  EXPECT_EQ(print.fLastLine, 7);
  bool done = false;
  print.PrintPage(false, done);
  EXPECT_TRUE(done);
  EXPECT_EQ(Printed(), (std::vector<std::string>{"L5", "L6", "L7"}));
}

TEST_F(TextPrintTest, PageTooShortForAnyLineEndsThePrint) {
  MakeLines(3);
  // A label-sized page: 6 points of printable height, less than one
  // line's ascent.
  struct TShortPage : TTargetDocument {
    TShortPage() : TTargetDocument(nullptr, 1) {}
    void GetPageRect(Rect& r) override { r = Rect{0, 0, 150, 612}; }
  } shortPage;
  TTextPrint print(&shortPage, false, &fUserText);
  EXPECT_EQ(print.fPrintRect.bottom - print.fPrintRect.top, 6);
  print.PrepareLayout(&fRender);
  bool done = false;
  print.PrintPage(false, done);
  EXPECT_TRUE(done);
  EXPECT_EQ(print.fNextLine, 1);
  EXPECT_TRUE(fRender.fDrawn.empty());
}

TEST_F(TextPrintTest, NoTextMeansNoLayoutAndNothingPrinted) {
  TTextPrint print(&fDoc, false, &fUserText);
  print.PrepareLayout(&fRender);
  EXPECT_EQ(print.fPrintLayout, nullptr);
  bool done = false;
  print.PrintPage(false, done);
  EXPECT_TRUE(done);
  EXPECT_TRUE(fRender.fDrawn.empty());
}
