#pragma once
// The print render: the drawing code that paints views on the screen prints
// them. View units become points (1/72 inch) on paper; a world transform maps
// points to printer dots, including the user's print zoom. Everything is drawn
// as the screen render draws it (arcs, wedges, erased areas, dashes, pen and
// fill opacity, pictures at their opacity).

#include <cstdint>
#include <memory>

#include "platform/drawing/render.h"

// A world transform: x' = x m11 + y m21 + dx, y' = x m12 + y m22 + dy.
struct TWorldTransform {
  float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};

// first applied, then second.
TWorldTransform CombineTransforms(const TWorldTransform& first, const TWorldTransform& second);
void ApplyTransform(const TWorldTransform& t, float x, float y, float& outX, float& outY);
// Scale s on both axes.
TWorldTransform ScaleTransform(float s);
// base, then a turn by angle degrees (the screen render's sense: clockwise on
// paper) around center, a point in base's output units.
TWorldTransform RotateAfter(const TWorldTransform& base, const PointF& center, double angle);

// A printer's pages: the surface the print render draws on. Drawing calls
// come in points and go through the world transform.
class TPrintDevice : public TRenderDevice {
 public:
  // Horizontal dots per inch.
  virtual int32_t DeviceResolution() const = 0;
  virtual void SetWorldTransform(const TWorldTransform& t) = 0;
  virtual TWorldTransform GetWorldTransform() const = 0;
  // Rotation on top of the base transform; 0 puts the base back.
  void SetRotation(const PointF& center, double angle) override;
  void SetBaseTransform(const TWorldTransform& t) { fBase = t; }
  const TWorldTransform& BaseTransform() const { return fBase; }
  // Ends the page and starts the next; false when the printer refused.
  virtual bool NewPage() = 0;
  // Ends the document (the file is complete); false when it failed. Drawing
  // afterwards does nothing.
  virtual bool Finish() = 0;

 private:
  TWorldTransform fBase;
};

class TPrintRender : public TRender {
 public:
  std::string ClassName() const override { return "TPrintRender"; }

  // Takes the printer's device, sets the lock count to 1, reads the device
  // resolution, keeps the zoom (1 = 100 %) and computes the base transform
  // (scale resolution * zoom / 72).
  void SetPrintDC(std::unique_ptr<TPrintDevice> device, float zoom);
  TPrintDevice* PrintDC() const { return fPrintDevice; }
  // Every lock puts the base transform on the device.
  void LockDrawing(bool lock) override;
  // 72: view units are points (also kept as the last scale factor).
  int32_t GetScaleFactor() override;
  TRenderTarget* GetRenderTarget() const { return nullptr; }
  // A full path, so curves and rounded corners print as they show.
  TPath* NewPath() override;
  void SetRotation(const PointF& center, double angle) override;

  // Page handling for the printing loop.
  bool NewPage();
  bool EndDocument();

  int16_t fDeviceResolution = 0;
  float fZoom = 1;
  TWorldTransform fBaseTransform;

 private:
  TPrintDevice* fPrintDevice = nullptr;  // owned through the render's device
};
