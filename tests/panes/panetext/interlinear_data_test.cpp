#include "panes/panetext/interlinear_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "foundation/string_arrays.h"
#include "modules/text/version.h"
#include "panes/panetext/interlinear_test_support.h"
#include "platform/data/dictionary.h"
#include "platform/drawing/render.h"
#include "platform/files/file.h"
#include "settings/lists/interlinear_sets.h"
#include "settings/records/pane_display_rec.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "text/records/text_records.h"

namespace {

void SetWith(TInterlinearSaveRec& set, std::initializer_list<int32_t> flags, std::vector<std::string> names = {}) {
  for (int32_t n = 1; n <= 10; ++n) set.SetFlag(n, 0);
  for (int32_t flag : flags) set.SetFlag(flag, 1);
  while (set.moduleNames->Count() > 0) set.moduleNames->Delete(1);
  for (const std::string& name : names) set.moduleNames->Add(name);
}

TEST(InterlinearRows, SettingsTurnIntoRowsInTheirFixedOrder) {
  struct Case {
    const char* name;
    std::initializer_list<int32_t> flags;
    bool source;
    bool secondStream;
    std::vector<bool> open;
    std::vector<int32_t> codes;
    bool tagged;
  };
  const std::vector<bool> none;
  const Case cases[] = {
      {"every flag on a tagged source text", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true, false, none,
       {-1, -2, -3, -5, -6, -7, -8, -9}, true},
      {"word and syntax rows need a source text", {3, 10, 4}, false, false, none, {-2}, false},
      {"the key-word row needs the second tag stream", {6}, false, true, none, {-4}, true},
      {"only open listed modules give rows", {2}, false, false, {false, true, true}, {2, 3}, true},
      {"a gloss alone", {1}, false, false, none, {-8}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> names;
    for (size_t n = 0; n < c.open.size(); ++n) names.push_back("T" + std::to_string(n + 1));
    TInterlinearSaveRec set;
    SetWith(set, c.flags, names);
    TInterlinearRowContext context;
    context.sourceLanguageTagged = c.source;
    context.secondTagStream = c.secondStream;
    context.listedOpen = c.open;
    TInterlinearRows rows;
    BuildInterlinearRows(set, context, rows);
    EXPECT_EQ(std::vector<int32_t>(rows.codes.begin(), rows.codes.begin() + rows.count), c.codes);
    EXPECT_EQ(rows.needsTaggedData, c.tagged);
  }
  // A listed module reads the slot after the two key slots and the text row.
  TInterlinearRows rows;
  rows.needsTaggedData = true;
  rows.textRow = true;
  EXPECT_EQ(InterlinearSlotOfListedRow(1, rows), 4);
  rows.textRow = false;
  EXPECT_EQ(InterlinearSlotOfListedRow(8, rows), 10);
}

TEST(InterlinearRows, NeverMoreRowsThanAColumnHolds) {
  std::vector<std::string> names(20, "T");
  TInterlinearSaveRec set;
  SetWith(set, {1, 3, 4, 5, 6, 7, 8, 9, 10}, names);
  TInterlinearRowContext context;
  context.sourceLanguageTagged = true;
  context.secondTagStream = true;
  context.listedOpen.assign(20, true);
  TInterlinearRows rows;
  BuildInterlinearRows(set, context, rows);
  // Nine of the word's own rows and the eight modules a set can list.
  EXPECT_EQ(rows.count, kMaxInterlinearRows);
  EXPECT_EQ(rows.codes[kMaxInterlinearRows - 1], 8);
}

// Genesis 1:1 "en arch hn o logos" in a tagged Greek text; the other verses
// hold "en". The tag stream holds parsing and lemma, the lexical forms the
// dictionary forms.
TTextModuleSpec GreekTextSpec(const std::string& name, bool reversed) {
  TTextModuleSpec spec = MakeOneWordTextSpec("en");
  spec.moduleName = name;
  spec.language = 2;
  spec.tagged = true;
  spec.textWords = {"arch", "en", "hn", "logos", "o"};
  spec.tags = {"N-DSF arch", "N-NSM logos", "P en", "T-NSM o", "V-IAI-3S eimi"};
  spec.lexicalForms = {"arch", "eimi", "en", "logos", "o"};
  std::vector<int32_t> words = {2, 1, 3, 5, 4}, tags = {3, 1, 5, 4, 2}, lexical = {3, 1, 2, 5, 4};
  std::string text = "en arch hn o logos";
  std::vector<int16_t> ends = {2, 7, 10, 12, 18};
  if (reversed) {
    std::reverse(words.begin(), words.end());
    std::reverse(tags.begin(), tags.end());
    std::reverse(lexical.begin(), lexical.end());
    text = "logos o hn arch en";
    ends = {5, 7, 10, 15, 18};
  }
  spec.codes = words;
  spec.tagCodes = tags;
  spec.lexicalCodes = lexical;
  spec.verseStarts = {0};
  for (int32_t v = 1; v < 9; ++v) {
    spec.verseStarts.push_back(static_cast<int32_t>(spec.codes.size()));
    spec.codes.push_back(2);
    spec.tagCodes.push_back(3);
    spec.lexicalCodes.push_back(3);
  }
  // Each stored verse begins with the separator the display list skips.
  for (TTextDisplayEntry& entry : spec.entries) entry = {"\ren", {2}, {}};
  spec.entries[0] = {"\r" + text, ends, {}};
  return spec;
}

class InterlinearBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fGreek = Open(GreekTextSpec("GNTT", false));
    fOther = Open(GreekTextSpec("GNTB", true));
    ASSERT_NE(fGreek, nullptr);
    ASSERT_NE(fOther, nullptr);
    host.fModule = fGreek.get();
    // Word, dictionary form, its transliteration, lemma, gloss and the
    // second text's words, which stand in slot 4.
    SetWith(host.fSet, {1, 3, 4, 5, 9}, {"GNTB"});
    host.fSlots[3] = fOther.get();
  }
  void TearDown() override { host.fInfos.FreeAll(); }
  std::unique_ptr<TVersion> Open(const TTextModuleSpec& spec) {
    const std::string path = fTemp.Path() + spec.moduleName + ".qvt";
    if (!WriteTextModule(spec).WriteFile(path)) return nullptr;
    bool err = false;
    auto text = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
    return err ? nullptr : std::move(text);
  }
  TFile* NewOutputFile(const std::string& name) {
    const std::string path = fTemp.Path() + name;
    std::ofstream(path, std::ios::binary).flush();
    auto* file = new TFile();
    file->fFolderPath = UStrFromNativePath(std::filesystem::path(path).parent_path().string());
    file->fName = UStrFromNativePath(name);
    bool error = false;
    OpenTFile(file, error);
    EXPECT_FALSE(error);
    return file;
  }
  std::string ReadBack(TFile*& file, const std::string& name) {
    CloseTFile(file, true);
    DisposeTFile(file);
    std::ifstream in(fTemp.Path() + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Act(int16_t kind, std::initializer_list<std::pair<const char16_t*, int32_t>> values, TFile* output = nullptr) {
    TDictionary* params = nullptr;
    NewDictionary(params);
    SetDictionaryPointer(params, u"interlinear.render TRender", &render);
    if (output != nullptr) SetDictionaryPointer(params, u"interlinear.outputDoc TFile", output);
    for (const auto& [key, value] : values) SetDictionaryLongInt(params, key, value);
    DoInterlinearAction(host, kind, params);
    FreeDictionary(params);
  }

  TTempPathOverride fTemp;
  iltest::TFontScope fonts;
  TRender render;
  std::unique_ptr<TVersion> fGreek, fOther;
  iltest::TFakeHost host;
};

TEST_F(InterlinearBuildTest, AVersesTextOutputMatchesTheGoldenFile) {
  TFile* file = NewOutputFile("verse.txt");
  Act(kInterlinearDraw, {}, file);
  const std::string text = ReadBack(file, "verse.txt");
  std::ifstream golden(std::string(QVN_FIXTURES_DIR) + "/panes/interlinear_verse.txt", std::ios::binary);
  ASSERT_TRUE(golden.good());
  EXPECT_EQ(text, std::string(std::istreambuf_iterator<char>(golden), {}));
  EXPECT_EQ(host.fExtendedTo, 1);  // output builds without layout, the rows reaching the unit
}

TEST_F(InterlinearBuildTest, ALabelColumnOnlyForLabelsOfSixOrMoreCharacters) {
  struct Case {
    int32_t refLength;
    int32_t offset;
    bool label;
  };
  const Case cases[] = {{5, 0, false}, {6, 0, true}, {12, 0, true}, {6, 3, false}};
  iltest::TFixedLocalText text("Gen 1:1 en arch hn o logos", 6, 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refLength);
    host.fPlaceKnown = true;
    host.fPlace.refLength = c.refLength;
    host.fPlace.labelOffset = c.offset;
    host.fPlace.text = &text;
    bool missing = false;
    TInterlinearFillRec fill(&host, missing, nullptr, &render);
    ASSERT_TRUE(fill.SetUnit(1));
    TInterlinearRows rows;
    rows.count = 1;
    rows.codes[0] = kRowGloss;
    TInterlinearLayoutRec layout;
    layout.fontName = iltest::kTestFont;
    TColumnArray columns;
    ASSERT_TRUE(BuildUnitColumns(fill, 1, true, rows, layout, columns, missing));
    ASSERT_EQ(columns.Count(), c.label ? 6 : 5);
    EXPECT_EQ(columns.GetColumn(1)->fValue1 == kLabelColumnWord, c.label);
    columns.FreeAll();
  }
}

TEST_F(InterlinearBuildTest, BuiltInfosAreStoredInHolesAndDropped) {
  host.fUnitCount = 3;
  Act(kInterlinearBuild, {{u"interlinear.startIndex LONGINT", 1}, {u"interlinear.endIndex LONGINT", 3}});
  ASSERT_EQ(host.fInfos.Count(), 3);
  const TInterlinearInfo* first = host.fInfos.GetInfo(1);
  EXPECT_EQ(first->fValue, 1);
  EXPECT_EQ(first->fSourceValue, -32766);
  EXPECT_EQ(first->fColumnCount, 5);
  EXPECT_EQ(host.fInfos.GetInfo(2)->fColumnCount, 1);

  Act(kInterlinearDrop, {{u"interlinear.startIndex LONGINT", 2}, {u"interlinear.endIndex LONGINT", 2}});
  EXPECT_EQ(host.fInfos.GetInfo(2), nullptr);
  Act(kInterlinearBuild, {{u"interlinear.startIndex LONGINT", 2}, {u"interlinear.endIndex LONGINT", 2}});
  ASSERT_EQ(host.fInfos.Count(), 3);  // the hole is filled again
  EXPECT_EQ(host.fInfos.GetInfo(2)->fValue, 2);

  // Relayout marks every info; an index outside the list changes nothing else.
  Act(kInterlinearRelayout, {{u"interlinear.index LONGINT", 9}});
  for (int32_t n = 1; n <= 3; ++n) EXPECT_TRUE(host.fInfos.GetInfo(n)->fFlag);

  // A build without a start or end, or without a render, does nothing.
  Act(kInterlinearBuild, {{u"interlinear.startIndex LONGINT", 1}});
  EXPECT_EQ(host.fInfos.Count(), 3);

  DoInterlinearAction(host, kInterlinearDrop, nullptr);
  for (int32_t n = 1; n <= host.fInfos.Count(); ++n) EXPECT_EQ(host.fInfos.Get(n), nullptr);
}

TEST_F(InterlinearBuildTest, PrintingDrawsTheColumnsOfOneUnitWithinALineMovedByTheOffset) {
  // "Gen 1:1 " then the verse's words, five characters of 6 apiece.
  iltest::TFixedLocalText line("Gen 1:1 en arch hn o logos", 6, 90);
  line.fWords = {{8, 10}, {11, 15}, {16, 18}, {19, 20}, {21, 26}};
  host.fPlaceKnown = true;
  host.fPlace.refLength = 8;
  host.fPlace.text = &line;
  host.fUnitCount = 2;
  iltest::TRecordingRender recorder;
  auto act = [&](int16_t kind, int32_t startChar, int32_t endChar, Point offset) {
    TDictionary* params = nullptr;
    NewDictionary(params);
    SetDictionaryPointer(params, u"interlinear.render TRender", &recorder);
    SetDictionaryLongInt(params, u"interlinear.startIndex LONGINT", 1);
    SetDictionaryLongInt(params, u"interlinear.endIndex LONGINT", 2);
    SetDictionaryLongInt(params, u"interlinear.index LONGINT", 1);
    SetDictionaryLongInt(params, u"interlinear.draw.startChar LONGINT", startChar);
    SetDictionaryLongInt(params, u"interlinear.draw.endChar LONGINT", endChar);
    SetDictionaryBoolean(params, u"interlinear.forPrinting BOOLEAN", true);
    SetDictionaryData(params, u"interlinear.draw.offset Point", &offset, sizeof(offset));
    SetDictionaryLongInt(params, u"interlinear.indexInfo.numChars LONGINT", 0);
    SetDictionaryLongInt(params, u"interlinear.indexInfo.refLength LONGINT", 8);
    DoInterlinearAction(host, kind, params);
    FreeDictionary(params);
  };
  act(kInterlinearBuild, 0, 0, Point{});
  const TInterlinearInfo* info = FindInterlinearInfo(host.fInfos, 1, 0);
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->fColumnCount, 6);  // the label column and five words
  const int32_t rows = 6;

  // From the line's start: the label column and every word.
  act(kInterlinearRelayout, 0, 40, Point{});
  EXPECT_FALSE(info->fFlag);
  act(kInterlinearDraw, 0, 40, Point{});
  EXPECT_EQ(recorder.fRuns.size(), static_cast<size_t>(6 * rows));

  // A line holding words 2 and 3 only, moved down by 30: no label column.
  recorder.fRuns.clear();
  act(kInterlinearDraw, 12, 19, Point{30, 0});
  ASSERT_EQ(recorder.fRuns.size(), static_cast<size_t>(2 * rows));
  EXPECT_EQ(recorder.fRuns[0].text, u"arch");
  const TInterlinearColumn& arch = *info->fColumns->GetColumn(3);
  EXPECT_GT(recorder.fRuns[0].at.v, arch.fRect.top + 30);
  EXPECT_GE(recorder.fRuns[0].at.h, arch.fRect.left);

  // An index no info holds draws nothing.
  recorder.fRuns.clear();
  TDictionary* params = nullptr;
  NewDictionary(params);
  SetDictionaryPointer(params, u"interlinear.render TRender", &recorder);
  SetDictionaryLongInt(params, u"interlinear.index LONGINT", 7);
  DoInterlinearAction(host, kInterlinearDraw, params);
  FreeDictionary(params);
  EXPECT_TRUE(recorder.fRuns.empty());
  EXPECT_EQ(recorder.StateDepth(), render.StateDepth());
}

TEST_F(InterlinearBuildTest, AUtf8TextsOwnFontServesItsScriptRows) {
  // Rows: the word as written (the pane's font) and the dictionary form (the
  // text's script).
  SetWith(host.fSet, {3, 4});
  host.fSlots = {};
  iltest::TFixedLocalText line("en arch hn o logos", 6, 90);
  line.fWords = {{0, 2}, {3, 7}, {8, 10}, {11, 12}, {13, 18}};
  host.fPlaceKnown = true;
  host.fPlace.text = &line;
  if (fGreek->fVerseDisplay == nullptr) fGreek->fVerseDisplay = std::make_unique<TVerseDisplayRec>();
  struct Case {
    bool unicode;
    std::string moduleFont;
    std::string scriptRowFont;
  };
  const Case cases[] = {
      {true, "InterlinearOwnFace", "InterlinearOwnFace"},
      {true, "", iltest::kTestFont},  // a text naming no font keeps the pane's
      {false, "InterlinearOwnFace", "Corvessa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moduleFont + (c.unicode ? " utf8" : ""));
    fGreek->fUnicode = c.unicode;
    fGreek->fVerseDisplay->font = c.moduleFont;
    host.fInfos.FreeAll();
    iltest::TRecordingRender recorder;
    TDictionary* params = nullptr;
    NewDictionary(params);
    SetDictionaryPointer(params, u"interlinear.render TRender", &recorder);
    SetDictionaryLongInt(params, u"interlinear.startIndex LONGINT", 1);
    SetDictionaryLongInt(params, u"interlinear.endIndex LONGINT", 1);
    DoInterlinearAction(host, kInterlinearBuild, params);
    DoInterlinearAction(host, kInterlinearDraw, params);
    FreeDictionary(params);
    ASSERT_EQ(recorder.fRuns.size(), 10u);  // five words of two rows
    for (size_t n = 0; n < recorder.fRuns.size(); n += 2) {
      EXPECT_EQ(recorder.fRuns[n].font, iltest::kTestFont);
      EXPECT_EQ(recorder.fRuns[n + 1].font, c.scriptRowFont);
    }
  }
}

TEST_F(InterlinearBuildTest, AKeyNumberedTextShowsEachKeysDictionaryWord) {
  // "In beginning created": a Greek key, a Hebrew key, and a word without one;
  // the key index holds the keys padded, and no key module is open.
  TTextModuleSpec spec;
  spec.moduleName = "KJVS";
  spec.tags = {"G746", "H1254"};
  spec.tagCodes = {1, 2, 0, 1, 2, 0};
  spec.keys = {"G0746", "H1254"};
  spec.greekKeyWords = {"arche"};
  spec.hebrewKeyWords = {"bara"};
  spec.entries = {{"In beginning created", {2, 12, 20}, {}}, {"", {}, {}}, {"", {}, {}}};
  std::unique_ptr<TVersion> text = Open(spec);
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(text->fKeyNumbers);
  host.fModule = text.get();
  host.fSlots = {};
  bool missing = false;
  TInterlinearFillRec fill(&host, missing, nullptr, &render);
  ASSERT_TRUE(fill.SetUnit(1));
  TInterlinearRows rows;
  const int32_t codes[] = {kRowKeyWord, kRowKeyWordTransliterated, kRowLemma, kRowGloss};
  for (int32_t code : codes) rows.codes[static_cast<size_t>(rows.count++)] = code;
  TInterlinearLayoutRec layout;
  layout.fontName = iltest::kTestFont;
  TColumnArray columns;
  ASSERT_TRUE(BuildUnitColumns(fill, 1, true, rows, layout, columns, missing));
  ASSERT_EQ(columns.Count(), 3);
  auto item = [&](int32_t column, int32_t row) { return columns.GetColumn(column)->fCells->GetItem(row); };
  struct Case {
    int32_t column;
    std::string word;
    int16_t script;
  };
  const Case cases[] = {{1, "arche", 2}, {2, "bara", 3}, {3, "--", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(item(c.column, 1)->fText, c.word);
    EXPECT_EQ(item(c.column, 3)->fText, c.word);
    if (c.word != "--") {
      EXPECT_EQ(item(c.column, 1)->fValue1, c.script);
      EXPECT_NE(item(c.column, 2)->fText, "--");  // transliterated
    }
    EXPECT_EQ(item(c.column, 4)->fUText, u"--");  // the text has no glosses
  }
  columns.FreeAll();
}

TEST_F(InterlinearBuildTest, AKeyNumberedTextFindsItsWordsInTheKeyModuleOfTheirDirection) {
  // The Greek key module writes its second word "ARCHE", whose dictionary
  // form is the Greek key's word; no Hebrew key module is open.
  TTextModuleSpec keySpec = GreekTextSpec("GNTK", false);
  keySpec.entries[0] = {"\ren ARCHE hn o logos", {2, 8, 11, 13, 19}, {}};
  std::unique_ptr<TVersion> key = Open(keySpec);
  ASSERT_NE(key, nullptr);
  TTextModuleSpec spec;
  spec.moduleName = "KJVS";
  spec.tags = {"G746", "H1254"};
  spec.tagCodes = {1, 2, 0, 1, 2, 0};
  spec.keys = {"G0746", "H1254"};
  spec.greekKeyWords = {"arch"};
  spec.hebrewKeyWords = {"bara"};
  spec.entries = {{"In beginning created", {2, 12, 20}, {}}, {"", {}, {}}, {"", {}, {}}};
  std::unique_ptr<TVersion> text = Open(spec);
  ASSERT_NE(text, nullptr);
  host.fModule = text.get();
  host.fSlots = {};
  host.fSlots[1] = key.get();
  bool missing = false;
  TInterlinearFillRec fill(&host, missing, nullptr, &render);
  ASSERT_TRUE(fill.SetUnit(1));
  TInterlinearRows rows;
  for (int32_t code : {kRowKeyWord, kRowLemma}) rows.codes[static_cast<size_t>(rows.count++)] = code;
  TInterlinearLayoutRec layout;
  layout.fontName = iltest::kTestFont;
  TColumnArray columns;
  ASSERT_TRUE(BuildUnitColumns(fill, 1, true, rows, layout, columns, missing));
  ASSERT_EQ(columns.Count(), 3);
  auto item = [&](int32_t column, int32_t row) { return columns.GetColumn(column)->fCells->GetItem(row); };
  // The key module's word as its verse writes it, its lemma from its tags.
  EXPECT_EQ(item(1, 1)->fText, "ARCHE");
  EXPECT_EQ(item(1, 1)->fValue1, 2);
  EXPECT_EQ(item(1, 2)->fText, "arch");
  // A Hebrew key without its key module keeps the dictionary word.
  EXPECT_EQ(item(2, 1)->fText, "bara");
  EXPECT_EQ(item(3, 1)->fText, "--");
  columns.FreeAll();
}

TEST_F(InterlinearBuildTest, WordsMergedIntoTheOneBeforeGetNoColumnOfTheirOwn) {
  // Word 2 shares word 1's display end: "In" stands for both, and the words
  // after it keep their own keys.
  TTextModuleSpec spec;
  spec.moduleName = "KJVS";
  spec.textWords = {"beginning", "created", "god", "in"};
  spec.verseStarts = {0, 4, 5};
  spec.codes = {4, 3, 1, 2, 1, 2};
  spec.tags = {"G746", "H1254"};
  spec.tagCodes = {0, 0, 1, 2, 1, 2};
  spec.keys = {"G0746", "H1254"};
  spec.greekKeyWords = {"arche"};
  spec.hebrewKeyWords = {"bara"};
  spec.entries = {{"In beginning created", {2, 2, 12, 20}, {}}, {"", {}, {}}, {"", {}, {}}};
  std::unique_ptr<TVersion> text = Open(spec);
  ASSERT_NE(text, nullptr);
  host.fModule = text.get();
  host.fSlots = {};
  bool missing = false;
  TInterlinearFillRec fill(&host, missing, nullptr, &render);
  ASSERT_TRUE(fill.SetUnit(1));
  TInterlinearRows rows;
  rows.codes[static_cast<size_t>(rows.count++)] = kRowLemma;
  TInterlinearLayoutRec layout;
  layout.fontName = iltest::kTestFont;
  TColumnArray columns;
  ASSERT_TRUE(BuildUnitColumns(fill, 1, true, rows, layout, columns, missing));
  ASSERT_EQ(columns.Count(), 3);
  const int32_t words[] = {1, 3, 4};
  const char* lemmas[] = {"--", "arche", "bara"};
  for (int32_t c = 1; c <= 3; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(columns.GetColumn(c)->fValue1, words[c - 1]);
    EXPECT_EQ(columns.GetColumn(c)->fCells->GetItem(1)->fText, lemmas[c - 1]);
  }
  columns.FreeAll();
}

TEST_F(InterlinearBuildTest, APaneWithoutAModuleBuildsNothing) {
  host.fModule = nullptr;
  bool missing = false;
  TInterlinearFillRec fill(&host, missing, nullptr, &render);
  EXPECT_TRUE(missing);
  Act(kInterlinearBuild, {{u"interlinear.startIndex LONGINT", 1}, {u"interlinear.endIndex LONGINT", 1}});
  EXPECT_EQ(host.fInfos.Count(), 0);
  // Without a pane the fallback module serves (readers of word data).
  TInterlinearFillRec reader(nullptr, missing, fGreek.get(), nullptr);
  EXPECT_FALSE(missing);
  reader.fVerse = -32766;
  ASSERT_TRUE(reader.ReadVerse());
  EXPECT_EQ(reader.fWordCount, 5);
}

TEST_F(InterlinearBuildTest, DamagedWordEndsAreReadInsideTheVerse) {
  bool missing = false;
  TInterlinearFillRec fill(&host, missing, nullptr, &render);
  ASSERT_TRUE(fill.SetUnit(1));
  ASSERT_TRUE(fill.ReadVerse());
  fill.fWords.wordEnds = {2, 500, -7, 2};
  TInterlinearWord word;
  EXPECT_TRUE(fill.ReadWordAt(1, word));
  EXPECT_TRUE(fill.ReadWordAt(2, word));  // runs to the verse's end
  EXPECT_EQ(word.text, "arch hn o logos");
  EXPECT_FALSE(fill.ReadWordAt(3, word));
  EXPECT_TRUE(fill.ReadWordAt(4, word));  // a start before the verse counts from its first byte
  EXPECT_EQ(word.text, "en");
  EXPECT_FALSE(fill.ReadWordAt(9, word));
  EXPECT_EQ(VerseBytesOfRange("abcdef", 2, 4), "bc");
  EXPECT_EQ(VerseBytesOfRange("abcdef", 5, 99), "ef");
  EXPECT_EQ(VerseBytesOfRange("abcdef", 9, 12), "");
  EXPECT_EQ(VerseBytesOfRange("abcdef", 4, 2), "");
}

}  // namespace

namespace {

class InterlinearLabelTest : public ShippedStringListsTest {};

TEST_F(InterlinearLabelTest, RowsAreLabelledByTheirNamesOrTheirModules) {
  struct Case {
    int32_t code;
    const char* module;
    std::u16string want;
  };
  const Case cases[] = {{kRowWordAsWritten, "", u"Text"}, {kRowParsing, "", u"Parsing"},
                        {kRowGloss, "", u"Gloss"},        {kRowSyntax, "", u"Syntax"},
                        {3, "GNT\xa5", u"GNT\u2022"},     {-10, "", u""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::u16string label;
    InterlinearRowLabel(c.code, c.module, label);
    EXPECT_EQ(label, c.want);
  }
}

}  // namespace
