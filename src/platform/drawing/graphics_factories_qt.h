#pragma once
// Start-up of the drawing back end: the font backend, the program's own font
// files (private fonts), hatch patterns, and loading and scaling of images.

#include <QColor>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "platform/drawing/render.h"

// A decoded image (32-bit premultiplied ARGB).
class TQtBitmap : public TBitmapSource {
 public:
  explicit TQtBitmap(QImage image) : fImage(std::move(image)) {}
  int32_t Width() const override { return fImage.width(); }
  int32_t Height() const override { return fImage.height(); }
  std::string ClassName() const override { return "TQtBitmap"; }
  QImage fImage;
};

// Installs the font backend and loads the private fonts registered so far.
// Answers 0 and failStep 0 on success; otherwise the failing step.
int32_t CreateGraphicsFactories(int32_t& failStep);
// The message of a failed step (with " (0x...)" for a negative code).
std::string GraphicsFactoryFailureText(int32_t step, int32_t result);
// Shows it when a widget application runs; always logs it.
void ReportGraphicsFactoryFailure(int32_t step, int32_t result);

// Registers a font file of the program; family is the program's own family
// name the file belongs to ("" when it is a plain extra font).
void AddPrivateFontFile(const std::string& path, const std::string& family = std::string());
// Loads the registered files not yet loaded; failStep 6 when none of them
// could be loaded while some were registered.
int32_t RebuildPrivateFontCollection(int32_t& failStep);
void UnregisterPrivateFontLoader();
std::vector<std::string> PrivateFontFiles();
// Registers the families of the font table (resources/fonts) whose files
// exist, remembers the fallbacks, and rebuilds. False when the table is bad.
bool LoadProgramFonts(const std::string& tablePath, std::string& error);
// The system family that stands in for a program family (or "").
std::string ProgramFontFallback(const std::string& family);
// The loaded family names that make a program family ("" when none loaded).
std::string ProgramFontRealFamily(const std::string& family);

// Hatch kinds 0..5: rising, cross, falling, grid, horizontal, vertical.
// Eight rows of eight bits, bit 7 leftmost; nil for other kinds.
const uint8_t* HatchPatternRows(int32_t kind);
// An 8x8 premultiplied image: the colour where the pattern is set, transparent
// elsewhere. A null image for other kinds.
QImage MakeHatchImage(int32_t kind, QColor color);

// First frame of an image file as premultiplied ARGB; nil when unreadable.
std::unique_ptr<TQtBitmap> LoadBitmapFromFile(const std::string& path);
// Smoothly scaled copy.
QImage ScaleBitmap(const QImage& source, int32_t width, int32_t height);

// A paint device of 96 dots per inch for measuring text.
QPaintDevice* MetricsDevice();
