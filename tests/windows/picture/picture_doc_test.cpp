// The picture window's document without a window: fitting and zoom limits,
// Control+Shift clicks, pinches, the saved record in both byte orders,
// damaged workspace records, the shared right-click menu and bookmarks.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/core/registries.h"
#include "documents/entry/entry_menus.h"
#include "foundation/typed_arrays.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "panes/bookmarks/bookmarks.h"
#include "platform/data/byte_buffer.h"
#include "platform/images/pictures.h"
#include "platform/text/text_services.h"
#include "support/recording_alert_sink.h"
#include "support/temp_path_override.h"
#include "windows/picture/picture_doc.h"
#include "windows/picture/picture_doc_record.h"
#include "windows/picture/picture_geometry.h"
#include "windows/picture/picture_menu.h"
#include "foundation/text_sizes_colours.h"
#include "platform/fonts/font_cache.h"
#include "settings/appearance/appearance_settings_file.h"
#include "windows/text/format_toolbar.h"

namespace {

int gPictureBeeps = 0;

// A picture of a size only: the document's arithmetic needs no pixels.
TQuorvaPic* SizedPicture(uint32_t width, uint32_t height) {
  auto* pic = new TQuorvaPic();
  pic->fWidth = width;
  pic->fHeight = height;
  return pic;
}

class PictureDocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gPictureBeeps = 0;
    fSavedBeep = gErrorBeepHook;
    gErrorBeepHook = [] { ++gPictureBeeps; };
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    gErrorBeepHook = fSavedBeep;
    SetAlertSink(nullptr);
  }
  TErrorBeepHook fSavedBeep = nullptr;
  TRecordingAlertSink fAlerts;
};

}  // namespace

TEST_F(PictureDocTest, FittingChoosesTheBaseScaleAndKeepsTheZoomInRange) {
  TPictureDoc small(nullptr, SizedPicture(20, 20));
  EXPECT_NEAR(small.fBaseScale, 2.378, 1e-3);
  TPictureDoc large(nullptr, SizedPicture(6000, 4000));
  EXPECT_FLOAT_EQ(large.fBaseScale, 0.5f);
  for (TPictureDoc* doc : {&small, &large}) {
    EXPECT_GE(doc->fZoom, kMinPictureZoom);
    EXPECT_LE(doc->fZoom, kMaxPictureZoom);
    for (int i = 0; i < 40; ++i) doc->DoZoom(false, false);
    EXPECT_FLOAT_EQ(doc->fZoom, kMaxPictureZoom);
    EXPECT_FALSE(doc->fZoomInEnabled);
    for (int i = 0; i < 40; ++i) doc->DoZoom(true, false);
    EXPECT_FLOAT_EQ(doc->fZoom, kMinPictureZoom);
    EXPECT_FALSE(doc->fZoomOutEnabled);
    EXPECT_TRUE(doc->fZoomInEnabled);
  }
}

TEST_F(PictureDocTest, ControlShiftClickZoomsToTheLimitAndBeepsThere) {
  TPictureDoc doc(nullptr, SizedPicture(400, 300));
  Rect c;
  doc.GetContentRect(c);
  const Point inside{static_cast<int16_t>(c.top + 40), static_cast<int16_t>(c.left + 40)};
  doc.fZoom = 2.5f;
  doc.ClickAt(inside, true, true);
  EXPECT_FLOAT_EQ(doc.fZoom, 4.0f);
  EXPECT_EQ(gPictureBeeps, 0);
  EXPECT_GE(doc.fHOffset, 0);
  EXPECT_LE(doc.fHOffset, 16 * doc.GetBarMaximum(true));
  doc.ClickAt(inside, true, true);
  EXPECT_FLOAT_EQ(doc.fZoom, 4.0f);
  EXPECT_EQ(gPictureBeeps, 1);
  doc.ClickAt(inside, true, false);  // Control alone does not zoom
  EXPECT_EQ(gPictureBeeps, 1);
}

TEST_F(PictureDocTest, APinchKeepsItsPointUnderTheFingers) {
  TPictureDoc doc(nullptr, SizedPicture(3000, 3000));
  doc.fZoom = 1.0f;
  doc.fBaseScale = 1.0f;
  doc.UpdateScrollRanges();
  doc.fHOffset = 400;
  doc.fVOffset = 300;
  Rect c;
  doc.GetContentRect(c);
  const Point p{static_cast<int16_t>(c.top + 100), static_cast<int16_t>(c.left + 150)};
  const double beforeX = (doc.fHOffset + 150) / 1.0;
  const double beforeY = (doc.fVOffset + 100) / 1.0;
  ASSERT_TRUE(doc.Gesture(1, 0.5, 0, p));
  EXPECT_FLOAT_EQ(doc.fZoom, 1.5f);
  EXPECT_NEAR((doc.fHOffset + 150) / 1.5, beforeX, 1.0);
  EXPECT_NEAR((doc.fVOffset + 100) / 1.5, beforeY, 1.0);
  ASSERT_TRUE(doc.Gesture(1, 100.0, 0, p));
  EXPECT_FLOAT_EQ(doc.fZoom, 4.0f);
  EXPECT_FALSE(doc.Gesture(3, 1.0, 0, p));
}

TEST_F(PictureDocTest, TheCaptionRefusesTypingWithABeep) {
  TPictureDoc doc(nullptr, SizedPicture(50, 50));
  EXPECT_FALSE(doc.CanEditText());
  EXPECT_EQ(gPictureBeeps, 1);
  bool error = false;
  doc.WriteToFile(nullptr, 5, error);  // format 5 writes nothing
  EXPECT_FALSE(error);
}

TEST_F(PictureDocTest, EscapeClosesOnlyDetachedWindows) {
  TPictureDoc docked(nullptr, SizedPicture(50, 50));
  bool handled = true;
  docked.DoCancel(handled);
  EXPECT_FALSE(handled);
  EXPECT_TRUE(docked.HasRecycleButton());
  TPictureDoc detached(nullptr, SizedPicture(50, 50), true);
  detached.DoCancel(handled);
  EXPECT_TRUE(handled);
  EXPECT_FALSE(detached.HasRecycleButton());
}

TEST_F(PictureDocTest, FullScreenCoversTheMonitorWithTheMargins) {
  gPictureScreenRectHook = [](Point) { return Rect{0, 0, 900, 1440}; };
  TPictureDoc doc(nullptr, SizedPicture(200, 100), true);
  doc.ToggleFullScreen();
  EXPECT_EQ(doc.fWindowRect.top, -30);
  EXPECT_EQ(doc.fWindowRect.left, -30);
  EXPECT_EQ(doc.fWindowRect.right - doc.fWindowRect.left, 1440 + 60);
  EXPECT_EQ(doc.fWindowRect.bottom - doc.fWindowRect.top, 900 + 30);
  doc.ToggleFullScreen();
  EXPECT_FALSE(doc.fFullScreen);
  EXPECT_EQ(doc.fWindowRect.right - doc.fWindowRect.left, doc.ShownWidth() + 60);
  gPictureScreenRectHook = nullptr;
}

namespace {

void PutPictureBytes(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int size, bool big) {
  for (int i = 0; i < size; ++i) {
    const int shift = big ? 8 * (size - 1 - i) : 8 * i;
    bytes[at + i] = static_cast<uint8_t>(value >> shift);
  }
}

std::vector<uint8_t> GoldenPictureRecord(bool big) {
  std::vector<uint8_t> g(360, 0);
  PutPictureBytes(g, 0, 10, 2, big);
  PutPictureBytes(g, 2, 20, 2, big);
  PutPictureBytes(g, 4, 310, 2, big);
  PutPictureBytes(g, 6, 420, 2, big);
  g[8] = 3;
  std::memcpy(&g[9], "Map", 3);
  PutPictureBytes(g, 264, 72, 2, big);
  PutPictureBytes(g, 266, 32767, 2, big);  // 40000 pixels stored within 16 bits
  PutPictureBytes(g, 268, 48, 2, big);
  g[270] = 1;
  g[271] = 0;
  PutPictureBytes(g, 272, 0x40000000, 4, big);  // 2.0
  PutPictureBytes(g, 276, 0x3F000000, 4, big);  // 0.5
  g[280] = 4;
  std::memcpy(&g[281], "Tool", 4);
  PutPictureBytes(g, 312, 1234, 4, big);
  PutPictureBytes(g, 316, 7, 4, big);
  PutPictureBytes(g, 320, 1, 4, big);
  PutPictureBytes(g, 324, 2, 4, big);
  PutPictureBytes(g, 328, 2, 4, big);
  PutPictureBytes(g, 332, 3, 4, big);
  PutPictureBytes(g, 336, 0xFFFF8002, 4, big);  // entry -32766
  g[342] = 1;
  return g;
}

}  // namespace

TEST(PictureDocRecord, MatchesGoldenBytesInBothByteOrders) {
  TPictureDocRec rec;
  rec.fWindowRect = Rect{10, 20, 310, 420};
  rec.fName = "Map";
  rec.fHOffset = StoredScrollOffset(40000);
  rec.fVOffset = StoredScrollOffset(48);
  rec.fRecycling = true;
  rec.fZoom = 2.0f;
  rec.fBaseScale = 0.5f;
  rec.fModuleName = "Tool";
  rec.fPictureSize = 1234;
  rec.fCaptionLength = 7;
  rec.fStyleCount = 1;
  rec.fRunCount = 2;
  rec.fLinkIndex = 3;
  rec.fEntry = -32766;
  rec.fNoteGroup = 5;  // never stored
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    TByteBuffer buffer(kPictureDocRecSize);
    int32_t pos = 0;
    rec.WriteToBuffer(&buffer, pos, big);
    ASSERT_EQ(pos, kPictureDocRecSize);
    std::vector<uint8_t> got(buffer.GetData(), buffer.GetData() + kPictureDocRecSize);
    EXPECT_EQ(got, GoldenPictureRecord(big));
    TPictureDocRec back;
    pos = 0;
    back.ReadFromBuffer(&buffer, pos, big);
    EXPECT_EQ(pos, kPictureDocRecSize);
    EXPECT_EQ(back.fName, "Map");
    EXPECT_EQ(back.fHOffset, 32767);
    EXPECT_EQ(back.fEntry, -32766);
    EXPECT_FLOAT_EQ(back.fBaseScale, 0.5f);
  }
  EXPECT_EQ(StoredScrollOffset(-5), 0);
}

TEST_F(PictureDocTest, DamagedWorkspaceRecordsAreRefusedBeforeAnythingIsAllocated) {
  TPictureDoc doc(nullptr, SizedPicture(50, 50));
  doc.SetCaptionFromSource("A caption", false);
  TByteBuffer buffer;
  int32_t pos = 0;
  bool error = false;
  doc.WriteWorkspaceData(buffer, pos, true, error);
  ASSERT_FALSE(error);
  struct Case {
    int32_t offset;
    uint32_t value;
  };
  // After the 360-byte record: 9 characters, one 50-byte style, one run
  // (its end at 419, its style at 423).
  const Case cases[] = {{312, 0x7FFFFFFF}, {316, 0x7FFFFFF0}, {320, 0x10000000}, {324, 0x80000000u},
                        {316, 10},         {423, 2},          {419, 10},         {423, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    TByteBuffer damaged(buffer.GetSize());
    for (int32_t i = 0; i < buffer.GetSize(); ++i) damaged.PutByte(i, buffer.GetByte(i));
    damaged.PutInt32(c.offset, static_cast<int32_t>(c.value), true);
    TPictureDoc target(nullptr, SizedPicture(30, 30));
    const size_t alerts = fAlerts.fShown.size();
    int32_t at = 0;
    bool accepted = true, failed = false;
    target.ReadWorkspaceData(damaged, at, true, accepted, failed);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(fAlerts.fShown.size(), alerts + 1);
    EXPECT_EQ(target.CaptionChars(), "");  // the window kept what it had
    EXPECT_EQ(target.PictureWidth(), 30);
  }
  // A record cut short is refused too.
  TByteBuffer cut(100);
  int32_t at = 0;
  bool accepted = true, failed = false;
  doc.ReadWorkspaceData(cut, at, true, accepted, failed);
  EXPECT_TRUE(failed);
}

TEST(PictureMenu, EntryCountsByKindAndWindow) {
  struct Case {
    int16_t kind;
    bool inMain, devMode;
    size_t want;
  };
  const Case cases[] = {
      {kPictureDocKind, false, false, 3}, {kPictureDocKind, true, false, 1}, {kPictureDocKind, false, true, 4},
      {kDiagramDocKind, true, false, 5},  {kAtlasDocKind, false, false, 14}, {kTimeDocKind, false, false, 13},
      {k3DDocKind, false, false, 11},     {kOrganizeDocKind, false, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TPictMenuState state;
    state.kind = c.kind;
    state.inMainWindow = c.inMain;
    state.devMode = c.devMode;
    const auto entries = PictureMenuEntries(state);
    EXPECT_EQ(entries.size(), c.want);
    if (c.devMode) {
      EXPECT_EQ(entries.back().text, u"Copy Picture Number");
    }
  }
}

namespace {

class TBookmarkedDoc : public TProtoPictDoc {
 public:
  explicit TBookmarkedDoc(std::u16string name) : TProtoPictDoc(nullptr, kAtlasDocKind), fName(std::move(name)) {}
  void GetBookmarkInfo(std::u16string& name, double& zoom) override {
    name = fName;
    zoom = fZoom;
  }
  std::u16string fName;
  double fZoom = 1.5;
};

}  // namespace

TEST(PictureBookmarks, OneDictionaryPerName) {
  TBookmarkedDoc atlas(u"Atlas");
  TBookmarkedDoc other(u"atlas");  // letter case counts
  atlas.fHOffset = 100;
  StorePictureBookmark(&atlas, false);
  atlas.fHOffset = 500;
  atlas.fZoom = 3.0;
  StorePictureBookmark(&atlas, false);
  StorePictureBookmark(&other, false);
  ASSERT_NE(gBookmarks, nullptr);
  EXPECT_EQ(gBookmarks->Count(), 2);
  int32_t x = 0, y = 0;
  double zoom = 0;
  ASSERT_TRUE(FindPictureBookmark(&atlas, x, y, zoom));
  EXPECT_EQ(x, 500 + (atlas.fModelBounds.left + atlas.fModelBounds.right) / 2);
  EXPECT_EQ(y, (atlas.fModelBounds.top + atlas.fModelBounds.bottom) / 2);
  EXPECT_DOUBLE_EQ(zoom, 3.0);
  TBookmarkedDoc missing(u"Timeline");
  EXPECT_FALSE(FindPictureBookmark(&missing, x, y, zoom));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(zoom, 0);
  FreePrefDictArray(gBookmarks);
}

namespace {

std::vector<std::pair<int16_t, int16_t>> gPending;

}  // namespace

TEST(PictureMenu, ChoicesBecomePendingCommandsOnlyWithACompleteDictionary) {
  gPending.clear();
  const TPendingCommandHook saved = gPendingCommandHook;
  gPendingCommandHook = [](const TPendingCommand& c) { gPending.emplace_back(c.menu, c.item); };
  TPictureDoc doc(nullptr, SizedPicture(300, 300));
  TDictionary* options = nullptr;
  NewDictionary(options);
  BuildPictureContextMenu(&doc, 0, nullptr, Point{50, 50}, options);
  bool mapTime = true;
  ASSERT_TRUE(GetDictionaryBooleanOK(options, kRightClickIsMapTimeKey, mapTime));
  EXPECT_FALSE(mapTime);
  DoPictureContextMenuCommand(&doc, kPictContextMenu, 2, Point{50, 50}, 0, options);
  DoPictureContextMenuCommand(&doc, kPictContextMenu, 1, Point{50, 50}, 0, options);
  DoPictureContextMenuCommand(&doc, kPictContextMenu, 3, Point{50, 50}, kCaptionTextItem, options);  // caption
  DoPictureContextMenuCommand(&doc, 0, 3, Point{50, 50}, 0, options);                                 // no menu
  const std::vector<std::pair<int16_t, int16_t>> want = {{129, 24}, {130, 5}};
  EXPECT_EQ(gPending, want);
  RemoveDictionaryKey(options, kRightClickSubmenuStopKey);
  DoPictureContextMenuCommand(&doc, kPictContextMenu, 3, Point{50, 50}, 0, options);
  EXPECT_EQ(gPending.size(), 2u);
  FreeDictionaryAndContents(options);
  gPendingCommandHook = saved;
}

namespace {

class TSelectingAtlas : public TProtoPictDoc {
 public:
  TSelectingAtlas() : TProtoPictDoc(nullptr, kAtlasDocKind) {}
  bool SelectItemAt(Point) override {
    ++fSelectCalls;
    return fHit;
  }
  void ClearFeedback() override { ++fClears; }
  bool fHit = false;
  int fSelectCalls = 0;
  int fClears = 0;
};

}  // namespace

TEST(PictureMenu, TheMapMenuOffersItsSubmenusOnlyForASelectedItem) {
  for (bool hit : {true, false}) {
    SCOPED_TRACE(hit);
    TSelectingAtlas atlas;
    atlas.fHit = hit;
    TMenu* menu = NewPopupMenu(kPictContextMenu, "");
    TMenuRefArray menus;
    TDictionary* options = nullptr;
    NewDictionary(options);
    BuildPictureContextMenu(&atlas, 0, menu, Point{40, 40}, options, &menus);
    ASSERT_EQ(menu->CountItems(), 14);
    EXPECT_EQ(atlas.fClears, hit ? 0 : 1);
    for (int16_t entry = 1; entry <= 5; ++entry) {
      SCOPED_TRACE(entry);
      TMenu* sub = nullptr;
      EXPECT_EQ(GetItemSubmenu(menu, entry, sub) && sub != nullptr, hit);
      if (hit && sub != nullptr) EXPECT_EQ(GetMenuNumber(sub), kPictSubmenuBase + entry);
      EXPECT_EQ(IsMenuItemEnabled(menu, entry), hit);
    }
    EXPECT_EQ(IsMenuItemEnabled(menu, 9), hit);
    EXPECT_TRUE(IsMenuItemEnabled(menu, 7));
    EXPECT_FALSE(IsMenuItemEnabled(menu, 8));  // no instant details at the point
    int32_t start = -1, stop = -1;
    EXPECT_TRUE(GetDictionaryLongIntOK(options, kRightClickSubmenuStartKey, start));
    EXPECT_TRUE(GetDictionaryLongIntOK(options, kRightClickSubmenuStopKey, stop));
    if (!hit) {
      EXPECT_EQ(start, 0);
      EXPECT_EQ(stop, 0);
    }
    FreeDictionaryAndContents(options);
    menus.FreeMenus();
    FreeMenu(menu);
  }
  // A right-click on the caption neither selects nor clears anything.
  TSelectingAtlas atlas;
  TMenu* menu = NewPopupMenu(kPictContextMenu, "");
  BuildPictureContextMenu(&atlas, kCaptionTextItem, menu, Point{40, 40}, nullptr, nullptr);
  EXPECT_EQ(atlas.fSelectCalls, 0);
  EXPECT_EQ(atlas.fClears, 0);
  FreeMenu(menu);
}

TEST_F(PictureDocTest, ClicksKeepAMarqueeTheyFallInAndDoubleClicksInsideItZoomToIt) {
  TPictureDoc doc(nullptr, SizedPicture(3000, 2000));
  doc.SetModelBounds(Rect{0, 0, 400, 600});
  doc.fZoom = 1.0f;
  doc.fBaseScale = 1.0f;
  doc.UpdateScrollRanges();
  TPictureDocView view(nullptr, &doc, Rect{0, 0, 400, 600});
  Rect c;
  doc.GetContentRect(c);
  const Rect marquee{static_cast<int16_t>(c.top + 20), static_cast<int16_t>(c.left + 20),
                     static_cast<int16_t>(c.top + 120), static_cast<int16_t>(c.left + 220)};
  QuorvaEvent event;
  bool handled = false;

  doc.SelectInRect(marquee);
  view.Click(event, handled, Point{static_cast<int16_t>(c.top + 50), static_cast<int16_t>(c.left + 50)});
  EXPECT_TRUE(handled);
  EXPECT_TRUE(doc.HasSelection());  // inside: kept
  view.Click(event, handled, Point{static_cast<int16_t>(c.top + 200), static_cast<int16_t>(c.left + 400)});
  EXPECT_FALSE(doc.HasSelection());  // outside: dropped
  EXPECT_FALSE(doc.fTextClicked);

  // The caption takes its clicks.
  const Rect caption = doc.CaptionRect();
  view.Click(event, handled, Point{static_cast<int16_t>(caption.top + 5), static_cast<int16_t>(caption.left + 5)});
  EXPECT_TRUE(handled);
  EXPECT_TRUE(doc.fTextClicked);

  // Deactivation hides a marquee and activation shows it again.
  doc.SelectInRect(marquee);
  view.Activate(false);
  EXPECT_FALSE(doc.HasSelection());
  view.Activate(true);
  EXPECT_TRUE(doc.HasSelection());

  // A double-click inside it zooms to the largest step at which it fits.
  view.DoubleClick(event, Point{static_cast<int16_t>(c.top + 50), static_cast<int16_t>(c.left + 50)});
  EXPECT_GT(doc.fZoom, 2.0f);
  EXPECT_FALSE(doc.HasSelection());
}

TEST(PictureWindows, TheProgramMakesPictureDocumentsForTypeCodeFourteen) {
  InstallPictureWindows();
  TDocument* doc = DocumentClassFor(kPictureDocKind)(nullptr);
  ASSERT_NE(dynamic_cast<TPictureDoc*>(doc), nullptr);
  EXPECT_EQ(doc->GetDocKind(), 14);
  EXPECT_EQ(doc->GetSaveVersion(), 2);
  delete doc;
  EXPECT_NE(ViewClassFor(kPictureDocKind).create, nullptr);
  ClearClassRegistries();
}

TEST_F(PictureDocTest, SelectAllTakesTheVisiblePictureAndDefaultWindowsFitThePicture) {
  TPictureDoc small(nullptr, SizedPicture(40, 30));
  small.DoSelectAll();
  ASSERT_TRUE(small.HasSelection());
  EXPECT_EQ(small.fMarqueeRect.right - small.fMarqueeRect.left, small.ShownWidth());
  TPictureDoc large(nullptr, SizedPicture(6000, 4000));
  large.fZoom = 4.0f;
  large.UpdateScrollRanges();
  large.DoSelectAll();
  Rect c;
  large.GetContentRect(c);
  EXPECT_EQ(large.fMarqueeRect.right, c.right);
  EXPECT_EQ(large.fMarqueeRect.bottom, c.bottom);

  gPictureScreenRectHook = [](Point) { return Rect{0, 0, 800, 1200}; };
  small.fZoom = 0.25f;
  small.fBaseScale = 1.0f;
  struct Case {
    TPictureDoc* doc;
    int32_t wantWidth, wantHeight;
  };
  const Case cases[] = {
      {&small, 200, 8 + 72 + 47 + 72},  // shown 10 x 8: the width is raised to 200
      {&large, 1200, 800 + 72},
  };
  for (const Case& k : cases) {
    Rect r{10, 20, 110, 120};
    k.doc->AdjustDefaultWindowRect(r);
    EXPECT_EQ(r.right - r.left, k.wantWidth);
    EXPECT_EQ(r.bottom - r.top, k.wantHeight);
  }
  gPictureScreenRectHook = nullptr;
}

TEST_F(PictureDocTest, ContentRectanglesOfTheDockedAndDetachedForms) {
  struct Case {
    bool detached;
    int16_t captionHeight;
    uint32_t pictureSide;
    Rect want;
  };
  const Case cases[] = {
      {false, 72, 50, Rect{106, 0, 400, 600}},    // below the caption strip; no bars
      {false, 100, 50, Rect{134, 0, 400, 600}},   // the divider moved down
      {false, 72, 4000, Rect{106, 0, 385, 585}},  // beside both bars
      {true, 72, 50, Rect{30, 30, 340, 570}},     // a 30-pixel margin, the caption below
      {true, 72, 4000, Rect{30, 30, 325, 555}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.detached << " " << c.captionHeight << " " << c.pictureSide);
    TPictureDoc doc(nullptr, SizedPicture(c.pictureSide, c.pictureSide), c.detached);
    doc.SetModelBounds(Rect{0, 0, 400, 600});
    doc.fCaptionHeight = c.captionHeight;
    doc.fZoom = 2.0f;
    doc.UpdateScrollRanges();
    Rect r;
    doc.GetContentRect(r);
    EXPECT_EQ(r.top, c.want.top);
    EXPECT_EQ(r.left, c.want.left);
    EXPECT_EQ(r.bottom, c.want.bottom);
    EXPECT_EQ(r.right, c.want.right);
  }
}

namespace {

class TFormattedDoc : public TProtoPictDoc {
 public:
  TFormattedDoc() : TProtoPictDoc(nullptr, kDiagramDocKind) {}
  bool HasActiveText() override { return fActive; }
  void SetSelectionFont(const std::string& spec) override { fFont = spec; }
  void SetSelectionSize(int16_t size) override { fSize = size; }
  void SetSelectionFace(int16_t bit, bool) override { fFaces.push_back(bit); }
  void SetSelectionColor(int16_t code, const RGBColor& colour) override {
    fColourCode = code;
    fColour = colour;
  }
  bool fActive = true;
  std::string fFont;
  int16_t fSize = 0;
  int16_t fColourCode = 0;
  RGBColor fColour{};
  std::vector<int16_t> fFaces;
};

TFormatItemInput FamilyInput(const std::string& family) {
  TFormatItemInput input;
  input.familyText = family;
  input.newText = family;
  input.styleText = "Bold";
  return input;
}

TFormatItemInput ValueInput(int32_t value) {
  TFormatItemInput input;
  input.value = value;
  return input;
}

}  // namespace

TEST(PictureFormatting, FamiliesReachTheSelectionAndTheRecentFontsOfTheAppearanceFile) {
  TTempPathOverride prefs;
  TFormattedDoc doc;
  for (const char* f : {"Gentium", "Cardo", "SBL Greek", "Ezra", "Times", "Arial", "Noto", "Charis", "Alef"})
    DoPictureFormatItem(&doc, 1300, FamilyInput(f));
  std::string want;
  MakeFontSpec("Alef", "Bold", want);
  EXPECT_EQ(doc.fFont, want);
  DoPictureFormatItem(&doc, 1300, FamilyInput("cardo"));
  TAppearanceSettingsFile appearance;
  std::vector<std::string> fonts;
  ReadRecentFonts(appearance, fonts);
  // Nine families keep the newest eight; a family in another letter case
  // moves to the front without a duplicate.
  const std::vector<std::string> wantFonts = {"cardo", "Alef", "Charis", "Noto", "Arial", "Times", "Ezra",
                                              "SBL Greek"};
  EXPECT_EQ(fonts, wantFonts);
  EXPECT_TRUE(doc.fContentChanged);
}

TEST(PictureFormatting, SizeColourAndFaceItemsActOnlyWithAnActiveText) {
  TTempPathOverride prefs;
  TFormattedDoc doc;
  // Size pop-up value 3 is step 4, past the separator.
  DoPictureFormatItem(&doc, 1302, ValueInput(3));
  int32_t size = 0;
  GetFontSizeForStep(4, size);
  EXPECT_EQ(doc.fSize, size);
  DoPictureFormatItem(&doc, 1303, ValueInput(5));
  const int32_t code = MenuItemToColorCode(5);
  RGBColor colour;
  GetColorCodeRGB(code, colour);
  EXPECT_EQ(doc.fColourCode, code);
  EXPECT_EQ(doc.fColour.red, colour.red);
  EXPECT_EQ(doc.fColour.blue, colour.blue);
  DoPictureFormatItem(&doc, 1305, ValueInput(1));
  DoPictureFormatItem(&doc, 1306, ValueInput(0));
  EXPECT_EQ(doc.fFaces, (std::vector<int16_t>{2, 4}));
  EXPECT_TRUE(doc.fContentChanged);

  TFormattedDoc idle;
  idle.fActive = false;
  DoPictureFormatItem(&idle, 1300, FamilyInput("Gentium"));
  DoPictureFormatItem(&idle, 1302, ValueInput(3));
  DoPictureFormatItem(&idle, 1303, ValueInput(5));
  DoPictureFormatItem(&idle, 1304, ValueInput(1));
  EXPECT_TRUE(idle.fFont.empty());
  EXPECT_EQ(idle.fSize, 0);
  EXPECT_EQ(idle.fColourCode, 0);
  EXPECT_TRUE(idle.fFaces.empty());
  EXPECT_FALSE(idle.fContentChanged);
  TAppearanceSettingsFile appearance;
  std::vector<std::string> fonts;
  ReadRecentFonts(appearance, fonts);
  EXPECT_TRUE(fonts.empty());
}

TEST_F(PictureDocTest, ZoomingToAMarqueeAndAltZoomOutToFit) {
  TPictureDoc doc(nullptr, SizedPicture(3000, 2000));
  doc.fZoom = 1.0f;
  doc.UpdateScrollRanges();
  Rect c;
  doc.GetContentRect(c);
  doc.SelectInRect(Rect{static_cast<int16_t>(c.top + 20), 20, static_cast<int16_t>(c.top + 70), 120});
  ASSERT_TRUE(doc.HasSelection());
  const Rect area = doc.fMarqueeRect;
  ASSERT_TRUE(doc.ZoomToArea(false, Point{}));
  EXPECT_GT(doc.fZoom, 1.0f);
  // The marquee's area still fits into the content after the zoom.
  const double grown = doc.fZoom / 1.0;
  EXPECT_LE((area.right - area.left) * grown, c.right - c.left);
  EXPECT_LE((area.bottom - area.top) * grown, c.bottom - c.top);
  EXPECT_FALSE(doc.HasSelection());

  doc.fZoom = 4.0f;
  doc.UpdateScrollRanges();
  doc.DoZoom(true, true);
  EXPECT_LE(doc.ShownWidth(), c.right - c.left);
  EXPECT_LE(doc.ShownHeight(), c.bottom - c.top);
  EXPECT_EQ(doc.GetBarMaximum(true), 0);
  EXPECT_GE(doc.fZoom, kMinPictureZoom);
}
