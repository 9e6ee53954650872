// The entry text: commands found and styled in the Latin font, module
// arguments in their script, insertions with separators and blanks, smart
// setting of texts, quick-entry suggestions, and script switches.

#include "documents/entry/entry_text.h"

#include <gtest/gtest.h>

#include "entry_test_support.h"
#include "platform/data/style_records.h"
#include "platform/fonts/script_fonts.h"

using namespace entrytest;

namespace {

std::string DefaultFontOf(int16_t language) {
  std::string name;
  int16_t size = 0;
  bool fallback = false, rtl = false;
  GetDefaultLanguageFont(language, name, size, fallback, rtl, false, false);
  return name;
}

std::string FontAt(TText& text, int32_t p) {
  return text.Style(text.fRuns[static_cast<size_t>(text.RunOfChar(p + 1) - 1)].fStyle)->stFontName;
}

struct TextFixture : DocsFixture<> {
  TTestEntryDoc& Make(int16_t kind, int16_t language, const std::string& entry) {
    TTestEntryDoc& doc = Add(kind, u"E");
    doc.fLanguage = language;
    doc.fEntryLanguage = language;
    doc.SetEntry(entry);
    return doc;
  }
};

TEST(EntryText, CommandsAreFoundUnlessEscaped) {
  std::vector<TEntryCommandRange> commands;
  bool open = false;
  FindEntryCommands("logos <AND> [KEY", 0, 16, commands, open);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].start, 6);
  EXPECT_EQ(commands[0].end, 11);
  EXPECT_EQ(commands[1].start, 12);
  EXPECT_TRUE(open);
  FindEntryCommands("a.<b", 0, 4, commands, open);
  EXPECT_TRUE(commands.empty());
  FindEntryCommands("[A [B] c]", 0, 9, commands, open);
  ASSERT_EQ(commands.size(), 1u);  // nested: one command
  EXPECT_EQ(commands[0].end, 9);
  EXPECT_FALSE(open);
}

TEST(EntryText, TermsTakeTheLanguageFontAndCommandsTheLatinOne) {
  TextFixture f;
  TTestEntryDoc& doc = f.Make(kEntrySearchTab, 2, "logos <AND> [KEY");
  doc.Text().fUTF8 = false;  // the legacy Greek font's bytes
  ApplyEntryFonts(doc.Text(), 2, &doc, true, false, doc.Text().fLength, 0, "");
  EXPECT_EQ(FontAt(doc.Text(), 0), DefaultFontOf(2));
  EXPECT_EQ(FontAt(doc.Text(), 7), DefaultFontOf(1));
  EXPECT_EQ(FontAt(doc.Text(), 13), DefaultFontOf(1));

  // A bracket naming an installed module styles its argument in that
  // module's script; a command name keeps the Latin font throughout.
  gEntryCommandHooks.textModuleLanguage = [](const std::string& word, int16_t& language) {
    language = 3;
    return word == "NAME";
  };
  gEntryCommandHooks.isCommandName = [](const std::string& word) { return word == "CMD"; };
  TTestEntryDoc& module = f.Make(kEntrySearchTab, 1, "[NAME word] [CMD word]");
  module.Text().fUTF8 = false;
  ApplyEntryFonts(module.Text(), 1, nullptr, true, false, module.Text().fLength, 0, "");
  EXPECT_EQ(FontAt(module.Text(), 1), DefaultFontOf(1));
  EXPECT_EQ(FontAt(module.Text(), 7), DefaultFontOf(3));
  EXPECT_EQ(FontAt(module.Text(), 10), DefaultFontOf(1));
  EXPECT_EQ(FontAt(module.Text(), 18), DefaultFontOf(1));
}

TEST(EntryText, InsertionsGetSeparatorsAndBlanks) {
  struct Case {
    std::string entry;
    int32_t s, e;
    std::string text;
    uint8_t separator;
    int16_t language;
    std::string want;       // entry with the insertion in place
    std::string alone;      // separator inserted on its own
  };
  const Case cases[] = {
      {"word", 4, 4, "<AND>", 0, 1, "word <AND> ", ""},
      {"word ", 5, 5, "<AND>", 0, 1, "word <AND> ", ""},
      {"a-", 2, 2, "x", '@', 1, "a-x", ""},
      {"ab", 2, 2, "x", '@', 1, "ab@x", ""},
      {"ab", 2, 2, "x", ';', 3, "ab;x", ";"},
      {"ab ", 3, 3, "x", ';', 1, "ab x", ""},
      {"[CMD a", 2, 2, "x", 0, 1, "[CMD ax", ""},  // inside an open command: to the end
      {"<A> bc", 5, 5, "x", 0, 1, "<A> bxc", ""},  // after a closed one the caret stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry + " + " + c.text);
    TEntryInsertion r;
    PrepareEntryInsertion(c.entry, c.s, c.e, c.text, c.separator, c.language, r);
    std::string result = c.entry;
    result.replace(static_cast<size_t>(r.start), static_cast<size_t>(r.end - r.start), r.separatorAlone + r.text);
    EXPECT_EQ(result, c.want);
    EXPECT_EQ(r.separatorAlone, c.alone);
  }
}

TEST(EntryText, SmartTextsDropWhatIsAlreadyTyped) {
  struct Case {
    std::string entry;
    int32_t s, e;
    std::string text, want;
  };
  const Case cases[] = {
      {"[CMD ", 5, 5, "[CMD x]", "x]"},
      {"say \"", 5, 5, "\"word\"", "word\""},
      {"a=", 2, 2, "=x", "x"},
      {"word", 4, 4, "[X y]", "@[X y]"},
      {"a-", 2, 2, "[X y]", "[X y]"},
      {"a [", 3, 3, "[X y]", "X y]"},
      {"[X ab]", 3, 5, "[X y] ", "y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry + " <- " + c.text);
    EXPECT_EQ(PrepareSmartEntryText(c.entry, c.s, c.e, c.text), c.want);
  }
}

TEST(EntryText, QuickEntrySuggestionsKeepPlusQuotesAndPhrases) {
  struct Case {
    std::string entry, suggestion;
    int16_t action, sourceKind;
    std::string want;
    int32_t wordStart;
  };
  const Case cases[] = {
      {"a +lov", "love", 4, 1, "+love", 2},
      {"\"lov", "love", 4, 1, "\"love\"", 0},
      {"\"in the lov", "love", 4, 1, "love\"", 8},
      {"x;lov", "love", 4, 3, "x;", -1},  // source kind 3: ";" is no delimiter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    TQuickEntryResult r;
    PrepareQuickEntry(c.entry, c.suggestion, c.action, c.sourceKind, kEntrySearchTab, 2, true, r);
    if (c.wordStart >= 0) {
      EXPECT_EQ(r.wordStart, c.wordStart);
      EXPECT_EQ(r.replacement, c.want);
    } else {
      EXPECT_EQ(r.wordStart, 0);
    }
  }
  EXPECT_EQ(MarkExactForms("  a, b,1, c"), "=a, =b,1, =c");
  TQuickEntryResult command;
  PrepareQuickEntry("x", "[Open]", 1, 1, kEntrySearchTab, 1, false, command);
  EXPECT_TRUE(command.isCommand);
  EXPECT_EQ(command.replacement, "Open");
  EXPECT_EQ(command.newSearchType, 2);
}

TEST(EntryText, CommandWithNameEndsWithTheNameSelected) {
  TextFixture f;
  gEntryCommandHooks.commandName = [](int16_t n) { return std::string(n == 9 ? "[HIGHLIGHT]" : ""); };
  TTestEntryDoc& doc = f.Make(kEntrySearchTab, 1, "");
  doc.InsertCommandWithName("name");
  EXPECT_EQ(doc.EntryBytes(), " [HIGHLIGHT name] ");
  EXPECT_EQ(doc.Text().GetSelectedText(), "name");
  EXPECT_TRUE(doc.IsEntryModified());
  // Only into an empty or wholly selected entry.
  TTestEntryDoc& busy = f.Make(kEntrySearchTab, 1, "word");
  busy.InsertCommandWithName("name");
  EXPECT_EQ(busy.EntryBytes(), "word");
}

TEST(EntryText, ScriptSwitchesConvertOrEmptyTheEntry) {
  TextFixture f;
  TTestEntryDoc& doc = f.Make(kEntrySearchTab, 2, "\xCE\xBB\xCE\xBF\xCE\xB3\xCE\xBF\xCF\x82");
  doc.Text().fUTF8 = true;
  doc.SetEntryLanguage(kEntryFieldItem, 3, false, false);
  EXPECT_EQ(doc.EntryBytes(), "");
  EXPECT_EQ(doc.fEntryLanguage, 3);
  EXPECT_FALSE(doc.Text().fUTF8);

  TTestEntryDoc& latin = f.Make(kEntrySearchTab, 1, "caf\xC3\xA9");
  latin.Text().fUTF8 = true;
  latin.ConvertEntryToLegacy();
  EXPECT_EQ(latin.EntryBytes(), "caf\x8E");
  EXPECT_FALSE(latin.Text().fUTF8);
  EXPECT_TRUE(latin.EntryTextEquals("caf\x8E", 4));
  EXPECT_FALSE(latin.EntryTextEquals("caf", 3));
}

}  // namespace

namespace {

TEST(EntryText, ASuggestionReplacesTheLastWordOfTheActiveText) {
  TextFixture f;
  TTestEntryDoc& doc = f.Make(kEntrySearchTab, 1, "grace +lov");
  doc.SetActiveText(doc.fEntryText.get());
  doc.fQuickEntryShown = true;
  doc.TakeQuickEntrySuggestion("love", 4, 1);
  EXPECT_EQ(doc.EntryBytes(), "grace +love");
  EXPECT_TRUE(doc.IsEntryModified());
  EXPECT_FALSE(doc.fQuickEntryShown);
  // An empty suggestion changes nothing.
  doc.TakeQuickEntrySuggestion("", 4, 1);
  EXPECT_EQ(doc.EntryBytes(), "grace +love");
}

}  // namespace
