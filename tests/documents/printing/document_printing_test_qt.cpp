// Printing documents to PDF files: the page range, the layout of skipped
// pages, the end of a print when the view is done, the printable rectangle
// within the margins, and cancelled or failed prints.

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/core/target_document.h"
#include "documents/printing/document_printing.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/drawing/print_render.h"
#include "platform/drawing/print_render_qt.h"
#include "platform/windows/view.h"

namespace {

struct PrintCall {
  int page;
  bool skip;
  bool first;
  bool operator==(const PrintCall&) const = default;
};

// What a print left behind: the calls of the print view and its end.
struct PrintLog {
  std::vector<PrintCall> calls;
  int finished = 0;
  int freed = 0;
};

// A print view whose content takes a given number of pages; each printed
// page gets a frame around the printable rectangle.
class TPagedPrintView : public TQuorvaView {
 public:
  TPagedPrintView(TQuorvaView* parent, TQuorvaModel* model, PrintLog* log, int pages, bool& success)
      : TQuorvaView(parent, model, false, 0, success), fLog(log), fPages(pages) {}
  ~TPagedPrintView() override { ++fLog->freed; }
  void PrintPage(int16_t page, bool skipOnly, bool firstPage, bool& done) override {
    fLog->calls.push_back({page, skipOnly, firstPage});
    if (!skipOnly) GetRender()->DoFrameRect(Rect{static_cast<int16_t>(gPrintPageRect.top),
                                                 static_cast<int16_t>(gPrintPageRect.left),
                                                 static_cast<int16_t>(gPrintPageRect.bottom),
                                                 static_cast<int16_t>(gPrintPageRect.right)});
    done = page >= fPages;
  }
  void FinishPrinting() override { ++fLog->finished; }
  PrintLog* fLog;
  int fPages;
};

class TPrintedDoc : public TTargetDocument {
 public:
  TPrintedDoc() : TTargetDocument(nullptr, 2) { SetModelName(u"Sermon notes"); }
  TQuorvaView* CreatePrintView(bool, bool& failed) override {
    bool success = false;
    auto* view = new TPagedPrintView(GetView(), this, &fLog, fPages, success);
    failed = !success || fFailView;
    return view;
  }
  PrintLog fLog;
  int fPages = 3;
  bool fFailView = false;
};

// The print dialog answered as the test says, printing into a PDF file.
class TPdfPrintHost : public TPrintDialogHost {
 public:
  explicit TPdfPrintHost(std::string path) : fPath(std::move(path)) { SetPrintDialogHost(this); }
  ~TPdfPrintHost() override { SetPrintDialogHost(nullptr); }
  bool RunPrintDialog(TPrintDialogRecord& record, std::unique_ptr<TPrintDevice>& device) override {
    ++fShown;
    fOffered = record;
    if (!fConfirm) return false;
    record.pageRangeChosen = fFrom > 0;
    if (fFrom > 0) {
      record.fromPage = fFrom;
      record.toPage = fTo;
    }
    device = NewPdfPrintDevice(fPath, 612, 792, 72);
    return true;
  }
  bool StartDocument(TPrintDevice*, const std::u16string& jobName) override {
    fJobName = jobName;
    return true;
  }
  std::string fPath;
  TPrintDialogRecord fOffered;
  std::u16string fJobName;
  int fShown = 0;
  bool fConfirm = true;
  int fFrom = 0;
  int fTo = 0;
};

int PdfPageCount(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  return QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]"));
}

class DocumentPrinting : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fDir.isValid());
    InstallQtPrintDialogHost();  // print views get print renders
    fPath = fDir.filePath("printed.pdf").toStdString();
    SetDoubleSetting(kSettingLeftMargin, 0.5, true);
    SetDoubleSetting(kSettingTopMargin, 1, true);
    SetDoubleSetting(kSettingRightMargin, 1.25, true);
    SetDoubleSetting(kSettingBottomMargin, 2, true);
  }
  void TearDown() override {
    for (const SettingRec* margin : {&kSettingLeftMargin, &kSettingTopMargin, &kSettingRightMargin,
                                     &kSettingBottomMargin})
      SetDoubleSetting(*margin, 1, true);
  }
  QTemporaryDir fDir;
  std::string fPath;
};

}  // namespace

TEST_F(DocumentPrinting, APageRangeLaysOutTheEarlierPagesThenPrintsTheRange) {
  TPdfPrintHost host(fPath);
  host.fFrom = 3;
  host.fTo = 4;
  TPrintedDoc doc;
  doc.fPages = 10;
  doc.DoPrinting(false, 0);
  EXPECT_EQ(doc.fLog.calls, (std::vector<PrintCall>{
                                {1, true, true}, {2, true, false}, {3, false, false}, {4, false, false}}));
  EXPECT_EQ(PdfPageCount(fPath), 2);
  EXPECT_EQ(doc.fLog.finished, 1);
  EXPECT_EQ(doc.fLog.freed, 1);
  EXPECT_FALSE(doc.fPrintSelectionOnly);
  EXPECT_EQ(host.fJobName, u"Sermon notes");
}

TEST_F(DocumentPrinting, AllPagesEndWhenTheViewIsDone) {
  TPdfPrintHost host(fPath);
  TPrintedDoc doc;
  doc.DoPrinting(true, 0);
  EXPECT_EQ(doc.fLog.calls, (std::vector<PrintCall>{{1, false, true}, {2, false, false}, {3, false, false}}));
  EXPECT_EQ(PdfPageCount(fPath), 3);
  // The dialog offered pages 1 to 100 and the selection option.
  EXPECT_EQ(host.fOffered.maxPage, kPrintDialogMaxPage);
  EXPECT_EQ(host.fOffered.fromPage, 1);
  EXPECT_NE(host.fOffered.flags & kPrintSelection, 0u);
  EXPECT_NE(host.fOffered.flags & kPrintReturnDC, 0u);
}

TEST_F(DocumentPrinting, PagesArePrintedInsideTheMarginsOfLetterPaper) {
  TPdfPrintHost host(fPath);
  TPrintedDoc doc;
  doc.fPages = 1;
  doc.DoPrinting(false, 0);
  Rect page;
  doc.GetPageRect(page);
  EXPECT_EQ((std::vector<int>{page.top, page.left, page.bottom, page.right}),
            (std::vector<int>{0, 0, 792, 612}));
  EXPECT_EQ((std::vector<int>{page.top, page.left, page.bottom, page.right}),
            (std::vector<int>{doc.fPageRect.top, doc.fPageRect.left, doc.fPageRect.bottom,
                              doc.fPageRect.right}));
  // 0.5, 1, 1.25 and 2 inches.
  EXPECT_FLOAT_EQ(gPrintPageRect.left, 36);
  EXPECT_FLOAT_EQ(gPrintPageRect.top, 72);
  EXPECT_FLOAT_EQ(gPrintPageRect.right, 522);
  EXPECT_FLOAT_EQ(gPrintPageRect.bottom, 648);
  QFile file(QString::fromStdString(fPath));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString pdf = QString::fromLatin1(file.readAll());
  EXPECT_TRUE(pdf.contains(QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+612(\\.0*)?\\s+792(\\.0*)?\\s*\\]")));
}

TEST_F(DocumentPrinting, ARangeEndingBeforeItStartsPrintsNothing) {
  TPdfPrintHost host(fPath);
  host.fFrom = 4;
  host.fTo = 2;
  TPrintedDoc doc;
  doc.DoPrinting(false, 0);
  EXPECT_TRUE(doc.fLog.calls.empty());
  EXPECT_EQ(doc.fLog.freed, 1);
}

TEST_F(DocumentPrinting, CancelledOrFailedPrintsStillFinishTheView) {
  TPdfPrintHost host(fPath);
  host.fConfirm = false;
  TPrintedDoc cancelled;
  cancelled.DoPrinting(false, 0);
  EXPECT_TRUE(cancelled.fLog.calls.empty());
  EXPECT_EQ(cancelled.fLog.finished, 1);
  EXPECT_EQ(cancelled.fLog.freed, 1);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(fPath)));

  TPrintedDoc failed;
  failed.fFailView = true;
  host.fShown = 0;
  failed.DoPrinting(false, 0);
  EXPECT_EQ(host.fShown, 0) << "a view that failed skips the dialog";
  EXPECT_EQ(failed.fLog.finished, 1);
  EXPECT_EQ(failed.fLog.freed, 1);
}
