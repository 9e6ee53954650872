// A generated Bible of a few thousand verses goes through the import, and the
// opened text must answer every look-up as the import's own tables do: the
// verse texts, codes, token ends and styles, each word's verses and
// sentences, and the word stream the searches read, which is made only when
// it is first asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/typed_arrays.h"
#include "modules/text/text_list.h"
#include "modules/text/user_bible_layout.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "study/import/user_bible_file.h"
#include "study/import/user_bible_import.h"
#include "support/module_writer.h"
#include "support/plain_bible_writer.h"

namespace {

namespace fs = std::filesystem;

// Enough verses that the word sequence spans several of the pieces the
// opening check reads.
constexpr int kReadingVerses = 3000;

template <typename T>
std::vector<int32_t> ReadingSlice(const std::vector<T>& values, size_t from, size_t to) {
  to = std::min(to, values.size());
  return {values.begin() + static_cast<std::ptrdiff_t>(std::min(from, to)),
          values.begin() + static_cast<std::ptrdiff_t>(to)};
}

class UserBibleReading : public ::testing::Test {
 public:
  static const TVerseDetailsRec& Details() { return fContext->details; }

 protected:
  static void SetUpTestSuite() {
    fFolder = new fs::path(fs::temp_directory_path() / ("qvn_reading_" + std::to_string(::getpid())));
    fs::create_directories(*fFolder);
    fBase = new TImportBase();
    fContext = new TImportContext();
    fContext->base = fBase;
    ASSERT_TRUE(BuildUserBible(*fContext, MakePlainBibleText(kReadingVerses, *fBase)));
    TUserBibleHeader header;
    MakeUserBibleVersionInfo("READ", false, 1, 0, false, false, header.info);
    for (int16_t book : fContext->details.bookNumbers) {
      header.abbreviations.push_back(fBase->abbreviations[static_cast<size_t>(book - 1)]);
      header.names.push_back(fBase->names[static_cast<size_t>(book - 1)]);
    }
    fPath = new std::string((*fFolder / "READ.qvn2").string());
    ASSERT_TRUE(WriteUserBibleModule(*fPath, MakeUserBibleModule(header, fContext->details)));
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(*fFolder, ignored);
    delete fFolder;
    delete fPath;
    delete fContext;
    delete fBase;
  }

  void SetUp() override {
    bool err = true;
    fText = TVersion::Create(OpenModuleTestFile(*fPath), err, false, 1);
    ASSERT_FALSE(err);
    ASSERT_NE(fText, nullptr);
    ASSERT_NE(fText->fUserBible, nullptr);
  }

  // The import's answers for relative verse v (from 1).
  static std::string WantText(int32_t v) {
    const auto& d = Details();
    const size_t from = v > 1 ? static_cast<size_t>(d.verseTextEnds[static_cast<size_t>(v - 2)]) : 0;
    return d.text.substr(from, static_cast<size_t>(d.verseTextEnds[static_cast<size_t>(v - 1)]) - from);
  }
  static std::vector<int32_t> WantCodes(int32_t v) {
    const auto& d = Details();
    const auto n = static_cast<size_t>(v);
    const size_t to = n < d.verseFirstWords.size() ? static_cast<size_t>(d.verseFirstWords[n]) : d.wordSequence.size();
    return ReadingSlice(d.wordSequence, static_cast<size_t>(d.verseFirstWords[n - 1]), to);
  }
  static std::vector<int32_t> WantTokenEnds(int32_t v) {
    const auto& d = Details();
    const size_t from = v > 1 ? static_cast<size_t>(d.verseTokenEnds[static_cast<size_t>(v - 2)]) : 0;
    return ReadingSlice(d.tokenEnds, from, static_cast<size_t>(d.verseTokenEnds[static_cast<size_t>(v - 1)]));
  }
  static std::vector<TUserBibleStyleRun> WantStyles(int32_t v) {
    const auto& d = Details();
    const auto n = static_cast<size_t>(v);
    const size_t to = n < d.verseFirstStyles.size() ? static_cast<size_t>(d.verseFirstStyles[n]) : d.styleRuns.size();
    return {d.styleRuns.begin() + d.verseFirstStyles[n - 1], d.styleRuns.begin() + static_cast<std::ptrdiff_t>(to)};
  }
  // Postings of word w (from 1): from its start to the next word's.
  static std::vector<int32_t> WantPostings(const std::vector<int32_t>& starts, const std::vector<int16_t>& postings,
                                           int32_t w) {
    const int32_t start = starts[static_cast<size_t>(w - 1)];
    if (start == 0) return {};
    size_t end = postings.size();
    for (size_t n = static_cast<size_t>(w); n < starts.size(); ++n)
      if (starts[n] > 0) {
        end = static_cast<size_t>(starts[n] - 1);
        break;
      }
    return ReadingSlice(postings, static_cast<size_t>(start - 1), end);
  }
  static int32_t WordNumber(const std::string& word) {
    const auto& words = Details().words;
    const auto at = std::find(words.begin(), words.end(), word);
    return at == words.end() ? 0 : static_cast<int32_t>(at - words.begin() + 1);
  }
  // The word numbers the text list holds for verse (or sentence) n.
  std::vector<int32_t> StreamWords(int32_t n, bool verses = true) {
    TLongIntArray words;
    int32_t count = 0;
    bool err = false;
    fText->fTextList->ReadEntryWords(kVerseBase + n, verses, err, count, words, kMainStream);
    EXPECT_FALSE(err);
    std::vector<int32_t> values;
    for (int32_t n = 1; n <= count; ++n) values.push_back(words.Get(n));
    return values;
  }

  static fs::path* fFolder;
  static std::string* fPath;
  static TImportBase* fBase;
  static TImportContext* fContext;
  std::unique_ptr<TVersion> fText;
};

fs::path* UserBibleReading::fFolder = nullptr;
std::string* UserBibleReading::fPath = nullptr;
TImportBase* UserBibleReading::fBase = nullptr;
TImportContext* UserBibleReading::fContext = nullptr;

// First and last verses, chapter and book edges, verses whose codes cross the
// pieces the opening check reads, and the verse past the end.
std::vector<int32_t> ReadingTableVerses() {
  std::vector<int32_t> verses = {1, 2, 26, 27, 28, 468, 469, 1500, kReadingVerses - 1, kReadingVerses};
  const auto& d = UserBibleReading::Details();
  for (size_t v = 1; v < d.verseFirstWords.size(); ++v)
    if (d.verseFirstWords[v - 1] / 32768 != d.verseFirstWords[v] / 32768) verses.push_back(static_cast<int32_t>(v));
  return verses;
}

TEST_F(UserBibleReading, VersesReadAsTheImportWroteThem) {
  const TUserBibleContents& c = *fText->fUserBible;
  ASSERT_EQ(c.VerseCount(), kReadingVerses);
  EXPECT_EQ(fText->GetNumUnits(), kReadingVerses);
  for (int32_t v : ReadingTableVerses()) {
    SCOPED_TRACE(v);
    EXPECT_EQ(c.VerseText(v), WantText(v));
    EXPECT_EQ(c.VerseCodes(v), WantCodes(v));
    EXPECT_EQ(c.VerseTokenEnds(v), WantTokenEnds(v));
    EXPECT_EQ(c.VerseStyles(v), WantStyles(v));
    // Each word's place lies inside the verse and spells the word.
    const std::vector<int32_t> starts = c.VerseWordStarts(v), ends = c.VerseWordEnds(v);
    const std::vector<int32_t> words = c.VerseWords(v);
    ASSERT_EQ(starts.size(), words.size());
    ASSERT_EQ(ends.size(), words.size());
    const std::string text = c.VerseText(v);
    for (size_t n = 0; n < words.size(); ++n)
      EXPECT_EQ(text.substr(static_cast<size_t>(starts[n]), static_cast<size_t>(ends[n] - 1 - starts[n])),
                Details().words[static_cast<size_t>(words[n] - 1)]);
  }
  for (int32_t outside : {0, -1, kReadingVerses + 1}) {
    EXPECT_EQ(c.VerseText(outside), "");
    EXPECT_TRUE(c.VerseCodes(outside).empty());
    EXPECT_TRUE(c.VerseStyles(outside).empty());
  }
}

TEST_F(UserBibleReading, WordsFindTheirVersesAndSentences) {
  const TUserBibleContents& c = *fText->fUserBible;
  const auto& d = Details();
  const auto count = static_cast<int32_t>(d.words.size());
  // Common and rare words, forms that differ only in case, the list's ends.
  for (const std::string& word : {std::string("the"), std::string("of"), std::string("love"), std::string("Love"),
                                  std::string("LOVE"), d.words.front(), d.words.back(), d.words[d.words.size() / 2]}) {
    SCOPED_TRACE(word);
    const int32_t w = WordNumber(word);
    ASSERT_GT(w, 0);
    EXPECT_EQ(fText->fTextWords->WordView(w), word);
    const std::vector<int32_t> verses = c.WordVerses(w);
    EXPECT_EQ(verses, WantPostings(d.versePostingStarts, d.versePostings, w));
    EXPECT_FALSE(verses.empty());
    std::vector<int32_t> sentences = WantPostings(d.sentencePostingStarts, d.sentencePostings, w);
    for (int32_t& s : sentences) s -= kVerseBase;
    EXPECT_EQ(c.WordSentences(w), sentences);
    // The word stands in every verse the concordance names.
    for (size_t n = 0; n < std::min<size_t>(verses.size(), 20); ++n) {
      const std::vector<int32_t> inVerse = c.VerseWords(verses[n] - kVerseBase);
      EXPECT_NE(std::find(inVerse.begin(), inVerse.end(), w), inVerse.end());
    }
  }
  EXPECT_TRUE(c.WordVerses(0).empty());
  EXPECT_TRUE(c.WordVerses(count + 1).empty());
}

TEST_F(UserBibleReading, WordStreamIsMadeWhenFirstAskedFor) {
  TTextList& list = *fText->fTextList;
  const auto& d = Details();
  const auto wordCodes = static_cast<int32_t>(std::count_if(d.wordSequence.begin(), d.wordSequence.end(), [](int16_t code) {
    return TUserBibleContents::WordNumberOfCode(code) > 0;
  }));
  EXPECT_TRUE(list.InMemory());
  EXPECT_EQ(list.fWordCount, wordCodes);
  EXPECT_EQ(list.fVerseCount, kReadingVerses);
  EXPECT_EQ(list.fSentenceCount, static_cast<int32_t>(d.sentenceFirstWords.size()));
  for (int32_t v : ReadingTableVerses()) {
    SCOPED_TRACE(v);
    EXPECT_EQ(StreamWords(v), fText->fUserBible->VerseWords(v));
  }
  // A sentence's words run from its first place in the word sequence to the next sentence's.
  const auto sentences = static_cast<int32_t>(d.sentenceFirstWords.size());
  for (int32_t s : {1, 2, sentences / 2, sentences}) {
    SCOPED_TRACE(s);
    const auto to = s < sentences ? static_cast<size_t>(d.sentenceFirstWords[static_cast<size_t>(s)]) : d.wordSequence.size();
    std::vector<int32_t> want;
    for (int32_t code : ReadingSlice(d.wordSequence, static_cast<size_t>(d.sentenceFirstWords[static_cast<size_t>(s - 1)]), to))
      if (TUserBibleContents::WordNumberOfCode(code) > 0) want.push_back(TUserBibleContents::WordNumberOfCode(code));
    EXPECT_EQ(StreamWords(s, false), want);
  }
}

// Readers on several threads share the file and the stream made on first use.
TEST_F(UserBibleReading, ThreadsReadTheSameAnswers) {
  const std::vector<int32_t> verses = ReadingTableVerses();
  std::vector<std::vector<std::string>> texts(4);
  std::vector<std::vector<std::vector<int32_t>>> streams(4);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < texts.size(); ++t)
    threads.emplace_back([&, t] {
      for (int32_t v : verses) {
        texts[t].push_back(fText->fUserBible->VerseText(v));
        streams[t].push_back(StreamWords(v));
      }
    });
  for (std::thread& t : threads) t.join();
  for (size_t t = 0; t < texts.size(); ++t)
    for (size_t n = 0; n < verses.size(); ++n) {
      EXPECT_EQ(texts[t][n], WantText(verses[n]));
      EXPECT_EQ(streams[t][n], fText->fUserBible->VerseWords(verses[n]));
    }
}

}  // namespace
