// Page geometry of printed pictures: the content rectangle, fitting a picture
// to the page, and tiling it over rows and columns of pages.

#include <gtest/gtest.h>

#include <vector>

#include "documents/core/target_document.h"
#include "documents/printing/document_printing.h"
#include "documents/printing/picture_print.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/drawing/render.h"
#include "platform/windows/view.h"

namespace {

// Print settings put back after each test.
class PrintSettingsScope {
 public:
  PrintSettingsScope() { Reset(); }
  ~PrintSettingsScope() { Reset(); }
  static void Margins(double left, double top, double right, double bottom) {
    SetDoubleSetting(kSettingLeftMargin, left, true);
    SetDoubleSetting(kSettingTopMargin, top, true);
    SetDoubleSetting(kSettingRightMargin, right, true);
    SetDoubleSetting(kSettingBottomMargin, bottom, true);
  }

 private:
  static void Reset() {
    Margins(1, 1, 1, 1);
    SetBoolSetting(kSettingUseMmPrintUnits, false, true);
    SetBoolSetting(kSettingPrintScaleGraphics, false, true);
    SetBoolSetting(kSettingPrintWindowWidth, false, true);
  }
};

// A picture document on US letter paper (612 x 792 points).
class TPictureDoc : public TTargetDocument {
 public:
  explicit TPictureDoc(int16_t kind = 14) : TTargetDocument(nullptr, kind), fKind(kind) {}
  int16_t GetDocKind() override { return fKind; }
  void GetPictureRect(bool, bool, BWRect& r) override { r = fPicture; }
  void AdjustPageBreak(int32_t& position) override {
    position -= fBreakShift;
    fBreaks.push_back(position);
  }
  int16_t fKind;
  BWRect fPicture{0, 100, 0, 100};
  int32_t fBreakShift = 0;
  std::vector<int32_t> fBreaks;
};

}  // namespace

TEST(PrintContentRect, MarginsInPointsWithScaleAndWindowWidth) {
  PrintSettingsScope settings;
  TPictureDoc doc;
  Rect r;
  GetPrintContentRect(&doc, r, 1);
  EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}), (std::vector<int>{72, 72, 720, 540}));

  GetPrintContentRect(&doc, r, 0.5f);
  EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}), (std::vector<int>{144, 144, 1440, 1080}));

  // A zero scale prints unscaled instead of dividing by nothing.
  GetPrintContentRect(&doc, r, 0);
  EXPECT_EQ(r.right, 540);

  SetBoolSetting(kSettingPrintWindowWidth, true, true);
  GetPrintContentRect(&doc, r, 1);
  EXPECT_EQ(r.right, 612);
}

TEST(PrintContentRect, DefaultPaperIsLetterInPoints) {
  TPictureDoc doc;
  Rect r;
  doc.GetPageRect(r);
  EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}), (std::vector<int>{0, 0, 792, 612}));
}

TEST(PictureFit, MarginsAreInchesWhicheverUnitTheOptionsShow) {
  PrintSettingsScope settings;
  TPictureDoc doc;
  // Printable width: 612 - round(2 in x 72 + 20) = 448; a picture twice as wide.
  const BWRect wide{0, 896, 0, 100};
  EXPECT_FLOAT_EQ(FitPictureScale(&doc, wide, 100), 0.5f);
  // Millimetre display changes nothing: the stored margins stay inches.
  SetBoolSetting(kSettingUseMmPrintUnits, true, true);
  EXPECT_FLOAT_EQ(FitPictureScale(&doc, wide, 100), 0.5f);
  // A 200 % print scale halves the margins' share: 612 - 82 = 530.
  EXPECT_FLOAT_EQ(FitPictureScale(&doc, BWRect{0, 1060, 0, 100}, 200), 0.5f);
}

TEST(PictureFit, PicturesWithoutExtentNeverDivideByZero) {
  PrintSettingsScope settings;
  TPictureDoc doc;
  EXPECT_FLOAT_EQ(FitPictureScale(&doc, BWRect{0, 0, 0, 0}, 100), 1.0f);
  // Only the height limits: 792 - 164 = 628 over 1256.
  EXPECT_FLOAT_EQ(FitPictureScale(&doc, BWRect{0, 0, 0, 1256}, 100), 0.5f);
  EXPECT_FLOAT_EQ(FitPictureScale(&doc, BWRect{0, 896, 0, 0}, 0), 0.5f);

  SetBoolSetting(kSettingPrintScaleGraphics, true, true);
  doc.fPicture = BWRect{0, 0, 0, 0};
  bool error = true;
  TPicturePrint print(&doc, error, true, nullptr);
  EXPECT_FALSE(error);
  EXPECT_FLOAT_EQ(print.fScale, 1.0f);
}

TEST(PictureFit, ScalesOnlyTheKindsThatFit) {
  PrintSettingsScope settings;
  SetBoolSetting(kSettingPrintScaleGraphics, true, true);
  for (int16_t kind : {14, 11, 12, 20, 21, 80}) {
    SCOPED_TRACE(kind);
    TPictureDoc doc(kind);
    doc.fPicture = BWRect{0, 896, 0, 100};
    bool error = false;
    TPicturePrint print(&doc, error, true, nullptr);
    EXPECT_FLOAT_EQ(print.fScale, kind == 14 ? 0.5f : 1.0f);
  }
}

TEST(PictureFit, KindElevenKeepsItsOffsetOnlyInExports) {
  PrintSettingsScope settings;
  TPictureDoc doc(11);
  doc.fPicture = BWRect{30, 130, 40, 90};
  bool error = false;
  TPicturePrint exported(&doc, error, false, nullptr);
  EXPECT_FLOAT_EQ(exported.fPictureRect.left, 30);
  TPicturePrint printed(&doc, error, true, nullptr);
  EXPECT_FLOAT_EQ(printed.fPictureRect.left, 0);
  EXPECT_FLOAT_EQ(printed.fPictureRect.right, 100);
  EXPECT_FLOAT_EQ(printed.fPictureRect.bottom, 50);
}

TEST(PictureTiling, ColumnsAndRowsCoverThePicture) {
  TPictureDoc doc;
  struct Case {
    float width, height;
    int32_t page, pages, vShift, hShift;
  };
  // Content 468 wide and 648 high at (72, 72).
  const Case cases[] = {
      {400, 600, 1, 1, 72, 72},      // one page
      {400, 1500, 1, 3, 72, 72},     // breaks at 648, 1296, 1944 > 1520
      {400, 1500, 3, 3, -1224, 72},  // third row
      {1000, 600, 2, 3, 72, -396},   // three columns, second one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " page " << c.page);
    Rect content{72, 72, 720, 540};
    const TPictureTile tile = TilePicturePage(&doc, c.page, BWRect{0, c.width, 0, c.height}, 1, content);
    EXPECT_EQ(tile.pages, c.pages);
    EXPECT_EQ(tile.verticalShift, c.vShift);
    EXPECT_EQ(tile.horizontalShift, c.hShift);
  }
}

TEST(PictureTiling, ABreakMovedUpIsNotPrintedTwice) {
  TPictureDoc doc;
  doc.fBreakShift = 10;
  Rect content{72, 72, 720, 540};
  const TPictureTile first = TilePicturePage(&doc, 1, BWRect{0, 400, 0, 1000}, 1, content);
  EXPECT_EQ(content.bottom, 710);
  Rect second{72, 72, 720, 540};
  const TPictureTile next = TilePicturePage(&doc, 2, BWRect{0, 400, 0, 1000}, 1, second);
  // The second row starts where the moved break put it.
  EXPECT_EQ(next.verticalShift, 72 - 638);
  EXPECT_EQ(first.pages, next.pages);
}

TEST(PictureTiling, ABreakThatNeverAdvancesStillEnds) {
  TPictureDoc doc;
  doc.fBreakShift = 5000;  // the document would move every break before the row
  Rect content{72, 72, 720, 540};
  const TPictureTile tile = TilePicturePage(&doc, 1, BWRect{0, 400, 0, 1500}, 1, content);
  EXPECT_EQ(tile.pages, 3);
}

TEST(PicturePrinting, PagesDrawTheirTileAndANarrowAreaEndsAtOnce) {
  PrintSettingsScope settings;
  struct TCountingView : TQuorvaView {
    TCountingView() : TQuorvaView(static_cast<TQuorvaWindow*>(nullptr), Rect{}, nullptr) {}
    void DrawContent(PointF origin, bool printing, intptr_t) override {
      fOrigins.push_back(origin);
      EXPECT_TRUE(printing);
    }
    std::vector<PointF> fOrigins;
  };
  TRender render;
  TPictureDoc doc;
  doc.fPicture = BWRect{0, 400, 0, 1500};
  TCountingView view;
  bool error = false;
  TPicturePrint print(&doc, error, true, &view);
  print.fRender = &render;

  bool done = false;
  doc.fPrintPageCount = 1;
  print.PrintPage(false, done);
  EXPECT_FALSE(done);
  doc.fPrintPageCount = 3;
  print.PrintPage(false, done);
  EXPECT_TRUE(done);
  ASSERT_EQ(view.fOrigins.size(), 2u);
  EXPECT_FLOAT_EQ(view.fOrigins[1].v, -1224);
  EXPECT_EQ(render.StateDepth(), 0u);

  // Skipped pages are laid out without drawing.
  done = false;
  print.PrintPage(true, done);
  EXPECT_EQ(view.fOrigins.size(), 2u);

  PrintSettingsScope::Margins(4.5, 1, 4.5, 1);
  done = false;
  doc.fPrintPageCount = 1;
  print.PrintPage(false, done);
  EXPECT_TRUE(done);
  EXPECT_EQ(view.fOrigins.size(), 2u);
}
