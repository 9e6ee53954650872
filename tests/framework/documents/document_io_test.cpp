// Document output (printing, saving to a file, the picture area), the base
// input hooks (menu commands, the item under a point) and the document list.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/documents/control.h"
#include "framework/documents/document.h"
#include "framework_fixture.h"
#include "platform/data/dialog_items.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_make.h"

namespace fs = std::filesystem;

namespace {

// Records the output and input hooks the base operations call.
class TOutputDoc : public TKindDoc {
 public:
  explicit TOutputDoc(TQuorvaModel* owner) : TKindDoc(owner, 12) {}

  bool CheckOutputSizeOK(bool forPrinting, bool selectionOnly, int32_t& verseCount, bool,
                         bool) override {
    fLog.push_back("check " + std::to_string(forPrinting) + std::to_string(selectionOnly));
    verseCount = fVerses;
    return fAcceptSize;
  }
  void DoPrinting(bool selectionOnly, int32_t verseCount) override {
    fLog.push_back("print " + std::to_string(selectionOnly) + " " + std::to_string(verseCount));
  }
  void WriteToFile(TFile* file, int16_t format, bool& error) override {
    fLog.push_back("write " + std::to_string(format));
    bool err = false;
    WriteTFileStr(file, fContent, 0, false, err);
    if (fFailWrite || err) error = true;
  }
  void WritePictureToFile(TFile* file, bool& error) override {
    fLog.push_back("picture " + std::to_string(file->fFileType));
    WriteTFileStr(file, fContent, 0, false, error);
    if (fFailWrite) error = true;
  }
  void DoZoom(bool smaller, bool alternate) override {
    fLog.push_back("zoom " + std::to_string(smaller) + std::to_string(alternate));
  }
  void DoCancel(bool& handled) override {
    fLog.push_back("cancel");
    handled = false;
  }
  void DoRedo() override { fLog.push_back("redo"); }

  std::vector<std::string> fLog;
  std::string fContent = "new";
  int32_t fVerses = 0;
  bool fAcceptSize = true;
  bool fFailWrite = false;
};

class TClosingWindow : public TRecordingWindow {
 public:
  void CloseDocument(TDocument* document, bool flag, bool force) override {
    fClosed = document;
    fFlags = flag && force;
  }
  TDocument* fClosed = nullptr;
  bool fFlags = false;
};

class DocumentIOTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    fDir = fs::temp_directory_path() /
           ("qvn-docio-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(fDir);
    fs::create_directories(fDir);
  }
  void TearDown() override {
    fs::remove_all(fDir);
    FrameworkTest::TearDown();
  }

  TOutputDoc* NewOutputDoc(TWindow* window = nullptr) {
    if (window == nullptr) {
      window = new TRecordingWindow();
      window->ShowWindow(true);
    }
    auto* doc = new TOutputDoc(window->GetRootModel());
    EXPECT_TRUE(window->AddDocument(doc));
    return doc;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fDir)) names.push_back(e.path().filename().string());
    return names;
  }

  fs::path fDir;
};

TEST_F(DocumentIOTest, DocumentListKeepsOneOfEachAndFreesNone) {
  int deaths = 0;
  TRecordingWindow* window = NewWindow(u"A");
  auto* a = new TKindDoc(window->GetRootModel(), 1, &deaths);
  auto* b = new TKindDoc(window->GetRootModel(), 1, &deaths);
  ASSERT_TRUE(window->AddDocument(a));
  ASSERT_TRUE(window->AddDocument(b));
  {
    TDocumentList list;
    EXPECT_EQ(list.First(), nullptr);
    list.AddUnique(a);
    list.AddUnique(b);
    list.AddUnique(a);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.First(), a);
    EXPECT_EQ(list.GetDoc(2), b);
    EXPECT_EQ(list.GetDoc(0), nullptr);
    EXPECT_EQ(list.GetDoc(3), nullptr);
    list.Add(a);
    list.Remove(a);  // every occurrence
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.Contains(a));
    EXPECT_TRUE(list.Contains(b));
  }
  EXPECT_EQ(deaths, 0);  // the window still owns them
}

TEST_F(DocumentIOTest, PrintingAsksForTheOutputSizeFirst) {
  TOutputDoc* doc = NewOutputDoc();
  doc->fVerses = 120;
  doc->DoPrint(true);
  EXPECT_EQ(doc->fLog, (std::vector<std::string>{"check 11", "print 1 120"}));

  doc->fLog.clear();
  doc->fAcceptSize = false;
  doc->DoPrint(false);
  EXPECT_EQ(doc->fLog, (std::vector<std::string>{"check 10"}));

  // The base answers: any size, no verses.
  TKindDoc* plain = AddDoc(NewWindow(u"Plain"), u"Plain");
  int32_t count = 7;
  EXPECT_TRUE(plain->CheckOutputSizeOK(true, false, count, false, false));
  EXPECT_EQ(count, 0);
  plain->DoPrint(false);
}

// A failed write must leave the file the user had, and no partial file.
TEST_F(DocumentIOTest, SavingReplacesTheFileOnlyAfterAWholeWrite) {
  struct Case {
    const char* name;
    bool existed;
    bool fail;
    bool picture;
    std::string want;  // "" = no file
  };
  const Case cases[] = {
      {"replace", true, false, false, "new"},
      {"create", false, false, false, "new"},
      {"failKeepsOld", true, true, false, "old content, longer"},
      {"failMakesNone", false, true, false, ""},
      {"pictureReplace", true, false, true, "new"},
      {"pictureFailKeepsOld", true, true, true, "old content, longer"},
  };
  TOutputDoc* doc = NewOutputDoc();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = fDir / (std::string(c.name) + ".txt");
    if (c.existed) std::ofstream(target, std::ios::binary) << "old content, longer";
    doc->fFailWrite = c.fail;
    doc->fLog.clear();
    TFile file;
    InitTFile(&file, UStrFromNativePath(target.string()));
    bool error = false;
    if (c.picture) {
      doc->SavePictureToFile(&file, 0x504E4720, error);
      EXPECT_EQ(doc->fLog, (std::vector<std::string>{"picture " + std::to_string(0x504E4720)}));
    } else {
      doc->SaveToFile(3, &file, error);
      EXPECT_EQ(doc->fLog, (std::vector<std::string>{"write 3"}));
    }
    EXPECT_EQ(error, c.fail);
    if (c.want.empty()) {
      EXPECT_FALSE(fs::exists(target));
    } else {
      EXPECT_EQ(Read(target), c.want);
    }
  }
  // Only the targets remain: no temporary files left behind.
  EXPECT_EQ(Listing().size(), 5u);

  // An error already set writes nothing.
  const fs::path target = fDir / "replace.txt";
  TFile file;
  InitTFile(&file, UStrFromNativePath(target.string()));
  bool error = true;
  doc->fLog.clear();
  doc->SaveToFile(3, &file, error);
  EXPECT_TRUE(doc->fLog.empty());
}

TEST_F(DocumentIOTest, PictureAreaStartsAtTheOrigin) {
  TOutputDoc* doc = NewOutputDoc();
  SetModelBounds(doc, Rect{30, 40, 130, 240});
  BWRect r;
  doc->GetPictureRect(false, false, r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 200);
  EXPECT_EQ(r.bottom, 100);
  Rect bounds;
  doc->GetContentBounds(bounds);
  EXPECT_EQ(bounds.top, 30);
  EXPECT_EQ(bounds.right, 240);
}

TEST_F(DocumentIOTest, BaseMenuCommands) {
  auto* window = new TClosingWindow();
  window->ShowWindow(true);
  TOutputDoc* doc = NewOutputDoc(window);
  struct Case {
    int16_t command;
    bool handled;
    const char* log;  // "" = nothing called
  };
  const Case cases[] = {
      {50, true, "cancel"},     {55, true, "zoom 10"},  {354, true, "zoom 11"},
      {56, true, "zoom 00"},    {355, true, "zoom 01"}, {126, true, "redo"},
      {127, false, ""},         {0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    doc->fLog.clear();
    EXPECT_EQ(doc->DoMenuCommand(c.command), c.handled);
    EXPECT_EQ(doc->fLog.empty() ? std::string() : doc->fLog.front(), c.log);
    EXPECT_LE(doc->fLog.size(), 1u);
  }
  EXPECT_TRUE(doc->DoMenuCommand(323));
  EXPECT_EQ(window->fClosed, doc);
  EXPECT_TRUE(window->fFlags);
}

TEST_F(DocumentIOTest, ItemUnderAPointIsAShownControl) {
  TOutputDoc* doc = NewOutputDoc();
  SetModelBounds(doc, Rect{0, 0, 300, 400});
  auto* shown = new TControl(doc->GetView(), 4, 4, Rect{10, 10, 30, 100});
  auto* hidden = new TControl(doc->GetView(), 5, 5, Rect{50, 10, 70, 100});
  for (TControl* c : {shown, hidden}) {
    ASSERT_TRUE(c->CreateViewWindow());
    c->Show(true);
  }
  hidden->SetHiddenByDocument(true);

  TControl* control = nullptr;
  std::unique_ptr<TControlItemInfo> info(doc->GetItemInfoAtPoint(control, Point{20, 20}));
  EXPECT_NE(info.get(), nullptr);
  EXPECT_EQ(control, shown);

  info.reset(doc->GetItemInfoAtPoint(control, Point{60, 20}));
  EXPECT_EQ(info.get(), nullptr);
  EXPECT_EQ(control, nullptr);

  info.reset(doc->GetItemInfoAtPoint(control, Point{200, 300}));
  EXPECT_EQ(info.get(), nullptr);
}

TEST_F(DocumentIOTest, NeutralInputAnswers) {
  TKindDoc* doc = AddDoc(NewWindow(u"N"), u"N");
  bool done = false;
  doc->DoOKButton(false, false, done);
  EXPECT_TRUE(done);
  int32_t count = 42;
  doc->GetElementCount(count);
  EXPECT_EQ(count, 42);
  EXPECT_FALSE(doc->DoDeleteKey());
  EXPECT_TRUE(doc->DoTabKey(true));
  int16_t language = 0;
  EXPECT_FALSE(doc->GetKeyboardLanguage(language));
  EXPECT_EQ(language, 1);
  std::u16string text = u"x";
  bool found = true;
  doc->GetFindText(text, found);
  EXPECT_TRUE(text.empty());
  EXPECT_FALSE(found);
}

}  // namespace
