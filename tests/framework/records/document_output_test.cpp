#include "framework/records/document_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/text_convert.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_make.h"
#include "support/temp_path_override.h"

namespace {

class DocumentOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    fPath = fFolder.Path() + "Export.rtf";
    InitTFile(&fFile, AnsiToUStr(fPath));
  }
  void WriteExisting(const std::string& text) { std::ofstream(fPath, std::ios::binary) << text; }
  size_t FilesInFolder() {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fFolder.Path())) {
      (void)entry;
      ++n;
    }
    return n;
  }
  static TFileContentWriter Writes(const std::string& text, bool fail) {
    return [text, fail](TFile* file, bool& error) {
      WriteTFileStr(file, text, -1, false, error);
      if (fail) error = true;  // the export failed part-way
    };
  }

  TTempFolder fFolder;
  std::string fPath;
  TFile fFile;
};

TEST_F(DocumentOutput, ReplacesTheFileOnlyAfterACompleteWrite) {
  struct Case {
    const char* label;
    bool exists;
    const char* write;
    bool fail;
    const char* want;  // nullptr: no file
  };
  const Case cases[] = {
      {"new file", false, "{\\rtf1 new}", false, "{\\rtf1 new}"},
      {"replaces a longer file", true, "short", false, "short"},
      {"writes nothing", true, "", false, ""},
      {"failed write keeps the old file", true, "half of it", true, "old content that must survive"},
      {"failed write makes no file", false, "half", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove(fPath);
    if (c.exists) WriteExisting("old content that must survive");
    bool error = false;
    SaveThroughTemporaryFile(&fFile, Writes(c.write, c.fail), error);
    EXPECT_EQ(error, c.fail);
    if (c.want == nullptr) {
      EXPECT_FALSE(std::filesystem::exists(fPath));
      EXPECT_EQ(FilesInFolder(), 0u);
    } else {
      EXPECT_EQ(ReadWholeFile(fPath), c.want);
      EXPECT_EQ(FilesInFolder(), 1u);  // no temporary file left behind
    }
  }
}

TEST_F(DocumentOutput, KeepsPermissionsAndDoesNothingAfterAnEarlierError) {
  WriteExisting("old");
  ASSERT_EQ(chmod(fPath.c_str(), 0640), 0);
  bool error = false;
  SaveThroughTemporaryFile(&fFile, Writes("new", false), error);
  ASSERT_FALSE(error);
  struct stat st;
  ASSERT_EQ(stat(fPath.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // A new file gets the usual bits, not the temporary file's private ones.
  const std::string fresh = fFolder.Path() + "Fresh.rtf";
  TFile freshFile;
  InitTFile(&freshFile, AnsiToUStr(fresh));
  const mode_t mask = umask(022);
  SaveThroughTemporaryFile(&freshFile, Writes("x", false), error);
  umask(mask);
  ASSERT_FALSE(error);
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  error = true;
  bool called = false;
  SaveThroughTemporaryFile(&fFile, [&](TFile*, bool&) { called = true; }, error);
  EXPECT_FALSE(called);
  EXPECT_EQ(ReadWholeFile(fPath), "new");

  // A folder that cannot take the temporary file fails without touching anything.
  TFile missing;
  InitTFile(&missing, AnsiToUStr(fFolder.Path() + "no such folder/x.rtf"));
  error = false;
  SaveThroughTemporaryFile(&missing, Writes("x", false), error);
  EXPECT_TRUE(error);
}

}  // namespace
