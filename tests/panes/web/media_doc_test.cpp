// The media window: the start time a link carries, which window a link
// reuses, what the window shows and that it is always shown; sounds play
// without a window.

#include "panes/web/media_doc.h"

#include <gtest/gtest.h>

#include "controls/web_control_hooks.h"
#include "foundation/text_convert.h"
#include "web_test_support.h"

namespace {

TEST(MediaDoc, SplitMediaStartTime) {
  struct Case {
    const char* link;
    const char* rest;
    int32_t seconds;
  };
  const Case cases[] = {
      {"x#00:01:30", "x", 90},
      {"clip.mp3#01:02:03", "clip.mp3", 3723},
      {"clip.mp3#01.02.03", "clip.mp3", 3723},  // any separators
      {"http://example.com/v.mp4#00:00:10", "http://example.com/v.mp4", 10},
      {"#00:00:05", "", 5},
      {"clip#1:02:03", "clip#1:02:03", 0},      // the "#" is not ninth from the end
      {"a#00:01:30x", "a#00:01:30x", 0},
      {"clip.mp3", "clip.mp3", 0},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    std::string link = c.link;
    int32_t seconds = -1;
    SplitMediaStartTime(link, seconds);
    EXPECT_EQ(link, c.rest);
    EXPECT_EQ(seconds, c.seconds);
  }
}

struct TMediaWorld : TLinkWorld {
  TMediaWorld() {
    gMedia = this;
    gMediaDocHooks.make = []() -> TMultiMediaDoc* {
      auto* doc = new TMultiMediaDoc();
      gMedia->fDocs.emplace_back(doc);
      return doc;
    };
    gMediaDocHooks.show = [](TMultiMediaDoc* doc) { gMedia->fShown.push_back(doc); };
    gMediaDocHooks.allDocuments = [](TDocumentList& list) {
      for (const auto& doc : gMedia->fDocs) list.Add(doc.get());
    };
    gMediaDocHooks.bringForward = [](TDocument* doc) { gMedia->fForward.push_back(doc); };
  }
  ~TMediaWorld() {
    gMediaDocHooks = TMediaDocHooks{};
    fDocs.clear();
    gMedia = nullptr;
  }
  TMultiMediaDoc* Media(size_t n) { return dynamic_cast<TMultiMediaDoc*>(fDocs.at(n).get()); }

  static inline TMediaWorld* gMedia = nullptr;
  std::vector<TDocument*> fShown;
};

TEST(MediaDoc, AWindowStartsAtTheLinkTimeWithoutTheSuffixInTitleOrName) {
  TMediaWorld world;
  TProtoModule* tool = world.MakeModule();
  OpenMediaWindow("clip.mp3#00:01:30", nullptr, tool, false);
  ASSERT_EQ(world.fDocs.size(), 1u);
  TMultiMediaDoc* doc = world.Media(0);
  EXPECT_EQ(doc->fStartTime, 90);
  EXPECT_EQ(doc->fPath, "clip.mp3");
  EXPECT_EQ(doc->fTitle, "clip");
  EXPECT_EQ(doc->GetName(), u"Tool: clip.mp3");
  EXPECT_EQ(doc->fMediaPath, world.ToolPath("clip.mp3"));
  EXPECT_EQ(doc->fModuleName, "Tool");
  EXPECT_EQ(doc->GetDocKind(), kMediaDocKind);
  EXPECT_TRUE(doc->IsRecycling());
  EXPECT_EQ(world.fShown, std::vector<TDocument*>{doc});
}

TEST(MediaDoc, MediaResolvesOnlyAsAWebAddressOrInsideTheModuleFolder) {
  TMediaWorld world;
  TProtoModule* tool = world.MakeModule();
  world.fKeys.fControl = true;  // a window of its own each
  struct Case {
    const char* link;
    bool withModule;
    const char* address;
    bool file;
    const char* title;
  };
  const Case cases[] = {
      {"http://example.com/media/talk.mp4#00:00:07", false, "http://example.com/media/talk.mp4", false, "talk"},
      {"clip.mp3", true, "", true, "clip"},
      {"../secret.html", true, "", false, "../secret"},
      {"clip.mp3", false, "", false, "clip"},
      // A whole path plays as it is only where no module owns the link.
      {"/home/u/Videos/talk.mp4", false, "", true, "/home/u/Videos/talk"},
      {"/home/u/Videos/talk.mp4", true, "", false, "/home/u/Videos/talk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    OpenMediaWindow(c.link, nullptr, c.withModule ? tool : nullptr, true);
    TMultiMediaDoc* doc = world.Media(world.fDocs.size() - 1);
    EXPECT_EQ(doc->fAddress, c.address);
    EXPECT_EQ(!doc->fMediaPath.empty(), c.file);
    EXPECT_EQ(doc->fTitle, c.title);
    EXPECT_FALSE(doc->IsRecycling());
  }
  // Every window was shown, also those opened without a pane or a module.
  EXPECT_EQ(world.fShown.size(), world.fDocs.size());
}

TEST(MediaDoc, RecyclingWindowsAreReusedByModule) {
  TMediaWorld world;
  TProtoModule* toolA = world.MakeModule();
  TProtoModule toolB;
  toolB.SetModuleName("Other");
  OpenMediaWindow("clip.mp3", nullptr, toolA, false);
  OpenMediaWindow("song.mp3", nullptr, &toolB, false);
  ASSERT_EQ(world.fDocs.size(), 2u);
  TMultiMediaDoc* a = world.Media(0);
  TMultiMediaDoc* b = world.Media(1);

  OpenMediaWindow("clip.mp3#00:00:20", nullptr, toolA, true);
  EXPECT_EQ(world.fDocs.size(), 2u);
  EXPECT_EQ(a->fStartTime, 20);
  EXPECT_TRUE(a->fVideo);
  EXPECT_EQ(b->fStartTime, 0);
  EXPECT_EQ(world.fForward, std::vector<TDocument*>{a});

  // Without a module every recycling window takes the link; the first comes forward.
  world.fForward.clear();
  OpenMediaWindow("http://example.com/x.mp3#00:00:03", nullptr, nullptr, false);
  EXPECT_EQ(a->fStartTime, 3);
  EXPECT_EQ(b->fStartTime, 3);
  EXPECT_EQ(a->fModuleName, "Tool");  // the module name keeps its first value
  EXPECT_EQ(world.fForward, std::vector<TDocument*>{a});

  // Ctrl: a new window that later links pass by.
  world.fKeys.fControl = true;
  OpenMediaWindow("clip.mp3", nullptr, toolA, false);
  ASSERT_EQ(world.fDocs.size(), 3u);
  EXPECT_FALSE(world.Media(2)->IsRecycling());
  EXPECT_EQ(a->fStartTime, 3);
}

TEST(MediaDoc, WindowExtents) {
  TMultiMediaDoc doc;
  doc.fVideo = false;
  EXPECT_EQ(doc.GetMinWindowExtent(true), 76);
  EXPECT_EQ(doc.GetMinWindowExtent(false), 300);
  doc.fVideo = true;
  EXPECT_EQ(doc.GetMinWindowExtent(true), 200);
}

TEST(MediaDoc, SoundsPlayWithoutAWindow) {
  TMediaWorld world;
  static std::vector<std::u16string> played;
  played.clear();
  gWebControlHooks.playSound = [](const std::u16string& path) {
    played.push_back(path);
    return true;
  };
  EXPECT_TRUE(PlayMediaFile(world.ToolPath("clip.mp3")));
  EXPECT_FALSE(PlayMediaFile(""));
  gWebControlHooks.playSound = nullptr;
  EXPECT_FALSE(PlayMediaFile(world.ToolPath("clip.mp3")));
  EXPECT_EQ(played, std::vector<std::u16string>{AnsiToUStr(world.ToolPath("clip.mp3"))});
  EXPECT_TRUE(world.fDocs.empty());
}

}  // namespace
