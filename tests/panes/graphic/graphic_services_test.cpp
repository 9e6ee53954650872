#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "foundation/text_sizes_colours.h"
#include "framework/modules/proto_module.h"
#include "foundation/typed_arrays.h"
#include "panes/diagram/diagram_objects.h"
#include "panes/graphic/graphic_services.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"

namespace {

TEST(GraphicLanguageFonts, EachScriptHasItsFamilyAndStepOffset) {
  struct {
    int16_t language;
    int16_t step;
    bool larger;
    const char* font;
    int32_t ladder;
  } cases[] = {
      {3, 0, false, "Tamberin", 7},           // step 0 counts as 4
      {2, 0, false, "Corvessa", 4},
      {6, 5, false, "Qubrith", 8},
      {7, 5, true, "Fennari", 9},             // the larger set only moves the replacement font
      {8, 1, false, "Tobrenn", 4},
      {10, 6, true, "Orthane", 6},
      {1, 5, false, "ZuvevEV-400/UZE", 5},
      {1, 5, true, "ZuvevEV-400/UZE", 7},
      {3, 18, false, "Tamberin", 19},         // kept to the ladder's top
      {99, 19, true, "ZuvevEV-400/UZE", 19},
  };
  for (const auto& c : cases) {
    int32_t size = 0, expected = -1;
    std::string font;
    GetFontForLanguage(c.language, c.step, c.larger, size, font);
    GetFontSizeForStep(c.ladder, expected);
    EXPECT_EQ(font, c.font) << c.language << " step " << c.step;
    EXPECT_EQ(size, expected) << c.language << " step " << c.step;
  }
}

TEST(GraphicUnitTop, RowTopIsScaledRoundedAndOffset) {
  TLongIntArray tops;
  tops.Add(100);
  tops.Add(205);
  tops.Add(-35);
  struct {
    int32_t row;
    float zoom;
    int32_t offset;
    int32_t top;
  } cases[] = {
      {0, 2.0f, 7, 7},       // no row yet: just the offset
      {-1, 1.0f, 0, 0},
      {4, 1.0f, 3, 3},       // past the list
      {1, 1.0f, 5, 105},
      {2, 1.0f, 0, 205},
      {2, 0.5f, 0, 103},     // 102.5 rounds up
      {3, 0.5f, 0, -18},     // -17.5 rounds away from zero
      {2, 1.15f, -10, 226},  // 235.75
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetUnitTopScaled(tops, c.row, c.zoom, c.offset), c.top) << c.row << " " << c.zoom;
}

// Every character is 7 units wide; each drawn run is kept with its left
// end and the text colour.
class TLabelRender : public TRender {
 public:
  struct Drawn {
    std::u16string text;
    float h;
    RGBColor colour;
    float v = 0;
  };
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) override {
    width = 7.0f * static_cast<float>(text.size());
    height = 10;
    if (!draw) return;
    RGBColor c{};
    GetForeColor(c);
    fDrawn.push_back({text, PenPosition().h, c, PenPosition().v});
  }
  std::vector<Drawn> fDrawn;
};

TEST(GraphicItemLabels, LabelsAreCutCentredAndLightened) {
  RGBColor black{}, light{};
  GetThemeBkgrColor(12, true, black);
  light = black;
  LightenRGBColor(light, 1.3f);
  ASSERT_GT(light.red, black.red + 1000) << "the theme's black must lighten visibly";
  struct {
    const char* text;
    std::u16string unicode;
    int32_t maxWidth;
    uint8_t style;
    bool centre;
    std::u16string drawn;  // empty: nothing drawn
    float h;
    bool lighter;
  } cases[] = {
      {"Genesis", u"", 0, 0, false, u"Genesis", 20, false},
      {"Genesis", u"", 0, 2, true, u"Genesis", 20, false},        // no width: not cut, not lighter
      {"Genesis", u"", 100, 0, true, u"Genesis", 45.5f, false},   // 49 wide in 100
      {"Genesis", u"", 100, 2, false, u"Genesis", 20, true},
      {"Deuteronomy", u"", 50, 0, false, u"Deuter\u2026", 20, false},
      {"Deuteronomy", u"", 50, 0, true, u"Deuter\u2026", 20.5f, false},
      {"Deuteronomy", u"", 17, 0, false, u"", 0, false},           // under 11 left after the ellipsis
      {"ignored", u"\u05D0\u05D1", 0, 0, false, u"\u05D0\u05D1", 20, false},
  };
  for (const auto& c : cases) {
    TLabelRender render;
    Point at;
    at.h = 20;
    at.v = 40;
    DrawLabelText(&render, 12, c.maxWidth, at, c.style, c.text, c.unicode, c.centre);
    if (c.drawn.empty()) {
      EXPECT_TRUE(render.fDrawn.empty()) << c.text << " " << c.maxWidth;
      continue;
    }
    ASSERT_EQ(render.fDrawn.size(), 1u) << c.text << " " << c.maxWidth;
    EXPECT_TRUE(render.fDrawn[0].text == c.drawn) << c.text << " " << c.maxWidth;
    EXPECT_FLOAT_EQ(render.fDrawn[0].h, c.h) << c.text << " " << c.maxWidth;
    const RGBColor& want = c.lighter ? light : black;
    // The render keeps 8 bits a channel.
    EXPECT_NEAR(render.fDrawn[0].colour.red, want.red, 257) << c.text << " " << c.maxWidth;
    EXPECT_NEAR(render.fDrawn[0].colour.blue, want.blue, 257) << c.text << " " << c.maxWidth;
  }
}

TEST(GraphicItemLabels, ItemLabelsTakeTheirRowsRoomOrTheirTilesWidth) {
  // 20 characters: 140 wide, so a label is cut only where its room is less.
  const std::string longName = "ABCDEFGHIJKLMNOPQRST";
  std::vector<TInfoListItem> items(4);
  items[0].rect = Rect{100, 10, 130, 60};
  items[1].rect = Rect{100, 70, 130, 120};  // last of its row
  items[2].rect = Rect{140, 10, 170, 60};
  items[3].rect = Rect{400, 10, 430, 60};   // below the visible area
  for (TInfoListItem& item : items) item.label = longName;
  items[2].secondLabel = u"second";
  const Rect visible{0, 0, 300, 300};

  TLabelRender rows;
  DrawItemLabels(&rows, items, 4, 12, false, visible, 0.5f);
  ASSERT_EQ(rows.fDrawn.size(), 3u);
  EXPECT_EQ(rows.fDrawn[0].text.back(), u'\u2026') << "115 wide (0.5 x 230)";
  EXPECT_EQ(rows.fDrawn[1].text.size(), longName.size()) << "to 8 short of the right edge";
  EXPECT_EQ(rows.fDrawn[2].text.size(), longName.size());
  EXPECT_FLOAT_EQ(rows.fDrawn[0].h, 10);
  const float rowsTop = rows.fDrawn[0].v;  // the item's bottom, less the font's ascent

  TLabelRender shown;
  DrawItemLabels(&shown, items, 1, 12, false, visible, 0.5f);
  EXPECT_EQ(shown.fDrawn.size(), 1u) << "only the shown count";

  TLabelRender tiles;
  items[0].label = "Gen";
  DrawItemLabels(&tiles, items, 3, 12, true, visible, 0.5f);
  ASSERT_EQ(tiles.fDrawn.size(), 4u);
  EXPECT_FLOAT_EQ(tiles.fDrawn[0].h, 10 + (50 - 21) / 2.0f) << "centred in the tile";
  EXPECT_FLOAT_EQ(tiles.fDrawn[0].v, rowsTop - 23);
  EXPECT_EQ(tiles.fDrawn[1].text.back(), u'\u2026') << "as wide as the tile";
  EXPECT_TRUE(tiles.fDrawn[3].text == u"second");
  EXPECT_FLOAT_EQ(tiles.fDrawn[3].v, tiles.fDrawn[2].v + 10);
  EXPECT_GT(tiles.fDrawn[3].colour.red, tiles.fDrawn[2].colour.red) << "the second label is lighter";
}

class TKindModule : public TProtoModule {
 public:
  TKindModule(const std::string& name, bool tool, bool user) : fTool(tool), fUser(user) { SetModuleName(name); }
  bool IsToolModule() const override { return fTool; }
  bool IsUserModule() const override { return fUser; }
  bool fTool, fUser;
};

TEST(GraphicWorkerModules, AWorkerFindsItsOwnModuleOfTheFittingKind) {
  TKindModule text("ABC", false, false), tool("ABC", true, false), userTool("ABC", true, true),
      other("abc", false, false);
  TObjectArray list;
  for (TProtoModule* m : std::initializer_list<TProtoModule*>{&other, &userTool, &tool, &text}) list.Add(m);
  struct {
    int16_t kind;
    const char* name;
    TProtoModule* found;
  } cases[] = {
      {1, "ABC", &text}, {2, "ABC", &tool}, {4, "ABC", &userTool}, {3, "ABC", &userTool},
      {1, "abc", &other}, {2, "abc", nullptr},  // names compare exactly; nothing opens here
      {1, "ABD", nullptr},
  };
  for (const auto& c : cases) {
    TProtoModule* found = &text;
    std::thread worker([&] { found = FindOrOpenModule(c.kind, &list, c.name); });
    worker.join();
    EXPECT_EQ(found, c.found) << c.kind << " " << c.name;
  }
  EXPECT_EQ(list.Count(), 4) << "a failed open adds nothing";
}

}  // namespace
