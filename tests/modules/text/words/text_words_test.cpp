#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/record.h"
#include "foundation/typed_arrays.h"
#include "framework/services/module_titles.h"
#include "platform/data/dictionary.h"
#include "modules/text/companion_modules.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/words/tag_order.h"
#include "modules/text/words/syntax_word_info.h"
#include "modules/text/words/verse_json.h"
#include "platform/files/file.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

using json = nlohmann::json;

// Every list string reads "L<list>.<index>".
class TEchoListStrings : public TProtoStrResource {
 public:
  void FindListString(int16_t listId, int16_t index, std::string& text, bool& found) override {
    found = true;
    text = "L" + std::to_string(listId) + "." + std::to_string(index);
  }
};

class TextWordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAlertSink(&fAlerts);
    gLocalizableStrResource = &fLists;
    UpdateAllTagPtrs(nullptr, nullptr);
  }
  void TearDown() override {
    gLocalizableStrResource = nullptr;
    SetAlertSink(nullptr);
  }
  std::unique_ptr<TVersion> Open(const TTextModuleSpec& spec) {
    const std::string path = fTemp.Path() + spec.moduleName + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = true;
    auto text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    EXPECT_FALSE(err);
    return text;
  }
  std::string Word(TVersion& text, int32_t verse, int32_t kind, int32_t style, int32_t position) {
    TLongIntArray codes;
    bool err = false;
    int32_t count = 0;
    text.fTextList->ReadEntryWords(verse, true, err, count, codes, kind == 1 ? 1 : kind == 2 ? 2 : 0);
    EXPECT_FALSE(err);
    std::string word;
    text.GetWordText(codes, kind, style, position, false, word);
    return word;
  }
  json Units(TVersion& text, int32_t first, int32_t count) {
    std::unique_ptr<json> answer(CreateJsonRep(text, first, count));
    return *answer;
  }

  TTempPathOverride fTemp;
  TRecordingAlertSink fAlerts;
  TEchoListStrings fLists;
};

TTextModuleSpec TaggedGreek() {
  TTextModuleSpec spec;
  spec.language = 2;
  spec.moduleName = "GNTT";
  spec.tagged = true;
  spec.textWords = {"arch", "en", "hn"};
  spec.codes = {2, 1, 3, 2, 1, 3};
  spec.tags = {"N", "V3"};
  spec.tagCodes = {1, 1, 2, 1, 1, 2};
  spec.lexicalForms = {"arch", "eimi", "en"};
  spec.lexicalCodes = {3, 1, 2, 3, 1, 2};
  // A tagged Greek entry starts with one byte the reader skips.
  spec.entries = {{"#en arch hn", {2, 7, 10}, {{0, 0, 0, 0}}},
                  {"#en", {2}, {}},
                  {"", {}, {}}};
  return spec;
}

TEST_F(TextWordsTest, TaggedGreekWordsGiveDecodedTags) {
  auto text = Open(TaggedGreek());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(Word(*text, -32766, 0, 1, 1), "en");
  EXPECT_EQ(Word(*text, -32766, 1, 1, 1), "L5000.7");
  EXPECT_EQ(Word(*text, -32766, 1, 2, 3), "L5000.11 L5705.3");
  EXPECT_EQ(Word(*text, -32766, 1, 3, 3), "V3");  // raw
  EXPECT_EQ(Word(*text, -32766, 2, 1, 2), "arch");

  const json units = Units(*text, 1, 99);
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0]["ref"], "Gen 1:1");
  const json& words = units[0]["words"];
  ASSERT_EQ(words.size(), 6u);
  EXPECT_EQ(words[0], json::parse(R"({"wrd":"Gen 1:1 ","stl":"r"})"));
  EXPECT_EQ(words[1]["tag"], "L5000.7");
  EXPECT_EQ(words[1]["wrd"], "εν");  // legacy Greek bytes as Unicode
  EXPECT_EQ(words[1]["lex"], "εν");
  EXPECT_EQ(words[5]["tag"], "L5000.11 L5205.3");
  EXPECT_EQ(words[5]["lex"], "ειμι");
  EXPECT_FALSE(words[1].contains("key"));
  // The empty entry still gets its unit, with no words.
  EXPECT_EQ(units[2], json::parse(R"({"ref":"Gen 1:3","words":[]})"));

  EXPECT_EQ(Units(*text, 2, 99).size(), 2u);
  EXPECT_EQ(Units(*text, 3, 1).size(), 1u);
  EXPECT_TRUE(Units(*text, 4, 1).empty());
  EXPECT_TRUE(Units(*text, 1, 0).empty());

  // Through the action protocol: exactly two plain integers.
  TActionResult result = text->HandleActionResponse(knCreateJsonRep, {int32_t{2}, int32_t{1}});
  ASSERT_NE(result, 0);
  std::unique_ptr<json> answer(reinterpret_cast<json*>(result));
  EXPECT_EQ((*answer)[0]["ref"], "Gen 1:2");
  EXPECT_EQ(text->HandleActionResponse(knCreateJsonRep, {int32_t{1}}), 0);
  EXPECT_EQ(text->HandleActionResponse(knCreateJsonRep, {int32_t{1}, std::string("2")}), 0);
}

// A footnote tool that answers every note word with its own paragraph.
class TFakeNotes : public TObj {
 public:
  explicit TFakeNotes(int32_t para) : fPara(para) {}
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    if (kind != knGetParaNumForVerseFootnote || args.size() != 2) return 0;
    fAsked.push_back(std::get<std::string>(args[0]) + "|" + std::get<std::string>(args[1]));
    return reinterpret_cast<TActionResult>(new TWrapInt(fPara));
  }
  int32_t fPara;
  std::vector<std::string> fAsked;
};

TFakeNotes gNotes(7);
TFakeNotes gMarkNotes(9);

TEST_F(TextWordsTest, NoteWordsLinkToTheirFootnoteParagraphs) {
  TTextModuleSpec spec = TaggedGreek();
  spec.entries[1] = {"#en 1 2", {2, 4, 6}, {{0, 0, 0, 0}, {2, 0, 1, 0}}};
  auto text = Open(spec);
  ASSERT_NE(text, nullptr);
  gInternalStrResource = &fLists;
  TObjectArray infos;
  auto* dict = new TDictionary();
  SetDictionaryString(dict, u"L11000.1", "GNTT");
  SetDictionaryString(dict, u"L11000.17", "NOTES");
  SetDictionaryString(dict, u"L11000.18", "2");
  SetDictionaryString(dict, u"L11000.19", "MARKS");
  infos.Add(dict);
  gModuleInfoList = &infos;
  SetJsonToolModuleOpener([](const std::string& name) -> TObj* {
    return name == "NOTES" ? &gNotes : name == "MARKS" ? &gMarkNotes : nullptr;
  });
  const json units = Units(*text, 2, 1);
  SetJsonToolModuleOpener(nullptr);
  gModuleInfoList = nullptr;
  gInternalStrResource = nullptr;
  delete dict;

  ASSERT_EQ(units.size(), 1u);
  const json& words = units[0]["words"];
  ASSERT_EQ(words.size(), 6u);
  EXPECT_EQ(words[3]["wrd"], "1");
  EXPECT_EQ(words[3]["lnk"], "7");
  EXPECT_EQ(words[5]["wrd"], "2");
  EXPECT_EQ(words[5]["lnk"], "9");  // the marker word asks the other tool
  EXPECT_FALSE(words[1].contains("lnk"));
  EXPECT_EQ(gNotes.fAsked, std::vector<std::string>{"Gen 1:2|1"});
}

TEST_F(TextWordsTest, KeyNumberedTextsGiveKeysAndDictionaryWords) {
  TTextModuleSpec spec;
  spec.moduleName = "KJVS";
  spec.tags = {"G746", "H1254"};
  spec.tagCodes = {1, 2, 0, 1, 2, 0};
  spec.keys = {"G746", "H1254"};
  spec.greekKeyWords = {"arche"};
  spec.hebrewKeyWords = {"bara"};
  spec.entries = {{"In beginning created", {2, 12, 20}, {{0, 0, 0, 0}, {3, 0, 0, 2}}}, {"", {}, {}}, {"", {}, {}}};
  auto text = Open(spec);
  ASSERT_NE(text, nullptr);
  // Key numbers share the tag list and are never read as tags; a style run
  // applies from the first word that starts at or after it.
  EXPECT_EQ(Word(*text, -32766, 1, 1, 1), "G746");

  const json units = Units(*text, 1, 1);
  ASSERT_EQ(units.size(), 1u);
  const json want = json::parse(R"([
    {"wrd":"Gen 1:1 ","stl":"r"},
    {"wrd":"In","key":"G746","lex":"αρχηε"},
    {"wrd":" "},
    {"wrd":"beginning","key":"H1254","lex":"בארא"},
    {"wrd":" ","stl":"fi"},
    {"wrd":"created","stl":"fi"}
  ])");
  EXPECT_EQ(units[0]["words"], want);
}

TEST_F(TextWordsTest, UnicodeTextsKeepTheirBytes) {
  TTextModuleSpec spec;
  spec.moduleName = "UGNT";
  spec.language = 2;
  spec.unicode = true;
  spec.textWords = {"ἀρχῇ", "ἐν", "ἦν"};
  // The second entry's first word end splits a character.
  spec.entries = {{"Ἐν ἀρχῇ", {5, 16}, {{0, 0, 0, 0}}}, {"Ἐν ἀρχῇ", {4, 16}, {}}, {"", {}, {}}};
  auto text = Open(spec);
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->fUnicode);
  EXPECT_EQ(Word(*text, -32766, 0, 1, 1), "ἦν");
  const json units = Units(*text, 1, 1);
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0]["words"], json::parse(R"([
    {"wrd":"Gen 1:1 ","stl":"r"}, {"wrd":"Ἐν"}, {"wrd":" "}, {"wrd":"ἀρχῇ"}])"));
  const json damaged = Units(*text, 2, 1);
  ASSERT_EQ(damaged[0]["words"].size(), 3u);
  EXPECT_NO_THROW(damaged.dump());
}

// A syntax file for book 2 of the text: verse 1 holds the words "N" and
// " [X", verse 2 the word " ]".
TModuleWriter WriteSyntaxModule() {
  TModuleWriter w;
  w.Int32(0);  // big-endian
  w.Int32(0);
  WriteCountedField(w, "KJVT", 32);
  WriteCountedField(w, "Second", 32);
  w.Int16(0);
  w.Int16(7);
  w.Int32(0);
  w.Int32(1);  // one book entry
  for (int n = 0; n < 16; ++n) w.Int16(0);
  WriteCountedField(w, "Described", 256);
  w.Int16(1);  // after book 1, one book
  w.Int16(1);
  w.Int32(3);
  w.Bytes("end");
  for (const std::vector<int32_t>& values :
       std::vector<std::vector<int32_t>>{{0, 2, 3, 3}, {}, {}, {1, 4, 6}}) {
    w.Int32(static_cast<int32_t>(values.size()));
    for (int32_t v : values) w.Int32(v);
  }
  w.Int32(6);
  w.Bytes("N [X ]");
  return w;
}

TEST_F(TextWordsTest, SyntaxWordsOfAVerseFromTheStartOfItsSentence) {
  auto text = Open(TTextModuleSpec());
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(WriteSyntaxModule().WriteFile(fTemp.Path() + "KJVT.syn"));
  bool err = false;
  text->fSyntaxModules->PutSyntax(
      0, std::make_unique<TSyntax>(OpenModuleTestFile(fTemp.Path() + "KJVT.syn"), err, text.get()));
  ASSERT_FALSE(err);
  const int32_t exodus2 = -32766 + 5 + 1;

  TSyntaxArray words;
  bool ok = false;
  int32_t count = 1;
  LoadSyntaxWords(*text, 0, exodus2, ok, false, words, count);
  ASSERT_TRUE(ok);
  ASSERT_EQ(words.Count(), 3);  // read back from verse 1, where the sentence starts
  EXPECT_EQ(words.Get(2)->fD, 2);
  EXPECT_EQ(words.Get(2)->GetDepthLabel(2), 'X');
  EXPECT_EQ(words.Get(3)->fD, 1);

  LoadSyntaxWords(*text, 0, exodus2, ok, true, words, count);
  ASSERT_TRUE(ok);
  ASSERT_EQ(words.Count(), 1);
  EXPECT_EQ(words.Get(1)->fD, 1);

  count = 9;  // cut to the module's last verse
  LoadSyntaxWords(*text, 0, exodus2, ok, true, words, count);
  EXPECT_EQ(count, 3);
  // A verse of a book no entry covers fails.
  LoadSyntaxWords(*text, 0, -32766, ok, true, words, count);
  EXPECT_FALSE(ok);
  EXPECT_EQ(words.Count(), 0);
  words.Clear();
}

}  // namespace
