// The cloud sync's messages: the start keeps one progress dialog, installed
// content is answered in a list the sender owns, and the reload after a sync
// releases the caches and brings the windows back.

#include "app/messages/sync_messages.h"

#include "app/menus/menu_fixture.h"
#include "app/sessions/session_commands.h"
#include "foundation/string_arrays.h"
#include "platform/data/dictionary.h"
#include "support/temp_path_override.h"

namespace {

std::vector<std::string> gSyncSteps;
int32_t gMask = 0;

class SyncMessagesTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    gSyncSteps.clear();
    gMask = 0;
    gSyncHooks.makeDialog = [](int16_t mode, int32_t type) -> TDocument* {
      gSyncSteps.push_back("make " + std::to_string(mode) + " " + std::to_string(type));
      return reinterpret_cast<TDocument*>(&gSyncSteps);  // stands for the dialog; never touched
    };
    gSyncHooks.setDialogMode = [](TDocument*, int16_t mode) { gSyncSteps.push_back("mode " + std::to_string(mode)); };
    gSyncHooks.userToolFiles = [](bool reopen) { gSyncSteps.push_back(reopen ? "reopen tools" : "close tools"); };
    gSyncHooks.installedUserContent = [](int32_t, std::vector<std::u16string>& paths) {
      paths = {u"/notes/A.zazorovo", u"/notes/B.zazorovo"};
      return true;
    };
    gSyncHooks.reloadAfterReset = [] { gSyncSteps.push_back("library"); };
    gReleaseModuleCachesHook = [](int32_t mask) { gMask = mask; };
  }
  void TearDown() override {
    gSyncHooks = TSyncHooks{};
    gSyncDialog = nullptr;
    gReleaseModuleCachesHook = nullptr;
    MenuTest::TearDown();
  }
  TDictionary* Send(EActionType kind, TDictionary* params) {
    return reinterpret_cast<TDictionary*>(
        params != nullptr ? fApp.HandleActionResponseWithObject(kind, params) : fApp.HandleActionResponseNoArgs(kind));
  }
};

TEST_F(SyncMessagesTest, StartMakesTheDialogOnceAndAnswersIt) {
  EXPECT_EQ(Send(knQuorvaSyncStart, nullptr), nullptr);
  TDictionary params;
  SetDictionaryBoolean(&params, u"sync.quorva.showUI BOOLEAN", false);  // present is enough
  SetDictionaryLongInt(&params, u"sync.quorva.syncType LONGINT", 1);
  for (int i = 0; i < 2; ++i) {
    TDictionary* answer = Send(knQuorvaSyncStart, &params);
    ASSERT_NE(answer, nullptr);
    bool missing = true;
    EXPECT_EQ(GetDictionaryPointer(answer, u"sync.quorva.progressDoc TDocument", missing), gSyncDialog);
    EXPECT_FALSE(missing);
    delete answer;
  }
  EXPECT_EQ(gSyncSteps, (std::vector<std::string>{"make 2 1", "close tools", "mode 2", "close tools"}));
}

TEST_F(SyncMessagesTest, InstalledContentOfNotesAndUserToolsOnly) {
  TDictionary notes;
  SetDictionaryLongInt(&notes, u"usercontent.type LONGINT", 10);
  TDictionary* answer = Send(knQuorvaSyncGetInstalledUserContent, &notes);
  ASSERT_NE(answer, nullptr);
  TUStrArray* paths = nullptr;
  ASSERT_TRUE(GetDictionaryUStrArrayOK(answer, u"sync.quorva.installedUserContentPaths TUStrArray", paths));
  ASSERT_NE(paths, nullptr);
  EXPECT_EQ(paths->Count(), 2);
  delete paths;  // the copy handed out
  FreeDictionaryAndContents(answer);  // the answer's array is the sender's to free
  TDictionary other;
  SetDictionaryLongInt(&other, u"usercontent.type LONGINT", 14);
  EXPECT_EQ(Send(knQuorvaSyncGetInstalledUserContent, &other), nullptr);
}

TEST_F(SyncMessagesTest, ReloadAfterAResetReleasesTheCachesAndReloadsTheLibrary) {
  TTempPathOverride paths;
  // Without a dictionary only the user-tool files come back.
  Send(knQuorvaSyncReloadContent, nullptr);
  EXPECT_EQ(gSyncSteps, (std::vector<std::string>{"reopen tools"}));
  EXPECT_EQ(gMask, 0);

  gSyncSteps.clear();
  TDictionary params;
  SetDictionaryBoolean(&params, u"sync.quorva.reload.needreset BOOLEAN", true);
  Send(knQuorvaSyncReloadContent, &params);
  EXPECT_EQ(gMask, kSyncResetCacheMask);
  EXPECT_EQ(gMask, 199);
  EXPECT_EQ(gSyncSteps, (std::vector<std::string>{"library", "reopen tools"}));
}

}  // namespace
