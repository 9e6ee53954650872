// Page messages, the scripts written back into pages and program links from
// pages, without the browser engine.

#include <gtest/gtest.h>

#include <memory>

#include "controls/web/page_messages.h"
#include "framework/strings_file.h"
#include "platform/text/string_lists.h"

TEST(PageMessages, OnlyOneObjectWithANameIsAMessage) {
  struct Case {
    const char* json;
    bool ok;
    const char* name;
  };
  const Case cases[] = {
      {R"({"name":"clickVerse"})", true, "clickVerse"},
      {R"({"name":"hoverVerse","webview.hyper.firstVerse LONGINT":43003016})", true, "hoverVerse"},
      {R"([{"name":"clickVerse"}])", false, ""},
      {R"({"theText":"x"})", false, ""},
      {R"({"name":5})", false, ""},
      {R"({"name":"clickVerse"} {"name":"clearVerseInfo"})", false, ""},
      {"not json", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    TPageMessage m;
    EXPECT_EQ(ParsePageMessageOK(c.json, m), c.ok);
    EXPECT_EQ(m.name, c.name);
  }
  TPageMessage m;
  ASSERT_TRUE(ParsePageMessageOK(R"({"name":"processWebElem","theText":"<b>a</b>","theIndex":"BW_1","n":7})", m));
  EXPECT_EQ(m.texts.at("theText"), "<b>a</b>");
  EXPECT_EQ(m.texts.at("theIndex"), "BW_1");
  EXPECT_EQ(m.numbers.at("n"), 7);
}

// Page text may hold any character: it goes back as JSON string literals,
// never inside a template or quoted literal that it could end.
TEST(PageMessages, WrittenBackTextStaysInsideItsLiteral) {
  EXPECT_EQ(ReplaceNodeScript("", "BW_1", "<a id=\"Quorva,1,2,3\">John 3:16</a>"),
            R"(replaceTheNode("", "BW_1", "<a id=\"Quorva,1,2,3\">John 3:16</a>");)");
  EXPECT_EQ(ReplaceNodeScript("f'", "i`${x}", "a`b${alert(1)}\\\n</script>\u2028"),
            R"(replaceTheNode("f'", "i`${x}", "a`b${alert(1)}\\\n</script>\u2028");)");
}

TEST(PageMessages, ScriptPlaceholdersTakeTheMessageNames) {
  EXPECT_EQ(PrepareScriptureLinkingScript("window.webkit.messageHandlers.%@.postMessage({a: 1}); "
                                          "window.webkit.messageHandlers.%@.postMessage(''); %@ %@ %@ %@"),
            "window.chrome.webview.postMessage({name: 'processWebElem', a: 1}); "
            "window.chrome.webview.postMessage({name: 'hoverVerse'}); clickVerse clearVerseInfo newlySelectedText %@");
  EXPECT_EQ(PrepareWindowScript("%@ %@"), "didContextMenu onLinkHover");
}

TEST(PageMessages, ProgramLinkVerbsThatChangeSomethingNeedConfirmation) {
  struct Case {
    const char* link;
    const char* verb;
    bool effects;
  };
  const Case cases[] = {
      {"quorva://read/ESV;John_3:16", "read", false},
      {"QUORVA://Search/ESV?love", "search", false},
      {"https://quorvandel.com/link/study/word?logos", "study", false},
      {"quorva://filer/custom?enabledevelopermode", "filer", true},
      {"quorva://debug", "debug", true},
      {"quorva://unknownverb/x", "unknownverb", true},
      {"https://example.com/page", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(ProgramLinkVerb(c.link), c.verb);
    EXPECT_EQ(ProgramLinkHasEffects(c.link), c.effects);
  }
}

// The confirmation is a shipped, translatable text; without its list there is
// nothing to ask, and the caller refuses the link.
TEST(PageMessages, LinkQuestionComesFromTheShippedStringList) {
  TProtoStrResource* saved = gLocalizableStrResource;
  gLocalizableStrResource = nullptr;
  EXPECT_TRUE(PageLinkQuestion().empty());
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  auto shipped = std::make_unique<TStrResource>("MyLocalizable.strings");
  gLocalizableStrResource = shipped.get();
  EXPECT_EQ(PageLinkQuestion(), u"This page asks Quorvandel to change a setting. Allow it?");
  gLocalizableStrResource = saved;
}
