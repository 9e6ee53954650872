// The report of a tool's links into other modules: a small tool with good
// and bad verse, word and tool links gives a report of exactly the bad ones
// (a target with an operator only in all-errors mode), a module named by
// consecutive links is asked for once, a cancelled walk writes only the
// summary, and the report's file never leaves its folder.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "../../modules/tools/tool_file_writer.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "windows/tools/external_link_report.h"

namespace {

TToolFileSpec LinkToolSpec() {
  TToolFileSpec spec;
  spec.docName = "LEX";
  spec.language = 1;
  spec.fields = {{"Entry", 1, {"logos"}, {}, {{1001}}}};
  spec.articleTitle = {1, 2};
  spec.articleStart = {1, 3};
  spec.entryTexts = {"See Gen 1:1 and Zzz.", "No links here.", "Words: beginning, nothere, <x>.\r",
                     "Tools: logos and missing."};
  spec.entryWordEnds = {{2, 6, 10, 14, 19}, {1, 7, 13}, {5, 16, 25, 30}, {5, 11, 15, 24}};
  spec.entryWordTotals = {5, 8, 12, 16};
  spec.entryStyles = {{{0, 0, 12, 0, 1, 0, 0}}, {{0, 0, 12, 0, 1, 0, 0}}, {{0, 0, 12, 0, 1, 0, 0}},
                      {{0, 0, 12, 0, 1, 0, 0}}};
  spec.linkTargets = {"[KJVT, V, Genesis 1:1]","[KJVT, V, Zzz 9:9]",  "[KJVT, W, beginning]", "[KJVT, W, nothere]",
                      "[KJVT, W, <nothere>]", "[LEX, Entry, logos]", "[LEX, Entry, missing]"};
  spec.hypers = {{{4, 11, 999, 1, 0}, {16, 19, 999, 2, 0}},
                 {},
                 {{7, 16, 999, 3, 0}, {18, 25, 999, 4, 0}, {27, 30, -999, 5, 0}, {0, 5, 2, 1, 0}},
                 {{7, 12, 999, 6, 0}, {17, 24, 999, 7, 0}}};
  return spec;
}

class ExternalLinkReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string toolPath = fTemp.Path() + "Links.tool";
    ASSERT_TRUE(WriteToolFile(LinkToolSpec()).WriteFile(toolPath));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(toolPath), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
    const std::string textPath = fTemp.Path() + "KJVT.qvt";
    ASSERT_TRUE(WriteTextModule(MakeOneWordTextSpec("beginning")).WriteFile(textPath));
    fText = TVersion::Create(OpenModuleTestFile(textPath), err, false, 1);
    ASSERT_FALSE(err);
    ASSERT_NE(fText, nullptr);
  }

  TLinkModuleGetter Getter() {
    return [this](const std::string& name, const std::string&, const std::string&, int32_t& kind,
                  TProtoModule*& module) {
      ++fAsked[name];
      module = nullptr;
      if (name == "KJVT") {
        kind = kLinkModuleText;
        module = fText.get();
      } else if (name == "LEX") {
        kind = kLinkModuleTool;
        module = fTool.get();
      }
      return module != nullptr;
    };
  }

  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
  std::unique_ptr<TVersion> fText;
  std::map<std::string, int> fAsked;
};

TEST_F(ExternalLinkReportTest, ReportsEachBadLinkUnderItsParagraph) {
  std::string report;
  EXPECT_EQ(WriteExternalLinkReport(*fTool, false, Getter(), nullptr, {}, report), 3);
  EXPECT_EQ(report,
            "Error in article 1, paragraph 1:\r\"See Gen 1:1 and Zzz.\"\r"
            "Verse search failed: KJVT - V - Zzz 9:9\r\r\r"
            "Error in article 2, paragraph 3:\r\"Words: beginning, nothere, <x>.\"\r"
            "Word search failed: KJVT - W - nothere\r\r\r"
            "Error in article 2, paragraph 4:\r\"Tools: logos and missing.\"\r"
            "Tools search failed: LEX - Entry - missing\r\r\r"
            "\rNumber of bad links: 3");
  // Consecutive links to one module ask for it once.
  EXPECT_EQ(fAsked, (std::map<std::string, int>{{"KJVT", 1}, {"LEX", 1}}));
}

TEST_F(ExternalLinkReportTest, AllErrorsAlsoReportsOperatorTargetsAndMissingModulesAreNamed) {
  std::string report;
  EXPECT_EQ(WriteExternalLinkReport(*fTool, true, Getter(), nullptr, {}, report), 4);
  EXPECT_NE(report.find("Word search failed: KJVT - W - nothere\rWord search failed: KJVT - W - <nothere>\r\r\r"),
            std::string::npos);

  fAsked.clear();
  const TLinkModuleGetter none = [this](const std::string& name, const std::string&, const std::string&, int32_t&,
                                        TProtoModule*&) {
    ++fAsked[name];
    return false;
  };
  EXPECT_EQ(WriteExternalLinkReport(*fTool, false, none, nullptr, {}, report), 7);
  EXPECT_NE(report.find("Module Not Found: KJVT - V - Genesis 1:1\r"), std::string::npos);
  EXPECT_EQ(fAsked, (std::map<std::string, int>{{"KJVT", 1}, {"LEX", 1}}));
}

TEST_F(ExternalLinkReportTest, ACancelledWalkSkipsTheEntriesAndStillEndsWithTheSummary) {
  std::atomic<bool> cancel{true};
  std::vector<float> progress;
  std::string report;
  EXPECT_EQ(WriteExternalLinkReport(*fTool, false, Getter(), &cancel, [&](float p) { progress.push_back(p); }, report),
            0);
  EXPECT_EQ(report, "\rNumber of bad links: 0");
  EXPECT_TRUE(fAsked.empty());
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST(ExternalLinkReportFile, TheToolNameMustNameAFileInsideTheFolder) {
  struct Case {
    const char* name;
    bool ok;
  };
  const Case cases[] = {{"LEX", true},      {"Greek Lexicon (2nd)", true}, {"", false},   {"..", false},
                        {"../LEX", false},  {"a/b", false},                {"a\\b", false}, {"C:LEX", false},
                        {"LEX\r", false},   {"L\x01X", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LinkReportFileNameOK(c.name), c.ok);
  }

  TTempFolder folder;
  const std::string inner = folder.Path() + "data/";
  ASSERT_TRUE(SaveLinkReport(inner, "LEX", "a\rb"));
  std::ifstream in(inner + "LEX External Link Report", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a\rb");
  EXPECT_FALSE(SaveLinkReport(inner, "../LEX", "x"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "LEX External Link Report"));
  // Only the report is left: no temporary file.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(inner)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

}  // namespace
