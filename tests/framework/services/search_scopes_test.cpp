#include <gtest/gtest.h>

#include <memory>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "framework/services/search_scopes.h"
#include "framework/services/services_fixture.h"
#include "settings/appearance/search_all_settings.h"
#include "settings/records/folder_rec.h"

namespace {

class SearchScopesTest : public ServicesTest {
 protected:
  void TearDown() override {
    gSearchAllSettings = nullptr;
    fSets.FreeAll();
    for (int32_t kind = 1; kind <= 2; ++kind) {
      SetModuleNameList(kind, nullptr);
      SetLibraryFolderList(kind, nullptr);
      fFolders[kind].FreeAll();
    }
    ServicesTest::TearDown();
  }
  void AddSet(const std::string& name) {
    auto* rec = new TSearchAllSettingsRec();
    rec->setName = name;
    fSets.Add(rec);
    gSearchAllSettings = &fSets;
  }
  struct Entry {
    const char* name;
    bool folder;
    bool divider;
    int16_t level;
  };
  void SetLibrary(int32_t kind, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
      auto* rec = new TFolderRec();
      rec->isFolder = e.folder;
      rec->isDivider = e.divider;
      rec->level = e.level;
      fNames[kind].Add(e.name);
      fFolders[kind].Add(rec);
    }
    SetModuleNameList(kind, &fNames[kind]);
    SetLibraryFolderList(kind, &fFolders[kind]);
  }
  std::vector<std::string> Names() {
    std::unique_ptr<TStrArray> names(GetSearchAllScopeNames());
    std::vector<std::string> out;
    for (int32_t i = 1; i <= names->Count(); ++i) out.push_back(names->Get(i));
    return out;
  }

  TSearchAllSettingsArray fSets;
  TSortedStringArray fNames[3];
  TFolderArray fFolders[3];
};

TEST_F(SearchScopesTest, ScopeNamesListFixedScopesThenFolders) {
  EXPECT_TRUE(Names().empty());
  for (const char* name : {"All", "Texts", "Tools", "Open", "Recent", "Sixth"}) AddSet(name);
  EXPECT_TRUE(Names().empty());  // no text library yet
  SetLibrary(1, {{"Greek", true, false, 0},
                 {"NA28", false, false, 1},
                 {"-", false, true, 1},
                 {"Inner", true, false, 1},
                 {"-", false, true, 0},
                 {"ESV", false, false, 0}});
  SetLibrary(2, {});
  EXPECT_EQ(Names(), (std::vector<std::string>{"All", "Texts", "Tools", "Open", "Recent", "-", "Greek", "Inner", "-"}));
  fNames[2].Add("Lexicons");
  fFolders[2].Add(new TFolderRec());
  fFolders[2].Get(1)->isFolder = true;
  fNames[2].Add("Deep");
  fFolders[2].Add(new TFolderRec());
  fFolders[2].Get(2)->isFolder = true;
  fFolders[2].Get(2)->level = 1;
  EXPECT_EQ(Names().back(), "[Lexicons]");
  EXPECT_EQ(Names().size(), 11u);
}

TEST_F(SearchScopesTest, ShownNamesMapBackToStoredNames) {
  AddSet("All Texts");
  fMenus.fMap[u"All Texts"] = u"Tous les textes";
  Text(kToolCategoriesList, 2, "Lexicons");
  fGeneral.fMap[u"Lexicons"] = u"Lexiques";
  struct Case {
    std::u16string shown;
    std::string stored;
  };
  const Case cases[] = {
      {u"all texts", "All Texts"},      {u"Tous les Textes", "All Texts"}, {u"[Lexiques]", "[Lexicons]"},
      {u"[lexicons]", "[Lexicons]"},    {u"[My Tools]", "My Tools"},       {u"[]", "[]"},
      {u"Caf\u00e9", "Caf\x8e"},
  };
  for (const Case& c : cases) {
    std::string stored;
    FindSearchAllScopeName(c.shown, stored);
    EXPECT_EQ(stored, c.stored);
  }
}

TEST_F(SearchScopesTest, VerseReferenceNeedsABookNameBeforeTheNumbers) {
  struct Case {
    const char* text;
    bool european;
    bool want;
  };
  const Case cases[] = {
      {"John 3:16", false, true},   {"3:16", false, false},       {"John 1.1", false, true},
      {"John 1.1", true, false},    {"John 1,1", true, true},     {"John 3:", false, false},
      {"John :16", false, false},   {" 3:16", false, false},      {"a:b John 3.16", false, true},
      {"1:John 12.5", false, true},  // a colon at position 2 gives way to the period
      {"Jn 31:1", false, true},     {"John3:16", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsVerseReferenceTextWith(c.text, c.european), c.want);
  }
}

TEST_F(SearchScopesTest, TextsConvertFromTheirLanguage) {
  Text(660, 1, "Commentaries");
  fGeneral.fMap[u"Commentaries"] = u"Kommentare";
  std::u16string text = u"Commentaries";
  ConvertTextFromLanguage("en", kStringsGeneral, 0, 0, text);
  EXPECT_EQ(text, u"Kommentare");
  text = u"";
  ConvertTextFromLanguage("en", kStringsGeneral, 0, 0, text);
  EXPECT_EQ(text, u"");

  fGeneral.fMap[u"Comment\u00e9"] = u"\u039a\u03bf";  // no MacRoman form
  std::string result;
  EXPECT_FALSE(ConvertTextFromLanguageMac("en", kStringsGeneral, 0, 0, "Comment\x8e", result));
  EXPECT_EQ(result, "Comment\x8e");
  EXPECT_TRUE(ConvertTextFromLanguageMac("en", kStringsGeneral, 0, 0, "Commentaries", result));
  EXPECT_EQ(result, "Kommentare");
}

}  // namespace
