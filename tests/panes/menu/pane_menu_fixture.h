#pragma once
// A pane document with a reference count and a pane whose module is a text
// or a tool made in memory, the texts of the pane menu's string lists
// ("list/index"), and menu 2400 with its menu list for one test.

#include <string>

#include "modules/text/proto_version.h"
#include "panes/core/pane_test_support.h"
#include "panes/menu/pane_context_menu.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"

namespace panetest {

class TMenuTestModule : public TProtoVersion {
 public:
  TMenuTestModule(const std::string& name, bool tool) : TProtoVersion(nullptr), fTool(tool) { SetModuleName(name); }
  bool IsToolModule() const override { return fTool; }
  bool fTool = false;
};

class TMenuTestDoc : public TTestPaneDoc {
 public:
  void GetRefCount(int32_t& count) override { count = fRefCount; }
  bool HasTextPanes() override { return true; }
  int32_t fRefCount = 3;
};

class PaneMenuTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    const int16_t lists[] = {kPaneMenuItemList, kPaneMenuTitleList, kVerseDisplayList, kCopyKindList,
                             kSearchKindList,   kSyntaxItemList};
    for (int16_t list : lists)
      for (int16_t index = 1; index <= 90; ++index) SetText(list, index, ListText(list, index));
    SetText(kPaneMenuItemList, 64, "Copy to %@");
    fApp.fPaperName = u"Sermon";
    fDoc = std::make_unique<TMenuTestDoc>();
    fDoc->SetViewSize(600, 816);
    fText = std::make_unique<TMenuTestModule>("KJV", false);
    fTool = std::make_unique<TMenuTestModule>("BDAG", true);
    NewContextMenu(kPaneContextMenu, fMenu, fMenus);
  }
  void TearDown() override {
    ReleasePaneMenuFolders();
    FreeContextMenu(kPaneContextMenu, fMenu, fMenus);
    gPaneMenuServices = TPaneMenuServices();
    fDoc.reset();
    PaneTest::TearDown();
  }

  static std::string ListText(int16_t list, int16_t index) {
    return std::to_string(list) + "/" + std::to_string(index);
  }
  std::u16string Title(TMenu* menu, int16_t item) {
    std::u16string title;
    GetMenuItemTitle(menu, item, title);
    return title;
  }
  TProtoPane* AddPane(TProtoVersion* module, int32_t kind = kTextPane) {
    TProtoPane* pane = fDoc->Add(kind);
    pane->fModule = module;
    return pane;
  }
  // Empties menu 2400 and frees its submenus, for the next build.
  void ClearMenu() {
    DeleteAllMenuItems(fMenu);
    fMenus->FreeMenus();
  }
  // Builds menu 2400 for the pane.
  void Build(TProtoPane* pane) {
    BuildPaneContextMenu(pane, pane->fModule, fMenu, Point{20, 30}, fMenus, fStart, fStop);
  }
  // Builds the menu afresh for a new pane showing the text, tagged or not,
  // in the language.
  TProtoPane* BuildForText(bool tagged, int16_t language) {
    fText->fTagged = tagged;
    fText->fLang = language;
    ClearMenu();
    TProtoPane* pane = AddPane(fText.get());
    Build(pane);
    return pane;
  }
  TMenu* Sub(int16_t item) {
    TMenu* sub = nullptr;
    GetItemSubmenu(fMenu, item, sub);
    return sub;
  }

  std::unique_ptr<TMenuTestDoc> fDoc;
  std::unique_ptr<TMenuTestModule> fText;
  std::unique_ptr<TMenuTestModule> fTool;
  TMenu* fMenu = nullptr;
  TMenuRefArray* fMenus = nullptr;
  int32_t fStart = -1;
  int32_t fStop = -1;
};

}  // namespace panetest
