#include "foundation/plural_rules.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "foundation/string_edit.h"

namespace {

constexpr std::array<std::string_view, 11> kUncountable = {
    "equipment", "information", "rice", "money", "species", "series",
    "fish",      "sheep",       "moose", "deer", "news"};

struct TWordPair {
  std::string_view from;
  std::string_view to;
  // Also applies to longer words ending in it (handkerchief, warehouses).
  bool inCompounds = true;
};

// Singular -> plural.
constexpr TWordPair kIrregular[] = {
    {"ox", "oxen"},         {"criterion", "criteria"}, {"foot", "feet"},
    {"goose", "geese"},     {"tooth", "teeth"},        {"cherub", "cherubim"},
    {"seraph", "seraphim"}, {"die", "dice"},
};

// Words whose plural the suffix rules below would spell wrongly (singular ->
// plural).
constexpr TWordPair kPluralFixes[] = {
    // -f and -fe words that simply take -s
    {"chief", "chiefs"}, {"belief", "beliefs"}, {"brief", "briefs"}, {"grief", "griefs"},
    {"mischief", "mischiefs"}, {"chef", "chefs"}, {"reef", "reefs"}, {"clef", "clefs"},
    {"gulf", "gulfs"}, {"surf", "surfs"}, {"oaf", "oafs"},
    {"cafe", "cafes"}, {"safe", "safes"}, {"carafe", "carafes"},
    // -man words that are not compounds of man
    {"human", "humans"}, {"german", "germans"}, {"roman", "romans"}, {"talisman", "talismans"},
    {"shaman", "shamans"}, {"ottoman", "ottomans"},
    // -ch spoken as k
    {"stomach", "stomachs"}, {"epoch", "epochs"}, {"eunuch", "eunuchs"}, {"monarch", "monarchs"},
    {"patriarch", "patriarchs"}, {"matriarch", "matriarchs"}, {"tetrarch", "tetrarchs"},
    {"oligarch", "oligarchs"},
    // -ouse words that are not mouse or louse
    {"blouse", "blouses"},
    // singular nouns ending in s
    {"lens", "lenses"}, {"gas", "gases"}, {"bias", "biases"}, {"atlas", "atlases"},
    {"canvas", "canvases"}, {"iris", "irises"},
    // -ium words used with an English plural
    {"premium", "premiums"},
};

// Words whose singular the suffix rules below would spell wrongly (plural ->
// singular).
constexpr TWordPair kSingularFixes[] = {
    // plurals of the words above
    {"chiefs", "chief"}, {"beliefs", "belief"}, {"briefs", "brief"}, {"griefs", "grief"},
    {"mischiefs", "mischief"}, {"chefs", "chef"}, {"reefs", "reef"}, {"clefs", "clef"},
    {"gulfs", "gulf"}, {"surfs", "surf"}, {"oafs", "oaf"},
    {"cafes", "cafe"}, {"safes", "safe"}, {"carafes", "carafe"},
    {"humans", "human"}, {"germans", "german"}, {"romans", "roman"}, {"talismans", "talisman"},
    {"shamans", "shaman"}, {"ottomans", "ottoman"},
    {"blouses", "blouse"},
    {"lenses", "lens"}, {"gases", "gas"}, {"biases", "bias"}, {"atlases", "atlas"},
    {"canvases", "canvas"}, {"irises", "iris"},
    // singular nouns ending in men
    {"omen", "omen"}, {"amen", "amen"}, {"abdomen", "abdomen"}, {"specimen", "specimen"},
    {"stamen", "stamen"}, {"regimen", "regimen"}, {"acumen", "acumen"}, {"hymen", "hymen"},
    // singular nouns ending in ia, ta, tra
    {"via", "via"}, {"mafia", "mafia"}, {"militia", "militia"}, {"encyclopedia", "encyclopedia"},
    {"pneumonia", "pneumonia"}, {"insomnia", "insomnia"}, {"utopia", "utopia"},
    {"trivia", "trivia"}, {"phobia", "phobia"}, {"mania", "mania"}, {"nostalgia", "nostalgia"},
    {"ammonia", "ammonia"}, {"tibia", "tibia"}, {"hernia", "hernia"}, {"asia", "asia"},
    {"pasta", "pasta"}, {"quota", "quota"}, {"delta", "delta"}, {"beta", "beta"},
    {"vista", "vista"}, {"fiesta", "fiesta"}, {"siesta", "siesta"}, {"vendetta", "vendetta"},
    {"extra", "extra"}, {"orchestra", "orchestra"}, {"mantra", "mantra"},
    // -ves plurals of words ending in ve
    {"waves", "wave"}, {"caves", "cave"}, {"graves", "grave"}, {"slaves", "slave"},
    {"naves", "nave"}, {"knaves", "knave"}, {"shaves", "shave"}, {"braves", "brave"},
    {"sleeves", "sleeve"}, {"eves", "eve"}, {"curves", "curve"}, {"nerves", "nerve"},
    {"serves", "serve"}, {"reserves", "reserve"}, {"preserves", "preserve"},
    {"valves", "valve"}, {"solves", "solve"}, {"olives", "olive"}, {"archives", "archive"},
    {"hives", "hive"}, {"drives", "drive"}, {"motives", "motive"}, {"natives", "native"},
    {"relatives", "relative"}, {"captives", "captive"}, {"detectives", "detective"},
    {"fives", "five"}, {"staves", "staff"},
    // -ies plurals of words ending in ie
    {"pies", "pie"}, {"ties", "tie"}, {"lies", "lie"}, {"movies", "movie"},
    {"cookies", "cookie"}, {"zombies", "zombie"}, {"calories", "calorie"}, {"rookies", "rookie"},
    {"brownies", "brownie"}, {"prairies", "prairie"}, {"sorties", "sortie"},
    // -uses plurals of words ending in use
    {"causes", "cause"}, {"houses", "house"}, {"clauses", "clause"}, {"pauses", "pause"},
    {"spouses", "spouse"}, {"uses", "use"}, {"fuses", "fuse"}, {"muses", "muse"},
    {"abuses", "abuse"}, {"excuses", "excuse"}, {"recluses", "recluse"},
    // -ches plurals of words ending in che
    {"aches", "ache", false}, {"headaches", "headache"}, {"toothaches", "toothache"},
    {"heartaches", "heartache"}, {"backaches", "backache"}, {"earaches", "earache"},
    {"caches", "cache"}, {"niches", "niche"}, {"avalanches", "avalanche"},
    {"moustaches", "moustache"}, {"mustaches", "mustache"}, {"cliches", "cliche"},
    {"quiches", "quiche"}, {"psyches", "psyche"},
    // -ses plurals of -sis words
    {"analyses", "analysis"}, {"crises", "crisis"}, {"theses", "thesis"},
    {"diagnoses", "diagnosis"}, {"prognoses", "prognosis"}, {"synopses", "synopsis"},
    {"oases", "oasis"}, {"emphases", "emphasis"},
    // singular words ending in s
    {"bus", "bus"}, {"gas", "gas"}, {"lens", "lens"}, {"bias", "bias"}, {"atlas", "atlas"},
    {"canvas", "canvas"}, {"iris", "iris"}, {"virus", "virus"}, {"status", "status"},
    {"campus", "campus"}, {"bonus", "bonus"}, {"census", "census"}, {"axis", "axis"},
    {"basis", "basis"}, {"analysis", "analysis"}, {"thesis", "thesis"}, {"crisis", "crisis"},
    {"glass", "glass"}, {"class", "class"}, {"boss", "boss"}, {"kiss", "kiss"},
};

bool EndsWith(const std::string& w, std::string_view suffix) {
  return w.size() >= suffix.size() && w.compare(w.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsVowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

void DropAppend(std::string& w, size_t drop, std::string_view add) {
  w.erase(w.size() - std::min(drop, w.size()));
  w.append(add);
}

// A fix applies to the whole word, or to a word ending in it when what precedes
// it makes a longer word (handkerchief, headaches); single syllables such as
// "uses" only as whole words.
bool ApplyFix(std::string& w, const TWordPair* begin, const TWordPair* end) {
  for (const TWordPair* fix = begin; fix != end; ++fix) {
    const std::string_view from = fix->from;
    const std::string_view to = fix->to;
    const bool whole = w == from;
    const bool compound = fix->inCompounds && from.size() >= 5 && EndsWith(w, from);
    if (whole || compound) {
      DropAppend(w, from.size(), to);
      return true;
    }
  }
  return false;
}

bool StartCommon(const std::string& word, std::string& w) {
  w = word;
  LowerCaseMacRoman(w);
  return IsUncountableNoun(w);
}

}  // namespace

bool IsUncountableNoun(const std::string& word) {
  return std::find(kUncountable.begin(), kUncountable.end(), word) != kUncountable.end();
}

void PluralizeEnglish(const std::string& word, std::string& result) {
  std::string w;
  if (StartCommon(word, w)) {
    result = w;
    return;
  }
  for (const TWordPair& pair : kIrregular) {
    if (w == pair.from) {
      result = std::string(pair.to);
      return;
    }
  }
  if (ApplyFix(w, std::begin(kPluralFixes), std::end(kPluralFixes))) {
    result = w;
    return;
  }
  const size_t n = w.size();
  if (EndsWith(w, "man")) {
    DropAppend(w, 2, "en");
  } else if (EndsWith(w, "person")) {
    DropAppend(w, 4, "ople");
  } else if (EndsWith(w, "child")) {
    w += "ren";
  } else if (EndsWith(w, "axis") || EndsWith(w, "testis")) {
    DropAppend(w, 2, "es");
  } else if (EndsWith(w, "ius")) {
    DropAppend(w, 2, "i");
  } else if (EndsWith(w, "octopus") || EndsWith(w, "us") || EndsWith(w, "alias") ||
             EndsWith(w, "buffalo") || EndsWith(w, "tomato") || EndsWith(w, "potato") ||
             EndsWith(w, "hero") || EndsWith(w, "echo")) {
    w += "es";
  } else if (EndsWith(w, "bus")) {
    DropAppend(w, 1, "ses");
  } else if (EndsWith(w, "ium") || EndsWith(w, "tum") || EndsWith(w, "trum")) {
    DropAppend(w, 2, "a");
  } else if (EndsWith(w, "sis")) {
    DropAppend(w, 3, "ses");
  } else if (EndsWith(w, "fe") && !EndsWith(w, "ffe")) {
    DropAppend(w, 2, "ves");
  } else if (!EndsWith(w, "fe") &&
             (EndsWith(w, "lf") || EndsWith(w, "rf") || EndsWith(w, "af") || EndsWith(w, "ef"))) {
    DropAppend(w, 1, "ves");
  } else if (EndsWith(w, "staff")) {
    DropAppend(w, 2, "ves");
  } else if (EndsWith(w, "hive")) {
    w += "s";
  } else if (EndsWith(w, "y") &&
             ((n > 2 && EndsWith(w, "quy")) || (n > 1 && !IsVowel(w[n - 2])))) {
    DropAppend(w, 1, "ies");
  } else if (EndsWith(w, "matrix") || EndsWith(w, "rtex") || EndsWith(w, "index")) {
    DropAppend(w, 2, "ices");
  } else if (EndsWith(w, "x") || EndsWith(w, "ch") || EndsWith(w, "ss") || EndsWith(w, "sh")) {
    w += "es";
  } else if (EndsWith(w, "mouse") || EndsWith(w, "louse")) {
    DropAppend(w, 4, "ice");
  } else if (EndsWith(w, "iz")) {
    w += "zes";
  } else if (EndsWith(w, "s")) {
    // Taken as plural already.
  } else if (n > 1) {
    w += "s";
  }
  result = w;
}

void SingularizeEnglish(const std::string& word, std::string& result) {
  std::string w;
  if (StartCommon(word, w)) {
    result = w;
    return;
  }
  for (const TWordPair& pair : kIrregular) {
    if (w == pair.to) {
      result = std::string(pair.from);
      return;
    }
  }
  if (ApplyFix(w, std::begin(kSingularFixes), std::end(kSingularFixes))) {
    result = w;
    return;
  }
  const size_t n = w.size();
  if (EndsWith(w, "men")) {
    DropAppend(w, 2, "an");
  } else if (EndsWith(w, "people")) {
    DropAppend(w, 4, "rson");
  } else if (EndsWith(w, "children")) {
    DropAppend(w, 3, "");
  } else if (EndsWith(w, "ii")) {
    DropAppend(w, 2, "ius");
  } else if (EndsWith(w, "octopuses") || EndsWith(w, "uses") || EndsWith(w, "aliases") ||
             EndsWith(w, "buffaloes") || EndsWith(w, "tomatoes") || EndsWith(w, "potatoes") ||
             EndsWith(w, "heroes") || EndsWith(w, "echoes")) {
    DropAppend(w, 2, "");
  } else if (EndsWith(w, "buses")) {
    DropAppend(w, 2, "");
  } else if (EndsWith(w, "ia") || EndsWith(w, "ta") || EndsWith(w, "tra")) {
    DropAppend(w, 1, "um");
  } else if (EndsWith(w, "lves") || EndsWith(w, "rves") || EndsWith(w, "aves") ||
             EndsWith(w, "eves")) {
    DropAppend(w, 3, "f");
  } else if (EndsWith(w, "ves") && n > 3 && w[n - 4] != 'f' && w[n - 4] != 'o') {
    DropAppend(w, 3, "fe");
  } else if (EndsWith(w, "staves")) {
    DropAppend(w, 3, "ff");
  } else if (EndsWith(w, "hives")) {
    DropAppend(w, 1, "");
  } else if (EndsWith(w, "ies") &&
             ((n > 5 && EndsWith(w, "quies")) || (n > 3 && !IsVowel(w[n - 4])))) {
    DropAppend(w, 3, "y");
  } else if (EndsWith(w, "matrices")) {
    DropAppend(w, 3, "x");
  } else if (EndsWith(w, "rtices") || EndsWith(w, "indices")) {
    DropAppend(w, 4, "ex");
  } else if (EndsWith(w, "xes") || EndsWith(w, "ches") || EndsWith(w, "sses") ||
             EndsWith(w, "shes")) {
    DropAppend(w, 2, "");
  } else if (EndsWith(w, "mice") || EndsWith(w, "lice")) {
    DropAppend(w, 3, "ouse");
  } else if (EndsWith(w, "izzes")) {
    DropAppend(w, 3, "");
  } else if (n >= 3 && EndsWith(w, "s")) {
    DropAppend(w, 1, "");
  }
  result = w;
}
