#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QTemporaryDir>
#include <cmath>

#include "platform/fonts/font_cache.h"
#include "platform/fonts/font_cache_qt.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"
#include "platform/fonts/system_font.h"

namespace {

const RGBColor kBlack{0, 0, 0};
const RGBColor kRenderRed{0xFFFF, 0, 0};
const RGBColor kRenderBlue{0, 0, 0xFFFF};

class RenderTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    int32_t step = 0;
    CreateGraphicsFactories(step);
    std::string error;
    ASSERT_TRUE(LoadProgramFonts(QVN_RESOURCES_DIR "/fonts/font_families.json", error)) << error;
  }

  void SetUp() override { Use(QSize(200, 120), 1.0); }

  void Use(QSize size, qreal ratio) {
    fRender.SetTarget(nullptr);
    fTarget = std::make_unique<TImageRenderTarget>(size, ratio);
    fRender.SetTarget(fTarget.get());
  }

  // Pixel at device coordinates.
  QColor Px(int x, int y) const { return fTarget->Image().pixelColor(x, y); }
  bool White(int x, int y) const { return Px(x, y) == QColor(Qt::white); }
  bool Inked(int x, int y) const {
    QColor c = Px(x, y);
    return c.red() < 200 || c.green() < 200 || c.blue() < 200;
  }
  // Non-white pixels inside a device rectangle.
  int InkIn(QRect r) const {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); y++)
      for (int x = r.left(); x <= r.right(); x++) n += Inked(x, y) ? 1 : 0;
    return n;
  }

  std::unique_ptr<TImageRenderTarget> fTarget;
  TRender fRender;
};

}  // namespace

TEST_F(RenderTest, LocksAcquireOneSurfaceAndBalance) {
  fRender.EndDrawing();
  EXPECT_EQ(fRender.LockCount(), 0);
  fRender.BeginDrawing();
  fRender.BeginDrawing();
  EXPECT_EQ(fRender.SurfaceAcquisitions(), 1);
  EXPECT_TRUE(fRender.HasDC());
  fRender.EndDrawing();
  EXPECT_TRUE(fRender.HasDC());
  fRender.EndDrawing();
  EXPECT_FALSE(fRender.HasDC());

  // A restore without a save changes nothing but still unlocks once.
  fRender.BeginDrawing();
  fRender.SetForeColor(kRenderRed);
  fRender.RestoreState();
  EXPECT_EQ(fRender.LockCount(), 0);
  RGBColor c;
  fRender.GetForeColor(c);
  EXPECT_EQ(c.red, 0xFFFF);

  // Inside a paint cycle nested locks never end the painter.
  fRender.BeginPaint(MakeRect(0, 0, 200, 120));
  EXPECT_EQ(fRender.LockCount(), 1);
  fRender.BeginDrawing();
  fRender.EndDrawing();
  fRender.EndDrawing();
  EXPECT_TRUE(fRender.HasDC());
  fRender.EndPaint();
  EXPECT_FALSE(fRender.HasDC());
  EXPECT_EQ(fRender.LockCount(), 0);
}

TEST_F(RenderTest, ClipsEndWithTheirStateAndIntersect) {
  fRender.BeginPaint(MakeRect(0, 0, 150, 100));
  fRender.SaveState();
  fRender.ClipRect(MakeRect(10, 10, 60, 60));
  fRender.ClipRect(MakeRect(40, 0, 200, 50));
  BWRect clip;
  fRender.GetClipRectF(clip);
  EXPECT_FLOAT_EQ(clip.left, 40);
  EXPECT_FLOAT_EQ(clip.top, 10);
  EXPECT_FLOAT_EQ(clip.right, 60);
  EXPECT_FLOAT_EQ(clip.bottom, 50);
  fRender.SetForeColor(kRenderRed);
  fRender.DoPaintRect(MakeRect(0, 0, 200, 120));
  fRender.RestoreState();
  EXPECT_EQ(Px(45, 20), QColor(Qt::red));
  EXPECT_TRUE(White(20, 20));
  EXPECT_TRUE(White(45, 55));

  fRender.SetForeColor(kRenderBlue);
  fRender.DoPaintRect(MakeRect(0, 80, 200, 120));
  fRender.EndPaint();
  EXPECT_EQ(Px(5, 90), QColor(Qt::blue));
  EXPECT_TRUE(White(160, 90));  // outside the paint rectangle
  fRender.GetClipRectF(clip);
  EXPECT_FLOAT_EQ(clip.right, 150);
}

TEST_F(RenderTest, ColoursPensAndBrushCaches) {
  fRender.SetForeColor(RGBColor{0x8000, 0, 0xFFFF});
  RGBColor c;
  fRender.GetForeColor(c);
  EXPECT_EQ(c.red, 0x8080);
  EXPECT_EQ(c.green, 0);
  EXPECT_EQ(c.blue, 0xFFFF);

  fRender.SetPenSize(0.5f, 2);
  EXPECT_FLOAT_EQ(fRender.GetPenWidth(), 2);
  fRender.SetPenSize(3, 1);
  EXPECT_FLOAT_EQ(fRender.GetPenWidth(), 3);

  fRender.BeginDrawing();
  fRender.SetForeColor(kBlack);
  fRender.DoPaintRect(MakeRect(0, 0, 10, 10));
  int32_t builds = fRender.BrushBuilds();
  fRender.SetForeColor(kBlack);
  fRender.DoPaintRect(MakeRect(10, 0, 20, 10));
  EXPECT_EQ(fRender.BrushBuilds(), builds);

  fRender.SetPenMode(kPenModeAlpha30);
  fRender.DoPaintRect(MakeRect(30, 0, 40, 10));
  fRender.PenNormal();
  fRender.DoPaintRect(MakeRect(50, 0, 60, 10));
  // Lines use the fill brush, so they are translucent too.
  fRender.SetPenMode(kPenModeAlpha15);
  fRender.DoDrawLine(70, 5, 90, 5);
  fRender.EndDrawing();
  EXPECT_NEAR(Px(35, 5).red(), 179, 2);
  EXPECT_EQ(Px(55, 5), QColor(Qt::black));
  EXPECT_GT(Px(80, 5).red(), 200);
  EXPECT_LT(Px(80, 5).red(), 255);
}

TEST_F(RenderTest, HatchesFollowThePenModeAndIgnoreOpacity) {
  fRender.BeginDrawing();
  fRender.SetForeColor(kBlack);
  fRender.SetAlpha(false, 0.1f);
  fRender.SetPenMode(kPenModeHatchVertical);
  fRender.DoPaintRect(MakeRect(0, 0, 16, 16));
  fRender.SetPenMode(kPenModeHatchRising);
  fRender.DoPaintRect(MakeRect(32, 0, 48, 16));
  fRender.EndDrawing();
  for (int y = 0; y < 16; y++) {
    EXPECT_EQ(Px(7, y), QColor(Qt::black)) << y;   // the right column of each tile
    EXPECT_TRUE(White(3, y)) << y;
  }
  // Rising diagonal: row 0 has its bit at the right, row 7 at the left.
  EXPECT_EQ(Px(32 + 7, 0), QColor(Qt::black));
  EXPECT_EQ(Px(32 + 0, 7), QColor(Qt::black));
  EXPECT_TRUE(White(32 + 0, 0));

  QImage red = MakeHatchImage(4, QColor(Qt::red));
  for (int y = 0; y < 7; y++) EXPECT_EQ(red.pixel(3, y), 0u);
  EXPECT_EQ(QColor(red.pixel(3, 7)), QColor(Qt::red));
  EXPECT_TRUE(MakeHatchImage(6, QColor(Qt::red)).isNull());
}

TEST_F(RenderTest, LinesFollowPenModesAndPathsAreDrawnOnce) {
  fRender.SetPenMode(kPenModeDashedHorizontal);
  fRender.MoveTo(10, 20);
  fRender.LineTo(50, 70);
  PointF pen;
  fRender.GetPenPoint(pen);
  EXPECT_FLOAT_EQ(pen.h, 50);
  EXPECT_FLOAT_EQ(pen.v, 20);
  fRender.SetPenMode(kPenModeDashedVertical);
  fRender.MoveTo(10, 20);
  fRender.LineTo(50, 70);
  fRender.GetPenPoint(pen);
  EXPECT_FLOAT_EQ(pen.h, 10);
  EXPECT_FLOAT_EQ(pen.v, 70);
  fRender.DisposePath();

  fRender.PenNormal();
  fRender.BeginDrawing();
  fRender.SetForeColor(kBlack);
  fRender.SetPenSize(2, 2);
  fRender.MoveTo(10, 100);
  fRender.LineTo(100, 100);
  fRender.LineTo(100, 60);
  fRender.FramePath();
  EXPECT_FALSE(fRender.HasPath());
  fRender.FramePath();  // nothing left to draw
  fRender.EndDrawing();
  EXPECT_TRUE(Inked(50, 100));
  EXPECT_TRUE(Inked(100, 80));
  EXPECT_TRUE(White(55, 80));  // open polyline: no closing edge, no fill
}

TEST_F(RenderTest, ArcsWedgesAndTheUpdateRectangle) {
  struct Case { float start, end; bool upperRight, upperLeft, lowerLeft, lowerRight; };
  const Case cases[] = {{0, 360, true, true, true, true},
                        {0, 90, true, false, false, false},
                        {90, 0, true, false, false, false},
                        {0, 270, true, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
    Use(QSize(100, 100), 1.0);
    fRender.BeginPaint(MakeRect(0, 0, 100, 100));
    fRender.SetForeColor(kBlack);
    fRender.DoPaintArc(MakeRect(10, 10, 90, 90), c.start, c.end);
    fRender.EndPaint();
    EXPECT_EQ(Inked(70, 30), c.upperRight);
    EXPECT_EQ(Inked(30, 30), c.upperLeft);
    EXPECT_EQ(Inked(30, 70), c.lowerLeft);
    EXPECT_EQ(Inked(70, 70), c.lowerRight);
  }
  // Outside the update rectangle the arc is skipped and the path untouched.
  fRender.BeginPaint(MakeRect(0, 0, 20, 20));
  fRender.MoveTo(1, 1);
  fRender.LineTo(5, 5);
  fRender.DoPaintArc(MakeRect(50, 50, 90, 90), 0, 360);
  EXPECT_TRUE(fRender.HasPath());
  fRender.EndPaint();
  fRender.DisposePath();
}

TEST_F(RenderTest, RoundRectanglesAndGradients) {
  fRender.BeginDrawing();
  fRender.SetForeColor(kBlack);
  fRender.FillRoundRect(MakeRect(10, 10, 50, 50), 0, 0, kCornerAll, true);  // corner size 4
  fRender.FillRoundRect(MakeRect(60, 10, 100, 50), 30, 0, kCornerTopLeft | kCornerTopRight, true);
  fRender.EndDrawing();
  EXPECT_TRUE(Inked(11, 12));
  EXPECT_NE(Px(10, 10), QColor(Qt::black));  // corner radius 2: only partly covered
  EXPECT_TRUE(White(60, 10));   // top corners round
  EXPECT_TRUE(Inked(60, 49));   // bottom corners square
  EXPECT_TRUE(Inked(99, 49));

  Use(QSize(200, 40), 1.0);
  TGradientInfo g;
  g.fStartColor = kRenderRed;
  g.fEndColor = kRenderBlue;
  g.fRect = MakeRect(0, 0, 200, 40);
  struct Case { int16_t angle; bool redLeft; bool redTop; };
  const Case cases[] = {{0, true, false}, {180, true, false}, {90, false, true}, {-90, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    g.fAngle = c.angle;
    fRender.BeginDrawing();
    fRender.PaintGradient(g);
    fRender.EndDrawing();
    if (c.redLeft) {
      EXPECT_GT(Px(2, 20).red(), 240);
      EXPECT_GT(Px(197, 20).blue(), 240);
    }
    if (c.redTop) {
      EXPECT_GT(Px(100, 1).red(), 230);
      EXPECT_GT(Px(100, 38).blue(), 230);
      EXPECT_EQ(Px(2, 1), Px(197, 1));
    }
  }
}

TEST_F(RenderTest, PicturesAreScaledToDevicePixels) {
  QImage checker(32, 32, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) checker.setPixel(x, y, ((x + y) & 1) ? 0xFF000000 : 0xFFFFFFFF);
  TQtBitmap bitmap(checker);

  Use(QSize(40, 40), 2.0);  // scale factor 192
  EXPECT_EQ(fRender.GetScaleFactor(), 192);
  fRender.BeginDrawing();
  fRender.DrawPicture(MakeRect(0, 0, 16, 16), &bitmap, 1.0f);
  fRender.EndDrawing();
  for (int x = 0; x < 32; x++) EXPECT_EQ(Px(x, 5), QColor(checker.pixel(x, 5))) << x;

  Use(QSize(40, 40), 1.0);
  fRender.BeginDrawing();
  fRender.DrawPicture(MakeRect(0, 0, 16, 16), &bitmap, 1.0f);
  fRender.EndDrawing();
  int mixed = 0;
  for (int x = 0; x < 16; x++) mixed += (Px(x, 5).red() > 30 && Px(x, 5).red() < 225) ? 1 : 0;
  EXPECT_GT(mixed, 8);  // scaled down first: the checker blends to grey
}

TEST_F(RenderTest, FontSelectionAndTheStateKeepsItsFont) {
  fRender.SetFont("Geneva", 0, 12);
  EXPECT_EQ(fRender.GetFontName(), "LatoPS-400/FMT");
  fRender.SetFontSize(0);
  EXPECT_EQ(fRender.GetFontSize(), 12);
  EXPECT_EQ(fRender.TextWidth(u""), 0);

  TCachedFont* font = fRender.RealizeFont();
  ASSERT_NE(font->fFace, nullptr);
  EXPECT_EQ(font->fResolvedFamily, "Lato");
  int32_t lookups = fRender.FontLookups();
  fRender.BeginPaint(MakeRect(0, 0, 200, 120));
  for (int i = 0; i < 50; i++) fRender.DrawText(u"x", Pt(10, 20));
  fRender.EndPaint();
  EXPECT_EQ(fRender.FontLookups(), lookups);

  fRender.SetFont("NoSuchFamilyAnywhere", 0, 12);  // unknown: the interface family
  EXPECT_EQ(fRender.RealizeFont()->fResolvedFamily, "Lato");
  EXPECT_EQ(fRender.FontKind(), kFontKindOther);

  fRender.SetFont("Corvessa", kFontStyleUnderline, 14);
  fRender.RealizeFont();
  EXPECT_EQ(fRender.FontKind(), kFontKindCorvessa);
  EXPECT_TRUE(fRender.UnderlineOn());

  std::string spec;
  MakeFontSpec("Lato", "Regular", spec);
  EXPECT_EQ(spec, "LatoPS-400/FMT");
  MakeFontSpec("Lato", "Bold", spec);
  EXPECT_EQ(spec, "LatoPS-700/FMT");
  MakeFontSpec("Tamberin", "", spec);
  EXPECT_EQ(spec, "Tamberin");
  FontNameToSpec("Lato Bold", spec);
  EXPECT_EQ(spec, "LatoPS-700/FMT");
  FontNameToSpec("LatoPS-400/FMT", spec);
  EXPECT_EQ(spec, "LatoPS-400/FMT");
  std::string family, face;
  uint8_t style;
  ParseFontSpecFull("LatoPS-700/TMT", family, face, style);
  EXPECT_EQ(family, "Lato");
  EXPECT_EQ(style, 3);
  EXPECT_EQ(face, "Bold Italic");
}

TEST_F(RenderTest, TruncationWithAnEllipsis) {
  fRender.SetFont("LatoPS-400/FMT", 0, 12);
  std::u16string text = u"Short";
  fRender.TruncateText(1000, text);
  EXPECT_EQ(text, u"Short");

  text = u"Something long";
  float ellipsis = fRender.TextWidthF(u"\u2026");
  fRender.TruncateText(ellipsis + 10, text);
  EXPECT_EQ(text, u"");

  // Cut just after the first word and its blank: the blank is trimmed.
  std::u16string two = u"Grace abounding";
  float room = fRender.TextWidthF(u"Grace ") + ellipsis + 1;
  fRender.TruncateText(room, two);
  EXPECT_EQ(two, u"Grace\u2026");
  EXPECT_LE(fRender.TextWidthF(two), room);

  std::u16string longer = u"In the beginning was the Word, and the Word was with God";
  fRender.TruncateText(120, longer);
  EXPECT_EQ(longer.back(), u'\u2026');
  EXPECT_LE(fRender.TextWidthF(longer), 120);

  std::string mac = "Pr\x8E""face to the reader of this book";  // MacRoman e-acute
  fRender.TruncateTextAnsi(80, mac);
  EXPECT_EQ(mac.substr(0, 3), "Pr\x8E");
  EXPECT_EQ(uint8_t(mac.back()), 0xC9);  // MacRoman ellipsis
}

TEST_F(RenderTest, ByteTextsAreMeasuredAndDrawnThroughOneDecoding) {
  fRender.SetFont("LatoPS-400/FMT", 0, 20);
  fRender.SetNonMacRomanText(true);
  struct Case { std::string bytes; std::u16string decoded; };
  const Case cases[] = {{"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},  // valid UTF-8
                        {"\x8Et\x8E", u"\u00E9t\u00E9"}};       // not UTF-8: MacRoman
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    int32_t measured = fRender.TextWidthAnsi(c.bytes);
    EXPECT_EQ(measured, fRender.TextWidth(c.decoded));
    fRender.BeginDrawing();
    fRender.DrawAnsiText(c.bytes, Pt(0, 50));
    fRender.EndDrawing();
    PointF pen;
    fRender.GetPenPoint(pen);
    EXPECT_EQ(int32_t(pen.h), measured);
  }
  fRender.SetNonMacRomanText(false);
  EXPECT_EQ(fRender.TextWidthAnsi("\xC3\xA9"), fRender.TextWidth(u"\u221A\u00A9"));
}

TEST_F(RenderTest, UnderlineRotationAndPen) {
  Use(QSize(200, 200), 1.0);
  fRender.SetFont("LatoPS-400/FMT", kFontStyleUnderline, 20);
  fRender.SetForeColor(kBlack);
  fRender.SetPenSize(4, 4);
  fRender.BeginDrawing();
  fRender.DrawText(u"Word", Pt(20, 40));
  fRender.EndDrawing();
  PointF pen;
  fRender.GetPenPoint(pen);
  int32_t width = fRender.TextWidth(u"Word");
  EXPECT_EQ(pen.h, 20 + width);
  EXPECT_EQ(pen.v, 40);
  // One line 1 unit wide, 3 below the baseline (antialiasing may spread it).
  EXPECT_GT(InkIn(QRect(22, 42, width - 4, 2)), width / 2);
  EXPECT_EQ(InkIn(QRect(22, 45, width - 4, 3)), 0);
  EXPECT_GT(InkIn(QRect(20, 20, width, 20)), 20);

  fRender.SetFont("LatoPS-400/FMT", 0, 20);
  fRender.BeginDrawing();
  fRender.DrawText(u"Upward", Pt(100, 180), 90);
  fRender.EndDrawing();
  fRender.GetPenPoint(pen);
  int32_t upward = fRender.TextWidth(u"Upward");
  EXPECT_EQ(pen.h, 100 + upward);
  EXPECT_GT(InkIn(QRect(82, 180 - upward, 18, upward)), 30);  // above the start, left of it
  EXPECT_EQ(InkIn(QRect(108, 150, 60, 40)), 0);  // right of the descenders: nothing
}

TEST_F(RenderTest, OutlinedAndShadowedText) {
  EXPECT_TRUE(IsRightToLeftForOutline(u"\u05D1\u05B0\u05BC\u05E8\u05B5\u05D0\u05E9\u05B4\u05C1\u05D9\u05EA"));
  EXPECT_FALSE(IsRightToLeftForOutline(u"\u05D0abc"));
  EXPECT_TRUE(IsRightToLeftForOutline(u"abc\u0710"));
  EXPECT_FALSE(IsRightToLeftForOutline(u""));

  Use(QSize(300, 100), 1.0);
  fRender.SetFont("LatoPS-400/FMT", kFontStyleOutline | kFontStyleShadow, 48);
  fRender.SetForeColor(kBlack);
  fRender.BeginDrawing();
  fRender.DrawText(u"O", Pt(20, 70));
  fRender.EndDrawing();
  float ascent, descent, leading;
  fRender.GetFontInfo(ascent, descent, leading);
  int32_t w = fRender.TextWidth(u"O");
  // Hollow letter: ink on the ring, not in the middle (beyond the shadow).
  int cx = 20 + w / 2, cy = 70 - int(ascent * 0.35f);
  EXPECT_GT(InkIn(QRect(20, 20, w, 50)), 50);
  EXPECT_FALSE(Inked(cx - 2, cy - 4));
}

TEST_F(RenderTest, ScriptsDrawInTheProgramsOwnFamilies) {
  struct Case {
    const char* spec;
    std::u16string text;
    char16_t probe;
    const char* realFamily;
    const char* file;  // when missing, the family's fallback draws instead
  };
  const Case cases[] = {
      {"LatoPS-400/FMT", u"Lato text", u'L', "Lato", "/usr/share/fonts/truetype/lato/Lato-Regular.ttf"},
      {"Corvessa", u"\u1F10\u03BD \u1F00\u03C1\u03C7\u1FC7 \u1F26\u03BD", u'\u1F00', "GFS Didot",
       "/usr/share/fonts/opentype/didot/GFSDidot.otf"},
      {"Tamberin", u"\u05D1\u05B0\u05BC\u05E8\u05B5\u05D0\u05E9\u05B4\u05C1\u05D9\u05EA", u'\u05D1', "",
       "/usr/share/fonts/truetype/ezra/SILEOT.ttf"},
      {"Qubrith", u"\u0712\u072A\u0736\u072b\u071D\u072C", u'\u0712', "Noto Sans Syriac",
       "/usr/share/fonts/truetype/noto/NotoSansSyriac-Regular.ttf"},
      {"Fennari", u"\u0628\u0650\u0633\u0652\u0645\u0650", u'\u0628', "Scheherazade",
       "/usr/share/fonts/truetype/scheherazade/Scheherazade-Regular.ttf"},
  };
  Use(QSize(320, 60 * 5), 1.0);
  fRender.BeginPaint(MakeRect(0, 0, 320, 300));
  fRender.SetForeColor(kBlack);
  int16_t line = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    fRender.SetFont(c.spec, 0, 28);
    TCachedFont* font = fRender.RealizeFont();
    ASSERT_NE(font->fFace, nullptr);
    auto* face = static_cast<TQtFontFace*>(font->fFace.get());
    if (QFile::exists(c.file)) {
      if (*c.realFamily != 0) {
        EXPECT_EQ(font->fResolvedFamily, c.realFamily);
      }
      EXPECT_TRUE(QRawFont::fromFont(face->fFont).supportsCharacter(QChar(c.probe)))
          << font->fResolvedFamily;
    } else {
      EXPECT_EQ(font->fResolvedFamily, ProgramFontFallback(font->fFamily));
    }
    int16_t baseline = int16_t(45 + 60 * line);
    fRender.DrawText(c.text, Pt(10, baseline));
    EXPECT_GT(InkIn(QRect(10, baseline - 30, 300, 36)), 40);
    line++;
  }
  fRender.EndPaint();

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString file = QDir(dir.path()).filePath("scripts.png");
  ASSERT_TRUE(fTarget->Image().save(file));
  QImage back(file);
  EXPECT_EQ(back.size(), fTarget->Image().size());
}

TEST_F(RenderTest, FullDrawingSavedAsPicture) {
  Use(QSize(240, 160), 1.0);
  fRender.BeginPaint(MakeRect(0, 0, 240, 160));
  fRender.SetForeColor(kRenderBlue);
  fRender.FrameRoundRect(MakeRect(5, 5, 235, 155), 20, 0, kCornerAll);
  fRender.SaveState();
  fRender.ClipRect(MakeRect(20, 20, 120, 80));
  fRender.SetForeColor(kRenderRed);
  fRender.DoPaintOval(MakeRect(0, 0, 140, 100));
  fRender.RestoreState();
  TGradientInfo g;
  g.fStartColor = kRenderRed;
  g.fEndColor = kRenderBlue;
  g.fThreeColor = true;
  g.fMiddleColor = RGBColor{0xFFFF, 0xFFFF, 0};
  g.fRect = MakeRect(130, 20, 220, 80);
  g.fClip = true;
  fRender.PaintGradient(g);
  fRender.SetForeColor(kBlack);
  fRender.SetPenMode(kPenModeHatchFalling);
  fRender.DoPaintRect(MakeRect(20, 90, 80, 140));
  fRender.PenNormal();
  fRender.DoFrameArc(MakeRect(90, 90, 150, 150), 0, 270);
  fRender.SetFont("Tamberin", 0, 24);
  fRender.DrawText(u"\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD", Pt(160, 130));
  fRender.EndPaint();

  EXPECT_EQ(Px(70, 50), QColor(Qt::red));      // the oval, inside the clip
  EXPECT_TRUE(White(10, 50));                    // the oval, clipped away
  EXPECT_GT(Px(175, 50).green(), 200);           // gradient middle: yellow
  EXPECT_GT(Px(175, 50).red(), 200);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString file = QDir(dir.path()).filePath("drawing.png");
  ASSERT_TRUE(fTarget->Image().save(file));
  QImage back(file);
  EXPECT_EQ(QColor(back.pixel(70, 50)), QColor(Qt::red));
}

TEST_F(RenderTest, ShadowSettersAgreeAndCaretFollowsClip) {
  fRender.SetShadow(2, 3, 4, 0.5f);
  EXPECT_FLOAT_EQ(fRender.ShadowOffsetV(), 3);
  EXPECT_EQ(fRender.ShadowColor(), 0x80000000u);
  fRender.SetShadowWithColor(kRenderRed, 2, 3, 4, 1.0f);
  EXPECT_FLOAT_EQ(fRender.ShadowOffsetV(), 3);
  EXPECT_EQ(fRender.ShadowColor(), 0xFFFF0000u);
  EXPECT_TRUE(fRender.ShadowOn());
  fRender.BeginDrawing();  // the first lock clears the shadow
  EXPECT_FALSE(fRender.ShadowOn());
  fRender.EndDrawing();

  BWRect caret{10, 11, 10, 24}, clip{0, 100, 0, 100}, away{50, 100, 50, 100};
  fRender.SetCaretRect(caret, clip);
  EXPECT_TRUE(fRender.CaretShown());
  EXPECT_EQ(fRender.CaretHeight(), 14);
  EXPECT_EQ(fRender.CaretPosition().h, 10);
  fRender.SetCaretRect(caret, away);
  EXPECT_FALSE(fRender.CaretShown());

  Rect bounds;
  fRender.GetDrawingBounds(bounds);
  EXPECT_EQ(bounds.right, 200);
  Use(QSize(200, 100), 1.5);
  fRender.GetDrawingBounds(bounds);
  EXPECT_EQ(bounds.right, 200);
  EXPECT_EQ(bounds.bottom, 100);
  EXPECT_EQ(fRender.GetScaleFactor(), 144);
}

TEST_F(RenderTest, InterfaceTextAndSystemFonts) {
  InitSystemFonts();
  ASSERT_NE(gSystemFonts.small, nullptr);
  EXPECT_EQ(gSystemFonts.small->fSize, 11);
  EXPECT_TRUE(gSystemFonts.largeBold->fBold);
  EXPECT_EQ(gSystemFonts.tiny->fSize, 7);
  std::string spec;
  GetSystemFontName(spec);
  EXPECT_EQ(spec, "LatoPS-400/FMT");

  EXPECT_EQ(MeasureTabTitleWidth(u"", MakeRect(0, 0, 300, 20), fRender), 0);
  int32_t tab = MeasureTabTitleWidth(u"A rather long tab title for a window", MakeRect(0, 0, 182, 20),
                                     fRender);
  EXPECT_GT(tab, 0);
  EXPECT_LE(tab, 100);
  EXPECT_EQ(fRender.StateDepth(), 0u);
  EXPECT_EQ(MeasureTruncatedLabelWidth(u"Label", 500, 11, fRender),
            [&] {
              fRender.SetFont(spec, 0, 11);
              return fRender.TextWidth(u"Label") + 20;
            }());
  EXPECT_GT(MeasureInterfaceText("Search", false, true, fRender, 0),
            MeasureInterfaceText("Search", true, false, fRender, 0));

  gInterfaceTextTranslator = [](const std::u16string& text, int16_t) { return text + u" %@"; };
  fRender.SetForeColor(kBlack);
  fRender.BeginDrawing();
  DrawInterfaceText(u"Verses", u"12", u"", fRender, 1, MakeRect(10, 10, 190, 40), true, false, false);
  fRender.EndDrawing();
  gInterfaceTextTranslator = nullptr;
  PointF pen;
  fRender.GetPenPoint(pen);
  fRender.SetFont(spec, 0, 11);
  EXPECT_EQ(int32_t(pen.h), 10 + fRender.TextWidth(u"Verses 12"));
  EXPECT_GT(InkIn(QRect(10, 30, 60, 10)), 10);

  fRender.BeginDrawing();
  DrawInterfaceLabelInRect("Right", false, false, fRender, 0, 0, MakeRect(0, 60, 190, 80), true);
  fRender.EndDrawing();
  EXPECT_GT(InkIn(QRect(150, 60, 40, 20)), 10);
  EXPECT_EQ(InkIn(QRect(0, 60, 120, 20)), 0);
}

TEST(GraphicsFactoriesTest, FailureTextsBitmapsAndPrivateFonts) {
  EXPECT_EQ(GraphicsFactoryFailureText(0, 0), "");
  EXPECT_EQ(GraphicsFactoryFailureText(2, 0), "Unable to initialize DirectWrite Factory.");
  EXPECT_EQ(GraphicsFactoryFailureText(6, int32_t(0x80004005)),
            "Unable to initialize Direct2D Custom Font Collection. (0x80004005)");

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString good = QDir(dir.path()).filePath("dot.png");
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(Qt::green);
  ASSERT_TRUE(image.save(good));
  std::unique_ptr<TQtBitmap> bitmap = LoadBitmapFromFile(good.toStdString());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Width(), 3);
  EXPECT_EQ(bitmap->fImage.format(), QImage::Format_ARGB32_Premultiplied);
  QString damaged = QDir(dir.path()).filePath("damaged.png");
  QFile f(damaged);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\x89PNG\r\n\x1a\n broken");
  f.close();
  EXPECT_EQ(LoadBitmapFromFile(damaged.toStdString()), nullptr);
  EXPECT_EQ(LoadBitmapFromFile(QDir(dir.path()).filePath("none.png").toStdString()), nullptr);
  EXPECT_EQ(ScaleBitmap(image, 6, 4).size(), QSize(6, 4));

  // Registering twice and rebuilding again keeps one set of files.
  const std::string lato = "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";
  AddPrivateFontFile(lato, "Lato");
  AddPrivateFontFile(lato, "Lato");
  int32_t step = -1;
  RebuildPrivateFontCollection(step);
  EXPECT_EQ(step, 0);
  std::vector<std::string> files = PrivateFontFiles();
  RebuildPrivateFontCollection(step);
  EXPECT_EQ(PrivateFontFiles(), files);
  EXPECT_EQ(std::count(files.begin(), files.end(), lato), 1);
}
