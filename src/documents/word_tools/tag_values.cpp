#include "documents/word_tools/tag_values.h"

#include <algorithm>

#include "platform/text/text_services.h"

namespace {

std::vector<int16_t> Range(int16_t first, int16_t last, std::vector<int16_t> more = {}) {
  std::vector<int16_t> out;
  for (int16_t i = first; i <= last; ++i) out.push_back(i);
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

}  // namespace

int16_t CountTagRows(const TTagScheme& s, int32_t names) {
  int32_t rows = names;
  if (s.Family6000()) {
    switch (s.partOfSpeech) {
      case 1:
      case 2:
        if (!s.kindFour && !s.arabic) --rows;
        break;
      case 4:
        if (!s.arabic) rows = s.secondSyntax ? 2 : 1;
        break;
      case 5:
        if (!s.kindFour) --rows;
        break;
      case 6:
        if (s.arabic) rows = 1;
        else if (!s.kindFour) --rows;
        break;
      case 7:
        --rows;
        if (!s.kindFour) --rows;
        break;
      default: break;
    }
  }
  // Items 11-19, 21-29 and 31-39 are the rows' own: a longer name list
  // would run into the next group.
  return static_cast<int16_t>(std::clamp<int32_t>(rows, 0, kMaxTagRows));
}

void SubstituteTagValueList(const TTagScheme& s, TTagValueList& v) {
  v.formCode = 0;
  v.hasForms = false;
  if (s.family5000) {
    switch (v.list) {
      case 5204:
      case 5212:
      case 5213:
      case 5215:
      case 5217: v.formCode = 1; break;
      case 5209:
      case 5211: v.formCode = 2; break;
      default: break;
    }
    v.hasForms = v.formCode != 0;
    return;
  }
  if (!s.Family6000()) return;
  if (s.arabic && v.list == 6206) v.list = 6224;
  if (s.partOfSpeech == 1 && s.masoretic && v.list == 6204) v.list = 6225;
  if (v.list == 6201 || v.list == 6207 || v.list == 6215) {
    v.formCode = 999;
    v.hasForms = true;
  }
}

void CountTagValues(const TTagScheme& s, int32_t length, TTagValueList& v) {
  v.count = length;
  if (!s.Family6000()) return;
  const bool arabicOrFour = s.arabic || s.kindFour;
  int32_t& n = v.count;
  switch (s.partOfSpeech * 10000 + v.list) {
    case 16201: n = arabicOrFour || s.secondSyntax ? 2 : 4; break;
    case 16204:
      if (arabicOrFour) {
        if (s.kindFour) n = 2;
      } else {
        n = s.secondSyntax ? 3 : 4;
      }
      break;
    case 16217:
      if (!arabicOrFour) n = s.secondSyntax ? 4 : 3;
      break;
    case 26204:
      if (!s.arabic) n = 3;
      break;
    case 26205:
      if (!s.arabic) n = s.secondSyntax ? 11 : 4;
      break;
    case 26210:
      if (s.secondSyntax) n = 2;
      break;
    case 46201:
      if (s.arabic) n = 3;
      break;
    case 46202:
      if (s.arabic) n = 2;
      break;
    case 46212:
      if (!s.arabic) n = 11;
      break;
    case 46223:
      if (!s.arabic) n = 3;
      break;
    case 56211:
      if (!s.arabic) n = s.kindFour ? 4 : 3;
      break;
    case 56215:
    case 76215:
      if (s.secondSyntax) n = 2;
      break;
    case 66202:
    case 76202:
      if (!s.kindFour) n = 2;
      break;
    case 66213:
      if (!s.arabic) n = 5;
      break;
    case 66218:
      if (!s.secondSyntax) n = s.kindFour ? 2 : 1;
      break;
    case 76204:
      if (!s.arabic) n = 3;
      break;
    case 76207:
    case 76219:
      if (!s.arabic) n = 8;
      break;
    case 76209:
      if (!s.arabic) n = s.secondSyntax ? 9 : 7;
      break;
    default: break;
  }
  // A cut never offers entries the list does not have.
  n = std::min(n, length);
}

std::vector<int16_t> GreyedTagEntries6000(const TTagScheme& s, int16_t row) {
  if (!s.Family6000()) return {};
  std::vector<int16_t> out;
  auto add = [&out](std::vector<int16_t> more) { out.insert(out.end(), more.begin(), more.end()); };
  switch (s.partOfSpeech) {
    case 1:
      if ((row == 3 || row == 4) && s.arabic) add(Range(2, 5));
      if (row == 4 && !s.arabic && !s.kindFour && s.secondSyntax) add({2, 4});
      if (row == 4 && !s.arabic && s.kindFour) add({4, 5});
      break;
    case 2:
      if (row == 1 && s.secondSyntax) add({5});
      break;
    case 6:
      if (row == 1 && s.secondSyntax) add({4, 6});
      if (row == 5 && s.secondSyntax) add({3});
      break;
    case 7:
      if (row == 8 && !s.masoretic) add(Range(2, 8));
      if (row == 8 && s.arabic) add({9, 10});
      break;
    default: break;
  }
  return out;
}

std::vector<int16_t> GreyedTagEntries5000(const TTagScheme& s, int16_t row, const std::u16string& t,
                                          bool rowOneHasExtras, const std::vector<std::u16string>& entries) {
  if (!s.family5000 || row != 2 || (s.partOfSpeech != 4 && s.partOfSpeech != 10)) return {};
  if (rowOneHasExtras || t.size() <= 1) return {};
  auto entry = [&entries](int16_t k) { return k >= 1 && k <= static_cast<int16_t>(entries.size()) ? entries[k - 1] : std::u16string(); };
  if (s.partOfSpeech == 4) return t != entry(2) ? Range(1, 10) : Range(12, 22);
  for (int16_t k = 2; k <= 10; ++k) {
    if (entry(k) != t) continue;
    switch (k) {
      case 2:
      case 8: return Range(1, 10);
      case 3:
      case 4:
      case 5: return Range(1, 5, {8, 9, 10});
      case 6: return Range(7, 9);
      case 7: return Range(6, 10, {4});
      case 9: return Range(6, 10);
      case 10: return Range(1, 7, {10});
      default: return {};
    }
  }
  return {};
}

void PrepareValueText(std::u16string& text, bool capitalise) {
  // 1-based p as in the description: from the last character down to the second.
  int64_t p = static_cast<int64_t>(text.size());
  while (p >= 2) {
    if (text[p - 1] == u' ' && text[p - 2] != u',') {
      text.erase(static_cast<size_t>(p - 1), 1);
      // Only a small letter has a capital 32 codes below it.
      if (capitalise && p - 1 < static_cast<int64_t>(text.size())) {
        char16_t& c = text[p - 1];
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
      }
      p -= 2;
    } else {
      --p;
    }
  }
}

int32_t FindTagValue(const std::u16string& values, const std::u16string& value) {
  if (values.empty()) return 0;
  size_t start = 0;
  while (true) {
    const size_t comma = values.find(u',', start);
    const size_t end = comma == std::u16string::npos ? values.size() : comma;
    size_t first = start;
    while (first < end && values[first] == u' ') ++first;
    if (values.compare(first, end - first, value) == 0) return static_cast<int32_t>(first) + 1;
    if (comma == std::u16string::npos) return 0;
    start = comma + 1;
  }
}

bool AddTagValue(std::u16string& values, const std::u16string& value) {
  if (value.size() <= 1 || FindTagValue(values, value) > 0) return false;
  values += values.empty() ? value : u", " + value;
  return true;
}

bool RemoveTagValue(std::u16string& values, const std::u16string& value) {
  const int32_t at = FindTagValue(values, value);
  if (at == 0) return false;
  size_t start = static_cast<size_t>(at - 1);
  size_t end = start + value.size();
  if (values.compare(end, 2, u", ") == 0) {
    end += 2;
  } else if (start >= 2 && values.compare(start - 2, 2, u", ") == 0) {
    start -= 2;
  }
  values.erase(start, end - start);
  return true;
}

void InitTagParse(TagParseRec& rec, const std::u16string& text) {
  rec = TagParseRec{};
  rec.text = text;
  rec.size = static_cast<int32_t>(text.size());
  rec.done = text.empty();
}

bool NextTagToken(TagParseRec& rec, std::u16string& token) {
  token.clear();
  rec.negated = false;
  auto at = [&rec](int32_t p) { return p >= 1 && p <= rec.size ? rec.text[p - 1] : u'\0'; };
  auto skipBlanks = [&] {
    while (at(rec.pos) == u' ') ++rec.pos;
  };
  while (!rec.done) {
    skipBlanks();
    if (at(rec.pos) == u'-') {
      rec.negated = true;
      ++rec.pos;
      skipBlanks();
    }
    while (at(rec.pos) == u'(' || at(rec.pos) == u',' || at(rec.pos) == u'[') {
      if (at(rec.pos) == u'(') ++rec.depth;
      ++rec.pos;
      skipBlanks();
    }
    if (rec.pos > rec.size) {
      rec.done = true;
      break;
    }
    rec.start = rec.pos;
    while (rec.pos <= rec.size) {
      const char16_t c = at(rec.pos);
      if (c == u' ' || c == u')' || c == u',' || c == u']') break;
      ++rec.pos;
    }
    token = rec.text.substr(static_cast<size_t>(rec.start - 1), static_cast<size_t>(rec.pos - rec.start));
    LowerCaseUStr(token);
    if (rec.pos >= rec.size) rec.done = true;
    while (at(rec.pos) == u')' || at(rec.pos) == u']') {
      if (at(rec.pos) == u')' && rec.depth > 0) --rec.depth;
      ++rec.pos;
      skipBlanks();
    }
    if (rec.pos > rec.size) rec.done = true;
    if (!token.empty()) return true;
  }
  return false;
}
