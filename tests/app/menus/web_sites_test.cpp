#include "app/menus/web_sites.h"

#include <gtest/gtest.h>

#include "app/menus/menu_fixture.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "platform/services/program_services.h"
#include "platform/data/dictionary.h"
#include "settings/lists/external_websites.h"

namespace {

TDictionaryPtr Site(const char16_t* name, const char16_t* link, int enabled) {
  TDictionaryPtr site = NewDictionaryPtr();
  if (name != nullptr) SetDictionaryUnicodeString(site.get(), kWebsiteNameKey, name);
  if (link != nullptr) SetDictionaryUnicodeString(site.get(), kWebsiteLinkKey, link);
  if (enabled >= 0) SetDictionaryBoolean(site.get(), kWebsiteEnabledKey, enabled == 1);
  return site;
}

TEST(WebSitesTest, OnlyEnabledNamedSitesCount) {
  TDictionaryList sites;
  sites.push_back(Site(u"A", u"https://a/?q=%@", 1));
  sites.push_back(Site(u"B", u"https://b/?q=%@", 0));
  sites.push_back(Site(nullptr, u"https://nameless/", 1));
  sites.push_back(Site(u"C", u"https://c/?q=%@", -1));  // no flag: enabled
  sites.push_back(Site(u"D", nullptr, 1));
  std::u16string link;
  ASSERT_TRUE(ExternalWebSiteLink(sites, 2, link));
  EXPECT_EQ(link, u"https://c/?q=%@");
  EXPECT_FALSE(ExternalWebSiteLink(sites, 3, link));  // D has no link
  EXPECT_FALSE(ExternalWebSiteLink(sites, 4, link));
}

TEST(WebSitesTest, SearchTextIsEncodedIntoTheFirstPlaceholder) {
  EXPECT_EQ(WebSearchLink(u"https://x/?q=%@&r=%@", u"grace & peace"), u"https://x/?q=grace+%26+peace&r=%@");
  EXPECT_EQ(WebSearchLink(u"https://x/?q=%@", u"\u03BB\u03CC\u03B3\u03BF\u03C2"),
            u"https://x/?q=%ce%bb%cf%8c%ce%b3%ce%bf%cf%82");
  EXPECT_EQ(WebSearchLink(u"https://x/fixed", u"a b"), u"https://x/fixed");
}

TEST(WebSitesTest, AddressesKeepEverySignOfTheSelectionInsideTheQuery) {
  struct Case {
    const char16_t* text;
    const char16_t* want;
  };
  // Signs a shell or the address itself would read are all encoded, so the
  // text can neither end the query nor reach a command line.
  const Case cases[] = {
      {u"a\"b'c; rm -rf ~", u"https://x/?q=a%22b%27c%3b+rm+-rf+~"},
      {u"$(id)`x`|&", u"https://x/?q=%24%28id%29%60x%60%7c%26"},
      {u"#top?x=1/2+3%", u"https://x/?q=%23top%3fx%3d1%2f2%2b3%25"},
      {u"line\nbreak", u"https://x/?q=line%0abreak"},
      {u"", u"https://x/?q="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.text));
    EXPECT_EQ(WebSearchLink(u"https://x/?q=%@", c.text), c.want);
  }
}

TEST(ToolLookUpTest, StartsAtThePreferredToolAndStaysWithItsType) {
  std::vector<TToolLookUpEntry> tools;
  for (int i = 1; i <= 30; ++i) tools.push_back({"G" + std::to_string(i), 0, false});
  tools[1].type = 1;    // a Hebrew tool among them
  tools[6].hidden = true;
  const std::vector<int32_t> order = ToolLookUpOrder(tools, "G5", 0);
  ASSERT_EQ(order.size(), 15u);
  EXPECT_EQ(order.front(), 5);
  EXPECT_EQ(order[1], 6);
  EXPECT_EQ(order[2], 8);  // the hidden seventh is skipped
  EXPECT_EQ(order.back(), 20);
  // An unknown preference starts at the first tool.
  EXPECT_EQ(ToolLookUpOrder(tools, "Missing", 1), std::vector<int32_t>{2});
}

class LookUpTest : public MenuTest {};

std::vector<std::string> gOpenedAddresses;

TEST_F(LookUpTest, AWebSiteSearchHandsTheEncodedAddressToTheBrowser) {
  gOpenedAddresses.clear();
  SetOpenURLHook([](const std::string& url) {
    gOpenedAddresses.push_back(url);
    return true;
  });
  gLookUpHooks.webSearchText = [](TDocument*, std::u16string& t) {
    t = u"grace & peace; rm -rf ~";
    return true;
  };
  gLookUpHooks.externalWebSites = [](TDictionaryList& sites) {
    sites.push_back(Site(u"A", u"https://a.example/?q=%@", 1));
    sites.push_back(Site(u"Off", u"https://off.example/?q=%@", 0));
    sites.push_back(Site(u"C", u"https://c.example/find?q=%@&lang=en", 1));
    return true;
  };
  TDocument document(nullptr);
  SearchExternalWebSite(&document, 2);
  SearchExternalWebSite(&document, 3);  // only two sites are offered
  EXPECT_EQ(gOpenedAddresses, std::vector<std::string>{"https://c.example/find?q=grace+%26+peace%3b+rm+-rf+~&lang=en"});
  // The sites' menu lists the offered ones only.
  std::vector<std::u16string> names;
  ExternalWebSiteNames(names);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"A", u"C"}));
  gLookUpHooks = TLookUpHooks();
  SetOpenURLHook(nullptr);
}

TEST_F(LookUpTest, LookUpStopsAtTheFirstToolThatFindsTheText) {
  static std::vector<std::string> tried;
  tried.clear();
  gLookUpHooks.selectedText = [](TDocument*, std::u16string& t, int16_t& language) {
    t = u"logos";
    language = 2;
    return true;
  };
  gLookUpHooks.installedTools = [](std::vector<TToolLookUpEntry>& tools) {
    tools = {{"English Dictionary", 2, false}, {"BDAG", 0, false}, {"LSJ", 0, false}, {"Thayer", 0, false}};
    return true;
  };
  gLookUpHooks.lookUpInTool = [](const std::string& name, const std::u16string&, int16_t) {
    tried.push_back(name);
    return name == "LSJ";
  };
  SetStrSetting(kSettingDefaultGreekTool, "BDAG", true);
  LookUpInTools(nullptr, 1);
  EXPECT_EQ(tried, (std::vector<std::string>{"BDAG", "LSJ"}));
  gLookUpHooks = TLookUpHooks();
}

}  // namespace

namespace {

TEST(WordStudyTextTest, TheFirstShownTextOfTheType) {
  const std::vector<TToolLookUpEntry> texts = {
      {"KJV", 1, false}, {"NA28 hidden", 2, true}, {"NA28", 2, false}, {"BHS", 3, false}};
  EXPECT_EQ(WordStudyTextForType(texts, 2), "NA28");
  EXPECT_EQ(WordStudyTextForType(texts, 3), "BHS");
  EXPECT_EQ(WordStudyTextForType(texts, 7), "KJV");  // any other type counts as 1
  EXPECT_EQ(WordStudyTextForType({{"BHS", 3, true}}, 3), "");
}

}  // namespace
