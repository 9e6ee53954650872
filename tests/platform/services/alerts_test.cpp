#include "platform/services/alerts.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

#include "platform/files/file.h"
#include "platform/text/string_lists.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"

namespace {

class AlertsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& t = fLists.fTexts;
    for (int16_t i = 1; i <= 53; ++i) t[{140, i}] = "Title " + std::to_string(i);
    t[{140, 1}] = "OK";
    t[{140, 2}] = "Cancel";
    t[{140, 12}] = "Remove";
    t[{140, 33}] = "Yes";
    t[{140, 34}] = "No";
    t[{7500, 1}] = "Open %@?";
    t[{7500, 2}] = "Copy %@ to %@.";
    t[{7500, 3}] = "Plain message.";
    t[{7500, 4}] = "Detail about %@.";
    t[{7500, 5}] = "Move %1$@ into %2$@.";
    t[{165, 1}] = "Save changes to %@?";
    t[{7008, 35}] = "No permission for %@.";
    t[{7008, 47}] = "Check the permissions.";
    t[{7008, 44}] = "Error %@ with %@.";
    t[{7008, 37}] = "%@ was not found.";
    t[{7013, 1}] = "Network down.";
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    gCurrentStrings[kStringsGeneral] = &fGeneral;
    gCurrentStrings[kStringsControls] = &fControls;
    // A translation that puts the second parameter first.
    fGeneral.fMap[u"Move %1$@ into %2$@."] = u"Into %2$@ goes %1$@.";
    fGeneral.fMap[u"abc"] = u"ABC";
    fControls.fMap[u"Cancel"] = u"Annuler";
    fControls.fMap[u"RemoveFP"] = u"Supprimer";
    SetAlertSink(&fSink);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
    gCurrentStrings[kStringsGeneral] = nullptr;
    gCurrentStrings[kStringsControls] = nullptr;
    SetLastHTTPErrorText(u"");
  }
  static std::vector<std::u16string> Titles(const TAlertBoxSpec& spec) {
    std::vector<std::u16string> out;
    for (const auto& b : spec.fButtons) out.push_back(b.fTitle);
    return out;
  }
  TMapStrResource fLists;
  TMapStrings fGeneral, fControls;
  TRecordingAlertSink fSink;
};

TEST_F(AlertsTest, ParametersFillTheirSlots) {
  struct Case {
    int16_t index;
    const char16_t* p1;
    const char16_t* p2;
    const char16_t* p3;
    const char16_t* want;
  };
  const Case cases[] = {
      {0, u"abc", u"", u"", u"ABC"},  // the parameter is the message, translated
      {0, u"xyz", u"", u"", u"xyz"},
      {1, u"Genesis", u"", u"", u"Open Genesis?"},
      {2, u"a", u"b", u"", u"Copy a to b."},
      {2, u"", u"b", u"", u"Copy b to %@."},  // an empty parameter fills nothing
      {5, u"A", u"B", u"", u"Into B goes A."},
      {5, u"A", u"", u"", u"Into %2$@ goes %1$@."},  // no positional slots without p2
      // A parameter holding a slot is not filled by the next parameter.
      {2, u"50%@off", u"b", u"", u"Copy 50%@off to b."},
      {3, u"x", u"y", u"z", u"Plain message."},
      {99, u"x", u"", u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    std::u16string result;
    GetListStringWith3Params(kStringsGeneral, 7500, c.index, c.p1, c.p2, c.p3, result);
    EXPECT_EQ(result, c.want);
  }
}

TEST_F(AlertsTest, UntranslatedParameterForms) {
  std::u16string u = u"Genesis";
  GetListStringWithParam(7500, 1, u);
  EXPECT_EQ(u, u"Open Genesis?");
  std::string mac = "caf\x8E";
  GetListStringWithParamMac(7500, 1, mac);
  EXPECT_EQ(mac, "Open caf\x8E?");
  mac = "a%@";
  GetListStringWith2ParamsMac(7500, 2, "b", mac);
  EXPECT_EQ(mac, "Copy a%@ to b.");
  u = u"\u00E9";
  GetListStringWithParamAndMacParam(7500, 2, "\x8E", u);
  EXPECT_EQ(u, u"Copy \u00E9 to \u00E9.");
  std::string result;
  GetLocalizedListStringWith2ParamsMac(kStringsGeneral, 7500, 5, "A", "\x8E", result);
  EXPECT_EQ(result, "Into \x8E goes A.");

  std::string text = "one two one";
  ReplaceFirstStr("one", "1", text);
  EXPECT_EQ(text, "1 two one");
  ReplaceFirstStr("zzz", "1", text);
  EXPECT_EQ(text, "1 two one");
}

TEST_F(AlertsTest, ButtonSetsAndAnswers) {
  struct Case {
    const char* name;
    int16_t list, d, c, o;
    EAlertButton press;
    std::vector<std::u16string> titles;
    EAlertButton defaultPlace;
    int16_t answer;
  };
  const Case cases[] = {
      {"one OK button", 7500, 1, 0, 0, kAlertOK, {u"OK"}, kAlertOK, 1},
      {"no other button without cancel", 7500, 1, 0, 5, kAlertOK, {u"OK"}, kAlertOK, 1},
      {"yes no, yes", 7500, 33, 34, 0, kAlertYes, {u"Yes", u"No"}, kAlertYes, 1},
      {"yes no, no", 7500, 33, 34, 0, kAlertNo, {u"Yes", u"No"}, kAlertYes, 2},
      {"cancel is default", 7500, 1, 27, 0, kAlertNo, {u"OK", u"Annuler"}, kAlertNo, 2},
      {"three, cancel", 7500, 33, 2, 34, kAlertCancel, {u"Yes", u"No", u"Annuler"}, kAlertYes, 2},
      {"three, no", 7500, 33, 2, 34, kAlertNo, {u"Yes", u"No", u"Annuler"}, kAlertYes, 3},
      {"other is default", 7500, 33, 37, 34, kAlertNo, {u"Yes", u"No", u"Title 37"}, kAlertNo, 3},
      // Swapped places: the No place shows the cancel title and answers 2.
      {"165 no place", 165, 23, 2, 22, kAlertNo, {u"Title 23", u"Annuler", u"Title 22"}, kAlertYes, 2},
      {"165 cancel place", 165, 23, 2, 22, kAlertCancel, {u"Title 23", u"Annuler", u"Title 22"}, kAlertYes, 3},
      {"title 12 in its default form", 7500, 12, 2, 0, kAlertYes, {u"Supprimer", u"Annuler"}, kAlertYes, 1},
      {"box closed without a button", 7500, 33, 2, 34, kAlertNoButton, {u"Yes", u"No", u"Annuler"}, kAlertYes, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fSink.fShown.clear();
    fSink.fPress = c.press;
    const int16_t answer = ListAlert(kAlertPlain, c.list, 1, 0, c.d, c.c, c.o, u"", u"");
    ASSERT_EQ(fSink.fShown.size(), 1u);
    EXPECT_EQ(Titles(fSink.fShown[0]), c.titles);
    EXPECT_EQ(fSink.fShown[0].fDefaultButton, c.defaultPlace);
    EXPECT_EQ(answer, c.answer);
  }
}

TEST_F(AlertsTest, SwappedPlacesHoldWithAParameter) {
  // The cancel title in the No place answers 2, the other title 3, as
  // without a parameter.
  for (const auto& [press, answer] : {std::pair{kAlertNo, 2}, std::pair{kAlertCancel, 3}}) {
    fSink.fShown.clear();
    fSink.fPress = press;
    EXPECT_EQ(ListAlert(kAlertPlain, 165, 1, 0, 23, 2, 22, u"Notes", u""), answer);
    ASSERT_EQ(fSink.fShown.size(), 1u);
    EXPECT_EQ(Titles(fSink.fShown[0]), (std::vector<std::u16string>{u"Title 23", u"Annuler", u"Title 22"}));
    EXPECT_EQ(fSink.fShown[0].fText, u"Save changes to Notes?");
  }
}

TEST_F(AlertsTest, BoxKindsByButtonCount) {
  fSink.fPress = kAlertYes;
  ListAlert(kAlertCaution, 7500, 3, 0, 33, 34, 0, u"", u"");
  ASSERT_EQ(fSink.fShown.size(), 1u);
  EXPECT_EQ(fSink.fShown[0].fIcon, kAlertIconWarning);
  EXPECT_TRUE(fSink.fShown[0].fSystemModal);
  EXPECT_EQ(fSink.fShown[0].fCaption, u" ");
  ListAlert(kAlertCautionWrapper, 7500, 3, 0, 33, 34, 0, u"", u"");
  EXPECT_EQ(fSink.fShown[1].fIcon, kAlertIconQuestion);
  ListAlert(kAlertPlain, 7500, 3, 0, 33, 2, 34, u"", u"");
  EXPECT_EQ(fSink.fShown[2].fCaption, u"Quorvandel");
  ListAlert(kAlertCaution, 7500, 3, 0, 1, 0, 0, u"", u"");
  EXPECT_EQ(fSink.fShown[3].fIcon, kAlertIconInformation);
  // No button at all: nothing is shown.
  EXPECT_EQ(ListAlert(kAlertPlain, 7500, 3, 0, 0, 0, 0, u"", u""), 0);
  EXPECT_EQ(fSink.fShown.size(), 4u);
}

TEST_F(AlertsTest, MessageDetailAndReport) {
  ListAlert(kAlertPlain, 7500, 1, 4, 1, 0, 0, u"Genesis", u"Exodus");
  ASSERT_EQ(fSink.fShown.size(), 1u);
  EXPECT_EQ(fSink.fShown[0].fText, u"Open Genesis?\r\n\r\nDetail about Exodus.");
  EXPECT_EQ(LastAlertText.rfind(u"Open Genesis?\r\n\r\nDetail about Exodus.\r\n\r\n", 0), 0u);

  ListAlert(kAlertPlain, 7500, 77, 78, 1, 0, 0, u"", u"");
  EXPECT_EQ(fSink.fShown[1].fText, u"Unknown error. (7500, 77, 78)");

  SetLastHTTPErrorText(u"HTTP 503 from server");
  ListAlert(kAlertPlain, 7013, 1, 0, 1, 0, 0, u"", u"");
  EXPECT_EQ(LastAlertText, u"Network down.\r\n\r\nHTTP 503 from server");
  ListAlert(kAlertPlain, 7500, 3, 0, 1, 0, 0, u"", u"");
  EXPECT_EQ(LastAlertText.find(u"HTTP 503"), std::u16string::npos);
}

TEST_F(AlertsTest, NestedAlertIsRefused) {
  int16_t nested = -1;
  fSink.fWhileShown = [&] {
    fSink.fWhileShown = nullptr;
    nested = ListAlert(kAlertPlain, 7500, 3, 0, 1, 0, 0, u"", u"");
  };
  EXPECT_EQ(ListAlert(kAlertPlain, 7500, 3, 0, 1, 0, 0, u"", u""), 1);
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(fSink.fShown.size(), 1u);
  // And the next alert shows again.
  EXPECT_EQ(ListAlert(kAlertPlain, 7500, 3, 0, 1, 0, 0, u"", u""), 1);
}

TEST_F(AlertsTest, OwnerComesFromTheHooksWhenNotGiven) {
  auto* front = reinterpret_cast<TNativeWindow*>(0x1000);
  auto* given = reinterpret_cast<TNativeWindow*>(0x2000);
  gFrontOwnWindowHook = [] { return reinterpret_cast<TNativeWindow*>(0x1000); };
  ListAlert(kAlertPlain, 7500, 3, 0, 1, 0, 0, u"", u"");
  ListAlertInWindow(kAlertPlain, 7500, 3, 0, 1, 0, 0, u"", u"", given);
  gFrontOwnWindowHook = nullptr;
  ASSERT_EQ(fSink.fShown.size(), 2u);
  EXPECT_EQ(fSink.fShown[0].fOwner, front);
  EXPECT_EQ(fSink.fShown[1].fOwner, given);
}

TEST_F(AlertsTest, FileErrorAlert) {
  ShowFileErrorAlert(kFileErrAccessDenied, u"notes.txt");
  ShowFileErrorAlert(1234, u"notes.txt");
  ShowFileErrorAlert(FileErrorCodeFromErrno(ENOENT), u"gone.txt");
  ASSERT_EQ(fSink.fShown.size(), 3u);
  EXPECT_EQ(fSink.fShown[0].fText, u"No permission for notes.txt.\r\n\r\nCheck the permissions.");
  EXPECT_EQ(fSink.fShown[1].fText, u"Error 1234 with notes.txt.");
  EXPECT_EQ(fSink.fShown[2].fText, u"gone.txt was not found.");
  EXPECT_EQ(Titles(fSink.fShown[0]), std::vector<std::u16string>{u"OK"});

  struct Case {
    int32_t code;
    int16_t index, detail;
  };
  const Case cases[] = {{2, 37, 0},  {-43, 37, 0}, {4, 32, 0},   {5, 35, 47},  {6, 30, 0},
                        {19, 19, 0}, {32, 19, 0},  {38, 39, 0},  {39, 16, 0},  {52, 38, 0},
                        {108, 18, 0}, {1006, 17, 0}, {0, 44, 0}, {1234, 44, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    int16_t index = 0, detail = 0;
    FileErrorAlertIndexes(c.code, index, detail);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(detail, c.detail);
  }
  EXPECT_EQ(FileErrorCodeFromErrno(EACCES), kFileErrAccessDenied);
  EXPECT_EQ(FileErrorCodeFromErrno(ENOSPC), kFileErrDiskFull);
  EXPECT_EQ(FileErrorCodeFromErrno(EEXIST), kFileErrDuplicateName);

  // Errors of file objects reach the same alert.
  fSink.fShown.clear();
  InstallFileErrorAlertHook();
  ShowFileErrorAlertHooked(kFileNotFoundErr, u"a.txt");
  ShowFileErrorAlertHooked(EACCES, u"b.txt");
  gFileErrorAlertHook.store(nullptr);
  ASSERT_EQ(fSink.fShown.size(), 2u);
  EXPECT_EQ(fSink.fShown[0].fText, u"a.txt was not found.");
  EXPECT_EQ(fSink.fShown[1].fText, u"No permission for b.txt.\r\n\r\nCheck the permissions.");
}

TEST_F(AlertsTest, WithoutSinkNothingIsShown) {
  SetAlertSink(nullptr);
  EXPECT_EQ(ListAlert(kAlertPlain, 7500, 3, 0, 1, 0, 0, u"", u""), 0);
  EXPECT_NE(LastAlertText.find(u"Plain message."), std::u16string::npos);
}

}  // namespace
