#include "search/analytics/graph/graph_window_record.h"

#include <cmath>

#include "foundation/debug_log.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/scratch_file.h"
#include "search/analytics/graph/graph_points.h"
#include "settings/records/analysis_display_rec.h"

namespace {

void ReadGraphRecordHead(TFile* file, int32_t& kind, std::string& name, bool& error) {
  name.clear();
  kind = 0;
  if (error) return;
  if (file == nullptr || !TFileHoldsBytes(file, -1, 4)) {
    error = true;
    return;
  }
  ReadTFileInt32(file, kind, -1, false, GetTFileSwap(file), error);
}

}  // namespace

TGraphWindowRecord::TGraphWindowRecord() : display(std::make_unique<TGraphicsDisplayRec>()) {}
TGraphWindowRecord::~TGraphWindowRecord() = default;

int16_t GraphZoomNumber(double zoom) {
  if (!(zoom > 0.0)) return 0;
  const double steps = std::log(zoom) / (std::log(2.0) / 4.0);
  const double rounded = std::round(steps);  // half away from zero
  if (rounded > 32767.0) return 32767;
  if (rounded < -32768.0) return -32768;
  return static_cast<int16_t>(rounded);
}

float GraphZoomFromNumber(int16_t zoomNumber) {
  return static_cast<float>(std::pow(2.0, zoomNumber / 4.0));
}

void WriteGraphWindowRecord(TFile* file, const TGraphicsDisplayRec& display, const TGraphPoints* kept, bool& error) {
  if (error) return;
  if (file == nullptr || (display.hassuperimposedplots && kept == nullptr)) {
    error = true;
    return;
  }
  WriteTFileInt32(file, kGraphRecordKind, -1, true, GetTFileSwap(file), error);
  // The file routines take a record they may flatten; the settings stay as
  // they are.
  std::unique_ptr<TRecord> copy(display.Clone());
  if (!error) WriteTFileObject(file, copy.get(), -1, true, error);
  if (!error && display.hassuperimposedplots) kept->WriteSuperimposed(file, error);
}

bool ReadGraphWindowRecord(const TByteBuffer& buffer, int32_t& pos, bool swap, bool withRect,
                           TGraphWindowRecord& record) {
  TScratchFile scratch("quorvandel-graph", swap);
  std::string name;
  if (!OpenScratchRecord(scratch, buffer, pos, kGraphRecordKind, &ReadGraphRecordHead, name)) return false;
  bool error = false;
  auto display = std::make_unique<TGraphicsDisplayRec>();
  ReadTFileObject(scratch.fFile, display.get(), -1, false, error);
  std::unique_ptr<TGraphPoints> kept;
  if (!error && display->hassuperimposedplots) {
    kept = std::make_unique<TGraphPoints>(kGraphAlongText, nullptr);
    kept->ReadSuperimposed(scratch.fFile, error);
  }
  Rect rect;
  if (!error && withRect) ReadTFileShortRect(scratch.fFile, rect, -1, false, error);
  if (error) {
    WriteDebugLog("Graph window record damaged");
    return false;
  }
  record.display = std::move(display);
  record.kept = std::move(kept);
  record.hasRect = withRect;
  record.rect = rect;
  scratch.StepOver(pos);
  return true;
}
