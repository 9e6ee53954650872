#include <gtest/gtest.h>
#include <QTimer>
#include <QMenu>

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "foundation/setting_descriptors.h"
#include "foundation/threads.h"
#include "framework/documents/window.h"
#include "framework/strings_file.h"
#include "framework/target/search_all.h"
#include "framework/target/search_all_qt.h"
#include "framework/target/toolbar.h"
#include "framework/target/toolbar_qt.h"
#include "platform/data/registry.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/windows/window_qt.h"
#include "scoped_qt_windows.h"
#include "target_fixture.h"

namespace {

// Menus answer what the test chose instead of opening.
int32_t gNextMenuChoice = -1;
std::vector<int32_t> gTrackedMenus;

class TChoosingMenuPeer : public TMenuPeer {
 public:
  explicit TChoosingMenuPeer(TNativeMenu* menu) : fMenu(menu) {}
  void ItemInserted(int32_t) override {}
  void ItemRemoved(int32_t) override {}
  void ItemChanged(int32_t) override {}
  int32_t Track(int32_t, int32_t) override {
    gTrackedMenus.push_back(fMenu->fMenuData);
    return gNextMenuChoice > 0 ? gNextMenuChoice : 0;
  }
  TNativeMenu* fMenu;
};
TMenuPeer* MakeChoosingPeer(TNativeMenu* menu) { return new TChoosingMenuPeer(menu); }

std::vector<int32_t> gCommands;
void RecordCommand(int32_t command) { gCommands.push_back(command); }

std::vector<TSearchAllRequest> gSearches;
bool RecordSearch(const TSearchAllRequest& request) {
  gSearches.push_back(request);
  return true;
}
std::vector<std::u16string> gLinks;
void RecordLink(const std::u16string& link) { gLinks.push_back(link); }

class WorkspaceToolbar : public TargetAppTest {
 protected:
  void SetUp() override {
    TargetAppTest::SetUp();
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    SetRegistryFilePath((fDir / "registry.json").string());
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    fStrings = std::make_unique<TStrResource>("MyLocalizable.strings");
    gLocalizableStrResource = fStrings.get();
    fSavedMenuPeers = gMenuPeerFactory;
    gMenuPeerFactory = MakeChoosingPeer;
    DeleteMenuByNumber(kSearchAllMenu);
    InstallQtToolbar();
    fSavedCommandProc = gToolbarCommandProc;
    gToolbarCommandProc = RecordCommand;
    gRunSearchAllProc = RecordSearch;
    gOpenProgramLinkProc = RecordLink;
    gNextMenuChoice = -1;
    gTrackedMenus.clear();
    gCommands.clear();
    gSearches.clear();
    gLinks.clear();
  }
  void TearDown() override {
    for (TWindow* w : fWindows) {
      DetachWorkspaceToolbar(w);
      fApp.fWindows.Remove(w);
      delete w;
    }
    gToolbarPeerFactory = nullptr;
    gCustomizeToolbarProc = nullptr;
    gToolbarCommandProc = fSavedCommandProc;
    gRunSearchAllProc = nullptr;
    gOpenProgramLinkProc = nullptr;
    DeleteMenuByNumber(kSearchAllMenu);
    gMenuPeerFactory = fSavedMenuPeers;
    gLocalizableStrResource = nullptr;
    SetStringsResourcesFolder("");
    SetRegistryFilePath("");
    TargetAppTest::TearDown();
  }

  // A shown workspace window of that width with its toolbar.
  TToolbarObj* NewWorkspace(int width = 1600) {
    auto* window = new TWindow(kWorkspaceWindowKind, nullptr, false, false, false, true);
    fWindows.push_back(window);
    auto* native = static_cast<TQtNativeWindow*>(window->GetNativeWindow());
    EXPECT_NE(native, nullptr);
    native->Widget()->resize(width, 500);
    native->Widget()->show();
    return AttachWorkspaceToolbar(window);
  }
  static std::string SavedLayout() {
    std::string text;
    GetRegistryStr(kRegToolbarNew, text);
    return text;
  }

  ScopedQtWindows fQt;
  std::unique_ptr<TStrResource> fStrings;
  TMenuPeerFactory fSavedMenuPeers = nullptr;
  void (*fSavedCommandProc)(int32_t) = nullptr;
  std::vector<TWindow*> fWindows;
};

}  // namespace

TEST_F(WorkspaceToolbar, DefaultRowShowsWithTheSearchBoxRightAligned) {
  TToolbarObj* toolbar = NewWorkspace();
  ASSERT_NE(toolbar, nullptr);
  TQtToolbarWidget* widget = QtToolbarWidget(toolbar);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(toolbar->Layout().Count(), 30);
  EXPECT_EQ(toolbar->Layout().Entries().front(), -1);
  EXPECT_TRUE(HasWorkspaceToolbar(toolbar->Owner()));
  EXPECT_TRUE(IsWorkspaceToolbarVisible(toolbar->Owner()));
  EXPECT_GT(WorkspaceToolbarHeight(toolbar->Owner()), 0);
  EXPECT_EQ(widget->width(), 1600);

  auto* library = qobject_cast<QToolButton*>(widget->ItemWidget(toolbar->Layout().FindButtonByCommand(4500)));
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->text(), "Library");
  EXPECT_TRUE(library->isCheckable());

  TQtSearchAllBox* box = widget->SearchAllBox();
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->x(), widget->width() - box->width() - 4);

  Rect r;
  EXPECT_TRUE(GetToolbarButtonRect(toolbar->Owner(), "com.brackwyn.toolbar.library", r));
  EXPECT_GT(r.right, r.left);
  EXPECT_FALSE(GetToolbarButtonRect(toolbar->Owner(), "com.brackwyn.toolbar.papers", r));
  EXPECT_EQ(r.right, 0);

  // Too narrow for the box: it hides instead of covering buttons.
  static_cast<TQtNativeWindow*>(toolbar->Owner()->GetNativeWindow())->Widget()->resize(400, 500);
  QCoreApplication::processEvents();
  EXPECT_EQ(widget->width(), 400);
  EXPECT_FALSE(box->isVisible());
}

// A window too narrow for the row keeps the buttons that fit, in order, and
// offers the rest under the overflow button, which runs them like a click.
TEST_F(WorkspaceToolbar, ANarrowWindowListsTheButtonsWithoutRoomUnderTheOverflowButton) {
  TToolbarObj* toolbar = NewWorkspace();
  TQtToolbarWidget* widget = QtToolbarWidget(toolbar);
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->HiddenEntries().empty());
  EXPECT_FALSE(widget->OverflowButton()->isVisible());

  static_cast<TQtNativeWindow*>(toolbar->Owner()->GetNativeWindow())->Widget()->resize(400, 500);
  QCoreApplication::processEvents();
  const std::vector<int32_t> hidden = widget->HiddenEntries();
  ASSERT_FALSE(hidden.empty());
  QToolButton* overflow = widget->OverflowButton();
  EXPECT_TRUE(overflow->isVisible());
  EXPECT_LE(overflow->geometry().right(), widget->width());
  // Everything shown lies left of the overflow button; nothing after the
  // first entry left out is shown.
  int32_t shown = 0;
  for (int32_t i = 0; i < toolbar->Layout().Count(); ++i) {
    QWidget* item = widget->ItemWidget(i);
    if (item->isHidden()) continue;
    EXPECT_LT(i, hidden.front()) << "entry " << i << " shown after one left out";
    EXPECT_LE(item->geometry().right(), overflow->geometry().left()) << "entry " << i;
    ++shown;
  }
  EXPECT_GT(shown, 0);

  // The first entry of the list, chosen from the overflow menu.
  const int32_t first = hidden.front();
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* menu = qobject_cast<QMenu*>(w); menu != nullptr && menu->isVisible()) {
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
      }
  });
  overflow->click();
  const TToolbarButton& chosen = toolbar->Layout().Button(first);
  if (!chosen.IsDropDown()) {
    ASSERT_FALSE(gCommands.empty());
    EXPECT_EQ(gCommands.back(), chosen.fCommand);
  }

  // Room again: every button back in the row.
  static_cast<TQtNativeWindow*>(toolbar->Owner()->GetNativeWindow())->Widget()->resize(1600, 500);
  QCoreApplication::processEvents();
  EXPECT_TRUE(widget->HiddenEntries().empty());
  EXPECT_FALSE(overflow->isVisible());
}

TEST_F(WorkspaceToolbar, SavedLayoutsLoadAndDamagedOnesLoadClamped) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<int32_t> row;
  };
  std::string huge = "9999,";
  for (int i = 0; i < 300; ++i) huge += "1,";
  const Case cases[] = {
      {kRegToolbarNew, "3,1,-1,31,", {-1, 1, -1, 31}},
      {kRegToolbar12, "2,2,34,", {-1, 1, 31}},
      {kRegToolbarNew, "7,1,500,-9,abc,", {-1, 1, -1, -1, -1}},
      {kRegToolbarNew, huge, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 30));
    DeleteRegistryStr(kRegToolbarNew);
    DeleteRegistryStr(kRegToolbar12);
    SetRegistryStr(c.name, c.text);
    TToolbarObj* toolbar = NewWorkspace();
    if (c.row.empty()) {
      EXPECT_EQ(toolbar->Layout().Count(), kMaxToolbarButtons);
      EXPECT_FALSE(toolbar->QueryInsert());
    } else {
      EXPECT_EQ(toolbar->Layout().Entries(), c.row);
    }
    EXPECT_EQ(QtToolbarWidget(toolbar)->findChildren<QWidget*>(QRegularExpression("^button")).size(),
              static_cast<qsizetype>(toolbar->Layout().Count()));
  }
}

TEST_F(WorkspaceToolbar, CustomisingAddsRemovesMovesAndSaves) {
  SetRegistryStr(kRegToolbarNew, "3,1,-1,31,");
  TToolbarObj* toolbar = NewWorkspace();
  CustomizeWorkspaceToolbar(toolbar->Owner());
  auto* dialog = QtToolbarWidget(toolbar)->window()->findChild<QDialog*>("customizeToolbar");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(toolbar->IsCustomizing());
  auto* available = dialog->findChild<QListWidget*>("available");
  auto* row = dialog->findChild<QListWidget*>("row");
  ASSERT_EQ(row->count(), 4);

  available->setCurrentRow(2);  // highlight (row 0 is the separator)
  row->setCurrentRow(1);        // after the library button
  dialog->findChild<QPushButton*>("add")->click();
  EXPECT_EQ(toolbar->Layout().Entries(), (std::vector<int32_t>{-1, 1, 2, -1, 31}));
  dialog->findChild<QPushButton*>("up")->click();
  EXPECT_EQ(toolbar->Layout().Entries(), (std::vector<int32_t>{-1, 2, 1, -1, 31}));
  row->setCurrentRow(3);
  dialog->findChild<QPushButton*>("remove")->click();
  available->setCurrentRow(0);
  row->setCurrentRow(3);
  dialog->findChild<QPushButton*>("add")->click();  // a trailing separator, cleaned at the end
  EXPECT_EQ(toolbar->Layout().Entries(), (std::vector<int32_t>{-1, 2, 1, 31, -1}));

  dialog->reject();
  EXPECT_FALSE(toolbar->IsCustomizing());
  EXPECT_EQ(toolbar->Layout().Entries(), (std::vector<int32_t>{-1, 2, 1, 31}));
  EXPECT_EQ(SavedLayout(), "4,-1,2,1,31,");
  EXPECT_TRUE(QtToolbarWidget(toolbar)->SearchAllBox()->isVisible());
}

TEST_F(WorkspaceToolbar, TheCapRefusesInsertionsInTheDialog) {
  std::string full = "80,";
  for (int i = 0; i < 80; ++i) full += "-1,";
  SetRegistryStr(kRegToolbarNew, full);
  TToolbarObj* toolbar = NewWorkspace();
  ASSERT_EQ(toolbar->Layout().Count(), kMaxToolbarButtons);
  CustomizeWorkspaceToolbar(toolbar->Owner());
  auto* dialog = QtToolbarWidget(toolbar)->window()->findChild<QDialog*>("customizeToolbar");
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->findChild<QPushButton*>("add")->isEnabled());
  EXPECT_FALSE(toolbar->InsertButton(0, 1));
  dialog->findChild<QListWidget*>("row")->setCurrentRow(0);
  dialog->findChild<QPushButton*>("remove")->click();
  EXPECT_TRUE(dialog->findChild<QPushButton*>("add")->isEnabled());
  dialog->reject();
  EXPECT_EQ(toolbar->Layout().Count(), 0) << "a row of separators only is emptied";
}

TEST_F(WorkspaceToolbar, ResetGivesEveryToolbarTheDefaultRow) {
  SetRegistryStr(kRegToolbarNew, "2,1,31,");
  TToolbarObj* first = NewWorkspace();
  TToolbarObj* second = NewWorkspace();
  ASSERT_EQ(second->Layout().Count(), 3);
  first->CustomizeReset();
  TToolbarLayout standard;
  standard.ApplyDefault();
  EXPECT_EQ(first->Layout().Entries(), standard.Entries());
  EXPECT_EQ(second->Layout().Entries(), standard.Entries());
  EXPECT_EQ(SavedLayout(), FormatToolbarLayoutText(standard.Entries()));
}

TEST_F(WorkspaceToolbar, HidingAndShowingIsRemembered) {
  TToolbarObj* toolbar = NewWorkspace();
  TWindow* window = toolbar->Owner();
  ToggleWorkspaceToolbar(window, true);
  EXPECT_FALSE(IsWorkspaceToolbarVisible(window));
  EXPECT_EQ(WorkspaceToolbarHeight(window), 0);
  EXPECT_TRUE(GetBoolSetting(kSettingHideNewWindowToolbar));

  TToolbarObj* later = NewWorkspace();
  EXPECT_FALSE(IsWorkspaceToolbarVisible(later->Owner())) << "new windows follow the user's choice";

  ToggleWorkspaceToolbar(window, true);
  EXPECT_TRUE(IsWorkspaceToolbarVisible(window));
  EXPECT_GT(WorkspaceToolbarHeight(window), 0);
  EXPECT_FALSE(GetBoolSetting(kSettingHideNewWindowToolbar));

  // Context menu item 2: labels under the pictures, still visible.
  toolbar->DoContextMenuChoice(2);
  EXPECT_TRUE(IsWorkspaceToolbarVisible(window));
  EXPECT_EQ(toolbar->TextRows(), 1);
  std::string rows;
  EXPECT_TRUE(GetRegistryStr(kRegToolbarTextRows, rows));
  EXPECT_EQ(rows, "1");
  toolbar->DoContextMenuChoice(1);
  EXPECT_EQ(fApp.fMenuCommands.back(), (std::pair<int32_t, int32_t>{135, 23}));
}

TEST_F(WorkspaceToolbar, ButtonsDispatchCommandsAndMenus) {
  TToolbarObj* toolbar = NewWorkspace();
  TQtToolbarWidget* widget = QtToolbarWidget(toolbar);
  const TToolbarLayout& row = toolbar->Layout();
  qobject_cast<QToolButton*>(widget->ItemWidget(row.FindButtonByCommand(4500)))->click();
  EXPECT_EQ(gCommands, (std::vector<int32_t>{4500}));

  // A drop-down button: the application may fill the menu, then the choice runs.
  gNextMenuChoice = 3;  // item 3 of the button's own menu
  qobject_cast<QToolButton*>(widget->ItemWidget(row.FindButtonByCommand(2872)))->click();
  EXPECT_EQ(gTrackedMenus.back(), 2872);
  EXPECT_EQ(fApp.fActions.back(), knFixPopupMenu);
  EXPECT_EQ(fApp.fMenusToFillFound, std::vector<bool>{true}) << "the menu is made before it is filled";
  EXPECT_EQ(fApp.fMenuCommands.back(), (std::pair<int32_t, int32_t>{2872, 3}));
  gNextMenuChoice = MenuCommandId(232, 4);  // a choice in a submenu of the bar's menu 232
  qobject_cast<QToolButton*>(widget->ItemWidget(row.FindButtonByCommand(2880)))->click();
  EXPECT_EQ(fApp.fMenuCommands.back(), (std::pair<int32_t, int32_t>{128, 4}));

  // The stack button: a short click runs menu 2983 item 1, a long one opens 2886.
  auto* stack = qobject_cast<QToolButton*>(widget->ItemWidget(row.FindButtonByCommand(kStackMenu)));
  ASSERT_NE(stack, nullptr);
  gTrackedMenus.clear();
  QTest::mouseClick(stack, Qt::LeftButton);
  EXPECT_EQ(fApp.fMenuCommands.back(), (std::pair<int32_t, int32_t>{2983, 1}));
  EXPECT_TRUE(gTrackedMenus.empty());
  gNextMenuChoice = -1;
  toolbar->StackButtonPressed(true);
  EXPECT_EQ(gTrackedMenus, (std::vector<int32_t>{kStackMenu}));
  toolbar->ContextClick(row.FindButtonByCommand(kStackMenu), Point{0, 0});
  EXPECT_EQ(gTrackedMenus.back(), kStackMenu) << "a right click on the stack opens its menu";
  toolbar->ContextClick(row.FindButtonByCommand(4500), Point{0, 0});
  EXPECT_EQ(gTrackedMenus.back(), kToolbarContextMenu);
}

TEST_F(WorkspaceToolbar, PressedButtonsFollowTheApplication) {
  TToolbarObj* toolbar = NewWorkspace();
  static bool libraryShown = true;
  gToolbarStateProcs.libraryShown = [](TWindow*) { return libraryShown; };
  UpdateLibraryButtons();
  auto* library = qobject_cast<QToolButton*>(
      QtToolbarWidget(toolbar)->ItemWidget(toolbar->Layout().FindButtonByCommand(4500)));
  EXPECT_TRUE(library->isChecked());
  libraryShown = false;
  UpdateLibraryButtons();
  EXPECT_FALSE(library->isChecked());
  gToolbarStateProcs.libraryShown = nullptr;
}

TEST_F(WorkspaceToolbar, TheSearchBoxStartsASearchWithTextAndScope) {
  TToolbarObj* toolbar = NewWorkspace();
  TQtSearchAllBox* box = QtToolbarWidget(toolbar)->SearchAllBox();
  QLineEdit* field = box->Edit();
  gSearchAllState.fScope = 2;
  TMenu* menu = nullptr;
  BuildSearchAllMenu(menu);
  EXPECT_TRUE(IsMenuItemChecked(menu, 2)) << "the kind of the current scope";
  EXPECT_FALSE(IsMenuItemChecked(menu, 1));
  // The scopes follow the kinds; the box searches in item 11 unless told.
  AppendSeparator(menu);
  AppendMenuItem(menu, u"Bibles");

  const std::u16string label = GetSearchAllLabel();
  EXPECT_EQ(label, u"Search All - Bibles");
  box->UpdateSearchAllField();
  EXPECT_EQ(field->text().toStdU16String(), label);

  // Focus in: the label goes; out while still empty: it returns.
  QFocusEvent focusIn(QEvent::FocusIn);
  QCoreApplication::sendEvent(field, &focusIn);
  EXPECT_TRUE(field->text().isEmpty());
  QFocusEvent focusOut(QEvent::FocusOut);
  QCoreApplication::sendEvent(field, &focusOut);
  EXPECT_EQ(field->text().toStdU16String(), label);
  QCoreApplication::sendEvent(field, &focusIn);

  // Return on an empty field searches nothing.
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(gSearches.empty());

  QTest::keyClicks(field, "grace");
  EXPECT_TRUE(box->HoldsTypedText());
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_EQ(gSearches.size(), 1u);
  EXPECT_EQ(gSearches[0].fText, u"grace");
  EXPECT_EQ(gSearches[0].fScope, 2);
  EXPECT_EQ(gSearches[0].fScopeTitle, u"Bibles");
  EXPECT_EQ(gSearches[0].fWindow, toolbar->Owner());
  EXPECT_TRUE(field->text().isEmpty()) << "a handled search empties the field";
  EXPECT_FALSE(box->HoldsTypedText());

  // A program link opens instead of being searched.
  QTest::keyClicks(field, "quorva://open?x=1");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(gSearches.size(), 1u);
  ASSERT_EQ(gLinks.size(), 1u);
  EXPECT_EQ(gLinks[0], u"quorva://open?x=1");

  // In scopes 2 to 4 typed letters may go through the keyboard table.
  field->clear();
  gSearchAllKeyProc = [](char16_t typed, int32_t) -> char16_t { return typed == u'b' ? u'\u05E0' : 0; };
  QTest::keyClicks(field, "ab");
  EXPECT_EQ(field->text().toStdU16String(), u"a\u05E0");
  gSearchAllKeyProc = nullptr;

  // Tab hands the focus back to the workspace window.
  field->window()->activateWindow();
  field->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 2000));
  QTest::keyClick(field, Qt::Key_Tab);
  EXPECT_FALSE(field->hasFocus());

  // The box's button opens the scope menu; a choice runs as a menu command.
  gNextMenuChoice = MenuCommandId(kSearchAllMenu, 6);
  box->Button()->click();
  EXPECT_EQ(fApp.fMenuCommands.back(), (std::pair<int32_t, int32_t>{kSearchAllMenu, 6}));
  gSearchAllState.fScope = 1;
}

TEST_F(WorkspaceToolbar, ButtonsAreGreyedWithTheMenuItemTheyChoose) {
  TToolbarObj* toolbar = NewWorkspace();
  TQtToolbarWidget* widget = QtToolbarWidget(toolbar);
  const TToolbarLayout& row = toolbar->Layout();
  auto button = [&](int32_t command) {
    return qobject_cast<QToolButton*>(widget->ItemWidget(row.FindButtonByCommand(command)));
  };
  // A bar menu makes the menus count; the window menu has its eighteen items,
  // the daily-reading menu (255) is not there at all.
  TNativeMenuItem barItem;
  barItem.fText = u"View";
  barItem.fId = 140;
  MenuBar()->InsertItem(-1, barItem);
  TMenu* window = NewPopupMenu(135, "");
  for (int i = 1; i <= 18; ++i) AppendMenuItem(window, u"item");
  DisableMenuItemByNum(window, 1);
  UpdateToolbarButtonEnabling();
  EXPECT_FALSE(button(kLibraryCommand)->isEnabled());
  EXPECT_TRUE(button(kInstantDetailsCommand)->isEnabled());
  EXPECT_FALSE(button(4501)->isEnabled()) << "no menu, nothing to run";
  EXPECT_TRUE(button(2880)->isEnabled()) << "a drop-down greys its own items";
  EXPECT_TRUE(ToolbarCommandEnabled(4511)) << "an action of its own";
  // A drop-down with nothing to offer is greyed.
  gToolbarStateProcs.dropDownOffers = [](int32_t menu) { return menu != 2874; };
  UpdateToolbarButtonEnabling();
  EXPECT_FALSE(button(2874)->isEnabled());
  EXPECT_TRUE(button(2880)->isEnabled());
  gToolbarStateProcs.dropDownOffers = nullptr;

  // A greyed button takes no clicks; enabling the item brings it back.
  button(kLibraryCommand)->click();
  EXPECT_TRUE(gCommands.empty());
  EnableMenuItemByNum(window, 1);
  UpdateToolbarButtonEnabling();
  EXPECT_TRUE(button(kLibraryCommand)->isEnabled());
  // The row made again keeps the greying.
  DisableMenuItemByNum(window, 18);
  UpdateToolbarButtonEnabling();
  toolbar->ResetToolbar();
  EXPECT_FALSE(qobject_cast<QToolButton*>(QtToolbarWidget(toolbar)->ItemWidget(row.FindButtonByCommand(4513)))->isEnabled());
  FreeMenu(window);
  FreeMenuBar();
}
