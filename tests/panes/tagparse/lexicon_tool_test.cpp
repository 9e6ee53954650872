// The tool-layer services of the details over modules written by the test
// writers: lexicon articles found through a "G/K" or Strong field, the best
// of several entries, the Aramaic and gloss fields, hit counts read through
// the word index, and the outline tool of marked words.

#include "details_fixture.h"

#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "panes/tagparse/lexicon_tool.h"
#include "panes/tagparse/tool_details.h"
#include "panes/tagparse/tool_services.h"
#include "panes/text/text_hit_test.h"
#include "text/layout/text_object.h"

using tagparsetest::WordDetailsTest;

namespace {

// One display entry per text; word ends and totals as the writer wants.
void SetEntries(TToolFileSpec& spec, const std::vector<std::string>& texts) {
  spec.entryTexts = texts;
  int32_t total = 0;
  for (const std::string& text : texts) {
    spec.entryWordEnds.push_back({static_cast<int16_t>(text.size())});
    spec.entryWordTotals.push_back(++total);
    spec.entryStyles.push_back({});
  }
}

// A Greek lexicon of three articles: "arche" (paragraphs 1-2), "en" (3),
// "theos" (4-5). Key 746 is article 1 by its G/K number and article 3 by
// its Strong number, so the field chosen shows in the article.
TToolFileSpec GreekLexiconSpec() {
  TToolFileSpec spec;
  spec.docName = "GreekLex";
  spec.language = 0;  // a Greek lexicon
  spec.fields = {
      {"Lemma", 2, {"arche", "en", "theos"}, {}, {{1001}, {2001}, {3001}}},
      {"G/K Number", 1, {"1722", "2316", "746"}, {}, {{2001}, {3001}, {1001}}},
      {"Strong Number", 1, {"746"}, {}, {{3001}}},
  };
  spec.articleTitle = {1, 2, 3};
  spec.titles = {"arche", "en", "theos"};
  spec.articleStart = {1, 3, 4};
  SetEntries(spec, {"arche\tbeginning\r", "more on arche\r", "en\tin\r", "theos\tgod\r", "more on theos\r"});
  return spec;
}

const std::vector<std::string> kLexiconEnglishVerses = {"in beginning god", "beginning in", "god"};

class ToolServicesTest : public WordDetailsTest {
 protected:
  void SetUp() override {
    WordDetailsTest::SetUp();
    fSavedOps = gExpandedDetailsOps;
    fSavedToolsType = gToolsTypeHook;
    SetLoadedModulesList(kLoadedTools, &fTools);
    SetModuleNameList(2, &fToolNames);
    InstallLexiconServices();
    InstallToolDetails();
  }
  void TearDown() override {
    SetModuleNameList(2, nullptr);
    SetLoadedModulesList(kLoadedTools, nullptr);
    gExpandedDetailsOps = fSavedOps;
    gToolsTypeHook = fSavedToolsType;
    WordDetailsTest::TearDown();
  }
  // A tool opened into the loaded tools and named installed.
  THelpsVersion* InstallTool(const TToolFileSpec& spec) {
    const std::string path = fTemp.Path() + spec.docName + ".tool";
    EXPECT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    EXPECT_FALSE(err);
    if (tool == nullptr) return nullptr;
    THelpsVersion* kept = tool.get();
    fTools.AddModule(tool.release());
    fToolNames.Add(spec.docName);
    return kept;
  }

  TExpandedDetailsOps fSavedOps;
  TToolsTypeHook fSavedToolsType = nullptr;
  TLoadedModulesList fTools{kLoadedTools};
  TSortedStringArray fToolNames;
};

// The lookup-tool choice answers the one lexicon, then no further tool.
bool ChooseGreekLex(TTagParseManager&, bool, bool, bool, int16_t& start, bool&, std::string& tool) {
  start = start == 0 ? 1 : -1;
  tool = "GreekLex";
  return start > 0;
}

TEST_F(ToolServicesTest, AKeyNumberFindsItsArticleInTheFieldOfItsNumbering) {
  ASSERT_NE(InstallTool(GreekLexiconSpec()), nullptr);
  gExpandedDetailsOps.chooseLookupTool = &ChooseGreekLex;
  struct Case {
    const char* text;  // "QNI…" texts number their keys G/K
    const char* article;
    int32_t start, end;
  };
  const Case cases[] = {
      {"QNIV", "arche\tbeginning\rmore on arche", 1, 2},
      {"KJVS", "theos\tgod\rmore on theos", 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fDoc = std::make_unique<tagparsetest::TRefPaneDoc>();
    TProtoPane* pane = AddPane(OpenText(tagparsetest::KeyedEnglishSpec(c.text)), kLexiconEnglishVerses);
    // "beginning", key G0746.
    ASSERT_TRUE(Hover(pane, 1, 7));
    TLexiconEntry entry;
    FindLexiconEntry(fManager, 2, fManager.fAbsVerse, false, false, true, entry);
    ASSERT_TRUE(entry.found);
    EXPECT_EQ(entry.tool, "GreekLex");
    EXPECT_EQ(entry.start, c.start - kRelativeEntryBase);
    EXPECT_EQ(entry.end, c.end - kRelativeEntryBase);

    fDetails.Clear();
    ClearDictionary(fResults);
    EXPECT_TRUE(ShowLexiconArticle(fManager, 2, fManager.fAbsVerse, true, false, false, &fDetails, fResults));
    EXPECT_NE(fDetails.Text().find(c.article), std::string::npos) << fDetails.Text();
    std::string name;
    EXPECT_TRUE(GetDictionaryStringOK(fResults, kDetailsModuleNameKey, name));
    EXPECT_EQ(name, "GreekLex");
  }
}

TEST_F(ToolServicesTest, TheLexiconAdapterReadsTheToolsFieldsAndArticles) {
  ASSERT_NE(InstallTool(GreekLexiconSpec()), nullptr);
  EXPECT_TRUE(IsInstalledLexicon("GreekLex"));
  EXPECT_FALSE(IsInstalledLexicon("Missing"));
  EXPECT_EQ(OpenLexiconTool("Missing"), nullptr);
  std::unique_ptr<TLexiconTool> lexicon = OpenLexiconTool("GreekLex");
  ASSERT_NE(lexicon, nullptr);
  EXPECT_EQ(lexicon->ToolsType(), 0);
  EXPECT_EQ(lexicon->FieldName(2), "G/K Number");
  EXPECT_EQ(lexicon->FieldLanguage(1), 2);
  std::vector<int32_t> entries;
  EXPECT_TRUE(lexicon->FindEntries(2, "2316", entries));
  EXPECT_EQ(entries, std::vector<int32_t>{3});
  EXPECT_FALSE(lexicon->FindEntries(2, "3056", entries));
  EXPECT_FALSE(lexicon->FindEntries(9, "2316", entries));
  // Articles run to the next entry, the last one to the end of the tool.
  const std::pair<int32_t, std::pair<int32_t, int32_t>> ranges[] = {{1, {1, 2}}, {2, {3, 3}}, {3, {4, 5}}};
  for (const auto& [entry, range] : ranges) {
    int32_t start = 0, end = 0;
    EXPECT_TRUE(lexicon->EntryParagraphs(entry, start, end));
    EXPECT_EQ(std::make_pair(start + kRelativeEntryBase, end + kRelativeEntryBase), range) << entry;
  }
  int32_t start = 0, end = 0;
  EXPECT_FALSE(lexicon->EntryParagraphs(0, start, end));
  EXPECT_FALSE(lexicon->EntryParagraphs(4, start, end));
  // With no pane cached there is no tool to choose, and the choice says so
  // by its start index, which ends the lookup's tries.
  int16_t choice = 0;
  bool fallback = false;
  std::string name;
  TTagParseManager idle;
  EXPECT_FALSE(ChooseDetailsLookupTool(idle, false, false, false, choice, fallback, name));
  EXPECT_EQ(choice, -1);
}

TEST_F(ToolServicesTest, TheBestEntryIsTheFirstToPassTheEarliestTest) {
  TToolFileSpec spec;
  spec.docName = "Choices";
  spec.language = 0;
  spec.fields = {{"Word", 2, {"x"}, {}, {{1001}}}};
  spec.articleTitle = {1, 2, 3, 4};
  spec.titles = {"Agape", "Logos", "Logos and more", "word"};
  spec.articleStart = {1, 2, 3, 4};
  SetEntries(spec, {"agape, love\r", "logos: a word\r", "see the word\r", "\tLogos.\r"});
  THelpsVersion* tool = InstallTool(spec);
  ASSERT_NE(tool, nullptr);
  struct Case {
    const char* name;
    std::string word, lexical;
    std::vector<int32_t> entries;
    int32_t want;
  };
  const Case cases[] = {
      {"the title equals the word, case aside", "logos", "", {3, 2}, 2},
      {"the first word of the first paragraph, tabs removed, beats a title holding it", "Logos", "", {3, 4}, 2},
      {"the title holds the word", "and", "", {1, 3}, 2},
      {"the lower-cased title equals the lexical form", "zz", "agape", {2, 1}, 2},
      {"the first word equals the lexical form", "zz", "see", {1, 3}, 2},
      {"the first paragraph starts with the lexical form", "zz", "logos: a", {1, 2}, 2},
      {"nothing fits: the first", "zz", "yy", {4, 2}, 1},
      {"no candidates", "zz", "", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChooseBestEntry(tool, c.word, c.lexical, nullptr, c.entries), c.want);
  }
  // A dictionary that is no lexicon skips the word tests.
  tool->fLang = 2;
  EXPECT_EQ(ChooseBestEntry(tool, "logos", "", nullptr, {3, 2}), 1);
}

TEST_F(ToolServicesTest, AHebrewLookupWithAnAramaicMarkMovesToTheAramaicField) {
  TToolFileSpec spec;
  spec.docName = "HebLex";
  spec.language = 1;
  spec.fields = {
      {"Hebrew", 3, {"x"}, {}, {}},
      {"Aramaic Gloss", 1, {"x"}, {}, {}},
      {"Biblical aramaic", 3, {"x"}, {}, {}},
  };
  spec.articleStart = {1};
  SetEntries(spec, {"x\r"});
  THelpsVersion* tool = InstallTool(spec);
  ASSERT_NE(tool, nullptr);
  struct Case {
    int16_t language;
    const char* text;
    int32_t want;
  };
  const Case cases[] = {{3, "dbr_0", 3}, {3, "dbr", 1}, {2, "dbr_0", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t field = 1;
    FindAramaicField(tool, c.language, field, c.text);
    EXPECT_EQ(field, c.want);
  }
  // A tool without an Aramaic field leaves the field alone.
  THelpsVersion* greek = InstallTool(GreekLexiconSpec());
  int32_t field = 2;
  FindAramaicField(greek, 3, field, "dbr_0");
  EXPECT_EQ(field, 2);
}

// ---- hit counts ----

// Nine verses; "logos" stands in verses 2, 5 and 8 (twice in 5) and, as the
// second code of a word after an end marker, in verse 7; the index names
// the verses of each word.
TTextModuleSpec CountedTextSpec() {
  TTextModuleSpec spec;
  spec.moduleName = "CNT";
  spec.textWords = {"a", "b", "logos"};
  spec.codes.clear();
  spec.verseStarts.clear();
  const std::vector<std::vector<int32_t>> verses = {{1}, {3, 1}, {2}, {1}, {3, 2, 3}, {2}, {-1, 2, 3}, {3}, {1}};
  for (const auto& verse : verses) {
    spec.verseStarts.push_back(static_cast<int32_t>(spec.codes.size()));
    spec.codes.insert(spec.codes.end(), verse.begin(), verse.end());
    spec.entries.push_back({"v", {1}, {}});
  }
  spec.wordVerses = {{1, 2, 4, 9}, {3, 5, 6, 7}, {2, 5, 7, 8}};
  return spec;
}

TEST_F(ToolServicesTest, HitsAreCountedInTheVersesTheIndexNamesOnly) {
  TVersion* text = OpenText(CountedTextSpec());
  struct Case {
    const char* word;
    bool ok;
    int32_t count, target, verses;
  };
  const Case cases[] = {
      {"logos", true, 5, 3, 4},
      {"b", true, 4, 2, 4},
      {"gamma", false, 0, 0, 0},
      {"", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    int32_t target = -1, count = -1, verses = -1;
    EXPECT_EQ(CountWordHits(c.word, kHitsInflected, text, target, count, &verses), c.ok);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(target, c.target);
    EXPECT_EQ(verses, c.verses);
  }
  // A text with no index data counts nothing, and a non-text nothing at all.
  int32_t target = 0, count = 0;
  EXPECT_TRUE(CountWordHits("in", kHitsInflected, OpenText(tagparsetest::PlainEnglishSpec()), target, count));
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(CountWordHits("logos", kHitsInflected, nullptr, target, count));
}

// ---- the outline tool ----

TToolFileSpec OutlineToolSpec() {
  TToolFileSpec spec;
  spec.docName = kOutlineToolName;
  spec.language = 2;
  spec.fields = {{"Names", 1, {"arch", "hn", "logo", "ologo"}, {}, {{1001}, {2001}, {3001}, {3001}}}};
  spec.articleStart = {1, 2, 4};
  SetEntries(spec, {"arch: the start\r", "hn: was\r", "hn again\r", "logo: the word\r"});
  return spec;
}

TEST_F(ToolServicesTest, TheOutlineToolFindsAWordAndItsParagraphs) {
  THelpsVersion* tool = InstallTool(OutlineToolSpec());
  ASSERT_NE(tool, nullptr);
  TVersion* text = OpenText(tagparsetest::TaggedGreekSpec());
  int16_t direction = -1;
  EXPECT_EQ(GetOutlineTool(text, "*", direction), tool);
  EXPECT_EQ(direction, 1);
  EXPECT_EQ(GetOutlineTool(text, "(a)", direction), tool);
  EXPECT_EQ(direction, 2);
  EXPECT_EQ(GetOutlineTool(nullptr, "*", direction), nullptr);

  const int32_t hn = FindOutlineEntry(tool, "hn", std::string());
  EXPECT_EQ(hn, 2);
  // The typed word is normalised as the list stores its words.
  EXPECT_EQ(FindOutlineEntry(tool, "o-logo", std::string()), 4);
  EXPECT_EQ(FindOutlineEntry(tool, "angel", std::string()), 0);
  EXPECT_EQ(FindOutlineEntry(tool, std::string(), "Gen 1:1"), 0);  // no Scripture field
  int32_t start = 0, end = 0;
  EXPECT_TRUE(OutlineParagraphs(tool, hn, true, start, end));
  EXPECT_EQ(std::make_pair(start + kRelativeEntryBase, end + kRelativeEntryBase), std::make_pair(2, 3));
  EXPECT_FALSE(OutlineParagraphs(tool, 0, true, start, end));
  EXPECT_FALSE(OutlineParagraphs(tool, 2, false, start, end));
}

TEST_F(ToolServicesTest, AMarkedWordShowsTheOutlineEntryOfThePluralAfterItBySingular) {
  ASSERT_NE(InstallTool(OutlineToolSpec()), nullptr);
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), {"en arch hn o-logos", "logos", "hn"});
  // "o-" raised: a mark; the display word after it, "o-logos", is not in the
  // tool but its singular ("ologo" as the list stores it) is.
  MarkRun(pane, 1, 13, 15);

  EXPECT_TRUE(Hover(pane, 1, 14));
  int32_t type = -1;
  EXPECT_TRUE(GetDictionaryLongIntOK(fResults, kDetailsTypeKey, type));
  EXPECT_EQ(type, kDetailsMarkedWord);
  std::string toolName;
  EXPECT_TRUE(GetDictionaryStringOK(fResults, kDetailsModuleNameKey, toolName));
  EXPECT_EQ(toolName, kOutlineToolName);
  EXPECT_EQ(fDetails.Text(), "logo: the word") << fDetails.Text();
}

// An outline tool keyed by Scripture: Gen 1:1 has article 1, Gen 1:2
// articles 2 and 3.
TToolFileSpec VerseOutlineSpec() {
  TToolFileSpec spec;
  spec.docName = kOutlineToolName;
  spec.language = 3;
  spec.versification = {{3, 2}, {4}};
  spec.fields = {{"Verses", -1, {}, {{1, 1}, {1, 2}}, {{1001}, {2001, 3001}}}};
  spec.articleStart = {1, 2, 3};
  SetEntries(spec, {"I. Creation\r", "A.\tlight\r", "B.\tdark\r"});
  return spec;
}

TEST_F(ToolServicesTest, AVerseFindsTheLastOutlineEntryOfItsReference) {
  THelpsVersion* tool = InstallTool(VerseOutlineSpec());
  ASSERT_NE(tool, nullptr);
  int16_t direction = -1;
  EXPECT_EQ(GetOutlineTool(OpenText(tagparsetest::TaggedGreekSpec()), "A", direction), tool);
  EXPECT_EQ(direction, 0);
  const int32_t index = FindOutlineEntry(tool, std::string(), "Genesis 1:2");
  EXPECT_EQ(index, 2);
  int32_t start = 0, end = 0;
  EXPECT_TRUE(OutlineParagraphs(tool, index, false, start, end));
  EXPECT_EQ(std::make_pair(start + kRelativeEntryBase, end + kRelativeEntryBase), std::make_pair(3, 3));
  EXPECT_EQ(FindOutlineEntry(tool, std::string(), "Exodus 1:4"), 0);
  // The lexicon view of the same tool finds the reference's entries.
  std::unique_ptr<TLexiconTool> lexicon = MakeLexiconTool(tool);
  std::vector<int32_t> entries;
  EXPECT_TRUE(lexicon->FindReference("Genesis 1:2", entries));
  EXPECT_EQ(entries, (std::vector<int32_t>{2, 3}));
  EXPECT_FALSE(lexicon->BookLevelIndex());
}

}  // namespace
