#pragma once
// The program's application layer on a fake desktop, with in-memory string
// lists and the later layers' menu operations recorded instead of run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands/menu_command.h"
#include "app/core/proto_prog.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "framework/documents/framework_fixture.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "foundation/settings_cache.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

// The application as the menus see it once the program runs.
class TMenuTestProg : public TProtoProg {
 public:
  bool IsProgramStarted() override { return true; }
  void NewSearchWindow() override { fCalls.push_back("NewSearchWindow"); }
  void ZoomPane(TDocument*) override { fCalls.push_back("ZoomPane"); }
  void CopyWithCitation() override { fCalls.push_back("CopyWithCitation"); }
  void RebuildMenus(int16_t menu) override {
    ++fRebuilds;
    TProtoProg::RebuildMenus(menu);
  }
  int fRebuilds = 0;
  std::vector<std::string> fCalls;
};

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    // Caches opened before this test's folder took over are let go first.
    FreeAllSettingsCaches();
    fSavedApplication = gApplication;
    gApplication = &fApp;
    fSavedLocal = gLocalizableStrResource;
    fSavedInternal = gInternalStrResource;
    gLocalizableStrResource = &fStrings;
    gInternalStrResource = &fStrings;
    gMenuCommandHooks = TMenuCommandHooks();
    sRecorded.clear();
  }
  void TearDown() override {
    // Settings a test changed stay in its own folder.
    FreeAllSettingsCaches();
    for (int32_t number : fMenus) DeleteMenuByNumber(number);
    while (fApp.fWindows.Count() > 0) delete fApp.fWindows.GetWindow(1);
    gMenuCommandHooks = TMenuCommandHooks();
    gLocalizableStrResource = fSavedLocal;
    gInternalStrResource = fSavedInternal;
    gApplication = fSavedApplication;
  }

  // A menu of that number with the titles as its items.
  TMenu* MakeMenu(int32_t number, const std::vector<std::u16string>& titles) {
    // A program started by an earlier test may have left menus of this number.
    for (int i = 0; i < 16 && GetMenuByNumber(number) != nullptr; ++i) DeleteMenuByNumber(number);
    TMenu* menu = NewPopupMenu(number, "");
    for (const std::u16string& t : titles) AppendMenuItem(menu, t);
    fMenus.push_back(number);
    return menu;
  }
  TMenu* MakeMenuOfCount(int32_t number, int32_t count) {
    std::vector<std::u16string> titles;
    for (int32_t i = 1; i <= count; ++i) titles.push_back(u"Item " + std::u16string(1, static_cast<char16_t>(u'A' + i - 1)));
    return MakeMenu(number, titles);
  }

  TRecordingWindow* NewWindow(const std::u16string& title, int16_t kind = 1, TKindDoc** doc = nullptr) {
    auto* window = new TRecordingWindow();
    window->ShowWindow(true);
    window->SetTitle(title, false);
    auto* d = new TKindDoc(window->GetRootModel(), kind);
    d->SetModelName(title);
    EXPECT_TRUE(window->AddDocument(d));
    if (doc != nullptr) *doc = d;
    return window;
  }

  // The items' titles as UTF-8 (a separator gives "").
  static std::vector<std::string> MenuTitles(TMenu* menu) {
    std::vector<std::string> out;
    for (int16_t i = 1; menu != nullptr && i <= menu->CountItems(); ++i) {
      std::u16string title;
      GetMenuItemTitle(menu, i, title);
      out.push_back(UStrToAnsi(title));
    }
    return out;
  }

  // A shown window holding one document of the test's own class.
  template <class Doc>
  Doc* NewDocWindow(int16_t kind) {
    auto* window = new TRecordingWindow();
    window->ShowWindow(true);
    auto* doc = new Doc(window->GetRootModel(), kind);
    EXPECT_TRUE(window->AddDocument(doc));
    return doc;
  }

  void Choose(int16_t menu, int16_t item) { fApp.DoMenuCommand(menu, item); }
  bool Shortcut(int16_t menu, int16_t item) {
    bool handled = false;
    fApp.DoShortcutCommand((static_cast<int32_t>(menu) << 16) | item, handled);
    return handled;
  }

  static inline std::vector<std::string> sRecorded;
  static void Record(const std::string& what) { sRecorded.push_back(what); }

  TTempPathOverride fOverride;
  TFakeNativeSystem fSystem;
  TMenuTestProg fApp;
  TMapStrResource fStrings;
  std::vector<int32_t> fMenus;
  TEntryApplication* fSavedApplication = nullptr;
  TProtoStrResource* fSavedLocal = nullptr;
  TProtoStrResource* fSavedInternal = nullptr;
};
