// The document the Library acts on: the front tab of its workspace's active
// zone, or of the zone active before when that one holds the Library itself.

#include <gtest/gtest.h>

#include "documents/workspace/workspace_fixture.h"
#include "library/library_open_rows.h"

namespace {

constexpr int16_t kLibraryKind = 80;

class LibraryTargetDocumentTest : public WorkspaceTest {};

TEST_F(LibraryTargetDocumentTest, TheActiveZoneOrTheOneBeforeTheLibrarysOwn) {
  TWorkspace* w = NewWorkspace();
  TZone* texts = ZoneWith(w, {u"Genesis", u"Romans"}, 1);
  TZone* library = ZoneWith(w, {u"Library"}, kLibraryKind);
  texts->SetFrontTab(2);
  TLibraryOpenSite site;
  site.window = w;
  TDocument* document = nullptr;
  TWindow* target = nullptr;

  w->MakeActiveZone(texts);
  GetTargetDocument(site, document, target);
  EXPECT_EQ(document, texts->GetDocument(2));
  EXPECT_EQ(target, w);

  // The Library's own zone is active: the zone active before it.
  w->MakeActiveZone(library);
  GetTargetDocument(site, document, target);
  EXPECT_EQ(document, texts->GetDocument(2));

  // A workspace holding only the Library has nothing to act on.
  TWorkspace* alone = NewWorkspace();
  alone->MakeActiveZone(ZoneWith(alone, {u"Library"}, kLibraryKind));
  site.window = alone;
  GetTargetDocument(site, document, target);
  EXPECT_EQ(document, nullptr);
  EXPECT_EQ(target, nullptr);

  // A Library without a window acts on nothing.
  site.window = nullptr;
  GetTargetDocument(site, document, target);
  EXPECT_EQ(document, nullptr);
}

// As a popover the Library acts on the front window, whichever it is.
TEST_F(LibraryTargetDocumentTest, APopoverActsOnTheFrontWindow) {
  TWorkspace* own = NewWorkspace();
  TZone* ownZone = ZoneWith(own, {u"Psalms"}, 1);
  own->MakeActiveZone(ownZone);
  TWorkspace* front = NewWorkspace();
  TZone* frontZone = ZoneWith(front, {u"John"}, 1);
  front->MakeActiveZone(frontZone);
  front->Select();
  TLibraryOpenSite site;
  site.window = own;
  site.isPopover = true;
  TDocument* document = nullptr;
  TWindow* target = nullptr;
  GetTargetDocument(site, document, target);
  ASSERT_EQ(fApp.fWindows.GetFrontWindow(), front);
  EXPECT_EQ(document, frontZone->GetDocument(1));
  EXPECT_EQ(target, front);
}

}  // namespace
