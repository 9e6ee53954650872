// A user tool that was archived leaves the user-tool library when the
// application gets the message the archiving sends.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/proto_prog.h"
#include "app/messages/document_messages.h"
#include "app/wiring/lower_layer_services.h"
#include "foundation/string_arrays.h"
#include "framework/services/recent_modules.h"
#include "modules/text/library_registration.h"
#include "modules/utilities/module_choice.h"
#include "platform/data/dictionary.h"
#include "support/temp_path_override.h"

namespace {

TSortedStringArray* gNames = nullptr;
std::vector<int32_t> gRemovalRefreshed;

bool UserToolLists(int32_t kind, TModuleKindLists& lists) {
  if (kind != kCodeKindUserTool || gNames == nullptr) return false;
  lists.names = gNames;
  return true;
}

class UserToolRemovalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gNames = &fNames;
    for (const char* name : {"Alpha", "Caf\x8E Notes", "Zeta"}) fNames.Add(name);  // MacRoman
    gRemovalRefreshed.clear();
    fSavedLists = gModuleKindListsHook.load();
    gModuleKindListsHook.store(&UserToolLists);
    fSavedRefresh = gRefreshLibraryListsHook;
    gRefreshLibraryListsHook = [](int32_t kind) { gRemovalRefreshed.push_back(kind); };
    InstallToolServices();
  }
  void TearDown() override {
    RemoveToolServices();
    gRefreshLibraryListsHook = fSavedRefresh;
    gModuleKindListsHook.store(fSavedLists);
    gNames = nullptr;
  }
  // What the archiving sends: the tool's name in UTF-8.
  void SendRemoved(const std::string& utf8Name) {
    TDictionary parameters;
    SetDictionaryString(&parameters, u"module.name Str", utf8Name);
    fProg.HandleActionResponseWithObject(knRemoveUserTool, &parameters);
  }
  std::string Names() const {
    std::string out;
    for (int32_t i = 1; i <= fNames.Count(); ++i) out += fNames.Get(i) + ",";
    return out;
  }

  TTempPathOverride fTemp;
  TSortedStringArray fNames;
  TProtoProg fProg;
  TModuleKindListsHook fSavedLists = nullptr;
  TRefreshLibraryListsHook fSavedRefresh = nullptr;
};

TEST_F(UserToolRemovalTest, TheNamedToolLeavesTheLibraryAndNothingElseDoes) {
  ASSERT_NE(gDocumentMessageHooks.removeUserTool, nullptr);
  // Names the library does not hold change nothing.
  for (const char* other : {"Beta", "", "alpha"}) {
    SCOPED_TRACE(other);
    SendRemoved(other);
    EXPECT_EQ(Names(), "Alpha,Caf\x8E Notes,Zeta,");
  }
  EXPECT_TRUE(gRemovalRefreshed.empty());
  // The message's UTF-8 name finds the MacRoman entry.
  SendRemoved("Caf\xC3\xA9 Notes");
  EXPECT_EQ(Names(), "Alpha,Zeta,");
  // The library lists are redrawn once (the remembered modules refresh
  // their own list besides).
  EXPECT_EQ(std::count(gRemovalRefreshed.begin(), gRemovalRefreshed.end(), 0), 1);
  SendRemoved("Zeta");
  EXPECT_EQ(Names(), "Alpha,");

  // Once the services are gone the message does nothing.
  RemoveToolServices();
  EXPECT_EQ(gDocumentMessageHooks.removeUserTool, nullptr);
  SendRemoved("Alpha");
  EXPECT_EQ(Names(), "Alpha,");
}

}  // namespace
