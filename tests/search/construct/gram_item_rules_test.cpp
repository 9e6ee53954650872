// Word, tag, text-function and connector arithmetic: records, titles, term
// prefixes, text areas and where a connector's box and legs go.

#include <gtest/gtest.h>

#include <string>

#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "search/construct/gram_item_records.h"
#include "search/construct/gram_item_rules.h"

namespace {

std::string BufferString(TByteBuffer& buffer, int32_t size) {
  return std::string(reinterpret_cast<const char*>(buffer.GetData()), static_cast<size_t>(size));
}

TEST(WordInfoRecTest, StoresNameAndHitRangeInBothByteOrders) {
  TWordInfoRec rec;
  EXPECT_EQ(rec.GetFlattenedSize(), kWordInfoRecSize);
  rec.fTextName = "KJV";
  rec.fHitRange = {2, 5, 0, 0};
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    TByteBuffer buffer;
    buffer.SetSize(kWordInfoRecSize);
    int32_t pos = 0;
    rec.WriteToBuffer(&buffer, pos, swap);
    ASSERT_EQ(pos, kWordInfoRecSize);
    std::string want(48, '\0');
    want[0] = 3;
    want.replace(1, 3, "KJV");
    // Big-endian on this machine is the swapped form.
    want[swap ? 35 : 32] = 2;
    want[swap ? 39 : 36] = 5;
    EXPECT_EQ(BufferString(buffer, 48), want);

    TWordInfoRec back;
    pos = 0;
    back.ReadFromBuffer(&buffer, pos, swap);
    EXPECT_EQ(back.fTextName, "KJV");
    EXPECT_EQ(back.fHitRange, rec.fHitRange);
  }
}

TEST(WordInfoRecTest, ReadingKeepsOnlyPlausibleHitNumbers) {
  TByteBuffer buffer;
  buffer.SetSize(kWordInfoRecSize);
  int32_t pos = 32;
  for (int32_t v : {-4, 70000, 3, 0}) BufPutInt32(&buffer, v, false, pos);
  TWordInfoRec rec;
  pos = 0;
  rec.ReadFromBuffer(&buffer, pos, false);
  EXPECT_EQ(rec.fHitRange, (THitRange{0, 0, 3, 0}));
}

TEST(ConnectInfoRecTest, FourBytesInFileOrder) {
  TConnectInfoRec rec;
  rec.fFirstColumn = 2;
  rec.fLastColumn = -1;
  for (bool swap : {false, true}) {
    TByteBuffer buffer;
    buffer.SetSize(kConnectInfoRecSize);
    int32_t pos = 0;
    rec.WriteToBuffer(&buffer, pos, swap);
    EXPECT_EQ(pos, 4);
    const std::string want = swap ? std::string("\0\x02\xFF\xFF", 4) : std::string("\x02\0\xFF\xFF", 4);
    EXPECT_EQ(BufferString(buffer, 4), want) << swap;
    TConnectInfoRec back;
    pos = 0;
    back.ReadFromBuffer(&buffer, pos, swap);
    EXPECT_EQ(back.fFirstColumn, 2);
    EXPECT_EQ(back.fLastColumn, -1);
  }
}

TEST(HitsTextTest, FormatsAndReadsBack) {
  struct Case {
    THitRange range;
    const char* text;
  };
  const Case cases[] = {
      {{3, 5, 0, 0}, "#3-5"},  {{0, 5, 2, 0}, "=#2"},      {{0, 0, 1, 3}, "=#1-3"},
      {{2, 0, 4, 6}, "#2=#4-6"}, {{0, 0, 0, 9}, ""},       {{7, 0, 0, 0}, "#7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatHitsText(c.range), c.text);
  }
  EXPECT_EQ(ParseHitsText("#3-5"), (THitRange{3, 5, 0, 0}));
  EXPECT_EQ(ParseHitsText("#2=#4-6"), (THitRange{2, 0, 4, 6}));
  EXPECT_EQ(ParseHitsText("=#1-3"), (THitRange{0, 0, 1, 3}));
  for (const char* bad : {"#", "#x", "#3-", "3-5", "#3-5 more", "#99999"}) {
    EXPECT_EQ(ParseHitsText(bad), THitRange{}) << bad;
  }
  EXPECT_EQ(TextFunctionTitle("NA28", {2, 5, 0, 0}), "NA28 #2-5");
  EXPECT_EQ(TextFunctionTitle("NA28", {}), "NA28");
  EXPECT_EQ(TitleModuleWord("NA28 #2-5"), "NA28");
}

TEST(WordVariantTest, FlagsFollowKindAndWindow) {
  struct Case {
    int16_t window, kind;
    bool first, plus, fourth, result1, result2;
  };
  const Case cases[] = {
      {1, 301, false, false, false, false, false}, {1, 302, true, false, false, false, true},
      {2, 301, true, false, false, false, false},  {2, 302, false, false, false, true, false},
      {3, 303, false, true, false, false, false},  {3, 304, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window << "/" << c.kind);
    const TWordVariant v = GetWordVariant(c.window, c.kind);
    EXPECT_EQ(v.first, c.first);
    EXPECT_EQ(v.plus, c.plus);
    EXPECT_EQ(v.fourth, c.fourth);
    EXPECT_EQ(v.titleEntry, c.kind - 300);
    bool r1 = true, r2 = true;
    GetWordResultFlags(c.window, v, r1, r2);
    EXPECT_EQ(r1, c.result1);
    EXPECT_EQ(r2, c.result2);
  }
}

TEST(TagItemTest, TextFieldTitleListAndTitleForms) {
  EXPECT_FALSE(TagItemHasText(2, 0, 6));
  EXPECT_FALSE(TagItemHasText(2, 0, 12));
  EXPECT_TRUE(TagItemHasText(2, 0, 3));
  EXPECT_FALSE(TagItemHasText(3, 3, 3));
  EXPECT_TRUE(TagItemHasText(3, 4, 3)) << "syntax database 4 always has text";
  EXPECT_TRUE(TagItemHasText(1, 0, 6));
  EXPECT_EQ(TagTitleList(2, 4), 5000);
  EXPECT_EQ(TagTitleList(3, 4), 4500);
  EXPECT_EQ(TagTitleList(3, 3), 6000);

  EXPECT_EQ(CutTagTitle(u"elevenchars", true), u"elevenchars");
  EXPECT_EQ(CutTagTitle(u"thirteen char", true), u"thirteen c");
  EXPECT_EQ(CutTagTitle(u"thirteen char", false), u"thirteen cha");
  EXPECT_EQ(UpperTagTitle(u"case \u00e9t\u00e9"), u"CASE \u00c9T\u00c9");
  EXPECT_EQ(GroupItemTitle(u"12Word Item"), u"12Word item");
  EXPECT_EQ(GroupItemTitle(u"Hits"), u"Hits");
  EXPECT_EQ(GroupItemTitle(u"HITS COUNT"), u"Hits count");
}

TEST(ItemTermTest, PrefixesAndBracketsByKind) {
  TGramTerm list;
  list.term = "(a, b)";
  list.textOffset = 1;
  TGramTerm plain;
  plain.term = "x";
  TGramTerm equals;
  equals.term = "=";
  struct Case {
    int16_t kind;
    bool negated, join;
    const TGramTerm* base;
    const char* want;
    int16_t offset;
  };
  const Case cases[] = {
      {206, false, false, &plain, "[CASE x]", 6},
      {206, true, false, &plain, "-[CASE x]", 7},
      {206, true, true, &plain, ",[CASE x]", 7},
      {206, false, true, &plain, ",[CASE x]", 7},
      {206, false, false, &list, "[CASE (a, b)]", 7},
      {302, true, false, &list, "-(a, b)", 2},
      {302, false, false, &plain, "x", 0},
      {402, false, false, &plain, "[CASE x]", 6},
      {402, false, false, &equals, "[CASE=]", 5},
      {402, true, false, &list, "-[CASE (a, b)]", 8},
      {403, false, false, &list, "[CASE (a, b)]", 7},
      {404, true, false, &plain, "-[CASE x]", 7},
      {405, true, false, &plain, "x", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    const TGramTerm got = WrapItemTerm(TItemTermInput{c.kind, "CASE", c.negated, c.join}, *c.base);
    EXPECT_EQ(got.term, c.want);
    EXPECT_EQ(got.textOffset, c.offset);
  }
  TGramTerm failed;
  failed.error = true;
  failed.alertIndex = kUnbalancedAlert;
  EXPECT_TRUE(WrapItemTerm(TItemTermInput{206, "CASE", false, false}, failed).term.empty());
  // A tag item without a text field still names its tag.
  EXPECT_EQ(WrapItemTerm(TItemTermInput{206, "CASE", false, false}, TGramTerm{}).term, "[CASE ]");
  EXPECT_EQ(WrapItemTerm(TItemTermInput{206, "CASE", true, false}, TGramTerm{}).term, "-[CASE ]");
  EXPECT_TRUE(WrapItemTerm(TItemTermInput{303, "CASE", false, false}, TGramTerm{}).term.empty());
}

TEST(ItemTermTest, WordWithPlusFlagListsEachAlternative) {
  TGramTermRequest request;
  request.text = "a, b";
  request.kind = 303;
  request.plus = true;
  const TGramTerm got = WrapItemTerm(TItemTermInput{303, "", true, false}, BuildGramSearchTerm(request));
  EXPECT_EQ(got.term, "-(+a, +b)");
  EXPECT_EQ(got.textOffset, 3);
}

TEST(ItemTextAreaTest, AreasByKind) {
  const Rect base{10, 100, 40, 215};
  struct Case {
    int16_t kind;
    bool title, hebrew;
    Rect want;
  };
  const Case cases[] = {
      {206, true, false, {34, 105, 40, 215}}, {301, true, false, {34, 125, 40, 215}},
      {301, false, true, {12, 108, 40, 211}}, {401, true, false, {14, 169, 40, 213}},
      {404, true, false, {14, 169, 40, 215}}, {404, true, true, {14, 104, 40, 146}},
      {405, true, true, {14, 112, 40, 132}},  {402, true, true, {34, 106, 40, 215}},
      {101, true, false, {34, 110, 40, 215}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const Rect r = ItemTextArea(TTextAreaInput{base, c.kind, c.title, c.hebrew, 40});
    EXPECT_EQ(r.top, c.want.top);
    EXPECT_EQ(r.left, c.want.left);
    EXPECT_EQ(r.bottom, c.want.bottom);
    EXPECT_EQ(r.right, c.want.right);
  }
}

int16_t Centre(const Rect& r) { return static_cast<int16_t>((r.left + r.right) / 2); }

TEST(ConnectorGeometryTest, BoxCentresOverBorderOrMiddleColumn) {
  EXPECT_EQ(GetConnectorBoxWidth(1), 80);
  EXPECT_EQ(GetConnectorBoxWidth(2), 122);
  EXPECT_EQ(GetConnectorBoxWidth(3), 86);
  for (bool hebrew : {false, true}) {
    SCOPED_TRACE(hebrew);
    const TConnectorView view{0, 1000, 0, false, hebrew};
    TConnectorLegs one{};
    Rect frame{100, 0, 145, 0};
    // Columns 1 and 2: over the border between their centres.
    PlaceConnectorFrameH(view, 1, 2, 80, frame);
    EXPECT_EQ(frame.right - frame.left, 80);
    ComputeConnectorLegs(view, 1, 2, frame, 200, one);
    const int16_t centre1 = static_cast<int16_t>(hebrew ? one.rightLeg.right - 29 : one.leftLeg.left + 29);
    const int16_t centre2 = static_cast<int16_t>(hebrew ? one.leftLeg.left + 29 : one.rightLeg.right - 29);
    EXPECT_EQ(std::abs(centre2 - centre1), kConnectorColumnStep);
    EXPECT_EQ(Centre(frame), (centre1 + centre2) / 2);
    // Columns 1 to 3: over column 2, and the legs reach the column centres.
    PlaceConnectorFrameH(view, 1, 3, 80, frame);
    EXPECT_EQ(Centre(frame), centre2);
    TConnectorLegs three{};
    ComputeConnectorLegs(view, 1, 3, frame, 200, three);
    EXPECT_EQ(hebrew ? three.rightLeg.right : three.leftLeg.left, centre1);
    EXPECT_EQ(three.rightLeg.right - three.leftLeg.left, 2 * kConnectorColumnStep);
  }
}

TEST(ConnectorGeometryTest, LegsMirrorAboutTheBoxAndScrollMoves) {
  TConnectorView view{20, 1000, 30, true, false};
  Rect frame{100, 0, 145, 0};
  PlaceConnectorFrameH(view, 2, 3, 86, frame);
  EXPECT_EQ(frame.right, 20 + 2 * 116 + 43 - 30 + 136);
  TConnectorLegs legs{};
  ComputeConnectorLegs(view, 2, 3, frame, 200, legs);
  EXPECT_EQ(legs.leftLeg.left, 2 * 116 + 20 - 30 + 78 - 29);
  EXPECT_EQ(legs.leftLeg.left + legs.leftLeg.right, 2 * frame.left);
  EXPECT_EQ(legs.rightLeg.left + legs.rightLeg.right, 2 * frame.right);
  EXPECT_EQ(legs.leftLeg.top, 122);
  EXPECT_EQ(legs.leftLeg.bottom, 278) << "mirrored about the limit";
  PlaceConnectorHandles(false, legs);
  EXPECT_EQ(legs.leftHandle.right - legs.leftHandle.left, 8);
  EXPECT_EQ(legs.leftHandle.bottom - legs.leftHandle.top, 8);
  EXPECT_EQ(legs.rightHandle.top, legs.leftHandle.top);
  // The handle sits on the leg's ellipse, above the limit.
  EXPECT_LT(legs.leftHandle.bottom, 200);
  EXPECT_GT(legs.leftHandle.left, legs.leftLeg.left - 4);
  const TConnectorLegs before = legs;
  OffsetConnectorLegs(legs, 5, -3);
  EXPECT_EQ(legs.rightHandle.left, before.rightHandle.left + 5);
  EXPECT_EQ(legs.leftLeg.top, before.leftLeg.top - 3);
}

TEST(ConnectorGeometryTest, FrameIsHeldInsideTheConnectorRow) {
  Rect high{10, 0, 55, 80};
  ClampConnectorFrameV(15, 120, high);
  EXPECT_EQ(high.top, 16);
  EXPECT_EQ(high.bottom, 61);
  Rect low{90, 0, 135, 80};
  ClampConnectorFrameV(15, 120, low);
  EXPECT_EQ(low.bottom, 119);
  EXPECT_EQ(low.top, 74);
}

}  // namespace
