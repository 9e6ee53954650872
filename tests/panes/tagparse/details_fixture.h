#pragma once
// The tag parse fixture with the real details writers installed, the
// shipped English lists, and texts that GetTextModule finds by name.

#include "tag_parse_fixture.h"

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/strings_file.h"
#include "modules/tools/loaded_modules.h"
#include "panes/tagparse/expanded_details.h"
#include "panes/tagparse/word_details.h"
#include "platform/data/style_records.h"
#include "platform/text/string_lists.h"
#include "support/shipped_string_lists.h"

namespace tagparsetest {

// The verse's runs as "text|font|bold" pieces.
inline std::vector<std::string> Pieces(const TSingleVerse& verse) {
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

// "in beginning god" keyed G1722 G0746 G2316; Gen 1:2 holds a special key.
inline TTextModuleSpec KeyedEnglishSpec(const std::string& name = "KJVK") {
  TTextModuleSpec spec = tagparsetest::PlainEnglishSpec();
  spec.moduleName = name;
  spec.tags = {"G0746", "G1722", "G2316", "G9999"};
  spec.tagCodes = {2, 1, 3, 4, 2, 3};
  spec.keys = spec.tags;
  spec.greekKeyWords = {"arche", "en", "theos1"};
  return spec;
}

// Parsings and labels come from the shipped English lists.
class WordDetailsTest : public ShippedStringLists<TagParsePaneTest> {
 protected:
  void SetUp() override {
    ShippedStringLists<TagParsePaneTest>::SetUp();
    InstallWordDetailsOps();
    InstallExpandedDetailsOps();
    SetLoadedModulesList(kLoadedTexts, &fLoaded);
    SetModuleNameList(1, &fInstalled);
  }
  void TearDown() override {
    SetModuleNameList(1, nullptr);
    SetLoadedModulesList(kLoadedTexts, nullptr);
    FreeAllSettingsCaches();
    ShippedStringLists<TagParsePaneTest>::TearDown();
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

  TLoadedModulesList fLoaded{kLoadedTexts};
  TSortedStringArray fInstalled;
};

}  // namespace tagparsetest
