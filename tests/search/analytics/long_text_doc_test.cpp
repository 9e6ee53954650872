// Analysis windows linked to a search: which list they join, what they do
// when the search runs, changes or goes, and how they close, save, accept
// languages and write their reports.

#include "search/analytics/long_text_doc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../modules/tools/tool_file_writer.h"
#include "../../panes/core/pane_test_support.h"
#include "foundation/char_array.h"
#include "framework/modules/module_icons.h"
#include "framework/services/help_records.h"
#include "platform/files/file.h"
#include "search/analytics/long_text.h"
#include "search/analytics/long_text_display_list.h"
#include "search/search_fixtures.h"
#include "search/tab/stat_info.h"
#include "modules/text/companion_modules.h"
#include "modules/text/companions/companion_files.h"
#include "modules/text/version.h"
#include "settings/records/syntax_module_headers.h"
#include "modules/tools/helps_version.h"
#include "report_test_doc.h"
#include "support/module_writer.h"
#include "support/test_tool_window_doc.h"
#include "text/user/user_text.h"

using namespace panetest;

namespace {

class LongTextDocTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    SetText(500, 16, "Statistics%@");
    SetText(500, 27, "Word Frequency%@");
    SetText(500, 85, "Concordance%@");
    SetText(7003, 1, "Bring a text window to the front.");
    SetAnalysisMemoryCheck([this](int32_t kilobytes) {
      fAsked = kilobytes;
      return fFlushesAllowed-- > 0;
    });
  }
  void TearDown() override {
    SetAnalysisMemoryCheck(nullptr);
    BuildProgressHooks() = fSavedProgress;
    PaneTest::TearDown();
  }
  std::unique_ptr<TStatInfo> NewStatInfo(TDocument* owner) {
    return std::make_unique<TStatInfo>(owner, [](uint64_t) { return false; });
  }
  std::unique_ptr<TVersion> OpenText(int16_t language, const std::string& name) {
    TVerseWords words = EnglishVerses();
    words.language = language;
    return OpenSpec(MakeWordsSpec(words), fTemp.Path(), name);
  }

  TTempPathOverride fTemp;
  int fFlushesAllowed = 1000000;
  int32_t fAsked = 0;
  TBuildProgressHooks fSavedProgress = BuildProgressHooks();
};

TEST_F(LongTextDocTest, EachKindJoinsItsListFollowsTheSearchAndLeavesOnClose) {
  struct Case {
    int16_t subKind;
    std::unique_ptr<TDocumentList> TStatInfo::*list;
    int16_t titleIndex;
    const char16_t* title;
  };
  const Case cases[] = {{kStatSubKind, &TStatInfo::fAnalysisWindows, 16, u"Statistics: Search 1"},
                        {kParseLinkSubKind, &TStatInfo::fAnalysisWindows, 16, u"Statistics: Search 1"},
                        {kWordFreqSubKind, &TStatInfo::fWordFreqWindows, 27, u"Word Frequency: Search 1"},
                        {kConcordSubKind, &TStatInfo::fConcordWindows, 85, u"Concordance: Search 1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subKind);
    TFakeSearchWindow search(1, nullptr);
    auto info = NewStatInfo(&search);
    auto doc = std::make_unique<TTestReportDoc>(c.subKind, info.get());
    EXPECT_EQ(doc->GetDocKind(), 3);
    EXPECT_EQ(doc->fSearchDoc, &search);
    EXPECT_EQ(doc->fTitleIndex, c.titleIndex);
    ASSERT_EQ((info.get()->*c.list)->Count(), 1);
    EXPECT_EQ((info.get()->*c.list)->GetDoc(1), doc.get());
    EXPECT_EQ(doc->GetLongTextObject()->fColumnCount, c.subKind == kParseLinkSubKind ? 3 : 1);

    doc->fLines = {"one", "two"};
    info->NotifyResultsChanged();
    EXPECT_EQ(doc->fBuilds, 1);
    EXPECT_TRUE(doc->fFromChange);
    EXPECT_EQ(doc->ParagraphCount(), 2);
    EXPECT_EQ(doc->GetLongTextObject()->GetLineCount(), 2);
    EXPECT_EQ(doc->GetName(), c.title);

    search.SetName(u"Search 2");
    info->NotifySettingsChanged();
    EXPECT_EQ(doc->fBuilds, 1) << "a settings change only retitles";
    EXPECT_NE(doc->GetName().find(u"Search 2"), std::u16string::npos);

    doc.reset();
    EXPECT_EQ((info.get()->*c.list)->Count(), 0);
    info->NotifyResultsChanged();
  }
}

TEST_F(LongTextDocTest, AResetWindowKeepsItsReportAndIsToldNoMore) {
  TFakeSearchWindow search(1, nullptr);
  auto info = NewStatInfo(&search);
  auto doc = std::make_unique<TTestReportDoc>(kStatSubKind, info.get());
  doc->fLines = {"kept"};
  info->NotifyResultsChanged();
  doc->ResetResults();
  EXPECT_EQ(doc->fStatInfo, nullptr);
  EXPECT_EQ(doc->fSearchDoc, nullptr);
  EXPECT_EQ(info->fAnalysisWindows->Count(), 0) << "an unlinked window must not stay listed";
  doc->fLines = {"new", "report"};
  info->NotifyResultsChanged();
  EXPECT_EQ(doc->fBuilds, 1);
  EXPECT_EQ(doc->Paragraph(1), "kept");
  // Closed after the reset, it leaves nothing behind in the search's lists.
  doc.reset();
  info->NotifyResultsChanged();
}

TEST_F(LongTextDocTest, ASearchThatGoesFirstLeavesItsWindowsUnlinked) {
  auto search = std::make_unique<TFakeSearchWindow>(1, nullptr);
  auto info = NewStatInfo(search.get());
  TTestReportDoc stats(kStatSubKind, info.get());
  TTestReportDoc frequency(kWordFreqSubKind, info.get());
  stats.fLines = {"kept"};
  info->NotifyResultsChanged();
  info.reset();
  search.reset();
  EXPECT_EQ(stats.fStatInfo, nullptr);
  EXPECT_EQ(frequency.fStatInfo, nullptr);
  EXPECT_EQ(stats.fSearchDoc, nullptr);
  EXPECT_EQ(stats.Paragraph(1), "kept");
  EXPECT_EQ(stats.GetSourceField(), 0);
}

TEST_F(LongTextDocTest, ClosingStoresTheRectangleInTheWindowsGroupSlotOnly) {
  struct Case {
    int16_t subKind;
    int slot;
  };
  for (const Case& c : {Case{kWordFreqSubKind, 1}, Case{kConcordSubKind, 2}, Case{kStatSubKind, 0}}) {
    SCOPED_TRACE(c.subKind);
    TFakeSearchWindow search(1, nullptr);
    auto info = NewStatInfo(&search);
    const Rect marker{1, 2, 3, 4};
    for (Rect& r : info->fClosedWindowRects) r = marker;
    delete new TTestReportDoc(c.subKind, info.get());
    for (int slot = 0; slot < 3; ++slot) {
      const Rect& r = info->fClosedWindowRects[slot];
      const bool untouched = r.top == 1 && r.left == 2 && r.bottom == 3 && r.right == 4;
      EXPECT_EQ(untouched, slot != c.slot) << "slot " << slot;
    }
  }
}

TEST_F(LongTextDocTest, OnlyTheOtherBiblicalLanguageIsRefused) {
  auto hebrew = OpenText(3, "hebrew.qvt");
  auto greek = OpenText(2, "greek.qvt");
  ASSERT_NE(hebrew, nullptr);
  ASSERT_NE(greek, nullptr);
  TFakeSearchWindow hebrewSearch(1, hebrew.get()), greekSearch(1, greek.get());
  auto hebrewInfo = NewStatInfo(&hebrewSearch);
  auto greekInfo = NewStatInfo(&greekSearch);
  TTestReportDoc ofHebrew(kStatSubKind, hebrewInfo.get()), ofGreek(kStatSubKind, greekInfo.get());
  TTestReportDoc unlinked(kStatSubKind, nullptr);
  EXPECT_EQ(ofHebrew.fTextLanguage, 3);
  EXPECT_EQ(unlinked.fTextLanguage, 1);
  struct Case {
    int16_t language;
    bool hebrewWindow, greekWindow;
  };
  const Case cases[] = {{0, true, true}, {1, true, true}, {2, false, true}, {3, true, false},
                        {4, true, true}, {10, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(ofHebrew.AcceptsLanguage(c.language), c.hebrewWindow);
    EXPECT_EQ(ofGreek.AcceptsLanguage(c.language), c.greekWindow);
    EXPECT_TRUE(unlinked.AcceptsLanguage(c.language));
  }
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(LongTextDocTest, SavingWritesTheRecordKindThenTheSettingsAndADifferenceNothing) {
  struct Case {
    int16_t subKind;
    std::string bytes;
    int states;
  };
  const Case cases[] = {{kStatSubKind, std::string("\0\0\0\x0e", 4), 1},
                        {kConcordSubKind, std::string("\0\0\0\x0f", 4), 1},
                        {kWordFreqSubKind, std::string("\0\0\0\x10", 4), 1},
                        {kDifferenceLinkSubKind, "", 0},
                        {kParseLinkSubKind, "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subKind);
    TTestReportDoc doc(c.subKind, nullptr);
    const std::string path = fTemp.Path() + "session.bin";
    std::ofstream(path, std::ios::binary).close();
    auto* file = new TFile();
    file->fFolderPath = UStrFromNativePath(fTemp.Path());
    file->fName = UStrFromNativePath("session.bin");
    bool error = false;
    OpenTFile(file, error);
    ASSERT_FALSE(error);
    SetTFileSwap(file, true);
    error = true;  // cleared by the save
    doc.SaveToWorkspace(file, error);
    EXPECT_FALSE(error);
    CloseTFile(file, true);
    DisposeTFile(file);
    EXPECT_EQ(ReadBytes(path), c.bytes);
    EXPECT_EQ(doc.fStatesWritten, c.states);
  }
}

TEST_F(LongTextDocTest, DefaultSaveNamesAndSourceFields) {
  struct Case {
    int16_t subKind, index;
  };
  for (const Case& c : {Case{kParseLinkSubKind, 20}, Case{kStatSubKind, 22}, Case{kWordFreqSubKind, 27},
                        Case{kConcordSubKind, 0}, Case{kDifferenceLinkSubKind, 0}}) {
    SCOPED_TRACE(c.subKind);
    TTestReportDoc doc(c.subKind, nullptr);
    int16_t list = 0, index = -1;
    std::string name = "x";
    doc.GetDefaultSaveName(list, index, name);
    EXPECT_EQ(list, 400);
    EXPECT_EQ(index, c.index);
    EXPECT_TRUE(name.empty());
  }
  TFakeSearchWindow tab(1, nullptr);
  auto info = NewStatInfo(&tab);
  TTestReportDoc ofTab(kStatSubKind, info.get());
  EXPECT_EQ(ofTab.GetSourceField(), 0);

  // A tool search: the tool window's field.
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"References", -1, {}, {{1, 1}}, {}}, {"English", 1, {"beta"}, {}, {}}, {"Greek", 2, {"gamma"}, {}, {}}};
  spec.articleTitle = {1, 2};
  spec.titles = {"one", "two"};
  spec.articleStart = {1, 2};
  spec.entryWordTotals = std::vector<int32_t>(3, 1);
  const std::string path = fTemp.Path() + "Keys.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool(THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0));
  ASSERT_FALSE(err);
  {
    TTestToolWindowDoc window(tool.get(), 3);
    ASSERT_EQ(window.GetDocKind(), 6);
    auto toolInfo = NewStatInfo(&window);
    TTestReportDoc ofTool(kStatSubKind, toolInfo.get());
    EXPECT_EQ(ofTool.GetSourceField(), 3);
  }
  SetModuleNameList(kToolModuleKind, nullptr);
}

TEST_F(LongTextDocTest, SizeStepsOutsideTheLadderTakeStepFour) {
  struct Case {
    int16_t step;
    int16_t report, greek, hebrew, arabic;
  };
  const Case cases[] = {{1, 8, 10, 16, 18},  {2, 10, 14, 18, 21}, {4, 14, 18, 24, 30}, {7, 21, 30, 42, 48},
                        {0, 14, 18, 24, 30}, {8, 14, 18, 24, 30}, {-3, 14, 18, 24, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const TReportSizes s = GetReportSizes(c.step);
    EXPECT_EQ(s.report, c.report);
    EXPECT_EQ(s.greek, c.greek);
    EXPECT_EQ(s.hebrew, c.hebrew);
    EXPECT_EQ(s.arabic, c.arabic);
  }
  EXPECT_EQ(ScriptReportSize(2, 10), 14);
  EXPECT_EQ(ScriptReportSize(2, 8), 18);
  EXPECT_EQ(ScriptReportSize(2, 7), 21);
  EXPECT_EQ(ScriptReportSize(2, 4), 10);
}

TEST_F(LongTextDocTest, AnEmptyFlushStillAddsAParagraph) {
  TTestReportDoc doc(kStatSubKind, nullptr);
  doc.fLines = {"first", "", "third"};
  doc.BuildReport(false);
  ASSERT_EQ(doc.ParagraphCount(), 3);
  EXPECT_EQ(doc.Paragraph(2), "");
  EXPECT_EQ(doc.Paragraph(3), "third");
  EXPECT_EQ(fAsked, kAnalysisFlushKilobytes);
  // The bold range of a line reaches the stored runs at the report size.
  EXPECT_EQ(doc.fDisplayList->fStyles->GetField(1, 6), 1);
  EXPECT_EQ(doc.fDisplayList->fStyles->GetField(1, 3), 14);
}

TEST_F(LongTextDocTest, ATaggedTextWithoutItsOwnGlossTakesTheProgramsWordGloss) {
  const std::string companions = fTemp.Path() + "companions";
  std::filesystem::create_directories(companions);
  const std::u16string savedFolder = gSyntaxModulesFolder;
  gSyntaxModulesFolder = UStrFromNativePath(companions);
  ASSERT_TRUE(WriteGlossFile(2, {"agaph"}, {"love"}).WriteFile(companions + "/Greek words.agloss"));
  std::unique_ptr<TVersion> text = OpenText(2, "greek.qvt");
  ASSERT_NE(text, nullptr);
  text->fGloss.reset();
  struct Case {
    bool tagged;
    int16_t searchKind;
    const char* want;
  };
  // Untagged texts have no gloss but their own; only a search window's
  // reports gloss their lemmas.
  const Case cases[] = {{false, 1, "agaph"}, {true, 1, "agaph\tlove"}, {true, 6, "agaph"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tagged) + "/" + std::to_string(c.searchKind));
    text->fTagged = c.tagged;
    TFakeSearchWindow search(c.searchKind, text.get());
    auto info = NewStatInfo(&search);
    TTestReportDoc doc(kStatSubKind, info.get());
    AnalysisFillRec fill;
    InitAnalysisFillRec(&doc, 4, "", fill, nullptr, nullptr, false, false);
    fill.Append("agaph", nullptr);
    AppendWordGloss(&doc, fill, "agaph", true);
    bool stop = false;
    FlushAnalysisFillRec(&doc, fill, false, stop);
    FreeAnalysisFillRec(fill);
    EXPECT_EQ(doc.Paragraph(1), c.want);
  }
  FreeSharedCompanions();
  gSyntaxModulesFolder = savedFolder;
}

// A text shown beside the report: where it is told to scroll.
class TBesideText : public TUserText {
 public:
  bool ScrollToLine(int32_t line) override {
    fLines.push_back(line);
    return true;
  }
  std::vector<int32_t> fLines;
};

TEST_F(LongTextDocTest, ScrollingWithTheFlagTakesASecondTextAlong) {
  TTestReportDoc doc(kStatSubKind, nullptr);
  doc.fLines.assign(40, "line");
  doc.BuildReport(false);
  TBesideText beside;
  TUserText* own = doc.fScrollText;
  doc.fScrollText = &beside;
  doc.ScrollToPosition(12, false, false, false, false);
  EXPECT_TRUE(beside.fLines.empty());
  doc.ScrollToPosition(20, true, false, false, false);
  EXPECT_EQ(beside.fLines, std::vector<int32_t>{20});
  doc.fScrollText = own;
}

TEST_F(LongTextDocTest, AZoomStepScalesEveryRunByTheRatioOfReportSizes) {
  TTestReportDoc doc(kStatSubKind, nullptr);
  doc.fLines = {"one", "two"};
  doc.BuildReport(false);
  auto sizes = [&doc] {
    std::vector<int32_t> all;
    for (int32_t n = 1; n <= doc.fDisplayList->fStyles->GetCount(); ++n)
      all.push_back(doc.fDisplayList->fStyles->GetField(n, 3));
    return all;
  };
  ASSERT_FALSE(sizes().empty());
  struct Case {
    int16_t step;
    bool smaller;
    int32_t size;
  };
  // Step 4 (14 points) up to 5 (16), up to 6 (18), down to 5 and to 4 again.
  for (const Case& c : {Case{5, false, 16}, Case{6, false, 18}, Case{5, true, 16}, Case{4, true, 14}}) {
    SCOPED_TRACE(c.step);
    RescaleReportSizes(c.step, &doc, c.smaller);
    for (int32_t size : sizes()) EXPECT_EQ(size, c.size);
  }
  EXPECT_EQ(doc.ParagraphCount(), 2);
}

TEST_F(LongTextDocTest, ARefusedMemoryCheckStopsTheBuildKeepingWhatWasWritten) {
  TTestReportDoc doc(kStatSubKind, nullptr);
  doc.fLines = {"a", "b", "c", "d"};
  fFlushesAllowed = 2;
  doc.BuildReport(false);
  EXPECT_TRUE(doc.fStopped);
  ASSERT_EQ(doc.ParagraphCount(), 2);
  EXPECT_EQ(doc.Paragraph(1), "a");
  EXPECT_EQ(doc.Paragraph(2), "b");
  EXPECT_EQ(doc.GetLongTextObject()->GetLineCount(), 2);
}

// The progress dialog of a build, on a clock the test moves.
struct FakeProgress {
  static inline uint32_t now = 0;
  static inline int opened = 0, shown = 0, closed = 0;
  static inline int32_t cancelAt = -1;
  static inline std::vector<int32_t> shownAt;
};

TEST_F(LongTextDocTest, ALongBuildShowsProgressAfterADelayAndStopsOnCancel) {
  FakeProgress::now = 1000;
  FakeProgress::opened = FakeProgress::shown = FakeProgress::closed = 0;
  FakeProgress::shownAt.clear();
  static TProgressDlg* const kDialog = reinterpret_cast<TProgressDlg*>(0x10);
  BuildProgressHooks() = TBuildProgressHooks{
      [] {
        ++FakeProgress::opened;
        return kDialog;
      },
      [](TProgressDlg*, int32_t done, int32_t) {
        ++FakeProgress::shown;
        FakeProgress::shownAt.push_back(done);
        return FakeProgress::cancelAt < 0 || done < FakeProgress::cancelAt;
      },
      [](TProgressDlg*) { ++FakeProgress::closed; },
      [] { return FakeProgress::now++; }};
  TTestReportDoc doc(kStatSubKind, nullptr);
  doc.fLines.assign(1000, "line");
  // One tick per item: the dialog opens at item 91 and then moves every 250 items.
  FakeProgress::cancelAt = -1;
  doc.BuildReport(false);
  EXPECT_EQ(FakeProgress::opened, 1);
  EXPECT_EQ(FakeProgress::shownAt, (std::vector<int32_t>{91, 250, 500, 750, 1000}));
  EXPECT_EQ(FakeProgress::closed, 1);
  EXPECT_EQ(doc.ParagraphCount(), 1000);

  FakeProgress::shownAt.clear();
  FakeProgress::cancelAt = 500;
  doc.BuildReport(false);
  EXPECT_EQ(FakeProgress::opened, 2);
  EXPECT_EQ(doc.ParagraphCount(), 500) << "Cancel keeps what was written";
  EXPECT_EQ(FakeProgress::closed, 2);

  // A quick build never opens the dialog.
  doc.fLines.assign(50, "line");
  doc.BuildReport(false);
  EXPECT_EQ(FakeProgress::opened, 2);
}

TEST_F(LongTextDocTest, WithoutAFrontTextWindowThePaneAnalysisIsRefused) {
  TDocument* found = reinterpret_cast<TDocument*>(1);
  EXPECT_FALSE(GetFrontPaneDocument(found));
  EXPECT_EQ(found, nullptr);
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fAlerts.fShown[0].fText, u"Bring a text window to the front.");
}

}  // namespace
