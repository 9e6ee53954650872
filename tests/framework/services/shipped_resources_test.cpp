// The resources these services read ship with the program and load as they are.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/string_arrays.h"
#include "framework/services/ditl_resources.h"
#include "framework/services/focus_references.h"
#include "framework/services/module_titles.h"
#include "framework/services/word_forms.h"
#include "framework/strings_file.h"
#include "platform/text/string_lists.h"

namespace {

class ShippedResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    fInternal = std::make_unique<TStrResource>("Internal.strings");
    fLocal = std::make_unique<TStrResource>("MyLocalizable.strings");
    gInternalStrResource = fInternal.get();
    gLocalizableStrResource = fLocal.get();
  }
  void TearDown() override {
    ReleaseDitlResources();
    ReleaseWordFormTable();
    ReleaseFocusBookCodes();
    gInternalStrResource = nullptr;
    gLocalizableStrResource = nullptr;
    SetStringsResourcesFolder("");
  }
  std::unique_ptr<TStrResource> fInternal;
  std::unique_ptr<TStrResource> fLocal;
};

TEST_F(ShippedResourcesTest, ListsTablesAndLayoutsLoad) {
  EXPECT_TRUE(fInternal->fLoadError.empty()) << fInternal->fLoadError;
  EXPECT_EQ(ModuleInfoKey(kModuleInfoNameKey), u"module.name Str");

  LoadFocusBookCodes();
  for (int32_t book = 1; book <= kFocusBookCount; ++book) {
    SCOPED_TRACE(book);
    std::string text;
    ASSERT_TRUE(FormatFocusReference(static_cast<int16_t>(book), 2, 3, text));
    int32_t b = 0, c = 0, v = 0;
    ASSERT_TRUE(ParseFocusReference(text, b, c, v));
    EXPECT_EQ(b, book);  // every code is three characters and unique
  }

  std::unique_ptr<TStrArray> forms(GetWordForms("went"));
  ASSERT_GT(forms->Count(), 0);
  EXPECT_EQ(forms->Get(1), "go");

  int32_t count = 0;
  int16_t width = 0, height = 0;
  TDitlResource* list = nullptr;
  ASSERT_TRUE(GetDitlInfo(200, count, width, height, list));
  EXPECT_EQ(count, 4);
  EXPECT_GT(width, 0);
}

}  // namespace
