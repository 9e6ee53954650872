#include "qvnutils/drag_drop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct SeenFormat {
  int32_t kind;
  std::vector<unsigned char> bytes;
};

struct Message {
  void* window;
  uint32_t message;
  intptr_t first;
};

// What the fake toolkit saw; the drag answers fEffect at once.
struct Recorder {
  std::vector<std::vector<SeenFormat>> drags;
  std::vector<uint32_t> allowed;
  std::vector<Message> messages;
  int32_t effect = kQvnDropEffectCopy;
  bool nestDrag = false;
  int32_t nestedAnswer = 0;
  std::vector<std::pair<void*, int32_t>> registered;
  std::vector<void*> unregistered;
};

Recorder* gRec = nullptr;
int gTargetToken = 0;

int32_t FakePerform(void* window, const QvnDragFormat* formats, int32_t count, uint32_t allowed) {
  std::vector<SeenFormat> seen;
  for (int32_t i = 0; i < count; ++i) {
    const auto* b = static_cast<const unsigned char*>(formats[i].bytes);
    seen.push_back(SeenFormat{formats[i].kind, std::vector<unsigned char>(b, b + formats[i].size)});
  }
  gRec->drags.push_back(seen);
  gRec->allowed.push_back(allowed);
  if (gRec->nestDrag) gRec->nestedAnswer = PerformDragDrop(window, nullptr, kQvnDragDataObject);
  return gRec->effect;
}

void FakeSend(void* window, uint32_t message, intptr_t first, intptr_t) {
  gRec->messages.push_back(Message{window, message, first});
}

void* FakeRegister(void* window, int32_t flag) {
  gRec->registered.emplace_back(window, flag);
  return &gTargetToken;
}

void FakeUnregister(void*, void* target) { gRec->unregistered.push_back(target); }

class DragDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gRec = &rec;
    QvnDragProvider p{&FakePerform, &FakeSend, &FakeRegister, &FakeUnregister};
    QvnUtilsSetDragProvider(&p);
    // Clear a pending object another test may have left.
    PerformDragDropEx(nullptr, nullptr, 0, 0);
    PerformDragDropEx(nullptr, nullptr, 0, 2);
    rec = Recorder{};
  }
  void TearDown() override {
    QvnUtilsSetDragProvider(nullptr);
    gRec = nullptr;
  }
  Recorder rec;
  int windowToken = 0;
  void* window = &windowToken;
};

std::vector<unsigned char> Bytes(const void* p, size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  return std::vector<unsigned char>(b, b + n);
}

TEST_F(DragDropTest, EachKindOffersItsFormatAndTheWindowLearnsTheEffect) {
  const char16_t wide[] = u"Gen 1:1";
  const char rtf[] = "{\\rtf1 x}";
  int object = 0;
  void* value = &object;
  struct Case {
    int32_t kind;
    const void* data;
    std::vector<unsigned char> want;
  };
  const Case cases[] = {
      {kQvnDragUnicodeText, wide, Bytes(wide, 7 * sizeof(char16_t))},
      {kQvnDragRichText, rtf, Bytes(rtf, std::strlen(rtf))},
      {kQvnDragDataObject, value, Bytes(&value, sizeof value)},
      {kQvnDragDataDictionary, value, Bytes(&value, sizeof value)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    rec = Recorder{};
    rec.effect = kQvnDropEffectCopy;
    EXPECT_EQ(PerformDragDrop(window, c.data, c.kind), kQvnDropEffectCopy);
    ASSERT_EQ(rec.drags.size(), 1u);
    ASSERT_EQ(rec.drags[0].size(), 1u);
    EXPECT_EQ(rec.drags[0][0].kind, c.kind);
    EXPECT_EQ(rec.drags[0][0].bytes, c.want);
    EXPECT_EQ(rec.allowed[0], uint32_t(kQvnDropEffectCopy));
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].window, window);
    EXPECT_EQ(rec.messages[0].message, 0xB9B0u);
    EXPECT_EQ(rec.messages[0].first, kQvnDropEffectCopy);
  }
}

TEST_F(DragDropTest, UnknownKindRunsAnEmptyDragAndNothingDroppedSendsZero) {
  rec.effect = kQvnDropEffectNone;
  EXPECT_EQ(PerformDragDrop(window, nullptr, 9), kQvnDropEffectNone);
  ASSERT_EQ(rec.drags.size(), 1u);
  EXPECT_TRUE(rec.drags[0].empty());
  ASSERT_EQ(rec.messages.size(), 1u);
  EXPECT_EQ(rec.messages[0].first, 0);
}

TEST_F(DragDropTest, CopiesTextSoTheCallerMayChangeItAfterPreparing) {
  char16_t text[] = u"abc";
  ASSERT_EQ(PerformDragDropEx(window, text, kQvnDragUnicodeText, 0), 0);
  text[0] = u'z';
  PerformDragDropEx(window, nullptr, 0, 2);
  ASSERT_EQ(rec.drags.size(), 1u);
  EXPECT_EQ(rec.drags[0][0].bytes, Bytes(u"abc", 6));
}

TEST_F(DragDropTest, PendingObjectGathersFormatsAndIsReleasedByTheDrag) {
  const char16_t wide[] = u"text";
  const char rtf[] = "{\\rtf1 a}";
  const char rtf2[] = "{\\rtf1 b}";
  EXPECT_EQ(QvnPendingDragFormatCount(), 0);
  EXPECT_EQ(PerformDragDropEx(window, wide, kQvnDragUnicodeText, 0), 0);
  EXPECT_EQ(PerformDragDropEx(window, rtf, kQvnDragRichText, 1), 0);
  EXPECT_EQ(PerformDragDropEx(window, rtf2, kQvnDragRichText, 1), 0);  // replaces
  EXPECT_EQ(QvnPendingDragFormatCount(), 2);
  EXPECT_TRUE(rec.drags.empty());
  EXPECT_EQ(PerformDragDropEx(window, nullptr, 8, 2), kQvnDropEffectCopy);
  ASSERT_EQ(rec.drags.size(), 1u);
  ASSERT_EQ(rec.drags[0].size(), 2u);
  EXPECT_EQ(rec.drags[0][0].kind, kQvnDragUnicodeText);
  EXPECT_EQ(rec.drags[0][1].bytes, Bytes(rtf2, std::strlen(rtf2)));
  ASSERT_EQ(rec.messages.size(), 1u);
  EXPECT_EQ(rec.messages[0].message, 0xB9B0u);
  // Released: a second start finds nothing.
  EXPECT_EQ(QvnPendingDragFormatCount(), 0);
  EXPECT_EQ(PerformDragDropEx(window, nullptr, 8, 2), kQvnDragNotRun);
  EXPECT_EQ(rec.drags.size(), 1u);
}

TEST_F(DragDropTest, StepZeroStartsAfreshAndStrayStepsDoNothing) {
  const char rtf[] = "{\\rtf1}";
  EXPECT_EQ(PerformDragDropEx(window, rtf, kQvnDragRichText, 1), kQvnDragNotRun);
  EXPECT_EQ(PerformDragDropEx(window, nullptr, 0, 2), kQvnDragNotRun);
  PerformDragDropEx(window, rtf, kQvnDragRichText, 0);
  PerformDragDropEx(window, u"x", kQvnDragUnicodeText, 0);
  EXPECT_EQ(QvnPendingDragFormatCount(), 1);
  EXPECT_EQ(PerformDragDropEx(window, rtf, kQvnDragRichText, 7), kQvnDragNotRun);
  EXPECT_EQ(QvnPendingDragFormatCount(), 1);
  EXPECT_TRUE(rec.drags.empty());
  EXPECT_TRUE(rec.messages.empty());
}

TEST_F(DragDropTest, ADragStartedDuringADragIsRefused) {
  rec.nestDrag = true;
  EXPECT_EQ(PerformDragDrop(window, nullptr, kQvnDragDataObject), kQvnDropEffectCopy);
  EXPECT_EQ(rec.nestedAnswer, kQvnDragNotRun);
  EXPECT_EQ(rec.drags.size(), 1u);
  EXPECT_EQ(rec.messages.size(), 1u);
  // And the next one runs again.
  rec.nestDrag = false;
  EXPECT_EQ(PerformDragDrop(window, nullptr, kQvnDragDataObject), kQvnDropEffectCopy);
}

TEST_F(DragDropTest, WithoutProviderNothingRuns) {
  QvnUtilsSetDragProvider(nullptr);
  void* target = &windowToken;
  EXPECT_EQ(PerformDragDrop(window, nullptr, kQvnDragDataObject), kQvnDragNotRun);
  EXPECT_EQ(RegisterBWDropWindow(window, &target, 1), -1);
  EXPECT_EQ(target, nullptr);
  EXPECT_EQ(UnregisterBWDropWindow(window, nullptr), -1);
  EXPECT_TRUE(rec.messages.empty());
}

TEST_F(DragDropTest, RegistersDropWindowsThroughTheProvider) {
  void* target = nullptr;
  EXPECT_EQ(RegisterBWDropWindow(window, &target, 1), 0);
  EXPECT_EQ(target, &gTargetToken);
  ASSERT_EQ(rec.registered.size(), 1u);
  EXPECT_EQ(rec.registered[0].first, window);
  EXPECT_EQ(rec.registered[0].second, 1);
  EXPECT_EQ(RegisterBWDropWindow(nullptr, &target, 1), -1);
  EXPECT_EQ(UnregisterBWDropWindow(window, &gTargetToken), 0);
  ASSERT_EQ(rec.unregistered.size(), 1u);
  EXPECT_EQ(rec.unregistered[0], &gTargetToken);
}

}  // namespace
