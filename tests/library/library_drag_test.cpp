// Dragging rows of a window-less library: the picture a drag shows, where a
// drop lands and what refuses it, the user-group rules, stacks moved on disk,
// and the dictionaries the drag carries.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "app/core/app_core.h"
#include "library/library_drag.h"
#include "library/library_hidden.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "library/library_tree_draw.h"
#include "library/library_window.h"
#include "platform/data/dictionary.h"
#include "platform/text/text_services.h"
#include "platform/windows/dragging.h"
#include "platform/windows/model.h"
#include "settings/files/general_settings.h"
#include "settings/records/folder_rec.h"
#include "support/held_keys.h"
#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"

namespace {

namespace fs = std::filesystem;

TOrganizeNode* DragItemRow(TLibraryTree* tree, int32_t section, const std::u16string& name, int32_t subKind = 0) {
  return new TOrganizeNode(tree, section, subKind, 0, name, false, false, false, false);
}
TOrganizeNode* DragFolderRow(TLibraryTree* tree, int32_t section, const std::u16string& name, bool open,
                             int32_t subKind = 0, bool system = false) {
  auto* folder = new TOrganizeNode(tree, section, subKind, 0, name, true, false, system, false);
  folder->fFolderRec->isOpen = open;
  return folder;
}

std::vector<std::u16string> DragChildNames(const TOrganizeNode* folder) {
  std::vector<std::u16string> names;
  for (int32_t i = 1; i <= folder->Count(); ++i) names.push_back(folder->Get(i)->fTheName);
  return names;
}

int gDragBeeps = 0;
void CountDragBeep() { ++gDragBeeps; }

// What the drag hook does while the drag runs.
std::function<void(TOrganizeDoc*)> gDragScript;
void RunDragScript(TOrganizeDoc* library, Point) {
  if (gDragScript) gDragScript(library);
}

// What one drag showed.
struct TDragSeen {
  bool compact = false;
  Rect image{};
  bool feedback = false;
  bool into = false;
  bool outdent = false;
};

class LibraryDragTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    fSavedRec = gDefaultRec;
    gDefaultRec = &fRec;
    SetAlertSink(&fAlerts);
    fSavedBeep = gErrorBeepHook;
    gErrorBeepHook = &CountDragBeep;
    gDragBeeps = 0;
    fSavedHook = gLibraryViewHooks.drag;
    gLibraryViewHooks.drag = &RunDragScript;
    fDisk = fs::temp_directory_path() /
            ("qvn_lib_drag_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(fDisk);
    fs::create_directories(fDisk / "Stacks");
    // Writing is put off, so the marks the drops leave stay to be seen.
    fSavedHidden = gHiddenLibraryActive;
    gHiddenLibraryActive = true;

    fDoc = std::make_unique<TOrganizeDoc>(nullptr, true);
    fDoc->fTextsCollapsed = false;
    TLibraryTree* t = fDoc->fTree.get();
    t->fSources.stacksFolder = AnsiToUStr((fDisk / "Stacks").string());
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
      delete t->fSections[s - 1];
      t->fSections[s - 1] = DragFolderRow(t, s, u"Section", true, 0, true);
    }
    Root(kRecentSection)->Add(DragItemRow(t, kRecentSection, u"Recent KJV"));
    TOrganizeNode* texts = Root(kTextsSection);
    texts->Add(fGreek = DragFolderRow(t, kTextsSection, u"Greek", true));
    fGreek->Add(fGNT = DragItemRow(t, kTextsSection, u"GNT"));
    fGreek->Add(fLXX = DragItemRow(t, kTextsSection, u"LXX"));
    texts->Add(fLatin = DragFolderRow(t, kTextsSection, u"Latin", false));
    fLatin->Add(DragItemRow(t, kTextsSection, u"Vulgate"));
    for (int i = 1; i <= 7; ++i) {
      texts->Add(DragItemRow(t, kTextsSection, u"T" + AnsiToUStr(std::to_string(i))));
      fLoose.push_back(texts->Last());
    }
    TOrganizeNode* tools = Root(kToolsSection);
    tools->Add(fThayer = DragItemRow(t, kToolsSection, u"Thayer"));
    tools->Add(fBDAG = DragItemRow(t, kToolsSection, u"BDAG"));
    tools->Add(fParallels = DragFolderRow(t, kToolsSection, u"Parallels", true, kParallelsSubKind, true));
    fParallels->Add(fHarmony = DragItemRow(t, kToolsSection, u"Harmony", kParallelsSubKind));
    fParallels->Add(fSynopsis = DragItemRow(t, kToolsSection, u"Synopsis", kParallelsSubKind));
    TOrganizeNode* user = Root(kUserFilesSection);
    for (int32_t k = 1; k <= kUserFileFolderCount; ++k)
      user->Add(DragFolderRow(t, kUserFilesSection, u"Sub" + AnsiToUStr(std::to_string(k)),
                              k == kUserGroupsSubKind || k == kStacksSubKind, k, true));
    Sub(kUserGroupsSubKind)->Add(fGroupA = DragFolderRow(t, kUserFilesSection, u"Group A", true, kUserGroupsSubKind));
    fGroupA->Add(fEntryA = DragItemRow(t, kUserFilesSection, u"GNT", kUserGroupsSubKind));
    Sub(kUserGroupsSubKind)->Add(fGroupB = DragFolderRow(t, kUserFilesSection, u"Group B", true, kUserGroupsSubKind));
    fGroupB->Add(fEntryB = DragItemRow(t, kUserFilesSection, u"LXX", kUserGroupsSubKind));
    fGroupB->Add(fEntryB2 = DragItemRow(t, kUserFilesSection, u"GNT", kUserGroupsSubKind));
    Layout();
  }
  void TearDown() override {
    gDragScript = nullptr;
    gCurrentDragKind = 0;
    fDoc.reset();
    gHiddenLibraryActive = fSavedHidden;
    fs::remove_all(fDisk);
    gLibraryViewHooks.drag = fSavedHook;
    gErrorBeepHook = fSavedBeep;
    SetAlertSink(nullptr);
    gDefaultRec = fSavedRec;
    ShippedStringListsTest::TearDown();
  }

  void Layout() {
    fDoc->SetModelBounds(Rect{0, 0, 2000, 400});
    fDoc->UpdateScrollRanges();
  }
  TOrganizeNode* Root(int32_t s) const { return fDoc->SectionRoot(s); }
  TOrganizeNode* Sub(int32_t k) const { return Root(kUserFilesSection)->Get(k); }
  void Select(std::initializer_list<TOrganizeNode*> rows) {
    DeselectAll(fDoc->MakeFrame(), 0);
    for (TOrganizeNode* row : rows) row->fSelected = true;
  }
  void ClearMarks() {
    for (bool& changed : fDoc->fTree->fSectionChanged) changed = false;
  }
  // A view point on the row: frac of the way down it, x from the left of
  // its name (negative: left of it). The drop place looks two thirds of a
  // row above the mouse.
  Point OnRow(const TOrganizeNode* row, double frac, int x) const {
    int32_t textSize = 0, rowHeight = 0;
    GetRowMetrics(false, false, false, textSize, rowHeight);
    BWRect name;
    GetNodeTextRect(row, fDoc->fHOffset, fDoc->fVOffset, name);
    const int32_t top = row->fBottom - row->fRowHeight - fDoc->fVOffset;
    return Point{static_cast<int16_t>(top + frac * row->fRowHeight + rowHeight * 2 / 3),
                 static_cast<int16_t>(name.left + x)};
  }
  // Drags from the pressed row (its holder's sub-kind) to the point and,
  // with drop, drops there; answers what the drag showed.
  TDragSeen Drag(TOrganizeNode* pressed, int32_t subKind, Point to, bool drop = true) {
    TDragSeen seen;
    gDragScript = [&](TOrganizeDoc* library) {
      gCurrentDragKind = kLibraryDragKind;
      library->MakeDragImage(0, kLibraryDragKind, Point{to.v, 30});
      seen.compact = library->fDragCompact;
      seen.image = library->fDragImageRect;
      library->DragOver(0, kDropItem, to);
      seen.feedback = library->fDragFeedbackRect.bottom > library->fDragFeedbackRect.top;
      seen.into = library->fDragInto;
      seen.outdent = library->fDragOutdent;
      if (drop) library->Drop(0, kDropItem, to);
      gCurrentDragKind = 0;
    };
    QuorvaEvent event;
    fDoc->BeginLibraryDrag(pressed, pressed->fSection, event, subKind);
    EXPECT_EQ(fDoc->fDragSection, 0) << "the drag state outlives the drag";
    return seen;
  }

  TDefaultRec fRec;
  TDefaultRec* fSavedRec = nullptr;
  TErrorBeepHook fSavedBeep = nullptr;
  void (*fSavedHook)(TOrganizeDoc*, Point) = nullptr;
  bool fSavedHidden = false;
  TRecordingAlertSink fAlerts;
  fs::path fDisk;
  std::unique_ptr<TOrganizeDoc> fDoc;
  TOrganizeNode *fGreek, *fGNT, *fLXX, *fLatin, *fThayer, *fBDAG, *fParallels, *fHarmony, *fSynopsis;
  TOrganizeNode *fGroupA, *fEntryA, *fGroupB, *fEntryB, *fEntryB2;
  std::vector<TOrganizeNode*> fLoose;
};

TEST_F(LibraryDragTest, SixRowsOrTwoRunsDragTheFolderIconFiveDragTheRows) {
  struct Case {
    const char* what;
    std::vector<int> loose;  // positions among T1..T7
    bool wantIcon;
  };
  const Case cases[] = {
      {"six in one run", {0, 1, 2, 3, 4, 5}, true},
      {"two runs", {0, 1, 3}, true},
      {"five in one run", {0, 1, 2, 3, 4}, false},
      {"one row", {2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeselectAll(fDoc->MakeFrame(), 0);
    for (int i : c.loose) fLoose[i]->fSelected = true;
    TOrganizeNode* first = fLoose[c.loose.front()];
    const TDragSeen seen = Drag(first, 0, Point{0, 0}, false);
    EXPECT_EQ(seen.compact, c.wantIcon);
    const int height = seen.image.bottom - seen.image.top;
    if (c.wantIcon) {
      EXPECT_EQ(height, kLibraryDragIconSize);
      EXPECT_EQ(seen.image.right - seen.image.left, kLibraryDragIconSize);
    } else {
      // From the top of the first row to the bottom of the last.
      const TOrganizeNode* last = fLoose[c.loose.back()];
      EXPECT_EQ(seen.image.top, first->fBottom - first->fRowHeight - fDoc->fVOffset);
      EXPECT_EQ(seen.image.bottom, last->fBottom - fDoc->fVOffset);
      EXPECT_GT(seen.image.right, seen.image.left);
    }
  }
}

TEST_F(LibraryDragTest, DropPlacesInTheTreeAndTheSectionMarkedChanged) {
  TOrganizeNode* texts = Root(kTextsSection);
  struct Case {
    const char* what;
    TOrganizeNode* onto;
    double frac;
    int x;
    TOrganizeNode* wantHolder;
    std::vector<std::u16string> wantNames;
  };
  // T7 is dragged each time, from wherever the last case put it.
  const Case cases[] = {
      {"left of an open folder's last row: after the folder", fLXX, 0.8, -6, texts,
       {u"Greek", u"T7", u"Latin", u"T1", u"T2", u"T3", u"T4", u"T5", u"T6"}},
      {"under the last row, beside its name: into the folder", fLXX, 0.8, 10, fGreek, {u"GNT", u"LXX", u"T7"}},
      {"lower half of an open folder: first in it", fGreek, 0.8, 10, fGreek, {u"T7", u"GNT", u"LXX"}},
      {"below a plain row", fLoose[2], 0.8, 10, texts,
       {u"Greek", u"Latin", u"T1", u"T2", u"T3", u"T7", u"T4", u"T5", u"T6"}},
      {"upper half of a closed folder: into it, last", fLatin, 0.25, 10, fLatin, {u"Vulgate", u"T7"}},
  };
  TOrganizeNode* t7 = fLoose[6];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fLatin->fFolderRec->isOpen = false;
    Layout();
    Select({t7});
    ClearMarks();
    TOrganizeNode* holder = nullptr;
    FindParentNode(t7, texts, holder);
    const TDragSeen seen = Drag(t7, holder == texts ? 0 : holder->fSubKind, OnRow(c.onto, c.frac, c.x));
    EXPECT_TRUE(seen.feedback);
    EXPECT_EQ(DragChildNames(c.wantHolder), c.wantNames);
    EXPECT_TRUE(fDoc->fTree->fSectionChanged[kTextsSection - 1]);
  }
}

TEST_F(LibraryDragTest, RefusedPlacesShowNoFeedbackAndMoveNothing) {
  const std::vector<std::u16string> tools = DragChildNames(Root(kToolsSection));
  const std::vector<std::u16string> parallels = DragChildNames(fParallels);
  struct Case {
    const char* what;
    TOrganizeNode* pressed;
    int32_t subKind;
    TOrganizeNode* onto;
    int wantBeeps;
  };
  const Case cases[] = {
      {"a parallel over a tool row", fHarmony, kParallelsSubKind, fThayer, 0},
      {"a tool over a parallel row", fBDAG, 0, fHarmony, 0},
      {"a recent module over a text", Root(kRecentSection)->Get(1), 0, fGNT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select({c.pressed});
    ClearMarks();
    const TDragSeen seen = Drag(c.pressed, c.subKind, OnRow(c.onto, 0.8, 10));
    EXPECT_FALSE(seen.feedback);
    EXPECT_EQ(DragChildNames(Root(kToolsSection)), tools);
    EXPECT_EQ(DragChildNames(fParallels), parallels);
    EXPECT_EQ(gDragBeeps, c.wantBeeps);
    for (bool changed : fDoc->fTree->fSectionChanged) EXPECT_FALSE(changed);
  }
  // A parallel among the parallels moves.
  Select({fHarmony});
  const TDragSeen seen = Drag(fHarmony, kParallelsSubKind, OnRow(fSynopsis, 0.8, 10));
  EXPECT_TRUE(seen.feedback);
  EXPECT_EQ(DragChildNames(fParallels), (std::vector<std::u16string>{u"Synopsis", u"Harmony"}));
  EXPECT_TRUE(fDoc->fTree->fSectionChanged[kToolsSection - 1]);

  // A folder never goes into a folder inside itself: a beep, nothing moves.
  fGreek->Add(DragFolderRow(fDoc->fTree.get(), kTextsSection, u"Inner", true));
  TOrganizeNode* inner = fGreek->Last();
  inner->Add(DragItemRow(fDoc->fTree.get(), kTextsSection, u"Aland"));
  Layout();
  Select({fGreek});
  ClearMarks();
  Drag(fGreek, 0, OnRow(inner, 0.25, 10));
  EXPECT_EQ(Root(kTextsSection)->Get(1), fGreek);
  EXPECT_EQ(DragChildNames(inner), std::vector<std::u16string>{u"Aland"});
  EXPECT_EQ(gDragBeeps, 1);
  EXPECT_FALSE(fDoc->fTree->fSectionChanged[kTextsSection - 1]);
}

TEST_F(LibraryDragTest, MovesInsideTheUserGroupsFollowTheGroupRules) {
  const int32_t groups = kUserGroupsSubKind;
  struct Case {
    const char* what;
    TOrganizeNode* pressed;
    TOrganizeNode* onto;
    double frac;
    const char* wantAlert;
  };
  const Case cases[] = {
      {"a group onto an entry of another group", fGroupA, fEntryB, 0.8, "inside another group"},
      {"an entry into a group holding its name", fEntryA, fEntryB, 0.8, "Group B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select({c.pressed});
    ClearMarks();
    Drag(c.pressed, groups, OnRow(c.onto, c.frac, 10));
    const std::vector<std::string> alerts = fAlerts.TakeAsciiTexts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find(c.wantAlert), std::string::npos) << alerts[0];
    EXPECT_EQ(DragChildNames(Sub(groups)), (std::vector<std::u16string>{u"Group A", u"Group B"}));
    EXPECT_EQ(DragChildNames(fGroupA), std::vector<std::u16string>{u"GNT"});
    EXPECT_EQ(DragChildNames(fGroupB), (std::vector<std::u16string>{u"LXX", u"GNT"}));
    EXPECT_FALSE(fDoc->fTree->fSectionChanged[kUserFilesSection - 1]);
  }
  // An entry of another name moves into the other group; the groups
  // subsection is marked.
  Select({fEntryB});
  Drag(fEntryB, groups, OnRow(fEntryA, 0.8, 10));
  EXPECT_TRUE(fAlerts.TakeAsciiTexts().empty());
  EXPECT_EQ(DragChildNames(fGroupA), (std::vector<std::u16string>{u"GNT", u"LXX"}));
  EXPECT_EQ(DragChildNames(fGroupB), std::vector<std::u16string>{u"GNT"});
  EXPECT_TRUE(fDoc->fTree->fSectionChanged[kUserFilesSection - 1]);

  // A text dropped into a group's row is added to the group, the text stays.
  Select({fLoose[0]});
  ClearMarks();
  Drag(fLoose[0], 0, OnRow(fGroupB, 0.25, 10));
  EXPECT_EQ(DragChildNames(fGroupB), (std::vector<std::u16string>{u"GNT", u"T1"}));
  EXPECT_EQ(Root(kTextsSection)->Get(3), fLoose[0]);
  EXPECT_TRUE(fDoc->fTree->fSectionChanged[kUserFilesSection - 1]);
  EXPECT_FALSE(fDoc->fTree->fSectionChanged[kTextsSection - 1]);

  // With Alt held an entry goes to the other group as a copy: the entry
  // stays, unselected, and the copy is selected.
  THeldKeys keys;
  keys.fAlt = true;
  TInputSystem* savedInput = InputSystem();
  SetInputSystem(&keys);
  TOrganizeNode* added = fGroupB->Get(2);
  Select({added});
  Drag(added, groups, OnRow(fEntryA, 0.8, 10));
  SetInputSystem(savedInput);
  EXPECT_EQ(DragChildNames(fGroupB), (std::vector<std::u16string>{u"GNT", u"T1"}));
  EXPECT_FALSE(added->fSelected);
  ASSERT_EQ(DragChildNames(fGroupA), (std::vector<std::u16string>{u"GNT", u"T1", u"LXX"}));
  EXPECT_TRUE(fGroupA->Get(2)->fSelected);
}

TEST_F(LibraryDragTest, NearTheTopOrBottomTheViewScrollsByTheDistance) {
  // No room to scroll: nothing moves near the edges.
  Rect content;
  fDoc->GetContentRect(content);
  ASSERT_EQ(fDoc->GetBarMaximum(false), 0);
  fDoc->GetDropTarget(Point{static_cast<int16_t>(content.bottom - 5), 50});
  EXPECT_FALSE(fDoc->fDragScrolling);
  EXPECT_EQ(fDoc->fVOffset, 0);

  fDoc->SetModelBounds(Rect{0, 0, 260, 400});
  fDoc->UpdateScrollRanges();
  fDoc->GetContentRect(content);
  const int32_t maximum = fDoc->GetBarMaximum(false);
  ASSERT_GE(maximum, 12);
  struct Case {
    const char* what;
    int32_t from;  // scroll value before
    int v, h;
    int32_t want;
  };
  const int top = content.top, bottom = content.bottom, inside = content.left + 50;
  const Case cases[] = {
      {"30 below the top", 6, top + 30, inside, 6 - 10 / 4 - 1},
      {"at the top", 12, top, inside, 12 - 40 / 4 - 1},
      {"past the top stops at 0", 2, top + 2, inside, 0},
      {"10 above the bottom", 3, bottom - 10, inside, 3 + 30 / 4 + 1},
      {"past the bottom stops at the maximum", maximum - 1, bottom - 1, inside, maximum},
      {"in the middle", 6, (top + bottom) / 2, inside, 6},
      {"beside the content", 6, top + 2, content.right + 5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fDoc->fVOffset = c.from * kPictScrollStep;
    EXPECT_EQ(fDoc->GetDropTarget(Point{static_cast<int16_t>(c.v), static_cast<int16_t>(c.h)}), fDoc.get());
    EXPECT_EQ(fDoc->fVOffset, c.want * kPictScrollStep);
    EXPECT_EQ(fDoc->fDragScrolling, c.want != c.from);
  }
}

TEST_F(LibraryDragTest, DragItemsRunInReverseDisplayOrder) {
  TLibraryTree* t = fDoc->fTree.get();
  Sub(kUserToolsSubKind)->fFolderRec->isOpen = true;
  Sub(kUserToolsSubKind)->Add(DragItemRow(t, kUserFilesSection, u"My Lexicon", kUserToolsSubKind));
  Sub(kWorkspacesSubKind)->fFolderRec->isOpen = true;
  Sub(kWorkspacesSubKind)->Add(DragItemRow(t, kUserFilesSection, u"Morning", kWorkspacesSubKind));
  Layout();
  Select({Root(kRecentSection)->Get(1), fGreek, fLXX, fLoose[1], fThayer, fSynopsis, Sub(kUserToolsSubKind)->Get(1),
          Sub(kWorkspacesSubKind)->Get(1), fEntryA});
  std::unique_ptr<TObjectArray> items(fDoc->CreateDragItems());
  ASSERT_NE(items, nullptr);
  struct Want {
    std::u16string name;
    int32_t type;
    bool folder;
  };
  // Recent modules and group entries are not described.
  const std::vector<Want> want = {{u"Morning", 17, false}, {u"My Lexicon", 11, false}, {u"Synopsis", 19, false},
                                  {u"Thayer", 2, false},   {u"T2", 1, false},          {u"LXX", 1, false},
                                  {u"Greek", 1, true}};
  ASSERT_EQ(items->Count(), static_cast<int32_t>(want.size()));
  for (int32_t i = 1; i <= items->Count(); ++i) {
    const auto* item = dynamic_cast<const TDictionary*>(items->Get(i));
    ASSERT_NE(item, nullptr);
    std::u16string name;
    int32_t type = 0;
    bool folder = true;
    EXPECT_TRUE(GetDictionaryUnicodeStringOK(item, kLibDragNameKey, name));
    EXPECT_TRUE(GetDictionaryLongIntOK(item, kLibDragTypeKey, type));
    EXPECT_TRUE(GetDictionaryBooleanOK(item, kLibDragIsFolderKey, folder));
    EXPECT_EQ(name, want[i - 1].name);
    EXPECT_EQ(type, want[i - 1].type);
    EXPECT_EQ(folder, want[i - 1].folder);
  }
  items->FreeAll();
  // Nothing described: no list.
  Select({Root(kRecentSection)->Get(1)});
  EXPECT_EQ(fDoc->CreateDragItems(), nullptr);
}

TEST_F(LibraryDragTest, StacksMoveOnDiskAndTheSectionIsReadAgain) {
  const fs::path stacks = fDisk / "Stacks";
  fs::create_directories(stacks / "Sermons");
  std::ofstream(stacks / "Notes.astack") << "stack";
  std::ofstream(stacks / "Sermons" / "Old.astack") << "old";
  TLibraryTree* t = fDoc->fTree.get();
  TOrganizeNode* sub = Sub(kStacksSubKind);
  TOrganizeNode* sermons = DragFolderRow(t, kUserFilesSection, u"Sermons", true, kStacksSubKind);
  sub->Add(sermons);
  sermons->Add(DragItemRow(t, kUserFilesSection, u"Old", kStacksSubKind));
  TOrganizeNode* notes = DragItemRow(t, kUserFilesSection, u"Notes", kStacksSubKind);
  sub->Add(notes);
  Layout();

  // Already in the folder it is dropped into: a beep, nothing moves.
  Select({sermons->Get(1)});
  Drag(sermons->Get(1), kStacksSubKind, OnRow(sermons, 0.25, 10));
  EXPECT_EQ(gDragBeeps, 1);
  EXPECT_TRUE(fs::exists(stacks / "Sermons" / "Old.astack"));

  Select({notes});
  const TDragSeen seen = Drag(notes, kStacksSubKind, OnRow(sermons, 0.25, 10));
  EXPECT_TRUE(seen.into);
  EXPECT_TRUE(fs::exists(stacks / "Sermons" / "Notes.astack"));
  EXPECT_FALSE(fs::exists(stacks / "Notes.astack"));
  EXPECT_EQ(gDragBeeps, 1);
}

}  // namespace
