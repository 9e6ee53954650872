// The application's answers to questions about installed data, languages and
// verses.

#include "app/messages/query_messages.h"

#include <gtest/gtest.h>

#include "app/core/proto_prog.h"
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

}  // namespace
