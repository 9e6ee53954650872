#include "search/construct/gram_item_rules.h"

#include <cmath>

namespace {

void AppendNumber(std::string& text, int16_t n) { text += std::to_string(n); }

// Reads digits at pos; 0 when there are none or the number is too large.
int16_t ReadNumber(const std::string& text, size_t& pos) {
  int32_t n = 0;
  bool any = false;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    n = n * 10 + (text[pos] - '0');
    if (n > 32767) return 0;
    any = true;
    ++pos;
  }
  return any ? static_cast<int16_t>(n) : 0;
}

char16_t UpperLatin1(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  if (c == 0xFF) return 0x178;
  if (c == 0x153) return 0x152;  // oe
  if (c == 0x161) return 0x160;  // s caron
  if (c == 0x17E) return 0x17D;  // z caron
  return c;
}

char16_t LowerLatin1(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
  if (c == 0x178) return 0xFF;
  if (c == 0x152) return 0x153;
  if (c == 0x160) return 0x161;
  if (c == 0x17D) return 0x17E;
  return c;
}

}  // namespace

std::string FormatHitsText(int16_t a, int16_t b, int16_t c, int16_t d) {
  std::string text;
  if (a > 0) {
    text += '#';
    AppendNumber(text, a);
    if (b > 0) {
      text += '-';
      AppendNumber(text, b);
    }
  }
  if (c > 0) {
    text += "=#";
    AppendNumber(text, c);
    if (d > 0) {
      text += '-';
      AppendNumber(text, d);
    }
  }
  return text;
}

THitRange ParseHitsText(const std::string& text) {
  THitRange range{};
  size_t pos = 0;
  auto part = [&](int16_t& first, int16_t& last) -> bool {
    if (pos >= text.size() || text[pos] != '#') return false;
    ++pos;
    first = ReadNumber(text, pos);
    if (first <= 0) return false;
    if (pos < text.size() && text[pos] == '-') {
      ++pos;
      last = ReadNumber(text, pos);
      if (last <= 0) return false;
    }
    return true;
  };
  if (!text.empty() && text[0] == '#' && !part(range[0], range[1])) return THitRange{};
  if (pos < text.size()) {
    if (text[pos] != '=') return THitRange{};
    ++pos;
    if (!part(range[2], range[3])) return THitRange{};
  }
  if (pos != text.size()) return THitRange{};
  return range;
}

std::string TextFunctionTitle(const std::string& moduleName, const THitRange& range) {
  const std::string hits = FormatHitsText(range);
  return hits.empty() ? moduleName : moduleName + " " + hits;
}

std::string TitleModuleWord(const std::string& title) { return title.substr(0, title.find(' ')); }

TWordVariant GetWordVariant(int16_t windowKind, int16_t kind) {
  TWordVariant v;
  v.titleEntry = static_cast<int16_t>(kind - 300);
  if (windowKind == 1) {
    v.first = kind == 302;
  } else {
    v.first = kind == 301;
    v.plus = kind == 303;
    v.fourth = kind == 304;
  }
  return v;
}

void GetWordResultFlags(int16_t windowKind, const TWordVariant& variant, bool& flag1, bool& flag2) {
  flag1 = windowKind != 1 && !variant.first && !variant.plus && !variant.fourth;
  flag2 = windowKind == 1 && variant.first;
}

bool TagItemHasText(int16_t windowKind, int16_t syntaxKind, int16_t tagKind) {
  if (syntaxKind == 4) return true;
  if (windowKind == 2) return tagKind != 6 && tagKind != 12;
  return tagKind != 3;
}

int16_t TagTitleList(int16_t windowKind, int16_t syntaxKind) {
  if (windowKind == 2) return 5000;
  return syntaxKind == 4 ? 4500 : 6000;
}

std::u16string CutTagTitle(const std::u16string& title, bool inGroup) {
  if (title.size() <= 12) return title;
  return title.substr(0, inGroup ? 10 : 12);
}

std::u16string UpperTagTitle(const std::u16string& title) {
  std::u16string out = title;
  for (char16_t& c : out) c = UpperLatin1(c);
  return out;
}

std::u16string GroupItemTitle(const std::u16string& title) {
  std::u16string out = title;
  size_t i = 0;
  while (i < out.size() && out[i] >= u'0' && out[i] <= u'9') ++i;
  for (size_t j = i + 1; j < out.size(); ++j) out[j] = LowerLatin1(out[j]);
  return out;
}

TGramTerm WrapItemTerm(const TItemTermInput& item, const TGramTerm& base) {
  const int16_t family = static_cast<int16_t>(item.kind / 100);
  // A tag without a text field (an interjection, a foreign word) is its title alone.
  if (base.error || (base.term.empty() && family != 2)) return base;
  std::string prefix;
  bool bracket = false;
  if (family == 2) {
    prefix = "[" + item.titleMacRoman + " ";
    if (item.join) prefix = "," + prefix;
    else if (item.negated) prefix = "-" + prefix;
    bracket = true;
  } else if (family == 3) {
    if (item.negated) prefix = "-";
  } else if (item.kind == kHitGramKind) {
    prefix = "[" + item.titleMacRoman;
    if (base.term.back() != '=') prefix += ' ';
    if (item.negated) prefix = "-" + prefix;
    bracket = true;
  } else if (item.kind == kTextGramKind || item.kind == kCountGramKind) {
    prefix = "[" + item.titleMacRoman + " ";
    if (item.negated) prefix = "-" + prefix;
    bracket = true;
  }
  TGramTerm out = base;
  out.term = prefix + base.term + (bracket ? "]" : "");
  out.textOffset = static_cast<int16_t>(base.textOffset + prefix.size());
  return out;
}

Rect ItemTextArea(const TTextAreaInput& in) {
  Rect r = in.base;
  const int16_t family = static_cast<int16_t>(in.kind / 100);
  if (family == 1) {
    r.left += 10;
    r.top += 24;
  } else if (family == 2) {
    r.left += 5;
    r.top += 24;
  } else if (family == 3) {
    if (in.hasTitle) {
      r.left += 25;
      r.top += 24;
    } else {
      r.left += 8;
      r.top += 2;
    }
    if (in.hebrew) r.right -= 4;
  } else if (family == 4) {
    const int16_t sub = static_cast<int16_t>(in.kind - 400);
    if (sub == 2 || sub == 3) {
      r.left += 6;
      r.top += 24;
    } else {
      r.top += 4;
      if (!in.hebrew) {
        r.left = static_cast<int16_t>(r.left + in.titleWidth + 29);
        if (sub == 1) r.right -= 2;
      } else if (sub == 4) {
        const double width = r.right - r.left;
        r.right = static_cast<int16_t>(r.left + std::lround(0.4 * width));
        r.left += 4;
      } else {
        r.left += 12;
        r.right = static_cast<int16_t>(r.left + 20);
      }
    }
  }
  return r;
}

int16_t GetConnectorBoxWidth(int16_t variant) {
  switch (variant) {
    case 2: return 122;
    case 3: return 86;
    default: return 80;
  }
}

void PlaceConnectorFrameH(const TConnectorView& view, int16_t a, int16_t b, int16_t boxWidth, Rect& frame) {
  const int32_t c = (a + b) / 2 * kConnectorColumnStep;
  const int32_t bar = view.scrollHidden ? 0 : 16;
  int32_t right;
  if (!view.hebrew) {
    right = view.viewLeft + c + boxWidth / 2 - view.hScroll + 136 + bar;
    if ((b - a) % 2 == 0) right -= 58;
  } else {
    right = view.viewRight - 136 - bar + boxWidth / 2 - c + view.hScroll;
    if ((b - a) % 2 == 0) right += 58;
  }
  frame.right = static_cast<int16_t>(right);
  frame.left = static_cast<int16_t>(right - boxWidth);
}

void ClampConnectorFrameV(int16_t lowestTop, int16_t highestBottom, Rect& frame) {
  const int16_t height = static_cast<int16_t>(frame.bottom - frame.top);
  if (frame.top < lowestTop) {
    frame.top = static_cast<int16_t>(lowestTop + 1);
    frame.bottom = static_cast<int16_t>(frame.top + height);
  }
  if (frame.bottom >= highestBottom) {
    frame.bottom = static_cast<int16_t>(highestBottom - 1);
    frame.top = static_cast<int16_t>(frame.bottom - height);
  }
}

void ComputeConnectorLegs(const TConnectorView& view, int16_t a, int16_t b, const Rect& frame, int16_t y0,
                          TConnectorLegs& legs) {
  const bool adjacent = std::abs(a - b) < 2;
  const int32_t bar = view.scrollHidden ? 0 : 16;
  const int32_t base = view.hebrew ? view.viewRight - 136 - bar + view.hScroll + 58
                                   : view.viewLeft - view.hScroll + 78 + bar;
  int32_t leftX = view.hebrew ? -b * kConnectorColumnStep + base : a * kConnectorColumnStep + base;
  int32_t rightX = view.hebrew ? -a * kConnectorColumnStep + base : b * kConnectorColumnStep + base;
  if (adjacent) {
    leftX -= 29;
    rightX += 29;
  }
  const int32_t middle = (frame.top + frame.bottom) / 2;
  const auto top = static_cast<int16_t>(middle);
  const auto bottom = static_cast<int16_t>(2 * y0 - middle);
  legs.leftLeg = Rect{top, static_cast<int16_t>(leftX), bottom, static_cast<int16_t>(2 * frame.left - leftX)};
  legs.rightLeg = Rect{top, static_cast<int16_t>(2 * frame.right - rightX), bottom, static_cast<int16_t>(rightX)};
}

namespace {
struct TLegShape {
  int32_t rx, ry, cx, cy, dx, dy;
};
TLegShape Shape(const Rect& r) {
  TLegShape s{};
  s.rx = (r.right - r.left) / 2;
  s.ry = (r.bottom - r.top) / 2;
  s.cx = (r.left + r.right) / 2;
  s.cy = (r.top + r.bottom) / 2;
  if (s.ry > s.rx) {
    s.dx = s.rx * 866 / 1000;
    s.dy = s.ry / 2;
  } else {
    s.dx = s.rx / 2;
    s.dy = s.ry * 866 / 1000;
  }
  return s;
}
Rect Square(int32_t left, int32_t top) {
  return Rect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(top + 8),
              static_cast<int16_t>(left + 8)};
}
}  // namespace

void PlaceConnectorHandles(bool finalFlag, TConnectorLegs& legs) {
  const TLegShape l = Shape(legs.leftLeg);
  legs.leftHandle = Square(l.cx - l.dx - 4, l.cy - l.dy - 4);
  if (!finalFlag) {
    legs.rightHandle = Square(legs.rightLeg.left + l.rx + l.dx - 4, legs.leftHandle.top);
  } else {
    const TLegShape r = Shape(legs.rightLeg);
    legs.rightHandle = Square(r.cx + r.dx - 4, l.cy - r.dy - 4);
  }
}

void OffsetConnectorLegs(TConnectorLegs& legs, int16_t dh, int16_t dv) {
  for (Rect* r : {&legs.leftLeg, &legs.rightLeg, &legs.leftHandle, &legs.rightHandle}) {
    r->left = static_cast<int16_t>(r->left + dh);
    r->right = static_cast<int16_t>(r->right + dh);
    r->top = static_cast<int16_t>(r->top + dv);
    r->bottom = static_cast<int16_t>(r->bottom + dv);
  }
}
