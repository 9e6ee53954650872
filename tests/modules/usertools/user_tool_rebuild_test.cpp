#include "modules/usertools/user_tool_rebuild.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "modules/usertools/scripture_markup.h"
#include "modules/usertools/user_tool_refs.h"
#include "modules/usertools/user_tool_test_support.h"
#include "modules/usertools/user_version.h"
#include "modules/utilities/import_build.h"
#include "foundation/text_convert.h"
#include "framework/records/hyper_pict.h"
#include "modules/usertools/edited_text.h"
#include "modules/usertools/edited_text_rebuild.h"
#include "modules/usertools/module_edit_links.h"
#include "platform/data/style_records.h"
#include "platform/files/file.h"
#include "platform/files/file_ops.h"
#include "support/recording_alert_sink.h"
#include "text/layout/text_object.h"

namespace {

constexpr int16_t kGen1v1Index = -32766;
constexpr int16_t kEx1v2Index = -32760;

class UserToolRebuildTest : public UserToolTest {
 protected:
  // Saves run without a progress window.
  void SetUp() override {
    UserToolTest::SetUp();
    SetEditSaveProgressMaker([](const std::string&) -> TProgressDlg* { return nullptr; });
  }
  void TearDown() override {
    SetEditSaveProgressMaker(nullptr);
    UserToolTest::TearDown();
  }
  std::unique_ptr<TUserVersion> OpenTool(const std::string& path) {
    bool err = false;
    std::unique_ptr<TUserVersion> tool = TUserVersion::Create(OpenReadWrite(path), err, false, 1);
    EXPECT_FALSE(err);
    return tool;
  }
  // Writes the build into the tool's file and opens the result.
  std::unique_ptr<TUserVersion> Write(std::unique_ptr<TUserVersion> tool, std::unique_ptr<TWdListArray>& fields,
                                      FieldInfoRec& info, UserToolBuildRec& build, TConcordUnits& units) {
    const std::string path = NativePath(TFileFullPath(tool->fFromFile));
    bool err = false;
    TFile* newFile = nullptr;
    WriteUserToolFile(tool.get(), *fields, build, err, newFile, info, units);
    EXPECT_FALSE(err);
    if (newFile != nullptr) DeleteTFileQuietOK(newFile);
    DisposeTFile(newFile);
    FreeUserToolBuild(info, build, units, fields);
    tool.reset();
    return OpenTool(path);
  }
  // Three articles titled First, Second, Third: "alpha" + a link to Gen 1:1
  // and a web link, "beta Ex 1:2", "alpha".
  std::unique_ptr<TUserVersion> Sample() {
    const std::string path = Path("Sample.amytool");
    WriteBytes(path, "");
    std::unique_ptr<TUserVersion> tool = OpenTool(path);
    std::unique_ptr<TWdListArray> fields;
    TConcordUnits units{};
    FieldInfoRec info;
    UserToolBuildRec build;
    bool err = false;
    PrepareUserToolBuild(tool.get(), fields, units, err, nullptr, 0, info, build);
    auto* words = new TUnicodeWordList(nullptr, tool.get(), false, err);
    words->InsertWord("alpha", 1);
    words->InsertWord("beta", 2);
    fields->GetInfo(3)->wdGroupList = words;
    TScriptureList* refs = NewUserToolScriptureList(tool.get());
    fields->GetInfo(4)->wdGroupList = refs;
    ScriptureInfoRec gen, ex;
    gen.ranges.AddRange(kGen1v1Index, kGen1v1Index);
    ex.ranges.AddRange(kEx1v2Index, kEx1v2Index);
    AddScriptureRefs(tool.get(), gen, *refs, true, 0, nullptr);
    AddScriptureRefs(tool.get(), ex, *refs, true, 0, nullptr);
    units[2] = new THelpsConcordUnit(2, kUserToolPositionsPerArticle, 3);
    units[3] = new THelpsConcordUnit(2, kUserToolPositionsPerArticle, 4);
    for (bool counting : {true, false}) {
      units[2]->AddOccurrence(1, 15001, counting);
      AddScriptureRefs(tool.get(), gen, *refs, counting, 15002, units[3]);
      units[2]->AddOccurrence(2, 30001, counting);
      AddScriptureRefs(tool.get(), ex, *refs, counting, 30002, units[3]);
      units[2]->AddOccurrence(1, 45001, counting);
      if (counting) {
        units[2]->ComputeStarts();
        units[3]->ComputeStarts();
      }
    }
    const char* titles[] = {"First", "Second", "Third"};
    const char* texts[] = {"alpha Gen 1:1", "beta Ex 1:2", "alpha"};
    for (int a = 1; a <= 3; ++a) {
      int32_t index = 0;
      info.titleList->FindWord(titles[a - 1], index);
      info.titleList->InsertWord(titles[a - 1], index);
      build.StartArticle(1);
      build.StartParagraph();
      int32_t offset = 0;
      build.AddText(texts[a - 1], offset);
      build.AddWordStart(0);
      if (a == 1) {
        ELinkTarget kind;
        bool linked = false;
        AddTargetHyperlink(build, "https://example.org", 0, 5, kind, linked);
        build.hypers.Add(6, 13, 4, 0, 1);
        build.hypers.Add(0, 1, 2000, build.AddPicture("PICTURE-ONE", "TWO"), 0);
      }
      build.EndParagraph(0);
    }
    for (int a = 1; a <= 3; ++a) {
      int32_t index = 0;
      info.titleList->FindWord(titles[a - 1], index);
      SetArticleTitleIndex(info, a, index);
    }
    return Write(std::move(tool), fields, info, build, units);
  }
  // Articles first..last of the tool rebuilt, moved by shift.
  std::unique_ptr<TUserVersion> Rebuild(std::unique_ptr<TUserVersion> tool, int32_t first, int32_t last,
                                        int32_t shift) {
    std::unique_ptr<TWdListArray> fields;
    TConcordUnits units{};
    FieldInfoRec info;
    UserToolBuildRec build;
    bool err = false;
    PrepareUserToolBuild(tool.get(), fields, units, err, nullptr, 0, info, build);
    CollectFieldWords(tool.get(), *fields, info, err, last, first);
    EXPECT_FALSE(err) << "collect";
    MakeImportConcordUnits(fields->Count(), kUserToolPositionsPerArticle, *fields, units);
    AddFieldWordsToConcord(tool.get(), true, *fields, err, shift, last, first, info, units);
    EXPECT_FALSE(err) << "count";
    for (THelpsConcordUnit* unit : units)
      if (unit != nullptr) unit->ComputeStarts();
    AddFieldWordsToConcord(tool.get(), false, *fields, err, shift, last, first, info, units);
    EXPECT_FALSE(err) << "fill";
    CopyDisplayEntries(tool.get(), build, *fields, err, last, first);
    EXPECT_FALSE(err);
    return Write(std::move(tool), fields, info, build, units);
  }
  static std::vector<int64_t> Positions(TUserVersion& tool, int32_t field, int32_t word) {
    THelpsRefList refs(&tool);
    std::vector<int64_t> out;
    THelpWdListInfo* info = tool.fFields->GetInfo(field);
    if (info == nullptr || info->wdGroupIndex == nullptr || !info->wdGroupIndex->ReadWordRefs(word, refs)) return out;
    for (int32_t n = 1; n <= refs.GetCount(); ++n) out.push_back(refs.GetRef(n, false));
    return out;
  }
  static std::string Text(TUserVersion& tool, int32_t entry) {
    TCharArray text;
    int32_t length = 0;
    bool err = false;
    tool.fDisplayList->ReadEntryText(entry - kRelativeEntryBase, text, err, length);
    return text.GetStr(0, length);
  }
  // One run of an edited text: p plain, g Greek, l link, m marker (size 1), b bold,
  // c the legacy Greek font.
  struct TRunSpec {
    std::string text;
    char kind;
  };
  static std::unique_ptr<TText> EditText(const std::vector<TRunSpec>& runs) {
    auto text = std::make_unique<TText>();
    text->fRuns.clear();
    std::map<char, int32_t> styleOf;
    std::string all;
    for (const TRunSpec& run : runs) {
      all += run.text;
      if (styleOf.count(run.kind) == 0) {
        auto style = std::make_unique<TStyleElem>();
        style->stFontName = "ZuvevEV-400/UZE";
        style->stSize = run.kind == 'm' ? 1 : 12;
        style->stFontCode = run.kind == 'g' ? 2 : 1;
        if (run.kind == 'l') {
          style->stFace = kFaceUnderline;
          style->stColor = gLinkColor;
        }
        if (run.kind == 'b') style->stFace = kFaceBold;
        if (run.kind == 'c') style->stFontName = "Corvessa";
        text->fStyles.push_back(std::move(style));
        styleOf[run.kind] = static_cast<int32_t>(text->fStyles.size());
      }
      const auto end = static_cast<int32_t>(all.size());
      if (!text->fRuns.empty() && text->fRuns.back().fStyle == styleOf[run.kind])
        text->fRuns.back().fEnd = end;
      else
        text->fRuns.push_back(TRunPair{end, styleOf[run.kind]});
    }
    text->fChars->SetStr(all);
    text->fLength = static_cast<int32_t>(all.size());
    text->fUTF8 = true;
    return text;
  }
  // Articles start at each line that begins with one of the titles.
  static void TitleLines(const TText& text, const std::vector<std::string>& titles, TEditTitleArray& array) {
    const std::string all = text.GetText();
    size_t from = 0;
    for (const std::string& title : titles) {
      size_t at = all.find(title, from);
      while (at != std::string::npos && at > 0 && all[at - 1] != '\r') at = all.find(title, at + 1);
      ASSERT_NE(at, std::string::npos) << title;
      array.InsertTitle(static_cast<int32_t>(at), 1, array.GetTitleCount() + 1);
      from = at + 1;
    }
  }
  // The link whose run starts at the text's first "what" takes target from the store.
  static void StoreLink(TText& text, TModuleEditLinkStore& links, const std::string& what, const std::string& target) {
    if (!text.fMarkedRangeStarts) text.fMarkedRangeStarts = std::make_unique<TLongIntArray>();
    text.fMarkedRangeStarts->Add(static_cast<int32_t>(text.GetText().find(what)));
    links.AddLink(target);
  }
  static void StorePicture(TText& text, TModuleEditLinkStore& links, int32_t position) {
    auto* picture = new THyperPictRec();
    picture->theCharPos = position;
    picture->thePictNum = links.AddPicture("NEWPICTURE", "NP");
    text.fHyperPicts->Add(picture);
  }
  // Saves the text in place of articles first..first+count-1 and opens the result.
  std::unique_ptr<TUserVersion> Save(std::unique_ptr<TUserVersion> tool, TText& text, const TModuleEditLinkStore& links,
                                     const TEditTitleArray* titles, int32_t first, int32_t count, bool report,
                                     bool& err) {
    const std::string path = NativePath(TFileFullPath(tool->fFromFile));
    TFile* newFile = nullptr;
    SaveEditedUserTool(tool.get(), first, count, err, newFile, links, titles,
                       titles != nullptr ? titles->GetTitleCount() : 0, report, text);
    EXPECT_EQ(err, newFile == nullptr);
    if (newFile != nullptr) DeleteTFileQuietOK(newFile);
    DisposeTFile(newFile);
    tool.reset();
    return OpenTool(path);
  }
  static std::vector<int32_t> HyperTypes(TUserVersion& tool, int32_t entry) {
    THyperArray* hypers = nullptr;
    bool err = false;
    tool.fDisplayList->ReadEntryHypers(hypers, entry - kRelativeEntryBase, err);
    std::vector<int32_t> types;
    for (int32_t n = 1; hypers != nullptr && n <= hypers->GetCount(); ++n) types.push_back(hypers->GetHyperType(n));
    delete hypers;
    return types;
  }
  static std::string Title(TUserVersion& tool, int32_t article) {
    std::string title;
    if (article < 1 || article > tool.fArticleCount) return "-";
    tool.fTitleList->GetWord(tool.fArticleTitle->Get(article), false, true, title);
    return title;
  }
};

TEST_F(UserToolRebuildTest, AToolRebuiltFromItsOwnArticlesKeepsEverything) {
  // English titles: the English words were the first stored field and must stay English.
  std::unique_ptr<TUserVersion> tool = Rebuild(Sample(), 1, 3, 0);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->fArticleCount, 3);
  ASSERT_EQ(tool->fStoredFieldCount, 2);  // English words and references
  EXPECT_EQ(tool->fFields->GetInfo(1)->wdGroupName, "English");
  EXPECT_EQ(Positions(*tool, 1, 1), (std::vector<int64_t>{15001, 45001}));
  EXPECT_EQ(Positions(*tool, 1, 2), (std::vector<int64_t>{30001}));
  EXPECT_EQ(Positions(*tool, 2, 1), (std::vector<int64_t>{15002}));
  EXPECT_EQ(Positions(*tool, 2, 2), (std::vector<int64_t>{30002}));
  EXPECT_EQ(Title(*tool, 2), "Second");
  EXPECT_EQ(Text(*tool, 1), "alpha Gen 1:1\r");
  THyperArray* hypers = nullptr;
  bool err = false;
  tool->fDisplayList->ReadEntryHypers(hypers, 1 - kRelativeEntryBase, err);
  ASSERT_NE(hypers, nullptr);
  ASSERT_GE(hypers->GetCount(), 2);
  std::string target;
  tool->fDisplayList->GetLinkTarget(hypers->GetTypeIndex(1), target);
  EXPECT_EQ(target, "https://example.org");
  // The scripture field is the second stored field now, and the link follows it.
  EXPECT_EQ(hypers->GetHyperType(2), 2);
  EXPECT_EQ(hypers->GetTypeIndex(2), 1);
  // The picture came along with both its parts.
  ASSERT_EQ(hypers->GetCount(), 3);
  EXPECT_EQ(hypers->GetHyperType(3), 2000);
  EXPECT_EQ(hypers->GetNumRange(3), 1);
  delete hypers;
  EXPECT_EQ(tool->fDisplayList->fPictureCount, 1);
  EXPECT_EQ(tool->fDisplayList->fPictureDataTotal, 11);
  EXPECT_EQ(tool->fDisplayList->fSecondPictureDataTotal, 3);
}

TEST_F(UserToolRebuildTest, ArticlesAfterADeletedOneMoveDownOneArticle) {
  std::unique_ptr<TUserVersion> tool = Rebuild(Sample(), 2, 3, -1);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->fArticleCount, 2);
  EXPECT_EQ(Positions(*tool, 1, 1), (std::vector<int64_t>{30001}));  // alpha, once in the old third article
  EXPECT_EQ(Positions(*tool, 1, 2), (std::vector<int64_t>{15001}));
  // Only Ex 1:2 is left of the references.
  ASSERT_NE(tool->fFields->GetInfo(2)->wdGroupList, nullptr);
  EXPECT_EQ(tool->fFields->GetInfo(2)->wdGroupList->GetCount(), 1);
  EXPECT_EQ(Positions(*tool, 2, 1), (std::vector<int64_t>{15002}));
  EXPECT_EQ(Title(*tool, 1), "Second");
  EXPECT_EQ(Text(*tool, 1), "beta Ex 1:2\r");
}

TEST_F(UserToolRebuildTest, AnEditedArticleRangeIsSavedAndReadsBackAroundTheUnchangedArticles) {
  std::unique_ptr<TUserVersion> tool = Sample();
  ASSERT_NE(tool, nullptr);
  // The second article becomes two: titles, Latin and Greek words, a scripture
  // link, an address link with a stored target, a picture, a bracketed link.
  const std::string logos = "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82";
  std::unique_ptr<TText> text = EditText({{"Second\rgamma ", 'p'},
                                          {"Gen 1:1", 'l'},
                                          {" ", 'p'},
                                          {logos, 'g'},
                                          {" ", 'p'},
                                          {"site", 'l'},
                                          {" ", 'p'},
                                          {"*", 'm'},
                                          {"\r\rdelta\rFourth\rbeta ", 'b'},
                                          {"[Tool,Field,Entry]", 'l'},
                                          {"\r", 'p'}});
  TModuleEditLinkStore links;
  StoreLink(*text, links, "site", "https://example.org/x");
  StorePicture(*text, links, static_cast<int32_t>(text->GetText().find('*')));
  TEditTitleArray titles;
  TitleLines(*text, {"Second", "Fourth"}, titles);
  bool err = false;
  tool = Save(std::move(tool), *text, links, &titles, 2, 1, true, err);
  ASSERT_FALSE(err);
  ASSERT_NE(tool, nullptr);

  ASSERT_EQ(tool->fArticleCount, 4);
  EXPECT_EQ(Title(*tool, 1) + "|" + Title(*tool, 2) + "|" + Title(*tool, 3) + "|" + Title(*tool, 4),
            "First|Second|Fourth|Third");
  // English titles: no title field, then title words, English, references, Greek.
  ASSERT_EQ(tool->fStoredFieldCount, 4);
  EXPECT_EQ(tool->fFields->GetInfo(1)->wdGroupName, "Title words");
  EXPECT_EQ(tool->fFields->GetInfo(4)->wdGroupName, "Greek");
  auto positionsOf = [&](int32_t field, const std::string& word) {
    int32_t index = 0;
    TProtoWordList* list = tool->fFields->GetInfo(field)->wdGroupList;
    return list->FindWord(word, index) ? Positions(*tool, field, index) : std::vector<int64_t>{-1};
  };
  // Each word numbered inside its article, title words first; the third article moved on by one.
  EXPECT_EQ(positionsOf(2, "alpha"), (std::vector<int64_t>{15001, 60001}));
  EXPECT_EQ(positionsOf(2, "beta"), (std::vector<int64_t>{45002}));
  EXPECT_EQ(positionsOf(2, "gamma"), (std::vector<int64_t>{30002}));
  EXPECT_EQ(positionsOf(2, "site"), (std::vector<int64_t>{30005}));
  EXPECT_EQ(positionsOf(2, "delta"), (std::vector<int64_t>{30006}));
  EXPECT_EQ(positionsOf(1, "Fourth"), (std::vector<int64_t>{45001}));
  EXPECT_EQ(positionsOf(4, logos), (std::vector<int64_t>{30004}));
  // Ex 1:2 stood only in the replaced article.
  EXPECT_EQ(tool->fFields->GetInfo(3)->wdGroupList->GetCount(), 1);
  EXPECT_EQ(Positions(*tool, 3, 1), (std::vector<int64_t>{15002, 30003}));

  // Paragraphs: two returns in a row stay in one paragraph.
  EXPECT_EQ(Text(*tool, 2), "Second\r");
  EXPECT_EQ(Text(*tool, 3), "gamma Gen 1:1 " + logos + " site *\r\r");
  EXPECT_EQ(Text(*tool, 4), "delta\r");
  EXPECT_EQ(Text(*tool, 6), "beta [Tool,Field,Entry]\r");
  EXPECT_EQ(Text(*tool, 7), "alpha\r");
  // The scripture field is the third stored one now; the new picture follows the copied one.
  EXPECT_EQ(HyperTypes(*tool, 3), (std::vector<int32_t>{3, 998, 2000}));
  EXPECT_EQ(HyperTypes(*tool, 6), (std::vector<int32_t>{999}));
  THyperArray* hypers = nullptr;
  tool->fDisplayList->ReadEntryHypers(hypers, 3 - kRelativeEntryBase, err);
  ASSERT_NE(hypers, nullptr);
  EXPECT_EQ(hypers->GetTypeIndex(1), 1);
  EXPECT_EQ(hypers->GetNumRange(3), 2);
  std::string target;
  tool->fDisplayList->GetLinkTarget(hypers->GetTypeIndex(2), target);
  EXPECT_EQ(target, "https://example.org/x");
  delete hypers;
  EXPECT_EQ(tool->fDisplayList->fPictureCount, 2);
  EXPECT_EQ(tool->fDisplayList->fPictureDataTotal, 11 + 10);
  EXPECT_EQ(tool->fDisplayList->fSecondPictureDataTotal, 3 + 2);
}

TEST_F(UserToolRebuildTest, AFaultyEditLeavesTheToolsFileByteForByte) {
  TRecordingAlertSink alerts;
  SetAlertSink(&alerts);
  for (int16_t code : {9, 11, 12, 13, 14, 15, 16}) fLocal.fTexts[{7011, code}] = "E" + std::to_string(code) + " %@";
  struct Case {
    const char* name;
    std::vector<TRunSpec> runs;
    std::vector<std::string> titles;
    const char* storedTarget;  // for the link "ln", when given
    const char* alert;         // the start of the message shown; "" for none
  };
  const std::string longTarget = "https://example.org/" + std::string(120, 'a');
  std::string manyWords = "One\r";
  for (int n = 0; n < 15000; ++n) manyWords += "w ";
  const Case cases[] = {
      {"text before the first title", {{"words\rTitle\rtext\r", 'p'}}, {"Title"}, nullptr, "E9"},
      {"an empty second title", {{"One\rtext\r\rtext\r", 'p'}}, {"One", "\rtext\r"}, nullptr, "E9"},
      {"open bracket", {{"One\r", 'p'}, {"[a,b,c", 'l'}, {"\r", 'p'}}, {"One"}, nullptr, "E11"},
      {"one comma", {{"One\r", 'p'}, {"[a,b]", 'l'}, {"\r", 'p'}}, {"One"}, nullptr, "E14"},
      {"blank in an address", {{"One\r", 'p'}, {"https://a b", 'l'}, {"\r", 'p'}}, {"One"}, nullptr, "E15"},
      {"stored target too long", {{"One\r", 'p'}, {"ln", 'l'}, {"\r", 'p'}}, {"One"}, longTarget.c_str(), "E13"},
      {"more words than an article can number", {{manyWords, 'p'}}, {"One"}, nullptr, "E16"},
      {"no verse table to write", {{"One\rtext\r", 'p'}}, {"One"}, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TUserVersion> tool = Sample();
    ASSERT_NE(tool, nullptr);
    const std::string path = NativePath(TFileFullPath(tool->fFromFile));
    const std::vector<uint8_t> before = ReadFileBytes(path);
    std::unique_ptr<TText> text = EditText(c.runs);
    TModuleEditLinkStore links;
    if (c.storedTarget != nullptr) StoreLink(*text, links, "ln", c.storedTarget);
    TEditTitleArray titles;
    if (std::string(c.name) == "an empty second title") {
      titles.InsertTitle(0, 1, 1);
      titles.InsertTitle(9, 1, 2);  // the empty line between the two texts
    } else {
      TitleLines(*text, c.titles, titles);
    }
    gVerseTableMissing = *c.alert == 0;
    alerts.fShown.clear();
    bool err = false;
    tool = Save(std::move(tool), *text, links, &titles, 2, 1, true, err);
    gVerseTableMissing = false;
    EXPECT_TRUE(err);
    EXPECT_EQ(ReadFileBytes(path), before);
    if (*c.alert == 0) {
      EXPECT_TRUE(alerts.fShown.empty());
    } else {
      ASSERT_EQ(alerts.fShown.size(), 1u);
      const std::u16string& shown = alerts.fShown[0].fText;
      const std::string alert = std::string(c.alert) + " ";
      EXPECT_EQ(shown.find(std::u16string(alert.begin(), alert.end())), 0u) << UStrToAnsi(shown);
      EXPECT_NE(shown.find(u"Sample"), std::u16string::npos);
    }
  }
  SetAlertSink(nullptr);
}

TEST_F(UserToolRebuildTest, DeletingAnArticleByEditingMovesTheLaterOnesDown) {
  std::unique_ptr<TText> text = EditText({{"", 'p'}});
  TModuleEditLinkStore links;
  TEditTitleArray titles;
  bool err = false;
  std::unique_ptr<TUserVersion> tool = Save(Sample(), *text, links, &titles, 2, 1, true, err);
  ASSERT_FALSE(err);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->fArticleCount, 2);
  EXPECT_EQ(Title(*tool, 2), "Third");
  EXPECT_EQ(Positions(*tool, 1, 1), (std::vector<int64_t>{15001, 30001}));
  EXPECT_EQ(Text(*tool, 2), "alpha\r");
}

TEST_F(UserToolRebuildTest, GreekTitlesGoToTheTitleFieldAndAConversionMayLeaveATitleEmpty) {
  gInstalledLang = 0;  // the library knows "Lexicon0" with Greek titles
  const std::string path = Path("Lexicon0.amytool");
  WriteBytes(path, "");
  std::unique_ptr<TUserVersion> tool = OpenTool(path);
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->fLang, 0);
  const std::string logos = "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82";
  std::unique_ptr<TText> text = EditText({{logos, 'g'}, {" word\rtext\r\rmore\r", 'p'}});
  TModuleEditLinkStore links;
  TEditTitleArray titles;
  TitleLines(*text, {logos, "\rmore"}, titles);
  titles.SetTitlePos(11 + static_cast<int32_t>(logos.size()), 2);  // the empty line: an empty title
  bool err = false;
  tool = Save(std::move(tool), *text, links, &titles, 1, 0, false, err);
  ASSERT_FALSE(err);
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->fArticleCount, 2);
  EXPECT_EQ(Title(*tool, 1), logos + " word");
  EXPECT_EQ(tool->fFields->GetInfo(1)->wdGroupName, "Greek titles");
  ASSERT_EQ(tool->fFields->GetInfo(1)->wdGroupList->GetCount(), 1);
  EXPECT_EQ(Positions(*tool, 1, 1), (std::vector<int64_t>{15001}));
  EXPECT_EQ(Positions(*tool, 2, 1), (std::vector<int64_t>{15002}));  // "word" among the title words
}

TEST_F(UserToolRebuildTest, ConvertingTextMakesParagraphsWordStartsAndStyles) {
  std::unique_ptr<TUserVersion> tool = Sample();
  ASSERT_NE(tool, nullptr);
  std::unique_ptr<TText> text = EditText({{"Title\rab, ", 'p'}, {"c", 'b'}, {"\r\r", 'p'}, {"d", 'm'}});
  TEditTitleArray titles;
  titles.InsertTitle(0, 2, 1);
  TModuleEditLinkStore links;
  StorePicture(*text, links, 13);  // the marker run "d"
  std::unique_ptr<TWdListArray> fields;
  TConcordUnits units{};
  FieldInfoRec info;
  UserToolBuildRec build;
  bool err = false;
  PrepareUserToolBuild(tool.get(), fields, units, err, &titles, 1, info, build);
  ConvertEditText(tool.get(), *text, true, err, links, false, nullptr, info, *fields, build);
  ASSERT_FALSE(err);
  EXPECT_EQ(build.text, "Title\rab, c\r\rd\r");
  EXPECT_EQ(build.articleLevel, (std::vector<int16_t>{2}));
  EXPECT_EQ(build.paraCharEnd, (std::vector<int32_t>{6, 13, 15}));
  // Word and punctuation runs each start; the paragraph's length closes its starts.
  EXPECT_EQ(build.wordStarts, (std::vector<int16_t>{0, 5, 0, 2, 4, 6, 0, 1}));
  EXPECT_EQ(build.paraWordStartEnd, (std::vector<int32_t>{2, 6, 8}));
  // Styles: each paragraph opens with its run's style; bold c; the final marker
  // run gets a plain style after it.
  std::vector<std::vector<int32_t>> styles;
  for (int32_t n = 1; n <= build.styles.GetCount(); ++n) {
    THelpStyleRec r;
    build.styles.GetRecord(n, r);
    styles.push_back({r.startChar, r.size, r.face, r.colorCode});
  }
  const std::vector<std::vector<int32_t>> want = {{0, 12, 0, 1}, {0, 12, 0, 1}, {4, 12, 1, 1}, {5, 12, 0, 1},
                                                  {0, 1, 0, 1},  {1, 12, 0, 1}};
  EXPECT_EQ(styles, want);
  EXPECT_EQ(build.paraFirstStyle, (std::vector<int32_t>{0, 1, 4}));
  ASSERT_EQ(build.hypers.GetCount(), 1);
  EXPECT_EQ(build.hypers.GetHyperType(1), 2000);
  EXPECT_EQ(build.pictureBlockOne + "|" + build.pictureBlockTwo, "NEWPICTURE|NP");
  FreeUserToolBuild(info, build, units, fields);
}

TEST_F(UserToolRebuildTest, ALegacyToolStaysLegacyAndItsTitlesBecomeUnicode) {
  const std::string path = Path("Legacy.amytool");
  WriteBytes(path, "");
  std::unique_ptr<TUserVersion> tool = OpenTool(path);
  ASSERT_NE(tool, nullptr);
  tool->fUnicodeWords = false;  // MacRoman text in the program's fonts; titles stay UTF-8
  std::unique_ptr<TText> text = EditText({{"Caf\x8E\rcaf\x8E ", 'p'}, {"lo/goj", 'c'}, {" end\r", 'p'}});
  text->fUTF8 = false;
  TModuleEditLinkStore links;
  TEditTitleArray titles;
  TitleLines(*text, {"Caf"}, titles);
  bool err = false;
  tool = Save(std::move(tool), *text, links, &titles, 1, 0, true, err);
  ASSERT_FALSE(err);
  ASSERT_NE(tool, nullptr);
  EXPECT_FALSE(tool->fUnicodeWords);
  EXPECT_EQ(Title(*tool, 1), "Caf\xC3\xA9");
  // Title words, English, Greek.
  ASSERT_EQ(tool->fStoredFieldCount, 3);
  EXPECT_EQ(tool->fFields->GetInfo(3)->wdGroupName, "Greek");
  ASSERT_EQ(tool->fFields->GetInfo(3)->wdGroupList->GetCount(), 1);  // the accent stays inside the word
  EXPECT_EQ(Positions(*tool, 3, 1), (std::vector<int64_t>{15003}));
  EXPECT_EQ(tool->fFields->GetInfo(2)->wdGroupList->GetCount(), 2);
  EXPECT_EQ(Text(*tool, 2), "caf\x8E lo/goj end\r");
}

TEST_F(UserToolRebuildTest, ASavedToolThatDoesNotOpenGetsItsOldContentsBack) {
  // What the new file holds when it is opened: the written tool, something
  // else, or nothing (which must not become a blank tool).
  for (const char* damage : {"", "not a tool", "empty"}) {
    SCOPED_TRACE(damage);
    const bool damaged = *damage != 0;
    std::unique_ptr<TUserVersion> tool = Sample();
    ASSERT_NE(tool, nullptr);
    const std::string path = NativePath(TFileFullPath(tool->fFromFile));
    const std::vector<uint8_t> before = ReadFileBytes(path);
    std::unique_ptr<TText> text = EditText({{"Replaced\rwords\r", 'p'}});
    TModuleEditLinkStore links;
    TEditTitleArray titles;
    TitleLines(*text, {"Replaced"}, titles);
    bool err = false;
    TFile* newFile = nullptr;
    SaveEditedUserTool(tool.get(), 1, 3, err, newFile, links, &titles, 1, true, *text);
    ASSERT_FALSE(err);
    ASSERT_NE(newFile, nullptr);
    const std::string oldCopy = NativePath(TFileFullPath(newFile));
    EXPECT_EQ(ReadFileBytes(oldCopy), before);  // the old contents wait beside the new tool
    tool.reset();
    if (damaged) WriteBytes(path, std::string(damage) == "empty" ? "" : damage);
    bool restored = false;
    tool = ReopenSavedUserTool(OpenReadWrite(path), newFile, restored, 1);
    EXPECT_EQ(newFile, nullptr);
    EXPECT_FALSE(std::filesystem::exists(oldCopy));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(restored, damaged);
    if (damaged) {
      EXPECT_EQ(tool->fArticleCount, 3);
      tool.reset();
      EXPECT_EQ(ReadFileBytes(path), before);
    } else {
      EXPECT_EQ(tool->fArticleCount, 1);
      EXPECT_EQ(Title(*tool, 1), "Replaced");
    }
  }
}

TEST_F(UserToolRebuildTest, ReferenceTitlesGoToTheTitleFieldAndLinkIntoIt) {
  gInstalledLang = 3;  // the library knows "Lexicon3" with references as titles
  const std::string path = Path("Lexicon3.amytool");
  WriteBytes(path, "");
  std::unique_ptr<TUserVersion> tool = OpenTool(path);
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->fLang, 3);
  std::unique_ptr<TText> text = EditText({{"Gen 1:2", 'l'}, {" note\rtext\r", 'p'}});
  TModuleEditLinkStore links;
  TEditTitleArray titles;
  TitleLines(*text, {"Gen"}, titles);
  bool err = false;
  tool = Save(std::move(tool), *text, links, &titles, 1, 0, true, err);
  ASSERT_FALSE(err);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(Title(*tool, 1), "Gen 1:2 note");
  EXPECT_EQ(tool->fFields->GetInfo(1)->wdGroupName, "References");
  ASSERT_TRUE(tool->fFields->GetInfo(1)->wdGroupIsScripture);
  EXPECT_EQ(Positions(*tool, 1, 1), (std::vector<int64_t>{15001}));
  // Without references in the text, the link points into the title field.
  EXPECT_EQ(HyperTypes(*tool, 1), (std::vector<int32_t>{1}));
}

TEST_F(UserToolRebuildTest, AParagraphLongerThanItsOffsetsCanHoldGoesOnAsTheNext) {
  std::unique_ptr<TUserVersion> tool = Sample();
  ASSERT_NE(tool, nullptr);
  std::string body;
  while (body.size() < 40000) body += "word ";
  std::unique_ptr<TText> text = EditText({{"Title\r" + body + "\r", 'p'}});
  TEditTitleArray titles;
  titles.InsertTitle(0, 1, 1);
  TModuleEditLinkStore links;
  std::unique_ptr<TWdListArray> fields;
  TConcordUnits units{};
  FieldInfoRec info;
  UserToolBuildRec build;
  bool err = false;
  PrepareUserToolBuild(tool.get(), fields, units, err, &titles, 1, info, build);
  ConvertEditText(tool.get(), *text, true, err, links, false, nullptr, info, *fields, build);
  ASSERT_FALSE(err);
  ASSERT_EQ(build.paragraphs, 3);
  int32_t start = 0;
  for (int32_t end : build.paraCharEnd) {
    EXPECT_LE(end - start, 32768);  // 16-bit offsets, the return included
    start = end;
  }
  for (int16_t offset : build.wordStarts) EXPECT_GE(offset, 0);
  EXPECT_EQ(build.text.size(), text->GetText().size() + 1);  // one return more, where it was split
  FreeUserToolBuild(info, build, units, fields);
}

}  // namespace
