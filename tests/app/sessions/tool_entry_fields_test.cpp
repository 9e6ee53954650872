// The field a tool entry opens at, and opening an entry of a module that
// is not installed.

#include "app/sessions/tool_entry_fields.h"
#include "app/core/proto_prog.h"
#include "app/sessions/tool_entry_open.h"
#include "platform/services/alerts.h"
#include "support/recording_alert_sink.h"

#include <gtest/gtest.h>

#include "platform/text/string_lists.h"
#include "support/string_list_fakes.h"

namespace {

class ToolEntryFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = gLocalizableStrResource;
    fStrings.fTexts[{9015, 1}] = "Words";
    fStrings.fTexts[{9015, 3}] = "Strongs";
    fStrings.fTexts[{9015, 4}] = "Lemma";
    gLocalizableStrResource = &fStrings;
  }
  void TearDown() override { gLocalizableStrResource = fSaved; }
  TMapStrResource fStrings;
  TProtoStrResource* fSaved = nullptr;
};

TEST_F(ToolEntryFieldsTest, TheTextsSearchFieldFollowsItsSpecialFieldName) {
  struct Case {
    const char16_t* name;
    int16_t language;
    bool tagged;
    int16_t field;
    bool special;
  };
  const Case cases[] = {
      {u"strongs", 1, false, 1, true},  {u"Strongs", 1, true, 8, false}, {u"lemma", 3, true, 1, true},
      {u"Lemma", 3, false, 8, false},   {u"w", 2, false, 1, false},      {u"WORDS", 2, true, 1, false},
      {u"Gloss", 1, false, 8, false},   {u"", 1, false, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.language << (c.tagged ? " tagged" : ""));
    bool special = !c.special;
    EXPECT_EQ(TextSearchFieldFor(c.name, c.language, c.tagged, special), c.field);
    EXPECT_EQ(special, c.special);
  }
}

TEST_F(ToolEntryFieldsTest, ToolFieldsMatchLooselyAndWithTypographicApostrophes) {
  const std::vector<std::u16string> fields = {u"Headword", u"Author\u2019s note", u"Étymologie"};
  EXPECT_EQ(FindEntryField(fields, u"headword"), 1);
  EXPECT_EQ(FindEntryField(fields, u"Author's Note"), 2);
  EXPECT_EQ(FindEntryField(fields, u"etymologie"), 3);
  EXPECT_EQ(FindEntryField(fields, u"Gloss"), 0);
  EXPECT_EQ(MissingFieldInsert(u"Gloss", u"Lexicon"), u"\u201CGloss\u201D in \u201CLexicon\u201D");
}

TEST(OpenToolEntry, AModuleThatIsNotInstalledIsNamedOnlyWhenAlertsAreAsked) {
  TRecordingAlertSink alerts;
  SetAlertSink(&alerts);
  TProtoProg prog;
  TEntryApplication* saved = gApplication;
  gApplication = &prog;
  intptr_t result = 1;
  prog.OpenToolEntry(0, u"No Such Lexicon", result, u"logos", u"", u"");
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(alerts.fShown.empty());
  EXPECT_TRUE(prog.fMissingModuleName.empty());

  prog.OpenToolEntry(TProtoProg::kToolEntryAlerts, u"No Such Lexicon", result, u"logos", u"Title", u"");
  EXPECT_EQ(result, 0);
  ASSERT_EQ(alerts.fShown.size(), 1u);  // the missing module only, not "nothing found" as well
  EXPECT_EQ(prog.fMissingModuleName, "No Such Lexicon");
  gApplication = saved;
  SetAlertSink(nullptr);
}

}  // namespace
