// A Bible of the user's own import keeps each verse's characters beside word
// codes that hold only its words: the pane shows, and copies, the verse as
// it was stored, punctuation and all.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "documents/export/single_verse.h"
#include "modules/text/user_bible_layout.h"
#include "modules/text/verse_table.h"
#include "pane_text_fixture.h"
#include "support/module_writer.h"

using namespace panetexttest;

namespace {

// One book (Genesis, one chapter) in the layout the import writes: words are
// runs of letters, every other mark a token of its own; no sentences, no
// styles.
TModuleWriter WriteImportedGenesis(const std::vector<std::string>& verses) {
  struct TToken {
    std::string text;
    bool word;
  };
  std::vector<std::vector<TToken>> tokens(verses.size());
  std::vector<std::string> text(verses.size());
  std::vector<std::vector<int16_t>> ends(verses.size());
  std::set<std::string> vocabulary;
  for (size_t v = 0; v < verses.size(); ++v) {
    const std::string& line = verses[v];
    for (size_t at = 0; at < line.size();) {
      size_t stop = at + 1;
      const bool word = std::isalpha(static_cast<unsigned char>(line[at])) != 0;
      while (word && stop < line.size() && std::isalpha(static_cast<unsigned char>(line[stop]))) ++stop;
      tokens[v].push_back({line.substr(at, stop - at), word});
      if (word) vocabulary.insert(line.substr(at, stop - at));
      text[v] += line.substr(at, stop - at);
      ends[v].push_back(static_cast<int16_t>(text[v].size()));
      at = stop;
      if (at < line.size() && line[at] == ' ') {
        text[v] += ' ';
        while (at < line.size() && line[at] == ' ') ++at;
      }
    }
  }
  const std::vector<std::string> words(vocabulary.begin(), vocabulary.end());
  std::map<std::string, int16_t> number;
  for (size_t n = 0; n < words.size(); ++n) number[words[n]] = static_cast<int16_t>(n + 1);
  std::vector<int16_t> sequence;
  std::vector<int32_t> firstWords;
  std::map<int16_t, std::vector<int16_t>> postings;
  for (size_t v = 0; v < verses.size(); ++v) {
    firstWords.push_back(static_cast<int32_t>(sequence.size()));
    for (const TToken& t : tokens[v]) {
      sequence.push_back(t.word ? number[t.text] : static_cast<int16_t>(kUserBibleOtherToken));
      std::vector<int16_t>& list = postings[number[t.text]];
      const auto verse = static_cast<int16_t>(kVerseBase + 1 + static_cast<int32_t>(v));
      if (t.word && (list.empty() || list.back() != verse)) list.push_back(verse);
    }
  }
  const auto count = static_cast<int32_t>(verses.size());
  const auto last = static_cast<int16_t>(kVerseBase + count);
  TModuleWriter w;
  TModuleFrontSpec front;
  front.longName = "Imported";
  front.docName = "MINE";
  front.corpus = 0;
  front.minVersion = 80;
  front.flags = 25160;
  front.display = 1;
  front.infoText = "about";
  WriteModuleFront(w, front);
  w.Int32(1);
  WriteCountedField(w, "GEN", 32);
  WriteCountedField(w, "Genesis", 32);
  w.Int16(1);
  for (int32_t value : {1, 1, count, count}) w.Int32(value);
  for (int n = 0; n < 2; ++n)
    for (int16_t v = 1; v <= count; ++v) w.Int16(v);
  w.Int32(1);
  w.Int16s({1, last});
  w.Int32(1);
  w.Int16s({last, 0});
  w.Int32(0);
  w.Int32(0);
  w.Int32(0);
  WriteWordList(w, words);
  w.Int32(count);
  for (int32_t first : firstWords) w.Int32(first);
  w.Int32(0);
  w.Int32(static_cast<int32_t>(sequence.size()));
  for (int16_t code : sequence) w.Int16(code);
  w.Int32(static_cast<int32_t>(words.size()));
  std::vector<int16_t> allPostings;
  for (size_t n = 1; n <= words.size(); ++n) {
    w.Int32(static_cast<int32_t>(allPostings.size()) + 1);
    const std::vector<int16_t>& list = postings[static_cast<int16_t>(n)];
    allPostings.insert(allPostings.end(), list.begin(), list.end());
  }
  w.Int32(static_cast<int32_t>(allPostings.size()));
  for (int16_t verse : allPostings) w.Int16(verse);
  std::vector<int16_t> allEnds;
  w.Int32(count);
  for (const std::vector<int16_t>& e : ends) {
    allEnds.insert(allEnds.end(), e.begin(), e.end());
    w.Int32(static_cast<int32_t>(allEnds.size()));
  }
  w.Int32(static_cast<int32_t>(allEnds.size()));
  for (int16_t end : allEnds) w.Int16(end);
  std::string allText;
  w.Int32(count);
  for (const std::string& t : text) {
    allText += t;
    w.Int32(static_cast<int32_t>(allText.size()));
  }
  w.Int32(static_cast<int32_t>(allText.size()));
  w.Bytes(allText);
  w.Int32(count);
  for (int32_t n = 0; n < count; ++n) w.Int16(0);
  w.Int32(0);
  w.Int32(count);
  for (int32_t n = 0; n < count; ++n) w.Int32(0);
  w.Int32(0);
  w.Int32(count);
  w.Bytes(std::string(static_cast<size_t>(count), '\0'));
  return w;
}

const std::vector<std::string> kGenesis = {
    "In the beginning God created the heaven and the earth.",
    "And the earth was without form, and void; and darkness was upon the face of the deep.",
    "And God said, Let there be light: and there was light.",
};

class ImportedBibleTextTest : public PaneTextTest {
 protected:
  void SetUp() override {
    PaneTextTest::SetUp();
    const std::string path = fTemp.Path() + "MINE.qvn2";
    ASSERT_TRUE(WriteImportedGenesis(kGenesis).WriteFile(path));
    OpenTextFile(path);
    ASSERT_NE(fText->fUserBible, nullptr);
    ListVerses(1, 3);
  }
};

}  // namespace

TEST_F(ImportedBibleTextTest, VersesShowTheirStoredPunctuation) {
  ASSERT_EQ(fText->fUserBible->VerseText(2), kGenesis[1]);
  TPaneDisplayRec& display = *fPane->GetDisplayRec();
  // One verse a line, no labels: each line is the stored verse.
  display.versedisplay = 3;
  display.refdisplay = 5;
  for (int32_t unit = 1; unit <= 3; ++unit) {
    SCOPED_TRACE(unit);
    bool error = false;
    auto elem = Build(unit, true, error);
    ASSERT_FALSE(error);
    EXPECT_EQ(Chars(*elem), kGenesis[static_cast<size_t>(unit - 1)] + "\r");
  }
  // Run on into one paragraph, labels in front.
  display.versedisplay = 1;
  display.refdisplay = 2;
  bool error = false;
  auto elem = Build(1, false, error);
  ASSERT_FALSE(error);
  EXPECT_NE(Chars(*elem).find("the earth. 2 And the earth was without form, and void; and darkness"),
            std::string::npos)
      << Chars(*elem);
}

TEST_F(ImportedBibleTextTest, ACopiedVerseKeepsItsPunctuation) {
  fPane->GetDisplayRec()->versedisplay = 3;
  fPane->GetDisplayRec()->refdisplay = 5;
  bool error = false;
  auto elem = Build(3, true, error);
  ASSERT_FALSE(error);
  TSingleVerse fragment;
  bool adjusted = false;
  elem->BuildVerse(3, fragment, adjusted, error, 0, true, 0);
  ASSERT_FALSE(error);
  EXPECT_EQ(fragment.Text().substr(0, kGenesis[2].size()), kGenesis[2]);
}
