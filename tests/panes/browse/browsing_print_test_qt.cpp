// Printing a browsing document: its text display goes through the print
// dialog's printer into a PDF file, without pane titles.

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "documents/printing/document_printing.h"
#include "panes/browse/browse_test_support.h"
#include "panes/printing/pane_print_fixture.h"
#include "panes/printing/pane_print_view.h"
#include "platform/drawing/print_render_qt.h"

namespace browsetest {
namespace {

class TBrowsingPdfHost : public TPrintDialogHost {
 public:
  explicit TBrowsingPdfHost(std::string path) : fPath(std::move(path)) { SetPrintDialogHost(this); }
  ~TBrowsingPdfHost() override { SetPrintDialogHost(nullptr); }
  bool RunPrintDialog(TPrintDialogRecord&, std::unique_ptr<TPrintDevice>& device) override {
    ++fShown;
    device = NewPdfPrintDevice(fPath, 612, 792, 300);
    return true;
  }
  std::string fPath;
  int fShown = 0;
};

// Keeps the print object the document made, to look at after the job.
class TPrintingBrowsingDoc : public TTestBrowsingDoc {
 public:
  TPrintingBrowsingDoc() : TTestBrowsingDoc(kEntryNotes, true) {}
  TQuorvaView* CreatePrintView(bool selectionOnly, bool& failed) override {
    TQuorvaView* view = TBrowsingDoc::CreatePrintView(selectionOnly, failed);
    if (auto* printView = dynamic_cast<TPanePrintView*>(view); printView != nullptr && printView->fPrint) {
      fPrintClass = printView->fPrint->ClassName();
      fPaneTitles = printView->fPrint->PrintsPaneTitles();
      fColumns = printView->fPrint->fColumnCount;
    }
    return view;
  }
  std::string fPrintClass;
  bool fPaneTitles = true;
  int fColumns = 0;
};

class BrowsingPrinting : public panetest::PanePrintTest {
 protected:
  void SetUp() override {
    PanePrintTest::SetUp();
    gApplication = &fBrowseApp;
    ASSERT_TRUE(fDir.isValid());
    InstallQtPrintDialogHost();
    fPath = fDir.filePath("notes.pdf").toStdString();
  }
  TBrowseApp fBrowseApp;
  QTemporaryDir fDir;
  std::string fPath;
};

TEST_F(BrowsingPrinting, TheTextDisplayPrintsToAPdfFile) {
  TBrowsingPdfHost host(fPath);
  TPrintingBrowsingDoc doc;
  doc.SetViewSize(600, 816);
  panetest::TPrintPaneText display(150, panetest::NumberedUnits("Note"), 300);
  doc.fTextDisplay = &display;
  doc.DoPrinting(false, 0);
  EXPECT_EQ(host.fShown, 1);
  EXPECT_EQ(doc.fPrintClass, "TBrowsingDocPrint");
  EXPECT_FALSE(doc.fPaneTitles);
  EXPECT_EQ(doc.fColumns, 1);

  QFile file(QString::fromStdString(fPath));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  // 150 lines of 10 points on pages of 648.
  EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page[^s]")), 3);
}

}  // namespace
}  // namespace browsetest
