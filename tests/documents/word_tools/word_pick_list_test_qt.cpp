// The word tools in offscreen windows: the pick list built from its shipped
// layout (which items each mode shows, the list counting its words), and the
// tag dialog's rows made in code and read back from their popups.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/control_factory.h"
#include "controls/control_windows_qt.h"
#include "controls/fast_list.h"
#include "documents/word_tools/tag_info_dialog.h"
#include "documents/word_tools/word_pick_list.h"
#include "documents/word_tools/word_sources.h"
#include "foundation/threads.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/services/ditl_resources.h"
#include "framework/strings_file.h"
#include "framework/target/scoped_qt_windows.h"
#include "platform/text/string_lists.h"
#include "support/string_list_fakes.h"

namespace {

class TWords : public TPickWordList {
 public:
  int32_t GetCount() override { return 5; }
  void GetWord(int32_t index, bool, std::string& text) override { text = "word" + std::to_string(index); }
  bool FindWord(const std::string&, int32_t& index) override {
    index = 1;
    return false;
  }
};

class THeadwordText : public TPickModule {
 public:
  std::string GetName() override { return "KJV"; }
  int16_t GetLanguage() override { return 1; }
  TPickWordList* GetWordList(int16_t) override { return &fWords; }
  TWords fWords;
};

TWords gHeadwords;
TPickWordList* Headwords(TPickModule*) { return &gHeadwords; }
TPickWordList* Roots(int16_t) { return &gHeadwords; }

class WordPickListQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fSavedApplication = gApplication;
    gApplication = &fProg;
    fQt = std::make_unique<ScopedQtWindows>();
    InstallControlWindows();
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    fInternal = std::make_unique<TStrResource>("Internal.strings");
    fLocal = std::make_unique<TStrResource>("MyLocalizable.strings");
    gInternalStrResource = fInternal.get();
    gLocalizableStrResource = fLocal.get();
    ASSERT_TRUE(LoadDitlResources());
    fSavedHooks = gWordToolHooks;
    gWordToolHooks.headwordList = Headwords;
    gWordToolHooks.rootsList = Roots;
  }
  void TearDown() override {
    while (fProg.fClosingWindows.Count() > 0) fProg.fClosingWindows.FreeFirst();
    while (fProg.fWindows.Count() > 0) {
      TWindow* w = fProg.fWindows.GetWindow(1);
      w->fClosing = true;
      delete w;
    }
    gWordToolHooks = fSavedHooks;
    ReleaseDitlResources();
    gInternalStrResource = nullptr;
    gLocalizableStrResource = nullptr;
    SetStringsResourcesFolder("");
    RemoveControlWindows();
    fQt.reset();
    gApplication = fSavedApplication;
  }
  TDialogProg fProg;
  TEntryApplication* fSavedApplication = nullptr;
  std::unique_ptr<ScopedQtWindows> fQt;
  std::unique_ptr<TStrResource> fInternal;
  std::unique_ptr<TStrResource> fLocal;
  TWordToolHooks fSavedHooks;
  THeadwordText fText;
};

bool Shown(TQuorvaView* view, int16_t item) { return HasItem(view, item) && !IsItemHidden(view, item); }

}  // namespace

TEST_F(WordPickListQtTest, EachModeShowsItsItemsAndTheListCountsItsWords) {
  struct Case {
    const char* what;
    bool headword, roots, lexical;
    bool popup, equals, report;
  };
  const Case cases[] = {
      {"inflected forms", false, false, false, true, true, false},
      {"key numbers", false, false, true, true, false, false},
      {"headwords", true, false, false, false, false, true},
      {"roots", false, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TWdPickListArgs args;
    args.module = &fText;
    args.headwordMode = c.headword;
    args.rootsMode = c.roots;
    args.lexicalMode = c.lexical;
    args.initialRow = 3;
    TWdPickList* dialog = TWdPickList::Create(args);
    TQuorvaView* view = dialog->ItemView();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(dynamic_cast<TFastListControl*>(GetItemControl(view, kPickListItem)), nullptr);
    EXPECT_NE(GetItemControl(view, kFastListScrollItem), nullptr);
    EXPECT_EQ(dialog->list->fLastRow, 5);
    EXPECT_EQ(dialog->list->fSelectedRow, 3);
    EXPECT_EQ(Shown(view, kPickTextPopupItem), c.popup);
    EXPECT_EQ(Shown(view, kPickPopupLabelItem), c.popup);
    EXPECT_EQ(Shown(view, kPickEqualsItem), c.equals);
    EXPECT_EQ(Shown(view, kPickReportItem), c.report);
    dialog->CloseDialog(true);
  }
}

namespace {

class TEntry : public TTextViewController {
 public:
  TEntry() : TTextViewController(nullptr, 1) {}
  void InsertIntoEntry(const std::string& text, int32_t) override { fText = text; }
  std::string fText;
};

}  // namespace

TEST_F(WordPickListQtTest, TheTagDialogBuildsItsRowsAndReadsItsPopups) {
  TMapStrResource lists;
  lists.fTexts[{6000, 3}] = "noun";
  lists.fTexts[{6030, 1}] = "person";
  lists.fTexts[{6030, 2}] = "number";
  lists.fTexts[{6200, 1}] = "person";
  lists.fTexts[{6200, 2}] = "number";
  lists.fTexts[{6201, 1}] = "first person";
  lists.fTexts[{6201, 2}] = "second person";
  lists.fTexts[{6202, 1}] = "singular";
  lists.fTexts[{6202, 2}] = "plural";
  gLocalizableStrResource = &lists;
  TEntry entry;
  TTagInfoArgs args;
  args.owner = &entry;
  args.scheme.partOfSpeech = 3;
  TTagInfoDialog* dialog = TTagInfoDialog::Create(args);
  TQuorvaView* view = dialog->GetView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(dialog->attributeCount, 2);
  for (int16_t n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(HasItem(view, 30 + n));
    EXPECT_EQ(GetItemMaximum(view, 30 + n), 3);  // the blank entry and two values
    EXPECT_FALSE(Shown(view, 10 + n));
  }
  EXPECT_FALSE(HasItem(view, 33));

  QuorvaEvent event;
  InitEventRecord(event);
  SetItemValue(view, 31, 3);
  dialog->DoItemHit(31, event);
  SetItemValue(view, 32, 3);
  dialog->DoItemHit(32, event);
  EXPECT_TRUE(Shown(view, 12));
  SetItemValue(view, 12, 1);
  dialog->DoItemHit(12, event);
  // Person values carry forms the English menu table leaves untranslated.
  EXPECT_EQ(dialog->BuildTag(), u"[NOUN secondPerson -plural]");
  dialog->DoItemHit(1, event);
  EXPECT_EQ(entry.fText, "[NOUN secondPerson -plural] ");
  gLocalizableStrResource = fLocal.get();
}
