// The links of a note under the mouse in a notes pane row.

#include "panes/web/note_details_at_point.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/notes/notes_records.h"

namespace {

TEST(NoteDetailsAtPoint, TheLinkUnderTheMouseIsReadWithTheLinksBeforeIt) {
  // The row: an earlier unit, then the note "See John 3:16 and 17." at 10.
  const std::string row = "Earlier..\nSee John 3:16 and 17.";
  const std::vector<NoteHyperRec> links = {{4, 13, 0, 0}, {18, 20, 0, 0}};
  struct Case {
    int32_t offset;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {5, {"John 3:16"}},
      {18, {"John 3:16", "17"}},
      {13, {}},  // between the links
      {2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(NoteLinkTextsAt(links, row, 10, c.offset), c.texts);
  }
  // A link past the row's end (a cut note) reads as empty; a long one is cut.
  const std::vector<NoteHyperRec> odd = {{0, 400, 0, 0}, {500, 510, 0, 0}};
  const std::string longRow(600, 'x');
  const std::vector<std::string> texts = NoteLinkTextsAt(odd, longRow.substr(0, 300), 0, 505);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].size(), 255u);
  EXPECT_EQ(texts[1], "");
}

}  // namespace
