// Printing a pane document to a PDF file through the document's print job:
// the pages the columns need, and a refused layout that prints nothing.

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

namespace panetest {
namespace {

class TPdfHost : public TPrintDialogHost {
 public:
  explicit TPdfHost(std::string path) : fPath(std::move(path)) { SetPrintDialogHost(this); }
  ~TPdfHost() override { SetPrintDialogHost(nullptr); }
  bool RunPrintDialog(TPrintDialogRecord&, std::unique_ptr<TPrintDevice>& device) override {
    ++fShown;
    device = NewPdfPrintDevice(fPath, 612, 792, 300);
    return true;
  }
  std::string fPath;
  int fShown = 0;
};

// The document's print command as the pane document view gives it.
class TPdfPrintDoc : public TPrintDoc {
 public:
  TQuorvaView* CreatePrintView(bool selectionOnly, bool& failed) override {
    TQuorvaView* view = TProtoPaneDoc::CreatePrintView(selectionOnly, failed);
    if (auto* printView = dynamic_cast<TPanePrintView*>(view); printView != nullptr && printView->fPrint)
      for (int32_t n = 1; n <= printView->fPrint->fColumnCount; ++n) fRects.push_back(printView->fPrint->Column(n)->fRect);
    return view;
  }
  std::vector<Rect> fRects;
};

int PdfPageCount(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  return QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]"));
}

class PanePdfPrinting : public PanePrintTest {
 protected:
  void SetUp() override {
    PanePrintTest::SetUp();
    ASSERT_TRUE(fDir.isValid());
    InstallQtPrintDialogHost();
    fPath = fDir.filePath("panes.pdf").toStdString();
  }
  QTemporaryDir fDir;
  std::string fPath;
};

TEST_F(PanePdfPrinting, TwoPanesPrintInColumnsOverThePagesTheirLinesNeed) {
  TPdfHost host(fPath);
  TPdfPrintDoc doc;
  doc.AddPrintPane("Alpha", 150, NumberedUnits("A"), 0.5);
  doc.AddPrintPane("Beta", 150, NumberedUnits("B"), 0.5);
  doc.DoPrinting(false, 0);
  ASSERT_EQ(doc.fRects.size(), 2u);
  EXPECT_EQ((std::vector<int>{doc.fRects[0].left, doc.fRects[0].right}), (std::vector<int>{72, 297}));
  EXPECT_EQ((std::vector<int>{doc.fRects[1].left, doc.fRects[1].right}), (std::vector<int>{315, 540}));
  // 64 lines of 10 points to a page of 648.
  EXPECT_EQ(PdfPageCount(fPath), 3);
}

TEST_F(PanePdfPrinting, ARefusedLayoutPrintsNothing) {
  TPdfHost host(fPath);
  TPdfPrintDoc doc;
  doc.AddPrintPane("Alpha", 10, NumberedUnits("A"), 0.1);
  doc.AddPrintPane("Beta", 10, NumberedUnits("B"), 0.9);
  doc.DoPrinting(false, 0);
  EXPECT_EQ(host.fShown, 0);
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(fPath)));
}

}  // namespace
}  // namespace panetest
