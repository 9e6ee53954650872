// The construct's shared pieces: gradient slots, kind colours, the base item
// record, the search term an item's text gives, and the item palette's
// sections, layout, drawing and hit test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/data/byte_buffer.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"
#include "platform/text/search_operators.h"
#include "search/construct/gradient_cacher.h"
#include "search/construct/gram_colours.h"
#include "search/construct/gram_info_rec.h"
#include "search/construct/gram_palette.h"
#include "search/construct/gram_search_term.h"
#include "support/string_list_fakes.h"

namespace {

TEST(GradientCacherTest, SlotsAreMadeOnFirstUseAndKeptWhateverThePresetAsked) {
  TGradientCacher cacher;
  TGradientInfo* fifth = cacher.GetGradient(5, true);
  ASSERT_NE(fifth, nullptr);
  EXPECT_EQ(cacher.SlotCount(), 5);
  for (int16_t slot = 1; slot <= 4; ++slot) EXPECT_FALSE(cacher.SlotFilled(slot)) << slot;
  EXPECT_TRUE(fifth->fClip);
  EXPECT_EQ(fifth->fAngle, 90);
  EXPECT_EQ(cacher.GetGradient(5, false), fifth) << "the preset only matters on first use";
  TGradientInfo* plain = cacher.GetGradient(2, false);
  EXPECT_FALSE(plain->fClip);
  EXPECT_EQ(plain->fAngle, 0);
  EXPECT_EQ(cacher.SlotCount(), 5);
  EXPECT_EQ(cacher.GetGradient(0, false), nullptr);
}

TEST(GramColoursTest, KindsAndConnectorsTakeTheirColours) {
  struct Case {
    int16_t kind;
    bool button;
    RGBColor want;
  };
  const Case cases[] = {
      {6, true, {63479, 49087, 49344}},  {7, true, {53970, 50115, 58082}},   {245, true, {53970, 50115, 58082}},
      {301, true, {42405, 55512, 60909}}, {499, true, {42405, 55512, 60909}}, {501, true, {49601, 55769, 50629}},
      {6, false, {44837, 19331, 19957}},  {200, false, {34993, 19918, 51460}}, {404, false, {0, 26214, 39321}},
      {101, false, {0, 21823, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << (c.button ? " button" : " marker"));
    RGBColor got;
    GetGramKindColor(c.kind, c.button, got);
    EXPECT_EQ(got.red, c.want.red);
    EXPECT_EQ(got.green, c.want.green);
    EXPECT_EQ(got.blue, c.want.blue);
  }
  const std::pair<int16_t, int32_t> connectors[] = {{1, 19}, {2, 18}, {3, 14}, {0, 13}, {9, 13}};
  for (const auto& [kind, code] : connectors) {
    RGBColor got, want;
    GetConnectorColor(kind, got);
    GetLightenedPaletteColor(code, want, 1.3f);
    EXPECT_EQ(got.red, want.red) << kind;
    EXPECT_EQ(got.blue, want.blue) << kind;
  }
}

TEST(GramInfoRecTest, TheBaseRecordHasItsBytesInBothOrders) {
  TGramInfoRec rec;
  rec.fKind = 301;
  rec.fScript = 2;
  rec.fItemID = 0x01020304;
  rec.fFrame = Rect{10, 20, 40, 135};
  rec.SetText("ab", true);
  rec.fHasText = true;
  rec.fNegated = true;
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    TByteBuffer buffer(kGramInfoRecSize);
    int32_t pos = 0;
    rec.WriteToBuffer(&buffer, pos, bigEndian);
    ASSERT_EQ(pos, kGramInfoRecSize);
    std::vector<uint8_t> want(kGramInfoRecSize, 0);
    auto put = [&](size_t at, uint32_t value, int width) {
      for (int i = 0; i < width; ++i) {
        const int shift = 8 * (bigEndian ? width - 1 - i : i);
        want[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> shift);
      }
    };
    put(0, 301, 2);
    put(2, 2, 2);
    put(4, 0x01020304, 4);
    put(8, 10, 2);
    put(10, 20, 2);
    put(12, 40, 2);
    put(14, 135, 2);
    want[16] = 2;
    want[17] = 'a';
    want[18] = 'b';
    want[272] = 1;
    want[273] = 1;
    EXPECT_EQ(std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + kGramInfoRecSize), want);

    TGramInfoRec back;
    int32_t readPos = 0;
    back.ReadFromBuffer(&buffer, readPos, bigEndian);
    EXPECT_EQ(readPos, kGramInfoRecSize);
    EXPECT_EQ(back.fItemID, 0x01020304);
    EXPECT_EQ(back.fFrame.right, 135);
    EXPECT_EQ(back.fText, "ab");
    EXPECT_TRUE(back.fHasText && back.fNegated);
  }
}

TEST(GramInfoRecTest, AShortBufferKeepsTheUnreadFieldsAndLongTextsAreCutAtCharacters) {
  TGramInfoRec rec;
  rec.fKind = 402;
  rec.fItemID = 7;
  TByteBuffer buffer(kGramInfoRecSize);
  int32_t pos = 0;
  rec.WriteToBuffer(&buffer, pos, true);
  TByteBuffer shortBuffer(6);
  std::copy(buffer.GetData(), buffer.GetData() + 6, shortBuffer.GetData());
  TGramInfoRec back;
  back.fItemID = -1;
  back.fText = "kept";
  int32_t readPos = 0;
  back.ReadFromBuffer(&shortBuffer, readPos, true);
  EXPECT_EQ(back.fKind, 402);
  EXPECT_EQ(back.fItemID, -1) << "the item number did not fit";
  EXPECT_EQ(back.fText, "kept");
  EXPECT_EQ(readPos, kGramInfoRecSize) << "the position moves past every field";

  // 254 ASCII bytes and a two-byte letter: the letter would be split at 255.
  std::string text(254, 'x');
  text += "\xCE\xB1";
  rec.SetText(text, true);
  EXPECT_EQ(rec.fText, std::string(254, 'x'));
  rec.SetText(text, false);
  EXPECT_EQ(rec.fText.size(), kGramTextLimit) << "8-bit text is cut at the limit";
}

TEST(GramSearchTermTest, ItemTextsBecomeTheirTerms) {
  struct Case {
    const char* text;
    int16_t kind;
    int16_t script;
    bool negated;
    bool plus;
    const char* term;
    int16_t offset;
    int16_t alert;
  };
  const Case cases[] = {
      {"a, b", 301, 2, false, false, "(a, b)", 1, 0},
      {"a, b", 301, 2, false, true, "(+a, +b)", 2, 0},
      {"a", 301, 2, false, true, "+a", 0, 0},
      {"(a, b)", 301, 2, false, false, "(a, b)", 0, 0},
      {"(a, b", 301, 2, false, false, "", 0, 22},
      {"a)", 301, 2, false, false, "", 0, 22},
      {"", 301, 2, false, false, "", 0, 0},
      {"abc", 401, 2, false, false, "(a, b, c)", 0, 0},
      {"a", 401, 2, false, false, "a", 0, 0},
      {"a b", 401, 2, true, false, "-(a, b)", 0, 0},
      {"   ", 401, 2, false, false, "", 0, 35},
      {"\xCE\xB1\xCE\xB2", 401, 2, false, false, "(\xCE\xB1, \xCE\xB2)", 0, 0},
      // Right to left: brackets swap except after a full stop; the wrapping
      // brackets of a list stay as typed.
      {"(a), b", 301, 3, false, false, "()a(, b)", 1, 0},
      {".(a.), {b}", 301, 3, false, false, "(.(a.), }b{)", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TGramTermRequest request;
    request.text = c.text;
    request.kind = c.kind;
    request.script = c.script;
    request.negated = c.negated;
    request.plus = c.plus;
    const TGramTerm got = BuildGramSearchTerm(request);
    EXPECT_EQ(got.term, c.term);
    EXPECT_EQ(got.textOffset, c.offset);
    EXPECT_EQ(got.alertIndex, c.alert);
    EXPECT_EQ(got.error, c.alert != 0);
  }
}

TEST(GramSearchTermTest, CharacterListsFollowTheModulesEncoding) {
  TGramTermRequest request;
  request.kind = kCharacterListKind;
  request.text = "\xCE\xB1";  // alpha has no MacRoman byte
  request.unicodeModule = false;
  TGramTerm got = BuildGramSearchTerm(request);
  EXPECT_EQ(got.alertIndex, kNotMacRomanAlert);
  request.text = "\xC3\xA9z";  // e acute
  got = BuildGramSearchTerm(request);
  EXPECT_EQ(got.term, "(\x8E, z)") << "converted to MacRoman";
  request.textIsUnicode = false;
  request.unicodeModule = true;
  request.text = "\x8E";
  got = BuildGramSearchTerm(request);
  EXPECT_EQ(got.term, "\xC3\xA9");
}

TEST(GramSearchTermTest, ScriptsHaveTheirFonts) {
  EXPECT_EQ(GetScriptFont(2).name, "Corvessa");
  EXPECT_EQ(GetScriptFont(3).size, 24);
  EXPECT_TRUE(GetScriptFont(7).rightToLeft);
  EXPECT_EQ(GetScriptFont(7).size, 30);
  EXPECT_FALSE(GetScriptFont(1).rightToLeft);
  EXPECT_EQ(GetScriptFont(1).size, 12);
  EXPECT_FALSE(GetScriptFont(1).name.empty());
}

// ---- the palette ----

// Paints nothing; the palette's geometry and gradients are what is checked.
class NullDevice : public TRenderDevice {
 public:
  bool Begin() override { return active = true; }
  void End(const TRect&) override { active = false; }
  bool IsActive() const override { return active; }
  int32_t Save() override { return ++depth; }
  void RestoreTo(int32_t d) override { depth = d - 1; }
  void LogicalSize(int32_t& w, int32_t& h) const override {
    w = 800;
    h = 900;
  }
  double DevicePixelRatio() const override { return 1; }
  void ClipRect(const BWRect&, bool) override {}
  void ClipPath(TPath&) override {}
  void SetRotation(const PointF&, double) override {}
  void FillRect(const BWRect&, const TBrushSpec&) override {}
  void StrokeRect(const BWRect&, const TPenSpec&) override {}
  void FillEllipse(const BWRect&, const TBrushSpec&) override {}
  void StrokeEllipse(const BWRect&, const TPenSpec&) override {}
  void DrawLine(const PointF&, const PointF&, const TPenSpec&) override {}
  void FillPath(TPath&, const TBrushSpec&) override {}
  void StrokePath(TPath&, const TPenSpec&) override {}
  void FillGradient(const BWRect&, const PointF&, const PointF&, const std::vector<TGradientStop>&, bool) override {
    ++gradients;
  }
  void DrawBitmap(const BWRect&, const TBitmapSource&, int32_t, int32_t, float) override {}
  void DrawText(TFontFace&, const std::u16string&, const PointF&, float, TColorRef, float) override {}
  void StrokeTextOutline(TFontFace&, const std::u16string&, const PointF&, bool, const TPenSpec&) override {}
  TColorRef PenColor() const override { return 0; }
  bool active = false;
  int32_t depth = 0;
  int gradients = 0;
};

class FakeOwner : public TGramPaletteOwner {
 public:
  TRender* GetPaletteRender() override { return render; }
  int16_t GetPaletteViewWidth() override { return width; }
  int16_t GetPaletteViewHeight() override { return 900; }
  int16_t GetPaletteEntryBottom() override { return 50; }
  int16_t GetPaletteEntryAreaHeight() override { return 50; }
  int32_t GetPaletteVertScroll() override { return scroll; }
  bool IsVertScrollMarkedHidden() override { return barHidden; }
  bool SyntaxDatabasesAvailable() override { return syntax; }
  void StartPaletteDrag(const Point& start) override { drags.push_back(start); }
  TRender* render = nullptr;
  int16_t width = 800;
  int32_t scroll = 0;
  bool barHidden = true;
  bool syntax = false;
  std::vector<Point> drags;
};

class GramPaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = gLocalizableStrResource;
    fSavedInternal = gInternalStrResource;
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    for (int16_t i = 1; i <= 3; ++i) fLists.fTexts[{5500, i}] = "conn" + std::to_string(i);
    for (int16_t i = 1; i <= 12; ++i) fLists.fTexts[{5502, i}] = "g" + std::to_string(i);
    for (int16_t i = 1; i <= 20; ++i) fLists.fTexts[{6502, i}] = "h" + std::to_string(i);
    for (int16_t i = 1; i <= 4; ++i) fLists.fTexts[{5503, i}] = "word" + std::to_string(i);
    for (int16_t i = 1; i <= 2; ++i) fLists.fTexts[{5504, i}] = "plain" + std::to_string(i);
    for (int16_t i = 1; i <= 6; ++i) fLists.fTexts[{5505, i}] = "other" + std::to_string(i);
    for (int16_t i = 1; i <= 16; ++i) fLists.fTexts[{5506, i}] = "syn" + std::to_string(i);
    for (int16_t i = 1; i <= 25; ++i) fLists.fTexts[{5601, i}] = "etc" + std::to_string(i);
    const char* list3004[] = {"s1", "s2", "-", "s3", "-", "s4"};
    for (int16_t i = 1; i <= 6; ++i) fLists.fTexts[{3004, i}] = list3004[i - 1];
    for (int16_t i = 1; i <= 5; ++i) fLists.fTexts[{4600, i}] = "k" + std::to_string(i);
    fLists.fTexts[{10800, 22}] = "RANGE";
    LoadOperatorNames();
    auto device = std::make_unique<NullDevice>();
    fDevice = device.get();
    fRender.SetDevice(std::move(device));
    fOwner.render = &fRender;
  }
  void TearDown() override {
    FreeOperatorNames();
    gLocalizableStrResource = fSaved;
    gInternalStrResource = fSavedInternal;
  }
  static int16_t Height(const Rect& r) { return static_cast<int16_t>(r.bottom - r.top); }

  TMapStrResource fLists;
  TProtoStrResource* fSaved = nullptr;
  TProtoStrResource* fSavedInternal = nullptr;
  TRender fRender;
  NullDevice* fDevice = nullptr;
  FakeOwner fOwner;
};

TEST_F(GramPaletteTest, GreekTagsSitInPairsWithAFullRowForTheEleventh) {
  TGramPalette palette(&fOwner, 2, 0);
  ASSERT_EQ(palette.EntryCount(2), 13) << "twelve tags and the range entry";
  EXPECT_EQ(palette.RawName(2, 13), "");
  EXPECT_EQ(palette.Label(2, 13), u"RANGE");
  EXPECT_EQ(palette.Label(2, 1), u"g1T") << "tag labels are looked up with a T";
  EXPECT_EQ(palette.RawName(2, 1), "g1");
  const Rect first = palette.ButtonRect(2, 1);
  EXPECT_EQ(first.left, 13);
  EXPECT_EQ(first.right, 67);
  for (int16_t row = 0; row < 5; ++row) {
    const Rect left = palette.ButtonRect(2, static_cast<int16_t>(2 * row + 1));
    const Rect right = palette.ButtonRect(2, static_cast<int16_t>(2 * row + 2));
    EXPECT_EQ(left.top, first.top + 18 * row) << row;
    EXPECT_EQ(right.top, left.top) << row;
    EXPECT_EQ(right.left, 69) << row;
  }
  const Rect eleven = palette.ButtonRect(2, 11);
  EXPECT_EQ(eleven.top, first.top + 90);
  EXPECT_EQ(eleven.right - eleven.left, 110);
  const Rect twelve = palette.ButtonRect(2, 12);
  const Rect thirteen = palette.ButtonRect(2, 13);
  EXPECT_EQ(twelve.top, eleven.top + 18);
  EXPECT_EQ(twelve.left, 13);
  EXPECT_EQ(thirteen.top, twelve.top);
  EXPECT_EQ(thirteen.left, 69);
  // Connectors start 29 below the entry area, 20 high and 24 apart.
  EXPECT_EQ(palette.ButtonRect(1, 1).top, 79);
  EXPECT_EQ(palette.ButtonRect(1, 2).top, 103);
  EXPECT_EQ(Height(palette.ButtonRect(1, 3)), 20);
  EXPECT_EQ(first.top, 79 + 3 * 24 + 27);
  // Three Greek word buttons, then the other items; the negation marker stands apart.
  EXPECT_EQ(palette.EntryCount(3), 3);
  const Rect wordsTop = palette.ButtonRect(3, 1);
  EXPECT_EQ(wordsTop.top, thirteen.top + 16 + 10);
  EXPECT_EQ(palette.ButtonRect(4, 1).top, palette.ButtonRect(3, 3).top + 18);
  EXPECT_EQ(palette.ButtonRect(4, 6).top, palette.ButtonRect(4, 5).top + 18 + 37);
  EXPECT_FALSE(palette.SectionBuilt(5));
}

TEST_F(GramPaletteTest, SimpleAndHebrewWindowsPlaceTheirColumns) {
  TGramPalette simple(&fOwner, 1, 0);
  EXPECT_EQ(simple.EntryCount(2), 0);
  EXPECT_EQ(simple.EntryCount(3), 2);
  EXPECT_EQ(simple.RawName(3, 2), "plain2");
  EXPECT_FALSE(simple.HitTestAndDrag(false, Point{static_cast<int16_t>(simple.ButtonRect(2, 1).top + 2), 20}));

  TGramPalette hebrew(&fOwner, 3, 0);
  EXPECT_EQ(hebrew.EntryCount(3), 4);
  EXPECT_EQ(hebrew.ButtonRect(1, 1).right, 800 - 13);
  // Odd tags on the right, even ones to their left.
  EXPECT_EQ(hebrew.ButtonRect(2, 1).right, 787);
  EXPECT_EQ(hebrew.ButtonRect(2, 2).right, 787 - 56);
  fOwner.barHidden = false;
  hebrew.Layout();
  EXPECT_EQ(hebrew.ButtonRect(1, 1).right, 800 - 13 - 16) << "room for the shown scroll bar";
}

TEST_F(GramPaletteTest, SyntaxSectionsFollowTheDatabaseKind) {
  fOwner.syntax = true;
  TGramPalette kind0(&fOwner, 3, 0);
  EXPECT_EQ(kind0.EntryCount(5), 2);
  EXPECT_EQ(kind0.RawName(5, 1), "SYN1") << "the first block is upper-cased";
  EXPECT_EQ(kind0.EntryCount(6), 10);
  EXPECT_EQ(kind0.ButtonRect(6, 8).top, kind0.ButtonRect(6, 7).top + 18 + 10) << "a gap after the seventh";
  EXPECT_EQ(kind0.EntryCount(8), 1);

  TGramPalette kind3(&fOwner, 3, 3);
  EXPECT_EQ(kind3.EntryCount(5), 4);
  EXPECT_EQ(kind3.EntryCount(7), 16);
  EXPECT_EQ(kind3.RawName(8, 1), "syn16");

  // Kind 4: separators leave 10-unit gaps and no button; the column keeps to
  // the right edge in a left-to-right window.
  TGramPalette kind4(&fOwner, 2, 4);
  EXPECT_EQ(kind4.EntryCount(5), 6);
  EXPECT_EQ(kind4.EntryCount(8), 0);
  EXPECT_EQ(kind4.Label(2, 1), u"k1") << "list 4600 takes no tag letter";
  const Rect s1 = kind4.ButtonRect(5, 1), s2 = kind4.ButtonRect(5, 2), s3 = kind4.ButtonRect(5, 3);
  EXPECT_EQ(s1.right, 787);
  EXPECT_EQ(s2.top, s1.top + 18);
  EXPECT_EQ(s3.top, s2.top + 18 + 10);
  EXPECT_EQ(kind4.ButtonRect(5, 5).top, 0) << "four buttons for six entries";
  EXPECT_TRUE(kind4.HitTestAndDrag(true, Point{static_cast<int16_t>(s3.top + 3), static_cast<int16_t>(s3.left + 3)}));
  EXPECT_EQ(kind4.fDragIndex, 3);
  EXPECT_EQ(kind4.fDragName, "s3") << "the entry the button shows";
  EXPECT_TRUE(kind4.fDragFrom5);
}

TEST_F(GramPaletteTest, AClickFindsItsButtonAndStartsTheDrag) {
  fOwner.syntax = true;
  TGramPalette palette(&fOwner, 2, 0);
  fOwner.scroll = 40;
  const Rect seventh = palette.ButtonRect(7, 2);
  const Point inView{static_cast<int16_t>(seventh.top + 4 - 40), static_cast<int16_t>(seventh.left + 5)};
  EXPECT_TRUE(palette.HitTestAndDrag(false, inView));
  EXPECT_TRUE(fOwner.drags.empty()) << "tracking the cursor starts nothing";
  ASSERT_TRUE(palette.HitTestAndDrag(true, inView));
  EXPECT_EQ(palette.fDragGroup, 500);
  EXPECT_EQ(palette.fDragIndex, 2);
  EXPECT_TRUE(palette.fDragFrom7);
  EXPECT_EQ(DraggedSyntaxNumber(palette), 2 + 2 + 10);
  EXPECT_EQ(palette.fDragRect.top, seventh.top + 1 - 40);
  ASSERT_EQ(fOwner.drags.size(), 1u);
  EXPECT_EQ(fOwner.drags[0].v, seventh.top + 4) << "the start point in palette coordinates";

  const Rect tag = palette.ButtonRect(2, 4);
  ASSERT_TRUE(palette.HitTestAndDrag(true, Point{static_cast<int16_t>(tag.top + 2 - 40), static_cast<int16_t>(tag.left + 2)}));
  EXPECT_EQ(palette.fDragGroup, 200);
  EXPECT_EQ(palette.fDragIndex, 4);
  EXPECT_EQ(palette.fDragName, "g4");
  EXPECT_FALSE(palette.HitTestAndDrag(false, Point{5, 5})) << "above the palette";
  EXPECT_FALSE(palette.HitTestAndDrag(false, Point{static_cast<int16_t>(tag.top + 2 - 40), 400}));
}

TEST_F(GramPaletteTest, RedrawsReuseTheirGradients) {
  fOwner.syntax = true;
  TGramPalette palette(&fOwner, 2, 0);
  fRender.BeginPaint(Rect{0, 0, 900, 800});
  palette.Draw();
  const int32_t slots = palette.SlotCount();
  EXPECT_GT(slots, 0);
  std::vector<TGradientInfo*> first;
  for (int16_t slot = 1; slot <= slots; ++slot) first.push_back(palette.GetGradient(slot, false));
  const int painted = fDevice->gradients;
  EXPECT_GT(painted, 0);
  palette.Draw();
  EXPECT_EQ(palette.SlotCount(), slots);
  for (int16_t slot = 1; slot <= slots; ++slot) EXPECT_EQ(palette.GetGradient(slot, false), first[slot - 1]);
  EXPECT_EQ(fDevice->gradients, 2 * painted);
  // Connectors take two slots (button and shade band), every other button one.
  int16_t buttons = 0;
  for (int32_t section = 1; section <= kPaletteSections; ++section) buttons += palette.EntryCount(section);
  EXPECT_EQ(slots, buttons + palette.EntryCount(1));
  fRender.EndPaint();
}

}  // namespace
