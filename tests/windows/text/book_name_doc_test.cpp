// The book-name window on a 66-book text: one link a book, the return inside
// its link, and which presses open a book.

#include "windows/text/book_name_doc.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/services/help_records.h"
#include "modules/text/version.h"
#include "platform/data/style_records.h"
#include "support/recording_alert_sink.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "windows/text/text_editing.h"

namespace {

struct TOpened {
  std::string module, book;
  int count = 0;
};
TOpened* gOpenedBooks = nullptr;

class BookNameDocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gOpenedBooks = &fOpened;
    gOpenBookHook = [](TBookNameDoc*, const std::string& module, const std::string& book) {
      gOpenedBooks->module = module;
      gOpenedBooks->book = book;
      ++gOpenedBooks->count;
    };
  }
  void TearDown() override {
    gOpenBookHook = nullptr;
    gOpenedBooks = nullptr;
  }

  // A text of 66 one-verse books stored as "BOOK1" … "BOOK66", abbreviated "B1" ….
  std::unique_ptr<TVersion> OpenSixtySixBooks() {
    TTextModuleSpec spec = MakeOneWordTextSpec("w");
    spec.chapterVerses.clear();
    spec.bookNames.clear();
    spec.bookAbbrevs.clear();
    spec.verseStarts.clear();
    spec.codes.clear();
    spec.entries.clear();
    for (int32_t b = 1; b <= 66; ++b) {
      spec.chapterVerses.push_back({1});
      spec.bookNames.push_back("BOOK" + std::to_string(b));  // stored in capitals
      spec.bookAbbrevs.push_back("B" + std::to_string(b));
      spec.verseStarts.push_back(b - 1);
      spec.codes.push_back(1);
      spec.entries.push_back({"w", {1}, {}});
    }
    const std::string path = fTemp.Path() + "books.qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    EXPECT_FALSE(err);
    return text;
  }

  TTempPathOverride fTemp;
  TRecordingAlertSink fAlerts;
  TOpened fOpened;
};

TEST_F(BookNameDocTest, SixtySixBooksGiveSixtySixLinksInBookOrder) {
  std::unique_ptr<TVersion> module = OpenSixtySixBooks();
  ASSERT_NE(module, nullptr);
  ASSERT_EQ(module->fNumBooks, 66);
  TBookNameDoc doc(nullptr, nullptr, module.get());
  const THyperArray& links = doc.Links();
  ASSERT_EQ(links.GetCount(), 66);
  const std::string chars = doc.GetMainUserText()->fText->GetText();
  for (int32_t n = 1; n <= 66; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(links.GetTypeIndex(n), n);
    const int32_t start = links.GetStartChar(n);
    const int32_t stop = links.GetStopChar(n);
    // The title-cased name, then its return inside the link.
    EXPECT_EQ(chars.substr(static_cast<size_t>(start), static_cast<size_t>(stop - start)), "Book" + std::to_string(n));
    EXPECT_EQ(chars[static_cast<size_t>(stop)], '\r');
    EXPECT_EQ(chars[static_cast<size_t>(start - 1)], '\t');
  }
  // Names are drawn as links, abbreviations are not.
  TText& text = *doc.GetMainUserText()->fText;
  auto styleAt = [&](int32_t offset) { return text.Style(text.fRuns[static_cast<size_t>(text.RunOfChar(offset + 1) - 1)].fStyle); };
  EXPECT_TRUE(IsLinkStyle(*styleAt(links.GetStartChar(1)), kLinkColour));
  EXPECT_TRUE(IsLinkStyle(*styleAt(links.GetStopChar(66)), kLinkColour));
  EXPECT_FALSE(IsLinkStyle(*styleAt(0), kLinkColour));
}

TEST_F(BookNameDocTest, ANameOrItsReturnOpensTheBookButAltAndTheTabDoNot) {
  std::unique_ptr<TVersion> module = OpenSixtySixBooks();
  ASSERT_NE(module, nullptr);
  TBookNameDoc doc(nullptr, nullptr, module.get());
  const THyperArray& links = doc.Links();
  struct Case {
    const char* name;
    int32_t offset;
    bool alt;
    bool opens;
    const char* book;
  };
  const Case cases[] = {
      {"name", links.GetStartChar(40) + 1, false, true, "Book40"},
      {"return", links.GetStopChar(66), false, true, "Book66"},
      {"alt-click on a name", links.GetStartChar(3), true, false, ""},
      {"tab before the name", links.GetStartChar(5) - 1, false, false, ""},
      {"abbreviation", 0, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fOpened = TOpened{};
    doc.PressAtChar(c.offset, c.alt);
    EXPECT_EQ(doc.ClickPressedLink(), c.opens);
    EXPECT_EQ(fOpened.count, c.opens ? 1 : 0);
    EXPECT_EQ(fOpened.book, c.book);
    if (c.opens) EXPECT_EQ(fOpened.module, module->fModuleName);
  }
}

TEST_F(BookNameDocTest, SizeButtonsStayOnTheLadder) {
  TBookNameDoc doc(nullptr, nullptr, nullptr);
  doc.FillFromLines({{"Gen", "Genesis"}, {"Exod", "Exodus"}}, false, "KJV");
  EXPECT_EQ(doc.fFontSize, 12);
  EXPECT_FLOAT_EQ(doc.TabWidth(), 132);
  for (int i = 0; i < 25; ++i) doc.StepTextSize(-1);
  EXPECT_EQ(doc.fFontSize, 9);
  for (int i = 0; i < 25; ++i) doc.StepTextSize(1);
  EXPECT_EQ(doc.fFontSize, 96);
  EXPECT_FLOAT_EQ(doc.TabWidth(), 11.0f * 96);
  TText& text = *doc.GetMainUserText()->fText;
  EXPECT_EQ(text.Style(text.fRuns[0].fStyle)->stSize, 96);
}

TEST(BookNameRects, TextAndScrollBarLeaveTheButtonBand) {
  const Rect bounds{0, 0, 400, 300};
  const Rect text = BookNameTextRect(bounds);
  EXPECT_EQ((std::vector<int16_t>{text.top, text.left, text.bottom, text.right}),
            (std::vector<int16_t>{24, 16, 400, 279}));
  const Rect bar = BookNameScrollBarRect(bounds);
  EXPECT_EQ((std::vector<int16_t>{bar.top, bar.left, bar.bottom, bar.right}),
            (std::vector<int16_t>{23, 285, 400, 300}));
}

}  // namespace

#include "../../platform/files/file_test_temp.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/files/file.h"

namespace {

// The list written out: RTF, UTF-16 with a byte-order mark, or 8-bit.
TEST_F(BookNameDocTest, WritesItsTextInEachFormat) {
  TBookNameDoc doc(nullptr, nullptr, nullptr);
  doc.FillFromLines({{"Gen", "Genesis"}}, false, "KJV");
  // An 8-bit text: it goes out as Unicode only when the export asks for it.
  doc.GetMainUserText()->fText->fUTF8 = false;
  TTempDir dir;
  auto write = [&](const char* name, int16_t format) {
    dir.Write(name, "");
    TFile* file = MakeTestFile(dir, name);
    bool error = false;
    OpenTFile(file, error);
    EXPECT_FALSE(error);
    doc.WriteToFile(file, format, error);
    EXPECT_FALSE(error);
    CloseTFile(file, true);
    DisposeTFile(file);
    return dir.Read(name);
  };
  const bool savedUnicode = GetBoolSetting(kSettingExportUnicode);
  SetBoolSetting(kSettingExportUnicode, false);
  EXPECT_EQ(write("plain.txt", 1), "Gen\tGenesis\r");
  EXPECT_EQ(write("nothing.txt", 5), "");
  EXPECT_EQ(write("rich.rtf", 2).substr(0, 5), "{\\rtf");
  SetBoolSetting(kSettingExportUnicode, true);
  const std::string wide = write("wide.txt", 1);
  ASSERT_GE(wide.size(), 4u);
  EXPECT_EQ(wide.substr(0, 4), std::string("\xFF\xFEG\0", 4));
  SetBoolSetting(kSettingExportUnicode, savedUnicode);
}

}  // namespace

namespace {

TEST_F(BookNameDocTest, ACopyKeepsTheChangedSizeAndTabWidth) {
  TBookNameDoc doc(nullptr, nullptr, nullptr);
  doc.FillFromLines({{"Gen", "Genesis"}, {"Exod", "Exodus"}}, false, "KJV");
  doc.StepTextSize(1);
  doc.StepTextSize(1);
  TBookNameDoc copy(nullptr, nullptr, nullptr);
  copy.CopyListFrom(doc);
  EXPECT_EQ(copy.fFontSize, doc.fFontSize);
  EXPECT_FLOAT_EQ(copy.TabWidth(), doc.TabWidth());
  EXPECT_EQ(copy.GetMainUserText()->fText->GetText(), doc.GetMainUserText()->fText->GetText());
  ASSERT_EQ(copy.Links().GetCount(), 2);
  EXPECT_EQ(copy.Links().GetTypeIndex(2), 2);
  TText& text = *copy.GetMainUserText()->fText;
  EXPECT_EQ(text.Style(text.fRuns[0].fStyle)->stSize, doc.fFontSize);
  copy.PressAtChar(copy.Links().GetStartChar(2), false);
  EXPECT_TRUE(copy.ClickPressedLink());
  EXPECT_EQ(fOpened.book, "Exodus");
}

}  // namespace
