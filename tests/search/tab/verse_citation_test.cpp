// Verses copied with their citation as plain text.

#include "search/tab/verse_citation.h"
#include "search/tab/verse_citation_copy.h"

#include <gtest/gtest.h>

#include <memory>

#include "../../panes/core/pane_test_support.h"
#include "app/commands/citation_copy.h"
#include "app/commands/verses_text.h"
#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "modules/text/ref_list.h"
#include "modules/text/references/name_rules.h"
#include "modules/text/version.h"
#include "modules/text/words/phrasing.h"
#include "framework/documents/hybrid.h"
#include "panes/core/proto_pane.h"
#include "panes/panetext/pane_text.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"
#include "text/user/text_rows.h"
#include "platform/data/style_records.h"
#include "platform/fonts/system_font.h"
#include "platform/text/text_services.h"
#include "search/search_fixtures.h"
#include "search/tab/search_doc.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "verse_citation_pane_fixture.h"

namespace {

class VerseCitationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
  }
  // The list of the 1-based verses.
  std::unique_ptr<TRefList> List(std::initializer_list<int32_t> verses) {
    auto list = std::make_unique<TRefList>(fText.get());
    list->Clear(false);
    for (int32_t v : verses) list->AddRef(v - 32767);
    return list;
  }
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
};

TEST_F(VerseCitationTest, ASingleVerseGivesItsTextAndTheCitationOnTheNextLine) {
  auto list = List({1});
  TCitationSettings settings;
  settings.contentRef = 1;  // a single verse has no reference of its own
  std::string out;
  ASSERT_TRUE(BuildCitedVersesText(*fText, *list, 1, 1, settings, out));
  EXPECT_EQ(out, "in the beginning god created the heaven and the earth\r(Gen 1:1 " + fText->GetModuleName() + ")");
}

// Verses 1-3 (and 1, 2, 5, 6 where a case says so) under each layout the
// citation settings give.
TEST_F(VerseCitationTest, TheSettingsLayOutVersesReferencesMarksAndCitation) {
  const std::string a = "in the beginning god created the heaven and the earth";
  const std::string b = "and the earth was without form";
  const std::string c = "and god said let there be light";
  const std::string e = "and on the seventh day god ended his work";
  const std::string f = "now these are the names";
  const std::string name = fText->GetModuleName();
  const std::string cite = "(Gen 1:1-3 " + name + ")";
  fText->fLongName = "King James Test with Key Numbers";
  struct Case {
    const char* what;
    void (*set)(TCitationSettings&);
    std::string want;
    bool gaps = false;
  };
  const Case cases[] = {
      {"defaults: verses run on, citation on the next line", [](TCitationSettings&) {}, a + " " + b + " " + c + "\r" + cite},
      {"reference on its own line, one verse a line",
       [](TCitationSettings& s) { s.contentRef = 1; s.showAs = 3; },
       "Genesis 1:1\r" + a + "\rGenesis 1:2\r" + b + "\rGenesis 1:3\r" + c + "\r" + cite},
      {"the same in one block", [](TCitationSettings& s) { s.contentRef = 1; s.showAs = 3; s.singleBlock = true; },
       "Genesis 1:1\r" + a + " Genesis 1:2\r" + b + " Genesis 1:3\r" + c + "\r" + cite},
      {"verse numbers only, run on", [](TCitationSettings& s) { s.contentRef = 6; s.showAs = 5; },
       "1 " + a + " 2 " + b + " 3 " + c + "\r" + cite},
      {"chapter and verse in marks", [](TCitationSettings& s) { s.contentRef = 4; s.contRef1 = "["; s.contRef2 = "]"; },
       "[1:1] " + a + " [1:2] " + b + " [1:3] " + c + "\r" + cite},
      {"references after the verses, blank lines between",
       [](TCitationSettings& s) { s.contentRef = 3; s.showAs = 4; },
       a + " Genesis 1:1\r\r" + b + " Genesis 1:2\r\r" + c + " Genesis 1:3\r\r" + cite},
      {"citation first on its own line", [](TCitationSettings& s) { s.location = 1; },
       cite + "\r" + a + " " + b + " " + c},
      {"citation first, then a blank", [](TCitationSettings& s) { s.location = 2; }, cite + " " + a + " " + b + " " + c},
      {"citation after a blank", [](TCitationSettings& s) { s.location = 3; }, a + " " + b + " " + c + " " + cite},
      {"citation directly after", [](TCitationSettings& s) { s.location = 5; }, a + " " + b + " " + c + cite},
      {"no citation", [](TCitationSettings& s) { s.location = 6; }, a + " " + b + " " + c},
      {"opening mark before the abbreviation", [](TCitationSettings& s) { s.marksEnclose = 2; },
       a + " " + b + " " + c + "\rGen 1:1-3 (" + name + ")"},
      {"no abbreviation", [](TCitationSettings& s) { s.includeTextAbbrev = false; },
       a + " " + b + " " + c + "\r(Gen 1:1-3)"},
      {"no abbreviation keeps both marks", [](TCitationSettings& s) { s.includeTextAbbrev = false; s.marksEnclose = 2; },
       a + " " + b + " " + c + "\r(Gen 1:1-3)"},
      {"the title without its key-number ending", [](TCitationSettings& s) { s.useFullTitle = true; },
       a + " " + b + " " + c + "\r(Gen 1:1-3 King James Test)"},
      {"content marks", [](TCitationSettings& s) { s.content1 = "<<"; s.content2 = ">>"; },
       "<<" + a + " " + b + " " + c + ">>\r" + cite},
      // Exodus 1:1 opens a book, so a paragraph, even without a gap before it.
      {"paragraphs break at a gap", [](TCitationSettings& s) { s.showAs = 1; },
       a + " " + b + "\r" + e + "\r" + f + "\r(Gen 1:1-2; 2:2; Exod 1:1 " + name + ")", true},
      {"paragraphs with a blank line at a gap", [](TCitationSettings& s) { s.showAs = 2; },
       a + " " + b + "\r\r" + e + "\r" + f + "\r\r(Gen 1:1-2; 2:2; Exod 1:1 " + name + ")", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TCitationSettings settings;
    k.set(settings);
    auto list = k.gaps ? List({1, 2, 5, 6}) : List({1, 2, 3});
    std::string out;
    ASSERT_TRUE(BuildCitedVersesText(*fText, *list, 1, list->GetCount(), settings, out));
    EXPECT_EQ(out, k.want);
  }
}

TEST_F(VerseCitationTest, SplitRunsGetACitationEach) {
  auto list = List({1, 2, 5});
  EXPECT_EQ(CitationRuns(*list, 1, 3, false).size(), 1u);
  const auto runs = CitationRuns(*list, 1, 3, true);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], std::make_pair(1, 2));
  EXPECT_EQ(runs[1], std::make_pair(3, 3));
  TCitationSettings settings;
  settings.splitDiscontiguous = true;
  std::string out;
  ASSERT_TRUE(BuildCitedVersesText(*fText, *list, 1, 3, settings, out));
  EXPECT_NE(out.find("\r\r"), std::string::npos) << "a blank line between the two";
  size_t citations = 0;
  for (size_t at = out.find('('); at != std::string::npos; at = out.find('(', at + 1)) ++citations;
  EXPECT_EQ(citations, 2u);
}

TEST_F(VerseCitationTest, AVerseThatCannotBeReadCopiesNothing) {
  auto list = List({1, 40});
  TCitationSettings settings;
  std::string out = "old";
  EXPECT_FALSE(BuildCitedVersesText(*fText, *list, 1, 2, settings, out));
  EXPECT_TRUE(out.empty()) << "no partial text";
}

int gCitationBeeps = 0;
void CountBeep() { ++gCitationBeeps; }

// The citation's linked part: the text of each link and where it leads.
std::vector<std::pair<std::string, std::string>> Links(const TSingleVerse& fragment) {
  std::vector<std::pair<std::string, std::string>> links;
  for (int32_t k = 0; k < fragment.LinkCount(); ++k) {
    const TLinkRange& r = fragment.fLinkRanges[static_cast<size_t>(k)];
    links.emplace_back(fragment.Text().substr(static_cast<size_t>(r.first), static_cast<size_t>(r.last - r.first + 1)),
                       fragment.fLinkTargets[static_cast<size_t>(k)]);
  }
  return links;
}

std::string VerseLink(const TVersion& text, int32_t verse) {
  std::string link;
  MakeVerseLink(&text, static_cast<int16_t>(verse - 32767), link);
  return link;
}

TEST_F(VerseCitationTest, TheStyledCopyLinksEachCitationToItsRunsFirstVerse) {
  TCitationSettings settings;
  auto single = List({1});
  TSingleVerse one;
  ASSERT_TRUE(BuildCitedVersesFragment(*fText, *single, 1, 1, settings, false, one));
  std::string plain;
  ASSERT_TRUE(BuildCitedVersesText(*fText, *single, 1, 1, settings, plain));
  EXPECT_EQ(one.Text(), plain) << "the styled copy says what the plain one says";
  const auto links = Links(one);
  ASSERT_EQ(links.size(), 1u);
  // The abbreviation carries the link; the marks and reference stay outside.
  EXPECT_EQ(links[0].first, fText->GetModuleName());
  EXPECT_EQ(plain.substr(plain.find('\r') + 1), "(Gen 1:1 " + links[0].first + ")");
  EXPECT_EQ(links[0].second, VerseLink(*fText, 1));
  EXPECT_FALSE(links[0].second.empty());
  // Without an abbreviation the reference is the link.
  TCitationSettings bare;
  bare.includeTextAbbrev = false;
  TSingleVerse unnamed;
  ASSERT_TRUE(BuildCitedVersesFragment(*fText, *single, 1, 1, bare, false, unnamed));
  ASSERT_EQ(Links(unnamed).size(), 1u);
  EXPECT_EQ(Links(unnamed)[0].first, "Gen 1:1");

  settings.splitDiscontiguous = true;
  auto hits = List({1, 2, 5});
  TSingleVerse split;
  ASSERT_TRUE(BuildCitedVersesFragment(*fText, *hits, 1, 3, settings, false, split));
  const auto splitLinks = Links(split);
  ASSERT_EQ(splitLinks.size(), 2u);
  EXPECT_EQ(splitLinks[0].second, VerseLink(*fText, 1));
  EXPECT_EQ(splitLinks[1].second, VerseLink(*fText, 5));
  EXPECT_NE(split.Text().find("\r\r"), std::string::npos);

  settings.linkToVerse = false;
  TSingleVerse unlinked;
  ASSERT_TRUE(BuildCitedVersesFragment(*fText, *single, 1, 1, settings, false, unlinked));
  EXPECT_EQ(unlinked.LinkCount(), 0);
}

TEST_F(VerseCitationTest, AnUnreadableVerseLeavesTheTargetAsItWasAndSoundsTheError) {
  TErrorBeepHook saved = gErrorBeepHook;
  gErrorBeepHook = &CountBeep;
  gCitationBeeps = 0;
  auto list = List({1, 2, 40});
  TSingleVerse target;
  target.AppendString("kept");
  EXPECT_FALSE(CopyVersesWithCitation(*fText, *list, 1, 3, false, &target));
  EXPECT_EQ(target.Text(), "kept");
  EXPECT_EQ(target.LinkCount(), 0);
  EXPECT_EQ(gCitationBeeps, 1);

  auto good = List({3});
  EXPECT_TRUE(CopyVersesWithCitation(*fText, *good, 1, 1, false, &target));
  EXPECT_EQ(target.Text().rfind("kept\r\rand god said let there be light\r(", 0), 0u) << target.Text();
  EXPECT_EQ(gCitationBeeps, 1);
  gErrorBeepHook = saved;
}

TEST_F(VerseCitationTest, TheCopyTakesItsLayoutFromTheCitationSettings) {
  SetIntSetting(kSettingCitLocation, 2, true);
  SetIntSetting(kSettingCitContentRef, 6, true);
  SetIntSetting(kSettingCitShowAs, 3, true);
  SetStrSetting(kSettingCitMkContent1, "<", true);
  SetStrSetting(kSettingCitMkContent2, ">", true);
  auto list = List({1, 2});
  TSingleVerse target;
  const bool copied = CopyVersesWithCitation(*fText, *list, 1, 2, false, &target);
  SetIntSetting(kSettingCitLocation, 4, true);
  SetIntSetting(kSettingCitContentRef, 5, true);
  SetIntSetting(kSettingCitShowAs, 1, true);
  SetStrSetting(kSettingCitMkContent1, "", true);
  SetStrSetting(kSettingCitMkContent2, "", true);
  ASSERT_TRUE(copied);
  EXPECT_EQ(target.Text(), "(Gen 1:1-2 " + fText->GetModuleName() +
                               ") <1 in the beginning god created the heaven and the earth\r2 and the earth was "
                               "without form>");
}

// Verse 2 starts with a paragraph mark (its line break comes once, widened by
// the layout), verse 3 holds one after "said".
TEST(VerseCitationParagraphTest, ParagraphMarksBreakTheCopyWhereTheLayoutKeepsParagraphs) {
  TTempFolder folder;
  TTextModuleSpec spec = MakeWordsSpec(EnglishVerses());
  spec.entries[1].text = "\xA6 " + spec.entries[1].text;
  for (int16_t& end : spec.entries[1].wordEnds) end = static_cast<int16_t>(end + 2);
  spec.entries[2].text = "and god said \xA6 let there be light";
  std::unique_ptr<TVersion> text = OpenSpec(spec, folder.Path());
  ASSERT_NE(text, nullptr);
  TRefList list(text.get());
  list.Clear(false);
  for (int32_t v : {1, 2, 3}) list.AddRef(v - 32767);
  const std::string a = "in the beginning god created the heaven and the earth";
  const std::string b = "and the earth was without form";
  const std::string cite = "\r(Gen 1:1-3 " + text->GetModuleName() + ")";
  struct Case {
    const char* what;
    void (*set)(TCitationSettings&);
    std::string want;
  };
  const Case cases[] = {
      {"paragraphs one a line", [](TCitationSettings&) {}, a + "\r" + b + " and god said \rlet there be light" + cite},
      {"paragraphs apart by a blank line", [](TCitationSettings& s) { s.showAs = 2; },
       a + "\r\r" + b + " and god said \r\rlet there be light\r" + cite},
      {"one block", [](TCitationSettings& s) { s.singleBlock = true; },
       a + "  " + b + " and god said  let there be light" + cite},
      {"a verse number takes the break in front",
       [](TCitationSettings& s) { s.contentRef = 6; s.showAs = 2; },
       "1 " + a + "\r\r2 " + b + " 3 and god said \r\rlet there be light\r" + cite},
      {"a layout without paragraphs leaves the marks", [](TCitationSettings& s) { s.showAs = 5; },
       a + " \xA6 " + b + " and god said \xA6 let there be light" + cite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCitationSettings settings;
    c.set(settings);
    std::string out;
    ASSERT_TRUE(BuildCitedVersesText(*text, list, 1, 3, settings, out));
    EXPECT_EQ(out, c.want);
  }
}

TEST(CitationMarkFontTest, MarksTakeTheScaledSizeShrunkForScriptFontsInTheSystemFont) {
  struct Case {
    const char* font;
    bool scale;
    int16_t scaledStep;
    int16_t textStep;
    const char* wantFont;
    int16_t wantSize;
  };
  const Case cases[] = {
      {"Tamberin", true, 4, 9, "SYS", 8},    // 12 points at 0.67
      {"Tobrenn", false, 4, 7, "SYS", 11},   // the text's 16 points at 0.67, rounded
      {"Fennari", true, 8, 4, "SYS", 9},     // 18 points halved
      {"Qubrith", true, 4, 4, "SYS", 6},
      {"Corvessa", true, 4, 4, "SYS", 12},   // a script font, full size
      {"Times", true, 4, 9, "Times", 12},    // other fonts keep their own
      {"Times", false, 4, 9, "Times", 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    TCitationSettings settings;
    settings.scaleFontSize = c.scale;
    settings.scaledStep = c.scaledStep;
    std::string font;
    int16_t size = 0;
    CitationMarkFont(c.font, c.textStep, settings, "SYS", font, size);
    EXPECT_EQ(font, c.wantFont);
    EXPECT_EQ(size, c.wantSize);
  }
}

// The run that holds a character of the fragment.
const TStyleInfoRec* RunAt(const TSingleVerse& fragment, int32_t position) {
  for (int32_t n = fragment.RunCount(); n >= 1; --n)
    if (fragment.Run(n)->stStartChar <= position) return fragment.Run(n);
  return nullptr;
}

TEST_F(VerseCitationTest, MarksAndCitationTakeTheirFontsAndSizesFromThePaneAndSettings) {
  auto list = List({3});
  TCitationSettings settings;
  settings.content1 = "<";
  settings.content2 = ">";
  TCitationLayout layout;
  layout.textFont = "Tamberin";  // a script font at the pane's size step 9
  layout.textStep = 9;
  layout.refFont = "Refface";
  layout.refStep = 7;
  TSingleVerse fragment;
  ASSERT_TRUE(BuildCitedVersesFragment(*fText, *list, 1, 1, settings, false, fragment, layout));
  const std::string out = fragment.Text();
  ASSERT_EQ(out.rfind("<and god", 0), 0u) << out;
  std::string system;
  GetSystemFontName(system);
  struct Case {
    const char* what;
    int32_t at;
    std::string font;
    int16_t size;
  };
  const Case cases[] = {
      {"opening mark: system font, 12 points at 0.67", 0, system, 8},
      {"verse: the pane's font and size", 1, "Tamberin", 21},
      {"closing mark", static_cast<int32_t>(out.find('>')), system, 8},
      {"citation: the reference font at the scaled size", static_cast<int32_t>(out.find('(')), "Refface", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TStyleInfoRec* run = RunAt(fragment, c.at);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->stFontName, c.font);
    EXPECT_EQ(run->stSize, c.size);
  }
  // Without scaling the citation keeps the pane's reference size.
  settings.scaleFontSize = false;
  TSingleVerse unscaled;
  ASSERT_TRUE(BuildCitedVersesFragment(*fText, *list, 1, 1, settings, false, unscaled, layout));
  EXPECT_EQ(RunAt(unscaled, static_cast<int32_t>(unscaled.Text().find('(')))->stSize, 16);
  EXPECT_EQ(RunAt(unscaled, 0)->stSize, 14) << "the marks follow the text's 21 points";
}

TEST_F(VerseCitationTest, ARightToLeftTextGetsItsContentMarksSwapped) {
  auto list = List({3});
  TCitationSettings settings;
  settings.content1 = "<";
  settings.content2 = ">";
  fText->fLang = 3;
  TSingleVerse fragment;
  ASSERT_TRUE(BuildCitedVersesFragment(*fText, *list, 1, 1, settings, false, fragment));
  EXPECT_TRUE(fragment.fIsRightToLeft);
  EXPECT_EQ(fragment.Text().rfind(">and god said let there be light<\r(", 0), 0u) << fragment.Text();
  fText->fLang = 1;
  TSingleVerse ltr;
  ASSERT_TRUE(BuildCitedVersesFragment(*fText, *list, 1, 1, settings, false, ltr));
  EXPECT_FALSE(ltr.fIsRightToLeft);
  EXPECT_EQ(ltr.Text().rfind("<and god said let there be light>\r(", 0), 0u) << ltr.Text();
}

TEST_F(VerseCitationTest, APanesPhraseMarksGoInUnlessHiddenAndACitationOnlyCopyHoldsTheCitation) {
  TTextPhrasing phrasing("default", *fText);
  std::string key;
  fText->GetVerseRefText(static_cast<int16_t>(3 - 32767), key);
  int32_t kind = 0;
  phrasing.TypeMark(u'|', key, kind, 4);  // mark 4: after the third word, "said"
  ASSERT_EQ(kind, kMarkAdded);
  auto list = List({3});
  TCitationSettings settings;
  std::vector<TCitedRun> runs;
  ASSERT_TRUE(BuildCitedVerseRuns(*fText, *list, 1, 1, settings, false, runs, false, &phrasing));
  ASSERT_EQ(runs.size(), 1u);
  const std::string marked = runs[0].Text();
  EXPECT_EQ(marked.rfind("and god said| let there be light\r(", 0), 0u) << marked;
  int phraseRuns = 0;
  for (const TCitePiece& piece : runs[0].pieces) phraseRuns += piece.kind == TCitePieceKind::kPhrase ? 1 : 0;
  EXPECT_EQ(phraseRuns, 1);

  settings.hidePhrasing = true;
  ASSERT_TRUE(BuildCitedVerseRuns(*fText, *list, 1, 1, settings, false, runs, false, &phrasing));
  EXPECT_EQ(runs[0].Text().rfind("and god said let there be light\r(", 0), 0u);

  settings.citationOnly = true;
  ASSERT_TRUE(BuildCitedVerseRuns(*fText, *list, 1, 1, settings, false, runs, false, &phrasing));
  EXPECT_EQ(runs[0].Text(), "(Gen 1:3 " + fText->GetModuleName() + ")");
}

// The copies of the text windows and of the verses-as-text requests, as the
// search unit installs them, from a search tab whose text pane holds a
// selection.
class VerseCitationHooksTest : public VerseCitationPaneTest {
 protected:
  void SetUp() override { SetUpTab({3, 7, 8}); }
};

TEST_F(VerseCitationHooksTest, APanesSelectionGivesTheVersesOfTheListAndTheCopyTakesThem) {
  ASSERT_NE(gCitationCopyHooks.verseSelection, nullptr);
  ASSERT_NE(gCitationCopyHooks.currentPaneKind, nullptr);
  EXPECT_EQ(gCitationCopyHooks.currentPaneKind(fTab.get()), kTextPane);
  Select(2, 3, 5);
  TVerseSelection selection;
  ASSERT_TRUE(gCitationCopyHooks.verseSelection(fTab.get(), selection));
  EXPECT_EQ(selection.verseCount, 3);
  EXPECT_FALSE(selection.entryBoxHolds);
  EXPECT_EQ(selection.first, 2);
  EXPECT_EQ(selection.last, 3);
  EXPECT_EQ(selection.endOffset, 5);

  // A paper's copy: the selected verses and their citation into its fragment.
  TSingleVerse paper;
  CopySelectionToPaper(fTab.get(), &paper, false, true);
  EXPECT_EQ(paper.Text().rfind("love of god is 1,000 times better god is love and love is of god\r(", 0), 0u)
      << paper.Text();
  EXPECT_EQ(paper.LinkCount(), 1);
  EXPECT_TRUE(fAlerts.fShown.empty());

  // The entry box holding the selection: every verse, but no citation copy.
  fTab->fMainText = fTab->fEntryText.get();
  ASSERT_TRUE(gCitationCopyHooks.verseSelection(fTab.get(), selection));
  EXPECT_TRUE(selection.entryBoxHolds);
  EXPECT_EQ(ChooseVerseRange(selection, false).last, 3);
}

// Rows for positions 1-3 of the tab's list, each verse as the pane shows it.
TEST_F(VerseCitationHooksTest, FirstAndLastVersesTouchedOnlyByBlanksAreLeftOut) {
  const char* shown[] = {"1 and god said  ", "2 love of god", "3 god is love"};
  for (int32_t n = 1; n <= 3; ++n) {
    auto* row = new TMultiText(fPaneText->RowSetup());
    row->fIndex->AddPair(0, 0);
    row->Text(1)->SetTextString(shown[n - 1], false);
    row->fFirstVerse = n;
    row->fVerseCount = 1;
    fPaneText->fRows->Add(row);
  }
  struct Case {
    const char* what;
    int32_t startOffset, endVerse, endOffset;
    bool firstBlank, lastBlank;
    int32_t wantFirst, wantLast;
  };
  const Case cases[] = {
      {"text selected in both", 2, 3, 4, false, false, 1, 3},
      {"only the first verse's trailing blanks", 14, 3, 4, true, false, 2, 3},
      {"the last verse reached at its start", 2, 3, 0, false, true, 1, 2},
      {"a single verse stays", 14, 1, 16, false, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select(1, c.endVerse, c.endOffset);
    fPaneText->fSelStartOffset = c.startOffset;
    TVerseSelection selection;
    ASSERT_TRUE(gCitationCopyHooks.verseSelection(fTab.get(), selection));
    EXPECT_EQ(selection.firstPartBlank, c.firstBlank);
    EXPECT_EQ(selection.lastPartBlank, c.lastBlank);
    const TVerseRange range = ChooseVerseRange(selection, true);
    EXPECT_EQ(range.first, c.wantFirst);
    EXPECT_EQ(range.last, c.wantLast);
  }
}

TEST_F(VerseCitationHooksTest, APaneWithoutASelectionIsRefusedWithTheAlert) {
  SetText(7500, 105, "Select verses in a text pane first.");
  TSingleVerse paper;
  // The pane's text is active but holds no selection.
  fTab->fMainText = fPaneText;
  gCitationCopyHooks.copyVersesWithCitation(fTab.get(), &paper, false, TVerseRange{1, 2}, false, false);
  EXPECT_EQ(paper.Text(), "");
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"Select verses"), std::u16string::npos);
}

TEST_F(VerseCitationHooksTest, ARequestTakesItsWholeListAndFailsOnAVerseThatCannotBeRead) {
  ASSERT_NE(gVersesTextHooks.copyVersesWithCitation, nullptr);
  TRefList refs(fText.get());
  refs.Clear(false);
  refs.AddRef(3 - 32767);
  TSingleVerse requested;
  EXPECT_TRUE(gVersesTextHooks.copyVersesWithCitation(fText.get(), refs, true, requested));
  EXPECT_EQ(requested.Text().rfind("and god said let there be light\r(", 0), 0u) << requested.Text();
  refs.AddRef(40 - 32767);
  TSingleVerse broken;
  EXPECT_FALSE(gVersesTextHooks.copyVersesWithCitation(fText.get(), refs, true, broken));
  EXPECT_EQ(broken.Text(), "");
}

}  // namespace
