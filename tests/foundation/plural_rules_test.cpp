#include "foundation/plural_rules.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* in;
  const char* want;
};

TEST(PluralRulesTest, Plurals) {
  const Case cases[] = {
      // irregular and rule-table words
      {"Child", "children"}, {"Woman", "women"}, {"ox", "oxen"}, {"criterion", "criteria"},
      {"tooth", "teeth"}, {"seraph", "seraphim"}, {"die", "dice"}, {"salesperson", "salespeople"},
      {"radius", "radii"}, {"virus", "viruses"}, {"bus", "buses"}, {"potato", "potatoes"},
      {"medium", "media"}, {"spectrum", "spectra"}, {"analysis", "analyses"}, {"axis", "axes"},
      {"knife", "knives"}, {"giraffe", "giraffes"}, {"wolf", "wolves"}, {"leaf", "leaves"},
      {"thief", "thieves"}, {"staff", "staves"}, {"hive", "hives"}, {"city", "cities"},
      {"day", "days"}, {"soliloquy", "soliloquies"}, {"vertex", "vertices"},
      {"matrix", "matrices"}, {"box", "boxes"}, {"church", "churches"}, {"dish", "dishes"},
      {"glass", "glasses"}, {"mouse", "mice"}, {"dormouse", "dormice"}, {"quiz", "quizzes"},
      {"dogs", "dogs"}, {"a", "a"}, {"word", "words"}, {"CAT", "cats"},
      // uncountable
      {"sheep", "sheep"}, {"Information", "information"}, {"news", "news"},
      // corrected forms
      {"moose", "moose"}, {"chief", "chiefs"}, {"handkerchief", "handkerchiefs"},
      {"belief", "beliefs"}, {"chef", "chefs"}, {"reef", "reefs"}, {"gulf", "gulfs"},
      {"cafe", "cafes"}, {"safe", "safes"}, {"human", "humans"}, {"roman", "romans"},
      {"patriarch", "patriarchs"}, {"tetrarch", "tetrarchs"}, {"eunuch", "eunuchs"},
      {"stomach", "stomachs"}, {"epoch", "epochs"}, {"blouse", "blouses"},
      {"lens", "lenses"}, {"gas", "gases"}, {"atlas", "atlases"}, {"premium", "premiums"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string out;
    PluralizeEnglish(c.in, out);
    EXPECT_EQ(out, c.want);
  }
}

TEST(PluralRulesTest, Singulars) {
  const Case cases[] = {
      {"women", "woman"}, {"people", "person"}, {"children", "child"}, {"radii", "radius"},
      {"viruses", "virus"}, {"buses", "bus"}, {"heroes", "hero"}, {"data", "datum"},
      {"media", "medium"}, {"wolves", "wolf"}, {"leaves", "leaf"}, {"knives", "knife"},
      {"wives", "wife"}, {"moves", "move"}, {"staves", "staff"}, {"cities", "city"},
      {"soliloquies", "soliloquy"}, {"days", "day"}, {"matrices", "matrix"},
      {"vertices", "vertex"}, {"indices", "index"}, {"boxes", "box"}, {"churches", "church"},
      {"glasses", "glass"}, {"mice", "mouse"}, {"quizzes", "quiz"}, {"ox", "ox"},
      {"oxen", "ox"}, {"dice", "die"}, {"Dogs", "dog"}, {"sheep", "sheep"},
      // corrected forms
      {"bus", "bus"}, {"gas", "gas"}, {"lens", "lens"}, {"glass", "glass"},
      {"chiefs", "chief"}, {"cafes", "cafe"}, {"humans", "human"}, {"omen", "omen"},
      {"specimen", "specimen"}, {"hives", "hive"}, {"archives", "archive"},
      {"olives", "olive"}, {"drives", "drive"}, {"waves", "wave"}, {"microwaves", "microwave"},
      {"sleeves", "sleeve"}, {"curves", "curve"}, {"nerves", "nerve"}, {"valves", "valve"},
      {"movies", "movie"}, {"pies", "pie"}, {"ties", "tie"}, {"causes", "cause"},
      {"houses", "house"}, {"warehouses", "warehouse"}, {"uses", "use"},
      {"aches", "ache"}, {"headaches", "headache"}, {"beaches", "beach"},
      {"caches", "cache"}, {"crises", "crisis"}, {"hypotheses", "hypothesis"},
      {"analyses", "analysis"}, {"lenses", "lens"}, {"via", "via"}, {"pasta", "pasta"},
      {"extra", "extra"}, {"orchestra", "orchestra"}, {"encyclopedia", "encyclopedia"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string out;
    SingularizeEnglish(c.in, out);
    EXPECT_EQ(out, c.want);
  }
}

TEST(PluralRulesTest, PluralThenSingularComesBack) {
  const char* words[] = {"woman", "child", "knife", "wolf", "city", "box", "quiz", "mouse",
                         "chief", "cafe", "human", "lens", "house", "movie", "cause", "archive"};
  for (const char* word : words) {
    SCOPED_TRACE(word);
    std::string plural, singular;
    PluralizeEnglish(word, plural);
    SingularizeEnglish(plural, singular);
    EXPECT_EQ(singular, word);
  }
}

TEST(PluralRulesTest, UncountableNouns) {
  EXPECT_TRUE(IsUncountableNoun("moose"));
  EXPECT_TRUE(IsUncountableNoun("series"));
  EXPECT_FALSE(IsUncountableNoun("Sheep"));  // callers lower-case first
  EXPECT_FALSE(IsUncountableNoun("informatimooseon"));
}

}  // namespace
