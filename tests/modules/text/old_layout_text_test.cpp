#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/text/words/verse_json.h"
#include "platform/files/file.h"
#include "support/recording_alert_sink.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

// The verses of the fixture's verse table in order: Genesis 1 (3 verses),
// Genesis 2 (2), Exodus 1 (4; a one-chapter book shows no chapter).
const std::vector<std::string> kVerses = {
    "In the beginning God created", "and God was",   "God created",
    "the word was",                 "in the beginning", "and the word",
    "God was",                      "the word",         "created"};
const std::vector<std::string> kWords = {"and", "beginning", "created", "god",
                                         "in",  "the",       "was",     "word"};
const std::vector<std::string> kKeys = {"G746", "H1254", "H3068"};

std::vector<std::string> Split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

int32_t CodeOf(const std::vector<std::string>& list, const std::string& word) {
  for (size_t n = 0; n < list.size(); ++n)
    if (list[n] == word) return static_cast<int32_t>(n + 1);
  return 0;
}

// The key number each word carries ("beginning" G746, "created" H1254,
// "god" H3068), 0 for none.
int32_t KeyCodeOf(const std::string& word) {
  if (word == "beginning") return 1;
  if (word == "created") return 2;
  if (word == "god") return 3;
  return 0;
}

// An English key-numbered text holding kVerses.
TTextModuleSpec KeyNumberedEnglish() {
  TTextModuleSpec spec;
  spec.moduleName = "KJVO";
  spec.textWords = kWords;
  spec.tags = kKeys;
  spec.keys = kKeys;
  spec.greekKeyWords = {"arche"};
  spec.hebrewKeyWords = {"bara", "yhwh"};
  spec.verseStarts.clear();
  spec.codes.clear();
  for (const std::string& verse : kVerses) {
    spec.verseStarts.push_back(static_cast<int32_t>(spec.codes.size()));
    TTextDisplayEntry entry;
    entry.text = verse;
    int16_t end = 0;
    for (const std::string& word : Split(verse)) {
      spec.codes.push_back(CodeOf(kWords, Lower(word)));
      spec.tagCodes.push_back(KeyCodeOf(Lower(word)));
      end = static_cast<int16_t>(verse.find(word, end) + word.size());
      entry.wordEnds.push_back(end);
    }
    spec.entries.push_back(entry);
  }
  return spec;
}

class OldLayoutTextTest : public ::testing::Test {
 protected:
  void SetUp() override { SetAlertSink(&fAlerts); }
  void TearDown() override { SetAlertSink(nullptr); }

  std::unique_ptr<TVersion> Open(const TModuleWriter& w, bool& err, size_t count = SIZE_MAX) {
    const std::string path = fTemp.Path() + "text.qvt";
    EXPECT_TRUE(count == SIZE_MAX ? w.WriteFile(path) : w.WriteFile(path, count));
    err = false;
    return TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  }

  TTempPathOverride fTemp;
  TRecordingAlertSink fAlerts;
};

std::string WordAt(TVersion& text, int32_t verse, int32_t kind, int32_t position) {
  TLongIntArray codes;
  bool err = false;
  int32_t count = 0;
  text.fTextList->ReadEntryWords(verse, true, err, count, codes, kind);
  EXPECT_FALSE(err);
  std::string word;
  text.GetWordText(codes, kind, 1, position, false, word);
  return word;
}

nlohmann::json Units(TVersion& text) {
  std::unique_ptr<nlohmann::json> answer(CreateJsonRep(text, 1, 99));
  return *answer;
}

// Old texts store their word codes in 16 or 32 bits.
class OldLayoutCodeWidthTest : public OldLayoutTextTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OldLayoutCodeWidthTest, KeyNumberedEnglishLoadsFully) {
  TTextModuleSpec spec = KeyNumberedEnglish();
  spec.narrowCodes = GetParam();
  bool err = true;
  auto text = Open(WriteOldLayoutTextModule(spec), err);
  ASSERT_FALSE(err);
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->fNewLayout);
  EXPECT_EQ(text->fWideCodes, !spec.narrowCodes);
  EXPECT_TRUE(text->fKeyNumbers);
  EXPECT_FALSE(text->fTagged);
  EXPECT_EQ(text->fModuleName, "KJVO");
  EXPECT_EQ(text->fNumBooks, 2);
  EXPECT_EQ(std::vector<std::string>(text->fBookNames->begin(), text->fBookNames->end()),
            (std::vector<std::string>{"Genesis", "Exodus"}));
  EXPECT_EQ(std::vector<std::string>(text->fBookAbbrevs->begin(), text->fBookAbbrevs->end()),
            (std::vector<std::string>{"Gen", "Exod"}));
  ASSERT_NE(text->fAltBookAbbrevs, nullptr);
  EXPECT_EQ(std::vector<std::string>(text->fAltBookAbbrevs->begin(), text->fAltBookAbbrevs->end()),
            (std::vector<std::string>{"Ge", "Ex"}));
  EXPECT_EQ(text->GetNumUnits(), static_cast<int32_t>(kVerses.size()));
  ASSERT_NE(text->fKeyLists[0], nullptr);
  EXPECT_EQ(text->fKeyLists[0]->GetCount(), 3);
  EXPECT_EQ(text->fKeyLists[2]->GetCount(), 2);

  // Every verse gives its words and their key numbers, straight from the
  // word lists and in the units the panes show.
  const nlohmann::json units = Units(*text);
  ASSERT_EQ(units.size(), kVerses.size());
  const char* refs[] = {"Gen 1:1", "Gen 1:2", "Gen 1:3", "Gen 2:1", "Gen 2:2",
                        "Exod 1", "Exod 2", "Exod 3", "Exod 4"};
  for (size_t v = 0; v < kVerses.size(); ++v) {
    SCOPED_TRACE(kVerses[v]);
    const int32_t verse = -32766 + static_cast<int32_t>(v);
    const std::vector<std::string> words = Split(kVerses[v]);
    for (size_t p = 0; p < words.size(); ++p) {
      const int32_t position = static_cast<int32_t>(p + 1);
      EXPECT_EQ(WordAt(*text, verse, 0, position), Lower(words[p]));
      const int32_t key = KeyCodeOf(Lower(words[p]));
      EXPECT_EQ(WordAt(*text, verse, 1, position), key == 0 ? "" : kKeys[key - 1]);
    }
    EXPECT_EQ(units[v]["ref"], refs[v]);
    std::string shown, keys;
    for (const nlohmann::json& word : units[v]["words"]) {
      shown += word["wrd"].get<std::string>();
      if (word.contains("key")) keys += word["key"].get<std::string>() + " ";
    }
    EXPECT_EQ(shown, std::string(refs[v]) + " " + kVerses[v]);
    std::string wantKeys;
    for (const std::string& word : words)
      if (int32_t key = KeyCodeOf(Lower(word)); key != 0) wantKeys += kKeys[key - 1] + " ";
    EXPECT_EQ(keys, wantKeys);
  }
  // The key lists give the dictionary words of the keys.
  EXPECT_EQ(units[0]["words"][5]["key"], "G746");
  EXPECT_EQ(units[0]["words"][5]["lex"], "αρχηε");
}

INSTANTIATE_TEST_SUITE_P(Widths, OldLayoutCodeWidthTest, ::testing::Bool());

TEST_F(OldLayoutTextTest, LoadsLikeTheSameTextInTheNewLayout) {
  bool err = true;
  auto oldText = Open(WriteOldLayoutTextModule(KeyNumberedEnglish()), err);
  ASSERT_FALSE(err);
  const nlohmann::json oldUnits = Units(*oldText);
  oldText.reset();
  auto newText = Open(WriteTextModule(KeyNumberedEnglish()), err);
  ASSERT_FALSE(err);
  EXPECT_EQ(oldUnits, Units(*newText));
}

// The forms the flags give the book lists and the blocks around them; each
// still reaches the last verse's words.
TEST_F(OldLayoutTextTest, BookListForms) {
  const struct {
    int32_t flags;
    std::vector<std::string> abbrevs, second;
    bool hasSecond;
  } cases[] = {
      {0, {"Gen", "Exod"}, {"Ge", "Ex"}, true},
      {1 << 2, {"Genesis", "Exodus"}, {"Genesis", "Exodus"}, true},  // copies of the names
      {1 << 13, {"Gen", "Exod"}, {}, false},                         // one long array
      {1 << 4, {"Gen", "Exod"}, {"Ge", "Ex"}, true},                 // an extra header value
      {1 << 5, {"Gen", "Exod"}, {"Ge", "Ex"}, true},                 // two extra header values
      {1 << 3, {"Gen", "Exod"}, {"Ge", "Ex"}, true},                 // stored match tables
      {1 << 8, {"Gen", "Exod"}, {"Ge", "Ex"}, true},                 // alternative names
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    bool err = true;
    auto text = Open(WriteOldLayoutTextModule(KeyNumberedEnglish(), c.flags), err);
    ASSERT_FALSE(err);
    EXPECT_EQ(std::vector<std::string>(text->fBookAbbrevs->begin(), text->fBookAbbrevs->end()), c.abbrevs);
    ASSERT_EQ(text->fAltBookAbbrevs != nullptr, c.hasSecond);
    if (c.hasSecond) {
      EXPECT_EQ(std::vector<std::string>(text->fAltBookAbbrevs->begin(), text->fAltBookAbbrevs->end()),
                c.second);
    }
    EXPECT_EQ(text->fAltBookNames != nullptr, (c.flags & 1 << 8) != 0);
    if (text->fAltBookNames) {
      EXPECT_EQ(std::vector<std::string>(text->fAltBookNames->begin(), text->fAltBookNames->end()),
                (std::vector<std::string>{"Bereshit", "Shemot"}));
    }
    EXPECT_EQ(WordAt(*text, -32758, 0, 1), "created");
    bool ok = false;
    int32_t index = 0;
    text->IndexFromBookVerse(1, 1, ok, index, 5);
    EXPECT_TRUE(ok);
    EXPECT_EQ(index, -32762);
  }
}

TEST_F(OldLayoutTextTest, CutFilesAreRefused) {
  const TModuleWriter whole = WriteOldLayoutTextModule(KeyNumberedEnglish());
  // A step of 3 meets every byte position of the 4-byte values.
  for (size_t count = 0; count < whole.Size(); count += 3) {
    bool err = false;
    auto text = Open(whole, err, count);
    EXPECT_EQ(text, nullptr) << count;
    EXPECT_TRUE(err) << count;
  }
}

}  // namespace
