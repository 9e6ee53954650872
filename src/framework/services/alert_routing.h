#pragma once
// Alerts as the program calls them: an alert about a document is shown as a
// sheet on that document's window when it can be, else as an application
// alert; the chosen button goes to the owning document or to the
// application. Question lists have fixed button layouts (titles of list 140),
// a few warnings are shown once per run. An alert that could not be shown
// answers 0, which names no button: it is never taken as a confirmation.

#include <cstdint>
#include <string>

class TDocument;

// The answer of a routine whose alert went to a sheet: the button then
// reaches the owner's AlertResult only.
inline constexpr int16_t kAlertAnsweredBySheet = -1;
// The document kind of the progress dialogs, which never carry a sheet of
// the MacRoman routines.
inline constexpr int16_t kProgressDialogDocKind = 54;

// The document an alert is up for (nil when none); its controls take no clicks.
extern TDocument* gAlertOwnerDocument;

int16_t DoShowAlertMac(int16_t kind, int16_t list, int16_t index, int16_t detail, int16_t button1,
                       int16_t button2, int16_t button3, const std::string& param1,
                       const std::string& param2, TDocument* owner);
// The UTF-16 pair when param1 is not empty, else the MacRoman pair.
int16_t DoShowAlert(int16_t kind, int16_t list, int16_t index, int16_t detail, int16_t button1,
                    int16_t button2, int16_t button3, const std::string& param1Mac,
                    const std::string& param2Mac, const std::u16string& param1,
                    const std::u16string& param2, TDocument* owner);

// The button titles (list 140) of a question list; all 0 for a list without
// a layout.
void GetQuestionButtons(int16_t list, int16_t index, int16_t& button1, int16_t& button2,
                        int16_t& button3);

void ShowAlertMac(int16_t list, int16_t index, const std::string& param1);
void ShowAlertW(int16_t list, int16_t index, const std::u16string& param1);
void ShowAlert2Mac(int16_t list, int16_t index, const std::string& param1, const std::string& param2);
void ShowAlertForDocMac(int16_t list, int16_t index, const std::string& param1, TDocument* owner);
void ShowAlert2ForDocMac(int16_t list, int16_t index, const std::string& param1,
                         const std::string& param2, TDocument* owner);
void ShowAlertDetailMac(int16_t list, int16_t index, int16_t detail, const std::string& param1);
void ShowAlertDetailW(int16_t list, int16_t index, int16_t detail, const std::u16string& param1);
void ShowAlert2DetailW(int16_t list, int16_t index, int16_t detail, const std::u16string& param1,
                       const std::u16string& param2);
void ShowAlertDetailForDocMac(int16_t list, int16_t index, int16_t detail, const std::string& param1,
                              TDocument* owner);
void ShowAppAlertMac(int16_t list, int16_t index, const std::string& param1);
void ShowAppAlert2Mac(int16_t list, int16_t index, const std::string& param1, const std::string& param2);
void ShowAppAlertDetailMac(int16_t list, int16_t index, int16_t detail, const std::string& param1);
void ShowAppAlertW(int16_t list, int16_t index, const std::u16string& param1);
void ShowAlertButtonsMac(TDocument* owner, int16_t list, int16_t index, int16_t buttonSet,
                         const std::string& param1, const std::string& param2);
void ShowAlertButtonsDetailMac(TDocument* owner, int16_t list, int16_t index, int16_t detail,
                               int16_t buttonSet, const std::string& param1, const std::string& param2);
void ShowAlertButtonsDetailW(TDocument* owner, int16_t list, int16_t index, int16_t detail,
                             int16_t buttonSet, const std::u16string& param1,
                             const std::u16string& param2);

// Questions: the button number chosen (1 to 3), 0 when nothing was shown.
int16_t AskQuestionMac(int16_t list, int16_t index, int16_t detail, const std::string& param1,
                       const std::string& param2);
int16_t AskQuestionW(int16_t list, int16_t index, int16_t detail, const std::u16string& param1,
                     const std::u16string& param2);
// True exactly when button 1 was chosen.
bool ConfirmMac(int16_t list, int16_t index, const std::string& param1);
bool ConfirmW(int16_t list, int16_t index, const std::u16string& param1);
bool ConfirmDetailMac(int16_t list, int16_t index, int16_t detail, const std::string& param1);
bool ConfirmDetailW(int16_t list, int16_t index, int16_t detail, const std::u16string& param1);
bool ConfirmStandardMac(int16_t index, const std::string& param1, const std::string& param2);
bool ConfirmStandardW(int16_t index, const std::u16string& param1, const std::u16string& param2);

// Warning kind of list 145, at most once per run per group {2,3}, {4}, {5},
// {6,7}, {8}; nothing while the "suppresswarnings" setting is on. With redraw
// the document's window repaints before the box covers it.
void ShowWarningOnce(int16_t kind, TDocument* document, bool redraw);
// The warning of the kind (and its group) is no longer needed this run.
void MarkWarningShown(int16_t kind);
// Forgets the warnings shown (tests).
void ResetWarningsShownOnce();

// Lower layers show an application alert with a detail string through this.
using TShowAlertDetailProc = void (*)(int16_t list, int16_t index, int16_t detail,
                                      const std::string& param1);
extern TShowAlertDetailProc gShowAlertDetailProc;
