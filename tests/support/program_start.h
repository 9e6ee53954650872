#pragma once
// What tests that start the program for real share: finding a helper program
// on the PATH, starting and ending the program, reading its debug log, and
// keys and clicks sent through the X server's test extension.

#include <sys/types.h>

#include <chrono>
#include <string>

// An executable of that name in a folder of PATH.
bool OnPath(const std::string& program);
// Why a test that starts the program on an X display cannot run here ("program
// not built", no xvfb-run); empty when it can.
std::string WhyNoDisplayRun();
// The folder a display test leaves its pictures in: the one QVN_KEEP_PICTURES
// names when it is set (so they stay for a look), else the fallback.
std::string PicturesFolder(const std::string& fallback);
// Gives home (as "-p" gives it to the program) the Bible-sized text "KJVB" of
// that many verses, listed in its text library by the stored path from the
// program's folder on.
void WriteHomeText(const std::string& home, int verseCount);

// The text of the newest "Debug-Log-…" file in home's "Quorvandel Logs"
// folder; empty without one.
std::string ReadDebugLog(const std::string& home);

// The program started with its own data under home ("-n -log -p home"),
// opening the file when one is given; -1 when it could not be started.
pid_t SpawnProgram(const std::string& program, const std::string& home, const std::string& file);
// Waits (with a bound) for the program to end by itself; answers its exit
// status, -1 when it did not end in time (it is then killed).
int WaitForProgramEnd(pid_t pid, std::chrono::seconds bound = std::chrono::seconds(30));
// The folder in the build tree a display test leaves its pictures in, for a
// reviewer to look at (QVN_KEEP_PICTURES, when set, names another).
std::string BuildPicturesFolder(const std::string& name);
// Asks the program to end and waits for it (killing it after a bound);
// answers its exit status, -1 when it did not end by itself. When the quit
// asks whether to save the session (work left unsaved), the answer is Yes
// with "Session at quit" in the program's home.
int FinishProgram(pid_t pid, std::chrono::seconds bound = std::chrono::seconds(20));
// Waits (with a bound) until the debug log holds the text.
bool WaitForLog(const std::string& home, const std::string& text);
// How often the debug log holds the text.
size_t LogCount(const std::string& home, const std::string& text);
// Waits (with a bound) until the debug log holds the text more often than
// the count taken before the step.
bool WaitForMoreLog(const std::string& home, const std::string& text, size_t before,
                    std::chrono::seconds bound = std::chrono::seconds(20));
// The last line of the debug log that begins with the text; empty without one.
std::string LastLogLine(const std::string& home, const std::string& text);
// WriteHomeText, with the search tabs set to search words (not read the
// entry as verse references) and to offer no flexible search.
void WriteHomeWordsSearchText(const std::string& home, int verseCount);

// Keys and mouse clicks through the X server's test extension, loaded at run
// time; Ready() is false without a display or the extension.
class TFakeInput {
 public:
  TFakeInput();
  ~TFakeInput();
  TFakeInput(const TFakeInput&) = delete;
  TFakeInput& operator=(const TFakeInput&) = delete;
  bool Ready() const { return fDisplay != nullptr; }
  // Presses and releases the key, with the modifier key held when one is given.
  void Press(unsigned long keysym, unsigned long modifier = 0);
  // The same with two modifier keys held (Control and Shift).
  void PressWithTwo(unsigned long keysym, unsigned long first, unsigned long second);
  // A click of the left button at a screen point: the pointer moves there
  // first and the button is held briefly, as a hand does (a dialog just shown
  // misses a press that comes with the pointer's arrival).
  void Click(int x, int y);
  // The same with the right button (a context menu).
  void RightClick(int x, int y);
  // Presses of the left button in quick succession at a screen point, as a
  // double or triple click.
  void Clicks(int x, int y, int count);
  // Moves the pointer to a screen point without a click (a hover).
  void MoveTo(int x, int y);
  // Types the text key by key, with Shift for capitals and shifted signs.
  void Type(const std::string& text);
  // The left button pressed at one point and released at another, the
  // pointer moving there in steps as a hand moves it and resting there for
  // the hold before the release.
  void Drag(int fromX, int fromY, int toX, int toY,
            std::chrono::milliseconds hold = std::chrono::milliseconds(120));
  // The left button pressed at a point and held, the pointer then moved in
  // steps to another point with the button still down, and the button let
  // go: a drag whose middle a test can look at.
  void ButtonDown(int x, int y);
  void MoveHeld(int fromX, int fromY, int toX, int toY);
  void ButtonUp();
  // A key held down or let go (a modifier held across a press).
  void HoldKey(unsigned long keysym, bool down);
  // Turns the wheel over a point by that many notches: towards the user
  // (the text moves on) when positive, away when negative.
  void Wheel(int x, int y, int notches);
  // Gives the top window under the point that size (no window manager
  // stands between the test and the window); false when no window is there.
  bool ResizeWindowAt(int x, int y, int width, int height);
  // Asks the top window under the point to close, as a window manager's
  // close button does; false when no window is there.
  bool CloseWindowAt(int x, int y);

 private:
  void* fX11 = nullptr;
  void* fXtst = nullptr;
  void* fDisplay = nullptr;
  void* (*fOpen)(const char*) = nullptr;
  int (*fClose)(void*) = nullptr;
  int (*fFlush)(void*) = nullptr;
  unsigned char (*fKeycode)(void*, unsigned long) = nullptr;
  int (*fFakeKey)(void*, unsigned int, int, unsigned long) = nullptr;
  int (*fFakeMotion)(void*, int, int, int, unsigned long) = nullptr;
  int (*fFakeButton)(void*, unsigned int, int, unsigned long) = nullptr;
  unsigned long (*fRootWindow)(void*) = nullptr;
  int (*fTranslate)(void*, unsigned long, unsigned long, int, int, int*, int*, unsigned long*) = nullptr;
  int (*fResize)(void*, unsigned long, unsigned int, unsigned int) = nullptr;
  unsigned long (*fInternAtom)(void*, const char*, int) = nullptr;
  int (*fSendEvent)(void*, unsigned long, int, long, void*) = nullptr;
};

// Runs this test program's test of that name again under xvfb-run (a
// 1280x800 screen), with the variable set to the folder; false when it did
// not pass.
bool RunTestOnDisplay(const char* test, const char* variable, const std::string& folder);
// Why the test that starts its display side with RunTestOnDisplay cannot
// run in this process: the process is that display side (the variable is
// set), or WhyNoDisplayRun's reason; empty when it can.
std::string WhyNoDisplayRunFrom(const char* variable);
// The build tree's pictures folder of that name (as BuildPicturesFolder
// gives it), emptied of an earlier run's pictures.
std::string FreshPicturesFolder(const std::string& name);

// The text of a PDF the program printed, laid out as on the page (empty when
// pdftotext cannot read it).
std::string PrintedPdfText(const std::string& pdf);
