// What the new-window commands ask of the front document before a window
// is made.

#include "app/commands/new_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "platform/services/alerts.h"
#include "platform/text/text_services.h"
#include "support/recording_alert_sink.h"

namespace {

class TFrontDoc : public TDocument {
 public:
  TFrontDoc(int16_t kind, bool textPanes, bool paneDoc)
      : TDocument(nullptr, kind), fKind(kind), fTextPanes(textPanes), fPaneDoc(paneDoc) {}
  int16_t GetDocKind() override { return fKind; }
  bool HasTextPanes() override { return fTextPanes; }
  bool IsProtoPaneDoc() override { return fPaneDoc; }
  void SetRecycling(bool on) override { fRecycling = on; }
  int16_t fKind;
  bool fTextPanes;
  bool fPaneDoc;
  bool fRecycling = true;
};

std::vector<std::string> gCalls;
int gBeeps = 0;

class NewWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    gBeeps = 0;
    fSavedBeep = gErrorBeepHook;
    gErrorBeepHook = [] { ++gBeeps; };
    SetAlertSink(&fAlerts);
    TNewWindowHooks& h = gNewWindowHooks;
    h.currentPaneKind = [](TDocument*) -> int16_t { return 1; };
    h.textBrowserAtPane = [](TDocument*, const std::string& group) { gCalls.push_back("browser at pane " + group); };
    h.textBrowserAtWebPosition = [](TDocument*) { gCalls.push_back("browser at web"); };
    h.showSelectionInTool = [](TDocument*) { gCalls.push_back("tool"); };
    h.openParsingWindow = [](TDocument*) { gCalls.push_back("parsing"); };
    h.newDiagram = [](TDocument* front) {
      gCalls.push_back(front != nullptr ? "diagram for front" : "diagram");
      return true;
    };
    h.textModuleInstalled = [](const std::string& module) { return module == "KJV"; };
    h.openCommandSearch = [](const std::string& module, const std::u16string& entry) {
      gCalls.push_back(module + " " + UStrToAnsi(entry));
      return true;
    };
  }
  void TearDown() override {
    gNewWindowHooks = {};
    gErrorBeepHook = fSavedBeep;
    SetAlertSink(nullptr);
  }
  TErrorBeepHook fSavedBeep = nullptr;
  TRecordingAlertSink fAlerts;
};

TEST_F(NewWindowsTest, TheSelectionGoesWhereTheFrontDocumentCanSendIt) {
  TFrontDoc panes(2, true, true), web(22, false, false), other(18, false, false);
  // The group is the setting's name, never a number read from it.
  SetStrSetting(kSettingBrowserTextGroup, "Greek", true);
  ShowSelectionInTextBrowserCommand(&panes);
  SetStrSetting(kSettingBrowserTextGroup, "", true);
  ShowSelectionInTextBrowserCommand(&web);
  ShowSelectionInTextBrowserCommand(&other);
  ShowSelectionInTextBrowserCommand(nullptr);
  ShowSelectionInToolCommand(&panes);
  ShowSelectionInToolCommand(&web);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"browser at pane Greek", "browser at web", "tool"}));
  EXPECT_EQ(gBeeps, 3);

  // A current pane that is not a text pane beeps as well.
  gNewWindowHooks.currentPaneKind = [](TDocument*) -> int16_t { return 2; };
  ShowSelectionInToolCommand(&panes);
  EXPECT_EQ(gBeeps, 4);
}

TEST_F(NewWindowsTest, AnalysisWindowsNeedAFittingFrontDocument) {
  TFrontDoc panes(2, true, true), paneNoText(6, false, true), plain(21, false, false);
  OpenParsingWindow(&plain);
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
  OpenParsingWindow(&paneNoText);
  NewDiagram(&paneNoText, true);
  EXPECT_EQ(fAlerts.fShown.size(), 2u);
  NewDiagram(&paneNoText, false);
  NewDiagram(&panes, true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"parsing", "diagram", "diagram for front"}));
  for (const TAlertBoxSpec& alert : fAlerts.fShown) EXPECT_EQ(alert.fAlertList, 7003);
}

TEST_F(NewWindowsTest, ACommandSearchOpensOnlyForAnInstalledText) {
  EXPECT_FALSE(OpenCommandSearch("NONE", u"LEMMA x"));
  EXPECT_TRUE(gCalls.empty());
  EXPECT_TRUE(OpenCommandSearch("KJV", u"LEMMA x"));
  ASSERT_EQ(gCalls.size(), 1u);
  // "[" + the command word of the string list + " " + the command + "]".
  EXPECT_EQ(gCalls[0].substr(0, 5), "KJV [");
  EXPECT_EQ(gCalls[0].substr(gCalls[0].size() - 9), " LEMMA x]");
}

TEST_F(NewWindowsTest, AWebWindowOpensOnTheHomePageWithoutRecycling) {
  static TFrontDoc web(22, false, false);
  gNewWindowHooks.newWebDocument = [](const std::u16string&) -> TDocument* { return &web; };
  EXPECT_EQ(NewWebWindow(), &web);
  EXPECT_FALSE(web.fRecycling);
}

}  // namespace
