// The instant details of a tagged word written for real over fixture panes:
// the lines the settings ask for, a display word of two tagged words, the key
// interlinear source block and damaged verses.

#include "tag_parse_fixture.h"

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/strings_file.h"
#include "platform/text/string_lists.h"
#include "modules/tools/loaded_modules.h"
#include "panes/tagparse/word_details.h"
#include "platform/data/style_records.h"

using tagparsetest::TagParsePaneTest;

namespace {

const std::vector<std::string> kGreekVerses = {"en arch hn o-logos", "logos", "hn"};

// The verse's runs as "text|font|bold" pieces.
std::vector<std::string> Pieces(const TSingleVerse& verse) {
  std::vector<std::string> pieces;
  const std::string text = verse.Text();
  for (int32_t r = 1; r <= verse.RunCount(); ++r) {
    const TStyleInfoRec* run = verse.Run(r);
    const int32_t end = verse.RunEnd(r);
    pieces.push_back(text.substr(run->stStartChar, end - run->stStartChar) + "|" + run->stFontName + "|" +
                     ((run->stFace & 1) != 0 ? "b" : ""));
  }
  return pieces;
}

class WordDetailsTest : public TagParsePaneTest {
 protected:
  // Parsings and labels come from the shipped English lists.
  static void SetUpTestSuite() {
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    sLocal = new TStrResource("MyLocalizable.strings");
    sInternal = new TStrResource("Internal.strings");
    SetStringsResourcesFolder("");
  }
  static void TearDownTestSuite() {
    delete sLocal;
    delete sInternal;
    sLocal = sInternal = nullptr;
  }
  void SetUp() override {
    TagParsePaneTest::SetUp();
    gLocalizableStrResource = sLocal;
    gInternalStrResource = sInternal;
    InstallWordDetailsOps();
    SetLoadedModulesList(kLoadedTexts, &fLoaded);
    SetModuleNameList(1, &fInstalled);
  }
  void TearDown() override {
    SetModuleNameList(1, nullptr);
    SetLoadedModulesList(kLoadedTexts, nullptr);
    FreeAllSettingsCaches();
    TagParsePaneTest::TearDown();
  }
  void Flags(bool inflect, bool lemma, bool parse, bool translit, bool gloss) {
    SetBoolSetting(kSettingShowInstantInflect, inflect, true);
    SetBoolSetting(kSettingShowInstantLemma, lemma, true);
    SetBoolSetting(kSettingShowInstantParse, parse, true);
    SetBoolSetting(kSettingShowInstantTransliterate, translit, true);
    SetBoolSetting(kSettingShowInstantGloss, gloss, true);
  }
  int32_t DetailsType() {
    int32_t type = -1;
    GetDictionaryLongIntOK(fResults, kDetailsTypeKey, type);
    return type;
  }
  // A text opened into the loaded list and named installed.
  TVersion* Install(const TTextModuleSpec& spec) {
    const std::string path = fTemp.Path() + spec.moduleName + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    EXPECT_FALSE(err);
    TVersion* kept = text.get();
    fLoaded.AddModule(text.release());
    fInstalled.Add(spec.moduleName);
    return kept;
  }

  static inline TStrResource* sLocal = nullptr;
  static inline TStrResource* sInternal = nullptr;
  TLoadedModulesList fLoaded{kLoadedTexts};
  TSortedStringArray fInstalled;
};

TEST_F(WordDetailsTest, ATaggedWordShowsTheLinesTheSettingsAskFor) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kGreekVerses);
  struct Case {
    const char* name;
    bool inflect, lemma, parse, translit, gloss;
    int32_t c;
    std::string want;
  };
  const Case cases[] = {
      {"inflected, lexical form and parsing", true, true, true, false, true, 6, "arch arch noun  "},
      {"without the inflected form", false, true, true, false, true, 6, "arch noun  "},
      {"only the parsing line", false, false, true, false, false, 6, "noun  "},
      {"the verb's lexical form", true, true, false, false, false, 11, "hn eimi "},
      {"the verb's parsing", false, false, true, false, false, 11, "verb  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flags(c.inflect, c.lemma, c.parse, c.translit, c.gloss);
    EXPECT_TRUE(Hover(pane, 1, c.c, false, false, true));
    EXPECT_EQ(DetailsType(), kDetailsTaggedWord);
    EXPECT_EQ(fDetails.Text(), c.want);
  }
}

TEST_F(WordDetailsTest, FontsOfTheLines) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kGreekVerses);
  Flags(true, true, true, false, false);
  EXPECT_TRUE(Hover(pane, 1, 6));
  // The inflected form bold, the lexical form plain, both in the Greek font;
  // the parsing's first word bold in the system font.
  EXPECT_EQ(Pieces(fDetails), (std::vector<std::string>{"arch|Corvessa|b", " |System|", "arch|Corvessa|",
                                                        " |System|", "noun|System|b", "  |System|"}));
}

TEST_F(WordDetailsTest, ADisplayWordOfTwoTaggedWordsShowsBoth) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kGreekVerses);
  Flags(false, true, true, false, false);
  EXPECT_TRUE(Hover(pane, 1, 14));
  EXPECT_EQ(fDetails.Text(), "o particle  \r\rlogos noun  ");
  // The second word of the pair alone has no partner after it.
  fDetails.Clear();
  ShowTaggedWordDetails(fManager, 5, &fDetails, fResults);
  EXPECT_EQ(fDetails.Text(), "logos noun  ");
}

TEST_F(WordDetailsTest, WordsOutsideTheCachedVerseShowNothing) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kGreekVerses);
  EXPECT_TRUE(Hover(pane, 1, 6));
  for (int32_t word : {0, -1, 6, 32767}) {
    SCOPED_TRACE(word);
    fDetails.Clear();
    EXPECT_TRUE(ShowTaggedWordDetails(fManager, word, &fDetails, fResults));
    EXPECT_EQ(fDetails.Text(), "");
  }
  std::string text;
  ExtractCachedWordText(fManager, 9, text);
  EXPECT_EQ(text, "");
  ExtractCachedWordText(fManager, 2, text);
  EXPECT_EQ(text, "arch");
}

}  // namespace
