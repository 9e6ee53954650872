#pragma once
// Messages are list strings with "%@" (or "%1$@", "%2$@", "%3$@") slots filled
// at run time; alerts are message boxes whose texts and button titles all come
// from string lists. The alert logic is portable; a sink shows the box.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/obj.h"

// ---- Texts with parameters ---------------------------------------------------

// Replaces the first occurrence of search in text; no change when absent.
void ReplaceFirstStr(const std::string& search, const std::string& replacement, std::string& text);
void ReplaceFirstUStr(const std::u16string& search, const std::u16string& replacement,
                      std::u16string& text);

// In: text holds the parameter. Out: the list text with its first "%@" replaced.
void GetListStringWithParamMac(int16_t listId, int16_t index, std::string& text);
void GetListStringWithParam(int16_t listId, int16_t index, std::u16string& text);
// In: text holds the first parameter; the second fills the next "%@".
void GetListStringWith2ParamsMac(int16_t listId, int16_t index, const std::string& second,
                                 std::string& text);
void GetListStringWithParamAndMacParam(int16_t listId, int16_t index, const std::string& second,
                                       std::u16string& text);
void GetListStringWith2Params(int16_t listId, int16_t index, const std::u16string& second,
                              std::u16string& text);
// Translated through the table of the kind, then the parameters substituted.
// Index 0 or less makes the first parameter the whole message.
void GetListStringWith3Params(int16_t kind, int16_t listId, int16_t index,
                              const std::u16string& first, const std::u16string& second,
                              const std::u16string& third, std::u16string& result);
void DoGetListStringWithParams(int16_t kind, int16_t listId, int16_t index,
                               const std::u16string& first, const std::u16string& second,
                               std::u16string& result);
void GetListStringWithParams(int16_t kind, int16_t listId, int16_t index,
                             const std::u16string& first, const std::u16string& second,
                             std::u16string& result);
void GetLocalizedListStringWith2Params(int16_t kind, int16_t listId, int16_t index,
                                       const std::u16string& first, const std::u16string& second,
                                       std::u16string& result);
void DoGetLocalizedListStringWith2Params(int16_t kind, int16_t listId, int16_t index,
                                         const std::u16string& first,
                                         const std::u16string& second, std::u16string& result);
void GetLocalizedListStringWith2ParamsMac(int16_t kind, int16_t listId, int16_t index,
                                          const std::string& first, const std::string& second,
                                          std::string& result);

// ---- Alerts --------------------------------------------------------------------

// String list of button titles, and of the file-error alert.
inline constexpr int16_t kButtonTitlesList = 140;
inline constexpr int16_t kFileErrorAlertList = 7008;
// The alert whose Cancel and No places are exchanged.
inline constexpr int16_t kSwappedButtonsAlertList = 165;
// Network errors: their report block is the transport's last error text.
inline constexpr int16_t kNetworkErrorAlertList = 7013;

// Alert kinds.
enum : int32_t { kAlertPlain = 0, kAlertCaution = 1, kAlertCautionWrapper = 2 };

class TNativeWindow;
// The native window that owns an alert box (nil = none).
using TAlertOwner = TNativeWindow*;

// The record of button titles and default button, reset before each alert.
struct AlertStdCFStringAlertParamRec {
  int32_t fVersion = 0;
  int16_t fDefaultButton = 1;  // 1 first, 2 cancel, 3 other button
  std::u16string fDefaultText;
  std::u16string fCancelText;
  std::u16string fOtherText;
};
extern AlertStdCFStringAlertParamRec gAlertParams;

// The full text of the latest alert and its report block; "no alerts" at first.
extern std::u16string LastAlertText;

// Native button places of a message box, numbered as the box answers them.
enum EAlertButton : int32_t {
  kAlertNoButton = 0,
  kAlertOK = 1,
  kAlertCancel = 2,
  kAlertYes = 6,
  kAlertNo = 7,
};
enum EAlertIcon : int32_t { kAlertIconInformation, kAlertIconWarning, kAlertIconQuestion };

struct TAlertButtonSpec {
  EAlertButton fPlace = kAlertNoButton;
  std::u16string fTitle;
};

// Everything a sink needs to show one box.
struct TAlertBoxSpec {
  int16_t fAlertList = 0;
  TAlertOwner fOwner = nullptr;
  std::u16string fCaption;
  std::u16string fText;
  EAlertIcon fIcon = kAlertIconInformation;
  bool fSystemModal = false;
  // In the order they stand in the box.
  std::vector<TAlertButtonSpec> fButtons;
  EAlertButton fDefaultButton = kAlertNoButton;
};

// Shows alert boxes. Answers the place of the button pressed (kAlertNoButton
// when the box could not be shown).
class TAlertSink : public TObj {
 public:
  virtual EAlertButton ShowAlertBox(const TAlertBoxSpec& spec) = 0;
};
// Borrowed; nil shows nothing and answers 0.
void SetAlertSink(TAlertSink* sink);
TAlertSink* GetAlertSink();

// Hooks filled by the upper layers; nil ones are skipped.
using TAlertProcedureHook = void (*)();
using TAlertOwnerHook = TAlertOwner (*)();
extern TAlertProcedureHook gAlertArrowCursorHook;      // sets the arrow cursor
extern TAlertOwnerHook gFrontOwnWindowHook;           // program's frontmost window
extern TAlertOwnerHook gFrontWorkspaceWindowHook;     // front workspace window
extern TAlertProcedureHook gCopyAlertReportHook;      // copy inside an alert box

// The HTTP transport's last error text (empty when none), shown in place of
// the call stack for network-error alerts. Safe from any thread.
void SetLastHTTPErrorText(const std::u16string& text);
std::u16string GetLastHTTPErrorText();

// Builds the titles and texts of an alert; buttonCount 0 means no button.
void PrepareListAlert(int16_t listId, int16_t index, int16_t detailIndex, int16_t defaultTitle,
                      int16_t cancelTitle, int16_t otherTitle, const std::u16string& first,
                      const std::u16string& second, int16_t& buttonCount, int16_t& style,
                      std::u16string& text, std::u16string& detail);

// The box of a prepared alert for a message-box type of 1, 2 or 3 buttons.
TAlertBoxSpec MakeAlertBoxSpec(int16_t alertList, int16_t buttonCount, int32_t alertKind,
                               const std::u16string& message, TAlertOwner owner);

// Answers 1, 2 or 3 by the button (see the alert table), 0 when nothing was
// shown (a nested alert, no buttons, no sink).
int16_t RunListAlert(int32_t alertKind, int16_t listId, int16_t index, int16_t detailIndex,
                     int16_t defaultTitle, int16_t cancelTitle, int16_t otherTitle,
                     const std::u16string& first, const std::u16string& second,
                     TAlertOwner owner);
int16_t ListAlert(int32_t alertKind, int16_t listId, int16_t index, int16_t detailIndex,
                  int16_t defaultTitle, int16_t cancelTitle, int16_t otherTitle,
                  const std::u16string& first, const std::u16string& second);
int16_t ListAlertInWindow(int32_t alertKind, int16_t listId, int16_t index, int16_t detailIndex,
                          int16_t defaultTitle, int16_t cancelTitle, int16_t otherTitle,
                          const std::u16string& first, const std::u16string& second,
                          TAlertOwner owner);
int16_t ListAlertMac(int32_t alertKind, int16_t listId, int16_t index, int16_t detailIndex,
                     int16_t defaultTitle, int16_t cancelTitle, int16_t otherTitle,
                     const std::string& first, const std::string& second);
int16_t ListAlertMacInWindow(int32_t alertKind, int16_t listId, int16_t index,
                             int16_t detailIndex, int16_t defaultTitle, int16_t cancelTitle,
                             int16_t otherTitle, const std::string& first,
                             const std::string& second, TAlertOwner owner);

// Shows the box through the sink and answers the native place pressed, with
// Cancel and No exchanged for the swapped-buttons alert list.
EAlertButton HookedMessageBox(int16_t alertList, TAlertOwner owner, const TAlertBoxSpec& spec);

// The file-error alert for an operating-system error code (the codes below,
// or those of FileErrorCodeFromErrno).
void ShowFileErrorAlert(int32_t code, const std::u16string& fileName);

// File error codes the file-error alert knows.
enum : int32_t {
  kFileErrNotFound = 2,
  kFileErrTooManyOpen = 4,
  kFileErrAccessDenied = 5,
  kFileErrInvalidHandle = 6,
  kFileErrWriteProtected = 19,
  kFileErrSharingViolation = 32,
  kFileErrEndOfFile = 38,
  kFileErrDiskFull = 39,
  kFileErrDuplicateName = 52,
  kFileErrDriveLocked = 108,
  kFileErrNoLongerValid = 1006,
  kFileErrMacNotFound = -43,
};
// The code above for a POSIX errno value; other values give 100000 + errno.
int32_t FileErrorCodeFromErrno(int errnoValue);
// The code above for a file object's error code (platform/file.h: errno
// values, -43 not found, -39 end of file, 1006 a folder opened as a file).
int32_t FileErrorCodeFromFileError(int16_t fileError);
// The file-error alert for a file object's error code.
void ShowTFileErrorAlert(int16_t fileError, const std::u16string& fileName);
// Makes the file layer show its errors through the file-error alert.
void InstallFileErrorAlertHook();
// Alert and detail index (0 = none) of list 7008 for a code; 44 for unknown.
void FileErrorAlertIndexes(int32_t code, int16_t& index, int16_t& detailIndex);
