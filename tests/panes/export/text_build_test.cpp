#include "panes/export/text_build.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/typed_arrays.h"
#include "modules/text/word_list.h"
#include "panes/core/pane_text_elements.h"
#include "settings/records/pane_display_rec.h"

namespace {

TEST(TextBuildBuffer, GrowsInSteps) {
  TTextBuildBuffer buffer;
  AppendTextBytes(std::string(1000, 'a'), 1000, buffer);
  EXPECT_EQ(buffer.chars.GetSize(), 1024);
  AppendTextBytes(std::string(100, 'b'), 30, buffer);
  EXPECT_EQ(buffer.length, 1030);
  EXPECT_EQ(buffer.chars.GetSize(), 2048);
  // A count past the string takes only the string.
  AppendTextBytes("xy", 5, buffer);
  EXPECT_EQ(buffer.length, 1032);

  TTextBuildBuffer full;
  AppendTextBytes(std::string(1024, 'c'), 1024, full);
  EXPECT_EQ(full.chars.GetSize(), 1024);
  AppendTextByte('d', full);
  EXPECT_EQ(full.chars.GetSize(), 2048);
  EXPECT_EQ(full.Text().back(), 'd');
}

TEST(TextBuildBuffer, InsertsAndAppendsRanges) {
  TTextBuildBuffer buffer;
  AppendTextBytes("held", 4, buffer);
  InsertTextBytes("ABCDEF", 2, 3, buffer);
  EXPECT_EQ(buffer.Text(), "heABCld");
  InsertTextBytes("!", 99, 1, buffer);
  EXPECT_EQ(buffer.Text(), "heABCld!");
  InsertTextBytes(std::string(2000, 'z'), 0, 2000, buffer);
  EXPECT_EQ(buffer.length, 2008);
  EXPECT_EQ(buffer.chars.GetSize(), 2048);  // the next step that holds 2008
  EXPECT_EQ(buffer.Text().substr(2000), "heABCld!");

  TCharArray source(std::string("0123456789"));
  TTextBuildBuffer part;
  AppendCharRange(source, 7, 10, part);  // clipped to the source
  AppendCharRange(source, 20, 2, part);  // outside: nothing
  EXPECT_EQ(part.Text(), "789");
}

TEST(TextBuildBuffer, UppercasesMacRomanLetters) {
  struct Case {
    uint8_t in, want;
  };
  const Case cases[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'}, {135, 231}, {138, 128}, {142, 131},
                        {150, 132}, {154, 133}, {159, 134}, {190, 174}, {191, 175}, {207, 206}, {216, 217},
                        {128, 128}, {166, 166}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.in});
    uint8_t ch = c.in;
    UppercaseMacRomanChar(ch);
    EXPECT_EQ(ch, c.want);
  }
}

// Main words 1..7 and special words ". ", "@ " and "@".
class WordCodeText : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* w : {"in", "the", "beginning", "god", "word5", "\x8Etude", "word7"}) fWords.InsertWord(w, 99);
    for (const char* w : {". ", "@ ", "@"}) fSpecial.InsertWord(w, 99);
    fSource.words = &fWords;
    fSource.special = &fSpecial;
    fSource.hasParaMarks = true;
  }
  std::string Build(const std::vector<int32_t>& codes, int16_t mode, bool noParagraphs, bool& error,
                    TSaveWdPos* ends = nullptr, const std::string& before = "") {
    TLongIntArray array;
    for (int32_t c : codes) array.Add(c);
    TPaneDisplayRec display;
    display.versedisplay = mode;
    TTextBuildBuffer buffer;
    AppendTextBytes(before, static_cast<int32_t>(before.size()), buffer);
    AppendWordCodeText(array, array.Count(), fSource, &display, buffer, noParagraphs, ends, error);
    return buffer.Text().substr(before.size());
  }

  TProtoWordList fWords, fSpecial;
  TWordCodeSource fSource;
};

TEST_F(WordCodeText, BuildsWordsBlanksCapitalsAndParagraphMarks) {
  struct Case {
    const char* name;
    std::vector<int32_t> codes;
    int16_t mode;
    bool noParagraphs, wide, paraMarks;
    std::string want;
  };
  const Case cases[] = {
      {"capital", {5, -7}, 0, false, false, true, "word5 Word7"},
      {"accented capital", {-6}, 0, false, false, true, "\x83tude"},
      {"code 0 is word 1", {0, 2}, 0, false, false, true, "in the"},
      {"punctuation", {1, 32501, 2}, 0, false, false, true, "in. the"},
      {"mark at the start", {32502, 1, 2}, 1, false, false, true, "\xA6 in the"},
      {"mark at the start, one byte", {32503, 1}, 0, false, false, true, "\xA6in"},
      {"mark mid-verse", {1, 32502, 2}, 0, false, false, true, "in\r\xA6 the"},
      {"mark mid-verse, mode 2", {1, 32502, 2}, 2, false, false, true, "in\r\r\xA6 the"},
      {"one-byte mark, mode 2", {1, 32503, 2}, 2, false, false, true, "in\r\r\xA6 the"},
      {"mark, verses on lines", {1, 32502, 2}, 3, false, false, true, "in\xA6 the"},
      {"mark without paragraphs", {1, 32502, 2}, 0, true, false, true, "in\xA6 the"},
      {"module without marks", {1, 32502, 2}, 0, false, false, false, "in@ the"},
      {"wide codes", {5, -7, -101, 2}, 0, false, true, true, "word5 Word7. the"},
      {"end marker", {1, 32767}, 0, false, false, true, "in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fSource.wideCodes = c.wide;
    fSource.hasParaMarks = c.paraMarks;
    bool error = false;
    EXPECT_EQ(Build(c.codes, c.mode, c.noParagraphs, error), c.want);
    EXPECT_FALSE(error);
  }
}

TEST_F(WordCodeText, RecordsWordEndsFromTheBufferStart) {
  TSaveWdPos ends;
  ends.Add(99);  // cleared first
  bool error = false;
  EXPECT_EQ(Build({1, 32501, 2}, 0, false, error, &ends, "Gen 1:1 "), "in. the");
  std::vector<int16_t> got;
  for (int32_t i = 1; i <= ends.fPositions->Count(); ++i) got.push_back(ends.fPositions->Get(i));
  // A special word ending in a blank takes no extra place.
  EXPECT_EQ(got, (std::vector<int16_t>{3, 4, 8}));
}

TEST_F(WordCodeText, CodesOutsideTheListsAddNothingAndSetTheError) {
  struct Case {
    std::vector<int32_t> codes;
    bool wide;
    std::string want;
  };
  const Case cases[] = {{{1, 8, 2}, false, "in the"},
                        {{1, -99, 2}, false, "in the"},
                        {{1, 32504, 2}, false, "in the"},
                        {{1, -104, 2}, true, "in the"},
                        {{1, -100, 2}, true, "in the"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want + std::to_string(c.codes[1]));
    fSource.wideCodes = c.wide;
    bool error = false;
    EXPECT_EQ(Build(c.codes, 0, false, error), c.want);
    EXPECT_TRUE(error);
  }
  fSource.special = nullptr;
  bool error = false;
  EXPECT_EQ(Build({1, 32501}, 0, false, error), "in");
  EXPECT_TRUE(error);
}

TEST(TextBuildRoutines, VerseSeparatorsAndMarkerCuts) {
  const std::pair<int16_t, std::string> separators[] = {{0, "\r"}, {1, " "}, {2, " "}, {3, "\r"}, {4, "\r\r"}, {5, "\r"}};
  for (const auto& [mode, want] : separators) {
    TPaneDisplayRec display;
    display.versedisplay = mode;
    std::string got;
    GetVerseSeparator(&display, got);
    EXPECT_EQ(got, want) << mode;
  }
  struct Cut {
    const char* in;
    bool brackets;
    const char* want;
    bool cut;
  };
  const Cut cuts[] = {{"Gen 1:1 [note]", true, "Gen 1:1", true}, {" [x] y", true, " [x] y", false},
                      {"a [b] [c]", true, "a", true},          {"plain", true, "plain", false},
                      {"word rest", false, "word", true},       {"word", false, "word", false}};
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    EXPECT_EQ(CutAtMarker(text, c.brackets), c.cut);
    EXPECT_EQ(text, c.want);
  }
}

}  // namespace
