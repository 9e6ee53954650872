// A selected line of a statistics report becomes the entry that finds its
// words, with the lines above it it belongs to; a line of another script is
// refused, an English part-of-speech name in a Greek report is taken.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../panes/core/pane_test_support.h"
#include "foundation/text_convert.h"
#include "modules/text/proto_version.h"
#include "search/analytics/long_text.h"
#include "search/analytics/selection_search.h"
#include "text/layout/text_object.h"
#include "report_test_doc.h"

using namespace panetest;

namespace {

class TGreekText : public TProtoVersion {
 public:
  TGreekText() : TProtoVersion(nullptr) {
    fLang = 2;
    fTagged = true;
    SetModuleName("GNT");
  }
};

class StatisticsLineSearchTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fLists.fTexts[{10800, 22}] = "TAG";
    fLists.fTexts[{10800, 17}] = "KEY";
    fLists.fTexts[{5000, 1}] = "noun";
    fLists.fTexts[{7003, 38}] = "not in the language of %@";
    fLists.fTexts[{7003, 46}] = "mixed scripts";
  }
  // The report's paragraph p shown in row 1 with [from, to) of its text
  // selected; the text is Greek when the font says so.
  std::string EntryFor(const std::vector<std::string>& report, int32_t paragraph, const std::string& selected,
                       const char* font, bool& ok) {
    TTestReportDoc doc(kStatSubKind, nullptr);
    doc.fLines = report;
    doc.BuildReport(false);
    doc.fSearchVersion = &fGreek;
    TLongText& text = *doc.GetLongTextObject();
    bool failed = true;
    text.MakeTextElements(1, paragraph, failed, false, false);
    EXPECT_FALSE(failed);
    TText* element = text.Row(1) != nullptr ? text.Row(1)->Text(1) : nullptr;
    if (element == nullptr) return "<no row>";
    const std::string all = element->GetText();
    const size_t at = all.find(selected);
    EXPECT_NE(at, std::string::npos) << all;
    TStyleElem style;
    style.stFontName = font;
    style.stSize = 12;
    element->SetStyleForRange(0, element->fLength, style);
    element->SetSelection(static_cast<int32_t>(at), static_cast<int32_t>(at + selected.size()));
    text.fCurrentRow = 1;
    text.fCurrentColumn = 1;
    text.fSelStartVerse = paragraph;
    text.fSelStartOffset = static_cast<int32_t>(at);
    TStatisticsLineFacts facts;
    facts.levelTypes = [](int16_t) { return std::vector<int32_t>{1, 2, 4}; };
    int16_t language = 0;
    bool same = true;
    TProtoVersion* module = nullptr;
    std::string entry;
    ok = SearchEntryFromStatisticsLine(&doc, facts, nullptr, language, same, module, entry);
    EXPECT_EQ(language, 2);
    EXPECT_TRUE(same);
    return entry;
  }
  TGreekText fGreek;
};

TEST_F(StatisticsLineSearchTest, LinesOfAGreekReport) {
  // Each paragraph one line, as a report flushes them.
  const std::vector<std::string> report = {"Word 1", "\t\tlogos\t5", "\t\t\t\t\tlogou\t2",
                                           "\t\t\t\t\t\t\t\tnoun gen sg\t2", "\t\t\t\t\tlogon\t3"};
  struct Case {
    int32_t paragraph;
    const char* selected;
    const char* font;
    bool ok;
    const char* entry;
    size_t alerts;
  };
  const Case cases[] = {
      {3, "logou", "Corvessa", true, "logos@\"=logou\"", 0},
      {5, "logon", "Corvessa", true, "logos@\"=logon\"", 0},
      {2, "logos", "Corvessa", true, "logos", 0},
      // An English part-of-speech name in a Greek report is taken as it is.
      {4, "noun", "Plain", true, "logos@\"=logou\"@[noun]", 0},
      // Latin letters that name no tag part are not of the text's language.
      {2, "logos", "Plain", false, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.paragraph << " " << c.selected << " " << c.font);
    fAlerts.fShown.clear();
    bool ok = false;
    EXPECT_EQ(EntryFor(report, c.paragraph, c.selected, c.font, ok), c.entry);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(fAlerts.fShown.size(), c.alerts);
  }
}

}  // namespace
