#include "highlights/marks/diff_text_verse.h"

#include <gtest/gtest.h>

#include <memory>

#include "highlights/marks/diff_marks.h"
#include "highlights/marks/tagged_diff.h"
#include "modules/text/display_list.h"
#include "modules/text/version.h"
#include "support/module_writer.h"
#include "support/recording_alert_sink.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

class DiffTextVerseTest : public ::testing::Test {
 protected:
  void SetUp() override { SetAlertSink(&fAlerts); }
  void TearDown() override { SetAlertSink(nullptr); }
  std::unique_ptr<TVersion> Open(const TTextModuleSpec& spec) {
    const std::string path = fTemp.Path() + spec.moduleName + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = true;
    auto text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    EXPECT_FALSE(err);
    return text;
  }
  TTempPathOverride fTemp;
  TRecordingAlertSink fAlerts;
};

// Genesis 1:1 as "1 in beginning god" with a superscript verse number; the
// words' lemmas and tags come from the lists given.
TTextModuleSpec TaggedText(const std::string& name, const std::string& verseNumber,
                           const std::vector<std::string>& lemmas) {
  TTextModuleSpec spec;
  spec.moduleName = name;
  spec.tagged = true;
  spec.tags = {"N", "P", "00"};
  spec.tagCodes = {3, 1, 1, 1, 1, 2};
  spec.lexicalForms = lemmas;
  spec.lexicalCodes = {1, 2, 3, 1, 2, 3};
  spec.entries = {{verseNumber + " in beginning god", {4, 14, 18}, {{0, 0, 1, 0}, {2, 0, 0, 0}}},
                  {"x", {1}, {}},
                  {"", {}, {}}};
  return spec;
}

TEST_F(DiffTextVerseTest, AVerseIsReadWithItsRunsAndTheModesWordStrings) {
  auto text = Open(TaggedText("TXA", "1", {"en", "arche", "theos"}));
  ASSERT_NE(text, nullptr);
  TDiffVerse verse;
  TTaggedVerse words;
  ASSERT_TRUE(ReadDiffVerse(*text, -32766, 1, verse, words));
  EXPECT_EQ(verse.bytes, "1 in beginning god");
  ASSERT_EQ(verse.runs.size(), 2u);
  EXPECT_TRUE(verse.runs[0].superscript);
  EXPECT_EQ(verse.runs[1].start, 2);
  EXPECT_EQ(verse.tagged, nullptr) << "mode 1 compares the bytes";

  ASSERT_TRUE(ReadDiffVerse(*text, -32766, 2, verse, words));
  ASSERT_EQ(verse.tagged, &words);
  EXPECT_EQ(words.words, (std::vector<std::string>{"en", "arche", "theos"}));
  EXPECT_EQ(words.wordEnds, (std::vector<int32_t>{5, 15, 19}));  // where the next word starts

  // Tags in mode 3; a tag of zeros is no tag.
  ASSERT_TRUE(ReadDiffVerse(*text, -32766, 3, verse, words));
  EXPECT_EQ(words.words, (std::vector<std::string>{"", "N", "N"}));

  text->fDisplayList.reset();
  EXPECT_FALSE(ReadDiffVerse(*text, -32766, 2, verse, words));
}

TEST_F(DiffTextVerseTest, TwoTextsDifferInALemmaButNotInTheirWords) {
  auto a = Open(TaggedText("TXA", "1", {"en", "arche", "theos"}));
  auto b = Open(TaggedText("TXB", "9", {"en", "archn", "theos"}));
  ASSERT_TRUE(a != nullptr && b != nullptr);
  for (int16_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    TDiffOptions options;
    options.mode = mode;
    TDiffHiliteArray marks;
    ASSERT_TRUE(ComputeTextVerseDifferences(*a, -32766, *b, -32766, options, marks));
    if (mode == 1) {
      EXPECT_EQ(marks.Count(), 0) << "the verse numbers differ only in a superscript run";
      continue;
    }
    ASSERT_EQ(marks.Count(), 1);
    const TDiffHiliteRec& m = *marks.GetDiff(1);
    EXPECT_FALSE(m.isAddition);
    EXPECT_EQ(std::make_pair(m.startChar, m.stopChar), std::make_pair(6, 15));  // "beginning"
  }
  b->fDisplayList.reset();
  TDiffHiliteArray marks;
  EXPECT_FALSE(ComputeTextVerseDifferences(*a, -32766, *b, -32766, TDiffOptions{}, marks));
  EXPECT_EQ(marks.Count(), 0);
}

}  // namespace
