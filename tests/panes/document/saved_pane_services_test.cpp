// The text window's starting saved-pane services over the pane document.

#include "panes/document/saved_pane_services.h"

#include <gtest/gtest.h>

#include "panes/core/pane_test_support.h"

namespace {

class SavedPaneServicesTest : public panetest::PaneTest {};

TEST_F(SavedPaneServicesTest, PanesComeFromTheWindowsFactoryAndMissingNamesDoNotOpen) {
  panetest::TTestPaneDoc doc;
  TPaneDocSavedPanes services(&doc);
  TProtoPane* pane = services.MakeSavedPane(kHorizToolPane);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetPaneKind(), kHorizToolPane);
  EXPECT_TRUE(services.ExtraVersionNames(pane).empty());
  EXPECT_TRUE(services.CombinedTextNameOf(pane).empty());
  delete pane;
  std::string found;
  TProtoVersion* module = nullptr;
  EXPECT_FALSE(services.OpenModule("NoSuchText", 1, found, module));
  EXPECT_EQ(module, nullptr);
  EXPECT_TRUE(services.CombinedTextVersions("No Such Set", nullptr).empty());
}

}  // namespace
