// Verse elements: what a build puts into the element text, where its labels
// stand, which pieces it records and the value of each line; paragraphs,
// missing verses, the fallback of long run-on paragraphs, headings, titles
// and hits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "platform/data/dictionary.h"
#include "settings/lists/interlinear_sets.h"
#include "modules/text/text_records.h"
#include "modules/text/words/phrasing.h"
#include "pane_text_fixture.h"

using namespace panetexttest;

namespace {

// Every element of the list from unit 1 on, as the pane text makes them one
// after another ("|" before each element).
struct TBuiltRows {
  std::string chars, labels, pieces, lines;
};

class VerseElemTest : public PaneTextTest {
 protected:
  TBuiltRows BuildRows() {
    TBuiltRows out;
    int32_t unit = 1;
    while (unit <= fList->GetCount()) {
      bool error = false;
      auto elem = Build(unit, true, error);
      EXPECT_FALSE(error);
      if (error || elem->fVerseCount < 1) break;
      out.chars += "|" + Chars(*elem);
      for (const TLabelPosition& l : elem->fLabels)
        out.labels += std::to_string(l.position) + "+" + std::to_string(l.length) + " ";
      out.labels += "| ";
      out.pieces += "|" + Pieces(*elem);
      for (int32_t v : elem->fLineValues) out.lines += std::to_string(v);
      out.lines += "|";
      unit = elem->fFirstVerse + elem->fVerseCount;
    }
    return out;
  }
  // A heading over Gen 2:1 (level 3), book titles, and headings shown.
  void ShowHeadingsAndTitles() {
    fDoc->fSearchType = 1;
    fPane->GetDisplayRec()->showsectionheadings = true;
    fPane->GetDisplayRec()->showbookdividers = true;
    fText->fPericopeList = std::make_unique<TProtoPericopeList>(fText.get());
    TPericopeFormat format;
    format.entryValue = 3;
    fText->fPericopeList->AddPericope("Rest (of God)", Verse(4), format, Verse(4));
  }
};

}  // namespace

// Gen 1:2 to Exod 1:1 in every verse display mode and every reference mode:
// Gen 1:3 opens a paragraph by its mark, Gen 2:1 by its chapter, and Exod 1:1,
// the last verse, by its book: it is never folded into the paragraph before
// it. A heading stands before Gen 2:1 and the book's title before Exod 1:1.
// Pieces are "start+length:kind" per unit (1 label, 2 heading, 3 title); line
// values 3 are the heading's lines, 1 the title's.
TEST_F(VerseElemTest, DisplayModesTimesReferenceModes) {
  ListVerses(2, 6);
  ShowHeadingsAndTitles();
  struct Case {
    int16_t verseMode, refMode;
    const char* chars;
    const char* labels;
    const char* pieces;
    const char* lines;
  };
  const Case cases[] = {
      {0, 1, "|Genesis 1:2 Earth was void.\r|Genesis 1:3 \xCALight came.\r|RestGenesis 2:1 Heavens done.\r2 God rested.\r|EXODUSExodus 1 These are names.\r", "0+11 | 0+11 | 4+11 30+1 | 6+8 | ", "|0+12:1|0+12:1|0+4:2,4+12:1/0+2:1|0+6:3,6+9:1", "||||"},
      {0, 2, "|Genesis 1:2 Earth was void.\r|Genesis 1:3 \xCALight came.\r|RestGenesis 2:1 Heavens done.\r2 God rested.\r|EXODUSExodus 1 These are names.\r", "0+11 | 0+11 | 4+11 30+1 | 6+8 | ", "|0+12:1|0+12:1|0+4:2,4+12:1/0+2:1|0+6:3,6+9:1", "||||"},
      {0, 3, "|Earth was void. Genesis 1:2\r|\xCALight came. Genesis 1:3\r|RestHeavens done. Genesis 2:1\rGod rested. 2\r|EXODUSThese are names. Exodus 1\r", "16+11 | 13+11 | 18+11 42+1 | 23+8 | ", "|15+12:1|12+12:1|0+4:2,17+12:1/11+2:1|0+6:3,22+9:1", "||||"},
      {0, 5, "|Earth was void.\r|\xCALight came.\r|RestHeavens done.\rGod rested.\r|EXODUSThese are names.\r", "| | | | ", "|||0+4:2/|0+6:3", "||||"},
      {0, 6, "|2 Earth was void.\r|3 \xCALight came.\r|Rest2:1 Heavens done.\r2 God rested.\r|EXODUSExodus 1 These are names.\r", "0+1 | 0+1 | 4+3 22+1 | 6+8 | ", "|0+2:1|0+2:1|0+4:2,4+4:1/0+2:1|0+6:3,6+9:1", "||||"},
      {1, 1, "|Genesis 1:2 Earth was void.\r|Genesis 1:3 \xCALight came.\r|\rRest\r\rGenesis 2:1 Heavens done. 2 God rested.\r|\rEXODUS\r\rExodus 1 These are names.\r", "0+11 | 0+11 | 7+11 33+1 | 9+8 | ", "|0+12:1|0+12:1|0+7:2,7+12:1/0+2:1|0+9:3,9+9:1", "||3330|1110|"},
      {1, 2, "|Genesis 1:2 Earth was void.\r|Genesis 1:3 \xCALight came.\r|\rRest\r\rGenesis 2:1 Heavens done. 2 God rested.\r|\rEXODUS\r\rExodus 1 These are names.\r", "0+11 | 0+11 | 7+11 33+1 | 9+8 | ", "|0+12:1|0+12:1|0+7:2,7+12:1/0+2:1|0+9:3,9+9:1", "||3330|1110|"},
      {1, 3, "|Earth was void. Genesis 1:2\r|\xCALight came. Genesis 1:3\r|\rRest\r\rHeavens done. Genesis 2:1 God rested. 2\r|\rEXODUS\r\rThese are names. Exodus 1\r", "16+11 | 13+11 | 21+11 45+1 | 26+8 | ", "|15+12:1|12+12:1|0+7:2,20+12:1/11+2:1|0+9:3,25+9:1", "||3330|1110|"},
      {1, 5, "|Earth was void.\r|\xCALight came.\r|\rRest\r\rHeavens done. God rested.\r|\rEXODUS\r\rThese are names.\r", "| | | | ", "|||0+7:2/|0+9:3", "||3330|1110|"},
      {1, 6, "|2 Earth was void.\r|3 \xCALight came.\r|\rRest\r\r2:1 Heavens done. 2 God rested.\r|\rEXODUS\r\rExodus 1 These are names.\r", "0+1 | 0+1 | 7+3 25+1 | 9+8 | ", "|0+2:1|0+2:1|0+7:2,7+4:1/0+2:1|0+9:3,9+9:1", "||3330|1110|"},
      {2, 1, "|Genesis 1:2 Earth was void.\r\r|Genesis 1:3 \xCALight came.\r\r|Rest\r\rGenesis 2:1 Heavens done. 2 God rested.\r\r|\rEXODUS\r\rExodus 1 These are names.\r\r", "0+11 | 0+11 | 6+11 32+1 | 9+8 | ", "|0+12:1|0+12:1|0+6:2,6+12:1/0+2:1|0+9:3,9+9:1", "||330|1110|"},
      {2, 2, "|Genesis 1:2 Earth was void.\r\r|Genesis 1:3 \xCALight came.\r\r|Rest\r\rGenesis 2:1 Heavens done. 2 God rested.\r\r|\rEXODUS\r\rExodus 1 These are names.\r\r", "0+11 | 0+11 | 6+11 32+1 | 9+8 | ", "|0+12:1|0+12:1|0+6:2,6+12:1/0+2:1|0+9:3,9+9:1", "||330|1110|"},
      {2, 3, "|Earth was void. Genesis 1:2\r\r|\xCALight came. Genesis 1:3\r\r|Rest\r\rHeavens done. Genesis 2:1 God rested. 2\r\r|\rEXODUS\r\rThese are names. Exodus 1\r\r", "16+11 | 13+11 | 20+11 44+1 | 26+8 | ", "|15+12:1|12+12:1|0+6:2,19+12:1/11+2:1|0+9:3,25+9:1", "||330|1110|"},
      {2, 5, "|Earth was void.\r\r|\xCALight came.\r\r|Rest\r\rHeavens done. God rested.\r\r|\rEXODUS\r\rThese are names.\r\r", "| | | | ", "|||0+6:2/|0+9:3", "||330|1110|"},
      {2, 6, "|2 Earth was void.\r\r|3 \xCALight came.\r\r|Rest\r\r2:1 Heavens done. 2 God rested.\r\r|\rEXODUS\r\rExodus 1 These are names.\r\r", "0+1 | 0+1 | 6+3 24+1 | 9+8 | ", "|0+2:1|0+2:1|0+6:2,6+4:1/0+2:1|0+9:3,9+9:1", "||330|1110|"},
      {3, 1, "|Genesis 1:2\rEarth was void.\r|Genesis 1:3\r\xA6Light came.\r|\rRest\r\rGenesis 2:1\rHeavens done.\r|Genesis 2:2\rGod rested.\r|\rEXODUS\r\rExodus 1\rThese are names.\r", "0+11 | 0+11 | 7+11 | 0+11 | 9+8 | ", "|0+12:1|0+12:1|0+7:2,7+12:1|0+12:1|0+9:3,9+9:1", "||3330||1110|"},
      {3, 2, "|Genesis 1:2 Earth was void.\r|Genesis 1:3 \xA6Light came.\r|\rRest\r\rGenesis 2:1 Heavens done.\r|Genesis 2:2 God rested.\r|\rEXODUS\r\rExodus 1 These are names.\r", "0+11 | 0+11 | 7+11 | 0+11 | 9+8 | ", "|0+12:1|0+12:1|0+7:2,7+12:1|0+12:1|0+9:3,9+9:1", "||3330||1110|"},
      {3, 3, "|Earth was void. Genesis 1:2\r|\xA6Light came. Genesis 1:3\r|\rRest\r\rHeavens done. Genesis 2:1\r|God rested. Genesis 2:2\r|\rEXODUS\r\rThese are names. Exodus 1\r", "16+11 | 13+11 | 21+11 | 12+11 | 26+8 | ", "|15+12:1|12+12:1|0+7:2,20+12:1|11+12:1|0+9:3,25+9:1", "||3330||1110|"},
      {3, 5, "|Earth was void.\r|\xA6Light came.\r|\rRest\r\rHeavens done.\r|God rested.\r|\rEXODUS\r\rThese are names.\r", "| | | | | ", "|||0+7:2||0+9:3", "||3330||1110|"},
      {3, 6, "|2 Earth was void.\r|3 \xA6Light came.\r|\rRest\r\r2:1 Heavens done.\r|2 God rested.\r|\rEXODUS\r\rExodus 1 These are names.\r", "0+1 | 0+1 | 7+3 | 0+1 | 9+8 | ", "|0+2:1|0+2:1|0+7:2,7+4:1|0+2:1|0+9:3,9+9:1", "||3330||1110|"},
      {4, 1, "|Genesis 1:2\rEarth was void.\r\r|Genesis 1:3\r\xA6Light came.\r\r|Rest\r\rGenesis 2:1\rHeavens done.\r\r|Genesis 2:2\rGod rested.\r\r|\rEXODUS\r\rExodus 1\rThese are names.\r\r", "0+11 | 0+11 | 6+11 | 0+11 | 9+8 | ", "|0+12:1|0+12:1|0+6:2,6+12:1|0+12:1|0+9:3,9+9:1", "||330||1110|"},
      {4, 2, "|Genesis 1:2 Earth was void.\r\r|Genesis 1:3 \xA6Light came.\r\r|Rest\r\rGenesis 2:1 Heavens done.\r\r|Genesis 2:2 God rested.\r\r|\rEXODUS\r\rExodus 1 These are names.\r\r", "0+11 | 0+11 | 6+11 | 0+11 | 9+8 | ", "|0+12:1|0+12:1|0+6:2,6+12:1|0+12:1|0+9:3,9+9:1", "||330||1110|"},
      {4, 3, "|Earth was void. Genesis 1:2\r\r|\xA6Light came. Genesis 1:3\r\r|Rest\r\rHeavens done. Genesis 2:1\r\r|God rested. Genesis 2:2\r\r|\rEXODUS\r\rThese are names. Exodus 1\r\r", "16+11 | 13+11 | 20+11 | 12+11 | 26+8 | ", "|15+12:1|12+12:1|0+6:2,19+12:1|11+12:1|0+9:3,25+9:1", "||330||1110|"},
      {4, 5, "|Earth was void.\r\r|\xA6Light came.\r\r|Rest\r\rHeavens done.\r\r|God rested.\r\r|\rEXODUS\r\rThese are names.\r\r", "| | | | | ", "|||0+6:2||0+9:3", "||330||1110|"},
      {4, 6, "|2 Earth was void.\r\r|3 \xA6Light came.\r\r|Rest\r\r2:1 Heavens done.\r\r|2 God rested.\r\r|\rEXODUS\r\rExodus 1 These are names.\r\r", "0+1 | 0+1 | 6+3 | 0+1 | 9+8 | ", "|0+2:1|0+2:1|0+6:2,6+4:1|0+2:1|0+9:3,9+9:1", "||330||1110|"},
      {5, 1, "|Genesis 1:2\rEarth was void.\r|Genesis 1:3\r\xA6Light came.\r|RestGenesis 2:1\rHeavens done.\r|Genesis 2:2\rGod rested.\r|EXODUSExodus 1\rThese are names.\r", "0+11 | 0+11 | 4+11 | 0+11 | 6+8 | ", "|0+12:1|0+12:1|0+4:2,4+12:1|0+12:1|0+6:3,6+9:1", "|||||"},
      {5, 2, "|Genesis 1:2 Earth was void.\r|Genesis 1:3 \xA6Light came.\r|RestGenesis 2:1 Heavens done.\r|Genesis 2:2 God rested.\r|EXODUSExodus 1 These are names.\r", "0+11 | 0+11 | 4+11 | 0+11 | 6+8 | ", "|0+12:1|0+12:1|0+4:2,4+12:1|0+12:1|0+6:3,6+9:1", "|||||"},
      {5, 3, "|Earth was void. Genesis 1:2\r|\xA6Light came. Genesis 1:3\r|RestHeavens done. Genesis 2:1\r|God rested. Genesis 2:2\r|EXODUSThese are names. Exodus 1\r", "16+11 | 13+11 | 18+11 | 12+11 | 23+8 | ", "|15+12:1|12+12:1|0+4:2,17+12:1|11+12:1|0+6:3,22+9:1", "|||||"},
      {5, 5, "|Earth was void.\r|\xA6Light came.\r|RestHeavens done.\r|God rested.\r|EXODUSThese are names.\r", "| | | | | ", "|||0+4:2||0+6:3", "|||||"},
      {5, 6, "|2 Earth was void.\r|3 \xA6Light came.\r|Rest2:1 Heavens done.\r|2 God rested.\r|EXODUSExodus 1 These are names.\r", "0+1 | 0+1 | 4+3 | 0+1 | 6+8 | ", "|0+2:1|0+2:1|0+4:2,4+4:1|0+2:1|0+6:3,6+9:1", "|||||"},
      {6, 1, "|Genesis 1:2\r\r|Genesis 1:3\r\r|RestGenesis 2:1\r\r|Genesis 2:2\r\r|EXODUSExodus 1\r\r", "0+11 | 0+11 | 4+11 | 0+11 | 6+8 | ", "|0+12:1|0+12:1|0+4:2,4+12:1|0+12:1|0+6:3,6+9:1", "|||||"},
      {6, 2, "|Genesis 1:2 \r|Genesis 1:3 \r|RestGenesis 2:1 \r|Genesis 2:2 \r|EXODUSExodus 1 \r", "0+11 | 0+11 | 4+11 | 0+11 | 6+8 | ", "|0+12:1|0+12:1|0+4:2,4+12:1|0+12:1|0+6:3,6+9:1", "|||||"},
      {6, 3, "| Genesis 1:2\r| Genesis 1:3\r|Rest Genesis 2:1\r| Genesis 2:2\r|EXODUS Exodus 1\r", "1+11 | 1+11 | 5+11 | 1+11 | 7+8 | ", "|0+12:1|0+12:1|0+4:2,4+12:1|0+12:1|0+6:3,6+9:1", "|||||"},
      {6, 5, "|\r|\r|Rest\r|\r|EXODUS\r", "| | | | | ", "|||0+4:2||0+6:3", "|||||"},
      {6, 6, "|2 \r|3 \r|Rest2:1 \r|2 \r|EXODUSExodus 1 \r", "0+1 | 0+1 | 4+3 | 0+1 | 6+8 | ", "|0+2:1|0+2:1|0+4:2,4+4:1|0+2:1|0+6:3,6+9:1", "|||||"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "verse display " << c.verseMode << ", references " << c.refMode);
    fPane->GetDisplayRec()->versedisplay = c.verseMode;
    fPane->GetDisplayRec()->refdisplay = c.refMode;
    const TBuiltRows rows = BuildRows();
    EXPECT_EQ(rows.chars, c.chars);
    EXPECT_EQ(rows.labels, c.labels);
    EXPECT_EQ(rows.pieces, c.pieces);
    EXPECT_EQ(rows.lines, c.lines);
  }
}

TEST_F(VerseElemTest, ParagraphMarkInsideAVerseBreaksTheLineWhereVersesRunOn) {
  ListVerses(7, 9);
  struct Case {
    int16_t verseMode;
    const char* chars;
  };
  const Case cases[] = {
      {1, "|Exodus 2 Reuben came. 3 Joseph died. \rIsrael grew. 4 A new king.\r"},
      {2, "|Exodus 2 Reuben came. 3 Joseph died.\r\rIsrael grew. 4 A new king.\r\r"},
      {3, "|Exodus 2 Reuben came.\r|Exodus 3 Joseph died. \xA6Israel grew.\r|Exodus 4 A new king.\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verseMode);
    fPane->GetDisplayRec()->versedisplay = c.verseMode;
    EXPECT_EQ(BuildRows().chars, c.chars);
  }
}

TEST_F(VerseElemTest, AMissingVerseIsTwoDashesOnALineOfItsOwn) {
  ListVerses(6, 8);
  fPane->fMissing = {Verse(7)};
  fPane->GetDisplayRec()->versedisplay = 3;
  const TBuiltRows rows = BuildRows();
  // (Exodus has one chapter: its labels name the verse alone.)
  EXPECT_EQ(rows.chars, "|Exodus 1 These are names.\r|--\r|Exodus 3 Joseph died. \xA6Israel grew.\r");
  // The missing verse keeps its place in the labels and has no label piece.
  EXPECT_EQ(rows.labels, "0+8 | 0+0 | 0+8 | ");
  EXPECT_EQ(rows.pieces, "|0+9:1||0+9:1");
  TPaneText group;
  group.AttachToPane(fPane, 1);
  int32_t verse = Verse(7);
  EXPECT_FALSE(group.IsVerseAvailable(verse));
  EXPECT_TRUE(group.IsVerseAvailable(Verse(6)));
  EXPECT_FALSE(group.ConvertVerse(verse));
  EXPECT_EQ(verse, 0);
}

TEST_F(VerseElemTest, MoreThanFiftyMissingVersesEndARunOnParagraph) {
  OpenText(MakeLongTextSpec(120, 120, "Text."));
  ListVerses(1, 120);
  for (int32_t v = 10; v <= 80; ++v) fPane->fMissing.insert(Verse(v));
  fPane->GetDisplayRec()->versedisplay = 1;
  bool error = false;
  auto first = Build(1, true, error);
  ASSERT_FALSE(error);
  // Nine verses and fifty missing ones; the fifty-first missing verse opens
  // the next paragraph.
  EXPECT_EQ(first->fVerseCount, 59);
  const std::string chars = Chars(*first);
  size_t dashes = 0;
  for (size_t at = chars.find("--\r"); at != std::string::npos; at = chars.find("--\r", at + 1)) ++dashes;
  EXPECT_EQ(dashes, 50u);
  auto second = Build(60, true, error);
  EXPECT_EQ(second->fFirstVerse, 60);
  EXPECT_EQ(second->fVerseCount, 61);
}

TEST_F(VerseElemTest, ARunOnParagraphPastThirtyThousandCharactersGoesOneVerseALine) {
  OpenText(MakeLongTextSpec(400, 400, std::string(90, 'a') + "."));
  ListVerses(1, 400);
  fPane->GetDisplayRec()->versedisplay = 2;
  TPaneText group;
  group.AttachToPane(fPane, 1);
  bool error = false;
  auto elem = Build(1, true, error, &group);
  ASSERT_FALSE(error);
  EXPECT_EQ(elem->fVerseCount, 1);
  EXPECT_EQ(Chars(*elem), "Genesis 1 " + std::string(90, 'a') + ".\r");
  EXPECT_EQ(elem->fLabels.size(), 1u);
  EXPECT_EQ(Pieces(*elem), "0+10:1");
  // The pane text keeps the fallback for the rows it builds next; the
  // display record the session saves still says run on.
  EXPECT_TRUE(group.VersesOnLines());
  EXPECT_EQ(fPane->GetDisplayRec()->versedisplay, 2);
  auto next = Build(2, true, error, &group);
  EXPECT_EQ(next->fVerseCount, 1);
  EXPECT_EQ(Chars(*next), "Genesis 2 " + std::string(90, 'a') + ".\r");
  // Just under the limit a paragraph stays whole.
  OpenText(MakeLongTextSpec(300, 300, std::string(90, 'a') + "."));
  ListVerses(1, 300);
  fPane->GetDisplayRec()->versedisplay = 2;
  TPaneText fresh;
  fresh.AttachToPane(fPane, 1);
  auto whole = Build(1, true, error, &fresh);
  EXPECT_EQ(whole->fVerseCount, 300);
  EXPECT_FALSE(fresh.VersesOnLines());
}

TEST_F(VerseElemTest, ARebuiltElementKeepsOnePieceTableAndOneSetOfLabels) {
  ListVerses(2, 6);
  ShowHeadingsAndTitles();
  fPane->GetDisplayRec()->versedisplay = 2;
  bool error = false;
  auto elem = Build(3, true, error);
  const std::string pieces = Pieces(*elem), chars = Chars(*elem);
  const size_t labels = elem->fLabels.size(), runs = elem->fElemRuns.size(), lines = elem->fLineValues.size();
  elem->BuildText(3, true, false, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(Pieces(*elem), pieces);
  EXPECT_EQ(Chars(*elem), chars);
  EXPECT_EQ(elem->fLabels.size(), labels);
  EXPECT_EQ(elem->fElemRuns.size(), runs);
  EXPECT_EQ(elem->fLineValues.size(), lines);
  EXPECT_EQ(elem->fIndex->GetPairCount(), elem->fVerseCount);
}

TEST_F(VerseElemTest, AnElementAskedInsideAParagraphStartsAtTheParagraph) {
  ListVerses(1, 9);
  fPane->GetDisplayRec()->versedisplay = 1;
  bool error = false;
  // Gen 2:2 lies in the paragraph that Gen 2:1 opens.
  auto elem = Build(5, false, error);
  EXPECT_EQ(elem->fFirstVerse, 4);
  EXPECT_EQ(elem->fVerseCount, 2);
  // Prepended above a row, the element stops at the unit asked for.
  auto above = std::make_unique<TPaneTextElem>(RowSetup(), fPane, false, nullptr);
  above->BuildText(8, false, true, error);
  EXPECT_EQ(above->fFirstVerse, 6);
  EXPECT_EQ(above->fVerseCount, 3);
}

TEST_F(VerseElemTest, SeveralHeadingsStandInTheirOrderAndLoseTheirNotes) {
  ListVerses(4, 4);
  ShowHeadingsAndTitles();
  TPericopeFormat format;
  format.entryValue = 2;
  fText->fPericopeList->AddPericope("  Sabbath  ", Verse(4), format, Verse(4));
  fPane->GetDisplayRec()->versedisplay = 2;
  EXPECT_EQ(BuildRows().chars, "|Rest\r\rSabbath\r\rGenesis 2:1 Heavens done.\r\r");
}

TEST_F(VerseElemTest, BookTitlesAreLargeAndHitsSkipWhatWasInserted) {
  class THitsDoc : public TVersePaneDoc {
   public:
    bool ShowsHitsInPane(TProtoPane*) override { return true; }
    void GetVerseHits(TProtoPane*, int32_t verse, TUserTextGrp*, TBoldHit* hits, bool) override {
      if (verse == Verse(6)) hits->AddHit(6, 9);  // "are" of "These are names."
    }
  };
  struct Case {
    int32_t language;
    int32_t titleSize;
    int32_t titleFont;
  };
  for (const Case& c : {Case{1, 24, 0}, Case{2, 24, -101}, Case{3, 14, -101}}) {
    SCOPED_TRACE(c.language);
    TTextModuleSpec spec = MakeFixtureTextSpec();
    spec.language = c.language;
    OpenText(spec);
    fDoc = std::make_unique<THitsDoc>();
    fPane = dynamic_cast<TVersePane*>(fDoc->Add(kTextPane));
    fPane->fModule = fText.get();
    fPane->fRefList = fList.get();
    fPane->GetDisplayRec()->showbookdividers = true;
    fPane->GetDisplayRec()->showsectionheadings = false;
    fPane->GetDisplayRec()->versedisplay = 3;
    fPane->GetDisplayRec()->refdisplay = 2;
    ListVerses(5, 6);
    bool error = false;
    auto elem = Build(2, true, error);
    const std::string chars = Chars(*elem);
    const size_t title = chars.find("EXODUS");
    ASSERT_NE(title, std::string::npos) << chars;
    const TVerseRun* run = nullptr;
    for (const TVerseRun& r : elem->fElemRuns)
      if (r.start <= static_cast<int32_t>(title)) run = &r;
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->size, c.titleSize);
    EXPECT_EQ(run->fontCode, c.titleFont);
    ASSERT_NE(elem->fMarkedHits, nullptr);
    ASSERT_EQ(elem->fMarkedHits->GetCount(), 1);
    int32_t start = 0, stop = 0;
    elem->fMarkedHits->GetHit(1, start, stop);
    EXPECT_EQ(chars.substr(static_cast<size_t>(start), static_cast<size_t>(stop - start)), "are");
  }
}

// A leading number of a book's name is set apart in its title, except in
// the corpora that keep their titles as written; underscores become blanks
// (or periods in corpus 19).
TEST_F(VerseElemTest, BookTitlesSetALeadingNumberApartByCorpus) {
  struct Case {
    int16_t corpus;
    const char* name;
    const char* title;
  };
  const Case cases[] = {
      {0, "1Kings", "1 KINGS"}, {1, "1Kings", "1KINGS"},     {8, "1Kings", "1KINGS"},
      {0, "1 Kings", "1 KINGS"}, {0, "12Prophets", "12 PROPHETS"}, {19, "Song_of_Songs", "SONG.OF.SONGS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.corpus << " " << c.name);
    TTextModuleSpec spec = MakeFixtureTextSpec();
    spec.bookNames = {"Genesis", c.name, "Leviticus"};
    OpenText(spec);
    fText->fCorpus = c.corpus;
    fPane->GetDisplayRec()->showbookdividers = true;
    fPane->GetDisplayRec()->versedisplay = 5;
    ListVerses(6, 6);
    bool error = false;
    auto elem = Build(1, true, error);
    ASSERT_FALSE(error);
    EXPECT_EQ(Chars(*elem).substr(0, std::string(c.title).size() + 2), std::string(c.title) + "\r\r");
    fText->fInfoDict.reset();
  }
}

// A module's book-title table names a book's title by its name, blind to
// case and accents; the title is then treated like a name.
TEST_F(VerseElemTest, BookTitlesComeFromTheModulesTitleTable) {
  SetText(11000, 27, "booktitles");
  SetText(11000, 28, "nativebooktitles");
  struct Case {
    const char* name;
    const char* bookName;
    std::vector<std::u16string> table;
    const char16_t* key;
    const char* title;
  };
  const Case cases[] = {
      {"found by its name", "Exodus", {u"Genesis", u"In the beginning", u"exodus", u"Second book"}, u"booktitles",
       "SECOND BOOK"},
      {"accents do not matter", "\x83xodus", {u"Exodus", u"Names"}, u"booktitles", "NAMES"},
      {"without a match the name", "Exodus", {u"Genesis", u"In the beginning"}, u"booktitles", "EXODUS"},
      {"a name without a title", "Exodus", {u"Genesis", u"In the beginning", u"Exodus"}, u"booktitles", "EXODUS"},
      {"the native table is for native names", "Exodus", {u"Exodus", u"Names"}, u"nativebooktitles", "EXODUS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTextModuleSpec spec = MakeFixtureTextSpec();
    spec.bookNames = {"Genesis", c.bookName, "Leviticus"};
    OpenText(spec);
    fText->fInfoDict = std::make_unique<TDictionary>();
    // The dictionary only refers to the table: the test keeps it.
    auto table = std::make_unique<TUStrArray>();
    for (const std::u16string& entry : c.table) table->Add(entry);
    SetDictionaryUStrArrayRef(fText->fInfoDict.get(), c.key, table.get());
    fPane->GetDisplayRec()->showbookdividers = true;
    fPane->GetDisplayRec()->versedisplay = 5;
    ListVerses(6, 6);
    bool error = false;
    auto elem = Build(1, true, error);
    ASSERT_FALSE(error);
    EXPECT_EQ(Chars(*elem).substr(0, std::string(c.title).size() + 2), std::string(c.title) + "\r\r");
  }
}

TEST_F(VerseElemTest, PhrasingPartsGoBetweenTheWordsAndEmptyOnesInsertNothing) {
  TTextModuleSpec spec = MakeFixtureTextSpec();
  spec.entries[0].wordEnds = {2, 6, 17};  // "In the beginning."
  OpenText(spec);
  ListVerses(1, 1);
  fPane->GetDisplayRec()->versedisplay = 3;
  const std::string savedFolder = gPhrasingFolder;
  gPhrasingFolder = fTemp.Path() + "phrasing";
  {
    TTextPhrasing phrasing("default", *fText);
    std::string key;
    fText->GetVerseRefText(static_cast<int16_t>(Verse(1)), key);
    int32_t kind = 0;
    phrasing.TypeMark('x', key, kind, 1);
    phrasing.TypeMark(8, key, kind, 1);  // the mark before the first word left empty
    phrasing.TypeMark('/', key, kind, 2);
    phrasing.TypeMark('\r', key, kind, 3);
    // Stored in UTF-8, shown in the text's bytes; after the last word it
    // follows the verse's line break.
    phrasing.TypeMark(u'\u00B6', key, kind, 4);
    TPaneText group;
    group.AttachToPane(fPane, 1);
    group.fPhrasing = &phrasing;
    bool error = false;
    auto elem = Build(1, true, error, &group);
    ASSERT_FALSE(error);
    EXPECT_EQ(Chars(*elem), "Genesis 1:1 In /the \rbeginning.\r\xA6");
    // Three indents (kind 4) and the label; the empty part left no piece.
    EXPECT_EQ(Pieces(*elem), "0+12:1,15+1:4,20+1:4,32+1:4");
    // The phrasing lines, then the plain line after the unit.
    EXPECT_EQ(elem->fLineValues, (std::vector<int32_t>{2, 2, 0}));
    // The phrasing off: the verse as stored.
    group.fPhrasingOff = true;
    elem = Build(1, true, error, &group);
    EXPECT_EQ(Chars(*elem), "Genesis 1:1 In the beginning.\r");
  }
  gPhrasingFolder = savedFolder;
}

TEST_F(VerseElemTest, AVerseBuiltForCopyingLeavesTheElementAsItWas) {
  ListVerses(2, 4);
  fPane->GetDisplayRec()->versedisplay = 3;
  bool error = false;
  auto elem = Build(1, true, error);
  const std::string chars = Chars(*elem), pieces = Pieces(*elem);
  TSingleVerse fragment;
  bool stop = false;
  elem->BuildVerse(2, fragment, stop, error, 0, true, 0);
  ASSERT_FALSE(error);
  EXPECT_EQ(fragment.fChars.substr(0, static_cast<size_t>(fragment.fNumChars)), "Genesis 1:3 \xA6Light came.\r");
  ASSERT_GE(fragment.fNumStyles, 2);
  EXPECT_TRUE(fragment.Run(1)->stIsRef);
  EXPECT_EQ(fragment.RunEnd(1), 11);
  // Verse n of the whole module when the caller asks for it.
  fragment.Clear();
  elem->BuildVerse(9, fragment, stop, error, 0, true, 1);
  EXPECT_EQ(fragment.fChars.substr(0, static_cast<size_t>(fragment.fNumChars)), "Exodus 4 A new king.\r");
  EXPECT_EQ(Chars(*elem), chars);
  EXPECT_EQ(Pieces(*elem), pieces);
}

// A copy of a right-to-left text whose module keeps its words apart by
// marks gets blanks before the listed word starts and loses its bracket
// marks, only when the caller asks, the export setting is at its strongest
// and the module's header says so; the hits of the verse follow the moved
// characters into the copy.
TEST_F(VerseElemTest, ACopiedVerseTakesItsHitsAndTheRightToLeftCopyAdjustments) {
  class THitsDoc : public TVersePaneDoc {
   public:
    bool ShowsHitsInPane(TProtoPane*) override { return true; }
    void GetVerseHits(TProtoPane*, int32_t verse, TUserTextGrp*, TBoldHit* hits, bool) override {
      if (verse == Verse(1)) hits->AddHit(7, 9);  // "EF"
    }
  };
  struct Case {
    int32_t language;
    int32_t headerFlags;
    int64_t stripLevel;
    int32_t buildFlags;
    const char* verseText;
    bool adjusted;
  };
  const Case cases[] = {
      {3, 1, 5, kBuildWithCopyAdjustments, "AB CD EF * GH\r", true},
      {3, 1 << 11, 5, kBuildWithCopyAdjustments, "AB CD EF * GH\r", true},
      {3, 1, 5, 0, "AB[CD] EF ] GH\r", false},
      {3, 1, 4, kBuildWithCopyAdjustments, "AB[CD] EF ] GH\r", false},
      {3, 0, 5, kBuildWithCopyAdjustments, "AB[CD] EF ] GH\r", false},
      {1, 1, 5, kBuildWithCopyAdjustments, "AB[CD] EF ] GH\r", false},
  };
  const int64_t oldLevel = GetIntSetting(kSettingNewStripHebrewExport);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "language " << c.language << ", header " << c.headerFlags << ", level "
                                    << c.stripLevel << ", flags " << c.buildFlags);
    TTextModuleSpec spec = MakeFixtureTextSpec();
    spec.language = c.language;
    // Words start at 0 ("AB"), 2 ("[CD]", glued to the word before) and 7
    // ("EF", behind a blank already).
    spec.entries[0] = {"AB[CD] EF ] GH", {0, 2, 7}, {}};
    OpenText(spec);
    fText->fFlags |= c.headerFlags;
    fDoc = std::make_unique<THitsDoc>();
    fPane = dynamic_cast<TVersePane*>(fDoc->Add(kTextPane));
    fPane->fModule = fText.get();
    fPane->fRefList = fList.get();
    fPane->GetDisplayRec()->versedisplay = 3;
    fPane->GetDisplayRec()->hitsstyle = 2;
    ListVerses(1, 2);
    SetIntSetting(kSettingNewStripHebrewExport, c.stripLevel, true);
    bool error = false;
    auto elem = Build(1, true, error);
    TSingleVerse fragment;
    bool stop = false;
    elem->BuildVerse(1, fragment, stop, error, c.buildFlags, true, 0);
    ASSERT_FALSE(error);
    EXPECT_EQ(elem->fCopyAdjusted, c.adjusted);
    const std::string chars = fragment.Text();
    const size_t verseStart = chars.find("AB");
    ASSERT_NE(verseStart, std::string::npos) << chars;
    EXPECT_EQ(chars.substr(verseStart), c.verseText);
    // The label behind the book title keeps the reference look.
    const auto label = static_cast<int32_t>(chars.find("Genesis 1:1"));
    const auto hit = static_cast<int32_t>(chars.find("EF"));
    for (int32_t k = 1; k <= fragment.RunCount(); ++k) {
      const int32_t start = fragment.Run(k)->stStartChar, end = fragment.RunEnd(k);
      if (start < end) EXPECT_EQ(fragment.Run(k)->stIsRef, start >= label && end <= label + 11) << "run " << k;
      const bool insideHit = start >= hit && end <= hit + 2;
      EXPECT_EQ((fragment.Run(k)->stFace & 2) != 0, insideHit && start < end)
          << "run " << k << " at " << start << ".." << end << " of " << chars;
    }
  }
  SetIntSetting(kSettingNewStripHebrewExport, oldLevel, true);
}

// A search that found verses (no word hits) marks the labels of the verses
// it found with the hits look; other labels keep the reference look.
TEST_F(VerseElemTest, LabelsOfVersesInTheHitListTakeTheHitsLook) {
  ListVerses(4, 5);
  TPaneDisplayRec& display = *fPane->GetDisplayRec();
  display.versedisplay = 1;
  display.refdisplay = 1;
  display.refstyle = 0;
  display.hitsstyle = 2;
  auto labelFace = [](TPaneTextElem& elem, size_t n) {
    TText* text = elem.Text(1);
    const TRunPair& run = text->fRuns[static_cast<size_t>(text->RunOfChar(elem.fLabels[n].position + 1) - 1)];
    return text->fStyles[static_cast<size_t>(run.fStyle - 1)]->stFace;
  };
  struct Case {
    const char* name;
    std::vector<int32_t> hits;
    uint8_t first, second;
  };
  const Case cases[] = {
      {"no list", {}, 0, 0},
      {"second verse found", {Verse(1), Verse(5), Verse(9)}, 0, 2},
      {"both found", {Verse(5), Verse(4)}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fDoc->fHitRefs = c.hits;
    bool error = false;
    auto elem = Build(1, true, error);
    ASSERT_FALSE(error);
    ASSERT_EQ(elem->fLabels.size(), 2u);
    EXPECT_EQ(labelFace(*elem, 0), c.first);
    EXPECT_EQ(labelFace(*elem, 1), c.second);
  }
  fDoc->fHitRefs.clear();
}

TEST_F(VerseElemTest, InterlinearRowsCountTheRowsTheTextServes) {
  TTextModuleSpec spec = MakeFixtureTextSpec();
  spec.moduleName = "QGNT";
  spec.language = 2;
  spec.tagged = true;
  OpenText(spec);
  TInterlinearSaveRec& rows = *fPane->fInterlinear;
  for (int32_t flag = 1; flag <= 10; ++flag) rows.SetFlag(flag, 0);
  struct Case {
    const char* name;
    std::vector<int32_t> flags;
    int32_t extraTexts;
    bool tagged;
    int16_t want;
  };
  const Case cases[] = {
      {"switched off", {1, 3, 4}, 0, true, 0},
      {"plain rows", {2, 1, 4, 5}, 0, true, 3},
      {"parsing and last row of a tagged source", {2, 3, 10}, 0, true, 2},
      {"sixth row needs the header flag", {2, 6}, 0, true, 0},
      {"extra texts", {2, 1}, 2, true, 3},
      {"untagged text", {2, 1, 4}, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t flag = 1; flag <= 10; ++flag) rows.SetFlag(flag, 0);
    for (int32_t flag : c.flags) rows.SetFlag(flag, 1);
    rows.moduleNames = std::make_unique<TStrArray>();
    for (int32_t n = 0; n < c.extraTexts; ++n) rows.moduleNames->Add("KJVT");
    fText->fTagged = c.tagged;
    EXPECT_EQ(InterlinearRowCount(fPane, fText.get()), c.want);
  }
  rows.moduleNames.reset();
  for (int32_t flag = 1; flag <= 10; ++flag) rows.SetFlag(flag, 0);
}

TEST_F(VerseElemTest, StyleRunsOfADamagedTextStayInsideTheVerse) {
  TTextModuleSpec spec = MakeFixtureTextSpec();
  // Runs past the verse's end, before its start and out of order.
  spec.entries[0].styles = {{3, 0, 1, 1}, {900, 1, 0, 0}, {-40, 0, 1, 2}, {5, 0, 0, 0}};
  spec.entries[1].styles = {{32000, 0, 1, 0}};
  OpenText(spec);
  ListVerses(1, 2);
  fPane->GetDisplayRec()->suppresssuperscripts = true;
  for (int16_t mode : {2, 3}) {
    SCOPED_TRACE(mode);
    fPane->GetDisplayRec()->versedisplay = mode;
    const TBuiltRows rows = BuildRows();
    EXPECT_NE(rows.chars.find("Genesis"), std::string::npos);
  }
  bool error = false;
  auto elem = Build(1, true, error);
  const auto length = static_cast<int32_t>(Chars(*elem).size());
  for (const TVerseRun& run : elem->fElemRuns) {
    EXPECT_GE(run.start, 0);
    EXPECT_LE(run.start, length);
  }
}

TEST_F(VerseElemTest, WordSpacesGoOnlyFromTheVerseTextAndPoetryCanBeFlattened) {
  ListVerses(8, 8);
  fPane->GetDisplayRec()->versedisplay = 3;
  // The label keeps its blanks in front of the verse and behind it.
  fPane->GetDisplayRec()->removegkhebspaces = true;
  fPane->GetDisplayRec()->refdisplay = 2;
  EXPECT_EQ(BuildRows().chars, std::string("|Exodus 3 Joseph\0died.\0\xA6Israel\0grew.\r", 37));
  fPane->GetDisplayRec()->refdisplay = 3;
  EXPECT_EQ(BuildRows().chars, std::string("|Joseph\0died.\0\xA6Israel\0grew. Exodus 3\r", 37));
  // Poetry off: line breaks inside the unit become blanks.
  fPane->GetDisplayRec()->removegkhebspaces = false;
  fPane->GetDisplayRec()->refdisplay = 2;
  fPane->GetDisplayRec()->disablepoetry = true;
  fPane->GetDisplayRec()->versedisplay = 1;
  EXPECT_EQ(BuildRows().chars, "|Exodus 3 Joseph died.  Israel grew.\r");
}
