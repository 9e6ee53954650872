#include "panes/lookup/lookup_tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/data/dictionary.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

namespace {

class LookupToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsPathResolver([this](ESettingsLocation loc) { return fTemp.Path() + SettingsFileName(loc); });
    fSaved = gInternalStrResource;
    fSavedLocal = gLocalizableStrResource;
    gInternalStrResource = &fStrings;
    gLocalizableStrResource = &fStrings;
    fStrings.fTexts[{11000, 15}] = "hebrewkeylexicon";
    fStrings.fTexts[{11000, 16}] = "greekkeylexicon";
  }
  void TearDown() override {
    gInternalStrResource = fSaved;
    gLocalizableStrResource = fSavedLocal;
    SetLatinTextNames({});
    FreeAllSettingsCaches();
    SetSettingsPathResolver(nullptr);
  }

  // A keyed English text that names "PairedLex" as its Greek key dictionary.
  TLookupSubject KeyedWord() {
    SetDictionaryString(&fInfo, u"greekkeylexicon", "PairedLex");
    TLookupSubject subject;
    subject.moduleName = "ZZKEY";
    subject.language = 1;
    subject.keyed = true;
    subject.moduleInfo = &fInfo;
    return subject;
  }

  TTempFolder fTemp;
  TMapStrResource fStrings;
  TProtoStrResource* fSaved = nullptr;
  TProtoStrResource* fSavedLocal = nullptr;
  TDictionary fInfo;
};

const std::vector<TLookupTool> kTools = {
    {"Dict", kLookupDictionary, 0, true},
    {"OtherLex", kLookupGreekLexicon, 0, true},    // not the text's key numbers
    {"OffLex", kLookupGreekLexicon, 0, false},     // switched off
    {"PairedLex", kLookupGreekLexicon, 0, true},   // the text's own
    {"GreekLex", kLookupGreekLexicon, 0, true},
    {"HebLex", kLookupHebrewLexicon, 0, true},
    {"NTRefs", kLookupReferenceTool, 2, true},
    {"OTRefs", kLookupReferenceTool, 1, true},
    {"OTRefs2", kLookupReferenceTool, 1, true},
    {"Latin", kLookupDictionary, 0, true},
    {"ArabLex", kLookupArabicLexicon, 0, true},
};

std::string Choose(const TLookupSubject& subject, int16_t start = 0, bool* fallback = nullptr) {
  TLookupChoice choice;
  choice.start = start;
  ChooseLookupToolFrom(subject, kTools, choice);
  if (fallback != nullptr) *fallback = choice.keyFallback;
  return choice.tool;
}

TEST_F(LookupToolTest, TheToolFollowsTheWordTheSettingsAndThePane) {
  struct Case {
    const char* what;
    void (*setUp)(TLookupSubject& s);
    const char* want;
  };
  const Case cases[] = {
      {"keyed word: the first lexicon that suits the text's key numbers", [](TLookupSubject&) {}, "PairedLex"},
      {"Shift: the Greek default instead",
       [](TLookupSubject& s) {
         s.shift = true;
         s.language = 2;
         SetStrSetting(kSettingDefaultGreekTool, "GreekLex");
       },
       "GreekLex"},
      {"the named key dictionary wins",
       [](TLookupSubject&) { SetStrSetting(kSettingDefaultGreekKeyTool, "PairedLex"); }, "PairedLex"},
      {"Hebrew keys look in Hebrew lexicons",
       [](TLookupSubject& s) {
         s.hebrewKey = true;
         SetDictionaryString(const_cast<TDictionary*>(s.moduleInfo), u"hebrewkeylexicon", "HebLex");
       },
       "HebLex"},
      {"unkeyed English word: the first dictionary",
       [](TLookupSubject& s) { s.keyed = false; }, "Dict"},
      {"unkeyed word: the pane's amplify override",
       [](TLookupSubject& s) {
         s.keyed = false;
         s.amplifyOverride = "Latin";
         SetStrSetting(kSettingDefaultEnglishTool, "Dict");
       },
       "Latin"},
      {"a Latin text takes the Latin default",
       [](TLookupSubject& s) {
         s.keyed = false;
         s.moduleName = "zzvul";
         SetLatinTextNames({"ZZVUL"});
         SetStrSetting(kSettingDefaultLatinTool, "Latin");
       },
       "Latin"},
      {"Arabic words look in Arabic lexicons",
       [](TLookupSubject& s) {
         s.keyed = false;
         s.language = 7;
       },
       "ArabLex"},
      {"the language preference skips the key numbers",
       [](TLookupSubject& s) {
         s.preferLanguage = true;
         s.language = 3;
       },
       "HebLex"},
      {"a reference: the first reference tool of the text's corpus",
       [](TLookupSubject& s) {
         s.reference = true;
         s.corpus = 1;
       },
       "OTRefs"},
      {"a reference: the named reference tool",
       [](TLookupSubject& s) {
         s.reference = true;
         s.corpus = 1;
         SetStrSetting(kSettingDefaultReferenceTool, "OTRefs2");
       },
       "OTRefs2"},
      {"a named tool of another corpus is not taken",
       [](TLookupSubject& s) {
         s.reference = true;
         s.corpus = 1;
         SetStrSetting(kSettingDefaultReferenceTool, "NTRefs");
       },
       "OTRefs"},
      {"a reference by language",
       [](TLookupSubject& s) {
         s.reference = true;
         s.referenceByLanguage = true;
         s.language = 2;
         SetStrSetting(kSettingDefaultGreekTool, "");
       },
       "OtherLex"},
      {"a named default that is not installed gives the first of the kind",
       [](TLookupSubject& s) {
         s.keyed = false;
         s.language = 2;
         SetStrSetting(kSettingDefaultGreekTool, "Gone");
       },
       "OtherLex"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearDictionary(&fInfo);
    for (const SettingRec* rec : {&kSettingDefaultGreekTool, &kSettingDefaultGreekKeyTool,
                                  &kSettingDefaultEnglishTool, &kSettingDefaultReferenceTool,
                                  &kSettingDefaultLatinTool})
      SetStrSetting(*rec, "", true);
    TLookupSubject subject = KeyedWord();
    c.setUp(subject);
    EXPECT_EQ(Choose(subject), c.want);
  }
}

TEST_F(LookupToolTest, KeyNumbersOfAnotherDictionaryFallBackToEnglish) {
  TLookupSubject subject = KeyedWord();
  ClearDictionary(&fInfo);  // the text pairs with no lexicon
  SetStrSetting(kSettingDefaultEnglishTool, "Latin", true);
  bool fallback = false;
  EXPECT_EQ(Choose(subject, 0, &fallback), "OtherLex");
  EXPECT_TRUE(fallback);

  // The caller's retry with the fallback takes the English default.
  TLookupChoice choice;
  choice.keyFallback = true;
  ChooseLookupToolFrom(subject, kTools, choice);
  EXPECT_EQ(choice.tool, "Latin");

  // Keeping the key dictionaries: the scan goes on and ends on the first lexicon.
  SetBoolSetting(kSettingDoNotOverrideKeyDictionaries, true, true);
  EXPECT_EQ(Choose(subject, 0, &fallback), "OtherLex");
  EXPECT_FALSE(fallback);
}

TEST_F(LookupToolTest, KeptKeyDictionariesStartAtTheTextsOwn) {
  SetBoolSetting(kSettingDoNotOverrideKeyDictionaries, true, true);
  TLookupSubject subject = KeyedWord();
  TLookupChoice choice;
  ChooseLookupToolFrom(subject, kTools, choice);
  EXPECT_EQ(choice.tool, "PairedLex");
  EXPECT_EQ(choice.start, 4);
}

TEST_F(LookupToolTest, StartIndexWalksOnAndRunsOut) {
  TLookupSubject subject = KeyedWord();
  subject.keyed = false;
  subject.language = 2;
  TLookupChoice choice;
  std::vector<std::string> seen;
  for (int n = 0; n < 5 && choice.start >= 0; ++n) {
    ChooseLookupToolFrom(subject, kTools, choice);
    if (choice.found && choice.start >= 0) seen.push_back(choice.tool);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"OtherLex", "PairedLex", "GreekLex"}));
  EXPECT_EQ(choice.start, -1);
  ChooseLookupToolFrom(subject, kTools, choice);
  EXPECT_FALSE(choice.found);
  EXPECT_TRUE(choice.tool.empty());
}

TEST_F(LookupToolTest, ATripleClickTriesToolsUntilOneAnswers) {
  TLookupSubject subject = KeyedWord();
  subject.keyed = false;
  subject.language = 2;
  SetStrSetting(kSettingDefaultGreekTool, "PairedLex", true);
  std::vector<std::string> tried;
  const std::string took = LookUpInChosenTools(subject, kTools, [&](const std::string& tool) {
    tried.push_back(tool);
    return tool == "GreekLex";
  });
  EXPECT_EQ(took, "GreekLex");
  EXPECT_EQ(tried, (std::vector<std::string>{"PairedLex", "GreekLex"}));

  tried.clear();
  EXPECT_EQ(LookUpInChosenTools(subject, kTools, [&](const std::string& tool) {
              tried.push_back(tool);
              return false;
            }),
            "");
  EXPECT_EQ(tried, (std::vector<std::string>{"PairedLex", "GreekLex"}));

  // A keyed word whose lexicons do not suit goes on to the dictionaries.
  TLookupSubject keyed = KeyedWord();
  ClearDictionary(&fInfo);
  tried.clear();
  EXPECT_EQ(LookUpInChosenTools(keyed, kTools, [&](const std::string& tool) {
              tried.push_back(tool);
              return tool == "Latin";
            }),
            "Latin");
  EXPECT_EQ(tried, (std::vector<std::string>{"Dict", "Latin"}));
}

}  // namespace
