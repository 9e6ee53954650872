#include "platform/text/string_utils.h"

#include <algorithm>
#include <cstddef>

#include "foundation/char_array.h"
#include "foundation/record.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/string_edit.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "foundation/utf8_chars.h"
#include "platform/menus/menu_items.h"
#include "platform/text/text_services.h"

namespace {

// The scan runs from the last possible position to the first, replacing as it
// goes, so a replacement is never searched again from its own start. The
// text right of the scan position is kept reversed, which makes each step and
// each replacement cost only the lengths involved, not the rest of the text.
template <class S>
void ReplaceAllBackwards(const S& find, const S& replacement, S& text) {
  const size_t m = find.size();
  if (m == 0 || text.size() < m) return;
  S right(text.rbegin(), text.rbegin() + static_cast<std::ptrdiff_t>(m - 1));
  bool changed = false;
  for (size_t at = text.size() - m + 1; at-- > 0;) {
    right.push_back(text[at]);
    // The window at this position is the reversed tail of right.
    bool match = true;
    for (size_t j = 0; j < m && match; ++j) match = right[right.size() - 1 - j] == find[j];
    if (!match) continue;
    right.resize(right.size() - m);
    right.append(replacement.rbegin(), replacement.rend());
    changed = true;
  }
  if (!changed) return;
  // Everything scanned is in right; nothing lies left of position 0.
  text.assign(right.rbegin(), right.rend());
}

// Item k (1..count) from sourceOffset + k to destOffset + k, backwards when
// the move is to the right within one array.
template <class Source, class Dest, class CopyOne>
void CopyItems(const Source& source, int32_t sourceOffset, int32_t destOffset, int32_t count,
               Dest& dest, CopyOne copyOne) {
  if (count <= 0) return;
  const bool backwards =
      static_cast<const void*>(&source) == static_cast<const void*>(&dest) && sourceOffset < destOffset;
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t k = backwards ? count - i + 1 : i;
    copyOne(sourceOffset + k, destOffset + k);
  }
}

template <class Array>
void CopyPlainItems(const Array& source, int32_t sourceOffset, int32_t destOffset, int32_t count,
                    Array& dest) {
  CopyItems(source, sourceOffset, destOffset, count, dest, [&](int32_t from, int32_t to) {
    if (to >= 1) dest.Put(source.Get(from), to);
  });
}

const char* const kStopWords[] = {"of", "to", "as", "an", "the", "and"};

}  // namespace

// ---- Texts -------------------------------------------------------------------------

void ReverseStr(std::string& text) { std::reverse(text.begin(), text.end()); }

void ReplaceChar(uint8_t a, uint8_t b, std::string& text) { ReplaceChar(a, b, text, text); }

void ReplaceAllStr(const std::string& find, const std::string& replacement, std::string& text) {
  ReplaceAllBackwards(find, replacement, text);
}

// Declared with the file layer's name services, which use it on paths.
void ReplaceAllUStr(const std::u16string& find, const std::u16string& replacement,
                    std::u16string& text) {
  ReplaceAllBackwards(find, replacement, text);
}

bool StrEndsWith(const std::string& text, const std::string& suffix, bool matchCase) {
  if (suffix.empty() || text.size() < suffix.size()) return false;
  return EqualStr(text.substr(text.size() - suffix.size()), suffix, !matchCase, false);
}

bool IsStopWord(const std::string& word) {
  if (word.size() != 2 && word.size() != 3) return false;
  return std::any_of(std::begin(kStopWords), std::end(kStopWords),
                     [&](const char* stop) { return EqualStrLoose(word, stop); });
}

bool IsStopWordU(const std::u16string& word) {
  if (word.size() != 2 && word.size() != 3) return false;
  return std::any_of(std::begin(kStopWords), std::end(kStopWords), [&](const char* stop) {
    return EqualUStrLoose(word, AnsiToUStr(stop));
  });
}

void TitleCaseMacWord(std::string& word) {
  size_t first = 0;
  while (first < word.size() && word[first] >= '0' && word[first] <= '9') ++first;
  if (first + 1 >= word.size()) return;
  std::string rest = word.substr(first + 1);
  LowerCaseMacRoman(rest);
  word.replace(first + 1, std::string::npos, rest);
}

void TitleCaseWord(std::u16string& word) {
  size_t first = 0;
  while (first < word.size() && word[first] >= u'0' && word[first] <= u'9') ++first;
  if (first + 1 >= word.size()) return;
  // Keep a first character that is a surrogate pair whole.
  size_t restStart = first + 1;
  if (word[first] >= 0xD800 && word[first] <= 0xDBFF && restStart < word.size()) ++restStart;
  std::u16string rest = word.substr(restStart);
  LowerCaseUStr(rest);
  word.replace(restStart, std::u16string::npos, rest);
}

void UpperCaseText(const std::string& text, bool /*flag*/, std::string& result) {
  std::u16string wide = AnsiToUStr(text);
  UpperCaseW(wide);
  result = UStrToAnsi(wide);
}

void SplitText(const std::string& text, const std::string& separator, TStrArray& pieces) {
  if (separator.empty()) {
    pieces.Add(text);
    return;
  }
  size_t from = 0;
  while (true) {
    const size_t at = text.find(separator, from);
    if (at == std::string::npos) break;
    pieces.Add(text.substr(from, at - from));
    from = at + separator.size();
  }
  pieces.Add(text.substr(from));
}

bool IsWordBreakAt(int32_t position, const TCharArray& bytes) {
  if (position < 0) return false;
  const uint8_t b = bytes.GetByte(position);
  if (b == ' ' || b == '*' || (b >= '0' && b <= '9')) return true;
  const std::string ch = bytes.GetStr(position, UTF8CharLength(b));
  return IsUTF8PunctuationChar(ch);
}

int32_t ReadUTF8CodePoint(uint8_t lead, int32_t& position, const TCharArray& bytes) {
  if (position < 0) return 0;
  if (lead >= 192 && lead <= 223) {
    if (position + 1 > bytes.GetSize()) return 0;
    const int32_t code = (lead - 192) * 64 + (bytes.GetByte(position) - 128);
    position += 1;
    return code;
  }
  if (lead >= 224 && lead <= 239) {
    if (position + 2 > bytes.GetSize()) return 0;
    const int32_t code =
        (lead - 224) * 4096 + (bytes.GetByte(position) - 128) * 64 + (bytes.GetByte(position + 1) - 128);
    position += 2;
    return code;
  }
  return 0;
}

int32_t ReadFirstUTF8CodePoint(const std::string& text) {
  if (text.empty()) return 0;
  const TCharArray bytes(text.substr(1, 2));
  int32_t position = 0;
  return ReadUTF8CodePoint(static_cast<uint8_t>(text[0]), position, bytes);
}

// ---- Arrays --------------------------------------------------------------------------

void CopyStrArrayItems(const TStrArray& source, int32_t sourceOffset, int32_t destOffset,
                       int32_t count, TStrArray& dest) {
  CopyPlainItems(source, sourceOffset, destOffset, count, dest);
}

void CopyBooleanArrayItems(const TBooleanArray& source, int32_t sourceOffset, int32_t destOffset,
                           int32_t count, TBooleanArray& dest) {
  CopyPlainItems(source, sourceOffset, destOffset, count, dest);
}

void CopyIntArrayItems(const TIntArray& source, int32_t sourceOffset, int32_t destOffset,
                       int32_t count, TIntArray& dest) {
  CopyPlainItems(source, sourceOffset, destOffset, count, dest);
}

void CopyLongIntArrayItems(const TLongIntArray& source, int32_t sourceOffset, int32_t destOffset,
                           int32_t count, TLongIntArray& dest) {
  CopyPlainItems(source, sourceOffset, destOffset, count, dest);
}

void CopyObjectArrayItems(const TObjectArray& source, int32_t sourceOffset, int32_t destOffset,
                          int32_t count, TObjectArray& dest) {
  CopyPlainItems(source, sourceOffset, destOffset, count, dest);
}

void CopyObjectArrayClones(const TObjectArray& source, int32_t sourceOffset, int32_t destOffset,
                           int32_t count, TObjectArray& dest) {
  CopyItems(source, sourceOffset, destOffset, count, dest, [&](int32_t from, int32_t to) {
    if (to < 1) return;
    // Clone before freeing: within one array the old object may be the source.
    const auto* record = dynamic_cast<const TRecord*>(source.Get(from));
    TObj* clone = record != nullptr ? record->Clone() : nullptr;
    TObj* old = dest.Get(to);
    dest.Put(clone, to);
    if (old != nullptr) TObj::Free(old);
  });
}

void MoveCharArrayBytes(const TCharArray& source, int32_t sourceOffset, int32_t destOffset,
                        int32_t count, TCharArray& dest) {
  if (count <= 0) return;
  const bool backwards = &source == &dest && sourceOffset < destOffset;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t k = backwards ? count - 1 - i : i;
    dest.PutByte(source.GetByte(sourceOffset + k), destOffset + k);
  }
}

void CopyStrToCharArray(const std::string& text, int32_t textOffset, int32_t position,
                        int32_t count, TCharArray& array) {
  for (int32_t i = 0; i < count; ++i) {
    const int64_t from = static_cast<int64_t>(textOffset) + i;
    if (from < 0) continue;
    if (from >= static_cast<int64_t>(text.size())) break;
    array.PutByte(static_cast<uint8_t>(text[static_cast<size_t>(from)]), position + i);
  }
}

void UStrArrayToStrArray(const TUStrArray& source, TStrArray& dest) {
  dest.Clear();
  for (int32_t i = 1; i <= source.Count(); ++i) dest.Add(UStrToAnsi(source.Get(i)));
}

void StrArrayToUStrArray(const TStrArray& source, TUStrArray& dest) {
  dest.Clear();
  for (int32_t i = 1; i <= source.Count(); ++i) dest.Add(AnsiToUStr(source.Get(i)));
}

// ---- Objects -------------------------------------------------------------------------

void SendClearData(TObj* object) {
  if (object == nullptr) return;
  object->HandleActionResponse(knClearData, TActionArgs{true});
}

// ---- Face bits -------------------------------------------------------------------------

void ToggleFlagBits(uint8_t mask, uint8_t& bits) {
  if (AnyBitSet(bits, mask)) {
    bits = static_cast<uint8_t>(bits - mask);
  } else {
    bits = static_cast<uint8_t>(bits + mask);
  }
}

void SetFlagBits(uint8_t mask, uint8_t& bits) {
  if (!AnyBitSet(bits, mask)) bits = static_cast<uint8_t>(bits + mask);
}
