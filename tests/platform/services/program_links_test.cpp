#include "platform/services/program_links.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "platform/text/string_lists.h"
#include "support/temp_path_override.h"
#include "support/string_list_fakes.h"

namespace {

struct TLinkParts {
  bool ok = false;
  std::string action, module, params, query, scroll;
};

TLinkParts Split(const std::string& link, const std::string& actionIn = "") {
  TLinkParts p;
  p.action = actionIn;
  p.module = p.params = p.query = p.scroll = "stale";
  p.ok = GetQuorvaLinkParamsOK(link, p.query, p.action, p.module, p.params, p.scroll);
  return p;
}

std::string ReadLogFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(ProgramLinksTest, LinksSplitIntoTheirFiveParts) {
  struct Case {
    const char* link;
    const char* action;
    const char* module;
    const char* params;
    const char* query;
    const char* scroll;
  };
  const Case cases[] = {
      {"quorva://read/Gen;3?x=1#5", "read", "Gen", "3", "x=1", "5"},
      {"quorva://read", "read", "", "", "", ""},
      {"QUORVA://read", "read", "", "", "", ""},
      // The last character always stays in the last segment.
      {"quorva://read/", "read/", "", "", "", ""},
      // Each delimiter splits once.
      {"quorva://read/Mod/Gen", "read", "Mod/Gen", "", "", ""},
      // After "?" only "#" splits.
      {"quorva://search?a;b#c", "search", "", "", "a;b", "c"},
      // Decoding comes before splitting.
      {"quorva://read%2FGen", "read", "Gen", "", "", ""},
      {"quorva://?q", "", "", "", "q", ""},
      // Parts may come in any order.
      {"quorva://read;x/y", "read", "y", "x", "", ""},
      // "#" returns after "?": a later scroll segment replaces the earlier one.
      {"quorva://a#b?c#d", "a", "", "", "c", "d"},
      {"https://www.brackwyn.com/link/open/Mod", "open", "Mod", "", "", ""},
      {"http://quorvandel.com/link/go?z", "go", "", "", "z", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    const TLinkParts p = Split(c.link, "untouched");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.action, c.action);
    EXPECT_EQ(p.module, c.module);
    EXPECT_EQ(p.params, c.params);
    EXPECT_EQ(p.query, c.query);
    EXPECT_EQ(p.scroll, c.scroll);
  }
}

TEST(ProgramLinksTest, RefusedLinksClearTheirPartsAndKeepTheAction) {
  const std::string tooLong = "quorva://read/" + std::string(kMaxProgramLinkLength, 'a');
  const std::string cases[] = {
      "quorva://", "quorva://r", "quorvaa://read", "http://example.org/read",
      // Web forms must start within the first 13 characters, case-sensitively.
      "https://abcde.brackwyn.com/link/open", "https://www.BRACKWYN.com/link/open",
      "https://www.brackwyn.com/link/x",
      // Control bytes, plain or encoded, and over-long links.
      std::string("quorva://read\0Gen", 17), "quorva://read\r\nAction:forged", "quorva://read\x7f",
      "quorva://read%0AModule:x", "quorva://read%00", tooLong, ""};
  for (const std::string& link : cases) {
    SCOPED_TRACE(link.substr(0, 60));
    const TLinkParts p = Split(link, "kept");
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.action, "kept");
    EXPECT_EQ(p.module, "");
    EXPECT_EQ(p.params, "");
    EXPECT_EQ(p.query, "");
    EXPECT_EQ(p.scroll, "");
  }
  // The cap is on the raw link: one at the cap is still taken apart.
  const std::string atCap = "quorva://a/" + std::string(kMaxProgramLinkLength - 11, 'b');
  ASSERT_EQ(atCap.size(), kMaxProgramLinkLength);
  EXPECT_TRUE(Split(atCap).ok);
}

TEST(ProgramLinksTest, WebLinksNeedTheSchemeAndTheExactHost) {
  struct Case {
    const char* link;
    bool ok;
  };
  const Case cases[] = {
      {"https://brackwyn.com/link/open/Mod", true},
      {"HTTPS://www.brackwyn.com/link/open", true},
      {"http://www.quorvandel.com/link/open", true},
      // Lookalike hosts: a prefix glued to the host, another subdomain, our
      // host as a subdomain of another, or our form inside another address.
      {"https://abcdbrackwyn.com/link/open", false},
      {"https://evilbrackwyn.com/link/open", false},
      {"https://wwwbrackwyn.com/link/open", false},
      {"https://www.www.brackwyn.com/link/open", false},
      {"https://ww.brackwyn.com/link/open", false},
      {"https://brackwyn.com.example/link/open", false},
      {"http://e.io/brackwyn.com/link/open", false},
      {"https://x@brackwyn.com/link/open", false},
      // No scheme, or another scheme in front of the host.
      {"brackwyn.com/link/open", false},
      {"www.brackwyn.com/link/open", false},
      {"ftp://brackwyn.com/link/open", false},
      {"https:/brackwyn.com/link/open", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(Split(c.link).ok, c.ok);
  }
}

TEST(ProgramLinksTest, AcceptedLinksAreLoggedRefusedOnesAreNot) {
  TTempPathOverride over;
  TurnOnOptionalDebugInfo();
  ASSERT_TRUE(IsDebugLogOn());
  EXPECT_TRUE(Split("quorva://read/Gen;3?x=1#5").ok);
  EXPECT_FALSE(Split("quorva://r%0D%0AForged line").ok);
  const std::string path = GetDebugLogPath();
  FinishDebugLog();
  const std::string log = ReadLogFile(path);
  EXPECT_NE(log.find("GetQuorvaLinkParamsOK: quorva://read/Gen;3?x=1#5"), std::string::npos);
  EXPECT_NE(log.find("Action:read Module:Gen Params:3 Query:x=1 Scroll:5"), std::string::npos);
  EXPECT_EQ(log.find("Forged"), std::string::npos);
}

TEST(ProgramLinksTest, InternetAndLocalFileTests) {
  struct Case {
    const char* text;
    bool internet;
    bool local;
  };
  const Case cases[] = {
      {"HTTP://x", true, false},   {"http://", false, false},     {"https://a", true, false},
      {"https://", false, false},  {"mailto:a@b", true, false},  {"ftp://h", true, false},
      {"ftp:/h", false, false},    {"C:\\x", false, true},       {"c:\\", false, true},
      {"\\\\server\\share", false, true}, {"file:///x", false, true}, {"FILE:x", false, true},
      {"file:", false, false},     {"1:\\x", false, false},      {"C:/x", false, false},
      {"xC:\\", false, false},     {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsInternetURL(c.text), c.internet);
    EXPECT_EQ(IsLocalFileURL(c.text), c.local);
  }
}

TEST(ProgramLinksTest, PercentEncodingAndDecoding) {
  EXPECT_EQ(URLEncode("a b/\xC3\xA9"), "a%20b%2f%c3%a9");
  EXPECT_EQ(URLEncode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(URLEncode(""), "");
  EXPECT_EQ(URLEncode(std::string("\0\xff", 2)), "%00%ff");

  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"a%20b%2f%c3%a9", "a b/\xC3\xA9"},
      {"100%%", "100%"},
      {"%2F%2f", "//"},
      {"%zz", std::string(1, '\0')},   // non-hexadecimal digits count as 0
      {"%4", "@"},                     // one final digit: times 16
      {"50%", "50%"},                  // a final "%" is kept
      {"plain", "plain"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(URLDecode(c.in), c.out);
  }
  // Round trip of every byte value.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(URLDecode(URLEncode(all)), all);
}

TEST(ProgramLinksTest, HelpAddressesUseHttpsAndPlainPageNames) {
  TMapStrResource lists;
  lists.fTexts[{kHelpPageList, 5}] = "library.htm";
  lists.fTexts[{kHelpPageList, 6}] = "../../etc/passwd";
  lists.fTexts[{kHelpPageList, 7}] = "page.htm?x=1";
  gInternalStrResource = &lists;
  const std::u16string base = u"https://www.brackwyn.com/helpfiles/14-Win/";
  EXPECT_EQ(GetHelpURL(0), base + u"index.htm");
  EXPECT_EQ(GetHelpURL(1), base + u"index.htm");
  EXPECT_EQ(GetHelpURL(-3), base + u"index.htm");
  EXPECT_EQ(GetHelpURL(5), base + u"win14/library.htm");
  // Missing or unsafe page names fall back to the index page.
  EXPECT_EQ(GetHelpURL(6), base + u"index.htm");
  EXPECT_EQ(GetHelpURL(7), base + u"index.htm");
  EXPECT_EQ(GetHelpURL(99), base + u"index.htm");
  gInternalStrResource = nullptr;
}
