#include "settings/records/analysis_display_rec.h"

#include <algorithm>
#include <vector>

#include "platform/data/dictionary.h"
#include "platform/data/record_fields.h"
#include "settings/records/record_padding.h"
#include "platform/fonts/system_font.h"

namespace {

constexpr int32_t kAnalysisFontField = 32;

// The value at a 0-based position of a number array; 0 beyond its end.
int32_t ValueAt(const std::vector<int32_t>& values, size_t index) {
  return index < values.size() ? values[index] : 0;
}


// ---- Keys ---------------------------------------------------------------------------------

const TKeyedField<TParseDisplayRec> kParseKeys[] = {
    {u"parse.size", &TParseDisplayRec::size},
    {u"parse.tagdisplay", &TParseDisplayRec::tagdisplay},
    {u"parse.parseall", &TParseDisplayRec::parseall},
    {u"parse.parsehits", &TParseDisplayRec::parsehits},
    {u"parse.nolemma", &TParseDisplayRec::nolemma},
    {u"parse.notags", &TParseDisplayRec::notags},
    {u"parse.nogloss", &TParseDisplayRec::nogloss},
    {u"parse.showtranslit", &TParseDisplayRec::showtranslit},
    {u"parse.suppressroot", &TParseDisplayRec::suppressroot},
    {u"parse.suppresssyntax", &TParseDisplayRec::suppresssyntax},
};
constexpr const char16_t* kParseItemsKey = u"parse.parseitems";

const TKeyedField<TStatisticsDisplayRec> kStatKeys[] = {
    {u"stat.size", &TStatisticsDisplayRec::size},
    {u"stat.tagdisplay", &TStatisticsDisplayRec::tagdisplay},
    {u"stat.sort", &TStatisticsDisplayRec::sort},
    {u"stat.flags", &TStatisticsDisplayRec::flags},
    {u"stat.countmode", &TStatisticsDisplayRec::countmode},
    {u"stat.secondsort", &TStatisticsDisplayRec::secondsort},
    {u"stat.numelements", &TStatisticsDisplayRec::numelements},
    {u"stat.suppressroot", &TStatisticsDisplayRec::suppressroot},
    {u"stat.suppressnameupdate", &TStatisticsDisplayRec::suppressnameupdate},
};
constexpr const char16_t* kStatElementsKey = u"stat.elements";

const TKeyedField<TGraphicsDisplayRec> kGraphicsKeys[] = {
    {u"graphics.axissize", &TGraphicsDisplayRec::axissize},
    {u"graphics.titlesize", &TGraphicsDisplayRec::titlesize},
    {u"graphics.thetype", &TGraphicsDisplayRec::thetype},
    {u"graphics.thestyle", &TGraphicsDisplayRec::thestyle},
    {u"graphics.thesuperimpose", &TGraphicsDisplayRec::thesuperimpose},
    {u"graphics.theclass", &TGraphicsDisplayRec::theclass},
    {u"graphics.sumplotcolor", &TGraphicsDisplayRec::sumplotcolor},
    {u"graphics.zoomnumber", &TGraphicsDisplayRec::zoomnumber},
    {u"graphics.chartlabelpos", &TGraphicsDisplayRec::chartlabelpos},
    {u"graphics.nwdsdensity", &TGraphicsDisplayRec::nwdsdensity},
    {u"graphics.offseth", &TGraphicsDisplayRec::offseth},
    {u"graphics.fontname", &TGraphicsDisplayRec::fontname},
    {u"graphics.showtotalplot", &TGraphicsDisplayRec::showtotalplot},
    {u"graphics.hassuperimposedplots", &TGraphicsDisplayRec::hassuperimposedplots},
    {u"graphics.useblackbkgd", &TGraphicsDisplayRec::useblackbkgd},
    {u"graphics.showgrid", &TGraphicsDisplayRec::showgrid},
    {u"graphics.normalizehits", &TGraphicsDisplayRec::normalizehits},
    {u"graphics.hasbeenmodified", &TGraphicsDisplayRec::hasbeenmodified},
    {u"graphics.suppressnameupdate", &TGraphicsDisplayRec::suppressnameupdate},
    {u"graphics.usesamecolor", &TGraphicsDisplayRec::usesamecolor},
    {u"graphics.sortbycount", &TGraphicsDisplayRec::sortbycount},
    {u"graphics.showchapterdetails", &TGraphicsDisplayRec::showchapterdetails},
    {u"graphics.showpercentage", &TGraphicsDisplayRec::showpercentage},
};
constexpr const char16_t* kAnalysisPlotColorKey = u"graphics.plotcolor";

const TKeyedField<TWdFreqDisplayRec> kWdFreqKeys[] = {
    {u"wdfreq.fontsize", &TWdFreqDisplayRec::fontsize},
    {u"wdfreq.tablesortmode", &TWdFreqDisplayRec::tablesortmode},
    {u"wdfreq.differencesize", &TWdFreqDisplayRec::differencesize},
    {u"wdfreq.nwddensity", &TWdFreqDisplayRec::nwddensity},
    {u"wdfreq.fontname", &TWdFreqDisplayRec::fontname},
    {u"wdfreq.showchapters", &TWdFreqDisplayRec::showchapters},
    {u"wdfreq.showratio", &TWdFreqDisplayRec::showratio},
    {u"wdfreq.showwdcount", &TWdFreqDisplayRec::showwdcount},
    {u"wdfreq.showversecount", &TWdFreqDisplayRec::showversecount},
    {u"wdfreq.suppressnameupdate", &TWdFreqDisplayRec::suppressnameupdate},
};

const TKeyedField<TConcordDisplayRec> kConcordKeys[] = {
    {u"concord.textsize", &TConcordDisplayRec::textsize},
    {u"concord.numcontext", &TConcordDisplayRec::numcontext},
    {u"concord.numversethreshold", &TConcordDisplayRec::numversethreshold},
    {u"concord.numrefthreshold", &TConcordDisplayRec::numrefthreshold},
    {u"concord.contextlength", &TConcordDisplayRec::contextlength},
    {u"concord.fontname", &TConcordDisplayRec::fontname},
    {u"concord.showpartspeech", &TConcordDisplayRec::showpartspeech},
    {u"concord.lemmaonright", &TConcordDisplayRec::lemmaonright},
    {u"concord.concordrangeonly", &TConcordDisplayRec::concordrangeonly},
    {u"concord.ignorebrackets", &TConcordDisplayRec::ignorebrackets},
    {u"concord.suppressnameupdate", &TConcordDisplayRec::suppressnameupdate},
    {u"concord.onlyfirstletter", &TConcordDisplayRec::onlyfirstletter},
    {u"concord.hidehitword", &TConcordDisplayRec::hidehitword},
    {u"concord.combineallforms", &TConcordDisplayRec::combineallforms},
    {u"concord.showcombinedforms", &TConcordDisplayRec::showcombinedforms},
};

}  // namespace

// ---- TParseDisplayRec ------------------------------------------------------------------------

TParseDisplayRec::TParseDisplayRec(int32_t translit)
    : showtranslit(translit == 1), parseitems(new TBooleanArray(kParseItemCount)) {}

TParseDisplayRec::~TParseDisplayRec() { delete parseitems; }

TRecord* TParseDisplayRec::Clone() const {
  auto* copy = new TParseDisplayRec(0);
  CopyKeyedFields<TParseDisplayRec>(*copy, *this, kParseKeys);
  // Item by item: the block copy of arrays has no form for flags.
  for (int32_t n = 1; n <= parseitems->Count(); ++n) copy->parseitems->Add(parseitems->Get(n));
  return copy;
}

int32_t TParseDisplayRec::ParseItemBits() const {
  int32_t bits = 0;
  for (int32_t n = 1; n <= kParseItemCount && n <= parseitems->Count(); ++n) {
    if (parseitems->Get(n)) bits |= 1 << n;
  }
  return bits;
}

void TParseDisplayRec::ReadLayout(TByteBuffer* buffer, int32_t& pos, bool swap, int32_t itemCount, bool old) {
  BufGetInt16(buffer, swap, size, pos);
  BufGetInt16(buffer, swap, tagdisplay, pos);
  BufGetBoolean(buffer, parseall, pos);
  SkipBytes(pos, 1);
  if (buffer != nullptr) parseitems->Truncate(0);
  for (int32_t n = 1; n <= itemCount; ++n) {
    uint8_t byte = 0;
    if (BufGetByte(buffer, byte, pos)) parseitems->Add(byte != 0);
  }
  for (bool* flag : {&parsehits, &nolemma, &notags, &nogloss, &showtranslit, &suppressroot}) {
    BufGetBoolean(buffer, *flag, pos);
  }
  if (old) {
    SkipBytes(pos, 2 + 8 * 4);
    return;
  }
  BufGetBoolean(buffer, suppresssyntax, pos);
  SkipBytes(pos, 1 + 8 * 4);
}

void TParseDisplayRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  ReadLayout(buffer, pos, swap, kParseItemCount, false);
}

void TParseDisplayRec::ReadOldLayout(TByteBuffer* buffer, int32_t& pos, bool swap) {
  ReadLayout(buffer, pos, swap, 12, true);
}

void TParseDisplayRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, size, swap, pos);
  BufPutInt16(buffer, tagdisplay, swap, pos);
  BufPutBoolean(buffer, parseall, pos);
  PutZeroBytes(buffer, 1, pos);
  for (int32_t n = 1; n <= kParseItemCount; ++n) BufPutBoolean(buffer, parseitems->Get(n), pos);
  for (bool flag : {parsehits, nolemma, notags, nogloss, showtranslit, suppressroot, suppresssyntax}) {
    BufPutBoolean(buffer, flag, pos);
  }
  PutZeroBytes(buffer, 1 + 8 * 4, pos);
}

TDictionary* TParseDisplayRec::ToDictionary() const {
  TDictionary* dict = NewDisplayDictionary();
  PutKeyedFields<TParseDisplayRec>(*this, kParseKeys, dict);
  SetDictionaryLongInt(dict, kParseItemsKey, ParseItemBits());
  return dict;
}

void TParseDisplayRec::FromDictionary(const TDictionary* dict) {
  ReadKeyedFields<TParseDisplayRec>(*this, kParseKeys, dict);
  parseitems->Truncate(0);
  int32_t bits = 0;
  if (!GetDictionaryLongIntOK(dict, kParseItemsKey, bits)) return;
  for (int32_t n = 1; n <= kParseItemCount; ++n) parseitems->Add((bits & (1 << n)) != 0);
}

bool TParseDisplayRec::DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const {
  diff = nullptr;
  auto* o = dynamic_cast<const TParseDisplayRec*>(other);
  if (o == nullptr) return false;
  DiffKeyedFields<TParseDisplayRec>(*this, *o, kParseKeys, diff);
  PutLongIntIfDiffers(ParseItemBits(), o->ParseItemBits(), kParseItemsKey, diff);
  return diff != nullptr;
}

// ---- Sort orders -----------------------------------------------------------------------------

TSortTypeArray* TSortTypeArray::Clone() const {
  auto* copy = new TSortTypeArray();
  copy->Assign(*this);
  return copy;
}

TSortTypeArray* TElementSortArray::GetOrder(int32_t index) const {
  if (index < 1 || index > Count()) return nullptr;
  return dynamic_cast<TSortTypeArray*>(Get(index));
}

// ---- TStatisticsDisplayRec -------------------------------------------------------------------

TStatisticsDisplayRec::TStatisticsDisplayRec(int32_t flagsValue) : elements(new TElementSortArray()) {
  for (int32_t k = 1; k <= kElementCount; ++k) elements->Add(new TSortTypeArray());
  SetDefaults(flagsValue);
}

TStatisticsDisplayRec::~TStatisticsDisplayRec() {
  elements->FreeAll();
  delete elements;
}

void TStatisticsDisplayRec::SetDefaults(int32_t flagsValue) {
  size = 3;
  tagdisplay = 1;
  sort = 1;
  flags = 0;
  countmode = 1;
  secondsort = 1;
  oldsortmode = 0;
  numelements = kElementCount;
  suppressroot = false;
  suppressnameupdate = false;
  oldsortswap = false;
  for (int32_t k = 1; k <= kElementCount; ++k) {
    TSortTypeArray* order = GetOrder(k);
    order->Truncate(0);
    if ((flagsValue & 0x400) != 0) {
      order->Add(2);
      order->Add(6);
    } else if ((flagsValue & 0x0001) != 0) {
      order->Add(1);
    } else {
      order->Add(2);
    }
  }
}

void TStatisticsDisplayRec::FillCountMode() {
  if (countmode != 0) return;
  int32_t tag = tagdisplay < 0 ? -tagdisplay : tagdisplay;
  int16_t mode = 3;
  switch (tag) {
    case 1:
    case 2:
      mode = 1;
      break;
    case 3:
      mode = 2;
      break;
    case 5:
      mode = 4;
      break;
    case 6:
    case 7:
      mode = 5;
      break;
    default:
      break;
  }
  countmode = tagdisplay < 0 ? static_cast<int16_t>(-mode) : mode;
}

void TStatisticsDisplayRec::CopyOrdersFrom(const TStatisticsDisplayRec& other) {
  for (int32_t k = 1; k <= kElementCount; ++k) GetOrder(k)->Assign(*other.GetOrder(k));
}

TRecord* TStatisticsDisplayRec::Clone() const {
  auto* copy = new TStatisticsDisplayRec(0);
  CopyKeyedFields<TStatisticsDisplayRec>(*copy, *this, kStatKeys);
  copy->oldsortmode = oldsortmode;
  copy->oldsortswap = oldsortswap;
  copy->CopyOrdersFrom(*this);
  return copy;
}

void TStatisticsDisplayRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  for (int16_t* field : {&size, &tagdisplay, &sort, &flags}) BufGetInt16(buffer, swap, *field, pos);
  BufGetInt32(buffer, swap, numelements, pos);
  for (int32_t k = 1; k <= kElementCount; ++k) {
    int32_t count = 0;
    if (!BufGetInt32(buffer, swap, count, pos)) count = 0;
    TSortTypeArray* order = GetOrder(k);
    if (buffer != nullptr) order->Truncate(0);
    for (int32_t slot = 1; slot <= kSortSlots; ++slot) {
      int16_t value = 0;
      if (slot <= count) {
        if (BufGetInt16(buffer, swap, value, pos)) order->Add(value);
      } else {
        SkipBytes(pos, 2);
      }
    }
  }
  BufGetInt16(buffer, swap, countmode, pos);
  BufGetInt16(buffer, swap, oldsortmode, pos);
  BufGetBoolean(buffer, oldsortswap, pos);
  SkipBytes(pos, 1);
  BufGetBoolean(buffer, suppressroot, pos);
  BufGetBoolean(buffer, suppressnameupdate, pos);
  BufGetInt16(buffer, swap, secondsort, pos);
  SkipBytes(pos, 2 + 7 * 4);
  // Files of old versions kept one sort mode for every element.
  if (oldsortmode > 0) {
    for (int32_t k = 1; k <= kElementCount; ++k) {
      TSortTypeArray* order = GetOrder(k);
      order->Truncate(0);
      order->Add(oldsortswap ? 6 : 2);
      order->Add(oldsortswap ? 2 : 6);
    }
    oldsortmode = 0;
    oldsortswap = false;
  }
}

void TStatisticsDisplayRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  for (int16_t field : {size, tagdisplay, sort, flags}) BufPutInt16(buffer, field, swap, pos);
  BufPutInt32(buffer, numelements, swap, pos);
  for (int32_t k = 1; k <= kElementCount; ++k) {
    const TSortTypeArray* order = GetOrder(k);
    BufPutInt32(buffer, order->Count(), swap, pos);
    for (int32_t slot = 1; slot <= kSortSlots; ++slot) {
      BufPutInt16(buffer, static_cast<int16_t>(order->Get(slot)), swap, pos);
    }
  }
  BufPutInt16(buffer, countmode, swap, pos);
  BufPutInt16(buffer, oldsortmode, swap, pos);
  BufPutBoolean(buffer, oldsortswap, pos);
  PutZeroBytes(buffer, 1, pos);
  BufPutBoolean(buffer, suppressroot, pos);
  BufPutBoolean(buffer, suppressnameupdate, pos);
  BufPutInt16(buffer, secondsort, swap, pos);
  PutZeroBytes(buffer, 2 + 7 * 4, pos);
}

namespace {

std::vector<int32_t> ElementsArray(const TStatisticsDisplayRec& rec) {
  std::vector<int32_t> values;
  values.reserve(TStatisticsDisplayRec::kElementsArraySize);
  for (int32_t k = 1; k <= TStatisticsDisplayRec::kElementCount; ++k) {
    const TSortTypeArray* order = rec.GetOrder(k);
    values.push_back(order->Count());
    for (int32_t slot = 1; slot <= TStatisticsDisplayRec::kSortSlots; ++slot) values.push_back(order->Get(slot));
  }
  return values;
}

}  // namespace

TDictionary* TStatisticsDisplayRec::ToDictionary() const {
  TDictionary* dict = NewDisplayDictionary();
  PutKeyedFields<TStatisticsDisplayRec>(*this, kStatKeys, dict);
  PutLongIntArrayKey(dict, kStatElementsKey, ElementsArray(*this));
  return dict;
}

void TStatisticsDisplayRec::FromDictionary(const TDictionary* dict) {
  ReadKeyedFields<TStatisticsDisplayRec>(*this, kStatKeys, dict);
  std::vector<int32_t> values;
  if (!ReadLongIntArrayKey(dict, kStatElementsKey, values)) return;
  for (int32_t k = 1; k <= kElementCount; ++k) {
    size_t at = static_cast<size_t>(k - 1) * (kSortSlots + 1);
    int32_t count = std::clamp(ValueAt(values, at), 0, kSortSlots);
    TSortTypeArray* order = GetOrder(k);
    order->Truncate(0);
    for (int32_t i = 1; i <= count; ++i) order->Add(ValueAt(values, at + i));
  }
}

bool TStatisticsDisplayRec::SameOrders(const TStatisticsDisplayRec& other) const {
  if (numelements != other.numelements) return false;
  int32_t last = std::min(numelements, kElementCount);
  for (int32_t k = 1; k <= last; ++k) {
    const TSortTypeArray* mine = GetOrder(k);
    const TSortTypeArray* theirs = other.GetOrder(k);
    if (mine->Count() != theirs->Count()) return false;
    for (int32_t i = 1; i <= mine->Count(); ++i) {
      if (mine->Get(i) != theirs->Get(i)) return false;
    }
  }
  return true;
}

bool TStatisticsDisplayRec::DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const {
  diff = nullptr;
  auto* o = dynamic_cast<const TStatisticsDisplayRec*>(other);
  if (o == nullptr) return false;
  DiffKeyedFields<TStatisticsDisplayRec>(*this, *o, kStatKeys, diff);
  if (!SameOrders(*o)) {
    if (diff == nullptr) NewDictionary(diff);
    PutLongIntArrayKey(diff, kStatElementsKey, ElementsArray(*this));
  }
  return diff != nullptr;
}

// ---- TGraphicsDisplayRec ---------------------------------------------------------------------

TGraphicsDisplayRec::TGraphicsDisplayRec() : plotcolor(new TIntArray()) {
  for (int16_t c = 1; c <= kPlotColors; ++c) plotcolor->Add(c);
  GetSystemFontName(fontname);
}

TGraphicsDisplayRec::~TGraphicsDisplayRec() { delete plotcolor; }

int16_t TGraphicsDisplayRec::PlotColor(int32_t index) const { return plotcolor->Get(index); }

TRecord* TGraphicsDisplayRec::Clone() const {
  auto* copy = new TGraphicsDisplayRec();
  CopyKeyedFields<TGraphicsDisplayRec>(*copy, *this, kGraphicsKeys);
  copy->plotcolor->Assign(*plotcolor);
  return copy;
}

// Offsets 0 to 65, shared by both layouts.
void TGraphicsDisplayRec::ReadCommonStart(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt32(buffer, swap, nwdsdensity, pos);
  BufGetInt16(buffer, swap, axissize, pos);
  BufGetInt16(buffer, swap, titlesize, pos);
  BufGetPString(buffer, kAnalysisFontField, fontname, pos);
  if (buffer != nullptr) plotcolor->Truncate(0);
  for (int32_t i = 1; i <= kPlotColors; ++i) {
    int16_t value = 0;
    if (BufGetInt16(buffer, swap, value, pos)) plotcolor->Add(value);
  }
  BufGetInt16(buffer, swap, thetype, pos);
  BufGetInt16(buffer, swap, thestyle, pos);
  BufGetInt16(buffer, swap, thesuperimpose, pos);
  int16_t lowClass = 0;
  if (BufGetInt16(buffer, swap, lowClass, pos)) theclass = lowClass;
  for (bool* flag : {&showtotalplot, &hassuperimposedplots, &useblackbkgd, &showgrid}) {
    BufGetBoolean(buffer, *flag, pos);
  }
}

void TGraphicsDisplayRec::ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) {
  if (version != 0) {
    ReadFromBuffer(buffer, pos, swap);
    return;
  }
  ReadCommonStart(buffer, pos, swap);
  BufGetInt16(buffer, swap, sumplotcolor, pos);
  SkipBytes(pos, 4);
  BufGetInt16(buffer, swap, chartlabelpos, pos);
  SkipBytes(pos, 2);
  for (bool* flag : {&usesamecolor, &sortbycount, &showchapterdetails, &showpercentage}) {
    BufGetBoolean(buffer, *flag, pos);
  }
}

void TGraphicsDisplayRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  ReadCommonStart(buffer, pos, swap);
  BufGetInt16(buffer, swap, sumplotcolor, pos);
  BufGetInt16(buffer, swap, zoomnumber, pos);
  BufGetBoolean(buffer, normalizehits, pos);
  SkipBytes(pos, 1);
  BufGetInt32(buffer, swap, offseth, pos);
  SkipBytes(pos, 13 * 4);
  BufGetInt16(buffer, swap, chartlabelpos, pos);
  for (bool* flag : {&hasbeenmodified, &suppressnameupdate, &usesamecolor, &sortbycount, &showchapterdetails,
                     &showpercentage}) {
    BufGetBoolean(buffer, *flag, pos);
  }
}

void TGraphicsDisplayRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt32(buffer, nwdsdensity, swap, pos);
  BufPutInt16(buffer, axissize, swap, pos);
  BufPutInt16(buffer, titlesize, swap, pos);
  BufPutPString(buffer, fontname, kAnalysisFontField, pos);
  for (int32_t i = 1; i <= kPlotColors; ++i) BufPutInt16(buffer, PlotColor(i), swap, pos);
  BufPutInt16(buffer, thetype, swap, pos);
  BufPutInt16(buffer, thestyle, swap, pos);
  BufPutInt16(buffer, thesuperimpose, swap, pos);
  BufPutInt16(buffer, static_cast<int16_t>(theclass), swap, pos);
  for (bool flag : {showtotalplot, hassuperimposedplots, useblackbkgd, showgrid}) BufPutBoolean(buffer, flag, pos);
  BufPutInt16(buffer, sumplotcolor, swap, pos);
  BufPutInt16(buffer, zoomnumber, swap, pos);
  BufPutBoolean(buffer, normalizehits, pos);
  PutZeroBytes(buffer, 1, pos);
  BufPutInt32(buffer, offseth, swap, pos);
  PutZeroBytes(buffer, 13 * 4, pos);
  BufPutInt16(buffer, chartlabelpos, swap, pos);
  for (bool flag : {hasbeenmodified, suppressnameupdate, usesamecolor, sortbycount, showchapterdetails,
                    showpercentage}) {
    BufPutBoolean(buffer, flag, pos);
  }
}

TDictionary* TGraphicsDisplayRec::ToDictionary() const {
  TDictionary* dict = NewDisplayDictionary();
  PutKeyedFields<TGraphicsDisplayRec>(*this, kGraphicsKeys, dict);
  std::vector<int32_t> colors;
  for (int32_t i = 1; i <= plotcolor->Count(); ++i) colors.push_back(plotcolor->Get(i));
  PutLongIntArrayKey(dict, kAnalysisPlotColorKey, colors);
  return dict;
}

void TGraphicsDisplayRec::FromDictionary(const TDictionary* dict) {
  ReadKeyedFields<TGraphicsDisplayRec>(*this, kGraphicsKeys, dict);
  std::vector<int32_t> values;
  if (!ReadLongIntArrayKey(dict, kAnalysisPlotColorKey, values)) return;
  plotcolor->Truncate(0);
  for (size_t i = 0; i < kPlotColors; ++i) plotcolor->Add(static_cast<int16_t>(ValueAt(values, i)));
}

bool TGraphicsDisplayRec::DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const {
  diff = nullptr;
  auto* o = dynamic_cast<const TGraphicsDisplayRec*>(other);
  if (o == nullptr) return false;
  DiffKeyedFields<TGraphicsDisplayRec>(*this, *o, kGraphicsKeys, diff);
  for (int32_t i = 1; i <= kPlotColors; ++i) {
    if (PlotColor(i) == o->PlotColor(i)) continue;
    if (diff == nullptr) NewDictionary(diff);
    std::vector<int32_t> colors;
    for (int32_t j = 1; j <= plotcolor->Count(); ++j) colors.push_back(plotcolor->Get(j));
    PutLongIntArrayKey(diff, kAnalysisPlotColorKey, colors);
    break;
  }
  return diff != nullptr;
}

// ---- TWdFreqDisplayRec -----------------------------------------------------------------------

TRecord* TWdFreqDisplayRec::Clone() const {
  auto* copy = new TWdFreqDisplayRec();
  CopyKeyedFields<TWdFreqDisplayRec>(*copy, *this, kWdFreqKeys);
  return copy;
}

void TWdFreqDisplayRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, fontsize, pos);
  BufGetBoolean(buffer, showchapters, pos);
  BufGetBoolean(buffer, showratio, pos);
  BufGetInt32(buffer, swap, nwddensity, pos);
  BufGetPString(buffer, kAnalysisFontField, fontname, pos);
  BufGetBoolean(buffer, showwdcount, pos);
  BufGetBoolean(buffer, showversecount, pos);
  BufGetInt16(buffer, swap, tablesortmode, pos);
  BufGetInt16(buffer, swap, differencesize, pos);
  BufGetBoolean(buffer, suppressnameupdate, pos);
  SkipBytes(pos, 1 + 8 * 4);
}

void TWdFreqDisplayRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, fontsize, swap, pos);
  BufPutBoolean(buffer, showchapters, pos);
  BufPutBoolean(buffer, showratio, pos);
  BufPutInt32(buffer, nwddensity, swap, pos);
  BufPutPString(buffer, fontname, kAnalysisFontField, pos);
  BufPutBoolean(buffer, showwdcount, pos);
  BufPutBoolean(buffer, showversecount, pos);
  BufPutInt16(buffer, tablesortmode, swap, pos);
  BufPutInt16(buffer, differencesize, swap, pos);
  BufPutBoolean(buffer, suppressnameupdate, pos);
  PutZeroBytes(buffer, 1 + 8 * 4, pos);
}

TDictionary* TWdFreqDisplayRec::ToDictionary() const { return KeyedDictionary<TWdFreqDisplayRec>(*this, kWdFreqKeys); }

void TWdFreqDisplayRec::FromDictionary(const TDictionary* dict) {
  ReadKeyedFields<TWdFreqDisplayRec>(*this, kWdFreqKeys, dict);
}

bool TWdFreqDisplayRec::DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const {
  return KeyedDifferences<TWdFreqDisplayRec>(*this, other, kWdFreqKeys, diff);
}

// ---- TConcordDisplayRec ----------------------------------------------------------------------

TConcordDisplayRec::TConcordDisplayRec() { SetDefaults(); }

void TConcordDisplayRec::SetDefaults() {
  textsize = 2;
  numcontext = 3;
  numversethreshold = 50;
  numrefthreshold = 1000;
  contextlength = 3;
  GetLatoFontSpec(fontname);
  showpartspeech = lemmaonright = concordrangeonly = ignorebrackets = suppressnameupdate = false;
  onlyfirstletter = hidehitword = combineallforms = showcombinedforms = false;
}

TRecord* TConcordDisplayRec::Clone() const {
  auto* copy = new TConcordDisplayRec();
  CopyKeyedFields<TConcordDisplayRec>(*copy, *this, kConcordKeys);
  return copy;
}

void TConcordDisplayRec::ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) {
  if (version != 0) {
    ReadFromBuffer(buffer, pos, swap);
    return;
  }
  for (int16_t* field : {&textsize, &numcontext, &numversethreshold, &numrefthreshold}) {
    BufGetInt16(buffer, swap, *field, pos);
  }
  for (bool* flag : {&showpartspeech, &lemmaonright, &concordrangeonly, &ignorebrackets}) {
    BufGetBoolean(buffer, *flag, pos);
  }
}

void TConcordDisplayRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  ReadFromBufferVersion(buffer, 0, pos, swap);
  BufGetInt16(buffer, swap, contextlength, pos);
  for (bool* flag : {&suppressnameupdate, &onlyfirstletter, &hidehitword, &combineallforms, &showcombinedforms}) {
    BufGetBoolean(buffer, *flag, pos);
  }
  SkipBytes(pos, 1);
  BufGetPString(buffer, kAnalysisFontField, fontname, pos);
  SkipBytes(pos, 5 * 4);
}

void TConcordDisplayRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  for (int16_t field : {textsize, numcontext, numversethreshold, numrefthreshold}) {
    BufPutInt16(buffer, field, swap, pos);
  }
  for (bool flag : {showpartspeech, lemmaonright, concordrangeonly, ignorebrackets}) BufPutBoolean(buffer, flag, pos);
  BufPutInt16(buffer, contextlength, swap, pos);
  for (bool flag : {suppressnameupdate, onlyfirstletter, hidehitword, combineallforms, showcombinedforms}) {
    BufPutBoolean(buffer, flag, pos);
  }
  PutZeroBytes(buffer, 1, pos);
  BufPutPString(buffer, fontname, kAnalysisFontField, pos);
  PutZeroBytes(buffer, 5 * 4, pos);
}

TDictionary* TConcordDisplayRec::ToDictionary() const { return KeyedDictionary<TConcordDisplayRec>(*this, kConcordKeys); }

void TConcordDisplayRec::FromDictionary(const TDictionary* dict) {
  ReadKeyedFields<TConcordDisplayRec>(*this, kConcordKeys, dict);
}

bool TConcordDisplayRec::DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const {
  return KeyedDifferences<TConcordDisplayRec>(*this, other, kConcordKeys, diff);
}
