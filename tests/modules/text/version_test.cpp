#include "modules/text/version.h"

#include <gtest/gtest.h>

#include "foundation/string_arrays.h"
#include "modules/text/display_list.h"
#include "modules/text/index_list.h"
#include "modules/text/text_list.h"
#include "modules/text/text_records.h"
#include "modules/text/verse_table.h"
#include "modules/text/word_list.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "support/module_writer.h"
#include "support/recording_alert_sink.h"
#include "support/temp_path_override.h"

namespace {

// A small new-layout text: two books, the parts asked for, a display list.
struct TTextSpec {
  int32_t language = 1;
  std::vector<uint8_t> flags = std::vector<uint8_t>(13, 0);
  std::string moduleName = "KJVT";
  std::vector<int32_t> parts;
  bool sentences = false;
  std::vector<std::string> specialWords;
  std::string punctuation;
};

// Where the counts a damage test sets to huge values lie.
struct TTextOffsets {
  std::vector<size_t> counts;
};

void WriteCountedInt32s(TModuleWriter& w, const std::vector<int32_t>& values) {
  w.Int32(static_cast<int32_t>(values.size()));
  for (int32_t v : values) w.Int32(v);
}

TModuleWriter WriteText(const TTextSpec& spec, TTextOffsets* offsets = nullptr) {
  TModuleWriter w;
  TModuleFrontSpec front;
  front.minVersion = 200;
  front.language = spec.language;
  WriteModuleFront(w, front);
  for (size_t i = 0; i < spec.flags.size(); ++i) w.Patch8(364 + i, spec.flags[i]);
  std::vector<size_t> counts;
  auto count = [&](int32_t value) {
    counts.push_back(w.Size());
    w.Int32(value);
  };
  count(static_cast<int32_t>(spec.moduleName.size()));
  w.Bytes(spec.moduleName);
  count(9);
  w.Bytes("Long name");
  count(4);
  w.Bytes("Info");
  w.Int32(0);  // book-number base
  count(2);
  for (const char* name : {"Genesis", "Exodus"}) WriteCountedField(w, name, 128);
  for (const char* name : {"Gen", "Exod"}) WriteCountedField(w, name, 128);
  if (spec.flags[6] != 0)
    for (const char* name : {"G", "E"}) WriteCountedField(w, name, 128);
  WriteVsMatchNew(w, {{1}, {2}});
  const TVerseTableOffsets table = WriteVerseTable(w, MakeVerseTableSpec({{3, 2}, {4}}));
  counts.push_back(static_cast<size_t>(table.chapterCount));
  if (spec.sentences) {
    w.Int32(1);
    TVerseTableLayout layout;
    layout.writeBookCount = false;
    layout.sentenceTable = true;
    WriteVerseTable(w, MakeVerseTableSpec({{2}}), layout);
  } else {
    w.Int32(0);
  }
  counts.push_back(static_cast<size_t>(WriteWordList(w, spec.specialWords)));
  count(static_cast<int32_t>(spec.punctuation.size()));
  w.Bytes(spec.punctuation);
  count(static_cast<int32_t>(spec.parts.size()));
  for (size_t n = 0; n < spec.parts.size() * 3; ++n) w.Int32(0);
  const bool wordTypes = spec.flags[11] != 0;
  for (int32_t type : spec.parts) {
    w.Int32(type);
    switch (type) {
      case 1:
        counts.push_back(static_cast<size_t>(WriteWordList(w, {"beginning", "god", "in"})));
        WriteCountedInt32s(w, {0, 3, 5});  // verse starts
        WriteCountedInt32s(w, {});          // sentence starts
        count(6);                           // word codes
        for (int32_t c : {3, 1, 2, 1, 2, 3}) w.Int32(c);
        WriteCountedInt32s(w, {});          // sentence verses
        break;
      case 2:
      case 4:
        WriteWordList(w, {"N", "V"});
        WriteCountedInt32s(w, {1, 2, 1, 2, 1, 2});
        break;
      default:
        WriteWordList(w, {"arch", "theos"});
        WriteCountedInt32s(w, {1, 2, 1, 2, 1, 2});
        break;
    }
    // The word index: no stored references.
    w.Int32(0);
    w.Int32(0);
    if (wordTypes) {
      w.Int32(0);
      w.Int32(0);
    }
  }
  // Display list: three entries, no word positions, entry texts.
  count(3);
  for (int32_t v : {0, 0, 0}) w.Int32(v);
  w.Int32(0);
  WriteCountedInt32s(w, {2, 4, 6});
  count(6);
  w.Bytes("aabbcc");
  if (spec.flags[12] != 0) {
    w.Int32(0);  // entry values
    w.Int32(0);  // tab tables of the display list
    w.Int32(0);  // style starts
    w.Int32(0);  // style runs
    count(3);    // the text's own tab tables
    w.Bytes("tab");
  }
  if (spec.flags[4] != 0)
    for (int n = 0; n < 4; ++n) WriteWordList(w, {"1", "2"});
  if (offsets != nullptr) offsets->counts = counts;
  return w;
}

class VersionTest : public ::testing::Test {
 protected:
  void SetUp() override { SetAlertSink(&fAlerts); }
  void TearDown() override { SetAlertSink(nullptr); }
  std::unique_ptr<TVersion> Open(const TModuleWriter& w, bool& err, size_t cut = SIZE_MAX) {
    const std::string path = fTemp.Path() + "KJVT.qvt";
    EXPECT_TRUE(w.WriteFile(path, cut));
    return TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  }

  TTempPathOverride fTemp;
  TRecordingAlertSink fAlerts;
};

TEST_F(VersionTest, TextWithoutPartsKeepsItsDisplayList) {
  TTextSpec spec;
  bool err = true;
  auto text = Open(WriteText(spec), err);
  ASSERT_FALSE(err);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->fModuleName, "KJVT");
  EXPECT_EQ(text->fLongName, "Long name");
  EXPECT_EQ(text->fNumBooks, 2);
  EXPECT_EQ(text->fBookAbbrevs->Get(2), "Exod");
  EXPECT_NE(text->fSpecialWords, nullptr);
  EXPECT_EQ(text->fTextWords, nullptr);
  EXPECT_EQ(text->fTextList, nullptr);
  for (const auto& index : text->fIndexLists) EXPECT_EQ(index, nullptr);
  EXPECT_EQ(text->GetNumUnits(), 3);
  EXPECT_EQ(text->fMarkerWord, 0);
  EXPECT_TRUE(text->UsesLanguage(1));
  EXPECT_FALSE(text->UsesLanguage(10));
}

TEST_F(VersionTest, PartsFillTheirListsAndStreams) {
  TTextSpec spec;
  spec.language = 2;
  spec.flags[3] = 1;   // tagged
  spec.flags[11] = 1;  // word types: second index pair
  spec.parts = {1, 4, 3, 6};
  bool err = true;
  auto text = Open(WriteText(spec), err);
  ASSERT_FALSE(err);
  ASSERT_NE(text->fTextList, nullptr);
  EXPECT_EQ(text->fTextWords->GetCount(), 3);
  EXPECT_EQ(text->fTagWords->GetCount(), 2);
  EXPECT_EQ(text->fLexicalForms->GetCount(), 2);
  EXPECT_EQ(text->fPart6Words->GetCount(), 2);
  EXPECT_TRUE(text->fHasPart6);
  EXPECT_EQ(text->fTextList->fWordCount, 6);
  for (const auto& index : text->fIndexLists) EXPECT_NE(index, nullptr);
  EXPECT_EQ(text->fWordTypePtrs->Count(), 12);
  // A Greek text without a punctuation block.
  EXPECT_EQ(text->fPunctuation, ",.;:()\xD1-");
  EXPECT_EQ(text->GetFlags(), 1);
}

TEST_F(VersionTest, PartDirectoriesThatAreRefused) {
  const std::vector<std::vector<int32_t>> refused = {{1, 7}, {0}, {2, 1}, {3}, {6, 1}};
  for (const auto& parts : refused) {
    TTextSpec spec;
    spec.parts = parts;
    bool err = false;
    EXPECT_EQ(Open(WriteText(spec), err), nullptr) << parts.size();
    EXPECT_TRUE(err);
  }
}

TEST_F(VersionTest, MarkerWordAndPunctuation) {
  const struct {
    std::vector<std::string> words;
    bool sentences;
    int16_t marker;
  } cases[] = {{{}, true, 2}, {{}, false, 0}, {{",", "@ ", "."}, true, 2}, {{","}, true, 0}};
  for (const auto& c : cases) {
    TTextSpec spec;
    spec.specialWords = c.words;
    spec.sentences = c.sentences;
    bool err = true;
    auto text = Open(WriteText(spec), err);
    ASSERT_FALSE(err);
    EXPECT_EQ(text->fMarkerWord, c.marker);
    EXPECT_EQ(text->fSentences != nullptr, c.sentences);
    EXPECT_EQ(text->fPunctuation, ",.;:()\xD1?!\xC0\xC1");
  }
  TTextSpec spec;
  spec.punctuation = ".,";
  bool err = true;
  EXPECT_EQ(Open(WriteText(spec), err)->fPunctuation, ".,");
}

TEST_F(VersionTest, KeyNumbersTabTablesAndTheFlagWord) {
  TTextSpec spec;
  spec.flags[4] = 1;   // key numbers
  spec.flags[12] = 1;  // tab tables
  spec.flags[8] = 1;   // named chapters are not in the verse table: left off below
  spec.flags[8] = 0;
  spec.flags[10] = 1;  // mixed language
  bool err = true;
  auto text = Open(WriteText(spec), err);
  ASSERT_FALSE(err);
  EXPECT_EQ(text->GetFlags(), 0x600);
  EXPECT_EQ(text->GetFlags(), 0x600);
  for (const auto& list : text->fKeyLists) ASSERT_NE(list, nullptr);
  EXPECT_EQ(text->fKeyLists[1]->GetCount(), 2);
  ASSERT_NE(text->fTabTables, nullptr);
  EXPECT_EQ(text->fTabTables->GetSize(), 3);
  EXPECT_TRUE(text->UsesLanguage(10));
  EXPECT_FALSE(text->UsesLanguage(1));
}

TEST_F(VersionTest, DamagedTextsAreRefused) {
  TTextSpec spec;
  spec.flags[3] = 1;
  spec.flags[12] = 1;
  spec.parts = {1, 2, 3};
  spec.sentences = true;
  TTextOffsets offsets;
  const TModuleWriter whole = WriteText(spec, &offsets);
  for (size_t cut = 0; cut < whole.Size(); cut += std::max<size_t>(1, whole.Size() / 97)) {
    bool err = false;
    EXPECT_EQ(Open(whole, err, cut), nullptr) << cut;
    EXPECT_TRUE(err) << cut;
  }
  ASSERT_GT(offsets.counts.size(), 10u);
  for (size_t at : offsets.counts) {
    for (int32_t huge : {0x7fffffff, 0x40000000, -1}) {
      TModuleWriter damaged = whole;
      damaged.Patch32(at, huge);
      bool err = false;
      EXPECT_EQ(Open(damaged, err), nullptr) << at << " " << huge;
      EXPECT_TRUE(err);
    }
  }
}

TEST_F(VersionTest, ModuleNamesThatCannotNameAFileAreRefused) {
  for (const char* name : {"../x", "a/b", "bad\x01"}) {
    TTextSpec spec;
    spec.moduleName = name;
    bool err = false;
    EXPECT_EQ(Open(WriteText(spec), err), nullptr) << name;
  }
}

TEST(MasoreticHebrewTest, OnlyTheMakersPrefixes) {
  EXPECT_TRUE(IsMasoreticHebrewName("QHMT4"));
  EXPECT_FALSE(IsMasoreticHebrewName("BHS"));
  EXPECT_FALSE(IsMasoreticHebrewName(""));
}

}  // namespace
