#include "modules/usertools/scripture_markup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "modules/text/references/reference_fixture.h"
#include "modules/utilities/import_references.h"

namespace {

TEST(ScriptureMarkup, ShortEnglishWordsAreReferencesOnlyInVerseForm) {
  struct Case {
    const char* text;
    bool notReference;
  };
  const Case cases[] = {
      {"is 5", true},      {"is 5:3", false},   {"Is 5", false},  // capitalised: tried like any other word
      {"a 12", true},      {"a 1:2", false},    {"man 3", true},  {"let 3:x", true},
      {"gas 2:4", false},  {"John 3:16", false}, {"to", false},   // no blank
      {" is 5", false},    {"hi there: 4", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsNonReferenceWord(c.text), c.notReference);
  }
}

TEST(ScriptureMarkup, TheSearchedStretchLiesBetweenTags) {
  const std::string html = "<p>See John 3:16</p><a href=\"x\">Gen 1:1</a><b>";
  const auto end = static_cast<int32_t>(html.size());
  struct Case {
    int32_t pos;
    bool skipLinks;
    int32_t wantPos, wantStart;
  };
  const int32_t linkText = static_cast<int32_t>(html.find("Gen"));
  const int32_t linkOpen = static_cast<int32_t>(html.find("<a"));
  const int32_t paraEnd = static_cast<int32_t>(html.find("</p>"));
  const Case cases[] = {
      // Right after the link: skipping links steps over the whole element.
      {end - 3, true, paraEnd, 2},
      // In web mode the link's own text is searched.
      {linkText + 7, false, linkText + 7, linkText - 1},
      {linkOpen, false, paraEnd, 2},
  };
  (void)linkOpen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    int32_t pos = c.pos, start = -1;
    FindHTMLTagBoundary(html, end, pos, c.skipLinks, false, start);
    EXPECT_EQ(pos, c.wantPos);
    EXPECT_EQ(start, c.wantStart);
  }
}

TEST(ScriptureMarkup, ReferencesAreWrappedAndTheEndGrows) {
  ScriptureInfoRec info;
  info.ranges.AddRange(-32700, -32698);
  info.ranges.AddRange(-30000, -29990);
  std::string buffer = "See Gen 1:1-3 here";
  auto end = static_cast<int32_t>(buffer.size());
  int32_t start = 4;
  WrapReferenceInHTML(nullptr, buffer, end, false, info, 1, "Gen 1:1-3", start);
  EXPECT_EQ(buffer, "See <$>Gen 1:1-3</$> here");
  EXPECT_EQ(end, static_cast<int32_t>(buffer.size()));

  // Web spans carry the module number and the last range's verses.
  SetLegacyBrowserMarkup(false);
  EXPECT_EQ(ReferenceOpening(true, 2, info),
            "<span onmouseover=\"hovRef(2,-30000,-29990)\" onclick=\"clkRef()\" onmouseout=\"clearRef()\" "
            "style=\"color:red; cursor:pointer;\">");
  SetLegacyBrowserMarkup(true);
  EXPECT_NE(ReferenceOpening(true, 3, info).find("id=\"Quorva,3,-30000,-29990\""), std::string::npos);
  SetLegacyBrowserMarkup(false);
}

TEST(ScriptureMarkup, NothingIsMarkedWithoutModulesOrText) {
  std::string buffer = "Gen 1:1";
  int32_t end = 0;
  bool found = true;
  MarkScriptureRefsInHTML(nullptr, nullptr, nullptr, found, false, end, buffer);
  EXPECT_FALSE(found);
  EXPECT_EQ(buffer, "Gen 1:1");
}

}  // namespace

namespace {

class ScriptureMarkupText : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fText.fLoadedOK);
    InstallReferenceFinders();
  }
  void TearDown() override {
    SetReferenceCandidateProc(nullptr);
    SetContinuationProc(nullptr);
  }
  TReferenceTestText fText;
};

TEST_F(ScriptureMarkupText, EveryReferenceAndItsContinuationsAreMarkedForTheImport) {
  std::string buffer = "See Gen 1:2; 2:1 and Exod 1:3, also <a href=\"x\">Gen 1:1</a>.";
  auto end = static_cast<int32_t>(buffer.size());
  bool found = false;
  MarkScriptureRefsInHTML(&fText, nullptr, nullptr, found, false, end, buffer);
  EXPECT_TRUE(found);
  // A reference inside a link element stays as it is.
  EXPECT_EQ(buffer, "See <$>Gen 1:2</$>; <$>2:1</$> and <$>Exod 1:3</$>, also <a href=\"x\">Gen 1:1</a>.");
  EXPECT_EQ(end, static_cast<int32_t>(buffer.size()));
}

TEST_F(ScriptureMarkupText, WebPagesGetASpanPerReferenceWithItsVerses) {
  SetLegacyBrowserMarkup(true);
  std::string buffer = "<p>Read Exod 1:3 today</p>";
  auto end = static_cast<int32_t>(buffer.size());
  bool found = false;
  MarkScriptureRefsInHTML(nullptr, &fText, nullptr, found, true, end, buffer);
  SetLegacyBrowserMarkup(false);
  ASSERT_TRUE(found);
  // The second module parsed it, and the span names its verse.
  const std::string verse = std::to_string(fText.V(2, 1, 3));
  EXPECT_NE(buffer.find("id=\"Quorva,2," + verse + "," + verse + "\""), std::string::npos) << buffer;
  EXPECT_NE(buffer.find(">Exod 1:3</span> today"), std::string::npos) << buffer;
}

}  // namespace
