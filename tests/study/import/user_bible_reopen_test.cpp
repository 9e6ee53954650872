// Imports reopened through the text-module reader: what the import wrote
// must come back verse by verse, word by word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "foundation/string_arrays.h"
#include "import_fixture.h"
#include "modules/text/index_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/user_bible_layout.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "study/import/import_sample.h"
#include "study/import/user_bible_entry.h"
#include "study/import/user_bible_file.h"
#include "support/module_writer.h"
#include "support/text_module_writer.h"

namespace {

namespace fs = std::filesystem;

struct TExpectedVerse {
  int32_t book, chapter, verse;  // book position in the text
  std::string text;
  std::vector<TUserBibleStyleRun> styles;
};

TUserBibleStyleRun Run(int16_t start, uint8_t face = 0, int16_t super = 0, int16_t colour = 0, bool caps = false) {
  TUserBibleStyleRun run;
  run.startChar = start;
  run.size = super != 0 ? 9 : 12;
  run.superScript = super;
  run.colorCode = colour;
  run.face = face;
  run.useSmallCaps = caps;
  return run;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// Nine one-word verses, Genesis 1 (3), Genesis 2 (2), Exodus 1 (4), with
// stored match tables: Genesis maps its five verses one to one.
TModuleWriter FollowedFixture() {
  TTextModuleSpec spec = MakeOneWordTextSpec("word");
  spec.moduleName = "KJVO";
  return WriteOldLayoutTextModule(spec, 8);
}

class UserBibleReopen : public ::testing::Test {
 protected:
  void SetUp() override {
    fDir = fs::temp_directory_path() /
           ("qvn_reopen_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(fDir);
    fs::create_directories(fDir / "bibles");
    fHooks.askComments = [](std::string& title, std::string& about) {
      title = "Three Books";
      about = "about";
      return EUserBibleAnswer::kOK;
    };
    ResetImportRec();
  }
  void TearDown() override { fs::remove_all(fDir); }

  std::string Import(const std::string& name, const std::string& source, const std::string& bookNames = "") {
    std::ofstream(fDir / "source.txt", std::ios::binary) << source;
    std::string namesPath;
    if (!bookNames.empty()) {
      namesPath = (fDir / "names.txt").string();
      std::ofstream(namesPath, std::ios::binary) << bookNames;
    }
    SaveImportRec(name, "", namesPath, false);
    gNewUserFileRequest.sourcePath = (fDir / "source.txt").string();
    const auto result = ImportUserBibleFile(gNewUserFileRequest, (fDir / "bibles").string(), fBase, fHooks);
    EXPECT_TRUE(result.ok);
    return result.modulePath;
  }

  static std::unique_ptr<TVersion> Open(const std::string& path) {
    bool err = true;
    auto text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    EXPECT_FALSE(err);
    return text;
  }

  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Every verse's reference, text and styles, and every word's verses from the concordance.
  static void ExpectVerses(TVersion& text, const std::vector<TExpectedVerse>& verses) {
    ASSERT_NE(text.fUserBible, nullptr);
    const TUserBibleContents& c = *text.fUserBible;
    ASSERT_EQ(c.VerseCount(), static_cast<int32_t>(verses.size()));
    EXPECT_EQ(text.GetNumUnits(), c.VerseCount());
    EXPECT_EQ(text.fVsTable->GetVerseCount(), c.VerseCount());
    std::map<std::string, std::set<int32_t>> expectedVerses;
    for (size_t v = 0; v < verses.size(); ++v) {
      const TExpectedVerse& e = verses[v];
      SCOPED_TRACE(e.text);
      const auto verse = static_cast<int32_t>(v + 1);
      const auto index = static_cast<int16_t>(kVerseBase + verse);
      int32_t book = 0, chapter = 0, number = 0;
      std::string title;
      text.fVsTable->SplitVerse(index, book, chapter, number, title, true);
      EXPECT_EQ(std::vector<int32_t>({book, chapter, number}), std::vector<int32_t>({e.book, e.chapter, e.verse}));
      EXPECT_EQ(c.VerseText(verse), e.text);
      EXPECT_EQ(c.VerseStyles(verse), e.styles);
      std::vector<std::string> words;
      for (int32_t w : c.VerseWords(verse)) words.emplace_back(text.fTextWords->WordView(w));
      const std::vector<std::string> plain = Words(e.text);
      EXPECT_EQ(words, plain);
      for (const std::string& w : plain) expectedVerses[w].insert(kVerseBase + verse);
    }
    // The panes' units give the same text back, token by token, after the reference.
    std::unique_ptr<nlohmann::json> units(reinterpret_cast<nlohmann::json*>(
        text.HandleActionResponse(knCreateJsonRep, {int32_t{1}, c.VerseCount()})));
    ASSERT_NE(units, nullptr);
    ASSERT_EQ(units->size(), verses.size());
    for (size_t v = 0; v < verses.size(); ++v) {
      std::string joined;
      const auto& words = (*units)[v]["words"];
      for (size_t w = 1; w < words.size(); ++w) joined += words[w]["wrd"].get<std::string>();
      EXPECT_EQ(joined, verses[v].text);
    }
    for (const auto& [word, where] : expectedVerses) {
      SCOPED_TRACE(word);
      int32_t n = 0;
      ASSERT_TRUE(text.fTextWords->FindExactWord(word, n));
      EXPECT_EQ(text.fTextWords->WordView(n), word);
      const std::vector<int32_t> found = c.WordVerses(n);
      EXPECT_EQ(std::set<int32_t>(found.begin(), found.end()), where);
      EXPECT_EQ(found.size(), where.size());
      // The text search asks the word index, as it does for any text.
      EXPECT_EQ(SearchVerses(text, {n}), where);
    }
    // A term matching several words gets the verses of all of them.
    if (expectedVerses.size() >= 2) {
      auto it = expectedVerses.begin();
      std::set<int32_t> both = it->second;
      int32_t first = 0, second = 0;
      ASSERT_TRUE(text.fTextWords->FindExactWord(it->first, first));
      ++it;
      both.insert(it->second.begin(), it->second.end());
      ASSERT_TRUE(text.fTextWords->FindExactWord(it->first, second));
      EXPECT_EQ(SearchVerses(text, {first, second}), both);
    }
  }

  static std::set<int32_t> SearchVerses(TVersion& text, const std::vector<int32_t>& words) {
    TWdGroup group;
    for (int32_t w : words) group.AddHit(w);
    TRefList refs(&text);
    bool ok = false;
    EXPECT_NE(text.fIndexLists[0], nullptr);
    if (text.fIndexLists[0] == nullptr) return {};
    text.fIndexLists[0]->GetTermRefs(group, refs, ok, false, nullptr);
    EXPECT_TRUE(ok);
    std::set<int32_t> verses;
    for (int32_t i = 1; i <= refs.fCount; ++i) verses.insert(static_cast<int32_t>(refs.RefAt(i)));
    EXPECT_EQ(static_cast<size_t>(refs.fCount), verses.size());
    return verses;
  }

  fs::path fDir;
  TImportBase fBase = SmallBase();
  TUserBibleHooks fHooks;
};

// Genesis 1 reads verses 1, 2 and 4 of five (pairs (3, 1) and (4, 2)); a
// verse alone continues the chapter; formatting becomes style runs.
const char* kThreeBooks =
    "Gen 1:1 In the <B>beginning</B> God created.\r\n"
    "2 And the earth was void\r\n"
    "4 And God <C>said</C>, Let there be light.\r\n"
    "2:1 Thus the heavens were finished.\r\n"
    "Exod 1:1 These are the <I>names</I>.\r\n"
    "1:3 And <COLOR=Red>Levi</COLOR>.\r\n"
    "Phil 1:1 Paul <SUP>a</SUP> servant.\r\n";

std::vector<TExpectedVerse> ThreeBooksVerses() {
  return {
      {1, 1, 1, "In the beginning God created.", {Run(7, 1), Run(16)}},
      {1, 1, 2, "And the earth was void", {}},
      {1, 1, 4, "And God said, Let there be light.", {Run(8, 0, 0, 0, true), Run(12)}},
      {1, 2, 1, "Thus the heavens were finished.", {}},
      {2, 1, 1, "These are the names.", {Run(14, 2), Run(19)}},
      {2, 1, 3, "And Levi.", {Run(4, 0, 0, 3), Run(8)}},
      {3, 1, 1, "Paul a servant.", {Run(5, 0, 1), Run(6)}},
  };
}

TEST_F(UserBibleReopen, ThreeBooksComeBackVerseByVerse) {
  const std::string path = Import("Three", kThreeBooks);
  auto text = Open(path);
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->fNewLayout);
  EXPECT_EQ(text->fModuleName, "Three");
  EXPECT_EQ(text->fLongName, "Three Books");
  EXPECT_EQ(text->fLang, 1);
  EXPECT_FALSE(text->fUnicode);
  EXPECT_EQ(text->fNumBooks, 3);
  EXPECT_EQ(std::vector<std::string>(text->fBookAbbrevs->begin(), text->fBookAbbrevs->end()),
            (std::vector<std::string>{"GEN", "EXOD", "PHIL"}));
  EXPECT_EQ(std::vector<std::string>(text->fBookNames->begin(), text->fBookNames->end()),
            (std::vector<std::string>{"Genesis", "Exodus", "Philippians"}));
  EXPECT_EQ(text->fAltBookNames, nullptr);
  ASSERT_NE(text->fVsMatch, nullptr);
  EXPECT_EQ(text->fVsMatch->CanonOfBook(2), 2);
  EXPECT_EQ(text->fVsMatch->CanonOfBook(3), 3);
  // Genesis 1:4 is the text's third verse and the base's fourth.
  const TBookMatchRec* genesis = text->fVsMatch->BookMatch(1);
  ASSERT_NE(genesis, nullptr);
  ASSERT_NE(genesis->match, nullptr);
  EXPECT_EQ(genesis->match->Get(3), 4);
  ExpectVerses(*text, ThreeBooksVerses());
  // Sentences: the first verse ends one, the second runs on into the third.
  const TUserBibleContents& c = *text->fUserBible;
  int32_t first = 0, last = 0;
  ASSERT_TRUE(c.SentenceVerses(2, first, last));
  EXPECT_EQ(first, kVerseBase + 2);
  EXPECT_EQ(last, kVerseBase + 3);
  // The last sentence ends with the last verse.
  ASSERT_TRUE(c.SentenceVerses(c.SentenceCount(), first, last));
  EXPECT_EQ(last, kVerseBase + c.VerseCount());
}

TEST_F(UserBibleReopen, StartHeaderAloneOpensAsAnEmptyText) {
  TVersionInfoRec info;
  MakeUserBibleVersionInfo("Empty", false, 1, 0, false, false, info);
  const std::string path = (fDir / "bibles" / "Empty.qvn2").string();
  ASSERT_TRUE(WriteUserBibleStartHeader(path, info));
  EXPECT_EQ(fs::file_size(path), 392u);
  auto text = Open(path);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->fModuleName, "Empty");
  EXPECT_EQ(text->fNumBooks, 0);
  ASSERT_NE(text->fUserBible, nullptr);
  EXPECT_EQ(text->fUserBible->VerseCount(), 0);
  EXPECT_EQ(text->fUserBible->VerseText(1), "");
  EXPECT_EQ(text->fTextWords->GetCount(), 0);
}

TEST_F(UserBibleReopen, BookNamesFileGivesTheUserNames) {
  const std::string path = Import("Named", kThreeBooks, "Gen\tBereshit\nExod\tShemot\nPhil\tPhilippoi\n");
  auto text = Open(path);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->fAltBookNames, nullptr);
  EXPECT_EQ(std::vector<std::string>(text->fAltBookNames->begin(), text->fAltBookNames->end()),
            (std::vector<std::string>{"Bereshit", "Shemot", "Philippoi"}));
  ExpectVerses(*text, ThreeBooksVerses());
}

// Genesis 1 reads verses 1, 2 and 4 of five, Exodus 1 begins with verse 0.
TEST_F(UserBibleReopen, ThreeBooksGoldenBytes) {
  std::string startHeader;
  fHooks.registerText = [&](const TVersionInfoRec&, const std::string& path) {
    startHeader = Bytes(path);
    return true;
  };
  const std::string path = Import("Gold",
                                  "Gen 1:1 In.\r\nGen 1:2 In\r\nGen 1:4 the\r\nGen 2:1 In\r\n"
                                  "Exod 1:0 the.\r\nExod 1:1 In\r\nPhil 1:1 the\r\n");
  auto info = [](Golden& g) { g.Counted("Gold", 32).I16s({0, 1, 80, 25160, 0, 1}); };
  Golden start;
  start.Counted("Gold", 256);
  info(start);
  start.Zeros(92);
  EXPECT_EQ(startHeader, start.b);

  const int32_t b = kVerseBase;
  Golden g;
  g.Counted("Three Books", 256);
  info(g);
  g.I32(5).Str("about");
  // Books: abbreviations, names, numbers; the maps put Genesis 2:1 at the
  // base's sixth verse and Exodus 1:0 and 1:1 at its first two.
  g.I32(3).Counted("GEN", 32).Counted("EXOD", 32).Counted("PHIL", 32);
  g.Counted("Genesis", 32).Counted("Exodus", 32).Counted("Philippians", 32).I16s({1, 2, 3});
  g.I32s({1, 1, 4, 6, 1, 1, 2, 2, 1, 1, 1, 1});
  g.I16s({1, 2, 4, 6, 1, 2, 0, 3, 0, 4}).I16s({1, 2, 1, 2}).I16s({1, 1});
  // Versification: pairs (3, 1) (4, 2) for Genesis 1, (1, -1) for Exodus 1,
  // each group behind its header pair; no paragraph table.
  g.I32(3).I16s({2, 3, 4}).I16s({b + 4, b + 6, b + 7});
  g.I32(4).I16s({b + 3, b + 4, b + 6, b + 7}).I16s({1, 0, 4, 0});
  g.I32(5).I16s({2, 0, 3, 1, 4, 2, 1, 0, 1, -1}).I32(0).I32(0);
  // Words "In", "the"; verse and sentence starts; codes; sentence spans.
  g.I32(2).I32s({1, 3}).I32(5).Str("Inthe");
  g.I32(7).I32s({0, 2, 3, 4, 5, 7, 8});
  g.I32(3).I32s({0, 2, 7});
  g.I32(9).I16s({1, 32501, 1, 2, 1, 2, 32501, 1, 2});
  g.I32(3).I32s({((b + 1) & 0xFFFF) | ((b + 1) << 16), ((b + 2) & 0xFFFF) | ((b + 5) << 16),
             ((b + 6) & 0xFFFF) | ((b + 7) << 16)});
  // Concordance by verse, then by sentence.
  g.I32(2).I32s({1, 5}).I32(7).I16s({b + 1, b + 2, b + 4, b + 6, b + 3, b + 5, b + 7});
  g.I32(2).I32s({1, 4}).I32(5).I16s({b + 1, b + 2, b + 3, b + 2, b + 3});
  // Token ends, text ends and the text.
  g.I32(7).I32s({2, 3, 4, 5, 7, 8, 9}).I32(9).I16s({2, 3, 2, 3, 2, 3, 4, 2, 3});
  g.I32(7).I32s({3, 5, 8, 10, 14, 16, 19}).I32(19).Str("In.IntheInthe.Inthe");
  // Styles: none.
  g.I32(7).Zeros(14).I32(0).I32(7).Zeros(28).I32(0).I32(7).Zeros(7);
  EXPECT_EQ(Bytes(path), g.b);

  // The reader shows the text's own numbers: Genesis 1:4, Exodus 1:0.
  auto text = Open(path);
  ASSERT_NE(text, nullptr);
  int32_t book = 0, chapter = 0, verse = 0;
  std::string title;
  text->fVsTable->SplitVerse(static_cast<int16_t>(b + 3), book, chapter, verse, title, true);
  EXPECT_EQ(std::vector<int32_t>({book, chapter, verse}), std::vector<int32_t>({1, 1, 4}));
  text->fVsTable->SplitVerse(static_cast<int16_t>(b + 5), book, chapter, verse, title, true);
  EXPECT_EQ(std::vector<int32_t>({book, chapter, verse}), std::vector<int32_t>({2, 1, 0}));
  EXPECT_EQ(text->fUserBible->VerseText(5), "the.");
}

// A Bible that follows an installed text takes its names, book numbers,
// position maps and numbering exceptions.
TEST_F(UserBibleReopen, FollowsAFixtureText) {
  const std::string fixturePath = (fDir / "KJVO.qvt").string();
  ASSERT_TRUE(FollowedFixture().WriteFile(fixturePath));
  auto followed = Open(fixturePath);
  ASSERT_NE(followed, nullptr);
  // Genesis 2 and Exodus 1 of the followed text number some verses their own way.
  TVsTable& table = *followed->fVsTable;
  table.fExceptions->Clear();
  for (int v : {1, 0, 2, 1, 1, 0, 3, -1}) table.fExceptions->Add(static_cast<int16_t>(v));
  table.fChapterExceptions->Put(1, 2);
  table.fChapterExceptions->Put(3, 3);
  fHooks.openText = [&](const std::string& name) { return name == "KJVO" ? followed.get() : nullptr; };
  std::ofstream(fDir / "source.txt", std::ios::binary) << "Gen 1:1 a\r\nGen 1:2 b\r\nGen 2:1 c\r\nExod 1:1 d\r\n";
  SaveImportRec("Follower", "KJVO", "", false);
  gNewUserFileRequest.sourcePath = (fDir / "source.txt").string();
  const auto result = ImportUserBibleFile(gNewUserFileRequest, (fDir / "bibles").string(), fBase, fHooks);
  ASSERT_TRUE(result.ok);
  auto text = Open(result.modulePath);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->fCorpus, followed->fCorpus);
  EXPECT_EQ(std::vector<std::string>(text->fBookAbbrevs->begin(), text->fBookAbbrevs->end()),
            (std::vector<std::string>{"Gen", "Exod"}));
  EXPECT_EQ(std::vector<std::string>(text->fBookNames->begin(), text->fBookNames->end()),
            (std::vector<std::string>{"Genesis", "Exodus"}));
  EXPECT_EQ(text->fVsMatch->CanonOfBook(1), 1);
  EXPECT_EQ(text->fVsMatch->CanonOfBook(2), 2);
  const TBookMatchRec* genesis = text->fVsMatch->BookMatch(1);
  ASSERT_NE(genesis->match, nullptr);
  EXPECT_EQ(genesis->numMatch, 5);
  EXPECT_EQ(genesis->match->Get(5), 5);
  EXPECT_EQ(text->fVsMatch->BookMatch(2)->match, nullptr);
  const TVsTable& own = *text->fVsTable;
  EXPECT_EQ(own.fChapterCount, 3);
  EXPECT_EQ(std::vector<int32_t>({own.fChapterExceptions->Get(1), own.fChapterExceptions->Get(2),
                                  own.fChapterExceptions->Get(3)}),
            std::vector<int32_t>({0, 1, 3}));
  std::vector<int32_t> pairs;
  for (int32_t n = 1; n <= own.fExceptions->Count(); ++n) pairs.push_back(own.fExceptions->Get(n));
  EXPECT_EQ(pairs, (std::vector<int32_t>{1, 0, 2, 1, 1, 0, 3, -1}));
  EXPECT_EQ(text->fUserBible->VerseText(3), "c");
  EXPECT_FALSE(text->fNamedChapters);
}

// Genesis opens with a chapter 0, once in the built-in numbering and once in
// a followed text's own pairs: a verse alone after the book's name lands in
// chapter 0, and the reopened text shows chapters 0 and 1.
TEST_F(UserBibleReopen, ChapterZeroBooksKeepTheirNumbers) {
  const std::string fixturePath = (fDir / "KJVO.qvt").string();
  ASSERT_TRUE(FollowedFixture().WriteFile(fixturePath));
  auto followed = Open(fixturePath);
  ASSERT_NE(followed, nullptr);
  TVsTable& table = *followed->fVsTable;
  table.fExceptions->Clear();
  for (int v : {1, 0, -1, 0, 1, 0, 257, 0}) table.fExceptions->Add(static_cast<int16_t>(v));
  table.fChapterExceptions->Put(1, 1);
  table.fChapterExceptions->Put(3, 2);
  fHooks.openText = [&](const std::string&) { return followed.get(); };
  for (const char* follow : {"", "KJVO"}) {
    SCOPED_TRACE(follow);
    fBase = SmallBase();
    fBase.firstChapters = {0};
    std::ofstream(fDir / "source.txt", std::ios::binary) << "Gen 1 a\r\n2 b\r\n1:1 c\r\nExod 1:1 d\r\n";
    SaveImportRec(std::string("Zero") + follow, follow, "", false);
    gNewUserFileRequest.sourcePath = (fDir / "source.txt").string();
    const auto result = ImportUserBibleFile(gNewUserFileRequest, (fDir / "bibles").string(), fBase, fHooks);
    ASSERT_TRUE(result.ok);
    auto text = Open(result.modulePath);
    ASSERT_NE(text, nullptr);
    std::vector<std::vector<int32_t>> shown;
    for (int32_t v = 1; v <= 4; ++v) {
      int32_t book = 0, chapter = 0, number = 0;
      std::string title;
      text->fVsTable->SplitVerse(static_cast<int16_t>(kVerseBase + v), book, chapter, number, title, true);
      shown.push_back({book, chapter, number});
    }
    EXPECT_EQ(shown, (std::vector<std::vector<int32_t>>{{1, 0, 1}, {1, 0, 2}, {1, 1, 1}, {2, 1, 1}}));
    int32_t first = -1;
    text->fVsTable->GetFirstChapterNumber(1, first);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(text->fUserBible->VerseText(3), "c");
  }
}

// Books that begin past their first chapter open with their own chapter numbers.
TEST_F(UserBibleReopen, BooksBeginningPastTheirFirstChapter) {
  const std::string path = Import("Late", "Gen 3:1 a\r\n2 b\r\nExod 2:1 c\r\n");
  auto text = Open(path);
  ASSERT_NE(text, nullptr);
  std::vector<std::vector<int32_t>> shown;
  for (int32_t v = 1; v <= 3; ++v) {
    int32_t book = 0, chapter = 0, number = 0;
    std::string title;
    text->fVsTable->SplitVerse(static_cast<int16_t>(kVerseBase + v), book, chapter, number, title, true);
    shown.push_back({book, chapter, number});
  }
  EXPECT_EQ(shown, (std::vector<std::vector<int32_t>>{{1, 3, 1}, {1, 3, 2}, {2, 2, 1}}));
  EXPECT_EQ(text->fUserBible->VerseText(3), "c");
}

// A followed text that names its chapters lends the labels of the chapters imported.
TEST_F(UserBibleReopen, FollowedChapterLabels) {
  const std::string fixturePath = (fDir / "KJVO.qvt").string();
  ASSERT_TRUE(FollowedFixture().WriteFile(fixturePath));
  auto followed = Open(fixturePath);
  ASSERT_NE(followed, nullptr);
  followed->fNamedChapters = true;
  followed->fVsTable->fChapterTitles = std::make_unique<TStrArray>();
  for (const char* label : {"Prologue", "Second", "A very long chapter label"}) followed->fVsTable->fChapterTitles->Add(label);
  fHooks.openText = [&](const std::string&) { return followed.get(); };
  std::ofstream(fDir / "source.txt", std::ios::binary) << "Gen 1:1 a\r\nExod 1:1 d\r\n";
  SaveImportRec("Labels", "KJVO", "", false);
  gNewUserFileRequest.sourcePath = (fDir / "source.txt").string();
  const auto result = ImportUserBibleFile(gNewUserFileRequest, (fDir / "bibles").string(), fBase, fHooks);
  ASSERT_TRUE(result.ok);
  auto text = Open(result.modulePath);
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->fNamedChapters);
  ASSERT_NE(text->fVsTable->fChapterTitles, nullptr);
  // Labels are cut to their 16-byte fields.
  EXPECT_EQ(std::vector<std::string>(text->fVsTable->fChapterTitles->begin(), text->fVsTable->fChapterTitles->end()),
            (std::vector<std::string>{"Prologue", "A very long cha"}));
}

// Past 32500 words the codes turn negative: word 32501 is stored as -1 and
// is found and indexed like any other.
TEST_F(UserBibleReopen, Word32501IsStoredAsMinusOne) {
  constexpr int32_t kWords = 32502;
  auto word = [](int32_t n) {
    std::string w = "w";
    for (int32_t digit = 3; digit >= 0; --digit) {
      int32_t scale = 1;
      for (int32_t k = 0; k < digit; ++k) scale *= 26;
      w += static_cast<char>('a' + n / scale % 26);
    }
    return w;
  };
  std::vector<std::string> lines(10);
  for (int32_t n = 0; n < kWords; ++n) lines[static_cast<size_t>(n % 10)] += " " + word(n);
  lines[9] += " " + word(32500);
  std::string source;
  for (size_t v = 0; v < lines.size(); ++v) source += "Gen 1:" + std::to_string(v + 1) + lines[v] + "\r\n";
  auto text = Open(Import("Many", source));
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->fTextWords->GetCount(), kWords);
  int32_t n = 0;
  ASSERT_TRUE(text->fTextWords->FindWord(word(32500), n));
  EXPECT_EQ(n, 32501);
  const TUserBibleContents& c = *text->fUserBible;
  const std::vector<int32_t> last = c.VerseCodes(10);
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.back(), -1);
  EXPECT_EQ(c.VerseWords(10).back(), 32501);
  EXPECT_EQ(c.WordVerses(32501), (std::vector<int32_t>{kVerseBase + 1, kVerseBase + 10}));
  EXPECT_EQ(c.WordVerses(32500), (std::vector<int32_t>{kVerseBase + 10}));
  EXPECT_EQ(c.WordVerses(32502), (std::vector<int32_t>{kVerseBase + 2}));
}

// UTF-8 Greek becomes an 8-bit Greek text of language 2; pilcrows give its
// paragraph table (a book's first one opens no paragraph) and tags its styles.
TEST_F(UserBibleReopen, GreekTextWithParagraphs) {
  const std::string logos = "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82";
  const std::string kai = "\xCE\xBA\xCE\xB1\xE1\xBD\xB6";
  const std::string en = "\xE1\xBC\xA6\xCE\xBD";
  const std::string source = "Gen 1:1 \xC2\xB6 " + en + " " + logos + ".\r\n" +
                             "Gen 1:2 <B>" + kai + "</B> " + logos + " \xC2\xB6 " + en + ".\r\n" +
                             "Exod 1:1 \xC2\xB6 " + logos + ".\r\n";
  const std::string path = Import("Greek", source);
  auto text = Open(path);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->fLang, 2);
  EXPECT_FALSE(text->fUnicode);
  ASSERT_NE(dynamic_cast<TGkHebWordList*>(text->fTextWords.get()), nullptr);
  ASSERT_NE(text->fUserBible, nullptr);
  const TUserBibleContents& c = *text->fUserBible;
  ASSERT_EQ(c.VerseCount(), 3);
  auto eightBit = [](std::string utf8) {
    EXPECT_TRUE(ConvertUTF8ToLegacy(utf8, 2));
    return utf8;
  };
  const std::string pilcrow(1, static_cast<char>(185));
  EXPECT_EQ(c.VerseText(1), pilcrow + " " + eightBit(en + " " + logos + "."));
  EXPECT_EQ(c.VerseText(2), eightBit(kai + " " + logos) + " " + pilcrow + " " + eightBit(en + "."));
  const std::vector<TUserBibleStyleRun> styles = c.VerseStyles(2);
  ASSERT_EQ(styles.size(), 2u);
  EXPECT_EQ(styles[0].face, 1);
  EXPECT_EQ(styles[1].startChar, static_cast<int16_t>(eightBit(kai).size()));
  // Verse 2's pilcrow is a paragraph token; the books' first ones are too.
  const std::vector<int32_t> codes = c.VerseCodes(2);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), kUserBibleParagraphToken), 1);
  ASSERT_NE(c.fParagraphs, nullptr);
  EXPECT_EQ(c.fParagraphs->fBookCount, 2);
  EXPECT_EQ(c.fParagraphs->fChapterCount, 3);
  int32_t n = 0;
  ASSERT_TRUE(text->fTextWords->FindExactWord(eightBit(logos), n));
  EXPECT_EQ(c.WordVerses(n), (std::vector<int32_t>{kVerseBase + 1, kVerseBase + 2, kVerseBase + 3}));
  ASSERT_TRUE(text->fTextWords->FindExactWord(eightBit(kai), n));
  EXPECT_EQ(c.WordVerses(n), (std::vector<int32_t>{kVerseBase + 2}));
}

// Every truncation of a good file is refused, never read past its end.
TEST_F(UserBibleReopen, TruncatedFilesAreRefused) {
  const std::string path = Import("Cut", kThreeBooks);
  const std::string bytes = Bytes(path);
  const std::string cutPath = (fDir / "bibles" / "Cut2.qvn2").string();
  for (size_t size = 392; size < bytes.size(); size += 7) {
    std::ofstream(cutPath, std::ios::binary | std::ios::trunc) << bytes.substr(0, size);
    bool err = false;
    auto text = TVersion::Create(OpenModuleTestFile(cutPath), err, false, 1);
    EXPECT_TRUE(err) << size;
    EXPECT_EQ(text, nullptr);
  }
}

}  // namespace
