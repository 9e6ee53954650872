#include "modules/text/companion_modules.h"

#include <gtest/gtest.h>

#include "foundation/char_array.h"
#include "modules/text/ref_list.h"
#include "platform/data/byte_buffer.h"
#include "modules/text/proto_version.h"
#include "modules/text/verse_table.h"
#include "modules/text/word_list.h"
#include "platform/files/file.h"
#include "support/module_writer.h"
#include "support/recording_alert_sink.h"
#include "support/temp_path_override.h"

namespace {

// A text of two books (five and four verses) with nothing but its verse table.
class TTextStub : public TProtoVersion {
 public:
  explicit TTextStub(TFile* tableFile) : TProtoVersion(nullptr) {
    bool err = false;
    fVsTable = std::make_unique<TVsTable>(tableFile, 0, false, false, true, err);
    EXPECT_FALSE(err);
  }
};

void WriteCompanionInt32s(TModuleWriter& w, const std::vector<int32_t>& values) {
  w.Int32(static_cast<int32_t>(values.size()));
  for (int32_t v : values) w.Int32(v);
}

// Byte order, header, book entries (each covering book 2) and trailer text.
void WriteSyntaxFront(TModuleWriter& w, bool little, int32_t entries, int16_t minVersion) {
  w.SetLittleEndian(little);
  w.Int32(little ? 1 : 0);
  w.Int32(0);
  WriteCountedField(w, "KJVT", 32);
  WriteCountedField(w, "Second", 32);
  w.Int16(minVersion);
  w.Int16(7);
  w.Int32(0);
  w.Int32(entries);
  for (int n = 0; n < 16; ++n) w.Int16(0);
  WriteCountedField(w, "Described", 256);
  for (int32_t n = 0; n < std::min(entries, 200); ++n) {
    w.Int16(1);
    w.Int16(1);
  }
  w.Int32(3);
  w.Bytes("end");
}

// A syntax file covering book 2: verses of 2, 0, 1 and 1 words.
TModuleWriter WriteSyntax(bool little, int32_t entries = 1, int16_t minVersion = 0) {
  TModuleWriter w;
  WriteSyntaxFront(w, little, entries, minVersion);
  WriteCompanionInt32s(w, {0, 2, 2, 3});  // verses
  WriteCompanionInt32s(w, {});            // sentences
  WriteCompanionInt32s(w, {});            // sentence verses
  WriteCompanionInt32s(w, {3, 5, 9, 10});  // word ends
  w.Int32(10);
  w.Bytes("abcdefghij");
  return w;
}

class CompanionModulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAlertSink(&fAlerts);
    TModuleWriter table;
    WriteVerseTable(table, MakeVerseTableSpec({{3, 2}, {4}}));
    ASSERT_TRUE(table.WriteFile(fTemp.Path() + "table.bin"));
    fTableFile = OpenModuleTestFile(fTemp.Path() + "table.bin");
    fText = std::make_unique<TTextStub>(fTableFile);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    fText.reset();
    DisposeTFile(fTableFile);
  }
  TFile* Write(const TModuleWriter& w, size_t cut = SIZE_MAX) {
    const std::string path = fTemp.Path() + "KJVT.syn";
    EXPECT_TRUE(w.WriteFile(path, cut));
    return OpenModuleTestFile(path);
  }

  TTempPathOverride fTemp;
  TRecordingAlertSink fAlerts;
  TFile* fTableFile = nullptr;
  std::unique_ptr<TTextStub> fText;
};

TEST_F(CompanionModulesTest, SyntaxTextOfVersesInBothByteOrders) {
  for (bool little : {false, true}) {
    SCOPED_TRACE(little);
    bool err = true;
    TSyntax syntax(Write(WriteSyntax(little)), err, fText.get());
    ASSERT_FALSE(err);
    EXPECT_EQ(syntax.fBaseTextName, "KJVT");
    EXPECT_EQ(syntax.fSecondName, "Second");
    EXPECT_EQ(syntax.fDescription, "Described");
    EXPECT_EQ(syntax.fSyntaxNumber, 7);
    EXPECT_EQ(syntax.fTrailerLength, 3);
    EXPECT_EQ(syntax.fVerseOffsets[0], 5);
    // The first verse of book 2 is the syntax module's first; book 1 has none.
    EXPECT_EQ(syntax.SyntaxVerseOf(fText.get(), -32761), 1);
    EXPECT_EQ(syntax.SyntaxVerseOf(fText.get(), -32766), 0);
    const char* expected[] = {"abcde", "", "fghi", "j"};
    for (int32_t verse = 1; verse <= 4; ++verse) {
      TCharArray text;
      int32_t length = -1;
      syntax.ReadVerseSyntaxText(verse, text, err, length);
      ASSERT_FALSE(err);
      std::string bytes;
      text.GetStr(0, length, bytes);
      EXPECT_EQ(bytes, expected[verse - 1]) << verse;
    }
  }
}

TEST_F(CompanionModulesTest, DamagedAndTooNewSyntaxFilesAreRefused) {
  const TModuleWriter whole = WriteSyntax(false);
  for (size_t cut = 0; cut < whole.Size(); cut += 7) {
    bool err = false;
    TSyntax syntax(Write(whole, cut), err, fText.get());
    EXPECT_TRUE(err) << cut;
  }
  for (int32_t entries : {101, -1, 0x7fffffff}) {
    bool err = false;
    TSyntax syntax(Write(WriteSyntax(false, entries)), err, fText.get());
    EXPECT_TRUE(err) << entries;
  }
  bool err = false;
  TSyntax tooNew(Write(WriteSyntax(false, 1, 30000)), err, fText.get());
  EXPECT_TRUE(err);
  // A word end past the syntax text is an error, not a read outside it.
  TModuleWriter damaged = WriteSyntax(false);
  damaged.Patch32(damaged.Size() - 14 - 8, 500);
  err = false;
  TSyntax syntax(Write(damaged), err, fText.get());
  ASSERT_FALSE(err);
  TCharArray text;
  int32_t length = -1;
  syntax.ReadVerseSyntaxText(3, text, err, length);
  EXPECT_TRUE(err);
  EXPECT_EQ(length, 0);
}

TEST_F(CompanionModulesTest, DiagramEntries) {
  TModuleWriter w;
  WriteSyntaxFront(w, false, 1, 0);
  w.Int32(1);  // places: count, count, pairs
  w.Int32(1);
  w.Int16(2);
  w.Int16(1);
  WriteCompanionInt32s(w, {0, 4});
  w.Int32(7);
  w.Bytes("abcdefg");
  bool err = true;
  TDiagram diagram(Write(w), err, fText.get());
  ASSERT_FALSE(err);
  EXPECT_EQ(diagram.fPlaces->fCount, 1);
  const char* expected[] = {"abcd", "efg", "", ""};
  for (int32_t n = 1; n <= 4; ++n) {
    TByteBuffer buffer;
    int32_t length = -1;
    diagram.ReadDiagramEntry(n, buffer, err, length);
    ASSERT_FALSE(err);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetData()), static_cast<size_t>(length)),
              expected[n - 1]);
    EXPECT_EQ(buffer.GetSize(), length);
  }
  for (size_t cut = 380; cut < w.Size(); cut += 5) {
    bool failed = false;
    TDiagram damaged(Write(w, cut), failed, fText.get());
    EXPECT_TRUE(failed) << cut;
  }
  // An entry offset past the diagram bytes is an error.
  TModuleWriter bad = w;
  bad.Patch32(bad.Size() - 11 - 4, 50);
  TDiagram damaged(Write(bad), err, fText.get());
  ASSERT_FALSE(err);
  TByteBuffer buffer;
  int32_t length = -1;
  damaged.ReadDiagramEntry(1, buffer, err, length);
  EXPECT_TRUE(err);
  EXPECT_EQ(length, 0);
}

TEST_F(CompanionModulesTest, GlossListsAndSyntaxArray) {
  TModuleWriter w;
  TModuleFrontSpec front;
  front.flags = 1;  // Greek/Hebrew lemmas
  front.language = 2;
  front.writeInfo = false;
  WriteModuleFront(w, front);
  WriteWordList(w, {"logos", "theos"});
  WriteWordList(w, {"word", "God"});
  bool err = true;
  TGloss gloss(Write(w), err);
  ASSERT_FALSE(err);
  EXPECT_TRUE(gloss.fGreekHebrew);
  EXPECT_EQ(gloss.fLanguage, 2);
  EXPECT_EQ(gloss.fGlosses->GetCount(), 2);
  for (size_t cut : {size_t{10}, size_t{300}, w.Size() - 3}) {
    err = false;
    TGloss damaged(Write(w, cut), err);
    EXPECT_TRUE(err) << cut;
  }

  TVersionSyntaxArray array;
  EXPECT_EQ(array.GetSyntax(-1), nullptr);
  err = true;
  array.PutSyntax(1, std::make_unique<TSyntax>(Write(WriteSyntax(false)), err, fText.get()));
  EXPECT_EQ(array.Count(), 2);
  EXPECT_EQ(array.GetSyntax(0), nullptr);
  EXPECT_NE(array.GetSyntax(1), nullptr);
  EXPECT_EQ(array.GetSyntax(2), nullptr);
}

}  // namespace
