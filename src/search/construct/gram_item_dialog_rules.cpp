#include "search/construct/gram_item_dialog_rules.h"

#include "foundation/string_edit.h"

namespace {

std::string TrimmedRuleText(std::string s) {
  TrimSpaces(s);
  return s;
}

bool IsSign(char c) { return c == '+' || c == '-'; }

// A whole number: blanks ignored, a run of signs before the digits.
bool ReadWholeNumber(const std::string& text, int64_t& value) {
  bool negative = false;
  bool digits = false;
  bool inDigits = false;
  value = 0;
  for (char c : text) {
    if (c == ' ') continue;
    if (IsSign(c) && !inDigits) {
      if (c == '-') negative = !negative;
      continue;
    }
    if (c < '0' || c > '9') return false;
    inDigits = digits = true;
    if (value < 1000000000) value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  return digits;
}

struct TFieldCheck {
  int16_t alert = 0;
  int64_t value = 0;
  bool sign = false;
  bool empty = true;
};

TFieldCheck CheckNumberField(int16_t mode, bool first, const std::string& field) {
  TFieldCheck check;
  std::string text = TrimmedRuleText(field);
  if (mode == kRangeCount && first && !text.empty()) {
    if (IsSign(text.back())) {
      text.pop_back();
      check.sign = true;
    }
    if (!text.empty() && IsSign(text.front())) {
      if (check.sign) {
        check.alert = kRangeBadNumber;
        return check;
      }
      text.erase(0, 1);
      check.sign = true;
    }
  }
  check.empty = text.empty();
  if (check.empty) {
    if (first) check.alert = kRangeBadNumber;
    return check;
  }
  if (!ReadWholeNumber(text, check.value)) {
    check.alert = kRangeBadNumber;
  } else if (mode == kRangePlace ? check.value == 0 : check.value < 1) {
    check.alert = mode == kRangePlace ? kRangeZeroPlace : kRangeBelowOne;
  } else if (text.size() > 5) {
    check.alert = kRangeTooLong;
  }
  return check;
}

}  // namespace

TRangeFields SplitRangeText(int16_t mode, const std::string& text) {
  TRangeFields fields;
  if (mode == kRangeCharacters || mode == kRangeText) {
    fields.first = text;
    return fields;
  }
  std::string body = text;
  size_t separator = std::string::npos;
  size_t separatorLength = 1;
  if (mode == kRangePlace) {
    separator = body.find(kMacRomanEnDash);
    if (separator == std::string::npos) {
      // Texts typed as UTF-8 carry the en dash as three bytes.
      separator = body.find("\xE2\x80\x93");
      if (separator != std::string::npos) separatorLength = 3;
    }
    if (separator == std::string::npos && body.size() > 1) separator = body.find('-', 1);
  } else {
    const size_t equals = body.find('=');
    if (equals != std::string::npos) {
      const char last = body.back();
      if (last == 'i' || last == 'k') fields.radio = 10;
      else if (last == 't') fields.radio = 11;
      body.erase(equals);
    }
    separator = body.find('-');
  }
  if (separator != std::string::npos) {
    fields.first = TrimmedRuleText(body.substr(0, separator));
    fields.second = TrimmedRuleText(body.substr(separator + separatorLength));
  } else {
    fields.first = TrimmedRuleText(body);
  }
  if (text.empty()) fields.first = "1";
  return fields;
}

TRangeResult AcceptRangeFields(int16_t mode, const TRangeChoice& choice) {
  TRangeResult result;
  if (mode == kRangeCharacters || mode == kRangeText) {
    result.text = choice.first;
    return result;
  }
  const TFieldCheck first = CheckNumberField(mode, true, choice.first);
  if (first.alert != 0) {
    result.alert = first.alert;
    result.focusItem = 4;
    return result;
  }
  const TFieldCheck second = CheckNumberField(mode, false, choice.second);
  if (second.alert != 0) {
    result.alert = second.alert;
    result.focusItem = 5;
    return result;
  }
  const bool range = !second.empty && (mode == kRangePlace ? second.value != 0 : second.value > 0);
  if (range) {
    int16_t alert = 0;
    if (first.sign) {
      alert = kRangeBadNumber;
    } else if (mode != kRangePlace) {
      if (choice.equalBounds ? second.value < first.value : second.value <= first.value)
        alert = choice.equalBounds ? kRangeLess : kRangeNotGreater;
    } else if (first.value >= 0 ? second.value < first.value : second.value > first.value) {
      alert = kRangeLess;
    }
    if (alert != 0) {
      result.alert = alert;
      result.focusItem = alert == kRangeBadNumber ? 4 : 5;
      return result;
    }
  }
  result.text = TrimmedRuleText(choice.first);
  if (range) {
    if (mode == kRangePlace) result.text += std::string(" ") + kMacRomanEnDash + " ";
    else result.text += " - ";
    result.text += TrimmedRuleText(choice.second);
  }
  if (mode == kRangeCount) {
    if (choice.windowKind != 1) {
      if (choice.radio11) result.text += "=t";
      else if (choice.radio10) result.text += "=i";
    } else if (choice.radio10) {
      result.text += "=k";
    }
  }
  return result;
}

std::vector<int16_t> MatchAgreementWords(const std::string& text, const std::vector<std::string>& candidates) {
  std::vector<std::string> lowered = candidates;
  for (std::string& c : lowered) LowerCaseMacRoman(c);
  std::vector<int16_t> chosen;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == ',')) ++pos;
    const size_t start = pos;
    while (pos < text.size() && text[pos] != ' ' && text[pos] != ',') ++pos;
    if (pos == start) break;
    std::string word = text.substr(start, pos - start);
    LowerCaseMacRoman(word);
    int16_t match = 0;
    int32_t matches = 0;
    for (size_t i = 0; i < lowered.size(); ++i) {
      if (lowered[i].compare(0, word.size(), word) == 0 && lowered[i].size() >= word.size()) {
        match = static_cast<int16_t>(i + 1);
        ++matches;
      }
    }
    if (matches == 1) chosen.push_back(match);
  }
  return chosen;
}

int16_t AgreeCandidateItem(int16_t candidate, int16_t candidateCount, int16_t radioCount) {
  if (candidate <= 3) return static_cast<int16_t>(candidate + 3);
  if (candidate > candidateCount - radioCount) return static_cast<int16_t>(candidate + 5);
  return static_cast<int16_t>(candidate + 4);
}

bool IsLinkTargetKind(int16_t targetKind, bool moduleType3, int16_t command, int16_t docKind,
                      bool usesModuleLanguage) {
  const int16_t k = docKind;
  if (targetKind == 6 || targetKind == 17) {
    const bool f = targetKind == 6 && moduleType3;
    switch (command) {
      case 9: return k == 6 || k == 17 || k == 1;
      case 10: return f && (k == 1 || k == 5 || k == 8);
      case 14: return k == 6 || k == 17 || (f && k == 1);
      default: return false;
    }
  }
  if (targetKind == 7) return k == 7;
  if (targetKind == 15) return k == 6 || k == 2 || k == 1 || k == 5 || k == 8;
  switch (command) {
    case 9: return k == 1 || k == 2;
    case 10:
    case 12: return k == 1 || k == 5 || k == 8;
    case 11: return k == 1 && usesModuleLanguage;
    case 14: return k == 1;
    default: return false;
  }
}

std::string BuildLinkText(const TLinkChoice& choice, bool itemFlag, const std::string& commandText,
                          const std::string& name, bool& found) {
  std::string text = itemFlag ? std::string() : commandText;
  found = !name.empty();
  if (!found) return text;
  std::string m;
  if (choice.command == 11) {
    if (choice.tagged) m = choice.item9 ? "=t " : choice.item8 ? "=i " : "";
    else if (choice.item8) m = "=k ";
  } else if (choice.command == 12) {
    if (choice.item8) m = choice.tagged ? "=i " : "=k ";
    if (m.empty()) m = " ";
    m += choice.item10;
    if (choice.item11) {
      for (const std::string* field : {&choice.item12, &choice.item13}) {
        int64_t n = 0;
        if (ReadWholeNumber(TrimmedRuleText(*field), n) && n >= 0) m += "," + TrimmedRuleText(*field);
      }
      if (choice.item16) m += "+";
    }
  }
  if (itemFlag) return m + name;
  if (text.empty()) return text;
  if (m.empty()) {
    text.insert(text.size() - 1, name);
  } else if (choice.command == 12) {
    text = text.substr(0, text.find(' ')) + m + " " + name + "]";
  } else {
    if (text.size() >= 2) text.erase(text.size() - 2, 1);
    text.insert(text.size() - 1, m + name);
  }
  return text;
}

THitRange NormaliseHitRange(bool advanced, int32_t a, int32_t b, int32_t c, int32_t d) {
  if (!advanced) return THitRange{};
  auto clip = [](int32_t v) { return static_cast<int16_t>(v < 0 ? 0 : v > 32767 ? 32767 : v); };
  if (a < 1) a = b = 0;
  if (c < 1) c = d = 0;
  return THitRange{clip(a), clip(b), clip(c), clip(d)};
}

std::string TextFunctionHead(const std::string& moduleName, const THitRange& range) {
  return TextFunctionTitle(moduleName, range);
}

namespace {
bool StartsLXX(const std::string& name) { return name.compare(0, 3, "LXX") == 0; }
bool GreekOrHebrew(int16_t language) { return language == 2 || language == 3; }

void TidySeparators(std::vector<TFolderEntry>& entries) {
  std::vector<TFolderEntry> kept;
  for (size_t i = 0; i < entries.size(); ++i) {
    const TFolderEntry& e = entries[i];
    if (e.kind == TFolderEntry::kSeparator) {
      const bool atStart = kept.empty() || kept.back().kind != TFolderEntry::kModule;
      const bool atEnd = i + 1 >= entries.size() || entries[i + 1].kind != TFolderEntry::kModule;
      if (atStart || atEnd) continue;
    }
    kept.push_back(e);
  }
  entries.swap(kept);
}
}  // namespace

bool TextFunctionModulePasses(bool fromItem, const TFunctionModule* documentText, bool parallelInstalled,
                              const TFunctionModule& m) {
  if (fromItem) return m.tagged || m.keyNumbers;
  if (documentText == nullptr) return false;
  const TFunctionModule& t = *documentText;
  if (t.keyNumbers)
    return m.corpus == 0 && (m.keyNumbers || (m.tagged && GreekOrHebrew(m.language) && StartsLXX(m.name)));
  if (!t.tagged || m.corpus != t.corpus) return false;
  if (m.tagged && m.language == t.language) return t.language != 2 || StartsLXX(m.name) == StartsLXX(t.name);
  if (m.tagged) return parallelInstalled && t.inParallelAlignment && m.inParallelAlignment;
  return t.corpus == 0 && GreekOrHebrew(t.language) && m.keyNumbers;
}

void TidyModuleFolders(std::vector<TFolderEntry>& entries) {
  TidySeparators(entries);
  for (size_t i = entries.size(); i-- > 0;) {
    if (entries[i].kind != TFolderEntry::kHeader) continue;
    if (i + 1 >= entries.size() || entries[i + 1].level <= entries[i].level) entries.erase(entries.begin() + i);
  }
  TidySeparators(entries);
  while (!entries.empty() && entries.front().kind == TFolderEntry::kHeader) {
    const int16_t level = entries.front().level;
    bool alone = true;
    for (size_t i = 1; i < entries.size() && alone; ++i) alone = entries[i].level > level;
    if (!alone) break;
    entries.erase(entries.begin());
    for (TFolderEntry& e : entries) --e.level;
  }
}
