#pragma once
// A pane test that opens tools written into its own temporary folder; the
// tools stay open until the test ends.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../modules/tools/tool_file_writer.h"
#include "../../panes/core/pane_test_support.h"
#include "modules/tools/helps_version.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"

class ToolFilePaneTest : public panetest::PaneTest {
 protected:
  void TearDown() override {
    fTools.clear();
    panetest::PaneTest::TearDown();
  }
  // The tool written to the file of that name in the folder, and opened.
  THelpsVersion* OpenTool(const TToolFileSpec& spec, const std::string& file) {
    const std::string path = fTemp.Path() + file;
    EXPECT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    EXPECT_FALSE(err);
    fTools.push_back(std::move(tool));
    return fTools.back().get();
  }

  TTempPathOverride fTemp;
  std::vector<std::unique_ptr<THelpsVersion>> fTools;
};
