#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/typed_arrays.h"
#include "framework/services/help_records.h"
#include "modules/text/words/verse_json.h"

namespace {

class TFakeDetails : public TJsonWordDetails {
 public:
  void GetDetails(int32_t j, std::string& key, std::string& tag, std::string& lex) override {
    key = fKeys.count(j) ? fKeys[j] : "";
    tag = fTags.count(j) ? fTags[j] : "";
    lex = fLex.count(j) ? fLex[j] : "";
  }
  int32_t GetFootnoteLink(const std::string& word) override {
    fLinked.push_back(word);
    return word == "a" ? 7 : 0;
  }
  std::map<int32_t, std::string> fKeys, fTags, fLex;
  std::vector<std::string> fLinked;
};

std::unique_ptr<TIntArray> Ends(const std::vector<int16_t>& values) {
  auto ends = std::make_unique<TIntArray>();
  for (int16_t v : values) ends->Add(v);
  return ends;
}

nlohmann::json Words(const std::string& chars, const std::vector<int16_t>& ends, const THelpStyleArray& styles,
                     TFakeDetails& details, int16_t language = 1, bool unicode = true) {
  nlohmann::json words = nlohmann::json::array();
  BuildUnitWords(words, "Gen 1:1", chars, *Ends(ends), styles, language, unicode, details);
  return words;
}

TEST(VerseJsonTest, WordsCarryStylesDetailsAndTheirBlanks) {
  THelpStyleArray styles;
  styles.Add(0, 0, 12, 0, 0, 0, 0);
  styles.Add(3, 0, 12, 0, 0, 2, 0);  // italic from the third character on
  TFakeDetails details;
  details.fKeys[1] = "G746";
  details.fLex[1] = "arch";
  details.fTags[3] = "noun";
  const nlohmann::json words = Words("In  the beginning.", {2, 7, 18}, styles, details);
  const nlohmann::json want = nlohmann::json::parse(R"([
    {"wrd": "Gen 1:1 ", "stl": "r"},
    {"wrd": "In", "key": "G746", "lex": "arch"},
    {"wrd": "  "},
    {"wrd": "the"},
    {"wrd": " ", "stl": "fi"},
    {"wrd": "beginning.", "stl": "fi", "tag": "noun"}
  ])");
  EXPECT_EQ(words, want);
  EXPECT_TRUE(details.fLinked.empty());
}

TEST(VerseJsonTest, PilcrowLabelTrailingBlanksAndNoteLinks) {
  THelpStyleArray styles;
  styles.Add(0, 0, 12, 0, 0, 1, 0);  // bold
  styles.Add(6, 0, 12, 1, 0, 0, 0);  // superscript: a note run
  TFakeDetails details;
  // Legacy bytes: the MacRoman pilcrow, "Word  ", then the note marks "a" and "b".
  const nlohmann::json words = Words("\xA6Word  ab", {1, 7, 8, 9}, styles, details, 1, false);
  const nlohmann::json want = nlohmann::json::parse(R"([
    {"wrd": "¶", "stl": "fb"},
    {"wrd": "Gen 1:1 ", "stl": "r"},
    {"wrd": "Word", "stl": "fb"},
    {"wrd": "  ", "stl": "fb"},
    {"wrd": "a", "stl": "fs", "lnk": "7"},
    {"wrd": "b", "stl": "fs"}
  ])");
  EXPECT_EQ(words, want);
  EXPECT_EQ(details.fLinked, (std::vector<std::string>{"a", "b"}));
}

TEST(VerseJsonTest, UnreadableUnitsGiveNoWords) {
  THelpStyleArray styles;
  TFakeDetails details;
  EXPECT_TRUE(Words("", {1}, styles, details).empty());
  EXPECT_TRUE(Words("abc", {}, styles, details).empty());
  // Ends are relative to the end of the text; one far out keeps the read
  // inside the text and makes no word of nothing.
  const nlohmann::json words = Words("ab", {1, 40}, styles, details);
  EXPECT_EQ(words, nlohmann::json::parse(R"([{"wrd":"Gen 1:1 ","stl":"r"},{"wrd":"ab"}])"));
}

}  // namespace
