// Fragments from a group's selection and the search text of a selection.

#include "documents/export/selection_verses.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../../text/layout/fixed_metrics_render.h"
#include "documents/export/single_verse.h"
#include "foundation/typed_arrays.h"
#include "platform/services/alerts.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"
#include "text/user/text_group.h"

namespace {

// Elements of fixed texts; a number listed as UTF-8 holds UTF-8 text, and an
// element's "^" marks a superscript note character.
class TFixedElements : public TMultiFillText {
 public:
  TFixedElements(const TRowSetup& setup, const std::map<int32_t, std::string>& texts, const TBooleanArray* utf8)
      : TMultiFillText(setup), fTexts(texts), fUTF8(utf8) {}
  void BuildVerse(int32_t element, TSingleVerse& fragment, bool& stop, bool& error, int32_t, bool,
                  int32_t) override {
    const std::string& s = fTexts.at(element);
    if (ElementIsUTF8(element)) fragment.fHasUTF8Chars = true;
    const int32_t at = fragment.fNumChars;
    fragment.AppendString(s);
    fragment.ApplyStyle(0, static_cast<int32_t>(s.size()), "Arial", 12, 0, false, false, RGBColor{}, 0, 0,
                        false, false, false);
    const size_t note = s.find('^');
    if (note != std::string::npos) {
      TStyleInfoRec r;
      r.stFontName = "Arial";
      r.stSuperScript = 1;
      fragment.ApplyRunStyle(at + static_cast<int32_t>(note), at + static_cast<int32_t>(note) + 1, r);
    }
  }
  const TBooleanArray* GetElemValue() override { return fUTF8; }
  bool ElementIsUTF8(int32_t element) const {
    return fUTF8 != nullptr && element >= 1 && element <= fUTF8->Count() && fUTF8->Get(element);
  }
  std::map<int32_t, std::string> fTexts;
  const TBooleanArray* fUTF8;
};

class TFixedGroup : public TUserTextGrp {
 public:
  void CreateTextElement(TMultiText*& row) override {
    TRowSetup setup;
    setup.render = &fRender;
    setup.bounds = BWRect{0, 400, 0, 100};
    setup.fontName = "Test";
    setup.fontSize = 10;
    row = new TFixedElements(setup, fTexts, fUTF8.Count() > 0 ? &fUTF8 : nullptr);
  }
  void Select(int32_t first, int32_t from, int32_t last, int32_t to) {
    fSelStartVerse = first;
    fSelStartOffset = from;
    fSelEndVerse = last;
    fSelEndOffset = to;
  }
  textlay::FixedMetricsScope fMetrics;
  textlay::TFixedMetricsRender fRender;
  std::map<int32_t, std::string> fTexts;
  TBooleanArray fUTF8;
};

TEST(SelectionVerses, SelectionCutsTheFirstAndLastElements) {
  TFixedGroup group;
  group.fTexts = {{2, "E2-text "}, {3, "E3-text"}};
  group.Select(2, 2, 3, 3);
  std::unique_ptr<TSingleVerse> fragment;
  bool stop = true;
  BuildVerseFromSelection(&group, fragment, stop, 0);
  ASSERT_TRUE(fragment);
  EXPECT_EQ(fragment->Text(), "-text E3-");
  EXPECT_EQ(fragment->RunCount(), 1);
  EXPECT_FALSE(stop);

  group.Select(2, 1, 2, 4);  // one element: both ends cut
  fragment.reset();
  BuildVerseFromSelection(&group, fragment, stop, 0);
  EXPECT_EQ(fragment->Text(), "2-t");
}

TEST(SelectionVerses, MixedEncodingsBecomeOneUTF8Fragment) {
  TFixedGroup group;
  group.fTexts = {{1, "caf\x8E "}, {2, "\xE4\xB8\xAD"}};
  group.fUTF8.Add(false);
  group.fUTF8.Add(true);
  group.Select(1, 0, 2, kElementEndOffset);
  std::unique_ptr<TSingleVerse> fragment;
  bool stop = false;
  BuildVerseFromSelection(&group, fragment, stop, 0);
  EXPECT_TRUE(fragment->fHasUTF8Chars);
  EXPECT_EQ(fragment->Text(), "caf\xC3\xA9 \xE4\xB8\xAD");
}

TEST(SelectionVerses, SearchTextLimitsAndNotes) {
  TMapStrResource lists;
  gLocalizableStrResource = &lists;
  TRecordingAlertSink sink;
  SetAlertSink(&sink);
  TFixedGroup group;
  group.fTexts = {{1, std::string(300, 'a')}, {2, "word^ more"}};
  std::string text;
  struct Case {
    int32_t first, from, last, to;
    bool quiet, ok;
    size_t alerts;
  };
  const Case cases[] = {{1, 0, 2, 3, false, false, 1},   // two elements
                        {1, 0, 2, 3, true, false, 0},    // quietly
                        {1, 0, 1, 200, false, false, 1}, // 200 characters
                        {1, 1, 1, 200, false, true, 0}}; // 199
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to * 10 + c.quiet);
    sink.fShown.clear();
    group.Select(c.first, c.from, c.last, c.to);
    EXPECT_EQ(GetSelectionSearchText(&group, c.quiet, text), c.ok);
    EXPECT_EQ(sink.fShown.size(), c.alerts);
  }
  EXPECT_EQ(text.size(), 199u);
  group.Select(2, 0, 2, 10);
  EXPECT_TRUE(GetSelectionSearchText(&group, false, text));
  EXPECT_EQ(text, "word more");
  // A caret takes the word around it.
  group.Select(2, 7, 2, 7);
  EXPECT_TRUE(GetSelectionSearchText(&group, false, text));
  EXPECT_EQ(text, "more");

  // In UTF-8 text a caret on a CJK character takes that one character;
  // elsewhere it still takes the word.
  group.fTexts[3] = "ab \xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97 cd";
  group.fUTF8.Add(false);
  group.fUTF8.Add(false);
  group.fUTF8.Add(true);
  struct Caret {
    int32_t at;
    const char* want;
  };
  const Caret carets[] = {{6, "\xE6\x96\x87"}, {7, "\xE6\x96\x87"}, {3, "\xE4\xB8\xAD"}, {13, "cd"}};
  for (const Caret& c : carets) {
    SCOPED_TRACE(c.at);
    group.Select(3, c.at, 3, c.at);
    EXPECT_TRUE(GetSelectionSearchText(&group, false, text));
    EXPECT_EQ(text, c.want);
  }
  SetAlertSink(nullptr);
  gLocalizableStrResource = nullptr;
}

}  // namespace
