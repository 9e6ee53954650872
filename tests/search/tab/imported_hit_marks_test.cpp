// A search tab over a Bible of the user's own import: the hit words a pane
// marks, and the bars under hits over several words, cover exactly the
// words' characters; the quotes, punctuation and blanks the stored verse
// keeps between the words stay unmarked.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "search_tab_fixture.h"
#include "modules/text/text_list.h"
#include "modules/text/user_bible_layout.h"
#include "modules/text/version.h"
#include "panes/browse/word_stat_arrays.h"
#include "panes/core/pane_text_elements.h"
#include "search/tab/search_doc.h"
#include "search/tab/verse_span.h"
#include "study/import/user_bible_file.h"
#include "study/import/user_bible_import.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "windows/search/hit_list.h"

using namespace panetest;

namespace {

// Verse 2 of the text: words with quotes, a semicolon and a "!" beside them.
constexpr int32_t kQuotedVerse = 2;

class ImportedHitMarksTest : public SearchTabTest {
 protected:
  void SetUp() override {
    SearchTabTest::SetUp();
    fBase.abbreviations = {"GEN"};
    fBase.names = {"Genesis"};
    fBase.chapterVerses = {{3}};
    fBase.builtIn = false;
    TImportContext ctx;
    ctx.base = &fBase;
    ASSERT_TRUE(BuildUserBible(ctx,
                               "Gen 1:1 The love of God is great.\r"
                               "Gen 1:2 And they said, \"Love one another; the Lord is near!\"\r"
                               "Gen 1:3 \"Love\" (one word) and love.\r"));
    TUserBibleHeader header;
    MakeUserBibleVersionInfo("MINE", false, 1, 0, false, false, header.info);
    header.abbreviations = fBase.abbreviations;
    header.names = fBase.names;
    const std::string path = fFolder.Path() + "/MINE.qvn2";
    ASSERT_TRUE(WriteUserBibleModule(path, MakeUserBibleModule(header, ctx.details)));
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    ASSERT_FALSE(err);
    ASSERT_NE(fText, nullptr);
    fDoc = std::make_unique<TSearchDoc>(fText.get(), false, false, true);
    fDoc->fSearchType = kSearchWords;
  }
  void TearDown() override {
    fDoc.reset();
    fText.reset();
    SearchTabTest::TearDown();
  }

  bool Run(const std::string& entry) {
    fDoc->SetEntryBytes(entry, false);
    return fDoc->RunEntry(false);
  }
  std::string VerseText(int32_t verse) const { return fText->fUserBible->VerseText(verse); }
  // The characters of each range, in order, each followed by "|".
  std::string Marked(int32_t verse, const TBoldHit& ranges) const {
    const std::string text = VerseText(verse);
    std::string marked;
    for (int32_t n = 1; n <= ranges.GetCount(); ++n) {
      int32_t start = 0, end = 0;
      ranges.GetHit(n, start, end);
      if (start < 0 || end > static_cast<int32_t>(text.size()) || end <= start) return "bad range in " + text;
      marked += text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)) + "|";
    }
    return marked;
  }
  std::string MarkedHits(int32_t verse) {
    TBoldHit hits;
    fDoc->GetVerseHits(nullptr, verse - 32767, nullptr, &hits, true);
    return Marked(verse, hits);
  }

  TTempPathOverride fSettings;
  TTempFolder fFolder;
  TImportBase fBase;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TSearchDoc> fDoc;
};

TEST_F(ImportedHitMarksTest, AStoredVerseKnowsWhereEachWordBegins) {
  const std::string text = VerseText(kQuotedVerse);
  ASSERT_EQ(text, "And they said, \"Love one another; the Lord is near!\"");
  const std::vector<int32_t> starts = fText->fUserBible->VerseWordStarts(kQuotedVerse);
  const std::vector<int32_t> ends = fText->fUserBible->VerseWordEnds(kQuotedVerse);
  ASSERT_EQ(starts.size(), ends.size());
  std::vector<std::string> words;
  for (size_t n = 0; n < starts.size(); ++n)
    words.push_back(text.substr(static_cast<size_t>(starts[n]), static_cast<size_t>(ends[n] - 1 - starts[n])));
  EXPECT_EQ(words, (std::vector<std::string>{"And", "they", "said", "Love", "one", "another", "the", "Lord", "is",
                                             "near"}));
}

TEST_F(ImportedHitMarksTest, HitWordsAreMarkedWithoutThePunctuationBesideThem) {
  struct Case {
    const char* entry;
    int32_t verse;
    const char* want;
  };
  const Case cases[] = {
      {"love", 1, "love|"},
      // The quote and the blank before it are not the word's.
      {"love", kQuotedVerse, "Love|"},
      // Nor the quote at a verse's start, or the one after the word.
      {"love", 3, "Love|love|"},
      {"near", kQuotedVerse, "near|"},
      {"another", kQuotedVerse, "another|"},
      {"lord", kQuotedVerse, "Lord|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " in verse " + std::to_string(c.verse));
    ASSERT_TRUE(Run(c.entry));
    EXPECT_EQ(MarkedHits(c.verse), c.want);
  }
}

// A hit over several words is barred from its first word's first character
// to its last word's last.
TEST_F(ImportedHitMarksTest, BarsOfHitsOverSeveralWordsCoverJustTheirWords) {
  ASSERT_TRUE(Run("love"));
  TVerseSpan span;
  ASSERT_TRUE(FindVerseSpan(fText.get(), kQuotedVerse - 32767, span));
  THitList& list = *fDoc->fHitList;
  list.Reset(list.fModule, list.fDirectory);
  TWdStatInfo two;
  two.Word = 1;
  two.nullHitChar = 32;
  two.syntaxLength = 2;
  list.AddHitWord(two, span.first + 3);  // "Love one"
  list.AddHitWord(two, span.first + 7);  // "Lord is"
  TBoldHit bars;
  fDoc->GetVerseBars(nullptr, kQuotedVerse - 32767, &bars);
  EXPECT_EQ(Marked(kQuotedVerse, bars), "Love one|Lord is|");
}

}  // namespace
