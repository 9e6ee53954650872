#include "documents/entry/entry_records.h"

#include <algorithm>

#include "documents/entry/entry_doc.h"
#include "documents/entry/entry_file_io.h"
#include "foundation/text_convert.h"
#include "foundation/utf8_chars.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/data/style_records.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "framework/documents/window.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

TText* EntryTextObject(TEntryDoc* document) {
  return document != nullptr && document->fEntryText != nullptr ? document->fEntryText->fText.get() : nullptr;
}

}  // namespace

// ---- records ----------------------------------------------------------------------

TRecord* TEntryDocRec::Clone() const {
  auto* copy = new TEntryDocRec();
  copy->fEntryHeight = fEntryHeight;
  copy->fTextLength = fTextLength;
  copy->fLanguage = fLanguage;
  copy->fWindowRect = fWindowRect;
  copy->fOldName = fOldName;
  return copy;
}

TRecord* TEntryDocExtraRec::Clone() const {
  auto* copy = new TEntryDocExtraRec();
  copy->fName = fName;
  copy->fUTF8 = fUTF8;
  return copy;
}

TRecord* TSaveStyleInfoRec::Clone() const {
  auto* copy = new TSaveStyleInfoRec();
  copy->fFontName = fFontName;
  copy->fColor = fColor;
  copy->fRunEnd = fRunEnd;
  copy->fSize = fSize;
  copy->fSuperScript = fSuperScript;
  copy->fFace = fFace;
  copy->fRev = fRev;
  copy->fForceUnicode = fForceUnicode;
  return copy;
}

void TEntryDocRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutRect(buffer, fWindowRect, swap, pos);
  BufPutInt16(buffer, fEntryHeight, swap, pos);
  BufPutInt16(buffer, fTextLength, swap, pos);
  BufPutInt16(buffer, fLanguage, swap, pos);
  BufPutPString(buffer, fOldName, 256, pos);
}

void TEntryDocRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetRect(buffer, swap, fWindowRect, pos);
  BufGetInt16(buffer, swap, fEntryHeight, pos);
  BufGetInt16(buffer, swap, fTextLength, pos);
  BufGetInt16(buffer, swap, fLanguage, pos);
  BufGetPString(buffer, 256, fOldName, pos);
}

void TEntryDocExtraRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  const int32_t length = std::min<int32_t>(static_cast<int32_t>(fName.size()), kEntryNameUnits);
  for (int32_t i = 0; i < kEntryNameUnits; ++i)
    BufPutUInt16(buffer, i < length ? static_cast<uint16_t>(fName[static_cast<size_t>(i)]) : 0, swap, pos);
  BufPutInt16(buffer, static_cast<int16_t>(length), swap, pos);
  BufPutBoolean(buffer, fUTF8, pos);
  BufPutByte(buffer, 0, pos);
  for (int i = 0; i < 10; ++i) BufPutInt32(buffer, 0, swap, pos);
}

void TEntryDocExtraRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  std::u16string units;
  for (int32_t i = 0; i < kEntryNameUnits; ++i) {
    uint16_t unit = 0;
    if (BufGetUInt16(buffer, swap, unit, pos)) units.push_back(static_cast<char16_t>(unit));
  }
  int16_t length = 0;
  // A record too short for its length takes no name; a length past the
  // field takes the whole field.
  if (BufGetInt16(buffer, swap, length, pos))
    fName = units.substr(0, static_cast<size_t>(std::clamp<int32_t>(length, 0, static_cast<int32_t>(units.size()))));
  uint8_t flag = 1;
  if (BufGetByte(buffer, flag, pos)) fUTF8 = flag != 0;
  pos += 1 + 40;
}

void TSaveStyleInfoRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, fFontName, 32, pos);
  BufPutRGBColor(buffer, fColor, swap, pos);
  BufPutInt16(buffer, fRunEnd, swap, pos);
  BufPutInt16(buffer, fSize, swap, pos);
  BufPutInt16(buffer, fSuperScript, swap, pos);
  BufPutByte(buffer, fFace, pos);
  BufPutBoolean(buffer, fRev, pos);
  BufPutInt16(buffer, 0, swap, pos);
  BufPutBoolean(buffer, fForceUnicode, pos);
  BufPutByte(buffer, 0, pos);
}

void TSaveStyleInfoRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, 32, fFontName, pos);
  BufGetRGBColor(buffer, swap, fColor, pos);
  BufGetInt16(buffer, swap, fRunEnd, pos);
  BufGetInt16(buffer, swap, fSize, pos);
  BufGetInt16(buffer, swap, fSuperScript, pos);
  // The face was stored as a Boolean byte: values above 127 are not taken.
  uint8_t face = 0;
  if (BufGetByte(buffer, face, pos) && face < 128) fFace = face;
  BufGetBoolean(buffer, fRev, pos);
  pos += 2;
  BufGetBoolean(buffer, fForceUnicode, pos);
  pos += 1;
}

int32_t WholeCharPrefix(const std::string& bytes, int32_t limit, bool utf8) {
  int32_t n = std::min<int32_t>(static_cast<int32_t>(bytes.size()), std::max(limit, 0));
  if (!utf8 || n == static_cast<int32_t>(bytes.size())) return n;
  // Back off continuation bytes to the lead byte of the cut character.
  int32_t lead = n;
  while (lead > 0 && (static_cast<uint8_t>(bytes[static_cast<size_t>(lead)]) & 0xC0) == 0x80) --lead;
  return lead;
}

// ---- entry part -------------------------------------------------------------------

void WriteEntryRecords(TEntryDoc* document, int16_t language, TFile* file, bool& error) {
  if (error || document == nullptr) return;
  TEntryDocRec rec;
  document->GetWindowScreenRect(rec.fWindowRect);
  rec.fEntryHeight = document->fEntryHeight;
  const std::string bytes = document->EntryBytes();
  const bool utf8 = EntryTextObject(document) != nullptr && EntryTextObject(document)->fUTF8;
  // The length field holds at most 32,767 bytes: a longer entry is cut there,
  // at a character boundary, so that the stored count matches what follows.
  const int32_t length = WholeCharPrefix(bytes, kMaxSavedEntryBytes, utf8);
  rec.fTextLength = static_cast<int16_t>(length);
  rec.fLanguage = language;
  WriteEntryRecord(file, rec, kEntryDocRecSize, error);
  if (length > 0 && !error) {
    TByteBuffer text(length);
    text.PutStrBytes(0, bytes.substr(0, static_cast<size_t>(length)));
    WriteEntryBlock(file, text, error);
  }
  if (!error) {
    bool failed = false;
    WriteTFileInt32(file, 1, -1, false, GetTFileSwap(file), failed);
    if (failed) error = true;
  }
  TEntryDocExtraRec extra;
  extra.fName = document->GetName();
  extra.fUTF8 = true;
  if (!error) WriteEntryRecord(file, extra, kEntryDocExtraRecSize, error);
}

void ReadEntryRecords(TEntryDoc* document, TFile* file, bool& error) {
  if (error || document == nullptr) return;
  TEntryDocRec rec;
  ReadEntryRecord(file, rec, kEntryDocRecSize, error);
  if (error) return;
  if (gEntryDocHooks.oldLayoutSession != nullptr && gEntryDocHooks.oldLayoutSession()) {
    if (TWindow* window = document->GetWindow()) window->FitOnScreen();
    document->fEntryHeight = document->GetEntryHeight();
  } else {
    document->fEntryHeight = rec.fEntryHeight;
  }
  // Older writers stored longer entries whole with the length wrapped past
  // 32,767: the field is read as unsigned so that such files still line up.
  const int32_t length = static_cast<uint16_t>(rec.fTextLength);
  if (length > 0) {
    TByteBuffer text;
    ReadEntryBlock(file, length, text, error);
    if (error) return;
    std::string bytes;
    text.GetStrBytes(0, length, bytes);
    document->SetEntryBytes(bytes, rec.fLanguage == 1);
    if (rec.fLanguage == 1) {
      const bool utf8 = !IsASCIIText(bytes) && IsValidUTF8(bytes);
      if (TText* t = EntryTextObject(document)) t->fUTF8 = utf8;
      if (document->fEntryText) document->fEntryText->fUnicode = utf8;
    }
  }
  int32_t marker = 0;
  {
    bool failed = false;
    ReadTFileInt32(file, marker, -1, false, GetTFileSwap(file), failed);
    if (failed) {
      error = true;
      return;
    }
  }
  if (marker < 1) {
    document->SetName(MacRomanToUStr(rec.fOldName));
  } else {
    TEntryDocExtraRec extra;
    ReadEntryRecord(file, extra, kEntryDocExtraRecSize, error);
    if (error) return;
    document->SetName(extra.fName);
    const int16_t kind = document->GetDocKind();
    if (!extra.fUTF8 && (kind == kEntrySearchTab || kind == kEntryTool || kind == kEntrySearchAll))
      ConvertOldEntryCommands(document->fEntryText.get());
  }
  const int16_t kind = document->GetDocKind();
  if (kind != kEntrySearchTab && kind != kEntryTool)
    document->fEntryHeight = std::max(document->fEntryHeight, document->GetEntryHeight());
}

bool ConvertOldEntryCommandBytes(std::string& bytes) {
  bool changed = false;
  std::string out;
  size_t i = 0;
  while (i < bytes.size()) {
    const size_t open = bytes.find('[', i);
    if (open == std::string::npos) break;
    out.append(bytes, i, open + 1 - i);
    size_t wordEnd = bytes.find(' ', open + 1);
    if (wordEnd == std::string::npos) {
      i = open + 1;
      continue;
    }
    const std::string word = bytes.substr(open + 1, wordEnd - open - 1);
    const size_t close = bytes.find(']', wordEnd);
    if (close == std::string::npos || gEntryCommandHooks.isModuleNamingCommand == nullptr ||
        !gEntryCommandHooks.isModuleNamingCommand(word)) {
      i = open + 1;
      continue;
    }
    out.append(bytes, open + 1, wordEnd - open - 1);
    const std::string argument = bytes.substr(wordEnd, close - wordEnd);
    const std::string converted = MacRomanToUTF8(argument);
    if (converted != argument) changed = true;
    out += converted;
    i = close;
  }
  if (!changed) return false;
  out.append(bytes, i, std::string::npos);
  bytes = out;
  return true;
}

void ConvertOldEntryCommands(TUserText* text) {
  if (text == nullptr || !text->fText) return;
  std::string bytes = text->fText->GetText();
  if (!ConvertOldEntryCommandBytes(bytes)) return;
  TText& t = *text->fText;
  const bool utf8 = t.fUTF8;
  t.SetTextChars(reinterpret_cast<const uint8_t*>(bytes.data()), 0, static_cast<int32_t>(bytes.size()),
                 t.fRender != nullptr);
  t.fUTF8 = utf8;
}

void WriteEntryStyles(TEntryDoc* document, TFile* file, bool& error) {
  TText* text = EntryTextObject(document);
  if (error || text == nullptr) return;
  const int32_t n = static_cast<int32_t>(text->fRuns.size());
  TByteBuffer buffer(n * kSaveStyleInfoRecSize);
  int32_t pos = 0;
  const bool swap = GetTFileSwap(file);
  for (int32_t i = 1; i <= n; ++i) {
    const TRunPair& run = text->fRuns[static_cast<size_t>(i - 1)];
    const TStyleElem* style = text->Style(run.fStyle);
    TSaveStyleInfoRec rec;
    rec.fRunEnd = static_cast<int16_t>(std::clamp<int32_t>(run.fEnd, 0, INT16_MAX));
    if (style != nullptr) {
      rec.fFontName = style->stFontName;
      rec.fColor = style->stColor;
      rec.fSize = style->stSize;
      rec.fSuperScript = style->stSuperScript;
      rec.fFace = style->stFace;
      rec.fRev = style->stRev;
      rec.fForceUnicode = style->stForceUnicode;
    }
    rec.WriteToBuffer(&buffer, pos, swap);
  }
  WriteEntryBlock(file, buffer, error);
}

void ReadEntryStyles(TEntryDoc* document, int32_t runCount, TFile* file, bool& error) {
  TText* text = EntryTextObject(document);
  if (error || text == nullptr || runCount <= 0) return;
  if (runCount > INT32_MAX / kSaveStyleInfoRecSize) {
    error = true;
    return;
  }
  TByteBuffer buffer;
  ReadEntryBlock(file, runCount * kSaveStyleInfoRecSize, buffer, error);
  if (error) return;
  int32_t pos = 0;
  int32_t start = 0;
  const bool swap = GetTFileSwap(file);
  for (int32_t i = 0; i < runCount; ++i) {
    TSaveStyleInfoRec rec;
    rec.ReadFromBuffer(&buffer, pos, swap);
    // A run never styles characters beyond the text.
    const int32_t end = std::clamp<int32_t>(rec.fRunEnd, start, text->fLength);
    if (end > start)
      text->SetRangeStyle(start, end, rec.fFontName, rec.fSize, 1, rec.fFace, rec.fColor, rec.fSuperScript, 0, false,
                          rec.fForceUnicode, rec.fRev, false);
    start = end;
  }
  text->InvalidateAll();
}

void CopyEntryTo(TEntryDoc* source, int16_t language, TEntryDoc* destination) {
  if (source == nullptr || destination == nullptr) return;
  if (destination->CanStaggerWindow()) {
    Rect r;
    source->GetWindowScreenRect(r);
    r.left += 16;
    r.right += 16;
    r.top += 16;
    r.bottom += 16;
    destination->SetWindowFrame(r);
  }
  destination->fEntryHeight = source->fEntryHeight;
  destination->UpdateWindowTitle();
  const std::string bytes = source->EntryBytes();
  TText* from = EntryTextObject(source);
  TText* to = EntryTextObject(destination);
  if (!bytes.empty() && from != nullptr && to != nullptr) {
    to->fUTF8 = from->fUTF8;
    destination->SetEntryBytes(bytes, language == 1);
    to->SetSelection(from->fSelStart, from->fSelEnd);
  }
  const bool quietCopy = (gEntryDocHooks.savingWorkspace != nullptr && gEntryDocHooks.savingWorkspace()) ||
                         (gEntryDocHooks.copyingWindows != nullptr && gEntryDocHooks.copyingWindows());
  if (source->IsEntryModified() || !quietCopy) destination->MarkEntryModified();
}
