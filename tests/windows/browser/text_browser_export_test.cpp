// The browser's passage of all its texts as one text, and the rules by which
// other windows reuse or open a browser: reuse, verse caps, link ranges that
// go to a text window, and when the front window comes forward.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/program_entry.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/target/proto_pane_application.h"
#include "support/temp_path_override.h"
#include "windows/browser/text_browser_export.h"

namespace {

std::vector<TBrowserExportText> ThreeTexts() {
  TBrowserExportText greek{"GNT", "Greek NT", true, true, false, {"G1 ", "G2 "}};
  TBrowserExportText hebrew{"WTT", "Hebrew OT", true, true, true, {"H1 ", "H2\r\rpoem "}};
  TBrowserExportText lacking{"NTO", "NT only", true, false, false, {}};
  return {greek, lacking, hebrew};
}

class TLinkRecordingApp : public TProtoPaneApplication {
 public:
  void ShowSelectionInTool(TDocument*, TObj*, int32_t kind) override { fKinds.push_back(kind); }
  std::vector<int32_t> fKinds;
};

}  // namespace

TEST(BrowserExport, HeadingNameLinesAndInterleavingOnlyAboveOneVerse) {
  struct Case {
    const char* what;
    int32_t verses;
    TBrowserExportSettings settings;
    std::string want;
  };
  const Case cases[] = {
      {"text by text", 2, {true, false, false, false},
       "Gen 1:1-2 All\r\rGreek NT\rG1 G2 \r\rHebrew OT\rH1 H2\r\rpoem "},
      {"no heading, names", 2, {false, true, false, false}, "GNT\rG1 G2 \r\rWTT\rH1 H2\r\rpoem "},
      {"interleaved", 2, {false, true, false, true}, "GNT\rG1 \r\rWTT\rH1 \r\rGNT\rG2 \r\rWTT\rH2\r\rpoem "},
      {"one verse never interleaves", 1, {false, true, false, true}, "GNT\rG1 \r\rWTT\rH1 "},
      {"without line breaks", 2, {false, true, true, false}, "GNT G1 G2 \rWTT H1 H2 poem "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TBrowserPassage got = BuildBrowserPassageText(ThreeTexts(), c.verses, "Gen 1:1-2", "All", c.settings);
    EXPECT_FALSE(got.error);
    EXPECT_EQ(got.text, c.want);
  }
  TTempPathOverride folder;  // settings resolve inside a fresh folder
  const TBrowserExportSettings defaults = ReadBrowserExportSettings();
  EXPECT_TRUE(defaults.includeHeading);
  EXPECT_FALSE(defaults.abbreviateName || defaults.removeLineBreaks || defaults.interleaveVerses);
  const TBrowserPassage one = BuildBrowserPassageText(ThreeTexts(), 1, "", "", {false, true, false, false});
  EXPECT_EQ(one.directions, (std::vector<int32_t>{0, -1}));  // the lacking text has no name line
}

TEST(BrowserExport, ATextThatDoesNotOpenStopsWithTheFirstTextsKept) {
  std::vector<TBrowserExportText> texts = ThreeTexts();
  texts[2].opens = false;
  const TBrowserPassage got = BuildBrowserPassageText(texts, 1, "", "", {false, true, false, false});
  EXPECT_TRUE(got.error);
  EXPECT_EQ(got.text, "GNT\rG1 ");
}

TEST(BrowserOpening, RangeRequestsOpenAtMostNineVerses) {
  EXPECT_EQ(BrowserRangeCount(15), 9);
  EXPECT_EQ(BrowserRangeCount(3), 3);
  EXPECT_EQ(BrowserRangeCount(0), 1);
}

TEST(BrowserOpening, FollowingBrowsersAreReusedWhateverTheirCorpusAndGroup) {
  const std::string following = "Following";
  TOpenBrowserInfo followingBrowser{true, true, "Following Browser", 2, "Greek", 6};
  TOpenBrowserInfo plain{true, true, "Browser", 1, "All texts", 1};
  struct Case {
    const char* what;
    TOpenBrowserInfo browser;
    bool following;
    int16_t corpus;
    std::string group;
    bool sameWindowOnly;
    bool want;
  };
  TOpenBrowserInfo renamed = followingBrowser;
  renamed.name = "My notes";
  TOpenBrowserInfo notRecycling = plain;
  notRecycling.recycling = false;
  TOpenBrowserInfo elsewhere = plain;
  elsewhere.inRequesterWindow = false;
  const Case cases[] = {
      {"following reused", followingBrowser, true, 1, "", false, true},
      {"renamed following not reused", renamed, true, 2, "", false, false},
      {"plain not taken for following", plain, true, 1, "", false, false},
      {"following not taken for plain", followingBrowser, false, 2, "Greek", false, false},
      {"plain, same corpus, no group", plain, false, 1, "", false, true},
      {"plain, group matches", plain, false, 1, "All texts", false, true},
      {"plain, other group", plain, false, 1, "Greek", false, false},
      {"plain, other corpus", plain, false, 2, "", false, false},
      {"not recycling", notRecycling, false, 1, "", false, false},
      {"other window, same-window rule", elsewhere, false, 1, "", true, false},
      {"other window allowed", elsewhere, false, 1, "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BrowserQualifies(c.browser, c.following, following, c.corpus, c.group, c.sameWindowOnly), c.want);
  }
}

TEST(BrowserOpening, LinksWithGapsOrAboveNineVersesGoToTheApplicationsTextWindow) {
  struct Case {
    const char* what;
    std::vector<TBrowserHyperlink> links;
    bool toTextWindow;
    EBrowserLinkRoute want;
    int32_t count;
  };
  const Case cases[] = {
      {"Gen 1:1, 1:2, 1:4", {{1, 1, 0}, {1, 2, 0}, {1, 4, 0}}, true, EBrowserLinkRoute::kTextWindow, 2},
      {"Gen 1:1-3 as one run", {{1, 1, 1}, {1, 3, 0}}, true, EBrowserLinkRoute::kBrowser, 3},
      {"twelve verses, setting on", {{1, 1, 11}}, true, EBrowserLinkRoute::kTextWindow, 12},
      {"twelve verses, setting off", {{1, 1, 11}}, false, EBrowserLinkRoute::kBrowser, 9},
      {"another book ends the run", {{1, 1, 0}, {2, 2, 0}}, false, EBrowserLinkRoute::kBrowser, 1},
      {"no links", {}, true, EBrowserLinkRoute::kNothing, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBrowserLinkRange range = BrowserLinkRange(c.links);
    EXPECT_EQ(RouteBrowserLinks(range, c.toTextWindow), c.want);
    EXPECT_EQ(range.count, c.count);
  }

  TTempPathOverride folder;
  // Gen 1:1, 1:2, 1:4 with the default setting: a text window.
  TBrowserLinkRange gapped = BrowserLinkRange({{1, 1, 0}, {1, 2, 0}, {1, 4, 0}});
  EXPECT_TRUE(GetBoolSetting(kSettingClickOpenTextTabTooManyVerses));
  EXPECT_EQ(RouteBrowserLinks(gapped), EBrowserLinkRoute::kTextWindow);

  EXPECT_FALSE(ShowLinksInTextWindow(nullptr, nullptr, 3));  // no application yet
  TLinkRecordingApp app;
  gApplication = &app;
  EXPECT_TRUE(ShowLinksInTextWindow(nullptr, nullptr, 3));
  gApplication = nullptr;
  EXPECT_EQ(app.fKinds, (std::vector<int32_t>{3}));
}

TEST(BrowserOpening, FrontWindowComesForwardUnlessItCoversMostOfTheWindow) {
  const TScreenRect doc{0, 0, 100, 100};
  EXPECT_FALSE(FrontWindowNeedsSelecting(doc, {0, 0, 100, 100}));
  EXPECT_FALSE(FrontWindowNeedsSelecting(doc, {-5, 10, 200, 200}));  // 90 tall
  EXPECT_TRUE(FrontWindowNeedsSelecting(doc, {0, 20, 100, 100}));    // exactly 80 tall
  EXPECT_TRUE(FrontWindowNeedsSelecting(doc, {200, 200, 300, 300}));
}
