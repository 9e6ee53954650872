// The info pane over a job double that fills the worker sections from a
// table: its start-up state, results, header clicks, header drags, the
// "more"/"fewer" links and the cross-reference selection.

#include "panes/graphic/info_pane.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "info_table_double.h"
#include "panes/core/pane_test_support.h"
#include "panes/graphic/graphic_services.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "platform/data/dialog_items.h"
#include "platform/fonts/script_fonts.h"
#include "platform/drawing/render.h"
#include "platform/windows/view.h"
#include "settings/appearance/appearance_settings_file.h"
#include "settings/records/pane_display_rec.h"
#include "support/temp_path_override.h"

namespace {

using panetest::PaneTest;
using panetest::TTestPaneDoc;

using infotest::FillFromTable;
using infotest::OrderStore;
auto& gTable = infotest::gRows;
auto& gJobs = infotest::gJobs;

class TInfoTestDoc : public TTestPaneDoc {
 public:
  void MakePane(int32_t kind, TProtoPane*& pane) override { pane = new TInfoPane(this); }
};

class InfoPaneTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    SetSettingsPathResolver([this](ESettingsLocation loc) { return fTemp.Path() + SettingsFileName(loc); });
    OrderStore::Install();
    gTable = {{1, 30}, {7, 6}, {8, 3}, {10, 8}};
    gJobs.clear();
    fSavedStarter = gInfoJobStarter;
    gInfoJobStarter = FillFromTable;
    fDoc = std::make_unique<TInfoTestDoc>();
    fDoc->SetViewSize(600, 816);
    fPane = static_cast<TInfoPane*>(fDoc->Add(kInfoPane));
    fPane->fContentRect = Rect{40, 0, 600, 400};
  }
  void TearDown() override {
    fDoc.reset();
    gInfoJobStarter = fSavedStarter;
    ResetInfoSettingsStore();
    FreeAllSettingsCaches();
    SetSettingsPathResolver({});
    PaneTest::TearDown();
  }
  // The sections as a fresh pane shows them: all fetched once.
  void Start(uint32_t mask = 0) {
    fPane->InitInfoSections(0, 0, 0, 0, mask);
    UpdateAllInfo(fPane, 0);
  }
  Point HeaderOf(int16_t section) {
    const Rect& r = fPane->Sections()[section - 1].header;
    return Point{static_cast<int16_t>(r.top + 4), static_cast<int16_t>(r.left + 4)};
  }

  TTempPathOverride fTemp;
  std::unique_ptr<TInfoTestDoc> fDoc;
  TInfoPane* fPane = nullptr;
  TInfoJobStarter fSavedStarter = nullptr;
};

TEST_F(InfoPaneTest, StartUpTakesTheStoredStateAndTheJobsRows) {
  OrderStore::stored = TInfoOrder{1, 2, 3};  // damaged: the default stays
  fPane->InitInfoSections(7, 9, 500, 0, 5);
  EXPECT_EQ(fPane->Order(), DefaultInfoSectionOrder());
  EXPECT_EQ(fPane->SectionStates()[0].limit, 20) << "from numCommentaries";
  EXPECT_EQ(fPane->SectionStates()[1].limit, 100);
  EXPECT_EQ(fPane->fWordListSort, 1);
  EXPECT_EQ(fPane->fWordListType, 1);
  EXPECT_TRUE(fPane->IsInfoSectionExpanded(1));
  EXPECT_TRUE(fPane->IsInfoSectionExpanded(3));
  EXPECT_FALSE(fPane->IsInfoSectionExpanded(7));
  EXPECT_TRUE(fPane->IsInfoItemShown(kInfoCustomiseToolsItem));

  UpdateAllInfo(fPane, 0);
  EXPECT_EQ(gJobs, std::vector<int16_t>{0});
  EXPECT_EQ(fPane->Sections()[0].rows.size(), 20u) << "the job keeps to the limit";
  EXPECT_TRUE(fPane->Sections()[10].visible) << "the own tools always show";
  EXPECT_FALSE(fPane->Sections()[2].visible);
  EXPECT_TRUE(fPane->UsesModule("M8"));
  EXPECT_FALSE(fPane->UsesModule("Other"));
  EXPECT_GT(fPane->InfoContentHeight(), fPane->Sections()[0].rows.back().rect.bottom);
  EXPECT_TRUE(fPane->IsInfoItemShown(kInfoMoreRefsItem)) << "20 rows at a limit of 20";
  EXPECT_TRUE(fPane->IsInfoItemShown(kInfoFewerRefsItem));
  EXPECT_FALSE(fPane->IsInfoItemShown(kInfoMoreStudyBiblesItem));
}

TEST_F(InfoPaneTest, MoreAndFewerChangeTheLimitAndFetchOnlyThatSection) {
  Start();
  QuorvaEvent event{};
  fPane->SectionStates()[0].limit = 95;
  gJobs.clear();
  fPane->DoItemHit(kInfoMoreRefsItem, event);
  EXPECT_EQ(fPane->SectionStates()[0].limit, 100);
  EXPECT_EQ(gJobs, std::vector<int16_t>{1});
  EXPECT_EQ(fPane->Sections()[0].rows.size(), 30u);
  EXPECT_FALSE(fPane->IsInfoItemShown(kInfoMoreRefsItem)) << "fewer rows than the limit";

  fPane->SectionStates()[0].limit = 10;
  fPane->DoItemHit(kInfoFewerRefsItem, event);
  EXPECT_EQ(fPane->SectionStates()[0].limit, 5);
  EXPECT_EQ(fPane->Sections()[0].rows.size(), 5u);
  EXPECT_FALSE(fPane->IsInfoItemShown(kInfoFewerRefsItem));
  EXPECT_EQ(fPane->Sections()[6].rows.size(), 6u) << "other sections keep their rows";
}

TEST_F(InfoPaneTest, AHeaderClickTogglesTheSectionAndKeepsTheMask) {
  Start(1);
  const Point header = HeaderOf(7);
  int16_t section = 0;
  int32_t row = 0;
  gJobs.clear();
  EXPECT_FALSE(HitInfoPane(fPane, true, section, row, header));
  EXPECT_TRUE(fPane->IsInfoSectionExpanded(7));
  EXPECT_EQ(GetIntSetting(kSettingInfoPaneDefaultOpen), 1 | 1 << 6);
  EXPECT_EQ(gJobs, std::vector<int16_t>{7});
  EXPECT_FALSE(fPane->Sections()[6].rows.front().rect.bottom == 0) << "the opened section is laid out";

  // Alt: no toggle.
  EXPECT_FALSE(HitInfoPane(fPane, false, section, row, HeaderOf(7)));
  EXPECT_TRUE(fPane->IsInfoSectionExpanded(7));

  // A row of the open section is a link.
  const Rect& r = fPane->Sections()[6].rows[2].rect;
  EXPECT_TRUE(HitInfoPane(fPane, true, section, row, Point{static_cast<int16_t>(r.top + 2),
                                                               static_cast<int16_t>(r.left + 2)}));
  EXPECT_EQ(section, 7);
  EXPECT_EQ(row, 3);

  EXPECT_FALSE(HitInfoPane(fPane, true, section, row, HeaderOf(7)));
  EXPECT_FALSE(fPane->IsInfoSectionExpanded(7));
  EXPECT_EQ(GetIntSetting(kSettingInfoPaneDefaultOpen), 1);
}

TEST_F(InfoPaneTest, DraggingAHeaderToAnotherBoundaryReordersAndStoresTheOrder) {
  Start();
  // Shown in order: 1, 7, 8, 10, 11. Drag 10 into the upper half of 7's band.
  fPane->BeginSectionDrag(10);
  const Rect& h7 = fPane->Sections()[6].header;
  EXPECT_EQ(fPane->SectionDragOver(Point{static_cast<int16_t>(h7.top + 1), 100}), 2);
  EXPECT_TRUE(fPane->DropSection());
  EXPECT_EQ(fPane->Order(), (TInfoOrder{1, 10, 7, 8, 2, 9, 3, 4, 5, 6, 11}));
  ASSERT_EQ(OrderStore::writes.size(), 1u);
  EXPECT_EQ(OrderStore::writes[0], fPane->Order());
  EXPECT_LT(fPane->Sections()[9].header.top, fPane->Sections()[6].header.top) << "laid out again";

  // The boundary just under itself (upper half of 7's band): nothing.
  fPane->BeginSectionDrag(10);
  const Rect& moved7 = fPane->Sections()[6].header;
  EXPECT_EQ(fPane->SectionDragOver(Point{static_cast<int16_t>(moved7.top + 1), 100}), 0);
  EXPECT_FALSE(fPane->DropSection());
  EXPECT_EQ(OrderStore::writes.size(), 1u);
}

TEST_F(InfoPaneTest, AMarqueeOverCrossReferencesShowsTheirTextsTogether) {
  Start(1 << 6);
  const TInfoSectionBox& refs = fPane->Sections()[6];
  ASSERT_EQ(refs.rows.size(), 6u);
  ASSERT_EQ(fPane->InfoCrossRefCount(), 6);
  int16_t kind = 0;
  auto at = [](const Rect& r) { return Point{static_cast<int16_t>(r.top + 1), static_cast<int16_t>(r.left + 1)}; };
  // Rows flow along a line: the row under the mouse counts, not the first of its line.
  ASSERT_EQ(refs.rows[2].rect.top, refs.rows[0].rect.top);
  BeginCrossRefSelection(fPane, Point{static_cast<int16_t>(refs.rows[0].rect.top - 1), 30}, kind);
  EXPECT_EQ(kind, 90);
  TrackCrossRefSelection(fPane, at(refs.rows[2].rect));
  EXPECT_FALSE(refs.rows[0].selected) << "started above: the first row under the mouse starts it";
  EXPECT_FALSE(refs.rows[1].selected);
  TrackCrossRefSelection(fPane, Point{static_cast<int16_t>(refs.rows.back().rect.bottom + 3), 30});
  EXPECT_TRUE(refs.rows[2].selected);
  EXPECT_TRUE(refs.rows[5].selected);
  EndCrossRefSelection(fPane);
  ASSERT_EQ(fApp.fShownVerses.size(), 1u);
  EXPECT_EQ(fApp.fShownVerses[0].first, "M7");
  EXPECT_EQ(fApp.fShownVerses[0].second, "7:3; 7:4; 7:5; 7:6");
  EXPECT_FALSE(refs.rows[2].selected);

  // Starting and ending above drops it.
  BeginCrossRefSelection(fPane, Point{static_cast<int16_t>(refs.rows[0].rect.top - 1), 30}, kind);
  TrackCrossRefSelection(fPane, at(refs.rows[2].rect));
  TrackCrossRefSelection(fPane, Point{static_cast<int16_t>(refs.rows[0].rect.top - 1), 30});
  EndCrossRefSelection(fPane);
  EXPECT_EQ(fApp.fShownVerses.size(), 1u);

  // A press on a link row is the click's.
  BeginCrossRefSelection(fPane, at(refs.rows[1].rect), kind);
  EXPECT_EQ(kind, 0);
}

TEST_F(InfoPaneTest, TheDisplayRecordGivesTheStepCoversAndOnlyAnInstalledCrossReferenceTool) {
  struct {
    int32_t size;
    bool covers;
    const char* tool;
    int16_t step;
  } cases[] = {{3, true, "NoSuchTool", 3}, {12, false, "", 7}, {0, false, "Other", 1}};
  for (const auto& c : cases) {
    {
      TAppearanceSettingsFile file;
      TPaneDisplayRec rec;
      TDictionaryPtr dict = NewDictionaryPtr();
      WriteInfoPaneDisplay(rec, static_cast<int16_t>(c.size), c.tool, dict.get(), c.covers);
      file.SetObj(kInfoPaneDisplayKey, 0, true, std::move(dict));
    }
    fPane->fCrossRefTool = "Kept";
    fPane->LoadDisplaySettings(true);
    EXPECT_EQ(fPane->fZoomStep, c.step) << c.size;
    EXPECT_EQ(fPane->fBookCovers, c.covers) << c.size;
    EXPECT_EQ(fPane->fCrossRefTool, "") << "not installed: " << c.tool;
    FreeAllSettingsCaches();
  }
}

TEST_F(InfoPaneTest, LinkItemsStandUnderTheirSectionAndTheFewerLinkBesideTheMoreLink) {
  Start();
  // Section 1: 20 rows at a limit of 20, both links shown.
  ASSERT_TRUE(fPane->IsInfoItemShown(kInfoMoreRefsItem));
  std::unique_ptr<TControlItemInfo> more(fPane->GetItemInfo(kInfoMoreRefsItem));
  EXPECT_EQ(more->fOffsetH, 38);
  EXPECT_EQ(more->fOffsetV, fPane->Sections()[0].rows.back().rect.bottom + 5);
  std::unique_ptr<TControlItemInfo> fewer(fPane->GetItemInfo(kInfoFewerRefsItem));
  EXPECT_EQ(fewer->fPlaceItem, kInfoMoreRefsItem);
  EXPECT_EQ(fewer->fOffsetH, 14);
  EXPECT_EQ(dynamic_cast<TStaticTextItemInfo*>(fewer.get())->fTextIndex, 55);
  // With "more" hidden (limit 100), "fewer" takes its place and its text.
  fPane->SectionStates()[0].limit = 100;
  fPane->TakeInfoPaneResults(1);
  ASSERT_FALSE(fPane->IsInfoItemShown(kInfoMoreRefsItem));
  fewer.reset(fPane->GetItemInfo(kInfoFewerRefsItem));
  EXPECT_EQ(fewer->fPlaceItem, 0);
  EXPECT_EQ(fewer->fOffsetH, 38);
  EXPECT_EQ(dynamic_cast<TStaticTextItemInfo*>(fewer.get())->fTextIndex, 54);
  // The word list's popups and the own-tool button follow their section titles.
  SetText(kInfoSectionTitleList, 10, "Words");
  std::unique_ptr<TInfoPane> titled(new TInfoPane(fDoc.get()));
  titled->Sections()[9].header = Rect{100, 2, 116, 18};
  std::unique_ptr<TControlItemInfo> sort(titled->GetItemInfo(kInfoWordListSortItem));
  EXPECT_EQ(sort->fOffsetV, 102);
  EXPECT_EQ(sort->fOffsetH, 18 + titled->SectionTitleWidth(10) + 12);
  EXPECT_GT(titled->SectionTitleWidth(10), 0);
  EXPECT_EQ(sort->GetKind(), kCompactPopup16ItemKind);
}

TEST_F(InfoPaneTest, TheOwnToolListKeepsOnlyInstalledTools) {
  TSortedStringArray* saved = GetModuleNameList(kToolModuleKind);
  TSortedStringArray tools;
  tools.Add("BDAG");
  tools.Add("TSK");
  SetModuleNameList(kToolModuleKind, &tools);
  {
    TAppearanceSettingsFile file;
    TStrArray names;
    for (const char* name : {"TSK", "Removed", "BDAG"}) names.Add(name);
    file.SetStrArray(kInfoPaneMyToolsetKey, names, true);
  }
  fPane->InitInfoSections(0, 0, 0, 0, 0);
  EXPECT_EQ(fPane->fOwnTools, (std::vector<std::string>{"TSK", "BDAG"}));
  SetModuleNameList(kToolModuleKind, saved);
}

TEST_F(InfoPaneTest, WordsTakeTheirLanguagesFontAndUnicodeTextsTheChosenScriptFont) {
  std::string greek, hebrew, syriac, arabic, uncial;
  TAppearanceSettingsFile().GetUnicodeScriptFonts(greek, hebrew, syriac, arabic, uncial);
  struct {
    int16_t language;
    bool unicode;
    const std::string* unicodeFont;
  } cases[] = {{1, true, nullptr}, {3, false, nullptr}, {2, true, &greek}, {3, true, &hebrew}, {7, true, &arabic}};
  for (const auto& c : cases) {
    bool rtl = true;
    int16_t size = 0;
    std::string font;
    InfoLanguageFontFor(c.language, c.unicode, kInfoFontSpec, 14, rtl, size, font);
    if (c.language == 1) {
      EXPECT_EQ(font, kInfoFontSpec);
      EXPECT_EQ(size, 14);
      EXPECT_FALSE(rtl);
      continue;
    }
    int16_t programSize = 0;
    std::string programFont;
    bool programRtl = false;
    GetLanguageFontAndSize(c.language, 14, false, programSize, programFont, programRtl);
    EXPECT_EQ(size, programSize) << c.language;
    if (c.unicodeFont != nullptr) {
      EXPECT_EQ(font, *c.unicodeFont) << c.language;
      EXPECT_FALSE(rtl) << "Unicode text is never reversed";
    } else {
      EXPECT_EQ(font, programFont);
      EXPECT_EQ(rtl, programRtl);
    }
  }
}

}  // namespace

TEST_F(InfoPaneTest, AClosedSectionOpensByItsHeaderAndOnlyItIsRefilled) {
  gTable[9] = 2;
  Start(1);
  ASSERT_FALSE(fPane->IsInfoSectionExpanded(9));
  gJobs.clear();
  int16_t section = 5;
  int32_t row = 5;
  EXPECT_FALSE(HitInfoPane(fPane, true, section, row, HeaderOf(9)));
  EXPECT_EQ(section, 0) << "a header is no row, though it toggled";
  EXPECT_EQ(row, 0);
  EXPECT_TRUE(fPane->IsInfoSectionExpanded(9));
  EXPECT_EQ(GetIntSetting(kSettingInfoPaneDefaultOpen), 1 | 1 << 8);
  EXPECT_EQ(GetOpenSectionMask(fPane), 1 | 1 << 8);
  EXPECT_EQ(gJobs, std::vector<int16_t>{9});

  // Closing it only lays the pane out again.
  EXPECT_FALSE(HitInfoPane(fPane, true, section, row, HeaderOf(9)));
  EXPECT_FALSE(fPane->IsInfoSectionExpanded(9));
  EXPECT_EQ(GetIntSetting(kSettingInfoPaneDefaultOpen), 1);
  EXPECT_EQ(gJobs, std::vector<int16_t>{9});
}

TEST_F(InfoPaneTest, RowsOfAClosedSectionStopBeingLinksWhereTheyLastStood) {
  Start(1 << 6);
  const Rect r = fPane->Sections()[6].rows[1].rect;
  const Point on{static_cast<int16_t>(r.top + 2), static_cast<int16_t>(r.left + 2)};
  bool hit = false, inPictures = true;
  HitInfoRow(fPane, hit, inPictures, on);
  EXPECT_TRUE(hit);
  EXPECT_FALSE(inPictures);

  int16_t section = 0;
  int32_t row = 0;
  HitInfoPane(fPane, true, section, row, HeaderOf(7));
  ASSERT_FALSE(fPane->IsInfoSectionExpanded(7));
  ASSERT_EQ(fPane->Sections()[6].rows[1].rect.top, r.top) << "the closed rows keep their old place";
  HitInfoRow(fPane, hit, inPictures, on);
  EXPECT_FALSE(hit);
  EXPECT_FALSE(HitInfoPane(fPane, false, section, row, on));
}

TEST_F(InfoPaneTest, DraggingUpFromBelowSelectsEveryReferenceButHeadings) {
  Start(1 << 6);
  TInfoSectionBox& refs = fPane->Sections()[6];
  ASSERT_EQ(refs.rows.size(), 6u);
  refs.rows[3].module.clear();  // a heading
  refs.rows[3].link = false;
  int16_t kind = 0;
  const Point below{static_cast<int16_t>(refs.rows.back().rect.bottom + 4), 30};
  const Point above{static_cast<int16_t>(refs.rows.front().rect.top - 1), 30};
  BeginCrossRefSelection(fPane, below, kind);
  EXPECT_EQ(kind, kCrossRefSelectionTracking);
  TrackCrossRefSelection(fPane, above);
  int32_t first = 0, last = 0;
  GetCrossRefSelection(fPane, first, last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 6);
  for (size_t i = 0; i < refs.rows.size(); ++i) EXPECT_EQ(refs.rows[i].selected, i != 3) << i;
  EndCrossRefSelection(fPane);
  ASSERT_EQ(fApp.fShownVerses.size(), 1u);
  EXPECT_EQ(fApp.fShownVerses[0].second, "7:1; 7:2; 7:3; 7:5; 7:6");
  GetCrossRefSelection(fPane, first, last);
  EXPECT_EQ(first + last, 0);

  // Back below, where it began: nothing is left to show.
  BeginCrossRefSelection(fPane, below, kind);
  TrackCrossRefSelection(fPane, above);
  TrackCrossRefSelection(fPane, below);
  for (const TInfoRowBox& r : refs.rows) EXPECT_FALSE(r.selected);
  EndCrossRefSelection(fPane);
  EXPECT_EQ(fApp.fShownVerses.size(), 1u);
}

namespace {

// Every character is 7 units wide.
class TSevenRender : public TRender {
 public:
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) override {
    width = 7.0f * static_cast<float>(text.size());
    height = 10;
  }
};

}  // namespace

TEST_F(InfoPaneTest, TheTitleLineIsAsWideAsTheTitleAndScrollsAway) {
  Point at{45, 200};
  EXPECT_FALSE(HitTitleLine(fPane, at)) << "no title";
  TSevenRender render;
  fPane->fRender = &render;
  fPane->fSecondTitle = u"Title";  // 35 wide, centred in 0..400: 182..217
  struct {
    int16_t step;
    int32_t offset;
    int16_t v, h;
    bool hit;
  } cases[] = {
      {5, 0, 45, 200, true},  {5, 0, 45, 100, false}, {5, 0, 45, 181, false}, {5, 0, 45, 216, true},
      {5, 0, 59, 200, true},  {5, 0, 60, 200, false}, {6, 0, 74, 200, true},  {6, 0, 75, 200, false},
      {5, 25, 41, 200, false},
  };
  for (const auto& c : cases) {
    fPane->fZoomStep = c.step;
    fPane->fVertOffset = c.offset;
    EXPECT_EQ(HitTitleLine(fPane, Point{c.v, c.h}), c.hit) << c.step << " " << c.offset << " " << c.v << "," << c.h;
  }
  int16_t section = 0;
  int32_t row = 0;
  fPane->fZoomStep = 5;
  fPane->fVertOffset = 0;
  EXPECT_TRUE(HitInfoPane(fPane, true, section, row, Point{45, 200}));
  EXPECT_EQ(section, -1);
  fPane->fRender = nullptr;
}
