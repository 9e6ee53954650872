// The info pane's job over written modules: a text of the Bible and one of
// another corpus, reference tools, a cross-reference tool, topic data through
// the loader hook and an application double. Jobs run on the pane's own
// worker; the test waits (with a bound) for each hand-over.

#include "panes/graphic/info_job.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/jobs/thread_jobs.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_match.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/parallel_version.h"
#include "modules/tools/tool_file_writer.h"
#include "panes/graphic/graphic_services.h"
#include "panes/graphic/info_fake_app.h"
#include "panes/graphic/info_lists.h"
#include "panes/graphic/info_pane.h"
#include "panes/graphic/info_rows.h"
#include "panes/graphic/info_worker.h"
#include "panes/graphic/info_worker_pane.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

// ---- modules the job opens by name ----

struct TFixtureModule {
  int16_t kind = 1;
  std::string path;
  int16_t corpus = 0;
};
std::map<std::string, TFixtureModule> gModules;

// The writers store one corpus for every text; the fixtures say which.
void SetCorpus(TProtoVersion& module, int16_t corpus) {
  module.fCorpus = corpus;
  if (module.fVsMatch) module.fVsMatch->fModule.corpus = corpus;
}
std::atomic<int> gOpens{0};

TProtoModule* OpenFixtureModule(int16_t kind, const std::string& name) {
  auto it = gModules.find(name);
  if (it == gModules.end() || it->second.kind != kind) return nullptr;
  ++gOpens;
  bool err = false;
  if (kind == 1) {
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(it->second.path), err, false, 0);
    if (err || text == nullptr) return nullptr;
    SetCorpus(*text, it->second.corpus);
    return text.release();
  }
  std::unique_ptr<TProtoVersion> tool;
  if (kind == 3)
    tool = TParallelVersion::Create(OpenModuleTestFile(it->second.path), err, false, 0);
  else
    tool = THelpsVersion::Create(OpenModuleTestFile(it->second.path), err, false, 0);
  if (err || tool == nullptr) return nullptr;
  SetCorpus(*tool, it->second.corpus);
  // The writers store no verse match for tools and parallels: their two
  // books are numbered as the standard canon does.
  if (!tool->fVsMatch && tool->fVsTable) {
    TModuleWriter w;
    WriteVsMatchNew(w, {{1}, {2}});
    const std::string path = it->second.path + ".match";
    if (!w.WriteFile(path)) return nullptr;
    TFile* file = OpenModuleTestFile(path);
    tool->fMatchFacts.corpus = it->second.corpus;
    tool->fVsMatch.reset(TVsMatch::Create(file, &tool->fMatchFacts, 2, err));
    DisposeTFile(file);
    if (err) return nullptr;
    tool->fVsMatch->fVsTable = tool->fVsTable.get();
  }
  return tool.release();
}

// ---- the pane's document with its verse list ----

class TInfoDoc : public panetest::TTestPaneDoc {
 public:
  void MakePane(int32_t kind, TProtoPane*& pane) override { pane = new TInfoPane(this); }
  TObj* GetRefList() override { return fList.get(); }
  std::unique_ptr<TRefList> fList;
};

// ---- topic data ----

bool gTopicsDamaged = false;
std::atomic<int> gTopicLoads{0};
bool LoadTopics(TInfoTopicData& data) {
  ++gTopicLoads;
  if (gTopicsDamaged) return false;
  data.verseIndex["1"] = "7,3,x,99,5";  // Gen 1:1; "x" and 99 stand for nothing
  data.topics[3] = {"Creation", "Doctrine", "The world made"};
  data.topics[5] = {"Eden", "Places", "A garden"};
  data.topics[7] = {"Light", "Other", "Day one"};
  return true;
}

// Type words of list 11010 by entry.
const std::map<int16_t, const char*> kTypeWords = {{8, "Commentary"}, {10, "Reference"}, {11, "Chain"},
                                                   {14, "Lists"},     {23, "StudyBible"}, {28, "Text"}};

class InfoJobTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    gApplication = &fInfoApp;
    fSavedStarter = gInfoJobStarter;
    fSavedCanceller = gInfoJobCanceller;
    InstallInfoPaneWorker();
    InstallInfoJob();
    SetInfoModuleSource(&OpenFixtureModule);
    SetInfoTopicLoader(&LoadTopics);
    gTopicsDamaged = false;
    gTopicLoads = 0;
    gModules.clear();
    // Keys of the module information and the type words.
    SetText(11000, 1, "name");
    SetText(11000, 23, "types");
    for (const auto& [entry, word] : kTypeWords) SetText(11010, entry, word);
    SetText(660, 2, "Commentaries");
    SetText(412, 1, "Commentaries");
    SetText(400, 209, "Other works");
    SetText(400, 80, "not found");
    SetText(430, 1, "Events");
    SetText(430, 2, "Doctrine");
    SetText(430, 7, "Places");
    SetText(1900, 10, "Places on the map");
    SetText(1900, 11, "On the timeline");
    gModuleInfoList = &fInfo;
    for (int32_t kind = 1; kind <= 3; ++kind) {
      SetModuleNameList(kind, &fNames[kind]);
      SetLibraryFolderList(kind, &fFolders[kind]);
      SetVersionInfoList(kind, &fTypes[kind]);
    }
  }
  void TearDown() override {
    fDoc.reset();
    for (int32_t kind = 1; kind <= 3; ++kind) {
      SetModuleNameList(kind, nullptr);
      SetLibraryFolderList(kind, nullptr);
      SetVersionInfoList(kind, nullptr);
      fFolders[kind].FreeAll();
      fTypes[kind].FreeAll();
    }
    gModuleInfoList = nullptr;
    fInfo.FreeAll();
    fText.reset();
    SetInfoModuleSource(nullptr);
    SetInfoTopicLoader(nullptr);
    SetInfoJobProcedure(nullptr);
    gInfoJobStarter = fSavedStarter;
    gInfoJobCanceller = fSavedCanceller;
    PaneTest::TearDown();
  }

  // A library entry with its identity record and, for modules, its types.
  void Install(int32_t kind, const std::string& name, int16_t corpus, int16_t language,
               const std::vector<std::string>& types = {}, bool folder = false) {
    fNames[kind].Add(name);
    auto* rec = new TFolderRec();
    rec->name = std::u16string(name.begin(), name.end());
    rec->isFolder = folder;
    fFolders[kind].Add(rec);
    fTypes[kind].Add(new TVersionTypeRec(corpus, language, 0, 0, 0));
    if (folder || types.empty()) return;
    auto* info = new TDictionary();
    SetDictionaryString(info, u"name", name);
    TStrArray words;
    for (const std::string& t : types) words.Add(t);
    SetDictionaryStrArray(info, u"types", &words);
    fInfo.Add(info);
  }

  std::string WriteText(const std::string& name, int16_t corpus, TTextModuleSpec spec = {}) {
    spec.moduleName = name;
    const std::string path = fTemp.Path() + name + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    gModules[name] = {1, path, corpus};
    return path;
  }
  void WriteTool(const std::string& name, TToolFileSpec spec, int16_t corpus = 0) {
    spec.docName = name;
    const std::string path = fTemp.Path() + name + ".tool";
    EXPECT_TRUE(WriteToolFile(spec).WriteFile(path));
    gModules[name] = {2, path, corpus};
  }

  // The pane over a document whose list holds the given verses (indexes of
  // the text), standing at place index.
  void MakePane(const std::string& textName, const std::vector<int32_t>& verses, int32_t index = 1) {
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(gModules[textName].path), err, false, 0);
    ASSERT_FALSE(err);
    SetCorpus(*fText, gModules[textName].corpus);
    fDoc = std::make_unique<TInfoDoc>();
    fDoc->SetViewSize(600, 816);
    fDoc->fList = std::make_unique<TRefList>(fText.get());
    for (int32_t v : verses) fDoc->fList->AddRef(v);
    fPane = static_cast<TInfoPane*>(fDoc->Add(kInfoPane));
    fPane->InitInfoSections(1, 1, 0, 0, 0xFFFF);
    fPane->fCurrentIndex = index;
  }

  // Starts a job and waits (at most 20 s) until the pane has taken it.
  bool Refresh(int16_t section = 0) {
    UpdateAllInfo(fPane, section);
    TInfoPaneWorker* worker = InfoPaneWorkerOf(fPane);
    if (worker == nullptr) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!worker->CheckProgress()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
    return true;
  }

  std::vector<std::u16string> Texts(int16_t section) {
    std::vector<std::u16string> texts;
    for (TInfoDataRec* row : InfoSectionRows(fPane, section)) texts.push_back(row->GetText());
    return texts;
  }
  std::vector<std::string> Modules(int16_t section) {
    std::vector<std::string> names;
    for (TInfoDataRec* row : InfoSectionRows(fPane, section)) names.push_back(row->GetModuleName());
    return names;
  }
  std::vector<int16_t> FilledSections() {
    std::vector<int16_t> filled;
    for (int16_t s = 1; s <= kInfoSectionCount; ++s)
      if (!InfoSectionRows(fPane, s).empty()) filled.push_back(s);
    return filled;
  }

  TTempPathOverride fTemp;
  infotest::TInfoFakeApp fInfoApp;
  TSortedStringArray fNames[4];
  TFolderArray fFolders[4];
  TVInfoArray fTypes[4];
  TObjectArray fInfo;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TInfoDoc> fDoc;
  TInfoPane* fPane = nullptr;
  TInfoJobStarter fSavedStarter = nullptr;
  TInfoJobCanceller fSavedCanceller = nullptr;
};

// A tool of one article (display entry 1) indexed at the given verses of
// Genesis through its first field.
TToolFileSpec VerseTool(const std::vector<std::pair<int32_t, int32_t>>& verses) {
  TToolFileSpec spec;
  spec.language = 1;
  spec.versification = {{3, 2}, {4}};
  std::vector<std::vector<int32_t>> positions(verses.size(), std::vector<int32_t>{1001});
  spec.fields = {{"Verses", -1, {}, verses, positions}};
  spec.articleTitle = {0};
  spec.articleStart = {1};
  spec.entryWordTotals = {1};
  return spec;
}

// A cross-reference tool whose entry at Genesis 1:1 links to the given
// records of its second field.
TToolFileSpec CrossRefTool(const std::vector<std::array<int32_t, 5>>& links) {
  TToolFileSpec spec = VerseTool({{1, 1}});
  spec.fields.push_back({"Refs", -1, {}, {{1, 2}, {1, 3}, {1, 4}, {2, 1}}, {}});
  spec.hypers = {links};
  return spec;
}

TEST_F(InfoJobTest, SectionsOfABibleTextAppearAtTheHandOverWithTheLogLines) {
  TurnOnOptionalDebugInfo();
  WriteText("KJVT", 0);
  Install(1, "KJVT", 0, 1, {"Text"});
  WriteTool("COMM", VerseTool({{1, 1}}));
  Install(2, "COMM", 0, 3, {"Commentary"});
  WriteTool("REF", VerseTool({{1, 1}, {1, 2}}));
  Install(2, "REF", 0, 3, {"Reference"});
  MakePane("KJVT", {-32766, -32765});
  ASSERT_TRUE(Refresh());
  EXPECT_EQ(Modules(1), std::vector<std::string>{"REF"});
  EXPECT_EQ(Modules(4), std::vector<std::string>{"COMM"});
  EXPECT_EQ(Modules(5), std::vector<std::string>{"KJVT"});
  EXPECT_TRUE(fPane->Sections()[0].visible);
  EXPECT_FALSE(fPane->Sections()[1].visible);
  EXPECT_TRUE(fPane->Sections()[10].visible);  // the own tools always show
  EXPECT_EQ(fPane->SectionTitle(1), u"Commentaries");
  EXPECT_FALSE(fPane->fTitleLabel.empty());
  EXPECT_TRUE(fPane->UsesModule("REF"));

  std::ifstream in(GetDebugLogPath());
  const std::string log((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(log.find("UpdateAllInfo initIndex=   0"), std::string::npos);
  EXPECT_NE(log.find("UpdateAllInfoData isOK=TRUE"), std::string::npos);
}

TEST_F(InfoJobTest, ATextOfAnotherCorpusFillsOnlyItsSections) {
  TTextModuleSpec words;
  words.wordVerses = {{1}, {1, 2}, {2}};
  WriteText("KJVT", 0, words);
  Install(1, "KJVT", 0, 1, {"Text"});
  WriteText("MISH", 2, words);
  Install(1, "MISH", 2, 1, {"Text"});
  WriteText("MISH2", 2, words);
  Install(1, "MISH2", 2, 1, {"Text"});
  // Every tool of language 3 and the corpus counts for section 1, typed or not.
  WriteTool("RAB", VerseTool({{1, 1}}), 2);
  Install(2, "RAB", 2, 3);
  // Tools that fill sections 2, 4, 7 and 8 of a Bible text.
  WriteTool("REF", VerseTool({{1, 1}}));
  Install(2, "REF", 0, 3, {"Reference", "StudyBible"});
  WriteTool("COMM", VerseTool({{1, 1}}));
  Install(2, "COMM", 0, 3, {"Commentary"});
  WriteTool("TSK", CrossRefTool({{0, 1, 2, 0, 1}}));
  Install(2, "TSK", 0, 3);
  MakePane("MISH", {-32766});
  ASSERT_TRUE(Refresh());
  EXPECT_EQ(FilledSections(), (std::vector<int16_t>{1, 5, 10}));
  EXPECT_EQ(Modules(1), std::vector<std::string>{"RAB"});
  EXPECT_EQ(Modules(5), (std::vector<std::string>{"MISH", "MISH2"}));
  EXPECT_TRUE(fPane->Sections()[10].visible);
  EXPECT_EQ(fPane->SectionTitle(1), u"Other works");
  EXPECT_EQ(gTopicLoads.load(), 0);  // the Bible's sections are not even looked at
  EXPECT_EQ(fInfoApp.fAsked.load(), 0);
  EXPECT_FALSE(fPane->UsesModule("TSK"));
}

TEST_F(InfoJobTest, ToolListsTakeEveryToolWithAnEntryAtTheVerse) {
  WriteText("KJVT", 0);
  Install(1, "KJVT", 0, 1, {"Text"});
  WriteTool("LISTS", VerseTool({{1, 1}}));
  Install(2, "LISTS", 0, 1, {"Lists"});
  WriteTool("OWN", VerseTool({{1, 1}}));
  Install(2, "OWN", 0, 1);
  WriteTool("ELSEWHERE", VerseTool({{2, 1}}));
  Install(2, "ELSEWHERE", 0, 1, {"Lists"});
  MakePane("KJVT", {-32766});
  fPane->fOwnTools = {"own", "LISTS"};  // any case
  ASSERT_TRUE(Refresh());
  EXPECT_EQ(Modules(3), std::vector<std::string>{"LISTS"});
  EXPECT_EQ(Modules(11), (std::vector<std::string>{"LISTS", "OWN"}));
  EXPECT_TRUE(fPane->UsesModule("ELSEWHERE"));  // read for section 3
}

TEST_F(InfoJobTest, AToolShowsInTheFirstSectionThatTakesIt) {
  SetText(660, 9, "Study Bibles");
  WriteText("KJVT", 0);
  Install(1, "KJVT", 0, 1, {"Text"});
  // TWIN is typed for sections 1 and 4: the list of section 1 is built first.
  WriteTool("TWIN", VerseTool({{1, 1}}));
  Install(2, "TWIN", 0, 3, {"Reference", "Commentary"});
  WriteTool("COMM", VerseTool({{1, 1}}));
  Install(2, "COMM", 0, 3, {"Commentary"});
  WriteTool("SB", VerseTool({{2, 1}}));
  Install(2, "SB", 0, 3, {"StudyBible"});
  // DUP is typed for section 1 and also stands in section 2's folder.
  Install(2, "Study Bibles", 0, 0, {}, true);
  WriteTool("DUP", VerseTool({{1, 1}}));
  Install(2, "DUP", 0, 3, {"Reference"});
  MakePane("KJVT", {-32766});
  ASSERT_TRUE(Refresh());
  EXPECT_EQ(Modules(1), (std::vector<std::string>{"TWIN", "DUP"}));
  EXPECT_TRUE(Modules(2).empty());
  EXPECT_EQ(Modules(4), std::vector<std::string>{"COMM"});
}

TEST_F(InfoJobTest, TheFirstSectionStopsAtItsRowLimit) {
  WriteText("KJVT", 0);
  Install(1, "KJVT", 0, 1, {"Text"});
  for (const char* name : {"R1", "R2", "R3", "R4"}) {
    WriteTool(name, VerseTool({{1, 1}}));
    Install(2, name, 0, 3, {"Reference"});
  }
  MakePane("KJVT", {-32766});
  fPane->SectionStates()[0].limit = 3;
  ASSERT_TRUE(Refresh());
  EXPECT_EQ(Modules(1), (std::vector<std::string>{"R1", "R2", "R3"}));
}

TEST_F(InfoJobTest, CrossReferencesJoinWithinAChapterAndAcrossChapters) {
  WriteText("KJVT", 0);
  Install(1, "KJVT", 0, 1, {"Text"});
  // start, stop, field, range, record
  WriteTool("TSK", CrossRefTool({{0, 1, 2, 0, 1}, {2, 3, 2, 0, 2}, {4, 5, 2, 0, 3}, {6, 7, 2, 1, 1}}));
  Install(2, "TSK", 0, 3);
  MakePane("KJVT", {-32766});
  ASSERT_TRUE(Refresh());
  EXPECT_EQ(Texts(7), (std::vector<std::u16string>{u"Gen 1:2,", u"3;", u"2:1;", u"1:2-3"}));
  std::vector<std::string> refs;
  for (TInfoDataRec* row : InfoSectionRows(fPane, 7)) refs.push_back(static_cast<TCrossRefRec*>(row)->fRefText);
  EXPECT_EQ(refs, (std::vector<std::string>{"Gen 1:2", "Gen 1:3", "Gen 2:1", "Gen 1:2-3"}));
  EXPECT_TRUE(fPane->UsesModule("TSK"));

  SetBoolSetting(kSettingUseEuropeanVerseNotation, true, true);
  ASSERT_TRUE(Refresh(7));
  SetBoolSetting(kSettingUseEuropeanVerseNotation, false, true);
  EXPECT_EQ(Texts(7), (std::vector<std::u16string>{u"Gen 1,2.", u"3;", u"2,1;", u"1,2-3"}));
}

TEST_F(InfoJobTest, TheBoldTitleOfALinkGroupHeadsItOnce) {
  WriteText("KJVT", 0);
  Install(1, "KJVT", 0, 1, {"Text"});
  // "Light a b": a bold group title, then two links of the group.
  TToolFileSpec spec = CrossRefTool({{6, 7, 2, 0, 1}, {8, 9, 2, 0, 2}});
  spec.entryTexts = {"Light a b"};
  spec.entryWordEnds = {{5, 7, 9}};
  spec.entryStyles = {{{0, 0, 12, 0, 0, 1, 0}, {6, 0, 12, 0, 0, 0, 0}}};
  WriteTool(kInfoBoldTitleCrossRefTool, spec);
  Install(2, kInfoBoldTitleCrossRefTool, 0, 3, {"Chain"});
  MakePane("KJVT", {-32766});
  ASSERT_TRUE(Refresh());
  EXPECT_EQ(Texts(7), (std::vector<std::u16string>{u"Light ", u"Gen 1:2,", u"3"}));
}

TEST_F(InfoJobTest, RefreshingOneSectionLeavesTheOthersAsTheyWere) {
  WriteText("KJVT", 0);
  Install(1, "KJVT", 0, 1, {"Text"});
  WriteTool("COMM", VerseTool({{1, 1}}));
  Install(2, "COMM", 0, 3, {"Commentary"});
  WriteTool("TSK", CrossRefTool({{0, 1, 2, 0, 1}}));
  Install(2, "TSK", 0, 3);
  MakePane("KJVT", {-32766, -32765});
  ASSERT_TRUE(Refresh());
  EXPECT_EQ(Modules(4), std::vector<std::string>{"COMM"});
  EXPECT_EQ(Texts(7).size(), 1u);
  fPane->fVertOffset = 30;
  fPane->fCurrentIndex = 2;  // COMM and TSK have nothing at Genesis 1:2
  ASSERT_TRUE(Refresh(7));
  EXPECT_EQ(Modules(4), std::vector<std::string>{"COMM"});
  EXPECT_TRUE(Texts(7).empty());
  EXPECT_EQ(fPane->fVertOffset, 30);
}

TEST_F(InfoJobTest, WordsAreListedOnceAndThoseFoundNowhereSortLast) {
  TTextModuleSpec spec;
  spec.codes = {3, 1, 3, 2, 1, 2, 3};  // the first verse: in beginning in god
  spec.verseStarts = {0, 4, 6};
  spec.wordVerses = {{1, 2}, {2, 3}, {}};
  WriteText("KJVT", 0, spec);
  Install(1, "KJVT", 0, 1, {"Text"});
  MakePane("KJVT", {-32766});
  struct Case {
    int16_t sort;
    std::vector<std::string> words;
  };
  const Case cases[] = {{1, {"beginning", "god", "in"}},
                        {2, {"beginning", "god", "in"}},
                        {3, {"beginning", "god", "in"}},
                        {4, {"in", "beginning", "god"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sort);
    fPane->fWordListSort = c.sort;
    ASSERT_TRUE(Refresh(kInfoWordListSection));
    std::vector<std::string> words;
    for (TInfoDataRec* row : InfoSectionRows(fPane, kInfoWordListSection)) words.push_back(static_cast<TWordListRec*>(row)->fWord);
    EXPECT_EQ(words, c.words);
  }
  fPane->fWordListSort = 1;
  ASSERT_TRUE(Refresh(kInfoWordListSection));
  std::vector<TInfoDataRec*> rows = InfoSectionRows(fPane, kInfoWordListSection);
  ASSERT_EQ(rows.size(), 3u);
  auto* first = static_cast<TWordListRec*>(rows[0]);
  auto* nowhere = static_cast<TWordListRec*>(rows[2]);
  EXPECT_NEAR(first->fScore, (1.0 + std::exp(-0.05)) * 1.0015 - 0.003, 1e-9);
  EXPECT_EQ(first->fVerseCount, 2);
  EXPECT_EQ(nowhere->fScore, -99999.0);
  EXPECT_EQ(nowhere->fNote, u"not found");
  EXPECT_EQ(nowhere->fVerseCount, 0);
}

TEST_F(InfoJobTest, LexicalModeListsKeysWithTheirDictionaryWords) {
  TTextModuleSpec spec;
  spec.wordVerses = {{1, 2}, {1, 2}, {1, 3}};
  spec.keys = {"G3056", "H1254"};
  spec.greekKeyWords = {"agape"};
  spec.hebrewKeyWords = {"bara"};
  spec.lexicalForms = {"G3056", "G9999", "H1254"};
  spec.lexicalCodes = {1, 3, 2, 1, 3, 1};  // the first verse: G3056 H1254 G9999
  spec.lexicalWordVerses = {{1, 2, 3}, {1}, {1, 2}};
  WriteText("KJVT", 0, spec);
  Install(1, "KJVT", 0, 1, {"Text"});
  MakePane("KJVT", {-32766});
  fPane->fWordListSort = 3;
  struct Case {
    int16_t type;
    std::vector<std::string> words, lemmas;
  };
  // A form the key index lacks stays as it is, with no dictionary word.
  const Case cases[] = {{2, {"G3056", "G9999", "H1254"}, {"agape", "", "bara"}},
                        {1, {"beginning", "god", "in"}, {"", "", ""}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    fPane->fWordListType = c.type;
    ASSERT_TRUE(Refresh(kInfoWordListSection));
    std::vector<std::string> words, lemmas;
    for (TInfoDataRec* row : InfoSectionRows(fPane, kInfoWordListSection)) {
      words.push_back(static_cast<TWordListRec*>(row)->fWord);
      lemmas.push_back(static_cast<TWordListRec*>(row)->fLemma);
    }
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(lemmas, c.lemmas);
  }
}

TEST_F(InfoJobTest, TopicsComeGroupedWithPlacesAndTimelineItems) {
  WriteText("KJVT", 0);
  Install(1, "KJVT", 0, 1, {"Text"});
  fInfoApp.fAtlas = {"Eden; A garden"};
  fInfoApp.fTimeline = {};
  fInfoApp.fAnswerTimeline = true;
  fInfoApp.fTimelineItems = {"Creation week", "Eden"};
  MakePane("KJVT", {-32766});
  ASSERT_TRUE(Refresh());
  EXPECT_EQ(Texts(8), (std::vector<std::u16string>{u"Light", u"Doctrine", u"Creation", u"Places", u"Eden",
                                                   u"Places on the map", u"Eden", u"On the timeline",
                                                   u"Creation week", u"Eden"}));
  ASSERT_TRUE(Refresh(8));
  EXPECT_EQ(gTopicLoads.load(), 1);  // read once
}

TEST_F(InfoJobTest, DamagedTopicDataLeavesOnlyTheTimelineItems) {
  gTopicsDamaged = true;
  WriteText("KJVT", 0);
  Install(1, "KJVT", 0, 1, {"Text"});
  MakePane("KJVT", {-32766});
  ASSERT_TRUE(Refresh());
  EXPECT_TRUE(Texts(8).empty());
  fInfoApp.fAnswerTimeline = true;
  fInfoApp.fTimelineItems = {"Creation week"};
  ASSERT_TRUE(Refresh(8));
  EXPECT_EQ(Texts(8), (std::vector<std::u16string>{u"On the timeline", u"Creation week"}));
  EXPECT_EQ(gTopicLoads.load(), 1);
}

TEST_F(InfoJobTest, WithoutAVerseNothingIsFilledAndTheLabelIsCleared) {
  WriteText("KJVT", 0);
  Install(1, "KJVT", 0, 1, {"Text"});
  MakePane("KJVT", {}, 1);
  fPane->fTitleLabel = u"old";
  ASSERT_TRUE(Refresh());
  EXPECT_TRUE(FilledSections().empty());
  EXPECT_TRUE(fPane->fTitleLabel.empty());
}

TEST_F(InfoJobTest, TheJobReadsItsOwnCopyOfTheDocumentsVerse) {
  WriteText("KJVT", 0);
  Install(1, "KJVT", 0, 1, {"Text"});
  WriteTool("TSK", CrossRefTool({{0, 1, 2, 0, 1}}));
  Install(2, "TSK", 0, 3);
  MakePane("KJVT", {-32766});
  UpdateAllInfo(fPane, 0);
  // The document moves on and drops its list while the job reads.
  fDoc->fList.reset();
  fPane->fCurrentIndex = 5;
  TInfoPaneWorker* worker = InfoPaneWorkerOf(fPane);
  ASSERT_NE(worker, nullptr);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!worker->CheckProgress() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_EQ(Texts(7), std::vector<std::u16string>{u"Gen 1:2"});
  EXPECT_EQ(fPane->fCurrentIndex, 1);
}

// A parallel of two columns whose third field indexes Genesis 1:1 in both:
// "1 Creation" lists Genesis 1:2 and Exodus 1:1 as two groups, "2 Far away"
// a verse past the end of Genesis.
TModuleWriter WriteParallel() {
  TModuleWriter w;
  TModuleFrontSpec front;
  front.longName = "Parallels";
  front.docName = "GPAR";
  front.corpus = 0;
  front.docClass = 3;
  WriteModuleFront(w, front);
  for (int32_t v : {2, 3, 1, 3}) w.Int32(v);  // type, panes, flag, three fields
  w.Int32(2);
  WriteCountedField(w, "Genesis", 32);
  WriteCountedField(w, "Exodus", 32);
  WriteCountedField(w, "Gen", 8);
  WriteCountedField(w, "Exod", 8);
  WriteVerseTable(w, MakeVerseTableSpec({{3, 2}, {4}}), {true, false, false});
  for (const char* name : {"Title", "Topic"}) {
    WriteCountedField(w, name, 32);
    w.Int32(1);
    WriteWordList(w, {"x"});
    WriteCountedInts(w, {0});
    WriteCountedInts(w, {0});
  }
  WriteCountedField(w, "Verses", 32);
  w.Int32(-1);
  w.Int32(1);
  w.Int16(1);
  w.Int16(1);
  WriteCountedInts(w, {1});
  WriteCountedInts(w, {1, 2});
  WriteCountedInts(w, {0, 4});  // each column's first record
  const std::vector<std::pair<int32_t, int32_t>> records = {{1, 2}, {0, 0}, {2, 1}, {0, 0}, {1, 99}, {0, 0}};
  w.Int32(static_cast<int32_t>(records.size()));
  for (auto [book, verse] : records) {
    w.Int16(book);
    w.Int16(verse);
  }
  const std::string text = "1 Creation2 Far away";
  for (int32_t v : {0, 10}) w.Int32(v);
  w.Int32(static_cast<int32_t>(text.size()));
  w.Bytes(text);
  return w;
}

TEST_F(InfoJobTest, ParallelColumnsListTheirGroupsInTheTargetText) {
  WriteText("KJVT", 0);
  Install(1, "KJVT", 0, 1, {"Text"});
  const std::string path = fTemp.Path() + "GPAR.par";
  ASSERT_TRUE(WriteParallel().WriteFile(path));
  gModules["GPAR"] = {3, path, 0};
  Install(3, "GPAR", 0, 1);
  MakePane("KJVT", {-32766});
  ASSERT_TRUE(Refresh());
  EXPECT_EQ(Texts(9), (std::vector<std::u16string>{u"GPAR", u"Creation", u"Gen 1:2", u"Exod 1", u"Far away"}));  // one-chapter books give no chapter
  EXPECT_TRUE(fPane->UsesModule("GPAR"));
}

TEST(InfoCrossRefLabelTest, LabelsDropWhatTheRowBeforeSaid) {
  const TInfoRefParts gen1_2{1, "Gen", "1", 2};
  const TInfoRefParts gen1_5{1, "Gen", "1", 5};
  const TInfoRefParts gen2_1{1, "Gen", "2", 1};
  const TInfoRefParts exo1_1{2, "Exod", "1", 1};
  struct Case {
    const TInfoRefParts* previous;
    const TInfoRefParts* first;
    const TInfoRefParts* last;
    bool european;
    const char* label;
    const char* suffix;
  };
  const Case cases[] = {
      {nullptr, &gen1_2, nullptr, false, "Gen 1:2", ""},
      {&gen1_2, &gen1_5, nullptr, false, "5", ","},
      {&gen1_2, &gen2_1, nullptr, false, "2:1", ";"},
      {&gen1_2, &exo1_1, nullptr, false, "Exod 1:1", ";"},
      {&gen1_2, &gen1_5, &gen2_1, false, "5-2:1", ";"},
      {nullptr, &gen1_2, &gen1_5, false, "Gen 1:2-5", ""},
      {&gen1_2, &gen1_5, nullptr, true, "5", "."},
      {&gen1_2, &gen2_1, nullptr, true, "2,1", ";"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string suffix;
    const std::string label = MakeCrossRefLabel(c.previous != nullptr ? *c.previous : TInfoRefParts{},
                                                 c.previous != nullptr, *c.first, c.last, c.european, suffix);
    EXPECT_EQ(label, c.label);
    EXPECT_EQ(suffix, c.suffix);
  }
}

TEST(InfoParallelTitleTest, ALeadingNumberIsTheOrder) {
  const struct {
    const char* text;
    int32_t number;
    const char* rest;
  } cases[] = {{"12 The baptism", 12, "The baptism"}, {"Sermon", 0, "Sermon"}, {"7", 7, ""}, {"", 0, ""}};
  for (const auto& c : cases) {
    int32_t number = -1;
    std::string rest;
    SplitLeadingNumber(c.text, number, rest);
    EXPECT_EQ(number, c.number) << c.text;
    EXPECT_EQ(rest, c.rest) << c.text;
  }
}

}  // namespace
