// The entry text the word list makes of the chosen words.

#include "windows/search/word_list_dialog.h"

#include <gtest/gtest.h>

namespace {

TEST(WordListText, ChosenWordsBecomeEntryTextByMode) {
  struct Case {
    const char* name;
    const char* chosen;
    TWordListTextModes modes;
    const char* want;
  };
  auto m = [](auto edit) {
    TWordListTextModes modes;
    modes.wordCommand = "[WORD]";
    modes.orCommand = "[ANY]";
    edit(modes);
    return modes;
  };
  const Case cases[] = {
      {"plus", "alpha, beta", m([](auto& x) { x.plusMode = true; }), "(+alpha, +beta)"},
      {"plus one word", "alpha", m([](auto& x) { x.plusMode = true; }), "+alpha"},
      {"blank after comma", "alpha,beta", m([](auto&) {}), "(alpha, beta)"},
      {"verse numbers", "3,16", m([](auto&) {}), "3,16"},
      {"hebrew reversed", "shalom, ruach", m([](auto& x) { x.language = 3; }), ")shalom, ruach("},
      {"arabic reversed", "a, b", m([](auto& x) { x.language = 7; }), ")a, b("},
      {"lemma quoted", "logos", m([](auto& x) { x.lemmaTagged = true; }), "\"logos\""},
      {"lemma with word given", "logos", m([](auto& x) { x.lemmaTagged = x.wordGiven = true; }), "logos"},
      {"commands", "alpha, beta", m([](auto& x) { x.commandMode = true; }), "([WORD alpha], [WORD beta]) "},
      {"one command", "alpha", m([](auto& x) { x.commandMode = true; }), "[WORD alpha] "},
      {"or mode", "alpha;beta", m([](auto& x) { x.orMode = true; }), "[ANY (alpha; beta)]"},
      {"or with word given", "alpha;beta", m([](auto& x) { x.orMode = x.wordGiven = true; }), "(alpha; beta)"},
      {"exact forms", "alpha, beta,3", m([](auto& x) { x.exactForms = true; }), "(=alpha, =beta,3)"},
      {"typed into text", "alpha,beta", m([](auto& x) { x.insertIntoEntry = false; }), "alpha,beta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildWordListEntryText(c.chosen, c.modes), c.want);
  }
}

}  // namespace
