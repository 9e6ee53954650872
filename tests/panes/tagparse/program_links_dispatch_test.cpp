#include "panes/tagparse/program_links_dispatch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../core/pane_test_support.h"
#include "app/messages/document_messages.h"
#include "app/messages/message_entry.h"
#include "foundation/action_queue.h"
#include "foundation/crash_log.h"
#include "foundation/debug_log.h"
#include "foundation/record.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/target/search_all.h"
#include "platform/data/dictionary.h"
#include "platform/data/registry.h"
#include "support/temp_path_override.h"
#include "text/user/text_chars.h"

namespace {

// A document that records where it was asked to scroll.
class TScrollDoc : public TDocument {
 public:
  TScrollDoc() : TDocument(nullptr) {}
  void ScrollToPosition(int32_t position, bool scroll, bool fromText, bool flag, bool update) override {
    fScrolls.push_back(position);
  }
  std::vector<int32_t> fScrolls;
};

// What the dispatch asked of the application, one line per request, so that
// a table of links can compare whole conversations.
class TDispatchLinkApp : public panetest::TRecordingPaneApp {
 public:
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    TRecordingPaneApp::HandleActionResponse(kind, args);
    if (kind == knProcessURL && fPassLinks) return HandleApplicationMessage(this, kind, args);
    TDictionary* dict = nullptr;
    if (args.size() == 1)
      if (TObj* const* obj = std::get_if<TObj*>(&args[0])) dict = dynamic_cast<TDictionary*>(*obj);
    std::string text;
    switch (kind) {
      case knGetExternalLinkModule: {
        const std::string name = std::get<std::string>(args[0]);
        fResolved.push_back(name + "|" + std::get<std::string>(args[1]) + "|" + std::get<std::string>(args[2]));
        const auto found = fModules.find(name);
        if (found == fModules.end()) return 0;
        return reinterpret_cast<TActionResult>(new TDataArray(TActionArgs{found->second, WrapObject(&fModule)}));
      }
      case knSimpleUnicodeToText: {
        int32_t bytes = 0;
        bool missing = true;
        GetDictionaryLongIntOK(dict, u"utf.numBytes LONGINT", bytes);
        const auto* units = static_cast<const char16_t*>(GetDictionaryPointer(dict, u"utf.data DataPtr", missing));
        const std::u16string sent(units, static_cast<size_t>(bytes / 2));
        Log("convert " + UStrToAnsi(sent));
        // Plain letters stay as they are; the language tells it was converted.
        auto* answer = new TDictionary();
        SetDictionaryString(answer, u"utf.string Str", UStrToAnsi(sent));
        SetDictionaryLongInt(answer, u"utf.language LONGINT", 2);
        return reinterpret_cast<TActionResult>(answer);
      }
      case knOpenDailyReading:
        GetDictionaryStringOK(dict, u"utf.string Str", text);
        Log("daily " + text);
        return 0;
      case knRunTutorial:
        Log("tutorial " + UStrToAnsi(std::get<std::u16string>(args[0])));
        return 0;
      case knUpdateVerseRef: {
        GetDictionaryStringOK(dict, u"url.scrollTo Str", text);
        bool missing = true;
        const void* doc = GetDictionaryPointer(dict, u"generic.document TDocument", missing);
        Log("scrollTo " + text + (doc == &fDoc ? " in doc" : " elsewhere"));
        return 0;
      }
      case knOpenSearchDocWithDatabase: {
        GetDictionaryStringOK(dict, u"externallink.module Str", text);
        Log("database " + text);
        auto* answer = new TDictionary();
        SetDictionaryPointer(answer, u"generic.document TDocument", &fDoc);
        return reinterpret_cast<TActionResult>(answer);
      }
      case knIsTimelineInstalled:
        return fTimelineInstalled ? reinterpret_cast<TActionResult>(gObjectTrue) : 0;
      case knAtlasFilesInstalled:
        return std::get<std::string>(args[0]) == "Holy Land" ? reinterpret_cast<TActionResult>(gObjectTrue) : 0;
      default:
        return 0;
    }
  }
  void OpenToolEntry(int32_t value, const std::u16string& toolName, intptr_t& result, const std::u16string& word,
                     const std::u16string& fieldName, const std::u16string& scroll) override {
    Log("entry " + UStrToAnsi(toolName) + " [" + UStrToAnsi(word) + "] field " + UStrToAnsi(fieldName) +
        (scroll.empty() ? "" : " #" + UStrToAnsi(scroll)) + (value != 0 ? " alerts" : ""));
    result = reinterpret_cast<intptr_t>(&fDoc);
  }
  void OpenLinkedItem(int32_t value, const std::u16string& itemName, intptr_t& result,
                      const std::u16string& text) override {
    Log("item " + std::to_string(value) + " " + UStrToAnsi(itemName));
    result = reinterpret_cast<intptr_t>(&fDoc);
  }
  void FindOpenDocument(const std::u16string& name, TObj*& object) override {
    const auto* chars = dynamic_cast<TTextChars*>(object);
    Log("workspace " + UStrToAnsi(name) + (chars != nullptr ? " find " + chars->GetText() : ""));
  }
  void RunSearchAll(int16_t, TObj*, TObj*, TObj*) override {}
  void ResetOpenModules() override { Log("reset modules"); }
  void OpenTimelineEvent(int32_t value, const std::u16string& event) override { Log("timeline " + UStrToAnsi(event)); }
  void OpenAtlasPlace(int32_t value, const std::u16string& map, const std::u16string& place) override {
    Log("atlas map [" + UStrToAnsi(map) + "] place [" + UStrToAnsi(place) + "]");
  }

  void Log(const std::string& line) {
    fLog.push_back(line);
    fNewWindowSeen.push_back(fOpenInNewWindow);
  }

  std::vector<std::string> fLog;
  std::vector<bool> fNewWindowSeen;
  std::vector<std::string> fResolved;
  std::map<std::string, int32_t> fModules;
  TObj fModule;
  TScrollDoc fDoc;
  bool fTimelineInstalled = false;
  // Links the application is handed go on to its message entry.
  bool fPassLinks = false;
};

struct TLinkHookState {
  bool ctrl = false;
  int raised = 0;
  int raisedInThread = 0;
  std::vector<std::string> research;
};
TLinkHookState* gState = nullptr;

// The pane tests' fixtures with the link application in place of their double.
class ProgramLinkTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    gApplication = &fLink;
    fSavedHooks = gProgramLinkHooks;
    gState = &fState;
    fLink.fModules = {{"KJV", kLinkText}, {"BDAG", kLinkTool}, {"My Tool", kLinkUserTool}, {"UGAR Texts", kLinkText},
                     {"Default Text", kLinkText}};
    SetText(kLinkQuestionList, kLinkResetModulesQuestion, "A link asks to reset the open modules.");
    SetText(kLinkQuestionList, kLinkDevModeOnQuestion, "A link asks to turn developer mode on.");
    SetText(kLinkQuestionList, kLinkDevModeOffQuestion, "A link asks to turn developer mode off.");
    SetText(kLinkQuestionList, kLinkTestExceptionQuestion, "A link asks to raise a test exception.");
    SetText(140, 33, "Yes");
    SetText(140, 34, "No");
    SetText(7001, 15, "“%@” could not be found here.");
    SetText(7500, 129, "%@ is not installed.");
    SetText(7500, 198, "It can be bought.");
    SetText(kResearchKindsList, 1, "English");
    SetText(kResearchKindsList, 2, "Greek");
    SetText(kResearchKindsList, 3, "Hebrew");

    TProgramLinkHooks& h = gProgramLinkHooks;
    h = TProgramLinkHooks();
    h.controlKeyDown = [] { return gState->ctrl; };
    h.raiseTestException = [] { ++gState->raised; };
    h.raiseTestExceptionInThread = [] { ++gState->raisedInThread; };
    h.isUserFileName = [](const std::string& name) { return name == "my_notes"; };
    h.findTutorial = [](const std::u16string& name, std::u16string& installed) {
      if (UStrToAnsi(name) != "getting started" && UStrToAnsi(name) != "Getting Started") return false;
      installed = u"Getting Started";
      return true;
    };
    h.favoriteWorkspaceNames = [] { return std::vector<std::u16string>{u"Study_Room", u"Morning Reading"}; };
    h.isOpenWindowTitle = [](const std::u16string& title) { return title == u"Untitled Workspace"; };
    h.researchSetTitles = [] { return std::vector<std::u16string>{u"All Texts", u"Greek Sources"}; };
    h.languageToResearchKind = [](int16_t language) { return static_cast<int32_t>(10 + language); };
    h.researchKindOfListPosition = [](int32_t position) { return 20 + position; };
    h.runResearch = [](const std::u16string& query, const std::u16string& set, int32_t kind) {
      gState->research.push_back(UStrToAnsi(query) + " in " + UStrToAnsi(set) + " kind " + std::to_string(kind));
    };
    h.timelineAvailable = [](bool) { return true; };
    h.atlasAvailable = [](bool) { return true; };
    h.findWordIndexEntries = [](std::u16string& word, std::vector<int32_t>& entries,
                                std::vector<std::u16string>& headwords, bool& exact) {
      // The index takes a qualifier off the word it looks up.
      if (word == u"love one (noun)") word = u"love one";
      if (word != u"love one") return false;
      entries = {4, 5, 6};
      headwords = {u"love ones", u"Love One", u"lovely"};
      exact = true;
      return true;
    };
    h.toolForIndexEntry = [](int32_t entry, std::string& tool, std::u16string& text) {
      tool = "Lexicon";
      text = u"entry " + AnsiToUStr(std::to_string(entry));
      return true;
    };
    fSavedProcessURL = gDocumentMessageHooks.processURL;
    InstallProgramLinkHooks();
    SetBoolSetting(kSettingHasMapsInstalled, true, true);
  }
  void TearDown() override {
    SetBoolSetting(kSettingHasMapsInstalled, false, true);
    gDocumentMessageHooks.processURL = fSavedProcessURL;
    gProgramLinkHooks = fSavedHooks;
    gState = nullptr;
    PaneTest::TearDown();
  }
  std::vector<std::string> Run(const std::string& link) {
    fLink.fLog.clear();
    fLink.fNewWindowSeen.clear();
    fLink.fResolved.clear();
    fAlerts.fShown.clear();
    fState.research.clear();
    ProcessProgramLink(link);
    return fLink.fLog;
  }

  TDispatchLinkApp fLink;
  TLinkHookState fState;
  TProgramLinkHooks fSavedHooks;
  void (*fSavedProcessURL)(const std::string&) = nullptr;
};

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Lines = std::vector<std::string>;

// The requests without the query's conversion.
Lines Acts(Lines lines) {
  std::erase_if(lines, [](const std::string& line) { return line.rfind("convert ", 0) == 0; });
  return lines;
}

TEST_F(ProgramLinkTest, EachVerbAsksTheApplicationForItsDocument) {
  struct Case {
    const char* link;
    Lines asked;
  };
  const Case cases[] = {
      // A query is converted to the program's text unless the parameters say Unicode.
      {"quorva://read/KJV?Gen_1:1", {"convert Gen_1:1", "entry KJV [Gen 1:1] field Verses"}},
      {"quorva://read/KJV;unicode?Gen_1:1", {"entry KJV [Gen 1:1] field Verses"}},
      {"quorva://search/BDAG;Head_word?logos", {"convert logos", "entry BDAG [logos] field Head word"}},
      // Reading a tool has no field; a module that is none is read as the query.
      {"quorva://read/BDAG;x?logos", {"convert logos", "entry BDAG [logos] field "}},
      {"quorva://read/KJV", {"item 1 KJV"}},
      {"quorva://read/BDAG", {"item 7 BDAG"}},
      {"quorva://search/My_Tool", {"item 15 My Tool"}},
      // A scroll target moves a text through the verse reference, a tool to a number.
      {"quorva://read/KJV#Gen_2:3", {"item 1 KJV", "scrollTo Gen 2:3 in doc"}},
      {"quorva://read/dailyreading?Plan_A", {"convert Plan_A", "daily Plan A"}},
      {"quorva://open/Morning_Reading.quorva", {"workspace Morning Reading"}},
      {"quorva://open/Study_Room;unicode?Gen_1", {"workspace Study_Room find Gen_1"}},
      {"quorva://open/Untitled_Workspace", {"workspace Untitled Workspace"}},
      {"quorva://open/study_room", {"workspace Study_Room"}},
      {"quorva://open/MORNING_READING", {"workspace Morning Reading"}},
      {"quorva://study/word;unicode?love", {"entry  [[WORDS love]] field Words"}},
      {"quorva://study/word;lookup?love_one", {"convert love_one", "entry Lexicon [entry 5] field "}},
      // The headwords compare with the word without its qualifier.
      {"quorva://study/word;lookup?love_one_(noun)", {"convert love_one_(noun)", "entry Lexicon [entry 5] field "}},
      {"quorva://study/database;unicode?Syntax_DB#Mk_1:1", {"database Syntax DB", "scrollTo Mk 1:1 in doc"}},
      {"quorva://study/other?x", {"convert x"}},
      {"quorva://locate/timeline;unicode?Exodus", {"timeline Exodus"}},
      {"quorva://locate/Holy_Land;unicode?Jericho", {"atlas map [Holy Land] place [Jericho]"}},
      // A map that is not installed names the place.
      {"quorva://locate/Jericho", {"atlas map [] place [Jericho]"}},
      {"quorva://tutor/getting_started", {"tutorial Getting Started"}},
      {"quorva://tutorial/getting_started", {"tutorial Getting Started"}},
      // Actions in capitals are the verbs.
      {"quorva://READ/KJV", {"item 1 KJV"}},
      {"quorva://Tutor/getting_started", {"tutorial Getting Started"}},
  };
  SetText(10800, 19, "WORDS");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(Run(c.link), c.asked);
  }
}

TEST_F(ProgramLinkTest, NamesFromALinkMustBeInstalledOnes) {
  // Neither a favourite, an open window nor an installed tutorial: nothing
  // opens, and a path never reaches the application.
  const char* links[] = {"quorva://open/..%2F..%2Fetc%2Fpasswd",    "quorva://open/%2Ftmp%2Fx.quorva",
                         "quorva://open/Unknown_Room",              "quorva://tutor/..%2F..%2Fevil",
                         "quorva://tutorial/Not_Installed"};
  for (const char* link : links) {
    SCOPED_TRACE(link);
    EXPECT_EQ(Run(link), Lines{});
  }
}

TEST_F(ProgramLinkTest, ResearchChoosesItsSetAndKind) {
  struct Case {
    const char* link;
    const char* research;
  };
  const Case cases[] = {
      {"quorva://research;unicode?in_the_beginning", "in the beginning in All Texts kind 1"},
      {"quorva://research/greek_sources;unicode?logos", "logos in Greek Sources kind 1"},
      // A module that is no set is the query when there is none.
      {"quorva://research/agape", "agape in All Texts kind 11"},
      // Converted queries carry their language.
      {"quorva://research/All_Texts?logos", "logos in All Texts kind 12"},
      // Parameters name the kind by its list position ("unicode" names none).
      {"quorva://research;HEBREW?x", "x in All Texts kind 23"},
      {"quorva://research;Nothing?x", "x in All Texts kind 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    Run(c.link);
    EXPECT_EQ(fState.research, std::vector<std::string>{c.research});
  }
}

// Without the research layer's own numbering the program's fixed one holds:
// by the list position the parameters name, else by the query's language.
TEST_F(ProgramLinkTest, ResearchKindsFollowTheProgramsNumbering) {
  gProgramLinkHooks.researchKindOfListPosition = nullptr;
  gProgramLinkHooks.languageToResearchKind = nullptr;
  const char* kinds[] = {"English", "Greek", "Hebrew", "Syriac", "-", "Verse Parallels", "Graphics", "-",
                         "Other Scripts"};
  for (int16_t n = 1; n <= 9; ++n) SetText(kResearchKindsList, n, kinds[n - 1]);
  const std::pair<const char*, int32_t> cases[] = {
      {"quorva://research;English?x", 1},        {"quorva://research;Greek?x", 2},
      {"quorva://research;Syriac?x", 4},         {"quorva://research;Verse_Parallels?x", 5},
      {"quorva://research;Graphics?x", 6},       {"quorva://research;Other_Scripts?x", 7},
      {"quorva://research;-?x", 1},              {"quorva://research;Unknown?x", 1},
      {"quorva://research/All_Texts?logos", 2},  // the double converts queries as Greek
      {"quorva://research;unicode?logos", 1},
  };
  for (const auto& [link, kind] : cases) {
    Run(link);
    ASSERT_EQ(fState.research.size(), 1u) << link;
    EXPECT_TRUE(fState.research[0].ends_with(" kind " + std::to_string(kind))) << link << ": " << fState.research[0];
  }
}

TEST_F(ProgramLinkTest, ScrollTargetsOfTools) {
  fLink.fDoc.fScrolls.clear();
  Run("quorva://read/BDAG#42");
  Run("quorva://read/BDAG#0");
  Run("quorva://read/BDAG#chapter");
  Run("quorva://read/My_Tool#7");
  EXPECT_EQ(fLink.fDoc.fScrolls, (std::vector<int32_t>{42, 7}));
}

TEST_F(ProgramLinkTest, UserFileNamesKeepTheirUnderscores) {
  Run("quorva://search/my_notes");
  ASSERT_FALSE(fLink.fResolved.empty());
  EXPECT_EQ(fLink.fResolved.front(), "my_notes||");
  Run("quorva://search/My_Tool");
  ASSERT_FALSE(fLink.fResolved.empty());
  EXPECT_EQ(fLink.fResolved.front(), "My Tool||");
}

TEST_F(ProgramLinkTest, AModuleThatIsNoModuleIsReadInTheDefaultText) {
  // Nothing resolves: the text is the query, retried in MacRoman, and
  // still asked for without alerts.
  EXPECT_EQ(Run("quorva://read/Gen_1"), Lines{"entry  [Gen 1] field "});
  EXPECT_EQ(fLink.fResolved, (Lines{"Gen 1||", "||Gen 1", "||Gen 1"}));
}

TEST_F(ProgramLinkTest, UgariticReferencesKeepTheirUnderscores) {
  struct Case {
    const char* module;
    const char* text;
    const char* converted;
  };
  const Case cases[] = {
      {"UGAR Texts", "UDB12_3", "UDB12_3"},   {"ugar texts", "UDB 12_3", "UDB 12_3"},
      {"UGAR Texts", "udb.7_1", "udb.7_1"},   {"UGAR Texts", "X UDB12_3", "X UDB12 3"},
      {"UGAR Texts", "KTU_1", "KTU 1"},       {"UGAR Texts", "UDB12_3_4", "UDB12_3 4"},
      {"UGAR Texts", "UDB_3", "UDB 3"},       {"KJV", "UDB12_3", "UDB12 3"},
      {"UGA", "UDB12_3", "UDB12 3"},          {"UGAR Texts", "UDB12_", "UDB12_"},
      {"UGAR Texts", "_UDB", " UDB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " " + c.text);
    std::string text = c.text;
    ConvertLinkUnderscores(c.module, text);
    EXPECT_EQ(text, c.converted);
  }
  // A scroll target from a link goes through the same rule.
  EXPECT_EQ(Run("quorva://read/UGAR_Texts#UDB12_3"), (Lines{"item 1 UGAR Texts", "scrollTo UDB12_3 in doc"}));
}

TEST_F(ProgramLinkTest, ControlOpensInANewWindowOnlyWhileTheVerbRuns) {
  fState.ctrl = true;
  EXPECT_EQ(Run("quorva://read/KJV"), Lines{"item 1 KJV"});
  EXPECT_EQ(fLink.fNewWindowSeen, std::vector<bool>{true});
  EXPECT_FALSE(fLink.fOpenInNewWindow);
  // Also after a verb that did nothing; a link that does not parse leaves it.
  Run("quorva://nothing");
  EXPECT_FALSE(fLink.fOpenInNewWindow);
  fLink.fOpenInNewWindow = true;
  Run("http://example.org/read/KJV");
  EXPECT_TRUE(fLink.fOpenInNewWindow);
  // A test exception leaves the flag clear on its way to the crash handling.
  fAlerts.fPress = kAlertYes;
  gProgramLinkHooks.raiseTestException = [] { throw EQuorvaDebugException("test"); };
  EXPECT_THROW(Run("quorva://debug/testexceptionhandling"), EQuorvaDebugException);
  EXPECT_FALSE(fLink.fOpenInNewWindow);
  fState.ctrl = false;
  Run("quorva://read/KJV");
  EXPECT_EQ(fLink.fNewWindowSeen, std::vector<bool>{false});
}

TEST_F(ProgramLinkTest, MaintenanceVerbsActOnlyAfterTheUserAgrees) {
  struct Case {
    const char* link;
    bool asks;
    Lines asked;
    int raised;
    int raisedInThread;
  };
  const Case cases[] = {
      {"quorva://filer/custom?resetallopenmodules", true, {"reset modules"}, 0, 0},
      {"quorva://FILER/custom?resetallopenmodules", true, {"reset modules"}, 0, 0},
      {"quorva://debug/testexceptionhandling?threaded", true, {}, 0, 1},
      {"quorva://debug/testexceptionhandling?now", true, {}, 1, 0},
      // Sub-words must match exactly: these only write the link to the log.
      {"quorva://filer/Custom?resetallopenmodules", false, {}, 0, 0},
      {"quorva://filer/custom?ResetAllOpenModules", false, {}, 0, 0},
      {"quorva://debug/TestExceptionHandling?threaded", false, {}, 0, 0},
  };
  for (bool agree : {true, false}) {
    fAlerts.fPress = agree ? kAlertYes : kAlertNo;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.link) + (agree ? " agreed" : " refused"));
      fState.raised = fState.raisedInThread = 0;
      const Lines asked = Acts(Run(c.link));
      ASSERT_EQ(fAlerts.fShown.size(), c.asks ? 1u : 0u);
      EXPECT_EQ(asked, agree ? c.asked : Lines{});
      EXPECT_EQ(fState.raised, agree ? c.raised : 0);
      EXPECT_EQ(fState.raisedInThread, agree ? c.raisedInThread : 0);
    }
  }
  // The question names what the link asks for.
  Run("quorva://filer/custom?resetallopenmodules");
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"reset the open modules"), std::u16string::npos);
}

TEST_F(ProgramLinkTest, DeveloperModeFromALinkIsAskedFirst) {
  TTempPathOverride over;
  SetDevModeEnabled(false);
  fAlerts.fPress = kAlertNo;
  Run("quorva://filer/custom?enabledevelopermode");
  EXPECT_FALSE(IsDevModeEnabled());
  fAlerts.fPress = kAlertYes;
  Run("quorva://filer/custom?enabledevelopermode");
  EXPECT_TRUE(IsDevModeEnabled());
  Run("quorva://filer/custom?disabledevelopermode");
  EXPECT_FALSE(IsDevModeEnabled());
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
}

TEST_F(ProgramLinkTest, UnknownLinksAreLoggedAndNothingElse) {
  TTempPathOverride over;
  TurnOnOptionalDebugInfo();
  EXPECT_EQ(Run("quorva://frobnicate/KJV;unicode?x"), Lines{});
  EXPECT_EQ(Run("quorva://filer/other;unicode?resetallopenmodules"), Lines{});
  EXPECT_EQ(Run("quorva://debug/TestExceptionHandling"), Lines{});
  const std::string path = GetDebugLogPath();
  FinishDebugLog();
  const std::string log = ReadWhole(path);
  EXPECT_NE(log.find("Quorvandel URL could not be parsed: \"quorva://frobnicate/KJV;unicode?x\""), std::string::npos);
  EXPECT_NE(log.find("\nquorva://filer/other;unicode?resetallopenmodules"), std::string::npos) << log;
  EXPECT_NE(log.find("\nquorva://debug/TestExceptionHandling"), std::string::npos) << log;
  EXPECT_TRUE(fAlerts.fShown.empty());
}

TEST_F(ProgramLinkTest, MissingWordsAtlasAndTimelineAreReported) {
  // The lookup finds no entry: alert with the word.
  Run("quorva://study/word;lookup?unknown_word");
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"unknown word"), std::u16string::npos);
  // An empty word only beeps.
  EXPECT_EQ(Run("quorva://study/word;lookup"), Lines{});
  EXPECT_TRUE(fAlerts.fShown.empty());

  gProgramLinkHooks.timelineAvailable = nullptr;
  gProgramLinkHooks.atlasAvailable = nullptr;
  EXPECT_EQ(Run("quorva://locate/timeline;unicode?Exodus"), Lines{});
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"Timeline is not installed."), std::u16string::npos);
  EXPECT_EQ(fLink.fMissingModuleName, "Timeline");
  // Without the atlas's check the installed-maps setting decides.
  EXPECT_EQ(Run("quorva://locate/Holy_Land"), Lines{"atlas map [Holy Land] place []"});
  SetBoolSetting(kSettingHasMapsInstalled, false, true);
  Run("quorva://locate/Holy_Land");
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"Quorvandel Bible Atlas is not installed."), std::u16string::npos);
  EXPECT_EQ(fLink.fMissingModuleName, kAtlasStoreWord);
  // The timeline answers for itself.
  fLink.fTimelineInstalled = true;
  EXPECT_EQ(Run("quorva://locate/timeline;unicode?Exodus"), Lines{"timeline Exodus"});
  EXPECT_TRUE(fAlerts.fShown.empty());
}

TEST_F(ProgramLinkTest, TheApplicationsLinkMessageReachesTheDispatch) {
  fLink.fActions.clear();
  // Through the application core's message entry, as the link hand-over sends it.
  HandleApplicationMessage(&fLink, knProcessURL, TActionArgs{std::string("quorva://read/KJV")});
  EXPECT_EQ(fLink.fLog, Lines{"item 1 KJV"});
}

// Links from the command line, a second start and a toolbar's search box.
TEST_F(ProgramLinkTest, LinksFromOutsideTheProgramReachTheDispatch) {
  fLink.fPassLinks = true;
  TActionQueue* savedQueue = gActionQueue;
  gActionQueue = nullptr;  // straight to the application
  fLink.fLog.clear();
  fLink.OpenStartupArgument(u"quorva://read/KJV");
  gActionQueue = savedQueue;
  EXPECT_EQ(fLink.fLog, Lines{"item 1 KJV"});

  ASSERT_NE(gOpenProgramLinkProc, nullptr);
  fLink.fLog.clear();
  gOpenProgramLinkProc(u"quorva://search/BDAG?agape");
  EXPECT_EQ(Acts(fLink.fLog), Lines{"entry BDAG [agape] field "});
  gOpenProgramLinkProc = nullptr;
}

}  // namespace
