// Where the link opener sends an address: the program's links, the outside
// browser (web and mail only, anything else after a question), recycling web
// windows, new windows; names of a module only inside its folder.

#include "panes/web/link_opener.h"

#include <gtest/gtest.h>

#include "app/commands/menu_command.h"
#include "app/messages/document_messages.h"
#include "app/sessions/session_records.h"
#include "foundation/text_convert.h"
#include "panes/web/web_views.h"
#include "web_test_support.h"

namespace {

TEST(LinkOpener, AddressTests) {
  struct Case {
    const char16_t* text;
    bool http;
    bool fileOrDrive;
  };
  const Case cases[] = {
      {u"http://example.com", true, false},   {u"HTTPS://EXAMPLE.COM", true, false},
      {u"htt", false, false},                 {u"file:///tmp/a.html", false, true},
      {u"FILE:///tmp/a.html", false, true},   {u"C:\\Tools\\page.html", false, true},
      {u"ab:\\x", false, false},              {u"mailto:a@b.org", false, false},
      {u"pages/intro.html", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.text));
    EXPECT_EQ(IsHttpURL(c.text), c.http);
    EXPECT_EQ(IsHttpText(UStrToAnsi(c.text)), c.http);
    EXPECT_EQ(IsFileOrDriveURL(c.text), c.fileOrDrive);
  }
}

TEST(LinkOpener, UseOutsideBrowserRules) {
  TLinkWorld world;
  struct Case {
    bool started;
    bool shift;
    bool control;
    const char16_t* address;
    bool want;
  };
  const Case cases[] = {
      {false, false, false, u"https://example.com", true},  // before start-up everything goes out
      {true, false, false, u"https://example.com", false},
      {true, true, true, u"https://example.com", true},      // Shift and Ctrl together
      {true, true, false, u"https://example.com", false},    // Shift alone does not count
      {true, false, true, u"https://example.com", false},    // nor Ctrl alone
      {true, false, false, u"quorva://read/KJV", true},
      {true, false, false, u"mailto:a@b.org", true},
      {true, false, false, u"ftp://files.example.com", true},
      {true, false, false, u"file:///tmp/a.html", true},
      {true, false, false, u"pages/intro.html", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.address));
    world.fStarted = c.started;
    world.fKeys.fShift = c.shift;
    world.fKeys.fControl = c.control;
    EXPECT_EQ(UseOutsideBrowser(c.address), c.want);
  }
}

TEST(LinkOpener, ProgramLinksInAnyCaseReachTheProgramEvenWithShiftAndCtrl) {
  TLinkWorld world;
  world.fKeys.fShift = world.fKeys.fControl = true;
  const char16_t* links[] = {u"quorva://read/KJV#1", u"QUORVA://read/KJV#1", u"Quorva://passage/John 3:16",
                             u"https://www.brackwyn.com/link/read/KJV#2"};
  for (const char16_t* link : links) OpenLinkURL(link, nullptr, true);
  ASSERT_EQ(world.fProgramLinks.size(), 4u);
  EXPECT_EQ(world.fProgramLinks[1], "QUORVA://read/KJV#1");
  EXPECT_EQ(world.fProgramLinks[2], "Quorva://passage/John 3:16");
  EXPECT_TRUE(world.fOutside.fOpened.empty());
  EXPECT_TRUE(world.fMade.empty());
  // The maker's link path further into an address is an ordinary page.
  world.fKeys.fShift = world.fKeys.fControl = false;
  OpenLinkURL(u"https://example.com/?to=https://www.brackwyn.com/link/read/KJV", nullptr, true);
  EXPECT_EQ(world.fProgramLinks.size(), 4u);
  EXPECT_EQ(world.fMade.size(), 1u);
}

TEST(LinkOpener, OnlyWebAndMailAddressesLeaveUnasked) {
  TLinkWorld world;
  struct Case {
    const char16_t* address;
    bool asked;
    bool agree;
    bool opened;
  };
  const Case cases[] = {
      {u"mailto:someone@example.org", false, false, true},
      {u"ftp://files.example.com/a.zip", true, false, false},
      {u"ftp://files.example.com/a.zip", true, true, true},
      {u"file:///usr/bin/xterm", true, false, false},
      {u"C:\\Windows\\notepad.exe", true, false, false},
      {u"smb://server/share", true, false, false},
      {u"", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.address));
    world.fAsked.clear();
    world.fOutside.fOpened.clear();
    world.fAgree = c.agree;
    OpenLinkURL(c.address, nullptr, true);
    EXPECT_EQ(world.fAsked.size(), c.asked ? 1u : 0u);
    EXPECT_EQ(world.fOutside.fOpened.size(), c.opened ? 1u : 0u);
    EXPECT_TRUE(world.fMade.empty());
  }
  // Before start-up a web address goes out; afterwards it opens here.
  world.fStarted = false;
  OpenLinkURL(u"https://example.com", nullptr, true);
  EXPECT_EQ(world.fOutside.fOpened.back(), u"https://example.com");
  EXPECT_TRUE(world.fMade.empty());
  world.fStarted = true;
  OpenLinkURL(u"https://example.com", nullptr, true);
  ASSERT_EQ(world.fMade.size(), 1u);
  EXPECT_EQ(world.fMade[0]->fAddress, u"https://example.com");
}

TEST(LinkOpener, ModuleNamesOpenOnlyInsideTheModuleFolder) {
  TLinkWorld world;
  TProtoModule* tool = world.MakeModule();
  OpenLinkURL(u"pages/intro.html", tool, false);
  ASSERT_EQ(world.fMade.size(), 1u);
  EXPECT_FALSE(world.fMade[0]->IsBrowserMode());
  EXPECT_EQ(world.fMade[0]->fAddress, AnsiToUStr("file://" + world.ToolPath("pages/intro.html")));
  EXPECT_TRUE(world.fOutside.fOpened.empty());

  // Leaving the folder, a missing file, or an absolute path never opens a
  // window and never reaches the system unasked.
  for (const char16_t* link : {u"../secret.html", u"pages/../../secret.html", u"pages/missing.html"}) {
    SCOPED_TRACE(UStrToAnsi(link));
    OpenLinkURL(link, tool, false);
    EXPECT_EQ(world.fMade.size(), 1u);
    EXPECT_TRUE(world.fAsked.empty());
  }
  const std::u16string absolute = AnsiToUStr(world.fDir.Path("secret.html"));
  OpenLinkURL(absolute, tool, false);
  EXPECT_EQ(world.fMade.size(), 1u);
  EXPECT_EQ(world.fAsked, std::vector<std::u16string>{absolute});
  EXPECT_TRUE(world.fOutside.fOpened.empty());
}

TEST(LinkOpener, ResolveModuleLinkTable) {
  TLinkWorld world;
  TProtoModule* tool = world.MakeModule();
  struct Case {
    const char16_t* link;
    EModuleLinkResult want;
  };
  const Case cases[] = {
      {u"clip.mp3", kModuleLinkFound},          {u"pages\\intro.html", kModuleLinkFound},
      {u"pages/none.html", kModuleLinkMissing}, {u"../secret.html", kModuleLinkRefused},
      {u"/etc/passwd", kModuleLinkRefused},     {u"C:\\a.html", kModuleLinkRefused},
      {u"javascript:alert(1)", kModuleLinkRefused}, {u"", kModuleLinkRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.link));
    std::string path;
    EXPECT_EQ(ResolveModuleLink(c.link, tool, path), c.want);
    EXPECT_EQ(path.empty(), c.want != kModuleLinkFound);
  }
  std::string path;
  EXPECT_EQ(ResolveModuleLink(u"clip.mp3", nullptr, path), kModuleLinkRefused);
}

TEST(LinkOpener, RecyclingWindowsOfTheSameModeAllLoadAndTheFirstComesForward) {
  TLinkWorld world;
  TFakeWebDoc* plain = world.AddWindow(false);
  TFakeWebDoc* first = world.AddWindow(true);
  TFakeWebDoc* kept = world.AddWindow(true, false);
  TFakeWebDoc* second = world.AddWindow(true);
  OpenLinkURL(u"https://example.com/a", nullptr, true);
  EXPECT_EQ(first->fPage.fNavigated, std::vector<std::u16string>{u"https://example.com/a"});
  EXPECT_EQ(second->fPage.fNavigated, std::vector<std::u16string>{u"https://example.com/a"});
  EXPECT_TRUE(kept->fPage.fNavigated.empty());
  EXPECT_TRUE(plain->fPage.fNavigated.empty());
  EXPECT_EQ(world.fForward, std::vector<TDocument*>{first});
  EXPECT_TRUE(world.fMade.empty());

  // A plain request never reuses a browser window, nor the reverse.
  world.fForward.clear();
  OpenLinkURL(u"https://example.com/b", nullptr, false);
  EXPECT_EQ(plain->fPage.fNavigated, std::vector<std::u16string>{u"https://example.com/b"});
  EXPECT_EQ(first->fPage.fNavigated.size(), 1u);
  EXPECT_EQ(world.fForward, std::vector<TDocument*>{plain});
  plain->SetRecycling(false);
  OpenLinkURL(u"https://example.com/c", nullptr, false);
  ASSERT_EQ(world.fMade.size(), 1u);
  EXPECT_EQ(world.fMade[0]->GetDocKind(), kWebPlainDocKind);
  EXPECT_EQ(first->fPage.fNavigated.size(), 1u);
}

TEST(LinkOpener, CtrlOpensANewWindowThatDoesNotRecycle) {
  TLinkWorld world;
  TFakeWebDoc* open = world.AddWindow(true);
  world.fKeys.fControl = true;
  OpenLinkURL(u"https://example.com/a", nullptr, true);
  ASSERT_EQ(world.fMade.size(), 1u);
  EXPECT_TRUE(open->fPage.fNavigated.empty());
  EXPECT_FALSE(world.fMade[0]->IsRecycling());
  EXPECT_TRUE(open->IsRecycling());
  // The next link passes the new window by.
  world.fKeys.fControl = false;
  OpenLinkURL(u"https://example.com/b", nullptr, true);
  EXPECT_EQ(open->fPage.fNavigated, std::vector<std::u16string>{u"https://example.com/b"});
  EXPECT_EQ(world.fMade[0]->fPage.fNavigated, std::vector<std::u16string>{u"https://example.com/a"});
}

TEST(LinkOpener, ReloadReachesBrowserWindowsOnly) {
  TLinkWorld world;
  TFakeWebDoc* browser = world.AddWindow(true);
  TFakeWebDoc* plain = world.AddWindow(false);
  TFakeWebDoc* other = world.AddWindow(true, false);
  ReloadWebBrowserWindows();
  EXPECT_EQ(browser->fPage.fReloads, 1);
  EXPECT_EQ(other->fPage.fReloads, 1);
  EXPECT_EQ(plain->fPage.fReloads, 0);
}

TEST(LinkOpener, TheApplicationsCommandsAndMessagesOpenAddressesHere) {
  TLinkWorld world;
  InstallWebWindows();
  OpenLink(u"QUORVA://read/KJV");
  ASSERT_NE(gDocumentMessageHooks.openLinkURL, nullptr);
  gDocumentMessageHooks.openLinkURL(u"file:///usr/bin/xterm", true);
  gDocumentMessageHooks.openLinkURL(u"https://example.com/help", true);
  EXPECT_EQ(world.fProgramLinks, std::vector<std::string>{"QUORVA://read/KJV"});
  EXPECT_EQ(world.fAsked, std::vector<std::u16string>{u"file:///usr/bin/xterm"});
  ASSERT_EQ(world.fMade.size(), 1u);
  EXPECT_TRUE(world.fMade[0]->IsBrowserMode());
  gMenuCommandHooks.openLinkURL = nullptr;
  gDocumentMessageHooks.openLinkURL = nullptr;
  ClearSessionDocumentTables();
}

}  // namespace

