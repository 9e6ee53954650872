// The module answers of the info pane's rows over a written text and a tool
// keyed by Scripture.

#include "panes/graphic/info_row_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../tagparse/tag_parse_fixture.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "platform/data/dictionary.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/parallel_version.h"
#include "modules/tools/tool_file_writer.h"
#include "panes/graphic/info_rows.h"
#include "support/temp_path_override.h"
#include "text/user/text_chars.h"

namespace {

// Gen 1:1 has article 1, Gen 1:2 articles 2 and 3; Gen 1:3 none.
TToolFileSpec OutlineSpec() {
  TToolFileSpec spec;
  spec.docName = "Outline";
  spec.language = 3;
  spec.versification = {{3, 2}, {4}};
  spec.fields = {{"Verses", -1, {}, {{1, 1}, {1, 2}}, {{1001}, {2001, 3001}}}};
  spec.articleStart = {1, 2, 3};
  spec.entryTexts = {"I. Creation\r", "A.\tlight\r", "B.\tdark\r"};
  int32_t total = 0;
  for (const std::string& text : spec.entryTexts) {
    spec.entryWordEnds.push_back({static_cast<int16_t>(text.size())});
    spec.entryWordTotals.push_back(++total);
    spec.entryStyles.push_back({});
  }
  return spec;
}

// One article on the chapter: a heading, then a paragraph on each verse;
// the index points at each verse's own paragraph (one word position each).
TToolFileSpec ChapterCommentarySpec() {
  TToolFileSpec spec = OutlineSpec();
  spec.docName = "Chapter";
  spec.entryTexts = {"Chapter 1\r", "v1 light\r", "v2 dark\r"};
  spec.fields = {{"Verses", -1, {}, {{1, 1}, {1, 2}}, {{1003}, {1004}}}};
  spec.articleStart = {1};
  return spec;
}

class TServicesRowsApp : public panetest::TRecordingPaneApp {
 public:
  void AmplifyToTool(TDocument*, TObj* module, TTextChars* text, TTextChars*, int16_t, int32_t, int32_t, bool,
                     const std::string& name) override {
    fSearches.push_back(name + "|" + (text != nullptr ? text->GetText() : std::string()));
  }
  void OpenSearchResult(TDocument*, TObj*, int32_t hit, int32_t, const std::string& text, TObj*, TObj*) override {
    fResults.push_back(std::to_string(hit) + "|" + text);
  }
  std::vector<std::string> fSearches;
  std::vector<std::string> fResults;
};

class InfoRowServicesTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    gApplication = &fRowsApp;
    fSaved = gInfoRowServices;
    SetLoadedModulesList(kLoadedTexts, &fTexts);
    SetLoadedModulesList(kLoadedTools, &fTools);
    SetModuleNameList(1, &fTextNames);
    SetModuleNameList(2, &fToolNames);
    InstallInfoRowServices();

    const TTextModuleSpec textSpec = tagparsetest::PlainEnglishSpec();
    const std::string textPath = fTemp.Path() + "PLN.qvt";
    ASSERT_TRUE(WriteTextModule(textSpec).WriteFile(textPath));
    bool err = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(textPath), err, false, 0);
    ASSERT_FALSE(err);
    fText = text.get();
    fTexts.AddModule(text.release());
    fTextNames.Add("PLN");

    for (const TToolFileSpec& spec : {OutlineSpec(), ChapterCommentarySpec()}) {
      const std::string toolPath = fTemp.Path() + spec.docName + ".tool";
      ASSERT_TRUE(WriteToolFile(spec).WriteFile(toolPath));
      std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(toolPath), err, false, 0);
      ASSERT_FALSE(err);
      fTools.AddModule(tool.release());
      fToolNames.Add(spec.docName);
    }

    fList = std::make_unique<TProtoRefList>(fText, false);
    for (int32_t v = 1; v <= 3; ++v) fList->AddRef(tagparsetest::kGen1 + v);
    fDoc.fRefs = fList.get();
  }
  void TearDown() override {
    fDoc.fRefs = nullptr;
    fList.reset();
    SetModuleNameList(1, nullptr);
    SetModuleNameList(2, nullptr);
    SetModuleNameList(3, nullptr);
    SetLoadedModulesList(kLoadedParallels, nullptr);
    SetLoadedModulesList(kLoadedTexts, nullptr);
    SetLoadedModulesList(kLoadedTools, nullptr);
    gInfoRowServices = fSaved;
    PaneTest::TearDown();
  }
  std::string Reference(int32_t v) {
    std::string ref;
    fText->GetVerseRefText(static_cast<int16_t>(tagparsetest::kGen1 + v), ref);
    return ref;
  }

  TTempPathOverride fTemp;
  TServicesRowsApp fRowsApp;
  TInfoRowServices fSaved;
  TLoadedModulesList fTexts{kLoadedTexts};
  TLoadedModulesList fTools{kLoadedTools};
  TLoadedModulesList fParallels{kLoadedParallels};
  TSortedStringArray fParallelNames;
  TSortedStringArray fTextNames;
  TSortedStringArray fToolNames;
  TVersion* fText = nullptr;
  std::unique_ptr<TProtoRefList> fList;
  tagparsetest::TRefPaneDoc fDoc;
};

}  // namespace

TEST_F(InfoRowServicesTest, TheWindowsVerseIsAPlainVerseOfItsList) {
  TProtoVersion* text = nullptr;
  int16_t verse = 0;
  EXPECT_TRUE(InfoDocumentVerse(&fDoc, 2, text, verse));
  EXPECT_EQ(text, fText);
  EXPECT_EQ(verse, tagparsetest::kGen1 + 2);
  for (int32_t place : {0, 4}) EXPECT_FALSE(InfoDocumentVerse(&fDoc, place, text, verse)) << place;
  fList->AddRef(int64_t{32767} * 2 + 5);  // a book entry
  EXPECT_FALSE(InfoDocumentVerse(&fDoc, 4, text, verse));
}

TEST_F(InfoRowServicesTest, AToolRowFindsTheArticleOfTheWindowsVerse) {
  const std::string gen12 = Reference(2);
  const std::string gen13 = Reference(3);
  ASSERT_FALSE(gen12.empty());
  gInfoRowServices.openToolForVerse(&fDoc, "Outline", 3, 2, true);
  gInfoRowServices.openToolForVerse(&fDoc, "Outline", 3, 3, true);
  EXPECT_EQ(fRowsApp.fSearches, (std::vector<std::string>{"Outline|=" + gen12, "Outline|" + gen13}))
      << "the exact entry where there is one, else the reference alone";

  gInfoRowServices.openToolForVerse(&fDoc, "Outline", 6, 2, false);
  gInfoRowServices.openToolForVerse(&fDoc, "Outline", 6, 3, false);
  gInfoRowServices.openToolForVerse(&fDoc, "Missing", 6, 2, false);
  EXPECT_EQ(fRowsApp.fResults, std::vector<std::string>{"2|" + gen12}) << "article 2 starts at paragraph 2";

  std::u16string details;
  ASSERT_TRUE(gInfoRowServices.moduleDetails(&fDoc, "Outline", 3, 2, false, details));
  EXPECT_TRUE(details.starts_with(u"[Outline] [" + AnsiToUStr(gen12) + u"]\r")) << UStrToAnsi(details);
  EXPECT_NE(details.find(u"light"), std::u16string::npos);
  EXPECT_EQ(details.find(u"dark"), std::u16string::npos) << "only its own article";
  EXPECT_FALSE(gInfoRowServices.moduleDetails(&fDoc, "Outline", 3, 3, false, details));
  EXPECT_TRUE(details.empty());
  EXPECT_FALSE(gInfoRowServices.moduleDetails(&fDoc, "Missing", 3, 2, false, details));

  // A topic names its paragraph in the whole-module form.
  ASSERT_TRUE(gInfoRowServices.moduleDetails(&fDoc, "Outline", 8, 3, false, details));
  EXPECT_NE(details.find(u"dark"), std::u16string::npos);
  EXPECT_FALSE(gInfoRowServices.moduleDetails(&fDoc, "Outline", 8, 4, false, details));
}

TEST_F(InfoRowServicesTest, TextRowsAndCrossReferencesReadTheirVerses) {
  std::u16string details;
  ASSERT_TRUE(gInfoRowServices.moduleDetails(&fDoc, "PLN", 5, 2, false, details));
  EXPECT_EQ(details, u"[PLN] " + AnsiToUStr(Reference(2)) + u" beginning in");

  std::vector<std::u16string> verses;
  ASSERT_TRUE(gInfoRowServices.readVerses("PLN", tagparsetest::kGen1 + 1, 3, verses));
  EXPECT_EQ(verses, (std::vector<std::u16string>{u"in beginning god", u"beginning in", u"god"}));
  ASSERT_TRUE(gInfoRowServices.readVerses("PLN", tagparsetest::kGen1 + 3, 5, verses));
  EXPECT_EQ(verses.size(), 1u) << "the text ends after its third verse";
  EXPECT_FALSE(gInfoRowServices.readVerses("Missing", tagparsetest::kGen1 + 1, 1, verses));
}

TEST_F(InfoRowServicesTest, AParallelsGroupsAreItsReferencesRangesInItsDefaultText) {
  std::vector<std::pair<std::u16string, std::vector<std::u16string>>> groups;
  EXPECT_FALSE(gInfoRowServices.parallelGroups("Harmony", "Genesis 1:1-3", groups)) << "not installed";
  // The stand-in of a parallel takes its own name as its default text.
  SetLoadedModulesList(kLoadedParallels, &fParallels);
  SetModuleNameList(3, &fParallelNames);
  fParallels.AddModule(new TParallelVersionError("PLN"));
  fParallelNames.Add("PLN");
  ASSERT_TRUE(gInfoRowServices.parallelGroups("PLN", "Genesis 1:1-2; Genesis 1:3", groups));
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].second, (std::vector<std::u16string>{u"in beginning god", u"beginning in"}));
  EXPECT_EQ(groups[1].first, AnsiToUStr(Reference(3)));
  EXPECT_EQ(groups[1].second, std::vector<std::u16string>{u"god"});
  EXPECT_FALSE(gInfoRowServices.parallelGroups("PLN", "nothing", groups));
}

TEST_F(InfoRowServicesTest, AnArticleOnAChapterShowsFromTheVersesOwnParagraph) {
  std::u16string details;
  ASSERT_TRUE(gInfoRowServices.moduleDetails(&fDoc, "Chapter", 3, 2, false, details));
  EXPECT_EQ(details.find(u"light"), std::u16string::npos) << UStrToAnsi(details);
  EXPECT_NE(details.find(u"dark"), std::u16string::npos);
  ASSERT_TRUE(gInfoRowServices.moduleDetails(&fDoc, "Chapter", 3, 2, true, details));
  EXPECT_NE(details.find(u"Chapter 1"), std::u16string::npos) << "expanded: the whole article";

  gInfoRowServices.openToolForVerse(&fDoc, "Chapter", 6, 1, false);
  EXPECT_EQ(fRowsApp.fResults, std::vector<std::string>{"2|" + Reference(1)}) << "verse 1's paragraph";
}

TEST_F(InfoRowServicesTest, TheTopicToolIsTheFirstInstalledTopicalTool) {
  SetText(11000, 1, "module.name Str");
  SetText(11000, 23, "module.types Arr");
  SetText(11010, 17, "Topical");
  TObjectArray infos;
  auto add = [&infos](const std::string& name, const std::string& type) {
    auto* dict = new TDictionary();
    SetDictionaryString(dict, u"module.name Str", name);
    TStrArray types;
    types.Add(type);
    SetDictionaryStrArray(dict, u"module.types Arr", &types);
    infos.Add(dict);
  };
  add("Chapter", "Commentary");
  add("Missing", "Topical");  // not installed
  add("Outline", "Topical");
  TObjectArray* saved = gModuleInfoList;
  gModuleInfoList = &infos;
  EXPECT_EQ(gInfoRowServices.topicTool(&fDoc), "Outline");
  gModuleInfoList = saved;
  for (int32_t n = 1; n <= infos.Count(); ++n) delete infos.Get(n);
}
