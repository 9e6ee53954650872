#include "panes/panetext/text_pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "foundation/string_arrays.h"
#include "framework/records/hyper_pict.h"
#include "modules/text/version.h"
#include "platform/data/byte_buffer.h"

namespace {

struct TBoxCase {
  const char* name;
  int16_t sizeCode;
  int32_t count;
  bool size5, lineSize;
  double maxWidth;
  int32_t width, height;
  int16_t codeAfter;
  bool noCount;
};

TEST(TextPictures, ToolPictureBoxBySizeCodeCountAndFrameWidth) {
  const TBoxCase cases[] = {
      {"count 4 at code 4", 4, 4, false, false, 0, 192, 32, 4, false},
      {"code 0 becomes 3", 0, 1, false, false, 0, 48, 32, 3, false},
      {"no count", 5, 0, false, false, 0, 192, 128, 5, true},
      {"size-5 flag", 2, 1, true, false, 0, 192, 128, 5, false},
      {"two font sizes high", 4, 1, false, true, 0, 36, 24, 4, false},
      {"maximum width", 5, 1, false, false, 100, 100, 67, 5, false},
      {"maximum width above the box", 5, 1, false, false, 500, 192, 128, 5, false},
      {"code 1 is empty", 1, 1, false, false, 0, 0, 0, 1, false},
      {"code 1 without count", 1, 0, false, false, 0, 0, 0, 1, true},
      {"code 8 keeps doubling", 8, 1, false, false, 0, 1536, 1024, 8, false},
      {"a huge code stops doubling", 31000, 1, false, false, 0, 24 << 10, 16 << 10, 31000, false},
      {"a code past 7 without count", 9, 0, false, false, 0, 0, 0, 9, true},
      {"count at code 2 keeps its shape", 2, 4, false, false, 0, 24, 16, 2, false},
      {"empty box with a maximum width", 1, 1, false, false, 100, 0, 0, 1, false},
  };
  for (const TBoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    THyperPictRec rec;
    rec.theAspectRatio = c.count;
    rec.forceMaxThumbsize = c.size5;
    rec.doThumbSizeScaling = c.lineSize;
    rec.maxWidth = c.maxWidth;
    bool lineSize = false, noCount = false;
    int32_t width = -1, height = -1;
    int16_t code = c.sizeCode;
    GetToolPictureBox(nullptr, rec, 12, lineSize, noCount, width, height, code);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(lineSize, c.lineSize);
    if (!c.lineSize) {
      EXPECT_EQ(code, c.codeAfter);
      EXPECT_EQ(noCount, c.noCount);
    }
  }
}

TEST(TextPictures, FitKeepsThePicturesShapeInsideItsBox) {
  struct Case {
    const char* name;
    int16_t code;
    int32_t pw, ph;
    bool leftAlign, lineSize, framed;
    Rect box;  // top, left, bottom, right
    BWRect want;
    int32_t mat;
  };
  const Case cases[] = {
      // A wide picture in a 96 x 64 box: full width, centred vertically.
      {"wide below 7", 4, 200, 100, false, false, false, {0, 0, 64, 96}, {0, 96, 8, 56}, 0},
      // A tall one: full height, centred horizontally.
      {"tall below 7", 4, 50, 100, false, false, false, {0, 0, 64, 96}, {32, 64, 0, 64}, 0},
      {"line size fills", 4, 50, 100, false, true, false, {0, 0, 64, 96}, {0, 96, 0, 64}, 0},
      // Own size: a wide picture keeps the bottom edge.
      {"wide at 7", 7, 300, 100, false, false, false, {0, 0, 100, 150}, {0, 150, 50, 100}, 0},
      {"tall at 7 centred", 7, 100, 200, false, false, false, {0, 0, 100, 150}, {50, 100, 0, 100}, 0},
      {"tall at 7 left", 7, 100, 200, true, false, false, {0, 0, 100, 150}, {0, 50, 0, 100}, 0},
      // 6 % of 100 is a mat of 6 on every side.
      {"framed", 4, 10, 10, false, false, true, {0, 0, 100, 100}, {6, 94, 6, 94}, 6},
      // A mat of at least 4 does not fit a box 4 high: no frame.
      {"box smaller than the mat", 4, 10, 10, false, false, true, {0, 0, 4, 40}, {18, 22, 0, 4}, 0},
      // Empty pictures count as 10 x 10.
      {"empty picture", 4, 0, 0, false, false, false, {0, 0, 20, 40}, {10, 30, 0, 20}, 0},
      {"empty box", 7, 10, 10, false, false, false, {5, 5, 5, 5}, {0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPictureFit fit;
    FitPictureInText(c.code, c.pw, c.ph, c.leftAlign, c.lineSize, c.framed, c.box, fit);
    EXPECT_FLOAT_EQ(fit.picture.left, c.want.left);
    EXPECT_FLOAT_EQ(fit.picture.right, c.want.right);
    EXPECT_FLOAT_EQ(fit.picture.top, c.want.top);
    EXPECT_FLOAT_EQ(fit.picture.bottom, c.want.bottom);
    EXPECT_EQ(fit.mat, c.mat);
    EXPECT_EQ(fit.framed, c.mat > 0);
  }
}

// Two units; unit 2 starts at 50 and has one picture (small and large) before it.
TNotePictureTable MakeRow() {
  TNotePictureTable row;
  row.unitStarts = {0, 50};
  row.picturesBefore = {0, 2};
  row.offsets = {0, 3, 7, 8};
  row.total = 10;
  row.data = {1, 1, 1, 2, 2, 2, 2, 3, 4, 4};
  return row;
}

TEST(TextPictures, NotePictureBytesAreTakenOnlyFromInsideTheRow) {
  struct Case {
    const char* name;
    int32_t position, number;
    bool large;
    std::vector<uint8_t> want;
    bool failed;
  };
  const Case cases[] = {
      {"first picture", 10, 1, false, {1, 1, 1}, false},
      {"its large version", 10, 1, true, {2, 2, 2, 2}, false},
      {"unit 2 counts the pictures before it", 60, 1, false, {3}, false},
      {"the last runs to the total", 60, 1, true, {4, 4}, false},
      {"past the count", 60, 3, false, {}, false},
      {"below 1", 10, 0, false, {}, false},
      {"a position before the first unit", -5, 1, false, {1, 1, 1}, false},
  };
  const TNotePictureTable row = MakeRow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool failed = true;
    TByteBuffer* buffer = nullptr;
    GetNotePictureBytes(row, c.position, c.number, failed, buffer, c.large);
    std::unique_ptr<TByteBuffer> owned(buffer);
    EXPECT_EQ(failed, c.failed);
    std::vector<uint8_t> got;
    if (owned) got.assign(owned->GetData(), owned->GetData() + owned->GetSize());
    EXPECT_EQ(got, c.want);
  }

  struct Damage {
    const char* name;
    std::vector<int32_t> offsets;
    int32_t total;
  };
  const Damage damages[] = {{"offsets out of order", {0, 3, 2, 8}, 10},
                            {"total past the data", {0, 3, 7, 8}, 4000},
                            {"negative offset", {-20, 3, 7, 8}, 10},
                            {"huge offset", {0, 3, 7, 2147483000}, 2147483647}};
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    TNotePictureTable damaged = MakeRow();
    damaged.offsets = d.offsets;
    damaged.total = d.total;
    bool anyFailed = false;
    for (int32_t n = 1; n <= 4; ++n) {
      bool failed = false;
      TByteBuffer* buffer = nullptr;
      GetNotePictureBytes(damaged, 10, n - 1, failed, buffer, true);
      std::unique_ptr<TByteBuffer> owned(buffer);
      anyFailed = anyFailed || failed;
      if (owned) {
        EXPECT_LE(owned->GetSize(), 10);
      }
    }
    EXPECT_TRUE(anyFailed);
  }
}

TEST(TextPictures, NotePictureBoxTakesTheAspectOfAMissingPicture) {
  struct Case {
    int16_t code, codeAfter;
    int32_t width, height;
  };
  // Bytes that decode to no picture leave the square 10 x 10 stand-in.
  const Case cases[] = {{0, 4, 64, 64}, {4, 4, 64, 64}, {2, 2, 16, 16}, {1, 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    THyperPictRec rec;
    rec.theCharPos = 0;
    rec.thePictNum = 9;  // no such picture
    int16_t code = c.code;
    int32_t width = -1, height = -1;
    TNotePictureTable row = MakeRow();
    GetNotePictureBox(&row, rec, code, width, height);
    EXPECT_EQ(code, c.codeAfter);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

TEST(TextPictures, StepFontSizeMovesAlongTheLadder) {
  struct Case {
    int16_t step;
    float size, want;
  };
  const Case cases[] = {{5, 12, 13}, {7, 72, 96}, {7, 96, 96}, {1, 9, 9}, {4, 13.2f, 13.2f},
                        {0, 30, 30}, {-3, 30, 30}, {3, 12, 11}, {6, 84, 96}, {2, 10, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.step << " at " << c.size);
    float size = c.size;
    StepFontSize(c.step, size);
    EXPECT_FLOAT_EQ(size, c.want);
  }
}

class TLanguagesText : public TVersion {
 public:
  explicit TLanguagesText(std::set<int16_t> languages) : TVersion(nullptr), fLanguages(std::move(languages)) {}
  bool UsesLanguage(int16_t language) const override { return fLanguages.count(language) > 0; }
  std::set<int16_t> fLanguages;
};

TEST(TextPictures, ModuleFontNamesFollowTheScriptsInTableOrder) {
  TLanguagesText text({7, 3, 2});
  TStrArray names;
  names.Add("Existing");
  AddModuleFontNames(&text, "Olvanis", &names);
  const std::vector<std::string> want = {"Existing", "Olvanis", "Olvanis", "Scrivel", "Corvessa", "Tamberin",
                                         "Fennari"};
  ASSERT_EQ(names.Count(), static_cast<int32_t>(want.size()));
  for (size_t n = 0; n < want.size(); ++n) EXPECT_EQ(names.Get(static_cast<int32_t>(n + 1)), want[n]);
}

}  // namespace
