#include "panes/core/pane_text_elements.h"

#include <cmath>
#include <vector>

#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "foundation/text_sizes_colours.h"
#include "framework/services/help_records.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "platform/data/byte_buffer.h"
#include "platform/fonts/script_fonts.h"
#include "platform/fonts/system_font.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"

namespace {

template <class A>
void CopyOptional(A* const& source, A*& target) {
  if (source == nullptr) return;
  if (target == nullptr) target = new A();
  target->Assign(*source);
}

}  // namespace

// ---- small lists ----

TSaveWdPos::TSaveWdPos() : fPositions(std::make_unique<TIntArray>(100)) {}

TBoldHit::TBoldHit() : fStarts(std::make_unique<TLongIntArray>(160)), fStops(std::make_unique<TLongIntArray>(160)) {}

void TBoldHit::Clear() {
  fStarts->Truncate(0);
  fStops->Truncate(0);
}

void TBoldHit::AddHit(int32_t start, int32_t stop) {
  int32_t n = GetCount();
  if (n > 0 && start <= fStarts->Get(n)) return;
  fStarts->Add(start);
  fStops->Add(stop);
}

void TBoldHit::AddBar(int32_t start, int32_t stop) {
  fStarts->Add(start);
  fStops->Add(stop);
}

void TBoldHit::GetHit(int32_t n, int32_t& start, int32_t& stop) const {
  start = fStarts->Get(n);
  stop = fStops->Get(n);
}

void TBoldHit::ApplyFace(uint8_t face, TText* text, TSingleVerse* verse) const {
  for (int32_t n = 1; n <= GetCount(); ++n) {
    int32_t start = fStarts->Get(n), stop = fStops->Get(n);
    if (stop <= start) continue;
    if (verse != nullptr)
      verse->SetRangeFace(start, stop, true, face);
    else if (text != nullptr)
      text->SetRangeFace(face, start, stop);
  }
}

void TBoldHit::ApplyColor(const RGBColor& color, TText* text, TSingleVerse* verse) const {
  for (int32_t n = 1; n <= GetCount(); ++n) {
    int32_t start = fStarts->Get(n), stop = fStops->Get(n);
    if (stop <= start) continue;
    if (verse != nullptr)
      verse->SetRangeColor(start, stop, color);
    else if (text != nullptr)
      text->SetRangeColor(color, start, stop);
  }
}

void TBoldHit::ShiftAfter(int32_t index, int32_t delta) {
  if (delta <= 0) return;
  for (int32_t n = index + 1; n <= GetCount(); ++n) {
    fStarts->Put(fStarts->Get(n) + delta, n);
    fStops->Put(fStops->Get(n) + delta, n);
  }
}

bool TBoldHit::Overlaps(int32_t start, int32_t stop) const {
  for (int32_t n = 1; n <= GetCount(); ++n)
    if (fStops->Get(n) > start && fStarts->Get(n) < stop) return true;
  return false;
}

// ---- build record ----

VsBuildRec::VsBuildRec() = default;
VsBuildRec::~VsBuildRec() { Release(); }

void VsBuildRec::Release() {
  unitText.reset();
  builtText.reset();
  indentTable = nullptr;
  hits = nullptr;
  secondHits = nullptr;
  extra = nullptr;
}

// ---- links ----

TProtoTextElem::TProtoTextElem(const TRowSetup& setup, TProtoPane* pane, bool linkData)
    : TMultiFillText(setup), fPane(pane), fHypers(new THyperArray()) {
  if (linkData || IsHorizNotesPane(pane)) {
    fLinkStarts = new TLongIntArray();
    fLinkStops = new TLongIntArray();
    fLinkKinds = new TLongIntArray();
    fLinkBytes = new TCharArray();
    fLinkData = new TByteBuffer();
  }
}

TProtoTextElem::~TProtoTextElem() {
  delete fHypers;
  delete fLinkStarts;
  delete fLinkStops;
  delete fLinkKinds;
  delete fLinkBytes;
  delete fLinkData;
}

void TProtoTextElem::Assign(const TMultiText& other) {
  TMultiFillText::Assign(other);
  const auto* source = dynamic_cast<const TProtoTextElem*>(&other);
  if (source == nullptr) return;
  if (source->fHypers != nullptr)
    fHypers->CopyFrom(*source->fHypers, 0, source->fHypers->Count(), 0);
  fLinkValue1 = source->fLinkValue1;
  fLinkDataSize = source->fLinkDataSize;
  fLinkValue3 = source->fLinkValue3;
  fLinkDataPos = source->fLinkDataPos;
  CopyOptional(source->fLinkStarts, fLinkStarts);
  CopyOptional(source->fLinkStops, fLinkStops);
  CopyOptional(source->fLinkKinds, fLinkKinds);
  if (source->fLinkBytes != nullptr) {
    delete fLinkBytes;
    fLinkBytes = new TCharArray(source->fLinkBytes->GetSize());
    for (int32_t i = 0; i < source->fLinkBytes->GetSize(); ++i) fLinkBytes->PutByte(source->fLinkBytes->GetByte(i), i);
  }
  if (source->fLinkData != nullptr) {
    if (fLinkData == nullptr)
      fLinkData = new TByteBuffer();
    else
      fLinkData->Clear();
    fLinkData->CopyBytesFrom(fLinkDataPos, 0, source->fLinkDataSize, *source->fLinkData);
  }
}

bool TProtoTextElem::FindHyperAt(int32_t position, int16_t& kind, int32_t& range, int32_t& record, int32_t& start,
                                 int32_t& stop) {
  kind = 0;
  range = record = start = stop = 0;
  int32_t count = fHypers != nullptr ? fHypers->GetCount() : 0;
  for (int32_t n = 1; n <= count; ++n) {
    int32_t s, e, k, r, index;
    fHypers->GetRecord(n, s, e, k, r, index);
    bool match = k == 2000 ? (s <= position && position <= e) : (s <= position && position < e);
    if (match) {
      kind = static_cast<int16_t>(k);
      range = r;
      record = n;
      start = s;
      stop = e;
      return true;
    }
    if (e > position) return false;  // passed
  }
  return false;
}

// ---- run styles ----

bool RunFontCodeIsRightToLeft(int32_t fontCode) {
  return fontCode == kFontScriptHebrew || fontCode == kFontScriptSyriac || fontCode == kFontScriptArabic ||
         fontCode == kFontScriptPaleoHebrew;
}

void ChooseRunStyle(const int32_t (&run)[7], const std::string& paneFont, int16_t panePointSize,
                    const RGBColor& paneColor, bool hideRed, bool rightToLeft, TRunStyleChoice& choice) {
  int32_t fontCode = run[1], size = run[2], superScript = run[3], colorCode = run[4];
  choice = TRunStyleChoice();
  choice.fontCode = static_cast<int16_t>(fontCode);
  switch (fontCode) {
    case -999:
    case -1:
      GetSystemFontName(choice.fontName);
      choice.systemFont = fontCode == -999;
      break;
    case -101: GetGeorgiaFontName(choice.fontName); break;
    case 1: choice.fontName = "Corvessa"; break;
    case 2: choice.fontName = "Tamberin"; break;
    case 3: choice.fontName = "Olvanis"; break;
    case 4: choice.fontName = "Scrivel"; break;
    case 5: choice.fontName = "Orthane"; break;
    case 6: choice.fontName = "Qubrith"; break;
    case 7: choice.fontName = "Fennari"; break;
    case 8: choice.fontName = "Tobrenn"; break;
    default: choice.fontName = paneFont; break;
  }
  if (IsRightToLeftFont(choice.fontName) || (fontCode >= 1 && RunFontCodeIsRightToLeft(fontCode)))
    choice.rightToLeft = true;
  else if (choice.systemFont || superScript > 0)
    choice.rightToLeft = rightToLeft;

  std::string family;
  GetFontFamily(paneFont, family);
  if (family.empty()) family = paneFont;
  bool scriptPane = family == "Tamberin" || family == "Qubrith" || family == "Fennari" || family == "Tobrenn";
  if (fontCode == -1 && scriptPane) {
    int32_t scaled = RoundHalfAway(size / 12.0 * panePointSize * 0.6);
    choice.size = static_cast<int16_t>(scaled < 9 ? 9 : scaled);
  } else if (size != 0) {
    choice.size = static_cast<int16_t>(RoundHalfAway(size / 12.0 * panePointSize));
  } else {
    choice.size = panePointSize;
  }

  bool night = IsNightMode();
  if (colorCode == 0) {
    choice.color = paneColor;
  } else if (colorCode == 3) {
    if (hideRed)
      choice.color = paneColor;
    else if (night)
      choice.color = RGBColor{51914, 8738, 15677};
    else
      GetColorCodeRGB(3, choice.color);
  } else if (colorCode == 5) {
    if (night)
      choice.color = RGBColor{7710, 29298, 53199};
    else
      GetColorCodeRGB(5, choice.color);
  } else {
    GetColorCodeRGB(colorCode, choice.color);
  }
  choice.face = static_cast<uint8_t>(run[5] & 0xFF);
  choice.superScript = static_cast<int16_t>(superScript);
  choice.smallCaps = run[6] != 0;
}

// ---- pane elements ----

TPaneProtoTextElem::TPaneProtoTextElem(const TRowSetup& setup, TProtoPane* pane, bool linkData, bool styledRuns,
                                       bool usesIndents)
    : TProtoTextElem(setup, pane, linkData),
      fParaIndents(new TLongIntArray()),
      fParaAux(new TLongIntArray()),
      fUsesIndents(usesIndents),
      fOpenParagraph(usesIndents) {
  if (styledRuns) {
    fRunStyles = new THelpStyleArray();
    fRunStyles2 = new THelpStyleArray();
  }
}

TPaneProtoTextElem::~TPaneProtoTextElem() {
  delete fRunStyles;
  delete fRunStyles2;
  delete fTabTables;
  delete fParaIndents;
  delete fParaAux;
}

void TPaneProtoTextElem::Assign(const TMultiText& other) {
  TProtoTextElem::Assign(other);
  const auto* source = dynamic_cast<const TPaneProtoTextElem*>(&other);
  if (source == nullptr) return;
  // Each count is copied for itself: the build reads the first count with
  // the first list alone.
  fRunCount = source->fRunCount;
  fRunCount2 = source->fRunCount2;
  CopyOptional(source->fRunStyles, fRunStyles);
  CopyOptional(source->fRunStyles2, fRunStyles2);
  fTabCount = source->fTabCount;
  delete fTabTables;
  fTabTables = source->fTabTables != nullptr ? source->fTabTables->Clone() : nullptr;
  fParaIndents->Assign(*source->fParaIndents);
  fParaAux->Assign(*source->fParaAux);
  fUsesIndents = source->fUsesIndents;
  fOpenParagraph = source->fOpenParagraph;
}

void TPaneProtoTextElem::BuildText(int32_t unit, bool keepStart, bool option, bool& error) {
  VsBuildRec rec;
  if (keepStart) fFirstVerse = unit;
  fVerseCount = 0;
  InitBuildRec(nullptr, unit, rec);
  if (!error && !keepStart) {
    LocateUnit(rec, error);
    fFirstVerse = rec.firstUnit;
  }
  if (!error) FillUnits(rec, unit, option, error);
  if (!error) FinishBuild(rec);
  if (rec.markHits && !error) MarkHits(rec.hits, rec.secondHits);
  FreeBuildRec(rec, true);
  rec.Release();
}

void TPaneProtoTextElem::GetElementNumber(TIntArray& numbers) {
  numbers.Truncate(0);
  if (fParaIndents->Count() == 0) return;
  int32_t first = fParaIndents->Get(1);
  if (first > -30000) return;
  int32_t table = std::abs(first % 30000);
  const TTabTableArray* tables = nullptr;
  int32_t tableCount = 0;
  if (fPane == nullptr || !fPane->GetToolTabTables(tables, tableCount) || tables == nullptr) return;
  if (table < 1 || table > tableCount) return;
  int16_t values[kTabTableValues] = {};
  tables->GetTable(table, values);
  int32_t stops = values[0] < 0 ? 0 : (values[0] > kTabTableValues - 1 ? kTabTableValues - 1 : values[0]);
  for (int32_t i = 0; i <= stops; ++i) numbers.Add(values[i]);
}

void TPaneProtoTextElem::GetFontInfo(std::string& fontName, std::string& paneFontName, int16_t& pointSize,
                                     RGBColor& paneColor, RGBColor& color) {
  GetPaneFontInfo(fPane, paneFontName, pointSize, paneColor);
  fontName = paneFontName;
  color = paneColor;
}

void TPaneProtoTextElem::AppendUnitText(VsBuildRec& rec) {
  int32_t newLength = rec.builtLength + rec.unitLength;
  if (rec.builtText == nullptr) rec.builtText = std::make_unique<TCharArray>();
  int32_t capacity = (newLength / 1024 + 1) * 1024;
  if (rec.builtText->GetSize() < capacity && !rec.builtText->SetSize(capacity)) return;
  for (int32_t i = 0; i < rec.unitLength && rec.unitText != nullptr; ++i)
    rec.builtText->PutByte(rec.unitText->GetByte(i), rec.builtLength + i);
  rec.builtLength = newLength;
}

void TPaneProtoTextElem::LoadNextUnit(VsBuildRec& rec, bool flag, bool& error) {
  ++fVerseCount;
  if (fIndex == nullptr) fIndex = std::make_unique<TIndexInfo>();
  while (fIndex->GetPairCount() < fVerseCount) fIndex->AddPair(0, 0);
  fIndex->SetVerseStart(rec.builtLength, fVerseCount);
  LoadUnit(rec, flag, error);
  if (rec.unitExtent > 0) fIndex->AddSkipRange(rec.unitRef, rec.unitExtent, fVerseCount, kSkipTypeRef);
}

void TPaneProtoTextElem::UpdateParaIndents(VsBuildRec& rec, int32_t unit, int16_t sizeStep, int16_t& breakCount,
                                           bool& error) {
  int32_t level = 0;
  if (fUsesIndents && rec.indentTable != nullptr) {
    if (rec.indentTable->levels != nullptr) level = rec.indentTable->levels->Get(unit);
    delete fTabTables;
    fTabTables = rec.indentTable->tabTables != nullptr ? rec.indentTable->tabTables->Clone() : nullptr;
    fTabCount = rec.indentTable->tabCount;
  } else {
    delete fTabTables;
    fTabTables = nullptr;
    fTabCount = 0;
  }
  int32_t indent = level;
  if (level > 1 && !error && sizeStep != 4) {
    int32_t points = 12;
    GetFontSizeForStep(sizeStep, points);
    indent = RoundHalfAway(points / 12.0 * level);
  }
  int32_t breaks = 0;
  if (rec.unitText != nullptr) {
    int32_t length = rec.unitLength < rec.unitText->GetSize() ? rec.unitLength : rec.unitText->GetSize();
    for (int32_t i = 0; i < length; ++i)
      if (rec.unitText->GetByte(i) == 13) ++breaks;
  }
  if (rec.leadingBreaks > 0) breaks -= rec.leadingBreaks;
  bool leavesOpen = breaks > 0;
  if (breaks > 0) --breaks;
  bool adds = fOpenParagraph || breaks > 0;
  if (breaks <= 0 && rec.continuesParagraph != 0) adds = false;
  if (adds && !error) {
    for (int32_t i = 1; i <= fParaIndents->Count(); ++i)
      if (fParaIndents->Get(i) == 2) fParaIndents->Put(indent, i);
    for (int32_t i = 0; i < breaks; ++i) fParaIndents->Add(indent);
    if (fOpenParagraph) fParaIndents->Add(indent);
  }
  fOpenParagraph = leavesOpen;
  breakCount = static_cast<int16_t>(breaks);
}

void TPaneProtoTextElem::ApplyParaIndents(TSingleVerse* verse) {
  if (verse != nullptr) {
    std::vector<int32_t> marks;
    for (int32_t i = 1; i <= fParaIndents->Count(); ++i) marks.push_back(fParaIndents->Get(i));
    verse->AppendParaMarks(marks, static_cast<int32_t>(marks.size()));
    return;
  }
  TText* text = Text(1);
  if (text == nullptr) return;
  std::vector<int32_t> values;
  for (int32_t i = 1; i <= fParaIndents->Count(); ++i) values.push_back(fParaIndents->Get(i));
  text->SetParagraphs(values.data(), static_cast<int32_t>(values.size()), fTabCount, fTabTables);
}

void TPaneProtoTextElem::ApplyRunStyles(TSingleVerse* verse, int32_t runCount, const THelpStyleArray* runs,
                                        bool hideRed, bool rightToLeft) {
  std::string fontName, paneFont;
  int16_t pointSize = 12;
  RGBColor paneColor, color;
  GetFontInfo(fontName, paneFont, pointSize, paneColor, color);
  if (runCount <= 0 || runs == nullptr) return;
  TText* text = verse == nullptr ? Text(1) : nullptr;
  for (int32_t n = 1; n < runCount; ++n) {
    int32_t run[7];
    for (int32_t f = 0; f < 7; ++f) run[f] = runs->GetField(n, f + 1);
    int32_t stop = runs->GetField(n + 1, 1);
    TRunStyleChoice c;
    ChooseRunStyle(run, paneFont, pointSize, paneColor, hideRed, rightToLeft, c);
    if (verse != nullptr)
      verse->ApplyStyle(run[0], stop, c.fontName, c.size, c.face, c.rightToLeft, false, c.color, c.superScript, 0,
                        c.smallCaps, false, false);
    else if (text != nullptr)
      text->SetRangeStyle(run[0], stop, c.fontName, c.size, c.fontCode, c.face, c.color, c.superScript, 0,
                          c.smallCaps, false, c.rightToLeft, false);
  }
}
