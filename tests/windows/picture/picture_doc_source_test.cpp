// Where a picture window's picture comes from: its entry and link, the
// caption and the window name made from it, copies, the caption divider, the
// detached buttons and the developer entry that copies the picture number.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "documents/entry/entry_menus.h"
#include "platform/data/dictionary.h"
#include "platform/data/registry.h"
#include "platform/data/style_records.h"
#include "text/layout/text_object.h"
#include "platform/images/pictures.h"
#include "platform/services/clipboard.h"
#include "support/temp_path_override.h"
#include "windows/picture/picture_doc.h"
#include "windows/picture/picture_menu.h"
#include "windows/picture/picture_navigation.h"

namespace {

TQuorvaPic* SizedSourcePicture(uint32_t width, uint32_t height) {
  auto* pic = new TQuorvaPic();
  pic->fWidth = width;
  pic->fHeight = height;
  return pic;
}

class TEntryLinks : public TPictureLinkSource {
 public:
  int32_t EntryCount() override { return 2; }
  bool ReadEntryLinks(int32_t entry, std::vector<TPictureLink>& links) override {
    if (entry != 2) return false;
    links = {{5, 7}, {2001, 9}, {-2004, 7}, {2000, 7}};
    return true;
  }
  TQuorvaPic* ReadPicture(int32_t) override { return nullptr; }
};

TEntryLinks gLinks;

class TTextClipboard : public TClipboardAccess {
 public:
  std::string ClassName() const override { return "TTextClipboard"; }
  bool Open() override { return true; }
  void Close() override {}
  int32_t LastError() override { return 0; }
  bool Empty() override {
    fBlocks.clear();
    return true;
  }
  std::vector<uint32_t> Formats() override {
    std::vector<uint32_t> formats;
    for (const auto& b : fBlocks) formats.push_back(b.first);
    return formats;
  }
  bool GetBlock(uint32_t format, std::string& block) override {
    for (const auto& b : fBlocks)
      if (b.first == format) block = b.second;
    return true;
  }
  bool SetBlock(uint32_t format, const std::string& block) override {
    fBlocks.emplace_back(format, block);
    return true;
  }
  std::vector<std::pair<uint32_t, std::string>> fBlocks;
};

}  // namespace

TEST(PictureSource, TheLinkIndexNamesTheFirstPictureLinkOfTheNumber) {
  const TPictureLinkSourceHook saved = gPictureLinkSourceHook;
  gPictureLinkSourceHook = [](const std::string& name) -> TPictureLinkSource* {
    return name == "Tool" ? &gLinks : nullptr;
  };
  struct Case {
    int32_t entryValue, number;
    const char* module;
    int32_t wantEntry, wantLink;
  };
  const Case cases[] = {
      {32769, 7, "Tool", 2, 3},   // the plain link of range 7 is skipped
      {32769, 9, "Tool", 2, 2},
      {32769, 8, "Tool", 2, 0},   // no link of that number
      {0, 7, "Tool", 0, 0},       // no entry: nothing to step through
      {32769, 7, "Other", 2, 0},  // a module without links
      {32770, 7, "Tool", 3, 0},   // the reader fails
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entryValue << " " << c.number << " " << c.module);
    TPictureDoc doc(nullptr, SizedSourcePicture(50, 50));
    doc.fLinkIndex = 99;
    doc.SetSource(c.entryValue, c.number, c.module, -2);
    EXPECT_EQ(doc.fEntry, c.wantEntry);
    EXPECT_EQ(doc.fLinkIndex, c.wantLink);
    EXPECT_EQ(doc.fPictureNumber, c.number);
    EXPECT_EQ(doc.fModuleName, c.module);
    EXPECT_EQ(doc.fNoteGroup, -2);
    EXPECT_EQ(doc.fAdjacentEnabled, c.wantEntry != 0);
  }
  // A picture handed to an open window takes its source along.
  TPictureDoc doc(nullptr, SizedSourcePicture(50, 50));
  doc.ShowPictureFrom(SizedSourcePicture(80, 60), 32769, 9, "Tool", 0);
  EXPECT_EQ(doc.PictureWidth(), 80);
  EXPECT_EQ(doc.fLinkIndex, 2);
  EXPECT_TRUE(doc.fAdjacentEnabled);
  gPictureLinkSourceHook = saved;
}

TEST(PictureSource, TheWindowNameFollowsTheCaptionOnlyWhileAutomatic) {
  struct Case {
    std::string caption;
    bool unicode;
    std::string title;
    std::u16string want;
  };
  const Case cases[] = {
      {"Fig. 3. The temple", false, "", u"The temple"},
      {"Fig trees", false, "", u"Fig trees"},
      {"Plate 4: Ur", false, "The Temple of Herod (Jerusalem)", u"Temple of\u2026: Ur"},
      {"FIGURE 12 \xC3\x89tang", true, "", u"\u00C9tang"},  // UTF-8 caption
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    TPictureDoc doc(nullptr, SizedSourcePicture(50, 50));
    doc.fAutoNamed = true;
    doc.SetCaptionFromSource("old", false);
    doc.CaptionText()->SetRangeFace(kFaceBold, 0, 3);
    doc.SetCaptionFromSource(c.caption, c.unicode);
    EXPECT_EQ(doc.CaptionChars(), c.caption);
    EXPECT_EQ(doc.CaptionText()->fRuns.size(), 1u);  // a new caption is plain
    doc.SetNameFromSource(c.title);
    EXPECT_EQ(doc.fWindowName, c.want);
  }
  TPictureDoc named(nullptr, SizedSourcePicture(50, 50));
  named.fWindowName = u"Mine";
  named.SetCaptionFromSource("Fig. 3. The temple", false);
  named.SetNameFromSource("");
  named.SetNameFromSourceText("Title", false);
  EXPECT_EQ(named.fWindowName, u"Mine");
  named.fAutoNamed = true;
  named.SetNameFromSourceText("Caf\x8E", false);  // MacRoman e-acute
  EXPECT_EQ(named.fWindowName, u"Caf\u00E9");
}

TEST(PictureSource, ACopyIsDockedAndKeepsZoomOnlyWithoutFit) {
  TPictureDoc doc(nullptr, SizedSourcePicture(400, 300), true);
  doc.fWindowName = u"Ur";
  doc.SetCaptionFromSource("Plate 4: Ur", false);
  doc.CaptionText()->SetRangeFace(kFaceBold, 0, 5);
  doc.fEntry = 4;
  doc.fLinkIndex = 2;
  doc.fPictureNumber = 17;
  doc.fModuleName = "Tool";
  doc.fCaptionHeight = 90;
  doc.fZoom = 0.5f;
  doc.fBaseScale = 0.75f;
  for (bool fit : {false, true}) {
    SCOPED_TRACE(fit);
    std::unique_ptr<TPictureDoc> copy(doc.OpenCopy(fit, false));
    EXPECT_FALSE(copy->fDetached);
    EXPECT_FALSE(copy->fRecycling);
    EXPECT_EQ(copy->fWindowName, u"Ur");
    EXPECT_EQ(copy->CaptionChars(), "Plate 4: Ur");
    EXPECT_EQ(copy->CaptionText()->fRuns.size(), 1u);  // no image: the caption goes plain
    EXPECT_EQ(copy->fEntry, 4);
    EXPECT_EQ(copy->fLinkIndex, 2);
    EXPECT_EQ(copy->fPictureNumber, 17);
    EXPECT_EQ(copy->fModuleName, "Tool");
    EXPECT_EQ(copy->fCaptionHeight, 90);
    EXPECT_TRUE(copy->fAdjacentEnabled);
    EXPECT_EQ(copy->fZoom == 0.5f, !fit);
    EXPECT_EQ(copy->fBaseScale == 0.75f, !fit);
  }
}

TEST(PictureSource, TheCaptionDividerMovesWithinItsRangeInDockedWindowsOnly) {
  const Rect bounds{0, 0, 400, 600};
  TPictureDoc doc(nullptr, SizedSourcePicture(50, 50));
  doc.SetModelBounds(bounds);
  // The strip lies at 99 .. 107 under a 72-pixel caption, one pixel more below.
  struct Hit {
    int16_t v;
    bool want;
  };
  for (const Hit& h : {Hit{98, false}, Hit{99, true}, Hit{108, true}, Hit{109, false}}) {
    EXPECT_EQ(doc.HitTestCaptionDivider(bounds, Point{h.v, 10}), h.want) << h.v;
  }
  TPictureDoc detached(nullptr, SizedSourcePicture(50, 50), true);
  detached.SetModelBounds(bounds);
  EXPECT_FALSE(detached.HitTestCaptionDivider(bounds, Point{103, 10}));

  doc.BeginCaptionDrag(bounds, 103);
  EXPECT_TRUE(doc.TrackCaptionDrag(133));
  EXPECT_EQ(doc.fCaptionHeight, 102);
  EXPECT_FALSE(doc.TrackCaptionDrag(133));  // nothing moved
  EXPECT_TRUE(doc.TrackCaptionDrag(390));   // stops halfway down the view
  EXPECT_EQ(doc.fCaptionHeight, 72 + (223 - 103));
  EXPECT_TRUE(doc.TrackCaptionDrag(0));     // and 47 below the top
  EXPECT_EQ(doc.fCaptionHeight, 72 + (47 - 103));
  Rect content;
  doc.GetContentRect(content);
  EXPECT_EQ(content.top, doc.fCaptionHeight + 34);
}

TEST(PictureSource, DetachedButtonsShowWhileTheMouseIsOverTheWindow) {
  const Rect bounds{0, 0, 300, 600};
  TPictureDoc doc(nullptr, SizedSourcePicture(50, 50), true);
  doc.fAdjacentEnabled = true;
  struct Case {
    int16_t h, v;
    bool changed, shown, prior, next;
  };
  const Case cases[] = {
      {50, 50, true, true, true, false},      // left third
      {300, 50, false, true, false, false},   // middle
      {599, 50, false, true, false, true},    // right third
      {700, 50, true, false, false, false},   // outside
      {-1, 50, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << "," << c.v);
    EXPECT_EQ(doc.UpdateDetachedButtons(Point{c.v, c.h}, bounds), c.changed);
    EXPECT_EQ(doc.fButtonsShown, c.shown);
    EXPECT_EQ(doc.fPriorShown, c.prior);
    EXPECT_EQ(doc.fNextShown, c.next);
  }
  doc.fAdjacentEnabled = false;  // no entry: no stepping buttons
  doc.UpdateDetachedButtons(Point{50, 50}, bounds);
  EXPECT_FALSE(doc.fPriorShown);
  TPictureDoc docked(nullptr, SizedSourcePicture(50, 50));
  EXPECT_FALSE(docked.UpdateDetachedButtons(Point{50, 50}, bounds));
  EXPECT_FALSE(docked.fButtonsShown);
}

TEST(PictureSource, TheDeveloperEntryPutsThePictureNumberOnTheClipboard) {
  // The developer switch lives in the registry file of a fresh folder.
  TTempPathOverride folder;
  SetRegistryFilePath("");
  TTextClipboard clipboard;
  SetClipboardAccess(&clipboard);
  RegisterClipboardFormats();
  TPictureDoc doc(nullptr, SizedSourcePicture(300, 300));
  doc.fPictureNumber = 4711;
  TDictionary* options = nullptr;
  NewDictionary(options);
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev);
    SetDevModeEnabled(dev);
    ASSERT_EQ(IsDevModeEnabled(), dev);
    clipboard.fBlocks.clear();
    BuildPictureContextMenu(&doc, 0, nullptr, Point{50, 50}, options);
    DoPictureContextMenuCommand(&doc, kPictContextMenu, 4, Point{50, 50}, 0, options);
    if (dev) {
      ASSERT_FALSE(clipboard.fBlocks.empty());
      EXPECT_EQ(clipboard.fBlocks[0].second.substr(0, 4), "4711");
    } else {
      EXPECT_TRUE(clipboard.fBlocks.empty());
    }
  }
  FreeDictionaryAndContents(options);
  SetClipboardAccess(nullptr);
  SetRegistryFilePath("");
}

namespace {
std::vector<TPendingCommand> gSent;
}  // namespace

TEST(PictureSource, SubmenuAndModuleMenuChoicesBecomeTheirPendingCommands) {
  const TPendingCommandHook saved = gPendingCommandHook;
  gPendingCommandHook = [](const TPendingCommand& c) { gSent.push_back(c); };
  TPictureDoc doc(nullptr, SizedSourcePicture(300, 300));
  TDictionary* options = nullptr;
  NewDictionary(options);
  BuildPictureContextMenu(&doc, 0, nullptr, Point{50, 50}, options);
  SetDictionaryLongInt(options, kRightClickSubmenuStartKey, 20010);
  SetDictionaryLongInt(options, kRightClickSubmenuStopKey, 20020);
  struct Case {
    int16_t menu, entry;
    int16_t wantCode, wantItem;
    std::u16string wantText;
    std::string wantBytes;
  };
  const Case cases[] = {
      {501, 2, -15, 2, u"", "Unknown Tool"},   // a module by its title (unknown: the title)
      {502, 2, -4, 2, u"", ""},                // the first two entries as they are
      {502, 3, -4, 5, u"", ""},                // later ones skip two
      {503, 7, 217, 7, u"", ""},
      {504, 1, -26, 1, u"Unknown Tool", ""},
      {20015, 3, -31, 3, u"Unknown Tool", ""},  // inside the folder-modules range
      {20010, 3, -15, 3, u"", "Unknown Tool"},  // its start is outside
      {505, 1, 0, 0, u"", ""},                 // the last submenu sends nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.menu << ":" << c.entry);
    gSent.clear();
    DoPictureContextMenuCommand(&doc, c.menu, c.entry, Point{50, 50}, 0, options, u"Unknown Tool");
    if (c.wantCode == 0) {
      EXPECT_TRUE(gSent.empty());
      continue;
    }
    ASSERT_EQ(gSent.size(), 1u);
    EXPECT_EQ(gSent[0].menu, c.wantCode);
    EXPECT_EQ(gSent[0].item, c.wantItem);
    EXPECT_EQ(gSent[0].text, c.wantText);
    EXPECT_EQ(gSent[0].bytes, c.wantBytes);
  }
  FreeDictionaryAndContents(options);
  gPendingCommandHook = saved;
}

TEST(PictureSource, TheButtonsZoomAndSwitchToFullScreen) {
  TPictureDoc doc(nullptr, SizedSourcePicture(400, 300), true);
  const QuorvaEvent event;
  doc.fZoom = 1.0f;
  doc.DoItemHit(kZoomInButtonItem, event);
  EXPECT_NEAR(doc.fZoom, 1.1892071, 1e-5);
  doc.DoItemHit(kZoomOutButtonItem, event);
  EXPECT_NEAR(doc.fZoom, 1.0, 1e-5);
  doc.fZoom = 4.0f;
  doc.DoItemHit(kZoomInButtonItem, event);
  EXPECT_FLOAT_EQ(doc.fZoom, 4.0f);
  EXPECT_FALSE(doc.fZoomInEnabled);
  doc.DoItemHit(kFullScreenButtonItem, event);
  EXPECT_TRUE(doc.fFullScreen);
  doc.DoItemHit(kFullScreenButtonItem, event);
  EXPECT_FALSE(doc.fFullScreen);
}
