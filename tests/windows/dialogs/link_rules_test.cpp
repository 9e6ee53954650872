// Link kinds, web and tool targets, and the picture size rules of editable text.

#include "windows/dialogs/link_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text_convert.h"

TEST(LinkRules, TargetsAreRecognisedByKind) {
  struct Case {
    const char16_t* target;
    int16_t kind;
  };
  const Case cases[] = {
      {u"C:\\Notes\\a.txt", kFileLinkItem},
      {u"d:\\", kFileLinkItem},
      {u"file:///home/a/b.pdf", kFileLinkItem},
      {u"FILE://server/x", kFileLinkItem},
      {u"/home/anna/notes.txt", kFileLinkItem},
      {u"  /tmp/x", kFileLinkItem},
      {u"https://x.org/a", kWebLinkItem},
      {u"ftp://x.org", kWebLinkItem},
      {u"www.x.org", kWebLinkItem},
      {u"WWW.X.ORG", kWebLinkItem},
      {u"[BDAG, Headword, λόγος]", kToolLinkItem},
      {u" [KJV, W, love] ", kToolLinkItem},
      {u"John 3:16", kScriptureLinkItem},
      {u"Gen 1:1-3; 2:4", kScriptureLinkItem},
      {u"//server/share", kScriptureLinkItem},
      {u"[unclosed", kScriptureLinkItem},
      {u"", kScriptureLinkItem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.target));
    EXPECT_EQ(RecogniseLinkKind(c.target), c.kind);
  }
}

TEST(LinkRules, WebTargetsWithoutSchemeGetHttp) {
  EXPECT_EQ(NormaliseWebTarget(u"www.x.org"), u"http://www.x.org");
  EXPECT_EQ(NormaliseWebTarget(u"  www.x.org "), u"http://www.x.org");
  EXPECT_EQ(NormaliseWebTarget(u"https://www.x.org"), u"https://www.x.org");
  EXPECT_EQ(NormaliseWebTarget(u""), u"");
}

TEST(LinkRules, ToolTargetsSplitOnTheFirstTwoCommasAndBuildBack) {
  TToolLinkParts parts;
  ASSERT_TRUE(SplitToolLinkParts(u" [BDAG , Headword,  ἀγάπη, love] ", parts));
  EXPECT_EQ(parts.module, u"BDAG");
  EXPECT_EQ(parts.field, u"Headword");
  EXPECT_EQ(parts.value, u"ἀγάπη, love");
  EXPECT_EQ(BuildToolLinkTarget(parts), u"[BDAG, Headword, ἀγάπη, love]");

  ASSERT_TRUE(SplitToolLinkParts(u"[KJV]", parts));
  EXPECT_EQ(parts.module, u"KJV");
  EXPECT_TRUE(parts.field.empty());
  EXPECT_FALSE(SplitToolLinkParts(u"KJV, W, love", parts));

  EXPECT_EQ(TextLinkField(1), u"W");
  EXPECT_EQ(TextLinkField(2), u"V");
  EXPECT_EQ(TextLinkFieldEntry(u"w"), 1);
  EXPECT_EQ(TextLinkFieldEntry(u"V"), 2);
  EXPECT_EQ(TextLinkFieldEntry(u"Words"), 2);
}

TEST(PictureRules, WidthsAreQuarterHalfAndThreeQuartersWithinTheirCaps) {
  struct Case {
    int32_t width, small, medium, large;
  };
  const Case cases[] = {
      {1000, 250, 500, 750},
      {10, 3, 5, 8},  // 2.5 and 7.5 round away from zero
      {6, 2, 3, 5},   // 1.5 and 4.5 too
      {4000, 400, 800, 1200},
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const TPictureWidths w = PictureWidths(c.width);
    EXPECT_EQ(w.small, c.small);
    EXPECT_EQ(w.medium, c.medium);
    EXPECT_EQ(w.large, c.large);
  }
  EXPECT_EQ(PictureWidthForChoice(kPictureSizeOriginal, 1000), 0);
  EXPECT_EQ(PictureWidthForChoice(kPictureSizeMedium, 1000), 500);
}

TEST(PictureRules, OnlyPicturesAbove100000BytesFollowTheRememberedChoice) {
  struct Case {
    int32_t size;
    int16_t remembered, action;
  };
  const Case cases[] = {
      {100000, kPictureSizeAsk, kPictureSizeOriginal},
      {100000, kPictureSizeSmall, kPictureSizeOriginal},
      {100001, kPictureSizeAsk, kPictureSizeAsk},
      {100001, kPictureSizeOriginal, kPictureSizeOriginal},
      {100001, kPictureSizeMedium, kPictureSizeMedium},
      {100001, 9, kPictureSizeAsk},
      {0, kPictureSizeAsk, kPictureSizeOriginal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " remembered " << c.remembered);
    EXPECT_EQ(PictureSizeAction(c.size, c.remembered), c.action);
  }
}

TEST(PictureRules, RadioButtonsAndChoicesMapBothWays) {
  EXPECT_EQ(PictureSizeRadioForChoice(kPictureSizeAsk), 8);
  EXPECT_EQ(PictureSizeRadioForChoice(kPictureSizeLarge), 8);
  EXPECT_EQ(PictureSizeRadioForChoice(kPictureSizeOriginal), 9);
  for (int16_t choice = kPictureSizeOriginal; choice <= kPictureSizeLarge; ++choice) {
    EXPECT_EQ(PictureSizeChoiceForRadio(PictureSizeRadioForChoice(choice)), choice);
  }
}

TEST(PictureRules, ThumbnailBoxesKeepTheAspectWithin96By64) {
  struct Case {
    int32_t w, h, boxW, boxH;
  };
  const Case cases[] = {
      {400, 100, 96, 24},
      {100, 400, 16, 64},
      {300, 200, 96, 64},
      {64, 64, 64, 64},
      {0, 0, 64, 64},  // no image counts as 10 by 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const TThumbnailBox box = ThumbnailBox(c.w, c.h);
    EXPECT_EQ(box.width, c.boxW);
    EXPECT_EQ(box.height, c.boxH);
  }
}

TEST(LinkRules, SeparatorsSplitReferenceListsOnlyAfterADigit) {
  struct Case {
    const char16_t* text;
    bool strict, european;
    int32_t want;
  };
  const Case cases[] = {
      {u"John 3:16; 4:2", false, false, 10},
      {u"John 3:16, 18", false, false, 10},
      {u"John 3:16, 18; 4:2", false, false, 10},  // the earlier of ";" and ","
      {u"Gen 1:1; 2:4, 6", false, false, 8},
      {u"Joh 3,16. 4,2", false, true, 9},
      {u"Joh 3,16; 4,2", false, true, 9},
      {u"Gen 1:1-3", false, false, 0},
      {u"Gen 1:1-3", true, false, 8},
      {u"Gen 1:1\r2:4", false, false, 8},
      {u"Jude, verse 3", false, false, 0},  // no digit before the separator
      {u"http://x.org/1-2", true, false, 0},  // a web address, though "-" follows a digit
      {u"x.org/1-2", true, false, 8},
      {u", 3", false, false, 1},
      {u"", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.text));
    EXPECT_EQ(FindLinkSeparator(c.text, c.strict, c.european), c.want);
  }
}

TEST(LinkRules, ASelectionBecomesOneLinkPerReference) {
  using Parts = std::vector<TTextPart>;
  EXPECT_EQ(SplitLinkSelection(u"John 3:16; 4:2,  5", false, false), (Parts{{0, 9}, {11, 3}, {17, 1}}));
  EXPECT_EQ(SplitLinkSelection(u"John 3:16; 4:2", true, false), (Parts{{0, 14}}));
  EXPECT_EQ(SplitLinkSelection(u" [KJV, W, 1; 2]", false, false), (Parts{{0, 15}}));
  EXPECT_EQ(SplitLinkSelection(u"Gen 1:1-3", false, false), (Parts{{0, 9}}));
  EXPECT_EQ(SplitLinkSelection(u"Joh 3,16. 4,2", false, true), (Parts{{0, 8}, {10, 3}}));
  EXPECT_EQ(SplitLinkSelection(u"Gen 1:1; ", false, false), (Parts{{0, 7}}));
  EXPECT_TRUE(SplitLinkSelection(u"", false, false).empty());
}

TEST(LinkRules, LinksOverlapBySharedCharactersOrEnclosure) {
  struct Case {
    int32_t linkStart, runEnd, selStart, selEnd;
    bool overlaps;
  };
  const Case cases[] = {
      {10, 20, 5, 12, true},   // starts inside
      {10, 20, 15, 25, true},  // ends inside
      {10, 20, 12, 14, true},  // encloses
      {10, 20, 14, 14, true},  // insertion point inside
      {10, 20, 20, 30, false},
      {10, 20, 0, 10, false},
      {10, 20, 5, 25, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selStart << "-" << c.selEnd);
    EXPECT_EQ(LinkOverlapsSelection(c.linkStart, c.runEnd, c.selStart, c.selEnd), c.overlaps);
  }
}
