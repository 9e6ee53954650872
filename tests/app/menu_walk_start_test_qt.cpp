// The menus of the main window's menu bar, item by item, on the program
// started for real on a virtual X display: once on a first start with no
// texts (an empty workspace), once with a text installed and a search tab
// open on it (and then the items of its Window > Tabs submenu). An item
// drawn greyed changes nothing when clicked; an item drawn enabled does
// something the walk can see (a window, dialog, message or submenu shows, a
// state visibly changes, a file or the clipboard changes), and the walk
// brings the program back to where it was before the next item.
// Items whose job ends the program or needs the network are passed over.
// Every menu leaves a picture in the build tree's "pictures/menu-walk"
// folder, and "report.txt" there says what each item did.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/data_folders.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using MenuWalkClock = std::chrono::steady_clock;

constexpr char kMenuWalkFolderVariable[] = "QVN_MENU_WALK_FOLDER";
constexpr char kMenuWalkChildTest[] = "MenuWalkStart.EveryItemOnTheDisplay";
constexpr unsigned long kMenuWalkEscape = 0xff1b;
constexpr unsigned long kMenuWalkBackSpace = 0xff08;
constexpr unsigned long kMenuWalkControl = 0xffe3;
constexpr unsigned long kMenuWalkTab = 0xff09;
constexpr auto kMenuWalkPoll = std::chrono::milliseconds(50);

// The titles of the menu bar of the 1000-pixel-wide main window, by the
// middle of their labels.
struct TMenuWalkTitle {
  const char* name;
  int x;
};
constexpr TMenuWalkTitle kMenuWalkTitles[] = {
    {"File", 19},    {"Edit", 55},    {"Search", 99},       {"View", 146}, {"Notes", 191},
    {"Amplify", 244}, {"Quorvandel", 314}, {"Window", 385}, {"Help", 436},
};
constexpr int kMenuWalkBarY = 10;
// Where the pointer rests between items: the bare screen right of the main
// window, so no button of the program shows its hover look.
constexpr int kMenuWalkRestX = 1200;
constexpr int kMenuWalkRestY = 780;
// A point of a duplicated main window only (it opens 16 pixels lower right).
constexpr int kMenuWalkDuplicateX = 1008;
constexpr int kMenuWalkDuplicateY = 708;
// The search tab's entry field and the toolbar's New drop-down.
constexpr int kMenuWalkEntryX = 400;
constexpr int kMenuWalkEntryY = 100;
constexpr int kMenuWalkNewX = 33;
constexpr int kMenuWalkToolbarY = 41;
constexpr int kMenuWalkSearchTabY = 88;
constexpr int kMenuWalkSearchTabTextX = 215;

// What an item is expected to do.
enum class EMenuWalkWant {
  kGreyed,   // drawn greyed; a click changes nothing
  kOpens,    // a window, dialog, message or menu shows, or something on the screen, a file or the clipboard changes
  kSubmenu,  // hovering it shows its submenu
  kToggles,  // a state visibly changes; choosing it again changes it back
  kChecks,   // its check mark in the menu comes or goes; choosing it again takes that back
  kSkipped,  // not chosen (the reason is given)
};

// The words the walk types into the search tab's entry, in turn.
const char* const kMenuWalkWords[] = {"love", "hope", "faith", "peace", "mercy"};

// What the walk does before choosing the item, so that it has something to
// act on (and the screen it acts on is the reference for its change).
enum class EMenuWalkPrepare {
  kNothing,
  kEntryWordSelected,  // a word typed into the search tab's entry and all of it selected
  kEntryWord,          // a word typed into the entry
  kClipboardWord,      // the clipboard holds "grace" and the keyboard is in the empty entry
};

// How the walk undoes what the item did.
enum class EMenuWalkUndo {
  kNothing,
  kEscape,            // a dialog, message or menu closes with Escape
  kCloseWindow,       // the window it opened closes with Ctrl+W
  kCloseUnsaved,      // the same, and the question about saving it answered No
  kCloseDuplicate,    // the duplicated main window closes through its close button
  kAgain,             // the item chosen once more
  kClearEntry,        // the entry emptied again
  kReopenSearchTab,   // File > New Search Window opens the closed search tab again
};

struct TMenuWalkItem {
  const char* menu;
  int row;
  const char* name;
  EMenuWalkWant want;
  EMenuWalkUndo undo = EMenuWalkUndo::kNothing;
  EMenuWalkPrepare prepare = EMenuWalkPrepare::kNothing;
  const char* why = "";  // why a skipped item is skipped
};

using W = EMenuWalkWant;
using U = EMenuWalkUndo;
using P = EMenuWalkPrepare;

// Quitting ends the walk's program; the update check, the cloud sync and the
// help site reach out to the network; the passage report leaves the program
// for the desktop's mail program.
constexpr char kEndsProgram[] = "ends the program";
constexpr char kNetworkUpdate[] = "asks the maker's server for a newer version (network)";
constexpr char kNetworkSync[] = "syncs with the signed-in cloud account (network)";
constexpr char kNetworkHelp[] = "opens the help web site (network)";
constexpr char kLibraryZone[] =
    "adds the Library as a zone of the workspace (the library window test drives it); choosing it again closes "
    "that zone or, when it is the only one, the whole window, so the walk's screen would not come back";
// The highlight items act on a word selected in the tab's text, which the
// highlight-menu test selects and highlights.
constexpr char kHighlightsWord[] = "acts on a word selected in the text (the highlight-menu test's job)";
// The passage report is a mail, handed to the desktop's mail program.
constexpr char kMailReport[] = "hands a mail to the desktop's mail program";
// The window list names the only window, which is in front already: choosing
// it keeps it there, and there is no other window to bring it in front of.
// Zooming the workspace's only zone gives it the content it fills already;
// the zone-zoom test zooms one of two zones.
constexpr char kOnlyZone[] = "the only zone fills the workspace already (the zone-zoom test zooms one of two)";
// With no notes file yet it makes the first one and adds its pane to the
// window, which later items would then act on.
constexpr char kFirstNotesFile[] = "makes the first notes file beside the text (the analysis dialogs test opens a chosen one)";
constexpr char kFrontWindow[] = "names the only window, already in front";

// The first start with no texts: an empty workspace in front.
const TMenuWalkItem kEmptyWorkspaceItems[] = {
    {"File", 1, "Open Module", W::kSubmenu},
    {"File", 2, "New Search Window", W::kOpens, U::kEscape},
    {"File", 3, "New User File", W::kSubmenu},
    {"File", 4, "Duplicate Window", W::kOpens, U::kCloseDuplicate},
    {"File", 5, "Duplicate as Tab", W::kGreyed},
    {"File", 6, "Open…", W::kOpens, U::kEscape},
    {"File", 7, "Open Session Backup", W::kSubmenu},
    {"File", 8, "Open Workspace", W::kGreyed},
    {"File", 9, "Close Window", W::kGreyed},
    {"File", 10, "Close Zone", W::kGreyed},
    {"File", 11, "Close Pane", W::kGreyed},
    {"File", 12, "Close All Windows", W::kGreyed},
    {"File", 13, "Save", W::kGreyed},
    {"File", 14, "Save As…", W::kGreyed},
    {"File", 15, "Save a Copy…", W::kGreyed},
    {"File", 16, "Save Session As…", W::kGreyed},
    {"File", 17, "Export", W::kGreyed},
    {"File", 18, "Page Setup…", W::kGreyed},
    {"File", 19, "Print Options…", W::kGreyed},
    {"File", 20, "Print…", W::kGreyed},
    {"File", 21, "Print Selection…", W::kGreyed},
    {"File", 22, "Exit", W::kSkipped, U::kNothing, P::kNothing, kEndsProgram},
    {"Edit", 1, "Undo", W::kGreyed},
    {"Edit", 2, "Redo", W::kGreyed},
    {"Edit", 3, "Cut", W::kGreyed},
    {"Edit", 4, "Copy", W::kGreyed},
    {"Edit", 5, "Paste", W::kGreyed},
    {"Edit", 6, "Paste and Match Style", W::kGreyed},
    {"Edit", 7, "Delete", W::kGreyed},
    {"Edit", 8, "Select All", W::kGreyed},
    {"Edit", 9, "Copy Special", W::kGreyed},
    {"Edit", 10, "Preferences…", W::kGreyed},
    {"Search", 1, "Search Words…", W::kGreyed},
    {"Search", 2, "Search Text…", W::kGreyed},
    {"Search", 3, "Word List of Hits…", W::kGreyed},
    {"Search", 4, "Search Commands", W::kGreyed},
    {"Search", 5, "Grammar Tags", W::kGreyed},
    {"Search", 6, "Named Ranges…", W::kOpens, U::kCloseUnsaved},
    {"Search", 7, "Find…", W::kGreyed},
    {"Search", 8, "Find Next", W::kGreyed},
    {"Search", 9, "Find Previous", W::kGreyed},
    {"Search", 10, "Use Selection for Find", W::kGreyed},
    {"View", 1, "Text Display Options…", W::kGreyed},
    {"View", 2, "Verse Layout", W::kGreyed},
    {"View", 3, "Search Context", W::kGreyed},
    {"View", 4, "Show Full References", W::kGreyed},
    {"View", 5, "Text Size", W::kGreyed},
    {"View", 6, "Book Names", W::kGreyed},
    {"View", 7, "Text Differences", W::kGreyed},
    {"View", 8, "Atlas", W::kGreyed},
    {"View", 9, "Timeline", W::kGreyed},
    {"View", 10, "Font", W::kGreyed},
    {"View", 11, "Size", W::kGreyed},
    {"View", 12, "Style", W::kGreyed},
    {"View", 13, "Colour", W::kGreyed},
    {"View", 14, "Alignment", W::kGreyed},
    {"View", 15, "Keyboard", W::kGreyed},
    {"View", 16, "Hide Format Bar", W::kGreyed},
    {"View", 17, "Use Light Appearance", W::kOpens},
    {"Notes", 1, "Add Bookmark", W::kGreyed},
    {"Notes", 2, "Show Bookmarks…", W::kGreyed},
    {"Notes", 3, "Highlight Selection", W::kGreyed},
    {"Notes", 4, "Remove Highlight", W::kGreyed},
    {"Notes", 5, "Add to Stack", W::kGreyed},
    {"Notes", 6, "Add Shown Verses to List", W::kSubmenu},
    {"Notes", 7, "Add Bookmarks to List", W::kGreyed},
    {"Notes", 8, "Remove Shown Verses from List", W::kGreyed},
    {"Notes", 9, "Open Notes File", W::kGreyed},
    {"Notes", 10, "Edit Whole File…", W::kGreyed},
    {"Notes", 11, "Edit Link…", W::kGreyed},
    {"Notes", 12, "Make Scripture Links", W::kGreyed},
    {"Notes", 13, "Group", W::kGreyed},
    {"Notes", 14, "Ungroup", W::kGreyed},
    {"Notes", 15, "Paper Item", W::kGreyed},
    {"Amplify", 1, "Search for Selection in the current text", W::kGreyed},
    {"Amplify", 2, "Search Selection in This Tab", W::kGreyed},
    {"Amplify", 3, "Recently Used", W::kSubmenu},
    {"Amplify", 4, "English Texts", W::kGreyed},
    {"Amplify", 5, "Greek Texts", W::kGreyed},
    {"Amplify", 6, "Hebrew Texts", W::kGreyed},
    {"Amplify", 7, "Other Texts", W::kGreyed},
    {"Amplify", 8, "More Texts", W::kGreyed},
    {"Amplify", 9, "Show in Text Browser", W::kGreyed},
    {"Amplify", 10, "Show in Tool", W::kGreyed},
    {"Amplify", 11, "Named Searches", W::kGreyed},
    {"Amplify", 12, "Text Commands", W::kGreyed},
    {"Amplify", 13, "Parallels", W::kGreyed},
    {"Amplify", 14, "Pane Commands", W::kGreyed},
    {"Amplify", 15, "Atlas", W::kGreyed},
    {"Amplify", 16, "Timeline", W::kGreyed},
    {"Amplify", 17, "User Tools", W::kGreyed},
    {"Amplify", 18, "Notes", W::kGreyed},
    {"Amplify", 19, "Analysis", W::kGreyed},
    {"Amplify", 20, "Web Sites", W::kGreyed},
    {"Amplify", 21, "Workspaces", W::kGreyed},
    {"Quorvandel", 1, "Download Texts…", W::kGreyed},
    {"Quorvandel", 2, "Check for Text Updates…", W::kGreyed},
    {"Quorvandel", 3, "Check for a New Version…", W::kSkipped, U::kNothing, P::kNothing, kNetworkUpdate},
    {"Quorvandel", 4, "Sync with Device…", W::kGreyed},
    {"Quorvandel", 5, "Sync Now", W::kSkipped, U::kNothing, P::kNothing, kNetworkSync},
    {"Quorvandel", 6, "Move Texts Folder…", W::kOpens, U::kEscape},
    {"Quorvandel", 7, "Install Updated Fonts", W::kOpens, U::kEscape},
    {"Window", 1, "Library", W::kSkipped, U::kNothing, P::kNothing, kLibraryZone},
    {"Window", 2, "Instant Details", W::kGreyed},
    {"Window", 3, "Highlighting", W::kSubmenu},
    {"Window", 4, "Character Palette", W::kGreyed},
    {"Window", 5, "Daily Reading", W::kGreyed},
    {"Window", 6, "Show Hidden Windows", W::kGreyed},
    {"Window", 7, "Hide Window", W::kGreyed},
    {"Window", 8, "Tabs", W::kSubmenu},
    {"Window", 9, "Arrange", W::kSubmenu},
    {"Window", 10, "Rename Window…", W::kOpens, U::kEscape},
    {"Window", 11, "Get Verses…", W::kGreyed},
    {"Window", 12, "Slide Show", W::kGreyed},
    {"Window", 13, "Zoom Zone", W::kGreyed},
    {"Window", 14, "Help for This Window", W::kGreyed},
    {"Window", 15, "Show Linked Zone", W::kGreyed},
    {"Window", 16, "Save Workspace As…", W::kGreyed},
    {"Window", 17, "Hide Toolbar", W::kToggles, U::kAgain},
    {"Window", 18, "Customise Toolbar…", W::kOpens, U::kEscape},
    {"Window", 19, "English Study", W::kSkipped, U::kNothing, P::kNothing, kFrontWindow},
    {"Help", 1, "Quorvandel Help", W::kSkipped, U::kNothing, P::kNothing, kNetworkHelp},
    {"Help", 2, "Help on This Computer", W::kOpens, U::kEscape},
    {"Help", 3, "Learning", W::kGreyed},
    {"Help", 4, "Tutorials", W::kSubmenu},
    {"Help", 5, "Search Windows", W::kOpens, U::kEscape},
    {"Help", 6, "Word Lists", W::kOpens, U::kEscape},
    {"Help", 7, "The Library", W::kOpens, U::kEscape},
    {"Help", 8, "Text Windows", W::kOpens, U::kEscape},
    {"Help", 9, "Workspaces", W::kOpens, U::kEscape},
    {"Help", 10, "Setting Preferences", W::kOpens, U::kEscape},
    {"Help", 11, "Keyboard Shortcuts", W::kOpens, U::kEscape},
    {"Help", 12, "What's New", W::kOpens, U::kEscape},
    {"Help", 13, "Setup Assistant…", W::kGreyed},
    {"Help", 14, "Report a Problem with This Passage…", W::kGreyed},
    {"Help", 15, "About Quorvandel", W::kGreyed},
    {"Help", 16, "About This Text", W::kGreyed},
};

// A text installed and a search tab open on it, in front.
const TMenuWalkItem kSearchTabItems[] = {
    {"File", 1, "Open Module", W::kSubmenu},
    {"File", 2, "New Search Window", W::kOpens, U::kCloseWindow},
    {"File", 3, "New User File", W::kSubmenu},
    {"File", 4, "Duplicate Window", W::kOpens, U::kCloseDuplicate},
    {"File", 5, "Duplicate as Tab", W::kOpens, U::kCloseWindow},
    {"File", 6, "Open…", W::kOpens, U::kEscape},
    {"File", 7, "Open Session Backup", W::kSubmenu},
    {"File", 8, "Open Workspace", W::kGreyed},
    {"File", 9, "Close Window", W::kSkipped, U::kNothing, P::kNothing,
     "closes the only window, and with it the menu bar the walk goes on with"},
    {"File", 10, "Close Tab", W::kOpens, U::kReopenSearchTab},
    {"File", 11, "Close Pane", W::kGreyed},
    {"File", 12, "Close All Windows", W::kGreyed},
    {"File", 13, "Save", W::kOpens, U::kEscape},
    {"File", 14, "Save As…", W::kOpens, U::kEscape},
    {"File", 15, "Save a Copy…", W::kOpens, U::kEscape},
    {"File", 16, "Save Session As…", W::kOpens, U::kEscape},
    {"File", 17, "Export Text", W::kSubmenu},
    {"File", 18, "Page Setup…", W::kOpens, U::kEscape},
    {"File", 19, "Print Options…", W::kGreyed},
    {"File", 20, "Print…", W::kOpens, U::kEscape},
    {"File", 21, "Print Selection…", W::kGreyed},
    {"File", 22, "Exit", W::kSkipped, U::kNothing, P::kNothing, kEndsProgram},
    {"Edit", 1, "Undo", W::kGreyed},
    {"Edit", 2, "Redo", W::kGreyed},
    {"Edit", 3, "Cut", W::kOpens, U::kNothing, P::kEntryWordSelected},
    {"Edit", 4, "Copy", W::kOpens, U::kClearEntry, P::kEntryWordSelected},
    {"Edit", 5, "Paste", W::kOpens, U::kClearEntry, P::kClipboardWord},
    {"Edit", 6, "Paste and Match Style", W::kOpens, U::kClearEntry, P::kClipboardWord},
    {"Edit", 7, "Delete", W::kOpens, U::kNothing, P::kEntryWordSelected},
    {"Edit", 8, "Select All", W::kOpens, U::kClearEntry, P::kEntryWord},
    {"Edit", 9, "Copy Special", W::kSubmenu},
    {"Edit", 10, "Preferences…", W::kGreyed},
    {"Search", 1, "Search Words…", W::kGreyed},
    {"Search", 2, "Search Text…", W::kGreyed},
    {"Search", 3, "Word List of Hits…", W::kGreyed},
    {"Search", 4, "Search Commands", W::kGreyed},
    {"Search", 5, "Grammar Tags", W::kGreyed},
    {"Search", 6, "Named Ranges…", W::kOpens, U::kCloseUnsaved},
    {"Search", 7, "Find…", W::kGreyed},
    {"Search", 8, "Find Next", W::kGreyed},
    {"Search", 9, "Find Previous", W::kGreyed},
    {"Search", 10, "Use Selection for Find", W::kGreyed},
    {"View", 1, "Text Display Options…", W::kGreyed},
    {"View", 2, "Verse Layout", W::kGreyed},
    {"View", 3, "Search Context", W::kSubmenu},
    {"View", 4, "Show Full References", W::kGreyed},
    {"View", 5, "Text Size", W::kSubmenu},
    {"View", 6, "Book Names", W::kOpens, U::kCloseWindow},
    {"View", 7, "Text Differences", W::kGreyed},
    {"View", 8, "Atlas", W::kGreyed},
    {"View", 9, "Timeline", W::kGreyed},
    {"View", 10, "Font", W::kGreyed},
    {"View", 11, "Size", W::kGreyed},
    {"View", 12, "Style", W::kGreyed},
    {"View", 13, "Colour", W::kGreyed},
    {"View", 14, "Alignment", W::kGreyed},
    {"View", 15, "Keyboard", W::kGreyed},
    {"View", 16, "Hide Format Bar", W::kGreyed},
    {"View", 17, "Use Light Appearance", W::kOpens},
    {"Notes", 1, "Add Bookmark", W::kGreyed},
    {"Notes", 2, "Show Bookmarks…", W::kGreyed},
    {"Notes", 3, "Highlight Selection", W::kSkipped, U::kNothing, P::kNothing, kHighlightsWord},
    {"Notes", 4, "Remove Highlight", W::kSkipped, U::kNothing, P::kNothing, kHighlightsWord},
    {"Notes", 5, "Add to Stack", W::kGreyed},
    {"Notes", 6, "Add Shown Verses to List", W::kSubmenu},
    {"Notes", 7, "Add Bookmarks to List", W::kGreyed},
    {"Notes", 8, "Remove Shown Verses from List", W::kGreyed},
    {"Notes", 9, "Open Notes File", W::kSkipped, U::kNothing, P::kNothing, kFirstNotesFile},
    {"Notes", 10, "Edit Whole File…", W::kGreyed},
    {"Notes", 11, "Edit Link…", W::kGreyed},
    {"Notes", 12, "Make Scripture Links", W::kGreyed},
    {"Notes", 13, "Group", W::kGreyed},
    {"Notes", 14, "Ungroup", W::kGreyed},
    {"Notes", 15, "Paper Item", W::kGreyed},
    {"Amplify", 1, "Search for Selection in the current text", W::kGreyed},
    {"Amplify", 2, "Search Selection in This Tab", W::kGreyed},
    {"Amplify", 3, "Recently Used", W::kSubmenu},
    {"Amplify", 4, "English Texts", W::kGreyed},
    {"Amplify", 5, "Greek Texts", W::kGreyed},
    {"Amplify", 6, "Hebrew Texts", W::kGreyed},
    {"Amplify", 7, "Other Texts", W::kGreyed},
    {"Amplify", 8, "More Texts", W::kGreyed},
    {"Amplify", 9, "Show in Text Browser", W::kGreyed},
    {"Amplify", 10, "Show in Tool", W::kGreyed},
    {"Amplify", 11, "Named Searches", W::kGreyed},
    {"Amplify", 12, "Text Commands", W::kGreyed},
    {"Amplify", 13, "Parallels", W::kGreyed},
    {"Amplify", 14, "Pane Commands", W::kGreyed},
    {"Amplify", 15, "Atlas", W::kGreyed},
    {"Amplify", 16, "Timeline", W::kGreyed},
    {"Amplify", 17, "User Tools", W::kGreyed},
    {"Amplify", 18, "Notes", W::kGreyed},
    {"Amplify", 19, "Analysis", W::kGreyed},
    {"Amplify", 20, "Web Sites", W::kGreyed},
    {"Amplify", 21, "Workspaces", W::kGreyed},
    {"Quorvandel", 1, "Download Texts…", W::kGreyed},
    {"Quorvandel", 2, "Check for Text Updates…", W::kGreyed},
    {"Quorvandel", 3, "Check for a New Version…", W::kSkipped, U::kNothing, P::kNothing, kNetworkUpdate},
    {"Quorvandel", 4, "Sync with Device…", W::kGreyed},
    {"Quorvandel", 5, "Sync Now", W::kSkipped, U::kNothing, P::kNothing, kNetworkSync},
    {"Quorvandel", 6, "Move Texts Folder…", W::kOpens, U::kEscape},
    {"Quorvandel", 7, "Install Updated Fonts", W::kOpens, U::kEscape},
    {"Window", 1, "Library", W::kSkipped, U::kNothing, P::kNothing, kLibraryZone},
    {"Window", 2, "Instant Details", W::kGreyed},
    {"Window", 3, "Highlighting", W::kSubmenu},
    {"Window", 4, "Character Palette", W::kGreyed},
    {"Window", 5, "Daily Reading", W::kGreyed},
    {"Window", 6, "Show Hidden Windows", W::kGreyed},
    {"Window", 7, "Hide Window", W::kGreyed},
    {"Window", 8, "Tabs", W::kSubmenu},
    {"Window", 9, "Arrange", W::kSubmenu},
    {"Window", 10, "Rename Window…", W::kOpens, U::kEscape},
    {"Window", 11, "Get Verses…", W::kGreyed},
    {"Window", 12, "Slide Show", W::kGreyed},
    {"Window", 13, "Zoom Zone", W::kSkipped, U::kNothing, P::kNothing, kOnlyZone},
    {"Window", 14, "Help for This Window", W::kSkipped, U::kNothing, P::kNothing, kNetworkHelp},
    {"Window", 15, "Show Linked Zone", W::kGreyed},
    {"Window", 16, "Save Workspace As…", W::kOpens, U::kEscape},
    {"Window", 17, "Hide Toolbar", W::kToggles, U::kAgain},
    {"Window", 18, "Customise Toolbar…", W::kOpens, U::kEscape},
    {"Window", 19, "English Study", W::kSkipped, U::kNothing, P::kNothing, kFrontWindow},
    {"Help", 1, "Quorvandel Help", W::kSkipped, U::kNothing, P::kNothing, kNetworkHelp},
    {"Help", 2, "Help on This Computer", W::kOpens, U::kEscape},
    {"Help", 3, "Learning", W::kGreyed},
    {"Help", 4, "Tutorials", W::kSubmenu},
    {"Help", 5, "Search Windows", W::kOpens, U::kEscape},
    {"Help", 6, "Word Lists", W::kOpens, U::kEscape},
    {"Help", 7, "The Library", W::kOpens, U::kEscape},
    {"Help", 8, "Text Windows", W::kOpens, U::kEscape},
    {"Help", 9, "Workspaces", W::kOpens, U::kEscape},
    {"Help", 10, "Setting Preferences", W::kOpens, U::kEscape},
    {"Help", 11, "Keyboard Shortcuts", W::kOpens, U::kEscape},
    {"Help", 12, "What's New", W::kOpens, U::kEscape},
    {"Help", 13, "Setup Assistant…", W::kGreyed},
    {"Help", 14, "Report a Problem with This Passage…", W::kSkipped, U::kNothing, P::kNothing, kMailReport},
    {"Help", 15, "About Quorvandel", W::kGreyed},
    {"Help", 16, "About This Text", W::kGreyed},
};

// Window > Tabs with the search tab in front: one zone with one tab, so
// nothing moves between tabs or zones (the tab-zones test moves between two
// zones); a search tab is not copied to another window. The "-" after
// Rename Tab is a separator like the one after it, not a row.
constexpr int kMenuWalkTabsRow = 8;
constexpr char kMenuWalkTabsName[] = "Tabs";
const TMenuWalkItem kSearchTabTabsItems[] = {
    {kMenuWalkTabsName, 1, "Next Tab", W::kGreyed},
    {kMenuWalkTabsName, 2, "Previous Tab", W::kGreyed},
    {kMenuWalkTabsName, 3, "Move Tab to New Window", W::kGreyed},
    {kMenuWalkTabsName, 4, "Keep Tab", W::kChecks, U::kAgain},
    {kMenuWalkTabsName, 5, "Rename Tab…", W::kOpens, U::kEscape},
    {kMenuWalkTabsName, 6, "Next Zone", W::kGreyed},
    {kMenuWalkTabsName, 7, "Previous Zone", W::kGreyed},
    {kMenuWalkTabsName, 8, "Move Zone to New Window", W::kGreyed},
    {kMenuWalkTabsName, 9, "Show Only This Zone", W::kGreyed},
};

// The text followed by blanks up to that many characters (UTF-8 counted by
// character, not by byte).
std::string MenuWalkPadded(const std::string& text, size_t width) {
  size_t characters = 0;
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return text + std::string(width > characters ? width - characters : 0, ' ');
}

const char* WantName(EMenuWalkWant want) {
  switch (want) {
    case W::kGreyed: return "greyed";
    case W::kOpens: return "opens";
    case W::kSubmenu: return "submenu";
    case W::kToggles: return "toggles";
    case W::kChecks: return "checks";
    case W::kSkipped: return "skipped";
  }
  return "";
}

// The toolbar's first button shows a keyboard-focus frame once a key closed
// a menu and loses it when a dialog took the keys: no change of the program.
const QRect kMenuWalkFocusFrame(8, 26, 52, 32);

// The screen with the focus frame's place blanked.
QImage WalkScreen() {
  QImage shown = Screen().convertToFormat(QImage::Format_RGB32);
  for (int y = kMenuWalkFocusFrame.top(); y <= kMenuWalkFocusFrame.bottom(); ++y)
    for (int x = kMenuWalkFocusFrame.left(); x <= kMenuWalkFocusFrame.right(); ++x) shown.setPixel(x, y, 0);
  return shown;
}

// Waits (with a bound) until the screen differs from the picture.
QImage WalkChangedFrom(const QImage& before, std::chrono::milliseconds bound = std::chrono::seconds(5)) {
  QImage shown;
  for (auto until = MenuWalkClock::now() + bound; MenuWalkClock::now() < until;
       std::this_thread::sleep_for(kMenuWalkPoll)) {
    shown = WalkScreen();
    if (shown != before) break;
  }
  return shown;
}

int MenuWalkDiffering(const QImage& a, const QImage& b, const QRect& r) {
  int count = 0;
  const QRect inside = r.intersected(a.rect()).intersected(b.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return count;
}

int MenuWalkDiffering(const QImage& a, const QImage& b) { return MenuWalkDiffering(a, b, a.rect()); }

// The screen once it has held still for a moment (a menu fading in, a
// dialog laid out), within a bound.
QImage MenuWalkSettled() {
  QImage shown = WalkScreen();
  for (auto until = MenuWalkClock::now() + std::chrono::seconds(4); MenuWalkClock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const QImage again = WalkScreen();
    if (again == shown) break;
    shown = again;
  }
  return shown;
}

// Waits (with a bound) until the screen shows the picture again; answers
// whether it did.
bool MenuWalkBackTo(const QImage& picture, std::chrono::milliseconds bound = std::chrono::seconds(8)) {
  for (auto until = MenuWalkClock::now() + bound; MenuWalkClock::now() < until;
       std::this_thread::sleep_for(kMenuWalkPoll)) {
    if (WalkScreen() == picture) return true;
  }
  return false;
}

// An open menu: its frame and the middle of each item row from the top.
struct TMenuWalkRow {
  int y = 0;
  bool enabled = false;
  bool blank = false;  // no text drawn at all
};
struct TMenuWalkPopup {
  QRect frame;
  std::vector<TMenuWalkRow> rows;
};

// The menu the walk has open: the screen before it opened, with it open, and its rows.
struct TMenuWalkOpen {
  bool shown = false;
  QImage before;
  QImage menu;
  TMenuWalkPopup popup;
};

bool MenuWalkWhite(QRgb p) { return p == qRgb(255, 255, 255); }

// The menu that opened under the title (or a submenu, probed at a point
// above its first row's text), read from the picture: its frame is
// the first line that is not white around the white inside; a separator is a
// line of one light grey across the inside. Measured for the program's menu
// font: an item row is 25 pixels high, a separator adds 2 and draws its line
// on the last line of the row above.
bool FindMenuWalkPopup(const QImage& shown, int titleX, TMenuWalkPopup& popup, int probeY = 24) {
  constexpr int kRowHeight = 25;
  constexpr int kSeparatorHeight = 2;
  if (!MenuWalkWhite(shown.pixel(titleX, probeY))) return false;
  int left = titleX, right = titleX, top = probeY, bottom = probeY;
  while (left > 0 && MenuWalkWhite(shown.pixel(left - 1, probeY))) --left;
  while (right < shown.width() - 1 && MenuWalkWhite(shown.pixel(right + 1, probeY))) ++right;
  while (top > 0 && MenuWalkWhite(shown.pixel(left, top - 1))) --top;
  while (bottom < shown.height() - 1 && MenuWalkWhite(shown.pixel(left, bottom + 1))) ++bottom;
  popup.frame = QRect(QPoint(left - 1, top - 1), QPoint(right + 1, bottom + 1));
  popup.rows.clear();
  auto separator = [&](int y) {
    const QRgb first = shown.pixel(left + 5, y);
    if (MenuWalkWhite(first) || qGray(first) < 150) return false;
    for (int x = left + 5; x <= right - 5; ++x)
      if (shown.pixel(x, y) != first) return false;
    return true;
  };
  auto addRows = [&](int from, int to) {  // the rows between two separators
    const int count = (to - from + kRowHeight / 2) / kRowHeight;
    for (int k = 0; k < count; ++k) {
      TMenuWalkRow row;
      row.y = from + kRowHeight / 2 + k * kRowHeight;
      int darkest = 255;
      for (int y = row.y - 7; y <= row.y + 7; ++y)
        for (int x = left + 19; x <= right - 30; ++x) darkest = std::min(darkest, qGray(shown.pixel(x, y)));
      row.enabled = darkest < 120;
      row.blank = darkest > 225;
      popup.rows.push_back(row);
    }
  };
  int from = top;
  for (int y = top; y <= bottom; ++y) {
    if (!separator(y)) continue;
    addRows(from, y + 1);
    from = y + 1 + kSeparatorHeight;
  }
  addRows(from, bottom + 1);
  return !popup.rows.empty();
}

// The files under home with their sizes and times, the program's logs left out.
std::map<std::string, std::string> MenuWalkFiles(const std::string& home) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string path = it->path().string().substr(home.size());
    if (path.rfind("Quorvandel Logs", 0) == 0 || !it->is_regular_file(ec)) continue;
    std::error_code e2;
    const auto size = fs::file_size(it->path(), e2);
    const auto time = fs::last_write_time(it->path(), e2).time_since_epoch().count();
    files[path] = std::to_string(size) + "@" + std::to_string(time);
  }
  return files;
}

std::string MenuWalkChangedFile(const std::map<std::string, std::string>& before,
                                const std::map<std::string, std::string>& after) {
  for (const auto& [path, stamp] : after) {
    auto it = before.find(path);
    if (it == before.end() || it->second != stamp) return path;
  }
  for (const auto& [path, stamp] : before)
    if (after.find(path) == after.end()) return path + " (removed)";
  return {};
}

std::string MenuWalkClipboard() {
  QCoreApplication::processEvents();
  return QGuiApplication::clipboard()->text().toStdString();
}

// The first line the debug log gained that says what showed: a dialog or a
// message (the log's own progress lines and call stacks left out).
std::string MenuWalkShownLine(const std::string& gained) {
  std::istringstream lines(gained);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '\t' || line[0] == '$') continue;
    if (line.rfind("Condition rows:", 0) == 0 || line.rfind("TickDelta", 0) == 0) continue;
    return line;
  }
  return {};
}

// One walk over every menu of the bar, for one situation of the program.
class TMenuWalk {
 public:
  TMenuWalk(const std::string& pictures, const std::string& home, const char* situation, TFakeInput& input,
            std::ofstream& report)
      : fPictures(pictures), fHome(home), fSituation(situation), fInput(input), fReport(report) {}

  void Walk(const TMenuWalkItem* items, size_t count) {
    // The first menu opened brings the toolbar up to date with the menus:
    // opened and closed once before the picture the walk comes back to.
    fInput.Click(kMenuWalkTitles[0].x, kMenuWalkBarY);
    MenuWalkSettled();
    fInput.Press(kMenuWalkEscape);
    Rest();
    MenuWalkSettled();
    fStart = WalkScreen();
    for (const TMenuWalkTitle& title : kMenuWalkTitles) {
      std::vector<const TMenuWalkItem*> rows;
      for (size_t i = 0; i < count; ++i)
        if (std::string(items[i].menu) == title.name) rows.push_back(&items[i]);
      WalkMenu(title, rows);
    }
  }

  // The items of the submenu the menu's row carries, the same way.
  void WalkSubmenu(const TMenuWalkTitle& menu, int row, const char* name, const TMenuWalkItem* items, size_t count) {
    std::vector<const TMenuWalkItem*> rows;
    for (size_t i = 0; i < count; ++i) rows.push_back(&items[i]);
    fSubmenuRow = row;
    WalkMenu(TMenuWalkTitle{name, menu.x}, rows);
    fSubmenuRow = 0;
  }

 private:
  // The screen as it is now, focus frame and all.
  void Save(const std::string& name) {
    EXPECT_TRUE(Screen().save(QString::fromStdString(fPictures + fSituation + "-" + name + ".png"), "PNG")) << name;
  }

  void Rest() { fInput.MoveTo(kMenuWalkRestX, kMenuWalkRestY); }

  // Opens the menu by a click on its title; false when nothing opened.
  // While a submenu is walked, its menu opens and its row is hovered: the
  // submenu is what showed right of the menu.
  bool OpenMenu(const TMenuWalkTitle& title, const QImage& before, QImage& shown, TMenuWalkPopup& popup) {
    fInput.Click(title.x, kMenuWalkBarY);
    WalkChangedFrom(before);
    shown = MenuWalkSettled();
    if (!FindMenuWalkPopup(Screen(), title.x, popup)) return false;
    if (fSubmenuRow == 0) return true;
    if (fSubmenuRow > static_cast<int>(popup.rows.size())) return false;
    const QImage menu = shown;
    const QRect frame = popup.frame;
    fInput.MoveTo(frame.left() + 40, popup.rows[static_cast<size_t>(fSubmenuRow - 1)].y);
    for (auto until = MenuWalkClock::now() + std::chrono::seconds(4); MenuWalkClock::now() < until;
         std::this_thread::sleep_for(kMenuWalkPoll)) {
      const QImage now = WalkScreen();
      if (MenuWalkDiffering(now, menu) - MenuWalkDiffering(now, menu, frame) > 300) break;
    }
    shown = MenuWalkSettled();
    QRect box;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = frame.right() + 1; x < shown.width(); ++x)
        if (shown.pixel(x, y) != menu.pixel(x, y)) box |= QRect(x, y, 1, 1);
    if (box.isEmpty()) return false;
    int probeY = box.top();
    while (probeY < box.top() + 8 && !MenuWalkWhite(shown.pixel(box.center().x(), probeY))) ++probeY;
    return FindMenuWalkPopup(shown, box.center().x(), popup, probeY);
  }

  // Closes whatever menus are open and waits for the screen to show the picture.
  bool CloseMenus(const QImage& picture) {
    for (int i = 0; i < 3 && WalkScreen() != picture; ++i) {
      fInput.Press(kMenuWalkEscape);
      if (MenuWalkBackTo(picture, std::chrono::milliseconds(1500))) return true;
    }
    return WalkScreen() == picture;
  }

  void Line(const TMenuWalkTitle& title, const TMenuWalkItem& item, const char* drawn, const std::string& did) {
    fReport << MenuWalkPadded(title.name, 11) << " " << MenuWalkPadded(std::to_string(item.row), 3) << " "
            << MenuWalkPadded(item.name, 42) << " " << MenuWalkPadded(WantName(item.want), 8) << " "
            << MenuWalkPadded(drawn, 8) << " " << did << "\n";
    fReport.flush();
  }

  // The menu stays open over greyed and skipped rows (a click on a greyed
  // row leaves it open); it opens again after an item that did something.
  void WalkMenu(const TMenuWalkTitle& title, const std::vector<const TMenuWalkItem*>& items) {
    SCOPED_TRACE(std::string(fSituation) + " " + title.name);
    Rest();
    TMenuWalkOpen open;
    open.before = fStart;
    ASSERT_TRUE(OpenMenu(title, open.before, open.menu, open.popup)) << "the " << title.name << " menu did not open";
    open.shown = true;
    Save(title.name);
    EXPECT_EQ(open.popup.rows.size(), items.size()) << "the " << title.name << " menu shows another number of rows";
    for (size_t i = 0; i < items.size() && i < open.popup.rows.size(); ++i) WalkItem(title, *items[i], open);
    if (open.shown) CloseMenus(open.before);
  }

  void Prepare(EMenuWalkPrepare prepare) {
    switch (prepare) {
      case P::kNothing: return;
      case P::kEntryWordSelected:
      case P::kEntryWord:
        // Another word each time, so that each copy changes the clipboard.
        fInput.Click(kMenuWalkEntryX, kMenuWalkEntryY);
        fInput.Type(kMenuWalkWords[fPrepared++ % std::size(kMenuWalkWords)]);
        if (prepare == P::kEntryWordSelected) fInput.Press('a', kMenuWalkControl);
        break;
      case P::kClipboardWord:
        // Copied by the program itself (it then answers for the clipboard),
        // and the entry emptied again.
        fInput.Click(kMenuWalkEntryX, kMenuWalkEntryY);
        fInput.Type("grace");
        fInput.Press('a', kMenuWalkControl);
        fInput.Press('c', kMenuWalkControl);
        fInput.Press(kMenuWalkBackSpace);
        break;
    }
    Rest();
    MenuWalkSettled();
  }

  // Chooses the item of the menu at its row again (a toggle back).
  void ChooseAgain(const TMenuWalkTitle& title, int row) {
    QImage shown;
    TMenuWalkPopup popup;
    const QImage before = WalkScreen();
    if (!OpenMenu(title, before, shown, popup) || row > static_cast<int>(popup.rows.size())) return;
    fInput.Click(popup.frame.center().x(), popup.rows[static_cast<size_t>(row - 1)].y);
  }

  void Undo(const TMenuWalkTitle& title, const TMenuWalkItem& item) {
    switch (item.undo) {
      case U::kNothing: break;
      case U::kEscape: fInput.Press(kMenuWalkEscape); break;
      case U::kCloseWindow: fInput.Press('w', kMenuWalkControl); break;
      case U::kCloseUnsaved: {
        const size_t asked = ReadDebugLog(fHome).size();
        fInput.Press('w', kMenuWalkControl);
        for (auto until = MenuWalkClock::now() + std::chrono::seconds(5);
             MenuWalkClock::now() < until && ReadDebugLog(fHome).find("before closing?", asked) == std::string::npos;
             std::this_thread::sleep_for(kMenuWalkPoll)) {
        }
        MenuWalkSettled();
        // Yes is the default button; No is the next one.
        fInput.Press(kMenuWalkTab);
        fInput.Press(' ');
        break;
      }
      case U::kCloseDuplicate: fInput.CloseWindowAt(kMenuWalkDuplicateX, kMenuWalkDuplicateY); break;
      case U::kAgain: ChooseAgain(title, item.row); break;
      case U::kClearEntry:
        fInput.Click(kMenuWalkEntryX, kMenuWalkEntryY);
        fInput.Press('a', kMenuWalkControl);
        fInput.Press(kMenuWalkBackSpace);
        break;
      case U::kReopenSearchTab: {
        // File > New Search Window fills the emptied workspace again.
        QImage shown;
        TMenuWalkPopup popup;
        if (OpenMenu(kMenuWalkTitles[0], WalkScreen(), shown, popup) && popup.rows.size() >= 2)
          fInput.Click(popup.frame.left() + 40, popup.rows[1].y);
        break;
      }
    }
    Rest();
  }

  // Back where the walk was before the item; a program left changed is a
  // fault, and the walk goes on from there.
  void BackToStart(const std::string& what, std::string& did) {
    if (MenuWalkBackTo(fStart)) return;
    fInput.Press(kMenuWalkEscape);
    if (MenuWalkBackTo(fStart, std::chrono::seconds(2))) return;
    const QImage now = MenuWalkSettled();
    ADD_FAILURE() << what << " left the program changed (" << MenuWalkDiffering(now, fStart) << " pixels)";
    did += "; LEFT THE PROGRAM CHANGED";
    Save("left-" + what);
    fStart = now;
  }

  // The check mark's place left of a row's text.
  static QImage CheckArea(const QImage& shown, const TMenuWalkPopup& popup, int row) {
    const int y = popup.rows[static_cast<size_t>(row - 1)].y;
    return shown.copy(QRect(popup.frame.left() + 2, y - 8, 24, 17));
  }

  // An item whose state shows only as its check mark: chosen, the menu
  // opened again shows the mark changed; chosen once more, as it was.
  void WalkCheckItem(const TMenuWalkTitle& title, const TMenuWalkItem& item, const QImage& menu,
                     const TMenuWalkPopup& popup, const char* drawn) {
    const std::string what = std::string(title.name) + "-" + std::to_string(item.row);
    const QImage before = CheckArea(menu, popup, item.row);
    fInput.Click(popup.frame.left() + 40, popup.rows[static_cast<size_t>(item.row - 1)].y);
    Rest();
    MenuWalkBackTo(fStart, std::chrono::seconds(3));
    QImage shown;
    TMenuWalkPopup again;
    bool changed = false;
    if (OpenMenu(title, WalkScreen(), shown, again) && static_cast<int>(again.rows.size()) >= item.row) {
      Save(what);
      changed = CheckArea(shown, again, item.row) != before;
    }
    CloseMenus(fStart);
    EXPECT_TRUE(changed) << "its check mark did not change";
    std::string did = changed ? "check mark changed" : "DID NOTHING";
    Undo(title, item);
    MenuWalkBackTo(fStart, std::chrono::seconds(3));
    bool back = false;
    if (OpenMenu(title, WalkScreen(), shown, again) && static_cast<int>(again.rows.size()) >= item.row)
      back = CheckArea(shown, again, item.row) == before;
    CloseMenus(fStart);
    EXPECT_TRUE(back) << "choosing it again did not take its check mark back";
    if (!back) did += "; NOT TAKEN BACK";
    BackToStart(what, did);
    Line(title, item, drawn, did);
  }

  void WalkItem(const TMenuWalkTitle& title, const TMenuWalkItem& item, TMenuWalkOpen& open) {
    const std::string what = std::string(title.name) + "-" + std::to_string(item.row);
    SCOPED_TRACE(what + " " + item.name);
    if (open.shown && item.prepare != P::kNothing) {
      CloseMenus(open.before);
      open.shown = false;
    }
    if (!open.shown) {
      Prepare(item.prepare);
      open.before = WalkScreen();
      open.shown = OpenMenu(title, open.before, open.menu, open.popup);
      if (!open.shown || static_cast<size_t>(item.row) > open.popup.rows.size()) {
        ADD_FAILURE() << "the menu did not open again";
        Line(title, item, "?", "the menu did not open");
        return;
      }
    }
    const QImage before = open.before;
    const QImage menu = open.menu;
    const TMenuWalkPopup popup = open.popup;
    const TMenuWalkRow& row = popup.rows[static_cast<size_t>(item.row - 1)];
    const char* drawn = row.blank ? "BLANK" : row.enabled ? "enabled" : "greyed";
    const int x = popup.frame.left() + 40;
    std::string did;
    if (item.want == W::kSkipped) {
      Line(title, item, drawn, std::string("skipped: ") + item.why);
      return;
    }
    EXPECT_FALSE(row.blank) << "the row is drawn without text";
    if (!row.enabled) {
      EXPECT_STREQ(WantName(item.want), "greyed") << "drawn greyed";
      fInput.Click(x, row.y);
      Rest();
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      const int changed = MenuWalkDiffering(WalkScreen(), menu);
      EXPECT_EQ(changed, 0) << "the greyed item did something";
      did = changed == 0 ? "nothing changed" : "CHANGED " + std::to_string(changed) + " pixels";
      if (changed != 0 || item.prepare != P::kNothing) {
        CloseMenus(before);
        open.shown = false;
        if (item.prepare != P::kNothing) Undo(title, item);
        BackToStart(what, did);
      }
      Line(title, item, drawn, did);
      return;
    }
    EXPECT_STRNE(WantName(item.want), "greyed") << "drawn enabled";
    open.shown = false;
    if (item.want == W::kSubmenu) {
      fInput.MoveTo(x, row.y);
      // The row lights up at once; its submenu follows after a delay, beside
      // the menu (within a bound).
      int shownOutside = 0;
      for (auto until = MenuWalkClock::now() + std::chrono::seconds(4);
           shownOutside <= 300 && MenuWalkClock::now() < until; std::this_thread::sleep_for(kMenuWalkPoll)) {
        const QImage shown = WalkScreen();
        shownOutside = MenuWalkDiffering(shown, menu) - MenuWalkDiffering(shown, menu, popup.frame);
      }
      MenuWalkSettled();
      EXPECT_GT(shownOutside, 300) << "hovering it showed no submenu";
      did = shownOutside > 300 ? "submenu shown" : "NO SUBMENU SHOWN";
      Save(what);
      Rest();
      CloseMenus(before);
      BackToStart(what, did);
      Line(title, item, drawn, did);
      return;
    }
    if (item.want == W::kChecks) {
      WalkCheckItem(title, item, menu, popup, drawn);
      return;
    }
    const std::string logBefore = ReadDebugLog(fHome);
    const std::string clipboardBefore = MenuWalkClipboard();
    const auto filesBefore = MenuWalkFiles(fHome);
    fInput.Click(x, row.y);
    Rest();
    // Something shows, the clipboard or a file changes: whichever comes
    // first, within a bound.
    std::string clipboard = clipboardBefore;
    int changed = 0;
    for (auto until = MenuWalkClock::now() + std::chrono::seconds(8); MenuWalkClock::now() < until;
         std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
      changed = MenuWalkDiffering(WalkScreen(), before);
      clipboard = MenuWalkClipboard();
      if (changed > 20 || clipboard != clipboardBefore) break;
    }
    const QImage after = MenuWalkSettled();
    changed = MenuWalkDiffering(after, before);
    const std::string changedFile = MenuWalkChangedFile(filesBefore, MenuWalkFiles(fHome));
    const std::string log = ReadDebugLog(fHome);
    const std::string shownLine = log.size() > logBefore.size() ? MenuWalkShownLine(log.substr(logBefore.size())) : "";
    clipboard = MenuWalkClipboard();
    Save(what);
    const bool something = changed > 20 || clipboard != clipboardBefore || !changedFile.empty();
    EXPECT_TRUE(something) << "the enabled item did nothing the walk can see";
    if (!something) {
      did = "DID NOTHING";
    } else {
      if (changed > 20) did = "screen changed (" + std::to_string(changed) + " pixels)";
      if (clipboard != clipboardBefore) did += std::string(did.empty() ? "" : ", ") + "clipboard \"" + clipboard + "\"";
      if (!changedFile.empty()) did += std::string(did.empty() ? "" : ", ") + "file " + changedFile;
    }
    if (!shownLine.empty()) did += "; log: " + shownLine.substr(0, 100);
    Undo(title, item);
    if (item.want == W::kToggles) {
      // Toggled back, the screen shows what it showed before the item.
      EXPECT_TRUE(MenuWalkBackTo(before)) << "choosing it again did not toggle it back";
    }
    BackToStart(what, did);
    Line(title, item, drawn, did);
  }

  std::string fPictures;
  std::string fHome;
  const char* fSituation;
  TFakeInput& fInput;
  std::ofstream& fReport;
  QImage fStart;
  size_t fPrepared = 0;
  int fSubmenuRow = 0;  // the row of the menu whose submenu is walked, 0 for the menu itself
};

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(MenuWalkStart, EveryItemOnTheDisplay) {
  const char* folder = std::getenv(kMenuWalkFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the menu walk test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";
  std::ofstream report(pictures + "report.txt");
  report << MenuWalkPadded("menu", 11) << " row " << MenuWalkPadded("item", 42) << " expected drawn    what it did\n";

  // 1. The first start with no texts: the empty workspace.
  {
    TTempFolder home;
    const std::string& h = home.Path();
    const pid_t pid = SpawnProgram(program, h, std::string());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
    input.MoveTo(kMenuWalkRestX, kMenuWalkRestY);
    PaintedScreen();
    MenuWalkSettled();
    report << "\n== first start, no texts: an empty workspace\n";
    TMenuWalk walk(pictures, h, "empty", input, report);
    walk.Walk(kEmptyWorkspaceItems, std::size(kEmptyWorkspaceItems));
    const std::string log = ReadDebugLog(h);
    EXPECT_EQ(log.find("Unknown error"), std::string::npos) << log;
    EXPECT_EQ(FinishProgram(pid), 0);
    std::ofstream(pictures + "debug-empty.log") << ReadDebugLog(h);
  }

  // 2. A text installed and a search tab open on it (New > Search Tab).
  {
    TTempFolder home;
    const std::string& h = home.Path();
    WriteHomeText(h, 3100);
    const pid_t pid = SpawnProgram(program, h, std::string());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
    QImage shown = PaintedScreen();
    input.Click(kMenuWalkNewX, kMenuWalkToolbarY);
    ScreenChangedFrom(shown);
    MenuWalkSettled();
    // Search Tab lists the library's texts by kind: the one text, KJVB.
    input.Click(60, kMenuWalkSearchTabY);
    MenuWalkSettled();
    input.Click(kMenuWalkSearchTabTextX, kMenuWalkSearchTabY + 4);
    ASSERT_TRUE(WaitForLog(h, "Search tab opened on KJVB")) << ReadDebugLog(h);
    input.MoveTo(kMenuWalkRestX, kMenuWalkRestY);
    MenuWalkSettled();
    report << "\n== a text installed, a search tab open on it\n";
    TMenuWalk walk(pictures, h, "search", input, report);
    walk.Walk(kSearchTabItems, std::size(kSearchTabItems));
    walk.WalkSubmenu(kMenuWalkTitles[7], kMenuWalkTabsRow, kMenuWalkTabsName, kSearchTabTabsItems,
                     std::size(kSearchTabTabsItems));
    const std::string log = ReadDebugLog(h);
    EXPECT_EQ(log.find("Unknown error"), std::string::npos) << log;
    EXPECT_EQ(FinishProgram(pid), 0);
    std::ofstream(pictures + "debug-search.log") << ReadDebugLog(h);
  }
}

TEST(MenuWalkStart, EveryItemDoesItsJobOrIsGreyed) {
  if (std::getenv(kMenuWalkFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("menu-walk");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kMenuWalkChildTest, kMenuWalkFolderVariable, folder));
  std::ifstream in(folder + "report.txt");
  std::stringstream text;
  text << in.rdbuf();
  // Every item of both walks has its line.
  const std::string report = text.str();
  EXPECT_EQ(static_cast<size_t>(std::count(report.begin(), report.end(), '\n')),
            std::size(kEmptyWorkspaceItems) + std::size(kSearchTabItems) + std::size(kSearchTabTabsItems) + 5)
      << report;
  for (const char* name :
       {"empty-File.png", "empty-Window.png", "search-File.png", "search-Edit.png", "search-Tabs.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}
