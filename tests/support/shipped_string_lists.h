#pragma once
// A test fixture whose tests read the English string lists shipped under
// resources/ (both the localizable and the internal lists), restoring the
// program's list globals afterwards. ShippedStringLists<Base> puts the lists
// over another fixture (a pane test, say) whose own SetUp runs first.

#include <gtest/gtest.h>

#include "framework/strings_file.h"
#include "platform/text/string_lists.h"

template <class Base = ::testing::Test>
class ShippedStringLists : public Base {
 protected:
  static void SetUpTestSuite() {
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    sLocal = new TStrResource("MyLocalizable.strings");
    sInternal = new TStrResource("Internal.strings");
    SetStringsResourcesFolder("");
  }
  static void TearDownTestSuite() {
    delete sLocal;
    delete sInternal;
    sLocal = sInternal = nullptr;
  }
  void SetUp() override {
    Base::SetUp();
    ASSERT_TRUE(sLocal->fLoadError.empty()) << sLocal->fLoadError;
    ASSERT_TRUE(sInternal->fLoadError.empty()) << sInternal->fLoadError;
    fSavedLocal = gLocalizableStrResource;
    fSavedInternal = gInternalStrResource;
    gLocalizableStrResource = sLocal;
    gInternalStrResource = sInternal;
  }
  void TearDown() override {
    gLocalizableStrResource = fSavedLocal;
    gInternalStrResource = fSavedInternal;
    Base::TearDown();
  }

  static inline TStrResource* sLocal = nullptr;
  static inline TStrResource* sInternal = nullptr;
  TProtoStrResource* fSavedLocal = nullptr;
  TProtoStrResource* fSavedInternal = nullptr;
};

using ShippedStringListsTest = ShippedStringLists<>;
