// The first pane of a new pane document: which library-list entry it shows
// by document kind, and finding a control by name among the panes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "framework/documents/control.h"
#include "platform/data/dialog_items.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/text/proto_version.h"
#include "panes/document/pane_doc_test_support.h"
#include "panes/document/pane_set.h"
#include "settings/records/folder_rec.h"

using namespace panetest;

namespace {

class TFirstPaneDoc : public TSetDoc {
 public:
  bool HasTextPanes() override { return fTextPanes; }
  void GetInitialModuleName(std::string& name) override { name = fModuleName; }
  void SetInitialModuleName(const std::string& name) override { fModuleName = name; }
  double GetDefaultSplit() override { return 0.7; }
  int32_t InitPane(TProtoPane* pane, int32_t moduleIndex, bool secondGroup, TProtoVersion* module,
                   double heightShare, double widthShare) override {
    fInitIndexes.push_back(moduleIndex);
    return 0;
  }
  bool fTextPanes = true;
  std::string fModuleName;
  std::vector<int32_t> fInitIndexes;
};

class FirstPaneTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    SetText(7500, 38, "The module is not installed.");
    StartModuleTitles();
    Fill(fTexts, {"ASV", "ESV", "KJV"});
    Fill(fTools, {"BDAG", "LSJ"});
    Fill(fUserTools, {"Mine", "Ours"});
    Fill(fNotes, {"Daily", "Study"});
    SetModuleNameList(1, &fTexts);
    SetModuleNameList(2, &fTools);
    SetModuleNameList(4, &fUserTools);
    SetModuleNameList(5, &fNotes);
    // A folder and a divider come before the first text in the library.
    for (const auto& [name, folder, divider] :
         std::vector<std::tuple<std::u16string, bool, bool>>{{u"Bibles", true, false}, {u"", false, true},
                                                             {u"KJV", false, false}, {u"ASV", false, false}}) {
      auto* entry = new TFolderRec();
      entry->name = name;
      entry->isFolder = folder;
      entry->isDivider = divider;
      fLibrary.Add(entry);
    }
    SetLibraryFolderList(1, &fLibrary);
    fDoc = std::make_unique<TFirstPaneDoc>();
    fDoc->SetViewSize(600, 816);
  }
  void TearDown() override {
    fDoc.reset();
    SetLibraryFolderList(1, nullptr);
    for (int32_t kind : {1, 2, 4, 5}) SetModuleNameList(kind, nullptr);
    for (int32_t n = 1; n <= fLibrary.Count(); ++n) delete fLibrary.Get(n);
    StopModuleTitles();
    PaneTest::TearDown();
  }
  static void Fill(TSortedStringArray& list, const std::vector<std::string>& names) {
    for (const std::string& name : names) list.Add(name);
  }

  TSortedStringArray fTexts, fTools, fUserTools, fNotes;
  TFolderArray fLibrary;
  std::unique_ptr<TFirstPaneDoc> fDoc;
};

TEST_F(FirstPaneTest, TheFirstPaneShowsTheDocumentsModuleByKind) {
  struct Case {
    int16_t kind;
    bool textPanes;
    const char* name;
    int32_t want;
    size_t alerts;
  };
  const Case cases[] = {
      {kEntryNotes, true, "Study", 2, 0},     {kEntryNotes, true, "Gone", 1, 0},   // notes never alert
      {kEntryTool, true, "LSJ", 2, 0},        {kEntryUserModule, true, "Ours", 2, 0},
      {kEntryReference, true, "ESV", 2, 0},   {kEntryReference, true, "NONE", 1, 1},
      {kEntryReference, true, "NONE", 1, 0},  // the same missing name alerts once
      {kEntryReference, false, "ESV", 3, 0},  // the first text of the library (KJV)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.name);
    fAlerts.fShown.clear();
    fDoc->fKind = c.kind;
    fDoc->fTextPanes = c.textPanes;
    fDoc->fModuleName = c.name;
    EXPECT_EQ(fDoc->GetInitialPaneModuleIndex(), c.want);
    EXPECT_EQ(fAlerts.fShown.size(), c.alerts);
  }
}

TEST_F(FirstPaneTest, AParallelWithoutItsTextTakesTheFirstText) {
  fDoc->fKind = kEntryParallel;
  fDoc->fModuleName = "LOST";
  EXPECT_EQ(fDoc->GetInitialPaneModuleIndex(), 1);
  EXPECT_EQ(fDoc->fModuleName, "ASV");
}

TEST_F(FirstPaneTest, CreationAddsTheFirstPaneUnlessAsked) {
  fDoc->fModuleName = "KJV";
  fDoc->fDragPaneIndex = 4;
  fDoc->fDropMarkAfter = true;
  int32_t index = 0;
  fDoc->FinishPaneDocCreation(false, index);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(fDoc->fInitIndexes, std::vector<int32_t>{3});
  ASSERT_EQ(fDoc->GetPaneCount(), 1);
  EXPECT_EQ(fDoc->GetCurrentPane(), fDoc->GetPane(1));
  EXPECT_DOUBLE_EQ(fDoc->fSplitRatio, 0.7);
  EXPECT_EQ(fDoc->fDragPaneIndex, 0);
  EXPECT_FALSE(fDoc->fDropMarkAfter);

  auto bare = std::make_unique<TFirstPaneDoc>();
  bare->fModuleName = "ESV";
  bare->FinishPaneDocCreation(true, index);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(bare->GetPaneCount(), 0);
  EXPECT_EQ(bare->GetCurrentPane(), nullptr);

  // A module that cannot be opened leaves the document without a pane.
  auto failing = std::make_unique<TFirstPaneDoc>();
  failing->fModuleFails = true;
  failing->FinishPaneDocCreation(false, index);
  EXPECT_EQ(failing->GetPaneCount(), 0);
  EXPECT_EQ(failing->GetCurrentPane(), nullptr);
}

TEST_F(FirstPaneTest, PaneModulesOpenQuietlyOnlyInQuietDocuments) {
  EXPECT_EQ(fDoc->GetPaneModuleOpenFlags(), 1) << "test documents are made quiet";
  fDoc->fQuiet = false;
  EXPECT_EQ(fDoc->GetPaneModuleOpenFlags(), 3);
}

TEST_F(PaneSetTest, ControlsAreFoundInTheNamedPaneThenTheCurrentPaneThenTheOthers) {
  fDoc->AddPanes(3);
  ASSERT_EQ(fDoc->GetPaneCount(), 3);
  // Item 500 is every pane's module pop-up; item 503 only pane 3 has.
  std::vector<TControl*> popups;
  for (int32_t n = 1; n <= 3; ++n)
    popups.push_back(new TControl(fDoc->GetPane(n)->GetView(), kPaneModulePopupItem, kPaneModulePopupItem, Rect{}));
  TControl* close = new TControl(fDoc->GetPane(3)->GetView(), kPaneCloseItem, kPaneCloseItem, Rect{});
  fDoc->SetCurrentPane(fDoc->GetPane(2));

  EXPECT_EQ(fDoc->FindControlByNamePath("paneVersionListBtn", {"window", "pane3"}), popups[2]);
  EXPECT_EQ(fDoc->FindControlByNamePath("paneVersionListBtn", {"pane1x"}), popups[0]);
  EXPECT_EQ(fDoc->FindControlByName("paneVersionListBtn", nullptr), popups[1]) << "the current pane first";
  EXPECT_EQ(fDoc->FindControlByNamePath("paneVersionListBtn", {"pane9"}), popups[1]) << "no pane 9";
  std::unique_ptr<TControlItemInfo> closeInfo(fDoc->GetPane(3)->GetItemInfo(kPaneCloseItem));
  EXPECT_EQ(fDoc->FindControlByName(closeInfo->fName, nullptr), close);
  EXPECT_EQ(fDoc->FindControlByName("noSuchButton", nullptr), nullptr);
}

}  // namespace

namespace {

class TStandInText : public TProtoVersion {
 public:
  TStandInText() : TProtoVersion(nullptr) {}
};
// Made on first use and kept for the whole run.
TStandInText& StandInSyntaxText() {
  static auto* text = new TStandInText;
  return *text;
}
std::vector<std::pair<int32_t, int32_t>> gSyntaxAsks;
TProtoVersion* SyntaxText(int32_t index, int32_t flags) {
  gSyntaxAsks.emplace_back(index, flags);
  return index == 2 ? &StandInSyntaxText() : nullptr;
}

}  // namespace

TEST_F(FirstPaneTest, PaneModulesByKindAndLibraryIndex) {
  TTestPaneDoc doc;
  doc.fQuiet = false;
  TProtoVersion* module = &StandInSyntaxText();
  EXPECT_TRUE(doc.OpenPaneModuleByIndex(1, kInfoPane, module)) << "an info pane needs no module";
  EXPECT_EQ(module, nullptr);
  EXPECT_FALSE(doc.OpenPaneModuleByIndex(2, kSyntaxTreePane, module)) << "no syntax modules known";
  gSyntaxPaneModuleHook = &SyntaxText;
  gSyntaxAsks.clear();
  EXPECT_TRUE(doc.OpenPaneModuleByIndex(2, kSyntaxTreePane, module));
  EXPECT_EQ(module, &StandInSyntaxText());
  EXPECT_FALSE(doc.OpenPaneModuleByIndex(3, kSyntaxTreePane, module));
  EXPECT_EQ(gSyntaxAsks, (std::vector<std::pair<int32_t, int32_t>>{{2, 3}, {3, 3}}));
  gSyntaxPaneModuleHook = nullptr;
  // Outside the text list, or a listed text that is not installed.
  EXPECT_FALSE(doc.OpenPaneModuleByIndex(9, kTextPane, module));
  EXPECT_FALSE(doc.OpenPaneModuleByIndex(1, kTextPane, module));
  EXPECT_EQ(module, nullptr);
}
