#include "modules/notes/note_text.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/text_sizes_colours.h"
#include "notes_test_support.h"
#include "platform/data/style_records.h"
#include "framework/records/hyper_pict.h"
#include "modules/notes/notes_open.h"
#include "modules/text/version.h"
#include "text/user/user_text.h"
#include "support/temp_path_override.h"
#include "settings/texts/notes_display_rec.h"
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

TEST_F(NoteTextTest, PictureAndWebLinksFillTheTextsLists) {
  auto text = EmptyText();
  const std::vector<NoteHyperRec> links = {
      {0, 3, 1, kNoteLinkWeb}, {4, 5, 0, kNoteLinkPlain}, {6, 8, 3, kNoteLinkPicture}, {9, 12, 2, kNoteLinkWeb}};
  std::vector<int32_t> urlStarts{99};
  FillHyperlinkLists(*text, links, urlStarts);
  EXPECT_EQ(urlStarts, (std::vector<int32_t>{0, 9}));
  ASSERT_EQ(text->fHyperPicts->Count(), 1);
  EXPECT_EQ(text->fHyperPicts->GetRec(1)->theCharPos, 8);
  EXPECT_EQ(text->fHyperPicts->GetRec(1)->thePictNum, 3);
  // Filling again replaces what was there.
  FillHyperlinkLists(*text, {}, urlStarts);
  EXPECT_EQ(text->fHyperPicts->Count(), 0);
  EXPECT_TRUE(urlStarts.empty());
}

TEST_F(NoteTextTest, AReferenceLabelGoesFirstAndEverythingElseMovesBehindIt) {
  TNoteTextInfoRec note = MakeNote("body");
  note.styles.push_back(StyleRun(2, "Tamberin", 0, RGBColor{}));
  note.hyperlinks = {{1, 3, 5, kNoteLinkWeb}};
  TNewNotesStyleRec labelStyle = StyleRun(7, "Label", 1, RGBColor{});
  InsertLabelInNote("Gen 1:1\r", 7, labelStyle, note);
  EXPECT_EQ(NoteText(note), "Gen 1:1\rbody");
  ASSERT_EQ(note.styles.size(), 3u);
  EXPECT_EQ(note.styles[0].fontName, "Label");
  EXPECT_EQ(note.styles[0].startChar, 0);
  EXPECT_EQ(note.styles[1].startChar, 8);
  EXPECT_EQ(note.styles[2].startChar, 10);
  ASSERT_EQ(note.hyperlinks.size(), 2u);
  EXPECT_EQ(note.hyperlinks[0], (NoteHyperRec{0, 7, 0, kNoteLinkPlain}));
  EXPECT_EQ(note.hyperlinks[1], (NoteHyperRec{9, 11, 5, kNoteLinkWeb}));
  InsertLabelInNote("", 0, labelStyle, note);
  EXPECT_EQ(note.styles.size(), 3u);
}

TEST_F(NoteTextTest, AToolPlaceLabelEndsAsTheDisplayAsksAndIsLeftOutWithoutItsHook) {
  TFakeNotesTool tool("Dict");
  TNotesDisplayRec display;
  display.reffont = "Olvanis";
  display.refstyle = 1;
  TNoteTextInfoRec note = MakeNote("x");
  const TNotePlaceTextProc toolsOwn = gNotePlaceTextHook;
  gNotePlaceTextHook = nullptr;
  InsertVerseLabelInNote(3, 2, &tool, true, display, note);
  EXPECT_EQ(NoteText(note), "x");  // no hook, no label
  gNotePlaceTextHook = [](const TProtoModule*, int32_t paragraph, int32_t article) {
    return u"\u202A" + std::u16string(u"Art ") + std::u16string(1, static_cast<char16_t>(u'0' + article)) + u"." +
           std::u16string(1, static_cast<char16_t>(u'0' + paragraph)) + u" \u00e9";
  };
  struct Case {
    int16_t ending;
    bool utf8;
    const char* want;
    int32_t linked;
  };
  const Case cases[] = {{1, true, "Art 2.3 \xc3\xa9\rx", 10}, {2, true, "Art 2.3 \xc3\xa9 x", 10},
                        {0, false, "Art 2.3 \x8ex", 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    display.refdisplay = c.ending;
    note = MakeNote("x");
    InsertVerseLabelInNote(3, 2, &tool, c.utf8, display, note);
    EXPECT_EQ(NoteText(note), c.want);
    EXPECT_EQ(note.hyperlinks[0].stopChar, c.linked);
    EXPECT_EQ(note.styles[0].fontName, "Olvanis");
    EXPECT_EQ(note.styles[0].face, 1);
  }
  gNotePlaceTextHook = toolsOwn;
}

TEST_F(NoteTextTest, LinkRunsBecomeWebLinksByTheUrlListAndPicturesByThePictureList) {
  TNoteTextInfoRec note = MakeNote("web plain pic!");
  note.styles = {StyleRun(0, "Corvessa", 4, gLinkColor), StyleRun(3, "Corvessa", 0, RGBColor{}),
                 StyleRun(4, "Corvessa", 4, gLinkColor), StyleRun(9, "Corvessa", 0, RGBColor{}),
                 StyleRun(13, "Tamberin", 0, RGBColor{})};
  auto text = EmptyText();
  FillTextFromNote(note, *text, true);
  std::vector<int32_t> urlStarts;
  FillHyperlinkLists(*text, {{0, 3, 1, kNoteLinkWeb}, {12, 13, 4, kNoteLinkPicture}}, urlStarts);
  TNoteTextInfoRec back;
  NoteFromText(*text, back, &urlStarts);
  ASSERT_EQ(back.hyperlinks.size(), 3u);
  EXPECT_EQ(back.hyperlinks[0], (NoteHyperRec{0, 3, 1, kNoteLinkWeb}));
  EXPECT_EQ(back.hyperlinks[1], (NoteHyperRec{4, 9, 0, kNoteLinkPlain}));
  EXPECT_EQ(back.hyperlinks[2], (NoteHyperRec{9, 13, 4, kNoteLinkPicture}));
}

TEST_F(NoteTextTest, UnderlinedBlueOfOlderNotesShowsInTheLinkColour) {
  RGBColor blue;
  GetColorCodeRGB(5, blue);
  TNoteTextInfoRec note = MakeNote("ab");
  note.styles = {StyleRun(0, "Corvessa", 4, blue), StyleRun(1, "Corvessa", 0, blue)};
  auto text = EmptyText();
  FillTextFromNote(note, *text, true);
  TNoteTextInfoRec back;
  NoteFromText(*text, back);
  ASSERT_EQ(back.styles.size(), 2u);
  EXPECT_EQ(back.styles[0].color, (RGBColor16{gLinkColor.red, gLinkColor.green, gLinkColor.blue}));
  EXPECT_EQ(back.styles[1].color, (RGBColor16{blue.red, blue.green, blue.blue}));
}

TEST_F(NoteTextTest, AVerseLabelIsTheTextsReferenceOfTheVerse) {
  TTempFolder folder;
  std::unique_ptr<TVersion> text = OpenNotesTestText(folder.Path());
  ASSERT_TRUE(text);
  std::string ref;
  text->GetVerseRefText(-32766, ref);
  ASSERT_FALSE(ref.empty());
  TNotesDisplayRec display;
  display.refdisplay = 2;
  TNoteTextInfoRec note = MakeNote("body");
  InsertVerseLabelInNote(-32766, 0, text.get(), true, display, note);
  EXPECT_EQ(NoteText(note), ref + " body");
  EXPECT_EQ(note.hyperlinks[0], (NoteHyperRec{0, static_cast<int32_t>(ref.size()), 0, kNoteLinkPlain}));
}

TEST_F(NoteTextTest, ANoteOfEitherFormatFillsAUserText) {
  TTempFolder folder;
  TNotesHooks hooks;
  TNoteTextInfoRec linked = MakeNote("see http", 1, 2);
  linked.hyperlinks = {{4, 8, 1, kNoteLinkWeb}};
  linked.urlOffsets = {0};
  linked.urlChars = {'h'};
  NotesFileImage image;
  image.fTextGroups.push_back(MakeTextGroup(0, {linked}));
  ASSERT_TRUE(WriteNotesFixture(folder.Path() + "New.zazorovo", image));
  TOldFileSpec old;
  old.notes = {{1, 1, "old note", 1}};
  ASSERT_TRUE(WriteBytesFile(folder.Path() + "Old.notes", OldNotesBytes(old)));
  struct Case {
    const char* file;
    const char* want;
    std::vector<int32_t> urls;
  };
  const Case cases[] = {{"New.zazorovo", "see http", {4}}, {"Old.notes", "old note", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    bool error = false;
    std::unique_ptr<TProtoUserNotes> notes = MakeUserNotesForFile(folder.Path() + c.file, error);
    ASSERT_TRUE(notes);
    TUserText user;
    user.Init(nullptr, nullptr, BWRect{0, 400, 0, 1000}, "Test", 12, RGBColor{}, false);
    std::vector<int32_t> urls{99};
    ASSERT_TRUE(FillUserTextFromNote(*notes, false, 1, &user, 1, &urls));
    EXPECT_EQ(user.fText->GetText(), c.want);
    EXPECT_EQ(user.fUnicode, notes->fIsUTF8);
    EXPECT_EQ(urls, c.urls);
    EXPECT_FALSE(FillUserTextFromNote(*notes, false, 2, &user, 1));
    EXPECT_EQ(user.fText->GetText(), c.want);
  }
}

}  // namespace
