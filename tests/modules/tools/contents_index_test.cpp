#include "modules/tools/contents_index.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/services/help_records.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "modules/tools/tool_refs.h"
#include "support/temp_path_override.h"

namespace {

class ContentsIndexTest : public ::testing::Test {
 protected:
  std::unique_ptr<THelpsVersion> OpenTool(const std::vector<std::string>& titles, int32_t language = 1,
                                          int32_t flags = 1 << 13) {
    TToolFileSpec spec;
    spec.language = language;
    spec.flags = flags;
    spec.fields = {{"Titles", 1, {"x"}, {}, {}}};
    spec.titles = titles;
    for (int32_t n = 1; n <= static_cast<int32_t>(titles.size()); ++n) {
      spec.articleTitle.push_back(n);
      spec.articleStart.push_back(n);
      spec.entryWordTotals.push_back(n);
    }
    spec.linkTargets = {"[Atlas, Places , Jerusalem]"};
    spec.hypers = {{{0, 4, 2, 7, 11}, {6, 9, 3, 0, 12}}, {}, {{1, 2, 5, 1, 13}}};
    const std::string path = fTemp.Path() + "Contents.tool";
    EXPECT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    auto tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    EXPECT_FALSE(err);
    return tool;
  }
  static std::vector<std::string> Entries(TToolsIndex* index) {
    std::vector<std::string> v;
    for (int32_t n = 1; n <= index->GetCount(); ++n) {
      std::string label;
      index->GetLabel(n, label);
      v.push_back(std::to_string(index->GetArticle(n)) + ":" + label);
    }
    return v;
  }
  TTempPathOverride fTemp;
};

TEST_F(ContentsIndexTest, OneEntryPerLetterAtItsFirstArticle) {
  // Titles are sorted in the title list; articles name them in this order.
  auto tool = OpenTool({"(Abba)", "Aaron", "Babel", "a.b.", "bread", "cedar"});
  ASSERT_NE(tool, nullptr);
  TToolsIndex* index = tool->EnsureContentsIndex(true);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(tool->EnsureContentsIndex(true), index);  // built once
  EXPECT_EQ(Entries(index), (std::vector<std::string>{"1:A", "3:B", "6:C"}));
}

TEST_F(ContentsIndexTest, NumberedTitlesGroupByTensOrByTheirNumber) {
  auto tool = OpenTool({"1", "12", "15", "27", "3.1 Grace", "3.2 Peace"});
  ASSERT_NE(tool, nullptr);
  TToolsIndex* index = tool->EnsureContentsIndex(true);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(Entries(index), (std::vector<std::string>{"1:1", "2:10", "4:20", "5:3"}));
}

TEST_F(ContentsIndexTest, WholeTitlesAreListedAndLongOnesShortened) {
  // Flag bit 6: the index lists whole titles.
  auto tool = OpenTool({"Short", "A title that is rather long"}, 1, (1 << 13) | (1 << 6));
  ASSERT_NE(tool, nullptr);
  TToolsIndex* index = tool->EnsureContentsIndex(true);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(Entries(index), (std::vector<std::string>{"1:Short", "2:A title that i\xC9"}));
  EXPECT_EQ(ShortIndexTitle("exactly15charsX"), "exactly15charsX");
}

TEST_F(ContentsIndexTest, HyperlinksAndLinkTargetsOfEntries) {
  auto tool = OpenTool({"Aaron", "Babel", "Cedar"});
  ASSERT_NE(tool, nullptr);
  struct Case {
    int32_t entry;
    std::vector<int32_t> starts;
  };
  const Case cases[] = {{1, {0, 6}}, {2, {}}, {3, {1}}, {4, {}}};
  THyperArray* hypers = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    bool err = false;
    tool->fDisplayList->ReadEntryHypers(hypers, c.entry - kRelativeEntryBase, err);
    EXPECT_FALSE(err);
    std::vector<int32_t> starts;
    for (int32_t n = 1; n <= hypers->GetCount(); ++n) starts.push_back(hypers->GetStartChar(n));
    EXPECT_EQ(starts, c.starts);
  }
  ASSERT_EQ(hypers->GetCount(), 0);
  bool err = false;
  tool->fDisplayList->ReadEntryHypers(hypers, 1 - kRelativeEntryBase, err);
  EXPECT_EQ(hypers->GetTypeIndex(2), 12);
  delete hypers;

  std::string name, field, rest;
  EXPECT_TRUE(GetToolLinkTarget(1, tool.get(), name, field, rest));
  EXPECT_EQ(name, "Atlas");
  EXPECT_EQ(field, "Places");
  EXPECT_EQ(rest, "Jerusalem");
  EXPECT_FALSE(GetToolLinkTarget(2, tool.get(), name, field, rest));
  EXPECT_FALSE(GetToolLinkTarget(1, nullptr, name, field, rest));
}

// The start table of the hyperlinks comes from the file: ends that run
// backwards, below 0, past the records or so far apart that their difference
// overflows are refused, and the entry gets no hyperlinks.
TEST_F(ContentsIndexTest, DamagedHyperlinkStartsAreRefused) {
  int64_t startsAt = 0;
  {
    auto tool = OpenTool({"Aaron", "Babel", "Cedar"});
    ASSERT_NE(tool, nullptr);
    startsAt = tool->fDisplayList->fHyperStartPos;
  }
  const std::string path = fTemp.Path() + "Contents.tool";
  struct Case {
    int32_t start, end;
  };
  const Case cases[] = {{0x7FFFFFF0, -0x7FFFFFF0}, {-0x7FFFFFF0, 0x7FFFFFF0}, {-1, 1}, {2, 1}, {0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
    auto tool = OpenTool({"Aaron", "Babel", "Cedar"});
    ASSERT_NE(tool, nullptr);
    {
      std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
      file.seekp(startsAt);
      for (int32_t v : {c.start, c.end}) {
        const auto u = static_cast<uint32_t>(v);
        const char bytes[4] = {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
                               static_cast<char>(u)};
        file.write(bytes, 4);
      }
    }
    THyperArray* hypers = nullptr;
    bool err = false;
    tool->fDisplayList->ReadEntryHypers(hypers, 1 - kRelativeEntryBase, err);
    EXPECT_TRUE(err);
    ASSERT_NE(hypers, nullptr);
    EXPECT_EQ(hypers->GetCount(), 0);
    delete hypers;
  }
}

}  // namespace

namespace {

// Progress that stops the build at its first showing.
int gShown = 0;
bool gCancel = false;
uint32_t gTicks = 0;
class TCountingProgress : public TToolSearchProgress {
 public:
  bool ShowOK(int32_t, int32_t) override {
    ++gShown;
    return !gCancel;
  }
};
std::unique_ptr<TToolSearchProgress> MakeProgress() { return std::make_unique<TCountingProgress>(); }
// Each look at the clock is 100 ticks later.
uint32_t SlowTicks() { return gTicks += 100; }

TEST_F(ContentsIndexTest, LongBuildsShowProgressAndMayBeCancelled) {
  std::vector<std::string> titles;
  for (int n = 1; n <= 6001; ++n) {
    char title[16];
    std::snprintf(title, sizeof title, "T%05d", n);
    titles.push_back(title);
  }
  auto tool = OpenTool(titles);
  ASSERT_NE(tool, nullptr);
  const TToolSearchProgressFactory savedFactory = gToolIndexProgressFactory;
  const TToolSearchTicks savedTicks = gToolSearchTicks;
  gToolIndexProgressFactory = MakeProgress;
  gToolSearchTicks = SlowTicks;

  gShown = 0;
  gCancel = true;
  EXPECT_EQ(tool->EnsureContentsIndex(false), nullptr);  // a cancelled build leaves none
  EXPECT_EQ(gShown, 1);

  gShown = 0;
  EXPECT_NE(tool->EnsureContentsIndex(true), nullptr);  // quiet builds show nothing
  EXPECT_EQ(gShown, 0);

  tool->fContentsIndex.reset();
  gCancel = false;
  ASSERT_NE(tool->EnsureContentsIndex(false), nullptr);
  EXPECT_EQ(gShown, 2);  // after 3000 and 6000 articles

  gToolIndexProgressFactory = savedFactory;
  gToolSearchTicks = savedTicks;
}

}  // namespace
