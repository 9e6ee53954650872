#include "app/core/document_links.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A map database of sites: which names pass 1 and pass 2 find.
struct TFakeAtlas {
  std::map<std::u16string, int> sites;  // name -> the pass that finds it
  bool mapMissing = false;
  std::vector<std::u16string> asked;
  std::vector<bool> narrowed;

  TPlaceLookUp LookUp() {
    return [this](const std::u16string& name, int pass, bool narrow) {
      asked.push_back(name);
      narrowed.push_back(narrow);
      auto it = sites.find(name);
      if (it == sites.end() || it->second != pass) return EPlaceLookUp::kNotFound;
      return mapMissing ? EPlaceLookUp::kNoMap : EPlaceLookUp::kFound;
    };
  }
};

TEST(PlaceLookUpTest, TheWholeNameThenEachWordThatIsNoStopWord) {
  TFakeAtlas atlas;
  atlas.sites = {{u"Jerusalem", 1}, {u"Jordan", 2}};
  // A two-word name that names no site: the words are tried in order, each
  // one, and the narrowing holds once a site was shown.
  EXPECT_TRUE(LookUpPlaceName(u"Jerusalem of Jordan", atlas.LookUp()));
  const std::vector<std::u16string> asked = {u"Jerusalem of Jordan", u"Jerusalem of Jordan", u"Jerusalem",
                                             u"Jerusalem", u"Jordan", u"Jordan"};
  EXPECT_EQ(atlas.asked, asked);
  EXPECT_FALSE(atlas.narrowed[2]);
  EXPECT_TRUE(atlas.narrowed[4]);

  // Stop words alone find nothing and are never looked up.
  atlas.asked.clear();
  EXPECT_FALSE(LookUpPlaceName(u"The and Of", atlas.LookUp()));
  EXPECT_EQ(atlas.asked.size(), 2u);
  EXPECT_FALSE(LookUpPlaceName(u"", atlas.LookUp()));

  // Without a map document the search ends at once.
  atlas.asked.clear();
  atlas.mapMissing = true;
  EXPECT_FALSE(LookUpPlaceName(u"Bethel Jerusalem Jordan", atlas.LookUp()));
  EXPECT_EQ(atlas.asked.back(), u"Jerusalem");
}

TEST(TimelineEventsTest, FarApartEventsAskForAChoice) {
  struct Case {
    const char* what;
    std::vector<TEventSpan> events;
    bool far;
  };
  const Case cases[] = {
      {"one event", {{1, 0, 1000}}, false},
      {"one region 300 apart", {{1, 100, 200}, {1, 500, 600}}, false},
      {"600 apart", {{1, 100, 200}, {1, 800, 900}}, true},
      {"exactly 500 apart", {{1, 100, 200}, {1, 700, 800}}, false},
      {"regions two apart", {{1, 100, 200}, {3, 150, 250}}, true},
      {"neighbouring regions", {{1, 100, 200}, {2, 150, 250}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EventsLieFarApart(c.events), c.far);
  }
  EXPECT_EQ(TimelineModeForEvents({1, 1}), 1);
  EXPECT_EQ(TimelineModeForEvents({2}), 2);
  EXPECT_EQ(TimelineModeForEvents({1, 2}), 0);
}

TEST(InstantDetailsRequestTest, TurnsTheOrientationThenAsksForAFloatingWindow) {
  TDetailsRequestState s;
  EXPECT_FALSE(StepDetailsRequest(s));
  EXPECT_EQ(s.counter, 1);
  EXPECT_TRUE(s.vertical);
  EXPECT_TRUE(s.relayout);

  EXPECT_FALSE(StepDetailsRequest(s));
  EXPECT_EQ(s.counter, 0);
  EXPECT_TRUE(s.nextFloating);
  EXPECT_FALSE(s.vertical);

  // A floating window already there: the second request changes nothing.
  TDetailsRequestState floating;
  floating.floatingExists = true;
  StepDetailsRequest(floating);
  StepDetailsRequest(floating);
  EXPECT_EQ(floating.counter, 2);
  EXPECT_FALSE(floating.nextFloating);
  StepDetailsRequest(floating);
  EXPECT_EQ(floating.counter, 0);

  // Shown already: only the alert, on the first request.
  TDetailsRequestState shown;
  shown.shown = true;
  shown.counter = 1;
  EXPECT_TRUE(StepDetailsRequest(shown));
  EXPECT_EQ(shown.counter, 1);
  shown.counter = 0;
  EXPECT_FALSE(StepDetailsRequest(shown));
}

TEST(LinkZoneKindTest, OnlySearchesHaveLinkZones) {
  EXPECT_EQ(LinkZoneKind(1), 1001);
  EXPECT_EQ(LinkZoneKind(6), 1002);
  EXPECT_EQ(LinkZoneKind(15), 1004);
  EXPECT_EQ(LinkZoneKind(5), 0);
}

}  // namespace
