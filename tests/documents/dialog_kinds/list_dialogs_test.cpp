// List dialogs: removing strings from the caller's list, and arranging
// saved sets, where Cancel leaves the stored list (names included) as it was.

#include "documents/dialog_kinds/list_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/dialogs/ditl.h"
#include "documents/dialogs/ditl_fixture.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "framework/documents/item_operations.h"
#include "platform/data/dictionary.h"
#include "platform/data/list_columns.h"
#include "settings/files/pref_file.h"

namespace {

class TStringsOwner : public TObj {
 public:
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    if (kind == knUpdateAfterStringChange) ++fUpdates;
    return TObj::HandleActionResponse(kind, args);
  }
  int fUpdates = 0;
};

template <class T>
class TClosingDialog : public T {
 public:
  using T::T;
  void Close() override { ++fCloses; }
  int fCloses = 0;
};

class TTestArrangeDlg : public TClosingDialog<TArrangeSetsDlg> {
 public:
  using TClosingDialog<TArrangeSetsDlg>::TClosingDialog;
  void SetsAlert(int16_t list, int16_t index, int16_t, const std::u16string&) override {
    fAlerts.push_back(list * 100 + index);
  }
  std::vector<int> fAlerts;
};

class ListDialogsTest : public DitlFixture {
 protected:
  void SetUp() override {
    DitlFixture::SetUp();
    LoadLists(ListXml(kRemoveStringsDitl, 360, 300,
                      {{1, 4, 260, 260, 282, 344, "OK"},
                       {2, 4, 260, 164, 282, 248, "Cancel"},
                       {3, 10003, 16, 16, 240, 344, ""},
                       {4, 4, 260, 16, 282, 110, "Remove"}}) +
              ListXml(kArrangeSetsDitl, 460, 340,
                      {{1, 4, 300, 360, 322, 444, "OK"},
                       {2, 4, 300, 264, 322, 348, "Cancel"},
                       {4, 10003, 40, 16, 260, 220, ""},
                       {6, 4, 268, 70, 290, 120, "Delete"},
                       {7, 4, 268, 124, 290, 170, "Up"},
                       {8, 4, 268, 174, 290, 220, "Down"},
                       {9, 16, 40, 236, 62, 444, ""}}) +
              ListXml(kSyncTypeDitl, 360, 160,
                      {{1, 4, 120, 260, 142, 344, "OK"},
                       {2, 4, 120, 164, 142, 248, "Cancel"},
                       {3, 10005, 16, 16, 80, 344, ""},
                       {4, 6, 20, 24, 40, 340, "Cloud"},
                       {5, 6, 44, 24, 64, 340, "Mobile"},
                       {6, 5, 90, 16, 110, 340, "Don't ask again"}}));
    for (const char16_t* name : {u"Greek", u"Hebrew", u"Latin"}) {
      fOwned.push_back(NewDictionaryPtr());
      SetDictionaryUnicodeString(fOwned.back().get(), kInterlinearSetNameKey, name);
      gInterlinearSets.push_back(fOwned.back().get());
    }
  }
  void TearDown() override {
    gInterlinearSets.clear();
    DitlFixture::TearDown();
  }
  template <class T, class... Args>
  T* Add(Args... args) {
    auto* d = new T(args...);
    EXPECT_TRUE(fWindow->AddDocument(d));
    d->BuildDialog(false);
    return d;
  }
  static std::vector<std::u16string> Names() {
    std::vector<std::u16string> names;
    for (TDictionary* set : gInterlinearSets) {
      std::u16string name;
      GetDictionaryUnicodeStringOK(set, kInterlinearSetNameKey, name);
      names.push_back(name);
    }
    return names;
  }
  std::vector<TDictionaryPtr> fOwned;
};

TEST_F(ListDialogsTest, RemovedStringsReachTheCallerOnlyWhenAccepted) {
  TUStrArray strings;
  for (const char16_t* s : {u"KJV", u"ESV", u"NASB"}) strings.Add(s);
  TStringsOwner owner;
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept);
    auto* d = Add<TClosingDialog<TRemoveStringsDlg>>(&strings, static_cast<TObj*>(&owner));
    ReloadItemList(d->ItemView(), 3, false);
    SelectItemRow(d->ItemView(), 3, 2);
    d->DoItemHit(4, QuorvaEvent{});
    // The list keeps a row selected for the next Remove (in this
    // several-row list, the one before the removed row).
    int32_t row = 0, rows = 0;
    EXPECT_TRUE(GetNextSelectedItemRow(d->ItemView(), 3, row, rows));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(rows, 2);
    d->DoItemHit(accept ? 1 : 2, QuorvaEvent{});
    EXPECT_EQ(d->fCloses, 1);
  }
  ASSERT_EQ(strings.Count(), 2);
  EXPECT_EQ(strings.Get(1), u"KJV");
  EXPECT_EQ(strings.Get(2), u"NASB");
  EXPECT_EQ(owner.fUpdates, 1);
}

TEST_F(ListDialogsTest, CancelKeepsDeletedSetsAndPutsBackNames) {
  auto* d = Add<TTestArrangeDlg>(true);
  ReloadItemList(d->ItemView(), 4, false);
  d->Setup();
  SelectItemRow(d->ItemView(), 4, 2);
  d->UpdateSetButtons(true);
  SetItemTextW(d->ItemView(), 9, u"Aramaic");
  EXPECT_TRUE(d->CommitSetName());
  EXPECT_EQ(Names()[1], u"Aramaic");  // renames reach the shared sets at once
  SelectItemRow(d->ItemView(), 4, 1);
  d->UpdateSetButtons(true);
  d->DoItemHit(6, QuorvaEvent{});
  d->DoItemHit(2, QuorvaEvent{});
  EXPECT_EQ(d->fCloses, 1);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Greek", u"Hebrew", u"Latin"}));
}

TEST_F(ListDialogsTest, AcceptStoresTheArrangementAndRefusesDuplicateNames) {
  auto* d = Add<TTestArrangeDlg>(true);
  ReloadItemList(d->ItemView(), 4, false);
  d->Setup();
  SelectItemRow(d->ItemView(), 4, 2);
  d->UpdateSetButtons(true);
  SetItemTextW(d->ItemView(), 9, u"greek");
  EXPECT_FALSE(d->CommitSetName());
  EXPECT_EQ(d->fAlerts, std::vector<int>{750009});
  SetItemTextW(d->ItemView(), 9, u"Hebrew");
  d->DoItemHit(7, QuorvaEvent{});  // Hebrew moves up
  EXPECT_TRUE(d->fContentChanged);
  d->DoItemHit(1, QuorvaEvent{});
  EXPECT_EQ(d->fAlerts, std::vector<int>{750009});
  EXPECT_EQ(d->fCloses, 1);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Hebrew", u"Greek", u"Latin"}));
}

bool SignedIn() { return true; }

TEST_F(ListDialogsTest, SyncChoiceIsRememberedOnlyWhenAsked) {
  SetSettingsPathResolver([this](ESettingsLocation loc) { return fTemp.Path() + SettingsFileName(loc); });
  SetIntSetting(kSettingPreferredSyncType, 0, true);
  gSyncSignedInProc = SignedIn;
  auto* d = Add<TClosingDialog<TSyncTypeSelectDialog>>();
  d->CheckInitialChoice();
  EXPECT_EQ(GetItemValue(d->ItemView(), 4), 1);  // signed in: cloud first
  EXPECT_EQ(GetItemValue(d->ItemView(), 5), 0);
  SetItemValue(d->ItemView(), 4, 0);
  SetItemValue(d->ItemView(), 5, 1);
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(GetIntSetting(kSettingPreferredSyncType), 0);
  SetItemValue(d->ItemView(), 6, 1);
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(GetIntSetting(kSettingPreferredSyncType), 2);
  gSyncSignedInProc = nullptr;
  SetIntSetting(kSettingPreferredSyncType, 0, true);
  FreeAllSettingsCaches();
  SetSettingsPathResolver(nullptr);
}

}  // namespace
