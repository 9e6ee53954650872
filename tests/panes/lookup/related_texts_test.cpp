#include "panes/lookup/related_texts.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "modules/text/version.h"
#include "panes/lookup/book_lists.h"
#include "platform/data/dictionary.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

// Book lists straight into the program-wide cache.
class RelatedTextsTest : public ::testing::Test {
 protected:
  void SetUp() override { BookListCache().Clear(); }
  void TearDown() override { BookListCache().Clear(); }
  static void Books(const std::string& name, std::initializer_list<int16_t> books) {
    auto* list = new TIntArray();
    for (int16_t b : books) list->Add(b);
    BookListCache().Add(name, list);
  }
};

TEST_F(RelatedTextsTest, AlternativeTextsSupplyTheBooksThePaneLacks) {
  Books("MAIN", {1, 2, 3, 4});
  Books("FULL", {1, 2, 3, 4});
  Books("PART", {1, 2});
  Books("DUAL", {3});
  Books("ENG", {4});
  Books("GRK", {3, 4});
  Books("HEB", {4});
  Books("FRE", {4});     // another language of the corpus: left out
  Books("NOPE", {1});    // none of the wanted books
  Books("OTHER", {1004});
  Books("HIDE", {4});
  const std::vector<TRelatedText> installed = {
      {"ENG", "English", 1, 1, false}, {"GRK", "Greek", 1, 2, false},    {"HEB", "Hebrew", 1, 6, false},
      {"FRE", "French", 1, 4, false},  {"NOPE", "Nope", 1, 1, false},    {"OTHER", "Other", 2, 1, false},
      {"HIDE", "Hidden", 1, 1, true},
  };
  TIntArray corpora;
  corpora.Add(2);

  TRelatedModuleLists lists;
  CollectRelatedTexts("PART", {"DUAL"}, "MAIN", 1, &corpora, installed, lists);
  EXPECT_EQ(lists.language1, (std::vector<std::string>{"English"}));
  EXPECT_EQ(lists.greek, (std::vector<std::string>{"Greek"}));
  EXPECT_EQ(lists.hebrew, (std::vector<std::string>{"Hebrew"}));
  EXPECT_TRUE(lists.otherCorpora.empty()) << "OTHER holds no wanted book number";

  // A pane whose text holds every book of the main text needs no other text.
  TRelatedModuleLists none;
  CollectRelatedTexts("FULL", {}, "MAIN", 1, &corpora, installed, none);
  EXPECT_TRUE(none.Empty());

  // Another corpus counts only through the filter.
  Books("MAIN2", {1004});
  Books("PART2", {});
  TRelatedModuleLists other;
  CollectRelatedTexts("PART2", {}, "MAIN2", 1, &corpora, installed, other);
  EXPECT_EQ(other.otherCorpora, (std::vector<std::string>{"Other"}));
  TRelatedModuleLists unfiltered;
  CollectRelatedTexts("PART2", {}, "MAIN2", 1, nullptr, installed, unfiltered);
  EXPECT_TRUE(unfiltered.otherCorpora.empty());
}

TEST_F(RelatedTextsTest, AToolOffersTheReferenceToolsItNames) {
  const std::vector<TReferenceToolEntry> installed = {
      {"REFA", "Refs A", true}, {"REFB", "Refs B", true}, {"DICT", "Dictionary", false}, {"SELF", "Self", true}};
  TRelatedModuleLists lists;
  CollectNamedReferenceTools({"REFB", "GONE", "DICT", "SELF", "REFA"}, "SELF", {"REFA"}, installed, lists);
  EXPECT_EQ(lists.language1, (std::vector<std::string>{"Refs B"}));
}

TEST_F(RelatedTextsTest, AToolsInformationNamesItsReferenceToolsAndATextItsCorpora) {
  TMapStrResource strings;
  TProtoStrResource* saved = gInternalStrResource;
  TProtoStrResource* savedLocal = gLocalizableStrResource;
  gInternalStrResource = gLocalizableStrResource = &strings;
  strings.fTexts[{11000, 20}] = "referencetools";
  TTempFolder temp;
  TTextModuleSpec spec;
  spec.moduleName = "TOOLX";
  ASSERT_TRUE(WriteTextModule(spec).WriteFile(temp.Path() + "t.qvt"));
  bool err = false;
  std::unique_ptr<TVersion> module = TVersion::Create(OpenModuleTestFile(temp.Path() + "t.qvt"), err, false, 1);
  ASSERT_NE(module, nullptr);

  EXPECT_TRUE(NamedReferenceTools(module.get()).empty());
  module->fInfoDict = std::make_unique<TDictionary>();
  SetDictionaryString(module->fInfoDict.get(), u"referencetools", " RefA, RefB ,,");
  EXPECT_EQ(NamedReferenceTools(module.get()), (std::vector<std::string>{"RefA", "RefB"}));
  TStrArray list;
  list.Add("RefC");
  SetDictionaryStrArray(module->fInfoDict.get(), u"referencetools", &list);
  EXPECT_EQ(NamedReferenceTools(module.get()), (std::vector<std::string>{"RefC"}));

  // Books 1 and 2 of a text whose book-number base is 1 belong to corpora 1 and 2.
  module->fBookNumberBase = 1;
  Books("TOOLX", {1, 2, 2});
  TIntArray corpora;
  CollectCorporaOf(module.get(), corpora);
  EXPECT_EQ(corpora.Count(), 2);
  module->fBookNumberBase = 0;
  TIntArray none;
  CollectCorporaOf(module.get(), none);
  EXPECT_EQ(none.Count(), 0);

  gInternalStrResource = saved;
  gLocalizableStrResource = savedLocal;
}

TComparePane Text(const std::string& name, bool following = true) {
  TComparePane pane;
  pane.followingText = following;
  pane.text = name;
  pane.hasDisplayList = true;
  pane.corpus = 1;
  return pane;
}

TEST_F(RelatedTextsTest, ComparePartners) {
  for (const char* name : {"MAIN", "A", "B", "C"}) Books(name, {1, 2});
  Books("ELSE", {9});
  TComparePane greek = Text("GRK");
  greek.language = 2;
  Books("GRK", {1});

  struct Case {
    const char* what;
    std::vector<TComparePane> panes;
    size_t self;
    int32_t mode;
    int want;  // -1: none
  };
  const Case cases[] = {
      {"one other text", {Text("A"), Text("B")}, 0, 2, 1},
      {"neighbour mode: the pane before wins over the one after", {Text("A"), Text("B"), Text("C")}, 1, 1, 0},
      {"neighbour mode: the first after when none is before", {Text("A"), Text("B"), Text("C")}, 0, 1, 1},
      {"main-text mode: several hand over to the main text", {Text("A"), Text("MAIN"), Text("B")}, 0, 2, 1},
      {"main-text mode: the main text's pane compares with the first following", {Text("MAIN"), Text("A"), Text("B")},
       0, 2, -1},
      {"the same text twice counts once", {Text("A"), Text("B"), Text("B")}, 0, 2, 1},
      {"no shared book", {Text("A"), Text("ELSE")}, 0, 2, -1},
      {"another language", {Text("A"), greek}, 0, 2, -1},
      {"a pane that does not follow", {Text("A"), Text("B", false)}, 0, 2, -1},
      {"the same text", {Text("A"), Text("A")}, 0, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    size_t partner = 99;
    const bool found = FindComparePartnerIn(c.panes, c.self, c.mode, "MAIN", true, partner);
    EXPECT_EQ(found, c.want >= 0);
    if (found) {
      EXPECT_EQ(partner, static_cast<size_t>(c.want));
    }
  }
}

TEST_F(RelatedTextsTest, MainTextPartnerNeedsDisplayListsAndAMatchingText) {
  const std::vector<TComparePane> panes = {Text("A"), Text("B", false), Text("MAIN")};
  size_t partner = 99;
  EXPECT_TRUE(FindMainTextPartnerIn(panes, 0, "MAIN", true, partner));
  EXPECT_EQ(partner, 2u);
  EXPECT_FALSE(FindMainTextPartnerIn(panes, 0, "MAIN", false, partner));
  // The main text not shown: the first following pane, which is the pane itself.
  EXPECT_FALSE(FindMainTextPartnerIn(panes, 0, "GONE", true, partner));
  EXPECT_TRUE(FindMainTextPartnerIn(panes, 2, "GONE", true, partner));
  EXPECT_EQ(partner, 0u);
}

}  // namespace
