#include "modules/interlinear/interlinear_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "modules/interlinear/interlinear_fixture.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/tool_file_writer.h"
#include "modules/wordmaps/thread_callbacks.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

using namespace interlinear_fixture;

class InterlinearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetModuleNameList(1, &fInstalled);
    SetLoadedModulesList(kLoadedTexts, &fTexts);
  }
  void TearDown() override {
    SetThreadInterlinearModule(nullptr);
    SetLoadedModulesList(kLoadedTexts, nullptr);
    SetModuleNameList(1, nullptr);
    ForgetInterlinearOpenAttempt();
  }
  std::unique_ptr<THelpsVersion> OpenModule() {
    const std::string path = fTemp.Path() + "interlinear.tool";
    EXPECT_TRUE(WriteToolFile(InterlinearSpec()).WriteFile(path));
    bool err = false;
    auto module = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    EXPECT_FALSE(err);
    if (module) module->fCorpus = 1;  // the Bible texts' corpus
    return module;
  }
  // The Hebrew (language 3) or Greek text of the interlinear module.
  // Installed; open among the loaded texts unless loaded is false.
  TVersion* AddText(const std::string& name, int32_t language, bool loaded = true) {
    const std::string path = fTemp.Path() + name + ".qvt";
    EXPECT_TRUE(WriteTextModule(interlinear_fixture::PartnerTextSpec(name, language)).WriteFile(path));
    bool err = false;
    auto text = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
    EXPECT_FALSE(err);
    TVersion* kept = text.get();
    fInstalled.Add(name);
    if (loaded)
      fTexts.AddModule(text.release());
    else
      fUnloaded.push_back(std::move(text));
    return kept;
  }
  static int32_t Gen1(int32_t verse) { return -32767 + verse; }

  TTempPathOverride fTemp;
  TSortedStringArray fInstalled;
  TLoadedModulesList fTexts{kLoadedTexts};
  std::vector<std::unique_ptr<TVersion>> fUnloaded;
};

struct TWant {
  int32_t word;
  bool mark;
  int16_t kind;
  const char* counterpart;
  int32_t position;
};

void ExpectAnswers(TInterlinearLookup& lookup, const std::vector<TWant>& wants) {
  for (const TWant& want : wants) {
    SCOPED_TRACE("word " + std::to_string(want.word) + (want.mark ? " marked" : ""));
    TInterlinearAnswer answer;
    bool flag = true;
    GetInterlinearCounterpart(want.word, lookup, want.mark, answer, flag);
    EXPECT_EQ(answer.kind, want.kind);
    EXPECT_EQ(answer.counterpart, want.counterpart);
    if (want.position > 0) {
      EXPECT_EQ(answer.position, want.position);
    }
    EXPECT_TRUE(flag);  // only Greek answers clear it
  }
}

TEST_F(InterlinearTest, HebrewWordsFindTheirGreekColumns) {
  auto module = OpenModule();
  ASSERT_NE(module, nullptr);
  TVersion* hebrew = AddText("QHMT", 3);
  TVerseWordInfo own;
  ASSERT_TRUE(FillWordInfoRec(Gen1(1), hebrew, own));
  EXPECT_EQ(own.wordCount, 5);

  TInterlinearLookup lookup;
  OpenInterlinearLookupOn(lookup, 3, module.get());
  ASSERT_TRUE(lookup.Usable());
  ASSERT_TRUE(BuildInterlinearParagraphs(lookup, own, {}));
  ASSERT_EQ(lookup.paragraphs.size(), 5u);
  EXPECT_EQ(lookup.paragraphs[0].braces, (std::vector<int32_t>{3, 7}));
  EXPECT_EQ(lookup.paragraphs[0].codes, (std::vector<int32_t>{52}));
  EXPECT_EQ(lookup.paragraphs[4].firstWord, 7);

  ExpectAnswers(lookup, {
      {1, false, 2, "rhma", 1},    // the bracketed "dbr" is passed over
      {3, false, 2, "logon", 1},   // the second "dbr" takes the second usable one
      {2, false, 1, "--", 0},      // a column reading "?" is none
      {4, false, 2, "kamhlos yios", 2},
      {1, true, 2, "rhma", 1},
      {1, true, 1, "", 0},         // the paragraph has served its answer
      {4, true, 2, "kamhlos", 2},  // narrowed to the word's segment
      {5, true, 2, "yios", 2},
      {4, true, 1, "", 0},         // both segments handed out
  });
  CloseInterlinearLookup(lookup);
  EXPECT_FALSE(lookup.Usable());
}

TEST_F(InterlinearTest, PairedRowsMarksAndTheObjectMarker) {
  auto module = OpenModule();
  ASSERT_NE(module, nullptr);
  TVersion* hebrew = AddText("QHMT", 3);
  TVerseWordInfo own;
  ASSERT_TRUE(FillWordInfoRec(Gen1(3), hebrew, own));
  TInterlinearLookup lookup;
  OpenInterlinearLookupOn(lookup, 3, module.get());
  ASSERT_TRUE(BuildInterlinearParagraphs(lookup, own, {}));
  ASSERT_EQ(lookup.paragraphs.size(), 4u);
  EXPECT_EQ(lookup.paragraphs[0].kind, 256);
  EXPECT_EQ(lookup.paragraphs[1].kind, 256);
  EXPECT_EQ(lookup.paragraphs[2].greekMark, 1);  // "22" is the paragraph's first word

  ExpectAnswers(lookup, {
      {1, true, 1, "--", 0},         // "at" is looked up only before a suffix
      {2, true, 2, "kamhlon", 1},    // a paired row answers from its partner row
      {2, true, 2, "kamhlon", 1},    // and marks neither as used
      {3, true, 2, "limnh", 1},      // the "ym" past the Greek mark is passed over
  });
}

TEST_F(InterlinearTest, GreekWordsAreMappedOntoTheHebrewPartner) {
  auto module = OpenModule();
  ASSERT_NE(module, nullptr);
  // The partner is read from the caller's records: it is not open anywhere.
  TVersion* hebrew = AddText("QHMT", 3, false);
  TVersion* greek = AddText("QLXX", 2);
  TVerseWordInfo own, partner;
  ASSERT_TRUE(FillWordInfoRec(Gen1(2), greek, own));
  ASSERT_TRUE(FillWordInfoRec(Gen1(2), hebrew, partner));

  TInterlinearLookup lookup;
  OpenInterlinearLookupOn(lookup, 2, module.get());
  lookup.glossWanted = true;
  ASSERT_TRUE(BuildInterlinearParagraphs(lookup, own, {&own, &partner}));
  ASSERT_TRUE(lookup.partnerRead);
  EXPECT_EQ(lookup.partnerForms, (std::vector<std::string>{"dbr", "alhym"}));
  EXPECT_EQ(lookup.paragraphs[1].kind, 1);
  EXPECT_EQ(lookup.paragraphs[2].kind, 16);

  TInterlinearAnswer answer;
  bool flag = true;
  GetInterlinearCounterpart(1, lookup, true, answer, flag);
  EXPECT_EQ(answer.kind, 3);
  EXPECT_FALSE(flag);
  EXPECT_EQ(answer.counterpart, "Dbr/");  // the partner's own spelling
  EXPECT_EQ(answer.partnerIndexes, (std::vector<int32_t>{1}));
  EXPECT_EQ(answer.gloss, "word");

  // A paragraph with only the Greek side takes the Hebrew side of the next
  // paragraph that has only that; a word the partner lacks stays as it is.
  GetInterlinearCounterpart(2, lookup, true, answer, flag);
  EXPECT_EQ(answer.kind, 3);
  EXPECT_EQ(answer.counterpart, "xyz/");
  EXPECT_TRUE(answer.partnerIndexes.empty());
  EXPECT_TRUE(lookup.paragraphs[1].used);
  EXPECT_TRUE(lookup.paragraphs[2].used);

  // Without the partner's verse the column comes back as the module has it.
  TInterlinearLookup plain;
  OpenInterlinearLookupOn(plain, 2, module.get());
  ASSERT_TRUE(BuildInterlinearParagraphs(plain, own, {}));
  EXPECT_FALSE(plain.partnerRead);
  GetInterlinearCounterpart(1, plain, false, answer, flag);
  EXPECT_EQ(answer.kind, 3);
  EXPECT_EQ(answer.counterpart, "dbr");
  EXPECT_TRUE(answer.gloss.empty());
}

TEST_F(InterlinearTest, MissingPiecesAnswerNone) {
  TVersion* hebrew = AddText("QHMT", 3);
  TVerseWordInfo own;
  ASSERT_TRUE(FillWordInfoRec(Gen1(1), hebrew, own));
  own.verse = Gen1(4);  // Gen 2:1 is not in the module
  auto module = OpenModule();
  TInterlinearLookup lookup;
  OpenInterlinearLookupOn(lookup, 3, module.get());
  EXPECT_FALSE(BuildInterlinearParagraphs(lookup, own, {}));
  EXPECT_TRUE(lookup.paragraphs.empty());
  TInterlinearAnswer answer;
  bool flag = true;
  GetInterlinearCounterpart(1, lookup, true, answer, flag);
  EXPECT_EQ(answer.kind, 1);
  EXPECT_EQ(answer.counterpart, "--");

  TInterlinearLookup unusable;
  OpenInterlinearLookupOn(unusable, 3, nullptr);
  EXPECT_FALSE(unusable.Usable());
  EXPECT_FALSE(BuildInterlinearParagraphs(unusable, own, {}));
  GetInterlinearCounterpart(1, unusable, true, answer, flag);
  EXPECT_EQ(answer.counterpart, "--");
  EXPECT_FALSE(FillWordInfoRec(Gen1(1), nullptr, own));
}

TEST(InterlinearSuffixes, SuffixesMergeIntoTheWordsBeforeThem) {
  const std::vector<std::string> tags = {"Ncmsa", "Sh3ms", "Vqp", "Sp3fs", "Sn1cs"};
  std::vector<std::string> words = {"dbry", "hw", "amr", "h", "ny"};
  TSuffixInfoArray suffixes;
  BuildSuffixInfo(tags, words, suffixes);
  ASSERT_EQ(suffixes.size(), 3u);
  EXPECT_TRUE(suffixes[0].joined);
  EXPECT_FALSE(suffixes[1].joined);
  MergeSuffixes(words, suffixes);
  // "y" moves onto the joined suffix; a suffix that is not joined stays a word.
  EXPECT_EQ(words, (std::vector<std::string>{"dbryhw", "", "amr", "hny", ""}));
  EXPECT_EQ(suffixes[0].wordNumber, 999);
  EXPECT_EQ(suffixes[1].wordNumber, 4);
  EXPECT_EQ(suffixes[1].form, "h");
}

TEST_F(InterlinearTest, EachThreadOpensItsOwnModuleAndTheMainThreadWaits) {
  const std::string path = GetToolModulesFolderPath() + kInterlinearModuleName + kInterlinearFileExtension;
  std::filesystem::create_directories(GetToolModulesFolderPath());
  ASSERT_EQ(OpenThreadInterlinearModule(), nullptr);  // no file yet
  ASSERT_TRUE(WriteToolFile(InterlinearSpec()).WriteFile(path));
  EXPECT_EQ(OpenThreadInterlinearModule(), nullptr);  // the main thread waits 30 seconds

  // A worker tries at once, and keeps its copy to itself.
  THelpsVersion* workerModule = nullptr;
  bool again = false;
  std::thread worker([&] {
    workerModule = OpenThreadInterlinearModule();
    again = OpenThreadInterlinearModule() == workerModule;
    DoQuorvaThreadDispose();
  });
  worker.join();
  EXPECT_NE(workerModule, nullptr);
  EXPECT_TRUE(again);

  ForgetInterlinearOpenAttempt();
  THelpsVersion* mine = OpenThreadInterlinearModule();
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(GetThreadInterlinearModule(), mine);
  EXPECT_EQ(mine->fSixFormatValues[2], 3);
  EXPECT_TRUE(IsInterlinearAvailable("QHMT"));
  EXPECT_FALSE(IsInterlinearAvailable("KJV"));
  EXPECT_FALSE(IsInterlinearToolInstalled());  // the parallel tool is not installed
}

}  // namespace
