#include "modules/tools/article_paragraphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "framework/modules/proto_module.h"
#include "modules/text/library_registration.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "modules/tools/tool_refs.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "support/temp_path_override.h"

namespace {

std::vector<int64_t> ParagraphRefs(const THelpsRefList& list) {
  std::vector<int64_t> v;
  for (int32_t n = 1; n <= list.fCount; ++n) v.push_back(list.Item(n));
  return v;
}

TEST(ArticleParagraphs, RestrictToTheArticlesOfTheList) {
  TProtoModule module;
  THelpsRefList list(&module), other(&module);
  list.fToolValue = other.fToolValue = 100;
  list.SetItems({201, 205, 503});
  other.SetItems({202, 210, 301, 501, 599});
  RestrictRefListToArticles(list, other);
  EXPECT_EQ(ParagraphRefs(list), (std::vector<int64_t>{202, 210, 501, 599}));

  THelpsRefList entire(&module);
  entire.Clear(true);
  RestrictRefListToArticles(entire, other);
  EXPECT_EQ(ParagraphRefs(entire), ParagraphRefs(other));
  THelpsRefList whole(&module);
  whole.Clear(true);
  list.SetItems({201});
  RestrictRefListToArticles(list, whole);
  EXPECT_EQ(ParagraphRefs(list), (std::vector<int64_t>{201}));
}

TEST(ArticleParagraphs, HyperKindsNumberTabsAndRunSizes) {
  for (int32_t kind : {2000, -2015, 2020}) EXPECT_TRUE(IsRangeHyperKind(kind)) << kind;
  for (int32_t kind : {1999, 2021}) EXPECT_FALSE(IsRangeHyperKind(kind)) << kind;
  for (int32_t kind : {0, -997}) EXPECT_TRUE(IsParagraphHyperKind(kind)) << kind;
  for (int32_t kind : {-998, 1, -2005}) EXPECT_FALSE(IsParagraphHyperKind(kind)) << kind;

  struct Case {
    const char* number;
    const char* characters;
    bool starts;
  };
  const Case cases[] = {{"12", "12.\tGrace", true}, {"12", "12. Grace", false}, {"1", "12.\tGrace", false},
                        {"12", "12", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.characters);
    EXPECT_EQ(EntryStartsWithNumberTab(c.number, c.characters), c.starts);
  }

  struct SizeCase {
    int32_t base, run, points;
  };
  const SizeCase sizes[] = {{12, 16, 16}, {9, 16, 12}, {12, 8, 9}, {12, 13, 12}, {12, 20, 21}, {12, 22, 21},
                            {12, 23, 24}, {12, 12, 12}};
  for (const SizeCase& c : sizes) {
    SCOPED_TRACE(c.base * 100 + c.run);
    EXPECT_EQ(ToolRunPointSize(c.base, c.run), c.points);
  }
}

class ArticleRangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TToolFileSpec spec;
    spec.fields = {{"Words", 1, {"a"}, {}, {}}};
    spec.articleTitle = {1, 1, 1};
    spec.articleStart = {1, 3, 4};
    spec.entryWordTotals = {1, 2, 3, 4, 5, 6};
    const std::string path = fTemp.Path() + "Ranges.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_NE(fTool, nullptr);
  }
  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
};

TEST_F(ArticleRangeTest, ParagraphsOfAnArticle) {
  struct Case {
    int32_t article, first, last;
  };
  const Case cases[] = {{1, 1, 2}, {2, 3, 3}, {3, 4, 6}, {0, 1, 1}, {4, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.article);
    int32_t first = 0, last = 0;
    GetArticleParagraphRange(fTool.get(), c.article, first, last);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
  int32_t first = 0, last = 0;
  GetArticleParagraphRange(nullptr, 1, first, last);
  EXPECT_EQ(first + last, 2);
  int32_t length = -1;
  int64_t position = -1;
  bool err = false;
  GetPictureExtent(fTool->fDisplayList.get(), 1, length, err, position);
  EXPECT_EQ(length, 0);
  EXPECT_FALSE(err);
}

TSortedStringArray* gNames = nullptr;
TFolderArray* gLibrary = nullptr;
TVInfoArray* gTypes = nullptr;

bool TextLists(int32_t type, TModuleKindLists& lists) {
  if (type != 1) return false;
  lists.names = gNames;
  lists.library = gLibrary;
  lists.types = gTypes;
  return true;
}

TEST(ArticleParagraphs, CorpusOfAnInstalledText) {
  TSortedStringArray names;
  TFolderArray library;
  TVInfoArray types;
  auto add = [&](const std::string& name, bool folder, int16_t corpus) {
    names.Add(name);
    auto* rec = new TFolderRec();
    rec->name = std::u16string(name.begin(), name.end());
    rec->isFolder = folder;
    library.Add(rec);
    types.Add(new TVersionTypeRec(corpus, 1, 0, 0, 0));
  };
  add("Bibles", true, 7);
  add("KJV", false, 1);
  gNames = &names;
  gLibrary = &library;
  gTypes = &types;
  gModuleKindListsHook = &TextLists;
  EXPECT_EQ(GetInstalledTextCorpus("KJV"), 1);
  EXPECT_EQ(GetInstalledTextCorpus("Bibles"), -2);
  EXPECT_EQ(GetInstalledTextCorpus("NIV"), -2);
  gModuleKindListsHook = nullptr;
  EXPECT_EQ(GetInstalledTextCorpus("KJV"), -2);
  for (int32_t i = 1; i <= library.Count(); ++i) delete library.Get(i);
  for (int32_t i = 1; i <= types.Count(); ++i) delete types.Get(i);
}

}  // namespace

namespace {

TEST(ArticleParagraphs, PictureExtentsStayInsideTheirBlock) {
  TTempPathOverride temp;
  TToolFileSpec spec;
  spec.flags = (1 << 13) | (1 << 4);
  spec.fields = {{"Words", 1, {"a"}, {}, {}}};
  spec.articleTitle = {1};
  spec.articleStart = {1};
  spec.entryWordTotals = {1};
  spec.pictureStarts = {0, 4, 9, 30};  // the last start lies past the 10 bytes
  spec.pictureData = "0123456789";
  const std::string path = temp.Path() + "Pictures.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  auto tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_NE(tool, nullptr);
  THelpsDisplayList* list = tool->fDisplayList.get();
  ASSERT_EQ(list->fPictureCount, 4);
  struct Case {
    int32_t n, length;
    bool err;
  };
  // Picture 3 runs to the next start, which lies past the block; picture 4
  // starts past it.
  const Case cases[] = {{1, 4, false}, {2, 5, false}, {3, 0, true}, {4, 0, true}, {5, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    int32_t length = -1;
    int64_t position = -1;
    bool readErr = false;
    GetPictureExtent(list, c.n, length, readErr, position);
    EXPECT_EQ(length, c.length);
    EXPECT_EQ(readErr, c.err);
    if (c.n == 2) EXPECT_EQ(position, list->fPictureDataPos + 4);
  }
}

}  // namespace
