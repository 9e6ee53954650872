#include "framework/target/print_setup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"

namespace {

TPrintSetupHost* gPrintSetupHost = nullptr;

int32_t RoundHalfAway(double value) { return static_cast<int32_t>(std::lround(value)); }

int16_t Points(double inches) {
  const long points = std::lround(inches * 72.0);
  return static_cast<int16_t>(std::clamp<long>(points, INT16_MIN, INT16_MAX));
}

}  // namespace

void SetPrintSetupHost(TPrintSetupHost* host) { gPrintSetupHost = host; }
TPrintSetupHost* GetPrintSetupHost() { return gPrintSetupHost; }

TPageMargins MarginSettingsInThousandths() {
  TPageMargins m;
  m.left = RoundHalfAway(GetDoubleSetting(kSettingLeftMargin) * 1000.0);
  m.top = RoundHalfAway(GetDoubleSetting(kSettingTopMargin) * 1000.0);
  m.right = RoundHalfAway(GetDoubleSetting(kSettingRightMargin) * 1000.0);
  m.bottom = RoundHalfAway(GetDoubleSetting(kSettingBottomMargin) * 1000.0);
  return m;
}

TPrintManager::TPrintManager(TNativeWindow* owner) {
  (void)owner;
  if (gPrintSetupHost == nullptr) return;
  int32_t width = 0;
  int32_t height = 0;
  int16_t dpi = 0;
  if (!gPrintSetupHost->DefaultPrinter(width, height, dpi)) return;
  if (width > 0 && height > 0) fPaperSize = PointF{width / 1000.0f, height / 1000.0f};
  if (dpi > 0) fResolution = dpi;
}

bool TPrintManager::PageSetup(TNativeWindow* owner) {
  if (gPrintSetupHost == nullptr) return false;
  TPageMargins margins = MarginSettingsInThousandths();
  int32_t width = 0;
  int32_t height = 0;
  if (!gPrintSetupHost->PageSetupDialog(owner, margins, width, height)) return false;
  SetDoubleSetting(kSettingLeftMargin, margins.left / 1000.0);
  SetDoubleSetting(kSettingTopMargin, margins.top / 1000.0);
  SetDoubleSetting(kSettingRightMargin, margins.right / 1000.0);
  SetDoubleSetting(kSettingBottomMargin, margins.bottom / 1000.0);
  if (width > 0 && height > 0) fPaperSize = PointF{width / 1000.0f, height / 1000.0f};
  return true;
}

void TPrintManager::GetPageRect(Rect& r) const {
  r.top = Points(GetDoubleSetting(kSettingTopMargin));
  r.left = Points(GetDoubleSetting(kSettingLeftMargin));
  r.bottom = Points(fPaperSize.v - GetDoubleSetting(kSettingBottomMargin));
  r.right = Points(fPaperSize.h - GetDoubleSetting(kSettingRightMargin));
}
