#include "modules/usertools/link_targets.h"

#include "foundation/data_folders.h"

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i] != 0; ++i) {
    if (i >= text.size()) return false;
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool IsWebAddress(const std::string& text) {
  return StartsWithNoCase(text, "https://") || StartsWithNoCase(text, "http://") ||
         StartsWithNoCase(text, "mailto:");
}

}  // namespace

int16_t ClassifyLinkTarget(std::string& target, ELinkTarget& kind) {
  kind = ELinkTarget::kReference;
  while (target.size() > 1 && IsTrimmed(target.front())) target.erase(0, 1);
  while (target.size() > 1 && IsTrimmed(target.back())) target.pop_back();
  bool address = false;
  if (IsProgramLink(target) || IsWebAddress(target) || StartsWithNoCase(target, "ftp://")) {
    if (target.find(' ') != std::string::npos) return kLinkBlankInAddress;
    address = true;
  } else if (StartsWithNoCase(target, "file:")) {
    address = true;
  }
  bool bracketed = false;
  if (!address) {
    int32_t depth = 0, commas = 0;
    for (size_t i = 0; i < target.size(); ++i) {
      const char c = target[i];
      const char next = i + 1 < target.size() ? target[i + 1] : 0;
      if (c == '\t' || c == '\r') return kLinkBadBrackets;
      if (c == '[') {
        ++depth;
        bracketed = true;
      } else if (c == ']') {
        if (depth == 0) return kLinkBadBrackets;
        --depth;
      } else if (c == ',' && depth > 0) {
        ++commas;
      } else if (c == ':' && (next == '/' || next == '\\')) {
        address = true;
      }
    }
    if (depth != 0) return kLinkBadBrackets;
    if (bracketed && commas == 1) return kLinkOneComma;
  }
  if (!address && !bracketed) return 0;
  if (target.size() > kMaxLinkTargetLength) return kLinkTooLong;
  if (address) {
    kind = ELinkTarget::kAddress;
  } else {
    kind = ELinkTarget::kBracketed;
    if (target.size() >= 2) target = target.substr(1, target.size() - 2);
  }
  return 0;
}

bool IsClickableAddress(const std::string& target) { return IsProgramLink(target) || IsWebAddress(target); }
