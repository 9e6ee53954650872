// A report prints through the pane print class, the way File > Print runs:
// the print dialog's printer writes its paragraphs into a PDF file, page
// after page.

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "documents/printing/document_printing.h"
#include "panes/printing/pane_print_fixture.h"
#include "panes/printing/pane_print_view.h"
#include "platform/drawing/print_render_qt.h"
#include "report_test_doc.h"
#include "search/analytics/link_doc.h"
#include "search/analytics/long_text.h"

namespace {

class TReportPdfHost : public TPrintDialogHost {
 public:
  explicit TReportPdfHost(std::string path) : fPath(std::move(path)) { SetPrintDialogHost(this); }
  ~TReportPdfHost() override { SetPrintDialogHost(nullptr); }
  bool RunPrintDialog(TPrintDialogRecord&, std::unique_ptr<TPrintDevice>& device) override {
    ++fShown;
    device = NewPdfPrintDevice(fPath, 612, 792, 300);
    return true;
  }
  std::string fPath;
  int fShown = 0;
};

// Keeps what the print view was made with.
class TPrintingReportDoc : public TTestReportDoc {
 public:
  TPrintingReportDoc() : TTestReportDoc(kStatSubKind, nullptr) {}
  TQuorvaView* CreatePrintView(bool selectionOnly, bool& failed) override {
    TQuorvaView* view = TTestReportDoc::CreatePrintView(selectionOnly, failed);
    if (auto* printView = dynamic_cast<TPanePrintView*>(view); printView != nullptr && printView->fPrint)
      fPrintClass = printView->fPrint->ClassName();
    return view;
  }
  std::string fPrintClass;
};

class ReportPrinting : public panetest::PanePrintTest {
 protected:
  void SetUp() override {
    PanePrintTest::SetUp();
    ASSERT_TRUE(fDir.isValid());
    InstallQtPrintDialogHost();
    SetAnalysisMemoryCheck([](int32_t) { return true; });
    // A slow machine must not open the build's progress dialog: its window
    // is freed by the program's event loop, which this test does not run.
    fSavedProgress = BuildProgressHooks();
    BuildProgressHooks().open = nullptr;
  }
  void TearDown() override {
    BuildProgressHooks() = fSavedProgress;
    SetAnalysisMemoryCheck(nullptr);
    PanePrintTest::TearDown();
  }
  int PagesIn(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QString pdf = QString::fromLatin1(file.readAll());
    if (!pdf.startsWith("%PDF-")) return -1;
    return static_cast<int>(pdf.count(QRegularExpression("/Type\\s*/Page[^s]")));
  }
  QTemporaryDir fDir;
  TBuildProgressHooks fSavedProgress;
};

TEST_F(ReportPrinting, TheReportPrintsIntoAPdfFilePageAfterPage) {
  struct Case {
    int lines;
    bool severalPages;
  };
  for (const Case& c : {Case{3, false}, Case{400, true}}) {
    SCOPED_TRACE(c.lines);
    const std::string path = fDir.filePath(QString("report%1.pdf").arg(c.lines)).toStdString();
    TReportPdfHost host(path);
    TPrintingReportDoc doc;
    doc.fLines.assign(static_cast<size_t>(c.lines), "logos 12 times in 5,000 words");
    doc.BuildReport(false);
    ASSERT_EQ(doc.ParagraphCount(), c.lines);
    doc.DoPrinting(false, 0);
    EXPECT_EQ(host.fShown, 1);
    EXPECT_GT(doc.GetLongTextObject()->RowCount(), 0);
    EXPECT_EQ(doc.fPrintClass, "TBrowsingDocPrint");
    const int pages = PagesIn(path);
    if (c.severalPages)
      EXPECT_GT(pages, 1);
    else
      EXPECT_EQ(pages, 1);
  }
}

}  // namespace
