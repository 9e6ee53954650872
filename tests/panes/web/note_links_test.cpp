// Links in notes: what a link's text is, the separators of both verse
// notations, the module a reference is read in, and a link of numbers only
// read together with the links before it.

#include "panes/web/note_links.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "foundation/setting_descriptors.h"
#include "modules/notes/notes_records.h"
#include "foundation/settings_cache.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "platform/data/dictionary.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

TEST(NoteLinks, ClassifyLinkText) {
  struct Case {
    const char* text;
    bool bracketed;
    bool address;
    const char* after;
  };
  const Case cases[] = {
      {"[KJV Gen 1:1]", true, false, "[KJV Gen 1:1]"},
      {"[mail:a@b]", true, false, "[mail:a@b]"},  // brackets win over colon and at-sign
      {"https://example.com", false, true, "https://example.com"},
      {"C:\\Notes\\a.txt", false, true, "C:\\Notes\\a.txt"},
      {"mailto:a@b.org", false, true, "mailto:a@b.org"},
      {"someone@example.org", false, false, "someone@example.org"},
      {"www.example.com", false, true, "https://www.example.com"},
      {"WWW.Example.com", false, true, "https://WWW.Example.com"},
      {"LogosRes:NIV;ref=Gen1.1", false, true, "LogosRes:NIV;ref=Gen1.1"},
      {"John 3:16", false, false, "John 3:16"},
      {"[unclosed", false, false, "[unclosed"},
      {"", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    bool bracketed = true, address = true;
    ClassifyLinkText(text, bracketed, address);
    EXPECT_EQ(bracketed, c.bracketed);
    EXPECT_EQ(address, c.address);
    EXPECT_EQ(text, c.after);
  }
}

TEST(NoteLinks, SeparatorsInBothNotations) {
  struct Case {
    const char* later;
    bool european;
    bool separator;
    const char* joined;  // "John 3:16" (or "John 3,16") joined with later
  };
  const Case cases[] = {
      {"17", false, false, "John 3:16, 17"},    {"4:2", false, true, "John 3:16; 4:2"},
      {"4.2", false, true, "John 3:16; 4.2"},   {"4,2", false, false, "John 3:16, 4,2"},
      {"17", true, false, "John 3,16. 17"},     {"4,2", true, true, "John 3,16; 4,2"},
      {"4:2", true, true, "John 3,16; 4:2"},    {"4.2", true, false, "John 3,16. 4.2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.later) + (c.european ? " european" : ""));
    EXPECT_EQ(HasChapterVerseSeparator(c.later, c.european), c.separator);
    std::string earlier = c.european ? "John 3,16" : "John 3:16";
    JoinReferenceTexts(c.later, earlier, c.european);
    EXPECT_EQ(earlier, c.joined);
  }
  for (bool european : {false, true}) {
    SetBoolSetting(kSettingUseEuropeanVerseNotation, european, true);
    EXPECT_EQ(HasChapterVerseSeparator("3,16"), european);
    std::string earlier = "Gen 1";
    JoinReferenceTexts("2", earlier);
    EXPECT_EQ(earlier, european ? "Gen 1. 2" : "Gen 1, 2");
  }
  SetBoolSetting(kSettingUseEuropeanVerseNotation, false, true);
  EXPECT_TRUE(HasLetter("3 John"));
  EXPECT_FALSE(HasLetter("3:16-17"));
}

// A reader that counts as shown what holds a book name.
struct TChainProbe {
  TLinkChainResult Read(const std::vector<std::string>& links, int32_t index) {
    return ReadNoteLinkChain(links, index, [this](const std::string& text, bool all, bool& error) {
      fTried.emplace_back(text, all);
      error = text.find('!') != std::string::npos;
      return !error && HasLetter(text) && text.find("none") == std::string::npos;
    });
  }
  std::vector<std::pair<std::string, bool>> fTried;
};

TEST(NoteLinks, ANumbersOnlyLinkIsReadWithTheLinksBeforeIt) {
  using Tried = std::vector<std::pair<std::string, bool>>;
  {
    TChainProbe probe;
    const TLinkChainResult r = probe.Read({"John 3:16", "17"}, 2);
    EXPECT_EQ(probe.fTried, (Tried{{"17", true}, {"John 3:16, 17", false}}));
    EXPECT_TRUE(r.shown);
    EXPECT_EQ(r.reference, "John 3:16, 17");
    EXPECT_EQ(r.firstLink, 1);
  }
  {
    TChainProbe probe;
    // The separator follows what was read so far: once it holds a chapter
    // and verse, every earlier link joins with a semicolon.
    probe.Read({"Gen 1:1", "3", "2:5"}, 3);
    EXPECT_EQ(probe.fTried, (Tried{{"2:5", true}, {"3; 2:5", false}, {"Gen 1:1; 3; 2:5", false}}));
  }
  {
    // A link with a book name stands alone, shown or not; so does the first
    // link, and a parse error ends the reading.
    TChainProbe probe;
    EXPECT_FALSE(probe.Read({"Gen 1:1", "none 2"}, 2).shown);
    EXPECT_EQ(probe.fTried.size(), 1u);
    probe.fTried.clear();
    probe.Read({"17"}, 1);
    EXPECT_EQ(probe.fTried.size(), 1u);
    probe.fTried.clear();
    EXPECT_TRUE(probe.Read({"Gen 1:1", "3!"}, 2).error);
    EXPECT_EQ(probe.fTried.size(), 1u);
  }
  {
    // Out-of-range indexes read nothing; an overlong link is cut to 255 bytes.
    TChainProbe probe;
    EXPECT_FALSE(probe.Read({"Gen 1:1"}, 0).shown);
    EXPECT_FALSE(probe.Read({"Gen 1:1"}, 2).shown);
    EXPECT_TRUE(probe.fTried.empty());
    probe.Read({"Gen " + std::string(400, '1')}, 1);
    ASSERT_EQ(probe.fTried.size(), 1u);
    EXPECT_EQ(probe.fTried[0].first.size(), kMaxLinkTextBytes);
  }
}

class NoteReferenceTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    fFirst = Open("KJVT");
    fSecond = Open("ASVT");
    gWorld = this;
    gNoteLinkHooks.openText = [](const std::string& name) -> TProtoVersion* {
      if (name == "KJVT") return gWorld->fFirst.get();
      if (name == "ASVT") return gWorld->fSecond.get();
      return nullptr;
    };
  }
  void TearDown() override {
    gNoteLinkHooks = TNoteLinkHooks{};
    gWorld = nullptr;
    ShippedStringListsTest::TearDown();
  }
  std::unique_ptr<TVersion> Open(const std::string& name) {
    TTextModuleSpec spec = MakeOneWordTextSpec("v");
    spec.moduleName = name;
    const std::string path = fTemp.Path() + name + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
    EXPECT_FALSE(err);
    return text;
  }

  static inline NoteReferenceTest* gWorld = nullptr;
  TTempPathOverride fTemp;
  std::unique_ptr<TVersion> fFirst;
  std::unique_ptr<TVersion> fSecond;
};

TEST_F(NoteReferenceTest, ReferencesAreFoundInThePreferredTextsFirst) {
  ASSERT_NE(fFirst, nullptr);
  ASSERT_NE(fSecond, nullptr);
  bool error = true;
  EXPECT_TRUE(TextIsReference(fFirst.get(), "Genesis 1:2", error));
  EXPECT_FALSE(error);
  EXPECT_FALSE(TextIsReference(fFirst.get(), "no reference", error));
  EXPECT_FALSE(TextIsReference(nullptr, "Genesis 1:2", error));

  struct Case {
    TReferencePreferences preferences;
    bool swap;
    TProtoVersion* moduleA;
    TProtoVersion* want;
  };
  TProtoVersion* first = fFirst.get();
  TProtoVersion* second = fSecond.get();
  const Case cases[] = {
      {{"ASVT", "KJVT"}, false, nullptr, second},
      {{"ASVT", "KJVT"}, true, nullptr, first},
      {{"-", ""}, false, second, first},       // "-" and empty mean module B
      {{"MISSING", "GONE"}, false, second, second},
      {{"MISSING", "GONE"}, false, nullptr, first},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preferences.first + "/" + c.preferences.second);
    EXPECT_EQ(FindReferenceModule("Genesis 1:2", c.moduleA, first, error, c.preferences, c.swap), c.want);
  }
  EXPECT_EQ(FindReferenceModule("no reference", second, first, error, {"ASVT", "KJVT"}, false), nullptr);
}

}  // namespace

namespace {

struct TShownRanges {
  std::string module;
  std::vector<std::pair<int16_t, int16_t>> ranges;
};

class NoteLinkDetailsTest : public NoteReferenceTest {
 protected:
  void SetUp() override {
    NoteReferenceTest::SetUp();
    gShown = &fShown;
    gDefault = fFirst.get();
    gNoteLinkHooks.defaultText = [] { return gDefault; };
    gNoteLinkHooks.fillVerses = [](TProtoVersion* text, const TVsGroupArray& ranges) {
      TShownRanges shown{text->GetModuleName(), {}};
      for (int32_t n = 1; n <= ranges.GetRangeCount(); ++n) shown.ranges.emplace_back(ranges.GetFirstVerse(n), ranges.GetLastVerse(n));
      gShown->push_back(shown);
      return true;
    };
    NewDictionary(fResults);
  }
  void TearDown() override {
    FreeDictionary(fResults);
    gShown = nullptr;
    NoteReferenceTest::TearDown();
  }
  std::string Result(const std::u16string& key) {
    std::string value;
    GetDictionaryStringOK(fResults, key, value);
    return value;
  }
  static inline std::vector<TShownRanges>* gShown = nullptr;
  static inline TProtoVersion* gDefault = nullptr;
  std::vector<TShownRanges> fShown;
  TDictionary* fResults = nullptr;
};

TEST_F(NoteLinkDetailsTest, AVerseOnlyLinkShowsWithTheReferenceBeforeIt) {
  const TNoteLinkDetails details =
      ShowNoteLinkDetails({"Genesis 1:1", "3"}, 2, fSecond.get(), {"-", ""}, false, fResults);
  ASSERT_TRUE(details.shown);
  EXPECT_EQ(details.reference, "Genesis 1:1, 3");
  EXPECT_EQ(Result(u"com.brackwyn.iQuorva.IDVerseReference"), "Genesis 1:1, 3");
  EXPECT_EQ(Result(u"com.brackwyn.iQuorva.IDModuleName"), "KJVT");
  // Once joined, only the last range shows: Genesis 1:3.
  ASSERT_EQ(fShown.size(), 1u);
  ASSERT_EQ(fShown[0].ranges.size(), 1u);
  EXPECT_EQ(fShown[0].ranges[0].first, fShown[0].ranges[0].second);
}

TEST_F(NoteLinkDetailsTest, AFullLinkShowsAllItsRangesInThePreferredText) {
  const TNoteLinkDetails details =
      ShowNoteLinkDetails({"Genesis 1:1; Exodus 1:2"}, 1, fFirst.get(), {"ASVT", "KJVT"}, false, fResults);
  ASSERT_TRUE(details.shown);
  EXPECT_EQ(details.module, fSecond.get());
  ASSERT_EQ(fShown.size(), 1u);
  EXPECT_EQ(fShown[0].module, "ASVT");
  EXPECT_EQ(fShown[0].ranges.size(), 2u);
  // The swap flag (the expanded details) tries the second preference first.
  fShown.clear();
  ShowNoteLinkDetails({"Genesis 1:1"}, 1, nullptr, {"ASVT", "KJVT"}, true, fResults);
  ASSERT_EQ(fShown.size(), 1u);
  EXPECT_EQ(fShown[0].module, "KJVT");
}

}  // namespace

namespace {

TEST(NoteLinks, TheLinkUnderACharacterAndHoverCache) {
  const std::vector<NoteHyperRec> links = {{0, 4, 1, 0}, {4, 9, 2, 998}, {12, 12, 3, 0}};
  struct Case {
    int32_t character;
    int32_t want;
  };
  const Case cases[] = {{0, 1}, {3, 1}, {4, 2}, {8, 2}, {9, 0}, {12, 0}, {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    EXPECT_EQ(FindLinkAtCharacter(links, c.character), c.want);
  }
  TNoteDetailsCache cache;
  cache.Remember(40, 2, false);
  EXPECT_FALSE(cache.NeedsUpdate(40, 2, false, false));  // the same link again
  EXPECT_TRUE(cache.NeedsUpdate(40, 2, false, true));
  EXPECT_TRUE(cache.NeedsUpdate(40, 2, true, false));
  EXPECT_TRUE(cache.NeedsUpdate(41, 2, false, false));
  cache.Reset();
  EXPECT_TRUE(cache.NeedsUpdate(40, 2, false, false));
}

TEST_F(NoteReferenceTest, NoteLinkSegmentsAndCutNotes) {
  gNoteLinkHooks.defaultText = [] { return static_cast<TProtoVersion*>(nullptr); };
  const std::string chars = "[KJVT Genesis 1:1]www.example.orgGenesis 1:2no book";
  const std::vector<int32_t> starts = {0, 18, 33, 44};
  struct Case {
    int32_t segment;
    const char* text;
    bool bracketed;
    bool address;
    bool reference;
  };
  const Case cases[] = {
      {1, "[KJVT Genesis 1:1]", true, false, false},
      {2, "https://www.example.org", false, true, false},
      {3, "Genesis 1:2", false, false, true},
      {4, "no book", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.segment);
    TNoteLinkSegment segment;
    ASSERT_TRUE(GetNoteLinkSegment(chars, starts, c.segment, {"KJVT", ""}, false, segment));
    EXPECT_EQ(segment.text, c.text);
    EXPECT_EQ(segment.bracketed, c.bracketed);
    EXPECT_EQ(segment.address, c.address);
    EXPECT_EQ(segment.reference, c.reference);
  }
  TNoteLinkSegment segment;
  EXPECT_FALSE(GetNoteLinkSegment(chars, starts, 0, {}, false, segment));
  EXPECT_FALSE(GetNoteLinkSegment(chars, starts, 5, {}, false, segment));
  EXPECT_FALSE(GetNoteLinkSegment(chars, {0, 80}, 2, {}, false, segment));  // a start past the characters
  EXPECT_FALSE(GetNoteLinkSegment(chars, {30, 10}, 1, {}, false, segment));  // starts out of order
}

}  // namespace

