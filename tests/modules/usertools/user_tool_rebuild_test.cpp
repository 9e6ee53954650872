#include "modules/usertools/user_tool_rebuild.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "modules/usertools/scripture_markup.h"
#include "modules/usertools/user_tool_refs.h"
#include "modules/usertools/user_tool_test_support.h"
#include "modules/usertools/user_version.h"
#include "platform/files/file.h"
#include "platform/files/file_ops.h"

namespace {

constexpr int16_t kGen1v1 = -32766;
constexpr int16_t kEx1v2 = -32760;

class UserToolRebuildTest : public UserToolTest {
 protected:
  std::unique_ptr<TUserVersion> OpenTool(const std::string& path) {
    bool err = false;
    std::unique_ptr<TUserVersion> tool = TUserVersion::Create(OpenReadWrite(path), err, false, 1);
    EXPECT_FALSE(err);
    return tool;
  }
  // Writes the build into the tool's file and opens the result.
  std::unique_ptr<TUserVersion> Write(std::unique_ptr<TUserVersion> tool, std::unique_ptr<TWdListArray>& fields,
                                      FieldInfoRec& info, UserToolBuildRec& build, TConcordUnits& units) {
    const std::string path = NativePath(TFileFullPath(tool->fFromFile));
    bool err = false;
    TFile* newFile = nullptr;
    WriteUserToolFile(tool.get(), *fields, build, err, newFile, info, units);
    EXPECT_FALSE(err);
    if (newFile != nullptr) DeleteTFileQuietOK(newFile);
    DisposeTFile(newFile);
    FreeUserToolBuild(info, build, units, fields);
    tool.reset();
    return OpenTool(path);
  }
  // Three articles titled First, Second, Third: "alpha" + a link to Gen 1:1
  // and a web link, "beta Ex 1:2", "alpha".
  std::unique_ptr<TUserVersion> Sample() {
    const std::string path = Path("Sample.amytool");
    WriteBytes(path, "");
    std::unique_ptr<TUserVersion> tool = OpenTool(path);
    std::unique_ptr<TWdListArray> fields;
    TConcordUnits units{};
    FieldInfoRec info;
    UserToolBuildRec build;
    bool err = false;
    PrepareUserToolBuild(tool.get(), fields, units, err, nullptr, 0, info, build);
    auto* words = new TUnicodeWordList(nullptr, tool.get(), false, err);
    words->InsertWord("alpha", 1);
    words->InsertWord("beta", 2);
    fields->GetInfo(3)->wdGroupList = words;
    TScriptureList* refs = NewUserToolScriptureList(tool.get());
    fields->GetInfo(4)->wdGroupList = refs;
    ScriptureInfoRec gen, ex;
    gen.ranges.AddRange(kGen1v1, kGen1v1);
    ex.ranges.AddRange(kEx1v2, kEx1v2);
    AddScriptureRefs(tool.get(), gen, *refs, true, 0, nullptr);
    AddScriptureRefs(tool.get(), ex, *refs, true, 0, nullptr);
    units[2] = new THelpsConcordUnit(2, kUserToolPositionsPerArticle, 3);
    units[3] = new THelpsConcordUnit(2, kUserToolPositionsPerArticle, 4);
    for (bool counting : {true, false}) {
      units[2]->AddOccurrence(1, 15001, counting);
      AddScriptureRefs(tool.get(), gen, *refs, counting, 15002, units[3]);
      units[2]->AddOccurrence(2, 30001, counting);
      AddScriptureRefs(tool.get(), ex, *refs, counting, 30002, units[3]);
      units[2]->AddOccurrence(1, 45001, counting);
      if (counting) {
        units[2]->ComputeStarts();
        units[3]->ComputeStarts();
      }
    }
    const char* titles[] = {"First", "Second", "Third"};
    const char* texts[] = {"alpha Gen 1:1", "beta Ex 1:2", "alpha"};
    for (int a = 1; a <= 3; ++a) {
      int32_t index = 0;
      info.titleList->FindWord(titles[a - 1], index);
      info.titleList->InsertWord(titles[a - 1], index);
      build.StartArticle(1);
      build.StartParagraph();
      int32_t offset = 0;
      build.AddText(texts[a - 1], offset);
      build.AddWordStart(0);
      if (a == 1) {
        ELinkTarget kind;
        bool linked = false;
        AddTargetHyperlink(build, "https://example.org", 0, 5, kind, linked);
        build.hypers.Add(6, 13, 4, 0, 1);
        build.hypers.Add(0, 1, 2000, build.AddPicture("PICTURE-ONE", "TWO"), 0);
      }
      build.EndParagraph(0);
    }
    for (int a = 1; a <= 3; ++a) {
      int32_t index = 0;
      info.titleList->FindWord(titles[a - 1], index);
      SetArticleTitleIndex(info, a, index);
    }
    return Write(std::move(tool), fields, info, build, units);
  }
  // Articles first..last of the tool rebuilt, moved by shift.
  std::unique_ptr<TUserVersion> Rebuild(std::unique_ptr<TUserVersion> tool, int32_t first, int32_t last,
                                        int32_t shift) {
    std::unique_ptr<TWdListArray> fields;
    TConcordUnits units{};
    FieldInfoRec info;
    UserToolBuildRec build;
    bool err = false;
    PrepareUserToolBuild(tool.get(), fields, units, err, nullptr, 0, info, build);
    CollectFieldWords(tool.get(), *fields, info, err, last, first);
    EXPECT_FALSE(err) << "collect";
    AddFieldWordsToConcord(tool.get(), true, *fields, err, shift, last, first, info, units);
    EXPECT_FALSE(err) << "count";
    for (THelpsConcordUnit* unit : units)
      if (unit != nullptr) unit->ComputeStarts();
    AddFieldWordsToConcord(tool.get(), false, *fields, err, shift, last, first, info, units);
    EXPECT_FALSE(err) << "fill";
    CopyDisplayEntries(tool.get(), build, *fields, err, last, first);
    EXPECT_FALSE(err);
    return Write(std::move(tool), fields, info, build, units);
  }
  static std::vector<int64_t> Positions(TUserVersion& tool, int32_t field, int32_t word) {
    THelpsRefList refs(&tool);
    std::vector<int64_t> out;
    THelpWdListInfo* info = tool.fFields->GetInfo(field);
    if (info == nullptr || info->wdGroupIndex == nullptr || !info->wdGroupIndex->ReadWordRefs(word, refs)) return out;
    for (int32_t n = 1; n <= refs.GetCount(); ++n) out.push_back(refs.GetRef(n, false));
    return out;
  }
  static std::string Text(TUserVersion& tool, int32_t entry) {
    TCharArray text;
    int32_t length = 0;
    bool err = false;
    tool.fDisplayList->ReadEntryText(entry - kRelativeEntryBase, text, err, length);
    return text.GetStr(0, length);
  }
  static std::string Title(TUserVersion& tool, int32_t article) {
    std::string title;
    tool.fTitleList->GetWord(tool.fArticleTitle->Get(article), false, true, title);
    return title;
  }
};

TEST_F(UserToolRebuildTest, AToolRebuiltFromItsOwnArticlesKeepsEverything) {
  // English titles: the English words were the first stored field and must stay English.
  std::unique_ptr<TUserVersion> tool = Rebuild(Sample(), 1, 3, 0);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->fArticleCount, 3);
  ASSERT_EQ(tool->fStoredFieldCount, 2);  // English words and references
  EXPECT_EQ(tool->fFields->GetInfo(1)->wdGroupName, "English");
  EXPECT_EQ(Positions(*tool, 1, 1), (std::vector<int64_t>{15001, 45001}));
  EXPECT_EQ(Positions(*tool, 1, 2), (std::vector<int64_t>{30001}));
  EXPECT_EQ(Positions(*tool, 2, 1), (std::vector<int64_t>{15002}));
  EXPECT_EQ(Positions(*tool, 2, 2), (std::vector<int64_t>{30002}));
  EXPECT_EQ(Title(*tool, 2), "Second");
  EXPECT_EQ(Text(*tool, 1), "alpha Gen 1:1\r");
  THyperArray* hypers = nullptr;
  bool err = false;
  tool->fDisplayList->ReadEntryHypers(hypers, 1 - kRelativeEntryBase, err);
  ASSERT_NE(hypers, nullptr);
  ASSERT_GE(hypers->GetCount(), 2);
  std::string target;
  tool->fDisplayList->GetLinkTarget(hypers->GetTypeIndex(1), target);
  EXPECT_EQ(target, "https://example.org");
  // The scripture field is the second stored field now, and the link follows it.
  EXPECT_EQ(hypers->GetHyperType(2), 2);
  EXPECT_EQ(hypers->GetTypeIndex(2), 1);
  // The picture came along with both its parts.
  ASSERT_EQ(hypers->GetCount(), 3);
  EXPECT_EQ(hypers->GetHyperType(3), 2000);
  EXPECT_EQ(hypers->GetNumRange(3), 1);
  delete hypers;
  EXPECT_EQ(tool->fDisplayList->fPictureCount, 1);
  EXPECT_EQ(tool->fDisplayList->fPictureDataTotal, 11);
  EXPECT_EQ(tool->fDisplayList->fSecondPictureDataTotal, 3);
}

TEST_F(UserToolRebuildTest, ArticlesAfterADeletedOneMoveDownOneArticle) {
  std::unique_ptr<TUserVersion> tool = Rebuild(Sample(), 2, 3, -1);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->fArticleCount, 2);
  EXPECT_EQ(Positions(*tool, 1, 1), (std::vector<int64_t>{30001}));  // alpha, once in the old third article
  EXPECT_EQ(Positions(*tool, 1, 2), (std::vector<int64_t>{15001}));
  // Only Ex 1:2 is left of the references.
  ASSERT_NE(tool->fFields->GetInfo(2)->wdGroupList, nullptr);
  EXPECT_EQ(tool->fFields->GetInfo(2)->wdGroupList->GetCount(), 1);
  EXPECT_EQ(Positions(*tool, 2, 1), (std::vector<int64_t>{15002}));
  EXPECT_EQ(Title(*tool, 1), "Second");
  EXPECT_EQ(Text(*tool, 1), "beta Ex 1:2\r");
}

}  // namespace
