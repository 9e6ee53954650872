#include <gtest/gtest.h>

#include <memory>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "framework/services/services_fixture.h"
#include "platform/data/dictionary.h"
#include "settings/records/folder_rec.h"

namespace {

bool gReopening = false;

class ModuleTitlesTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Text(kModuleInfoKeysList, kModuleInfoNameKey, "module.name Str");
    Text(kModuleInfoKeysList, kModuleInfoTitleKey, "module.title UStr");
    Text(kModuleInfoKeysList, kModuleInfoTypesKey, "module.typewords StrArray");
    Text(kModuleInfoKeysList, kModuleInfoKindKey, "module.kind LONGINT");
    Text(kModuleInfoKeysList, kModuleInfoSubKindKey, "module.subkind LONGINT");
    Text(kModuleInfoKeysList, kModuleInfoGroupKey, "module.grouping Str");
    Text(7500, kMissingModuleAlertIndex, "“%@” is missing.");
    StartModuleTitles();
    gReopening = false;
    gReopeningSessionHook = [] { return gReopening; };
  }
  void TearDown() override {
    StopModuleTitles();
    for (int32_t kind = 1; kind <= 3; ++kind) {
      SetModuleNameList(kind, nullptr);
      SetLibraryFolderList(kind, nullptr);
    }
    gModuleInfoList = nullptr;
    if (fInfos) fInfos->FreeAll();
    gReopeningSessionHook = nullptr;
    ServicesTest::TearDown();
  }

  TDictionary* AddInfo(const std::string& name, const std::u16string& title = {}) {
    if (!fInfos) fInfos = std::make_unique<TObjectArray>();
    gModuleInfoList = fInfos.get();
    TDictionary* info = nullptr;
    NewDictionary(info);
    SetDictionaryString(info, u"module.name Str", name);
    if (!title.empty()) SetDictionaryUnicodeString(info, u"module.title UStr", title);
    fInfos->Add(info);
    return info;
  }

  // Entries "name" are modules, "[name]" folders, "-" dividers.
  void SetLibrary(int32_t kind, const std::vector<std::string>& entries) {
    auto& names = fNames[kind];
    auto& folders = fFolders[kind];
    names = std::make_unique<TSortedStringArray>();
    if (folders) folders->FreeAll();
    folders = std::make_unique<TFolderArray>();
    for (const std::string& e : entries) {
      auto* rec = new TFolderRec();
      std::string name = e;
      if (e == "-") {
        rec->isDivider = true;
      } else if (e.front() == '[') {
        rec->isFolder = true;
        name = e.substr(1, e.size() - 2);
      }
      names->Add(name);
      folders->Add(rec);
    }
    SetModuleNameList(kind, names.get());
    SetLibraryFolderList(kind, folders.get());
  }

  std::vector<std::string> Titles(int32_t kind) {
    std::vector<std::string> out;
    const TSortedStringArray* titles = GetModuleTitleList(kind);
    for (int32_t i = 1; titles != nullptr && i <= titles->Count(); ++i) out.push_back(titles->Get(i));
    return out;
  }

  std::unique_ptr<TObjectArray> fInfos;
  std::unique_ptr<TSortedStringArray> fNames[4];
  std::unique_ptr<TFolderArray> fFolders[4];

 public:
  ~ModuleTitlesTest() override {
    for (auto& f : fFolders) {
      if (f) f->FreeAll();
    }
  }
};

TEST_F(ModuleTitlesTest, TitleComesFromInformationThenTranslationThenName) {
  AddInfo("ESV", u"English Standard Version");
  AddInfo("BARE");
  fModuleNames.fMap[u"LXX"] = u"Septuagint";
  std::string title;
  EXPECT_TRUE(GetModuleTitle("esv", title));  // names match ignoring case
  EXPECT_EQ(title, "English Standard Version");
  EXPECT_TRUE(GetModuleTitle("LXX", title));
  EXPECT_EQ(title, "Septuagint");
  EXPECT_FALSE(GetModuleTitle("BARE", title));
  EXPECT_EQ(title, "BARE");
  EXPECT_FALSE(GetModuleTitle("NONE", title));
  EXPECT_EQ(title, "NONE");
}

TEST_F(ModuleTitlesTest, CachedTitleOutlivesAChangedInformationList) {
  TDictionary* info = AddInfo("NA28", u"Nestle-Aland 28");
  std::string title;
  ASSERT_TRUE(GetModuleTitle("NA28", title));
  SetDictionaryUnicodeString(info, u"module.title UStr", u"Changed");
  EXPECT_TRUE(GetModuleTitle("NA28", title));
  EXPECT_EQ(title, "Nestle-Aland 28");
  std::u16string wide;
  EXPECT_TRUE(GetModuleTitleW(u"NA28", wide));  // either form reads the cache
  EXPECT_EQ(wide, u"Nestle-Aland 28");
}

TEST_F(ModuleTitlesTest, WideLookupGoesPastAnEntryWithoutTitle) {
  AddInfo("BHS");
  AddInfo("bhs", u"Biblia Hebraica");
  std::u16string title;
  EXPECT_TRUE(GetModuleTitleW(u"BHS", title));
  EXPECT_EQ(title, u"Biblia Hebraica");
  EXPECT_FALSE(GetModuleTitleW(u"NOPE", title));
  EXPECT_EQ(title, u"NOPE");
}

TEST_F(ModuleTitlesTest, FreshRebuildNamesFoldersAfterThemselves) {
  AddInfo("ESV", u"English Standard");
  AddInfo("Greek", u"Info titled folder");
  SetLibrary(1, {"[English]", "ESV", "-", "KJV", "[Greek]"});
  fModuleNames.fMap[u"KJV"] = u"King James";
  RebuildTextTitles(nullptr);
  EXPECT_EQ(Titles(1), (std::vector<std::string>{"English", "English Standard", "-", "King James",
                                                 "Info titled folder"}));
}

TEST_F(ModuleTitlesTest, RebuildWithOldNamesKeepsTitlesOfMovedEntries) {
  // A fresh rebuild takes information titles directly, without caching them,
  // so only the carried-over list can still know this one afterwards.
  AddInfo("ESV", u"Information title");
  SetLibrary(1, {"ESV"});
  RebuildTextTitles(nullptr);
  ASSERT_EQ(Titles(1), std::vector<std::string>{"Information title"});
  std::unique_ptr<TSortedStringArray> old(fNames[1]->Clone());
  gModuleInfoList = nullptr;

  SetLibrary(1, {"NEW", "[Folder]", "ESV"});
  RebuildTextTitles(old.get());
  EXPECT_EQ(Titles(1), (std::vector<std::string>{"NEW", "Folder", "Information title"}));
  RebuildTextTitles(nullptr);
  EXPECT_EQ(Titles(1), (std::vector<std::string>{"NEW", "Folder", "ESV"}));
}

TEST_F(ModuleTitlesTest, DisplayNameSearchesTheLibrariesOfTheKind) {
  SetLibrary(1, {"ESV"});
  SetLibrary(2, {"BDAG"});
  fModuleNames.fMap[u"ESV"] = u"English Standard";
  fModuleNames.fMap[u"BDAG"] = u"Greek Lexicon";
  RebuildTextTitles(nullptr);
  RebuildToolTitles(nullptr);
  std::string name;
  EXPECT_TRUE(GetModuleDisplayName("Greek Lexicon", 0, name));
  EXPECT_EQ(name, "BDAG");
  EXPECT_FALSE(GetModuleDisplayName("Greek Lexicon", 1, name));
  EXPECT_EQ(name, "Greek Lexicon");
  EXPECT_TRUE(GetModuleDisplayName("English Standard", 1, name));
  EXPECT_EQ(name, "ESV");
}

TEST_F(ModuleTitlesTest, MissingModuleIsReportedOncePerRun) {
  TSortedStringArray names;
  names.Add("ESV");
  names.Add("KJV");
  int32_t index = -1;
  FindModuleIndex(&names, "KJV", true, index);
  EXPECT_EQ(index, 2);
  FindModuleIndex(&names, "-", true, index);
  EXPECT_EQ(index, 0);
  FindModuleIndex(&names, "", true, index);
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(fAlerts.fShown.empty());

  gReopening = true;
  FindModuleIndex(&names, "NIV", true, index);
  EXPECT_TRUE(fAlerts.fShown.empty());  // no alerts while a session reopens
  gReopening = false;
  FindModuleIndex(&names, "NIV", false, index);
  EXPECT_TRUE(fAlerts.fShown.empty());
  FindModuleIndex(&names, "NIV", true, index);
  FindModuleIndex(&names, "NIV", true, index);
  FindModuleIndex(nullptr, "NIV", true, index);
  EXPECT_EQ(index, 0);
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"“NIV” is missing."), std::u16string::npos);
}

TEST_F(ModuleTitlesTest, NamesByTypeWordAndByInformation) {
  Text(kModuleTypeWordsList, 13, "Commentary");
  TDictionary* a = AddInfo("MHC");
  TStrArray words;
  words.Add("Lexicon");
  words.Add("Commentary");
  SetDictionaryStrArray(a, u"module.typewords StrArray", &words);
  SetDictionaryLongInt(a, u"module.kind LONGINT", 2);
  SetDictionaryLongInt(a, u"module.subkind LONGINT", 4);
  SetDictionaryString(a, u"module.grouping Str", "Reformed");
  TDictionary* b = AddInfo("JFB");
  TStrArray other;
  other.Add("commentary");  // the word must match exactly
  SetDictionaryStrArray(b, u"module.typewords StrArray", &other);
  SetDictionaryLongInt(b, u"module.kind LONGINT", 2);
  SetDictionaryString(b, u"module.grouping Str", "Reformed");

  std::unique_ptr<TStrArray> ofType(GetModuleNamesOfType(13));
  ASSERT_EQ(ofType->Count(), 1);
  EXPECT_EQ(ofType->Get(1), "MHC");

  std::unique_ptr<TStrArray> anySub(GetModuleNamesByInfo(2, -1, "Reformed"));
  EXPECT_EQ(anySub->Count(), 2);
  std::unique_ptr<TStrArray> sub4(GetModuleNamesByInfo(2, 4, "Reformed"));
  ASSERT_EQ(sub4->Count(), 1);  // JFB has no sub-kind at all
  EXPECT_EQ(sub4->Get(1), "MHC");
  std::unique_ptr<TStrArray> otherKind(GetModuleNamesByInfo(1, -1, "Reformed"));
  EXPECT_EQ(otherKind->Count(), 0);
}

TEST_F(ModuleTitlesTest, BundledFileNamesFillTheEdition) {
  Text(10400, 25, "Starter Library %@.qvnpkg");
  Text(10400, 26, "Starter Tools %@.qvnpkg");
  std::string name;
  GetBundledFileName25(name);
  EXPECT_EQ(name, "Starter Library 2.qvnpkg");
  GetBundledFileName26(name);
  EXPECT_EQ(name, "Starter Tools 2.qvnpkg");
}

}  // namespace
