#include "platform/services/clipboard.h"

#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "foundation/char_array.h"
#include "foundation/number_format.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "platform/services/alert_utils.h"
#include "platform/data/byte_buffer.h"
#include "platform/windows/window.h"

namespace {

TClipboardAccess* gAccess = nullptr;
TNativeWindow* gClipboardWindow = nullptr;

void SleepMilliseconds(int32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Registered names: process-wide, numbered in order of first registration.
std::mutex gNamesLock;
std::vector<std::string>& RegisteredNames() {
  static std::vector<std::string> names;
  return names;
}

// Numbers kept by RegisterClipboardFormats for indexes 4, 5, 7, 9, 10, 11, 12.
uint32_t gRegistered[13] = {};

constexpr int16_t kClipboardErrorList = 7008;
constexpr int16_t kClipboardErrorIndex = 21;

bool ValidIndex(int16_t index) { return index >= kClipFormatText && index <= kClipFormatDiagram; }

std::string BytesOf(const void* data, int32_t length) {
  if (data == nullptr || length <= 0) return std::string();
  return std::string(static_cast<const char*>(data), static_cast<size_t>(length));
}

// Hands one block over; the caller has opened the clipboard.
bool HandOver(uint32_t format, std::string block, int32_t terminator) {
  block.append(static_cast<size_t>(terminator), '\0');
  return gAccess->SetBlock(format, block);
}

}  // namespace

TClipboardSleepHook gClipboardSleep = &SleepMilliseconds;
TNativeWindow* gMF_WindowHandle = nullptr;

void SetClipboardAccess(TClipboardAccess* access) { gAccess = access; }
TClipboardAccess* GetClipboardAccess() { return gAccess; }

// ---- Conversions ---------------------------------------------------------------------

std::u16string UTF16LineEndsToCRLF(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'\r') {
      out += u"\r\n";
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else if (c == u'\n') {
      out += u"\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::u16string UTF16LineEndsToCR(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  return out;
}

std::string LineEndsToCRLF(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string LineEndsToCR(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

std::string UTF16ToLEBytes(const std::u16string& text) {
  std::string out(text.size() * 2, '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    out[2 * i] = static_cast<char>(text[i] & 0xFF);
    out[2 * i + 1] = static_cast<char>(text[i] >> 8);
  }
  return out;
}

std::u16string LEBytesToUTF16(const std::string& bytes) {
  std::u16string out(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                   (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  }
  return out;
}

std::string MacTextToClipboardBlock(const std::string& macText) {
  std::string text = macText;
  ConvertCodePage(text, kCodePageMacRoman, kCodePageWindowsLatin1);
  // Line ends once, so a CR LF already there stays one.
  return LineEndsToCRLF(text);
}

std::string ClipboardBlockToMacText(const std::string& block) {
  std::string text = block;
  ConvertCodePage(text, kCodePageWindowsLatin1, kCodePageMacRoman);
  return LineEndsToCR(text);
}

// ---- Format numbers ---------------------------------------------------------------------

uint32_t RegisterClipboardFormatName(const std::string& name) {
  if (name.empty()) return 0;
  std::lock_guard<std::mutex> lock(gNamesLock);
  std::vector<std::string>& names = RegisteredNames();
  for (size_t i = 0; i < names.size(); ++i) {
    // Registered names match without regard to case, as the system's do.
    if (EqualStr(names[i], name, true, false)) return kFirstRegisteredClipFormat + static_cast<uint32_t>(i);
  }
  names.push_back(name);
  return kFirstRegisteredClipFormat + static_cast<uint32_t>(names.size() - 1);
}

std::string GetClipboardFormatName(uint32_t format) {
  if (format < kFirstRegisteredClipFormat) return std::string();
  std::lock_guard<std::mutex> lock(gNamesLock);
  const std::vector<std::string>& names = RegisteredNames();
  size_t at = format - kFirstRegisteredClipFormat;
  return at < names.size() ? names[at] : std::string();
}

void RegisterClipboardFormats() {
  gRegistered[kClipFormatRTF] = RegisterClipboardFormatName(kClipNameRTF);
  gRegistered[kClipFormatRTFNoObjects] = RegisterClipboardFormatName(kClipNameRTFNoObjects);
  gRegistered[kClipFormatHTML] = RegisterClipboardFormatName(kClipNameHTML);
  gRegistered[kClipFormatDiagram] = RegisterClipboardFormatName(kClipNameDiagram);
  gRegistered[kClipFormatPaper] = RegisterClipboardFormatName(kClipNamePaper);
  gRegistered[kClipFormatPaperBiblio] = RegisterClipboardFormatName(kClipNamePaperBiblio);
  gRegistered[kClipFormatStyledMacRoman] = RegisterClipboardFormatName(kClipNameStyledMacRoman);
}

void ResetClipboardFormats() { std::memset(gRegistered, 0, sizeof(gRegistered)); }

uint32_t GetClipboardFormatID(int16_t formatIndex) {
  switch (formatIndex) {
    case kClipFormatText: return kCF_TEXT;
    case kClipFormatBitmap: return kCF_BITMAP;
    case kClipFormatTIFF: return kCF_TIFF;
    case kClipFormatUnicodeText: return kCF_UNICODETEXT;
    case kClipFormatDIBV5: return kCF_DIBV5;
    case kClipFormatRTF:
    case kClipFormatRTFNoObjects:
    case kClipFormatHTML:
    case kClipFormatStyledMacRoman:
    case kClipFormatPaper:
    case kClipFormatPaperBiblio:
    case kClipFormatDiagram: return gRegistered[formatIndex];
    default: return 0;
  }
}

int32_t GetClipboardTerminatorLength(int16_t formatIndex) {
  switch (formatIndex) {
    case kClipFormatText:
    case kClipFormatRTF:
    case kClipFormatRTFNoObjects: return 1;
    case kClipFormatPaper:
    case kClipFormatPaperBiblio:
    case kClipFormatDiagram: return 0;
    default: return ValidIndex(formatIndex) ? 2 : 0;
  }
}

// ---- Opening and the clipboard window ----------------------------------------------------

bool BWOpenClipboard() {
  if (gAccess == nullptr) return false;
  int32_t pause = 4;
  for (int32_t attempt = 1; attempt <= 6; ++attempt) {
    if (gAccess->Open()) return true;
    if (attempt == 6) break;
    if (gClipboardSleep != nullptr) gClipboardSleep(pause);
    if (pause < 64) pause *= 2;
  }
  return false;
}

void BWCloseClipboard() {
  if (gAccess != nullptr) gAccess->Close();
}

void ReportClipboardError(int32_t error) {
  if (error == kClipErrorAccessDenied || error == kClipErrorNotOpen) return;
  ShowListAlertMac(kClipboardErrorList, kClipboardErrorIndex, NumToStr(error));
}

int32_t GetClipboardWindowOK(TNativeWindow*& window) {
  if (gClipboardWindow != nullptr) {
    window = gClipboardWindow;
    return 0;
  }
  if (BWOpenClipboard()) {
    gClipboardWindow = GetFrontOwnWindowHandle();
    // Without any window yet the main window stands in, so callers still get
    // a clipboard window.
    if (gClipboardWindow == nullptr) gClipboardWindow = gMF_WindowHandle;
    window = gClipboardWindow;
    BWCloseClipboard();
    return 0;
  }
  window = nullptr;
  int32_t error = gAccess != nullptr ? gAccess->LastError() : kClipErrorNotOpen;
  if (error == 0) error = kClipErrorAccessDenied;
  ReportClipboardError(error);
  return error;
}

bool CanUseClipboardOK(TNativeWindow*& window) { return GetClipboardWindowOK(window) == 0; }

void ForgetClipboardWindow() { gClipboardWindow = nullptr; }

bool ClearClipboardOK() {
  if (!BWOpenClipboard()) return false;
  bool emptied = gAccess->Empty();
  BWCloseClipboard();
  return emptied;
}

bool ClearAndGetCurrentClipboardOK() {
  bool emptied = ClearClipboardOK();
  gClipboardWindow = nullptr;
  return emptied;
}

bool ClearAndPutTextOK(TNativeWindow* window, const void* block, int32_t offset, int32_t length) {
  ClearClipboardOK();
  if (block == nullptr) return false;
  return PutDataOnClipboardOK(window, static_cast<const char*>(block) + offset, kClipFormatText, length);
}

// ---- Queries ------------------------------------------------------------------------------

namespace {

bool Offers(uint32_t format) {
  if (format == 0 || gAccess == nullptr) return false;
  if (!BWOpenClipboard()) return false;
  std::vector<uint32_t> formats = gAccess->Formats();
  BWCloseClipboard();
  for (uint32_t f : formats) {
    if (f == format) return true;
  }
  return false;
}

// Opens, fetches the block of an offered format, closes.
bool FetchBlock(int16_t formatIndex, std::string& block) {
  uint32_t format = GetClipboardFormatID(formatIndex);
  if (format == 0 || !Offers(format)) return false;
  if (!BWOpenClipboard()) return false;
  bool ok = gAccess->GetBlock(format, block);
  BWCloseClipboard();
  return ok;
}

}  // namespace

bool IsClipboardFormatReady(TNativeWindow*, int16_t formatIndex) {
  if (Offers(GetClipboardFormatID(formatIndex))) return true;
  return formatIndex == kClipFormatBitmap && Offers(kCF_DIBV5);
}

bool GetClipboardFormatRankOK(TNativeWindow*, int16_t formatIndex, int32_t& rank) {
  rank = 0;
  uint32_t format = GetClipboardFormatID(formatIndex);
  if (format == 0 || !Offers(format)) return false;
  if (!BWOpenClipboard()) return false;
  std::vector<uint32_t> formats = gAccess->Formats();
  BWCloseClipboard();
  for (size_t i = 0; i < formats.size(); ++i) {
    if (formats[i] == format) {
      rank = static_cast<int32_t>(i + 1);
      break;
    }
  }
  return rank > 0;
}

// ---- Fetching ------------------------------------------------------------------------------

bool GetBytesFromClipboardOK(TNativeWindow*, TByteBuffer* buffer, int16_t formatIndex) {
  if (buffer == nullptr) return false;
  std::string block;
  if (!FetchBlock(formatIndex, block)) return false;
  buffer->SetSize(0);
  buffer->SetSize(static_cast<int32_t>(block.size()));
  if (!block.empty()) std::memcpy(buffer->GetData(), block.data(), block.size());
  return true;
}

bool GetDataFromClipboardOK(TNativeWindow*, TCharArray* data, int16_t formatIndex) {
  if (data == nullptr) return false;
  std::string block;
  if (!FetchBlock(formatIndex, block)) return false;
  if (formatIndex == kClipFormatText) {
    block = ClipboardBlockToMacText(block);
  } else if (formatIndex == kClipFormatUnicodeText) {
    for (int i = 0; i < 2 && !block.empty() && block.back() == '\0'; ++i) block.pop_back();
    block = UTF16ToLEBytes(UTF16LineEndsToCR(LEBytesToUTF16(block)));
  }
  if (!data->SetSize(static_cast<int32_t>(block.size()))) return false;
  if (!block.empty()) std::memcpy(data->Data(), block.data(), block.size());
  return true;
}

// ---- Placing --------------------------------------------------------------------------------

bool PutDataOnClipboardOK(TNativeWindow*, const void* data, int16_t formatIndex, int32_t length) {
  uint32_t format = GetClipboardFormatID(formatIndex);
  if (format == 0) return false;
  if (!BWOpenClipboard()) return false;
  std::string bytes = BytesOf(data, length);
  if (formatIndex == kClipFormatText) {
    bytes = MacTextToClipboardBlock(bytes);
  } else if (formatIndex == kClipFormatUnicodeText) {
    // Line ends by code unit, so a 0D 00 straddling two units is left alone.
    std::string odd = bytes.size() % 2 != 0 ? bytes.substr(bytes.size() - 1) : std::string();
    bytes = UTF16ToLEBytes(UTF16LineEndsToCRLF(LEBytesToUTF16(bytes))) + odd;
  }
  bool taken = HandOver(format, std::move(bytes), GetClipboardTerminatorLength(formatIndex));
  BWCloseClipboard();
  return taken;
}

bool PutBufferOnClipboardOK(TNativeWindow*, const TByteBuffer* buffer, int16_t formatIndex) {
  uint32_t format = GetClipboardFormatID(formatIndex);
  if (format == 0 || buffer == nullptr) return false;
  if (!BWOpenClipboard()) return false;
  bool taken = HandOver(format, BytesOf(buffer->GetData(), buffer->GetSize()), 0);
  BWCloseClipboard();
  return taken;
}

bool PutCharArrayOnClipboardOK(TNativeWindow*, const TCharArray* data, int16_t formatIndex,
                               int32_t length) {
  uint32_t format = GetClipboardFormatID(formatIndex);
  if (format == 0 || data == nullptr) return false;
  if (length > data->GetSize()) length = data->GetSize();
  if (!BWOpenClipboard()) return false;
  std::string bytes = BytesOf(data->Data(), length);
  if (formatIndex == kClipFormatText) bytes = MacTextToClipboardBlock(bytes);
  bool taken = HandOver(format, std::move(bytes), GetClipboardTerminatorLength(formatIndex));
  BWCloseClipboard();
  return taken;
}

bool PutUTF16OnClipboardOK(TNativeWindow*, const char16_t* text, int16_t formatIndex,
                           int32_t byteLength) {
  // Every caller publishes plain UTF-16 text; another index has no sensible
  // meaning for these bytes.
  if (formatIndex != kClipFormatUnicodeText) return false;
  uint32_t format = GetClipboardFormatID(formatIndex);
  if (format == 0) return false;
  std::u16string units;
  if (text != nullptr && byteLength >= 2) units.assign(text, static_cast<size_t>(byteLength / 2));
  if (!BWOpenClipboard()) return false;
  bool taken = HandOver(format, UTF16ToLEBytes(UTF16LineEndsToCRLF(units)), 2);
  BWCloseClipboard();
  return taken;
}

bool GetSharedFindTextOK(std::u16string& text) {
  text.clear();
  return false;
}

void PutSharedFindText(const std::u16string&) {}

// ---- Block clipboard on MIME types ---------------------------------------------------------

namespace {

enum class EMimeKind { kNone, kText8, kText16, kRTF, kRTFNoObjects, kHTML, kRaw };

EMimeKind KindOf(uint32_t format) {
  if (format == kCF_TEXT) return EMimeKind::kText8;
  if (format == kCF_UNICODETEXT) return EMimeKind::kText16;
  if (format == kCF_BITMAP || format == kCF_TIFF || format == kCF_DIBV5) return EMimeKind::kRaw;
  std::string name = GetClipboardFormatName(format);
  if (name.empty()) return EMimeKind::kNone;
  if (EqualStr(name, kClipNameRTF, true, false)) return EMimeKind::kRTF;
  if (EqualStr(name, kClipNameRTFNoObjects, true, false)) return EMimeKind::kRTFNoObjects;
  if (EqualStr(name, kClipNameHTML, true, false)) return EMimeKind::kHTML;
  return EMimeKind::kRaw;
}

std::string StripTrailingZeros(std::string bytes) {
  while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
  return bytes;
}

// The text of a text block: UTF-8 with LF line ends.
std::string NativeTextOf(uint32_t format, const std::string& block) {
  std::u16string units;
  if (format == kCF_UNICODETEXT) {
    units = LEBytesToUTF16(block);
  } else {
    std::string bytes = block;
    if (!bytes.empty()) ConvertCodePage(bytes, kCodePageWindowsLatin1, kCodePageUTF16);
    units = LEBytesToUTF16(bytes);
  }
  size_t end = units.find(u'\0');
  if (end != std::u16string::npos) units.resize(end);
  std::u16string lf;
  lf.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    if (units[i] == u'\r') {
      lf += u'\n';
      if (i + 1 < units.size() && units[i + 1] == u'\n') ++i;
    } else {
      lf += units[i];
    }
  }
  return UStrToAnsi(lf);
}

// A text block from UTF-8 desktop text: CR LF line ends and the terminator.
std::string BlockOfNativeText(uint32_t format, const std::string& utf8) {
  std::u16string units = UTF16LineEndsToCRLF(AnsiToUStr(utf8));
  if (format == kCF_UNICODETEXT) return UTF16ToLEBytes(units) + std::string(2, '\0');
  std::string bytes = UTF16ToLEBytes(units);
  if (!bytes.empty()) ConvertCodePage(bytes, kCodePageUTF16, kCodePageWindowsLatin1);
  return bytes + std::string(1, '\0');
}

bool HasType(const std::vector<std::string>& types, const std::string& type) {
  for (const std::string& t : types) {
    if (EqualStr(t, type, true, false)) return true;
  }
  return false;
}

bool IsPlainTextType(const std::string& type) {
  return EqualStr(type, kMimePlainText, true, false) || EqualStr(type, kMimePlainTextUTF8, true, false) ||
         EqualStr(type, "UTF8_STRING", false, false);
}

}  // namespace

std::string TMimeClipboardAccess::MimeTypeForFormat(uint32_t format) {
  switch (format) {
    case kCF_TEXT:
    case kCF_UNICODETEXT: return kMimePlainText;
    case kCF_BITMAP: return kMimeBMP;
    case kCF_TIFF: return kMimeTIFF;
    case kCF_DIBV5: return kMimeDIBV5;
    default: break;
  }
  std::string name = GetClipboardFormatName(format);
  struct Entry {
    const char* name;
    const char* type;
  };
  static const Entry kTypes[] = {
      {kClipNameRTF, kMimeRTF},          {kClipNameRTFNoObjects, kMimeRTFNoObjects},
      {kClipNameHTML, kMimeHTML},        {kClipNameDiagram, kMimeDiagram},
      {kClipNamePaper, kMimePaper},      {kClipNamePaperBiblio, kMimePaperBiblio},
      {kClipNameStyledMacRoman, kMimeStyledMacRoman},
  };
  for (const Entry& e : kTypes) {
    if (!name.empty() && EqualStr(name, e.name, true, false)) return e.type;
  }
  return std::string();
}

bool TMimeClipboardAccess::Empty() {
  if (fStore == nullptr) return false;
  fSet.clear();
  fStore->Clear();
  return true;
}

void TMimeClipboardAccess::Publish() {
  std::vector<std::pair<std::string, std::string>> items;
  // Desktop text comes from the UTF-16 block when there is one.
  const std::string* text16 = nullptr;
  const std::string* text8 = nullptr;
  for (const auto& [format, block] : fSet) {
    if (format == kCF_UNICODETEXT) text16 = &block;
    if (format == kCF_TEXT) text8 = &block;
  }
  bool textDone = false;
  for (const auto& [format, block] : fSet) {
    EMimeKind kind = KindOf(format);
    std::string type = MimeTypeForFormat(format);
    if (type.empty()) continue;
    if (kind == EMimeKind::kText8 || kind == EMimeKind::kText16) {
      if (textDone) continue;
      textDone = true;
      items.emplace_back(type, text16 != nullptr ? NativeTextOf(kCF_UNICODETEXT, *text16)
                                                 : NativeTextOf(kCF_TEXT, *text8));
    } else if (kind == EMimeKind::kRTF || kind == EMimeKind::kRTFNoObjects || kind == EMimeKind::kHTML) {
      items.emplace_back(type, StripTrailingZeros(block));
    } else {
      items.emplace_back(type, block);
    }
  }
  fStore->Publish(items);
}

bool TMimeClipboardAccess::SetBlock(uint32_t format, const std::string& block) {
  if (fStore == nullptr || MimeTypeForFormat(format).empty()) return false;
  // Another program took the clipboard since our last put: a new set begins.
  if (!fSet.empty() && !fStore->HoldsOwnContent()) fSet.clear();
  bool replaced = false;
  for (auto& entry : fSet) {
    if (entry.first == format) {
      entry.second = block;
      replaced = true;
    }
  }
  if (!replaced) fSet.emplace_back(format, block);
  Publish();
  return true;
}

std::vector<uint32_t> TMimeClipboardAccess::Formats() {
  std::vector<uint32_t> formats;
  if (fStore == nullptr) return formats;
  if (!fSet.empty() && fStore->HoldsOwnContent()) {
    for (const auto& entry : fSet) formats.push_back(entry.first);
    return formats;
  }
  auto add = [&formats](uint32_t f) {
    if (f == 0) return;
    for (uint32_t have : formats) {
      if (have == f) return;
    }
    formats.push_back(f);
  };
  uint32_t rtf = GetClipboardFormatID(kClipFormatRTF);
  uint32_t rtfNoObjects = GetClipboardFormatID(kClipFormatRTFNoObjects);
  for (const std::string& type : fStore->Types()) {
    if (IsPlainTextType(type)) {
      add(kCF_UNICODETEXT);
      add(kCF_TEXT);
    } else if (EqualStr(type, kMimeRTF, true, false) || EqualStr(type, kMimeRTFAlt, true, false)) {
      add(rtf);
      add(rtfNoObjects);
    } else if (EqualStr(type, kMimeRTFNoObjects, true, false)) {
      add(rtfNoObjects);
    } else if (EqualStr(type, kMimeHTML, true, false)) {
      add(GetClipboardFormatID(kClipFormatHTML));
    } else if (EqualStr(type, kMimeDIBV5, true, false)) {
      add(kCF_DIBV5);
    } else if (EqualStr(type, kMimeBMP, true, false) || EqualStr(type, kMimePNG, true, false) ||
               EqualStr(type, kMimeQtImage, true, false)) {
      add(kCF_BITMAP);
    } else if (EqualStr(type, kMimeTIFF, true, false)) {
      add(kCF_TIFF);
    } else if (EqualStr(type, kMimeStyledMacRoman, true, false)) {
      add(GetClipboardFormatID(kClipFormatStyledMacRoman));
    } else if (EqualStr(type, kMimePaper, true, false)) {
      add(GetClipboardFormatID(kClipFormatPaper));
    } else if (EqualStr(type, kMimePaperBiblio, true, false)) {
      add(GetClipboardFormatID(kClipFormatPaperBiblio));
    } else if (EqualStr(type, kMimeDiagram, true, false)) {
      add(GetClipboardFormatID(kClipFormatDiagram));
    }
  }
  return formats;
}

bool TMimeClipboardAccess::GetBlock(uint32_t format, std::string& block) {
  block.clear();
  if (fStore == nullptr) return false;
  // Our own set comes back byte for byte.
  if (!fSet.empty() && fStore->HoldsOwnContent()) {
    for (const auto& entry : fSet) {
      if (entry.first == format) {
        block = entry.second;
        return true;
      }
    }
    return false;
  }
  std::vector<std::string> types = fStore->Types();
  auto fetch = [&](const char* type, std::string& bytes) {
    return HasType(types, type) && fStore->Get(type, bytes);
  };
  std::string bytes;
  switch (KindOf(format)) {
    case EMimeKind::kNone: return false;
    case EMimeKind::kText8:
    case EMimeKind::kText16: {
      bool found = false;
      for (const std::string& type : types) {
        if (IsPlainTextType(type) && fStore->Get(type, bytes)) {
          found = true;
          break;
        }
      }
      if (!found) return false;
      block = BlockOfNativeText(format, bytes);
      return true;
    }
    case EMimeKind::kRTF:
      if (!fetch(kMimeRTF, bytes) && !fetch(kMimeRTFAlt, bytes)) return false;
      block = bytes + std::string(1, '\0');
      return true;
    case EMimeKind::kRTFNoObjects:
      if (!fetch(kMimeRTFNoObjects, bytes) && !fetch(kMimeRTF, bytes) && !fetch(kMimeRTFAlt, bytes)) return false;
      block = bytes + std::string(1, '\0');
      return true;
    case EMimeKind::kHTML:
      if (!fetch(kMimeHTML, bytes)) return false;
      block = bytes + std::string(2, '\0');
      return true;
    case EMimeKind::kRaw: {
      if (format == kCF_BITMAP) {
        return fetch(kMimeBMP, block) || fetch(kMimePNG, block) || fetch(kMimeQtImage, block);
      }
      std::string type = MimeTypeForFormat(format);
      return !type.empty() && fetch(type.c_str(), block);
    }
  }
  return false;
}
