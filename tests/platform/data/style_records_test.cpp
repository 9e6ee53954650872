#include "platform/data/style_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/text_sizes_colours.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/fonts/system_font.h"

namespace {

using StyleBytes = std::vector<uint8_t>;

bool SameStyleRGB(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

StyleBytes Join(std::initializer_list<StyleBytes> parts) {
  StyleBytes all;
  for (const StyleBytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A counted text field of n bytes.
StyleBytes Counted(const std::string& text, size_t n) {
  StyleBytes field(n, 0);
  field[0] = static_cast<uint8_t>(text.size());
  for (size_t i = 0; i < text.size(); ++i) field[i + 1] = static_cast<uint8_t>(text[i]);
  return field;
}

std::unique_ptr<TByteBuffer> Write(const TRecord& record, bool swap, int32_t size) {
  auto buffer = std::make_unique<TByteBuffer>(size);
  int32_t pos = 0;
  record.WriteToBuffer(buffer.get(), pos, swap);
  EXPECT_EQ(pos, size);
  return buffer;
}

TStyleElem* SampleElem() {
  auto* s = new TStyleElem();
  s->stHeight = 0x0102;
  s->stAscent = 0x0304;
  s->stFontName = "Ab";
  s->stSize = 0x0506;
  s->stFontCode = 0x0708;
  s->stColor = RGBColor{0x1112, 0x1314, 0x1516};
  s->stSuperScript = -1;
  s->stStyleID = 0x21222324;
  s->stFace = 5;
  s->stRev = true;
  s->stUseSmallCaps = false;
  s->stForceUnicode = true;
  return s;
}

TStyleInfoRec* SampleRun() {
  auto* r = new TStyleInfoRec();
  r->stStartChar = 0x01020304;
  r->stHeight = 0x0506;
  r->stAscent = -3;
  r->stFontName = "Gk";
  r->stSize = 0x0708;
  r->stFace = 6;
  r->stRev = true;
  r->stIsRef = true;
  r->stColor = RGBColor{0x1112, 0x1314, 0x1516};
  r->stSuperScript = 1;
  r->stStyleID = 0x21222324;
  r->stUseSmallCaps = true;
  r->stIsTitle = true;
  r->stForceUnicode = true;
  return r;
}

void ExpectSameRun(const TStyleInfoRec& a, const TStyleInfoRec& b) {
  EXPECT_EQ(a.stStartChar, b.stStartChar);
  EXPECT_EQ(a.stHeight, b.stHeight);
  EXPECT_EQ(a.stAscent, b.stAscent);
  EXPECT_EQ(a.stFontName, b.stFontName);
  EXPECT_EQ(a.stSize, b.stSize);
  EXPECT_EQ(a.stFace, b.stFace);
  EXPECT_EQ(a.stRev, b.stRev);
  EXPECT_EQ(a.stIsRef, b.stIsRef);
  EXPECT_TRUE(SameStyleRGB(a.stColor, b.stColor));
  EXPECT_EQ(a.stSuperScript, b.stSuperScript);
  EXPECT_EQ(a.stStyleID, b.stStyleID);
  EXPECT_EQ(a.stUseSmallCaps, b.stUseSmallCaps);
  EXPECT_EQ(a.stIsTitle, b.stIsTitle);
  EXPECT_EQ(a.stForceUnicode, b.stForceUnicode);
}

// Runs starting at the given offsets; freed with the holder.
class Runs {
 public:
  explicit Runs(std::initializer_list<int32_t> starts) {
    for (int32_t start : starts) {
      auto* run = new TStyleInfoRec();
      run->stStartChar = start;
      fArray.Add(run);
    }
  }
  ~Runs() { fArray.FreeAll(); }
  std::vector<int32_t> Starts() const {
    std::vector<int32_t> starts;
    for (int32_t i = 1; i <= fArray.Count(); ++i) starts.push_back(fArray.GetRec(i)->stStartChar);
    return starts;
  }
  TStyleInfoArray fArray;
};

TEST(StyleRecordsTest, Defaults) {
  TStyleElem elem;
  RGBColor black;
  GetColorCodeRGB(1, black);
  EXPECT_TRUE(SameStyleRGB(elem.stColor, black));
  EXPECT_EQ(elem.stSize, 0);
  EXPECT_TRUE(elem.stFontName.empty());

  TStyleInfoRec run;
  EXPECT_EQ(run.stFontName, "ZuvevEV-400/UZE");
  EXPECT_EQ(run.stSize, 12);
  RGBColor themeBlack;
  GetThemeBkgrColor(12, true, themeBlack);
  EXPECT_TRUE(SameStyleRGB(run.stColor, themeBlack));
}

TEST(StyleRecordsTest, StyleElemCurrentLayoutInBothByteOrders) {
  std::unique_ptr<TStyleElem> elem(SampleElem());
  EXPECT_EQ(elem->GetFlattenedSize(), kStyleElemSize);
  const StyleBytes tail = {0x05, 0x01, 0x00, 0x01};  // face, reversed, small caps, force Unicode
  const StyleBytes little = Join({{0x02, 0x01, 0x04, 0x03},
                             Counted("Ab", 32),
                             {0x06, 0x05, 0x08, 0x07},
                             {0x12, 0x11, 0x14, 0x13, 0x16, 0x15},
                             {0xFF, 0xFF},
                             {0x24, 0x23, 0x22, 0x21},
                             tail});
  const StyleBytes big = Join({{0x01, 0x02, 0x03, 0x04},
                          Counted("Ab", 32),
                          {0x05, 0x06, 0x07, 0x08},
                          {0x11, 0x12, 0x13, 0x14, 0x15, 0x16},
                          {0xFF, 0xFF},
                          {0x21, 0x22, 0x23, 0x24},
                          tail});
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    auto buffer = Write(*elem, swap, kStyleElemSize);
    EXPECT_EQ(buffer->data, swap ? big : little);

    TStyleElem back;
    int32_t pos = 0;
    back.ReadFromBuffer(buffer.get(), pos, swap);
    EXPECT_EQ(pos, kStyleElemSize);
    auto again = Write(back, swap, kStyleElemSize);
    EXPECT_EQ(again->data, buffer->data);
  }
}

TEST(StyleRecordsTest, StyleElemOlderLayouts) {
  std::unique_ptr<TStyleElem> elem(SampleElem());
  elem->stFontName = "Qubrith";
  EXPECT_EQ(elem->GetFlattenedSizeForVersion(0), kStyleElemSizeV0);
  EXPECT_EQ(elem->GetFlattenedSizeForVersion(1), kStyleElemSizeV1);
  EXPECT_EQ(elem->GetFlattenedSizeForVersion(2), kStyleElemSize);
  EXPECT_EQ(elem->GetFlattenedSizeForVersion(-1), kStyleElemSize);

  // Version 0: the font goes by its number (1279 for this family).
  TByteBuffer v0(kStyleElemSizeV0);
  int32_t pos = 0;
  elem->WriteToBufferVersion(&v0, 0, pos, true);
  EXPECT_EQ(pos, kStyleElemSizeV0);
  EXPECT_EQ(v0.data, (StyleBytes{0x01, 0x02, 0x03, 0x04, 0x04, 0xFF, 0x05, 0x06, 0x05, 0x01, 0x11, 0x12, 0x13, 0x14,
                            0x15, 0x16, 0xFF, 0xFF, 0x00, 0x00}));
  TStyleElem back;
  pos = 0;
  back.ReadFromBufferVersion(&v0, 0, pos, true);
  EXPECT_EQ(pos, kStyleElemSizeV0);
  EXPECT_EQ(back.stFontName, "Qubrith");
  EXPECT_EQ(back.stSize, 0x0506);
  EXPECT_EQ(back.stFace, 5);
  EXPECT_TRUE(back.stRev);
  EXPECT_EQ(back.stColor.blue, 0x1516);
  EXPECT_EQ(back.stSuperScript, -1);
  // Fields the old layouts lack keep their defaults.
  EXPECT_EQ(back.stFontCode, 0);
  EXPECT_EQ(back.stStyleID, 0);
  EXPECT_FALSE(back.stForceUnicode);

  // Version 1: the name as a counted text.
  TByteBuffer v1(kStyleElemSizeV1);
  pos = 0;
  elem->WriteToBufferVersion(&v1, 1, pos, false);
  EXPECT_EQ(pos, kStyleElemSizeV1);
  EXPECT_EQ(StyleBytes(v1.data.begin() + 4, v1.data.begin() + 36), Counted("Qubrith", 32));
  EXPECT_EQ(StyleBytes(v1.data.begin() + 36, v1.data.end()),
            (StyleBytes{0x06, 0x05, 0x05, 0x01, 0x12, 0x11, 0x14, 0x13, 0x16, 0x15, 0xFF, 0xFF, 0x00, 0x00}));
  TStyleElem back1;
  pos = 0;
  back1.ReadFromBufferVersion(&v1, 1, pos, false);
  EXPECT_EQ(back1.stFontName, "Qubrith");
  EXPECT_EQ(back1.stHeight, 0x0102);
}

TEST(StyleRecordsTest, StyleInfoRecRoundTripsInBothOrders) {
  std::unique_ptr<TStyleInfoRec> run(SampleRun());
  EXPECT_EQ(run->GetFlattenedSize(), kStyleInfoRecSize);
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    auto buffer = Write(*run, swap, kStyleInfoRecSize);
    const StyleBytes& d = buffer->data;
    EXPECT_EQ(StyleBytes(d.begin(), d.begin() + 4), swap ? (StyleBytes{1, 2, 3, 4}) : (StyleBytes{4, 3, 2, 1}));
    EXPECT_EQ(StyleBytes(d.begin() + 8, d.begin() + 11), (StyleBytes{2, 'G', 'k'}));
    EXPECT_EQ(StyleBytes(d.begin() + 42, d.begin() + 45), (StyleBytes{6, 1, 1}));
    EXPECT_EQ(StyleBytes(d.begin() + 45, d.begin() + 47), swap ? (StyleBytes{0x11, 0x12}) : (StyleBytes{0x12, 0x11}));
    EXPECT_EQ(StyleBytes(d.begin() + 53, d.begin() + 57),
              swap ? (StyleBytes{0x21, 0x22, 0x23, 0x24}) : (StyleBytes{0x24, 0x23, 0x22, 0x21}));
    EXPECT_EQ(StyleBytes(d.begin() + 57, d.end()), (StyleBytes{1, 1, 1}));

    TStyleInfoRec back;
    int32_t pos = 0;
    back.ReadFromBuffer(buffer.get(), pos, swap);
    EXPECT_EQ(pos, kStyleInfoRecSize);
    ExpectSameRun(back, *run);
  }
  std::unique_ptr<TStyleInfoRec> clone(static_cast<TStyleInfoRec*>(run->Clone()));
  ExpectSameRun(*clone, *run);
  std::unique_ptr<TStyleElem> elem(SampleElem());
  std::unique_ptr<TStyleElem> elemClone(CloneStyleElem(elem.get()));
  EXPECT_EQ(elemClone->stStyleID, elem->stStyleID);
  EXPECT_EQ(CloneStyleElem(nullptr), nullptr);
}

TEST(StyleRecordsTest, ShortBufferAndCorruptFaceKeepDefaults) {
  std::unique_ptr<TStyleInfoRec> run(SampleRun());
  auto full = Write(*run, false, kStyleInfoRecSize);
  // Cut inside the colour: the fields before it are read, the rest keep defaults.
  TByteBuffer cut(47);
  cut.data.assign(full->data.begin(), full->data.begin() + 47);
  TStyleInfoRec back;
  int32_t pos = 0;
  back.ReadFromBuffer(&cut, pos, false);
  EXPECT_EQ(pos, kStyleInfoRecSize);
  EXPECT_EQ(back.stStartChar, run->stStartChar);
  EXPECT_EQ(back.stFontName, "Gk");
  EXPECT_TRUE(back.stIsRef);
  TStyleInfoRec defaults;
  EXPECT_TRUE(SameStyleRGB(back.stColor, defaults.stColor));
  EXPECT_EQ(back.stStyleID, 0);
  EXPECT_FALSE(back.stForceUnicode);

  // A face byte above 127 is refused: the face keeps its previous value.
  full->PutByte(42, 0x81);
  TStyleInfoRec target;
  target.stFace = 2;
  pos = 0;
  target.ReadFromBuffer(full.get(), pos, false);
  EXPECT_EQ(target.stFace, 2);
  EXPECT_EQ(target.stStyleID, run->stStyleID);
}

TEST(StyleRecordsTest, FindRunAtSplits) {
  Runs empty({});
  EXPECT_EQ(empty.fArray.FindRunAt(3, true), 0);

  Runs runs({0, 10});
  runs.fArray.GetRec(1)->stSize = 30;
  EXPECT_EQ(runs.fArray.FindRunAt(10, true), 2);
  EXPECT_EQ(runs.Starts(), (std::vector<int32_t>{0, 10}));
  EXPECT_EQ(runs.fArray.FindRunAt(5, false), 1);
  EXPECT_EQ(runs.Starts(), (std::vector<int32_t>{0, 10}));
  EXPECT_EQ(runs.fArray.FindRunAt(5, true), 2);
  EXPECT_EQ(runs.Starts(), (std::vector<int32_t>{0, 5, 10}));
  EXPECT_EQ(runs.fArray.GetRec(2)->stSize, 30);  // the split half keeps the style
  EXPECT_NE(runs.fArray.GetRec(1), runs.fArray.GetRec(2));

  Runs late({4});
  EXPECT_EQ(late.fArray.FindRunAt(2, true), 0);
  EXPECT_EQ(late.Starts(), (std::vector<int32_t>{4}));
}

TEST(StyleRecordsTest, SetStyleForRangeIsolatesTheRange) {
  const RGBColor red{65535, 0, 0};
  Runs runs({0});
  runs.fArray.SetStyleForRange(5, 7, 20, kApplyColor, "", 0, 0, red, false, false);
  EXPECT_EQ(runs.Starts(), (std::vector<int32_t>{0, 5, 8}));
  EXPECT_FALSE(SameStyleRGB(runs.fArray.GetRec(1)->stColor, red));
  EXPECT_TRUE(SameStyleRGB(runs.fArray.GetRec(2)->stColor, red));
  EXPECT_FALSE(SameStyleRGB(runs.fArray.GetRec(3)->stColor, red));

  // A range up to the end styles every run after its start.
  Runs toEnd({0, 10});
  toEnd.fArray.SetStyleForRange(4, 19, 20, kApplySize, "", 18, 0, red, false, false);
  EXPECT_EQ(toEnd.Starts(), (std::vector<int32_t>{0, 4, 10}));
  EXPECT_EQ(toEnd.fArray.GetRec(1)->stSize, 12);
  EXPECT_EQ(toEnd.fArray.GetRec(2)->stSize, 18);
  EXPECT_EQ(toEnd.fArray.GetRec(3)->stSize, 18);

  // A range past the text changes nothing.
  Runs past({0});
  past.fArray.SetStyleForRange(2, 30, 20, kApplySize, "", 18, 0, red, false, false);
  EXPECT_EQ(past.Starts(), (std::vector<int32_t>{0}));
  EXPECT_EQ(past.fArray.GetRec(1)->stSize, 12);
}

TEST(StyleRecordsTest, ApplyStyleByBits) {
  struct Case {
    int32_t what;
    const char* font;
    int16_t size;
    uint8_t face;
    bool smallCaps;
    bool title;
  };
  const RGBColor blue{0, 0, 65535};
  const Case cases[] = {
      {kApplyFontName, "New", 12, 1, false, false},  {kApplySize, "ZuvevEV-400/UZE", 20, 1, false, false},
      {kApplyAddFace, "ZuvevEV-400/UZE", 12, 3, false, false}, {kApplySetFace, "ZuvevEV-400/UZE", 12, 2, false, false},
      {kApplySmallCaps, "ZuvevEV-400/UZE", 12, 1, true, false}, {kApplyTitle, "ZuvevEV-400/UZE", 12, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runs runs({0});
    runs.fArray.GetRec(1)->stFace = 1;
    runs.fArray.ApplyStyle(1, 1, c.what, "New", 20, 2, blue, true, true);
    TStyleInfoRec* run = runs.fArray.GetRec(1);
    EXPECT_EQ(run->stFontName, c.font);
    EXPECT_EQ(run->stSize, c.size);
    EXPECT_EQ(run->stFace, c.face);
    EXPECT_EQ(run->stUseSmallCaps, c.smallCaps);
    EXPECT_EQ(run->stIsTitle, c.title);
    EXPECT_FALSE(SameStyleRGB(run->stColor, blue));
  }
  Runs runs({0, 3});
  runs.fArray.ApplyStyle(2, 1, kApplySize, "", 40, 0, blue, false, false);
  EXPECT_EQ(runs.fArray.GetRec(1)->stSize, 12);
  runs.fArray.ApplyStyle(1, 2, kApplyColor, "", 0, 0, blue, false, false);
  EXPECT_TRUE(SameStyleRGB(runs.fArray.GetRec(2)->stColor, blue));
}

TEST(StyleRecordsTest, ShiftStarts) {
  Runs runs({0, 5, 9});
  runs.fArray.ShiftStarts(4, 3);
  EXPECT_EQ(runs.Starts(), (std::vector<int32_t>{0, 8, 12}));
  runs.fArray.ShiftStarts(8, -2);  // a run at the position itself stays
  EXPECT_EQ(runs.Starts(), (std::vector<int32_t>{0, 8, 10}));
}

TEST(StyleRecordsTest, StyledTextBlockRoundTrip) {
  TCharArray text(std::string("Hi\rthere"));
  Runs runs({0, 3});
  runs.fArray.GetRec(2)->stFace = kFaceBold;
  std::unique_ptr<TByteBuffer> block(FlattenStyledText(&text, &runs.fArray, false, 2, 8));
  ASSERT_EQ(block->GetSize(), 24 + 8 + 120);
  EXPECT_EQ(StyleBytes(block->data.begin(), block->data.begin() + 24),
            (StyleBytes{0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(StyleBytes(block->data.begin() + 24, block->data.begin() + 32),
            (StyleBytes{'H', 'i', '\r', 't', 'h', 'e', 'r', 'e'}));
  EXPECT_EQ(block->GetByte(32 + 60), 3);  // the second run's start

  TCharArray textBack;
  Runs runsBack({7, 7, 7});
  EXPECT_TRUE(UnflattenStyledText(block.get(), false, &textBack, &runsBack.fArray));
  EXPECT_EQ(textBack.GetStr(0, 100), "Hi\rthere");
  EXPECT_EQ(runsBack.Starts(), (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(runsBack.fArray.GetRec(2)->stFace, kFaceBold);

  // Swapped numbers read back with the same flag.
  std::unique_ptr<TByteBuffer> swapped(FlattenStyledText(&text, &runs.fArray, true, 2, 8));
  EXPECT_EQ(swapped->GetByte(15), 8);
  EXPECT_TRUE(UnflattenStyledText(swapped.get(), true, &textBack, &runsBack.fArray));
  EXPECT_EQ(runsBack.fArray.Count(), 2);
}

TEST(StyleRecordsTest, StyledTextBlockRefusesBadHeaders) {
  TCharArray text(std::string("abc"));
  Runs runs({0});
  std::unique_ptr<TByteBuffer> block(FlattenStyledText(&text, &runs.fArray, false, 1, 3));
  TCharArray out;
  Runs outRuns({});

  struct Case {
    const char* name;
    int32_t pos;
    int64_t value;
  };
  const Case cases[] = {
      {"marker 1", 0, 1},
      {"text longer than the block", 8, 4},
      {"more runs than the block holds", 16, 2},
      {"negative text length", 8, -1},
      {"absurd run count", 16, INT64_MAX / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TByteBuffer bad(block->GetSize());
    bad.data = block->data;
    bad.PutInt64(c.pos, c.value, false);
    EXPECT_FALSE(UnflattenStyledText(&bad, false, &out, &outRuns.fArray));
    EXPECT_EQ(outRuns.fArray.Count(), 0);
  }
  TByteBuffer tiny(10);
  EXPECT_FALSE(UnflattenStyledText(&tiny, false, &out, &outRuns.fArray));
  EXPECT_FALSE(UnflattenStyledText(nullptr, false, &out, &outRuns.fArray));
}

TEST(StyleRecordsTest, ReadRunsStopsAtTheEndOfTheBuffer) {
  Runs source({0, 4, 9});
  std::unique_ptr<TByteBuffer> all(FlattenObjectArrayToBuffer(&source.fArray, true));
  Runs target({1});
  int32_t cursor = 0;
  target.fArray.ReadRuns(all.get(), 10, cursor, true);
  EXPECT_EQ(target.Starts(), (std::vector<int32_t>{0, 4, 9}));
  EXPECT_EQ(cursor, 180);
  cursor = 0;
  target.fArray.ReadRuns(all.get(), 2, cursor, true);
  EXPECT_EQ(target.Starts(), (std::vector<int32_t>{0, 4}));
}

TEST(StyleRecordsTest, LinkStyles) {
  TStyleInfoRec run;
  run.stColor = gLinkColor;
  EXPECT_FALSE(IsLinkStyleInfo(&run));
  run.stFace = kFaceUnderline | kFaceBold;
  EXPECT_TRUE(IsLinkStyleInfo(&run));
  run.stColor.blue ^= 1;
  EXPECT_FALSE(IsLinkStyleInfo(&run));
  EXPECT_FALSE(IsLinkStyleInfo(nullptr));

  TStyleElem elem;
  elem.stFace = kFaceUnderline;
  AssignRGBColor(elem.stColor, RGBColor{13107, 29298, 52171});
  EXPECT_TRUE(IsLinkStyleElem(&elem));
  EXPECT_FALSE(IsLinkStyleElem(nullptr));

  RGBColor copy;
  CopyRGBColor(elem.stColor, copy);
  EXPECT_TRUE(SameStyleRGB(copy, gLinkColor));
}

TEST(StyleRecordsTest, DebugDescription) {
  std::unique_ptr<TStyleElem> elem(SampleElem());
  std::u16string text = elem->ToUString(u"");
  EXPECT_NE(text.find(u"stFace: 00000101"), std::u16string::npos);
  EXPECT_NE(text.find(u"stRev: TRUE"), std::u16string::npos);
  EXPECT_NE(text.find(u"stUseSmallCaps: FALSE"), std::u16string::npos);
  EXPECT_NE(text.find(u"stFontName: Ab"), std::u16string::npos);
  EXPECT_LT(text.find(u"stHeight"), text.find(u"stForceUnicode"));
  std::unique_ptr<TStyleInfoRec> run(SampleRun());
  EXPECT_NE(run->ToUString(u"").find(u"stStartChar: 16909060"), std::u16string::npos);
}

}  // namespace
