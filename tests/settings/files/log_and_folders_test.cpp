#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/files/file_blocks.h"
#include "settings/files/log_file.h"
#include "settings/files/settings_folders.h"
#include "settings/files/settings_files_fixture.h"

namespace fs = std::filesystem;

namespace {

std::u16string FromUTF16LE(const std::string& bytes) {
  std::u16string out;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    out.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                        (static_cast<uint8_t>(bytes[i + 1]) << 8)));
  }
  return out;
}

class LogAndFoldersTest : public SettingsFilesTest {
 protected:
  void SetUp() override {
    SettingsFilesTest::SetUp();
    int16_t err = 0;
    ASSERT_TRUE(GetFileFromFullPathOK(AnsiToUStr(Folder()), err, fFolder));
  }
  void TearDown() override {
    DisposeTFile(fFolder);
    SetPrefsRootFolder(u"");
    SettingsFilesTest::TearDown();
  }
  TFile* FolderObject(const std::string& path) {
    TFile* folder = nullptr;
    int16_t err = 0;
    EXPECT_TRUE(GetFileFromFullPathOK(AnsiToUStr(path + "/"), err, folder));
    return folder;
  }
  TFile* fFolder = nullptr;
};

}  // namespace

TEST_F(LogAndFoldersTest, LogFilesAreUtf16WithOneHeaderPerRun) {
  const std::u16string header = TLogFile::HeaderLine();
  ASSERT_EQ(header.rfind(u"Version ", 0), 0u);
  {
    bool error = false;
    TLogFile log(fFolder, error, "Report.txt");
    EXPECT_FALSE(error);
    log.AppendLine(u"one\rtwo\r\nthree\r", true, error);
    EXPECT_FALSE(error);
  }
  const std::string bytes = ReadWholeFile(Path("Report.txt"));
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  std::u16string text = FromUTF16LE(bytes.substr(2));
  // The date may have moved on between the two header lines; compare the shape.
  const size_t firstEnd = text.find(u"\r\n");
  EXPECT_EQ(text.substr(0, 8), u"Version ");
  EXPECT_EQ(text.substr(firstEnd + 2), u"one\r\ntwo\r\nthree\r\n");
  {
    bool error = false;
    TLogFile log(fFolder, error, "Report.txt");
    log.AppendLineMac("caf\x8E\r", true, error);
    log.AppendLineMac("caf\xC3\xA9\r", true, error);
    EXPECT_FALSE(error);
  }
  text = FromUTF16LE(ReadWholeFile(Path("Report.txt")).substr(2));
  const size_t second = text.find(u"\r\n\r\n\r\nVersion ");
  ASSERT_NE(second, std::u16string::npos);
  const std::u16string tail = text.substr(second + 6);
  EXPECT_EQ(tail.substr(tail.find(u"\r\n") + 2), u"caf\u00e9\r\ncaf\u00e9\r\n");
}

TEST_F(LogAndFoldersTest, ReportLinesFillTheirListTexts) {
  fInternal.fTexts[{10455, 2}] = "Copied %@";
  fInternal.fTexts[{10455, 6}] = "Module %@ at %@";
  fInternal.fTexts[{10455, 9}] = "%@ then %@ then %@";
  bool error = false;
  TLogFile log(fFolder, error, "Report.txt");
  TFile* from = nullptr;
  TFile* to = nullptr;
  int16_t err = 0;
  CreateFileInFolderOK(u"a.qvn1", fFolder, err, from);
  CreateFileInFolderOK(u"b.qvn1", fFolder, err, to);
  LogFileCopy(&log, 2, from, error, false, to);
  LogModuleLine(&log, nullptr, 2, error, false, "", "Lexicon");
  LogListLine3(&log, 9, "x", "y", "z", error, true);
  LogListLine(nullptr, 9, "nothing happens", error, true);
  DisposeTFile(from);
  DisposeTFile(to);
  EXPECT_FALSE(error);
  const std::u16string text = FromUTF16LE(ReadWholeFile(Path("Report.txt")).substr(2));
  const std::u16string folder = AnsiToUStr(Folder());
  EXPECT_NE(text.find(u"Copied a.qvn1\r\n   " + folder + u"a.qvn1\r\n TO\r\n   " + folder +
                      u"b.qvn1\r\n\r\n"),
            std::u16string::npos);
  EXPECT_NE(text.find(u"Module Tool:Lexicon at BAD path name"), std::u16string::npos);
  EXPECT_NE(text.find(u"x then y then z"), std::u16string::npos);
}

TEST_F(LogAndFoldersTest, RenamingToOldTakesTheFirstFreeNameAndReplacesTheLast) {
  bool error = false;
  EXPECT_EQ(RenameToOldFile("s.qvn1", fFolder, error), kFileNotFoundErr);
  WriteBytes(Path("s.qvn1"), "first");
  RenameToOldFile("s.qvn1", fFolder, error);
  EXPECT_EQ(ReadWholeFile(Path("s.qvn1.old")), "first");
  WriteBytes(Path("s.qvn1"), "second");
  RenameToOldFile("s.qvn1", fFolder, error);
  EXPECT_EQ(ReadWholeFile(Path("s.qvn11.old")), "second");
  for (int n = 2; n <= 98; ++n) WriteBytes(Path("s.qvn1" + std::to_string(n) + ".old"), "x");
  WriteBytes(Path("s.qvn1"), "ninety-nine");
  RenameToOldFile("s.qvn1", fFolder, error);
  EXPECT_EQ(ReadWholeFile(Path("s.qvn199.old")), "ninety-nine");
  WriteBytes(Path("s.qvn1"), "replaces");
  RenameToOldFile("s.qvn1", fFolder, error);
  EXPECT_EQ(ReadWholeFile(Path("s.qvn199.old")), "replaces");
  EXPECT_FALSE(fs::exists(Path("s.qvn1")));
  EXPECT_FALSE(error);
  // A name that leaves the folder is refused.
  RenameToOldFile("../s.qvn1", fFolder, error);
  EXPECT_TRUE(error);
}

TEST_F(LogAndFoldersTest, CopyingSettingsFilesKeepsReplacedOnesAndExactLengths) {
  NameFile(2, "General");
  NameFile(3, "Texts");
  NameFile(4, "Missing");
  fs::create_directory(Path("old"));
  fs::create_directory(Path("new"));
  WriteBytes(Path("old/General.apref"), "[{}]");
  WriteBytes(Path("old/Texts"), "short");
  WriteBytes(Path("new/Texts.qvn1"), "a much longer old file");
  TFile* source = FolderObject(Path("old"));
  TFile* dest = FolderObject(Path("new"));
  bool error = false;
  EXPECT_TRUE(CopySettingsFilesOK(nullptr, 2, 4, error, true, dest, source));
  EXPECT_EQ(ReadWholeFile(Path("new/General.apref")), "[{}]");
  EXPECT_EQ(ReadWholeFile(Path("new/Texts.qvn1")), "short");
  EXPECT_EQ(ReadWholeFile(Path("new/Texts.qvn1.old")), "a much longer old file");
  EXPECT_FALSE(fs::exists(Path("new/Missing.qvn1")));

  // Without replacing, a file already there stays.
  WriteBytes(Path("old/Texts"), "newer");
  EXPECT_TRUE(CopySettingsFilesOK(nullptr, 3, 3, error, false, dest, source));
  EXPECT_EQ(ReadWholeFile(Path("new/Texts.qvn1")), "short");
  DisposeTFile(source);
  DisposeTFile(dest);
}

TEST_F(LogAndFoldersTest, PreferenceFoldersAreMadeInTheRoot) {
  fInternal.fTexts[{10451, 20}] = "Preferences";
  fInternal.fTexts[{10451, 21}] = "Extra1";
  fInternal.fTexts[{10451, 22}] = "Extra2";
  fInternal.fTexts[{10451, 23}] = "Extra3";
  fInternal.fTexts[{10453, 2}] = "First";
  fInternal.fTexts[{10453, 3}] = "Second";
  fInternal.fTexts[{10453, 4}] = "Root4";
  fInternal.fTexts[{10453, 9}] = "Root9";
  fLocal.fTexts[{400, 101}] = "Root101";
  bool error = false;
  CreateSupportFolderTree(AnsiToUStr(Path("root")), true, error);
  EXPECT_TRUE(error) << "the root itself must exist";
  fs::create_directory(Path("root"));
  error = false;
  CreateSupportFolderTree(AnsiToUStr(Path("root")), true, error);
  EXPECT_FALSE(error);
  for (const char* folder : {"Preferences/First", "Preferences/Second", "Preferences/Extra1",
                             "Preferences/Extra3", "Root101", "Root4", "Root9"}) {
    EXPECT_TRUE(fs::is_directory(Path("root/") + folder)) << folder;
  }
  TFile* sub = nullptr;
  GetPrefsSubfolderMac("Caf\x8E", sub, error);
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(fs::is_directory(Path("root/Caf\xC3\xA9")));
  DisposeTFile(sub);
  GetPrefsSubfolderMac("../escape", sub, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(sub, nullptr);
}

TEST_F(LogAndFoldersTest, WholeFilesAndNames) {
  WriteBytes(Path("data.bin"), std::string("\0\1\2\3", 4));
  TFile* file = nullptr;
  int16_t code = 0;
  ASSERT_TRUE(OpenFileInFolderOK("data.bin", fFolder, code, file));
  std::unique_ptr<TByteBuffer> buffer;
  int64_t size = 0;
  bool error = false;
  ReadWholeFile(file, buffer, size, error);
  EXPECT_EQ(size, 4);
  EXPECT_EQ(buffer->GetByte(3), 3);
  DisposeTFile(file);
  EXPECT_FALSE(OpenFileInFolderOK("absent.bin", fFolder, code, file));
  EXPECT_EQ(code, kFileNotFoundErr);

  DeleteFileInFolderMac("data.bin", fFolder, error);
  EXPECT_FALSE(fs::exists(Path("data.bin")));
  DeleteFileInFolderMac("data.bin", fFolder, error);  // already gone: no error
  EXPECT_FALSE(error);

  EXPECT_EQ(StripExtensionMac("a.b.c"), "a.b");
  EXPECT_EQ(StripExtensionMac("plain"), "plain");
  EXPECT_EQ(StripExtension(u"x.apref"), u"x");
  fInternal.fTexts[{10400, 16}] = "Special";
  EXPECT_TRUE(IsSpecialModuleName("Special"));
  EXPECT_FALSE(IsSpecialModuleName("Other"));
  EXPECT_FALSE(IsSpecialModuleName(""));
  TFile* packaged = nullptr;
  GetFileFromFullPathOK(AnsiToUStr(Path("Bible.atext/text.dat")), code, packaged);
  ASSERT_NE(packaged, nullptr);
  EXPECT_TRUE(IsInModulePackageFolder(packaged));
  DisposeTFile(packaged);
  EXPECT_FALSE(IsInModulePackageFolder(fFolder));
}

TEST_F(LogAndFoldersTest, FileBlocksCopyInRoundsOfAHundredThousandBytes) {
  std::string content(250000, '\0');
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  WriteBytes(Path("source"), content);
  WriteBytes(Path("dest"), "");
  TFile* source = nullptr;
  TFile* dest = nullptr;
  int16_t code = 0;
  CreateFileInFolderOK(u"source", fFolder, code, source);
  CreateFileInFolderOK(u"dest", fFolder, code, dest);
  bool error = false;
  OpenTFile(source, error);
  OpenTFile(dest, error);
  struct Case {
    int64_t from;
    int64_t count;
    int32_t rounds;
  };
  const Case cases[] = {{0, 250000, 3}, {10, 100000, 1}, {5, 0, 1}};
  std::string expected;
  for (const Case& c : cases) {
    EXPECT_EQ(CopyFileBlock(c.from, c.count, source, dest, error), c.rounds) << c.count;
    expected += content.substr(static_cast<size_t>(c.from), static_cast<size_t>(c.count));
  }
  EXPECT_FALSE(error);
  CopyFileBlock(249990, 20, source, dest, error);  // past the end of the source
  EXPECT_TRUE(error);
  CloseTFile(dest, true);
  EXPECT_EQ(ReadWholeFile(Path("dest")), expected);

  error = false;
  OpenTFile(dest, error);
  TLongIntArray values;
  values.Add(0x01020304);
  values.Add(-1);
  SetFileSize(dest, false, error, 0);
  WriteLongsAt(dest, &values, 0, 10, false, error);
  dest->fSwap = true;
  WriteLongIntArray(dest, 1, &values, error);
  WriteLongIntArray(dest, 0, nullptr, error);  // nothing, no error
  EXPECT_FALSE(error);
  WriteLongsAt(dest, &values, 0, 3, false, error);
  EXPECT_TRUE(error);
  error = false;
  WriteLongsAt(dest, &values, 0, 12, false, error);  // more values than the array has
  EXPECT_TRUE(error);
  CloseTFile(dest, true);
  CloseTFile(source, false);
  EXPECT_EQ(ReadWholeFile(Path("dest")),
            std::string("\x04\x03\x02\x01\xFF\xFF\xFF\xFF\0\0\x01\x02\x03\x04", 14));
  DisposeTFile(source);
  DisposeTFile(dest);
}
