#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/commands/citation_copy.h"
#include "documents/export/single_verse.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "windows/tools/bibliography.h"
#include "windows/tools/tool_citation_copy.h"

namespace {

class ToolCitationCopyTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    TToolFileSpec spec;
    spec.fields = {{"Titles", 1, {"x"}, {}, {}}};
    spec.titles = {"One", "Two"};
    spec.articleTitle = {1, 2};
    spec.articleStart = {1, 2};
    spec.entryWordTotals = {1, 2};
    const std::string path = fTemp.Path() + "Lexi.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
    fTool->fLongName = "The Lexicon";
    // "Ann Smith, The Lexicon, Pub." with the title at 11..21.
    fBibliography.SetTexts(fTool->GetModuleName() + "\tBOOK\t<author>Smith, Ann\t<title>The Lexicon\t<publisher>Pub",
                           "House\t\tF\t<author>\t, \t<i><title>\t, \t<publisher>\t.");
    fPassage.module = fTool.get();
    fPassage.range = {7, 2, 8, 5};
    fPassage.fontName = "Body";
    fPassage.fontSize = 14;
  }

  // The selected words as the pane gives them: plain text, then a raised note.
  static void SelectedText(TSingleVerse& text) {
    text.AppendStyledString("the first letter", "Pane", false, false, 0, 12);
    text.AppendString("1");
    text.ApplyStyle(0, 1, "Pane", 9, 0, false, false, RGBColor{}, 3, 0, false, false, false);
  }

  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
  TBibliography fBibliography{false};
  TToolPassage fPassage;
};

TEST_F(ToolCitationCopyTest, TextThenCitationLinkedToThePassage) {
  TSingleVerse text;
  SelectedText(text);
  TSingleVerse citation;
  TToolCitationCopy how;
  how.withLocationLink = true;
  BuildToolCitationCopy(&fBibliography, fPassage, how, &text, citation);
  ASSERT_EQ(citation.Text(), "Ann Smith, The Lexicon, Pub.");
  // The text takes the pane's font and size; the citation one font and size.
  for (int32_t n = 1; n <= text.RunCount(); ++n) {
    EXPECT_EQ(text.Run(n)->stFontName, "Body");
    EXPECT_EQ(text.Run(n)->stSize, 14);
  }
  for (int32_t n = 2; n <= citation.RunCount(); ++n) {
    EXPECT_EQ(citation.Run(n)->stFontName, citation.Run(1)->stFontName);
    EXPECT_EQ(citation.Run(n)->stSize, citation.Run(1)->stSize);
  }
  // The title carries the link to the passage's first paragraph.
  ASSERT_EQ(citation.LinkCount(), 1);
  EXPECT_EQ(citation.fLinkRanges[0], (TLinkRange{11, 21}));
  const std::string& target = citation.fLinkTargets[0];
  EXPECT_NE(target.find(fTool->GetModuleName()), std::string::npos) << target;
  EXPECT_EQ(target.substr(target.rfind('#')), "#7") << target;

  // A word in a script's own font keeps it; the pane's text font gives way.
  TSingleVerse mixed;
  mixed.AppendStyledString("word ", "Pane", false, false, 0, 12);
  mixed.AppendStyledString("logos", "Corvessa", false, false, 0, 13);
  fPassage.textFont = "Pane";
  TSingleVerse ignored;
  BuildToolCitationCopy(&fBibliography, fPassage, how, &mixed, ignored);
  ASSERT_EQ(mixed.RunCount(), 2);
  EXPECT_EQ(mixed.Run(1)->stFontName, "Body");
  EXPECT_EQ(mixed.Run(1)->stSize, 14);
  EXPECT_EQ(mixed.Run(2)->stFontName, "Corvessa");
  EXPECT_EQ(mixed.Run(2)->stSize, 13);

  // Appended, the citation follows the text after two returns; the note stays.
  TSingleVerse into;
  into.AppendVerseWithBreaks(text, 0);
  AddToolCitation(into, citation, 2);
  EXPECT_EQ(into.Text(), "the first letter1\r\rAnn Smith, The Lexicon, Pub.");
  EXPECT_TRUE(into.fFootnoteStarts.empty());
  ASSERT_EQ(into.LinkCount(), 1);
  EXPECT_EQ(into.fLinkRanges[0], (TLinkRange{30, 40}));
}

TEST_F(ToolCitationCopyTest, CitationSettings) {
  struct Case {
    const char* name;
    bool citationOnly;
    bool hideSuperscripts;
    bool withLink;
    int32_t linkShift;
    std::string wantText;
    int32_t wantLinks;
    TLinkRange wantRange;
  };
  const Case cases[] = {
      {"no link when the setting is off", false, false, false, 0, "the first letter1", 0, {}},
      {"superscripts hidden", false, true, true, 0, "the first letter", 1, {11, 21}},
      {"citation only leaves the text alone", true, true, true, 0, "the first letter1", 1, {11, 21}},
      {"a bibliography prefix moves the link", false, false, true, 4, "the first letter1", 1, {15, 25}},
      // The link never reaches past the citation's end, nor starts beyond it.
      {"a long prefix cuts the link at the end", false, false, true, 10, "the first letter1", 1, {21, 27}},
      {"a longer prefix leaves no link", false, false, true, 30, "the first letter1", 1, {31, 27}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSingleVerse text;
    SelectedText(text);
    TSingleVerse citation;
    TToolCitationCopy how;
    how.citationOnly = c.citationOnly;
    how.hideSuperscripts = c.hideSuperscripts;
    how.withLocationLink = c.withLink;
    how.linkShift = c.linkShift;
    BuildToolCitationCopy(&fBibliography, fPassage, how, &text, citation);
    EXPECT_EQ(text.Text(), c.wantText);
    EXPECT_EQ(citation.Text(), "Ann Smith, The Lexicon, Pub.");
    if (c.wantRange.first > c.wantRange.last) {
      // A link that would start past the text is left out.
      EXPECT_EQ(citation.LinkCount(), 0);
      continue;
    }
    ASSERT_EQ(citation.LinkCount(), c.wantLinks);
    if (c.wantLinks > 0) {
      EXPECT_EQ(citation.fLinkRanges[0], c.wantRange);
      EXPECT_LT(citation.fLinkRanges[0].last, citation.fNumChars);
    }
  }
}

TEST_F(ToolCitationCopyTest, FootnoteOfThePaperOrAppended) {
  TSingleVerse citation;
  TToolCitationCopy how;
  BuildToolCitationCopy(&fBibliography, fPassage, how, nullptr, citation);
  TSingleVerse paper;
  paper.AppendString("My notes.");
  AddToolCitation(paper, citation, 0);
  // A footnote joins the paper's text without a break and is marked as one.
  EXPECT_EQ(paper.Text(), "My notes.Ann Smith, The Lexicon, Pub.");
  ASSERT_EQ(paper.fFootnoteStarts.size(), 1u);
  EXPECT_EQ(paper.fFootnoteStarts[0], 9);
  EXPECT_EQ(paper.fFootnoteEnds[0], paper.fNumChars);
  // An empty citation adds nothing, not even a break.
  TSingleVerse empty;
  TSingleVerse target;
  target.AppendString("text");
  AddToolCitation(target, empty, 2);
  AddToolCitation(target, empty, 0);
  EXPECT_EQ(target.Text(), "text");
  EXPECT_TRUE(target.fFootnoteStarts.empty());
}

TEST_F(ToolCitationCopyTest, WithoutAnEntryTheSimpleStyleGivesTheName) {
  fBibliography.SetTexts("", "Simple\t\tB\t<title>");
  TSingleVerse citation;
  TToolCitationCopy how;
  how.withLocationLink = true;
  BuildToolCitationCopy(&fBibliography, fPassage, how, nullptr, citation);
  EXPECT_EQ(citation.Text(), "The Lexicon");
  ASSERT_EQ(citation.LinkCount(), 1);
  EXPECT_EQ(citation.fLinkRanges[0], (TLinkRange{0, 10}));
  // Another style without an entry cites nothing, and no link is made.
  fBibliography.SetTexts("", "House\t\tB\t<title>");
  TSingleVerse none;
  BuildToolCitationCopy(&fBibliography, fPassage, how, nullptr, none);
  EXPECT_EQ(none.fNumChars, 0);
  EXPECT_EQ(none.LinkCount(), 0);
}

TEST_F(ToolCitationCopyTest, LocationLinksNumberParagraphsBeyondSixteenBits) {
  const std::string link = ToolLocationLink(fTool.get(), 40000);
  EXPECT_EQ(link.substr(link.rfind('#')), "#40000") << link;
  EXPECT_EQ(ToolLocationLink(nullptr, 3), "");
}

}  // namespace
