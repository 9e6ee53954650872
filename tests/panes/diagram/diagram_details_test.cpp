// The instant details of diagram words: blanks by writing direction, the
// word under the point, and a word shown once until the mouse leaves it.

#include <gtest/gtest.h>

#include <vector>

#include "diagram_test_support.h"
#include "documents/export/single_verse.h"
#include "panes/diagram/diagram_details.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "platform/data/dictionary.h"

using namespace diagramtest;

namespace {

std::vector<TDiagramWord> gShown;
void RecordWord(const TDiagramWord& word, TDictionary*, TSingleVerse*) { gShown.push_back(word); }

TEST(DiagramDetailsTest, BlanksFollowTheWritingDirection) {
  struct Case {
    int16_t language;
    bool unicode;
    const char* text;
    const char* lemma;
  };
  const Case cases[] = {{2, true, "logos ", "logos  "}, {3, false, " dbr", "  rbd"}, {3, true, " dbr", "  dbr"},
                        {7, true, " dbr", "  dbr"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const TDiagramWord w = DiagramWordOf(c.language, c.unicode, c.unicode || c.language == 2 ? "logos" : "dbr",
                                         c.language == 2 ? "logos" : "dbr", "N-NSM", "word");
    if (c.language == 2) {
      EXPECT_EQ(w.text, c.text);
    } else {
      EXPECT_EQ(w.text, c.unicode ? " logos" : c.text);
    }
    EXPECT_EQ(w.lemma, c.lemma);
    EXPECT_EQ(w.parsing, "N-NSM  ");
    EXPECT_EQ(w.gloss, u"word");  // no translation table: the key itself
  }
}

TEST(DiagramDetailsTest, WordUnderThePointIsShownOnceAndForgottenWhenLeft) {
  TTagParseManager manager;
  TTagParseManager* saved = gTagParseManager;
  gTagParseManager = &manager;
  gFillDiagramWordDetails = RecordWord;
  gShown.clear();

  OwnedList first, second;
  first.list.Add(MakeObject({.type = kLineObject, .r = Rect{40, 0, 50, 100}}));
  auto* word = static_cast<TTextObject*>(MakeObject({.type = kTextObject, .r = Rect{0, 0, 20, 60}}));
  word->fText = "logos";
  word->fParsing = "N-NSM";
  word->fLanguageCode = 2;
  second.list.Add(word);
  auto* bare = static_cast<TTextObject*>(MakeObject({.type = kTextObject, .r = Rect{0, 100, 20, 160}}));
  bare->fText = "and";
  second.list.Add(bare);

  TDictionary* details = nullptr;
  NewDictionary(details);
  TSingleVerse fragment;
  ShowTextObjectDetails(0, first.list, second.list, details, &fragment, Point{10, 30});
  ASSERT_EQ(gShown.size(), 1u);
  EXPECT_EQ(gShown[0].text, "logos ");
  bool updated = false;
  EXPECT_TRUE(GetDictionaryBooleanOK(details, u"instantDetails.didUpdate BOOLEAN", updated) && updated);
  EXPECT_EQ(manager.fLastDiagramObject.get(), word);
  ShowTextObjectDetails(0, first.list, second.list, details, &fragment, Point{12, 32});
  EXPECT_EQ(gShown.size(), 1u);
  // A word without parsing shows nothing and forgets the last word.
  ShowTextObjectDetails(0, first.list, second.list, details, &fragment, Point{10, 130});
  EXPECT_EQ(gShown.size(), 1u);
  EXPECT_EQ(manager.fLastDiagramObject.get(), nullptr);
  ShowTextObjectDetails(0, first.list, second.list, details, &fragment, Point{10, 30});
  EXPECT_EQ(gShown.size(), 2u);

  TObj::Free(details);
  gFillDiagramWordDetails = nullptr;
  gTagParseManager = saved;
}

}  // namespace
