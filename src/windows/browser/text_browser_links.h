#pragma once
// A tool's Scripture links in a text browser: the links of the clicked (or
// selected) place of a tool pane or tool window become a passage of up to
// nine verses; more, or a range with gaps, go to a verse list instead.

#include <cstdint>

class TDocument;
class THelpsVersion;
class TObj;
class TProtoPane;
class TProtoRefList;
struct TBrowserLinkRange;

// The links of field type in unit (a position of units, or a display entry
// when units is nil or stands for the whole tool) that meet the characters
// start..end, walked into one range.
TBrowserLinkRange ToolLinkRangeAt(THelpsVersion* tool, const TProtoRefList* units, int32_t unit, int32_t start,
                                  int32_t end, int32_t type);
// The links under the pane's selection in a browser; beeps when nothing is
// found or skip is set. False when nothing was shown.
bool ShowHyperlinksInTextBrowser(TDocument* document, TProtoPane* pane, int32_t hyperlinkType, bool skip);
// The links under the pane's selection in a verse list of the default text
// (the tool-link click with browsers turned off, and links a browser cannot
// show).
bool ShowHyperlinksInVerseList(TDocument* document, TProtoPane* pane, int32_t hyperlinkType);

// A tool's link n to a text ("[Text, V, reference]") in a browser of at
// most nine verses; false when the link is no verse link, its text does not
// open or the reference is not one range.
class TProtoVersion;
bool OpenVerseLinkInTextBrowser(int32_t link, TDocument* document, TProtoVersion* tool);

// The application's link clicks reach the two routines above.
void InstallTextBrowserLinks();
