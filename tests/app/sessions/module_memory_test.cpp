// Whether memory is free, in one unit, and freeing it by releasing modules.

#include "app/sessions/module_memory.h"

#include <gtest/gtest.h>

namespace {

int64_t gAvailable = 0;
int gMapReleases = 0;

class ModuleMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = gAvailableMemoryKBProc;
    gAvailableMemoryKBProc = [] { return gAvailable; };
    gMapReleases = 0;
  }
  void TearDown() override {
    gAvailableMemoryKBProc = fSaved;
    gReleaseMapDatabaseHook = nullptr;
  }
  int64_t (*fSaved)() = nullptr;
};

TEST_F(ModuleMemoryTest, KilobytesAgainstKilobytes) {
  struct Case {
    int64_t available;
    int64_t wanted;
    bool free;
  };
  const Case cases[] = {{100000, 100000, true}, {99999, 100000, false}, {4096000, 100000, true}, {-1, 100000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.available);
    gAvailable = c.available;
    EXPECT_EQ(HasFreeMemory(c.wanted), c.free);
  }
}

TEST_F(ModuleMemoryTest, TheMapDatabaseGoesFirstAndFreeMemoryStopsTheRelease) {
  gReleaseMapDatabaseHook = [] {
    ++gMapReleases;
    gAvailable += 50000;
  };
  gAvailable = 60000;
  EXPECT_TRUE(EnsureFreeModuleMemory(nullptr, 100000));
  EXPECT_EQ(gMapReleases, 1);
  EXPECT_TRUE(EnsureFreeModuleMemory(nullptr, 100000));  // free already: nothing released
  EXPECT_EQ(gMapReleases, 1);
  gAvailable = 0;
  EXPECT_FALSE(EnsureFreeModuleMemory(nullptr, 100000));  // nothing more to release
  EXPECT_EQ(CountOpenModules(), 0);
}

}  // namespace
