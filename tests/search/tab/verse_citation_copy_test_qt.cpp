// Verses copied with their citation reach the desktop clipboard as RTF and
// plain text, the citation linked to its verse; a verse that cannot be read
// leaves the clipboard as it was.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

#include <memory>

#include "../../panes/core/pane_test_support.h"
#include "app/commands/menu_command.h"
#include "app/commands/menu_handlers.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "modules/text/ref_list.h"
#include "modules/text/references/name_rules.h"
#include "modules/text/version.h"
#include "platform/services/clipboard.h"
#include "platform/services/clipboard_qt.h"
#include "panes/panetext/pane_text.h"
#include "search/tab/search_doc.h"
#include "search/tab/verse_citation_copy.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "text/layout/text_object.h"
#include "text/user/text_rows.h"

namespace {

void NoPause(int32_t) {}

int Count(const QString& text, const QString& part) { return static_cast<int>(text.count(part)); }

// Text as the RTF writer puts it: every character as its Unicode value.
QString RtfUnits(const std::string& text) {
  QString out;
  for (char c : text) out += QString("\\u%1 ").arg(static_cast<int>(static_cast<unsigned char>(c)));
  return out;
}

class VerseCitationCopyQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSavedSleep = gClipboardSleep;
    gClipboardSleep = &NoPause;
    InstallQtClipboard();
    RegisterClipboardFormats();
    ForgetClipboardWindow();
    QGuiApplication::clipboard()->clear();
    const std::string path = fFolder.Path() + "text.qvt";
    ASSERT_TRUE(WriteTextModule(MakeLongTextSpec(12, 10, "love one another")).WriteFile(path));
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    ASSERT_FALSE(err);
    ASSERT_NE(fText, nullptr);
  }
  void TearDown() override {
    QGuiApplication::clipboard()->clear();
    SetClipboardAccess(nullptr);
    gClipboardSleep = fSavedSleep;
    SetBoolSetting(kSettingCitSplitDiscontiguous, false, true);
  }
  std::unique_ptr<TRefList> List(std::initializer_list<int32_t> verses) {
    auto list = std::make_unique<TRefList>(fText.get());
    list->Clear(false);
    for (int32_t v : verses) list->AddRef(v - 32767);
    return list;
  }
  std::string Link(int32_t verse) {
    std::string link;
    MakeVerseLink(fText.get(), static_cast<int16_t>(verse - 32767), link);
    return link;
  }
  static const QMimeData* Clipboard() { return QGuiApplication::clipboard()->mimeData(); }

  TTempPathOverride fSettings;
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  TClipboardSleepHook fSavedSleep = nullptr;
};

TEST_F(VerseCitationCopyQtTest, ASingleVerseGoesOutAsRtfAndPlainTextWithItsCitationLinked) {
  auto list = List({1});
  ASSERT_TRUE(CopyVersesWithCitation(*fText, *list, 1, 1, false, nullptr));
  const QMimeData* data = Clipboard();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasFormat(kMimeRTF));
  EXPECT_TRUE(data->hasText());
  const QString plain = data->text();
  EXPECT_TRUE(plain.startsWith("love one another\n(")) << plain.toStdString();
  EXPECT_TRUE(plain.contains(QString::fromStdString(fText->GetModuleName()))) << plain.toStdString();
  // Line ends mean nothing in RTF.
  const QString rtf = QString::fromLatin1(data->data(kMimeRTF)).remove('\r').remove('\n');
  EXPECT_TRUE(rtf.startsWith("{\\rtf")) << rtf.left(40).toStdString();
  const QString verse = RtfUnits("love one another") + "\\par" + RtfUnits("(");
  EXPECT_TRUE(rtf.contains(verse)) << rtf.toStdString();
  EXPECT_EQ(Count(rtf, "HYPERLINK"), 1);
  // The abbreviation is the link's text, the reference and marks outside it.
  const QString field = "HYPERLINK \"" + QString::fromStdString(Link(1)) + "\"";
  const qsizetype at = rtf.indexOf(field);
  ASSERT_GE(at, 0) << "the citation leads to its verse";
  EXPECT_LT(rtf.indexOf(RtfUnits("Gen 1:1 ")), at) << "the reference comes before the linked abbreviation";
  const QString result = rtf.mid(at, rtf.indexOf(RtfUnits(")"), at) - at);
  EXPECT_TRUE(result.contains(RtfUnits(fText->GetModuleName()))) << result.toStdString();
}

TEST_F(VerseCitationCopyQtTest, SplitRunsGiveACitationAndALinkEach) {
  SetBoolSetting(kSettingCitSplitDiscontiguous, true, true);
  auto list = List({1, 2, 5});
  ASSERT_TRUE(CopyVersesWithCitation(*fText, *list, 1, 3, false, nullptr));
  const QString rtf = QString::fromLatin1(Clipboard()->data(kMimeRTF));
  EXPECT_EQ(Count(rtf, "HYPERLINK"), 2);
  EXPECT_TRUE(rtf.contains(QString::fromStdString(Link(1))));
  EXPECT_TRUE(rtf.contains(QString::fromStdString(Link(5))));
}

TEST_F(VerseCitationCopyQtTest, AnUnreadableVerseLeavesTheClipboardAsItWas) {
  QGuiApplication::clipboard()->setText("kept");
  auto list = List({1, 2, 40});
  EXPECT_FALSE(CopyVersesWithCitation(*fText, *list, 1, 3, false, nullptr));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
  EXPECT_FALSE(Clipboard()->hasFormat(kMimeRTF));
}

// The copy menu's "with citation" item on a search tab whose text pane holds
// a selection, as the search unit installs the copy.
class CopyMenuCitationQtTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fSavedSleep = gClipboardSleep;
    gClipboardSleep = &NoPause;
    InstallQtClipboard();
    RegisterClipboardFormats();
    ForgetClipboardWindow();
    QGuiApplication::clipboard()->setText("kept");
    const std::string path = fFolder.Path() + "text.qvt";
    ASSERT_TRUE(WriteTextModule(MakeLongTextSpec(12, 10, fVerseText)).WriteFile(path));
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    ASSERT_FALSE(err);
    InstallVerseCitationCopy();
    fTab = std::make_unique<TSearchDoc>(fText.get(), false, false, true);
    fTab->fCurrentList = std::make_unique<TRefList>(fText.get());
    fTab->fCurrentList->Clear(false);
    for (int32_t v : {1, 2, 5}) fTab->fCurrentList->AddRef(v - 32767);
    auto* pane = new panetest::TTestPane(fTab.get(), kTextPane);
    AppendSubModel(fTab.get(), pane);
    fPaneText = new TPaneText();
    pane->fPaneText = fPaneText;
    fTab->SetCurrentPane(pane);
  }
  void TearDown() override {
    RemoveVerseCitationCopy();
    fTab->fMainText = nullptr;
    fTab.reset();
    fText.reset();
    QGuiApplication::clipboard()->clear();
    SetClipboardAccess(nullptr);
    gClipboardSleep = fSavedSleep;
    SetBoolSetting(kSettingCitSplitDiscontiguous, false, true);
    PaneTest::TearDown();
  }
  // The copy menu's item as the menu bar gives it to the tab.
  void ChooseCopyItem(int16_t item) {
    bool handled = false;
    TMenuCommand command;
    command.menu = 206;
    command.item = item;
    command.document = fTab.get();
    command.handled = &handled;
    DoDocumentMenu(command);
  }
  std::string Link(int32_t verse) {
    std::string link;
    MakeVerseLink(fText.get(), static_cast<int16_t>(verse - 32767), link);
    return link;
  }

  // The pane's one row: the list's first verse behind a book title and its
  // label, as a search tab shows it.
  void ShowFirstVerseRow(const std::string& head) {
    auto* row = new TMultiText(fPaneText->RowSetup());
    row->fIndex->AddPair(0, 0);
    row->Text(1)->SetTextString(head + fVerseText, false);
    row->fFirstVerse = 1;
    row->fVerseCount = 1;
    fPaneText->fRows->Add(row);
  }

  std::string fVerseText = "love one another";
  TTempPathOverride fSettings;
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TSearchDoc> fTab;
  TPaneText* fPaneText = nullptr;
  TClipboardSleepHook fSavedSleep = nullptr;
};

TEST_F(CopyMenuCitationQtTest, CopyWithCitationTakesThePanesSelectedVersesToTheClipboard) {
  SetBoolSetting(kSettingCitSplitDiscontiguous, true, true);
  // From the start of the first hit verse into the third.
  fPaneText->fHasSelection = true;
  fPaneText->fSelStartVerse = 1;
  fPaneText->fSelEndVerse = 3;
  fPaneText->fSelEndOffset = 4;
  fTab->fMainText = fPaneText;
  ChooseCopyItem(2);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasFormat(kMimeRTF));
  const QString plain = data->text();
  EXPECT_TRUE(plain.startsWith("love one another love one another\n(")) << plain.toStdString();
  EXPECT_EQ(Count(plain, "("), 2) << "verses 1-2 and 5 cite apart";
  const QString rtf = QString::fromLatin1(data->data(kMimeRTF));
  EXPECT_EQ(Count(rtf, "HYPERLINK"), 2);
  EXPECT_TRUE(rtf.contains(QString::fromStdString(Link(1))));
  EXPECT_TRUE(rtf.contains(QString::fromStdString(Link(5))));
  EXPECT_TRUE(fAlerts.fShown.empty());
}

class CopyMenuCitationOfAWordQtTest : public CopyMenuCitationQtTest {
 protected:
  CopyMenuCitationOfAWordQtTest() { fVerseText = "in the beginning god created the heaven and the earth"; }
};

// A double-clicked word copies as itself: the title and label in front of
// the verse and the words around it stay out.
TEST_F(CopyMenuCitationOfAWordQtTest, AWordSelectedBehindItsVersesLabelCopiesAloneWithItsCitation) {
  const std::string head = "\rGENESIS\r\rGenesis 1:1 ";
  ShowFirstVerseRow(head);
  const auto at = static_cast<int32_t>(head.size());
  fPaneText->fHasSelection = true;
  fPaneText->fSelStartVerse = fPaneText->fSelEndVerse = 1;
  // The second "the": ending the verse early must not shift its start.
  fPaneText->fSelStartOffset = at + 29;
  fPaneText->fSelEndOffset = at + 32;
  fTab->fMainText = fPaneText;
  ChooseCopyItem(2);
  const QString plain = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(plain.startsWith("the\n(Gen")) << plain.toStdString();
  EXPECT_TRUE(plain.contains("1:1")) << plain.toStdString();
  EXPECT_TRUE(fAlerts.fShown.empty());
}

TEST_F(CopyMenuCitationQtTest, WithoutASelectionInThePaneNothingIsCopied) {
  SetText(7500, 105, "Select verses in a text pane first.");
  // The entry box holds the selection: refused with the alert.
  fTab->fMainText = fTab->fEntryText.get();
  ChooseCopyItem(2);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"Select verses"), std::u16string::npos);
  // The pane's text active with nothing selected: no verses to copy.
  fTab->fMainText = fPaneText;
  ChooseCopyItem(2);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

}  // namespace
