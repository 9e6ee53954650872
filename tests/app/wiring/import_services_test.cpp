#include "app/wiring/import_services.h"

#include <gtest/gtest.h>

#include <string>

#include "modules/imports/pdf_reference_marking.h"
#include "modules/text/references/reference_fixture.h"

TEST(TextReferenceFinder, FindsAReferenceAndItsContinuationForTheText) {
  TReferenceTestText bible;
  ASSERT_TRUE(bible.fLoadedOK);
  std::unique_ptr<TImportReferenceFinder> finder = MakeTextReferenceFinder(&bible);
  const std::string text = "As in John 3:16; 4:2 we read";

  const int32_t afterFirst = static_cast<int32_t>(text.find(';'));
  int32_t start = -1;
  int32_t length = 0;
  ASSERT_TRUE(finder->FindBackward(text, 0, afterFirst, start, length));
  EXPECT_EQ(text.substr(start, length), "John 3:16");
  ASSERT_TRUE(finder->ParsesForTool(text.substr(start, length)));

  ASSERT_TRUE(finder->FindFollowing(text, afterFirst, static_cast<int32_t>(text.size()), start, length));
  EXPECT_EQ(text.substr(start, length), "4:2");

  // Nothing before the low limit, nothing past the text, and no book the text lacks.
  EXPECT_FALSE(finder->FindBackward(text, afterFirst - 2, afterFirst, start, length));
  EXPECT_FALSE(finder->FindBackward(text, 0, static_cast<int32_t>(text.size()) + 5, start, length));
  EXPECT_FALSE(finder->ParsesForTool("Hezekiah 3:1"));
}
