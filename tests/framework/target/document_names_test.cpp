#include "framework/target/document_names.h"

#include <filesystem>

#include "framework/documents/framework_fixture.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

namespace {

class TWorkspaceWindow : public TRecordingWindow {
 public:
  bool IsWorkspace() override { return true; }
};

class TPictureDoc : public TKindDoc {
 public:
  using TKindDoc::TKindDoc;
  void GetSaveNameIndex(int16_t& index) override { index = 97; }
};

class DocumentNamesTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    gCurrentStrings[kStringsGeneral] = &fGeneral;
    gCurrentStrings[kStringsMenus] = &fMenus;
    fLists.fTexts[{500, 1}] = "Notes on ^0";
    fLists.fTexts[{500, 2}] = "%@ and %@";
    fLists.fTexts[{500, 3}] = "Tag %@";
    fLists.fTexts[{400, 96}] = "Picture";
    fLists.fTexts[{10405, 1}] = ".jpg";
    fLists.fTexts[{10405, 2}] = ".png";
    fGeneral.fMap[u"Tag %@"] = u"Etikett %@";
    fGeneral.fMap[u"%@ and %@"] = u"%@ und %@";
    fMenus.fMap[u"grace"] = u"gnade";
  }
  void TearDown() override {
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
    gCurrentStrings[kStringsGeneral] = nullptr;
    gCurrentStrings[kStringsMenus] = nullptr;
    gAskForPictureFile = nullptr;
    FrameworkTest::TearDown();
  }
  TMapStrResource fLists;
  TMapStrings fGeneral;
  TMapStrings fMenus;
};

TEST(WorkspaceNames, PlaceholdersAreFilledOnceEach) {
  struct Case { const char16_t* entry; const char16_t* first; const char16_t* second; const char16_t* want; };
  const Case cases[] = {
      {u"Notes on ^0", u"John", u"", u"Notes on John"},
      {u"%@ and %@", u"A", u"", u"A and %@"},
      {u"%@ and %@", u"A", u"B", u"A and B"},
      {u"%@ and %@", u"", u"B", u" and B"},
      {u"^0 then %@", u"A", u"B", u"A then B"},
      {u"No marks", u"A", u"B", u"No marks"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillWorkspaceName(c.entry, c.first, c.second), c.want);
  }
}

TEST_F(DocumentNamesTest, WorkspacesUseTheEntryOthersTheTranslatedTitle) {
  auto* workspace = new TWorkspaceWindow();
  workspace->ShowWindow(true);
  TKindDoc* inWorkspace = AddDoc(workspace, u"old");
  SetNameFromList(inWorkspace, 500, 1, u"John", u"");
  EXPECT_EQ(inWorkspace->GetName(), u"Notes on John");
  SetNameFromList(inWorkspace, 500, 2, u"A", u"");
  EXPECT_EQ(inWorkspace->GetName(), u"A and %@");

  TKindDoc* plain = nullptr;
  NewWindow(u"old", 1, &plain);
  SetNameFromList(plain, 500, 3, u"John", u"");
  EXPECT_EQ(plain->GetName(), u"Etikett John");
  SetNameFromListMac(plain, 500, 2, "Caf\x8E", "B");
  EXPECT_EQ(plain->GetName(), u"Caf\u00E9 und B");
  SetNameFromList(plain, 0, 3, u"x", u"");
  SetNameFromList(nullptr, 500, 3, u"x", u"");
  EXPECT_EQ(plain->GetName(), u"Caf\u00E9 und B");

  SetNameFromTranslatedKey(plain, 500, 3, kStringsMenus, "grace");
  EXPECT_EQ(plain->GetName(), u"Etikett GNADE");
}

TEST_F(DocumentNamesTest, PicturesProposeTheFormatsNameAndSaveWhereChosen) {
  EXPECT_EQ(PictureSaveKind(1), kSaveKindJPEG);
  for (int16_t format : {0, 2, 7}) EXPECT_EQ(PictureSaveKind(format), kSaveKindPNG);
  EXPECT_EQ(ProposedPictureName(1), u"Picture.jpg");
  EXPECT_EQ(ProposedPictureName(2), u"Picture.png");

  static std::u16string proposed;
  static int16_t titleIndex = 0;
  static uint32_t kind = 0;
  gAskForPictureFile = [](TDocument*, const std::u16string& name, int16_t, int16_t index, uint32_t k,
                          std::u16string&) {
    proposed = name;
    titleIndex = index;
    kind = k;
    return false;  // cancelled: nothing is saved
  };
  TPictureDoc doc(nullptr, 1);
  SaveAsPicture(&doc, 1);
  EXPECT_EQ(proposed, u"Picture.jpg");
  EXPECT_EQ(titleIndex, 97);
  EXPECT_EQ(kind, kSaveKindJPEG);
}

}  // namespace
