// A tool search window paints or erases the hit words of its search after
// the user answers the question, reads them from the tool's own paragraphs
// (a trailing "-" stays unmarked), writes the highlight file, and clears the
// pane's waiting style whatever the answer. Its main entry takes developer
// commands only in developer mode.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../modules/tools/tool_file_writer.h"
#include "../../panes/core/pane_test_support.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "modules/tools/helps_version.h"
#include "panes/navigation/helps_pane_doc.h"
#include "platform/data/registry.h"
#include "platform/files/file.h"
#include "platform/text/text_services.h"
#include "settings/records/highlight_records.h"
#include "settings/records/highlight_settings_file.h"
#include "support/temp_path_override.h"
#include "windows/search/hit_list.h"
#include "windows/tools/helps_search_doc.h"
#include "windows/tools/helps_search_highlight.h"

using namespace panetest;

namespace {

int gHiliteBeeps = 0;

// Two articles of one paragraph each: "in the beginning word" and "the in
// word-"; word ends stored one below the ends read back.
TToolFileSpec HiliteTool() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"English", 1, {"beginning", "in", "the", "word"}, {}, {{1003}, {1001, 2002}, {1002, 2001}, {1004, 2003}}}};
  spec.articleTitle = {1, 2};
  spec.articleStart = {1, 2};
  spec.entryTexts = {"in the beginning word", "the in word-"};
  spec.entryWordEnds = {{1, 5, 15, 20}, {2, 5, 11}};
  spec.entryWordTotals = {4, 7};
  spec.entryStyles = {{{0, 0, 12, 0, 1, 0, 0}}, {{0, 0, 12, 0, 1, 0, 0}}};
  return spec;
}

class HelpsSearchHighlightTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fSavedFolder = gHighlightFilesFolder;
    gHighlightFilesFolder = UStrFromNativePath(fTemp.Path());
    fHilite = std::make_unique<TColorHilite>(u"Test.hlt");
    gColorHilite = fHilite.get();
    fSavedBeep = gErrorBeepHook;
    gHiliteBeeps = 0;
    gErrorBeepHook = [] { ++gHiliteBeeps; };
    const std::string path = fTemp.Path() + "Hilite.tool";
    ASSERT_TRUE(WriteToolFile(HiliteTool()).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    fDoc = std::make_unique<THelpsSearchDoc>(nullptr, kEntryTool, fTool.get(), true, false, false, false, 1, nullptr,
                                             nullptr);
    fDoc->fRowsWithControls = false;
    auto* pane = new THelpsPane(fDoc.get());
    fDoc->InsertSubModel(fDoc->GetPaneCount() + 1, pane);
    fDoc->InitPane(pane, 0, false, fTool.get(), 1, 1.0);
    fDoc->fCurrentPane = pane;
    fDoc->fDisplayMode = 3;
  }
  void TearDown() override {
    fDoc.reset();
    fTool.reset();
    gErrorBeepHook = fSavedBeep;
    gColorHilite = nullptr;
    fHilite.reset();
    gHighlightFilesFolder = fSavedFolder;
    SetRegistryFilePath("");
    PaneTest::TearDown();
  }
  void Search(const std::string& text) {
    fDoc->SetEntryBytes(text, false);
    fDoc->RunToolSearch(false, false, nullptr);
  }
  // The paragraphs the tool's section holds (the search itself may make the section).
  int32_t ParagraphCount() {
    int32_t index = 0;
    fHilite->FindToolInfo(fTool->GetModuleName(), false, index);
    THiliteToolInfoRec* section = index > 0 ? fHilite->GetToolInfo(index) : nullptr;
    return section != nullptr ? section->GetNumParagraphs() : 0;
  }
  std::vector<std::pair<int32_t, int32_t>> Records(int32_t paragraph) {
    std::vector<std::pair<int32_t, int32_t>> out;
    int32_t index = 0;
    fHilite->FindToolInfo(fTool->GetModuleName(), false, index);
    THiliteToolInfoRec* section = index > 0 ? fHilite->GetToolInfo(index) : nullptr;
    int32_t entry = 0;
    if (section == nullptr || !section->FindParagraph(paragraph, entry)) return out;
    int32_t first = 0, last = 0;
    section->GetHiliteRange(entry, first, last);
    for (int32_t r = first; r <= last; ++r)
      out.emplace_back(section->fToolHiliteInfo.GetStartChar(r), section->fToolHiliteInfo.GetStopChar(r));
    return out;
  }

  TTempPathOverride fTemp;
  std::u16string fSavedFolder;
  std::unique_ptr<TColorHilite> fHilite;
  TErrorBeepHook fSavedBeep = nullptr;
  std::unique_ptr<THelpsVersion> fTool;
  std::unique_ptr<THelpsSearchDoc> fDoc;
};

TEST_F(HelpsSearchHighlightTest, TheAnswerPaintsEveryHitWordAndWritesTheFile) {
  // Erasing before anything was painted makes no entry.
  Search("in");
  ASSERT_TRUE(AskToHighlightToolHits(*fDoc, 0));
  fDoc->AlertResult(kToolHighlightAlertList, kToolEraseHitsIndex, 0, nullptr, 1);
  EXPECT_EQ(ParagraphCount(), 0);

  Search("word");
  ASSERT_EQ(fDoc->fHitList->fCount, 2);
  ASSERT_TRUE(fHilite->fTheStyles && fHilite->fTheStyles->GetStyle(1) != nullptr);
  const int16_t style = static_cast<int16_t>(fHilite->fTheStyles->GetStyle(1)->absStyleNum);

  // A "no" changes nothing and the waiting style goes.
  ASSERT_TRUE(AskToHighlightToolHits(*fDoc, 1));
  EXPECT_EQ(fDoc->GetCurrentPane()->fPendingHiliteStyle, style);
  fDoc->AlertResult(kToolHighlightAlertList, kToolHighlightHitsIndex, 0, nullptr, 2);
  EXPECT_EQ(fDoc->GetCurrentPane()->fPendingHiliteStyle, 0);
  EXPECT_EQ(ParagraphCount(), 0);

  ASSERT_TRUE(AskToHighlightToolHits(*fDoc, 1));
  fDoc->AlertResult(kToolHighlightAlertList, kToolHighlightHitsIndex, 0, nullptr, 1);
  EXPECT_EQ(fDoc->GetCurrentPane()->fPendingHiliteStyle, 0);
  // " word" after "beginning", and " word" without the "-" after it.
  EXPECT_EQ(Records(1), (std::vector<std::pair<int32_t, int32_t>>{{16, 21}}));
  EXPECT_EQ(Records(2), (std::vector<std::pair<int32_t, int32_t>>{{6, 11}}));
  EXPECT_TRUE(std::filesystem::exists(fTemp.Path() + "Test.hlt"));

  Search("word");
  AskToHighlightToolHits(*fDoc, 0);
  fDoc->AlertResult(kToolHighlightAlertList, kToolEraseHitsIndex, 0, nullptr, 1);
  EXPECT_TRUE(Records(1).empty());
  EXPECT_TRUE(Records(2).empty());
}

TEST_F(HelpsSearchHighlightTest, AWindowWithoutHitsBeepsAndChangesNothing) {
  Search("nothing");
  fDoc->GetCurrentPane()->fPendingHiliteStyle = 1;
  fDoc->AlertResult(kToolHighlightAlertList, kToolHighlightHitsIndex, 0, nullptr, 1);
  EXPECT_EQ(gHiliteBeeps, 1);
  EXPECT_EQ(ParagraphCount(), 0);
  EXPECT_FALSE(AskToHighlightToolHits(*fDoc, 999));
}

TEST_F(HelpsSearchHighlightTest, DeveloperCommandsNeedDeveloperMode) {
  SetRegistryFilePath(fTemp.Path() + "registry.json");
  struct Case {
    const char* entry;
    bool devMode;
    bool command;
  };
  const Case cases[] = {
      {"[debug links errors]", false, false},  // searched like any entry
      {"  [DEBUG nothing]", true, true},       // taken, nothing runs
      {"[Debug Link]", true, true},            // no command follows: nothing runs
      {"[DEBUGlinks]", true, false},
      {"word", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    SetDevModeEnabled(c.devMode);
    fDoc->SetEntryBytes(c.entry, false);
    EXPECT_EQ(fDoc->DoDebugActionOK(), c.command);
    EXPECT_EQ(fDoc->fLinkReport, nullptr);
  }
}

}  // namespace
