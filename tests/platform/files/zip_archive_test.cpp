#include "platform/files/zip_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "foundation/string_arrays.h"
#include "platform/files/file.h"

namespace fs = std::filesystem;

namespace {

class ZipArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fDir = fs::temp_directory_path() / (std::string("qvn_zip_") + info->name() + "_" +
                                        std::to_string(::getpid()));
    fs::remove_all(fDir);
    fs::create_directories(fDir / "out");
  }
  void TearDown() override { fs::remove_all(fDir); }

  static void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Entry names as stored, in archive order.
  static std::vector<std::string> Names(const std::string& archive, zip_flags_t flags = ZIP_FL_ENC_RAW) {
    std::vector<std::string> out;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, nullptr);
    EXPECT_NE(za, nullptr);
    if (za == nullptr) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
      out.emplace_back(zip_get_name(za, static_cast<zip_uint64_t>(i), flags));
    }
    zip_discard(za);
    return out;
  }
  struct TEntry {
    std::string name;
    std::string data;
    bool symlink = false;
  };
  // An archive made directly, names stored as given.
  std::string MakeArchive(const std::vector<TEntry>& entries, bool store = false) {
    const std::string path = (fDir / "made.zip").string();
    fs::remove(path);
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    EXPECT_NE(za, nullptr);
    for (const TEntry& e : entries) {
      zip_int64_t index;
      if (!e.name.empty() && e.name.back() == '/') {
        index = zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_RAW);
      } else {
        zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
        index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_RAW);
      }
      EXPECT_GE(index, 0) << e.name;
      if (store) zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
      if (e.symlink) {
        zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         (S_IFLNK | 0777u) << 16);
      }
    }
    EXPECT_EQ(zip_close(za), 0);
    return path;
  }
  std::set<std::string> Tree(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      out.insert(fs::relative(e.path(), root).string() + (e.is_directory() ? "/" : ""));
    }
    return out;
  }
  fs::path fDir;
};

TEST_F(ZipArchiveTest, PacksFoldersAndFilesWithSlashNames) {
  Write(fDir / "Mod" / "sub" / "a.txt", "alpha");
  Write(fDir / "Mod" / "sub" / "b.txt", "beta");
  Write(fDir / "Notes.qvnote", "note");
  struct Case {
    const char* source;
    bool flatten;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"Mod", false, {"Mod/", "Mod/sub/a.txt", "Mod/sub/b.txt"}},
      {"Mod", true, {"sub/a.txt", "sub/b.txt"}},
      {"Notes.qvnote", false, {"Notes.qvnote"}},
      // A flattened file keeps its name rather than an empty one.
      {"Notes.qvnote", true, {"Notes.qvnote"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + (c.flatten ? " flat" : ""));
    std::string archive, error;
    ASSERT_TRUE(CreateZipArchiveOK((fDir / c.source).string(), (fDir / "out").string(), c.flatten,
                                   archive, error))
        << error;
    EXPECT_EQ(archive, (fDir / "out" / (std::string(c.source) + ".zip")).string());
    EXPECT_EQ(Names(archive), c.want);
  }
  TUStrArray listed;
  ListAllFilesRecursive(UStrFromNativePath((fDir / "Mod").string()),
                        UStrFromNativePath((fDir / "Mod").string()), u"", listed);
  ASSERT_EQ(listed.Count(), 2);
  EXPECT_EQ(listed.GetItem(1), u"sub/a.txt");
  EXPECT_EQ(listed.GetItem(2), u"sub/b.txt");
}

TEST_F(ZipArchiveTest, NamesAreMarkedUtf8AndRoundTrip) {
  Write(fDir / "Caf\xC3\xA9" / "\xCE\xB1.txt", "greek");
  Write(fDir / "Caf\xC3\xA9" / ".hidden", "skip me");
  std::string archive, error;
  ASSERT_TRUE(CreateZipArchiveOK((fDir / "Caf\xC3\xA9").string(), fDir.string(), false, archive, error));
  // Strict reading honours only the archive's own UTF-8 mark.
  EXPECT_EQ(Names(archive, ZIP_FL_ENC_STRICT),
            (std::vector<std::string>{"Caf\xC3\xA9/", "Caf\xC3\xA9/.hidden", "Caf\xC3\xA9/\xCE\xB1.txt"}));

  TZipExtractReport report;
  ASSERT_TRUE(ExtractZipArchive(archive, (fDir / "out").string(), report)) << report.fError;
  EXPECT_EQ(Tree(fDir / "out"), (std::set<std::string>{"Caf\xC3\xA9/", "Caf\xC3\xA9/\xCE\xB1.txt"}));
  EXPECT_EQ(report.fSkipped, std::vector<std::string>{"Caf\xC3\xA9/.hidden"});
  EXPECT_EQ(Read(fDir / "out" / "Caf\xC3\xA9" / "\xCE\xB1.txt"), "greek");
  struct stat st {};
  ASSERT_EQ(stat((fDir / "out" / "Caf\xC3\xA9" / "\xCE\xB1.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);  // readable by everyone
  ASSERT_EQ(stat((fDir / "out" / "Caf\xC3\xA9").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST_F(ZipArchiveTest, UnpackingSkipsMacFolderAndHiddenNamesAndDecodesNames) {
  const std::string archive = MakeArchive({
      {"__MACOSX/", ""},
      {"__MACOSX/._Bible.mod", "resource fork"},
      {"Bible.mod", "text"},
      {".DS_Store", "x"},
      {"Folder/what?.txt", "x"},
      {"Folder/Caf\x8E.txt", "macroman"},           // 8-bit name: MacRoman
      {"Folder/Cafe\xCC\x81-nfd.txt", "decomposed"},  // UTF-8, decomposed accent
  });
  TZipExtractReport report;
  ASSERT_TRUE(ExtractZipArchive(archive, (fDir / "out").string(), report)) << report.fError;
  EXPECT_EQ(Tree(fDir / "out"),
            (std::set<std::string>{"Bible.mod", "Folder/", "Folder/Caf\xC3\xA9.txt",
                                   "Folder/Caf\xC3\xA9-nfd.txt"}));
  EXPECT_EQ(report.fSkipped.size(), 4u);
  EXPECT_EQ(Read(fDir / "out" / "Folder" / "Caf\xC3\xA9.txt"), "macroman");
}

TEST_F(ZipArchiveTest, EntriesLeavingTheFolderRefuseTheWholeArchive) {
  Write(fDir / "out" / "keep.txt", "mine");
  const std::vector<TEntry> bad[] = {
      {{"ok.txt", "fine"}, {"../evil.txt", "x"}},
      {{"ok.txt", "fine"}, {"a/../../evil.txt", "x"}},
      {{"ok.txt", "fine"}, {"/tmp/evil.txt", "x"}},
      {{"ok.txt", "fine"}, {"C:/evil.txt", "x"}},
      {{"ok.txt", "fine"}, {"link", "/etc", true}},
      {{"ok.txt", "fine"}, {"keep.txt", "../../etc/passwd", true}},
  };
  for (const auto& entries : bad) {
    SCOPED_TRACE(entries[1].name);
    TZipExtractReport report;
    EXPECT_FALSE(ExtractZipArchive(MakeArchive(entries), (fDir / "out").string(), report));
    EXPECT_FALSE(report.fError.empty());
    EXPECT_TRUE(report.fExtracted.empty());
    EXPECT_EQ(Tree(fDir / "out"), std::set<std::string>{"keep.txt"});
    EXPECT_EQ(Read(fDir / "out" / "keep.txt"), "mine");
    EXPECT_FALSE(fs::exists(fDir / "evil.txt"));
  }
  // "." parts and doubled slashes stay inside and are tidied.
  TZipExtractReport report;
  EXPECT_TRUE(ExtractZipArchive(MakeArchive({{"./a//b.txt", "b"}}), (fDir / "out").string(), report));
  EXPECT_EQ(Read(fDir / "out" / "a" / "b.txt"), "b");
}

TEST_F(ZipArchiveTest, AnExistingLinkInTheDestinationIsNotFollowed) {
  fs::create_directories(fDir / "elsewhere");
  fs::create_directory_symlink(fDir / "elsewhere", fDir / "out" / "sub");
  TZipExtractReport report;
  EXPECT_FALSE(ExtractZipArchive(MakeArchive({{"sub/x.txt", "x"}}), (fDir / "out").string(), report));
  EXPECT_FALSE(fs::exists(fDir / "elsewhere" / "x.txt"));
}

TEST_F(ZipArchiveTest, LimitsStopArchivesThatUnpackTooFar) {
  const std::string big(1 << 20, '\0');  // a megabyte of zeros packs to a few KiB
  const std::string archive = MakeArchive({{"a.bin", big}, {"b.bin", big}});
  TZipLimits limits;
  limits.fMaxTotalSize = (1 << 20) + 10;
  TZipExtractReport report;
  EXPECT_FALSE(ExtractZipArchive(archive, (fDir / "out").string(), report, limits));
  EXPECT_TRUE(Tree(fDir / "out").empty());
  limits = TZipLimits{};
  limits.fMaxEntrySize = 1000;
  EXPECT_FALSE(ExtractZipArchive(archive, (fDir / "out").string(), report, limits));
  limits = TZipLimits{};
  limits.fMaxEntries = 1;
  EXPECT_FALSE(ExtractZipArchive(archive, (fDir / "out").string(), report, limits));
  EXPECT_TRUE(Tree(fDir / "out").empty());
  EXPECT_TRUE(ExtractZipArchive(archive, (fDir / "out").string(), report));
  EXPECT_EQ(fs::file_size(fDir / "out" / "b.bin"), big.size());
}

TEST_F(ZipArchiveTest, DamagedArchivesReportAndLeaveFilesAlone) {
  Write(fDir / "out" / "data.txt", "existing");
  Write(fDir / "garbage.zip", "PK\x03\x04 this is not an archive at all");
  Write(fDir / "empty.zip", "");
  for (const char* name : {"garbage.zip", "empty.zip", "missing.zip"}) {
    SCOPED_TRACE(name);
    TZipExtractReport report;
    EXPECT_FALSE(ExtractZipArchive((fDir / name).string(), (fDir / "out").string(), report));
    EXPECT_FALSE(report.fError.empty());
  }
  // A stored entry whose bytes were damaged fails its check; the file that
  // was there keeps its content and no temporary file stays behind.
  const std::string payload = "REPLACEMENT-CONTENT-0123456789";
  std::string archive = MakeArchive({{"data.txt", payload}}, true);
  std::string bytes = Read(archive);
  const size_t at = bytes.find(payload);
  ASSERT_NE(at, std::string::npos);
  bytes[at + 3] ^= 0x20;
  Write(archive, bytes);
  TZipExtractReport report;
  EXPECT_FALSE(ExtractZipArchive(archive, (fDir / "out").string(), report));
  EXPECT_NE(report.fError.find("data.txt"), std::string::npos) << report.fError;
  EXPECT_EQ(Read(fDir / "out" / "data.txt"), "existing");
  EXPECT_EQ(Tree(fDir / "out"), std::set<std::string>{"data.txt"});
}

TEST_F(ZipArchiveTest, FileObjectForms) {
  Write(fDir / "Mod" / "one.txt", "1");
  TFile source, dest;
  source.fFolderPath = UStrFromNativePath((fDir / "Mod").string());
  source.fIsFolder = true;
  dest.fFolderPath = UStrFromNativePath((fDir / "out").string());
  dest.fIsFolder = true;
  TFile* archive = nullptr;
  ASSERT_TRUE(CreateFileArchiveInFolderOK(&source, &dest, false, false, archive));
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(archive->fName, u"Mod.zip");
  EXPECT_EQ(NativePath(TFileFullPath(archive)), (fDir / "out" / "Mod.zip").string());
  delete archive;

  fs::create_directories(fDir / "unpacked");
  TFile target;
  target.fFolderPath = UStrFromNativePath((fDir / "unpacked").string());
  target.fIsFolder = true;
  EXPECT_TRUE(ExtractZipToFolder("Mod.zip", &dest, &target));
  EXPECT_EQ(Read(fDir / "unpacked" / "Mod" / "one.txt"), "1");
  EXPECT_FALSE(ExtractZipToFolder("../out/Mod.zip", &dest, &target));
  EXPECT_FALSE(ExtractZipToFolder("none.zip", &dest, &target));
}

TEST(ZipEntryNameTest, NameChecks) {
  struct Case {
    const char* last;
    bool usable;
  };
  const Case cases[] = {{"Bible.mod", true},  {".DS_Store", false}, {"__MACOSX", false},
                        {"a:b", false},       {"why?", false},      {"sub/", true},
                        {"a\\b", false},      {"folder\\", true},   {"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    EXPECT_EQ(IsUsableZipEntryName(c.last), c.usable);
  }
  EXPECT_FALSE(IsNotMacOSXEntry("__MACOSX/x"));
  EXPECT_TRUE(IsNotMacOSXEntry("x/__MACOSX"));
  bool folder = false;
  EXPECT_TRUE(HasHighByteName("Caf\xC3\xA9/", folder));
  EXPECT_TRUE(folder);
  EXPECT_FALSE(HasHighByteName("plain.txt", folder));
  EXPECT_FALSE(folder);
  std::u16string name;
  EXPECT_TRUE(DecodeUTF8EntryName("e\xCC\x81", name));
  EXPECT_EQ(name, u"\u00E9");
  EXPECT_FALSE(DecodeUTF8EntryName("Caf\x8E", name));
  EXPECT_EQ(ZipEntryNameToUTF8("Caf\x8E"), "Caf\xC3\xA9");
}

}  // namespace
