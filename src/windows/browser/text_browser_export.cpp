#include "windows/browser/text_browser_export.h"

#include <algorithm>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/target/proto_pane_application.h"

namespace {

void AppendNameLine(TBrowserPassage& out, const TBrowserExportText& text, bool first,
                    const TBrowserExportSettings& settings) {
  const std::string& shown = settings.abbreviateName || text.title.empty() ? text.name : text.title;
  if (settings.removeLineBreaks) {
    if (!first) out.text += '\r';
    out.text += shown + ' ';
  } else {
    if (!first) out.text += "\r\r";
    out.text += shown + '\r';
  }
  out.directions.push_back(text.rightToLeft ? -1 : 0);
}

void AppendVerse(TBrowserPassage& out, const std::string& verse, const TBrowserExportSettings& settings) {
  if (!settings.removeLineBreaks) {
    out.text += verse;
    return;
  }
  // Every run of line breaks becomes one blank.
  bool inBreak = false;
  for (char c : verse) {
    if (c == '\r' || c == '\n') {
      if (!inBreak) out.text += ' ';
      inBreak = true;
    } else {
      out.text += c;
      inBreak = false;
    }
  }
}

}  // namespace

TBrowserPassage BuildBrowserPassageText(const std::vector<TBrowserExportText>& texts, int32_t verseCount,
                                        const std::string& heading, const std::string& groupName,
                                        const TBrowserExportSettings& settings) {
  TBrowserPassage out;
  if (settings.includeHeading) out.text += heading + ' ' + groupName + "\r\r";
  const bool interleave = verseCount > 1 && settings.interleaveVerses;
  // The first name line has no line break before it, whatever precedes it.
  bool first = true;
  auto usable = [&](const TBrowserExportText& text) {
    if (!text.opens || text.name.empty()) {
      out.error = true;
      return false;
    }
    return text.canShow;
  };
  auto verseOf = [&](const TBrowserExportText& text, int32_t i) {
    return i >= 1 && i <= static_cast<int32_t>(text.verses.size()) ? text.verses[static_cast<size_t>(i - 1)]
                                                                    : std::string();
  };
  if (!interleave) {
    for (const TBrowserExportText& text : texts) {
      if (!usable(text)) {
        if (out.error) return out;
        continue;
      }
      AppendNameLine(out, text, first, settings);
      first = false;
      for (int32_t i = 1; i <= verseCount; ++i) AppendVerse(out, verseOf(text, i), settings);
    }
    return out;
  }
  for (int32_t i = 1; i <= verseCount; ++i) {
    for (const TBrowserExportText& text : texts) {
      if (!usable(text)) {
        if (out.error) return out;
        continue;
      }
      AppendNameLine(out, text, first, settings);
      first = false;
      AppendVerse(out, verseOf(text, i), settings);
    }
  }
  return out;
}

TBrowserExportSettings ReadBrowserExportSettings() {
  TBrowserExportSettings settings;
  settings.includeHeading = GetBoolSetting(kSettingBrowserExportIncludeHeading);
  settings.abbreviateName = GetBoolSetting(kSettingBrowserExportAbbreviateName);
  settings.removeLineBreaks = GetBoolSetting(kSettingBrowserExportRemoveLineBreaks);
  settings.interleaveVerses = GetBoolSetting(kSettingBrowserExportInterleaveVerses);
  return settings;
}

EBrowserLinkRoute RouteBrowserLinks(TBrowserLinkRange& range) {
  return RouteBrowserLinks(range, GetBoolSetting(kSettingClickOpenTextTabTooManyVerses));
}

int32_t BrowserRangeCount(int32_t count) { return std::clamp(count, 1, 9); }

bool BrowserQualifies(const TOpenBrowserInfo& browser, bool following, const std::string& followingName,
                      int16_t corpus, const std::string& groupName, bool sameWindowOnly) {
  if (!browser.recycling || (sameWindowOnly && !browser.inRequesterWindow)) return false;
  const bool isFollowing = !followingName.empty() && browser.name.find(followingName) != std::string::npos;
  if (following) return isFollowing;
  if (isFollowing || browser.corpus != corpus) return false;
  return groupName.empty() ? browser.groupValue < 2 : browser.groupText == groupName;
}

TBrowserLinkRange BrowserLinkRange(const std::vector<TBrowserHyperlink>& links) {
  TBrowserLinkRange range;
  for (const TBrowserHyperlink& link : links) {
    if (!range.found) {
      range.found = true;
      range.book = link.book;
      range.verse = link.verse;
      range.count = link.numberRange + 1;
      continue;
    }
    if (link.book != range.book || link.verse != range.verse + range.count) {
      range.contiguous = false;
      break;
    }
    range.count += link.numberRange + 1;
  }
  return range;
}

EBrowserLinkRoute RouteBrowserLinks(TBrowserLinkRange& range, bool tooManyToTextWindow) {
  if (!range.found) return EBrowserLinkRoute::kNothing;
  if (range.count > 9 || !range.contiguous) {
    if (tooManyToTextWindow) return EBrowserLinkRoute::kTextWindow;
    range.count = std::min(range.count, 9);
  }
  return EBrowserLinkRoute::kBrowser;
}

bool ShowLinksInTextWindow(TDocument* document, TObj* row, int32_t hyperlinkType) {
  TProtoPaneApplication* app = GetPaneApplication();
  if (app == nullptr) return false;
  app->ShowSelectionInTool(document, row, hyperlinkType);
  return true;
}

bool FrontWindowNeedsSelecting(const TScreenRect& documentWindow, const TScreenRect& frontWindow) {
  const int32_t left = std::max(documentWindow.left, frontWindow.left);
  const int32_t right = std::min(documentWindow.right, frontWindow.right);
  const int32_t top = std::max(documentWindow.top, frontWindow.top);
  const int32_t bottom = std::min(documentWindow.bottom, frontWindow.bottom);
  if (right <= left || bottom <= top) return true;
  const int32_t width = documentWindow.right - documentWindow.left;
  const int32_t height = documentWindow.bottom - documentWindow.top;
  return !(right - left > width * 8 / 10 && bottom - top > height * 8 / 10);
}
