#pragma once
// How other windows show verses in a text browser: an open browser that
// fits is updated and reused, otherwise a new one is opened and, when a
// window asked, linked to it.

#include <cstdint>
#include <string>

class TDocument;
class TDocumentList;
class TProtoVersion;
class TTextBrowserDoc;

// list 500: names of browsers opened by a verse-following command, and of
// the others.
inline constexpr int16_t kBrowserNameList = 500;
inline constexpr int16_t kFollowingBrowserName = 159;
inline constexpr int16_t kBrowserName = 161;

// Where a newly opened browser goes: the window layer puts it into a
// window and keeps it, answering true; a taker that could not place it frees
// it and answers false. Without a taker no browser is made.
using TTextBrowserOpenedProc = bool (*)(TTextBrowserDoc* browser);
extern TTextBrowserOpenedProc gTextBrowserOpened;

// The open documents the reuse rule looks at (the framework's collection
// unless set).
using TOpenDocumentsProc = void (*)(TDocumentList*& list);
extern TOpenDocumentsProc gBrowserOpenDocumentsProc;

// Updates every open browser that qualifies (recycling; a following one for
// following requests; else same corpus and group) to show count verses from
// verse of text; true when one was.
bool UpdateOpenBrowsers(int16_t corpus, int32_t count, int32_t verse, TDocument* requester, TProtoVersion* text,
                        const std::string& groupName, TDocumentList* list, bool following);
// A new recycling browser on text showing count verses from verse, linked
// to requester when there is one.
TTextBrowserDoc* OpenNewBrowser(TDocument* requester, TProtoVersion* text, int32_t verse, int32_t count,
                                const std::string& groupName, TDocumentList* list, bool following);
// One verse of the document's text in a browser.
void ShowInTextBrowser(TDocument* document, TProtoVersion* text, int32_t verse, const std::string& groupName,
                       TDocumentList* list, bool following);
// count verses (at most 9) of text in a browser of the "browsertextgroup"
// group; a new browser is not linked.
void ShowRangeInTextBrowser(TDocument* document, TProtoVersion* text, int32_t verse, int32_t count);

// Puts a browser into the front workspace (a new one when there is none);
// false, the browser freed, when no workspace took it.
bool PlaceTextBrowser(TTextBrowserDoc* browser);
// The application's text-browser command for a pane document: its current
// pane's verse (its text, else the main text) in a new or reused browser of
// the group.
void ShowPaneVerseInTextBrowser(TDocument* document, const std::string& groupName);

// Lets the application move text browsers (kind 23) to a verse, places new
// browsers in the front workspace and opens them from the text-browser
// command.
void InstallTextBrowsers();
