#include "controls/web/page_messages.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "foundation/data_folders.h"
#include "platform/text/string_lists.h"
#include "platform/text/string_utils.h"

bool ParsePageMessageOK(const std::string& json, TPageMessage& message) {
  message = TPageMessage{};
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return false;
  const auto name = parsed.find("name");
  if (name == parsed.end() || !name->is_string()) return false;
  message.name = name->get<std::string>();
  for (const auto& [key, value] : parsed.items()) {
    if (key == "name") continue;
    if (value.is_string()) {
      message.texts[key] = value.get<std::string>();
    } else if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX) {
      message.numbers[key] = static_cast<int32_t>(value.get<int64_t>());
    }
  }
  return true;
}

namespace {

std::string JsonText(const std::string& text) {
  // ASCII-only output: no raw line separators (U+2028) reach the script.
  return nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string ReplaceNodeScript(const std::string& frame, const std::string& index, const std::string& html) {
  return "replaceTheNode(" + JsonText(frame) + ", " + JsonText(index) + ", " + JsonText(html) + ");";
}

bool ReplaceNextPlaceholder(std::string& text, const std::string& name) {
  const size_t at = text.find("%@");
  if (at == std::string::npos) return false;
  text.replace(at, 2, name);
  return true;
}

std::string PrepareScriptureLinkingScript(std::string text) {
  ReplaceAllStr("window.webkit.messageHandlers.%@.postMessage({", "window.chrome.webview.postMessage({name: '%@', ", text);
  ReplaceAllStr("window.webkit.messageHandlers.%@.postMessage('')", "window.chrome.webview.postMessage({name: '%@'})", text);
  for (const char* name : {"processWebElem", "hoverVerse", "clickVerse", "clearVerseInfo", "newlySelectedText"}) {
    if (!ReplaceNextPlaceholder(text, name)) break;
  }
  return text;
}

std::string PrepareWindowScript(std::string text) {
  for (const char* name : {"didContextMenu", "onLinkHover", "exitLinkHover", "didMouseMove"}) {
    if (!ReplaceNextPlaceholder(text, name)) break;
  }
  return text;
}

std::string ProgramLinkVerb(const std::string& link) {
  if (!IsProgramLink(link)) return {};
  std::string lower = link;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  size_t start = 0;
  if (lower.compare(0, 9, "quorva://") == 0) {
    start = 9;
  } else {
    const size_t at = lower.find("/link/");
    if (at == std::string::npos) return {};
    start = at + 6;
  }
  const size_t end = lower.find_first_of("/;?#", start);
  return lower.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool ProgramLinkHasEffects(const std::string& link) {
  static const std::array<const char*, 8> kShowing = {"read",     "search", "open",  "study",
                                                      "research", "locate", "tutor", "tutorial"};
  const std::string verb = ProgramLinkVerb(link);
  return std::none_of(kShowing.begin(), kShowing.end(), [&](const char* v) { return verb == v; });
}

std::u16string PageLinkQuestion() {
  std::u16string text;
  GetListString(kWebViewStringsList, kPageLinkQuestionIndex, text);
  return text;
}
