#pragma once
// Search tests over the nine English verses: the shipped string lists, the
// operator names and the text written to a fresh folder.

#include <memory>

#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "search/search_fixtures.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

class EnglishTextTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    LoadOperatorNames();
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
  }
  void TearDown() override {
    fText.reset();
    FreeOperatorNames();
    ShippedStringListsTest::TearDown();
  }

  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
};
