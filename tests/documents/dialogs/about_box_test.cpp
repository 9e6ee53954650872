// The module information box: heading, styled text, size and place, and
// the copied text.

#include "documents/dialogs/about_box.h"

#include <gtest/gtest.h>

#include "documents/export/single_verse.h"
#include "platform/data/dialog_items.h"
#include "platform/data/style_records.h"

namespace {

TAboutBoxInfo Info(bool utf8) {
  TAboutBoxInfo info;
  info.shortName = "KJV";
  info.longName = "King James Version";
  info.versionText = "2.1";
  info.infoText = "Public domain.";
  info.utf8Text = utf8;
  return info;
}

std::vector<uint8_t> Faces(const TSingleVerse& v) {
  std::vector<uint8_t> faces;
  for (int32_t i = 1; i <= v.RunCount(); ++i) faces.push_back(v.Run(i)->stFace);
  return faces;
}

TEST(AboutBox, HeadingNamesTheAbbreviationOnlyWhenTheTitleDiffers) {
  EXPECT_EQ(AboutHeading(Info(true), "KJV"), "King James Version\r\r");
  EXPECT_EQ(AboutHeading(Info(true), "King James"), "King James Version (KJV)\r\r");
}

TEST(AboutBox, VersionLineOnlyForNewLayoutModules) {
  TSingleVerse fresh;
  BuildAboutVerse(Info(true), "KJV", "Version 2.1", fresh);
  EXPECT_EQ(fresh.Text(), "King James Version\r\rPublic domain.\rVersion 2.1");
  EXPECT_EQ(Faces(fresh), (std::vector<uint8_t>{1, 0, 2}));

  TSingleVerse old;
  BuildAboutVerse(Info(false), "KJV", "Version 2.1", old);
  EXPECT_EQ(old.Text(), "King James Version\r\rPublic domain.");
  EXPECT_EQ(Faces(old), (std::vector<uint8_t>{1, 0}));

  // The copy starts with the title line and carries the text without styles.
  EXPECT_EQ(AboutCopyText("KJV", old), "KJV\rKing James Version\r\rPublic domain.");
}

TEST(AboutBox, SizeFollowsTheTextWithinLimits) {
  struct Case {
    int32_t textHeight, height;
  };
  for (const Case& c : {Case{0, 150}, Case{65, 150}, Case{66, 150}, Case{100, 184}, Case{616, 700}, Case{5000, 700}})
    EXPECT_EQ(AboutBoxHeight(c.textHeight), c.height) << c.textHeight;
  EXPECT_EQ(AboutExtraWidth(300, 400), 0);
  EXPECT_EQ(AboutExtraWidth(410, 400), 14);
}

TEST(AboutBox, PlacedBesideTheMouseOverTheOwnerOrCentred) {
  const Rect work{0, 0, 800, 1200};
  const Point nearBottom{790, 100};
  Point p = PlaceAboutBox(450, 200, work, nullptr, &nearBottom);
  EXPECT_EQ(p.h, 140);
  EXPECT_EQ(p.v, 600);  // kept inside the work area
  const Rect owner{100, 1000, 300, 1400};  // partly off the right edge
  p = PlaceAboutBox(450, 200, work, &owner, nullptr);
  EXPECT_EQ(p.h, 750);
  EXPECT_EQ(p.v, 100);
  p = PlaceAboutBox(450, 200, work, nullptr, nullptr);
  EXPECT_EQ(p.h, 375);
  EXPECT_EQ(p.v, 300);
}

TEST(AboutBox, ModuleWithoutTitleShowsItsShortName) {
  TAboutTextDlg box(nullptr, Info(true), nullptr, false);
  EXPECT_EQ(box.fTitle, "KJV");
  ASSERT_NE(box.fAboutVerse, nullptr);
  const std::string text = box.fAboutVerse->Text();
  EXPECT_EQ(text.rfind("King James Version\r\r", 0), 0u);  // no bracketed abbreviation
  EXPECT_NE(text.find("2.1"), std::string::npos);
  TControlItemInfo* copy = box.GetItemInfo(kAboutCopyItem);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->fName, "copyBtn");
  delete copy;
}

}  // namespace

TEST(AboutBox, MeasuredTextDecidesTheWindowSize) {
  struct Case {
    int lines;
    int32_t extra;
    bool shortest, tallest;
  };
  for (const Case& c : {Case{1, 0, true, false}, Case{400, 30, false, true}}) {
    SCOPED_TRACE(c.lines);
    TAboutBoxInfo info;
    info.shortName = "KJV";
    info.longName = "King James Version";
    for (int i = 0; i < c.lines; ++i) info.infoText += std::string(i > 0 ? "\r" : "") + "A line of information.";
    TSingleVerse verse;
    BuildAboutVerse(info, "KJV", "", verse);
    const int32_t height = MeasureAboutText(verse, c.extra);
    EXPECT_GT(height, 0);
    const Point size = AboutBoxSize(height, c.extra);
    EXPECT_EQ(size.h, 450 + c.extra);
    if (c.shortest) EXPECT_EQ(size.v, 150);
    if (c.tallest) EXPECT_EQ(size.v, 700);
  }
}
