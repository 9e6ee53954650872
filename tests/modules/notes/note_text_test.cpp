#include "modules/notes/note_text.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/text_sizes_colours.h"
#include "notes_test_support.h"
#include "platform/data/style_records.h"
#include "text/layout/text_object.h"

namespace {

std::unique_ptr<TText> EmptyText() {
  auto text = std::make_unique<TText>();
  text->Init(nullptr, nullptr, BWRect{0, 400, 0, 1000}, "Test", 12, RGBColor{}, false);
  return text;
}

TNewNotesStyleRec StyleRun(int32_t start, const char* font, int16_t face, RGBColor c) {
  TNewNotesStyleRec s;
  s.startChar = start;
  s.fontName = font;
  s.size = 14;
  s.face = face;
  s.color = RGBColor16{c.red, c.green, c.blue};
  return s;
}

class NoteTextTest : public ::testing::Test {
 protected:
  void TearDown() override { gNotesNightModeHook = nullptr; }
};

TEST_F(NoteTextTest, NotesGoIntoTheTextAndComeBackWithTheirRunsAndLinks) {
  TNoteTextInfoRec note = MakeNote("see Gen 1:1 here");
  note.styles = {StyleRun(0, "Corvessa", 0, RGBColor{}), StyleRun(4, "Corvessa", 4, gLinkColor), StyleRun(11, "Tamberin", 2, RGBColor{})};
  auto text = EmptyText();
  FillTextFromNote(note, *text, true);
  EXPECT_EQ(text->fLength, 16);  // the stored characters only
  EXPECT_TRUE(text->fUTF8);
  TNoteTextInfoRec back;
  NoteFromText(*text, back);
  EXPECT_EQ(NoteText(back), "see Gen 1:1 here");
  ASSERT_EQ(back.styles.size(), 3u);
  EXPECT_EQ(back.styles[1].startChar, 4);
  EXPECT_EQ(back.styles[2].fontName, "Tamberin");
  EXPECT_EQ(back.styles[2].face, 2);
  EXPECT_EQ(back.styles[2].size, 14);
  // The run in the link style is the note's one (plain) link.
  EXPECT_EQ(back.hyperlinks, (std::vector<NoteHyperRec>{{4, 11, 0, kNoteLinkPlain}}));
}

TEST_F(NoteTextTest, WhiteTypedAtNightIsStoredBlack) {
  RGBColor white, black;
  GetColorCodeRGB(13, white);
  GetColorCodeRGB(1, black);
  TNoteTextInfoRec note = MakeNote("ab");
  note.styles = {StyleRun(0, "Corvessa", 0, white)};
  for (bool night : {false, true}) {
    SCOPED_TRACE(night);
    gNotesNightModeHook = night ? +[] { return true; } : nullptr;
    auto text = EmptyText();
    FillTextFromNote(note, *text, true);
    TNoteTextInfoRec back;
    NoteFromText(*text, back);
    const RGBColor want = night ? black : white;
    EXPECT_EQ(back.styles[0].color, (RGBColor16{want.red, want.green, want.blue}));
  }
}

}  // namespace
