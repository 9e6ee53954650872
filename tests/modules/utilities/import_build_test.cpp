#include "modules/utilities/import_build.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "modules/text/word_list.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "modules/usertools/user_tool_test_support.h"
#include "modules/usertools/user_version.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/fonts/script_fonts.h"
#include "settings/records/display_rec.h"

namespace {

// Five fields without word lists, as a build starts.
void AddEmptyFields(TWdListArray& fields) {
  for (const char* name : {"Titles", "Title words", "English", "Scripture", "Greek"})
    fields.AddField(nullptr, nullptr, false, 1, name);
}

TEST_F(UserToolTest, ImportFieldsGetTheListsOfTheirKindOnlyWhenTheyHaveNone) {
  TWdListArray fields;
  AddEmptyFields(fields);
  bool error = false;
  SetImportWordLists(nullptr, fields, true, error);
  ASSERT_FALSE(error);
  for (int32_t n : {1, 5}) EXPECT_EQ(fields.GetInfo(n)->wdGroupList, nullptr);
  for (int32_t n : {2, 3}) {
    const THelpWdListInfo* info = fields.GetInfo(n);
    EXPECT_NE(dynamic_cast<TWordList*>(info->wdGroupList), nullptr);
    EXPECT_NE(info->wdGroupIndex, nullptr);
    EXPECT_FALSE(info->wdGroupIsScripture);
  }
  EXPECT_NE(dynamic_cast<TScriptureList*>(fields.GetInfo(4)->wdGroupList), nullptr);
  EXPECT_TRUE(fields.GetInfo(4)->wdGroupIsScripture);

  // A field that has its list keeps it, words and all.
  TProtoWordList* kept = fields.GetInfo(2)->wdGroupList;
  kept->InsertWord("grace", 1);
  SetImportWordLists(nullptr, fields, true, error);
  EXPECT_EQ(fields.GetInfo(2)->wdGroupList, kept);
  EXPECT_EQ(kept->GetCount(), 1);

  // A field that is not there is an error, after which nothing more is made.
  SetImportFieldWordList(nullptr, fields, 9, error, 1);
  EXPECT_TRUE(error);
  SetImportFieldWordList(nullptr, fields, 5, error, 2);
  EXPECT_EQ(fields.GetInfo(5)->wdGroupList, nullptr);

  // A Unicode tool keeps UTF-8 words.
  const std::string path = Path("Unicode.amytool");
  WriteBytes(path, "");
  bool err = false;
  std::unique_ptr<TUserVersion> tool = TUserVersion::Create(OpenReadWrite(path), err, false, 1);
  ASSERT_TRUE(tool && tool->IsUnicode());
  error = false;
  SetImportFieldWordList(tool.get(), fields, 5, error, 2);
  EXPECT_FALSE(error);
  EXPECT_NE(dynamic_cast<TUnicodeWordList*>(fields.GetInfo(5)->wdGroupList), nullptr);
  // A tool of the older 8-bit text has UTF-8 titles only: its words stay 8-bit.
  tool->fUnicodeWords = false;
  tool->fUnicodeTitles = true;
  ASSERT_TRUE(tool->IsUnicode());
  SetImportFieldWordList(tool.get(), fields, 1, error, 1);
  EXPECT_FALSE(error);
  EXPECT_EQ(dynamic_cast<TUnicodeWordList*>(fields.GetInfo(1)->wdGroupList), nullptr);
  EXPECT_NE(dynamic_cast<TWordList*>(fields.GetInfo(1)->wdGroupList), nullptr);
  fields.FreeAll();
}

TEST(ImportBuildTest, ConcordanceUnitsComeForFieldsWithWordsUpToTheCount) {
  TWdListArray fields;
  AddEmptyFields(fields);
  bool error = false;
  SetImportWordLists(nullptr, fields, true, error);
  for (const char* word : {"alpha", "beta", "gamma"}) fields.GetInfo(3)->wdGroupList->InsertWord(word, 1);
  TConcordUnits units{};
  MakeImportConcordUnits(3, 15000, fields, units);
  EXPECT_EQ(units[0], nullptr);
  ASSERT_NE(units[1], nullptr);
  ASSERT_NE(units[2], nullptr);
  EXPECT_EQ(units[3], nullptr);  // past the count
  EXPECT_EQ(units[1]->GetWordCount(), 0);
  EXPECT_EQ(units[2]->GetWordCount(), 3);
  EXPECT_EQ(units[2]->fField, 3);
  EXPECT_EQ(units[2]->fPositionsPerArticle, 15000);
  // Made again, each slot holds one new unit (the old one freed).
  MakeImportConcordUnits(4, 100, fields, units);
  EXPECT_EQ(units[3]->fField, 4);
  EXPECT_EQ(units[2]->fPositionsPerArticle, 100);
  for (THelpsConcordUnit*& unit : units) delete unit;
  fields.FreeAll();
}

TImportSourceStyle SourceStyle(const std::string& family, int32_t colorCode, int16_t size = 12) {
  TImportSourceStyle style;
  style.fontFamily = family;
  style.size = size;
  GetColorCodeRGB(colorCode, style.color);
  return style;
}

TEST(ImportBuildTest, StyleRunsReplaceTheLastRecordOnlyAtTheSameStart) {
  UserToolBuildRec build;
  bool started = false;
  const struct {
    int32_t start;
    bool newRun;
    const char* family;
    int16_t size;
    int32_t wantCount;
  } steps[] = {
      {0, false, "Corvessa", 10, 1},  // the first record
      {0, false, "Tamberin", 11, 1},  // same start: replaces it
      {4, false, "Olvanis", 12, 2},   // another start: appended
      {4, true, "Arial", 14, 3},      // a new run even at the same start
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.family);
    AddImportStyleRun(step.start, step.newRun, SourceStyle(step.family, 5, step.size), started, build);
    EXPECT_TRUE(started);
    EXPECT_EQ(build.styles.GetCount(), step.wantCount);
  }
  const struct {
    int32_t start, font, size;
  } want[] = {{0, kFontScriptHebrew, 11}, {4, kFontScriptTransliteration, 12}, {4, kFontScriptNone, 14}};
  for (int32_t n = 1; n <= 3; ++n) {
    THelpStyleRec rec;
    build.styles.GetRecord(n, rec);  // answers the small-capitals flag
    EXPECT_EQ(rec.startChar, want[n - 1].start);
    EXPECT_EQ(rec.fontCode, want[n - 1].font);
    EXPECT_EQ(rec.size, want[n - 1].size);
    EXPECT_EQ(rec.colorCode, 5);
  }
  // Nothing started yet: appended even at the last record's start.
  started = false;
  AddImportStyleRun(4, false, SourceStyle("Corvessa", 1), started, build);
  EXPECT_EQ(build.styles.GetCount(), 4);
}

TEST(ImportBuildTest, ADefaultStyleTellsTheLanguageOfItsFont) {
  const struct {
    const char* family;
    int16_t language;
  } cases[] = {{"Corvessa", 2}, {"Tamberin", 3}, {"Tobrenn", 3}, {"Olvanis", 4}, {"Qubrith", 1}, {"Arial", 1}};
  UserToolBuildRec build;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    int16_t language = 0;
    AddImportDefaultStyle(0, SourceStyle(c.family, 13), build, language);
    EXPECT_EQ(language, c.language);
  }
  // Every call appends, even at the same start.
  EXPECT_EQ(build.styles.GetCount(), 6);

  // White text: kept in day mode, black in night mode.
  const bool night = IsNightMode();
  for (const bool nightMode : {false, true}) {
    SetBoolSetting(kSettingIsNightMode, nightMode, true);
    int16_t language = 0;
    AddImportDefaultStyle(0, SourceStyle("Arial", 13), build, language);
    EXPECT_EQ(build.styles.GetField(build.styles.GetCount(), 5), nightMode ? 1 : 13);
  }
  SetBoolSetting(kSettingIsNightMode, night, true);
}

TEST(ImportBuildTest, ANewUserToolIsAUnicodeToolOfItsTitleLanguage) {
  std::unique_ptr<TVersionInfoRec> rec = NewUserToolInfoRec("Sermons", 3);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->fDocName, "Sermons");
  EXPECT_EQ(rec->fLang, 3);
  EXPECT_EQ(rec->fCorpus, 0);
  EXPECT_EQ(rec->fMinVersion, 139);
  EXPECT_EQ(rec->fFlags, 70);
  EXPECT_EQ(rec->fDocClass, 4);
  EXPECT_EQ(rec->fDisplay, 2 | 4 | 8);
  EXPECT_FALSE(rec->IsCorrupt());
}

TEST_F(UserToolTest, ATempFileForAFileTakesTheFirstFreeNumberedName) {
  const std::string temp = Folder() + "Temp/";
  std::filesystem::create_directories(temp);
  const struct {
    const char* name;
    const char* existing;  // already in the temporary folder
    const char* want;
  } cases[] = {
      {"My Tool.amytool", "", "My Tool1.amytool"},
      {"My Tool.amytool", "My Tool1.amytool", "My Tool2.amytool"},
      {"An Uncommonly Long Tool Name.amytool", "", "An Uncommonly Long Too1.amytool"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (*c.existing != '\0') std::ofstream(temp + c.existing) << "x";
    TFile source;
    InitTFile(&source, UStrFromNativePath(Folder() + c.name));
    TFile* made = nullptr;
    ASSERT_TRUE(NewTempFileFor(&source, made));
    ASSERT_NE(made, nullptr);
    std::u16string path;
    GetTFilePath(made, path);
    EXPECT_EQ(NativePath(path), temp + c.want);
    EXPECT_LE(GetTFileNameUTF8(made).size(), 31u);
    EXPECT_FALSE(FileExistsInFileSystem(made));  // nothing is created
    DisposeTFile(made);
  }
  TFile* none = nullptr;
  EXPECT_FALSE(NewTempFileFor(nullptr, none));
  EXPECT_EQ(none, nullptr);
}

}  // namespace
