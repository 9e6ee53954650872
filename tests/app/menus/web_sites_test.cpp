#include "app/menus/web_sites.h"

#include <gtest/gtest.h>

#include "app/menus/menu_fixture.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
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
