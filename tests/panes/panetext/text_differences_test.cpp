#include "panes/panetext/text_differences.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "highlights/marks/diff_marks.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/pane_test_support.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

TBookMatchSpec OneToOneBook(int32_t canon, int32_t verses) {
  TBookMatchSpec book;
  book.canon = canon;
  book.match.resize(static_cast<size_t>(verses));
  std::iota(book.match.begin(), book.match.end(), 1);
  book.invMatch = book.match;
  return book;
}

class TDiffListDoc : public panetest::TTestPaneDoc {
 public:
  TObj* GetRefList() override { return static_cast<TProtoModuleDependant*>(fList.get()); }
  std::unique_ptr<TRefList> fList;
};

class TextDifferencesTest : public panetest::PaneTest {
 protected:
  std::unique_ptr<TVersion> Open(const TTextModuleSpec& spec) {
    const std::string path = fTemp.Path() + spec.moduleName + ".qvt";
    if (!WriteTextModule(spec).WriteFile(path)) return nullptr;
    bool err = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    return err ? nullptr : std::move(text);
  }
  static TTextModuleSpec Spec(const std::string& name, const std::vector<std::string>& verses) {
    TTextModuleSpec spec = MakeOneWordTextSpec("word");
    spec.moduleName = name;
    spec.entries.clear();
    for (const std::string& v : verses) spec.entries.push_back({v, {}, {}});
    return spec;
  }
  TTempPathOverride fTemp;
};

TEST_F(TextDifferencesTest, EachPaneComparesItsOwnVerseOfTheListVerse) {
  // The main text: Genesis 3 + 2 verses, Exodus 4.
  TTextModuleSpec mainSpec = Spec("MAIN", {"a", "b", "the earth was void", "d", "e", "f", "g", "h", "i"});
  mainSpec.bookMatches = {OneToOneBook(1, 5), OneToOneBook(2, 4)};
  // The other: an extra verse after Genesis 1:2, so its 1:4 is the main 1:3;
  // Exodus has only 3 verses.
  TTextModuleSpec otherSpec =
      Spec("OTHER", {"a", "bee", "an extra verse", "the earth was void", "d", "e", "f", "g", "h"});
  otherSpec.chapterVerses = {{4, 2}, {3}};
  TBookMatchSpec genesis;
  genesis.canon = 1;
  genesis.match = {1, 2, 100, 3, 4, 5};
  genesis.invMatch = {1, 2, 4, 5, 6};
  otherSpec.bookMatches = {genesis, OneToOneBook(2, 3)};
  auto main = Open(mainSpec);
  auto other = Open(otherSpec);
  ASSERT_TRUE(main && other);

  TDiffListDoc doc;
  doc.fList = std::make_unique<TRefList>(main.get());
  doc.fList->SetItems({3 - 32767, 2 - 32767, 9 - 32767});
  TProtoPane* pane = doc.Add(kTextPane);
  TProtoPane* partner = doc.Add(kTextPane);
  pane->fModule = main.get();
  partner->fModule = other.get();

  // Unit 1 is Genesis 1:3: the same words once each text is read in its own
  // numbering (the other text's own verse 3 would differ).
  TDiffHiliteArray marks;
  EXPECT_TRUE(GetPaneUnitDifferences(pane, partner, 1, marks));
  EXPECT_EQ(marks.Count(), 0);
  // Unit 2 (Genesis 1:2) has a changed word.
  EXPECT_TRUE(GetPaneUnitDifferences(pane, partner, 2, marks));
  EXPECT_GT(marks.Count(), 0);
  marks.Clear();
  // Exodus 1:4 is missing from the other text: nothing is compared.
  EXPECT_FALSE(GetPaneUnitDifferences(pane, partner, 3, marks));
  EXPECT_EQ(marks.Count(), 0);
  EXPECT_FALSE(GetPaneUnitDifferences(pane, nullptr, 1, marks));
}

}  // namespace
