// Arranging saved sets: the stored list changes only on accept, and Cancel
// puts back names already renamed in the shared set dictionaries.

#include "documents/dialog_kinds/set_arrangement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/dictionary.h"
#include "settings/files/pref_file.h"

namespace {

constexpr char16_t kNameKey[] = u"com.brackwyn.settings.interlinear.setName";

class SetArrangementTest : public ::testing::Test {
 protected:
  SetArrangementTest() {
    for (const char16_t* name : {u"Greek", u"Hebrew", u"Latin"}) {
      fOwned.push_back(NewDictionaryPtr());
      SetDictionaryUnicodeString(fOwned.back().get(), kNameKey, name);
      fStored.push_back(fOwned.back().get());
    }
  }
  std::vector<std::u16string> StoredNames() const {
    std::vector<std::u16string> names;
    for (TDictionary* d : fStored) {
      std::u16string n;
      GetDictionaryUnicodeStringOK(d, kNameKey, n);
      names.push_back(n);
    }
    return names;
  }
  std::vector<TDictionaryPtr> fOwned;
  std::vector<TDictionary*> fStored;
};

}  // namespace

TEST_F(SetArrangementTest, CancelPutsBackRenamedNamesOrderAndDeletedSets) {
  TSetArrangement arrange(&fStored, kNameKey);
  arrange.Rename(1, u"Koine");
  arrange.Rename(1, u"Koine 2");  // the first name is the one put back
  EXPECT_EQ(arrange.Move(1, false), 2);
  arrange.Delete(3);
  // Renames show in the shared dictionaries at once.
  EXPECT_EQ(StoredNames(), (std::vector<std::u16string>{u"Koine 2", u"Hebrew", u"Latin"}));
  arrange.Cancel();
  EXPECT_EQ(StoredNames(), (std::vector<std::u16string>{u"Greek", u"Hebrew", u"Latin"}));
  EXPECT_EQ(arrange.Count(), 3);
}

TEST_F(SetArrangementTest, AcceptStoresTheOrderAndHandsBackDeletedSets) {
  TSetArrangement arrange(&fStored, kNameKey);
  TDictionary* latin = fStored[2];
  arrange.Rename(2, u"Aramaic");
  EXPECT_EQ(arrange.Move(1, true), 1);  // the top row cannot move up
  EXPECT_EQ(arrange.Move(2, true), 1);
  arrange.Delete(3);
  std::vector<TDictionary*> deleted = arrange.Accept();
  EXPECT_EQ(StoredNames(), (std::vector<std::u16string>{u"Aramaic", u"Greek"}));
  EXPECT_EQ(deleted, (std::vector<TDictionary*>{latin}));
  // A cancel after accepting changes nothing.
  arrange.Cancel();
  EXPECT_EQ(StoredNames(), (std::vector<std::u16string>{u"Aramaic", u"Greek"}));
}
