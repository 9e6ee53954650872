#include "text/user/typing_rules.h"

#include <algorithm>

#include "platform/data/style_records.h"
#include "text/layout/text_object.h"
#include "text/user/key_typing.h"
#include "text/user/user_text.h"

namespace {

// (medial, final)
constexpr char16_t kFormPairs[][2] = {{0x03C3, 0x03C2}, {0x05DB, 0x05DA}, {0x05DE, 0x05DD},
                                      {0x05E0, 0x05DF}, {0x05E4, 0x05E3}, {0x05E6, 0x05E5}};

char16_t FirstUnit(const std::string& s) {
  if (s.empty()) return 0;
  const auto b = static_cast<uint8_t>(s[0]);
  if (b < 0x80) return b;
  if ((b & 0xE0) == 0xC0 && s.size() >= 2) return static_cast<char16_t>(((b & 0x1F) << 6) | (s[1] & 0x3F));
  if ((b & 0xF0) == 0xE0 && s.size() >= 3)
    return static_cast<char16_t>(((b & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F));
  return 0xFFFD;
}

std::string ToUTF8(char16_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

int32_t SequenceLength(uint8_t lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// The UTF-8 character starting at p.
std::string CharAt(TText& t, int32_t p) {
  if (p < 0 || p >= t.fLength) return {};
  const std::string first = t.GetTextRange(p, 1);
  return t.GetTextRange(p, SequenceLength(static_cast<uint8_t>(first[0])));
}

// Start of the UTF-8 character that ends at p.
int32_t PrevStart(TText& t, int32_t p) {
  int32_t q = p - 1;
  while (q > 0 && (static_cast<uint8_t>(t.GetTextRange(q, 1)[0]) & 0xC0) == 0x80) --q;
  return std::max(q, 0);
}

}  // namespace

bool IsUnicodeWordBreak(uint8_t byte) {
  static constexpr uint8_t kBreaks[] = {9, 13, 32, 33, 34, 39, 41, 44, 45, 46, 58, 59, 62, 63, 93, 125};
  return std::find(std::begin(kBreaks), std::end(kBreaks), byte) != std::end(kBreaks);
}

bool IsUnicodeWordBreak(const std::string& utf8Char) {
  if (utf8Char.size() == 1) return IsUnicodeWordBreak(static_cast<uint8_t>(utf8Char[0]));
  const char16_t c = FirstUnit(utf8Char);
  return c == 0x2013 || c == 0x2014 || c == 0x2019 || c == 0x201D;
}

bool IsUnicodeCombiningMark(const std::string& utf8Char) {
  if (utf8Char.size() <= 1) return false;
  const char16_t c = FirstUnit(utf8Char);
  return (c >= 0x0591 && c <= 0x05C5) || c == 0x05C7 || (c >= 0x05F3 && c <= 0x05F4);
}

char16_t UnicodeFinalForm(char16_t c) {
  for (const auto& pair : kFormPairs)
    if (pair[0] == c) return pair[1];
  return c;
}

char16_t UnicodeMedialForm(char16_t c) {
  for (const auto& pair : kFormPairs)
    if (pair[1] == c) return pair[0];
  return c;
}

TTypingContext GetTypingContext(TUserText* text) {
  TTypingContext context;
  if (text == nullptr) return context;
  text->GetSelection(context.selStart, context.selEnd);
  context.twoBefore = text->GetCharAt(context.selStart - 2);
  context.before = text->GetCharAt(context.selStart - 1);
  context.atEnd = text->GetCharAt(context.selEnd);
  context.afterEnd = text->GetCharAt(context.selEnd + 1);
  return context;
}

void ApplyUnicodeFinalForms(TUserText* text, uint8_t byte, std::string& unicodeText) {
  if (text == nullptr || text->fText == nullptr) return;
  TText& t = *text->fText;
  // 1. Whether a break follows the selection.
  const bool breakAfter = t.fSelEnd >= t.fLength || IsUnicodeWordBreak(CharAt(t, t.fSelEnd));
  const std::string typed = unicodeText.empty() ? std::string(1, static_cast<char>(byte)) : unicodeText;
  // 2. The letter before the caret.
  if (!IsUnicodeCombiningMark(typed)) {
    bool breakNow = byte == 8 && unicodeText.empty() ? breakAfter : IsUnicodeWordBreak(typed);
    int32_t p = t.fSelStart;
    bool go = true;
    if (byte == 8 && unicodeText.empty() && t.fSelStart == t.fSelEnd) {
      p = PrevStart(t, p);
      go = p > 0;
    }
    if (go && p > 0) {
      int32_t q = PrevStart(t, p);
      if (IsUnicodeCombiningMark(CharAt(t, q)) && p - q == 2) {
        p = q;
        q = PrevStart(t, p);
      }
      const std::string before = CharAt(t, q);
      if (before.size() > 1 && q + static_cast<int32_t>(before.size()) == p) {
        const char16_t c = FirstUnit(before);
        const char16_t form = breakNow ? UnicodeFinalForm(c) : UnicodeMedialForm(c);
        if (form != c) {
          const std::string bytes = ToUTF8(form);
          for (size_t k = 0; k < bytes.size(); ++k)
            text->SetCharAt(q + static_cast<int32_t>(k), static_cast<uint8_t>(bytes[k]));
        }
      }
    }
  }
  // 3. The typed character.
  if (!unicodeText.empty()) {
    const char16_t c = FirstUnit(unicodeText);
    const char16_t form = breakAfter ? UnicodeFinalForm(c) : UnicodeMedialForm(c);
    if (form != c) unicodeText = ToUTF8(form) + unicodeText.substr(ToUTF8(c).size());
  }
}

void ForwardDelete(TUserText* text) {
  if (text == nullptr || text->fText == nullptr) return;
  TText& t = *text->fText;
  if (t.fSelStart == t.fSelEnd) {
    if (t.fSelEnd >= t.fLength) return;
    // A Unicode text steps over one UTF-8 sequence; a legacy byte is one character.
    const bool utf8 = text->fUnicode || (t.fTypingStyle != nullptr && t.fTypingStyle->stForceUnicode);
    const int32_t step = utf8 ? SequenceLength(static_cast<uint8_t>(t.GetTextRange(t.fSelEnd, 1)[0])) : 1;
    const int32_t at = std::min(t.fSelEnd + step, t.fLength);
    t.SetSelection(at, at);
  }
  // The deletion is a backspace, so the letter forms around it stay right.
  uint8_t backspace = 8;
  if (!text->fUnicode) ApplyLegacyTypingRules(text, backspace);
  text->DoTyping(backspace, std::string());
}
