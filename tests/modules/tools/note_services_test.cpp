#include "modules/tools/note_services.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "framework/services/help_records.h"
#include "modules/notes/notes_test_support.h"
#include "modules/notes/old_notes.h"
#include "modules/notes/user_notes.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/fonts/system_font.h"
#include "support/temp_path_override.h"

namespace {

class TFontTable : public TNotesFontSource {
 public:
  bool GetNotesFontName(int32_t code, std::string& name) const override {
    auto it = fNames.find(code);
    if (it == fNames.end()) return false;
    name = it->second;
    return true;
  }
  std::map<int32_t, std::string> fNames;
};

TEST(NoteServices, NewFormatNotesFilesByName) {
  struct Case {
    const char16_t* name;
    bool newFormat;
  };
  const Case cases[] = {{u"My notes.zazorovo", true},     {u"My notes.zazorovo.remote", true},
                        {u"My notes.zazorovo.REMOTE", true}, {u"My notes.ZAZOROVO", false},
                        {u"My notes.remote", false},       {u"zazorovo", false},
                        {u"My notes.qvn4", false},         {u"a.zazorovo.remote.remote", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
    EXPECT_EQ(IsNewFormatNotesName(c.name), c.newFormat);
  }
  TFile file;
  InitTFile(&file, u"/tmp/notes/Study.zazorovo");
  EXPECT_TRUE(IsNewFormatNotesFile(&file));
  EXPECT_FALSE(IsNewFormatNotesFile(nullptr));
}

TEST(NoteServices, SampleNotesNames) {
  struct Case {
    const char* name;
    bool sample;
  };
  const Case cases[] = {{"Sample notes", true}, {"SAMPLE NOTES 2024", true}, {"sample n\x9Ates", true},
                        {"Sample note", false}, {"My sample notes", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsSampleNotesName(c.name), c.sample);
  }
  EXPECT_TRUE(IsSampleNotesNameU(u"sample Notes (copy)"));
  EXPECT_FALSE(IsSampleNotesNameU(u"Sample"));
}

TEST(NoteServices, FontsOfStyleCodes) {
  TFontTable table;
  table.fNames = {{9, "Garamond"}, {2, "Baskerville"}};
  std::string system;
  GetSystemFontName(system);
  struct Case {
    int32_t code;
    bool withTable;
    std::string font;
    bool rightToLeft;
  };
  const Case cases[] = {{-1, true, "Corvessa", false}, {-2, true, "Tamberin", true}, {-8, false, "Tobrenn", true},
                        {-9, true, "Garamond", false}, {-10, true, system, false},   {2, true, "Baskerville", false},
                        {2, false, system, false},     {0, true, system, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::string font;
    bool rightToLeft = true;
    GetNotesFontForCode(c.withTable ? &table : nullptr, c.code, font, rightToLeft);
    EXPECT_EQ(font, c.font);
    EXPECT_EQ(rightToLeft, c.rightToLeft);
  }
}

class NightModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsPathResolver([this](ESettingsLocation loc) { return fTemp.Path() + SettingsFileName(loc); });
  }
  void TearDown() override {
    FreeAllSettingsCaches();
    SetSettingsPathResolver(nullptr);
  }
  TTempFolder fTemp;
};

TEST_F(NightModeTest, ColourCodeOneFollowsNightMode) {
  THelpStyleRec style;
  style.fontCode = -6;
  style.size = 14;
  RGBColor red{}, black{}, night{};
  GetColorCodeRGB(3, red);
  GetColorCodeRGB(1, black);
  GetColorCodeRGB(13, night);
  for (bool nightMode : {false, true}) {
    SCOPED_TRACE(nightMode);
    SetBoolSetting(kSettingIsNightMode, nightMode);
    std::string font;
    bool rightToLeft = false;
    RGBColor colour{};
    int32_t size = 0;
    style.colorCode = 1;
    GetOldStyleFont(nullptr, style, font, rightToLeft, colour, size);
    EXPECT_EQ(font, "Qubrith");
    EXPECT_TRUE(rightToLeft);
    EXPECT_EQ(size, 14);
    const RGBColor& want = nightMode ? night : black;
    EXPECT_EQ(colour.red, want.red);
    EXPECT_EQ(colour.green, want.green);
    style.colorCode = 3;
    GetOldStyleFont(nullptr, style, font, rightToLeft, colour, size);
    EXPECT_EQ(colour.red, red.red);
    EXPECT_EQ(colour.blue, red.blue);
  }
}

}  // namespace

namespace {

TEST(NoteServices, GroupCorporaAndCountsWhateverTheFormat) {
  TTempPathOverride temp;
  NotesFileImage image;
  image.fTextGroups.push_back(MakeTextGroup(7, {MakeNote("a", 1, 1), MakeNote("b", 1, 2)}));
  image.fToolGroups.push_back(MakeToolGroup("LEX", {MakeNote("c", 1, 1)}));
  const std::string path = temp.Path() + "Mine.zazorovo";
  ASSERT_TRUE(WriteNotesFixture(path, image));
  bool error = false;
  TNewUserNotes notes(path, error);
  ASSERT_FALSE(error);

  TUserNotes* oldNotes = nullptr;
  TNewUserNotes* newNotes = nullptr;
  GetNotesByFormat(&notes, oldNotes, newNotes);
  EXPECT_EQ(newNotes, &notes);
  EXPECT_EQ(oldNotes, nullptr);
  GetNotesByFormat(nullptr, oldNotes, newNotes);
  EXPECT_EQ(newNotes, nullptr);
  EXPECT_TRUE(IsUTF8Notes(&notes));
  EXPECT_FALSE(IsUTF8Notes(nullptr));

  int32_t corpus = -1;
  EXPECT_TRUE(GetGroupCorpus(&notes, 1, false, corpus));
  EXPECT_EQ(corpus, 7);
  EXPECT_FALSE(GetGroupCorpus(&notes, 1, true, corpus));  // tool groups have no corpus
  EXPECT_EQ(corpus, 0);
  EXPECT_FALSE(GetGroupCorpus(&notes, 2, false, corpus));
  EXPECT_TRUE(GetGroupCorpus(nullptr, 1, false, corpus));
  EXPECT_EQ(corpus, 0);

  EXPECT_EQ(GetGroupNoteCount(&notes, 1, false), 2);
  EXPECT_EQ(GetGroupNoteCount(&notes, 1, true), 1);
  EXPECT_EQ(GetGroupNoteCount(&notes, 2, true), 0);
  EXPECT_EQ(GetGroupNoteCount(nullptr, 1, false), 0);

  // An older-format file is one text group of its corpus.
  bool unread = true;  // nothing is read: the fields are set here
  TUserNotes old(temp.Path() + "Old.notes", unread);
  old.fCorpus = 5;
  old.fVerseList = {{1, 1}, {1, 2}, {2, 7}};
  GetNotesByFormat(&old, oldNotes, newNotes);
  EXPECT_EQ(oldNotes, &old);
  EXPECT_EQ(newNotes, nullptr);
  EXPECT_FALSE(IsUTF8Notes(&old));
  EXPECT_TRUE(GetGroupCorpus(&old, 9, true, corpus));
  EXPECT_EQ(corpus, 5);
  EXPECT_EQ(GetGroupNoteCount(&old, 1, false), 3);
}

}  // namespace
