// The browser window drawn and printed with Qt: its texts as row widgets of
// the clip view, rows measured by laying them out, and every text printed
// to PDF, a too-narrow page refused with its alert.

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>

#include "../../modules/text/references/reference_fixture.h"
#include "../../panes/core/pane_test_support.h"
#include "documents/printing/document_printing.h"
#include "foundation/setting_descriptors.h"
#include "platform/drawing/print_render.h"
#include "platform/drawing/print_render_qt.h"
#include "foundation/settings_cache.h"
#include "support/temp_path_override.h"
#include "windows/browser/text_browser_doc.h"
#include "windows/browser/text_browser_doc_qt.h"
#include "windows/browser/text_browser_host_qt.h"
#include "windows/browser/text_browser_widget_qt.h"

using namespace panetest;

namespace {

// Tagged Greek, pointed Hebrew, an Arabic verse and a text lacking the book.
class TPrintedBrowser : public TTextBrowserDoc {
 public:
  explicit TPrintedBrowser(TProtoVersion* text) : TTextBrowserDoc(text, "", false, true) {}
  std::vector<TBrowserCandidate> CollectCandidates() override {
    return {{"GNT", 0, 2, {1}}, {"WTT", 0, 3, {1}}, {"SVD", 0, 1, {1}}, {"NTO", 0, 1, {1}}};
  }
  bool CanShowPassage(const std::string& name) override { return name != "NTO"; }
  TBrowserExportText RowText(int32_t n) override {
    static const char* const verses[] = {"Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν",
                                         "בְּרֵאשִׁית בָּרָא אֱלֹהִים אֵת הַשָּׁמַיִם וְאֵת הָאָרֶץ",
                                         "فِي الْبَدْءِ خَلَقَ اللهُ السَّمَاوَاتِ وَالأَرْضَ", ""};
    TBrowserExportText row;
    row.name = fState.fTextNames[static_cast<size_t>(n - 1)];
    row.canShow = CanShowPassage(row.name);
    if (row.canShow)
      for (int k = 0; k < fState.fNumVerses; ++k) row.verses.push_back(verses[n - 1]);
    return row;
  }
};

int CountPdfPages(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::regex page("/Type\\s*/Page[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

class TextBrowserDocQtTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    SetText(7500, 31, "The page is too narrow for the window.");
    fText = std::make_unique<TReferenceTestText>(StandardFixtureBooks(), "MAIN");
    ASSERT_TRUE(fText->fLoadedOK);
    fDoc = std::make_unique<TPrintedBrowser>(fText.get());
  }
  void TearDown() override {
    fDoc.reset();
    SetBoolSetting(kSettingPrintWindowWidth, false, true);
    PaneTest::TearDown();
  }

  TTempPathOverride fTemp;
  std::unique_ptr<TReferenceTestText> fText;
  std::unique_ptr<TPrintedBrowser> fDoc;
};

TEST_F(TextBrowserDocQtTest, RowsAreMeasuredByLayingThemOutAndShownAsChildWidgets) {
  QFont font;
  InstallBrowserRowMeasure(*fDoc, 450, font);
  fDoc->SetVerseCount(3);
  fDoc->GoToVerse(fText->V(1, 1, 1));
  ASSERT_EQ(fDoc->TextCount(), 4);
  const auto& rows = fDoc->Rows();
  ASSERT_EQ(rows.size(), 4u);
  for (size_t k = 0; k < 3; ++k) EXPECT_GE(rows[k].height, 63) << k;
  EXPECT_EQ(rows[3].height, 18);

  TTextBrowserWidget widget;
  widget.resize(600, 1000);
  ShowBrowserRows(*fDoc, widget);
  ASSERT_EQ(widget.ClipView()->Rows().size(), 4u);
  for (TTextBrowserRowWidget* row : widget.ClipView()->Rows()) EXPECT_EQ(row->parentWidget(), widget.ClipView());
  EXPECT_TRUE(widget.ClipView()->Rows()[3]->Content().verses.isEmpty());
}

TEST_F(TextBrowserDocQtTest, PrintsEveryTextToPdfAndRefusesATooNarrowPage) {
  fDoc->SetVerseCount(9);
  fDoc->GoToVerse(fText->V(1, 1, 1));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* name;
    bool windowWidth;
    int clipWidth;
    bool fits;
  };
  const Case cases[] = {
      {"page.pdf", true, 500, true},
      {"any-width.pdf", false, 5000, true},
      {"narrow.pdf", true, 5000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetBoolSetting(kSettingPrintWindowWidth, c.windowWidth, true);
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A5));
    const size_t alerts = fAlerts.fShown.size();
    const TBrowserPrintResult result = PrintTextBrowser(*fDoc, printer, c.clipWidth);
    EXPECT_EQ(result.ok, c.fits);
    if (c.fits) {
      EXPECT_GE(result.pages, 1);
      EXPECT_EQ(CountPdfPages(path.toStdString()), result.pages);
      EXPECT_EQ(fAlerts.fShown.size(), alerts);
    } else {
      EXPECT_FALSE(QFile::exists(path));
      ASSERT_EQ(fAlerts.fShown.size(), alerts + 1);
      EXPECT_EQ(fAlerts.fShown.back().fText, u"The page is too narrow for the window.");
    }
  }
}

// The print dialog answered with a PDF printer, or cancelled.
class TPdfPrintDialogHost : public TPrintDialogHost {
 public:
  bool RunPrintDialog(TPrintDialogRecord&, std::unique_ptr<TPrintDevice>& device) override {
    ++fAsked;
    if (fPath.empty()) return false;
    device = NewPdfPrintDevice(fPath, 420, 595, 300);
    return true;
  }
  std::string fPath;
  int fAsked = 0;
};

// File > Print reaches the browser's printout through the print dialog.
TEST_F(TextBrowserDocQtTest, FilePrintPrintsEveryTextOnThePrinterChosen) {
  fDoc->SetVerseCount(9);
  fDoc->GoToVerse(fText->V(1, 1, 1));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TPrintDialogHost* previous = GetPrintDialogHost();
  TPdfPrintDialogHost host;
  SetPrintDialogHost(&host);
  InstallTextBrowserViewQt();
  fDoc->DoPrinting(false, 0);  // cancelled: nothing is printed
  EXPECT_EQ(host.fAsked, 1);
  host.fPath = dir.filePath(QStringLiteral("browser.pdf")).toStdString();
  fDoc->DoPrinting(false, 0);
  RemoveTextBrowserViewQt();
  SetPrintDialogHost(previous);
  EXPECT_EQ(host.fAsked, 2);
  // Four texts of nine verses each fill more than one small page.
  EXPECT_GE(CountPdfPages(host.fPath), 2);
}

}  // namespace
