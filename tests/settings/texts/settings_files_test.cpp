#include <gtest/gtest.h>

#include <memory>

#include "foundation/string_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "settings/lists/legacy_bytes.h"
#include "settings/lists/settings_test_env.h"
#include "settings/records/analysis_display_rec.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/notes_display_rec.h"
#include "settings/texts/notes_settings.h"
#include "settings/texts/parallel_display_rec.h"
#include "settings/texts/parallel_settings.h"
#include "settings/texts/syntax_records.h"
#include "settings/texts/syntax_settings_file.h"
#include "settings/texts/text_settings.h"
#include "settings/texts/tool_display_rec.h"
#include "settings/texts/tool_settings.h"

namespace {

// ---- Test-side writers of the old records, from their layout tables ----------------

void VersionInfo(TLegacyBytes& b, const std::string& name, int lang, int display = 0) {
  b.PStr(name, 32).I16(1).I16(lang).I16(100).I16(0).I16(2).I16(display);
}

void FolderEntry(TLegacyBytes& b, bool folder, bool divider = false) {
  b.Byte(folder).Byte(0).Byte(divider).Byte(1).I16(0).I16(0).I16(0).I16(0);
}

// A colour-code field group meaning "no code".
void NoCodes(TLegacyBytes& b, int textCodes) {
  for (int i = 0; i < textCodes; ++i) b.I16(21);
}

// Layout 1 of a text record (1668 bytes): the version-1 pane display with a
// font and a size, zero analysis records, and the library entry at 1248.
void TextRecord(TLegacyBytes& b, const std::string& name, int lang, bool folder, int size) {
  VersionInfo(b, name, lang);
  b.PStr("", 256);
  b.PStr("Font" + name, 32).PStr("", 32).I16(size).I16(6).I16(1).I16(2);
  NoCodes(b, 3);
  b.I16(10).Zeros(128 - 80);
  b.Zeros(60 + 472 + 136 + 80 + 72);
  FolderEntry(b, folder);
  b.Zeros(256 + 32 + 120);
}

// A tool record (1800 bytes) with its display's font and size.
void ToolRecord(TLegacyBytes& b, const std::string& name, int lang, bool folder, int size) {
  VersionInfo(b, name, lang);
  b.PStr("", 256);
  b.PStr("Font" + name, 32).PStr("", 32).PStr("", 32).I16(size);
  NoCodes(b, 3);
  b.I16(0).Byte(0).Byte(0).I16(10).Byte(4).Byte(0).I16(60).Byte(0).Byte(0).Zeros(24).I16(0).Byte(0).Byte(0);
  b.I16(0).Zeros(6).Zeros(40);
  b.Zeros(888);
  FolderEntry(b, folder);
  b.Zeros(256 + 32 + 120);
}

// A parallel record (760 bytes) with its four text names.
void ParallelRecord(TLegacyBytes& b, const std::string& name, bool folder, const std::string& text) {
  VersionInfo(b, name, 1);
  b.PStr("", 256);
  b.PStr(text, 32).PStr("NT" + text, 32).I16(5).I16(2).I16(0).Byte(1).Byte(0);
  FolderEntry(b, folder);
  b.Zeros(256).PStr(text + "2", 32).PStr("NT" + text + "2", 32).Zeros(56);
}

// A syntax record (916 bytes).
void SyntaxRecord(TLegacyBytes& b, const std::string& name, int graphSize, int background, int textColor) {
  b.PStr(name, 32).PStr("BHS", 32).Zeros(256).PStr("about " + name, 256).Zeros(256).I16(120).I16(3);
  b.I16(graphSize).I16(0).I16(background).I16(textColor).Rgb(1, 2, 3).Rgb(4, 5, 6);
  b.Byte(1).Byte(0).Byte(0).Byte(0).I16(0).Byte(0).Byte(0);
  b.Zeros(52);
}

// A notes record (596 bytes) with its display's font size.
void NotesRecord(TLegacyBytes& b, const std::string& name, bool folder, bool divider, int size) {
  b.PStr(name, 32).PStr("Notes/" + name, 256);
  FolderEntry(b, folder, divider);
  b.PStr("NotesFont", 32).PStr("", 32).PStr("", 32).PStr("", 32).I16(size).I16(7).I16(0).I16(2);
  NoCodes(b, 4);
  b.I16(0).I16(0).I16(4).I16(0).I16(10).I16(60).Zeros(30).Byte(0).Byte(0).I16(0).I16(0).Zeros(76);
  b.Zeros(28);
}

TLegacyBytes OldFile(int version, int count) {
  TLegacyBytes b;
  b.I32(version).I32(count);
  return b;
}

// The module's own entry under the display key (only what differs from the
// default), as the file keeps it.
TDictionaryPtr ModuleEntry(TDisplaySettingsFile& file, const char16_t* key, const std::u16string& module) {
  bool error = false;
  TDictionaryPtr kind = file.GetObj(key, 0, error);
  TDictionary* entry = nullptr;
  if (!kind || !GetDictionarySubDictionaryOK(kind.get(), module, entry)) return nullptr;
  return CopyDictionaryPtr(entry);
}

std::u16string UStr(const TDictionary* dict, const std::u16string& key) {
  std::u16string s;
  GetDictionaryUnicodeStringOK(dict, key, s);
  return s;
}

int32_t Num(const TDictionary* dict, const std::u16string& key) {
  int32_t n = -999;
  GetDictionaryLongIntOK(dict, key, n);
  return n;
}

}  // namespace

class TextSettingsFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::pair<int16_t, const char*> names[] = {
        {3, "Text Settings"},   {4, "Tool Settings"},     {5, "Parallel Settings"}, {16, "User Notes"},
        {17, "User Tools"},     {31, "Syntax Settings"},  {54, "Alignment Pane"},   {58, "Text Display"},
        {60, "Tool Display"},   {62, "User Tool Display"}, {64, "Parallel Display"}, {65, "Syntax Display"},
        {66, "Notes Library"},  {67, "Notes Display"},
    };
    for (const auto& [index, name] : names) env.Name(index, name);
  }
  TSettingsTestEnv env;
};

// ---- Syntax --------------------------------------------------------------------------

TEST_F(TextSettingsFilesTest, SyntaxFileTakesOverTheOldRecords) {
  TLegacyBytes old = OldFile(0, 4);
  SyntaxRecord(old, "Clauses", 14, 0, 7);
  SyntaxRecord(old, "Phrases", 11, 5, 6);
  SyntaxRecord(old, "\t", 11, 5, 6);
  SyntaxRecord(old, "Phrases", 12, 5, 6);
  old.WriteTo(env.PathOf("Syntax Settings.qvn1"));

  bool failed = false;
  TSyntaxSettingsFile file(65, env.Folder(), failed, 31);
  ASSERT_FALSE(failed);
  EXPECT_TRUE(env.Exists("Syntax Settings.qvn1"));
  // A background of 0 gives the default style, its graph size kept.
  std::unique_ptr<TDisplayRec> clauses = file.GetDisplayRecord(kSyntaxDisplayKey, u"Clauses");
  TSyntaxStyleRec want;
  want.graphsize = 14;
  TDictionary* diff = nullptr;
  EXPECT_FALSE(clauses->DiffersFrom(&want, diff));
  // The later of two records of one name wins.
  auto phrases = file.GetDisplayRecord(kSyntaxDisplayKey, u"Phrases");
  EXPECT_EQ(static_cast<TSyntaxStyleRec*>(phrases.get())->graphsize, 12);
  EXPECT_EQ(static_cast<TSyntaxStyleRec*>(phrases.get())->textcolor, 6);
  auto info = file.GetDisplayRecord(kSyntaxInfoKey, u"Phrases");
  EXPECT_EQ(static_cast<TSyntaxInfoRec*>(info.get())->syntaxdescription, u"about Phrases");
  EXPECT_FALSE(file.HasModuleEntry(kSyntaxInfoKey, u"\t"));
}

TEST_F(TextSettingsFilesTest, SyntaxEntriesFromModuleHeadersAndRegistration) {
  bool failed = false;
  TSyntaxSettingsFile file(65, env.Folder(), failed, 31);
  ASSERT_FALSE(failed);
  bool askedDiagram = false;
  file.SetHeaderLookup([&](const std::string& name, bool diagram, TTextHeader& header) {
    askedDiagram = diagram;
    if (name == "Missing") return false;
    header.morphTextName = "BHS";
    header.hebrewDatabase = 4;
    header.minimumVersion = 300;
    header.description = "Trees";
    return true;
  });
  auto info = file.GetDisplayRecord(kSyntaxInfoKey, u"Trees_diagram");
  EXPECT_TRUE(askedDiagram);
  EXPECT_EQ(static_cast<TSyntaxInfoRec*>(info.get())->hebrewdatabase, 4);
  EXPECT_EQ(static_cast<TSyntaxInfoRec*>(info.get())->morphtextname, u"BHS");
  EXPECT_TRUE(file.HasModuleEntry(kSyntaxInfoKey, u"Trees_diagram"));
  file.GetDisplayRecord(kSyntaxInfoKey, u"Missing");
  EXPECT_FALSE(file.HasModuleEntry(kSyntaxInfoKey, u"Missing"));

  env.Text(10400, 24, ".diagram");
  TSortedStringArray names;
  RegisterSyntaxModule("ABC Trees.diagram", "ABC", 3, 200, "d", names, file);
  RegisterSyntaxModule("ABC Syntax", "ABC", 3, 200, "s", names, file);
  ASSERT_EQ(names.Count(), 2);
  EXPECT_EQ(names.Get(1), "ABC_diagram");
  EXPECT_EQ(names.Get(2), "ABC_3");
  TDictionaryPtr entry = ModuleEntry(file, kSyntaxInfoKey, u"ABC Syntax");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(UStr(entry.get(), u"syntaxinfo.syntaxdescription"), u"s");
}

// ---- Parallels -----------------------------------------------------------------------

TEST_F(TextSettingsFilesTest, ParallelFileKeepsTheTableDefaultAndStoresEachModule) {
  TLegacyBytes old = OldFile(0, 3);
  ParallelRecord(old, "Gospels", false, "KJV");
  ParallelRecord(old, "A folder", true, "ESV");
  ParallelRecord(old, "Kings", false, "NASB");
  old.WriteTo(env.PathOf("Parallel Settings.qvn1"));

  bool failed = false;
  TParallelSettingsFile file(64, env.Folder(), failed, 5);
  ASSERT_FALSE(failed);
  auto defaults = file.GetDisplayRecord(kParallelDisplayKey, std::u16string(kDisplayDefaultKey));
  TParallelDisplayRec table;
  TDictionary* diff = nullptr;
  EXPECT_FALSE(defaults->DiffersFrom(&table, diff));

  auto kings = file.GetDisplayRecord(kParallelDisplayKey, u"Kings");
  auto* rec = static_cast<TParallelDisplayRec*>(kings.get());
  EXPECT_EQ(rec->defaulttext, "NASB");
  EXPECT_EQ(rec->ntdefault2text, "NTNASB2");
  EXPECT_EQ(rec->defaultdomain, 5);
  EXPECT_TRUE(rec->syncscroll);
  EXPECT_FALSE(file.HasModuleEntry(kParallelDisplayKey, u"A folder"));
  // A module without an entry reads the default.
  auto other = file.GetDisplayRecord(kParallelDisplayKey, u"Unknown");
  EXPECT_FALSE(other->DiffersFrom(&table, diff));
  EXPECT_FALSE(file.HasModuleEntry(kParallelInfoKey, u"Unknown"));
}

TEST_F(TextSettingsFilesTest, DamagedOldFileGivesWhatItHoldsAndStays) {
  // The count promises three parallels; the file ends inside the third.
  TLegacyBytes old = OldFile(0, 3);
  ParallelRecord(old, "Gospels", false, "KJV");
  ParallelRecord(old, "Kings", false, "NASB");
  old.Zeros(100);
  old.WriteTo(env.PathOf("Parallel Settings.qvn1"));
  bool failed = false;
  auto file = std::make_unique<TParallelSettingsFile>(64, env.Folder(), failed, 5);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(env.Exists("Parallel Settings.qvn1"));
  // What was read is saved whole.
  bool error = false;
  TNewSettingsFile disk(file->GetPath(), error);
  ASSERT_FALSE(error);
  TDictionaryPtr kind = disk.GetObj(kParallelDisplayKey, 0, error);
  ASSERT_NE(kind, nullptr);
  TDictionary* kings = nullptr;
  ASSERT_TRUE(GetDictionarySubDictionaryOK(kind.get(), u"Kings", kings));
  EXPECT_EQ(UStr(kings, u"paralleldisplay.defaulttext"), u"NASB");
  // The next start finds the new file and leaves the old one alone.
  file.reset();
  failed = false;
  TParallelSettingsFile again(64, env.Folder(), failed, 5);
  EXPECT_FALSE(failed);
  EXPECT_TRUE(again.HasModuleEntry(kParallelDisplayKey, u"Gospels"));
}

// ---- User notes -----------------------------------------------------------------------

TEST_F(TextSettingsFilesTest, NotesFilesTakeOverDisplaysAndTheLibraryList) {
  TLegacyBytes old = OldFile(1, 4);
  NotesRecord(old, "My folder", true, false, 9);
  NotesRecord(old, "Sermons", false, false, 13);
  NotesRecord(old, "Divider", false, true, 9);
  NotesRecord(old, "Journal", false, false, 15);
  old.WriteTo(env.PathOf("User Notes.qvn1"));

  bool failed = false;
  TUserNoteSettingsFile notes(67, env.Folder(), failed, 16);
  ASSERT_FALSE(failed);
  TUserNoteLibrarySettingsFile library(66, env.Folder(), failed, 16);
  ASSERT_FALSE(failed);

  std::unique_ptr<TNotesDisplayRec> defaults = GetDefaultNotesDisplay(notes);
  EXPECT_EQ(defaults->size, 13);
  // The first notes file gives the default, so its own entry names no font size.
  TDictionaryPtr first = ModuleEntry(notes, kNotesDisplayKey, u"Sermons");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(FindDictionaryValue(first.get(), u"notesdisplay.fontsize"), nullptr);
  TDictionaryPtr journal = ModuleEntry(notes, kNotesDisplayKey, u"Journal");
  ASSERT_NE(journal, nullptr);
  EXPECT_EQ(Num(journal.get(), u"notesdisplay.fontsize"), 15);

  bool error = false;
  TDictionaryList entries = library.GetObjArray(kLibraryFolderKey, error);
  ASSERT_EQ(entries.size(), 4u);
  TFolderRec folder;
  folder.FromDictionary(entries[0].get());
  EXPECT_TRUE(folder.isFolder);
  folder.FromDictionary(entries[3].get());
  EXPECT_EQ(folder.name, u"Journal");
  EXPECT_EQ(folder.path, u"Notes/Journal");
  EXPECT_EQ(library.GetLongInt(kSettingsNumDataTypesKey, 0, error), 4);
}

TEST_F(TextSettingsFilesTest, NotesFileWithoutNotesFilesGetsNoDisplayEntry) {
  TLegacyBytes old = OldFile(1, 2);
  NotesRecord(old, "Folder", true, false, 9);
  NotesRecord(old, "Divider", false, true, 9);
  old.WriteTo(env.PathOf("User Notes.qvn1"));
  bool failed = false;
  TUserNoteSettingsFile notes(67, env.Folder(), failed, 16);
  EXPECT_FALSE(notes.HasKey(kNotesDisplayKey));
  TUserNoteLibrarySettingsFile library(66, env.Folder(), failed, 16);
  bool error = false;
  EXPECT_EQ(library.GetObjArray(kLibraryFolderKey, error).size(), 2u);
}

TEST_F(TextSettingsFilesTest, NotesLibraryAddAndReload) {
  bool failed = false;
  TUserNoteLibrarySettingsFile library(66, env.Folder(), failed, 16);
  ASSERT_FALSE(failed);
  TSortedStringArray names;
  TFolderArray list;
  auto* rec = new TFolderRec();
  rec->name = u"Sermons";
  rec->path = u"Notes/Sermons.zazorovo";
  AddUserNotesToLibrary(rec, names, list, library);
  bool error = false;
  TNewSettingsFile disk(library.GetPath(), error);
  TDictionaryList entries = disk.GetObjArray(kLibraryFolderKey, error);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(disk.GetLongInt(kSettingsNumDataTypesKey, 0, error), 1);

  TSortedStringArray reloadedNames;
  TFolderArray reloaded;
  ReloadUserNotesLibrary(reloadedNames, reloaded, library);
  ASSERT_EQ(reloaded.Count(), 1);
  EXPECT_EQ(reloadedNames.Get(1), "Sermons");
  EXPECT_EQ(reloaded.GetFolderRec(1)->path, u"Notes/Sermons.zazorovo");
  reloaded.FreeAll();
  list.FreeAll();
}

TEST(NotesDisplayRec, ColourCodesWinOverStoredAndCustomColours) {
  RGBColor code3, code5;
  GetColorCodeRGB(3, code3);
  GetColorCodeRGB(5, code5);
  // A stored record whose text colour code is 3.
  TNotesDisplayRec source;
  source.SetTextColor(RGBColor{0x1234, 0x5678, 0x9ABC});
  TByteBuffer b(268);
  int32_t pos = 0;
  source.WriteToBuffer(&b, pos, true);
  EXPECT_EQ(pos, 268);
  b.PutInt16(136, 3, true);
  TNotesDisplayRec read;
  pos = 0;
  read.ReadFromBuffer(&b, pos, true);
  RGBColor text;
  read.GetTextColor(text);
  EXPECT_TRUE(SameColor(text, code3));

  struct Case {
    int32_t code;
    bool codeWins;
  };
  for (const Case& c : {Case{21, false}, Case{5, true}}) {
    SCOPED_TRACE(c.code);
    TDictionary* dict = nullptr;
    NewDictionary(dict);
    SetDictionaryColor(dict, u"notesdisplay.customtextcolor", RGBColor{0xFFFF, 0, 0});
    SetDictionaryLongInt(dict, u"notesdisplay.textcolor", c.code);
    TNotesDisplayRec rec;
    rec.FromDictionary(dict);
    FreeDictionary(dict);
    EXPECT_TRUE(SameColor(rec.dayColors.text, c.codeWins ? code5 : RGBColor{0xFFFF, 0, 0}));
  }
}

TEST(NotesDisplayRec, RoundTripsEveryStoredField) {
  TNotesDisplayRec rec;
  rec.font = "F";
  rec.reffont = "R";
  rec.defaulthypername = "H1";
  rec.seconddefaulthypername = "H2";
  rec.size = 11;
  rec.refsize = 9;
  rec.hyperpictdisplay = 3;
  rec.refdisplay = 1;
  rec.hitsstyle = 2;
  rec.refstyle = 5;
  rec.hyperstyle = 6;
  rec.refsuperscript = 4;
  rec.leading = 70;
  rec.sizeoffset = -2;
  rec.columnwidth = 420;
  rec.standardizefontsandcolors = true;
  rec.pageturning = true;
  rec.SetHitsColor(RGBColor{1, 2, 3});
  TByteBuffer b(268);
  int32_t pos = 0;
  rec.WriteToBuffer(&b, pos, true);
  EXPECT_EQ(b.GetInt16(132, true), 3);
  EXPECT_EQ(b.GetInt16(190, true), 420);
  TNotesDisplayRec back;
  pos = 0;
  back.ReadFromBuffer(&b, pos, true);
  TDictionary* diff = nullptr;
  EXPECT_FALSE(back.DiffersFrom(&rec, diff)) << (diff ? diff->Count() : 0);
  TDictionary* dict = rec.ToDictionary();
  EXPECT_EQ(dict->Count(), 27);
  FreeDictionary(dict);
}

// ---- Tools ---------------------------------------------------------------------------

TEST_F(TextSettingsFilesTest, ToolFileTakesItsDefaultsFromTheFirstHebrewTool) {
  TLegacyBytes old = OldFile(1, 4);
  ToolRecord(old, "Folder", 3, true, 20);
  ToolRecord(old, "Greek Lexicon", 2, false, 11);
  ToolRecord(old, "Hebrew Lexicon", 3, false, 13);
  ToolRecord(old, "Commentary", 1, false, 14);
  old.WriteTo(env.PathOf("Tool Settings.qvn1"));

  bool failed = false;
  TToolSettingsFile file(60, env.Folder(), failed, 4);
  ASSERT_FALSE(failed);
  std::unique_ptr<THelpsDisplayRec> defaults = GetDefaultToolDisplay(file);
  EXPECT_EQ(defaults->size, 13);
  EXPECT_EQ(defaults->font, "FontHebrew Lexicon");
  TDictionaryPtr hebrew = ModuleEntry(file, kToolDisplayKey, u"Hebrew Lexicon");
  ASSERT_NE(hebrew, nullptr);
  EXPECT_EQ(FindDictionaryValue(hebrew.get(), u"tooldisplay.fontsize"), nullptr);
  EXPECT_EQ(FindDictionaryValue(hebrew.get(), u"tooldisplay.fontname"), nullptr);
  TDictionaryPtr greek = ModuleEntry(file, kToolDisplayKey, u"Greek Lexicon");
  ASSERT_NE(greek, nullptr);
  EXPECT_EQ(Num(greek.get(), u"tooldisplay.fontsize"), 11);
  EXPECT_FALSE(file.HasModuleEntry(kToolDisplayKey, u"Folder"));
  auto info = file.GetDisplayRecord(kToolInfoKey, u"Commentary");
  EXPECT_EQ(static_cast<TVersionTypeRec*>(info.get())->fVLang, 1);
}

TEST(HelpsDisplayRec, DictionaryAndOlderLayout) {
  THelpsDisplayRec rec;
  TDictionary* dict = rec.ToDictionary();
  EXPECT_EQ(Num(dict, u"tooldisplay.percentleading"), 60);
  EXPECT_EQ(Num(dict, u"tooldisplay.hyperstyle"), 4);
  EXPECT_EQ(FindDictionaryValue(dict, u"tooldisplay.customrefcolor"), nullptr);
  EXPECT_EQ(dict->Count(), 21);
  FreeDictionary(dict);

  NewDictionary(dict);
  SetDictionaryColor(dict, u"tooldisplay.customhypercolor", RGBColor{0x0101, 0x0202, 0x0303});
  SetDictionaryLongInt(dict, u"tooldisplay.hypercolor", 21);
  rec.FromDictionary(dict);
  FreeDictionary(dict);
  EXPECT_TRUE(SameColor(rec.dayColors.hyper, RGBColor{0x0101, 0x0202, 0x0303}));

  TByteBuffer b(152);
  int32_t pos = 0;
  rec.size = 17;
  rec.columnwidth = 333;
  rec.WriteToBuffer(&b, pos, true);
  EXPECT_EQ(pos, 152);
  EXPECT_EQ(b.GetInt16(98, true), 21);
  EXPECT_EQ(b.GetInt16(108, true), 10);
  EXPECT_EQ(b.GetInt16(144, true), 333);
  THelpsDisplayRec back;
  pos = 0;
  back.ReadFromBuffer(&b, pos, true);
  TDictionary* diff = nullptr;
  EXPECT_FALSE(back.DiffersFrom(&rec, diff));

  // The oldest layout knew only codes; in night mode they colour the night set.
  SetBoolSetting(kSettingIsNightMode, true, true);
  TLegacyBytes v0;
  v0.PStr("Old", 32).PStr("", 32).I16(9).I16(3).I16(5).I16(7).I16(0).Byte(0).Byte(0).I16(0).Byte(0).Byte(0).Zeros(40);
  TByteBuffer old;
  old.data = v0.Bytes();
  THelpsDisplayRec night;
  pos = 0;
  night.ReadFromBufferVersion(&old, 0, pos, true);
  SetBoolSetting(kSettingIsNightMode, false, true);
  EXPECT_EQ(pos, 120);
  RGBColor code3, code7;
  GetColorCodeRGB(3, code3);
  GetColorCodeRGB(7, code7);
  EXPECT_TRUE(SameColor(night.nightColors.text, code3));
  EXPECT_TRUE(SameColor(night.nightColors.hyper, code7));
}

TEST_F(TextSettingsFilesTest, ToolDefaultsAndUserToolRegistration) {
  bool failed = false;
  TToolSettingsFile userTools(62, env.Folder(), failed, 17);
  ASSERT_FALSE(failed);
  auto graphics = userTools.MakeDefaultRecord(kToolGraphicsKey);
  EXPECT_EQ(static_cast<TGraphicsDisplayRec*>(graphics.get())->nwdsdensity, 1000);
  TToolDetailsDefaultRec details;
  EXPECT_EQ(details.graphicsDisplay->nwdsdensity, 50);

  bool error = false;
  TNewSettingsFile libraryFile(env.PathOf("User Tool Library.apref"), error);
  TSortedStringArray names;
  TVInfoArray identities;
  TFolderArray folders;
  TVersionInfoRec info;
  info.fLang = 3;
  info.fDisplay = 2;
  RegisterUserTool("My Lexicon", u"User Tools/My Lexicon.amytool", info, {&names, &identities, &folders},
                   libraryFile, userTools);
  EXPECT_EQ(names.Get(1), "My Lexicon");
  ASSERT_EQ(identities.Count(), 1);
  EXPECT_EQ(identities.GetInfo(1)->fVLang, 3);
  TNewSettingsFile disk(libraryFile.GetPath(), error);
  ASSERT_EQ(disk.GetObjArray(kLibraryFolderKey, error).size(), 1u);
  EXPECT_EQ(disk.GetLongInt(kSettingsNumDataTypesKey, 0, error), 1);
  auto stored = userTools.GetDisplayRecord(kToolInfoKey, u"My Lexicon");
  EXPECT_EQ(static_cast<TVersionTypeRec*>(stored.get())->fVDisplay, 2);
  identities.FreeAll();
  folders.FreeAll();
}

// ---- Texts ---------------------------------------------------------------------------

TEST_F(TextSettingsFilesTest, TextFileTakesItsDefaultsFromTheFirstEnglishText) {
  TLegacyBytes old = OldFile(2, 4);
  TextRecord(old, "NA28", 2, false, 9);
  TextRecord(old, "A folder", 1, true, 20);
  TextRecord(old, "KJV", 1, false, 11);
  TextRecord(old, "ESV", 1, false, 12);
  old.WriteTo(env.PathOf("Text Settings.qvn1"));

  bool failed = false;
  TTextSettingsFile file(58, env.Folder(), failed, 3);
  ASSERT_FALSE(failed);
  auto defaults = file.GetDisplayRecord(kTextDisplayKey, std::u16string(kDisplayDefaultKey));
  EXPECT_EQ(static_cast<TVerseDisplayRec*>(defaults.get())->font, "FontKJV");
  TDictionaryPtr kjv = ModuleEntry(file, kTextDisplayKey, u"KJV");
  ASSERT_NE(kjv, nullptr);
  EXPECT_EQ(FindDictionaryValue(kjv.get(), u"textdisplay.size"), nullptr);
  TDictionaryPtr na28 = ModuleEntry(file, kTextDisplayKey, u"NA28");
  ASSERT_NE(na28, nullptr);
  EXPECT_EQ(Num(na28.get(), u"textdisplay.size"), 9);
  auto identity = file.GetDisplayRecord(kTextInfoKey, u"NA28");
  EXPECT_EQ(static_cast<TVersionTypeRec*>(identity.get())->fVLang, 2);
  EXPECT_FALSE(file.HasModuleEntry(kTextDisplayKey, u"A folder"));
}

TEST_F(TextSettingsFilesTest, NewTextModulesGetTheirLanguageVariant) {
  bool failed = false;
  TTextSettingsFile file(58, env.Folder(), failed, 3);
  ASSERT_FALSE(failed);
  // A default whose reference display is 3 and which removes Greek and Hebrew spaces.
  TVerseDisplayRec base;
  base.refdisplay = 3;
  base.removegkhebspaces = true;
  file.ResetDisplayKey(kTextDisplayKey, TDictionaryPtr(base.ToDictionary()), false);
  file.SetModuleInfoLookup([](const std::string& name, TVersionInfoRec& info) {
    struct Known {
      const char* name;
      int16_t lang;
      int16_t display;
    };
    const Known known[] = {{"BHS", 3, 0}, {"Codex", 1, 10}, {"NA28", 2, 0}, {"KJV", 1, 0}};
    for (const Known& k : known) {
      if (name != k.name) continue;
      info.fDocName = name;
      info.fLang = k.lang;
      info.fDisplay = k.display;
      return true;
    }
    return false;
  });
  struct Case {
    const char16_t* module;
    const char* font;
    int32_t size;
    int32_t refdisplay;
    int32_t entryCount;
  };
  const Case cases[] = {
      {u"BHS", "Tamberin", 12, 2, 3},
      {u"Codex", "Orthane", 8, 3, 1},
      {u"NA28", "Corvessa", 8, 3, 1},
      {u"KJV", "Segoe UI Light", 8, 3, 1},
      {u"Unlisted", "Segoe UI Light", 8, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.font));
    auto rec = file.GetDisplayRecord(kTextDisplayKey, c.module);
    auto* display = static_cast<TVerseDisplayRec*>(rec.get());
    EXPECT_EQ(display->font, c.font);
    EXPECT_EQ(display->size, c.size);
    EXPECT_EQ(display->refdisplay, c.refdisplay);
    TDictionaryPtr entry = ModuleEntry(file, kTextDisplayKey, c.module);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Count(), c.entryCount);
  }
  // The plain variant drops the space removal; a Greek text keeps the default's.
  EXPECT_FALSE(static_cast<TVerseDisplayRec*>(file.GetDisplayRecord(kTextDisplayKey, u"KJV").get())->removegkhebspaces);
  EXPECT_TRUE(static_cast<TVerseDisplayRec*>(file.GetDisplayRecord(kTextDisplayKey, u"NA28").get())->removegkhebspaces);
  EXPECT_FALSE(file.HasModuleEntry(kTextInfoKey, u"Unlisted"));

  std::unique_ptr<TVerseDisplayRec> paleo = MakeVerseDisplayForLanguage(8, &file);
  EXPECT_EQ(paleo->font, "Tamberin");
}

TEST_F(TextSettingsFilesTest, AlignmentPaneDefaultsAndNewModuleRecords) {
  bool failed = false;
  TAlignmentPaneSettingsFile alignment(54, env.Folder(), failed, 54);
  ASSERT_FALSE(failed);
  auto rec = alignment.MakeDefaultRecord(kTextDisplayKey);
  auto* display = static_cast<TVerseDisplayRec*>(rec.get());
  EXPECT_EQ(display->leading, 10);
  EXPECT_EQ(display->size, 10);
  EXPECT_EQ(display->refsize, 8);
  EXPECT_EQ(display->versedisplay, 4);

  TUnicodeScriptFonts fonts{"UGreek", "UHebrew", "USyriac", "UArabic", "UUncial"};
  struct Case {
    int16_t lang;
    int16_t display;
    const char* want;
  };
  const Case cases[] = {{10, 0, "Pane"}, {10, 4, "UUncial"}, {3, 0, "Tamberin"}, {3, 4, "UHebrew"}, {8, 4, "Tobrenn"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    TVersionInfoRec info;
    info.fLang = c.lang;
    info.fDisplay = c.display;
    info.fFlags = 1;
    TVerseDisplayRec pane;
    pane.font = "Pane";
    std::unique_ptr<TTextDefaultRec> made = MakeTextDefaultRec(info, pane, &fonts);
    EXPECT_EQ(made->verseDisplay->font, c.want);
    EXPECT_EQ(made->versionInfo->fLang, c.lang);
  }
}
