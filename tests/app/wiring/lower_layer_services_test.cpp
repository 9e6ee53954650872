#include <gtest/gtest.h>

#include "framework/target/file_dialogs.h"
#include "framework/target/interface_language.h"
#include "platform/text/search_operators.h"

#include <memory>
#include <string>

#include "app/wiring/lower_layer_services.h"
#include "documents/dialog_kinds/list_dialogs.h"
#include "documents/dialog_kinds/naming_dialogs.h"
#include "documents/dialog_kinds/progress_dialogs.h"
#include "documents/dialog_kinds/range_dialog.h"
#include "documents/dialog_kinds/range_storage.h"
#include "documents/entry/find_worker.h"
#include "documents/speech/speech.h"
#include "documents/word_tools/word_sources.h"
#include "foundation/settings_cache.h"
#include "framework/documents/window.h"
#include "framework/jobs/thread_jobs.h"
#include "framework/modules/module_icons.h"
#include "framework/target/message_pump_progress.h"
#include "modules/text/version.h"
#include "controls/user_text_controls.h"
#include "modules/notes/user_notes.h"
#include "modules/tools/loaded_modules.h"
#include "platform/services/alerts.h"
#include "settings/lists/search_ranges.h"
#include "settings/records/display_rec.h"
#include "foundation/string_arrays.h"
#include "text/user/key_typing.h"
#include "documents/entry/entry_text.h"
#include "framework/target/interface_language.h"
#include "modules/notes/notes_merge.h"
#include "modules/text/words/word_forms.h"
#include "platform/text/string_lists.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

// An open tagged text in the text list, with the services installed.
class LowerLayerServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAlertSink(&fAlerts);
    // The settings files take their names from the file-name list.
    fLists.fTexts[{10451, 14}] = "Search Ranges";
    fLists.fTexts[{10451, 33}] = "Interlinears";
    fLists.fTexts[{10451, 38}] = "Combined Texts";
    fSavedLocalizable = gLocalizableStrResource;
    fSavedInternal = gInternalStrResource;
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    fSavedTexts = GetLoadedModulesList(kTextModuleKind);
    fTexts = std::make_unique<TLoadedModulesList>(kTextModuleKind);
    SetLoadedModulesList(kTextModuleKind, fTexts.get());
    InstallLowerLayerServices();
  }
  void TearDown() override {
    RemoveLowerLayerServices();
    SetLoadedModulesList(kTextModuleKind, fSavedTexts);
    fTexts.reset();
    // The range saves touch the settings; their caches must not outlive the
    // temporary folder.
    FreeAllSettingsCaches();
    gLocalizableStrResource = fSavedLocalizable;
    gInternalStrResource = fSavedInternal;
    SetAlertSink(nullptr);
  }
  TVersion* OpenText(const TTextModuleSpec& spec) {
    const std::string path = fTemp.Path() + spec.moduleName + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = true;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    EXPECT_FALSE(err);
    if (err || text == nullptr) return nullptr;
    TVersion* open = text.get();
    fTexts->AddModule(text.release());
    return open;
  }
  static TTextModuleSpec TaggedSpec() {
    TTextModuleSpec spec;
    spec.moduleName = "GNTT";
    spec.language = 2;
    spec.tagged = true;
    spec.textWords = {"arch", "en", "logos"};
    spec.tags = {"N-NSF", "P-D"};
    spec.tagCodes = {1, 2, 1, 2, 1, 2};
    spec.lexicalForms = {"arche", "en"};
    spec.lexicalCodes = {1, 2, 1, 2, 1, 2};
    return spec;
  }
  static std::vector<std::string> Words(TPickWordList* list) {
    std::vector<std::string> words;
    for (int32_t n = 1; n <= list->GetCount(); ++n) {
      std::string word;
      list->GetWord(n, true, word);
      words.push_back(word);
    }
    return words;
  }

  TRecordingAlertSink fAlerts;
  TTempPathOverride fTemp;
  TMapStrResource fLists;
  TProtoStrResource* fSavedLocalizable = nullptr;
  TProtoStrResource* fSavedInternal = nullptr;
  TLoadedModulesList* fSavedTexts = nullptr;
  std::unique_ptr<TLoadedModulesList> fTexts;
};

TEST_F(LowerLayerServicesTest, PickListReadsTheWordListsOfAnOpenText) {
  ASSERT_NE(OpenText(TaggedSpec()), nullptr);
  ASSERT_NE(gWordToolHooks.openTextModule, nullptr);
  TPickModule* module = gWordToolHooks.openTextModule("GNTT");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->GetName(), "GNTT");
  EXPECT_EQ(module->GetLanguage(), 2);
  EXPECT_TRUE(module->IsTagged());
  // The same adaptor each time, so a pick list may keep it.
  EXPECT_EQ(gWordToolHooks.openTextModule("GNTT"), module);

  TPickWordList* inflected = module->GetWordList(kPickInflectedList);
  ASSERT_NE(inflected, nullptr);
  EXPECT_EQ(Words(inflected), (std::vector<std::string>{"arch", "en", "logos"}));
  int32_t row = 0;
  EXPECT_TRUE(inflected->FindWord("logos", row));
  EXPECT_EQ(row, 3);

  TPickWordList* lexical = module->GetWordList(kPickLexicalList);
  ASSERT_NE(lexical, nullptr);
  EXPECT_EQ(Words(lexical), (std::vector<std::string>{"arche", "en"}));
  EXPECT_EQ(module->GetWordList(kPickSixthList), nullptr);
  EXPECT_FALSE(module->HasPartType(6));
  EXPECT_TRUE(module->HasPartType(3));
}

TEST_F(LowerLayerServicesTest, UnknownOrClosedTextsGiveNoModule) {
  EXPECT_EQ(gWordToolHooks.openTextModule("NONE"), nullptr);
  EXPECT_EQ(gWordToolHooks.openTextModule(""), nullptr);
  SetLoadedModulesList(kTextModuleKind, nullptr);
  EXPECT_EQ(gWordToolHooks.openTextModule("GNTT"), nullptr);
  SetLoadedModulesList(kTextModuleKind, fTexts.get());
  RemoveLowerLayerServices();
  EXPECT_EQ(gWordToolHooks.openTextModule, nullptr);
  EXPECT_EQ(gRangeModuleNameHook, nullptr);
}

TEST_F(LowerLayerServicesTest, RangeDialogOpensTextsByNameAndNamesThem) {
  TVersion* text = OpenText(TaggedSpec());
  ASSERT_NE(text, nullptr);
  ASSERT_NE(gOpenRangeTextModuleHook, nullptr);
  TObj* opened = gOpenRangeTextModuleHook(u"GNTT");
  EXPECT_EQ(opened, text);
  EXPECT_EQ(gOpenRangeTextModuleHook(u"NONE"), nullptr);
  EXPECT_EQ(gRangeModuleNameHook(opened), "GNTT");
  EXPECT_EQ(gRangeModuleNameHook(nullptr), "");
}

TEST_F(LowerLayerServicesTest, FindFoldsCaseAndMarksByTheScriptsRules) {
  struct Case {
    int16_t language;
    uint8_t typed;
    uint8_t folded;
  };
  // Greek final sigma and capitals fold; Hebrew final forms fold to the plain letter.
  for (const Case& c : {Case{2, 'A', 'a'}, Case{2, 234, 's'}, Case{3, 'K', 'k'}, Case{3, 'a', 'a'}}) {
    uint8_t ch = c.typed;
    gFindScriptHooks.convertCharForLanguage(c.language, ch);
    EXPECT_EQ(ch, c.folded) << "language " << c.language << " char " << int(c.typed);
  }
  // Hebrew vowel letters of the transliteration are marks; consonants stay.
  EXPECT_TRUE(gFindScriptHooks.isStrippedChar(3, 'e'));
  EXPECT_FALSE(gFindScriptHooks.isStrippedChar(3, 'b'));
}

// Syriac words are read letter by letter in the plain transliteration (the
// alaph as "a", a final "h" as "a", kaph before a qushshaya alone), and a
// Syriac glyph folds onto its plain letter for the Hebrew voice.
TEST_F(LowerLayerServicesTest, SyriacWordsReachTheVoiceAsLatinLetters) {
  ASSERT_NE(gSpeechLetterProc, nullptr);
  ASSERT_NE(gFoldSyriacCharProc, nullptr);
  struct Case {
    std::string word;
    std::string want;
  };
  const Case cases[] = {
      {"mlk", "mlka[[slnc 100]]"},
      {"Ab", "ab[[slnc 100]]"},
      {"k;", "k[[slnc 100]]"},
  };
  for (const Case& c : cases) {
    std::string word = c.word;
    LettersToSpeechText(word, kSpeechSyriac);
    EXPECT_EQ(word, c.want) << c.word;
  }
  EXPECT_EQ(gFoldSyriacCharProc(0xBA), 'b') << "a positional beth";
  EXPECT_EQ(gFoldSyriacCharProc('M'), 'm') << "a capital";
  RemoveLowerLayerServices();
  EXPECT_EQ(gSpeechLetterProc, nullptr);
  InstallLowerLayerServices();
}

// Greek and Hebrew runs reach the voice as phoneme strings, each word but
// the last followed by the word mark; a linking Hebrew word gets a pause
// before it.
TEST_F(LowerLayerServicesTest, GreekAndHebrewWordsReachTheVoiceAsPhonemes) {
  ASSERT_NE(gGreekToSpeechTextProc, nullptr);
  ASSERT_NE(gHebrewToSpeechTextProc, nullptr);
  std::string greek = "ei au";
  TransliterateForSpeech(greek, kSpeechGreek);
  EXPECT_EQ(greek, " _EY<<<<<% _OW");
  std::string hebrew = "wyAmr yVhOwDh";
  TransliterateForSpeech(hebrew, kSpeechHebrew);
  EXPECT_EQ(hebrew.rfind("<<, _", 0), 0u) << hebrew;
  EXPECT_EQ(hebrew.substr(hebrew.size() - 12), " _AAdOWn1AYy") << hebrew;
}

TEST_F(LowerLayerServicesTest, StoredRangesAndSetsFillTheDialogsListsAndSaveBack) {
  RemoveLowerLayerServices();
  {
    bool failed = true;
    TSearchRangesFile ranges(nullptr, failed);
    ASSERT_FALSE(failed);
    ASSERT_TRUE(SaveRangesOK(ranges, {{u"Gospels", u"Mt-Jn"}, {u"Psalms \u00e9", u"Ps"}}));
  }
  InstallLowerLayerServices();
  ASSERT_EQ(gNamedRanges.size(), 2u);
  EXPECT_EQ(gNamedRanges[0].name, u"Gospels");
  EXPECT_EQ(gNamedRanges[1].name, u"Psalms \u00e9");
  EXPECT_EQ(gNamedRanges[1].definition, u"Ps");
  // New files start with their defaults: one interlinear set, the built-in
  // combined texts; each set is named in the naming dialog's list.
  EXPECT_EQ(gInterlinearSets.size(), 1u);
  EXPECT_EQ(gInterlinearSetNames.size(), gInterlinearSets.size());
  EXPECT_FALSE(gCombinedTexts.empty());

  // The range dialog saves through the same file, and the next start reads it.
  ASSERT_NE(gRangeSettingsFileHook, nullptr);
  ASSERT_NE(gRangeSettingsFileHook(), nullptr);
  ASSERT_TRUE(SaveRangesOK(*gRangeSettingsFileHook(), {{u"Law", u"Gn-Dt"}}));
  ASSERT_NE(gSetsSettingsFileHook, nullptr);
  EXPECT_NE(gSetsSettingsFileHook(true), gSetsSettingsFileHook(false));
  RemoveLowerLayerServices();
  EXPECT_TRUE(gNamedRanges.empty());
  EXPECT_TRUE(gInterlinearSets.empty());
  InstallLowerLayerServices();
  ASSERT_EQ(gNamedRanges.size(), 1u);
  EXPECT_EQ(gNamedRanges[0].definition, u"Gn-Dt");
}

// Counts the timers the progress dialogs ask for.
class TCountingTimerHost : public TProgressTimerHost {
 public:
  intptr_t StartTimer(int32_t intervalMs, TProtoThreadManager* manager) override {
    fInterval = intervalMs;
    fManager = manager;
    return ++fStarted;
  }
  void StopTimer(intptr_t id) override { ++fStopped; }
  int32_t fInterval = 0;
  TProtoThreadManager* fManager = nullptr;
  int fStarted = 0;
  int fStopped = 0;
};

TEST_F(LowerLayerServicesTest, ProgressPollingRunsOnTheProgressTimer) {
  TCountingTimerHost host;
  TProgressTimerHost* saved = GetProgressTimerHost();
  SetProgressTimerHost(&host);
  TProtoThreadManager manager;
  ASSERT_NE(gProgressPollTimerHook, nullptr);
  const intptr_t id = gProgressPollTimerHook(&manager, 250);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(manager.fTimerID, id);
  EXPECT_EQ(host.fInterval, 250);
  EXPECT_EQ(host.fManager, &manager);
  // A second arm replaces the first timer instead of leaving it running.
  EXPECT_EQ(gProgressPollTimerHook(&manager, 250), 2);
  EXPECT_EQ(host.fStopped, 1);
  StopProgressTimer(kProgressTimerKind, &manager);
  SetProgressTimerHost(saved);
}


}  // namespace

TEST_F(LowerLayerServicesTest, DropsAndNotesWritesReachTheirServicesOnlyWhileInstalled) {
  ASSERT_NE(gInsertDragUserTextHook, nullptr);
  ASSERT_NE(gNotesSyncNeededHook, nullptr);
  // A drop into a document the drag layer cannot edit is ignored, not forced.
  gInsertDragUserTextHook(nullptr, nullptr, "abc", Point{0, 0}, 3, nullptr, nullptr, false, false, false);
  gNotesSyncNeededHook(kSyncNeededNotes);  // no application in the test: nothing happens
  RemoveLowerLayerServices();
  EXPECT_EQ(gInsertDragUserTextHook, nullptr);
  EXPECT_EQ(gNotesSyncNeededHook, nullptr);
  InstallLowerLayerServices();
}

// A bracket command names an installed module: texts are looked up before
// tools, and a name that is in neither list gives no language.
TEST_F(LowerLayerServicesTest, OpenDialogsStartInTheUserFilesFolder) {
  const TDataFolderSet saved = gDataFolders;
  gDataFolders.fUserFiles = "/home/reader/Quorvandel Files";
  gDataFolders.fUserFilesCopy = gDataFolders.fUserFiles;
  ASSERT_NE(gDefaultOpenFolderHook, nullptr);
  EXPECT_EQ(gDefaultOpenFolderHook(1), u"/home/reader/Quorvandel Files");
  EXPECT_EQ(gDefaultOpenFolderHook(2), u"/home/reader/Quorvandel Files");
  gDataFolders = saved;
}

TEST_F(LowerLayerServicesTest, BracketCommandsTakeTheLanguageOfAnInstalledModule) {
  ASSERT_NE(gModuleLanguageHook, nullptr);
  TSortedStringArray* savedNames[2] = {GetModuleNameList(kTextModuleKind), GetModuleNameList(kToolModuleKind)};
  TVInfoArray* savedInfos[2] = {GetVersionInfoList(kTextModuleKind), GetVersionInfoList(kToolModuleKind)};
  TSortedStringArray texts;
  TSortedStringArray tools;
  TVInfoArray textInfos;
  TVInfoArray toolInfos;
  texts.Add("BHS");
  texts.Add("NA28");
  textInfos.Add(new TVersionTypeRec(0, 3, 0, 0, 0));
  textInfos.Add(new TVersionTypeRec(0, 2, 0, 0, 0));
  tools.Add("BDAG");
  tools.Add("NA28");
  toolInfos.Add(new TVersionTypeRec(0, 1, 0, 0, 0));
  toolInfos.Add(new TVersionTypeRec(0, 9, 0, 0, 0));
  SetModuleNameList(kTextModuleKind, &texts);
  SetModuleNameList(kToolModuleKind, &tools);
  SetVersionInfoList(kTextModuleKind, &textInfos);
  SetVersionInfoList(kToolModuleKind, &toolInfos);

  struct Case {
    const char* name;
    bool found;
    int16_t language;
  };
  for (const Case& c : {Case{"BHS", true, 3}, Case{"NA28", true, 2}, Case{"BDAG", true, 1}, Case{"LXX", false, -1}}) {
    int16_t language = -1;
    EXPECT_EQ(gModuleLanguageHook(c.name, language), c.found) << c.name;
    EXPECT_EQ(language, c.language) << c.name;
  }
  // A search entry's word names a text only when a text has that name.
  ASSERT_NE(gIsInstalledTextModuleHook, nullptr);
  EXPECT_TRUE(gIsInstalledTextModuleHook("BHS"));
  EXPECT_FALSE(gIsInstalledTextModuleHook("BDAG")) << "a tool is no text";
  EXPECT_FALSE(gIsInstalledTextModuleHook("bhs")) << "exact names only";

  SetModuleNameList(kTextModuleKind, savedNames[0]);
  SetModuleNameList(kToolModuleKind, savedNames[1]);
  SetVersionInfoList(kTextModuleKind, savedInfos[0]);
  SetVersionInfoList(kToolModuleKind, savedInfos[1]);
  textInfos.FreeAll();
  toolInfos.FreeAll();
}

// The notes archive sits in the user-files folder under the listed name; no
// user-files folder or a name that would leave it gives no archive.
TEST_F(LowerLayerServicesTest, NotesArchiveLiesInTheUserFilesFolder) {
  ASSERT_NE(gNotesArchiveFolderHook, nullptr);
  const std::string savedUserFiles = gDataFolders.fUserFiles;
  const int16_t savedList = gFolderNameList;
  gFolderNameList = 10451;
  gDataFolders.fUserFiles.clear();
  fLists.fTexts[{10451, 40}] = "Notes Archive";
  EXPECT_EQ(gNotesArchiveFolderHook(), "");
  gDataFolders.fUserFiles = "/home/reader/Quorvandel Files";
  EXPECT_EQ(gNotesArchiveFolderHook(), "/home/reader/Quorvandel Files/Notes Archive");
  fLists.fTexts[{10451, 40}] = "../Elsewhere";
  EXPECT_EQ(gNotesArchiveFolderHook(), "");
  gDataFolders.fUserFiles = savedUserFiles;
  gFolderNameList = savedList;
}

// Roots reach word forms only once they are open: nothing here opens them.
TEST_F(LowerLayerServicesTest, WordFormsFindNoRootsThatAreNotOpen) {
  ASSERT_NE(gWordToolHooks.rootsList, nullptr);
  EXPECT_EQ(gWordToolHooks.rootsList(1), nullptr);
  std::string word = "logos";
  AppendRoot(2, word, false, false);
  EXPECT_EQ(word, "logos");
}

// An entry field writes in the pick list's font of its open text; a text that
// is not open leaves the entry to its own default.
TEST_F(LowerLayerServicesTest, EntryFieldsOfAnOpenTextTakeThePickListFont) {
  ASSERT_NE(OpenText(TaggedSpec()), nullptr);
  ASSERT_NE(gPickListFontHook, nullptr);
  TEntryFont font;
  ASSERT_TRUE(gPickListFontHook(nullptr, "GNTT", 2, font));
  EXPECT_FALSE(font.name.empty());
  EXPECT_GT(font.size, 0);
  TEntryFont none;
  EXPECT_FALSE(gPickListFontHook(nullptr, "NONE", 2, none));
  EXPECT_TRUE(none.name.empty());
}
