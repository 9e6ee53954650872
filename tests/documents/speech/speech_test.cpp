// Speech: runs of one language each, what a run is read as, the stop window
// for longer texts, and voice settings written to their own file.

#include "documents/speech/speech.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "documents/export/single_verse.h"
#include "text/scripts/hebrew_chars.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "support/temp_path_override.h"
#include "text/user/user_document.h"

namespace {

class TRecordingService : public TSpeechService {
 public:
  TSpeechVoice MakeVoice(const std::string& name, double) override {
    fMade.push_back(name);
    return reinterpret_cast<TSpeechVoice>(fMade.size());
  }
  std::string DefaultVoiceName(const std::string& code) override { return code.empty() ? "Alex" : "Voice-" + code; }
  void SpeakText(TSpeechVoice, const std::u16string& text) override { fSpoken.push_back(text); }
  std::vector<std::string> fMade;
  std::vector<std::u16string> fSpoken;
};

class TCountingSpeech : public TSpeech {
 public:
  using TSpeech::TSpeech;
  void OpenStopWindow() override { ++fStopWindows; }
  void CloseStopWindow() override {}
  int fStopWindows = 0;
};

class TBookNames : public TUserDocument {
 public:
  TBookNames() : TUserDocument(nullptr, 1) {}
  void ResolveEntryName(const std::string& link, std::string& name) override {
    // Abbreviations arrive in their matching form.
    name = link == "GEN" ? "Genesis" : link == "1CO" ? "1Corinthians" : "";
  }
};

class SpeechTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsPathResolver([this](ESettingsLocation loc) { return fTemp.Path() + SettingsFileName(loc); });
    SetSpeechService(&fService);
  }
  void TearDown() override {
    SetSpeechService(nullptr);
    FreeAllSettingsCaches();
    SetSettingsPathResolver(nullptr);
  }
  TTempFolder fTemp;
  TRecordingService fService;
};

TEST(SpeechRuns, BlanksJoinTheRunBeforeThem) {
  const std::u16string text = u"λόγος and דבר";
  const std::vector<TSpeechRun> runs = UnicodeSpeechRuns(text);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].language, kSpeechGreek);
  EXPECT_EQ(text.substr(0, runs[0].end), u"λόγος ");
  EXPECT_EQ(runs[1].language, kSpeechLatin);
  EXPECT_EQ(text.substr(runs[1].start, runs[1].end - runs[1].start), u"and ");
  EXPECT_EQ(runs[2].language, kSpeechHebrew);
  EXPECT_EQ(runs[2].end, static_cast<int32_t>(text.size()));
}

TEST(SpeechRuns, LanguagesOfCharactersAndFonts) {
  struct Case {
    char32_t c;
    int16_t language;
  };
  for (const Case& c : {Case{U'a', kSpeechLatin}, Case{0x3B1, kSpeechGreek}, Case{0x430, kSpeechLatin},
                        Case{0x5D0, kSpeechHebrew}, Case{0x628, kSpeechArabic}, Case{0x710, kSpeechSyriac},
                        Case{0x1F00, kSpeechGreek}, Case{0x2C80, kSpeechCoptic}, Case{0xFB2A, kSpeechHebrew},
                        Case{0xFB50, kSpeechArabic}})
    EXPECT_EQ(SpeechLanguageOfChar(c.c), c.language) << std::hex << static_cast<uint32_t>(c.c);
  EXPECT_EQ(SpeechLanguageOfFont("Tamberin"), kSpeechHebrew);
  EXPECT_EQ(SpeechLanguageOfFont("Orthane"), kSpeechGreek);
  EXPECT_EQ(SpeechLanguageOfFont("Qubrith"), kSpeechSyriac);
  EXPECT_EQ(SpeechLanguageOfFont("Tobrenn"), kSpeechPaleoHebrew);
  EXPECT_EQ(SpeechLanguageOfFont("Georgia"), kSpeechLatin);
  // Syriac and paleo-Hebrew are read by the Hebrew voice.
  EXPECT_EQ(SpeechVoiceGroup(kSpeechSyriac), 2);
  EXPECT_EQ(SpeechVoiceGroup(kSpeechPaleoHebrew), 2);
}

TEST(SpeechText, ReferencesAreSpokenAsNames) {
  TBookNames doc;
  struct Case {
    std::string in, want;
  };
  for (const Case& c : {Case{"Gen 1:3", "Genesis 1 3"}, Case{"1Co 13:4", "1 Corinthians 13 4"},
                        Case{"Xyz 2:1", "Xyz 2 1"}, Case{"12 3", "12 3"}}) {
    std::string text = c.in;
    ExpandReferenceForSpeech(text, &doc);
    EXPECT_EQ(text, c.want);
  }
  std::string none = "Gen 1:3";
  ExpandReferenceForSpeech(none, nullptr);
  EXPECT_EQ(none, "Gen 1:3");
}

TEST(SpeechText, LettersAreSpeltWithAFinalHReadAsA) {
  gSpeechLetterProc = [](int16_t, uint8_t letter, uint8_t) { return std::string(1, static_cast<char>(letter)); };
  std::string word = "allah";
  LettersToSpeechText(word, kSpeechArabic);
  EXPECT_EQ(word, "allaa[[slnc 100]]");
  std::string marked = std::string("b") + static_cast<char>(212);
  LettersToSpeechText(marked, kSpeechSyriac);
  EXPECT_EQ(marked, "ba[[slnc 100]]");
  gSpeechLetterProc = nullptr;
}

TEST_F(SpeechTest, EmptyVoiceNamesAreFilledAndSavedInTheSpeechFile) {
  EnsureVoiceSettings(fService);
  EXPECT_EQ(GetStrSetting(kSettingSpeechDefaultName), "Alex");
  EXPECT_EQ(GetStrSetting(kSettingSpeechGreekName), "Voice-el");
  EXPECT_EQ(GetStrSetting(kSettingSpeechArabicName), "Voice-ar");
  // Written to the speech settings' own file, and only there.
  FreeAllSettingsCaches();
  EXPECT_EQ(GetStrSetting(kSettingSpeechHebrewName), "Voice-he");
  EXPECT_TRUE(std::filesystem::exists(fTemp.Path() + SettingsFileName(slSpeech)));
  EXPECT_FALSE(std::filesystem::exists(fTemp.Path() + SettingsFileName(slMiscellaneous)));
}

TEST_F(SpeechTest, StopWindowOnlyForMoreThanFortyCharacters) {
  for (size_t length : {40u, 41u}) {
    TCountingSpeech speech(nullptr, std::u16string(length, u'a'));
    speech.Speak(nullptr);
    EXPECT_EQ(speech.fStopWindows, length > 40 ? 1 : 0) << length;
  }
  EXPECT_EQ(fService.fSpoken.size(), 2u);
}

TEST_F(SpeechTest, EachRunGetsTheVoiceOfItsLanguage) {
  TCountingSpeech speech(nullptr, std::u16string(u"λόγος and דבר"));
  speech.Speak(nullptr);
  EXPECT_EQ(fService.fSpoken, (std::vector<std::u16string>{u"λόγος ", u"and ", u"דבר"}));
  // Greek, general and Hebrew voices, each made once.
  EXPECT_EQ(fService.fMade.size(), 3u);
}

}  // namespace

namespace {

void AppendRun(TSingleVerse& verse, const std::string& text, const std::string& font, bool isRef = false,
               int16_t size = 12) {
  verse.AppendString(text);
  verse.ApplyStyle(0, static_cast<int32_t>(text.size()), font, size, 0, false, isRef, RGBColor{}, 0, 0, false, false,
                   false);
}

TEST(SpeechRuns, StyledTextRunsFollowFontsAndABlankStaysWithItsRun) {
  TSingleVerse verse;
  AppendRun(verse, "logos", "Corvessa");
  AppendRun(verse, " ", "Georgia", false, 10);
  AppendRun(verse, "and ", "Georgia");
  AppendRun(verse, "dbr", "Tamberin");
  AppendRun(verse, "Gen 1:3", "Georgia", true);
  const std::vector<TSpeechRun> runs = StyledSpeechRuns(verse);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].language, kSpeechGreek);
  EXPECT_EQ(runs[0].end, 6);  // the blank in another font joins the Greek run
  EXPECT_EQ(runs[1].language, kSpeechLatin);
  EXPECT_EQ(runs[1].end, 10);
  EXPECT_EQ(runs[2].language, kSpeechHebrew);
  EXPECT_TRUE(runs[3].isRef);
  EXPECT_EQ(runs[3].start, 13);
}

}  // namespace

namespace {

TEST_F(SpeechTest, AReferenceIsSpokenWithTheBookName) {
  TBookNames doc;
  auto* verse = new TSingleVerse();
  AppendRun(*verse, "Gen 1:3", "Georgia", true);
  TCountingSpeech speech(&doc, verse);
  speech.Speak(nullptr);
  EXPECT_EQ(fService.fSpoken, std::vector<std::u16string>{u"Genesis 1 3"});
}

}  // namespace

namespace {

class TTransliteratingService : public TRecordingService {
 public:
  bool VoiceSpeaksLanguage(TSpeechVoice, const std::string& code) override { return code != "he"; }
};

char FirstMatchingByte(bool (*test)(uint8_t)) {
  for (int b = 0x21; b < 0x100; ++b)
    if (!std::isalnum(b) && test(static_cast<uint8_t>(b))) return static_cast<char>(b);
  ADD_FAILURE() << "no such byte";
  return '?';
}

std::vector<std::u16string> SpokenHebrew(TRecordingService& service, const std::string& word) {
  SetSpeechService(&service);
  auto* verse = new TSingleVerse();
  AppendRun(*verse, word, "Tamberin");
  TCountingSpeech speech(nullptr, verse);
  speech.Speak(nullptr);
  return service.fSpoken;
}

TEST_F(SpeechTest, AVoiceThatReadsHebrewGetsItWithoutAccentsAndPoints) {
  const std::string marked = std::string("d") + FirstMatchingByte(IsHebrewAccent) + "b" + FirstMatchingByte(IsHebrewVowel) + "r";
  TRecordingService reads, readsPlain;
  const std::vector<std::u16string> heard = SpokenHebrew(reads, marked);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard, SpokenHebrew(readsPlain, "dbr"));

  // A transliterated run keeps its points: they are read as vowels.
  TTransliteratingService spells, spellsPlain;
  EXPECT_NE(SpokenHebrew(spells, marked), SpokenHebrew(spellsPlain, "dbr"));
  SetSpeechService(&fService);
}

}  // namespace
