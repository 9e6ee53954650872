#include "framework/jobs/framework_unit.h"

#include <gtest/gtest.h>

#include "foundation/debug_log.h"
#include "foundation/threads.h"
#include "support/temp_path_override.h"

namespace {

TEST(FrameworkUnit, StartUpLogsHooksAndValueLines) {
  TTempPathOverride over;
  TurnOnOptionalDebugInfo();
  TBuildNameHook savedBuildName = gBuildNameHook.load();
  gBuildNameHook = [] { return std::string("Build X\r\nApp build:\t7"); };

  FrameworkUnitStartUp();
  TObj map;
  EXPECT_FALSE(MapDatabaseLoaded());
  gMapDatabase = &map;
  EXPECT_TRUE(MapDatabaseLoaded());
  EXPECT_FALSE(TimelineDatabaseLoaded());
  gTimelineDatabaseLoadedHook = [] { return true; };  // the timeline unit's own answer
  EXPECT_TRUE(TimelineDatabaseLoaded());
  gMapDatabase = nullptr;

  DebugLogValue("count", -5);
  DebugLogValue("big", INT64_MAX);
  FrameworkUnitShutDown();
  gBuildNameHook = savedBuildName;

  const std::string log = ReadWholeFile(GetDebugLogPath());
  const size_t init = log.find("p040 INITIALIZATION");
  const size_t build = log.find("App build:\t", init);  // the log's header may carry one too
  const size_t fini = log.find("p040 FINALIZATION");
  ASSERT_NE(init, std::string::npos);
  EXPECT_LT(init, build);
  EXPECT_LT(build, fini);
  EXPECT_NE(log.find("\r\ncount   -5\r\n"), std::string::npos);
  EXPECT_NE(log.find("\r\nbig   9223372036854775807\r\n"), std::string::npos);
}

}  // namespace
