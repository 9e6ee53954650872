#include "search/analytics/parse_doc_rec.h"

#include <algorithm>
#include <cstring>

#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"
#include "framework/services/help_records.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "search/analytics/long_text_display_list.h"
#include "settings/records/analysis_display_rec.h"
#include "settings/records/record_padding.h"

namespace {

constexpr int32_t kNameField = 256;
constexpr int32_t kModuleField = 32;
// A column table as stored: its count (32 bits), then 32 16-bit stops.
constexpr int32_t kColumnTableStops = 32;
constexpr int32_t kColumnTableSize = 4 + 2 * kColumnTableStops;
// Positions of a stored run are 16-bit.
constexpr int32_t kLargestRunStart = 32767;

bool BytesLeft(const TByteBuffer& buffer, int32_t pos, int64_t count) {
  return count >= 0 && pos >= 0 && int64_t{pos} + count <= int64_t{buffer.GetSize()};
}

}  // namespace

TParseDocRec::TParseDocRec() : fParseSettings(std::make_unique<TParseDisplayRec>(0)) {}

TParseDocRec::~TParseDocRec() = default;

TRecord* TParseDocRec::Clone() const {
  auto* copy = new TParseDocRec();
  copy->fWindowRect = fWindowRect;
  copy->fName = fName;
  copy->fModuleName = fModuleName;
  copy->fTitleIndex = fTitleIndex;
  copy->fSubKind = fSubKind;
  copy->fTextSize = fTextSize;
  copy->fLanguage = fLanguage;
  copy->fFirstWord = fFirstWord;
  copy->fLastWord = fLastWord;
  copy->fScrollValue = fScrollValue;
  copy->fScrollMax = fScrollMax;
  copy->fVerseCount = fVerseCount;
  copy->fHitCount = fHitCount;
  copy->fSaveVersion = fSaveVersion;
  copy->fParagraphCount = fParagraphCount;
  copy->fCharCount = fCharCount;
  copy->fStyleCount = fStyleCount;
  copy->fParseSettings.reset(static_cast<TParseDisplayRec*>(fParseSettings->Clone()));
  copy->fFromSearch = fFromSearch;
  copy->fRecycling = fRecycling;
  copy->fNameFollowsSearch = fNameFollowsSearch;
  copy->fHasTabTable = fHasTabTable;
  copy->fNameFixed = fNameFixed;
  copy->fParagraphFlags = fParagraphFlags;
  return copy;
}

void TParseDocRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  ReadLayout(buffer, pos, swap, false);
}

void TParseDocRec::ReadOldLayout(TByteBuffer* buffer, int32_t& pos, bool swap) { ReadLayout(buffer, pos, swap, true); }

void TParseDocRec::ReadLayout(TByteBuffer* buffer, int32_t& pos, bool swap, bool old) {
  BufGetRect(buffer, swap, fWindowRect, pos);
  BufGetPString(buffer, kNameField, fName, pos);
  BufGetPString(buffer, kModuleField, fModuleName, pos);
  BufGetInt16(buffer, swap, fTitleIndex, pos);
  BufGetInt16(buffer, swap, fSubKind, pos);
  SkipBytes(pos, 2);
  for (int16_t* field : {&fTextSize, &fLanguage, &fFirstWord, &fLastWord, &fScrollValue, &fScrollMax})
    BufGetInt16(buffer, swap, *field, pos);
  if (old) {
    // The older layout kept one value here that nothing reads.
    SkipBytes(pos, 2);
    fNameFixed = false;
    fParagraphFlags = false;
  } else {
    BufGetBoolean(buffer, fNameFixed, pos);
    BufGetBoolean(buffer, fParagraphFlags, pos);
  }
  BufGetInt32(buffer, swap, fVerseCount, pos);
  BufGetInt32(buffer, swap, fHitCount, pos);
  if (old)
    fParseSettings->ReadOldLayout(buffer, pos, swap);
  else
    fParseSettings->ReadFromBuffer(buffer, pos, swap);
  for (bool* flag : {&fFromSearch, &fRecycling, &fNameFollowsSearch, &fHasTabTable}) BufGetBoolean(buffer, *flag, pos);
  for (int32_t* count : {&fParagraphCount, &fCharCount, &fStyleCount, &fSaveVersion})
    BufGetInt32(buffer, swap, *count, pos);
  SkipBytes(pos, 7 * 4);
}

void TParseDocRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutRect(buffer, fWindowRect, swap, pos);
  BufPutPString(buffer, fName.substr(0, kNameField - 1), kNameField, pos);
  BufPutPString(buffer, fModuleName.substr(0, kModuleField - 1), kModuleField, pos);
  BufPutInt16(buffer, fTitleIndex, swap, pos);
  BufPutInt16(buffer, fSubKind, swap, pos);
  PutZeroBytes(buffer, 2, pos);
  for (int16_t field : {fTextSize, fLanguage, fFirstWord, fLastWord, fScrollValue, fScrollMax})
    BufPutInt16(buffer, field, swap, pos);
  BufPutBoolean(buffer, fNameFixed, pos);
  BufPutBoolean(buffer, fParagraphFlags, pos);
  BufPutInt32(buffer, fVerseCount, swap, pos);
  BufPutInt32(buffer, fHitCount, swap, pos);
  fParseSettings->WriteToBuffer(buffer, pos, swap);
  for (bool flag : {fFromSearch, fRecycling, fNameFollowsSearch, fHasTabTable}) BufPutBoolean(buffer, flag, pos);
  for (int32_t count : {fParagraphCount, fCharCount, fStyleCount, fSaveVersion}) BufPutInt32(buffer, count, swap, pos);
  PutZeroBytes(buffer, 7 * 4, pos);
}

EParseRecordFault ReadParseWindowRecord(const TByteBuffer& buffer, int32_t& pos, bool swap, int32_t kind,
                                        TParseDocRec& rec, TParseWindowBody& body) {
  body = TParseWindowBody{};
  const bool old = kind == kParseOldRecordKind;
  const int32_t size = old ? TParseDocRec::kOldStoredSize : TParseDocRec::kStoredSize;
  if (!BytesLeft(buffer, pos, size)) return EParseRecordFault::kCut;
  auto* readable = const_cast<TByteBuffer*>(&buffer);
  int32_t at = pos;
  if (old)
    rec.ReadOldLayout(readable, at, swap);
  else
    rec.ReadFromBuffer(readable, at, swap);
  // A newer window's record may hold anything after its head: nothing of it
  // is taken, not even its counts.
  if (rec.fSaveVersion > kParseSaveVersion) return EParseRecordFault::kNewerVersion;
  if (rec.fVerseCount < 0 || rec.fHitCount < 0 || rec.fParagraphCount < 0 || rec.fCharCount < 0 ||
      rec.fStyleCount < 0)
    return EParseRecordFault::kCounts;
  // Each count against the bytes left, before anything is made for it.
  if (rec.fHasTabTable) {
    if (!BytesLeft(buffer, at, kColumnTableSize)) return EParseRecordFault::kCut;
    const int32_t stops = buffer.GetInt32(at, swap);
    if (stops < 0 || stops > kColumnTableStops) return EParseRecordFault::kDamaged;
    for (int32_t n = 0; n < stops; ++n) body.columnWidths.push_back(buffer.GetInt16(at + 4 + 2 * n, swap));
    at += kColumnTableSize;
  }
  const int64_t tail = int64_t{rec.fVerseCount} * 2 + int64_t{rec.fHitCount} * 4 + int64_t{rec.fParagraphCount} * 8 +
                       int64_t{rec.fCharCount} + int64_t{rec.fStyleCount} * THelpStyleArray::kStoredSize;
  if (!BytesLeft(buffer, at, tail)) return EParseRecordFault::kCounts;
  body.verses.reserve(static_cast<size_t>(rec.fVerseCount));
  for (int32_t n = 0; n < rec.fVerseCount; ++n, at += 2) body.verses.push_back(buffer.GetInt16(at, swap));
  body.hits.reserve(static_cast<size_t>(rec.fHitCount));
  for (int32_t n = 0; n < rec.fHitCount; ++n, at += 4) body.hits.push_back(buffer.GetInt32(at, swap));
  body.textStarts.reserve(static_cast<size_t>(rec.fParagraphCount));
  body.styleStarts.reserve(static_cast<size_t>(rec.fParagraphCount));
  for (int32_t n = 0; n < rec.fParagraphCount; ++n, at += 4) body.textStarts.push_back(buffer.GetInt32(at, swap));
  for (int32_t n = 0; n < rec.fParagraphCount; ++n, at += 4) body.styleStarts.push_back(buffer.GetInt32(at, swap));
  buffer.GetStrBytes(at, rec.fCharCount, body.chars);
  at += rec.fCharCount;
  body.runs.reserve(static_cast<size_t>(rec.fStyleCount) * THelpStyleArray::kWidth);
  for (int32_t n = 0; n < rec.fStyleCount; ++n, at += THelpStyleArray::kStoredSize) {
    for (int32_t f = 0; f < 5; ++f) body.runs.push_back(buffer.GetInt16(at + 2 * f, swap));
    body.runs.push_back(static_cast<int8_t>(buffer.GetByte(at + 10)));
    body.runs.push_back(buffer.GetByte(at + 11) != 0 ? 1 : 0);
  }
  pos = at;
  return EParseRecordFault::kNone;
}

void WriteParseWindowRecord(TByteBuffer& buffer, int32_t& pos, bool swap, const TParseDocRec& rec,
                            const TParseWindowBody& body) {
  const int32_t runCount = static_cast<int32_t>(body.runs.size()) / THelpStyleArray::kWidth;
  const int64_t size = 4 + TParseDocRec::kStoredSize + (rec.fHasTabTable ? kColumnTableSize : 0) +
                       int64_t{2} * static_cast<int64_t>(body.verses.size()) +
                       int64_t{4} * static_cast<int64_t>(body.hits.size()) +
                       int64_t{8} * static_cast<int64_t>(body.textStarts.size()) +
                       static_cast<int64_t>(body.chars.size()) + int64_t{runCount} * THelpStyleArray::kStoredSize;
  const int64_t needed = int64_t{pos} + size;
  if (needed > buffer.GetSize()) buffer.SetSize(static_cast<int32_t>(needed));
  buffer.PutInt32(pos, kParseRecordKind, swap);
  pos += 4;
  rec.WriteToBuffer(&buffer, pos, swap);
  if (rec.fHasTabTable) {
    const int32_t stops = std::min<int32_t>(static_cast<int32_t>(body.columnWidths.size()), kColumnTableStops);
    buffer.PutInt32(pos, stops, swap);
    for (int32_t n = 0; n < kColumnTableStops; ++n)
      buffer.PutInt16(pos + 4 + 2 * n, n < stops ? body.columnWidths[static_cast<size_t>(n)] : 0, swap);
    pos += kColumnTableSize;
  }
  for (int16_t verse : body.verses) buffer.PutInt16(pos, verse, swap), pos += 2;
  for (int32_t hit : body.hits) buffer.PutInt32(pos, hit, swap), pos += 4;
  for (int32_t start : body.textStarts) buffer.PutInt32(pos, start, swap), pos += 4;
  for (int32_t start : body.styleStarts) buffer.PutInt32(pos, start, swap), pos += 4;
  buffer.PutStrBytes(pos, body.chars);
  pos += static_cast<int32_t>(body.chars.size());
  for (int32_t r = 0; r < runCount; ++r, pos += THelpStyleArray::kStoredSize) {
    const int32_t* run = &body.runs[static_cast<size_t>(r) * THelpStyleArray::kWidth];
    for (int32_t f = 0; f < 5; ++f) buffer.PutInt16(pos + 2 * f, static_cast<int16_t>(run[f]), swap);
    buffer.PutByte(pos + 10, static_cast<uint8_t>(run[5]));
    buffer.PutByte(pos + 11, run[6] != 0 ? 1 : 0);
  }
}

void TakeReportFromDisplayList(const TLongTextDisplayList& list, TParseWindowBody& body, bool& flags) {
  body.textStarts.clear();
  body.styleStarts.clear();
  body.runs.clear();
  flags = false;
  const int32_t entries = list.EntryCount();
  body.chars.clear();
  if (list.fTextTotal > 0)
    body.chars.assign(reinterpret_cast<const char*>(list.fText->BytePtr(0)), static_cast<size_t>(list.fTextTotal));
  int32_t kept = 0;
  for (int32_t entry = 1; entry <= entries; ++entry) {
    int32_t textStart = 0, textLength = 0, firstRun = 0, runCount = 0;
    list.EntryTextRange(entry, textStart, textLength);
    list.EntryRunRange(entry, firstRun, runCount);
    body.textStarts.push_back(textStart + 1);
    body.styleStarts.push_back(kept + 1);
    if (list.GetEntryFlag(entry)) flags = true;
    for (int32_t run = firstRun; run < firstRun + runCount; ++run) {
      // A run the 16-bit position cannot hold becomes part of the run before;
      // a paragraph's first run keeps the last position it can hold.
      const int32_t start = list.fStyles->GetField(run, 1);
      if (start > kLargestRunStart && run != firstRun) continue;
      body.runs.push_back(std::min(start, kLargestRunStart));
      for (int32_t f = 2; f <= THelpStyleArray::kWidth; ++f) body.runs.push_back(list.fStyles->GetField(run, f));
      ++kept;
    }
  }
}

bool PutReportIntoDisplayList(const TParseWindowBody& body, bool flags, TLongTextDisplayList& list) {
  list.Clear();
  const size_t paragraphs = body.textStarts.size();
  const int32_t textTotal = static_cast<int32_t>(body.chars.size());
  const int32_t runTotal = static_cast<int32_t>(body.runs.size()) / THelpStyleArray::kWidth;
  if (body.styleStarts.size() != paragraphs) return false;
  // The starts must climb from 1 and stay inside the totals.
  int32_t lastText = 1, lastRun = 1;
  for (size_t n = 0; n < paragraphs; ++n) {
    const int32_t text = body.textStarts[n], run = body.styleStarts[n];
    if (text < lastText || text > textTotal + 1 || run < lastRun || run > runTotal + 1) return false;
    if (n == 0 && (text != 1 || run != 1)) return false;
    lastText = text;
    lastRun = run;
  }
  if (paragraphs == 0 && (textTotal != 0 || runTotal != 0)) return false;
  if (!list.fText->SetSize(std::max(textTotal, 1))) return false;
  if (textTotal > 0) std::memcpy(list.fText->BytePtr(0), body.chars.data(), static_cast<size_t>(textTotal));
  list.fTextUsed = textTotal;
  for (size_t n = 0; n < paragraphs; ++n) {
    list.fTextStarts->Add(body.textStarts[n]);
    list.fStyleStarts->Add(body.styleStarts[n]);
    if (list.fEntryFlags != nullptr) list.fEntryFlags->Add(flags);
  }
  for (int32_t r = 0; r < runTotal; ++r) {
    const int32_t* run = &body.runs[static_cast<size_t>(r) * THelpStyleArray::kWidth];
    list.fStyles->Add(run[0], run[1], run[2], run[3], run[4], run[5], run[6]);
  }
  list.fEntryCount = static_cast<int32_t>(paragraphs);
  list.fTextTotal = textTotal;
  list.fTextByteCount = textTotal;
  list.fRunTotal = runTotal;
  list.fStyleRunCount = runTotal;
  return true;
}
