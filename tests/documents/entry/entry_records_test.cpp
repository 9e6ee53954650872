// The entry part of a saved window: its golden bytes, reading it back (names
// from old files, the UTF-8 decision, old commands converted), long entries
// and names cut to their fields, style runs, and copying an entry.

#include "documents/entry/entry_records.h"

#include <gtest/gtest.h>

#include "entry_test_support.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/style_records.h"

using namespace entrytest;

namespace {

struct RecordsFixture : DocsFixture<> {
  TTestEntryDoc* Make(int16_t kind, const std::u16string& name) { return &Add(kind, name); }
};

std::string NameField(const std::u16string& name) {
  std::string out;
  for (size_t i = 0; i < 256; ++i) out += Be16(i < name.size() ? name[i] : 0);
  return out + Be16(static_cast<int>(std::min<size_t>(name.size(), 256)));
}

TEST(SavedEntry, WritesRecordTextMarkerAndExtraRecord) {
  RecordsFixture f;
  TTestEntryDoc* doc = f.Make(kEntrySearchTab, u"Tab");
  doc->fEntryHeight = 31;
  doc->SetEntry("love");
  FileFixture file;
  bool error = false;
  WriteEntryRecords(doc, 1, file.OpenEmpty(), error);
  ASSERT_FALSE(error);
  const std::string want = std::string(8, '\0') + Be16(31) + Be16(4) + Be16(1) + std::string(256, '\0') + "love" +
                           Be32(1) + NameField(u"Tab") + std::string("\1\0", 2) + std::string(40, '\0');
  EXPECT_EQ(file.Bytes(), want);

  // An empty entry: the record, no text, the marker and the extra record.
  doc->SetEntry("");
  WriteEntryRecords(doc, 1, file.OpenEmpty(), error);
  EXPECT_EQ(file.Bytes().size(), 270u + 4 + 556);
}

TEST(SavedEntry, LongEntriesAndNamesAreCutToTheirFields) {
  RecordsFixture f;
  TTestEntryDoc* doc = f.Make(kEntryTool, std::u16string(300, u'n'));
  // 32,766 ASCII bytes and a two-byte character crossing the 16-bit limit.
  std::string entry = std::string(32766, 'a') + "\xC3\xA9" + "tail";
  doc->SetEntry(entry);
  doc->Text().fUTF8 = true;
  FileFixture file;
  bool error = false;
  WriteEntryRecords(doc, 1, file.Open(), error);
  ASSERT_FALSE(error);
  const std::string bytes = file.Bytes();
  ASSERT_EQ(bytes.substr(10, 2), Be16(32766));
  EXPECT_EQ(bytes.size(), 270u + 32766 + 4 + 556);
  // The name keeps its first 256 units.
  EXPECT_EQ(bytes.substr(270 + 32766 + 4 + 512, 2), Be16(256));

  RecordsFixture g;
  TTestEntryDoc* back = g.Make(kEntryTool, u"");
  ReadEntryRecords(back, file.Open(), error);
  ASSERT_FALSE(error);
  EXPECT_EQ(back->EntryBytes(), std::string(32766, 'a'));
  EXPECT_EQ(back->GetName(), std::u16string(256, u'n'));
}

TEST(SavedEntry, ReadingDecidesUTF8AndTakesOldNames) {
  struct Case {
    std::string text;
    bool utf8;
  };
  const Case cases[] = {{"plain", false}, {"caf\xC3\xA9", true}, {"caf\x8E", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RecordsFixture f;
    TTestEntryDoc* doc = f.Make(kEntrySearchTab, u"Name");
    doc->SetEntry(c.text);
    FileFixture file;
    bool error = false;
    WriteEntryRecords(doc, 1, file.Open(), error);
    TTestEntryDoc* back = f.Make(kEntrySearchTab, u"");
    ReadEntryRecords(back, file.Open(), error);
    ASSERT_FALSE(error);
    EXPECT_EQ(back->EntryBytes(), c.text);
    EXPECT_EQ(back->Text().fUTF8, c.utf8);
    EXPECT_EQ(back->fEntryText->fUnicode, c.utf8);
    EXPECT_EQ(back->GetName(), u"Name");
  }

  // A file of an older version: marker 0, the name in MacRoman in the record.
  RecordsFixture f;
  FileFixture file;
  file.Put(std::string(8, '\0') + Be16(40) + Be16(0) + Be16(1) + std::string("\5Cr\x8Eme", 6) +
           std::string(250, '\0') + Be32(0));
  TTestEntryDoc* old = f.Make(kEntryNotes, u"");
  bool error = false;
  ReadEntryRecords(old, file.Open(), error);
  ASSERT_FALSE(error);
  EXPECT_EQ(old->GetName(), u"Cr\u00e9me");
  // Kinds other than search tabs and tool windows never get a smaller entry
  // than their default.
  EXPECT_EQ(old->fEntryHeight, std::max<int16_t>(40, old->GetEntryHeight()));
}

TEST(SavedEntry, OldEntriesGetModuleArgumentsInUTF8) {
  RecordsFixture f;
  gEntryCommandHooks.isModuleNamingCommand = [](const std::string& word) { return word == "MOD"; };
  std::string bytes = "[MOD Cr\x8Eme] and [OTHER Cr\x8Eme]";
  EXPECT_TRUE(ConvertOldEntryCommandBytes(bytes));
  EXPECT_EQ(bytes, "[MOD Cr\xC3\xA9me] and [OTHER Cr\x8Eme]");
  std::string untouched = "no commands here";
  EXPECT_FALSE(ConvertOldEntryCommandBytes(untouched));

  // Read through the file: an extra record with UTF-8 flag 0 in a search tab.
  TTestEntryDoc* doc = f.Make(kEntrySearchTab, u"T");
  const std::string entry = "[MOD \x8E]";
  FileFixture file;
  file.Put(std::string(8, '\0') + Be16(30) + Be16(static_cast<int>(entry.size())) + Be16(1) +
           std::string(256, '\0') + entry + Be32(1) + NameField(u"T") + std::string(42, '\0'));
  bool error = false;
  ReadEntryRecords(doc, file.Open(), error);
  ASSERT_FALSE(error);
  EXPECT_EQ(doc->EntryBytes(), "[MOD \xC3\xA9]");
}

TEST(SavedEntry, StyleRunsRoundTripAndStayInsideTheText) {
  RecordsFixture f;
  TTestEntryDoc* doc = f.Make(kEntryConstruct, u"C");
  doc->SetEntry("abcdef");
  doc->Text().SetRangeStyle(0, 2, "Bold Face", 12, 1, 1, RGBColor{1, 2, 3}, 1, 0, false, false, false, false);
  doc->Text().SetRangeStyle(2, 6, "Other", 18, 1, 0, RGBColor{}, 0, 0, false, true, true, false);
  FileFixture file;
  bool error = false;
  WriteEntryStyles(doc, file.Open(), error);
  const std::string bytes = file.Bytes();
  ASSERT_EQ(bytes.size(), 100u);
  EXPECT_EQ(bytes.substr(0, 10), std::string("\x09" "Bold Face", 10));
  EXPECT_EQ(bytes.substr(32, 18), Be16(1) + Be16(2) + Be16(3) + Be16(2) + Be16(12) + Be16(1) +
                                      std::string("\1\0\0\0\0\0", 6));

  TTestEntryDoc* back = f.Make(kEntryConstruct, u"D");
  back->SetEntry("abc");  // shorter than the runs say
  ReadEntryStyles(back, 2, file.Open(), error);
  ASSERT_FALSE(error);
  TText& t = back->Text();
  EXPECT_EQ(t.Style(t.fRuns[0].fStyle)->stFontName, "Bold Face");
  EXPECT_EQ(t.fRuns.back().fEnd, 3);
  EXPECT_EQ(t.Style(t.fRuns.back().fStyle)->stFontName, "Other");
  EXPECT_TRUE(t.Style(t.fRuns.back().fStyle)->stForceUnicode);

  // A face byte above 127 is not taken.
  TSaveStyleInfoRec rec;
  TByteBuffer buffer(50);
  buffer.PutByte(44, 0x90);
  int32_t pos = 0;
  rec.ReadFromBuffer(&buffer, pos, true);
  EXPECT_EQ(rec.fFace, 0);
  EXPECT_EQ(pos, 50);
}

TEST(SavedEntry, CopyTakesTextSelectionHeightAndModifiedMark) {
  RecordsFixture f;
  TTestEntryDoc* source = f.Make(kEntrySearchTab, u"S");
  source->SetEntry("grace");
  source->Text().SetSelection(1, 3);
  source->fEntryHeight = 60;
  TTestEntryDoc* copy = f.Make(kEntrySearchTab, u"S2");
  static bool bulk = false;
  gEntryDocHooks.copyingWindows = [] { return bulk; };

  bulk = true;
  CopyEntryTo(source, 1, copy);
  EXPECT_EQ(copy->EntryBytes(), "grace");
  EXPECT_EQ(copy->Text().fSelStart, 1);
  EXPECT_EQ(copy->Text().fSelEnd, 3);
  EXPECT_EQ(copy->fEntryHeight, 60);
  EXPECT_FALSE(copy->IsEntryModified());  // a bulk copy of a current entry stays current

  source->MarkEntryModified();
  CopyEntryTo(source, 1, copy);
  EXPECT_TRUE(copy->IsEntryModified());

  bulk = false;
  source->MarkEntryCurrent();
  copy->MarkEntryCurrent();
  CopyEntryTo(source, 1, copy);
  EXPECT_TRUE(copy->IsEntryModified());
}

TEST(SavedEntry, StopsAtTheFirstFileError) {
  RecordsFixture f;
  TTestEntryDoc* doc = f.Make(kEntrySearchTab, u"Tab");
  FileFixture file;
  file.Put(std::string(100, '\0'));  // shorter than one record
  bool error = false;
  ReadEntryRecords(doc, file.Open(), error);
  EXPECT_TRUE(error);
  EXPECT_EQ(doc->GetName(), u"Tab");
  // Once set, nothing more is written.
  WriteEntryRecords(doc, 1, file.Open(), error);
  EXPECT_EQ(file.Bytes().size(), 100u);
}

}  // namespace

namespace {

TEST(SavedEntry, AnOldLayoutSessionTakesTheDefaultHeight) {
  RecordsFixture f;
  static bool oldLayout = false;
  gEntryDocHooks.oldLayoutSession = [] { return oldLayout; };
  TTestEntryDoc* doc = f.Make(kEntrySearchTab, u"T");
  doc->fEntryHeight = 90;
  FileFixture file;
  bool error = false;
  WriteEntryRecords(doc, 1, file.OpenEmpty(), error);
  TTestEntryDoc* back = f.Make(kEntrySearchTab, u"");
  ReadEntryRecords(back, file.Open(), error);
  EXPECT_EQ(back->fEntryHeight, 90);
  oldLayout = true;
  back->fLanguage = 7;
  ReadEntryRecords(back, file.Open(), error);
  ASSERT_FALSE(error);
  EXPECT_EQ(back->fEntryHeight, 3 + 43 + 2);
  oldLayout = false;
}

}  // namespace

namespace {

TEST(SavedEntry, AnOlderFileWithAWrappedLengthStillLinesUp) {
  RecordsFixture f;
  const std::string entry(40000, 'w');
  FileFixture file;
  file.Put(std::string(8, '\0') + Be16(30) + Be16(40000) + Be16(1) + std::string(256, '\0') + entry + Be32(1) +
           NameField(u"Long") + std::string(42, '\0'));
  TTestEntryDoc* doc = f.Make(kEntrySearchTab, u"");
  bool error = false;
  ReadEntryRecords(doc, file.Open(), error);
  ASSERT_FALSE(error);
  EXPECT_EQ(doc->EntryBytes().size(), 40000u);
  EXPECT_EQ(doc->GetName(), u"Long");
}

}  // namespace
