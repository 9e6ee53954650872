#include "platform/data/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "support/temp_path_override.h"

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { SetRegistryFilePath(""); }
  void TearDown() override { SetRegistryFilePath(""); }

  void WriteFile(const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(GetRegistryFilePath()).parent_path());
    std::ofstream(GetRegistryFilePath(), std::ios::binary) << text;
  }

  TTempPathOverride fOverride;
};

TEST_F(RegistryTest, FileLivesInThePreferencesFolderOfTheOverride) {
  EXPECT_EQ(GetRegistryFilePath(), GetUserPreferencesFolderPath() + kRegistryFileName);
  EXPECT_EQ(GetRegistryFilePath().rfind(fOverride.Path(), 0), 0u);
  ASSERT_TRUE(SetRegistryStr(kRegCrashCheck, "1"));
  EXPECT_TRUE(std::filesystem::exists(GetRegistryFilePath()));
}

TEST_F(RegistryTest, DeveloperModeFollowsTheStoredNumber) {
  EXPECT_FALSE(IsDevModeEnabled());
  SetDevModeEnabled(true);
  EXPECT_TRUE(IsDevModeEnabled());
  std::string stored;
  ASSERT_TRUE(GetRegistryStr(kRegEnableDevMode, stored));
  EXPECT_EQ(stored, "1");
  SetDevModeEnabled(false);
  EXPECT_FALSE(IsDevModeEnabled());

  struct Case {
    const char* text;
    bool on;
  };
  const Case cases[] = {
      {"256", false},         // low byte zero
      {"257", true},          //
      {" 42", true},          // leading blank
      {"-1", true},           //
      {"$100", false},        // hexadecimal
      {"0", false},           //
      {"", false},            //
      {"1x", false},          // not a number
      {"yes", false},         //
      {"9999999999123", false},  // first 10 characters overflow 32 bits
      {"0000000001999", true},   // only "0000000001" is read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(SetRegistryStr(kRegEnableDevMode, c.text));
    EXPECT_EQ(IsDevModeEnabled(), c.on);
  }
}

TEST_F(RegistryTest, NonNumericDeveloperModeIsOffAndLogged) {
  TurnOnOptionalDebugInfo();
  ASSERT_TRUE(SetRegistryStr(kRegEnableDevMode, "on"));
  EXPECT_NO_THROW(EXPECT_FALSE(IsDevModeEnabled()));
  const std::string log = ReadWholeFile(GetDebugLogPath());
  EXPECT_NE(log.find("developer-mode value \"on\" is not a number"), std::string::npos) << log;
}

TEST_F(RegistryTest, BinaryValuesKeepEveryByteAndEmptyDeletes) {
  const std::string bytes("w\0\x01\xff\x80z", 6);
  WriteRegistryBinaryText(kRegDeviceID, bytes);
  std::string text;
  ReadRegistryBinaryText(kRegDeviceID, text);
  EXPECT_EQ(text, bytes);
  std::vector<uint8_t> raw;
  ReadRegistryBinary("qvnnomacid2", raw);  // names ignore case
  EXPECT_EQ(raw.size(), 6u);

  WriteRegistryBinaryText(kRegDeviceID, "");
  ReadRegistryBinaryText(kRegDeviceID, text);
  EXPECT_EQ(text, "");
  EXPECT_FALSE(GetRegistryStr(kRegDeviceID, text));

  // A text value is not read as bytes, and an empty name does nothing.
  ASSERT_TRUE(SetRegistryStr("plain", "abc"));
  ReadRegistryBinary("plain", raw);
  EXPECT_TRUE(raw.empty());
  WriteRegistryBinary("", "x", 1);
  ReadRegistryBinary("", raw);
  EXPECT_TRUE(raw.empty());
}

TEST_F(RegistryTest, StringReadsAreWholeAndBoundedByTheCallersBuffer) {
  const std::string longText(1500, 'q');
  ASSERT_TRUE(WriteRegistryStringA(kRegCurrentUser, kProgramRegistryKey, kRegToolbarNew, longText));
  std::string text;
  ASSERT_TRUE(ReadRegistryStringA(kRegCurrentUser, kProgramRegistryKey, kRegToolbarNew, text));
  EXPECT_EQ(text, longText);

  char buffer[11];
  std::memset(buffer, 'X', sizeof buffer);
  int32_t length = 10;  // room the caller gives
  ASSERT_TRUE(
      ReadRegistryStringA(kRegCurrentUser, kProgramRegistryKey, kRegToolbarNew, buffer, length));
  EXPECT_EQ(length, 1500);
  EXPECT_EQ(std::string(buffer), std::string(9, 'q'));
  EXPECT_EQ(buffer[10], 'X');  // nothing written past the room

  // Trailing zero bytes are dropped on reading.
  ASSERT_TRUE(WriteRegistryStringA(kRegCurrentUser, kProgramRegistryKey, "z", "12\0\0", 4));
  ASSERT_TRUE(ReadRegistryStringA(kRegCurrentUser, kProgramRegistryKey, "z", text));
  EXPECT_EQ(text, "12");

  EXPECT_FALSE(ReadRegistryStringA(kRegCurrentUser, kProgramRegistryKey, "missing", text));
  EXPECT_FALSE(ReadRegistryStringA(kRegCurrentUser, "Software\\Nobody", kRegToolbarNew, text));
}

TEST_F(RegistryTest, WideTextsNumbersAndKeyNamesMeetTheNarrowForms) {
  const std::u16string folder = u"/home/zoë/Bible Files";
  ASSERT_TRUE(WriteRegistryStringW(kRegCurrentUser, u"software/brackwyn/QUORVANDEL/",
                                   u"SupportFilesLoc", folder));
  std::u16string wide;
  ASSERT_TRUE(ReadRegistryStringW(kRegCurrentUser, kProgramRegistryKeyU, u"supportfilesloc", wide));
  EXPECT_EQ(wide, folder);
  std::string narrow;
  ASSERT_TRUE(GetRegistryStr(kRegSupportFilesLoc, narrow));
  EXPECT_EQ(narrow, "/home/zo\xC3\xAB/Bible Files");

  char16_t buffer[5];
  int32_t length = 5;
  ASSERT_TRUE(ReadRegistryStringW(kRegCurrentUser, kProgramRegistryKeyU, u"supportfilesloc",
                                  buffer, length));
  EXPECT_EQ(length, static_cast<int32_t>(folder.size()));
  EXPECT_EQ(std::u16string(buffer), u"/hom");

  ASSERT_TRUE(WriteRegistryDwordW(kRegCurrentUser, u"Software\\Test", u"Mode", 0xFFFFFFFEu));
  uint32_t number = 0;
  ASSERT_TRUE(ReadRegistryDword(kRegCurrentUser, "Software\\Test", "mode", number));
  EXPECT_EQ(number, 0xFFFFFFFEu);
  EXPECT_FALSE(ReadRegistryStringA(kRegCurrentUser, "Software\\Test", "Mode", narrow));
  EXPECT_FALSE(ReadRegistryDword(kRegCurrentUser, kProgramRegistryKey, kRegSupportFilesLoc, number));
  // Roots are separate.
  EXPECT_FALSE(ReadRegistryDword(kRegLocalMachine, "Software\\Test", "Mode", number));
}

TEST_F(RegistryTest, SettingOnlyIntoExistingKeysAndDeleting) {
  SetRegistryStringW(kRegCurrentUser, u"Software\\Missing", u"a", u"1");
  EXPECT_FALSE(RegistryKeyExists(kRegCurrentUser, "Software\\Missing"));
  EXPECT_EQ(DeleteRegistryValueW(kRegCurrentUser, u"Software\\Missing", u"a"), kRegNotFound);

  ASSERT_TRUE(CreateRegistryKey(kRegCurrentUser, "Software\\Present"));
  SetRegistryStringW(kRegCurrentUser, u"Software\\Present", u"a", u"1");
  std::string text;
  ASSERT_TRUE(ReadRegistryStringA(kRegCurrentUser, "Software\\Present", "a", text));
  EXPECT_EQ(text, "1");
  EXPECT_EQ(DeleteRegistryValueW(kRegCurrentUser, u"Software\\Present", u"A"), kRegSuccess);
  EXPECT_EQ(DeleteRegistryValueW(kRegCurrentUser, u"Software\\Present", u"a"), kRegNotFound);
  EXPECT_TRUE(RegistryKeyExists(kRegCurrentUser, "Software\\Present"));

  // A key with keys below it stays; siblings that merely share a prefix do not count.
  ASSERT_TRUE(CreateRegistryKey(kRegCurrentUser, "Software\\Brackwyn\\Quorvandel\\WinSparkle"));
  ASSERT_TRUE(CreateRegistryKey(kRegCurrentUser, "Software\\Brackwyn\\Quorvandel!"));
  EXPECT_EQ(DeleteRegistryKey(kRegCurrentUser, kProgramRegistryKey), kRegWriteFailed);
  EXPECT_EQ(DeleteRegistryKey(kRegCurrentUser, "Software\\Brackwyn\\Quorvandel\\WinSparkle"),
            kRegSuccess);
  EXPECT_EQ(DeleteRegistryKey(kRegCurrentUser, kProgramRegistryKey), kRegSuccess);
  EXPECT_TRUE(RegistryKeyExists(kRegCurrentUser, "Software\\Brackwyn\\Quorvandel!"));
  EXPECT_EQ(DeleteRegistryKey(kRegCurrentUser, kProgramRegistryKey), kRegNotFound);
}

TEST_F(RegistryTest, ValuesWrittenByAnotherInstanceAreSeen) {
  ASSERT_TRUE(SetRegistryStr(kRegLocalizationLang, "en"));
  const std::string before = ReadWholeFile(GetRegistryFilePath());
  EXPECT_NE(before.find("\"localizationLang\""), std::string::npos) << before;

  // Another instance replaces the file (a new file, as its rename makes).
  const std::string other = GetRegistryFilePath() + ".other";
  std::ofstream(other) << R"({"HKEY_CURRENT_USER\\Software\\Brackwyn\\Quorvandel":
      {"localizationLang": {"text": "de"}, "odd": {"textBytes": "ff00"}}})";
  std::filesystem::rename(other, GetRegistryFilePath());
  std::string lang;
  ASSERT_TRUE(GetRegistryStr(kRegLocalizationLang, lang));
  EXPECT_EQ(lang, "de");
  // Bytes that are not UTF-8 are kept as they were through a rewrite.
  ASSERT_TRUE(SetRegistryStr(kRegCrashCheck, "0"));
  std::string odd;
  ASSERT_TRUE(GetRegistryStr("odd", odd));
  EXPECT_EQ(odd, "\xff");
}

TEST_F(RegistryTest, DamagedFileIsReadAsEmptyAndKeptAsideWhenAValueIsSet) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"not JSON", "{\"HKEY_CURRENT_USER\\\\Software"},
      {"not an object", "[1, 2]"},
      {"value of unknown form", R"({"HKEY_CURRENT_USER\\A": {"v": {"number": -4}}})"},
      {"bad hex", R"({"HKEY_CURRENT_USER\\A": {"v": {"bytes": "zz"}}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    std::filesystem::remove(GetRegistryFilePath() + ".corrupt", ec);
    TurnOnOptionalDebugInfo();
    WriteFile(c.text);
    std::string value;
    EXPECT_FALSE(GetRegistryStr(kRegCrashCheck, value));
    EXPECT_FALSE(IsDevModeEnabled());
    EXPECT_EQ(DeleteRegistryStr(kRegCrashCheck), kRegNotFound);
    // Reading and failed deletes leave the damaged file alone.
    EXPECT_EQ(ReadWholeFile(GetRegistryFilePath()), c.text);
    const std::string log = ReadWholeFile(GetDebugLogPath());
    EXPECT_NE(log.find("Registry file is damaged"), std::string::npos) << log;

    ASSERT_TRUE(SetRegistryStr(kRegCrashCheck, "1"));
    EXPECT_EQ(ReadWholeFile(GetRegistryFilePath() + ".corrupt"), c.text);
    ASSERT_TRUE(GetRegistryStr(kRegCrashCheck, value));
    EXPECT_EQ(value, "1");
    FinishDebugLog();
  }
}

TEST_F(RegistryTest, AnEarlierDamagedCopyIsNotOverwritten) {
  WriteFile("first damage");
  ASSERT_TRUE(SetRegistryStr("a", "1"));
  WriteFile("second damage");
  ASSERT_TRUE(SetRegistryStr("a", "2"));
  EXPECT_EQ(ReadWholeFile(GetRegistryFilePath() + ".corrupt"), "first damage");
  EXPECT_EQ(ReadWholeFile(GetRegistryFilePath() + ".corrupt.1"), "second damage");
}

TEST_F(RegistryTest, AnUnreadableFileIsNeverWrittenOver) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  WriteFile(R"({"HKEY_CURRENT_USER\\A": {}})");
  ::chmod(GetRegistryFilePath().c_str(), 0);
  EXPECT_FALSE(SetRegistryStr("a", "1"));
  ::chmod(GetRegistryFilePath().c_str(), 0600);
  EXPECT_EQ(ReadWholeFile(GetRegistryFilePath()), R"({"HKEY_CURRENT_USER\\A": {}})");
}

TEST_F(RegistryTest, ThreadsWritingAtOnceLoseNothing) {
  constexpr int kThreads = 4;
  constexpr int kValues = 25;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kValues; ++i) {
        SetRegistryStr("v" + std::to_string(t) + "-" + std::to_string(i), std::to_string(i));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kValues; ++i) {
      std::string value;
      ASSERT_TRUE(GetRegistryStr("v" + std::to_string(t) + "-" + std::to_string(i), value));
      EXPECT_EQ(value, std::to_string(i));
    }
  }
}

TEST_F(RegistryTest, SupportFilesLocationHooksReadAndEraseTheValue) {
  InstallRegistryHooks();
  ASSERT_NE(gReadSupportFilesLocationHook, nullptr);
  std::string value;
  EXPECT_FALSE(gReadSupportFilesLocationHook(value));

  ASSERT_TRUE(SetRegistryStr(kRegSupportFilesLoc, fOverride.Path() + "support"));
  ASSERT_TRUE(gReadSupportFilesLocationHook(value));
  EXPECT_EQ(value, fOverride.Path() + "support");

  // A longer text than the path buffer holds is cut, never overrun.
  ASSERT_TRUE(SetRegistryStr(kRegSupportFilesLoc, std::string(400, 'p')));
  ASSERT_TRUE(gReadSupportFilesLocationHook(value));
  EXPECT_EQ(value.size(), 259u);

  gDeleteSupportFilesLocationHook();
  EXPECT_FALSE(GetRegistryStr(kRegSupportFilesLoc, value));
}

TEST_F(RegistryTest, AMissingSupportFolderIsForgotten) {
  InstallRegistryHooks();
  ASSERT_TRUE(SetRegistryStr(kRegSupportFilesLoc, fOverride.Path() + "gone"));
  (void)GetSupportFilesLocation();
  std::string value;
  EXPECT_FALSE(GetRegistryStr(kRegSupportFilesLoc, value));
}

}  // namespace
