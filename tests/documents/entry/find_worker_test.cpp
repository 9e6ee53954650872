// Finding text: accents and case in legacy and UTF-8 text, scripts kept
// apart, whole words, notes skipped, and where a backward search starts.

#include "documents/entry/find_worker.h"

#include <gtest/gtest.h>

#include "../../text/layout/fixed_metrics_render.h"
#include "platform/fonts/script_fonts.h"
#include "text/conversion/legacy_convert.h"

namespace {

struct Found {
  bool found;
  int32_t position;
  int32_t length;
};

Found FindIn(TText& text, const std::string& what, int32_t options, bool backwards = false, int32_t start = 0) {
  Found f{false, -1, 0};
  f.found = TFindWorker::FindInText(&text, nullptr, nullptr, backwards, options, what, f.length, f.position,
                                    text.fLength, start);
  return f;
}

struct FindFixture {
  std::unique_ptr<TText> Text(const std::string& bytes, bool utf8) {
    auto text = std::make_unique<TText>();
    text->Init(nullptr, &render, BWRect{0, 1000, 0, 1000}, "Test", 10, RGBColor{}, false);
    text->SetTextString(bytes, false);
    text->fUTF8 = utf8;
    return text;
  }
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
};

TEST(FindWorker, AccentsAndCaseByOption) {
  FindFixture f;
  // "Moïse" in MacRoman (0x95 is ï) and in UTF-8.
  struct Case {
    std::string text;
    bool utf8;
    std::string find;
    int32_t options;
    bool found;
  };
  const Case cases[] = {
      {"Dit Mo\x95se", false, "Moise", 0, false},
      {"Dit Mo\x95se", false, "Moise", kFindIgnoreMarks, true},
      {"Dit MO\xEC" "SE", false, "Moise", kFindIgnoreMarks, false},
      {"Dit MO\xEC" "SE", false, "Moise", kFindIgnoreMarks | kFindIgnoreCase, true},
      {"Dit Mo\xC3\xAFse", true, "Moise", 0, false},
      {"Dit Mo\xC3\xAFse", true, "Moise", kFindIgnoreMarks, true},
      {"Dit MOISE", true, "moise", kFindIgnoreCase, true},
      {"Dit MOISE", true, "moise", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + std::to_string(c.options));
    auto text = f.Text(c.text, c.utf8);
    const Found r = FindIn(*text, c.find, c.options);
    EXPECT_EQ(r.found, c.found);
    if (c.found) EXPECT_EQ(r.position, 4);
  }
  // A match's length is its length in the searched text.
  auto text = f.Text("x Mo\xC3\xAFse y", true);
  EXPECT_EQ(FindIn(*text, "Moise", kFindIgnoreMarks).length, 6);
}

TEST(FindWorker, WholeWordsAndBackwardStart) {
  FindFixture f;
  auto text = f.Text("other the", false);
  Found r = FindIn(*text, "the", 0);
  EXPECT_EQ(r.position, 1);
  r = FindIn(*text, "the", kFindWholeWords);
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.position, 6);  // at the end of the text: the end is a boundary
  r = FindIn(*text, "the", 0, true, -1);
  EXPECT_EQ(r.position, 6);
  r = FindIn(*text, "oth", kFindWholeWords);
  EXPECT_FALSE(r.found);
}

TEST(FindWorker, WordsMatchOnlyTextOfTheirOwnScript) {
  FindFixture f;
  // The same bytes once in the Greek font and once in a Latin run: a Latin
  // find word passes over the Greek ones.
  auto text = f.Text("abc abc", false);
  text->SetRangeStyle(0, 3, "Corvessa", 12, 1, 0, RGBColor{}, 0, 0, false, false, false, false);
  int16_t script = 0;
  bool rtl = false;
  text->GetRunScript(1, script, rtl);
  ASSERT_EQ(script, 2);
  const Found r = FindIn(*text, "abc", 0);
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.position, 4);
}

TEST(FindWorker, NotesBetweenWordsAreSkipped) {
  FindFixture f;
  auto text = f.Text("in a the", false);
  text->SetRangeStyle(3, 4, "Test", 10, 1, 0, RGBColor{}, 1, 0, false, false, false, false);
  EXPECT_FALSE(FindIn(*text, "in the", 0).found);
  const Found r = FindIn(*text, "in the", kFindSkipNotes);
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.position, 0);
  EXPECT_EQ(r.length, 8);

  // Bare characters: the style test says which runs are notes.
  const std::string chars = "in a the";
  const TTextRuns runs{{3, 1}, {4, 2}, {8, 1}};
  int32_t length = 0, position = 0;
  EXPECT_TRUE(TFindWorker::FindInText(nullptr, &chars, &runs, false, kFindSkipNotes, "in the", length, position, 8, 0,
                                      [](int32_t style) { return style == 2; }));
}

TEST(FindWorker, UnconvertibleFindTextIsSearchedAsItIs) {
  FindFixture f;
  auto text = f.Text("abc \xE4\xB8\xAD def", false);  // a CJK character no legacy font has
  const Found r = FindIn(*text, "\xE4\xB8\xAD", 0);
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.position, 4);
}

}  // namespace
