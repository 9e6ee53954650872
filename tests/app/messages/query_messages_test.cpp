// The application's answers to questions about installed data, languages and
// verses.

#include "app/messages/query_messages.h"

#include <gtest/gtest.h>

#include "app/core/proto_prog.h"
#include "foundation/char_array.h"
#include "foundation/record.h"
#include "platform/data/dictionary.h"

namespace {

class QueryMessagesTest : public ::testing::Test {
 protected:
  void TearDown() override { gQueryMessageHooks = TQueryMessageHooks{}; }
  TDictionary* Ask(EActionType kind, TDictionary& params) {
    return reinterpret_cast<TDictionary*>(fProg.HandleActionResponseWithObject(kind, &params));
  }
  TProtoProg fProg;
};

TEST_F(QueryMessagesTest, EnglishUnlessAnInstalledTextSaysOtherwise) {
  gQueryMessageHooks.textLanguage = [](const std::string& name) -> int16_t {
    return name == "LXX" ? 2 : name == "KJV" ? 1 : -1;
  };
  struct Case {
    const char* name;
    bool english;
  };
  const Case cases[] = {{"KJV", true}, {"LXX", false}, {"Gone", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDictionary params;
    SetDictionaryString(&params, u"module.name Str", c.name);
    TDictionary* answer = Ask(knIsVersionEnglish, params);
    ASSERT_NE(answer, nullptr);
    bool english = false;
    EXPECT_TRUE(GetDictionaryBooleanOK(answer, u"appleEvent.isEnglish BOOLEAN", english));
    EXPECT_EQ(english, c.english);
    delete answer;
  }
  TDictionary empty;
  EXPECT_EQ(Ask(knIsVersionEnglish, empty), nullptr);
}

TEST_F(QueryMessagesTest, TimelineCheckTakesAnOptionalLeastCount) {
  static int32_t asked = -1;
  gQueryMessageHooks.timelineInstalled = [](int32_t least) {
    asked = least;
    return least <= 100;
  };
  EXPECT_EQ(fProg.HandleActionResponseNoArgs(knIsTimelineInstalled), reinterpret_cast<TActionResult>(gObjectTrue));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(fProg.HandleActionResponse(knIsTimelineInstalled, {int32_t{500}}), 0);
  EXPECT_EQ(asked, 500);
  asked = -1;
  EXPECT_EQ(fProg.HandleActionResponse(knIsTimelineInstalled, {true}), 0);  // wrong tag
  EXPECT_EQ(asked, -1);
}

TEST_F(QueryMessagesTest, StandardReferenceOfAVerseOutsideTheRangeIsClamped) {
  static int32_t seen = 0;
  gQueryMessageHooks.standardReference = [](TObj*, int32_t verse, int32_t& b, int32_t& c, int32_t& v) {
    seen = verse;
    b = 40;
    c = 5;
    v = 3;
    return true;
  };
  TObj module;
  TDictionary params;
  SetDictionaryLongInt(&params, u"generic.verseNum LONGINT", 40000);
  SetDictionaryPointer(&params, u"generic.module TProtoVersion", &module);
  TDictionary* answer = Ask(knGetStdRefFromVsNum, params);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(seen, 32766);
  int32_t book = 0;
  EXPECT_TRUE(GetDictionaryLongIntOK(answer, u"scroll.stdBkNum LONGINT", book));
  EXPECT_EQ(book, 40);
  delete answer;

  struct Case {
    int32_t in;
    int32_t out;
  };
  const Case cases[] = {{32767, 32767}, {32768, 32766}, {-32768, -32768}, {-32769, -32767}};
  for (const Case& c : cases) EXPECT_EQ(ClampVerseIndex(c.in), c.out);
}

TEST_F(QueryMessagesTest, LegacyTextToUnicodeKeepsReferencesPlainUnlessAsked) {
  // Capital alpha in the Greek font; the bracket part is a plain reference.
  EXPECT_EQ(LegacyLanguageTextToUStr("A [A]", 1, false), u"A [A]");
  EXPECT_EQ(LegacyLanguageTextToUStr("A [A]", 2, false), u"\u0391 [A]");
  EXPECT_EQ(LegacyLanguageTextToUStr("A [A]", 2, true), u"\u0391 [\u0391]");
  EXPECT_EQ(LegacyLanguageTextToUStr("A [A", 2, false), u"\u0391 [A");

  TDictionary params;
  SetDictionaryLongInt(&params, u"utf.language LONGINT", 1);
  SetDictionaryString(&params, u"utf.string Str", "");
  EXPECT_EQ(Ask(knGetUTF16Value, params), nullptr);  // nothing converted, no answer
}

TEST_F(QueryMessagesTest, TheTextOfAReferenceIsCopiedNoFurtherThanItReaches) {
  static int32_t claimed = 0;
  gQueryMessageHooks.versesAsText = [](const std::string& module, const std::string&, bool, TObj*, bool& unicode,
                                       int32_t& errorIndex, std::string& bytes, int32_t& length) {
    unicode = false;
    errorIndex = module == "KJV" ? 0 : 3;
    bytes = module == "KJV" ? "In the beginning" : "";
    length = claimed;
  };
  struct Case {
    const char* module;
    int32_t claimed;
    int32_t copied;  // 0: no characters in the answer
    int32_t error;
  };
  const Case cases[] = {{"KJV", 6, 6, 0}, {"KJV", 1000, 16, 0}, {"KJV", 0, 0, 0}, {"Gone", 5, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claimed);
    claimed = c.claimed;
    TDictionary params;
    SetDictionaryString(&params, u"module.name Str", c.module);
    SetDictionaryString(&params, u"appleEvent.reference Str", "Gen 1:1");
    SetDictionaryBoolean(&params, u"appleEvent.useCitation BOOLEAN", false);
    TDictionary* answer = Ask(knGetTextFromVersion, params);
    ASSERT_NE(answer, nullptr);
    int32_t count = 0;
    EXPECT_EQ(GetDictionaryLongIntOK(answer, u"appleEvent.numChars LONGINT", count), c.copied > 0);
    EXPECT_EQ(count, c.copied);
    TObj* chars = nullptr;
    if (c.copied > 0) {
      ASSERT_TRUE(GetDictionaryObjectOK(answer, u"appleEvent.theChars LongCharsHandle", chars));
      EXPECT_EQ(static_cast<TCharArray*>(chars)->GetSize(), c.copied);
    }
    int32_t error = -1;
    EXPECT_TRUE(GetDictionaryLongIntOK(answer, u"error.index LONGINT", error));
    EXPECT_EQ(error, c.error);
    bool unicode = true;
    EXPECT_TRUE(GetDictionaryBooleanOK(answer, u"appleEvent.isUnicode BOOLEAN", unicode));
    EXPECT_FALSE(unicode);
    FreeDictionaryAndContents(answer);
  }
  // A missing citation flag asks nothing.
  TDictionary partial;
  SetDictionaryString(&partial, u"module.name Str", "KJV");
  SetDictionaryString(&partial, u"appleEvent.reference Str", "Gen 1:1");
  EXPECT_EQ(Ask(knGetTextFromVersion, partial), nullptr);
}

TEST_F(QueryMessagesTest, PositionalQuestionsCheckTheirArguments) {
  gQueryMessageHooks.atlasInstalled = [](const std::string& name) { return name == "Atlas files"; };
  gQueryMessageHooks.atlasFilesInstalled = [](const std::string&, bool check) { return !check; };
  const auto yes = reinterpret_cast<TActionResult>(gObjectTrue);
  EXPECT_EQ(fProg.HandleActionResponse(knIsAtlasInstalled, {std::string("Atlas files")}), yes);
  EXPECT_EQ(fProg.HandleActionResponse(knIsAtlasInstalled, {std::string("Other")}), 0);
  EXPECT_EQ(fProg.HandleActionResponse(knIsAtlasInstalled, {int32_t{1}}), 0);
  EXPECT_EQ(fProg.HandleActionResponse(knAtlasFilesInstalled, {std::string("Roads"), false}), yes);
  EXPECT_EQ(fProg.HandleActionResponse(knAtlasFilesInstalled, {std::string("Roads"), true}), 0);
  EXPECT_EQ(fProg.HandleActionResponse(knAtlasFilesInstalled, {std::string("Roads")}), 0);

  // An external link module: any kind but user notes, wrapped with its kind.
  static TObj module;
  static int32_t kind = 0;
  gQueryMessageHooks.externalLinkModule = [](const std::string&, const std::string&, const std::string&,
                                             int32_t& k, TObj*& m) {
    k = kind;
    m = &module;
    return true;
  };
  const TActionArgs three{std::string("a"), std::string("b"), std::string("c")};
  kind = 2;
  auto* found = reinterpret_cast<TDataArray*>(fProg.HandleActionResponse(knGetExternalLinkModule, three));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetInt(1), 2);
  EXPECT_EQ(found->GetObject(2), &module);
  delete found;  // the module itself is not the answer's
  kind = 5;
  EXPECT_EQ(fProg.HandleActionResponse(knGetExternalLinkModule, three), 0);
  EXPECT_EQ(fProg.HandleActionResponse(knGetExternalLinkModule, {std::string("a")}), 0);

  // A bibliography entry loses its line end.
  gQueryMessageHooks.bibliography = [](TObj*, int32_t option, std::string& entry) {
    entry = "Smith, Lexicon.\r\n";
    return option == 1;
  };
  auto* entry = reinterpret_cast<TCharArray*>(
      fProg.HandleActionResponse(knGetGenericBibliography, {static_cast<TObj*>(&module), int32_t{1}}));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetSize(), 15);
  delete entry;
  EXPECT_EQ(fProg.HandleActionResponse(knGetGenericBibliography, {static_cast<TObj*>(&module), int32_t{2}}), 0);
  EXPECT_EQ(fProg.HandleActionResponse(knGetGenericBibliography, {int32_t{1}}), 0);
}

}  // namespace
