#pragma once
// A test fixture whose tests read the English string lists shipped under
// resources/ (both the localizable and the internal lists), restoring the
// program's list globals afterwards.

#include <gtest/gtest.h>

#include "framework/strings_file.h"
#include "platform/text/string_lists.h"

class ShippedStringListsTest : public ::testing::Test {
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
  }

  static inline TStrResource* sLocal = nullptr;
  static inline TStrResource* sInternal = nullptr;
  TProtoStrResource* fSavedLocal = nullptr;
  TProtoStrResource* fSavedInternal = nullptr;
};
