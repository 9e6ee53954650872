#include "modules/tools/link_detection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"

namespace {

class LinkDetectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fTools.Add("Lexicon");
    fTexts.Add("KJV");
    SetModuleNameList(2, &fTools);
    SetModuleNameList(1, &fTexts);
  }
  void TearDown() override {
    SetModuleNameList(2, nullptr);
    SetModuleNameList(1, nullptr);
  }
  // Every link of the text, walking from its end.
  static std::vector<std::string> Walk(const std::string& text, bool utf8 = false) {
    std::vector<std::string> links;
    int32_t p = static_cast<int32_t>(text.size());
    std::string link;
    while (FindLinkAt(text, 0, static_cast<int32_t>(text.size()), link, p, false, utf8)) links.push_back(link);
    return links;
  }
  TSortedStringArray fTools;
  TSortedStringArray fTexts;
};

TEST_F(LinkDetectionTest, WalkingFromTheEndFindsEachLinkOnce) {
  struct Case {
    const char* text;
    std::vector<std::string> links;
  };
  const Case cases[] = {
      {"See https://example.org/wiki/Sea_(ocean), then.", {"https://example.org/wiki/Sea_(ocean)"}},
      {"Go to http://a.org/x. And C:\\Notes\\a.txt now", {"C:\\Notes\\a.txt", "http://a.org/x"}},
      {"write mailto:ann@example.org today", {"mailto:ann@example.org"}},
      {"mailto: ann@example.org", {}},
      {"see (http://a.org/b) too", {"http://a.org/b"}},
      {"[Lexicon, Greek, logos] and [KJV, 1, 2]", {"[KJV, 1, 2]", "[Lexicon, Greek, logos]"}},
      {"[Unknown, Greek, logos] [Lexicon, a, b, c]", {}},
      {"\xD2http://q.org/\xD3", {"http://q.org/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Walk(c.text), c.links);
  }
  // A no-break space ends a link in UTF-8 text.
  EXPECT_EQ(Walk("x http://a.org/b\xC2\xA0next", true), (std::vector<std::string>{"http://a.org/b"}));
}

TEST_F(LinkDetectionTest, LinkAtAPosition) {
  const std::string text = "one http://a.org/x two http://b.org/y";
  struct Case {
    int32_t p;
    bool found;
    const char* link;
  };
  const Case cases[] = {{6, true, "http://a.org/x"}, {4, true, "http://a.org/x"}, {18, false, ""},
                        {30, true, "http://b.org/y"}, {1, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    int32_t p = c.p;
    std::string link;
    EXPECT_EQ(FindLinkAt(text, 0, static_cast<int32_t>(text.size()), link, p, true, false), c.found);
    if (c.found) EXPECT_EQ(link, c.link);
  }
  struct ColonCase {
    const char* text;
    int32_t colon;
    bool url;
  };
  const ColonCase colons[] = {{"mailto:x@y", 6, true}, {"mailto:@y", 6, false}, {"mailto:x y@z", 6, false},
                              {"amailto:x@y", 7, false}, {"C:\\a", 1, true},    {"ab:cd", 2, false}};
  for (const ColonCase& c : colons) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsURLColonAt(c.text, c.colon), c.url);
  }
}

}  // namespace
