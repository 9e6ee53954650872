// The document and window messages: each checks its arguments the way it
// wants them before the later layer's service runs.

#include "app/messages/document_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/proto_prog.h"
#include "foundation/program_entry.h"
#include "framework/documents/document.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/services/alerts.h"
#include "support/recording_alert_sink.h"

namespace {

std::vector<std::string> gMessageCalls;

class DocumentMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gMessageCalls.clear();
    SetAlertSink(&fAlerts);
    auto& h = gDocumentMessageHooks;
    h.runTutorial = [](const std::u16string& name) {
      gMessageCalls.push_back("tutorial " + std::string(name.begin(), name.end()));
    };
    h.checkTutorialAction = [](const std::string& action, const std::string&, TObj*, TObj*, void*, int32_t value,
                               bool) { gMessageCalls.push_back("check " + action + " " + std::to_string(value)); };
    h.openLinkURL = [](const std::u16string& url, bool webTab) {
      gMessageCalls.push_back(std::string(url.begin(), url.end()) + (webTab ? " tab" : " window"));
    };
    h.importUserText = [](int16_t a, int16_t b, int16_t c) {
      gMessageCalls.push_back("import " + std::to_string(a) + std::to_string(b) + std::to_string(c));
    };
    h.newConstructWindow = [](TDocument*, int32_t kind) {
      gMessageCalls.push_back("construct " + std::to_string(kind));
    };
    h.amplifyToModule = [](int32_t type, const std::string& name, const std::u16string&, TDocument*) {
      gMessageCalls.push_back("amplify " + std::to_string(type) + " " + name);
    };
    h.processURL = [](const std::string& url) { gMessageCalls.push_back("link " + url); };
  }
  void TearDown() override {
    gDocumentMessageHooks = TDocumentMessageHooks{};
    SetAlertSink(nullptr);
  }
  TActionResult Send(EActionType kind, const TActionArgs& args) { return fProg.HandleActionResponse(kind, args); }

  TProtoProg fProg;
  TRecordingAlertSink fAlerts;
};

TEST_F(DocumentMessagesTest, PositionalArgumentsMustHaveTheirNumberAndTags) {
  TObj data;
  void* model = &data;
  struct Case {
    const char* what;
    EActionType kind;
    TActionArgs args;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"tutorial name with underscores", knRunTutorial, {std::u16string(u"Word_study_basics")},
       {"tutorial Word study basics"}},
      {"tutorial name as bytes", knRunTutorial, {std::string("Word_study")}, {}},
      {"tutorial step of seven", knCheckTutorialAction,
       {std::string("menu"), std::string("2"), &data, static_cast<TObj*>(nullptr), model, int32_t{5}, true},
       {"check menu 5"}},
      {"tutorial step of six", knCheckTutorialAction,
       {std::string("menu"), std::string("2"), &data, static_cast<TObj*>(nullptr), model, int32_t{5}}, {}},
      {"URL alone opens a tab", knOpenURLInWebTab, {std::string("https://a.example")}, {"https://a.example tab"}},
      {"URL with more opens a window", knOpenURLInWebTab, {std::string("https://a.example"), true},
       {"https://a.example window"}},
      {"import of three numbers", knImportUserTool, {int32_t{1}, int32_t{2}, int32_t{3}}, {"import 123"}},
      {"import of two numbers", knImportUserTool, {int32_t{1}, int32_t{2}}, {}},
      {"import with a Boolean", knImportUserTool, {int32_t{1}, true, int32_t{3}}, {}},
      {"one program link", knProcessURL, {std::string("qvn://verse")}, {"link qvn://verse"}},
      {"two program links", knProcessURL, {std::string("a"), std::string("b")}, {}},
      {"maximize something not a window", knMaximizeWindow, {&data}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gMessageCalls.clear();
    EXPECT_EQ(Send(c.kind, c.args), 0);
    EXPECT_EQ(gMessageCalls, c.want);
  }
}

TEST_F(DocumentMessagesTest, DictionaryMessagesNeedTheirKeys) {
  TDictionary construct;
  SetDictionaryLongInt(&construct, u"utf.language LONGINT", 3);
  EXPECT_EQ(fProg.HandleActionResponseWithObject(knSmartConstruct, &construct), 0);
  // Without a front text window the language starts at 1.
  EXPECT_EQ(fProg.HandleActionResponseNoArgs(knSmartConstruct), 0);

  TDictionary noName;
  SetDictionaryLongInt(&noName, u"module.type LONGINT", 2);
  fProg.HandleActionResponseWithObject(knOpenAmplifyModule, &noName);
  TDictionary amplify;
  SetDictionaryLongInt(&amplify, u"module.type LONGINT", 2);
  SetDictionaryUnicodeString(&amplify, u"utf.unicodestring UStr", u"Lexicon");
  fProg.HandleActionResponseWithObject(knOpenAmplifyModule, &amplify);
  EXPECT_EQ(gMessageCalls, (std::vector<std::string>{"construct 3", "construct 1", "amplify 2 Lexicon"}));
}

TEST_F(DocumentMessagesTest, InfoPaneWithoutATextWindowExplains) {
  EXPECT_EQ(fProg.HandleActionResponseNoArgs(knToggleInfoPane), 0);
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fAlerts.fShown[0].fAlertList, kInfoPaneAlertList);
}

class TSyncCountingProg : public TProtoProg {
 public:
  void MarkSyncNeeded(int32_t kinds) override { fSyncs.push_back(kinds); }
  std::vector<int32_t> fSyncs;
};

TEST_F(DocumentMessagesTest, ANotesFileOfAnInstalledNameIsRefused) {
  TSyncCountingProg prog;
  TEntryApplication* saved = gApplication;
  gApplication = &prog;
  gDocumentMessageHooks.notesFileInstalled = [](const std::u16string& name) { return name == u"Journal"; };
  gDocumentMessageHooks.installNotesFile = [](TFile* file) {
    gMessageCalls.push_back("install");
    return file != nullptr;
  };
  for (const char* path : {"/notes/Journal.qvn4", "/notes/Sermons.qvn4"}) {
    auto* file = new TFile;
    InitTFile(file, UStrFromNativePath(path));
    TDictionary params;
    SetDictionaryPointer(&params, u"generic.file TFile", file);
    prog.HandleActionResponseWithObject(knAddNotesFile, &params);
    DisposeTFile(file);
  }
  ASSERT_EQ(fAlerts.fShown.size(), 1u);  // the installed name
  EXPECT_EQ(gMessageCalls, (std::vector<std::string>{"install"}));
  EXPECT_EQ(prog.fSyncs, (std::vector<int32_t>{4}));
  // Without the file nothing happens.
  TDictionary empty;
  prog.HandleActionResponseWithObject(knAddNotesFile, &empty);
  EXPECT_EQ(gMessageCalls.size(), 1u);
  gApplication = saved;
}

class TTextDoc : public TDocument {
 public:
  TTextDoc() : TDocument(nullptr) {}
  int16_t GetDocKind() override { return 1; }
};

TEST_F(DocumentMessagesTest, AStandardReferenceGoesToTheTextWindowInItsOwnNaming) {
  gDocumentMessageHooks.standardReferenceText = [](TDocument*, int32_t book, int32_t chapter, int32_t verse,
                                                   std::string& reference) {
    if (book != 43) return false;
    reference = "John " + std::to_string(chapter) + ":" + std::to_string(verse);
    return true;
  };
  gDocumentMessageHooks.goToReference = [](TDocument*, const std::string& reference) {
    gMessageCalls.push_back("go " + reference);
  };
  TTextDoc text;
  auto ask = [&](int32_t book, bool withVerse) {
    TDictionary params;
    SetDictionaryPointer(&params, u"generic.document TDocument", &text);
    SetDictionaryLongInt(&params, u"scroll.stdBkNum LONGINT", book);
    SetDictionaryLongInt(&params, u"scroll.stdChNum LONGINT", 3);
    if (withVerse) SetDictionaryLongInt(&params, u"scroll.stdVsNum LONGINT", 16);
    fProg.HandleActionResponseWithObject(knScrollToAbsRef, &params);
  };
  ask(43, true);
  ask(43, false);  // a missing verse number
  ask(1, true);    // no reference in the text's naming
  EXPECT_EQ(gMessageCalls, (std::vector<std::string>{"go John 3:16"}));
}

}  // namespace
