#include "documents/export/single_verse.h"

#include <algorithm>
#include <cmath>

#include "documents/export/rtf_writer.h"
#include "documents/export/verse_builders.h"
#include "foundation/number_format.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "platform/fonts/font_cache.h"
#include "platform/fonts/system_font.h"

namespace {

constexpr const char* kInterfaceFontSpec = "QuorvandelPS-400/FMT";

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return s;
}

// Bold and italic follow the style part of a specification unless it is the
// regular face.
uint8_t FaceFromSpec(const std::string& spec, uint8_t face) {
  std::string family;
  std::string style;
  ParseFontSpec(spec, family, style);
  if (style.empty() || style == "Regular") return face;
  const std::string up = Upper(style);
  const bool bold = up.find("BOLD") != std::string::npos || up.find("HEAVY") != std::string::npos ||
                    up.find("BLACK") != std::string::npos;
  const bool italic =
      up.find("ITALIC") != std::string::npos || up.find("OBLIQUE") != std::string::npos;
  face = static_cast<uint8_t>(bold ? face | 1 : face & ~1);
  return static_cast<uint8_t>(italic ? face | 2 : face & ~2);
}

int16_t RoundHalfAway16(float v) { return static_cast<int16_t>(v > 0 ? v + 0.5f : v - 0.5f); }

}  // namespace

TSingleVerse::TSingleVerse() = default;
TSingleVerse::~TSingleVerse() = default;

void TSingleVerse::Clear() {
  fChars.clear();
  fStyleInfo.clear();
  fParaMarks.clear();
  fRunBreaks.clear();
  fUnicode.clear();
  fRunUnicodeStarts.clear();
  fLinkTargets.clear();
  fLinkRanges.clear();
  fLinkUnicodeRanges.clear();
  fLinkTextPositions.clear();
  fLinkUnicodeTextPositions.clear();
  fNumChars = fNumStyles = fNumParaMarks = fPieceStart = fNumUnicode = 0;
  fLineWidth = fMaxLineWidth = 0;
  fIsLeftJust = true;
  fHasUTF8Chars = false;
}

void TSingleVerse::AppendChars(const std::string& bytes, int32_t count) {
  count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(bytes.size()));
  fPieceStart = fNumChars;
  fChars.resize(static_cast<size_t>(fNumChars));
  fChars.append(bytes, 0, static_cast<size_t>(count));
  fNumChars += count;
}

void TSingleVerse::AppendString(const std::string& bytes) {
  AppendChars(bytes, static_cast<int32_t>(bytes.size()));
}

TStyleInfoRec* TSingleVerse::Run(int32_t n) const {
  return n >= 1 && n <= RunCount() ? fStyleInfo[static_cast<size_t>(n - 1)].get() : nullptr;
}

int32_t TSingleVerse::RunEnd(int32_t n) const {
  return n < RunCount() ? Run(n + 1)->stStartChar : fNumChars;
}

void TSingleVerse::InsertRun(int32_t at, std::unique_ptr<TStyleInfoRec> run) {
  at = std::clamp(at, 1, RunCount() + 1);
  fStyleInfo.insert(fStyleInfo.begin() + (at - 1), std::move(run));
  fNumStyles = RunCount();
}

void TSingleVerse::RemoveRun(int32_t at) {
  if (at < 1 || at > RunCount()) return;
  fStyleInfo.erase(fStyleInfo.begin() + (at - 1));
  if (at <= static_cast<int32_t>(fRunBreaks.size())) fRunBreaks.erase(fRunBreaks.begin() + (at - 1));
  fNumStyles = RunCount();
}

void TSingleVerse::ApplyStyle(int32_t start, int32_t stop, const std::string& fontName,
                              int16_t size, uint8_t face, bool rev, bool isRef,
                              const RGBColor& color, int16_t superScript, int32_t styleID,
                              bool smallCaps, bool isTitle, bool forceUnicode) {
  TStyleInfoRec like;
  like.stFontName = fontName;
  like.stSize = size;
  like.stFace = face;
  like.stRev = rev;
  like.stIsRef = isRef;
  like.stColor = color;
  like.stSuperScript = superScript;
  like.stStyleID = styleID;
  like.stUseSmallCaps = smallCaps;
  like.stIsTitle = isTitle;
  like.stForceUnicode = forceUnicode;
  ApplyRunStyle(start + fPieceStart, stop + fPieceStart, like);
}

void TSingleVerse::ApplyRunStyle(int32_t start, int32_t stop, const TStyleInfoRec& like) {
  if (start >= stop) return;
  auto rec = std::make_unique<TStyleInfoRec>();
  rec->CopyFrom(like);
  rec->stStartChar = start;
  float ascent = 0, descent = 0, leading = 0;
  GetFontMetrics(like.stFontName, like.stFace, ascent, descent, leading, like.stSize);
  rec->stHeight = RoundHalfAway16(ascent + descent + leading);
  rec->stAscent = RoundHalfAway16(ascent);
  rec->stFace = FaceFromSpec(like.stFontName, like.stFace);

  if (fStyleInfo.empty()) {
    fStyleInfo.push_back(std::move(rec));
    fNumStyles = 1;
    return;
  }
  int32_t k;
  if (start < 1) {
    k = 0;
  } else if (RunCount() == 1) {
    k = 1;
  } else {
    k = RunCount();
    while (k > 0 && Run(k)->stStartChar >= start) --k;
  }
  const bool inside = k > 0 && start < RunEnd(k) && stop < RunEnd(k);
  InsertRun(k + 1, std::move(rec));
  if (inside) {
    InsertRun(k + 2, std::unique_ptr<TStyleInfoRec>(static_cast<TStyleInfoRec*>(Run(k)->Clone())));
  } else {
    int32_t covered = 0;
    for (int32_t r = k + 3; r <= RunCount() && Run(r)->stStartChar < stop; ++r) ++covered;
    for (int32_t i = 0; i < covered; ++i) RemoveRun(k + 2);
  }
  if (TStyleInfoRec* tail = Run(k + 2)) tail->stStartChar = stop;
  // One run further than the new run's tail: a tail left empty (the new run
  // ends where the next run starts) goes, and equal neighbours join.
  MergeEqualRuns(k, k + 3);
}

bool TSingleVerse::RunsEqual(bool loose, const TStyleInfoRec& a, const TStyleInfoRec& b) {
  if (a.stFontName != b.stFontName || a.stSize != b.stSize || a.stFace != b.stFace ||
      a.stColor.red != b.stColor.red || a.stColor.green != b.stColor.green ||
      a.stColor.blue != b.stColor.blue || a.stSuperScript != b.stSuperScript ||
      a.stStyleID != b.stStyleID || a.stForceUnicode != b.stForceUnicode)
    return false;
  if (loose) return true;
  return a.stRev == b.stRev && a.stIsRef == b.stIsRef && a.stUseSmallCaps == b.stUseSmallCaps &&
         a.stIsTitle == b.stIsTitle;
}

void TSingleVerse::MergeEqualRuns(int32_t from, int32_t to) {
  from = std::max(from, 1);
  if (to < 0 || to > RunCount()) to = RunCount();
  int32_t q = to;
  for (int32_t d = to - 1; d >= from; --d) {
    if (Run(d)->stStartChar < Run(q)->stStartChar) {
      if (RunsEqual(false, *Run(d), *Run(q))) RemoveRun(q);
      q = d;
    } else {
      RemoveRun(d);  // empty run
      --q;
    }
  }
  fNumStyles = RunCount();
}

void TSingleVerse::FindRunRange(int32_t start, int32_t stop, int32_t& firstRun,
                                int32_t& lastRun) const {
  firstRun = 1;
  lastRun = 1;
  for (int32_t r = 1; r <= RunCount(); ++r) {
    if (Run(r)->stStartChar <= start) firstRun = r;
    if (Run(r)->stStartChar < stop) lastRun = r;
  }
}

namespace {

// The pieces of [start, stop) run by run, each with the attributes change()
// gives it; applied from the last so earlier indexes stay valid.
template <typename Change>
void RestyleRange(TSingleVerse& v, int32_t start, int32_t stop, Change change) {
  struct Piece {
    int32_t s, e;
    std::unique_ptr<TStyleInfoRec> rec;
  };
  std::vector<Piece> pieces;
  if (v.RunCount() == 0) {
    Piece p{start, stop, std::make_unique<TStyleInfoRec>()};
    p.rec->stFontName = "Arial";
    p.rec->stSize = 12;
    change(*p.rec);
    pieces.push_back(std::move(p));
  } else {
    int32_t first = 1, last = 1;
    v.FindRunRange(start, stop, first, last);
    for (int32_t r = first; r <= last; ++r) {
      Piece p{std::max(start, r == 1 ? 0 : v.Run(r)->stStartChar), std::min(stop, v.RunEnd(r)),
              std::make_unique<TStyleInfoRec>()};
      p.rec->CopyFrom(*v.Run(r));
      change(*p.rec);
      pieces.push_back(std::move(p));
    }
  }
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) v.ApplyRunStyle(it->s, it->e, *it->rec);
  v.NormalizeRuns();
}

// A range that is exactly one run is changed in place; any other is split.
template <typename Change>
void RestyleRunOrRange(TSingleVerse& v, int32_t start, int32_t stop, Change change) {
  int32_t first = 0, last = 0;
  v.FindRunRange(start, stop, first, last);
  if (first == last && v.Run(first) != nullptr && v.Run(first)->stStartChar == start &&
      v.RunEnd(first) == stop) {
    change(*v.Run(first));
    v.NormalizeRuns();
    return;
  }
  RestyleRange(v, start, stop, change);
}

}  // namespace

void TSingleVerse::SetRangeFace(int32_t start, int32_t stop, bool keepFont, uint8_t face) {
  start += fPieceStart;
  stop += fPieceStart;
  auto change = [&](TStyleInfoRec& r) {
    r.stFace = face == 0 ? 0 : static_cast<uint8_t>(r.stFace | face);
    if (!keepFont) r.stFontName = kInterfaceFontSpec;
  };
  RestyleRunOrRange(*this, start, stop, change);
}

void TSingleVerse::SetRangeColor(int32_t start, int32_t stop, const RGBColor& color) {
  start += fPieceStart;
  stop += fPieceStart;
  auto change = [&](TStyleInfoRec& r) { r.stColor = color; };
  RestyleRunOrRange(*this, start, stop, change);
}

void TSingleVerse::AppendVerse(const TSingleVerse& other, bool takeBreaks) {
  // One encoding per fragment: the legacy side is brought to UTF-8 first.
  if (other.fHasUTF8Chars && !fHasUTF8Chars) ConvertToUTF8();
  if (fHasUTF8Chars && !other.fHasUTF8Chars) {
    TSingleVerse converted;
    converted.Assign(other);
    converted.ConvertToUTF8();
    AppendVerse(converted, takeBreaks);
    return;
  }
  fIsLeftJust = fIsLeftJust || other.fIsLeftJust;
  fReverseHebrew = fReverseHebrew || other.fReverseHebrew;
  fStripGreek = fStripGreek || other.fStripGreek;
  fUseUnicode = fUseUnicode || other.fUseUnicode;
  fForceTransliteration = fForceTransliteration || other.fForceTransliteration;
  fIsInterlinear = fIsInterlinear || other.fIsInterlinear;
  if (takeBreaks) {
    fHasRunBreaks = true;
    fRunBreaks.insert(fRunBreaks.end(), other.fRunBreaks.begin(), other.fRunBreaks.end());
  }
  const int32_t oldCount = RunCount();
  for (const auto& run : other.fStyleInfo) {
    std::unique_ptr<TStyleInfoRec> copy(static_cast<TStyleInfoRec*>(run->Clone()));
    copy->stStartChar += fNumChars;
    fStyleInfo.push_back(std::move(copy));
  }
  AppendChars(other.fChars, other.fNumChars);
  MergeEqualRuns(oldCount - 1, -1);
}

void TSingleVerse::DeleteChars(int32_t count, int32_t position) {
  // A count reaching past the end deletes only what lies there: characters
  // before the position are never thrown away with it.
  if (position < 0 || position >= fNumChars || count <= 0) return;
  count = std::min(count, fNumChars - position);
  fChars.erase(static_cast<size_t>(position), static_cast<size_t>(count));
  fNumChars -= count;
  if (!fStyleInfo.empty()) {
    int32_t i = RunCount();
    for (int32_t r = 1; r <= RunCount(); ++r) {
      if (Run(r)->stStartChar >= position) {
        i = r;
        break;
      }
    }
    int32_t j = 0;
    for (int32_t r = i; r <= RunCount(); ++r) {
      if (Run(r)->stStartChar > position + count) {
        j = r;
        break;
      }
    }
    if (j > 0) {
      for (int32_t r = i; r <= j - 2; ++r) RemoveRun(i);
      for (int32_t r = i; r <= RunCount(); ++r) {
        TStyleInfoRec* run = Run(r);
        run->stStartChar -= count;
        if (r == i && run->stStartChar < position) run->stStartChar = position;
      }
    } else {
      while (RunCount() > i) RemoveRun(i);  // the last run lands at index i
      if (Run(i)->stStartChar > position) Run(i)->stStartChar = position;
    }
    Run(1)->stStartChar = 0;
    fNumStyles = RunCount();
  }
  MoveLinksForDelete(position, count);
}

void TSingleVerse::TruncateChars(int32_t n) {
  fNumChars = std::max(0, fNumChars - std::max(0, n));
  fChars.resize(static_cast<size_t>(fNumChars));
  while (RunCount() > 1 && Run(RunCount())->stStartChar >= fNumChars) RemoveRun(RunCount());
}

void TSingleVerse::TrimTrailingReturns() {
  int32_t n = 0;
  while (n < fNumChars && fChars[static_cast<size_t>(fNumChars - 1 - n)] == '\r') ++n;
  TruncateChars(n);
}

void TSingleVerse::StepFontSizes(int32_t delta, int32_t maximum) {
  for (auto& run : fStyleInfo) {
    int32_t step = 0;
    GetStepForFontSize(run->stSize, step);
    step += delta;
    if (step >= 20) step = 19;
    if (maximum > 0 && step > maximum) step = maximum;
    if (step < 1) step = 1;
    int32_t size = 0;
    GetFontSizeForStep(step, size);
    run->stSize = static_cast<int16_t>(size);
  }
}

bool TSingleVerse::HasFont(const std::string& fontName) const {
  return std::any_of(fStyleInfo.begin(), fStyleInfo.end(),
                     [&](const auto& r) { return r->stFontName == fontName; });
}

bool TSingleVerse::HasReversedRun() const {
  return std::any_of(fStyleInfo.begin(), fStyleInfo.end(), [](const auto& r) { return r->stRev; });
}

bool TSingleVerse::HasForceUnicodeRun() const {
  return std::any_of(fStyleInfo.begin(), fStyleInfo.end(),
                     [](const auto& r) { return r->stForceUnicode; });
}

void TSingleVerse::AddHyperlink(int32_t first, int32_t last, bool style, const std::string& target,
                                int32_t textPosition) {
  if (last < first) return;
  fLinkTargets.push_back(target);
  fLinkRanges.push_back({first, last});
  fLinkTextPositions.push_back(textPosition);
  if (style) {
    RestyleRange(*this, first, last + 1, [](TStyleInfoRec& r) {
      r.stFace = static_cast<uint8_t>(r.stFace | 4);
      r.stColor = gLinkColor;
    });
  }
}

void TSingleVerse::RemoveLink(int32_t n) {
  auto drop = [n](auto& list) {
    if (n < static_cast<int32_t>(list.size())) list.erase(list.begin() + n);
  };
  drop(fLinkTargets);
  drop(fLinkRanges);
  drop(fLinkTextPositions);
  drop(fLinkUnicodeRanges);
  drop(fLinkUnicodeTextPositions);
}

void TSingleVerse::MoveLinksForInsert(int32_t position, int32_t count) {
  for (TLinkRange& link : fLinkRanges) {
    if (link.first <= position && position <= link.last) {
      link.last += count;
    } else if (link.first > position) {
      link.first += count;
      link.last += count;
    }
  }
}

void TSingleVerse::MoveLinksForDelete(int32_t position, int32_t count) {
  if (count <= 0) return;
  const int32_t a = position;
  const int32_t b = count;
  for (int32_t n = LinkCount() - 1; n >= 0; --n) {
    TLinkRange& link = fLinkRanges[static_cast<size_t>(n)];
    const bool holdsA = link.first <= a && a <= link.last;
    if (holdsA && link.last >= a + b - 1) {
      link.last -= b;
    } else if (holdsA) {
      link.last = a - 1;
    } else if (link.first <= a + b - 1 && a + b - 1 <= link.last) {
      link.first = a;  // starts at a + b, then moves back by b
      link.last -= b;
    } else if (link.first > a && link.last < a + b - 1) {
      RemoveLink(n);
      continue;
    } else if (link.first >= a + b) {
      link.first -= b;
      link.last -= b;
    }
    if (link.last < link.first) RemoveLink(n);  // nothing of it is left
  }
  for (int32_t& p : fLinkTextPositions) {
    if (p >= a + 1 && p <= a + b - 1) p = a;
    else if (p >= a + b) p -= b;
  }
}

void TSingleVerse::Assign(const TSingleVerse& other) {
  if (&other == this) return;
  fInterlinearInfo = other.fInterlinearInfo ? other.fInterlinearInfo->Clone() : nullptr;
  fRTFInserts = other.fRTFInserts;
  fRTFInsertPositions = other.fRTFInsertPositions;
  fFootnoteStarts = other.fFootnoteStarts;
  fFootnoteEnds = other.fFootnoteEnds;
  fFootnoteUnicodeStarts = other.fFootnoteUnicodeStarts;
  fFootnoteUnicodeEnds = other.fFootnoteUnicodeEnds;
  if (other.LinkCount() > 0) {
    fLinkTargets = other.fLinkTargets;
    fLinkRanges = other.fLinkRanges;
    fLinkUnicodeRanges = other.fLinkUnicodeRanges;
    fLinkTextPositions = other.fLinkTextPositions;
    fLinkUnicodeTextPositions = other.fLinkUnicodeTextPositions;
  } else {
    fLinkTargets.clear();
    fLinkRanges.clear();
    fLinkUnicodeRanges.clear();
    fLinkTextPositions.clear();
    fLinkUnicodeTextPositions.clear();
  }
  fNumChars = other.fNumChars;
  fChars = other.fChars.substr(0, static_cast<size_t>(other.fNumChars));
  fStyleInfo.clear();
  for (const auto& run : other.fStyleInfo)
    fStyleInfo.emplace_back(static_cast<TStyleInfoRec*>(run->Clone()));
  fNumStyles = RunCount();
  fNumParaMarks = std::min<int32_t>(other.fNumParaMarks, static_cast<int32_t>(other.fParaMarks.size()));
  fParaMarks.assign(other.fParaMarks.begin(), other.fParaMarks.begin() + fNumParaMarks);
  fHasRunBreaks = other.fHasRunBreaks;
  fRunBreaks = other.fRunBreaks;
  fNumUnicode = std::min<int32_t>(other.fNumUnicode, static_cast<int32_t>(other.fUnicode.size()));
  fUnicode = other.fUnicode.substr(0, static_cast<size_t>(fNumUnicode));
  fRunUnicodeStarts.assign(
      other.fRunUnicodeStarts.begin(),
      other.fRunUnicodeStarts.begin() +
          std::min<size_t>(static_cast<size_t>(fNumStyles), other.fRunUnicodeStarts.size()));
  fPieceStart = other.fPieceStart;
  fParaEndPos = other.fParaEndPos;
  fLineWidth = other.fLineWidth;
  fMaxLineWidth = other.fMaxLineWidth;
  fGreekExportMode = other.fGreekExportMode;
  fHebrewExportMode = other.fHebrewExportMode;
  fHebrewStripLevel = other.fHebrewStripLevel;
  fIsLeftJust = other.fIsLeftJust;
  fReverseHebrew = other.fReverseHebrew;
  fStripGreek = other.fStripGreek;
  fUseUnicode = other.fUseUnicode;
  fForceTransliteration = other.fForceTransliteration;
  fIsRightToLeft = other.fIsRightToLeft;
  fHasUTF8Chars = other.fHasUTF8Chars;
  fIsInterlinear = other.fIsInterlinear;
}

void TSingleVerse::AppendCharsAndRuns(const std::string& bytes, int32_t count, bool utf8,
                                      const std::vector<std::unique_ptr<TStyleInfoRec>>* runs) {
  if (utf8) fHasUTF8Chars = true;
  AppendChars(bytes, count);
  if (runs == nullptr) return;
  fStyleInfo.clear();
  for (const auto& run : *runs) fStyleInfo.emplace_back(static_cast<TStyleInfoRec*>(run->Clone()));
  fNumStyles = RunCount();
  NormalizeRuns();
}

void TSingleVerse::AppendVerseWithBreaks(TSingleVerse& other, int32_t n) {
  if (fHasUTF8Chars != other.fHasUTF8Chars) {
    if (fHasUTF8Chars) other.ConvertToUTF8();
    else ConvertToUTF8();
  }
  if (fNumChars > 0 && n > 0) AppendString(std::string(static_cast<size_t>(n), '\r'));
  const int32_t offset = fNumChars;
  for (int32_t k = 0; k < other.LinkCount(); ++k) {
    const TLinkRange& r = other.fLinkRanges[static_cast<size_t>(k)];
    AddHyperlink(r.first + offset, r.last + offset, false, other.fLinkTargets[static_cast<size_t>(k)],
                 other.fLinkTextPositions[static_cast<size_t>(k)] + offset);
  }
  AppendChars(other.fChars, other.fNumChars);
  for (int32_t r = 1; r <= other.RunCount(); ++r) {
    const int32_t from = r == 1 ? 0 : other.Run(r)->stStartChar;
    ApplyRunStyle(offset + from, offset + other.RunEnd(r), *other.Run(r));
  }
}

void TSingleVerse::RemoveNulls() {
  for (int32_t p = fNumChars - 1; p >= 0; --p) {
    if (fChars[static_cast<size_t>(p)] != '\0') continue;
    fChars.erase(static_cast<size_t>(p), 1);
    --fNumChars;
    if (p == fNumChars) continue;  // was the last byte
    for (int32_t r = RunCount(); r >= 2; --r) {
      if (Run(r)->stStartChar > p) --Run(r)->stStartChar;
    }
    MoveLinksForDelete(p, 1);
  }
}

void TSingleVerse::DeleteRun(int32_t k) {
  if (k < 1 || k > RunCount()) return;
  int32_t from = k == 1 ? 0 : Run(k)->stStartChar;
  const int32_t to = std::min(RunEnd(k), fNumChars);
  while (from < to && fChars[static_cast<size_t>(from)] == ' ') ++from;
  const int32_t count = std::max(0, to - from);
  if (count > 0) {
    fChars.erase(static_cast<size_t>(from), static_cast<size_t>(count));
    fNumChars -= count;
    MoveLinksForDelete(from, count);
  }
  RemoveRun(k);
  for (int32_t r = k; r <= RunCount(); ++r) Run(r)->stStartChar -= count;
  if (RunCount() > 0) Run(1)->stStartChar = 0;
}

void TSingleVerse::DropNoteRuns() {
  for (int32_t r = RunCount(); r >= 1; --r) {
    if (Run(r)->stSuperScript >= 1 && !Run(r)->stIsRef) DeleteRun(r);
  }
  NormalizeRuns();
  for (int32_t p = fNumChars - 1; p >= 1; --p) {
    if (fChars[static_cast<size_t>(p)] != ' ' || fChars[static_cast<size_t>(p - 1)] != ' ') continue;
    fChars.erase(static_cast<size_t>(p), 1);
    --fNumChars;
    for (int32_t r = 2; r <= RunCount(); ++r) {
      if (Run(r)->stStartChar > p) --Run(r)->stStartChar;
    }
    MoveLinksForDelete(p, 1);
  }
  NormalizeRuns();
}

void TSingleVerse::DropScrivelRuns() {
  for (int32_t r = RunCount(); r >= 1; --r) {
    if (FontFamilyOf(Run(r)->stFontName) == "Scrivel") DeleteRun(r);
  }
  NormalizeRuns();
}

void TSingleVerse::AppendParaMarks(const std::vector<int32_t>& marks, int32_t n) {
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(marks.size()));
  fParaMarks.resize(static_cast<size_t>(fNumParaMarks));
  fParaMarks.insert(fParaMarks.end(), marks.begin(), marks.begin() + n);
  fNumParaMarks += n;
}

bool TSingleVerse::IsRefAt(int32_t position, int32_t offset) const {
  if (RunCount() == 0) return false;
  int32_t found = 1;
  for (int32_t r = 1; r <= RunCount(); ++r) {
    if (Run(r)->stStartChar < position - offset) found = r;
  }
  return Run(found)->stIsRef;
}

void TSingleVerse::GetUnicodePrefix(int32_t maximum, std::u16string& text) const {
  text = fUnicode.substr(0, static_cast<size_t>(std::max(0, fNumUnicode)));
  if (maximum > 0 && maximum < fNumUnicode) {
    text.resize(static_cast<size_t>(maximum - 1));
    text += u'\u2026';
  }
}

void TSingleVerse::ScaleFontSizes(int32_t newStep, int32_t oldStep, double& ratio, int32_t maximum) {
  newStep = std::clamp(newStep, 1, 19);
  oldStep = std::clamp(oldStep, 1, 19);
  ratio = 1.0;
  if (newStep == oldStep) return;
  StepFontSizes(newStep - oldStep, maximum);
  int32_t newSize = 0, oldSize = 0;
  GetFontSizeForStep(newStep, newSize);
  GetFontSizeForStep(oldStep, oldSize);
  if (oldSize <= 0) return;
  ratio = static_cast<double>(newSize) / oldSize;
  for (int32_t& mark : fParaMarks) {
    if (mark >= 2) mark = static_cast<int32_t>(std::lround(mark * ratio));
  }
}

void TSingleVerse::MergeEqualRunsLoose(std::vector<int32_t>* positions) {
  for (int32_t r = RunCount(); r >= 2; --r) {
    if (!RunsEqual(true, *Run(r - 1), *Run(r))) continue;
    RemoveRun(r);
    if (positions != nullptr && r - 1 < static_cast<int32_t>(positions->size()))
      positions->erase(positions->begin() + (r - 1));
  }
}

std::u16string TSingleVerse::ToUString(const std::u16string& prefix) const {
  std::u16string s = TObj::ToUString(prefix);
  auto line = [&](const char16_t* label, const std::u16string& value) {
    s += prefix + u"\t" + label + value + u"\r";
  };
  auto flag = [](bool b) {
    std::u16string t;
    BoolToUStr(b, t);
    return t;
  };
  auto number = [](int32_t n) { return NumToUStr(n); };
  // Characters as they read: UTF-8, or MacRoman.
  auto chars = [&](int32_t from, int32_t to) {
    const std::string bytes = fChars.substr(static_cast<size_t>(from), static_cast<size_t>(std::max(0, to - from)));
    return fHasUTF8Chars ? AnsiToUStr(bytes) : MacRomanToUStr(bytes);
  };
  line(u"     fHasUTF8Chars: ", flag(fHasUTF8Chars));
  line(u"          fUseUnicode: ", flag(fUseUnicode));
  line(u"          fIsLeftJust: ", flag(fIsLeftJust));
  line(u"fForceTransliteration: ", flag(fForceTransliteration));
  line(u"           fNumStyles: ", number(fNumStyles));
  line(u"            fNumChars: ", number(fNumChars));
  line(u"          fNumUnicode: ", number(fNumUnicode));
  if (RunCount() == 0) {
    s += prefix + u"\t\"" + chars(0, fNumChars) + u"\"\r";
  }
  for (int32_t r = 1; r <= RunCount(); ++r) {
    s += prefix + u"\tfStyleInfo[" + number(r) + u"]:" + Run(r)->ToUString(prefix + u"\t") + u"\r";
    const int32_t from = r == 1 ? 0 : std::clamp(Run(r)->stStartChar, 0, fNumChars);
    s += prefix + u"\tString for style:\r";
    s += prefix + u"\t\"" + chars(from, std::clamp(RunEnd(r), from, fNumChars)) + u"\"\r";
  }
  s += prefix + u"\tEND TSingleVerse DEBUG\r";
  return s;
}
