#include "search/analytics/statistics_tally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "panes/browse/word_stat_arrays.h"
#include "search/tab/stat_info.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "windows/search/word_stats.h"

namespace {

// One collected hit word: literal, lemma, tag and weight.
struct TTallyHit {
  int32_t word = 0, lex = 0, tag = 0, weight = 1;
  std::vector<int32_t> extraKeys = {};
  std::vector<int32_t> formCodes = {};
  int32_t alignCount = 0;
  std::vector<int32_t> aligned = {};
};

void AddTallyHit(TStatWords& words, const TTallyHit& h) {
  TWdStatInfo info;
  info.Word = h.word;
  info.Lex = h.lex;
  info.Tag = h.tag;
  info.numHits = h.weight;
  info.numVariants = static_cast<int32_t>(h.extraKeys.size());
  for (size_t k = 0; k < h.extraKeys.size() && k < info.variantWds.size(); ++k) info.variantWds[k] = h.extraKeys[k];
  info.numPhraseWds = static_cast<int32_t>(h.formCodes.size());
  for (size_t k = 0; k < h.formCodes.size() && k < info.phraseWds.size(); ++k) info.phraseWds[k] = h.formCodes[k];
  info.numPairedWds = h.alignCount;
  for (size_t k = 0; k < h.aligned.size(); ++k) info.pairedWdsA[k] = info.pairedWdsB[k] = h.aligned[k];
  words.fWords->Add(info);
}

struct TTallyEntryView {
  int32_t word, lex, tag, weight;
  bool operator==(const TTallyEntryView& o) const {
    return word == o.word && lex == o.lex && tag == o.tag && weight == o.weight;
  }
};
std::ostream& operator<<(std::ostream& os, const TTallyEntryView& e) {
  return os << "{w" << e.word << " l" << e.lex << " t" << e.tag << " x" << e.weight << "}";
}

std::vector<TTallyEntryView> TallyEntries(const TStatisticsTally& tally) {
  std::vector<TTallyEntryView> out;
  for (int32_t n = 1; n <= tally.GetCount(); ++n) {
    const TWdStatInfo& w = tally.GetEntry(n).wdStat;
    out.push_back({w.Word, w.Lex, w.Tag, w.numHits});
  }
  return out;
}

void SetTallyLevels(TStatisticsTally& tally, std::initializer_list<ESortType> types) {
  for (ESortType t : types) tally.fLevelTypes.Add(t);
}

// Whole-module counts by lemma, for the weighted modes.
int32_t TallyLemmaModuleCount(ESortType, const TWdHitStatInfo& entry) {
  switch (entry.wdStat.Lex) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 10;
    default: return 0;
  }
}

TEST(StatisticsTallyTest, TalliesOrderAndMergeHitWords) {
  struct Case {
    const char* what;
    std::vector<TTallyHit> hits;
    std::vector<ESortType> levels;
    int16_t sort, secondSort, countMode;
    bool tool;
    std::vector<TTallyEntryView> want;
  };
  const Case cases[] = {
      {"a word with two further key numbers counts under each key",
       {{1, 1, 5, 1, {9, 7}}},
       {kKeyNumberSort},
       1, 1, 1, false,
       {{1, 1, 5, 1}, {1, 1, 7, 1}, {1, 1, 9, 1}}},
      {"weight 10 over three form codes contributes 3",
       {{1, 1, 1, 10, {}, {4, 5, 6}}},
       {kLexicalSort},
       1, 1, 1, false,
       {{1, 1, 1, 3}}},
      {"sort 1: ascending keys at every level, equal records merged",
       {{2, 2, 1, 1}, {1, 1, 2, 1}, {2, 2, 1, 4}, {1, 1, 1, 1}, {1, 1, 2, 2}},
       {kLexicalSort, kTagSort},
       1, 1, 1, false,
       {{1, 1, 1, 1}, {1, 1, 2, 3}, {2, 2, 1, 5}}},
      {"sort 2: descending counts, keys on ties",
       {{1, 1, 1, 2}, {2, 2, 1, 5}, {3, 3, 1, 2}, {4, 4, 1, 1}},
       {kLexicalSort},
       2, 1, 1, false,
       {{2, 2, 1, 5}, {1, 1, 1, 2}, {3, 3, 1, 2}, {4, 4, 1, 1}}},
      {"sort 3: ascending counts",
       {{1, 1, 1, 2}, {2, 2, 1, 5}, {4, 4, 1, 1}},
       {kLexicalSort},
       3, 1, 1, false,
       {{4, 4, 1, 1}, {1, 1, 1, 2}, {2, 2, 1, 5}}},
      {"second level by frequency inside each first-level group",
       {{1, 1, 1, 1}, {2, 1, 2, 3}, {3, 2, 1, 1}, {4, 2, 3, 2}},
       {kLexicalSort, kTagSort},
       1, 2, 1, false,
       {{2, 1, 2, 3}, {1, 1, 1, 1}, {4, 2, 3, 2}, {3, 2, 1, 1}}},
      {"count mode 3: a whole-module count of 0 weighs 1.0",
       // lemma 1: 5 hits, count 0 -> 1.0; lemma 2: 1 hit of 1 -> 10; lemma 3: 5 of 10 -> 5
       {{1, 1, 1, 5}, {2, 2, 1, 1}, {3, 3, 1, 5}},
       {kLexicalSort},
       2, 1, 3, false,
       {{2, 2, 1, 1}, {3, 3, 1, 5}, {1, 1, 1, 5}}},
      {"no aligned words are equal and follow aligned ones",
       {{1, 1, 1, 1, {}, {}, 0}, {1, 1, 1, 1, {}, {}, -1}, {3, 3, 1, 1, {}, {}, 1, {4}},
        {4, 4, 1, 1, {}, {}, 2, {2, 3}}},
       {kAlignedLexSort},
       1, 1, 1, false,
       {{4, 4, 1, 1}, {3, 3, 1, 1}, {1, 1, 1, 2}}},
      {"a tool tallies every element by the literal",
       {{2, 1, 1, 1}, {1, 2, 1, 1}, {2, 3, 1, 1}},
       {kLexicalSort},
       1, 1, 1, true,
       {{1, 2, 1, 1}, {2, 1, 1, 2}}},
      {"bad input: over 12 further keys and 10 form codes are cut to the arrays",
       {{1, 1, 1, 30, std::vector<int32_t>(20, 8), std::vector<int32_t>(25, 1), 99}},
       {kKeyNumberSort, kAlignedLexSort},
       1, 1, 1, false,
       {{1, 1, 1, 3}, {1, 1, 8, 36}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TStatWords words(true, true, false);
    for (const TTallyHit& h : c.hits) AddTallyHit(words, h);
    TStatisticsTally tally;
    tally.fSettings.fSort = c.sort;
    tally.fSettings.fSecondSort = c.secondSort;
    tally.fSettings.fCountMode = c.countMode;
    tally.fSettings.fScopeRatio = 10.0;
    tally.fSettings.fTool = c.tool;
    tally.fSettings.fKeyNumbers = true;
    tally.fSettings.fWholeModuleCount = &TallyLemmaModuleCount;
    for (ESortType t : c.levels) tally.fLevelTypes.Add(t);
    tally.TallyWordHits(words);
    EXPECT_EQ(TallyEntries(tally), c.want);
  }
}

TEST(StatisticsTallyTest, FurtherKeyCopiesCarryTheWholeKeySet) {
  TStatWords words(true, true, false);
  AddTallyHit(words, {1, 1, 5, 1, {9, 7}});
  TStatisticsTally tally;
  tally.fSettings.fKeyNumbers = true;
  SetTallyLevels(tally, {kKeyNumberSort});
  tally.TallyWordHits(words);
  ASSERT_EQ(tally.GetCount(), 3);
  for (int32_t n = 1; n <= 3; ++n) {
    const TWdStatInfo& w = tally.GetEntry(n).wdStat;
    ASSERT_EQ(w.numVariants, 2);
    std::vector<int32_t> keys = {w.Tag, w.variantWds[0], w.variantWds[1]};
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<int32_t>{5, 7, 9})) << "entry " << n;
  }
}

TEST(StatisticsTallyTest, LevelFrequencyCountsOnlyTheEntrysOwnGroup) {
  // Lemma 1 has tags 1 (3 hits) and 2 (2 hits); lemma 2 has tag 2 (5 hits).
  // Tag 2 of lemma 1 is a group of 2, not 7: the neighbouring lemma's
  // tag-2 run must not count towards it.
  TStatWords words(true, true, false);
  AddTallyHit(words, {1, 1, 1, 3});
  AddTallyHit(words, {2, 1, 2, 2});
  AddTallyHit(words, {3, 2, 2, 5});
  TStatisticsTally tally;
  tally.fSettings.fSort = 1;
  tally.fSettings.fSecondSort = 2;
  SetTallyLevels(tally, {kLexicalSort, kTagSort});
  tally.TallyWordHits(words);
  EXPECT_EQ(TallyEntries(tally), (std::vector<TTallyEntryView>{{1, 1, 1, 3}, {2, 1, 2, 2}, {3, 2, 2, 5}}));
  struct Case {
    int32_t entry, level, want;
  };
  const Case cases[] = {{1, 1, 5}, {2, 1, 5}, {3, 1, 5}, {1, 2, 3}, {2, 2, 2}, {3, 2, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry " << c.entry << " level " << c.level);
    EXPECT_EQ(tally.GetLevelCount(c.entry, c.level), c.want);
  }
}

TEST(StatisticsTallyTest, TagAttributesOrderTheirLevel) {
  TProtoWordList tags;
  tags.InsertWord("V3spai", 1);  // verb, singular
  tags.InsertWord("Nmpn", 2);    // noun, plural
  tags.InsertWord("Nmsn", 3);    // noun, singular
  TStatWords words(true, true, false);
  AddTallyHit(words, {1, 1, 1, 1});
  AddTallyHit(words, {2, 2, 2, 1});
  AddTallyHit(words, {3, 3, 3, 1});
  AddTallyHit(words, {4, 4, 9, 1});  // past the tag table: attribute 0
  TStatisticsTally tally;
  tally.fSettings.fTagTable = &tags;
  SetTallyLevels(tally, {kPartSpeechSort, kPartSpeech2});
  tally.TallyWordHits(words);
  std::vector<int32_t> order;
  for (const TTallyEntryView& e : TallyEntries(tally)) order.push_back(e.tag);
  // Part of speech: none (0) < noun < verb; then number: singular before plural.
  EXPECT_EQ(order, (std::vector<int32_t>{9, 3, 2, 1}));

  int32_t value = -1;
  GetTagAttribute(kPartSpeech2, 3, false, value, &tags, false, false);
  EXPECT_GT(value, 0);
  GetTagAttribute(kPartSpeech2, 0, false, value, &tags, false, false);
  EXPECT_EQ(value, 0);
  GetTagAttribute(kPartSpeech2, 1, false, value, nullptr, false, false);
  EXPECT_EQ(value, 0);

  // The cache answers without the table once it holds the same question.
  TWdHitStatInfo record;
  bool changed = false;
  tally.fSettings.fTagTable = &tags;
  GetTagAttributeCached(record, kPartSpeechSort, 3, changed, value, tally.fSettings);
  EXPECT_TRUE(changed);
  const int32_t first = value;
  GetTagAttributeCached(record, kPartSpeechSort, 3, changed, value, tally.fSettings);
  EXPECT_FALSE(changed);
  EXPECT_EQ(value, first);
  GetTagAttributeCached(record, kPartSpeechSort, 1, changed, value, tally.fSettings);
  EXPECT_TRUE(changed);
}

TEST(StatisticsTallyTest, InsertionMergesUnlessAskedToInsert) {
  TTallySettings settings;
  TSortTypeArray levels;
  levels.Add(kLexicalSort);
  TTallyEntries tally;
  TWdHitStatInfo record;
  record.wdStat.Lex = 4;
  record.wdStat.numHits = 1;
  TTallyInsert merge;
  merge.fInsertAlways = false;
  EXPECT_EQ(InsertTallyEntry(record, tally, settings, levels, nullptr, merge), 1);  // empty: position 1
  EXPECT_EQ(InsertTallyEntry(record, tally, settings, levels, nullptr, merge), 1);
  EXPECT_EQ(tally.GetCount(), 1);
  EXPECT_EQ(tally.At(1).wdStat.numHits, 2);
  record.wdStat.Lex = 2;
  std::vector<int32_t> counts;
  settings.fCountMode = 2;
  TTallyInsert insert;
  insert.fWholeModuleCount = 77;
  EXPECT_EQ(InsertTallyEntry(record, tally, settings, levels, &counts, insert), 1);
  EXPECT_EQ(tally.GetCount(), 2);
  EXPECT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0], 77);
  // The concordance's single-type comparison by literal.
  record.wdStat.Word = 9;
  TTallyInsert byForm;
  byForm.fSingleType = kLiteralSort;
  EXPECT_EQ(InsertTallyEntry(record, tally, settings, levels, nullptr, byForm), 3);
}

TEST(StatisticsTallyTest, WholeModuleCountsComeFromTheTextsIndex) {
  TTempFolder temp;
  TTextModuleSpec spec;  // words "beginning", "god", "in"
  spec.wordVerses = {{1, 2}, {3}, {1, 4, 5}};
  const std::string path = temp.Path() + "count.qvt";
  ASSERT_TRUE(WriteTextModule(spec).WriteFile(path));
  bool err = false;
  std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  ASSERT_FALSE(err);
  TStatisticsDisplayRec display(0);
  display.countmode = 2;
  TTallySettings settings;
  FillTallySettings(settings, text.get(), display, false, 1.0, 0);
  struct Case {
    int32_t word, want;
  };
  const Case cases[] = {{1, 2}, {2, 1}, {3, 3}, {0, 0}, {-4, 0}, {99, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    TWdHitStatInfo entry;
    entry.wdStat.Word = c.word;
    EXPECT_EQ(GetWholeModuleCount(settings, kLiteralSort, entry), c.want);
  }
  // The text has no lemma index: nothing to count.
  TWdHitStatInfo entry;
  entry.wdStat.Lex = 1;
  EXPECT_EQ(GetWholeModuleCount(settings, kLexicalSort, entry), 0);

  // Counts follow their entries through the regrouping.
  TStatWords words(true, true, false);
  AddTallyHit(words, {3, 0, 0, 1});
  AddTallyHit(words, {1, 0, 0, 4});
  TStatisticsTally tally;
  tally.fSettings = settings;
  tally.fSettings.fSort = 2;
  SetTallyLevels(tally, {kLiteralSort});
  tally.TallyWordHits(words);
  ASSERT_EQ(tally.GetCount(), 2);
  EXPECT_EQ(tally.GetEntry(1).wdStat.Word, 1);
  EXPECT_EQ(tally.GetModuleCount(1), 2);
  EXPECT_EQ(tally.GetModuleCount(2), 3);
}

TEST(StatisticsTallyTest, MissingHitDataOfTheLastSearch) {
  TStatInfo info(nullptr, [](uint64_t) { return false; });
  auto addSequence = [&info](std::initializer_list<TTallyHit> hits, int32_t syntax, const char16_t* column9) {
    auto sequence = std::make_unique<TWdSequenceInfo>();
    auto words = std::make_unique<TStatWords>(true, true, false);
    for (const TTallyHit& h : hits) AddTallyHit(*words, h);
    for (int32_t n = 1; n <= words->GetWordCount(); ++n) {
      TWdStatInfo w;
      words->fWords->GetInfo(n, w);
      w.Syntax = syntax;
      words->fWords->Put(w, n);
      FreeWdStatGroupArrays(w);
    }
    if (column9 != nullptr) words->fElementLabels[9] = column9;
    sequence->fStatistics.push_back(std::move(words));
    info.fTerms.push_back(std::move(sequence));
  };
  addSequence({{1, 1, 1, 1, {}, {}, 1, {5}}}, 4, u"LXX");
  EXPECT_FALSE(HasMissingAlignment(info));
  EXPECT_FALSE(HasMissingSyntax(info));
  addSequence({{2, 2, 1, 1, {}, {}, -1}}, -1, nullptr);  // a later term collected neither
  EXPECT_TRUE(HasMissingAlignment(info));
  EXPECT_TRUE(HasMissingSyntax(info));

  struct Case {
    std::vector<std::string> names;
    bool dropped;
  };
  const Case cases[] = {{{"LXX"}, true}, {{"", "LXX"}, true}, {{"LXX", "VUL"}, false}, {{"VUL"}, false}};
  for (const Case& c : cases) {
    std::vector<std::string> names = c.names;
    DropKnownIntertextColumns(info, names);
    EXPECT_EQ(names.empty(), c.dropped) << c.names.back();
  }
}

TEST(StatisticsTallyTest, ComparisonsGrowAsNLogN) {
  // Distinct lemmas in scrambled order; three levels, first sorted by frequency.
  const int32_t sizes[] = {1000, 8000};
  double perItem[2] = {};
  for (int i = 0; i < 2; ++i) {
    const int32_t n = sizes[i];
    TStatWords words(true, true, false);
    for (int32_t k = 0; k < n; ++k) {
      const int32_t lemma = (k * 7919) % n + 1;
      AddTallyHit(words, {lemma % 50 + 1, lemma, lemma % 7 + 1, lemma % 5 + 1});
    }
    TStatisticsTally tally;
    tally.fSettings.fSort = 2;
    SetTallyLevels(tally, {kLexicalSort, kTagSort, kLiteralSort});
    tally.TallyWordHits(words);
    EXPECT_EQ(tally.GetCount(), n);
    perItem[i] = static_cast<double>(tally.ComparisonCount()) / (n * std::log2(n));
  }
  // Twice the tally's n log n at most, and no faster growth with size.
  EXPECT_LT(perItem[0], 3.0);
  EXPECT_LT(perItem[1], perItem[0] * 1.2);
}

}  // namespace
