#include "panes/export/text_build.h"

#include <algorithm>
#include <string_view>

#include "foundation/typed_arrays.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "panes/core/pane_text_elements.h"
#include "settings/records/pane_display_rec.h"

namespace {

constexpr uint8_t kReturn = 13;
constexpr uint8_t kPilcrow = 166;  // MacRoman
constexpr int32_t kNarrowSpecialBase = 32500;

// Grows the array to the next step that holds the used length plus count.
void Reserve(TTextBuildBuffer& buffer, int32_t count) {
  const int64_t needed = int64_t{buffer.length} + std::max(count, 0);
  int64_t size = buffer.chars.GetSize();
  if (size >= needed) return;
  while (size < needed) size += kTextBuildGrowStep;
  buffer.chars.SetSize(static_cast<int32_t>(std::min<int64_t>(size, kMaxCharArraySize)));
}

void AppendView(std::string_view bytes, TTextBuildBuffer& buffer) {
  const auto count = static_cast<int32_t>(bytes.size());
  if (count <= 0) return;
  Reserve(buffer, count);
  if (int64_t{buffer.length} + count > buffer.chars.GetSize()) return;
  std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(buffer.chars.BytePtr(buffer.length)));
  buffer.length += count;
}

int16_t VerseDisplayMode(const TPaneDisplayRec* display) { return display != nullptr ? display->versedisplay : 0; }

}  // namespace

std::string TTextBuildBuffer::Text() const { return chars.GetStr(0, length); }

void AppendCharRange(const TCharArray& source, int32_t sourcePos, int32_t count, TTextBuildBuffer& buffer) {
  if (sourcePos < 0 || count <= 0 || sourcePos >= source.GetSize()) return;
  count = std::min(count, source.GetSize() - sourcePos);
  AppendView({reinterpret_cast<const char*>(source.BytePtr(sourcePos)), static_cast<size_t>(count)}, buffer);
}

void AppendTextBytes(const std::string& bytes, int32_t count, TTextBuildBuffer& buffer) {
  count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(bytes.size()));
  AppendView(std::string_view(bytes).substr(0, static_cast<size_t>(count)), buffer);
}

void InsertTextBytes(const std::string& bytes, int32_t position, int32_t count, TTextBuildBuffer& buffer) {
  count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(bytes.size()));
  if (count == 0) return;
  position = std::clamp(position, 0, buffer.length);
  Reserve(buffer, count);
  if (int64_t{buffer.length} + count > buffer.chars.GetSize()) return;
  uint8_t* base = buffer.chars.BytePtr(0);
  std::copy_backward(base + position, base + buffer.length, base + buffer.length + count);
  std::copy(bytes.begin(), bytes.begin() + count, base + position);
  buffer.length += count;
}

void AppendTextByte(uint8_t byte, TTextBuildBuffer& buffer) {
  if (buffer.length >= buffer.chars.GetSize()) Reserve(buffer, 1);
  if (buffer.length >= buffer.chars.GetSize()) return;
  buffer.chars.PutByte(byte, buffer.length++);
}

void UppercaseMacRomanChar(uint8_t& ch) {
  if (ch >= 'a' && ch <= 'z') {
    ch = static_cast<uint8_t>(ch - 32);
    return;
  }
  static constexpr uint8_t kAccented[][2] = {
      {135, 231}, {136, 203}, {137, 229}, {138, 128}, {139, 204}, {140, 129}, {141, 130}, {142, 131},
      {143, 233}, {144, 230}, {145, 232}, {146, 234}, {147, 237}, {148, 235}, {149, 236}, {150, 132},
      {151, 238}, {152, 241}, {153, 239}, {154, 133}, {155, 205}, {156, 242}, {157, 244}, {158, 243},
      {159, 134}, {190, 174}, {191, 175}, {207, 206}, {216, 217}};
  for (const auto& pair : kAccented) {
    if (pair[0] == ch) {
      ch = pair[1];
      return;
    }
  }
}

TWordCodeSource WordCodeSourceOf(const TVersion& text) {
  TWordCodeSource source;
  source.words = text.fTextWords.get();
  source.special = text.fSpecialWords.get();
  source.wideCodes = text.fWideCodes;
  source.hasParaMarks = text.fMarkerWord > 0;
  return source;
}

void AppendWordCodeText(const TLongIntArray& codes, int32_t count, const TWordCodeSource& source,
                        const TPaneDisplayRec* display, TTextBuildBuffer& buffer, bool noParagraphs,
                        TSaveWdPos* wordEnds, bool& error) {
  const int16_t mode = VerseDisplayMode(display);
  const bool expand = !noParagraphs && mode < 3;
  if (wordEnds != nullptr) wordEnds->Clear();
  const int32_t start = buffer.length;
  for (TProtoWordList* list : {source.words, source.special}) {
    bool loadErr = false;
    if (list != nullptr) list->EnsureLoaded(loadErr);
    if (loadErr) error = true;
  }
  bool previousSpecial = false;
  count = std::min(count, codes.Count());
  for (int32_t i = 1; i <= count; ++i) {
    int32_t code = codes.Get(i);
    if (source.wideCodes ? code == -1 : code == 32767) continue;  // end marker
    const bool special = source.wideCodes ? code < -99 : code > kNarrowSpecialBase;
    bool capital = false;
    TProtoWordList* list = source.words;
    int32_t index = 0;
    if (special) {
      list = source.special;
      index = source.wideCodes ? -code - 100 : code - kNarrowSpecialBase;
    } else {
      capital = code < 0;
      index = code == 0 ? 1 : capital ? -code : code;
    }
    // A damaged verse must never read past its list.
    if (list == nullptr || index < 1 || index > list->GetCount()) {
      error = true;
      continue;
    }
    const std::string_view word = list->WordView(index);
    if (!special && i > 1 && !previousSpecial) AppendTextByte(' ', buffer);
    const int32_t wordStart = buffer.length;
    AppendView(word, buffer);
    if (capital && buffer.length > wordStart) {
      uint8_t first = buffer.chars.GetByte(wordStart);
      UppercaseMacRomanChar(first);
      buffer.chars.PutByte(first, wordStart);
    }
    if (special && source.hasParaMarks && !word.empty() && word.front() == '@') {
      if (i > 1 && expand) {
        buffer.chars.PutByte(kReturn, wordStart);
        const uint8_t next = mode == 2 ? kReturn : kPilcrow;
        if (buffer.length > wordStart + 1)
          buffer.chars.PutByte(next, wordStart + 1);
        else
          AppendTextByte(next, buffer);
        if (mode == 2) AppendTextByte(kPilcrow, buffer);
        AppendTextByte(' ', buffer);
      } else {
        buffer.chars.PutByte(kPilcrow, wordStart);
      }
    }
    if (wordEnds != nullptr) {
      const bool endsInBlank = buffer.length > wordStart && buffer.chars.GetByte(buffer.length - 1) == ' ';
      const int32_t end = buffer.length - start + (special && endsInBlank ? 0 : 1);
      wordEnds->Add(static_cast<int16_t>(std::min(end, 32767)));
    }
    previousSpecial = special;
  }
}

void GetVerseSeparator(const TPaneDisplayRec* display, std::string& separator) {
  const int16_t mode = VerseDisplayMode(display);
  separator = mode == 1 || mode == 2 ? " " : mode == 4 ? "\r\r" : "\r";
}

bool CutAtMarker(std::string& text, bool brackets) {
  const size_t at = brackets ? text.find(" [", 1) : text.find(' ');
  if (at == std::string::npos || (brackets && at < 1)) return false;
  text.erase(at);
  return true;
}
