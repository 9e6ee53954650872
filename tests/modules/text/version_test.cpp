#include "modules/text/version.h"

#include <gtest/gtest.h>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "modules/text/display_list.h"
#include "modules/text/ref_list.h"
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
  std::vector<TBookMatchSpec> books = {{1}, {2}};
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
  WriteVsMatchNew(w, spec.books);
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

TEST_F(VersionTest, OldLayoutTextWithoutItsMarkBitIsRefused) {
  for (int32_t flags : {0x0000, 0x0040}) {
    TModuleWriter w;
    TModuleFrontSpec front;
    front.flags = flags;
    WriteModuleFront(w, front);
    w.Int32(1);  // one book, then the file ends
    bool err = false;
    EXPECT_EQ(Open(w, err), nullptr) << flags;
    EXPECT_TRUE(err);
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

// Book 1 stores five verses for six standard ones (standard verse 5 is
// missing, stored verse 5 is standard 6); book 2 has four verses.
TTextSpec MatchedText() {
  TTextSpec spec;
  spec.flags[3] = 1;
  spec.parts = {1, 2};
  spec.books = {{1, {1, 2, 3, 4, 6}, {1, 2, 3, 4, 0, 5}}, {2}};
  return spec;
}

TEST_F(VersionTest, WordCodesInBothWidths) {
  bool err = true;
  auto text = Open(WriteText(TTextSpec()), err);
  ASSERT_FALSE(err);
  text->fMarkerWord = 2;
  const struct {
    bool wide;
    int32_t listSize, code, number, specialIndex;
    bool end, special, blank;
  } cases[] = {
      {false, 100, 32500, 32500, 32500, false, false, false},
      {false, 100, 32501, 32501, 1, false, true, false},
      {false, 100, 32766, 32766, 266, false, true, true},
      {false, 100, 32767, 32767, 267, true, true, false},
      {false, 40000, -1, 32501, -1, false, false, false},
      {true, 100, -99, -99, -99, false, false, false},
      {true, 100, -100, -100, 0, false, true, false},
      {true, 100, -101, -101, 1, false, true, false},
      {true, 100, -2, -2, -2, false, false, true},
      {true, 100, -1, -1, -1, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    text->fWideCodes = c.wide;
    EXPECT_EQ(text->IsEndWordCode(c.code), c.end);
    EXPECT_EQ(text->IsSpecialWordCode(c.code), c.special);
    EXPECT_EQ(text->IsBlankWordCode(c.code), c.blank);
    EXPECT_EQ(text->SpecialWordIndex(c.code), c.specialIndex);
    bool isEnd = false, isSpecial = true;
    EXPECT_EQ(text->ClassifyWordCode(c.listSize, c.code, isEnd, isSpecial), c.number);
    EXPECT_EQ(isEnd, c.end);
    EXPECT_EQ(isSpecial, c.special && !c.end);
  }
  text->fWideCodes = true;
  EXPECT_EQ(text->MarkerWordCode(), -102);
  text->fWideCodes = false;
  EXPECT_EQ(text->MarkerWordCode(), 32502);
}

TEST_F(VersionTest, WordTextsByKind) {
  TTextSpec spec = MatchedText();
  spec.specialWords = {"@ ", ";", "x"};
  bool err = true;
  auto text = Open(WriteText(spec), err);
  ASSERT_FALSE(err);
  TLongIntArray codes(4);
  for (int32_t c : {3, -1, 1, -101}) codes.Add(c);
  std::string word;
  text->GetWordText(codes, 0, 0, 1, false, word);
  EXPECT_EQ(word, "in");
  text->GetWordTextAt(codes, 0, 0, 2, false, word);
  EXPECT_EQ(word, "beginning");
  for (int32_t position : {2, 4, 5, 0}) {
    text->GetWordText(codes, 0, 0, position, false, word);
    EXPECT_EQ(word, "") << position;
  }
  // Tags: the "!" goes; style 3 is raw upper case without zeros for Hebrew.
  text->fTagWords->GetWord(1, false, false, word);
  ASSERT_EQ(word, "N");
  EXPECT_TRUE(text->IsSpecialWordAt(codes, 4));
  EXPECT_TRUE(text->IsEndWordAt(codes, 2));
  EXPECT_FALSE(text->IsEndWordAt(codes, 9));
  EXPECT_FALSE(text->SpecialWordHasPunctuation(1));  // "@ " holds none
  EXPECT_TRUE(text->SpecialWordHasPunctuation(2));
  EXPECT_FALSE(text->SpecialWordHasPunctuation(3));
  EXPECT_TRUE(text->HasTaggedLanguage(1, false));
  EXPECT_FALSE(text->HasTaggedLanguage(1, true));
  EXPECT_FALSE(text->HasTaggedLanguage(2, false));
}

TEST_F(VersionTest, VerseConversionsWithTheStandardNumbering) {
  bool err = true;
  auto text = Open(WriteText(MatchedText()), err);
  ASSERT_FALSE(err);
  int32_t book = -1, verse = -1;
  text->BookVerseFromIndex(-32766, 1, book, verse);
  EXPECT_EQ(std::make_pair(book, verse), std::make_pair(1, 1));
  text->BookVerseFromIndex(-32762, 1, book, verse);  // stored verse 5
  EXPECT_EQ(std::make_pair(book, verse), std::make_pair(1, 6));
  text->BookVerseFromIndex(-32760, 1, book, verse);  // book 2, verse 2
  EXPECT_EQ(std::make_pair(book, verse), std::make_pair(2, 2));
  for (int32_t index : {32767, -32767, -40000}) {
    text->BookVerseFromIndex(index, 1, book, verse);
    EXPECT_EQ(std::make_pair(book, verse), std::make_pair(0, 0)) << index;
  }
  text->BookVerseFromIndex(-32766, 0, book, verse);
  EXPECT_EQ(book, 0);

  // One rule for both lookups: a verse the text's book does not hold fails.
  const struct {
    int32_t book, verse;
    bool ok;
    int32_t index;
  } cases[] = {{1, 1, true, -32766}, {1, 6, true, -32762}, {1, 5, false, 0}, {1, 7, false, 0},
               {2, 4, true, -32758}, {2, 5, false, 0},     {3, 1, false, 0},  {1, 0, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.book * 100 + c.verse);
    bool ok = !c.ok;
    int32_t index = 99;
    text->IndexFromBookVerse(1, c.book, ok, index, c.verse);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(index, c.index);
    bool failed = c.ok;
    text->VerseFromRefRecord(TRefListInfoRec(static_cast<int16_t>(c.book), static_cast<int16_t>(c.verse)),
                             index, failed);
    EXPECT_EQ(failed, !c.ok);
    EXPECT_EQ(index, c.index);
  }
  bool ok = false;
  int32_t index = 0;
  text->IndexFromBookVerse(0, 1, ok, index, 1);
  EXPECT_FALSE(ok);

  for (int32_t start = -32766; start <= -32758; ++start) {
    int32_t converted = start;
    TVersion::ConvertVerseBetweenTexts(text.get(), text.get(), converted, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(converted, start);
  }
  index = -32766;
  TVersion::ConvertVerseBetweenTexts(text.get(), nullptr, index, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(index, 0);
  int32_t result = 5;
  EXPECT_FALSE(TVersion::ConvertVerseByMatch(nullptr, -32766, text.get(), result));
  EXPECT_EQ(result, 0);
}

TEST_F(VersionTest, VersesOfATextInBookAndVerseLists) {
  bool err = true;
  auto text = Open(WriteText(MatchedText()), err);
  ASSERT_FALSE(err);
  TAbsRefList list;
  bool added = false;
  // Stored verse 5 of book 1 is standard verse 6; book 2 verse 1 follows it.
  for (int32_t verse : {-32758, -32762, -32766, -32762}) list.AddVerse(verse, text.get(), added);
  EXPECT_FALSE(added);  // the last one was there already
  ASSERT_EQ(list.fCount, 3);
  int16_t book = 0, verse = 0;
  list.fPairs.GetPair(2, book, verse);
  EXPECT_EQ(std::make_pair(book, verse), std::make_pair(int16_t{1}, int16_t{6}));
  list.AddVerse(32767, text.get(), added);
  EXPECT_FALSE(added);
  int32_t index = 0;
  EXPECT_TRUE(list.IndexOfVerse(-32758, text.get(), index));
  EXPECT_EQ(index, 3);
  bool found = false;
  list.RemoveVerse(-32762, text.get(), found);
  EXPECT_TRUE(found);
  list.RemoveVerse(-32762, text.get(), found);
  EXPECT_FALSE(found);
  EXPECT_EQ(list.fCount, 2);
}

TEST(BookVersePairsTest, SearchFindsOrGivesTheInsertionPoint) {
  const std::vector<std::pair<int32_t, int32_t>> pairs = {{1, 1}, {1, 2}};
  const struct {
    int32_t book, verse;
    bool found;
    int32_t position;
  } cases[] = {{1, 2, true, 2}, {1, 3, false, 3}, {1, 0, false, 1}, {1, 1, true, 1}, {2, 1, false, 3}};
  for (const auto& c : cases) {
    int32_t position = -1;
    EXPECT_EQ(SearchBookVersePairs(pairs, c.book, position, c.verse), c.found);
    EXPECT_EQ(position, c.position);
  }
  int32_t position = -1;
  EXPECT_FALSE(SearchBookVersePairs({}, 1, position, 1));
  EXPECT_EQ(position, 1);
}

TEST(MasoreticHebrewTest, OnlyTheMakersPrefixes) {
  EXPECT_TRUE(IsMasoreticHebrewName("QHMT4"));
  EXPECT_FALSE(IsMasoreticHebrewName("BHS"));
  EXPECT_FALSE(IsMasoreticHebrewName(""));
}

}  // namespace
