// The parsing window on a tagged text: the selected words of a pane become
// one line each with the word, its lexical form and its tags; the window's
// record carries the report whole, a copy made from it shows it without
// reading the text, and a popup choice there recomputes from the verses the
// record kept. An untagged text is refused with its alert.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../panes/core/pane_test_support.h"
#include "foundation/char_array.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "panes/textwindow/pane_doc.h"
#include "platform/data/byte_buffer.h"
#include "search/analytics/long_text_display_list.h"
#include "search/analytics/parse_doc.h"
#include "search/analytics/parse_doc_rec.h"
#include "search/search_fixtures.h"
#include "settings/records/analysis_display_rec.h"
#include "app/commands/new_windows.h"
#include "app/sessions/session_records.h"
#include "search/analytics/stat_doc_wiring.h"
#include "support/session_record_bytes.h"
#include "support/temp_path_override.h"
#include "text/user/text_group.h"

using namespace panetest;

namespace {

class ParseDocTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    SetText(7003, 3, "These words cannot be parsed.");
    TTextModuleSpec spec = MakeWordsSpec(EnglishVerses());
    spec.tagged = true;
    // Every word tagged by its first letter's class, lexically formed as
    // "lex-" and its spelling.
    spec.tags = {"N-NSM", "V-PAI-3S"};
    for (const std::string& word : spec.textWords) spec.lexicalForms.push_back("lex-" + word);
    for (int32_t code : spec.codes) {
      spec.tagCodes.push_back(spec.textWords[static_cast<size_t>(code - 1)] == "created" ? 2 : 1);
      spec.lexicalCodes.push_back(code);
    }
    fText = OpenSpec(spec, fFolder.Path(), "tagged.qvt");
    ASSERT_NE(fText, nullptr);
    ASSERT_TRUE(fText->fTagged);
    fDoc = std::make_unique<TPaneDoc>(nullptr, kEntryVerseList, fText.get());
    fPane = new TTestPane(fDoc.get(), kTextPane);
    AppendSubModel(fDoc.get(), fPane);
    fPane->fModule = fText.get();
    fPane->fPaneText = new TUserTextGrp();
    fDoc->fCurrentPane = fPane;
  }
  void TearDown() override {
    fDoc.reset();
    fText.reset();
    PaneTest::TearDown();
  }
  // Characters start..end of verse 1, "in the beginning god created the heaven and the earth".
  void Select(int32_t start, int32_t end) {
    TUserTextGrp* text = fPane->fPaneText;
    text->fSelStartVerse = text->fSelEndVerse = 1;
    text->fSelStartOffset = start;
    text->fSelEndOffset = end;
  }
  static std::vector<std::string> Paragraphs(TLongTextDisplayList& list) {
    std::vector<std::string> lines;
    for (int32_t n = 1; n <= list.EntryCount(); ++n) {
      TCharArray text;
      bool err = false;
      int32_t length = 0;
      list.ReadEntryText(n, text, err, length);
      lines.push_back(err ? "?" : text.GetStr(0, length));
    }
    return lines;
  }

  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TPaneDoc> fDoc;
  TProtoPane* fPane = nullptr;
};

TEST_F(ParseDocTest, SelectedWordsGetTheirLinesAndTheRecordCarriesTheReport) {
  TParseLinkDoc doc(nullptr);
  // From inside "the" to inside "created".
  Select(4, 27);
  ASSERT_TRUE(doc.AnalysePane(fDoc.get()));
  EXPECT_EQ(doc.fFirstWord, 2);
  EXPECT_EQ(doc.fLastWord, 5);
  ASSERT_EQ(doc.fVerses.size(), 1u);
  const std::vector<std::string> lines = Paragraphs(*doc.fDisplayList);
  ASSERT_EQ(lines.size(), 5u) << ::testing::PrintToString(lines);
  const char* words[] = {"the", "beginning", "god", "created"};
  for (size_t n = 0; n < 4; ++n) {
    SCOPED_TRACE(words[n]);
    const std::string& line = lines[n + 1];
    EXPECT_EQ(line.rfind(std::string(" ") + words[n] + "\tlex-" + words[n] + "\t", 0), 0u) << line;
    EXPECT_EQ(line.back(), '\r');
  }

  // The record holds the report: a window made from it shows the same
  // paragraphs without the text being read.
  TParseDocRec rec;
  TParseWindowBody body;
  doc.MakeRecord(rec, body);
  EXPECT_EQ(rec.fModuleName, fText->GetModuleName());
  EXPECT_EQ(rec.fParagraphCount, 5);
  TByteBuffer buffer;
  int32_t end = 0;
  WriteParseWindowRecord(buffer, end, false, rec, body);
  int32_t pos = 4;
  TParseDocRec back;
  TParseWindowBody read;
  ASSERT_EQ(ReadParseWindowRecord(buffer, pos, false, kParseRecordKind, back, read), EParseRecordFault::kNone);
  TLongTextDisplayList copy(false, true);
  ASSERT_TRUE(PutReportIntoDisplayList(read, back.fParagraphFlags, copy));
  EXPECT_EQ(Paragraphs(copy), lines);
}

TEST_F(ParseDocTest, APopupChoiceRecomputesFromTheKeptVerses) {
  TParseLinkDoc doc(nullptr);
  Select(0, 12);
  ASSERT_TRUE(doc.AnalysePane(fDoc.get()));
  const size_t before = Paragraphs(*doc.fDisplayList).size();
  EXPECT_EQ(before, 4u);  // the label, "in", "the", "beginning"
  // Another pane selection does not matter: the window parses its own verses.
  Select(0, 2);
  doc.ChooseAction(3);  // search hits only: there are none
  EXPECT_TRUE(doc.fParseSettings->parsehits);
  EXPECT_EQ(Paragraphs(*doc.fDisplayList).size(), 1u);
  doc.ChooseAction(2);  // every word again
  EXPECT_EQ(Paragraphs(*doc.fDisplayList).size(), before);
}

TEST_F(ParseDocTest, AnUntaggedTextIsRefusedWithItsAlert) {
  std::unique_ptr<TVersion> plain = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path(), "plain.qvt");
  ASSERT_NE(plain, nullptr);
  fPane->fModule = plain.get();
  Select(0, 5);
  EXPECT_EQ(TParseLinkDoc::OpenFromSelection(fDoc.get()), nullptr);
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"cannot be parsed"), std::u16string::npos);
  fPane->fModule = fText.get();
}

TEST_F(ParseDocTest, ARecordWhoseTextIsGoneMakesNoWindow) {
  TParseDocRec rec;
  rec.fModuleName = "GONE";
  TParseWindowBody body;
  body.textStarts = {1};
  body.styleStarts = {1};
  body.chars = "Gen 1:1\r ";
  EXPECT_EQ(TParseLinkDoc::OpenFromRecord(rec, body, nullptr), nullptr);
  // Dropped quietly: the rest of the session opens.
  EXPECT_TRUE(fAlerts.fShown.empty());
}

// Through the session's own tables: the window writes kind 118 with its
// report, the reader steps over it whole, and a record cut short, or of a
// version newer than this program's, is the file's error.
TEST_F(ParseDocTest, SessionRecordIsWrittenAndSteppedOverOrRefused) {
  ResetSessionRecordTables();
  InstallSessionDocumentRecords();
  InstallAnalysisSessionRecords();
  InstallParseDocWindows();
  TParseLinkDoc doc(nullptr);
  Select(0, 12);
  ASSERT_TRUE(doc.AnalysePane(fDoc.get()));
  const TWrittenSessionRecord written = WriteSessionRecord(&doc, false);
  ASSERT_FALSE(written.error);
  TByteBuffer bytes;
  Fill(bytes, written.bytes + std::string("\x7f\x7f\x7f\x7f", 4));
  EXPECT_EQ(bytes.GetInt32(0, false), kParseRecordKind);
  int32_t pos = 0;
  EXPECT_TRUE(gWorkspaceDocumentRecords.read(nullptr, bytes, pos, false));
  EXPECT_EQ(pos, static_cast<int32_t>(written.bytes.size()));
  for (size_t keep : {size_t{4}, size_t{200}, written.bytes.size() - 1}) {
    SCOPED_TRACE(keep);
    TByteBuffer cut;
    Fill(cut, written.bytes.substr(0, keep));
    int32_t at = 0;
    EXPECT_FALSE(gWorkspaceDocumentRecords.read(nullptr, cut, at, false));
  }
  // Version 2 stored at offset 400 of the record.
  std::string newer = written.bytes;
  TByteBuffer patched;
  Fill(patched, newer);
  patched.PutInt32(4 + 400, 2, false);
  int32_t at = 0;
  EXPECT_FALSE(gWorkspaceDocumentRecords.read(nullptr, patched, at, false));
  ResetSessionRecordTables();
  gNewWindowHooks.openParsingWindow = nullptr;
}

// A text with key numbers: "beginning" carries a Hebrew key, "god" a Greek
// one, the other words none.
TEST_F(ParseDocTest, AKeyNumberedTextIsParsedByItsKeys) {
  TVerseWords words = EnglishVerses();
  words.keys.assign(words.verses.size(), {});
  for (size_t v = 0; v < words.verses.size(); ++v)
    for (const std::string& word : words.verses[v])
      words.keys[v].push_back(word == "beginning" ? "H0157" : word == "god" ? "G0026" : "");
  std::unique_ptr<TVersion> keyed = OpenSpec(MakeWordsSpec(words), fFolder.Path(), "keyed.qvt");
  ASSERT_NE(keyed, nullptr);
  ASSERT_TRUE(keyed->fKeyNumbers);
  fPane->fModule = keyed.get();
  TParseLinkDoc doc(nullptr);
  Select(0, 27);  // "in the beginning god created"
  ASSERT_TRUE(doc.AnalysePane(fDoc.get()));
  EXPECT_TRUE(doc.KeyNumbered());
  std::vector<std::string> lines = Paragraphs(*doc.fDisplayList);
  // The lexical forms come from the key's Hebrew and Greek word lists.
  std::string hebrew, greek;
  keyed->fKeyLists[2]->GetUnicodeWord(1, hebrew);
  keyed->fKeyLists[1]->GetUnicodeWord(1, greek);
  ASSERT_FALSE(hebrew.empty());
  std::vector<std::string> want = {"Gen 1:1\r ", " in the beginning\tH0157\t" + hebrew + "\r",
                                   " god\tG0026\t" + greek + "\r", " created\r"};
  EXPECT_EQ(lines, want);

  // The popup of a keyed text: position 4 parses only keyed words, 7 hides the keys.
  doc.ChooseAction(4);
  EXPECT_FALSE(doc.fParseSettings->parseall);
  EXPECT_FALSE(doc.fParseSettings->parsehits);
  doc.ChooseAction(7);
  EXPECT_TRUE(doc.fParseSettings->notags);
  want = {"Gen 1:1\r ", " beginning\t\t" + hebrew + "\r", " god\t\t" + greek + "\r"};
  EXPECT_EQ(Paragraphs(*doc.fDisplayList), want);
  fPane->fModule = fText.get();
}

TEST_F(ParseDocTest, ScriptsAreAcceptedByTheTextsLanguages) {
  TParseLinkDoc doc(nullptr);
  // Without a text every script is welcome.
  EXPECT_TRUE(doc.AcceptsLanguage(2));
  Select(0, 2);
  ASSERT_TRUE(doc.AnalysePane(fDoc.get()));
  struct Case {
    int16_t language, textLanguage, second;
    bool want;
  };
  const Case cases[] = {
      {2, 2, 2, true},    {3, 2, 2, false},  {8, 8, 8, true},   {6, 3, 3, false}, {7, 7, 7, true},
      {10, 2, 10, true},  {10, 2, 2, false}, {10, 10, 2, false}, {1, 2, 2, true},  {4, 2, 2, true},
  };
  const int16_t language = fText->fLang, second = fText->fEffectiveLanguage;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.language << " on " << c.textLanguage << "/" << c.second);
    fText->fLang = c.textLanguage;
    fText->fEffectiveLanguage = c.second;
    EXPECT_EQ(doc.AcceptsLanguage(c.language), c.want);
  }
  fText->fLang = language;
  fText->fEffectiveLanguage = second;
}

TEST_F(ParseDocTest, AWindowTheUserNamedKeepsItsNameOnAnotherSelection) {
  TParseLinkDoc doc(nullptr);
  // A window the program named takes the title of each new selection.
  doc.SetName(u"before");
  Select(0, 2);
  ASSERT_TRUE(doc.AnalysePane(fDoc.get()));
  EXPECT_NE(doc.GetName(), u"before");
  TParseDocRec rec;
  TParseWindowBody body;
  doc.MakeRecord(rec, body);
  EXPECT_TRUE(rec.fNameFollowsSearch);
  EXPECT_FALSE(rec.fNameFixed);

  // Renamed as the rename dialog does it.
  doc.SetName(u"My words");
  doc.fAutoNamed = false;
  Select(4, 12);
  ASSERT_TRUE(doc.AnalysePane(fDoc.get()));
  EXPECT_EQ(doc.GetName(), u"My words");
  doc.MakeRecord(rec, body);
  EXPECT_FALSE(rec.fNameFollowsSearch);
  EXPECT_TRUE(rec.fNameFixed);
}

}  // namespace
