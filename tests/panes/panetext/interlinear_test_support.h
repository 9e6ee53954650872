#pragma once
// A font system whose every character is half the point size wide, and a
// laid-out text of fixed-width characters on one line, for the interlinear
// tests and benchmark.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "panes/panetext/interlinear_data.h"
#include "panes/panetext/interlinear_layout.h"
#include "settings/lists/interlinear_sets.h"
#include "text/records/text_records.h"
#include "platform/drawing/render.h"
#include "platform/fonts/font_cache.h"

namespace iltest {

class THalfEmFace : public TFontFace {
 public:
  explicit THalfEmFace(float size) : fSize(size) {}
  void GetDesignMetrics(float& ascent, float& descent, float& lineGap) const override {
    ascent = fSize * 0.8f;
    descent = fSize * 0.2f;
    lineGap = 0;
  }
  std::string ResolvedFamily() const override { return "HalfEm"; }
  float Advance(const std::u16string& text) override { return fSize * 0.5f * static_cast<float>(text.size()); }
  void LayoutSize(const std::u16string& text, float, float& width, float& height) override {
    width = Advance(text);
    height = fSize;
  }
  float fSize;
};

class THalfEmBackend : public TFontBackend {
 public:
  bool FindFont(std::string&, const std::string&, bool& isPrivate, bool bold, bool italic, int32_t& weight,
                bool& isItalic) override {
    isPrivate = false;
    weight = bold ? 700 : 400;
    isItalic = italic;
    return true;
  }
  std::string FaceName(const std::string&, int32_t, bool, bool) override { return "Regular"; }
  std::vector<std::string> FamilyNames(bool) override { return {"HalfEm"}; }
  std::vector<std::string> FaceNames(const std::string&) override { return {"Regular"}; }
  bool IsPrivateFamily(const std::string&) override { return false; }
  std::string SystemFontFamily() override { return "HalfEm"; }
  std::unique_ptr<TFontFace> CreateFace(const std::string&, int32_t, bool, bool, float size, bool) override {
    return std::make_unique<THalfEmFace>(size);
  }
};

// Installs the backend for a scope. Fonts are cached for the program's life,
// so the tests use family names no other test asks for.
class TFontScope {
 public:
  TFontScope() : fPrevious(GetFontBackend()) { SetFontBackend(&fBackend); }
  ~TFontScope() { SetFontBackend(fPrevious); }

 private:
  THalfEmBackend fBackend;
  TFontBackend* fPrevious;
};

inline constexpr const char* kTestFont = "InterlinearHalfEm";

// One line of characters `charWidth` wide from x = 0 (plus the extra widths
// given at breaks), `height` high; words are given as [first, last).
class TFixedLocalText : public TInterlinearLocalText {
 public:
  TFixedLocalText(std::string text, float charWidth, float height)
      : fText(std::move(text)), fCharWidth(charWidth), fHeight(height), fExtra(fText.size() + 1, 0) {}
  void RangeRect(int32_t first, int32_t last, BWRect& r) override {
    r = BWRect{X(first), X(last), 0, fHeight};
  }
  bool WordRange(int32_t word, int32_t& first, int32_t& last, int32_t& stretchWord) override {
    if (word < 1 || word > static_cast<int32_t>(fWords.size())) return false;
    first = fWords[static_cast<size_t>(word - 1)].first;
    last = fWords[static_cast<size_t>(word - 1)].second;
    stretchWord = word;
    return true;
  }
  int32_t Length() override { return static_cast<int32_t>(fText.size()); }
  uint8_t ByteAt(int32_t position) override {
    return position >= 0 && position < Length() ? static_cast<uint8_t>(fText[static_cast<size_t>(position)]) : 0;
  }
  bool IsUTF8() override { return false; }
  void AddExtraWidth(int32_t width, int32_t position) override {
    fAdded.emplace_back(width, position);
    if (position >= 0 && position < Length()) fExtra[static_cast<size_t>(position)] += width;
  }
  void Relayout() override { ++fRelayouts; }

  // x of a position: the characters before it and the widths added there.
  float X(int32_t position) const {
    float x = 0;
    for (int32_t p = 0; p < position && p < static_cast<int32_t>(fText.size()); ++p)
      x += fCharWidth + static_cast<float>(fExtra[static_cast<size_t>(p)]);
    return x;
  }

  std::string fText;
  float fCharWidth;
  float fHeight;
  std::vector<int32_t> fExtra;
  std::vector<std::pair<int32_t, int32_t>> fWords;
  std::vector<std::pair<int32_t, int32_t>> fAdded;  // (width, position)
  int32_t fRelayouts = 0;
};

// Records where each run of text is drawn (the pen's top-left).
class TRecordingRender : public TRender {
 public:
  struct Run {
    std::u16string text;
    PointF at;
    float size;
    std::string font;
  };
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) override {
    if (draw) fRuns.push_back({text, PenPosition(), GetFontSize(), GetFontName()});
    TRender::DrawTextRun(text, width, height, false);
  }
  std::vector<Run> fRuns;
};

// A pane text of fUnitCount units, unit n showing verse n of the module.
class TFakeHost : public TInterlinearHost {
 public:
  TIInfoArray& InterlinearInfos() override { return fInfos; }
  TVersion* InterlinearModule() override { return fModule; }
  const TInterlinearSaveRec* InterlinearSettings() override { return &fSet; }
  TVersion* InterlinearSlotModule(int32_t slot) override {
    return slot >= 1 && slot <= kInterlinearRowSlots ? fSlots[static_cast<size_t>(slot - 1)] : nullptr;
  }
  bool UnitToVerse(int32_t unit, int32_t& verse) override {
    if (unit < 1 || unit > fUnitCount) return false;
    verse = -32767 + unit;
    return true;
  }
  bool UnitPlace(int32_t unit, TInterlinearUnitPlace& place) override {
    place = fPlace;
    return fPlaceKnown;
  }
  void UnitRangeInView(bool, int32_t& first, int32_t& last) override {
    first = 1;
    last = fUnitCount;
  }
  void SelectionUnitRange(int32_t& first, int32_t& last) override { first = last = 1; }
  int32_t UnitCount() override { return fUnitCount; }
  void GetTextBounds(BWRect& r) override { r = BWRect{0, 600, 0, 400}; }
  std::string PaneFontName() override { return kTestFont; }
  int32_t PaneTextSize() override { return 8; }
  RGBColor PaneTextColor() override { return RGBColor{}; }
  bool PaneBackground(RGBColor&) override { return false; }
  bool IsSourceLanguageText() override { return true; }
  void ExtendRowsTo(int32_t unit) override { fExtendedTo = unit; }

  TIInfoArray fInfos;
  TVersion* fModule = nullptr;
  TInterlinearSaveRec fSet;
  std::array<TVersion*, kInterlinearRowSlots> fSlots{};
  TInterlinearUnitPlace fPlace;
  bool fPlaceKnown = false;
  int32_t fUnitCount = 1;
  int32_t fExtendedTo = 0;
};

}  // namespace iltest
