#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/data_folders.h"
#include "foundation/text_convert.h"
#include "framework/modules/file_filters.h"
#include "framework/modules/module_icons.h"
#include "framework/modules/obj_cache.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/images/pictures.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

namespace {

TEST(FileFilters, EachKindShowsItsFiles) {
  struct Case {
    int16_t kind;
    int32_t type;
    const char16_t* name;
    bool hidden;
  };
  const Case cases[] = {
      {3, 0, u"notes.txt", false},
      {3, 0, u"NOTES.Txt", false},
      {3, 1, u"notes.text", false},  // no three-character extension: the type decides
      {3, 0, u"notes.text", true},
      {3, 1, u"notes.rtf", true},
      {4, 0, u"list.dir", false},
      {4, 0, u"list.TXT", false},
      {4, 0, u"list", true},
      {5, 0, u"page.htm", false},
      {5, 0, u"page.HTML", false},
      {5, 0, u"page.xhtml", true},  // ends in "html" but not ".html"
      {5, 0, u"page.txt", true},
      {6, 14, u"marks.hlt", false},
      {6, 14, u"marks", false},
      {6, 14, u"marks.HLT", true},  // exact comparison
      {6, 3, u"x.hlt", true},
      {1, 0, u"anything", false},   // handled by the application itself
      {9, 0, u"anything", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.name) + " kind " + std::to_string(c.kind));
    EXPECT_EQ(FileHiddenByFilter(c.kind, c.type, c.name, {}), c.hidden);
  }
}

TEST(FileFilters, ModuleFilterFollowsTheAcceptedCodesAndTheSupportFolder) {
  const TSupportFolderState saved = gSupportFolderState;
  TSortedStringArray texts;
  texts.Add("KJV");
  SetModuleNameList(kTextModuleKind, &texts);

  EXPECT_FALSE(ModuleFileFilter(20, u"stack.astack", {}));  // 10 to 31 without codes
  EXPECT_TRUE(ModuleFileFilter(5, u"page.html", {}));
  EXPECT_TRUE(ModuleFileFilter(20, u"stack.astack", {12, 31}));
  EXPECT_FALSE(ModuleFileFilter(12, u"Any.atext", {12}));  // writable folder

  gSupportFolderState = {true, false};  // separate and read-only: installed ones only
  EXPECT_FALSE(ModuleFileFilter(12, u"KJV", {}));
  EXPECT_TRUE(ModuleFileFilter(12, u"ESV", {}));
  EXPECT_FALSE(ModuleFileFilter(14, u"marks.hlt", {}));  // other kinds stay shown
  gSupportFolderState = {false, false};
  EXPECT_TRUE(ModuleFileFilter(31, u"KJV", {}));

  SetModuleNameList(kTextModuleKind, nullptr);
  gSupportFolderState = saved;
}

TEST(ModuleIcons, LibraryListsExistForTheirKindsOnly) {
  TSortedStringArray notes;
  auto* infos = reinterpret_cast<TVInfoArray*>(&notes);  // only held and handed back
  for (int32_t kind : {0, 1, 5, 6}) {
    SCOPED_TRACE(kind);
    SetModuleNameList(kind, &notes);
    SetVersionInfoList(kind, infos);
    EXPECT_EQ(GetModuleNameList(kind), kind >= 1 && kind <= 5 ? &notes : nullptr);
    EXPECT_EQ(GetVersionInfoList(kind), kind >= 1 && kind <= 4 ? infos : nullptr);
    SetModuleNameList(kind, nullptr);
    SetVersionInfoList(kind, nullptr);
  }
}

TEST(PictureVariants, StopAtTheFirstMissingScale) {
  TTempFolder folder;
  auto touch = [&](const std::string& name) { std::ofstream(folder.Path() + name) << "x"; };
  touch("map.png");
  touch("map@3x.png");  // without a 2x variant this is never looked at
  touch("pin.png");
  touch("pin@2x.png");
  touch("pin@3x.png");
  touch("pin@5x.png");

  struct Case {
    const char* name;
    bool variants;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"map.png", true, {"map.png"}},
      {"pin.png", true, {"pin.png", "pin@2x.png", "pin@3x.png"}},
      {"pin.png", false, {"pin.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFile file;
    InitTFile(&file, AnsiToUStr(folder.Path() + c.name));
    std::vector<TFile*> files = PictureScaleVariants(&file, c.variants);
    ASSERT_EQ(files.size(), c.want.size());
    EXPECT_EQ(files[0], &file);
    for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(UStrToAnsi(files[i]->fName), c.want[i]);
    for (size_t i = 1; i < files.size(); ++i) DisposeTFile(files[i]);
  }
}

TEST(ModuleIcons, CorpusNamesStockIconsAndKeys) {
  struct Corpus {
    int64_t code;
    const char* name;
  };
  const Corpus corpora[] = {{0, "BibleCorpus"}, {7, "NWSemiticInscripCorpus"}, {24, "MormonCorpus"},
                            {25, "UnspecifiedCorpus"}, {-1, "UnspecifiedCorpus"}};
  for (const Corpus& c : corpora) {
    std::string name;
    GetCorpusName(c.code, name);
    EXPECT_EQ(name, c.name);
  }

  struct Stock {
    int16_t type, sub;
    const char* name;
    int16_t id;
    bool night;
  };
  const Stock stocks[] = {
      {1, 9, "x", 11171, false},    {3, 0, "x", 11172, false},     {4, 0, "x", 11162, true},
      {6, 0, "x", 11636, true},     {7, 1, "Beige", 11175, false}, {7, 1, "White", 11186, false},
      {7, 1, "beige", 11175, false}, {7, 1, "Mars", 11175, false}, {7, 2, "x", 11161, true},
      {7, 5, "x", 11637, true},
  };
  for (const Stock& s : stocks) {
    SCOPED_TRACE(std::to_string(s.type) + "/" + std::to_string(s.sub) + " " + s.name);
    int16_t id = 0;
    bool night = false;
    EXPECT_TRUE(GetStockModuleIcon(s.type, s.sub, s.name, id, night));
    EXPECT_EQ(id, s.id);
    EXPECT_EQ(night, s.night);
  }
  int16_t id = 1;
  bool night = false;
  EXPECT_FALSE(GetStockModuleIcon(7, 6, "x", id, night));

  // Type 1 with sub kind 12 and type 11 with sub kind 2 keep apart.
  EXPECT_NE(ModuleIconKey(1, 12, "X"), ModuleIconKey(11, 2, "X"));
  EXPECT_NE(ModuleIconKey(1, 1, "2X"), ModuleIconKey(1, 12, "X"));
}

TEST(ModuleIcons, PictureCacheHoldsStockIconsOnce) {
  TQuorvaPicCache cache;
  EXPECT_EQ(cache.GetIcon(0, false, 22), nullptr);
  EXPECT_EQ(cache.GetIcon(-4, false, 22), nullptr);
  EXPECT_EQ(cache.Count(), 0);
  TQuorvaPic* first = cache.GetIcon(11171, false, 22);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.GetIcon(11171, false, 22), first);
  EXPECT_EQ(first->fOwningCache, &cache);
  EXPECT_NE(cache.GetIcon(11171, false, 29), first);  // another set, another key

  // Modules without a picture of their own share their type's stock icon.
  TQuorvaPic* beige = cache.GetModuleIcon(7, 1, "Beige");
  EXPECT_EQ(cache.GetModuleIcon(7, 1, "Mars"), beige);
  EXPECT_EQ(cache.GetIcon(11175, false, kModuleIconSet), beige);
  EXPECT_EQ(cache.GetModuleIcon(7, 9, "None"), nullptr);
}

TEST(ModuleIcons, ShippedPicturesNeedAPlainModuleName) {
  TMapStrResource lists;
  TProtoStrResource* saved = gInternalStrResource;
  gInternalStrResource = &lists;
  TFile* file = nullptr;
  EXPECT_FALSE(ShippedModulePictureFile("KJV", file));  // the folder has no name
  lists.fTexts[{10453, 28}] = "modules";
  for (const char* name : {"../Internal", "a/b", "", ".."}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ShippedModulePictureFile(name, file));
    EXPECT_EQ(file, nullptr);
  }
  lists.fTexts[{10453, 28}] = "../elsewhere";
  EXPECT_FALSE(ShippedModulePictureFile("KJV", file));

  // A module name is MacRoman: "Caf\x8e" is the picture "Café.png".
  TTempPathOverride folders;
  lists.fTexts[{10453, 28}] = "modules";
  std::filesystem::create_directories(GetResourcesFolderPath() + "modules");
  std::ofstream(GetResourcesFolderPath() + "modules/Caf\xc3\xa9.png") << "png";
  EXPECT_TRUE(ShippedModulePictureFile("Caf\x8e", file));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->fName, u"Caf\u00e9.png");
  DisposeTFile(file);
  gInternalStrResource = saved;
}

}  // namespace
