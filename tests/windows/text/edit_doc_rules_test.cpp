// Editing-window rules: the edit field's place, stepping, find with one wrap,
// Replace All, the side tables a notes file hands over and their trimming,
// and closing another editor of the same note.

#include "windows/text/edit_doc_rules.h"

#include <gtest/gtest.h>

#include "modules/notes/notes_file.h"

namespace {

TEST(EditDocRules, EditFieldAndScrollBarRectangles) {
  const Rect bounds{0, 0, 600, 400};
  const Rect text = EditTextRect(bounds, false);
  EXPECT_EQ(text.top, 66);
  EXPECT_EQ(text.left, 27);
  EXPECT_EQ(text.bottom, 571);
  EXPECT_EQ(text.right, 376);
  EXPECT_EQ(EditTextRect(bounds, true).top, 84);
  const Rect bar = EditScrollBarRect(bounds);
  EXPECT_EQ(bar.top, 50);
  EXPECT_EQ(bar.left, 385);
  EXPECT_EQ(bar.bottom, 571);
  EXPECT_EQ(bar.right, 401);
}

TEST(EditDocRules, EditWindowsOpenOffsetFromTheStoredRectangle) {
  const Rect work{0, 0, 1000, 1600};
  struct Case {
    const char* name;
    Rect stored;
    int32_t open;
    Rect want;
  };
  const Case cases[] = {
      {"first", {100, 200, 700, 600}, 1, {100, 200, 700, 600}},
      {"third while two are open", {100, 200, 700, 600}, 3, {140, 240, 740, 640}},
      // Past the work area's bottom less 72 the stack starts again near the top.
      {"near the bottom", {920, 200, 1000, 600}, 2, {92, 220, 172, 620}},
      // Near the right edge it goes back about half way to the left.
      {"near the right", {100, 1520, 700, 1590}, 3, {140, 836, 740, 906}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rect placed;
    ASSERT_TRUE(StoredEditWindowRect(c.stored, c.open, work, 0, placed));
    EXPECT_EQ(placed.top, c.want.top);
    EXPECT_EQ(placed.left, c.want.left);
    EXPECT_EQ(placed.bottom, c.want.bottom);
    EXPECT_EQ(placed.right, c.want.right);
  }
  Rect placed;
  EXPECT_FALSE(StoredEditWindowRect(Rect{}, 2, work, 0, placed));  // nothing stored: default placement
}

TEST(EditDocRules, AnEditorOverAPaneHasItsFieldOnTheNotesArea) {
  const Rect screen{0, 0, 900, 1200};
  struct Case {
    const char* name;
    Rect area;
    bool title;
    int16_t lineDown, minWidth;
    Rect want;
  };
  const Case cases[] = {
      {"plain", {300, 400, 500, 800}, false, 0, 200, {234, 373, 529, 824}},
      {"title and a line down", {300, 400, 500, 800}, true, 14, 200, {230, 373, 529, 824}},
      {"too narrow", {300, 400, 500, 450}, false, 0, 300, {234, 373, 529, 673}},
      {"at the right edge", {300, 1000, 500, 1190}, false, 0, 200, {234, 956, 529, 1197}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect r = EditorRectOverArea(c.area, c.title, c.lineDown, c.minWidth, screen);
    EXPECT_EQ(r.top, c.want.top);
    EXPECT_EQ(r.left, c.want.left);
    EXPECT_EQ(r.bottom, c.want.bottom);
    EXPECT_EQ(r.right, c.want.right);
    // The field of a view of that size is the area again (unless widened or moved).
    if (c.name[0] == 'p') {
      const Rect field = EditTextRect(Rect{0, 0, static_cast<int16_t>(r.bottom - r.top),
                                           static_cast<int16_t>(r.right - r.left)}, c.title);
      EXPECT_EQ(field.top + r.top, c.area.top + c.lineDown);
      EXPECT_EQ(field.left + r.left, c.area.left);
      EXPECT_EQ(field.right + r.left, c.area.right);
    }
  }
}

TEST(EditDocRules, SteppingByEntryNoteAndVerse) {
  EXPECT_EQ(ClampEntry(9, 4), 4);
  EXPECT_EQ(ClampEntry(0, 4), 1);
  EXPECT_EQ(ClampEntry(-3, 4), 1);
  struct Case {
    const char* name;
    bool hasNote;
    int32_t current, count;
    bool previous, ok;
    int32_t target;
  };
  const Case cases[] = {
      {"previous at first", true, 1, 5, true, false, 0},
      {"next at last", true, 5, 5, false, false, 0},
      {"previous", true, 3, 5, true, true, 2},
      {"next", true, 3, 5, false, true, 4},
      {"no note, previous stays at 1", false, 1, 5, true, true, 1},
      {"no note, next takes the following note", false, 3, 5, false, true, 3},
      {"no note, next beyond the end", false, 9, 5, false, true, 5},
      {"empty file", false, 0, 0, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t target = 0;
    EXPECT_EQ(NoteStepTarget(c.hasNote, c.current, c.count, c.previous, target), c.ok);
    if (c.ok) EXPECT_EQ(target, c.target);
  }
  int32_t verse = 0;
  EXPECT_FALSE(VerseStepTarget(32770, 32770, 40000, true, verse));
  EXPECT_FALSE(VerseStepTarget(40000, 32770, 40000, false, verse));
  EXPECT_TRUE(VerseStepTarget(32770, 32770, 40000, false, verse));
  EXPECT_EQ(verse, 32771);
}

TEST(EditDocRules, FindWrapsOnceOverThePartNotSearched) {
  const std::u16string text = u"grace and Grace and peace";
  struct Case {
    const char* name;
    std::u16string needle;
    int32_t selStart, selEnd;
    bool backwards, caseBlind, found;
    int32_t at;
  };
  const Case cases[] = {
      {"forwards from the selection end", u"grace", 0, 5, false, true, true, 10},
      {"wraps to the start", u"peace", 25, 25, false, false, true, 20},
      {"wrap finds the current word again", u"peace", 20, 25, false, false, true, 20},
      {"case kept", u"Grace", 11, 11, false, false, true, 10},
      {"backwards before the selection", u"grace", 10, 15, true, true, true, 0},
      {"backwards wraps to the end", u"peace", 0, 0, true, false, true, 20},
      {"nowhere", u"mercy", 0, 0, false, true, false, 0},
      {"empty needle", u"", 0, 0, false, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t at = -1;
    EXPECT_EQ(FindWithWrap(text, c.needle, c.selStart, c.selEnd, c.backwards, c.caseBlind, at), c.found);
    if (c.found) EXPECT_EQ(at, c.at);
  }
}

TEST(EditDocRules, ReplaceAllContinuesAfterEachReplacement) {
  std::u16string text = u"aa aa";
  int32_t last = 0;
  // A replacement holding the needle is not searched again.
  EXPECT_EQ(ReplaceAllIn(text, u"a", u"aa", false, last), 4);
  EXPECT_EQ(text, u"aaaa aaaa");
  EXPECT_EQ(last, 7);
  text = u"Lord lord";
  EXPECT_EQ(ReplaceAllIn(text, u"LORD", u"God", true, last), 2);
  EXPECT_EQ(text, u"God God");
  EXPECT_EQ(ReplaceAllIn(text, u"x", u"y", false, last), 0);
  EXPECT_EQ(last, -1);
  EXPECT_EQ(text, u"God God");
}

TEST(EditDocRules, SideTablesFromANotesFileAreCheckedBeforeUse) {
  TNoteTextInfoRec note;
  note.chars = {'h', 'i'};
  note.urlOffsets = {0, 5};
  note.urlChars.assign(9, 'x');
  note.pictOffsets = {0};
  note.pictBytes.assign(4, 1);
  EXPECT_TRUE(NoteSideTablesValid(note));
  struct Case {
    const char* name;
    std::vector<int32_t> offsets;
    size_t total;
    bool ok;
  };
  const Case cases[] = {
      {"none", {}, 0, true},
      {"bytes without offsets", {}, 3, false},
      {"first not 0", {2, 4}, 9, false},
      {"descending", {0, 6, 5}, 9, false},
      {"past the total", {0, 10}, 9, false},
      {"negative", {0, -1}, 9, false},
      {"last at the total", {0, 9}, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OffsetTableValid(c.offsets, c.total), c.ok);
  }
  note.pictOffsets = {0, 7};
  EXPECT_FALSE(NoteSideTablesValid(note));
  ClearNoteSideTables(note);
  EXPECT_TRUE(NoteSideTablesValid(note));
  EXPECT_EQ(note.chars.size(), 2u);
}

TEST(EditDocRules, TrimmedLinksLeaveNoDroppedTargetBehind) {
  std::vector<int32_t> offsets{0, 3, 8};
  std::vector<uint8_t> chars{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
  TrimLinkTable(offsets, chars, 2);
  EXPECT_EQ(offsets, (std::vector<int32_t>{0, 3}));
  // The second target ends where the dropped third began.
  EXPECT_EQ(chars.size(), 8u);
  TrimLinkTable(offsets, chars, 5);
  EXPECT_EQ(chars.size(), 8u);
  TrimLinkTable(offsets, chars, 0);
  EXPECT_TRUE(offsets.empty());
  EXPECT_TRUE(chars.empty());

  std::vector<int32_t> pictures{0, 4, 6};
  std::vector<uint8_t> bytes{1, 1, 1, 1, 2, 2, 3, 3, 3};
  RemovePictureRecord(pictures, bytes, 2);
  EXPECT_EQ(pictures, (std::vector<int32_t>{0, 4}));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 1, 1, 1, 3, 3, 3}));
  RemovePictureRecord(pictures, bytes, 2);
  EXPECT_EQ(pictures, (std::vector<int32_t>{0}));
  EXPECT_EQ(bytes.size(), 4u);
  RemovePictureRecord(pictures, bytes, 7);  // no such record
  EXPECT_EQ(bytes.size(), 4u);
}

class FakeEditors : public TOtherEditorQuestions {
 public:
  void* NextMatchingEditor() override { return open > 0 ? this : nullptr; }
  bool UserAgreesToClose(void*) override {
    ++questions;
    return agree;
  }
  bool EditorCanClose(void*) override { return canClose; }
  void CloseEditor(void*) override { --open; }
  int open = 0, questions = 0;
  bool agree = true, canClose = true;
};

TEST(EditDocRules, ClosingOtherEditorsOfTheSameNote) {
  FakeEditors none;
  EXPECT_TRUE(CloseMatchingEditors(none));
  FakeEditors two;
  two.open = 2;
  EXPECT_TRUE(CloseMatchingEditors(two));
  EXPECT_EQ(two.open, 0);
  EXPECT_EQ(two.questions, 2);
  FakeEditors declined;
  declined.open = 1;
  declined.agree = false;
  EXPECT_FALSE(CloseMatchingEditors(declined));
  EXPECT_EQ(declined.open, 1);
  // An editor whose own save question is open is not asked again and again.
  FakeEditors busy;
  busy.open = 1;
  busy.canClose = false;
  EXPECT_FALSE(CloseMatchingEditors(busy));
  EXPECT_EQ(busy.questions, 1);
  EXPECT_EQ(busy.open, 1);
}

}  // namespace
