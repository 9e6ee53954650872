#include "platform/services/clipboard_qt.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

#include "foundation/char_array.h"
#include "platform/data/byte_buffer.h"
#include "platform/services/clipboard.h"
#include "platform/text/rtf_reader.h"
#include "platform/data/style_records.h"

namespace {

class ClipboardQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallQtClipboard();
    RegisterClipboardFormats();
    ForgetClipboardWindow();
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    QGuiApplication::clipboard()->clear();
    SetClipboardAccess(nullptr);
  }
};

std::u16string UnitsOf(const TCharArray& data) {
  std::u16string units;
  data.GetUStr(0, data.GetSize(), units);
  return units;
}

TEST_F(ClipboardQtTest, ProgramFormatsReachTheDesktopClipboard) {
  TNativeWindow* window = nullptr;
  ASSERT_TRUE(CanUseClipboardOK(window));
  ASSERT_TRUE(ClearAndGetCurrentClipboardOK());

  std::u16string text = u"Verse 1\rVerse 2 \u00E9\u05D0";
  ASSERT_TRUE(PutUTF16OnClipboardOK(window, text.data(), kClipFormatUnicodeText,
                                    static_cast<int32_t>(text.size() * 2)));
  std::string mac = "Verse 1\rVerse 2 \x8E";
  ASSERT_TRUE(PutDataOnClipboardOK(window, mac.data(), kClipFormatText, static_cast<int32_t>(mac.size())));
  std::string rtf = "{\\rtf1 {\\b Verse}}";
  ASSERT_TRUE(PutDataOnClipboardOK(window, rtf.data(), kClipFormatRTF, static_cast<int32_t>(rtf.size())));
  ASSERT_TRUE(PutDataOnClipboardOK(window, rtf.data(), kClipFormatRTFNoObjects, static_cast<int32_t>(rtf.size())));
  std::string html = "<b>Verse</b>";
  ASSERT_TRUE(PutDataOnClipboardOK(window, html.data(), kClipFormatHTML, static_cast<int32_t>(html.size())));
  TCharArray styledText(std::string("Verse\r"));
  TStyleInfoArray runs;
  auto* run = new TStyleInfoRec();
  run->stFace = kFaceItalic;
  runs.Add(run);
  std::unique_ptr<TByteBuffer> styled(FlattenStyledText(&styledText, &runs, false, 1, styledText.GetSize()));
  ASSERT_TRUE(PutBufferOnClipboardOK(window, styled.get(), kClipFormatStyledMacRoman));
  TByteBuffer own(3);
  own.PutByte(1, 7);
  for (int16_t index : {kClipFormatPaper, kClipFormatPaperBiblio, kClipFormatDiagram}) {
    ASSERT_TRUE(PutBufferOnClipboardOK(window, &own, index));
  }

  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  for (const char* type : {"text/plain", "text/rtf", "application/x-quorva-rtf-without-objects", "text/html",
                           "application/x-quorva-styled-macroman", "application/x-quorva-paper",
                           "application/x-quorva-paper-biblio", "application/x-quorva-diagram"}) {
    EXPECT_TRUE(data->hasFormat(type)) << type;
  }
  // Other programs see plain text with LF line ends, RTF and HTML as written.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf16(u"Verse 1\nVerse 2 \u00E9\u05D0"));
  EXPECT_EQ(data->data("text/rtf").toStdString(), rtf);
  EXPECT_EQ(data->html().toStdString(), html);
  EXPECT_EQ(data->data("application/x-quorva-diagram").size(), 3);

  // And the program reads its own set back.
  TCharArray back;
  ASSERT_TRUE(GetDataFromClipboardOK(window, &back, kClipFormatUnicodeText));
  EXPECT_EQ(UnitsOf(back), text);
  ASSERT_TRUE(GetDataFromClipboardOK(window, &back, kClipFormatText));
  EXPECT_EQ(back.GetStr(0, back.GetSize()), std::string("Verse 1\rVerse 2 \x8E\0", 18));
  TByteBuffer styledBack;
  ASSERT_TRUE(GetBytesFromClipboardOK(window, &styledBack, kClipFormatStyledMacRoman));
  TCharArray textBack;
  TStyleInfoArray runsBack;
  ASSERT_TRUE(UnflattenStyledText(&styledBack, false, &textBack, &runsBack));
  EXPECT_EQ(textBack.GetStr(0, textBack.GetSize()), "Verse\r");
  ASSERT_EQ(runsBack.Count(), 1);
  EXPECT_EQ(runsBack.GetRec(1)->stFace, kFaceItalic);
  int32_t rank = 0;
  EXPECT_TRUE(GetClipboardFormatRankOK(window, kClipFormatDiagram, rank));
  EXPECT_EQ(rank, 9);
  runs.FreeAll();
  runsBack.FreeAll();
}

TEST_F(ClipboardQtTest, TextRtfAndHtmlFromOtherProgramsReadBack) {
  auto* foreign = new QMimeData();
  foreign->setText(QString::fromUtf16(u"first\nsecond \u00E9"));
  foreign->setHtml("<i>x</i>");
  foreign->setData("text/rtf",
                   "{\\rtf1\\ansi {\\b Bold} {\\field{\\*\\fldinst HYPERLINK \"https://x.org\"}{\\fldrslt link}}\\par}");
  QGuiApplication::clipboard()->setMimeData(foreign);

  TNativeWindow* window = nullptr;
  for (int16_t index : {kClipFormatText, kClipFormatUnicodeText, kClipFormatRTF, kClipFormatRTFNoObjects,
                        kClipFormatHTML}) {
    EXPECT_TRUE(IsClipboardFormatReady(window, index)) << index;
  }
  EXPECT_FALSE(IsClipboardFormatReady(window, kClipFormatStyledMacRoman));
  TCharArray data;
  ASSERT_TRUE(GetDataFromClipboardOK(window, &data, kClipFormatUnicodeText));
  EXPECT_EQ(UnitsOf(data), u"first\rsecond \u00E9");
  ASSERT_TRUE(GetDataFromClipboardOK(window, &data, kClipFormatText));
  EXPECT_EQ(data.GetStr(0, data.GetSize()), std::string("first\rsecond \x8E\0", 15));
  TByteBuffer html;
  ASSERT_TRUE(GetBytesFromClipboardOK(window, &html, kClipFormatHTML));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(html.GetData()), 8), "<i>x</i>");

  for (int16_t index : {kClipFormatRTF, kClipFormatRTFNoObjects}) {
    SCOPED_TRACE(index);
    TCharArray chars;
    TStyleInfoArray runs;
    ASSERT_TRUE(GetStyledTextFromClipboardOK(window, &chars, &runs, index));
    EXPECT_EQ(UnitsOf(chars), u"Bold link\r");
    ASSERT_GE(runs.Count(), 2);
    EXPECT_EQ(runs.GetRec(1)->stFace, kFaceBold);
    EXPECT_EQ(runs.GetRec(2)->stStartChar, 8);
    runs.FreeAll();
  }

  // The program's next put starts a set of its own.
  ASSERT_TRUE(PutDataOnClipboardOK(window, "d", kClipFormatDiagram, 1));
  EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"application/x-quorva-diagram"});
}

TEST_F(ClipboardQtTest, PictureFormatsTravelUnderImageTypes) {
  TNativeWindow* window = nullptr;
  ASSERT_TRUE(ClearClipboardOK());
  TByteBuffer block(6);
  block.PutByte(0, 'B');
  struct Case {
    int16_t index;
    const char* type;
  };
  const Case cases[] = {{kClipFormatBitmap, "image/bmp"}, {kClipFormatTIFF, "image/tiff"},
                        {kClipFormatDIBV5, "application/x-qvn-dibv5"}};
  for (const Case& c : cases) ASSERT_TRUE(PutBufferOnClipboardOK(window, &block, c.index));
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(data->data(c.type).size(), 6);
  }
  // A bitmap block of another program alone still answers for a bitmap.
  auto* foreign = new QMimeData();
  foreign->setData("application/x-qvn-dibv5", QByteArray(8, 'x'));
  QGuiApplication::clipboard()->setMimeData(foreign);
  EXPECT_TRUE(IsClipboardFormatReady(window, kClipFormatBitmap));
  EXPECT_FALSE(IsClipboardFormatReady(window, kClipFormatText));
  TByteBuffer back;
  ASSERT_TRUE(GetBytesFromClipboardOK(window, &back, kClipFormatDIBV5));
  EXPECT_EQ(back.GetSize(), 8);
}

}  // namespace
