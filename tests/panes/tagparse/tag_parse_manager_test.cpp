// The tag parse manager's life, its borrowed references and what it answers
// when the mouse is over nothing.

#include <gtest/gtest.h>

#include <memory>

#include "../core/pane_test_support.h"
#include "app/core/app_core.h"
#include "app/core/instant_details.h"
#include "documents/export/single_verse.h"
#include "foundation/action_queue.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "platform/data/dictionary.h"

using panetest::PaneDocTest;

namespace {

class TCounted : public TObj {};

bool DidUpdate(const TDictionary* results) {
  bool value = false;
  return GetDictionaryBooleanOK(results, kDetailsDidUpdateKey, value) && value;
}

}  // namespace

TEST(TagParseManagerLife, TheCoreHooksMakeAndFreeTheOneManagerUnderBothNames) {
  const TAppLayerHooks savedApp = gAppLayerHooks;
  const TDetailsHooks savedDetails = gDetailsHooks;
  InstallTagParseHooks();
  ASSERT_NE(gAppLayerHooks.makeTagParseManager, nullptr);
  gAppLayerHooks.makeTagParseManager();
  ASSERT_NE(gTagParseManager, nullptr);
  EXPECT_EQ(gProtoTagParseManager, gTagParseManager);
  EXPECT_TRUE(gDetailsHooks.managerExists());
  // The values a new manager starts from.
  EXPECT_EQ(gTagParseManager->fLastMarkedWord, -1);
  EXPECT_EQ(gTagParseManager->fAtlasState2, 1);
  EXPECT_EQ(gTagParseManager->fLastWord, 0);
  EXPECT_NE(gTagParseManager->fTagCodes, nullptr);
  EXPECT_EQ(gTagParseManager->fSourceTagCodes, nullptr);
  gDetailsHooks.setForceUpdate();
  EXPECT_TRUE(gTagParseManager->fForceCrossUpdate);
  gAppLayerHooks.releaseTagParseManager();
  EXPECT_EQ(gTagParseManager, nullptr);
  EXPECT_EQ(gProtoTagParseManager, nullptr);
  EXPECT_FALSE(gDetailsHooks.managerExists());
  gDetailsHooks.setForceUpdate();  // nothing to set, nothing breaks
  gAppLayerHooks = savedApp;
  gDetailsHooks = savedDetails;
}

TEST(TagParseManagerLife, AFreedObjectNoLongerPassesForTheOneShownBefore) {
  TTagParseManager manager;
  auto* shown = new TCounted();
  auto* kept = new TCounted();
  manager.fLastObject = shown;
  manager.fLastDiagramObject = shown;
  manager.fLastDiagramWord = kept;
  EXPECT_EQ(manager.fLastObject.get(), shown);
  delete shown;
  // Both references heard of it; the other object is still named.
  EXPECT_EQ(manager.fLastObject.get(), nullptr);
  EXPECT_EQ(manager.fLastDiagramObject.get(), nullptr);
  EXPECT_EQ(manager.fLastDiagramWord.get(), kept);
  // A new object at whatever address is a different one.
  auto* next = new TCounted();
  EXPECT_NE(manager.fLastObject.get(), next);
  // Moving a reference on lets go of the old object's count.
  manager.fLastDiagramWord = next;
  EXPECT_EQ(kept->fQueueRefs.load(), 0);
  delete kept;
  delete next;
  EXPECT_EQ(manager.fLastDiagramWord.get(), nullptr);
}

TEST(TagParseManagerLife, QueuedRecordsOfAWatchedObjectStillDropOut) {
  // The action queue's own notice keeps running behind the manager's.
  TTagParseManager manager;
  auto* target = new TCounted();
  manager.fLastObject = target;
  TActionRec* rec = TActionRec::CreateMethodWithObject(TMethodWithObject{target, nullptr}, target);
  delete target;
  EXPECT_EQ(manager.fLastObject.get(), nullptr);
  delete rec;
}

TEST_F(PaneDocTest, LeavingEveryWordEmptiesTheDetailsAndSaysSo) {
  TTagParseManager manager;
  auto* shown = new TCounted();
  manager.fLastObject = shown;
  manager.fLastObjectIndex = 4;
  manager.fLastWord = 7;
  manager.fLastWordText = "logos";
  TSingleVerse details;
  details.AppendString("old");
  TDictionary* results = nullptr;
  NewDictionary(results);
  // Above the panes: no pane, and the document has no text panes.
  manager.UpdateInstantDetails(fDoc.get(), nullptr, PackDetailsPoint(Point{10, 10}), &details, results);
  EXPECT_TRUE(DidUpdate(results));
  EXPECT_EQ(details.fNumChars, 0);
  EXPECT_EQ(manager.fLastWord, 0);
  EXPECT_EQ(manager.fLastObject.get(), nullptr);
  EXPECT_EQ(manager.fLastObjectIndex, 0);
  EXPECT_TRUE(manager.fLastWordText.empty());
  FreeDictionaryAndContents(results);
  delete shown;
}

TEST(TagParseManagerLife, TheDetailsPointTravelsPacked) {
  const Point points[] = {{0, 0}, {300, 120}, {-5, -9}, {32767, -32768}};
  for (const Point& p : points) {
    const Point back = UnpackDetailsPoint(PackDetailsPoint(p));
    EXPECT_EQ(back.h, p.h);
    EXPECT_EQ(back.v, p.v);
  }
}
