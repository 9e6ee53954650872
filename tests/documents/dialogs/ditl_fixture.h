#pragma once
// Dialog item lists written for a test: entries as the resource file holds
// them, and a fixture that loads them from a fresh folder.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/documents/framework_fixture.h"
#include "framework/services/ditl_resources.h"
#include "framework/strings_file.h"
#include "support/temp_path_override.h"

struct Entry {
  int number;
  int kind;
  int top, left, bottom, right;
  std::string text;
};

inline std::string ListXml(int id, int width, int height, const std::vector<Entry>& entries) {
  std::string s = "<key>" + std::to_string(id) + "</key><dict><key>ditlWidth</key><integer>" +
                  std::to_string(width) + "</integer><key>ditlHeight</key><integer>" + std::to_string(height) +
                  "</integer><key>ditlSubViewInfo</key><array>";
  for (const Entry& e : entries) {
    s += "<dict><key>itemNum</key><integer>" + std::to_string(e.number) + "</integer><key>itemType</key><integer>" +
         std::to_string(e.kind) + "</integer><key>top</key><integer>" + std::to_string(e.top) +
         "</integer><key>left</key><integer>" + std::to_string(e.left) + "</integer><key>bottom</key><integer>" +
         std::to_string(e.bottom) + "</integer><key>right</key><integer>" + std::to_string(e.right) +
         "</integer><key>content</key><string>" + e.text + "</string></dict>";
  }
  return s + "</array></dict>";
}

// Loads the lists into the item-list resources for the test; the window all
// dialogs of the test live in is fWindow.
class DitlFixture : public FrameworkTest {
 protected:
  void LoadLists(const std::string& lists) {
    SetStringsResourcesFolder(fTemp.Path());
    std::ofstream(fTemp.Path() + kDitlResourceFileName, std::ios::binary)
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" << lists << "</dict></plist>";
    ASSERT_TRUE(LoadDitlResources());
    fWindow = new TRecordingWindow();
    fWindow->ShowWindow(true);
  }
  void TearDown() override {
    FrameworkTest::TearDown();
    ReleaseDitlResources();
    SetStringsResourcesFolder("");
  }
  TTempFolder fTemp;
  TRecordingWindow* fWindow = nullptr;
};
