#include <gtest/gtest.h>

#include <fstream>

#include "framework/services/ditl_resources.h"
#include "framework/strings_file.h"
#include "platform/data/byte_buffer.h"
#include "support/temp_path_override.h"

namespace {

const char kPlist[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>300</key>
  <dict>
    <key>ditlHeight</key><integer>120</integer>
    <key>ditlWidth</key><integer>340</integer>
    <key>ditlSubViewInfo</key>
    <array>
      <dict>
        <key>content</key><string>Save &amp; Close</string>
        <key>top</key><integer>80</integer>
        <key>itemType</key><integer>4</integer>
        <key>left</key><integer>250</integer>
        <key>bottom</key><integer>100</integer>
        <key>right</key><integer>330</integer>
        <key>itemNum</key><integer>1</integer>
      </dict>
      <dict>
        <key>itemNum</key><integer>2</integer>
        <key>iKind</key><integer>8</integer>
        <key>content</key><string>a &amp;lt; b &amp;amp; caf&#233; &#x2192;</string>
        <key>top</key><string>12</string>
        <key>left</key><integer>99999</integer>
        <key>note</key><integer>7</integer>
      </dict>
      <dict>
        <key>itemNum</key><integer>3</integer>
        <key>content</key><string/>
      </dict>
    </array>
  </dict>
  <key>301</key>
  <dict>
    <key>ditlHeight</key><integer>50</integer>
    <key>ditlWidth</key><integer>60</integer>
  </dict>
</dict>
</plist>
)";

class DitlResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { SetStringsResourcesFolder(fTemp.Path()); }
  void TearDown() override {
    ReleaseDitlResources();
    SetStringsResourcesFolder("");
  }
  void WriteFile(const std::string& text) {
    std::ofstream(fTemp.Path() + kDitlResourceFileName, std::ios::binary) << text;
  }
  TTempFolder fTemp;
};

TEST_F(DitlResourcesTest, ListsGiveTheirSizeAndItemsWhateverTheKeyOrder) {
  int32_t count = -1;
  int16_t width = -1, height = -1;
  TDitlResource* list = nullptr;
  EXPECT_FALSE(GetDitlInfo(300, count, width, height, list));  // no file yet: tried again later
  WriteFile(kPlist);
  ASSERT_TRUE(GetDitlInfo(300, count, width, height, list));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(width, 340);
  EXPECT_EQ(height, 120);

  int32_t number = 0, kind = 0;
  Rect bounds;
  std::string content;
  ASSERT_TRUE(GetDitlItem(list, 1, number, kind, bounds, content));
  EXPECT_EQ(number, 1);
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(std::vector<int16_t>({bounds.top, bounds.left, bounds.bottom, bounds.right}),
            std::vector<int16_t>({80, 250, 100, 330}));
  EXPECT_EQ(content, "Save & Close");

  ASSERT_TRUE(GetDitlItem(list, 2, number, kind, bounds, content));
  EXPECT_EQ(kind, 8);                // any key starting with i but itemNum is the kind
  EXPECT_EQ(bounds.top, 0);          // a string where a number belongs counts 0
  EXPECT_EQ(bounds.left, 32767);     // clamped to the 16-bit field
  EXPECT_EQ(content, "a &lt; b &amp; caf\x8e ");  // one level of entities; no MacRoman arrow

  ASSERT_TRUE(GetDitlItem(list, 3, number, kind, bounds, content));
  EXPECT_EQ(content, "");  // a self-closed string is empty

  EXPECT_FALSE(GetDitlItem(list, 4, number, kind, bounds, content));
  EXPECT_EQ(number, 0);
  EXPECT_FALSE(GetDitlItem(nullptr, 1, number, kind, bounds, content));

  ASSERT_TRUE(GetDitlInfo(301, count, width, height, list));
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(GetDitlInfo(302, count, width, height, list));
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(count, 0);
}

TEST_F(DitlResourcesTest, DamagedOrEmptyFilesGiveNoLists) {
  for (const char* text : {"", "<plist><dict><key>300</key><dict>", "not xml at all"}) {
    SCOPED_TRACE(text);
    WriteFile(text);
    EXPECT_FALSE(LoadDitlResources());
  }
}

TEST_F(DitlResourcesTest, ItemRecordLayout) {
  TDITLRec rec;
  rec.itemKind = 16;
  rec.itemNumber = 0x0102;
  rec.bounds = {1, 2, 3, -1};
  TByteBuffer buffer;
  int32_t pos = 0;
  rec.WriteToBuffer(nullptr, pos, false);
  ASSERT_EQ(pos, 16);
  buffer.SetSize(16);
  struct Order {
    bool swap;
    uint8_t bytes[16];
  };
  const Order orders[] = {
      {true, {0, 0, 0, 16, 0, 0, 1, 2, 0, 1, 0, 2, 0, 3, 0xFF, 0xFF}},
      {false, {16, 0, 0, 0, 2, 1, 0, 0, 1, 0, 2, 0, 3, 0, 0xFF, 0xFF}},
  };
  for (const Order& o : orders) {
    SCOPED_TRACE(o.swap);
    pos = 0;
    rec.WriteToBuffer(&buffer, pos, o.swap);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(buffer.GetByte(i), o.bytes[i]) << i;
    TDITLRec back;
    pos = 0;
    back.ReadFromBuffer(&buffer, pos, o.swap);
    EXPECT_EQ(back.itemNumber, 0x0102);
    EXPECT_EQ(back.bounds.right, -1);
  }
}

}  // namespace
