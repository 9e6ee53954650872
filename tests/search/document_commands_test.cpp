// The window-search command and the data command: which windows a search may
// take, and the verses of data-collection entries joining a search.
#include <gtest/gtest.h>

#include <atomic>
#include <map>

#include "foundation/char_array.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "platform/text/search_operators.h"
#include "search/entry_parser.h"
#include "search/parse_unit.h"
#include "search/english_text_fixture.h"
#include "search/search_fixtures.h"
#include "search/search_run.h"
#include "search/search_services.h"
#include "support/shipped_string_lists.h"

namespace {

// Entries by id: a name and its verses (1-based).
class TFakeDataCollection : public TSearchDataCollection {
 public:
  void LookUpDataNames(const std::string& text, std::vector<int32_t>& ids, bool& exact,
                       std::vector<std::string>& names) override {
    exact = false;
    for (const auto& [id, entry] : fEntries) {
      if (entry.first.compare(0, text.size(), text) != 0) continue;
      ids.push_back(id);
      names.push_back(entry.first);
      exact = exact || entry.first == text;
    }
  }
  void AddDataEntryVerses(int32_t id, const TProtoVersion* module, std::vector<int32_t>& verses) override {
    const auto it = fEntries.find(id);
    if (it != fEntries.end()) verses.insert(verses.end(), it->second.second.begin(), it->second.second.end());
  }
  int32_t DataNameRow(const std::string& name) override { return static_cast<int32_t>(name.size()) * 10; }

  std::map<int32_t, std::pair<std::string, std::vector<int32_t>>> fEntries = {
      {1, {"Creation", {1, 2, 3}}},
      {2, {"Exodus", {7, 8}}},
      {3, {"Exodus", {6}}},
      {4, {"Exodus road", {9}}},
      {5, {"Flood", {4}}},
      {6, {"Flight", {5, 99}}},  // 99 lies past the text
  };
};

TFakeDataCollection gCollection;

class DocumentCommandsTest : public EnglishTextTest {
 protected:
  void SetUp() override {
    EnglishTextTest::SetUp();
    gSearchServiceHooks.dataCollection = [] { return static_cast<TSearchDataCollection*>(&gCollection); };
  }
  void TearDown() override {
    gSearchServiceHooks.dataCollection = nullptr;
    EnglishTextTest::TearDown();
  }

  // The verses that hit, or "E<index>" of the failed search.
  std::vector<int32_t> Verses(TFakeSearchDoc& doc, const std::string& entry) {
    TSearchResult result;
    TSearchRun run;
    doc.fError.Reset(nullptr, 0, false);
    doc.fAlertIndex = 0;
    if (!RunTextSearch(&doc, fText.get(), entry, run, result)) return {-1};
    std::vector<int32_t> verses;
    for (int32_t n = 1; n <= result.fRefs->GetCount(); ++n)
      verses.push_back(static_cast<int32_t>(result.fRefs->RefAt(n) + kRefBase));
    return verses;
  }
  std::string Error(const TFakeSearchDoc& doc) const {
    const TError& e = doc.fError;
    return std::to_string(e.fIndex) + " " + std::to_string(e.fStart) + "-" + std::to_string(e.fEnd) + " " + e.fInsert;
  }
  // Parses with an entry document of the given kind; the tree or nil.
  std::unique_ptr<TParseUnit> Parse(TFakeSearchDoc& doc, const std::string& entry, TProtoVersion* module = nullptr) {
    doc.fError.Reset(nullptr, 0, false);
    TCharArray chars(entry);
    TSearchRun run;
    TGetParse parser(&doc, nullptr, module != nullptr ? module : fText.get(), &chars, 0, 0, 0, false, false, run);
    bool cancelled = false;
    if (!parser.Parse(cancelled)) return nullptr;
    return parser.TakeRoot();
  }

  // A small tool of the language whose field 2 is English (language 1).
  std::unique_ptr<THelpsVersion> OpenTool(int32_t language) {
    TToolFileSpec spec;
    spec.language = language;
    spec.fields = {{"Title", language, {"alpha", "beta"}, {}, {{1001}, {2001}}},
                   {"English", 1, {"in", "the"}, {}, {{1002}, {2002}}}};
    spec.articleTitle = {1, 2, 3};
    spec.articleStart = {1, 3, 4};
    spec.entryWordTotals = {2, 5, 6, 9, 12};
    const std::string path = fFolder.Path() + "Tool" + std::to_string(language) + ".tool";
    EXPECT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    auto tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    EXPECT_FALSE(err);
    return tool;
  }

};

TEST_F(DocumentCommandsTest, AToolSearchTakesTheSearchOfAWindowOnItsOwnTool) {
  // A text module refuses the command before any window is looked at.
  TFakeSearchDoc tab;
  tab.fVersion = fText.get();
  EXPECT_EQ(Verses(tab, "god <AND> [TOOL Search 2]"), V{-1});
  EXPECT_EQ(tab.fError.fIndex, 106);

  std::unique_ptr<THelpsVersion> greek = OpenTool(2);
  std::unique_ptr<THelpsVersion> hebrew = OpenTool(3);
  TFakeSearchDoc toolWindow;
  toolWindow.fKind = kToolSearchKind;
  TFakeSearchDoc sameTool;
  sameTool.fKind = kSearchUserToolKind;
  TFakeSearchDoc otherTool;
  otherTool.fKind = kToolSearchKind;
  otherTool.fVersion = hebrew.get();
  TFakeSearchDoc verses;
  verses.fKind = kVerseListWindowKind;
  TFakeSearchDoc parallel;
  parallel.fKind = kSearchParallelKind;
  toolWindow.fWindows = {{"Tools 2", &sameTool}, {"Tools 3", &otherTool}, {"Search 1", &tab},
                         {"Verses", &verses}, {"Tools 1", &toolWindow}};
  parallel.fWindows = toolWindow.fWindows;

  struct Case {
    THelpsVersion* tool;
    const char* entry;
    bool usesLanguage;
    const char* error;  // "" when the unit stands
  };
  const Case cases[] = {
      {greek.get(), "[TOOL Tools 2]", true, ""},
      {greek.get(), "[TOOL Tools 3]", true, "127 6-13 "},  // another tool
      {greek.get(), "[TOOL Verses]", true, "127 6-12 "},
      {greek.get(), "[TOOL Tools 9]", true, "74 6-13 "},
      {greek.get(), "[TOOL Tools 1]", true, "74 6-13 "},  // the entry's own window
      {greek.get(), "[TOOL Tools 2] beta", true, "125 14-15 "},
      // A search tab only for a Hebrew tool with a field in the tab text's language.
      {greek.get(), "[TOOL Search 1]", true, "128 6-14 "},
      {hebrew.get(), "[TOOL Search 1]", false, "129 6-14 "},
      {hebrew.get(), "[TOOL Search 1]", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    toolWindow.fVersion = sameTool.fVersion = c.tool;
    tab.fUsesModuleLanguage = c.usesLanguage;
    auto root = Parse(toolWindow, c.entry, c.tool);
    if (*c.error != 0) {
      EXPECT_EQ(root, nullptr);
      EXPECT_EQ(Error(toolWindow), c.error);
      continue;
    }
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsLeaf());
    EXPECT_EQ(root->fOtherIsTab, root->fOtherDoc == &tab);
    EXPECT_NE(root->fOtherDoc, nullptr);
  }
  parallel.fVersion = greek.get();
  EXPECT_EQ(Parse(parallel, "[TOOL Tools 2]", greek.get()), nullptr);
  EXPECT_EQ(parallel.fError.fIndex, 127);
}

TEST_F(DocumentCommandsTest, DataEntriesJoinTheSearchWithTheirVerses) {
  TFakeSearchDoc tab;
  // "god" stands in verses 1, 3, 5, 7 and 8.
  EXPECT_EQ(Verses(tab, "god <AND> [DATA Creation]"), (V{1, 3}));
  EXPECT_EQ(Verses(tab, "[DATA (Creation; Flood)]"), (V{1, 2, 3, 4}));
  // An exact name keeps only the entries of that name, both of them.
  EXPECT_EQ(Verses(tab, "[DATA Exodus]"), (V{6, 7, 8}));
  // A prefix whose entries share one name takes them all.
  EXPECT_EQ(Verses(tab, "[DATA Cre]"), (V{1, 2, 3}));
  // A verse past the text is dropped.
  EXPECT_EQ(Verses(tab, "[DATA Flight] <OR> [DATA Flood]"), (V{4, 5}));
  EXPECT_EQ(Verses(tab, "[DATA Creation] <NOT> god"), (V{2}));
}

TEST_F(DocumentCommandsTest, DataCommandRefusals) {
  TFakeSearchDoc tab;
  struct Case {
    const char* entry;
    const char* error;
    int32_t row;
  };
  const Case cases[] = {
      {"[DATA Fl]", "-186 6-8 Fl", 20},  // Flood and Flight
      {"[DATA Nothing]", "-187 6-13 Search 1", 70},
      {"god <AND> [DATA Creation", "74 16-24 ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Verses(tab, c.entry), V{-1});
    EXPECT_EQ(Error(tab), c.error);
    EXPECT_EQ(tab.fError.fValue, c.row);
  }
  // Without a data collection nothing is found.
  gSearchServiceHooks.dataCollection = nullptr;
  EXPECT_EQ(Verses(tab, "[DATA Creation]"), V{-1});
  EXPECT_EQ(tab.fError.fIndex, -187);

  tab.fOptionMode = 3;
  EXPECT_EQ(Verses(tab, "god <AND> [DATA Creation]"), V{-1});
  EXPECT_EQ(Error(tab), "103 0-0 Search 1");
  TFakeSearchDoc tool;
  tool.fKind = kToolSearchKind;
  EXPECT_EQ(Parse(tool, "[DATA Creation]"), nullptr);
  EXPECT_EQ(tool.fError.fIndex, 106);
  EXPECT_EQ(tool.fError.fInsert, CommandDisplayName(19));
}

}  // namespace
