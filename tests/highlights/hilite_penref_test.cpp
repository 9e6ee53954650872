#include <gtest/gtest.h>

#include <memory>

#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "modules/text/version.h"
#include "support/module_writer.h"
#include "support/recording_alert_sink.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

class HilitePenRefTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAlertSink(&fAlerts);
    const std::string path = fTemp.Path() + "text.qvt";
    ASSERT_TRUE(WriteTextModule(TTextModuleSpec()).WriteFile(path));
    bool error = false;
    fText = TVersion::Create(OpenModuleTestFile(path), error, false, 1);
    ASSERT_FALSE(error);
    ASSERT_NE(fText, nullptr);
  }
  void TearDown() override {
    fText.reset();
    SetAlertSink(nullptr);
  }
  TTempPathOverride fTemp;
  TRecordingAlertSink fAlerts;
  std::unique_ptr<TVersion> fText;
};

// Genesis holds verses -32766..-32762 of the text, Exodus -32761..-32758.
TEST_F(HilitePenRefTest, TextPositionsBecomeBookAndVerseAndBack) {
  struct Case {
    int32_t position, book, verse;
  } cases[] = {{-32766, 1, 1}, {-32762, 1, 5}, {-32761, 2, 1}, {-32758, 2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    int32_t book = 0, verse = 0;
    GetPenRef(fText.get(), c.position, false, book, verse);
    EXPECT_EQ(std::make_pair(book, verse), std::make_pair(c.book, c.verse));
    int32_t back = 0;
    GetPenRefPosition(fText.get(), false, book, verse, back);
    EXPECT_EQ(back, c.position);
    GetPenRefPosition(fText.get(), true, book, verse, back);
    EXPECT_EQ(back, c.position + 32767);
  }
  // A position carrying its book slot.
  int32_t book = 0, verse = 0;
  GetBookAndVerse(fText.get(), 2 * 32767 + 5, book, verse);
  EXPECT_EQ(std::make_pair(book, verse), std::make_pair(2, 5));

  auto pens = THilitePenInfoRec::CreateFor("KJVT", false);
  pens->fPenRefs.InsertPair(1, 5, 1);
  pens->fPenRefs.InsertPair(2, 1, 2);
  int32_t index = 0;
  EXPECT_TRUE(FindPenRef(*pens, -32761, fText.get(), false, index, book, verse));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(FindPenRef(*pens, -32758, fText.get(), false, index, book, verse));
  EXPECT_EQ(index, 3);
}

}  // namespace
