#include "framework/services/alert_routing.h"

#include <gtest/gtest.h>

#include <tuple>

#include "../documents/framework_fixture.h"
#include "framework/documents/hybrid.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"

namespace {

using TAnswer = std::tuple<int16_t, int16_t, int16_t>;  // list, index, button

class TAnswerApplication : public TTestApplication {
 public:
  void DoAlertAnswer(int16_t list, int16_t index, intptr_t, TQuorvaModel*, int16_t button) override {
    fAnswers.emplace_back(list, index, button);
  }
  std::vector<TAnswer> fAnswers;
};

class TAnswerDoc : public TKindDoc {
 public:
  using TKindDoc::TKindDoc;
  void AlertResult(int16_t list, int16_t index, intptr_t, TQuorvaModel*, int16_t button) override {
    fAnswers.emplace_back(list, index, button);
  }
  std::vector<TAnswer> fAnswers;
};

class AlertRoutingTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    gApplication = &fAnswerApp;
    auto& t = fLists.fTexts;
    t[{140, 1}] = "OK";
    t[{140, 2}] = "Cancel";
    t[{140, 5}] = "Continue";
    t[{140, 33}] = "Yes";
    t[{140, 34}] = "No";
    t[{7500, 3}] = "Are you sure?";
    t[{7500, 12}] = "Not available.";
    t[{7500, 43}] = "Could not complete.";
    t[{161, 3}] = "Question for the owner.";
    t[{145, 2}] = "Warning two.";
    t[{145, 4}] = "Warning four.";
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    SetAlertSink(&fSink);
    ResetWarningsShownOnce();
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
    ResetWarningsShownOnce();
    // The windows shown here were listed in this test's own application.
    while (fAnswerApp.fClosingWindows.Count() > 0) fAnswerApp.fClosingWindows.FreeFirst();
    while (fAnswerApp.fWindows.Count() > 0) delete fAnswerApp.fWindows.GetWindow(1);
    FrameworkTest::TearDown();
  }
  static std::vector<std::u16string> Titles(const TAlertBoxSpec& spec) {
    std::vector<std::u16string> out;
    for (const auto& b : spec.fButtons) out.push_back(b.fTitle);
    return out;
  }
  // A shown document window with one recording document.
  TAnswerDoc* ShownDoc(int16_t kind, TQuorvaModel* owner = nullptr) {
    auto* window = new TRecordingWindow();
    window->ShowWindow(true);
    auto* doc = new TAnswerDoc(owner != nullptr ? owner : window->GetRootModel(), kind);
    EXPECT_TRUE(window->AddDocument(doc));
    return doc;
  }

  TAnswerApplication fAnswerApp;
  TMapStrResource fLists;
  TRecordingAlertSink fSink;
};

TEST_F(AlertRoutingTest, QuestionLayouts) {
  struct Case {
    int16_t list, index, b1, b2, b3;
  };
  const Case cases[] = {
      {150, 1, 33, 34, 0}, {151, 9, 33, 34, 0}, {152, 1, 5, 2, 0},   {153, 1, 33, 34, 0},
      {154, 1, 33, 34, 0}, {155, 1, 7, 2, 0},   {156, 1, 10, 2, 0},  {159, 1, 33, 34, 0},
      {160, 1, 33, 2, 34}, {166, 1, 33, 34, 0}, {167, 1, 2, 47, 0},  {7500, 3, 33, 34, 0},
      {7500, 5, 33, 34, 0}, {7500, 12, 0, 0, 0}, {157, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.list << "/" << c.index);
    int16_t b1 = -1, b2 = -1, b3 = -1;
    GetQuestionButtons(c.list, c.index, b1, b2, b3);
    EXPECT_EQ(std::make_tuple(b1, b2, b3), std::make_tuple(c.b1, c.b2, c.b3));
  }
}

TEST_F(AlertRoutingTest, QuestionsShowTheirTitlesAndOnlyAChosenButtonConfirms) {
  fSink.fPress = kAlertYes;
  EXPECT_TRUE(ConfirmMac(7500, 3, ""));
  ASSERT_EQ(fSink.fShown.size(), 1u);
  EXPECT_EQ(Titles(fSink.fShown[0]), (std::vector<std::u16string>{u"Yes", u"No"}));
  fSink.fPress = kAlertNo;
  EXPECT_FALSE(ConfirmW(7500, 3, u""));
  EXPECT_EQ(fAnswerApp.fAnswers, (std::vector<TAnswer>{{7500, 3, 1}}));  // the W form tells nobody

  // A question without a layout shows nothing, answers 0 and tells nobody.
  fSink.fShown.clear();
  fSink.fPress = kAlertYes;
  EXPECT_FALSE(ConfirmMac(7500, 12, ""));
  EXPECT_EQ(AskQuestionMac(7500, 12, 0, "", ""), 0);
  EXPECT_TRUE(fSink.fShown.empty());
  EXPECT_EQ(fAnswerApp.fAnswers.size(), 1u);

  // A second alert while one is up is dropped: no confirmation.
  bool inner = true;
  fSink.fWhileShown = [&] { inner = ConfirmMac(7500, 3, ""); };
  EXPECT_TRUE(ConfirmMac(7500, 3, ""));
  EXPECT_FALSE(inner);
  EXPECT_EQ(fSink.fShown.size(), 1u);
}

TEST_F(AlertRoutingTest, DocumentAlertsGoToASheetAndTheirOwner) {
  TAnswerDoc* doc = ShownDoc(1);
  TQuorvaModel* markedDuringAlert = nullptr;
  fSink.fWhileShown = [&] { markedDuringAlert = gAlertModel; };
  EXPECT_EQ(DoShowAlertMac(0, 7500, 43, 0, 1, 0, 0, "", "", doc), kAlertAnsweredBySheet);
  ASSERT_EQ(fSink.fShown.size(), 1u);
  EXPECT_EQ(fSink.fShown[0].fOwner, doc->GetWindow()->GetNativeWindow());
  EXPECT_EQ(doc->fAnswers, (std::vector<TAnswer>{{7500, 43, 1}}));
  EXPECT_EQ(markedDuringAlert, doc);
  EXPECT_EQ(gAlertModel, nullptr);
  EXPECT_EQ(gAlertOwnerDocument, nullptr);
  EXPECT_TRUE(fAnswerApp.fAnswers.empty());

  // A progress dialog carries no sheet of the MacRoman routines.
  TAnswerDoc* progress = ShownDoc(kProgressDialogDocKind);
  EXPECT_EQ(DoShowAlertMac(0, 7500, 43, 0, 1, 0, 0, "", "", progress), 1);
  EXPECT_EQ(DoShowAlert(0, 7500, 43, 0, 1, 0, 0, "", "", u"x", u"", progress), kAlertAnsweredBySheet);
  EXPECT_EQ(progress->fAnswers.size(), 2u);

  // List 161's entries 3 and 5 answer to the model the owner was made in.
  TAnswerDoc* child = ShownDoc(1, doc);
  doc->fAnswers.clear();
  fSink.fPress = kAlertYes;
  DoShowAlertMac(2, 161, 3, 0, 33, 34, 0, "", "", child);
  EXPECT_TRUE(child->fAnswers.empty());
  EXPECT_EQ(doc->fAnswers, (std::vector<TAnswer>{{161, 3, 1}}));

  // Without a document the application hears the MacRoman routines only.
  fSink.fPress = kAlertOK;
  ShowAppAlertMac(7500, 43, "");
  ShowAppAlertW(7500, 43, u"");
  EXPECT_EQ(fAnswerApp.fAnswers, (std::vector<TAnswer>{{7500, 43, 1}}));
}

TEST_F(AlertRoutingTest, WarningsShowOncePerGroup) {
  ShowWarningOnce(2, nullptr, false);
  ShowWarningOnce(3, nullptr, false);
  ShowWarningOnce(9, nullptr, false);
  ShowWarningOnce(4, nullptr, false);
  ShowWarningOnce(4, nullptr, false);
  ASSERT_EQ(fSink.fShown.size(), 2u);
  EXPECT_EQ(fSink.fShown[0].fText, u"Warning two.");
  EXPECT_EQ(fSink.fShown[1].fText, u"Warning four.");
  EXPECT_EQ(Titles(fSink.fShown[0]), std::vector<std::u16string>{u"OK"});

  // A warning marked as no longer needed (one of its group) stays away.
  MarkWarningShown(7);
  MarkWarningShown(9);
  ShowWarningOnce(6, nullptr, false);
  EXPECT_EQ(fSink.fShown.size(), 2u);
}

}  // namespace
