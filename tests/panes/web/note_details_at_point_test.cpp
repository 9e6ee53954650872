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

#include "../core/pane_test_support.h"
#include "modules/notes/user_notes.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"

namespace {

class TNotePlainText : public TProtoVersion {
 public:
  TNotePlainText() : TProtoVersion(nullptr) { SetModuleName("KJV"); }
};

// Unit n of a list stands for verse 1000 + n.
class TOffsetList : public TProtoRefList {
 public:
  explicit TOffsetList(TProtoModule* text) : TProtoRefList(text, true) {}
  int64_t GetRef(int32_t index, bool absolute) const override { return 1000 + index; }
};

class TListPane : public panetest::TTestPane {
 public:
  using TTestPane::TTestPane;
  void GetRefList(TProtoRefList*& list) override { list = fList; }
  TProtoRefList* fList = nullptr;
};

// A note at verse 1003 only, the file's note 5.
class TOneNote : public TProtoUserNotes {
 public:
  bool FindNoteIndex(const TProtoModule*, int32_t place, int32_t& note, bool, int32_t) const override {
    note = place == 1003 ? 5 : 0;
    return place == 1003;
  }
};

class NoteKeyTest : public panetest::PaneTest {};

TEST_F(NoteKeyTest, AUnitIsLookedUpByTheVerseItsListGivesExceptInToolWindows) {
  TNotePlainText text;
  TOffsetList list(&text);
  TOneNote notes;
  TProtoVersion* module = &text;
  struct Case {
    int16_t docKind;
    int32_t unit;
    int32_t key;
    int32_t notePosition;
  };
  const Case cases[] = {{5, 3, 1003, 5}, {5, 4, 1004, 4}, {6, 3, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.docKind << " " << c.unit);
    panetest::TTestPaneDoc doc(nullptr, c.docKind);
    auto* pane = new TListPane(&doc, kHorizNotesPane);
    pane->fList = &list;
    AppendSubModel(&doc, pane);
    int32_t key = 0, notePosition = 0;
    ASSERT_TRUE(NoteKeyForVerse(pane, &notes, module, notePosition, key, c.unit));
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(notePosition, c.notePosition);
  }
}

}  // namespace
