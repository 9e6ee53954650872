#pragma once
// The browser's whole passage in all its texts as one text (what it copies
// and writes when nothing is selected), and the rules by which other windows
// show verses in a browser: which open browser is reused, how many verses a
// request opens, and when scripture links go to a text window instead.

#include <cstdint>
#include <string>
#include <vector>

class TDocument;
class TObj;

struct TBrowserExportSettings {
  bool includeHeading = true;
  bool abbreviateName = false;
  bool removeLineBreaks = false;
  bool interleaveVerses = false;
};

// The export options as the browser settings hold them.
TBrowserExportSettings ReadBrowserExportSettings();

struct TBrowserExportText {
  std::string name;
  std::string title;  // empty: the name is shown
  bool opens = true;
  bool canShow = true;  // holds at least one verse of the passage
  bool rightToLeft = false;
  std::vector<std::string> verses;  // the passage's verses, in order
};

struct TBrowserPassage {
  std::string text;                       // paragraphs end in '\r'
  std::vector<int32_t> directions;        // one per name line: 0 or -1
  bool error = false;                     // a text of the list did not open
};

// heading is the passage's reference text; groupName the text group shown.
TBrowserPassage BuildBrowserPassageText(const std::vector<TBrowserExportText>& texts, int32_t verseCount,
                                        const std::string& heading, const std::string& groupName,
                                        const TBrowserExportSettings& settings);

// Verses a range request opens: at most 9.
int32_t BrowserRangeCount(int32_t count);

// An open browser's state as the reuse rule sees it.
struct TOpenBrowserInfo {
  bool recycling = true;
  bool inRequesterWindow = true;
  std::string name;
  int16_t corpus = 0;
  std::string groupText;  // item 390's text
  int32_t groupValue = 1; // item 390's menu entry
};

// Whether an open browser is reused: a following browser (its name holds
// followingName) by following requests whatever its corpus and group;
// others by requests of the same corpus and group.
bool BrowserQualifies(const TOpenBrowserInfo& browser, bool following, const std::string& followingName,
                      int16_t corpus, const std::string& groupName, bool sameWindowOnly);

struct TBrowserHyperlink {
  int32_t book = 0;
  int32_t verse = 0;
  int32_t numberRange = 0;  // extra verses the link covers
};

struct TBrowserLinkRange {
  bool found = false;
  int32_t book = 0;
  int32_t verse = 0;
  int32_t count = 0;
  bool contiguous = true;
};

// The verses a run of scripture links covers, in link order; the first link
// that does not continue the range ends the walk.
TBrowserLinkRange BrowserLinkRange(const std::vector<TBrowserHyperlink>& links);

enum class EBrowserLinkRoute { kNothing, kBrowser, kTextWindow };

// Where links go: a range above 9 verses or with gaps goes to a text window
// when tooManyToTextWindow is on; else the browser with at most 9 verses.
EBrowserLinkRoute RouteBrowserLinks(TBrowserLinkRange& range, bool tooManyToTextWindow);
// The same with "clickopentexttabtoomanyverses" deciding.
EBrowserLinkRoute RouteBrowserLinks(TBrowserLinkRange& range);

// Sends a link selection the browser cannot show to the application's text
// window; true when there was an application to take it.
bool ShowLinksInTextWindow(TDocument* document, TObj* row, int32_t hyperlinkType);

struct TScreenRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Whether the front window must be selected for the document's window to
// be seen: false when the front window covers more than 8/10 of it both ways.
bool FrontWindowNeedsSelecting(const TScreenRect& documentWindow, const TScreenRect& frontWindow);
