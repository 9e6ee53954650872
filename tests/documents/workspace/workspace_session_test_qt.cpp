#include <fstream>
#include <sstream>

#include "documents/zones/workspace_section.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "workspace_fixture.h"

namespace {

// Each document's record: its kind, its name's length and its UTF-16 units,
// all 32-bit.
TWorkspaceDocumentRecords TabDocRecords() {
  TWorkspaceDocumentRecords records;
  records.write = [](TDocument* d, TByteBuffer& b, int32_t& pos, bool swap, bool&) {
    const std::u16string& name = d->GetName();
    b.SetSize(pos + 8 + 4 * static_cast<int32_t>(name.size()));
    BufPutInt32(&b, d->GetDocKind(), swap, pos);
    BufPutInt32(&b, static_cast<int32_t>(name.size()), swap, pos);
    for (char16_t u : name) BufPutInt32(&b, u, swap, pos);
  };
  records.read = [](TWorkspace* into, TByteBuffer& b, int32_t& pos, bool swap) {
    int32_t kind = 0;
    int32_t length = 0;
    if (b.GetSize() - pos < 8) return false;
    BufGetInt32(&b, swap, kind, pos);
    BufGetInt32(&b, swap, length, pos);
    if (length < 0 || length > (b.GetSize() - pos) / 4) return false;
    std::u16string name;
    for (int32_t i = 0; i < length; ++i) {
      int32_t unit = 0;
      BufGetInt32(&b, swap, unit, pos);
      name += static_cast<char16_t>(unit);
    }
    if (into == nullptr) return true;
    auto* d = new TTabDoc(into->fForcedZone, static_cast<int16_t>(kind), name);
    return into->AddDocument(d);
  };
  return records;
}

class WorkspaceSessionTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    gWorkspaceDocumentRecords = TabDocRecords();
  }
  void TearDown() override {
    gWorkspaceDocumentRecords = TWorkspaceDocumentRecords{};
    WorkspaceTest::TearDown();
  }
  TFile* FileAt(const std::string& name) {
    TFile* file = new TFile;
    InitTFile(file, UStrFromNativePath((fDir / name).string()));
    return file;
  }
  std::string ReadAll(const std::string& name) {
    std::ifstream in(fDir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(WorkspaceSessionTest, AWorkspaceOfZonesOfTabsComesBackFromItsSection) {
  TWorkspace* w = NewWorkspace();
  TZone* one = ZoneWith(w, {u"Genesis", u"Exodus", u"Leviticus"});
  ZoneWith(w, {u"Ψαλμοί"}, 7);
  w->SelectDocument(one->GetDocument(2), true, true);
  SetWindowFile(w, FileAt("Study.qvw"));
  ASSERT_TRUE(w->SaveWindow(false));

  TByteBuffer bytes;
  std::string problem;
  ASSERT_TRUE(ReadWorkspaceFileOK((fDir / "Study.qvw").string(), bytes, problem)) << problem;
  int32_t pos = 0;
  // Workspace files are big-endian, as the file object writes them by default.
  TWorkspace* back = RestoreWorkspace(bytes, pos, true, problem);
  ASSERT_NE(back, nullptr) << problem;
  EXPECT_EQ(pos, bytes.GetSize());
  ASSERT_EQ(CountNormalZones(back), 2);
  TZone* first = GetWorkspaceZone(back, 1);
  EXPECT_EQ(Names(first), u"Genesis,Exodus,Leviticus");
  EXPECT_EQ(Names(GetWorkspaceZone(back, 2)), u"Ψαλμοί");
  EXPECT_EQ(GetWorkspaceZone(back, 2)->GetDocument(1)->GetDocKind(), 7);
  EXPECT_EQ(first->GetFrontTab(), 2);
  EXPECT_EQ(back->fLayoutRoot->CountChildren(), w->fLayoutRoot->CountChildren());
  EXPECT_EQ(back->fLayoutRoot->fVertical, w->fLayoutRoot->fVertical);
  EXPECT_FLOAT_EQ(back->fLayoutRoot->At(1)->fShare, w->fLayoutRoot->At(1)->fShare);
}

TEST_F(WorkspaceSessionTest, ADamagedSectionMakesNoWindowAndAFailedWriteKeepsTheOldFile) {
  TWorkspace* w = NewWorkspace();
  ZoneWith(w, {u"Genesis", u"Exodus"});
  SetWindowFile(w, FileAt("Study.qvw"));
  ASSERT_TRUE(w->SaveWindow(false));
  const std::string saved = ReadAll("Study.qvw");

  TByteBuffer bytes;
  std::string problem;
  ASSERT_TRUE(ReadWorkspaceFileOK((fDir / "Study.qvw").string(), bytes, problem));
  const int32_t windows = fApp.fWindows.Count();
  for (int32_t cut : {1, 12, 40}) {
    SCOPED_TRACE(cut);
    TByteBuffer shorter;
    shorter.SetSize(bytes.GetSize() - cut);
    for (int32_t i = 0; i < shorter.GetSize(); ++i) shorter.PutByte(i, bytes.GetByte(i));
    int32_t pos = 0;
    EXPECT_EQ(RestoreWorkspace(shorter, pos, true, problem), nullptr);
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(fApp.fWindows.Count(), windows);
  }

  // Documents that cannot write themselves: the save fails, the file stays.
  gWorkspaceDocumentRecords.write = nullptr;
  EXPECT_FALSE(w->SaveWindow(false));
  EXPECT_EQ(ReadAll("Study.qvw"), saved);
}

}  // namespace
