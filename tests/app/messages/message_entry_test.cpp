// The application's message entry: which argument lists carry a parameter
// dictionary, which kinds the application keeps, the error alert and the
// copy of UTF-16 data into text.

#include "app/messages/message_entry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/core/proto_prog.h"
#include "platform/data/dictionary.h"
#include "platform/services/alerts.h"
#include "support/recording_alert_sink.h"

namespace {

class MessageEntryTest : public ::testing::Test {
 protected:
  void SetUp() override { SetAlertSink(&fAlerts); }
  void TearDown() override {
    SetAlertSink(nullptr);
    ClearAppMessageHandlers();
    gContinueStartupHook = nullptr;
    gContinueTerminateHook = nullptr;
  }
  TActionResult Send(EActionType kind, const TActionArgs& args) { return fProg.HandleActionResponse(kind, args); }
  TActionResult SendDictionary(EActionType kind, TDictionary& d) {
    return fProg.HandleActionResponseWithObject(kind, &d);
  }

  TProtoProg fProg;
  TRecordingAlertSink fAlerts;
};

// The handlers record what reached them.
int gEntryCalls = 0;
TDictionary* gSeenParams = nullptr;

TActionResult Recording(const TActionArgs&, TDictionary* params, TDictionary*& answer) {
  ++gEntryCalls;
  gSeenParams = params;
  answer = new TDictionary();
  SetDictionaryBoolean(answer, u"generic.exists BOOLEAN", true);
  return 0;
}

TEST_F(MessageEntryTest, OnlyALoneDictionaryIsAParameterDictionary) {
  TDictionary d;
  TObj other;
  struct Case {
    const char* what;
    TActionArgs args;
    bool has;
  };
  const Case cases[] = {
      {"one dictionary", {static_cast<TObj*>(&d)}, true},
      {"dictionary and a number", {static_cast<TObj*>(&d), int32_t{1}}, false},
      {"another object", {&other}, false},
      {"nil object", {static_cast<TObj*>(nullptr)}, false},
      {"a number", {int32_t{7}}, false},
      {"nothing", {}, false},
  };
  SetAppMessageHandler(knIsVersionEnglish, &Recording);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GetParameterDictionary(c.args) != nullptr, c.has);
    gEntryCalls = 0;
    gSeenParams = reinterpret_cast<TDictionary*>(1);
    TActionResult result = Send(knIsVersionEnglish, c.args);
    EXPECT_EQ(gEntryCalls, 1);
    EXPECT_EQ(gSeenParams, c.has ? &d : nullptr);
    // The handler's answer dictionary becomes the result and is the sender's.
    auto* answer = reinterpret_cast<TDictionary*>(result);
    ASSERT_NE(answer, nullptr);
    bool exists = false;
    EXPECT_TRUE(GetDictionaryBooleanOK(answer, u"generic.exists BOOLEAN", exists));
    delete answer;
  }
}

TEST_F(MessageEntryTest, KindsTheApplicationKeepsNeverReachTheRoot) {
  // Ignored kinds and handled kinds without an installed handler answer nil.
  for (EActionType kind : {knCreateProgressBar, knUpdateProgress, knCloseProgress, knUpdateList, knRelaunchApp,
                           knIsAtlasInstalled, knQuorvaSyncStart, knFixPopupMenu}) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(IsApplicationMessage(kind));
    EXPECT_EQ(Send(kind, {}), 0);
  }
  // Everything else goes to the root handler, which answers 0.
  for (EActionType kind : {knNoAction, knUpdate, kUpdateAfterFocusChange, kWebViewPageLoaded,
                           kWiFiSyncErrorAction, knQuorvaSyncDeleteUserContent}) {
    SCOPED_TRACE(kind);
    EXPECT_FALSE(IsApplicationMessage(kind));
    SetAppMessageHandler(kind, &Recording);
    gEntryCalls = 0;
    EXPECT_EQ(Send(kind, {}), 0);
    EXPECT_EQ(gEntryCalls, 0);
  }
}

TEST_F(MessageEntryTest, ContinuationsRunTheirHooks) {
  static int startups = 0;
  static int quits = 0;
  gContinueStartupHook = [] { ++startups; };
  gContinueTerminateHook = [] { ++quits; };
  EXPECT_EQ(fProg.HandleActionResponseNoArgs(knContinueStartup), 0);
  EXPECT_EQ(fProg.HandleActionResponseNoArgs(knContinueTerminate), 0);
  EXPECT_EQ(startups, 1);
  EXPECT_EQ(quits, 1);
  gContinueStartupHook = nullptr;
  EXPECT_EQ(fProg.HandleActionResponseNoArgs(knContinueStartup), 0);
}

TEST_F(MessageEntryTest, ShowErrorNeedsItsListIndexAndButtons) {
  struct Case {
    const char* what;
    bool list;
    bool index;
    bool needsResponse;
    bool buttons;
    size_t shown;
  };
  const Case cases[] = {
      {"list and index", true, true, false, false, 1},
      {"list without index", true, false, false, false, 0},
      {"index without list", false, true, false, false, 0},
      {"response without buttons", true, true, true, false, 0},
      {"response with buttons", true, true, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fAlerts.fShown.clear();
    TDictionary d;
    if (c.list) SetDictionaryLongInt(&d, u"error.stringListID LONGINT", 7500);
    if (c.index) SetDictionaryLongInt(&d, u"error.index LONGINT", 47);
    if (c.needsResponse) SetDictionaryBoolean(&d, u"error.needsResponse BOOLEAN", true);
    if (c.buttons) SetDictionaryLongInt(&d, u"error.buttonFlags LONGINT", 4);
    SetDictionaryString(&d, u"error.string.insert Str", "KJV");
    EXPECT_EQ(SendDictionary(knShowError, d), 0);
    EXPECT_EQ(fAlerts.fShown.size(), c.shown);
  }
  // Two arguments: no parameter dictionary, no alert.
  fAlerts.fShown.clear();
  TDictionary d;
  SetDictionaryLongInt(&d, u"error.stringListID LONGINT", 7500);
  SetDictionaryLongInt(&d, u"error.index LONGINT", 47);
  EXPECT_EQ(Send(knShowError, {static_cast<TObj*>(&d), true}), 0);
  EXPECT_TRUE(fAlerts.fShown.empty());
}

TEST_F(MessageEntryTest, UnicodeToTextNeverCopiesPastTheData) {
  struct Case {
    const char* what;
    int32_t available;
    int32_t declared;
    size_t units;
  };
  const Case cases[] = {
      {"declared fits", 8, 8, 4}, {"declared longer than the data", 4, 100, 2},
      {"odd byte count", 8, 5, 2}, {"nothing declared", 8, 0, 0}, {"no data", 0, 8, 0},
  };
  const char16_t data[] = u"ABCD";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CopyUnitsClamped(data, c.available, c.declared), std::u16string(data, c.units));
  }

  TDictionary d;
  SetDictionaryLongInt(&d, u"utf.numBytes LONGINT", 5);
  SetDictionaryPointer(&d, u"utf.data DataPtr", data);
  auto* answer = reinterpret_cast<TDictionary*>(SendDictionary(knSimpleUnicodeToText, d));
  ASSERT_NE(answer, nullptr);
  std::string text;
  EXPECT_TRUE(GetDictionaryStringOK(answer, u"utf.string Str", text));
  EXPECT_EQ(text, "AB");
  delete answer;

  TDictionary missing;
  SetDictionaryPointer(&missing, u"utf.data DataPtr", data);
  EXPECT_EQ(SendDictionary(knSimpleUnicodeToText, missing), 0);
}

}  // namespace
