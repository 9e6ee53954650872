#include "search/analytics/element_texts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/text/words/tag_text.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "panes/browse/word_stat_arrays.h"
#include "panes/tagparse/syntax_labels.h"
#include "search/analytics/statistics_tally.h"
#include "support/shipped_string_lists.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "windows/search/word_stats.h"

namespace {

TTextModuleSpec ElementGreekSpec() {
  TTextModuleSpec spec;
  spec.language = 2;
  spec.moduleName = "GRKT";
  spec.tagged = true;
  spec.unicode = true;
  spec.textWords = {"legei", "logos", "logou"};
  spec.codes = {2, 1, 3, 2, 1, 3};
  spec.tags = {"Nmsn", "V3spai"};
  spec.tagCodes = {1, 2, 1, 1, 2, 1};
  spec.lexicalForms = {"lego", "logos"};
  spec.lexicalCodes = {2, 1, 2, 2, 1, 2};
  return spec;
}

TTextModuleSpec ElementKeyedSpec() {
  TTextModuleSpec spec;
  spec.moduleName = "KJVK";
  spec.tags = {"G3056", "H1697"};
  spec.tagCodes = {1, 2, 1, 1, 2, 1};
  spec.keys = {"G3056", "H1697"};
  spec.greekKeyWords = {"logos"};
  spec.hebrewKeyWords = {"dabar"};
  spec.combinedKeyWords = {"word", "word, matter"};
  return spec;
}

TTextModuleSpec ElementHebrewSpec() {
  TTextModuleSpec spec;
  spec.language = 3;
  spec.moduleName = "HebSyntax2";
  spec.tagged = true;
  spec.tags = {"Ncmsa", "Vqp3ms"};
  spec.tagCodes = {1, 2, 1, 1, 2, 1};
  return spec;
}

class ElementTextsTest : public ShippedStringLists<> {
 protected:
  void TearDown() override {
    SetSyntaxTextModule(nullptr);
    ShippedStringLists<>::TearDown();
  }
  TVersion* Open(const TTextModuleSpec& spec) {
    const std::string path = fTemp.Path() + spec.moduleName + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = false;
    fTexts.push_back(TVersion::Create(OpenModuleTestFile(path), err, false, 1));
    EXPECT_FALSE(err);
    return fTexts.back().get();
  }
  TTempFolder fTemp;
  std::vector<std::unique_ptr<TVersion>> fTexts;
};

TEST_F(ElementTextsTest, ModuleRecordsFromEachKindOfModule) {
  AnalysisModuleRec greek, keyed, plain, hebrew;
  FillAnalysisModuleRec(Open(ElementGreekSpec()), 0, greek);
  FillAnalysisModuleRec(Open(ElementKeyedSpec()), 0, keyed);
  FillAnalysisModuleRec(Open(TTextModuleSpec()), 0, plain);
  FillAnalysisModuleRec(Open(ElementHebrewSpec()), 0, hebrew);

  EXPECT_EQ(greek.fLanguage, 2);
  EXPECT_TRUE(greek.fTagged);
  EXPECT_FALSE(greek.fKeyNumbers);
  ASSERT_NE(greek.fLexicon, nullptr);
  ASSERT_NE(greek.fTags, nullptr);
  EXPECT_EQ(greek.fTags->GetCount(), 2);
  EXPECT_EQ(greek.fKeyLookup, nullptr);

  EXPECT_TRUE(keyed.fKeyNumbers);
  EXPECT_NE(keyed.fKeyLookup, nullptr);
  EXPECT_NE(keyed.fKeyGlosses, nullptr);

  EXPECT_FALSE(plain.fTagged);
  EXPECT_EQ(plain.fLexicon, nullptr);
  EXPECT_NE(plain.fLiterals, nullptr);

  EXPECT_EQ(hebrew.fSyntaxDatabaseKind, kSyntaxDatabaseThirdHebrew);
  EXPECT_EQ(greek.fSyntaxDatabaseKind, kSyntaxDatabaseGeneral);

  const std::string toolPath = fTemp.Path() + "LEX.qvx";
  TToolFileSpec toolSpec;
  toolSpec.fields = {{"Greek", 2, {"agape", "logos"}, {}, {}}};
  ASSERT_TRUE(WriteToolFile(toolSpec).WriteFile(toolPath));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(toolPath), err, false, 0);
  ASSERT_FALSE(err);
  AnalysisModuleRec toolRec;
  FillAnalysisModuleRec(tool.get(), 1, toolRec);
  EXPECT_TRUE(toolRec.fIsTool);
  ASSERT_NE(toolRec.fToolWords, nullptr);
  TElementText word;
  GetElementText(&toolRec, 2, kLexicalSort, word, false, nullptr, 1);
  // A tool names every element from its field's words (legacy Greek, shown as Unicode).
  EXPECT_EQ(word.fText, "\xCE\xBB\xCE\xBF\xCE\xB3\xCE\xBF\xCF\x82");
  FillAnalysisModuleRec(tool.get(), 9, toolRec);
  EXPECT_EQ(toolRec.fToolWords, nullptr);

  AnalysisModuleRec none;
  none.fLanguage = 9;
  FillAnalysisModuleRec(nullptr, 0, none);
  EXPECT_EQ(none.fLanguage, 1);
}

TEST_F(ElementTextsTest, KeysOfEveryElementTypeIncludingBadOnes) {
  AnalysisModuleRec greek, keyed, plain, hebrew;
  FillAnalysisModuleRec(Open(ElementGreekSpec()), 0, greek);
  FillAnalysisModuleRec(Open(ElementKeyedSpec()), 0, keyed);
  FillAnalysisModuleRec(Open(TTextModuleSpec()), 0, plain);
  FillAnalysisModuleRec(Open(ElementHebrewSpec()), 0, hebrew);

  struct Case {
    const char* what;
    const AnalysisModuleRec* module;
    int32_t key;
    ESortType type;
    int16_t mode;
    const char* want;
    bool plain, missing, placeholder;
    bool hebrewTags = false;
  };
  const Case cases[] = {
      // Placeholders of keys below 1.
      {"lemma 0", &greek, 0, kLexicalSort, 1, "(none)", true, true, false},
      {"literal 0", &greek, 0, kLiteralSort, 1, "(unknown)", true, true, false},
      {"tag 0", &greek, 0, kTagSort, 1, "(none)", true, true, false},
      {"key number 0", &keyed, 0, kKeyNumberSort, 1, "(no key number)", true, true, false},
      {"blank word code", &greek, 32766, kLexicalSort, 1, "(unknown)", false, false, true},
      // List entries in their display form.
      {"lemma", &greek, 2, kLexicalSort, 1, "Logos", false, false, false},
      {"form", &greek, 1, kLiteralSort, 1, "Legei", false, false, false},
      // Tags and what they encode.
      {"raw tag", &greek, 2, kTagSort, kTagStyleRaw, "V3SPAI", false, false, false},
      {"part of speech", &greek, 1, kPartSpeechSort, 1, "noun", false, false, false},
      {"number", &greek, 1, kPartSpeech2, 1, "Singular", false, false, false},
      {"no such attribute", &greek, 1, kPartSpeech11, 1, "(no crasis)", false, true, false},
      // Hebrew tags read their own tables ("Vqp3ms").
      {"Hebrew part of speech", &hebrew, 2, kPartSpeechSort, 1, "verb", false, false, false, true},
      {"Hebrew number", &hebrew, 2, kPartSpeech2, 1, "Singular", false, false, false, true},
      {"Hebrew stem", &hebrew, 2, kPartSpeech6, 1, "Qal", false, false, false, true},
      {"Hebrew noun has no stem", &hebrew, 1, kPartSpeech6, 1, "(no stem)", false, true, false, true},
      // Key numbers carry their gloss after a tab.
      {"Greek key", &keyed, 1, kKeyNumberSort, 1, "G3056\tWord", false, false, false},
      {"Hebrew key", &keyed, 2, kKeyNumberSort, 1, "H1697\tWord, matter", false, false, false},
      // Bad input: keys outside their lists, tags past the tag table,
      // negative syntax codes, unknown types and label columns past 38.
      {"lemma past list", &greek, 99, kLexicalSort, 1, "(unknown)", false, false, true},
      {"tag past table", &greek, 3, kTagSort, 1, "(unknown)", false, false, true},
      {"attribute of tag past table", &greek, 99, kPartSpeech2, 1, "(unknown)", false, false, true},
      {"key past list", &keyed, 7, kKeyNumberSort, 1, "(unknown)", false, false, true},
      {"negative syntax", &greek, -5, kSyntaxSort, 1, "(no syntax)", false, false, false},
      {"aligned without list", &greek, 3, kAlignedLexSort, 1, "(unknown)", false, false, true},
      {"untagged text has no lemmas", &plain, 1, kLexicalSort, 1, "(unknown)", false, false, true},
      {"no module", nullptr, 1, kLiteralSort, 1, "(unknown)", false, false, true},
      {"unknown type", &greek, 1, 17, 1, "(unknown)", false, false, true},
      {"label column 39", &greek, 1, kIntertextLexExtra32 + 1, 1, "(unknown)", false, false, true},
      {"word label column 39", &greek, 1, kIntertextWordExtra32 + 1, 1, "(unknown)", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TElementText out;
    GetElementText(c.module, c.key, c.type, out, c.hebrewTags, nullptr, c.mode);
    EXPECT_EQ(out.fText, c.want);
    EXPECT_EQ(out.fPlain, c.plain);
    EXPECT_EQ(out.fMissing, c.missing);
    EXPECT_EQ(out.fPlaceholder, c.placeholder);
    EXPECT_TRUE(out.fUnicode);
  }

  TElementText hebrewKey;
  GetElementText(&keyed, 2, kKeyNumberSort, hebrewKey, false, nullptr, 1);
  EXPECT_TRUE(hebrewKey.fHebrewKey);
  EXPECT_TRUE(hebrewKey.fKeyFound);
  EXPECT_EQ(hebrewKey.fKeyEntry, 2);
  TElementText attribute;
  GetElementText(&greek, 1, kPartSpeech2, attribute, false, nullptr, 1);
  EXPECT_TRUE(attribute.fNeedsAttributeText);
}

// The label module: the tagged Greek text opened by the test.
AnalysisModuleRec* gElementLabelModule = nullptr;
bool FindElementLabelModule(const std::string& name, AnalysisModuleRec& rec) {
  if (gElementLabelModule == nullptr || name != "GRKT") return false;
  rec = *gElementLabelModule;
  return true;
}

TEST_F(ElementTextsTest, IntertextLabelsReadOnlyTheirColumn) {
  AnalysisModuleRec greek;
  FillAnalysisModuleRec(Open(ElementGreekSpec()), 0, greek);
  gElementLabelModule = &greek;

  TStatWords words(true, true, false);
  words.fElementLabels[2] = u"GRKT";
  TWdHitStatInfo record;
  ClearWdStatGroupRefs(record);
  auto* lemmas = new TPhraseWdArray();
  const int32_t none[10] = {};
  const int32_t column2[10] = {2, 1, 0, 5};  // stops at the first 0
  lemmas->AddRecord(none);
  lemmas->AddRecord(column2);
  lemmas->AddRecord(none);
  record.wdStat.groupWdsA = lemmas;

  struct Case {
    ESortType type;
    const char* want;
    bool missing;
  };
  const Case cases[] = {
      {kIntertextLex2, "Logos Lego", false},
      {kIntertextLex3, "(no label)", true},       // first value 0
      {kIntertextLexExtra32, "(no label)", true},  // column 38, beyond the record's three
      {kIntertextWord2, "(no label)", true},      // no word labels at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    bool plain = false, missing = false;
    std::string text, raw;
    GetIntertextLabelText(record, &words, c.type, plain, missing, text, raw, &FindElementLabelModule);
    EXPECT_EQ(text, c.want);
    EXPECT_EQ(missing, c.missing);
  }
  bool plain = false, missing = false;
  std::string text, raw;
  GetIntertextLabelText(record, &words, kIntertextLex2, plain, missing, text, raw, &FindElementLabelModule);
  EXPECT_EQ(raw, "2 1");
  // Without the column's module the numbers stand in.
  words.fElementLabels[2] = u"GONE";
  GetIntertextLabelText(record, &words, kIntertextLex2, plain, missing, text, raw, &FindElementLabelModule);
  EXPECT_EQ(text, "2 1");
  FreeWdStatGroupArrays(record);
  gElementLabelModule = nullptr;
}

TEST(ElementSyntaxTextTest, KindFourCodesNameTheirDecimalGroups) {
  TMapStrResource lists;
  lists.fTexts = {{{3500, 1}, "agent"},   {{3161, 2}, "head"},   {{3171, 34}, "c34"}, {{3181, 56}, "d56"},
                  {{3191, 7}, "e7"},      {{3201, 89}, "f89"},   {{3201, 9}, "f9"},   {{400, 168}, "(none)"}};
  TProtoStrResource* saved = gLocalizableStrResource;
  gLocalizableStrResource = &lists;
  AnalysisModuleRec kind4;
  kind4.fSyntaxDatabaseKind = kSyntaxDatabaseThirdHebrew;
  SetSyntaxTextModule(&kind4);

  struct Case {
    int32_t code;
    const char* want;
  };
  const Case cases[] = {
      {123456789, "agent head c34 d56 e7 f89"},
      {100000009, "agent f9"},  // groups of 0 are left out
      {0, "(none)"},
      {-40, "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::string text;
    GetSyntaxCodeText(c.code, text, true);
    EXPECT_EQ(text, c.want);
  }
  // The statistics window's module decides: another kind reads labels.
  SetSyntaxTextModule(nullptr);
  std::string text;
  GetSyntaxCodeText(0x7A, text, true);  // 'z': no label, the letter itself
  EXPECT_EQ(text, "Z");
  gLocalizableStrResource = saved;
}

}  // namespace
