#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QString>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "foundation/text_convert.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/fonts/font_cache.h"
#include "platform/fonts/system_font.h"

namespace {

// The fixture family "Bärlin" has the faces "Regular" (400) and "Kräftig" (700):
// names outside ASCII, which reach the font system in MacRoman from the
// program's side.
class QtFontCacheTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    int32_t step = 0;
    CreateGraphicsFactories(step);
    for (const char* file : {"baerlin_regular.ttf", "baerlin_kraeftig.ttf"}) {
      const QString path = QString(QVN_FIXTURES_DIR "/platform/fonts/") + file;
      ASSERT_GE(QFontDatabase::addApplicationFont(path), 0) << file;
    }
  }
  const std::string fFamily = AnsiToMacRoman("B\xC3\xA4rlin");
  const std::string fBoldFace = AnsiToMacRoman("Kr\xC3\xA4" "ftig");
};

TEST_F(QtFontCacheTest, NonAsciiFamilyAndFaceReachTheFontSystem) {
  ASSERT_EQ(MacRomanToUTF8(fFamily), "B\xC3\xA4rlin");
  std::string spec;
  MakeFontSpec(fFamily, fBoldFace, spec);
  EXPECT_EQ(spec, fFamily + "PS-700/FMT");

  std::string family, face;
  uint8_t style = 0;
  ParseFontSpecFull(spec, family, face, style);
  EXPECT_EQ(family, fFamily);
  EXPECT_EQ(face, fBoldFace);
  EXPECT_EQ(style, kFontStyleBold);

  const std::vector<std::string> faces = GetFontFaceNames(fFamily);
  EXPECT_NE(std::find(faces.begin(), faces.end(), fBoldFace), faces.end());

  TCachedFont* font = GetFontCache().GetFont(spec, 0, 12);
  ASSERT_NE(font->fFace, nullptr);
  EXPECT_EQ(font->fWeight, 700);
  EXPECT_EQ(font->fFace->ResolvedFamily(), "B\xC3\xA4rlin");
}

TEST_F(QtFontCacheTest, LongTextsMeasuredFromSeveralThreadsAtOnce) {
  TCachedFont* font = GetFontCache().GetFont(fFamily + "PS-400/FMT", 0, 13);
  ASSERT_NE(font->fFace, nullptr);
  TFontFace* face = font->fFace.get();
  // Over 64 characters: measured each time, never remembered.
  std::vector<std::u16string> texts;
  for (int i = 0; i < 8; ++i) {
    std::u16string text;
    for (int j = 0; j < 30 + i; ++j) text += u"word" + std::u16string(size_t(i % 3), u'x') + u" ";
    texts.push_back(text);
  }
  std::vector<float> advances;
  std::vector<float> heights;
  for (const std::u16string& text : texts) {
    advances.push_back(face->Advance(text));
    float width = 0, height = 0;
    face->LayoutSize(text, 200, width, height);
    heights.push_back(height);
  }
  std::vector<int> wrong(4, 0);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < wrong.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 40; ++round) {
        for (size_t i = 0; i < texts.size(); ++i) {
          float width = 0, height = 0;
          face->LayoutSize(texts[i], 200, width, height);
          if (face->Advance(texts[i]) != advances[i] || height != heights[i]) ++wrong[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int count : wrong) EXPECT_EQ(count, 0);
}

}  // namespace
