#include "platform/files/unzip.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/files/file_test_temp.h"

namespace fs = std::filesystem;

namespace {

// An archive of (name, content) entries in that order; a name ending in "/"
// is a folder.
std::string MakeZip(const TTempDir& dir, const std::string& name,
                    const std::vector<std::pair<std::string, std::string>>& entries) {
  const std::string path = dir.Path(name);
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  EXPECT_NE(za, nullptr);
  for (const auto& [entryName, content] : entries) {
    if (!entryName.empty() && entryName.back() == '/') {
      zip_dir_add(za, entryName.c_str(), ZIP_FL_ENC_RAW);
      continue;
    }
    char* copy = static_cast<char*>(malloc(content.size() + 1));
    memcpy(copy, content.data(), content.size());
    zip_source_t* src = zip_source_buffer(za, copy, content.size(), 1);
    EXPECT_GE(zip_file_add(za, entryName.c_str(), src, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE), 0)
        << entryName;
  }
  EXPECT_EQ(zip_close(za), 0);
  return path;
}

std::vector<std::string> FilesBelow(const std::string& root) {
  std::vector<std::string> out;
  for (auto& e : fs::recursive_directory_iterator(root)) {
    out.push_back(fs::relative(e.path(), root).generic_string() + (e.is_directory() ? "/" : ""));
  }
  std::sort(out.begin(), out.end());
  return out;
}

class UnZipTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(fDir.Path("out")); }
  std::string Out() const { return fDir.Path("out"); }
  TTempDir fDir;
};

TEST_F(UnZipTest, EveryEntryInDirectoryOrderWhenNoneIsNamed) {
  const std::string zip = MakeZip(fDir, "a.zip", {{"Mod/", ""}, {"Mod/b.txt", "bee"},
                                                  {"Mod/a.txt", "ay"}, {"top.txt", "top"}});
  TQuorvaUnZipper unzipper;
  unzipper.fFileName = zip;
  unzipper.fOutputPath = Out();
  unzipper.UnZipAllFiles();
  EXPECT_EQ(unzipper.fExtracted,
            (std::vector<std::string>{"Mod/", "Mod/b.txt", "Mod/a.txt", "top.txt"}));
  EXPECT_EQ(fDir.Read("out/Mod/b.txt"), "bee");
  EXPECT_EQ(fDir.Read("out/top.txt"), "top");
  // No staging folder is left behind.
  EXPECT_EQ(FilesBelow(Out()), (std::vector<std::string>{"Mod/", "Mod/a.txt", "Mod/b.txt", "top.txt"}));
  EXPECT_FALSE(unzipper.IsOpen());
}

TEST_F(UnZipTest, OnlyNamedEntriesMatchedOnStoredNamesIgnoringCase) {
  // "\x8A" is a MacRoman name byte; it must match as stored.
  const std::string zip = MakeZip(fDir, "a.zip", {{"Mod/one.txt", "1"}, {"Mod/two.txt", "2"},
                                                  {"Caf\x8A.txt", "c"}, {"three.txt", "3"}});
  TQuorvaUnZipper unzipper;
  unzipper.fFileName = zip;
  unzipper.fOutputPath = Out();
  unzipper.fFileNames = {"THREE.TXT", "mod/one.txt", "missing.txt", "Caf\x8A.txt"};
  unzipper.UnZipAllFiles();
  EXPECT_EQ(unzipper.fExtracted, (std::vector<std::string>{"Mod/one.txt", "Caf\xC3\xA4.txt", "three.txt"}));
  EXPECT_EQ(FilesBelow(Out()), (std::vector<std::string>{"Caf\xC3\xA4.txt", "Mod/", "Mod/one.txt", "three.txt"}));

  // The base reader matches the UTF-8 form instead.
  fs::remove_all(Out());
  fs::create_directories(Out());
  TZipReader reader;
  reader.fFileName = zip;
  reader.fOutputPath = Out();
  reader.fFileNames = {"Caf\xC3\xA4.txt"};
  reader.UnZipAllFiles();
  EXPECT_EQ(reader.fExtracted, (std::vector<std::string>{"Caf\xC3\xA4.txt"}));
  EXPECT_EQ(reader.fTotalEntries, 4);
}

TEST_F(UnZipTest, EntriesLeavingTheOutputFolderRefuseTheArchive) {
  for (const char* bad : {"../evil.txt", "Mod/../../evil.txt", "/etc/evil.txt"}) {
    SCOPED_TRACE(bad);
    const std::string zip = MakeZip(fDir, "bad.zip", {{"fine.txt", "ok"}, {bad, "x"}});
    TQuorvaUnZipper unzipper;
    unzipper.fFileName = zip;
    unzipper.fOutputPath = Out();
    unzipper.fFileNames = {"fine.txt"};  // even when the bad entry is not asked for
    EXPECT_THROW(unzipper.UnZipAllFiles(), EZipError);
    EXPECT_TRUE(FilesBelow(Out()).empty());
    EXPECT_FALSE(fs::exists(fDir.Path("evil.txt")));
  }
}

// Both extractors keep the same rules: an entry leaving the folder refuses the
// archive, a name held twice has its own message, and any failed entry leaves
// the output folder as it was.
TEST_F(UnZipTest, BothExtractorsRefuseAlikeAndLeaveNothingBehind) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> entries;
    const char* folderInTheWay;  // made in the output folder first
    const char* message;         // part of the error
  };
  const Case cases[] = {
      {"a name ending in ..", {{"ok.txt", "fine"}, {"a/..", "x"}}, nullptr, "outside"},
      {"a file where a folder goes", {{"a.txt", "A"}, {"sub", "file"}, {"sub/x.txt", "x"}},
       nullptr, "sub"},
      {"a folder in the way of a later entry", {{"a.txt", "A"}, {"b.txt", "B"}}, "b.txt", "b.txt"},
      {"a name held twice", {{"a.txt", "A"}, {"b.txt", "B"}}, nullptr, "two entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Out());
    fs::create_directories(Out());
    std::string zip = MakeZip(fDir, "case.zip", c.entries);
    if (std::string(c.message) == "two entries") {
      // The second name is rewritten to the first in the stored bytes.
      std::string bytes = fDir.Read("case.zip");
      for (size_t at = bytes.find("b.txt"); at != std::string::npos; at = bytes.find("b.txt", at)) {
        bytes.replace(at, 5, "a.txt");
      }
      fDir.Write("case.zip", bytes);
    }
    if (c.folderInTheWay != nullptr) fs::create_directories(Out() + "/" + c.folderInTheWay);
    const std::vector<std::string> before = FilesBelow(Out());

    TZipExtractReport report;
    EXPECT_FALSE(ExtractZipArchive(zip, Out(), report));
    EXPECT_NE(report.fError.find(c.message), std::string::npos) << report.fError;
    EXPECT_EQ(report.fError.find("not a readable"), std::string::npos) << report.fError;
    EXPECT_EQ(FilesBelow(Out()), before);

    TQuorvaUnZipper unzipper;
    unzipper.fFileName = zip;
    unzipper.fOutputPath = Out();
    try {
      unzipper.UnZipAllFiles();
      ADD_FAILURE() << "the unzipper took the archive";
    } catch (const EZipError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(FilesBelow(Out()), before);
  }
}

TEST_F(UnZipTest, ALinkInTheOutputFolderIsNotFollowed) {
  fs::create_directories(fDir.Path("elsewhere"));
  fs::create_directory_symlink(fDir.Path("elsewhere"), fDir.Path("out/sub"));
  const std::string zip = MakeZip(fDir, "a.zip", {{"sub/x.txt", "x"}});
  TQuorvaUnZipper unzipper;
  unzipper.fFileName = zip;
  unzipper.fOutputPath = Out();
  EXPECT_THROW(unzipper.UnZipAllFiles(), EZipError);
  EXPECT_FALSE(fs::exists(fDir.Path("elsewhere/x.txt")));
  EXPECT_FALSE(unzipper.IsOpen());
}

TEST_F(UnZipTest, LimitsStopDecompressionBombs) {
  const std::string zip = MakeZip(fDir, "big.zip", {{"a.txt", std::string(100000, 'a')},
                                                    {"b.txt", "b"}, {"c.txt", "c"}});
  struct Case { TZipLimits limits; bool ok; };
  const Case cases[] = {
      {TZipLimits{2, 1 << 20, 1 << 20}, false},   // too many entries
      {TZipLimits{10, 50000, 1 << 20}, false},    // one entry too large
      {TZipLimits{10, 1 << 20, 100001}, false},   // all together too large
      {TZipLimits{10, 1 << 20, 1 << 20}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    TQuorvaUnZipper unzipper;
    unzipper.fFileName = zip;
    unzipper.fOutputPath = Out();
    unzipper.fLimits = c.limits;
    if (c.ok) {
      EXPECT_NO_THROW(unzipper.UnZipAllFiles());
      EXPECT_EQ(unzipper.fExtracted.size(), 3u);
    } else {
      EXPECT_THROW(unzipper.UnZipAllFiles(), EZipError);
      EXPECT_TRUE(FilesBelow(Out()).empty());
    }
  }
}

TEST_F(UnZipTest, UnreadableArchivesRaiseAndLeaveNothingOpen) {
  fDir.Write("junk.zip", std::string(300, 'j'));
  for (const std::string& path : {fDir.Path("missing.zip"), fDir.Path("junk.zip")}) {
    SCOPED_TRACE(path);
    TQuorvaUnZipper unzipper;
    unzipper.fFileName = path;
    unzipper.fOutputPath = Out();
    EXPECT_THROW(unzipper.UnZipAllFiles(), EZipError);
    EXPECT_FALSE(unzipper.IsOpen());
    EXPECT_TRUE(FilesBelow(Out()).empty());
  }
  std::string error;
  EXPECT_FALSE(UnZipFilesOK(fDir.Path("missing.zip"), Out(), {}, error));
  EXPECT_FALSE(error.empty());
  // A missing output folder is refused too.
  const std::string zip = MakeZip(fDir, "a.zip", {{"a.txt", "a"}});
  EXPECT_FALSE(UnZipFilesOK(zip, fDir.Path("nowhere"), {}, error));
  EXPECT_TRUE(UnZipFilesOK(zip, Out(), {"A.TXT"}, error)) << error;
  EXPECT_EQ(fDir.Read("out/a.txt"), "a");
}

TEST_F(UnZipTest, ExistingFilesAreReplacedAndHiddenEntriesLeftOut) {
  fDir.Write("out/a.txt", "old");
  const std::string zip = MakeZip(fDir, "a.zip", {{"a.txt", "new"}, {"__MACOSX/._a.txt", "r"},
                                                  {".hidden", "h"}});
  TQuorvaUnZipper unzipper;
  unzipper.fFileName = zip;
  unzipper.fOutputPath = Out();
  unzipper.UnZipAllFiles();
  EXPECT_EQ(fDir.Read("out/a.txt"), "new");
  EXPECT_EQ(FilesBelow(Out()), (std::vector<std::string>{"a.txt"}));
}

TEST_F(UnZipTest, BaseReaderStopsWhenTerminated) {
  const std::string zip = MakeZip(fDir, "a.zip", {{"a.txt", "a"}, {"b.txt", "b"}});
  TZipReader reader;
  reader.fFileName = zip;
  reader.fOutputPath = Out();
  reader.fTerminated = true;
  reader.UnZipAllFiles();
  EXPECT_TRUE(reader.fExtracted.empty());
  EXPECT_TRUE(FilesBelow(Out()).empty());
}

}  // namespace
