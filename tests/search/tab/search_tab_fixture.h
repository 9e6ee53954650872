#pragma once
// Pane tests of a search tab: the shipped English string lists in place of
// the pane test's own, and for SearchTabTest also the search operators' names,
// the first option mode and word searches unless a test asks for flex ones.

#include "../../panes/core/pane_test_support.h"
#include "support/shipped_string_lists.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/text/search_operators.h"

namespace panetest {

using SearchTabListsTest = ShippedStringLists<PaneTest>;

class SearchTabTest : public SearchTabListsTest {
 protected:
  void SetUp() override {
    SearchTabListsTest::SetUp();
    LoadOperatorNames();
    SetIntSetting(kSettingFieldTypeNum, 1, true);
    SetBoolSetting(kSettingDefaultFlexSearch, false, true);
  }
  void TearDown() override {
    FreeOperatorNames();
    SetIntSetting(kSettingFieldTypeNum, -1, true);
    SearchTabListsTest::TearDown();
  }
};

}  // namespace panetest
