#include "modules/tagparse/tag_parse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/char_array.h"
#include "foundation/string_arrays.h"
#include "framework/strings_file.h"
#include "modules/text/language_rules.h"
#include "modules/text/proto_version.h"
#include "modules/text/words/tag_text.h"
#include "modules/wordmaps/module_tag_tables.h"
#include "platform/images/icon_measure.h"
#include "platform/text/string_lists.h"
#include "support/shipped_string_lists.h"
#include "support/string_list_fakes.h"

namespace {

class TTagTestText : public TProtoVersion {
 public:
  TTagTestText(const std::string& name, int16_t language) : TProtoVersion(nullptr) {
    SetModuleName(name);
    fLang = language;
  }
};

struct TCase {
  const char* entry;
  const char* tag;  // expected code, or the error word when error is set
  int16_t error;
};

// The parsers read the shipped lists, so the tests check the lists too.
class TagParseTest : public ShippedStringListsTest {
 protected:
  struct TResult {
    std::string tag;
    std::string word;
    int16_t error = 0;
    int16_t errorPosition = 0;
    int16_t position = 0;
  };
  // Parses the tag of an entry "[...]" from just after its "[".
  static TResult Parse(const std::string& entry, const TProtoVersion* module) {
    TCharArray buffer(entry);
    const size_t open = entry.find('[');
    const int16_t start = static_cast<int16_t>(open == std::string::npos ? 0 : open + 1);
    std::unique_ptr<TProtoTagParse> parser =
        MakeTagParser(&buffer, module, static_cast<int16_t>(entry.size()), start);
    TResult r;
    parser->ParseTag(r.tag, r.word, r.error);
    r.errorPosition = parser->fErrorPosition;
    r.position = parser->fPosition;
    return r;
  }

  // Each entry parses to its code, or fails with its error and word.
  template <size_t N>
  static void ExpectCases(const TCase (&cases)[N], const TProtoVersion* module) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.entry);
      TResult r = Parse(c.entry, module);
      EXPECT_EQ(r.error, c.error);
      EXPECT_EQ(c.error == 0 ? r.tag : r.word, c.tag);
    }
  }

  TTagTestText fGreek{"QGNT", kLangGreek};
  TTagTestText fHebrew{"QBHS", kLangHebrew};
  TTagTestText fDatabase{kTagDatabaseModuleCode, kLangHebrew};
};

// Each code-letter string must hold one letter per value of every field of
// its part of speech, or letters of later fields shift onto the wrong values.
TEST_F(TagParseTest, CodeLettersStayInStepWithTheValueLists) {
  struct Scheme {
    int16_t base;
    int16_t fieldNames;
  };
  for (const Scheme& s : {Scheme{5000, 5200}, Scheme{6000, 6200}}) {
    const int16_t parts = CountListStrings(s.base);
    std::string letters;
    GetListStringMac(static_cast<int16_t>(s.base + 10400), 1, letters);
    ASSERT_GT(parts, 0);
    EXPECT_EQ(static_cast<int16_t>(letters.size()), parts) << s.base;
    for (int16_t n = 1; n <= parts; ++n) {
      for (bool specialText : {false, true}) {
        if (specialText && (s.base == 5000 || n != 1)) continue;
        const int16_t fieldList = static_cast<int16_t>(s.base + 10 * n);
        int32_t values = 0;
        for (int16_t f = 1; f <= CountListStrings(fieldList); ++f) {
          std::string name;
          GetListStringMac(fieldList, f, name);
          int16_t listId = 0;
          const bool found =
              s.base == 5000
                  ? GetTagValueListID(n, s.fieldNames, CountListStrings(s.fieldNames), listId, name)
                  : GetTagValueListIDEx(n, s.fieldNames, CountListStrings(s.fieldNames), listId, name, false,
                                        false, false, specialText);
          EXPECT_TRUE(found) << fieldList << "_" << f << " " << name;
          EXPECT_GT(CountListStrings(listId), 0) << listId;
          values += CountListStrings(listId);
        }
        std::string codes;
        GetListStringMac(static_cast<int16_t>(s.base + 10400), specialText ? 9 : n + 1, codes);
        EXPECT_EQ(static_cast<int32_t>(codes.size()), values) << "part of speech " << n << " of " << s.base;
      }
    }
  }
  // The other aspect labels of a Hebrew verb share the letters of the first.
  EXPECT_EQ(CountListStrings(6219), CountListStrings(6207));
  EXPECT_EQ(CountListStrings(6719), CountListStrings(6207));
  // The syntax database: one letter string per field.
  std::string letters;
  GetListStringMac(16500, 1, letters);
  ASSERT_EQ(static_cast<int16_t>(letters.size()), CountListStrings(4500));
  for (int16_t n = 1; n <= CountListStrings(4500); ++n) {
    for (int16_t f = 1; f <= CountListStrings(static_cast<int16_t>(4500 + 10 * n)); ++f) {
      int16_t listId = 0;
      ASSERT_TRUE(GetTagKindListID(n, f, listId)) << n << " " << f;
      std::string codes;
      GetListStringMac(static_cast<int16_t>(16500 + n), f, codes);
      EXPECT_EQ(static_cast<int16_t>(codes.size()), CountListStrings(listId)) << n << " " << f;
    }
  }
}

TEST_F(TagParseTest, GreekTagsParseToTheirCodes) {
  const TCase cases[] = {
      {"[noun masculine plural]", "Nmp??*", 0},
      {"[NOUN Masc Pl]", "Nmp??*", 0},
      {"[adj genitive]", "J??g?*", 0},
      {"[adjective crasis]", "J?????s*", 0},  // a field past the template grows it
      {"[article feminine dative singular]", "Afsd", 0},
      {"[conjunction subordinating causal]", "Csc", 0},
      {"[preposition genitive]", "Pg", 0},
      {"[noun (masculine, feminine)]", "N?(mf)???*", 0},
      {"[noun -masculine]", "N?(-m)???*", 0},
      {"[noun -(masculine, feminine) plural]", "N?(-mf)p??*", 0},
      {"[ noun   ( masculine ,feminine )  plural ]", "N?(mf)p??*", 0},
      {"[pronoun relative reflexive]", "Orf???", 0},  // reflexive after relative goes to field 2
      {"[pronoun personal relative]", "relative", kTagErrFieldTaken},
      {"[noun plural plural]", "plural", kTagErrFieldTaken},
      {"[noun aorist]", "aorist", kTagErrNoValue},
      {"[noun ran]", "ran", kTagErrNoValue},  // beginning the keyword makes no value
      {"[verb ind]", "ind", kTagErrAmbiguous},  // indicative and indeclinable
      {"[noun (masculine, plural)]", "plural", kTagErrNotInGroup},
  };
  ExpectCases(cases, &fGreek);
}

TEST_F(TagParseTest, GreekVerbTagsFollowTheMood) {
  const TCase cases[] = {
      // Participles: no person, their number in field 7.
      {"[verb participle masculine genitive]", "V00??pm?g*", 0},
      {"[verb participle plural]", "V00??p?p?*", 0},
      // Other moods lose the participle's fields.
      {"[verb indicative plural]", "V?p??i*", 0},
      {"[verb aorist]", "V??a??*", 0},
      {"[verb infinitive]", "V00??n*", 0},
      {"[verb crasis]", "V?????*s", 0},
      {"[verb indicative masculine]", "", kTagErrNotParticiple},
      {"[verb first participle]", "", kTagErrParticiplePerson},
      {"[verb infinitive plural]", "", kTagErrInfinitive},
      {"[verb (participle, indicative) plural]", "", kTagErrMixedNumber},
      {"[verb (participle, indicative) masculine]", "", kTagErrMixedMoods},
  };
  ExpectCases(cases, &fGreek);
  // Participle errors point at the end of the tag.
  TResult r = Parse("[verb first participle]", &fGreek);
  EXPECT_EQ(r.errorPosition, r.position);
}

TEST_F(TagParseTest, MalformedTagsGiveTheirErrorsAndPlaces) {
  struct Case {
    const char* entry;
    int16_t error;
    const char* word;
    int16_t errorPosition;
  } cases[] = {
      {"[]", kTagErrUnknownWord, "", 1},
      {"[   ]", kTagErrUnknownWord, "", 4},
      {"[-noun plural]", kTagErrLeadingMinus, "-", 1},
      {"[xyz plural]", kTagErrUnknownWord, "xyz", 1},
      {"[p plural]", kTagErrAmbiguous, "p", 1},  // particle, preposition, pronoun
      {"[noun plural plural]", kTagErrFieldTaken, "plural", 13},
      {"[noun masculine, feminine]", kTagErrComma, ",", 15},
      {"[noun (masculine,)]", kTagErrComma, ",", 17},
      {"[noun (, masculine)]", kTagErrComma, ",", 7},
      {"[noun (masculine feminine)]", kTagErrMissingComma, "masculine", 7},
      {"[noun (masculine]", kTagErrMissingComma, "masculine", 7},
      {"[noun (]", kTagErrOpenGroup, "(", 7},
      {"[noun ((masculine, feminine))]", kTagErrNestedGroup, "(", 7},
      {"[noun (masculine, -feminine)]", kTagErrMinusInGroup, "-", 18},
      {"[noun (-masculine)]", kTagErrMinusInGroup, "-", 7},
      {"[noun masculine)]", kTagErrNoValue, ")", 15},
      {"[noun -]", kTagErrNoValue, "-", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    TResult r = Parse(c.entry, &fGreek);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.word, c.word);
    EXPECT_EQ(r.errorPosition, c.errorPosition);
    EXPECT_TRUE(r.tag.empty());
  }
}

TEST_F(TagParseTest, TheScanStopsAtTheBracketAndNeverPassesTheBuffer) {
  // The parser stops at the "]" so the entry scan goes on after it.
  const std::string entry = "love [noun plural] <AND> [verb aorist]";
  TCharArray buffer(entry);
  TTagParse first(&buffer, &fGreek, false, false, false, false, true, static_cast<int16_t>(entry.size()), 6);
  std::string tag, word;
  int16_t error = 0;
  first.ParseTag(tag, word, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(tag, "N?p??*");
  EXPECT_EQ(first.fPosition, static_cast<int16_t>(entry.find(']')));

  // Without a closing bracket the tag runs to the end; an end position past
  // the buffer, or a start past it, reads nothing beyond it.
  const std::string open = "[noun plural";
  TCharArray shortBuffer(open);
  TTagParse past(&shortBuffer, &fGreek, false, false, false, false, true, 30000, 1);
  past.ParseTag(tag, word, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(tag, "N?p??*");
  EXPECT_EQ(past.fPosition, static_cast<int16_t>(open.size()));
  TTagParse beyond(&shortBuffer, &fGreek, false, false, false, false, true, 30000, 500);
  beyond.ParseTag(tag, word, error);
  EXPECT_EQ(error, kTagErrUnknownWord);
  TTagParse none(nullptr, nullptr, false, false, false, false, true, 10, 0);
  none.ParseTag(tag, word, error);
  EXPECT_EQ(error, kTagErrUnknownWord);
  // The end position cuts the tag short even inside the buffer.
  TTagParse cut(&buffer, &fGreek, false, false, false, false, true, 10, 6);
  cut.ParseTag(tag, word, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(tag, "N????*");
}

TEST_F(TagParseTest, TheKeywordTriesEveryPartOfSpeech) {
  const TCase cases[] = {
      // Adjective, article, noun and pronoun, then the participle.
      {"[TAG genitive plural]", "(J?pg?*,A?pg,N?pg?*,O???pg,V00??p?pg*)", 0},
      {"[ta genitive plural]", "(J?pg?*,A?pg,N?pg?*,O???pg,V00??p?pg*)", 0},
      {"[TAG coordinating]", "Cc?", 0},  // one part of speech: no parentheses
      {"[TAG]", "", kTagErrKeywordEmpty},
      {"[TAG   ]", "", kTagErrKeywordEmpty},
      {"[TAG noun plural]", "noun", kTagErrKeywordNamesPart},
      {"[TAG xyz]", "xyz", kTagErrNoValue},
      {"[TAG plural plural]", "plural", kTagErrFieldTaken},
  };
  ExpectCases(cases, &fGreek);
}

TEST_F(TagParseTest, HebrewTagsParseToTheirCodes) {
  const TCase cases[] = {
      {"[noun proper masculine]", "Npm??", 0},
      {"[verb hiphil perfect third]", "Vhp3??*", 0},
      {"[verb qatal]", "V?p???*", 0},       // the other aspect labels are understood too
      {"[verb wqtl]", "V?v???*", 0},
      {"[verb jussive]", "V?????j", 0},     // form shares the place of state
      {"[verb (qal, niphal)]", "V?(qn)????*", 0},
      {"[suffix pronominal]", "S?(123)???*", 0},
      {"[suffix pronominal first]", "S1???*", 0},  // the person narrows "any person"
      {"[suffix first pronominal]", "S1???*", 0},
      {"[suffix third masculine]", "S3m??*", 0},
      {"[particle preposition]", "Pp", 0},
      {"[particle preposition final]", "final", kTagErrNoValue},  // only one field here
      {"[suffix -pronominal masculine]", "", kTagErrNegatedField},
      {"[noun -proper]", "N?(-p)???", 0},
      {"[noun -proper masculine]", "", kTagErrNegatedField},
      {"[adjective undetermined]", "undetermined", kTagErrNoValue},
  };
  ExpectCases(cases, &fHebrew);
}

// Arabic texts keep every field and take no field's place for another;
// language 4 keeps the case fields.
TEST_F(TagParseTest, OtherLanguagesKeepTheirExtraFields) {
  TTagTestText arabic("QARB", kLangArabic);
  const TCase arabicCases[] = {
      {"[verb jussive]", "V??????j?*", 0},
      {"[verb qal third]", "Vq?3?????*", 0},
      {"[noun nominative]", "N????n", 0},
  };
  ExpectCases(arabicCases, &arabic);
  TTagTestText fourth("QUGA", kLangTranslit);
  const TCase fourthCases[] = {
      {"[verb jussive]", "V?????j*", 0},
      {"[suffix nominative]", "S????n", 0},
      {"[noun genitive]", "N????g", 0},
      {"[verb accusative]", "accusative", kTagErrNoValue},
  };
  ExpectCases(fourthCases, &fourth);
}

TEST_F(TagParseTest, SpecialTextsReadTheirOwnLettersAndFields) {
  // The special Hebrew text's adjectives have a longer state list and their
  // own letter string.
  TTagTestText special(kSpecialHebrewTagTextCode, kLangHebrew);
  EXPECT_EQ(Parse("[adjective undetermined]", &special).tag, "A??u*");
  EXPECT_EQ(Parse("[adjective masculine indefinite]", &special).tag, "Am?i*");
  EXPECT_EQ(Parse("[adjective masculine indefinite]", &fHebrew).tag, "Am?i*");
  // The syntax-database text: particles keep a second field, padded on demand.
  TTagTestText database("QHSYN", kLangHebrew);
  EXPECT_EQ(Parse("[particle preposition]", &database).tag, "Pp*");
  EXPECT_EQ(Parse("[particle preposition coordinating]", &database).tag, "Ppc*");
  EXPECT_EQ(Parse("[particle coordinating]", &database).tag, "P?c*");
  EXPECT_EQ(Parse("[suffix pronominal]", &database).tag, "S?(p123)???*");
  // The one Greek text whose nouns stop after the case.
  TTagTestText shortNouns(kShortNounTagGreekCode, kLangGreek);
  EXPECT_EQ(Parse("[noun masculine]", &shortNouns).tag, "Nm??");
  EXPECT_EQ(Parse("[noun crasis]", &shortNouns).error, kTagErrNoValue);
}

TEST_F(TagParseTest, TheSyntaxDatabaseHasItsOwnParser) {
  const TCase cases[] = {
      {"[noun general masculine]", "Ncm????", 0},
      {"[adjective pattern1]", "A?1?", 0},  // a whole entry wins over longer ones
      {"[adjective pattern]", "pattern", kTagErrAmbiguous},
      {"[noun (masculine, feminine)]", "N??" "(mf)????", 0},
      {"[noun (masculine)]", "N??" "(m)????", 0},
      {"[noun -masculine plural]", "N??" "(-m)p???", 0},
      {"[verb jussive]", "V?j??????", 0},          // whole, it names one value
      {"[verb juss]", "juss", kTagErrAmbiguous},  // begins values of two fields
      {"[noun masculine feminine]", "feminine", kTagErrFieldTaken},
      {"[noun (masculine, singular)]", "singular", kTagErrNotInGroup},
      {"[noun xyz]", "xyz", kTagErrNoValue},
      {"[pron 3ms]", "3ms", kTagErrNoValue},  // a noun suffix, not a pronoun value
      {"[noun 3ms]", "N????d?", 0},
  };
  ExpectCases(cases, &fDatabase);
  TResult r = Parse("[noun masculine feminine]", &fDatabase);
  EXPECT_EQ(r.errorPosition, 16);
}

TEST_F(TagParseTest, WordsMatchByBeginningOrWhole) {
  TStrArray list;
  for (const char* entry : {"Form1", "form12", "plural", "plural", "pluperfect", "person"}) list.Add(entry);
  struct Case {
    const char* word;
    bool database;
    int32_t index;
    int16_t error;
    bool keyword;
  } cases[] = {
      {"FORM1", false, 1, 0, false},  // a final digit asks for the whole entry
      {"form", false, 0, kTagErrAmbiguous, false},
      {"form2", false, 0, kTagErrNoValue, false},
      {"plu", false, 0, kTagErrAmbiguous, false},
      {"plur", false, 3, 0, false},   // the same text twice is no ambiguity
      {"pe", false, 6, 0, false},
      {"ta", false, 0, 0, true},      // begins the keyword
      {"tagy", false, 0, kTagErrNoValue, false},
      {"form1", true, 1, 0, false},   // the database: a whole entry wins
      {"form", true, 0, kTagErrAmbiguous, false},
      {"plural", true, 3, 0, false},
      {"pluperfect", true, 5, 0, false},
  };
  TCharArray buffer(std::string("[x]"));
  TTagParse tagged(&buffer, &fGreek, false, false, false, false, true, 3, 1);
  TAFTagParse database(&buffer, &fDatabase, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.word << (c.database ? " database" : ""));
    const TProtoTagParse& parser = c.database ? static_cast<TProtoTagParse&>(database) : tagged;
    bool keyword = false;
    std::string matched;
    int16_t error = 0;
    int32_t index = -1;
    parser.MatchTagWord(c.word, list, keyword, matched, false, error, index, list.Count());
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(keyword, c.keyword);
    if (index > 0) {
      EXPECT_EQ(matched, list.Get(index));
    }
  }
  // The first word of a tag reports a miss as no part of speech.
  bool keyword = false;
  std::string matched;
  int16_t error = 0;
  int32_t index = 0;
  tagged.MatchTagWord("xyz", list, keyword, matched, true, error, index, list.Count());
  EXPECT_EQ(error, kTagErrUnknownWord);
}

TEST_F(TagParseTest, TheModuleChoosesTheParser) {
  TCharArray buffer(std::string("[noun]"));
  auto kind = [&](const std::string& name, int16_t language) {
    TTagTestText text(name, language);
    return MakeTagParser(&buffer, &text, 6, 1);
  };
  EXPECT_EQ(kind(kTagDatabaseModuleCode, kLangHebrew)->ClassName(), "TAFTagParse");
  struct Case {
    const char* name;
    int16_t language;
    int16_t base;
    bool text, database, language4, language7;
  } cases[] = {
      {"QGNT", kLangGreek, 5000, false, false, false, false},
      {"QKJV", kLangPlain, 5000, false, false, false, false},
      {"QBHS", kLangHebrew, 6000, false, false, false, false},
      {kSpecialHebrewTagTextCode, kLangHebrew, 6000, true, false, false, false},
      {"QHSYN", kLangHebrew, 6000, false, true, false, false},
      {"QUGA", kLangTranslit, 6000, false, false, true, false},
      {"QARB", kLangArabic, 6000, false, false, false, true},
      {kSpecialHebrewTagTextCode, kLangGreek, 5000, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TProtoTagParse> parser = kind(c.name, c.language);
    auto* tagParse = dynamic_cast<TTagParse*>(parser.get());
    ASSERT_NE(tagParse, nullptr);
    EXPECT_EQ(tagParse->fListBase, c.base);
    EXPECT_EQ(tagParse->fIsSpecialHebrewText, c.text);
    EXPECT_EQ(tagParse->fIsSpecialHebrewDatabase, c.database);
    EXPECT_EQ(tagParse->fIsLanguage4, c.language4);
    EXPECT_EQ(tagParse->fIsLanguage7, c.language7);
  }
}

TEST(FieldCharPosTest, SetsAreSkipped) {
  struct Case {
    const char* tag;
    int32_t field;
    int32_t pos;
  } cases[] = {
      {"N????*", 1, 2},  {"N????*", 5, 6},       {"N?(mf)???*", 2, 7}, {"N?(-mf)p??*", 2, 8},
      {"N?(m)?(ab)?", 3, 11}, {"N?", 5, 3},     {"N?(m", 2, 5},       {"", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << " " << c.field);
    EXPECT_EQ(FieldCharPos(c.tag, c.field), c.pos);
  }
}

// The short forms of the values shown in tag descriptions keep the places of
// the full ones.
TEST_F(TagParseTest, ShortValuesKeepThePlacesOfTheFullOnes) {
  struct Range {
    int16_t first, last, shift;
  };
  for (const Range& r : {Range{5201, 5220, 500}, Range{6201, 6225, 500}, Range{4601, 4671, 100}}) {
    for (int16_t list = r.first; list <= r.last; ++list) {
      const int16_t values = CountListStrings(list);
      if (values == 0) continue;
      SCOPED_TRACE(list);
      EXPECT_EQ(CountListStrings(static_cast<int16_t>(list + r.shift)), values);
      for (int16_t v = 1; v <= values; ++v) {
        std::string full, brief;
        GetListStringMac(list, v, full);
        GetListStringMac(static_cast<int16_t>(list + r.shift), v, brief);
        EXPECT_EQ(full.empty(), brief.empty()) << v;
      }
    }
  }
  std::string tag = "Nmsn";
  TagToText(tag, kTagStyleFullWords, false, false, false);
  EXPECT_EQ(tag, "noun masculine singular nominative");
  tag = "Nmsn";
  TagToText(tag, kTagStyleAbbreviated, false, false, false);
  EXPECT_EQ(tag, "noun masc sg nom");
  tag = "Vqp3ms";
  TagToText(tag, kTagStyleFullWords, true, false, false);
  EXPECT_EQ(tag, "verb qal perfect third masculine singular");
}

// What the parser writes for a Greek value, the tag display reads back as
// that value.
TEST_F(TagParseTest, GreekLettersReadBackAsTheirValues) {
  std::string letters;
  GetListStringMac(15400, 1, letters);
  for (int16_t n = 1; n <= static_cast<int16_t>(letters.size()); ++n) {
    std::string codes;
    GetListStringMac(15400, n + 1, codes);
    const int16_t fieldList = static_cast<int16_t>(5000 + 10 * n);
    size_t total = 0;
    for (int16_t f = 1; f <= CountListStrings(fieldList); ++f) {
      std::string name;
      GetListStringMac(fieldList, f, name);
      int16_t listId = 0;
      GetTagValueListID(n, 5200, CountListStrings(5200), listId, name);
      for (int16_t v = 1; v <= CountListStrings(listId); ++v) {
        std::string value;
        GetListStringMac(listId, v, value);
        const uint8_t letter = static_cast<uint8_t>(codes[total + static_cast<size_t>(v) - 1]);
        if (value.empty()) continue;  // an unused place
        EXPECT_EQ(GreekTagValue(static_cast<uint8_t>(letters[static_cast<size_t>(n) - 1]), letter, f), v)
            << listId << "_" << v << " " << value;
      }
      total += static_cast<size_t>(CountListStrings(listId));
    }
  }
}
}  // namespace

namespace {

// Damaged or missing lists give the parser's errors, never a read past a
// string.
TEST(TagParseListsTest, ShortOrMissingListsGiveErrors) {
  TMapStrResource lists;
  TProtoStrResource* savedLocal = gLocalizableStrResource;
  TProtoStrResource* savedInternal = gInternalStrResource;
  gLocalizableStrResource = &lists;
  gInternalStrResource = &lists;
  lists.fTexts[{5000, 1}] = "noun";
  lists.fTexts[{5000, 2}] = "verb";
  lists.fTexts[{5010, 1}] = "gender";
  lists.fTexts[{5020, 1}] = "gender";
  lists.fTexts[{5200, 1}] = "gender";
  lists.fTexts[{5201, 1}] = "masculine";
  lists.fTexts[{5201, 2}] = "feminine";
  lists.fTexts[{15400, 1}] = "N";    // no letter for the second part of speech
  lists.fTexts[{15400, 2}] = "m";    // no letter for the second value
  auto parse = [](const std::string& entry) {
    TCharArray buffer(entry);
    TTagParse parser(&buffer, nullptr, false, false, false, false, true, static_cast<int16_t>(entry.size()), 1);
    std::string tag, word;
    int16_t error = 0;
    parser.ParseTag(tag, word, error);
    return std::make_pair(tag, error);
  };
  EXPECT_EQ(parse("[noun masculine]"), std::make_pair(std::string("Nm*"), int16_t{0}));  // part of speech 1 ends in "*"
  EXPECT_EQ(parse("[noun feminine]").second, kTagErrNoValue);
  EXPECT_EQ(parse("[verb masculine]").second, kTagErrNoValue);
  lists.fTexts.clear();
  EXPECT_EQ(parse("[noun masculine]").second, kTagErrUnknownWord);
  gLocalizableStrResource = savedLocal;
  gInternalStrResource = savedInternal;
}

// Any mix of the grammar's pieces either parses or fails with an error;
// the sanitizer run guards the reads.
TEST_F(TagParseTest, ScrambledEntriesEndInACodeOrAnError) {
  const char* pieces[] = {"noun", "verb", "pron", "suffix", "participle", "masculine", "plural", "(", ")",
                          ",",    "-",    " ",    "]",      "TAG",        "pattern1",  "genitive", "p", "juss"};
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  const TProtoVersion* modules[] = {&fGreek, &fHebrew, &fDatabase};
  for (int round = 0; round < 3000; ++round) {
    std::string entry = "[";
    const int count = static_cast<int>(next() % 9);
    for (int k = 0; k < count; ++k) {
      entry += pieces[next() % std::size(pieces)];
      if (next() % 2 == 0) entry += ' ';
    }
    SCOPED_TRACE(entry);
    TResult r = Parse(entry, modules[round % 3]);
    EXPECT_EQ(r.tag.empty(), r.error != 0);
    EXPECT_LE(r.position, static_cast<int16_t>(entry.size()));
    EXPECT_LE(r.errorPosition, static_cast<int16_t>(entry.size()));
  }
}

}  // namespace
