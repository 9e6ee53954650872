#include "modules/tools/parallel_version.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "modules/text/library_registration.h"
#include "settings/records/folder_rec.h"
#include "settings/texts/parallel_display_rec.h"
#include "modules/tools/parallel_file_writer.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"

namespace {

struct TTextLibrary {
  TSortedStringArray names;
  TFolderArray library;
  ~TTextLibrary() {
    for (int32_t i = 1; i <= library.Count(); ++i) delete library.Get(i);
  }
};
TTextLibrary* gParallelTexts = nullptr;

bool ParallelTextLists(int32_t type, TModuleKindLists& lists) {
  if (type != 1 || gParallelTexts == nullptr) return false;
  lists.names = &gParallelTexts->names;
  lists.library = &gParallelTexts->library;
  return true;
}

class ParallelVersionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    gModuleKindListsHook = nullptr;
    gParallelTexts = nullptr;
  }
  std::unique_ptr<TParallelVersion> Open(const TModuleWriter& w, bool& err) {
    const std::string path = fTemp.Path() + "GPAR.par";
    EXPECT_TRUE(w.WriteFile(path));
    err = false;
    return TParallelVersion::Create(OpenModuleTestFile(path), err, false, 0);
  }
  void AddLibraryEntry(const std::string& name, bool folder) {
    fTexts.names.Add(name);
    auto* rec = new TFolderRec();
    rec->name = std::u16string(name.begin(), name.end());
    rec->isFolder = folder;
    fTexts.library.Add(rec);
  }
  TTempPathOverride fTemp;
  TTextLibrary fTexts;
};

TEST_F(ParallelVersionTest, UnitsHeadingsAndReferences) {
  bool err = true;
  std::unique_ptr<TParallelVersion> parallel = Open(WriteParallelFile({}), err);
  ASSERT_FALSE(err);
  ASSERT_NE(parallel, nullptr);
  EXPECT_TRUE(parallel->IsParallelModule());
  EXPECT_EQ(parallel->fModuleName, "GPAR");
  EXPECT_EQ(parallel->fParallelType, 2);
  EXPECT_TRUE(parallel->fHeaderFlag);
  EXPECT_EQ(parallel->GetNumUnits(), 3);
  EXPECT_EQ(parallel->GetNumFields(), 1);
  EXPECT_EQ(parallel->fDisplayRec->numpanes, 3);  // from the header when the settings have none

  struct Case {
    int32_t unit;
    const char* heading;
    std::vector<int32_t> refs;
  };
  // The last unit's references run to the record count, its heading to the
  // text's end.
  const Case cases[] = {{1, "Baptism", {1, 1, 1, 5}}, {2, "Temptation", {}}, {3, "Sermon", {2, 3}}, {4, "", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    std::string heading;
    parallel->GetUnitText(c.unit, heading);
    EXPECT_EQ(heading, c.heading);
    TIntArray list;
    int32_t count = -1;
    bool readErr = false;
    parallel->ReadUnitRefs(c.unit, count, readErr, list);
    EXPECT_FALSE(readErr);
    EXPECT_EQ(count * 2, static_cast<int32_t>(c.refs.size()));
    std::vector<int32_t> got;
    for (int32_t i = 1; i <= (count > 0 ? list.Count() : 0); ++i) got.push_back(list.Get(i));
    EXPECT_EQ(got, c.refs);
  }
}

TEST_F(ParallelVersionTest, EmptyDefaultTextsTakeTheFirstTextOfTheLibrary) {
  AddLibraryEntry("Bibles", true);
  AddLibraryEntry("NASB", false);
  AddLibraryEntry("KJV", false);
  gParallelTexts = &fTexts;
  gModuleKindListsHook = &ParallelTextLists;
  bool err = true;
  std::unique_ptr<TParallelVersion> parallel = Open(WriteParallelFile({}), err);
  ASSERT_NE(parallel, nullptr);
  EXPECT_EQ(parallel->fDisplayRec->defaulttext, "NASB");
  EXPECT_EQ(parallel->fDisplayRec->ntdefault2text, "NASB");
  EXPECT_EQ(parallel->fDisplayRec->defaultdomain, 3);
}

TEST_F(ParallelVersionTest, DamagedUnitTablesAreRefused) {
  TParallelSpec spec;
  spec.unitRecordStart = {0, 2, 9};  // the last unit starts past the records
  spec.unitTextStart = {0, 7, 40};
  bool err = true;
  std::unique_ptr<TParallelVersion> parallel = Open(WriteParallelFile(spec), err);
  ASSERT_NE(parallel, nullptr);
  TIntArray list;
  int32_t count = 0;
  bool readErr = false;
  parallel->ReadUnitRefs(3, count, readErr, list);
  EXPECT_EQ(count, 0);
  std::string heading;
  parallel->GetUnitText(3, heading);
  EXPECT_TRUE(heading.empty());

  TModuleWriter cut = WriteParallelFile({});
  const std::string path = fTemp.Path() + "cut.par";
  ASSERT_TRUE(cut.WriteFile(path, cut.Size() - 5));
  err = false;
  EXPECT_EQ(TParallelVersion::Create(OpenModuleTestFile(path), err, false, 0), nullptr);
  EXPECT_TRUE(err);
}

}  // namespace
