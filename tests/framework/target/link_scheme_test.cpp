#include "framework/target/link_scheme.h"

#include <poll.h>
#include <sys/stat.h>

#include <cstdlib>
#include <thread>

#include "foundation/action_queue.h"
#include "foundation/single_instance.h"
#include "framework/target/desktop_fixture.h"
#include "framework/target/target_fixture.h"

namespace {

// Puts PATH to one folder for the test and back afterwards.
class TScopedPath {
 public:
  explicit TScopedPath(const std::string& folder) {
    if (const char* old = std::getenv("PATH")) fOld = old;
    ::setenv("PATH", folder.c_str(), 1);
  }
  ~TScopedPath() { ::setenv("PATH", fOld.c_str(), 1); }

 private:
  std::string fOld;
};

class LinkSchemeTest : public DesktopTest {
 protected:
  // A stand-in "xdg-mime" that writes its arguments, one a line, beside itself.
  std::string FakeTool(const std::string& folder) {
    MakeFolder(folder);
    const std::string tool = folder + "xdg-mime";
    WriteFile(tool, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"${0%/*}/args\"\n"
                    "printf '%s\\n' \"$XDG_DATA_HOME\" > \"${0%/*}/data-home\"\n");
    ::chmod(tool.c_str(), 0700);
    return folder + "args";
  }
};

TEST_F(LinkSchemeTest, InstallWritesTheEntryAndAsksTheDesktopToolOnlyWhenThere) {
  const std::string args = FakeTool(Root() + "bin/");
  const std::string entry = Root() + "applications/" + LinkSchemeDesktopFileName("quorva");
  {
    TScopedPath path(Root() + "bin");
    RegisterUrlScheme("/opt/Quorvandel 14/quorvandel", "quorva");
  }
  const std::string text = ReadWholeFile(entry);
  EXPECT_NE(text.find("MimeType=x-scheme-handler/quorva;\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Exec=\"/opt/Quorvandel 14/quorvandel\" %u\n"), std::string::npos) << text;
  EXPECT_EQ(ReadWholeFile(args),
            "default\n" + LinkSchemeDesktopFileName("quorva") + "\nx-scheme-handler/quorva\n");
  // The desktop's settings under the override stay inside it.
  EXPECT_EQ(ReadWholeFile(Root() + "bin/data-home"), Root() + "\n");

  // Re-registered from another folder: the entry follows; no tool, no call.
  std::filesystem::remove(args);
  {
    TScopedPath path(Root() + "empty");
    RegisterUrlScheme("/home/u/new place/quorvandel", "quorva");
  }
  EXPECT_NE(ReadWholeFile(entry).find("Exec=\"/home/u/new place/quorvandel\" %u"), std::string::npos);
  EXPECT_FALSE(Exists(args));
}

TEST_F(LinkSchemeTest, ProgramPathsAreQuotedAndUnwritableOnesRefused) {
  struct Case { const char* path; const char* exec; };
  const Case cases[] = {
      {"/a/b", "Exec=\"/a/b\" %u"},
      {"/a/$HOME/`x`", "Exec=\"/a/\\\\$HOME/\\\\`x\\\\`\" %u"},
      {"/a/100%/\"q\"", "Exec=\"/a/100%%/\\\\\"q\\\\\"\" %u"},
      {"/a/back\\slash", "Exec=\"/a/back\\\\\\\\slash\" %u"},
      {"relative/prog", nullptr},
      {"/a/line\nExec=evil", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string entry = LinkSchemeDesktopEntry(c.path, "quorva");
    if (c.exec == nullptr) {
      EXPECT_TRUE(entry.empty());
    } else {
      EXPECT_NE(entry.find(std::string(c.exec) + "\n"), std::string::npos) << entry;
    }
  }
}

TEST_F(LinkSchemeTest, ToolsRunWithSeparateArgumentsNeverThroughAShell) {
  const std::string args = FakeTool(Root() + "bin/");
  TScopedPath path(Root() + "bin");
  EXPECT_TRUE(RunToolOnPath("xdg-mime", {"a b; touch " + Root() + "pwned", "$(id)"}));
  EXPECT_EQ(ReadWholeFile(args), "a b; touch " + Root() + "pwned\n$(id)\n");
  EXPECT_FALSE(Exists(Root() + "pwned"));
  EXPECT_FALSE(RunToolOnPath("no-such-tool", {}));
  EXPECT_EQ(FindToolOnPath("../bin/xdg-mime"), "");
}

// A second start's link reaches the running instance's application.
class LinkHandOverTest : public TargetAppTest {
 protected:
  void SetUp() override {
    TargetAppTest::SetUp();
    InstallLinkHandOverReceiver();
  }
  void TearDown() override {
    SetHandOverMessageHook(nullptr);
    fServer.Close();
    TargetAppTest::TearDown();
  }
  // The second instance runs on a thread; this one takes its connection.
  void HandOver(const std::string& text) {
    bool sent = false;
    std::thread second([&] { sent = SendHandOver(fSocket, text, 5000); });
    int taken = 0;
    for (int turn = 0; turn < 50 && taken == 0; ++turn) {
      pollfd p{fServer.Handle(), POLLIN, 0};
      if (::poll(&p, 1, 200) > 0) taken += fServer.AcceptPending();
    }
    second.join();
    EXPECT_TRUE(sent);
    EXPECT_EQ(taken, 1);
  }
  TTempFolder fTemp;
  std::string fSocket = fTemp.Path() + "hand-over.sock";
  THandOverServer fServer;
};

TEST_F(LinkHandOverTest, ALinkFromASecondStartOpensInTheRunningInstance) {
  std::string error;
  ASSERT_TRUE(fServer.Listen(fSocket, error)) << error;
  EXPECT_TRUE(IsInstanceListening(fSocket));

  // Before the program began, the link waits as the start-up argument.
  HandOver("quorva://passage/John 3:16");
  EXPECT_EQ(fApp.fStartupArgument, u"quorva://passage/John 3:16");
  EXPECT_TRUE(fApp.fActions.empty());

  fApp.fStartupArgument.clear();
  fApp.fBeginProgramDone = true;
  HandOver("quorva://passage/Gen 1:1");
  if (gActionQueue != nullptr) gActionQueue->RunQueued(100);
  ASSERT_EQ(fApp.fActions.size(), 1u);
  EXPECT_EQ(fApp.fActions[0], knProcessURL);
  EXPECT_EQ(KeptHandOverCount(), 0u);
}

}  // namespace
