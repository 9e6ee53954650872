// Telling usable modules from freed ones and load-error stand-ins.

#include <gtest/gtest.h>

#include "framework/modules/proto_module.h"
#include "modules/imports/module_usability.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "support/temp_path_override.h"

namespace {

TEST(ModuleUsability, FreedAndErrorModulesAreNotUsable) {
  TTempPathOverride paths;
  EXPECT_FALSE(IsErrorVersion(nullptr));
  auto* file = new TFile();
  InitTFile(file, u"/data/tools/Lexicon.atool");
  TProtoModule* loaded = new TProtoModule(file);
  TProtoModule* broken = TProtoModule::CreateWithError("Broken", emFileError);
  EXPECT_FALSE(IsErrorVersion(loaded));
  EXPECT_TRUE(IsErrorVersion(broken));
  const TProtoModule* freed = loaded;
  ReleaseModule(loaded);
  EXPECT_TRUE(IsErrorVersion(freed));
  ReleaseModule(broken);
}

}  // namespace
