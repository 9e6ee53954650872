// The search's view of the program's current highlight file.
#include <gtest/gtest.h>

#include "highlights/hilite_files.h"
#include "highlights/hilite_fixture.h"
#include "modules/text/proto_version.h"
#include "search/highlight_search.h"
#include "search/search_services.h"

namespace {

class THighlightTestText : public TProtoVersion {
 public:
  THighlightTestText(const std::string& name, int16_t corpus) : TProtoVersion(nullptr) {
    SetModuleName(name);
    fCorpus = corpus;
  }
};

class HighlightFileSearchTest : public ColorHiliteTest {
 protected:
  void TearDown() override {
    gColorHilite = fSavedFile;
    ColorHiliteTest::TearDown();
  }
  TColorHilite* fSavedFile = gColorHilite;
};

TEST_F(HighlightFileSearchTest, TheCurrentFileAnswersStylesRecordsAndVerses) {
  TColorHilite file(u"");
  file.fCorpusInfo.push_back(MakeCorpus(4, {"ESVT"}, {}));
  file.fCorpusInfo.push_back(MakeCorpus(2, {"NIVT", "KJVT"},
                                        {{1, 1, 1.0, {{2, 7, 20, 1}, {0, 0, 0, 1}}}, {1, 3, 2.0, {{1, 4, 9, 1}}}}));
  gColorHilite = nullptr;
  EXPECT_EQ(SearchHighlights(), nullptr);
  gColorHilite = &file;
  TSearchHighlights* search = SearchHighlights();
  ASSERT_NE(search, nullptr);

  int32_t style = 0, symbol = 0;
  EXPECT_TRUE(search->FindStyle("yel", style, symbol));
  EXPECT_EQ(style, 1);
  EXPECT_TRUE(search->FindStyle("*", style, symbol));
  EXPECT_EQ(style, 32767);
  EXPECT_FALSE(search->FindStyle("Green", style, symbol));

  const THighlightTestText kjv("KJVT", 2), other("LXXT", 9);
  EXPECT_EQ(search->FindTextRecord(&other), 0);
  const int32_t record = search->FindTextRecord(&kjv);
  ASSERT_EQ(record, 2);
  int32_t key1 = 0, key2 = 0;
  search->ModuleKeys(record, &kjv, key1, key2);
  EXPECT_EQ(key1, 2);
  ASSERT_EQ(search->VerseCount(record), 2);
  int16_t book = 0, verse = 0;
  std::vector<TSearchHighlightMark> marks;
  search->ReadVerse(record, 1, book, verse, marks);
  EXPECT_EQ(book, 1);
  EXPECT_EQ(verse, 1);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].textIndex, 2);
  EXPECT_EQ(marks[0].start, 7);
  EXPECT_EQ(marks[0].stop, 20);
  EXPECT_EQ(marks[1].textIndex, 0);
  search->ReadVerse(record, 3, book, verse, marks);  // past the list
  EXPECT_TRUE(marks.empty());
}

}  // namespace
