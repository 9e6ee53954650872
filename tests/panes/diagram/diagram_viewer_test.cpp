// The diagram viewer: embedded diagrams in either byte order, zoom steps,
// the links of its words.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "panes/diagram/diagram_objects.h"
#include "panes/diagram/diagram_records.h"
#include "panes/diagram/diagram_viewer.h"
#include "platform/data/byte_buffer.h"

namespace {

template <class R>
void Append(std::vector<uint8_t>& out, const R& rec, bool swap) {
  int32_t size = 0;
  rec.WriteToBuffer(nullptr, size, swap);
  TByteBuffer buffer(size);
  int32_t pos = 0;
  rec.WriteToBuffer(&buffer, pos, swap);
  out.insert(out.end(), buffer.data.begin(), buffer.data.end());
}

void AppendInt32(std::vector<uint8_t>& out, int32_t value, bool swap) {
  TByteBuffer buffer(4);
  buffer.PutInt32(0, value, swap);
  out.insert(out.end(), buffer.data.begin(), buffer.data.end());
}

// Version, head record, a first list with a black line, a second list with
// a linked word.
std::vector<uint8_t> EmbeddedDiagram(int32_t version, bool swap) {
  std::vector<uint8_t> out;
  AppendInt32(out, version, swap);
  TDiagramDocRec head;
  head.name = "John 1:1";
  Append(out, head, swap);
  AppendInt32(out, 1, swap);
  TObjectInfoRec line;
  line.fTypeCode = kLineObject;
  line.fRect = Rect{10, 40, 20, 140};
  Append(out, line, swap);
  AppendInt32(out, 1, swap);
  TObjectInfoRec word;
  word.fTypeCode = kTextObject;
  word.fRect = Rect{0, 60, 16, 120};
  Append(out, word, swap);
  TTextObjectInfoRec text;
  text.fText = "logos";
  text.fColorCode = 1;
  text.fLinkNumber = 9;
  Append(out, text, swap);
  return out;
}

TEST(DiagramViewerTest, EmbeddedDiagramLoadsInEitherByteOrderOnlyAtVersionSeven) {
  struct Case {
    int32_t version;
    bool writtenSwapped;
    bool readSwapped;
    bool loads;
  };
  const Case cases[] = {{7, false, false, true}, {7, true, false, true}, {7, false, true, true},
                        {6, false, false, false}, {8, true, false, false}, {0, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    TByteBuffer data;
    data.data = EmbeddedDiagram(c.version, c.writtenSwapped);
    TProtoDiagramViewer viewer(nullptr, 100);
    bool error = false;
    EXPECT_EQ(LoadEmbeddedDiagram(viewer, &data, c.readSwapped, error), c.loads);
    EXPECT_FALSE(error);
    EXPECT_EQ(viewer.fFirstList->Count(), c.loads ? 1 : 0);
    EXPECT_EQ(viewer.fSecondList->Count(), c.loads ? 1 : 0);
    EXPECT_EQ(viewer.fLeastLeft, c.loads ? 40 : 32767);
    EXPECT_EQ(viewer.fGreatestRight, c.loads ? 140 : 0);
  }
}

TEST(DiagramViewerTest, NightModeRecoloursEmbeddedObjects) {
  SetBoolSetting(kSettingIsNightMode, true, true);
  TByteBuffer data;
  data.data = EmbeddedDiagram(7, false);
  TProtoDiagramViewer viewer(nullptr, 100);
  bool error = false;
  ASSERT_TRUE(LoadEmbeddedDiagram(viewer, &data, false, error));
  SetBoolSetting(kSettingIsNightMode, false, true);
  EXPECT_EQ(GetDiagramObject(viewer.fFirstList->fObjects, 1)->fColorCode, 13);
  EXPECT_EQ(GetDiagramObject(viewer.fSecondList->fObjects, 1)->fColorCode, 13);
}

TEST(DiagramViewerTest, StepZoomMultipliesWithinItsLimitsAndScalesScrolls) {
  TProtoDiagramViewer viewer(nullptr, 100);
  viewer.fHScroll = 10;
  viewer.fVScroll = -30;
  EXPECT_TRUE(viewer.StepZoom(25));
  EXPECT_FLOAT_EQ(viewer.fZoom, 2.0f);
  EXPECT_EQ(viewer.fHScroll, 20);
  EXPECT_EQ(viewer.fVScroll, -60);
  EXPECT_TRUE(viewer.StepZoom(25));
  EXPECT_FLOAT_EQ(viewer.fZoom, 2.8f);
  EXPECT_FALSE(viewer.StepZoom(25));
  EXPECT_FALSE(viewer.StepZoom(0));

  TProtoDiagramViewer other(nullptr, 100);
  EXPECT_TRUE(other.StepZoom(-25));
  EXPECT_FLOAT_EQ(other.fZoom, 0.5f);
  EXPECT_FALSE(other.StepZoom(-25));
  EXPECT_FLOAT_EQ(other.fZoom, 0.5f);
}

TEST(DiagramViewerTest, LinkAtPointFindsLinkedWordsOfTheSecondList) {
  TByteBuffer data;
  data.data = EmbeddedDiagram(7, false);
  TProtoDiagramViewer viewer(nullptr, 100);
  viewer.fOwnerFrame = BWRect{0, 180, 0, 100};  // centres the extent 40..140
  bool error = false;
  ASSERT_TRUE(LoadEmbeddedDiagram(viewer, &data, false, error));
  int32_t h = 0, v = 0;
  viewer.GetScrollOffsets(h, v);
  EXPECT_EQ(h, 0);
  int32_t link = -1;
  EXPECT_TRUE(viewer.LinkAtPoint(link, Point{8, 70}));
  EXPECT_EQ(link, 9);
  // The line of the first list carries no link.
  EXPECT_FALSE(viewer.LinkAtPoint(link, Point{15, 45}));
  EXPECT_EQ(link, 0);

  // The content hugs the diagram's extent, 6 units either side, and its
  // height at the zoom.
  Rect content;
  viewer.GetContentRect(content);
  EXPECT_EQ(content.left, 34);
  EXPECT_EQ(content.right, 146);
  EXPECT_EQ(content.top, 0);
  EXPECT_EQ(content.bottom, 100);
  ASSERT_TRUE(viewer.StepZoom(25));
  viewer.GetContentRect(content);
  EXPECT_EQ(content.bottom, 200);
  EXPECT_EQ(content.right - content.left, 180);  // clipped to the frame
}

}  // namespace
