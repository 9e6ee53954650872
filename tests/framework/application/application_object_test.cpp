#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/action_queue.h"
#include "framework/application/application.h"
#include "platform/text/string_lists.h"
#include "support/string_list_fakes.h"

namespace {

class TKeyApplication : public TApplication {
 public:
  void GetShortcutCode(int32_t character, const QuorvaEvent&, int32_t& code) override {
    fAskedCharacter = character;
    if (character == fShortcutCharacter) code = 900;
  }
  bool DoCommandKey(int32_t code) override {
    fCodes.push_back(code);
    return true;
  }
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    if (kind == knOpenURLInWebTab && args.size() == 1) fOpened.push_back(std::get<std::string>(args[0]));
    if (kind == knRelaunchApp) ++fRelaunches;
    return 0;
  }
  void Terminate() override { ++fTerminations; }
  int32_t fShortcutCharacter = -1;
  int32_t fAskedCharacter = 0;
  std::vector<int32_t> fCodes;
  std::vector<std::string> fOpened;
  int fRelaunches = 0;
  int fTerminations = 0;
};

QuorvaEvent Key(uint8_t c, bool shift = false, bool alt = false) {
  QuorvaEvent event;
  InitEventRecord(event);
  event.character = c;
  event.shift = shift;
  event.alt = alt;
  return event;
}

TEST(ApplicationCommandKeys, ShortcutsComeFirstThenTheTableAndUnknownKeysAreNotHandled) {
  TKeyApplication app;
  EXPECT_TRUE(app.HandleCommandKey(Key(97, true)));
  EXPECT_EQ(app.fAskedCharacter, 65);  // the shortcut sees the folded character
  app.fShortcutCharacter = 65;
  EXPECT_TRUE(app.HandleCommandKey(Key(97, true)));
  EXPECT_EQ(app.fCodes, (std::vector<int32_t>{101, 900}));
  EXPECT_FALSE(app.HandleCommandKey(Key(101, true)));
  EXPECT_EQ(app.fCodes.size(), 2u);
  TApplication plain;
  EXPECT_FALSE(plain.HandleCommandKey(Key(97)));  // the base handles no code
}

class MissingModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSavedLists = gInternalStrResource;
    gInternalStrResource = &fLists;
    fLists.fTexts[{10617, 6}] = "https://modules.example/find?name=%@&from=app";
    fSavedQueue = gActionQueue;
    gActionQueue = &fQueue;
  }
  void TearDown() override {
    gInternalStrResource = fSavedLists;
    gActionQueue = fSavedQueue;
  }
  void Drain() {
    while (fQueue.Count() > 0) fQueue.RunNext();
  }
  TMapStrResource fLists;
  TProtoStrResource* fSavedLists = nullptr;
  TActionQueue fQueue;
  TActionQueue* fSavedQueue = nullptr;
};

TEST_F(MissingModuleTest, TheNameIsFoldedAndPercentEncodedIntoTheAddress) {
  // "Bíblia" with a MacRoman i-acute (146), then quotes and separators.
  EXPECT_EQ(MissingModuleURL(std::string("B\x92" "blia")), "https://modules.example/find?name=Biblia&from=app");
  EXPECT_EQ(MissingModuleURL(std::string("Peter\xD5s Notes")),
            "https://modules.example/find?name=Peter%27s%20Notes&from=app");
  EXPECT_EQ(MissingModuleURL("A&B/C?D#E"), "https://modules.example/find?name=A%26B%2fC%3fD%23E&from=app");
  // A letter without an ASCII base stays and travels as UTF-8.
  EXPECT_EQ(MissingModuleURL(std::string("\xA7\xBD")), "https://modules.example/find?name=s%ce%a9&from=app");
  EXPECT_EQ(FoldModuleNameLetters(std::string("\x80\x8E\x9F\xD8\xF4")), "AeuyU");
}

TEST_F(MissingModuleTest, AlertAnswersQueueTheirActions) {
  TKeyApplication app;
  app.fMissingModuleName = std::string("B\x92" "blia");
  app.DoAlertAnswer(7500, 129, 0, nullptr, 2);  // another button: nothing
  EXPECT_EQ(app.fMissingModuleName, std::string("B\x92" "blia"));
  app.DoAlertAnswer(7500, 197, 0, nullptr, 1);
  EXPECT_TRUE(app.fMissingModuleName.empty());
  app.DoAlertAnswer(157, 2, 0, nullptr, 1);
  app.DoAlertAnswer(7013, 18, 0, nullptr, 2);
  app.DoAlertAnswer(7013, 17, 0, nullptr, 1);
  Drain();
  EXPECT_EQ(app.fOpened, (std::vector<std::string>{"https://modules.example/find?name=Biblia&from=app"}));
  EXPECT_EQ(app.fRelaunches, 1);
  EXPECT_EQ(app.fTerminations, 1);

  // Without the address text nothing is opened.
  fLists.fTexts.clear();
  app.fMissingModuleName = "Any";
  app.DoAlertAnswer(7500, 129, 0, nullptr, 1);
  Drain();
  EXPECT_EQ(app.fOpened.size(), 1u);
}

}  // namespace

#include "../documents/framework_fixture.h"

namespace {

// A content view that answers idle mouse events as told.
class TAnsweringView : public TQuorvaView {
 public:
  using TQuorvaView::TQuorvaView;
  bool MouseMoved(const QuorvaEvent&, Point) override {
    ++fMoves;
    return fAnswer;
  }
  inline static bool fAnswer = false;
  inline static int fMoves = 0;
};

class TFadeApplication : public TTestApplication {
 public:
  TQuorvaViewClass GetViewClass(int16_t kind) override {
    return kind == 1100 ? ViewClassOf<TAnsweringView>() : TTestApplication::GetViewClass(kind);
  }
  void RefreshInstantDetails() override { ++fRefreshes; }
  void StartFade(int16_t id, bool flag) override { fFades.push_back(id * 10 + (flag ? 1 : 0)); }
  int fRefreshes = 0;
  std::vector<int> fFades;
};

TEST(ApplicationIdle, TheWindowUnderTheMouseHearsItFirst) {
  if (!IsMainThread()) RegisterThreadName("Main Thread");
  TFakeNativeSystem system;
  TFadeApplication app;
  TEntryApplication* saved = gApplication;
  gApplication = &app;
  auto* window = new TRecordingWindow();
  system.fUnderMouse = window->GetNativeWindow();

  TAnsweringView::fAnswer = true;
  app.AdjustCursor();
  EXPECT_EQ(TAnsweringView::fMoves, 1);
  EXPECT_EQ(app.fRefreshes, 0);

  TAnsweringView::fAnswer = false;
  app.AdjustCursor();
  EXPECT_EQ(app.fRefreshes, 1);
  EXPECT_EQ(app.fFades, (std::vector<int>{1011}));

  // A closing window counts as none.
  window->fClosing = true;
  app.AdjustCursor();
  EXPECT_EQ(TAnsweringView::fMoves, 2);
  EXPECT_EQ(app.fRefreshes, 2);

  window->fClosing = false;
  system.fUnderMouse = nullptr;
  delete window;
  gApplication = saved;
}

}  // namespace

#include <fstream>
#include <sstream>

#include "framework/strings_file.h"

namespace {

std::string ShippedText(const std::string& name) {
  std::ifstream in(std::string(QVN_RESOURCES_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ApplicationResources, ShippedTextsCarryTheirInserts) {
  TStrResource internal;
  ASSERT_TRUE(internal.LoadFromBytes(ShippedText("Internal.strings")));
  TStrResource localizable;
  ASSERT_TRUE(localizable.LoadFromBytes(ShippedText("MyLocalizable.strings")));
  TProtoStrResource* savedInternal = gInternalStrResource;
  TProtoStrResource* savedLocalizable = gLocalizableStrResource;
  gInternalStrResource = &internal;
  gLocalizableStrResource = &localizable;

  const std::string url = MissingModuleURL("King James & Co");
  EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  EXPECT_NE(url.find("King%20James%20%26%20Co"), std::string::npos) << url;
  for (int16_t index : {1, 2}) {
    std::string pattern;
    GetListStringMac(9050, index, pattern);
    EXPECT_NE(pattern.find("%@"), std::string::npos) << index;
  }
  for (auto [list, index] : {std::pair<int16_t, int16_t>{7008, 15}, {400, 57}, {400, 58}, {7500, 117}}) {
    std::string text;
    GetListStringMac(list, index, text);
    EXPECT_FALSE(text.empty()) << list << "/" << index;
  }
  gInternalStrResource = savedInternal;
  gLocalizableStrResource = savedLocalizable;
}

}  // namespace

#include <unistd.h>

#include "foundation/crash_log.h"
#include "foundation/data_folders.h"
#include "framework/modules/obj_cache.h"
#include "support/temp_path_override.h"

namespace {

TEST(ApplicationLifecycle, InitPublishesTheObjectAndTheSettingsAreBackedUpAtBothEnds) {
  TTempPathOverride over;
  const std::string folder = GetAutosavedPreferencesFolderPath();
  auto exists = [&](const char* name) { return access((folder + name + ".aprefbackup").c_str(), F_OK) == 0; };
  TEntryApplication* saved = gApplication;
  gApplication = nullptr;
  {
    TApplication app;
    app.Init();
    EXPECT_EQ(gApplication, &app);
    EXPECT_EQ(gLastRunVersion, -1);
    EXPECT_NE(gQuorvaPicCache, nullptr);
    EXPECT_TRUE(exists("QuorvandelLaunch"));
    EXPECT_FALSE(exists("QuorvandelShutdown"));
    EXPECT_FALSE(app.IsTerminating());
    app.Terminate();
    EXPECT_TRUE(app.IsTerminating());
    gStopMessageLoop = false;
  }
  EXPECT_TRUE(exists("QuorvandelShutdown"));
  EXPECT_EQ(gQuorvaPicCache, nullptr);
  EXPECT_EQ(gApplication, nullptr);  // nothing reaches the freed object
  gApplication = saved;
}

}  // namespace
