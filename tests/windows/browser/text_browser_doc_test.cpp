// The browser window over a real verse table: its text list per book,
// rows and their heights, scrolling by thumb, go-to bar steps, and a saved
// browser written and read back through a file.

#include "windows/browser/text_browser_doc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../modules/text/references/reference_fixture.h"
#include "../../panes/core/pane_test_support.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "modules/text/ref_list.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/menus/menus.h"
#include "platform/windows/view.h"
#include "support/module_writer.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

using namespace panetest;

namespace {

// Installed texts and row heights as the view side would give them.
class TTestBrowser : public TTextBrowserDoc {
 public:
  explicit TTestBrowser(TProtoVersion* text) : TTextBrowserDoc(text, "", true, true) {}
  std::vector<TBrowserCandidate> CollectCandidates() override { return fInstalled; }
  std::vector<TBrowserLibraryEntry> LibraryEntries() override { return fLibrary; }
  bool CanShowPassage(const std::string& name) override { return name != "NOVERSES"; }
  int32_t MeasureRow(int32_t n, int32_t sizeStep) override {
    ++fMeasured[n];
    if (!CanShowPassage(fState.fTextNames[static_cast<size_t>(n - 1)])) return 18;
    return fRowHeight;
  }
  std::vector<std::string> Names() const { return fState.fTextNames; }
  std::vector<int64_t> Passage() const {
    std::vector<int64_t> verses;
    for (int32_t i = 1; i <= fCurrentList->GetCount(); ++i) verses.push_back(fCurrentList->Item(i));
    return verses;
  }

  TBrowserExportText RowText(int32_t n) override {
    TBrowserExportText row;
    row.name = fState.fTextNames[static_cast<size_t>(n - 1)];
    row.canShow = CanShowPassage(row.name);
    if (row.canShow)
      for (int64_t verse : Passage())
        row.verses.push_back(row.name + ":" + std::to_string(verse + 32767) + fVerseTail);
    return row;
  }
  std::string fVerseTail = " ";

  std::vector<TBrowserCandidate> fInstalled;
  std::vector<TBrowserLibraryEntry> fLibrary;
  std::map<int32_t, int> fMeasured;
  int32_t fRowHeight = 65;
};

class TextBrowserDocTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fText = std::make_unique<TReferenceTestText>(StandardFixtureBooks(), "MAIN");
    ASSERT_TRUE(fText->fLoadedOK);
  }
  TTestBrowser* Make(std::vector<TBrowserCandidate> installed) {
    fDocs.push_back(std::make_unique<TTestBrowser>(fText.get()));
    TTestBrowser* doc = fDocs.back().get();
    doc->fInstalled = std::move(installed);
    doc->GoToVerse(kFirstVerseIndex);
    return doc;
  }
  // Texts of the main text's corpus holding Genesis and Exodus, one of
  // another corpus, one without Genesis, one lacking the passage's verses.
  static std::vector<TBrowserCandidate> Library(int count = 0) {
    std::vector<TBrowserCandidate> texts = {{"KJV", 0, 1, {1, 2, 3}},
                                            {"NOVERSES", 0, 1, {1}},
                                            {"GNT", 1, 2, {40, 43}},
                                            {"LATER", 0, 1, {2, 3}},
                                            {"WLC", 0, 3, {1, 2}}};
    for (int n = 0; n < count; ++n) texts.push_back({"T" + std::to_string(n), 0, 1, {1}});
    return texts;
  }
  int16_t V(int32_t book, int32_t chapter, int32_t verse) { return fText->V(book, chapter, verse); }

  TTempPathOverride fTemp;
  std::unique_ptr<TReferenceTestText> fText;
  std::vector<std::unique_ptr<TTestBrowser>> fDocs;
};

TEST_F(TextBrowserDocTest, OneRowPerCorpusTextHoldingTheBook) {
  TTestBrowser* doc = Make(Library());
  EXPECT_EQ(doc->GetDocKind(), 23);
  EXPECT_EQ(doc->GetSaveVersion(), 1);
  EXPECT_EQ(doc->Names(), (std::vector<std::string>{"KJV", "NOVERSES", "WLC"}));
  ASSERT_EQ(doc->Rows().size(), 3u);
  EXPECT_EQ(doc->Rows()[0].height, 65);
  EXPECT_EQ(doc->Rows()[1].height, 18);  // title only
  EXPECT_EQ(doc->Rows()[1].top, 65);
  EXPECT_EQ(doc->Rows()[2].top, 83);
  EXPECT_EQ(doc->ScrollMaximum(), 20);

  // Another book rebuilds the list; the language groups filter it.
  doc->GoToVerse(V(2, 1, 1));
  EXPECT_EQ(doc->Names(), (std::vector<std::string>{"KJV", "LATER", "WLC"}));
  ASSERT_TRUE(doc->ChooseGroup(4, "Hebrew"));
  EXPECT_EQ(doc->Names(), (std::vector<std::string>{"WLC"}));
  EXPECT_EQ(doc->ScrollMaximum(), 0);  // one text: no scrolling
  EXPECT_EQ(doc->GetPageSize(), 10);

  // A group without a text of the corpus alerts and keeps the list.
  EXPECT_FALSE(doc->ChooseGroup(3, "Greek"));
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(doc->Names(), (std::vector<std::string>{"WLC"}));

  // No text holds the book: no rows.
  doc->ChooseGroup(1, "");
  doc->GoToVerse(V(4, 1, 1));
  EXPECT_TRUE(doc->Names().empty());
  EXPECT_TRUE(doc->Rows().empty());
}

TEST_F(TextBrowserDocTest, StepsBeepAtTheEndsAndLetLinkedWindowsFollowWithoutResettingSizes) {
  TTestBrowser* doc = Make(Library());
  doc->fState.fTextSizes["KJV"] = {7, 5};
  const int32_t follows = doc->fFollowRequests;
  QuorvaEvent event;
  InitEventRecord(event);

  doc->DoItemHit(401, event);  // before the first verse
  EXPECT_EQ(doc->Passage(), (std::vector<int64_t>{kFirstVerseIndex}));
  EXPECT_EQ(doc->fFollowRequests, follows);

  doc->DoItemHit(402, event);
  EXPECT_EQ(doc->Passage(), (std::vector<int64_t>{V(1, 1, 2)}));
  event.shift = true;
  doc->DoItemHit(404, event);  // ten chapters on
  EXPECT_EQ(doc->Passage(), (std::vector<int64_t>{V(1, 11, 1)}));
  event.shift = false;
  doc->DoItemHit(406, event);
  EXPECT_EQ(doc->Passage(), (std::vector<int64_t>{V(2, 1, 1)}));
  EXPECT_EQ(doc->fFollowRequests, follows + 3);
  EXPECT_EQ(doc->fState.fTextSizes.size(), 1u);  // navigation keeps per-text sizes

  // The last book: a further book step beeps and changes nothing.
  doc->GoToVerse(V(8, 1, 1));  // following another window: no follow back
  EXPECT_EQ(doc->fFollowRequests, follows + 3);
  doc->DoItemHit(406, event);
  EXPECT_EQ(doc->Passage(), (std::vector<int64_t>{V(8, 1, 1)}));

  // Nine verses near the end show only the verses up to the last one.
  doc->SetVerseCount(9);
  doc->GoToVerse(V(8, 5, 2));
  EXPECT_EQ(doc->Passage(), (std::vector<int64_t>{V(8, 5, 2), V(8, 5, 3), V(8, 5, 4)}));
  // Shift steps back by verses stop at the first verse.
  doc->GoToVerse(V(1, 1, 4));
  event.shift = true;
  doc->DoItemHit(401, event);
  EXPECT_EQ(doc->Passage().front(), kFirstVerseIndex);
}

TEST_F(TextBrowserDocTest, ThumbScrollsByPixelsOverTwoTextsAndJumpsOverMore) {
  TTestBrowser* doc = Make(Library(8));  // 11 texts hold Genesis
  ASSERT_EQ(doc->TextCount(), 11);
  // 0 -> 7 over a 65-pixel first row: 0.7 in single precision times 65
  // lies just below 45.5.
  EXPECT_EQ(doc->GetScrollDelta(5, 0, 7), 45);
  doc->ScrollBy(45);
  EXPECT_EQ(doc->fState.fTopIndex, 1);
  EXPECT_EQ(doc->fState.fTopOffset, 45);
  EXPECT_EQ(doc->Rows().front().top, -45);

  // More than two texts: the top text is the new value div 10 + 1.
  const int32_t d = doc->GetScrollDelta(5, doc->ScrollValue(), 62);
  doc->ScrollBy(d);
  EXPECT_EQ(doc->fState.fTopIndex, 7);
  EXPECT_EQ(doc->fState.fTopOffset, 0);
  EXPECT_EQ(doc->Rows().front().text, 7);

  // Down to the last text: it snaps to the top.
  for (int k = 0; k < 20; ++k) doc->ScrollBy(doc->GetScrollDelta(1, 0, 0) * 4);
  EXPECT_EQ(doc->fState.fTopIndex, 11);
  EXPECT_EQ(doc->Rows().front().top, 0);
  // Every row was measured once however often it scrolled past.
  for (const auto& [text, times] : doc->fMeasured) EXPECT_EQ(times, 1) << text;
}

TEST_F(TextBrowserDocTest, SavedBrowserRestoresGroupTextVerseCountAndSizes) {
  TTestBrowser* doc = Make(Library(8));
  doc->ChooseGroup(2, "English");
  doc->SetVerseCount(3);
  doc->GoToVerse(V(1, 2, 5));
  doc->ScrollBy(doc->GetScrollDelta(5, 0, 40));
  doc->fState.fTextSizes["KJV"] = {6, 3};
  doc->fState.fTextSizes["T2"] = {12, 9};

  const std::string path = fTemp.Path() + "session.bin";
  std::fclose(std::fopen(path.c_str(), "wb"));
  auto* file = new TFile();
  InitTFile(file, UStrFromNativePath(path));
  bool error = false;
  OpenTFile(file, error);
  ASSERT_FALSE(error);
  doc->WriteDocState(file, error);
  ASSERT_FALSE(error);
  const int64_t written = GetTFilePos(file, error);
  EXPECT_EQ(written, 4 + kTextBrowserDocRecSize + 2 * kBrowserSizeEntryBytes);

  fDocs.push_back(std::make_unique<TTestBrowser>(fText.get()));
  TTestBrowser* restored = fDocs.back().get();
  restored->fInstalled = Library(8);
  ASSERT_TRUE(file->SetPositionOK(0));
  bool ok = false;
  restored->ReadDocState(file, ok, error);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(error);
  EXPECT_EQ(restored->fState.fGroupName, "English");
  EXPECT_EQ(restored->fState.fMainTextName, "MAIN");
  EXPECT_EQ(restored->fState.fNumVerses, 3);
  EXPECT_EQ(restored->Passage(), (std::vector<int64_t>{V(1, 2, 5), V(1, 2, 6), V(1, 2, 7)}));
  EXPECT_EQ(restored->fState.fTopIndex, 5);
  EXPECT_EQ(restored->fState.fTextSizes.size(), 2u);
  EXPECT_EQ(restored->fState.fTextSizes["T2"].textSize, 12);

  // A damaged record (the two display counts disagree) alerts and leaves
  // the window as it was.
  std::vector<uint8_t> bytes(static_cast<size_t>(written));
  {
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
  }
  DisposeTFile(file);
  // The second display count (record offset 20): its first and last bytes
  // changed, so it differs from the first in either byte order.
  bytes[4 + 20] ^= 1;
  bytes[4 + 23] ^= 1;
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  file = OpenModuleTestFile(path);
  ASSERT_NE(file, nullptr);
  fDocs.push_back(std::make_unique<TTestBrowser>(fText.get()));
  TTestBrowser* damaged = fDocs.back().get();
  const size_t alerts = fAlerts.fShown.size();
  ok = true;
  damaged->ReadDocState(file, ok, error);
  EXPECT_FALSE(ok);
  EXPECT_EQ(fAlerts.fShown.size(), alerts + 1);
  EXPECT_EQ(damaged->fState.fNumVerses, 1);
  EXPECT_TRUE(damaged->fState.fTextSizes.empty());
  DisposeTFile(file);
}

}  // namespace

namespace {

TEST_F(TextBrowserDocTest, CopiedPassageHasTheHeadingAndLeavesOutTextsWithoutTheVerses) {
  TTestBrowser* doc = Make(Library());
  doc->SetVerseCount(2);
  doc->fState.fGroupName = "All Texts";
  TBrowserExportSettings settings;
  TBrowserPassage passage = doc->BuildPassage(settings);
  EXPECT_FALSE(passage.error);
  EXPECT_EQ(passage.text.rfind(doc->PassageHeading() + " All Texts\r\r", 0), 0u) << passage.text;
  EXPECT_NE(doc->PassageHeading().find("1:1"), std::string::npos);
  EXPECT_EQ(passage.text.find("NOVERSES"), std::string::npos);
  // One text after the other, or verse by verse across the texts.
  EXPECT_LT(passage.text.find("KJV:2"), passage.text.find("WLC:1"));
  settings.interleaveVerses = true;
  passage = doc->BuildPassage(settings);
  EXPECT_GT(passage.text.find("KJV:2"), passage.text.find("WLC:1"));
}

}  // namespace

namespace {

TEST_F(TextBrowserDocTest, RowsStepWithWrapAndScrollOnlyWhenTheRowIsOutOfView) {
  TTestBrowser* doc = Make(Library(8));
  doc->SetClipHeight(400);
  const int32_t count = doc->TextCount();
  ASSERT_GT(count, 8);
  // Without a current row nothing moves.
  doc->SelectNextPane(false, false);
  EXPECT_EQ(doc->CurrentTextIndex(), 0);

  doc->SetCurrentText(1);
  doc->SelectNextPane(false, false);
  EXPECT_EQ(doc->CurrentTextIndex(), 2);
  EXPECT_EQ(doc->fState.fTopIndex, 1);  // row 2 is in view

  // Back past the first text: the last one, low in the window.
  doc->SelectNextPane(true, false);
  doc->SelectNextPane(true, false);
  EXPECT_EQ(doc->CurrentTextIndex(), count);
  const std::vector<TBrowserRowPlace>& rows = doc->Rows();
  auto last = std::find_if(rows.begin(), rows.end(), [count](const TBrowserRowPlace& r) { return r.text == count; });
  ASSERT_NE(last, rows.end());
  EXPECT_GT(last->top, 400 / 2);
  EXPECT_LE(last->top + last->height / 2, 400);

  // Forward past the last: the first text, scrolled to the top.
  doc->SelectNextPane(false, false);
  EXPECT_EQ(doc->CurrentTextIndex(), 1);
  EXPECT_EQ(doc->fState.fTopIndex, 1);
}

// The passage written to a file when nothing is selected: 8-bit text, UTF-16
// with a byte-order mark once a text goes beyond 8 bits, or RTF.
TEST_F(TextBrowserDocTest, WrittenPassageTakesTheFormOfItsText) {
  TTestBrowser* doc = Make(Library());
  auto written = [&](int16_t format) {
    const std::string path = fTemp.Path() + "passage.out";
    std::fclose(std::fopen(path.c_str(), "wb"));
    auto* file = new TFile();
    InitTFile(file, UStrFromNativePath(path));
    bool error = false;
    OpenTFile(file, error);
    doc->WriteToFile(file, format, error);
    EXPECT_FALSE(error);
    DisposeTFile(file);
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) bytes.push_back(static_cast<char>(c));
    std::fclose(f);
    return bytes;
  };
  const bool savedUnicode = GetBoolSetting(kSettingExportUnicode);
  SetBoolSetting(kSettingExportUnicode, false, true);
  const std::string plain = written(1);
  EXPECT_NE(plain.find("KJV:1 "), std::string::npos) << plain;
  EXPECT_NE(plain.find("WLC:1 "), std::string::npos);
  EXPECT_EQ(plain.find('\0'), std::string::npos);
  EXPECT_EQ(written(kBrowserRTFFormat).rfind("{\\rtf", 0), 0u);

  doc->fVerseTail = " \u03bb\u03cc\u03b3\u03bf\u03c2 ";
  const std::string wide = written(1);
  ASSERT_GE(wide.size(), 4u);
  const bool littleBOM = wide.substr(0, 2) == "\xff\xfe";
  const bool bigBOM = wide.substr(0, 2) == "\xfe\xff";
  EXPECT_TRUE(littleBOM || bigBOM);
  const std::string lambda = littleBOM ? std::string("\xbb\x03", 2) : std::string("\x03\xbb", 2);
  EXPECT_NE(wide.find(lambda), std::string::npos);
  SetBoolSetting(kSettingExportUnicode, savedUnicode, true);
}

TEST_F(TextBrowserDocTest, AnotherCorpusRebuildsTheListFromTheFirstVerse) {
  TTestBrowser* doc = Make(Library());
  doc->GoToVerse(V(2, 1, 3));
  TReferenceTestText same(StandardFixtureBooks(), "SAME");
  doc->ChangeMainText(&same);
  EXPECT_EQ(doc->fState.fMainTextName, "SAME");
  EXPECT_EQ(doc->Passage(), (std::vector<int64_t>{same.V(2, 1, 3)}));
  EXPECT_EQ(doc->Names(), (std::vector<std::string>{"KJV", "LATER", "WLC"}));

  TReferenceTestText greek(StandardFixtureBooks(), "GREEK");
  greek.fCorpus = 1;
  doc->fInstalled.push_back({"NA28", 1, 2, {1, 40}});
  doc->ChangeMainText(&greek);
  EXPECT_EQ(doc->fCorpus, 1);
  EXPECT_EQ(doc->Passage(), (std::vector<int64_t>{kFirstVerseIndex}));
  EXPECT_EQ(doc->Names(), (std::vector<std::string>{"NA28"}));  // GNT lacks Genesis
  doc->ChangeMainText(fText.get());  // back before the texts go
}

TEST_F(TextBrowserDocTest, SizeButtonsStoreTheTextsSizesAndAltMovesEveryText) {
  TTestBrowser* doc = Make(Library());
  const int measuredBefore = doc->fMeasured[1];
  doc->ChangeTextSize(1, true, false);
  EXPECT_EQ(doc->fState.fTextSizes["KJV"].textSize, 5);
  EXPECT_EQ(doc->fMeasured[1], measuredBefore + 1);  // that row again, the others not
  EXPECT_EQ(doc->fMeasured[3], 1);

  doc->fState.fTextSizes["WLC"] = {19, 1};
  doc->ChangeTextSize(2, true, true);
  EXPECT_EQ(doc->fState.fTextSizes["KJV"].textSize, 6);
  EXPECT_EQ(doc->fState.fTextSizes["WLC"].textSize, 19);  // clamped
  EXPECT_EQ(doc->fState.fTextSizes["WLC"].referenceSize, 2);
  EXPECT_EQ(doc->fState.fSizeOffset, 1);
  EXPECT_EQ(doc->fState.fTextSizes.count("NOVERSES"), 0u);
}

}  // namespace

namespace {

TEST_F(TextBrowserDocTest, PopupsOfferTheFixedGroupsAndOneToNineVerses) {
  SetText(kTextGroupList, 33, "All Texts");
  SetText(kTextGroupList, 73, "Hebrew");
  TTestBrowser* doc = Make(Library());
  TMenu* groups = NewUntitledPopupMenu();
  doc->FillItemMenu(kBrowserGroupItem, groups);
  ASSERT_EQ(groups->CountItems(), 4);
  std::string text;
  GetMenuItemTextMac(groups, 1, text);
  EXPECT_EQ(text, "All Texts");
  GetMenuItemTextMac(groups, 4, text);
  EXPECT_EQ(text, "Hebrew");
  FreeMenu(groups);
  TMenu* counts = NewUntitledPopupMenu();
  doc->FillItemMenu(kBrowserNumVersesItem, counts);
  ASSERT_EQ(counts->CountItems(), 9);
  GetMenuItemTextMac(counts, 9, text);
  EXPECT_EQ(text, "9");
  FreeMenu(counts);
}

}  // namespace

namespace {

std::vector<TBrowserCandidate> gCopyLibrary;
std::vector<TBrowserCandidate> CopyLibrary() { return gCopyLibrary; }

TEST_F(TextBrowserDocTest, DuplicateKeepsGroupPassageTopTextAndSizes) {
  gCopyLibrary = Library(8);
  gBrowserCandidatesProc = &CopyLibrary;
  TTestBrowser* doc = Make(Library(8));
  doc->ChooseGroup(2, "English");
  doc->SetVerseCount(2);
  doc->GoToVerse(V(1, 3, 4));
  doc->ScrollBy(doc->GetScrollDelta(5, 0, 40));
  doc->fState.fTextSizes["T1"] = {8, 8};
  ASSERT_EQ(doc->fState.fTopIndex, 5);

  std::unique_ptr<TTextBrowserDoc> copy(doc->MakeDuplicate());
  gBrowserCandidatesProc = nullptr;
  EXPECT_EQ(copy->GetDocKind(), 23);
  EXPECT_EQ(copy->fState.fGroupName, "English");
  EXPECT_EQ(copy->fState.fTextNames, doc->fState.fTextNames);
  EXPECT_EQ(copy->fState.fTopIndex, 5);
  EXPECT_EQ(copy->fState.fTextSizes.size(), 1u);
  auto* list = dynamic_cast<TRefList*>(copy->GetRefList());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->Item(1), V(1, 3, 4));
}

}  // namespace

namespace {

// The library's folders and top-level dividers follow the fixed groups; a
// group takes its installed texts of the corpus in library order, up to the
// next folder or top-level divider.
TEST_F(TextBrowserDocTest, LibraryFoldersAndDividersAreGroups) {
  TTestBrowser* doc = Make(Library());
  auto folder = [](const char16_t* title, int16_t level) {
    TBrowserLibraryEntry entry;
    entry.title = title;
    entry.folder = true;
    entry.level = level;
    return entry;
  };
  auto divider = [](int16_t level) {
    TBrowserLibraryEntry entry;
    entry.divider = true;
    entry.level = level;
    return entry;
  };
  auto text = [](const char* name) {
    TBrowserLibraryEntry entry;
    entry.name = name;
    return entry;
  };
  doc->fLibrary = {folder(u"English Bibles", 0), text("NOVERSES"), text("MISSING"), text("KJV"), divider(1),
                   text("LATER"), divider(0), text("WLC"), folder(u"Greek", 1), text("GNT")};

  TMenu* groups = NewUntitledPopupMenu();
  doc->FillItemMenu(kBrowserGroupItem, groups);
  EXPECT_EQ(groups->CountItems(), 8);  // 4 fixed, separator, folder, divider, folder
  std::string title;
  GetMenuItemTextMac(groups, 6, title);
  EXPECT_EQ(title, "English Bibles");
  GetMenuItemTextMac(groups, 8, title);
  EXPECT_EQ(title, "Greek");
  FreeMenu(groups);

  EXPECT_TRUE(doc->ChooseGroup(6, "English Bibles"));
  EXPECT_EQ(doc->Names(), (std::vector<std::string>{"NOVERSES", "KJV"}));  // LATER lacks Genesis
  EXPECT_TRUE(doc->ChooseGroup(7, "-"));
  EXPECT_EQ(doc->Names(), (std::vector<std::string>{"WLC"}));

  // The Greek folder's only text is of another corpus; the separator and
  // entries past the library hold nothing: each alerts and changes nothing.
  for (int32_t choice : {8, 5, 9}) {
    SCOPED_TRACE(choice);
    const size_t alerts = fAlerts.fShown.size();
    EXPECT_FALSE(doc->ChooseGroup(choice, "Greek"));
    EXPECT_EQ(fAlerts.fShown.size(), alerts + 1);
    EXPECT_EQ(doc->Names(), (std::vector<std::string>{"WLC"}));
  }
}

// A fixed group is saved in its untranslated form and reopens in the
// language of the day; other names stay as they were.
TEST_F(TextBrowserDocTest, FixedGroupNamesReopenInTheCurrentLanguage) {
  SetText(kTextGroupList, 33, "All Texts");
  SetText(kTextGroupList, 71, "English Texts");
  TMapStrings menus;
  TProtoStrings* saved = gCurrentStrings[kStringsMenus];
  gCurrentStrings[kStringsMenus] = &menus;
  menus.fMap[u"All Texts"] = u"Alle Texte";
  menus.fMap[u"English Texts"] = u"Englische Texte";

  const std::string path = fTemp.Path() + "group.bin";
  struct Case {
    const char* shown;
    const char* written;
    const char* reopened;
  };
  const Case cases[] = {
      {"Alle Texte", "All Texts", "Tous les textes"},
      {"englische texte", "English Texts", "Textes anglais"},  // case ignored
      {"My Bibles", "My Bibles", "My Bibles"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    menus.fMap[u"All Texts"] = u"Alle Texte";
    menus.fMap[u"English Texts"] = u"Englische Texte";
    TTestBrowser* doc = Make(Library());
    doc->fState.fGroupName = c.shown;
    std::fclose(std::fopen(path.c_str(), "wb"));
    auto* file = new TFile();
    InitTFile(file, UStrFromNativePath(path));
    bool error = false;
    OpenTFile(file, error);
    ASSERT_FALSE(error);
    doc->WriteDocState(file, error);
    ASSERT_FALSE(error);
    EXPECT_EQ(doc->fState.fGroupName, c.shown);  // the window keeps its own
    const int64_t size = GetTFilePos(file, error);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    ASSERT_TRUE(file->SetPositionOK(0));
    {
      FILE* f = std::fopen(path.c_str(), "rb");
      ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
      std::fclose(f);
    }
    // The record's group name: a length byte at offset 44, then the name.
    const std::string written(reinterpret_cast<const char*>(&bytes[4 + 45]), bytes[4 + 44]);
    EXPECT_EQ(written, c.written);

    menus.fMap[u"All Texts"] = u"Tous les textes";
    menus.fMap[u"English Texts"] = u"Textes anglais";
    fDocs.push_back(std::make_unique<TTestBrowser>(fText.get()));
    TTestBrowser* restored = fDocs.back().get();
    restored->fInstalled = Library();
    bool ok = false;
    restored->ReadDocState(file, ok, error);
    EXPECT_TRUE(ok);
    EXPECT_EQ(restored->fState.fGroupName, c.reopened);
    DisposeTFile(file);
  }
  // A browser opened with the group setting's untranslated name shows it
  // in the current language.
  TTextBrowserDoc opened(fText.get(), "all texts", false, true);
  EXPECT_EQ(opened.fState.fGroupName, "Tous les textes");
  gCurrentStrings[kStringsMenus] = saved;
}

}  // namespace

namespace {

// Only a click below the last row while a row is current clears the
// current row; a remembered text whose row is not shown is just forgotten.
TEST_F(TextBrowserDocTest, ClickBelowTheRowsClearsTheCurrentRow) {
  TTestBrowser* doc = Make(Library());
  ASSERT_EQ(doc->Rows().size(), 3u);
  ASSERT_EQ(doc->Rows().back().Bottom(), 148);
  EXPECT_FALSE(doc->ClickInList(300));  // nothing current

  doc->SetCurrentText(1);
  doc->fFocusItem = 520;
  EXPECT_FALSE(doc->ClickInList(147));  // on the last row
  EXPECT_EQ(doc->CurrentTextIndex(), 1);
  EXPECT_TRUE(doc->ClickInList(148));
  EXPECT_EQ(doc->CurrentTextIndex(), 0);
  EXPECT_TRUE(doc->fState.fCurrentTextName.empty());
  EXPECT_EQ(doc->fFocusItem, 0);

  doc->fState.fCurrentTextName = "GNT";  // not in this corpus's list
  EXPECT_FALSE(doc->ClickInList(300));
  EXPECT_TRUE(doc->fState.fCurrentTextName.empty());
}

TEST_F(TextBrowserDocTest, ClipRectLeavesTheHeaderTheFooterAndTheScrollBar) {
  struct Case {
    int32_t contentTop, margin, texts;
    TBrowserClipRect want;
  };
  const Case cases[] = {
      {30, 6, 1, {0, 32, 500, 372}},  // one text: no scroll bar
      {30, 6, 2, {0, 32, 484, 372}},
      {0, 0, 0, {0, -4, 500, 372}},
  };
  for (const Case& c : cases) {
    const TBrowserClipRect got = BrowserClipRect({0, 0, 500, 400}, c.contentTop, c.margin, c.texts);
    EXPECT_EQ((std::vector<int32_t>{got.left, got.top, got.right, got.bottom}),
              (std::vector<int32_t>{c.want.left, c.want.top, c.want.right, c.want.bottom}));
  }
  TTestBrowser* doc = Make(Library());  // three texts
  EXPECT_EQ(doc->GetClipRect({0, 0, 500, 400}).right, 484);
  EXPECT_EQ(doc->GetClipRect({0, 0, 500, 400}).bottom, 372);
}

}  // namespace
