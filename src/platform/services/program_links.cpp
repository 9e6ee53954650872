#include "platform/services/program_links.h"

#include <algorithm>
#include <cstring>

#include "foundation/debug_log.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "platform/text/string_lists.h"

namespace {

bool HasControlByte(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto b = static_cast<uint8_t>(c);
    return b < 0x20 || b == 0x7F;
  });
}

// The first n bytes of text compared loosely with prefix (n = its length).
bool StartsLoose(const std::string& text, const char* prefix) {
  const size_t n = std::strlen(prefix);
  return text.size() >= n && EqualStrLoose(text.substr(0, n), prefix);
}

// 0-based index where the parts begin after a web form, or npos: the scheme,
// an optional "www." and the form itself, nothing else before it.
size_t WebFormPartsStart(const std::string& link, const char* form) {
  size_t at = 0;
  if (StartsLoose(link, "https://")) {
    at = std::strlen("https://");
  } else if (StartsLoose(link, "http://")) {
    at = std::strlen("http://");
  } else {
    return std::string::npos;
  }
  if (link.compare(at, 4, "www.") == 0) at += 4;
  const size_t length = std::strlen(form);
  if (link.compare(at, length, form) != 0) return std::string::npos;
  return at + length;
}

int LinkHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

// Page names of the help list are file names in the help folder of the site;
// anything else (a slash, "..", a query) falls back to the index page.
bool IsPlainPageName(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '_' || c == '.';
  });
}

}  // namespace

bool GetQuorvaLinkParamsOK(const std::string& link, std::string& query, std::string& action,
                           std::string& module, std::string& params, std::string& scroll) {
  module.clear();
  params.clear();
  query.clear();
  scroll.clear();
  if (link.size() > kMaxProgramLinkLength || HasControlByte(link)) return false;

  // 0-based index of the first character of the parts.
  size_t start = std::string::npos;
  if (StartsLoose(link, kProgramLinkScheme)) {
    start = std::strlen(kProgramLinkScheme);
  } else {
    start = WebFormPartsStart(link, kMainWebLinkForm);
    if (start == std::string::npos) start = WebFormPartsStart(link, kSecondWebLinkForm);
  }
  if (start == std::string::npos) return false;
  // At least two characters must follow the prefix.
  if (start + 1 >= link.size()) return false;

  // Decoding first lets an encoded delimiter split like a plain one.
  const std::string rest = URLDecode(link.substr(start));
  if (HasControlByte(rest)) return false;

  std::string parts[5];  // action, module, params, query, scroll
  std::string delimiters = "/;?#";
  int previous = 0;  // index into parts
  size_t segmentStart = 0;
  const auto partFor = [](char delimiter) {
    switch (delimiter) {
      case '/': return 1;
      case ';': return 2;
      case '?': return 3;
      default: return 4;
    }
  };
  for (size_t i = 0; i < rest.size(); ++i) {
    if (i + 1 == rest.size()) {
      // The last character always stays in the last segment, delimiter or not.
      parts[previous] = rest.substr(segmentStart);
      break;
    }
    const size_t found = delimiters.find(rest[i]);
    if (found == std::string::npos) continue;
    delimiters.erase(found, 1);
    parts[previous] = rest.substr(segmentStart, i - segmentStart);
    previous = partFor(rest[i]);
    // After the query only a scroll part can follow.
    if (rest[i] == '?') delimiters = "#";
    segmentStart = i + 1;
  }
  // The scan always stores at least one segment, the first into the action.
  action = parts[0];
  module = parts[1];
  params = parts[2];
  query = parts[3];
  scroll = parts[4];

  WriteDebugLog("GetQuorvaLinkParamsOK: " + link);
  WriteDebugLog("Action:" + action + " Module:" + module + " Params:" + params + " Query:" + query +
                " Scroll:" + scroll);
  return true;
}

bool IsInternetURL(const std::string& text) {
  static const char* const kPrefixes[] = {"https://", "http://", "mailto:", "ftp://"};
  for (const char* prefix : kPrefixes) {
    if (text.size() > std::strlen(prefix) && StartsLoose(text, prefix)) return true;
  }
  return false;
}

bool IsLocalFileURL(const std::string& text) {
  if (text.size() > 5 && StartsLoose(text, "file:")) return true;
  if (text.find(":\\") == 1) {
    const char first = text[0];
    if ((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')) return true;
  }
  return text.size() >= 2 && text[0] == '\\' && text[1] == '\\';
}

std::string URLEncode(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() * 3);
  for (char c : text) {
    const auto b = static_cast<uint8_t>(c);
    const bool unreserved = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') ||
                            (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_' || b == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    }
  }
  return out;
}

std::string URLDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '%' || i + 1 == text.size()) {
      out += c;
      ++i;
    } else if (text[i + 1] == '%') {
      out += '%';
      i += 2;
    } else if (i + 2 == text.size()) {
      out += static_cast<char>(16 * LinkHexValue(text[i + 1]));
      i += 2;
    } else {
      out += static_cast<char>(16 * LinkHexValue(text[i + 1]) + LinkHexValue(text[i + 2]));
      i += 3;
    }
  }
  return out;
}

std::u16string GetHelpURL(int16_t topic) {
  std::string page = "index.htm";
  if (topic > 1) {
    std::u16string name;
    GetListString(kHelpPageList, topic, name);
    const std::string utf8 = UStrToAnsi(name);
    if (IsPlainPageName(utf8)) page = "win14/" + utf8;
  }
  return AnsiToUStr(std::string("https://") + kHelpHost + "/helpfiles/14-Win/" + page);
}
