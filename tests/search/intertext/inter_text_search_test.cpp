// The inter-text command run end to end: a search of a second text on a
// worker, its hits mapped onto the words of the searched text, and the
// command's argument errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <thread>

#include "foundation/data_folders.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "modules/text/text_list.h"
#include "search/intertext/hit_word_links.h"
#include "search/intertext/inter_text_search.h"
#include "search/intertext/interlinear_pair_map.h"
#include "search/search_fixtures.h"
#include "search/subsearch/quiet_wait.h"
#include "search/search_run.h"
#include "foundation/char_array.h"
#include "search/entry_parser.h"
#include "search/final_parse.h"
#include "search/modifiers/search_modifiers.h"
#include "search/subsearch/hidden_text_search.h"
#include "modules/wordmaps/word_map_list.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "support/word_map_writer.h"
#include "panes/browse/word_stat_arrays.h"
#include "search/parse_unit.h"
#include "search/search_term.h"
#include "windows/search/hit_list.h"
#include "windows/search/word_stats.h"

namespace {

std::map<std::string, TVersion*> gInterTexts;

TVersion* OpenInterTextByName(const std::string& name) {
  auto it = gInterTexts.find(name);
  return it == gInterTexts.end() ? nullptr : it->second;
}

class TWaitingDoc : public TFakeSearchDoc {
 public:
  TSubSearchWaitUI* GetSubSearchWait() override { return fCanWait ? &fWait : nullptr; }
  std::vector<std::string> GetMappedTexts() const override { return fMapped; }
  TQuietWait fWait;
  bool fCanWait = true;
  std::vector<std::string> fMapped;
};

class InterTextSearchTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    LoadOperatorNames();
    fNames.Add("ASVT");
    fNames.Add("KJVT");
    SetModuleNameList(kTextModuleKind, &fNames);
    SetInterTextOpenHook(OpenInterTextByName);
    SetHiddenSearchDocFactory([](const std::string& module, int32_t) -> std::unique_ptr<THiddenSearchDoc> {
      TVersion* text = OpenInterTextByName(module);
      if (text == nullptr) return nullptr;
      return std::make_unique<THiddenTextSearchDoc>(text, OpenInterTextByName);
    });
    Open(EnglishVerses().verses, OtherEnglishVerses());
  }
  void TearDown() override {
    SetHiddenSearchDocFactory(nullptr);
    SetInterTextOpenHook(nullptr);
    SetModuleNameList(kTextModuleKind, nullptr);
    gInterTexts.clear();
    fText.reset();
    fOther.reset();
    FreeOperatorNames();
    ShippedStringListsTest::TearDown();
  }
  void Open(const std::vector<std::vector<std::string>>& these, const std::vector<std::vector<std::string>>& others,
            bool periods = false, int32_t thisLanguage = 1, int32_t otherLanguage = 1, bool tagged = true) {
    gInterTexts.clear();
    fText.reset();
    fOther.reset();
    TTextModuleSpec spec = tagged ? SpellingTaggedSpec(these) : MakeWordsSpec(TVerseWords{these});
    if (periods) {
      // "zzstop" stands for the punctuation code of "." (special word 2).
      spec.specialWords = {",", "."};
      const auto period = std::find(spec.textWords.begin(), spec.textWords.end(), "zzstop");
      const int32_t periodCode = static_cast<int32_t>(period - spec.textWords.begin()) + 1;
      for (int32_t& code : spec.codes)
        if (code == periodCode) code = -102;
    }
    spec.language = thisLanguage;
    fText = OpenSpec(spec, fFolder.Path(), "this.qvt");
    TTextModuleSpec other = tagged ? SpellingTaggedSpec(others) : MakeWordsSpec(TVerseWords{others});
    other.moduleName = "ASVT";
    other.language = otherLanguage;
    fOther = OpenSpec(other, fFolder.Path(), "other.qvt");
    ASSERT_NE(fText, nullptr);
    ASSERT_NE(fOther, nullptr);
    ASSERT_TRUE(!tagged || (fText->fTagged && fText->fKeyNumbers));
    gInterTexts[fText->fModuleName] = fText.get();
    gInterTexts[fOther->fModuleName] = fOther.get();
  }
  // The verses (1-based) that hit, or {-1} when the run failed.
  std::vector<int32_t> Verses(const std::string& entry) {
    fResult = TSearchResult();
    fRun = TSearchRun();
    fDoc.fError.Reset(nullptr, 0, false);
    if (!RunTextSearch(&fDoc, fText.get(), entry, fRun, fResult)) return {-1};
    std::vector<int32_t> verses;
    for (int32_t n = 1; n <= fResult.fRefs->GetCount(); ++n)
      verses.push_back(static_cast<int32_t>(fResult.fRefs->RefAt(n) + kRefBase));
    return verses;
  }
  std::vector<int64_t> HitWords() const {
    std::vector<int64_t> out;
    for (int32_t n = 1; fResult.fHitList && n <= fResult.fHitList->fCount; ++n)
      out.push_back(fResult.fHitList->PositionAt(n));
    return out;
  }
  // The code of a text's word (1-based) in a verse (1-based), in a stored part.
  static int32_t CodeAt(const TVersion& text, int32_t verse, int32_t word, int32_t part) {
    TLongIntArray words;
    bool error = false;
    int32_t count = 0;
    text.fTextList->ReadEntryWords(verse - static_cast<int32_t>(kRefBase), true, error, count, words, part);
    return error || word > words.Count() ? -1 : words.Get(word);
  }
  // The statistics of the root term's first word, entry by entry: the word,
  // the label of an element and the element's values (word codes, then tags).
  struct TLinkedEntry {
    int32_t word = 0;
    int32_t hits = 0;
    std::vector<int32_t> words;
    std::vector<int32_t> tags;
  };
  std::vector<TLinkedEntry> LinkedEntries(int32_t element, std::u16string& label) const {
    std::vector<TLinkedEntry> out;
    const TWdSequence* term = fResult.fRoot ? fResult.fRoot->fTerm.get() : nullptr;
    if (term == nullptr || term->fStatWords.empty()) return out;
    const TStatWords& stats = *term->fStatWords[0];
    label = stats.fElementLabels[static_cast<size_t>(element)];
    for (int32_t n = 1; n <= stats.GetWordCount(); ++n) {
      TWdStatInfo info;
      stats.fWords->GetInfo(n, info);
      TLinkedEntry entry{info.Word, info.numHits, {}, {}};
      for (int32_t k = 1; k <= TPhraseWdArray::kSize; ++k) {
        if (info.groupWdsB != nullptr && info.groupWdsB->GetItemCount() >= element &&
            info.groupWdsB->GetValue(k, element) != 0)
          entry.words.push_back(info.groupWdsB->GetValue(k, element));
        if (info.groupWdsA != nullptr && info.groupWdsA->GetItemCount() >= element &&
            info.groupWdsA->GetValue(k, element) != 0)
          entry.tags.push_back(info.groupWdsA->GetValue(k, element));
      }
      FreeWdStatGroupArrays(info);
      out.push_back(entry);
    }
    return out;
  }

  TTempFolder fFolder;
  TSortedStringArray fNames;
  TWaitingDoc fDoc;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TVersion> fOther;
  TSearchResult fResult;
  TSearchRun fRun;
};

TEST_F(InterTextSearchTest, TheVersesWhoseCounterpartsHitAreKeptWithTheirCounterpartWords) {
  ASSERT_EQ(fText->fModuleName, "KJVT");
  ASSERT_EQ(fOther->fModuleName, "ASVT");
  // "god" stands in verses 1, 3, 5, 7 and 8 here; the other text has none in verse 3.
  EXPECT_EQ(Verses("[ASVT god]"), (std::vector<int32_t>{1, 5, 7, 8})) << fDoc.fError.fIndex;
  EXPECT_EQ(fRun.fFailure, ESearchFailure::kNone);
  // The command typed by its own name names the text first.
  EXPECT_EQ(Verses("[TEXT ASVT god]"), (std::vector<int32_t>{1, 5, 7, 8})) << fDoc.fError.fIndex;
  // The counterparts of the other text's "god": word 4 of verse 1, word 6 of
  // verse 5 (after 31 words), word 3 of verse 7, words 1 and 8 of verse 8.
  EXPECT_EQ(HitWords(), (std::vector<int64_t>{4, 37, 48, 53, 60}));

  // A negated item stands for every verse; word by word it keeps the words
  // that are no counterpart of a hit: only verse 3's "god".
  EXPECT_EQ(Verses("god@-[ASVT god]"), (std::vector<int32_t>{3})) << fDoc.fError.fIndex;
}

TEST_F(InterTextSearchTest, SameLanguageVersesAlignUnlessTheirLengthsDifferByMoreThanAThird) {
  struct Case {
    const char* name;
    std::vector<std::string> otherVerse1;
    std::vector<int64_t> hits;
  };
  // This verse 1: "in the beginning god created the heaven and the earth".
  const Case cases[] = {
      // Aligned: the hit "the beginning" has one counterpart.
      {"aligned", {"in", "the", "beginning", "god", "made", "the", "heavens", "and", "the", "earth"}, {2, 3}},
      {"a third shorter", {"in", "the", "beginning", "god", "created", "all", "things"}, {2, 3}},
      // Four of ten words missing: every word keyed like a hit is a counterpart.
      {"far shorter", {"in", "the", "beginning", "god", "created", "all"}, {2, 3, 6, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto others = OtherEnglishVerses();
    others[0] = c.otherVerse1;
    Open(EnglishVerses().verses, others);
    EXPECT_EQ(Verses("[ASVT \"the beginning\"]"), (std::vector<int32_t>{1})) << fDoc.fError.fIndex;
    EXPECT_EQ(HitWords(), c.hits);
  }
  // A count limit drops a hit with more counterparts: "the" has three here.
  EXPECT_EQ(Verses("[ASVT #1-2 \"the beginning\"]"), (std::vector<int32_t>{1})) << fDoc.fError.fIndex;
  EXPECT_EQ(HitWords(), (std::vector<int64_t>{3}));
  // A spread limit: "the" stands twice in the other verse.
  auto others = OtherEnglishVerses();
  others[0] = {"in", "the", "beginning", "the", "god", "all"};
  Open(EnglishVerses().verses, others);
  EXPECT_EQ(Verses("[ASVT \"the beginning\"]"), (std::vector<int32_t>{1})) << fDoc.fError.fIndex;
  EXPECT_EQ(HitWords(), (std::vector<int64_t>{2, 3, 6, 9}));
  EXPECT_EQ(Verses("[ASVT =#1 \"the beginning\"]"), (std::vector<int32_t>{1})) << fDoc.fError.fIndex;
  EXPECT_EQ(HitWords(), (std::vector<int64_t>{3}));
}

TEST_F(InterTextSearchTest, TheStatisticsOfAHitWordKeepTheOtherTextsWordsItStandsFor) {
  // Verse 8 is too short to align: each "god" there stands for both of the other's.
  auto others = OtherEnglishVerses();
  others[7] = {"god", "is", "god"};
  Open(EnglishVerses().verses, others);
  EXPECT_EQ(Verses("[ASVT god]"), (std::vector<int32_t>{1, 5, 7, 8})) << fDoc.fError.fIndex;
  const int32_t god = CodeAt(*fOther, 1, 4, 0);
  const int32_t godKey = CodeAt(*fOther, 1, 4, 1);
  ASSERT_GT(god, 0);
  ASSERT_GT(godKey, 0);
  std::u16string label;
  const std::vector<TLinkedEntry> entries = LinkedEntries(1, label);
  EXPECT_EQ(label, u"ASVT");
  // Verses 1, 5 and 7 link their "god" to one "god" of the other text; the
  // two of verse 8 link to two and so are a word of their own.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].words, (std::vector<int32_t>{god}));
  EXPECT_EQ(entries[0].tags, (std::vector<int32_t>{godKey}));
  EXPECT_EQ(entries[0].hits, 3);
  EXPECT_EQ(entries[1].words, (std::vector<int32_t>{god, god}));
  EXPECT_EQ(entries[1].tags, (std::vector<int32_t>{godKey, godKey}));
  EXPECT_EQ(entries[1].hits, 2);
  EXPECT_EQ(entries[0].word, entries[1].word);

  // A negated condition links nothing; a search without one names no text.
  EXPECT_EQ(Verses("god@-[ASVT god]"), (std::vector<int32_t>{3})) << fDoc.fError.fIndex;
  ASSERT_EQ(LinkedEntries(1, label).size(), 1u);
  EXPECT_TRUE(LinkedEntries(1, label)[0].words.empty());
  EXPECT_EQ(Verses("god"), (std::vector<int32_t>{1, 3, 5, 7, 8}));
  ASSERT_EQ(LinkedEntries(1, label).size(), 1u);
  EXPECT_TRUE(label.empty());
}

TEST_F(InterTextSearchTest, SentenceBySentenceTheCounterpartsKeepTheirPlaceInTheVerse) {
  auto these = EnglishVerses().verses;
  these[0] = {"god", "is", "love", "zzstop", "light", "is", "god"};
  auto others = OtherEnglishVerses();
  others[0] = {"god", "is", "light"};
  Open(these, others, true);
  auto firstVerseHits = [this] {
    std::vector<int64_t> out;
    for (int64_t w : HitWords())
      if (w <= 7) out.push_back(w);
    return out;
  };
  for (int16_t mode : {1, 3}) {
    SCOPED_TRACE(mode);
    fDoc.fOptionMode = mode;
    ASSERT_NE(Verses("[ASVT god]"), (std::vector<int32_t>{-1})) << fDoc.fError.fIndex;
    // The second sentence's "god" is word 3 of its sentence but 7 of the verse.
    EXPECT_EQ(firstVerseHits(), (std::vector<int64_t>{1, 7}));
  }
}

// Interlinear data that set each word of the other verse beside the word in
// the mirrored place of this verse, and hold no verse 5.
class TMirroredInterlinear : public TInterlinearPairMap {
 public:
  bool Covers(const TVersion& thisText, const TVersion& otherText) override {
    ++gCovered;
    return thisText.fLang == 3 && otherText.fLang == 2;
  }
  bool LoadVerse(const TVersion&, int32_t otherVerse, const TVersion&, int32_t thisVerse) override {
    fCount = 0;
    if (thisVerse + kRefBase == 5) return false;
    fCount = thisVerse + kRefBase == 1 ? 10 : thisVerse + kRefBase == 7 ? 7 : 8;
    return otherVerse == thisVerse;
  }
  std::vector<int32_t> Positions(int32_t source, int32_t& spread) override {
    spread = 1;
    return {fCount - source + 1};
  }
  static inline int gCovered = 0;
  int32_t fCount = 0;
};

// The installed texts' list tells the other text's language before it is opened.
class InterTextLanguagesTest : public InterTextSearchTest {
 protected:
  void Install(int16_t otherLanguage, int16_t thisLanguage) {
    for (int16_t language : {otherLanguage, thisLanguage}) {  // "ASVT", "KJVT" in sorted order
      auto* rec = new TFolderRec();
      fLibrary.Add(rec);
      fInfos.Add(new TVersionTypeRec(0, language, 0, 0, 0));
    }
    SetLibraryFolderList(kTextModuleKind, &fLibrary);
    SetVersionInfoList(kTextModuleKind, &fInfos);
  }
  void TearDown() override {
    SetInterlinearPairMapFactory(nullptr);
    SetLibraryFolderList(kTextModuleKind, nullptr);
    SetVersionInfoList(kTextModuleKind, nullptr);
    fLibrary.FreeAll();
    fInfos.FreeAll();
    InterTextSearchTest::TearDown();
  }
  TFolderArray fLibrary;
  TVInfoArray fInfos;
};

TEST_F(InterTextLanguagesTest, AHebrewAndAGreekTextMapThroughTheInterlinearData) {
  Install(2, 3);
  SetInterlinearPairMapFactory([]() -> std::unique_ptr<TInterlinearPairMap> {
    return std::make_unique<TMirroredInterlinear>();
  });
  TMirroredInterlinear::gCovered = 0;
  Open(EnglishVerses().verses, OtherEnglishVerses(), false, 3, 2);
  // Verse 5 is not in the data: its verse has no counterpart words.
  EXPECT_EQ(Verses("[ASVT [KEY KGOD]]"), (std::vector<int32_t>{1, 7, 8})) << fDoc.fError.fIndex;
  EXPECT_EQ(HitWords(), (std::vector<int64_t>{7, 50, 53, 60}));
  EXPECT_GT(TMirroredInterlinear::gCovered, 0);
  // Two texts of one language never ask the interlinear data.
  TMirroredInterlinear::gCovered = 0;
  Open(EnglishVerses().verses, OtherEnglishVerses(), false, 2, 2);
  EXPECT_EQ(Verses("[ASVT [KEY KGOD]]"), (std::vector<int32_t>{1, 5, 7, 8})) << fDoc.fError.fIndex;
  EXPECT_EQ(TMirroredInterlinear::gCovered, 0);
}

TEST_F(InterTextLanguagesTest, AHebrewAndAGreekTextWithoutInterlinearDataTakeTheGeneralLookUp) {
  Install(2, 3);
  // No interlinear module is installed here: the texts' tags decide.
  Open(EnglishVerses().verses, OtherEnglishVerses(), false, 3, 2);
  EXPECT_EQ(Verses("[ASVT [KEY KGOD]]"), (std::vector<int32_t>{1, 5, 7, 8})) << fDoc.fError.fIndex;
  EXPECT_EQ(HitWords(), (std::vector<int64_t>{4, 37, 48, 53, 60}));
}

TEST_F(InterTextSearchTest, TheWordsBetweenTwoSlotsMayHaveToBeCounterpartsOfAnotherTextsHits) {
  // "in" and "beginning" with one word between them, a counterpart of the
  // other text's "the".
  auto parse = [this](const std::string& entry) {
    TCharArray chars(entry);
    TSearchRun run;
    TGetParse parser(&fDoc, nullptr, fText.get(), &chars, 0, 0, 0, false, false, run);
    bool cancelled = false;
    EXPECT_TRUE(parser.Parse(cancelled)) << entry;
    return parser.TakeRoot();
  };
  auto verses = [&](bool withInter = true) {
    auto sub = parse("[ASVT the]");
    auto root = parse("in * beginning");
    auto* between = new TInterModifier(1, 3, std::move(sub->fTerm), false, &fDoc, fText.get());
    between->fSubTagSet = between->fSubTerm->GetTagSet(1);
    if (withInter) root->fTerm->AddModifier(between); else delete between;
    TSearchRun run;
    std::unique_ptr<TRefList> list;
    EXPECT_TRUE(EvaluateUnit(root.get(), list, false, run));
    bool error = false;
    auto final = CreateFinalParse(root.get(), list.get(), fText->fTextList.get(), run, error);
    EXPECT_FALSE(error);
    EXPECT_TRUE(final->Run()) << fDoc.fError.fIndex;
    std::vector<int32_t> out;
    for (int32_t n = 1; n <= list->GetCount(); ++n) out.push_back(static_cast<int32_t>(list->RefAt(n) + kRefBase));
    return out;
  };
 EXPECT_EQ(verses(false), (std::vector<int32_t>{1}));
  EXPECT_EQ(verses(), (std::vector<int32_t>{1}));
  // Without a "the" in the other text's verse the word between has no counterpart.
  auto others = OtherEnglishVerses();
  others[0] = {"in", "a", "beginning", "god", "created", "a", "heaven", "and", "an", "earth"};
  Open(EnglishVerses().verses, others);
  EXPECT_EQ(verses(), (std::vector<int32_t>{}));
}

TEST_F(InterTextSearchTest, ABadArgumentOrADocumentThatCannotWaitIsAnError) {
  struct Case {
    const char* entry;
    bool canWait;
    int16_t error;
  };
  const Case cases[] = {
      {"[ASVT #0 god]", true, 197},
      {"[ASVT #2-x god]", true, 197},
      {"[ASVT god [ASVT love]]", true, 196},
      {"[ASVT ]", true, 194},
      {"[KJVT god]", true, 195},
      {"[ASVT god]", false, kNotSearchableIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    fDoc.fCanWait = c.canWait;
    EXPECT_EQ(Verses(c.entry), (std::vector<int32_t>{-1}));
    EXPECT_EQ(fDoc.fError.fIndex, c.error);
  }
}

// A word map that links the two texts decides the counterparts, whatever
// the words' tags say.
class InterTextWordMapTest : public InterTextSearchTest {
 protected:
  void SetUp() override {
    InterTextSearchTest::SetUp();
    std::filesystem::create_directories(GetTextModulesFolderPath());
    FreeWordMaps();
    SetWordMapFileList({});
  }
  void TearDown() override {
    FreeWordMaps();
    SetWordMapFileList({});
    InterTextSearchTest::TearDown();
  }
  TTempPathOverride fPaths;
};

TEST_F(InterTextWordMapTest, TheMapsPartnersAreTheCounterparts) {
  // Verse 1 only: the other text's "god" (word 4) is paired with this text's
  // "heaven" (word 7) and "earth" (word 10); nothing else shares a value.
  TWordMapSpec spec;
  const std::vector<int32_t> columns(10, 1);
  spec.texts = {{"KJVT", {{1, {0, 0, 0, 0, 0, 0, 4, 0, 0, 4}, columns}}, {}},
                {"ASVT", {{1, {0, 0, 0, 4, 0, 0, 0, 0, 0, 0}, columns}}, {}}};
  ASSERT_TRUE(WriteWordMapFile(spec).WriteFile(GetTextModulesFolderPath() + "aligned.awmap"));
  ASSERT_TRUE(LoadWordMapFile("aligned.awmap"));
  ASSERT_TRUE(WordMapExistsForTexts(fText.get(), fOther.get()));
  // The verses without a pair in the map give no words.
  EXPECT_EQ(Verses("[ASVT god]"), (std::vector<int32_t>{1})) << fDoc.fError.fIndex;
  EXPECT_EQ(HitWords(), (std::vector<int64_t>{7, 10}));
  // A count limit of one position drops the pair.
  EXPECT_EQ(Verses("[ASVT #1 god]"), (std::vector<int32_t>{})) << fDoc.fError.fIndex;
}

TEST_F(InterTextWordMapTest, TheStatisticsKeepTheWordsAMappedTextPairsWithAHitWord) {
  TWordMapSpec spec;
  const std::vector<int32_t> columns(10, 1);
  // The mapped text comes first: the map counts verses in its numbering.
  spec.texts = {{"ASVT", {{1, {0, 0, 0, 4, 0, 0, 0, 0, 0, 0}, columns}}, {}},
                {"KJVT", {{1, {0, 0, 0, 0, 0, 0, 4, 0, 0, 4}, columns}}, {}}};
  ASSERT_TRUE(WriteWordMapFile(spec).WriteFile(GetTextModulesFolderPath() + "aligned.awmap"));
  ASSERT_TRUE(LoadWordMapFile("aligned.awmap"));
  // The first name cannot be opened: its entry stays empty, the second is text 2.
  fDoc.fMapped = {"Missing", "ASVT"};
  const int32_t element = kFirstMappedElement + 1;
  EXPECT_EQ(Verses("heaven"), (std::vector<int32_t>{1})) << fDoc.fError.fIndex;
  std::u16string label;
  std::vector<TLinkedEntry> entries = LinkedEntries(element, label);
  EXPECT_EQ(label, u"ASVT");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].words, (std::vector<int32_t>{CodeAt(*fOther, 1, 4, 0)}));
  EXPECT_EQ(entries[0].tags, (std::vector<int32_t>{CodeAt(*fOther, 1, 4, 2)}));
  LinkedEntries(element - 1, label);
  EXPECT_TRUE(label.empty());
  // "the" has no partner and verse 3 no pair in the map: nothing is linked.
  EXPECT_EQ(Verses("the"), (std::vector<int32_t>{1, 2, 4, 5, 6, 9}));
  entries = LinkedEntries(element, label);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].words.empty());
  EXPECT_EQ(Verses("said"), (std::vector<int32_t>{3}));
  entries = LinkedEntries(element, label);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].words.empty());

  // Texts without tags or lexical forms still link their words.
  Open(EnglishVerses().verses, OtherEnglishVerses(), false, 1, 1, false);
  ASSERT_FALSE(fOther->fTagged);
  EXPECT_EQ(Verses("heaven"), (std::vector<int32_t>{1})) << fDoc.fError.fIndex;
  entries = LinkedEntries(element, label);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].words, (std::vector<int32_t>{CodeAt(*fOther, 1, 4, 0)}));
}

}  // namespace
