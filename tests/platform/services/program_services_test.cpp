#include "platform/services/program_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/single_instance.h"
#include "foundation/system_info.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "platform/services/device_id.h"
#include "platform/data/registry.h"
#include "support/temp_path_override.h"

namespace {

TEST(ProgramServicesTest, PathPiecesAroundTheLastSeparator) {
  struct Case {
    const char16_t* path;
    const char16_t* name;
    const char16_t* folderWith;
    const char16_t* folderWithout;
    const char16_t* extension;
  };
  const Case cases[] = {
      {u"bare.txt", u"", u"", u"", u"txt"},
      {u"/home/ann/notes.qvn7", u"notes.qvn7", u"/home/ann/", u"/home/ann", u"qvn7"},
      {u"/top", u"top", u"", u"", u""},  // the separator is the first character
      {u"/a/b.c", u"b.c", u"/a/", u"/a", u""},  // one character after the dot
      {u"/a/name. txt", u"name. txt", u"/a/", u"/a", u""},  // a space after the dot
      {u"/a/b/", u"", u"/a/b/", u"/a/b", u""},
      {u"", u"", u"", u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.path));
    std::u16string out = u"old";
    ExtractFileNameU(c.path, out);
    EXPECT_EQ(out, c.name);
    ExtractFolderU(c.path, false, out);
    EXPECT_EQ(out, c.folderWith);
    ExtractFolderU(c.path, true, out);
    EXPECT_EQ(out, c.folderWithout);
    ExtractExtensionU(c.path, out);
    EXPECT_EQ(out, c.extension);
  }

  EXPECT_EQ(LastCharPos(u'/', u"/abc"), 1);
  EXPECT_EQ(LastCharPos(u'/', u"/a/bc"), 3);
  EXPECT_EQ(LastCharPos(u'/', u"abc"), 0);

  std::u16string result;
  AddTrailingBackslash(u"", result);
  EXPECT_EQ(result, u"/");
  AddTrailingBackslash(u"/a", result);
  EXPECT_EQ(result, u"/a/");
  AddTrailingBackslash(u"/a/", result);
  EXPECT_EQ(result, u"/a/");

  std::string narrow = "/x/y/z.txt";
  StripToLastComponent(narrow);
  EXPECT_EQ(narrow, "z.txt");
  std::u16string wide = u"plain";
  StripToLastComponentU(wide);
  EXPECT_EQ(wide, u"plain");
}

TEST(ProgramServicesTest, FileAndFolderTests) {
  TTempFolder folder;
  const std::string file = folder.Path() + "f.txt";
  std::ofstream(file) << "x";
  EXPECT_TRUE(IsFolderPath(AnsiToUStr(folder.Path())));
  EXPECT_FALSE(IsExistingFile(AnsiToUStr(folder.Path())));
  EXPECT_TRUE(IsExistingFile(AnsiToUStr(file)));
  EXPECT_FALSE(IsFolderPath(AnsiToUStr(file)));
  EXPECT_FALSE(IsExistingFile(AnsiToUStr(folder.Path() + "missing")));
  EXPECT_FALSE(IsFolderPath(u""));
  EXPECT_FALSE(IsExistingFile(u""));
}

TEST(ProgramServicesTest, RectanglesAndTheirRotatedBounds) {
  const Rect r{0, 0, 11, 21};  // top, left, bottom, right
  const Point c = RectCenter(r);
  EXPECT_EQ(c.v, 5);
  EXPECT_EQ(c.h, 10);
  const Point far = RectCenter(Rect{30000, 30000, 32000, 32000});
  EXPECT_EQ(far.v, 31000);
  EXPECT_EQ(far.h, 31000);
  EXPECT_EQ(RectWidth(r), 21);
  EXPECT_EQ(RectHeight(r), 11);
  EXPECT_EQ(TopLeft(Rect{1, 2, 3, 4}).v, 1);
  EXPECT_EQ(TopLeft(Rect{1, 2, 3, 4}).h, 2);
  EXPECT_EQ(BottomRight(Rect{1, 2, 3, 4}).v, 3);
  EXPECT_EQ(BottomRight(Rect{1, 2, 3, 4}).h, 4);

  struct Case {
    double angle;
    Rect want;  // top, left, bottom, right
  };
  const Case cases[] = {
      {0, {-50, 0, 0, 100}},
      {90, {-100, -50, 0, 0}},
      {-90, {0, 0, 100, 50}},
      {30, {-93, -25, 0, 87}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.angle);
    Rect box{10, 20, 60, 120};  // 100 wide, 50 high
    double cosine = 0;
    double sine = 0;
    RotatedRectBounds(box, cosine, sine, k.angle);
    EXPECT_EQ(box.top, k.want.top);
    EXPECT_EQ(box.left, k.want.left);
    EXPECT_EQ(box.bottom, k.want.bottom);
    EXPECT_EQ(box.right, k.want.right);
    EXPECT_NEAR(cosine, std::cos(k.angle * M_PI / 180), 1e-12);
    EXPECT_NEAR(sine, std::sin(k.angle * M_PI / 180), 1e-12);
  }

  std::string title;
  AppendTitleSuffix("Library", title);
  EXPECT_EQ(title, "LibraryT");
}

TEST(ProgramServicesTest, VersionCodesFromTheVersionText) {
  int32_t code = 0;
  int32_t build = 0;
  ASSERT_TRUE(VersionCodeFromText(u"14.0.5.0", code, build));
  EXPECT_EQ(code, 140);
  EXPECT_EQ(build, 5);
  EXPECT_EQ(code * 100 + build, 14005);
  EXPECT_FALSE(VersionCodeFromText(u"14", code, build));
  EXPECT_FALSE(VersionCodeFromText(u"a.b.c", code, build));

  ASSERT_TRUE(VersionCodeFromText(GetFileVersionText(), code, build));
  EXPECT_EQ(GetVersionNumber(), code * 100 + build);

  EXPECT_EQ(SystemVersionCodeFromRelease("6.1.0-18-amd64"), 601);
  EXPECT_EQ(SystemVersionCodeFromRelease("10.0"), 1000);
  EXPECT_EQ(SystemVersionCodeFromRelease("6"), 0);
  EXPECT_EQ(SystemVersionCodeFromRelease("linux"), 0);
}

TEST(ProgramServicesTest, RunningFolderAndSystemTexts) {
  std::string folder;
  ASSERT_TRUE(GetRunningDirectory(folder));
  EXPECT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  std::string text;
  GetWindowsVersionTextAnsi(text);
  EXPECT_EQ(text, UStrToAnsi(GetWindowsVersionText()));
  GetFileVersionTextMac(text);
  EXPECT_EQ(text, UStrToAnsi(GetFileVersionText()));  // digits and dots only
  std::u16string name;
  GetComputerNameText(name);
  EXPECT_EQ(name.find(u'.'), std::u16string::npos);
  EXPECT_FALSE(IsWow64());
}

TEST(ProgramServicesTest, MemoryTestAndBlocks) {
  struct Case {
    uint64_t spaceKiB;
    uint64_t physical;
    bool want;
  };
  const Case cases[] = {
      {0, 20000, true}, {0, 19999, false}, {20000, 0, true}, {19999, 19999, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(EnoughMemoryFrom(20000, c.spaceKiB, c.physical), c.want);
  }
  EXPECT_TRUE(EnoughMemory(20000));

  char* block = BWStrAlloc(16);
  ASSERT_NE(block, nullptr);
  for (int i = 0; i <= 16; ++i) EXPECT_EQ(block[i], '\0');
  BWStrDispose(block);
  BWStrDispose(nullptr);
  EXPECT_EQ(BWStrAlloc(-1), nullptr);
}

// ---- Links ---------------------------------------------------------------------------

std::vector<std::string> gOpened;

bool RecordOpened(const std::string& url) {
  gOpened.push_back(url);
  return true;
}

class ProgramServicesLinkHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gOpened.clear();
    SetOpenURLHook(&RecordOpened);
    while (!ReadHandOverFile().empty()) {
    }
  }
  void TearDown() override { SetOpenURLHook(nullptr); }
};

TEST_F(ProgramServicesLinkHookTest, OnlyWebAndMailAddressesReachTheBrowser) {
  struct Case {
    const char16_t* address;
    const char* opened;  // nullptr: refused
  };
  const Case cases[] = {
      {u"https://example.org/a b", "https://example.org/a%20b"},
      {u"http://example.org/?q=\"x\"|y", "http://example.org/?q=%22x%22%7Cy"},
      {u"HTTPS://Example.org", "HTTPS://Example.org"},
      {u"mailto:someone@example.org", "mailto:someone@example.org"},
      {u"https://example.org/$(touch x);'", "https://example.org/$(touch%20x);'"},
      {u"file:///etc/passwd", nullptr},
      {u"javascript:alert(1)", nullptr},
      {u"ftp://example.org", nullptr},
      {u"/usr/bin/xterm", nullptr},
      {u"-https://example.org", nullptr},
      {u"http:/example.org", nullptr},
      {u"https:///etc/passwd", nullptr},
      {u"https://example.org/\nx", nullptr},
      {u"mailto:", nullptr},
      {u"mailto:a@example.org?subject=Notes", "mailto:a@example.org?subject=Notes"},
      {u"mailto:a@example.org?ATTACH=/home/ann/.ssh/id_rsa", nullptr},
      {u"mailto:a@example.org?subject=x&attachment=~/notes", nullptr},
      {u"mailto:?to=a@example.org", nullptr},
      {u"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.address));
    gOpened.clear();
    OpenURLInPreferredBrowser(c.address);
    if (c.opened == nullptr) {
      EXPECT_TRUE(gOpened.empty());
    } else {
      ASSERT_EQ(gOpened.size(), 1u);
      EXPECT_EQ(gOpened[0], c.opened);
    }
  }
}

TEST_F(ProgramServicesLinkHookTest, ProgramLinksGoToThisInstanceNotTheBrowser) {
  OpenURLInPreferredBrowser(u"quorva://passage/John 3:16");
  EXPECT_TRUE(gOpened.empty());
  EXPECT_EQ(ReadHandOverFile(), "quorva://passage/John 3:16");
}

TEST(ProgramServicesLinkTest, TheDesktopOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
  TTempFolder folder;
  // A stand-in for the desktop's opener that records its arguments.
  const std::string script = folder.Path() + "xdg-open";
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << folder.Path()
                        << "args\"\n";
  ::chmod(script.c_str(), 0700);
  const char* oldPath = std::getenv("PATH");
  const std::string savedPath = oldPath != nullptr ? oldPath : "";
  ::setenv("PATH", (folder.Path() + ":" + savedPath).c_str(), 1);

  SetOpenURLHook(nullptr);
  const std::string url = "https://example.org/$(touch$IFS" + folder.Path() + "pwned);'";
  OpenURLInPreferredBrowser(AnsiToUStr(url));
  WaitForLinkOpeners();
  ::setenv("PATH", savedPath.c_str(), 1);

  EXPECT_EQ(ReadWholeFile(folder.Path() + "args"), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "pwned"));
}

// ---- Start-up ------------------------------------------------------------------------

TEST(ProgramServicesStartUpTest, UtilityStartUpConnectsTheKeyStoreAndMakesItsLists) {
  TTempPathOverride override;
  SetRegistryFilePath("");
  UtilityStartUp();
  ASSERT_NE(gPopupMenuNumbers, nullptr);
  EXPECT_NE(gReadSupportFilesLocationHook, nullptr);

  // The device identifier is kept in the key store.
  std::string identifier;
  GetDeviceIdentifier(identifier);
  std::string stored;
  ReadRegistryBinaryText(kRegDeviceID, stored);
  EXPECT_EQ(stored, identifier);

  UtilityShutDown();
  EXPECT_EQ(gPopupMenuNumbers, nullptr);
  SetDeviceIdStore(TDeviceIdStore{});
}

TEST(ProgramServicesStartUpTest, UnitStartUpLogsAndKnowsTheSystemVersion) {
  TTempPathOverride override;
  TurnOnOptionalDebugInfo();
  gReadSupportFilesLocationHook = nullptr;
  PlatformUnitStartUp();
  EXPECT_GT(gSystemVersionCode, 0);
  EXPECT_NE(gReadSupportFilesLocationHook, nullptr);
  PlatformUnitShutDown();
  const std::string log = ReadWholeFile(GetDebugLogPath());
  EXPECT_NE(log.find("p010 INITIALIZATION"), std::string::npos) << log;
  EXPECT_NE(log.find("p010 FINALIZATION"), std::string::npos) << log;
}

}  // namespace
