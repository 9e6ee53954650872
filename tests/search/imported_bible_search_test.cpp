// A Bible that arrives through the user-Bible import (no key numbers, its own
// stored layout) is searched like any other text: words, phrases and
// operators find its verses and hit words.
#include <gtest/gtest.h>

#include <filesystem>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "search/parse_unit.h"
#include "search/search_fixtures.h"
#include "search/search_run.h"
#include "search/search_term.h"
#include "search/tab/verse_citation_copy.h"
#include "search/tab/verse_span.h"
#include "panes/core/pane_text_elements.h"
#include "modules/text/user_bible_layout.h"
#include "foundation/typed_arrays.h"
#include "documents/export/single_verse.h"
#include "study/import/user_bible_file.h"
#include "study/import/user_bible_import.h"
#include "support/module_writer.h"
#include "support/shipped_string_lists.h"
#include "windows/search/hit_list.h"

namespace {

class ImportedBibleSearchTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    LoadOperatorNames();
    fBase.abbreviations = {"GEN", "EXOD"};
    fBase.names = {"Genesis", "Exodus"};
    fBase.chapterVerses = {{3, 2}, {4}};
    fBase.builtIn = false;
    TImportContext ctx;
    ctx.base = &fBase;
    ASSERT_TRUE(BuildUserBible(ctx,
                               "Gen 1:1 In the beginning God created the heaven and the earth.\r"
                               "Gen 1:2 And the earth was without form.\r"
                               "Gen 1:3 And God said, Let there be light.\r"
                               "Gen 2:1 Thus the heavens were finished.\r"
                               "Gen 2:2 And on the seventh day God ended his work.\r"
                               "Exod 1:1 Now these are the names.\r"
                               "Exod 1:2 The love of God is great.\r"
                               "Exod 1:3 We love God.\r"
                               "Exod 1:4 And they went out.\r"));
    TUserBibleHeader header;
    MakeUserBibleVersionInfo("MINE", false, 1, 0, false, false, header.info);
    for (int16_t book : ctx.details.bookNumbers) {
      header.abbreviations.push_back(fBase.abbreviations[static_cast<size_t>(book - 1)]);
      header.names.push_back(fBase.names[static_cast<size_t>(book - 1)]);
    }
    const std::string path = fFolder.Path() + "/MINE.qvn2";
    ASSERT_TRUE(WriteUserBibleModule(path, MakeUserBibleModule(header, ctx.details)));
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    ASSERT_FALSE(err);
    ASSERT_NE(fText, nullptr);
  }
  void TearDown() override {
    fText.reset();
    FreeOperatorNames();
    ShippedStringListsTest::TearDown();
  }

  std::vector<int32_t> Verses(const std::string& entry) {
    fResult = TSearchResult();
    TSearchRun run;
    fDoc.fError.Reset(nullptr, 0, false);
    if (!RunTextSearch(&fDoc, fText.get(), entry, run, fResult)) return {-1, static_cast<int32_t>(run.fFailure)};
    std::vector<int32_t> verses;
    for (int32_t n = 1; n <= fResult.fRefs->GetCount(); ++n)
      verses.push_back(static_cast<int32_t>(fResult.fRefs->RefAt(n)) + 32767);
    return verses;
  }

  TImportBase fBase;
  TTempFolder fFolder;
  TFakeSearchDoc fDoc;
  std::unique_ptr<TVersion> fText;
  TSearchResult fResult;
};

TEST_F(ImportedBibleSearchTest, WordsPhrasesAndOperatorsFindTheirVerses) {
  struct Case {
    const char* entry;
    V want;
  };
  const Case cases[] = {
      {"god", {1, 3, 5, 7, 8}},
      {"love", {7, 8}},
      {"love of god", {7}},
      {"love <AND> god", {7, 8}},
      {"god <NOT> love", {1, 3, 5}},
      {"earth <OR> names", {1, 2, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Verses(c.entry), c.want);
  }
}

TEST_F(ImportedBibleSearchTest, HitWordsAndStatisticsCoverThePhrase) {
  ASSERT_EQ(Verses("love of god"), (V{7}));
  ASSERT_NE(fResult.fHitList, nullptr);
  EXPECT_EQ(fResult.fHitList->fCount, 3);
  ASSERT_NE(fResult.fRoot->fTerm, nullptr);
  EXPECT_FALSE(fResult.fRoot->fTerm->fStatWords.empty());
}

// Without a display list the hit words are found in the verse as stored (the
// text the panes show): the phrase's words are marked, nothing else.
TEST_F(ImportedBibleSearchTest, HitWordsAreMarkedInTheStoredVerse) {
  ASSERT_EQ(Verses("love of god"), (V{7}));
  TVerseSpan span;
  ASSERT_TRUE(FindVerseSpan(fText.get(), 7 - 32767, span));
  const std::unique_ptr<TIntArray> ends = ImportedVerseWordEnds(fText.get(), span.index);
  ASSERT_NE(ends, nullptr);
  EXPECT_EQ(ends->Count(), 6) << "The love of God is great: six words";
  TBoldHit hits;
  fResult.fHitList->MarkVerseHits(0, span.index, span.first, span.last, hits, ends.get());
  const std::string verse = fText->fUserBible->VerseText(span.index);
  std::string marked;
  for (int32_t n = 1; n <= hits.GetCount(); ++n) {
    int32_t start = 0, end = 0;
    hits.GetHit(n, start, end);
    ASSERT_LE(end, static_cast<int32_t>(verse.size())) << verse;
    marked += verse.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)) + "|";
  }
  for (const char* word : {"love", "of", "God"}) EXPECT_NE(marked.find(word), std::string::npos) << marked;
  for (const char* word : {"The", "great"}) EXPECT_EQ(marked.find(word), std::string::npos) << marked;
  // A text with a display list keeps its own tables.
  EXPECT_EQ(ImportedVerseWordEnds(nullptr, span.index), nullptr);
}

TEST_F(ImportedBibleSearchTest, ChapterScopeJoinsTheChaptersVerses) {
  fDoc.fScope = 1;
  // Genesis 1 holds "earth" (verses 1, 2) and "light" (verse 3); the verses with hit words count.
  EXPECT_EQ(Verses("earth <AND> light"), (V{1, 2, 3}));
  EXPECT_EQ(Verses("form <AND> light"), (V{2, 3}));
  EXPECT_EQ(Verses("form <AND> names"), (V{}));
}

TEST_F(ImportedBibleSearchTest, CopyWithCitationPutsTheVerseAndItsReference) {
  // The import keeps no display texts: the verses are read from their words.
  TRefList list(fText.get());
  list.Clear(false);
  for (int32_t verse : {3, 7}) list.AddRef(verse - 32767);
  struct Case {
    const char* what;
    int32_t first, last;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      // The references take the text's own abbreviations.
      {"one verse", 1, 1, {"And God said, Let there be light.", "GEN 1:3"}},
      {"two verses", 1, 2, {"And God said, Let there be light.", "The love of God is great.", "GEN 1:3; EXOD 1:2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSingleVerse copied;
    ASSERT_TRUE(CopyVersesWithCitation(*fText, list, c.first, c.last, false, &copied));
    const std::string text = copied.Text();
    for (const std::string& part : c.want) EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  }
}

}  // namespace
