// The error record: posting with detail messages, ranges in the entry, the
// composed message, and how an error is shown.

#include <gtest/gtest.h>

#include <vector>

#include "framework/documents/hybrid.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"
#include "text/layout/text_object.h"
#include "text/user/error_record.h"
#include "text/user/user_document.h"
#include "text/user/user_text.h"
#include "../layout/fixed_metrics_render.h"

namespace {

class TAnswerDoc : public TQuorvaHybrid {
 public:
  TAnswerDoc() : TQuorvaHybrid(static_cast<TQuorvaModel*>(nullptr)) {}
  void AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model, int16_t button) override {
    fAnswers.push_back({list, index, button});
  }
  struct Answer {
    int16_t list, index, button;
  };
  std::vector<Answer> fAnswers;
};

class ErrorRecordTest : public testing::Test {
 protected:
  void SetUp() override {
    fLists.fTexts[{kEntryErrorList, 5}] = "Unknown book \"%@\".";
    fLists.fTexts[{kEntryErrorList, 3}] = "Bad verse.";
    gLocalizableStrResource = &fLists;
    SetAlertSink(&fSink);
    fSavedHooks = gErrorSourceHooks;
    gErrorSourceHooks.selectRange = [](TUserText*, int32_t start, int32_t end) {
      sSelected.push_back({start, end});
    };
    // The source below is a stand-in pointer: nothing may reach into it.
    gErrorSourceHooks.documentWindow = nullptr;
    gErrorSourceHooks.offerColon = nullptr;
    sSelected.clear();
  }
  void TearDown() override {
    gLocalizableStrResource = nullptr;
    SetAlertSink(nullptr);
    gErrorSourceHooks = fSavedHooks;
  }
  TMapStrResource fLists;
  TRecordingAlertSink fSink;
  TErrorSourceHooks fSavedHooks;
  static inline std::vector<std::pair<int32_t, int32_t>> sSelected;
};

TUserText* const kSource = reinterpret_cast<TUserText*>(0x1000);

}  // namespace

TEST_F(ErrorRecordTest, PostSetsTheDetailOfSomeMessages) {
  struct Case {
    int16_t index, detail;
  };
  const Case cases[] = {{63, 64}, {74, 75}, {154, 155}, {161, 161}, {162, 9}, {183, 184}, {1, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    TError e(nullptr, 0, false);
    e.fDetailIndex = 9;
    e.Post(kEntryErrorList, c.index, 3, 7, 42, "Jhn");
    EXPECT_EQ(e.fDetailIndex, c.detail);
    EXPECT_EQ(e.fStart, 3);
    EXPECT_EQ(e.fEnd, 7);
    EXPECT_EQ(e.fValue, 42);
    EXPECT_EQ(e.fInsert, "Jhn");
    EXPECT_FALSE(e.fPosted);
  }
}

TEST_F(ErrorRecordTest, RangesInTheEntry) {
  TError e(kSource, 5, true);
  e.AddLeadingBlanks("   ");
  EXPECT_EQ(e.fOffset, 3);  // a text of only blanks adds its length
  e.AddLeadingBlanks("  x ");
  EXPECT_EQ(e.fOffset, 5);
  e.fStart = 4;
  int32_t count = 0;
  e.SkipLeadingBlanks(count, "  Gen");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(e.fStart, 6);
  EXPECT_EQ(e.fEnd, 6);
  EXPECT_EQ(e.fMark, 6);
  e.fScanPos = 10;
  e.SetErrorAt(3);
  EXPECT_EQ(e.fScanPos, 13);
  EXPECT_EQ(e.fStart, 13);
  EXPECT_EQ(e.fEnd, 13);
  e.Reset(nullptr, 9, false);
  EXPECT_EQ(e.fOffset, 0);
  EXPECT_EQ(e.fScanPos, 0);
  EXPECT_EQ(e.fCode, 9);
  EXPECT_EQ(e.fSource, nullptr);
}

TEST_F(ErrorRecordTest, ComposesOnlyAMissingMessage) {
  TError e(nullptr, 0, false);
  e.Post(kEntryErrorList, 5, 0, 0, 0, "");
  e.fInsert2 = "Jhn";
  e.ComposeMessage();
  EXPECT_EQ(e.fMessage, "Unknown book \"Jhn\".");
  // A message set by the caller is kept.
  e.fMessage = "Own words";
  e.ComposeMessage();
  EXPECT_EQ(e.fMessage, "Own words");
  // A posted error is shown as an alert, not composed.
  TError posted(nullptr, 0, true);
  posted.Post(kEntryErrorList, 5, 0, 0, 0, "");
  posted.ComposeMessage();
  EXPECT_EQ(posted.fMessage, "");
}

TEST_F(ErrorRecordTest, ShowSelectsTheRangeAndAlerts) {
  TError quiet(kSource, 0, false);
  quiet.Post(kEntryErrorList, 5, 1, 2, 0, "x");
  quiet.Show();  // not posted: nothing
  EXPECT_TRUE(fSink.fShown.empty());
  EXPECT_TRUE(sSelected.empty());

  TError e(kSource, 0, true);
  e.Post(kEntryErrorList, 5, 1, 4, 0, "Jhn");
  e.fOffset = 10;
  e.Show();
  ASSERT_EQ(sSelected.size(), 1u);
  EXPECT_EQ(sSelected[0], std::make_pair(11, 14));
  ASSERT_EQ(fSink.fShown.size(), 1u);
}

TEST_F(ErrorRecordTest, AnAnswerDocumentGetsTheAnswerWithoutAnAlert) {
  TAnswerDoc doc;
  TError e(kSource, 0, true);
  e.Post(kEntryErrorList, 3, 0, 1, 0, "");
  e.fAnswerDoc = &doc;
  e.Show();
  EXPECT_TRUE(fSink.fShown.empty());
  EXPECT_TRUE(sSelected.empty());
  ASSERT_EQ(doc.fAnswers.size(), 1u);
  EXPECT_EQ(doc.fAnswers[0].list, kEntryErrorList);
  EXPECT_EQ(doc.fAnswers[0].index, 3);
  EXPECT_EQ(doc.fAnswers[0].button, 1);

  // The alternative messages of the entry list replace 2 and 3.
  TError alt(kSource, 0, true);
  alt.Post(kEntryErrorList, 3, 0, 1, 0, "");
  alt.fUseAlternative = true;
  alt.fAnswerDoc = &doc;
  alt.Show();
  EXPECT_EQ(alt.fIndex, 13);
  EXPECT_EQ(alt.fDetailIndex, 14);
  EXPECT_EQ(alt.fAnswerDoc, nullptr);
  EXPECT_EQ(fSink.fShown.size(), 1u);
  EXPECT_EQ(doc.fAnswers.size(), 1u);
}

TEST_F(ErrorRecordTest, CopyTakesEveryField) {
  TError from(kSource, 7, true);
  from.Post(7000, 161, 2, 5, 99, "a");
  from.fInsert2 = "b";
  from.fMessage = "m";
  from.fOffset = 4;
  from.fMark = 3;
  from.fScanPos = 8;
  from.fContinue = true;
  from.fFlag = true;
  TError to(nullptr, 0, false);
  EXPECT_TRUE(TError::CopyFrom(from, to));
  EXPECT_EQ(to.fListID, 7000);
  EXPECT_EQ(to.fIndex, 161);
  EXPECT_EQ(to.fDetailIndex, 161);
  EXPECT_EQ(to.fInsert2, "b");
  EXPECT_EQ(to.fMessage, "m");
  EXPECT_EQ(to.fOffset, 4);
  EXPECT_EQ(to.fMark, 3);
  EXPECT_EQ(to.fScanPos, 8);
  EXPECT_EQ(to.fSource, kSource);
  EXPECT_EQ(to.fCode, 7);
  EXPECT_TRUE(to.fContinue);
  EXPECT_TRUE(to.fFlag);
}

TEST(ErrorSource, AMissingColonIsOfferedAndPutInPlace) {
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  TMapStrResource lists;
  lists.fTexts[{kColonQuestionList, kColonQuestionIndex}] = "Did you mean a colon here?";
  gLocalizableStrResource = &lists;
  TRecordingAlertSink sink;
  SetAlertSink(&sink);
  struct Case { const char* text; int32_t caret; EAlertButton press; const char* want; };
  const Case cases[] = {{"John 3 16", 7, kAlertYes, "John 3:16"},   // the blank before the caret
                        {"John 3.16", 6, kAlertYes, "John 3:16"},   // the character at it
                        {"John 3 16", 7, kAlertCancel, "John 3 16"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TUserDocument document(nullptr);
    TUserText text;
    text.Init(&document, nullptr, BWRect{0, 200, 0, 100}, "Test", 10, RGBColor{}, false);
    text.fText->fRender = &render;
    text.fText->SetTextString(c.text, true);
    text.SetSelection(c.caret, c.caret);
    sink.fPress = c.press;
    // The entry error 6 selects its range, then offers the colon.
    TError e(&text, 0, true);
    e.Post(kEntryErrorList, 6, static_cast<int16_t>(c.caret), static_cast<int16_t>(c.caret), 0, "");
    e.Show();
    EXPECT_EQ(text.fText->GetText(), c.want);
  }
  EXPECT_EQ(sink.fShown.size(), 3u);
  SetAlertSink(nullptr);
  gLocalizableStrResource = nullptr;
}
