// Web and media windows in offscreen windows, with web and movie views that
// stand in for the browser engine and the media player: the documents get
// their views and controls, the page gets the address, and every media
// window is shown.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../alignment/alignment_fixture.h"
#include "app/core/registries.h"
#include "controls/control_factory.h"
#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/data/dictionary.h"
#include "controls/control_windows_qt.h"
#include "controls/target_control.h"
#include "controls/web_control_hooks.h"
#include "foundation/threads.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/target/scoped_qt_windows.h"
#include "panes/web/link_opener.h"
#include "panes/web/media_doc.h"
#include "panes/web/web_doc.h"
#include "panes/web/web_views.h"
#include "platform/data/dialog_items.h"
#include "support/fake_web_view.h"
#include "support/temp_path_override.h"

namespace {

class TFakeWebViewControl : public TTargetControl, public TFakeWebView {
 public:
  TFakeWebViewControl(TQuorvaView* parent, const TWebViewItemInfo& info, int16_t item)
      : TTargetControl(parent, item, -131, Rect{0, 0, info.fHeight, info.fWidth}) {
    Create();
    if (!info.fPage.empty()) NavigateTo(info.fPage);
  }
  void Cut(bool) override { fEdits += "x"; }
  void Copy(bool) override { fEdits += "c"; }
  void Paste(bool, bool) override { fEdits += "v"; }
  void SelectAll() override { fEdits += "a"; }
  std::string fEdits;
};

class TFakeMovieControl : public TTargetControl {
 public:
  TFakeMovieControl(TQuorvaView* parent, const TMovieViewItemInfo& info, int16_t item)
      : TTargetControl(parent, item, -130, Rect{20, 40, 380, 400}), fFile(info.fFileName), fStart(info.fValue1) {
    Create();
  }
  std::string fFile;
  int32_t fStart;
};

// Views come from the classes the program registers.
class TWebTestProg : public TDialogProg {
 public:
  TQuorvaViewClass GetViewClass(int16_t kind) override {
    TQuorvaViewClass c = ViewClassFor(kind);
    return c.create != nullptr ? c : TDialogProg::GetViewClass(kind);
  }
};

class WebWindowsQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fSavedApplication = gApplication;
    gApplication = &fProg;
    fProg.fStarted = true;
    fQt = std::make_unique<ScopedQtWindows>();
    InstallControlWindows();
    InstallWebWindows();
    gWebControlHooks.makeWebView = [](TQuorvaView* parent, const TWebViewItemInfo& info, const Rect&,
                                      int16_t item) -> TControl* { return new TFakeWebViewControl(parent, info, item); };
    gWebControlHooks.makeMovieView = [](TQuorvaView* parent, const TMovieViewItemInfo& info, const Rect&,
                                        int16_t item) -> TControl* { return new TFakeMovieControl(parent, info, item); };
  }
  void TearDown() override {
    gWebControlHooks = TWebControlHooks{};
    while (fProg.fClosingWindows.Count() > 0) fProg.fClosingWindows.FreeFirst();
    while (fProg.fWindows.Count() > 0) {
      TWindow* w = fProg.fWindows.GetWindow(1);
      w->fClosing = true;
      delete w;
    }
    RemoveControlWindows();
    fQt.reset();
    gApplication = fSavedApplication;
  }

  TTempPathOverride fPrefs;
  TWebTestProg fProg;
  TEntryApplication* fSavedApplication = nullptr;
  std::unique_ptr<ScopedQtWindows> fQt;
};

TEST_F(WebWindowsQtTest, APlainWebWindowShowsItsPageInAWindowOfItsOwn) {
  TWebDoc* doc = TWebDoc::Create(u"https://example.com/page", false, nullptr);
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(doc->GetView(), nullptr);
  ASSERT_NE(doc->GetWindow(), nullptr);
  auto* page = dynamic_cast<TFakeWebViewControl*>(FindItemControl(doc->GetView(), kWebViewItem));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(doc->PageView(), static_cast<TWebPageAccess*>(page));
  EXPECT_EQ(page->fNavigated.front(), u"https://example.com/page");
  EXPECT_EQ(FindItemControl(doc->GetView(), kWebAddressItem), nullptr);  // no toolbar
  EXPECT_TRUE(doc->IsRecycling());
  EXPECT_TRUE(doc->GetWindow()->IsVisible());
  doc->LoadURL(u"https://example.com/next", nullptr, false);
  EXPECT_EQ(page->fNavigated.back(), u"https://example.com/next");
}

TEST_F(WebWindowsQtTest, AMediaWindowWithoutPaneOrModuleIsShown) {
  TMultiMediaDoc* doc = TMultiMediaDoc::Create("http://example.com/talk.mp3#00:01:30", false, nullptr, nullptr);
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(doc->GetView(), nullptr);
  auto* movie = dynamic_cast<TFakeMovieControl*>(FindItemControl(doc->GetView(), kMovieViewItem));
  ASSERT_NE(movie, nullptr);
  EXPECT_EQ(movie->fFile, "http://example.com/talk.mp3");
  EXPECT_EQ(movie->fStart, 90);
  EXPECT_EQ(doc->fTitle, "talk");
  ASSERT_NE(doc->GetWindow(), nullptr);
  EXPECT_TRUE(doc->GetWindow()->IsVisible());
}

TEST_F(WebWindowsQtTest, ABrowserWindowIsATabWithItsToolbar) {
  TWebDoc* doc = TWebDoc::Create(u"https://example.com/", true, nullptr);
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(doc->GetView(), nullptr);
  ASSERT_NE(doc->GetWindow(), nullptr);
  EXPECT_TRUE(doc->GetWindow()->IsWorkspace());
  for (int16_t item = kWebBackItem; item <= kWebAddressItem; ++item) {
    EXPECT_NE(FindItemControl(doc->GetView(), item), nullptr) << item;
  }
  EXPECT_EQ(doc->GetAddressText(), u"https://example.com/");
  // Typing an address and Return show it.
  doc->SetAddressText(u"example.org");
  doc->DoTyping(13, u"", false, false);
  auto* page = dynamic_cast<TFakeWebViewControl*>(FindItemControl(doc->GetView(), kWebViewItem));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->fNavigated.back(), u"https://example.org");

  // Editing follows the focus; pasting always goes to the page.
  doc->FocusItem(kWebViewItem, 1);
  doc->DoCut(1);
  doc->DoCopy(1);
  doc->DoSelectAll();
  doc->FocusItem(kWebAddressItem, 1);
  doc->DoCut(1);
  doc->DoCopy(1);
  doc->DoSelectAll();
  doc->DoPaste(1, false);
  EXPECT_EQ(page->fEdits, "xcav");
}

TEST_F(WebWindowsQtTest, OpenInBrowserHandsThePageOnAndTheWindowGoes) {
  struct TOutside : TOutsideBrowser {
    void Open(const std::u16string& address) override { fOpened.push_back(address); }
    std::vector<std::u16string> fOpened;
  } outside;
  SetOutsideBrowser(&outside);
  gLinkOpenerHooks.confirmOutside = [](const std::u16string&) { return false; };
  TWebDoc* doc = TWebDoc::Create(u"https://example.com/", true, nullptr);
  ASSERT_NE(doc, nullptr);
  TWindow* window = doc->GetWindow();
  ASSERT_NE(window, nullptr);
  // A local page is not handed on unasked, and the window stays.
  doc->SetAddressText(u"file:///tmp/page.html");
  doc->DoItemHit(kWebOpenInBrowserItem, QuorvaEvent{});
  EXPECT_TRUE(outside.fOpened.empty());
  EXPECT_EQ(doc->GetWindow(), window);
  doc->SetAddressText(u"https://example.com/");
  doc->DoItemHit(kWebOpenInBrowserItem, QuorvaEvent{});
  EXPECT_EQ(outside.fOpened, std::vector<std::u16string>{u"https://example.com/"});
  TDocumentList* all = nullptr;
  GetAllDocuments(all);
  EXPECT_TRUE(all == nullptr || !all->Contains(doc));
  delete all;
  gLinkOpenerHooks = TLinkOpenerHooks{};
  SetOutsideBrowser(nullptr);
}

TEST_F(WebWindowsQtTest, AVerseLinkUnderThePointerShowsItsVerses) {
  aligntest::TInstalledTexts texts(fPrefs.Path());
  TTextModuleSpec spec = MakeOneWordTextSpec("v");
  for (size_t i = 0; i < spec.entries.size(); ++i) {
    const std::string text = "verse" + std::to_string(i + 1);
    spec.entries[i] = {text, {static_cast<int16_t>(text.size())}, {}};
  }
  ASSERT_NE(texts.Install(spec), nullptr);
  SetStrSetting(kSettingWebHyperFirstAlt, "KJVT", true);  // the default falls back to the first alternate
  TWebDoc* doc = TWebDoc::Create(u"https://example.com/", true, nullptr);
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(doc->GetView(), nullptr);

  TSingleVerse verse;
  TDictionary* results = nullptr;
  NewDictionary(results);
  doc->GetView()->UpdateInstantDetails(nullptr, &verse, 0, results);
  bool updated = false;
  EXPECT_TRUE(GetDictionaryBooleanOK(results, u"instantDetails.didUpdate BOOLEAN", updated) && updated);

  // Genesis 1:2-3 are verses 2 and 3 of the text.
  TDictionary* hover = nullptr;
  NewDictionary(hover);
  SetDictionaryLongInt(hover, u"webview.hyper.versionNum LONGINT", 1);
  SetDictionaryLongInt(hover, u"webview.hyper.firstVerse LONGINT", 2 - 32767);
  SetDictionaryLongInt(hover, u"webview.hyper.lastVerse LONGINT", 3 - 32767);
  doc->HandleActionResponseWithObject(kWebViewSetVerseUnderMouse, hover);
  FreeDictionary(hover);
  ClearDictionary(results);
  doc->GetView()->UpdateInstantDetails(nullptr, &verse, 0, results);
  EXPECT_NE(verse.Text().find("verse2"), std::string::npos) << verse.Text();
  EXPECT_NE(verse.Text().find("verse3"), std::string::npos) << verse.Text();
  EXPECT_EQ(verse.Text().find("verse4"), std::string::npos) << verse.Text();
  FreeDictionary(results);
  SetStrSetting(kSettingWebHyperFirstAlt, "", true);
}

}  // namespace

