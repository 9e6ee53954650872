// Verses copied with their citation: how the verse references are styled
// and named, where paragraphs break, and how the abbreviation is cited.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "documents/export/single_verse.h"
#include "foundation/string_arrays.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "platform/data/style_records.h"
#include "search/search_fixtures.h"
#include "search/tab/verse_citation.h"
#include "search/tab/verse_citation_copy.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

class VerseCitationStyleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
  }
  std::unique_ptr<TRefList> List(std::initializer_list<int32_t> verses) {
    auto list = std::make_unique<TRefList>(fText.get());
    list->Clear(false);
    for (int32_t v : verses) list->AddRef(v - 32767);
    return list;
  }
  // The run that holds the first character of part in the fragment.
  static const TStyleInfoRec* RunOf(const TSingleVerse& fragment, const std::string& part) {
    const size_t at = fragment.Text().find(part);
    if (at == std::string::npos) return nullptr;
    for (int32_t n = 1; n <= fragment.RunCount(); ++n)
      if (static_cast<int32_t>(at) >= fragment.Run(n)->stStartChar && static_cast<int32_t>(at) < fragment.RunEnd(n))
        return fragment.Run(n);
    return nullptr;
  }
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
};

TEST(StripKeyNumberSuffixTest, OnlyKeyNumberedTextsLoseTheirKeyEnding) {
  struct Case {
    std::string name;
    bool keyNumbered;
    std::string want;
  };
  const Case cases[] = {
      {"KJVS", true, "KJV"},
      {"NAS-G/K", true, "NAS"},
      {"KJV\xA1", false, "KJV"},      // the key-number mark goes for every text
      {"KJVS\xA1", true, "KJV"},      // mark first, then the key ending
      {"NAS-G/KS", true, "NAS-G/K"},  // one ending only
      {"NRSVS", false, "NRSVS"},      // a plain text keeps its S
      {"NAS-G/K", false, "NAS-G/K"},
      {"S", true, "S"},               // never the whole name
      {"", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = c.name;
    StripKeyNumberSuffix(name, c.keyNumbered);
    EXPECT_EQ(name, c.want);
  }
}

TEST(VerseCitationKeyNumberTest, AKeyNumberedTextIsCitedWithoutItsKeyEnding) {
  TTempFolder folder;
  TTextModuleSpec spec = MakeWordsSpec(EnglishVerses());
  spec.moduleName = "KJVS";
  std::unique_ptr<TVersion> text = OpenSpec(spec, folder.Path());
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->GetModuleName(), "KJVS");
  TRefList list(text.get());
  list.Clear(false);
  list.AddRef(1 - 32767);
  for (const bool keyNumbered : {true, false}) {
    text->fKeyNumbers = keyNumbered;
    std::string out;
    ASSERT_TRUE(BuildCitedVersesText(*text, list, 1, 1, TCitationSettings(), out));
    EXPECT_NE(out.find(keyNumbered ? "(Gen 1:1 KJV)" : "(Gen 1:1 KJVS)"), std::string::npos) << out;
  }
}

// Genesis 1:3 to 2:1 has no gap, yet 2:1 opens a chapter and so a paragraph.
TEST_F(VerseCitationStyleTest, AVerseOpeningAChapterStartsALineInParagraphLayouts) {
  const std::string c = "and god said let there be light";
  const std::string d = "thus the heavens and the earth were finished";
  struct Case {
    int16_t showAs;
    bool singleBlock;
    std::string between;
  };
  const Case cases[] = {{1, false, "\r"}, {2, false, "\r"}, {5, false, " "}, {1, true, " "}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.showAs);
    TCitationSettings settings;
    settings.showAs = k.showAs;
    settings.singleBlock = k.singleBlock;
    settings.location = 6;
    std::string out;
    ASSERT_TRUE(BuildCitedVersesText(*fText, *List({3, 4}), 1, 2, settings, out));
    EXPECT_EQ(out, c + k.between + d);
  }
  std::string verse = "\xA6 and so on";
  EXPECT_TRUE(VerseStartsParagraph(*fText, 2 - 32767, verse));
  EXPECT_FALSE(VerseStartsParagraph(*fText, 2 - 32767, "and \xA6 so on"));
  EXPECT_TRUE(VerseStartsParagraph(*fText, 4 - 32767, "thus"));
}

TEST_F(VerseCitationStyleTest, VerseReferencesTakeThePanesColourFaceAndRaise) {
  TCitationLayout layout;
  layout.refColor = RGBColor{0xFFFF, 0, 0};
  layout.refFace = 1;
  layout.refSuperscript = 1;
  struct Case {
    const char* what;
    int16_t contentRef;
    bool ignoreStyling;
    const char* ref;  // the second verse's reference
    uint8_t face;
    int16_t raise;
  };
  const Case cases[] = {
      {"verse numbers are raised", 6, false, "2 ", 1, 1},
      {"chapter and verse stay on the line", 4, false, "1:2 ", 1, 0},
      {"book names stay on the line", 2, false, "Genesis 1:2 ", 1, 0},
      {"no reference face when styling is ignored", 6, true, "2 ", 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TCitationSettings settings;
    settings.contentRef = k.contentRef;
    settings.ignoreRefStyling = k.ignoreStyling;
    TSingleVerse fragment;
    ASSERT_TRUE(BuildCitedVersesFragment(*fText, *List({1, 2}), 1, 2, settings, false, fragment, layout));
    const TStyleInfoRec* ref = RunOf(fragment, std::string(k.ref) + "and the earth");
    ASSERT_NE(ref, nullptr) << fragment.Text();
    EXPECT_TRUE(ref->stIsRef);
    EXPECT_EQ(ref->stColor.red, 0xFFFF);
    EXPECT_EQ(ref->stFace, k.face);
    EXPECT_EQ(ref->stSuperScript, k.raise);
    // The verse itself keeps the text's plain style.
    const TStyleInfoRec* verse = RunOf(fragment, "and the earth was");
    ASSERT_NE(verse, nullptr);
    EXPECT_FALSE(verse->stIsRef);
    EXPECT_EQ(verse->stSuperScript, 0);
    EXPECT_EQ(verse->stColor.red, 0);
    // The citation is black and not raised.
    const TStyleInfoRec* citation = RunOf(fragment, "(Gen");
    ASSERT_NE(citation, nullptr);
    EXPECT_EQ(citation->stColor.red, 0);
    EXPECT_EQ(citation->stSuperScript, 0);
  }
}

TEST_F(VerseCitationStyleTest, NativeBookNamesNameTheBooksWhenThePaneShowsThem) {
  fText->fFlags |= 0x100;
  fText->fAltBookNames = std::make_unique<TStrArray>();
  fText->fAltBookNames->Add("Bereshit");
  fText->fAltBookNames->Add("Shemot");
  TCitationSettings settings;
  settings.contentRef = 2;
  settings.includeTextAbbrev = false;
  std::string out;
  ASSERT_TRUE(BuildCitedVersesText(*fText, *List({1, 2}), 1, 2, settings, out));
  EXPECT_EQ(out.find("Bereshit"), std::string::npos) << out;
  settings.nativeBookNames = true;
  ASSERT_TRUE(BuildCitedVersesText(*fText, *List({1, 2}), 1, 2, settings, out));
  EXPECT_EQ(out.rfind("Bereshit 1:1 in the beginning", 0), 0u) << out;
  EXPECT_NE(out.find("Bereshit 1:2 and the earth"), std::string::npos) << out;
  EXPECT_NE(out.find("(Bereshit 1:1-2)"), std::string::npos) << out;
  // A text without native names keeps its own.
  fText->fFlags &= ~0x100;
  ASSERT_TRUE(BuildCitedVersesText(*fText, *List({1, 2}), 1, 2, settings, out));
  EXPECT_EQ(out.find("Bereshit"), std::string::npos) << out;
}

}  // namespace

namespace {

TEST(StoredOffsetOfShownTest, ShownOffsetsPassOverWhatThePanePutIn) {
  const std::string stored = "in the beginning god";
  struct Case {
    const char* what;
    std::string shown;
    int32_t shownOffset;
    int32_t want;
  };
  const Case cases[] = {
      {"nothing put in", stored, 7, 7},
      {"a label in front", "1:1 " + stored, 4 + 7, 7},
      {"inside the label", "1:1 " + stored, 2, 0},
      {"a heading and a label", "The Creation\r1 " + stored, 15 + 3, 3},
      {"a note mark inside", "in the a beginning god", 9, 7},
      {"past the end", stored, 99, static_cast<int32_t>(stored.size())},
      {"a text the pane changed", "IN THE BEGINNING GOD", 3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(StoredOffsetOfShown(c.shown, stored, c.shownOffset), c.want);
  }
}

}  // namespace

TEST_F(VerseCitationStyleTest, ASelectionInsideItsVersesCutsTheirEnds) {
  const std::string a = "in the beginning god created the heaven and the earth";
  const std::string b = "and the earth was without form";
  struct Case {
    const char* what;
    std::initializer_list<int32_t> verses;
    TVerseCut cut;
    std::string want;
  };
  const Case cases[] = {
      {"start in the first verse, after its label", {1, 2}, {"1:1 " + a, 4 + 17, "", -1},
       "god created the heaven and the earth " + b},
      {"end in the last verse", {1, 2}, {"", -1, "1:2 " + b, 4 + 13}, a + " and the earth"},
      {"both in one verse", {1}, {"1:1 " + a, 4 + 7, "1:1 " + a, 4 + 20}, "beginning god"},
      // Both ends map through the whole verse: its shortened text no longer
      // lines up with the row's end.
      {"one word after a book title and a label",
       {1},
       {"\rGENESIS\r\rGenesis 1:1 " + a, 22 + 29, "\rGENESIS\r\rGenesis 1:1 " + a, 22 + 32},
       "the"},
      {"a verse the pane shows otherwise stays whole", {1, 2}, {"1:1 SOMETHING ELSE", 6, "", -1}, a + " " + b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCitationSettings settings;
    settings.location = 6;
    auto list = List(c.verses);
    std::vector<TCitedRun> runs;
    ASSERT_TRUE(BuildCitedVerseRuns(*fText, *list, 1, list->GetCount(), settings, false, runs, false, nullptr, &c.cut));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Text(), c.want);
  }
}

// Verse 1 carries an italic word and a raised note mark at its end.
TEST(VerseCitationRunsTest, TheVersesOwnRunsAreCarriedAndRaisedNotesGo) {
  TTempFolder folder;
  TTextModuleSpec spec = MakeWordsSpec(EnglishVerses());
  const std::string a = "in the beginning god created the heaven and the earth";
  spec.entries[0].text = a + " a";
  spec.entries[0].styles = {{0, 0, 0, 0}, {7, 0, 0, 2}, {16, 0, 0, 0}, {54, 0, 1, 0}};
  std::unique_ptr<TVersion> text = OpenSpec(spec, folder.Path());
  ASSERT_NE(text, nullptr);
  TRefList list(text.get());
  list.Clear(false);
  list.AddRef(1 - 32767);
  list.AddRef(2 - 32767);
  const std::string b = "and the earth was without form";
  for (const bool hide : {true, false}) {
    SCOPED_TRACE(hide);
    TCitationSettings settings;
    settings.location = 6;
    settings.hideSuperscripts = hide;
    std::string out;
    ASSERT_TRUE(BuildCitedVersesText(*text, list, 1, 2, settings, out));
    EXPECT_EQ(out, hide ? a + " " + b : a + " a " + b);
    // The note closing the copy takes its blank with it.
    std::string alone;
    ASSERT_TRUE(BuildCitedVersesText(*text, list, 1, 1, settings, alone));
    EXPECT_EQ(alone, hide ? a : a + " a");
    TSingleVerse fragment;
    ASSERT_TRUE(BuildCitedVersesFragment(*text, list, 1, 2, settings, false, fragment));
    ASSERT_EQ(fragment.Text(), out);
    const auto runAt = [&fragment](size_t at) -> const TStyleInfoRec* {
      for (int32_t n = 1; n <= fragment.RunCount(); ++n)
        if (static_cast<int32_t>(at) >= fragment.Run(n)->stStartChar && static_cast<int32_t>(at) < fragment.RunEnd(n))
          return fragment.Run(n);
      return nullptr;
    };
    ASSERT_NE(runAt(7), nullptr);
    EXPECT_EQ(runAt(7)->stFace, 2);      // "beginning"
    EXPECT_EQ(runAt(17)->stFace, 0);     // "god"
    EXPECT_EQ(runAt(out.size() - 1)->stFace, 0);  // the next verse, unstyled
    if (!hide) EXPECT_EQ(runAt(a.size() + 1)->stSuperScript, 1);
  }
}
