#include "modules/wordmaps/word_map.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "modules/wordmaps/word_map_list.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/services/alerts.h"
#include "support/module_writer.h"
#include "support/recording_alert_sink.h"
#include "support/temp_path_override.h"

namespace {

struct TMapText {
  std::string name;
  std::vector<int32_t> keys;
  std::vector<std::vector<int32_t>> runs;  // one run per key
  std::vector<std::pair<int32_t, std::string>> labels;  // (book, label)
};

struct TMapSpec {
  int32_t format = 4;
  std::vector<TMapText> texts;
  std::string name2 = "Second", name3 = "Third";
  std::string block = "blk";
  bool little = false;
};

void PString(TModuleWriter& w, const std::string& text, size_t field) {
  std::string bytes(field, '\0');
  bytes[0] = static_cast<char>(text.size());
  bytes.replace(1, text.size(), text);
  w.Bytes(bytes);
}

struct TWrittenMap {
  TModuleWriter writer;
  size_t textCountAt = 0, blockSizeAt = 0, firstVerseCountAt = 0, firstOffsetAt = 0;
};

// Lays a map out as the program stores it: name field, format, header, block,
// text headers with their tables, then the value blocks.
TWrittenMap WriteMap(const TMapSpec& spec) {
  TWrittenMap out;
  TModuleWriter& w = out.writer;
  w.SetLittleEndian(spec.little);
  const bool v4 = spec.format >= 4;
  const size_t headerSize = v4 ? 1188 : 612;
  const size_t textHeaderSize = v4 ? 3520 : 152;
  size_t valuesAt = 256 + 4 + headerSize + spec.block.size();
  for (const TMapText& t : spec.texts) valuesAt += textHeaderSize + 6 * t.keys.size();

  if (spec.little) {
    std::string field(256, '\0');
    field[0] = static_cast<char>(255);
    field[1] = 3;
    field.replace(2, 3, "Map");
    w.Bytes(field);
  } else {
    PString(w, "Map", 256);
  }
  w.Int32(spec.format);
  w.Int32(123);
  out.textCountAt = w.Size();
  w.Int32(static_cast<int32_t>(spec.texts.size()));
  out.blockSizeAt = w.Size();
  w.Int32(static_cast<int32_t>(spec.block.size()));
  w.Int32(0);
  PString(w, "First", 256);
  PString(w, spec.name2, 256);
  if (v4) PString(w, spec.name3, 256);
  w.Int16(7);
  w.Bytes(std::string(2, '\0'));
  w.Bytes(std::string((v4 ? 100 : 20) * 4, '\0'));
  w.Bytes(spec.block);

  size_t offset = valuesAt;
  for (size_t i = 0; i < spec.texts.size(); ++i) {
    const TMapText& t = spec.texts[i];
    PString(w, t.name, 32);
    if (!v4) PString(w, t.labels.empty() ? "" : t.labels[0].second, 32);
    if (i == 0) out.firstVerseCountAt = w.Size();
    w.Int32(static_cast<int32_t>(t.keys.size()));
    if (i == 0) out.firstOffsetAt = w.Size();
    w.Int32(static_cast<int32_t>(offset));
    if (v4) {
      for (size_t b = 0; b < 100; ++b) w.Int16(b < t.labels.size() ? t.labels[b].first : 0);
      for (size_t b = 0; b < 100; ++b) PString(w, b < t.labels.size() ? t.labels[b].second : "", 32);
    }
    w.Bytes(std::string(80, '\0'));
    w.Int16s(t.keys);
    int32_t total = 0;
    for (const auto& run : t.runs) {
      total += static_cast<int32_t>(run.size());
      w.Int32(total);
    }
    offset += 2 * total;
  }
  for (const TMapText& t : spec.texts) {
    for (const auto& run : t.runs) w.Int16s(run);
  }
  return out;
}

class WordMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAlertSink(&fAlerts);
    std::filesystem::create_directories(GetTextModulesFolderPath());
    for (const char* name : {"KJV", "LXX", "BHS", "X"}) fInstalled.Add(name);
    SetModuleNameList(1, &fInstalled);
    FreeWordMaps();
    SetWordMapFileList({});
  }
  void TearDown() override {
    FreeWordMaps();
    SetWordMapFileList({});
    SetWordMapListSavedHook(nullptr);
    SetModuleNameList(1, nullptr);
    SetAlertSink(nullptr);
  }
  std::string Save(const TModuleWriter& w, const std::string& name, size_t count = SIZE_MAX) {
    std::string path = GetTextModulesFolderPath() + name;
    EXPECT_TRUE(count == SIZE_MAX ? w.WriteFile(path) : w.WriteFile(path, count));
    return path;
  }
  std::unique_ptr<TWordMap> Open(const std::string& path, bool& error) {
    TFile* file = OpenModuleTestFile(path);
    EXPECT_NE(file, nullptr);
    auto map = std::make_unique<TWordMap>(file, error);
    DisposeTFile(file);
    return map;
  }

  TTempPathOverride fTemp;
  TRecordingAlertSink fAlerts;
  TSortedStringArray fInstalled;
};

TMapSpec TwoTexts(int32_t format) {
  TMapSpec spec;
  spec.format = format;
  spec.texts = {{"KJV", {5, 9}, {{1, 2, 3, 4, 5}, {8, 9}}, {{2, "Ex"}, {40, "Mt"}}},
                {"LXX", {5, 9}, {{7, 7}, {1}}, {{2, "Exod"}}}};
  return spec;
}

// Runs of the later formats carry the mapping values in their first half and
// a second sequence (one longer for odd runs) in the other.
TEST_F(WordMapTest, ReadsRunsAndHalvesOfEveryFormatAndByteOrder) {
  struct Case {
    int32_t format;
    bool little;
    std::vector<int32_t> words, half;
  } cases[] = {
      {0, false, {1, 2, 3, 4, 5}, {}},
      {1, false, {1, 2}, {3, 4, 5}},
      {3, true, {1, 2}, {3, 4, 5}},
      {4, false, {1, 2}, {3, 4, 5}},
      {4, true, {1, 2}, {3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "format " << c.format << " little " << c.little);
    TMapSpec spec = TwoTexts(c.format);
    spec.little = c.little;
    bool error = true;
    auto map = Open(Save(WriteMap(spec).writer, "m.awmap"), error);
    ASSERT_FALSE(error);
    std::vector<int32_t> wordsA, wordsB;
    // Text B is the map's first text: no verse conversion needed.
    map->GetVersePair(1, 1, wordsB, wordsA, nullptr, 5);
    EXPECT_EQ(wordsA, c.words);
    TWordMapText* text = map->GetText(1);
    bool openError = false;
    OpenTFileReadOnly(map->File(), openError);
    std::vector<int32_t> half;
    std::vector<std::string> labels;
    text->GetVerseWordsHalf(5, 2, true, &labels, half);
    EXPECT_EQ(half, c.half);
    if (!c.half.empty()) {
      EXPECT_EQ(labels[0], "Ex");  // the older formats give their one label to every book
      text->GetVerseWordsHalf(5, 2, false, &labels, half);
      EXPECT_EQ(labels[0], "KJV");
    }
    text->GetVerseWords(6, half);  // a verse the map lacks
    EXPECT_TRUE(half.empty());
    CloseTFile(map->File(), false);
    EXPECT_EQ(map->GetDisplayName(), c.format == 4 ? "Third" : "Second");
    EXPECT_EQ(map->fKind, 7);
    EXPECT_EQ(std::string(map->fBlock.begin(), map->fBlock.end()), "blk");
  }
  EXPECT_TRUE(fAlerts.fShown.empty());
}

TEST_F(WordMapTest, NewerFormatIsAlertedAndNotLoaded) {
  Save(WriteMap(TwoTexts(5)).writer, "new.awmap");
  EXPECT_FALSE(LoadWordMapFile("new.awmap"));
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_TRUE(GetLoadedWordMaps().empty());
  // The alert recurs at each retry.
  EXPECT_FALSE(LoadWordMapFile("new.awmap"));
  EXPECT_EQ(fAlerts.fShown.size(), 2u);
}

// Counts read from the file are held against its size before anything is
// allocated; a damaged map is refused quietly.
TEST_F(WordMapTest, DamagedCountsAndOffsetsAreRefused) {
  TWrittenMap good = WriteMap(TwoTexts(4));
  struct Case {
    const char* what;
    size_t at;
    int32_t value;
  } cases[] = {
      {"huge text count", good.textCountAt, 0x7fffffff},
      {"negative text count", good.textCountAt, -1},
      {"block past the end", good.blockSizeAt, 0x40000000},
      {"huge verse count", good.firstVerseCountAt, 0x7ffffff0},
      {"values past the end", good.firstOffsetAt, 0x7ffffff0},
      {"negative offset", good.firstOffsetAt, -8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TWrittenMap bad = WriteMap(TwoTexts(4));
    bad.writer.Patch32(c.at, c.value);
    bool error = false;
    Open(Save(bad.writer, "bad.awmap"), error);
    EXPECT_TRUE(error);
  }
  bool error = false;
  Open(Save(good.writer, "cut.awmap", good.writer.Size() - 3), error);
  EXPECT_TRUE(error) << "values cut short";
  Open(Save(good.writer, "cut.awmap", 300), error);
  EXPECT_TRUE(error) << "header cut short";
  EXPECT_TRUE(fAlerts.fShown.empty());
}

TEST_F(WordMapTest, MapNeedsTwoInstalledTexts) {
  TMapSpec spec = TwoTexts(4);
  spec.texts[1].name = "NOTHERE";
  bool error = false;
  Open(Save(WriteMap(spec).writer, "one.awmap"), error);
  EXPECT_TRUE(error);
}

TEST_F(WordMapTest, MemberTextsBecomeOneGroupAndPartnersSkipThem) {
  TMapSpec spec = TwoTexts(4);
  spec.texts.insert(spec.texts.begin() + 1, TMapText{"X@a", {5}, {{4, 4}}, {}});
  spec.texts.push_back(TMapText{"X@b", {5}, {{6, 6}}, {}});
  spec.texts.push_back(TMapText{"Kjv", {5}, {{1, 1}}, {}});
  bool error = true;
  auto map = Open(Save(WriteMap(spec).writer, "g.awmap"), error);
  ASSERT_FALSE(error);
  EXPECT_EQ(map->TextNames(), (std::vector<std::string>{"KJV", "LXX", "Kjv", "X"}));
  auto* group = dynamic_cast<TWordMapTextGroup*>(map->GetText(4));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->fSuffixes, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(group->fMembers[1]->Name(), "X@b");

  std::vector<std::string> partners;
  ASSERT_TRUE(map->GetPartnerNames("lxx", partners));
  EXPECT_EQ(partners, (std::vector<std::string>{"KJV", "Kjv", "X"}));
  partners.clear();
  EXPECT_FALSE(map->GetPartnerNames("BHS", partners));
  int32_t a = 0, b = 0;
  EXPECT_TRUE(map->FindTextNames("kjv", "x", b, a));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 4);
  EXPECT_TRUE(map->HasVerse(9, "Lxx"));
  EXPECT_FALSE(map->HasVerse(7, "LXX"));
  // Names that differ only in case stay apart in the list of all names.
  std::vector<std::shared_ptr<TWordMap>> maps{std::shared_ptr<TWordMap>(std::move(map))};
  EXPECT_EQ(GetWordMapTextNames(maps), (std::vector<std::string>{"KJV", "LXX", "Kjv", "X"}));
}

// The group's values come from its members, placed by the group text's verse.
TEST_F(WordMapTest, GroupValuesAreAssembledFromTheGroupTextsVerse) {
  TMapSpec spec = TwoTexts(4);
  spec.texts.push_back(TMapText{"X@b", {5}, {{6, 7, 1, 1}}, {}});
  spec.texts.push_back(TMapText{"X@a", {5}, {{4, 1}}, {}});
  bool error = true;
  auto map = Open(Save(WriteMap(spec).writer, "g.awmap"), error);
  ASSERT_FALSE(error);
  static std::string asked;
  SetGroupVerseReader([](const std::string& first, const std::string& group, int32_t verse, TGroupVerse& out,
                         int32_t& book) {
    asked = first + ">" + group + ":" + std::to_string(verse);
    out.text = "In the (a) beginning (b) God";
    out.wordEnds = {2, 6, 10, 20, 24, 28};
    out.wordCodes = {11, 12, 32501, 13, 32501, 14};
    book = 1;
    return true;
  });
  std::vector<int32_t> words, first;
  map->GetVersePair(3, 1, first, words, nullptr, 5);
  EXPECT_EQ(asked, "KJV>X:5");
  EXPECT_EQ(words, (std::vector<int32_t>{0, 0, 4, 6, 7}));
  EXPECT_EQ(first, (std::vector<int32_t>{1, 2}));
  // Without a reader (or when it fails) a group has no values.
  SetGroupVerseReader(nullptr);
  map->GetVersePair(3, 1, first, words, nullptr, 5);
  EXPECT_TRUE(words.empty());
}

TEST(WordMapGroupTest, MemberValuesFollowTheWordsBeforeTheirMarker) {
  // Words: In(1) the(2) (a) [marker code] beginning(3) (b) God(4)
  TGroupVerse verse;
  verse.text = "In the (a) beginning (b) God";
  verse.wordEnds = {2, 6, 10, 20, 24, 28};
  verse.wordCodes = {11, 12, 32501, 13, 32501, 14};
  std::vector<int32_t> output;
  EXPECT_EQ(PlaceMemberValues(verse, "b", {8, 9}, output), 4);
  EXPECT_EQ(output, (std::vector<int32_t>{0, 0, 0, 8, 9}));
  EXPECT_EQ(PlaceMemberValues(verse, "a", {5}, output), 3);
  EXPECT_EQ(output, (std::vector<int32_t>{0, 0, 5, 8, 9}));
  // A member whose marker is missing starts at the first word.
  EXPECT_EQ(PlaceMemberValues(verse, "zz", {1}, output), 1);
  EXPECT_EQ(output.front(), 1);
}

TEST(WordMapMatchTest, RealWordsAndPositionsSkipNonWords) {
  TWordCodeRules narrow;
  std::vector<int32_t> codes = {5, 0, 6, 32600, 7, 32767};
  EXPECT_EQ(CountRealWordsBefore(3, codes, narrow), 2);
  EXPECT_EQ(CountRealWordsBefore(6, codes, narrow), 3);
  EXPECT_EQ(RealWordToPosition(1, codes, narrow), 1);
  EXPECT_EQ(RealWordToPosition(2, codes, narrow), 3);
  EXPECT_EQ(RealWordToPosition(3, codes, narrow), 5);
  TWordCodeRules wide{true};
  EXPECT_EQ(CountRealWordsBefore(4, {5, -1, -150, 40000}, wide), 2);
}

TEST(WordMapMatchTest, MatchingPairsEqualValuesAndNeverPairsUnmappedWords) {
  TWordCodeRules rules;
  std::vector<int32_t> codesA = {1, 2, 3}, codesB = {1, 0, 2, 3, 4};
  std::vector<int32_t> positions;
  // Word 2 of A has value 7; B's real words 1 and 3 carry it (codes 1 and 4).
  MatchMappedWords({3, 7, 0}, {7, 2, 7, 0}, 2, codesA, rules, codesB, rules, positions);
  EXPECT_EQ(positions, (std::vector<int32_t>{1, 4}));
  // Value 0 means the word has no partner, even where B has zeros.
  MatchMappedWords({3, 7, 0}, {7, 2, 7, 0}, 3, codesA, rules, codesB, rules, positions);
  EXPECT_TRUE(positions.empty());
  // A word past A's values has none either.
  MatchMappedWords({3}, {3}, 3, codesA, rules, codesB, rules, positions);
  EXPECT_TRUE(positions.empty());
  // At most 256 positions.
  std::vector<int32_t> many(400, 9), manyCodes(400, 1);
  MatchMappedWords({9}, many, 1, {1}, rules, manyCodes, rules, positions);
  EXPECT_EQ(positions.size(), 256u);
}

TEST_F(WordMapTest, RegisteringAddsToTheListAndReloadsTheMap) {
  static std::vector<std::string> saved;
  saved.clear();
  SetWordMapListSavedHook([](const std::vector<std::string>& names) { saved = names; });
  Save(WriteMap(TwoTexts(4)).writer, "Pair.awmap");
  RegisterWordMapFile("zeta.awmap");
  RegisterWordMapFile("Pair");
  EXPECT_EQ(saved, (std::vector<std::string>{"Pair.awmap", "zeta.awmap"}));
  RegisterWordMapFile("pair.awmap");  // listed already, case ignored
  EXPECT_EQ(GetWordMapFileList().size(), 2u);

  EXPECT_TRUE(WordMapExistsForNames("lxx", "KJV"));
  EXPECT_FALSE(WordMapExistsForNames("LXX", "BHS"));
  std::shared_ptr<TWordMap> first = GetWordMap(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetWordMap(2), nullptr);
  std::vector<std::string> partners;
  EXPECT_TRUE(GetWordMapPartnerNames("KJV", partners));
  EXPECT_EQ(partners, std::vector<std::string>{"LXX"});
  EXPECT_FALSE(GetWordMapPartnerNames("BHS", partners));

  RegisterWordMapFile("Pair");
  // The dropped map stays usable by whoever still holds it.
  EXPECT_EQ(first->CountTexts(), 2);
  EXPECT_TRUE(WordMapExistsForNames("LXX", "KJV"));
  EXPECT_NE(GetWordMap(1), first);
}

// Readers share maps with a thread that keeps re-registering the file.
TEST_F(WordMapTest, MapsAreSharedSafelyBetweenThreads) {
  Save(WriteMap(TwoTexts(4)).writer, "Pair.awmap");
  RegisterWordMapFile("Pair");
  std::atomic<int32_t> bad{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i) {
    readers.emplace_back([&] {
      for (int n = 0; n < 200; ++n) {
        EnsureWordMapsLoaded();
        for (const auto& map : GetLoadedWordMaps()) {
          std::vector<int32_t> a, b;
          map->GetVersePair(2, 1, b, a, nullptr, 5);
          if (a != std::vector<int32_t>{7} || b != std::vector<int32_t>{1, 2}) ++bad;
        }
      }
    });
  }
  for (int n = 0; n < 100; ++n) RegisterWordMapFile("Pair");
  for (auto& t : readers) t.join();
  EXPECT_EQ(bad.load(), 0);
}

TEST(TextWordMapHeaderTest, LabelsRoundTripByBookNumber) {
  TTextWordMapHeaderRec rec;
  rec.textName = "KJV";
  rec.verseCount = 3;
  rec.valueOffset = 4096;
  rec.bookLabels.resize(41);
  rec.bookLabels[2] = "Ex";
  rec.bookLabels[40] = "Mt";
  TByteBuffer buffer(TTextWordMapHeaderRec::StoredSizeForVersion(4));
  int32_t pos = 0;
  rec.WriteToBuffer(&buffer, pos, true);
  EXPECT_EQ(pos, 3520);
  // Book numbers follow the counts: 2 then 40, then zeros.
  EXPECT_EQ(buffer.GetUInt16(40, true), 2);
  EXPECT_EQ(buffer.GetUInt16(42, true), 40);
  EXPECT_EQ(buffer.GetUInt16(44, true), 0);
  TTextWordMapHeaderRec back;
  pos = 0;
  back.ReadFromBuffer(&buffer, pos, true);
  EXPECT_EQ(back.textName, "KJV");
  EXPECT_EQ(back.valueOffset, 4096);
  ASSERT_EQ(back.bookLabels.size(), 41u);
  EXPECT_EQ(back.bookLabels[40], "Mt");
  EXPECT_EQ(back.bookLabels[2], "Ex");
  EXPECT_EQ(back.bookLabels[3], "");
}

}  // namespace
