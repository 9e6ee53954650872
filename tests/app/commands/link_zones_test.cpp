// Link zones find their search documents again after a session, and go
// with them.

#include "app/commands/link_zones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "framework/documents/document.h"

namespace {

class TAnalysisDoc : public TDocument {
 public:
  explicit TAnalysisDoc(int16_t kind) : TDocument(nullptr, kind), fKind(kind) {}
  int16_t GetDocKind() override { return fKind; }
  void SearchResultsChanged() override { ++fChanged; }
  int16_t fKind;
  int fChanged = 0;
};

class TFakeZone : public TLinkZoneHandle {
 public:
  TFakeZone(int32_t kind, int64_t id, TObj* set, std::vector<TDocument*> docs)
      : fKind(kind), fId(id), fSet(set), fDocs(std::move(docs)) {}
  int32_t Kind() const override { return fKind; }
  int64_t SavedLinkId() const override { return fId; }
  TObj* LinkSet() const override { return fSet; }
  void Attach(TObj* set) override {
    fId = 0;
    fSet = set;
  }
  void Documents(std::vector<TDocument*>& out) const override { out = fDocs; }
  void Remove() override { fRemoved = true; }
  int32_t fKind;
  int64_t fId;
  TObj* fSet;
  std::vector<TDocument*> fDocs;
  bool fRemoved = false;
};

struct ZoneWorld {
  std::vector<TFakeZone*> zones;
  std::vector<TDocument*> documents;
  std::map<TDocument*, TObj*> sets;
  std::map<TDocument*, int64_t> ids;
  std::vector<std::pair<TObj*, TDocument*>> registered;
};
ZoneWorld* gZones = nullptr;

class LinkZonesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gZones = &fWorld;
    TLinkZoneHooks& h = gLinkZoneHooks;
    h.linkZones = [](std::vector<TLinkZoneHandle*>& out) {
      for (TFakeZone* z : gZones->zones)
        if (!z->fRemoved) out.push_back(z);
    };
    h.allDocuments = [](std::vector<TDocument*>& out) { out = gZones->documents; };
    h.linkSetOf = [](TDocument* d) -> TObj* { return gZones->sets.count(d) ? gZones->sets[d] : nullptr; };
    h.savedLinkIdOf = [](TDocument* d) -> int64_t { return gZones->ids.count(d) ? gZones->ids[d] : 0; };
    h.clearSavedLinkId = [](TDocument* d) { gZones->ids[d] = 0; };
    h.registerAnalysis = [](TObj* set, TDocument* analysis, TDocument*) {
      gZones->registered.emplace_back(set, analysis);
    };
  }
  void TearDown() override {
    gLinkZoneHooks = {};
    gZones = nullptr;
  }
  ZoneWorld fWorld;
};

TEST_F(LinkZonesTest, ZonesFindTheirSearchAgainAndOrphansGo) {
  TAnalysisDoc search(1), research(15), analysis(3), orphanDoc(3), front(3);
  TObj searchSet, researchSet;
  fWorld.documents = {&search, &research, &analysis};
  fWorld.sets = {{&search, &searchSet}, {&research, &researchSet}};
  fWorld.ids = {{&search, 77}, {&research, 88}};
  TFakeZone attached(1001, 77, nullptr, {&analysis});
  TFakeZone orphan(1002, 99, nullptr, {&orphanDoc, &front});
  TFakeZone ordinary(1, 77, nullptr, {});
  fWorld.zones = {&attached, &orphan, &ordinary};

  std::vector<TDocument*> frontDocs = {&search, &front, &orphanDoc};
  std::vector<bool> flags = {true, false, true};
  CloseOrphanLinkZones(&frontDocs, &flags);

  EXPECT_EQ(attached.fSet, &searchSet);
  EXPECT_EQ(attached.fId, 0);
  EXPECT_EQ(analysis.fChanged, 1);
  ASSERT_EQ(fWorld.registered.size(), 1u);
  EXPECT_EQ(fWorld.registered[0], std::make_pair(static_cast<TObj*>(&searchSet), static_cast<TDocument*>(&analysis)));
  EXPECT_FALSE(attached.fRemoved);
  EXPECT_FALSE(ordinary.fRemoved);
  // Only the first of the orphan's documents in the list leaves it, with its flag.
  EXPECT_TRUE(orphan.fRemoved);
  EXPECT_EQ(frontDocs, (std::vector<TDocument*>{&search, &front}));
  EXPECT_EQ(flags, (std::vector<bool>{true, false}));
  // The saved ids of search windows (not research windows) are cleared.
  EXPECT_EQ(fWorld.ids[&search], 0);
  EXPECT_EQ(fWorld.ids[&research], 88);
}

TEST_F(LinkZonesTest, ClosingASearchClosesItsZonesInEveryWindow) {
  TAnalysisDoc search(1), other(6), text(2);
  TObj set, otherSet;
  fWorld.sets = {{&search, &set}, {&other, &otherSet}};
  TFakeZone first(1001, 0, &set, {}), second(1003, 0, &set, {}), kept(1001, 0, &otherSet, {}), plain(1, 0, &set, {});
  fWorld.zones = {&first, &kept, &plain, &second};

  CloseLinkZones({}, &text);  // no link set: nothing
  EXPECT_FALSE(first.fRemoved);

  CloseLinkZones({}, &search);
  EXPECT_TRUE(first.fRemoved);
  EXPECT_TRUE(second.fRemoved);
  EXPECT_FALSE(kept.fRemoved);
  EXPECT_FALSE(plain.fRemoved);

  // A departing container closes the zones of each of its documents.
  CloseLinkZones({&text, &other}, nullptr);
  EXPECT_TRUE(kept.fRemoved);
}

}  // namespace
