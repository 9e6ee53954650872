#include "search/analytics/long_text_display_list.h"

#include <algorithm>
#include <cstring>

#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "foundation/pair_arrays.h"
#include "foundation/string_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "framework/services/help_records.h"
#include "modules/tools/helps_version.h"
#include "panes/core/pane_text_elements.h"
#include "platform/drawing/palette_colours.h"
#include "platform/images/pictures.h"

namespace {

// Theme colour kind of report text.
constexpr int32_t kReportTextColorKind = 12;

}  // namespace

// ---- pictures ----

TPictureDisplayRec::TPictureDisplayRec() : fLink(std::make_unique<THyperArray>()) {}

TPictureDisplayRec::~TPictureDisplayRec() = default;

TRecord* TPictureDisplayRec::Clone() const {
  auto* copy = new TPictureDisplayRec();
  copy->fSourceEntry = fSourceEntry;
  if (fPicture != nullptr) {
    copy->fPicture = new TQuorvaPic();
    copy->fPicture->Assign(*fPicture);
  }
  if (fLink != nullptr) copy->fLink->Assign(*fLink);
  return copy;
}

TPictureDisplayRec* TPictArray::GetPict(int32_t n) const {
  if (n < 1 || n > Count()) return nullptr;
  return dynamic_cast<TPictureDisplayRec*>(Get(n));
}

// ---- style ranges ----

TUStrArray* TStylePosArray::GetFieldNames() const {
  auto* names = new TUStrArray();
  names->AddItem(u"styleStart");
  names->AddItem(u"styleEnd");
  return names;
}

void TStylePosArray::AddPair(int16_t start, int16_t end) {
  AddItem(start);
  AddItem(end);
}

int16_t TStylePosArray::GetStart(int32_t n) const { return n >= 1 && n <= GetPairCount() ? Get(2 * n - 1) : 0; }

int16_t TStylePosArray::GetEnd(int32_t n) const { return n >= 1 && n <= GetPairCount() ? Get(2 * n) : 0; }

int32_t TStylePosArray::GetPacked(int32_t n) const {
  const auto start = static_cast<uint32_t>(static_cast<uint16_t>(GetStart(n)));
  const auto end = static_cast<uint32_t>(static_cast<uint16_t>(GetEnd(n)));
  return static_cast<int32_t>((end << 16) | start);
}

TStyleInfo::TStyleInfo(const std::string& fontName, bool rightToLeft, uint8_t face, const RGBColor& color,
                       int16_t size, int32_t script)
    : fSize(size),
      fScript(script),
      fRanges(std::make_unique<TStylePosArray>()),
      fFace(face),
      fColor(color),
      fFontName(fontName),
      fRightToLeft(rightToLeft) {}

TStyleInfo::~TStyleInfo() = default;

void TStyleInfo::AddRange(int32_t start, int32_t length) {
  if (length <= 0) return;
  // Ranges are kept as 16-bit pairs: a paragraph longer than that is cut.
  const int32_t end = std::min(start + length, 32767);
  if (start < 0 || start >= end) return;
  fRanges->AddPair(static_cast<int16_t>(start), static_cast<int16_t>(end));
}

void TStyleInfo::ClearRanges() { fRanges->Truncate(0); }

void TStyleInfo::ApplyTo(TSingleVerse& verse, bool faceOnly) const {
  for (int32_t n = 1; n <= fRanges->GetPairCount(); ++n) {
    const int32_t start = std::clamp<int32_t>(fRanges->GetStart(n), 0, verse.fNumChars);
    const int32_t end = std::clamp<int32_t>(fRanges->GetEnd(n), start, verse.fNumChars);
    if (end <= start) continue;
    if (faceOnly) {
      verse.SetRangeFace(start, end, true, fFace);
      continue;
    }
    verse.ApplyStyle(start, end, fFontName, fSize, fFace, fRightToLeft, false, fColor, fSuperscript, 0, fSmallCaps,
                     false, false);
  }
}

int32_t LongTextFontCode(const std::string& fontName, bool isTitle, bool isRef) {
  static const char* const kFonts[] = {"Corvessa", "Tamberin", "Olvanis", "Scrivel",
                                       "Orthane",  "Qubrith",  "Fennari", "Tobrenn"};
  for (int32_t n = 0; n < 8; ++n)
    if (fontName == kFonts[n]) return n + 1;
  if (isTitle) return -101;
  if (isRef) return -100;
  return 0;
}

// ---- the list ----

TLongTextDisplayList::TLongTextDisplayList(bool rich, bool withEntryFlags)
    : fTextStarts(std::make_unique<TLongIntArray>(256)),
      fStyleStarts(std::make_unique<TLongIntArray>(256)),
      fText(std::make_unique<TCharArray>()),
      fStyles(std::make_unique<THelpStyleArray>(256)) {
  if (rich) {
    fHyperStarts = std::make_unique<TLongIntArray>(256);
    fHypers = std::make_unique<THyperArray>();
    fPictureStarts = std::make_unique<TLongIntArray>(256);
    fPictures = std::make_unique<TPictArray>();
    fHitStarts = std::make_unique<TLongIntArray>(256);
    fHitRanges = std::make_unique<TLongPairArray>(64);
  }
  if (withEntryFlags) fEntryFlags = std::make_unique<TBooleanArray>();
}

TLongTextDisplayList::~TLongTextDisplayList() { FreePictures(); }

void TLongTextDisplayList::FreePictures() {
  if (fPictures == nullptr) return;
  for (int32_t n = 1; n <= fPictures->Count(); ++n) {
    TPictureDisplayRec* rec = fPictures->GetPict(n);
    if (rec == nullptr) continue;
    if (rec->fPicture != nullptr) rec->fPicture->FreeIfNotCached();
    rec->fPicture = nullptr;
    delete rec;
  }
  fPictures->Truncate(0);
}

bool TLongTextDisplayList::AddEntry(const TSingleVerse& verse, bool fixedColor, bool entryFlag,
                                    const THyperArray* hypers) {
  const int32_t chars = std::clamp<int32_t>(verse.fNumChars, 0, static_cast<int32_t>(verse.fChars.size()));
  // The store grows ahead of what it holds, so appends stay linear.
  const int64_t needed = int64_t{fTextUsed} + chars;
  if (needed > fText->GetSize()) {
    const int64_t grown = std::min<int64_t>(std::max<int64_t>(needed, int64_t{fText->GetSize()} * 2 + 1024),
                                            kMaxCharArraySize);
    if (needed > grown || !fText->SetSize(static_cast<int32_t>(grown))) return false;
  }
  ++fEntryCount;
  fTextStarts->Add(fTextTotal + 1);
  fStyleStarts->Add(fRunTotal + 1);
  if (fHyperStarts != nullptr) fHyperStarts->Add(fHyperTotal + 1);
  if (fPictureStarts != nullptr) fPictureStarts->Add(fPictureCount + 1);
  if (fHitStarts != nullptr) fHitStarts->Add(fHitRangeCount + 1);
  if (fEntryFlags != nullptr) fEntryFlags->Add(entryFlag);
  if (chars > 0) std::memcpy(fText->BytePtr(fTextUsed), verse.fChars.data(), static_cast<size_t>(chars));
  fTextUsed += chars;
  if (fHypers != nullptr && hypers != nullptr) {
    for (int32_t n = 1; n <= hypers->GetCount(); ++n) {
      int32_t start = 0, stop = 0, type = 0, range = 0, index = 0;
      hypers->GetRecord(n, start, stop, type, range, index);
      fHypers->Add(start, stop, type, range, index);
    }
  }
  RGBColor fixed;
  if (fixedColor) GetThemeBkgrColor(kReportTextColorKind, true, fixed);
  for (int32_t n = 1; n <= verse.RunCount(); ++n) {
    const TStyleInfoRec* run = verse.Run(n);
    if (run == nullptr) continue;
    int32_t color = 0;
    FindNearestPaletteColor(fixedColor ? fixed : run->stColor, color);
    fStyles->Add(run->stStartChar, LongTextFontCode(run->stFontName, run->stIsTitle, run->stIsRef), run->stSize,
                 run->stSuperScript, color, run->stFace, run->stUseSmallCaps ? 1 : 0);
  }
  fTextTotal += chars;
  fTextByteCount = fTextTotal;
  fRunTotal += verse.RunCount();
  fStyleRunCount = fRunTotal;
  if (fHypers != nullptr) fHyperTotal = fHypers->GetCount();
  return true;
}

void TLongTextDisplayList::AddPicturesAndHits(int32_t& count, TPictArray* pictures, const TBoldHit* hits) {
  if (!IsRich()) return;
  if (pictures != nullptr) {
    const int32_t taken = std::clamp(count, 0, pictures->Count());
    for (int32_t n = 1; n <= taken; ++n) fPictures->Add(pictures->Get(n));
    // Pictures past the count are not ours: they go back to the caller freed.
    for (int32_t n = taken + 1; n <= pictures->Count(); ++n) {
      TPictureDisplayRec* rec = pictures->GetPict(n);
      if (rec == nullptr) continue;
      if (rec->fPicture != nullptr) rec->fPicture->FreeIfNotCached();
      rec->fPicture = nullptr;
      delete rec;
    }
    fPictureCount += taken;
    pictures->Truncate(0);
  }
  count = 0;
  if (hits == nullptr) return;
  for (int32_t n = 1; n <= hits->GetCount(); ++n) {
    int32_t start = 0, stop = 0;
    hits->GetHit(n, start, stop);
    fHitRanges->AddPair(start, stop);
  }
  fHitRangeCount += hits->GetCount();
}

void TLongTextDisplayList::Clear() {
  if (fEntryCount == 0) return;
  fEntryCount = 0;
  fTextTotal = fRunTotal = fHyperTotal = fPictureCount = fHitRangeCount = 0;
  fTextByteCount = fStyleRunCount = 0;
  fTextUsed = 0;
  fText->SetSize(0);
  fTextStarts->Truncate(0);
  fStyleStarts->Truncate(0);
  fStyles->Truncate(0);
  for (TLongIntArray* a : {fHyperStarts.get(), fPictureStarts.get(), fHitStarts.get()})
    if (a != nullptr) a->Truncate(0);
  if (fHypers != nullptr) fHypers->Truncate(0);
  if (fHitRanges != nullptr) fHitRanges->Truncate(0);
  if (fEntryFlags != nullptr) fEntryFlags->Truncate(0);
  FreePictures();
}

int32_t TLongTextDisplayList::EntryOfRef(int64_t ref) const {
  const int64_t entry = ref >= 1 ? ref : ref + kRelativeEntryBase;
  return entry >= 1 && entry <= fEntryCount ? static_cast<int32_t>(entry) : 0;
}

void TLongTextDisplayList::SliceOf(const TLongIntArray* starts, int32_t total, int32_t entry, int32_t& first,
                                   int32_t& count) const {
  first = 1;
  count = 0;
  if (starts == nullptr || entry < 1 || entry > starts->Count()) return;
  first = starts->Get(entry);
  const int32_t next = entry < starts->Count() ? starts->Get(entry + 1) : total + 1;
  count = std::max(0, std::min(next, total + 1) - first);
}

void TLongTextDisplayList::EntryTextRange(int32_t entry, int32_t& start, int32_t& length) const {
  int32_t first = 1;
  SliceOf(fTextStarts.get(), fTextTotal, entry, first, length);
  start = first - 1;
}

void TLongTextDisplayList::EntryRunRange(int32_t entry, int32_t& first, int32_t& count) const {
  SliceOf(fStyleStarts.get(), fRunTotal, entry, first, count);
}

void TLongTextDisplayList::EntryHyperRange(int32_t entry, int32_t& first, int32_t& count) const {
  SliceOf(fHyperStarts.get(), fHyperTotal, entry, first, count);
}

void TLongTextDisplayList::EntryHitRange(int32_t entry, int32_t& first, int32_t& count) const {
  SliceOf(fHitStarts.get(), fHitRangeCount, entry, first, count);
}

bool TLongTextDisplayList::GetEntryFlag(int32_t entry) const {
  return fEntryFlags != nullptr && entry >= 1 && entry <= fEntryFlags->Count() && fEntryFlags->Get(entry);
}

void TLongTextDisplayList::ReadEntryText(int64_t ref, TCharArray& buffer, bool& err, int32_t& length) {
  if (err) return;
  const int32_t entry = EntryOfRef(ref);
  if (entry == 0) {
    err = true;
    return;
  }
  int32_t start = 0, count = 0;
  EntryTextRange(entry, start, count);
  const int32_t existing = std::max(length, 0);
  if (!buffer.SetSize(existing + count)) {
    err = true;
    return;
  }
  if (count > 0) std::memcpy(buffer.BytePtr(existing), fText->BytePtr(start), static_cast<size_t>(count));
  length = existing + count;
}

void TLongTextDisplayList::ReadEntryStyles(THelpStyleArray& styles, int64_t ref, bool& err, bool, int32_t& count) {
  styles.Truncate(0);
  count = 0;
  if (err) return;
  const int32_t entry = EntryOfRef(ref);
  if (entry == 0) {
    err = true;
    return;
  }
  int32_t first = 1, runs = 0;
  EntryRunRange(entry, first, runs);
  THelpStyleRec run;
  for (int32_t n = first; n < first + runs; ++n) {
    fStyles->GetRecord(n, run);
    styles.AddRecord(run);
  }
  count = styles.GetCount();
}

void TLongTextDisplayList::ReadEntryHypers(THyperArray*& hypers, int64_t ref, bool& err) {
  if (hypers == nullptr)
    hypers = new THyperArray();
  else
    hypers->Truncate(0);
  if (err || fHypers == nullptr) return;
  const int32_t entry = EntryOfRef(ref);
  if (entry == 0) return;
  int32_t first = 1, count = 0;
  EntryHyperRange(entry, first, count);
  for (int32_t n = first; n < first + count; ++n) {
    int32_t start = 0, stop = 0, type = 0, range = 0, index = 0;
    fHypers->GetRecord(n, start, stop, type, range, index);
    hypers->Add(start, stop, type, range, index);
  }
}

void TLongTextDisplayList::AddEntryHitRanges(int32_t entry, TBoldHit& hits, int32_t offset) const {
  if (fHitRanges == nullptr) return;
  int32_t first = 1, count = 0;
  EntryHitRange(entry, first, count);
  for (int32_t n = first; n < first + count; ++n) {
    int32_t start = 0, stop = 0;
    fHitRanges->GetPair(n, start, stop);
    hits.AddHit(offset + start, offset + stop);
  }
}

void CopyDisplayList(const TLongTextDisplayList& source, TLongTextDisplayList& target) {
  if (&source == &target) return;
  target.Clear();
  target.fEntryCount = source.fEntryCount;
  target.fTextTotal = source.fTextTotal;
  target.fRunTotal = source.fRunTotal;
  target.fHyperTotal = source.fHyperTotal;
  target.fPictureCount = source.fPictureCount;
  target.fHitRangeCount = source.fHitRangeCount;
  target.fTextByteCount = source.fTextByteCount;
  target.fStyleRunCount = source.fStyleRunCount;
  target.fTextStarts->Assign(*source.fTextStarts);
  target.fStyleStarts->Assign(*source.fStyleStarts);
  auto copyStarts = [](const std::unique_ptr<TLongIntArray>& from, std::unique_ptr<TLongIntArray>& to) {
    if (from == nullptr) return;
    if (to == nullptr) to = std::make_unique<TLongIntArray>(256);
    to->Assign(*from);
  };
  copyStarts(source.fHyperStarts, target.fHyperStarts);
  copyStarts(source.fPictureStarts, target.fPictureStarts);
  copyStarts(source.fHitStarts, target.fHitStarts);
  target.fText->SetSize(source.fText->GetSize());
  if (source.fTextTotal > 0)
    std::memcpy(target.fText->BytePtr(0), source.fText->BytePtr(0), static_cast<size_t>(source.fTextTotal));
  target.fTextUsed = source.fTextTotal;
  target.fStyles->Assign(*source.fStyles);
  if (source.fHypers != nullptr) {
    target.fHypers = std::make_unique<THyperArray>();
    target.fHypers->Assign(*source.fHypers);
  }
  if (source.fPictures != nullptr) {
    if (target.fPictures == nullptr) target.fPictures = std::make_unique<TPictArray>();
    for (int32_t n = 1; n <= source.fPictures->Count(); ++n) {
      TPictureDisplayRec* rec = source.fPictures->GetPict(n);
      target.fPictures->Add(rec != nullptr ? rec->Clone() : nullptr);
    }
  }
  if (source.fHitRanges != nullptr) {
    if (target.fHitRanges == nullptr) target.fHitRanges = std::make_unique<TLongPairArray>(64);
    target.fHitRanges->Assign(*source.fHitRanges);
  }
  if (source.fEntryFlags != nullptr) {
    if (target.fEntryFlags == nullptr) target.fEntryFlags = std::make_unique<TBooleanArray>();
    target.fEntryFlags->Assign(*source.fEntryFlags);
  }
}
