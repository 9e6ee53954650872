#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "modules/text/user_bible_layout.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "platform/files/file.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

constexpr int32_t v1 = kVerseBase + 1, v2 = kVerseBase + 2;

// Where the tests damage the file.
struct TUserBibleOffsets {
  size_t verseFirstWords = 0, secondCode = 0, postingStarts = 0, verseTextEnds = 0, secondTokenCount = 0,
         styleCount = 0;
};

// Genesis 1:1-2 "God said." and "light said.": the layout spelled out field by field.
TModuleWriter HandBuiltUserBible(TUserBibleOffsets& at) {
  TModuleWriter w;
  TModuleFrontSpec front;
  front.longName = "Hand Built";
  front.docName = "HAND";
  front.corpus = 0;
  front.minVersion = 80;
  front.flags = 25160;
  front.display = 1;
  front.infoText = "about";
  WriteModuleFront(w, front);
  // Books: abbreviations, names, numbers, match records and maps.
  w.Int32(1);
  WriteCountedField(w, "GEN", 32);
  WriteCountedField(w, "Genesis", 32);
  w.Int16(1);
  for (int32_t v : {1, 1, 2, 2}) w.Int32(v);
  w.Int16s({1, 2, 1, 2});
  // Versification, no paragraphs.
  w.Int32(1);
  w.Int16s({1, v2});
  w.Int32(1);
  w.Int16s({v2, 0});
  w.Int32(0);
  w.Int32(0);
  w.Int32(0);
  // Words: "God", "light", "said"; the sequence with 32501 for ".".
  WriteWordList(w, {"God", "light", "said"});
  at.verseFirstWords = w.Size();
  w.Int32(2);
  w.Int32(0);
  w.Int32(3);
  w.Int32(2);
  w.Int32(0);
  w.Int32(3);
  w.Int32(6);
  at.secondCode = w.Size() + 2;
  w.Int16s({1, 3, 32501, 2, 3, 32501});
  w.Int32(2);
  w.Int32((v1 & 0xFFFF) | (v1 << 16));
  w.Int32((v2 & 0xFFFF) | (v2 << 16));
  // Concordance by verse and by sentence.
  w.Int32(3);
  at.postingStarts = w.Size();
  for (int32_t v : {1, 2, 3}) w.Int32(v);
  w.Int32(4);
  w.Int16s({v1, v2, v1, v2});
  w.Int32(3);
  for (int32_t v : {1, 2, 3}) w.Int32(v);
  w.Int32(4);
  w.Int16s({v1, v2, v1, v2});
  // Token ends and text.
  w.Int32(2);
  w.Int32(3);
  w.Int32(6);
  at.secondTokenCount = w.Size();
  w.Int32(6);
  w.Int16s({3, 8, 9, 5, 10, 11});
  w.Int32(2);
  at.verseTextEnds = w.Size();
  w.Int32(9);
  w.Int32(20);
  w.Int32(20);
  w.Bytes("God said.light said.");
  // Styles: "God" bold, then verse 2 in small capitals from "said".
  w.Int32(2);
  w.Int16s({0, 0});
  w.Int32(0);
  w.Int32(2);
  w.Int32(0);
  w.Int32(1);
  at.styleCount = w.Size();
  w.Int32(2);
  w.Int16s({0, 0, 12, 0, 0});
  w.Bytes(std::string("\x01\x00", 2));
  w.Int16s({6, 3, 9, 1, 2});
  w.Bytes(std::string("\x00\x01", 2));
  w.Int32(2);
  w.Bytes(std::string(2, '\0'));
  return w;
}

class UserBibleLayoutTest : public ::testing::Test {
 protected:
  std::unique_ptr<TVersion> Open(const TModuleWriter& w, bool& err, const std::string& name = "hand.qvn2") {
    const std::string path = fTemp.Path() + name;
    EXPECT_TRUE(w.WriteFile(path));
    err = false;
    return TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  }
  TTempPathOverride fTemp;
};

TEST_F(UserBibleLayoutTest, ReadsEveryBlockOfTheLayout) {
  TUserBibleOffsets at;
  bool err = true;
  auto text = Open(HandBuiltUserBible(at), err);
  ASSERT_FALSE(err);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->fLongName, "Hand Built");
  EXPECT_EQ(text->fModuleName, "HAND");
  EXPECT_EQ(text->fInfoText->GetSize(), 5);
  EXPECT_EQ(std::vector<std::string>(text->fBookAbbrevs->begin(), text->fBookAbbrevs->end()),
            std::vector<std::string>{"GEN"});
  EXPECT_EQ(std::vector<std::string>(text->fBookNames->begin(), text->fBookNames->end()),
            std::vector<std::string>{"Genesis"});
  ASSERT_NE(text->fVsTable, nullptr);
  EXPECT_EQ(text->fVsTable->GetVerseCount(), 2);
  ASSERT_NE(text->fVsMatch, nullptr);
  EXPECT_EQ(text->fVsMatch->BookMatch(1)->numMatch, 2);
  ASSERT_NE(text->fUserBible, nullptr);
  const TUserBibleContents& c = *text->fUserBible;
  EXPECT_EQ(text->GetNumUnits(), 2);
  EXPECT_EQ(c.VerseText(1), "God said.");
  EXPECT_EQ(c.VerseText(2), "light said.");
  EXPECT_EQ(c.VerseText(3), "");
  EXPECT_EQ(c.VerseCodes(2), (std::vector<int32_t>{2, 3, 32501}));
  EXPECT_EQ(c.VerseWords(1), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(c.VerseTokenEnds(2), (std::vector<int32_t>{5, 10, 11}));
  ASSERT_EQ(c.VerseStyles(1).size(), 1u);
  EXPECT_EQ(c.VerseStyles(1)[0].face, 1);
  const std::vector<TUserBibleStyleRun> second = c.VerseStyles(2);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].startChar, 6);
  EXPECT_EQ(second[0].fontCode, 3);
  EXPECT_EQ(second[0].size, 9);
  EXPECT_EQ(second[0].superScript, 1);
  EXPECT_EQ(second[0].colorCode, 2);
  EXPECT_TRUE(second[0].useSmallCaps);
  EXPECT_EQ(c.WordVerses(3), (std::vector<int32_t>{v1, v2}));
  EXPECT_EQ(c.WordVerses(1), (std::vector<int32_t>{v1}));
  EXPECT_EQ(c.WordSentences(2), (std::vector<int32_t>{2}));
  int32_t first = 0, last = 0;
  ASSERT_TRUE(c.SentenceVerses(2, first, last));
  EXPECT_EQ(first, v2);
  EXPECT_EQ(last, v2);
  int32_t index = 0;
  ASSERT_TRUE(text->fTextWords->FindWord("light", index));
  EXPECT_EQ(index, 2);
}

// The panes' units: the reference, then each token with its style.
TEST_F(UserBibleLayoutTest, VersesAsThePanesUnits) {
  TUserBibleOffsets at;
  bool err = true;
  auto text = Open(HandBuiltUserBible(at), err);
  ASSERT_FALSE(err);
  const TActionResult result = text->HandleActionResponse(knCreateJsonRep, {int32_t{1}, int32_t{5}});
  std::unique_ptr<nlohmann::json> units(reinterpret_cast<nlohmann::json*>(result));
  ASSERT_NE(units, nullptr);
  ASSERT_EQ(units->size(), 2u);
  std::vector<std::vector<std::string>> words;
  for (const auto& unit : *units) {
    words.emplace_back();
    for (const auto& word : unit["words"]) words.back().push_back(word["wrd"].get<std::string>());
  }
  // A book of one chapter shows no chapter number.
  EXPECT_EQ(words[0], (std::vector<std::string>{"GEN 1 ", "God", " ", "said", "."}));
  EXPECT_EQ(words[1], (std::vector<std::string>{"GEN 2 ", "light", " ", "said", "."}));
  // Verse 1 is bold throughout; verse 2's style starts at "said", not before.
  EXPECT_EQ((*units)[0]["words"][1]["stl"], (*units)[0]["words"][3]["stl"]);
  EXPECT_NE((*units)[0]["words"][1].value("stl", ""), "");
  EXPECT_EQ((*units)[1]["words"][1].value("stl", ""), "");
  EXPECT_EQ((*units)[1]["words"][2].value("stl", ""), "");
  EXPECT_NE((*units)[1]["words"][3].value("stl", ""), "");
}

TEST_F(UserBibleLayoutTest, OnlyUserBibleFilesAreReadThisWay) {
  TUserBibleOffsets at;
  bool err = false;
  // The same bytes under a text's extension are read as the general old layout and refused.
  auto text = Open(HandBuiltUserBible(at), err, "hand.atext");
  EXPECT_TRUE(err);
  EXPECT_EQ(text, nullptr);
}

// An older text that carries the user Bibles' extension still opens.
TEST_F(UserBibleLayoutTest, OlderTextUnderTheSameExtensionOpens) {
  const TTextModuleSpec spec = MakeOneWordTextSpec("word");
  bool err = true;
  ASSERT_NE(Open(WriteOldLayoutTextModule(spec, 8), err, "older.qvt"), nullptr);
  auto text = Open(WriteOldLayoutTextModule(spec, 8), err, "older.qvn2");
  ASSERT_FALSE(err);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->fUserBible, nullptr);
  EXPECT_NE(text->fTextList, nullptr);
  EXPECT_EQ(text->GetNumUnits(), 9);
}

// A damaged count or offset refuses the text instead of reading past an array.
TEST_F(UserBibleLayoutTest, DamagedFilesAreRefused) {
  struct Case {
    const char* what;
    size_t TUserBibleOffsets::*field;
    int32_t value;
    bool wide;
  };
  const Case cases[] = {
      {"first verse not at the first word", &TUserBibleOffsets::verseFirstWords, 1, true},
      {"word code past the vocabulary", &TUserBibleOffsets::secondCode, 4, false},
      {"posting start past the postings", &TUserBibleOffsets::postingStarts, 5, true},
      {"verse text past the text", &TUserBibleOffsets::verseTextEnds, 21, true},
      {"verse counts that disagree", &TUserBibleOffsets::secondTokenCount, 3, true},
      {"style count past the file", &TUserBibleOffsets::styleCount, 0x7FFFFFFF, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TUserBibleOffsets at;
    TModuleWriter w = HandBuiltUserBible(at);
    const size_t pos = at.*c.field;
    if (c.wide) {
      w.Patch32(pos, c.value);
    } else {
      w.Patch8(pos, static_cast<uint8_t>(c.value >> 8));
      w.Patch8(pos + 1, static_cast<uint8_t>(c.value));
    }
    bool err = false;
    auto text = Open(w, err);
    EXPECT_TRUE(err);
    EXPECT_EQ(text, nullptr);
  }
}

}  // namespace
