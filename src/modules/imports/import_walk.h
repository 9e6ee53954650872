#pragma once
// What the build passes of every importer share while they walk a prepared
// text: character lengths, the progress bar and the error flag.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "documents/dialog_kinds/progress_dialogs.h"
#include "modules/imports/import_passes.h"

class TImportWalk {
 public:
  TImportWalk(const std::string& text, bool unicode, TProgressDlg* progress, bool& error)
      : fText(text), fUnicode(unicode), fProgress(progress), fError(error) {}

 protected:
  // Bar updates come at most every this many bytes.
  static constexpr size_t kProgressStep = 5000;

  size_t CharLength(size_t i) const {
    if (!fUnicode) return 1;
    const uint8_t lead = static_cast<uint8_t>(fText[i]);
    const size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(n, fText.size() - i);
  }
  // span x the part of the text before at, rounded.
  int32_t Fraction(int32_t span, size_t at) const {
    if (fText.empty()) return 0;
    return static_cast<int32_t>(std::lround(static_cast<double>(span) * static_cast<double>(at) /
                                            static_cast<double>(fText.size())));
  }
  // A cancel in the dialog sets the error flag.
  void Bar(int32_t percent) {
    if (!fError && fProgress != nullptr && !fProgress->ShowProgressOK(percent, 100, true)) fError = true;
  }

  // The bar at from + span x the part walked, every kProgressStep bytes.
  void StepBar(size_t i, size_t& lastBar, int32_t from, int32_t span) {
    if (i - lastBar <= kProgressStep) return;
    lastBar = i;
    Bar(from + Fraction(span, i));
  }
  // The run of CRs at i, passed over.
  int32_t SkipCRs(size_t& i) const {
    int32_t crs = 0;
    while (i < fText.size() && fText[i] == '\r') {
      ++crs;
      ++i;
    }
    return crs;
  }
  // The reference text from i up to the next "<" as a reference link.
  void AddReferenceLinkAt(TImportBuildSink& sink, size_t& i) {
    size_t end = fText.find('<', i);
    if (end == std::string::npos) end = fText.size();
    if (!sink.AddReferenceLink(fText.substr(i, end - i))) fError = true;
    i = end;
  }

  const std::string& fText;
  bool fUnicode;
  TProgressDlg* fProgress;
  bool& fError;
};
