#pragma once
// TError: where the parsers of search entries, verse references and look-ups
// report a problem (which message of which string list, which characters of
// the user's text are at fault, what to insert), and how it is shown: the
// faulty range selected in the source text and the alert owned by the text's
// document, or the answer handed straight to a waiting document.

#include <cstdint>
#include <string>

#include "foundation/obj.h"
#include "platform/services/alerts.h"

class TQuorvaHybrid;
class TUserText;

class TError : public TObj {
 public:
  TError(TUserText* source, int32_t code, bool posted);
  std::string ClassName() const override { return "TError"; }

  void Reset(TUserText* source, int32_t code, bool posted);
  // Stores the message and range; some messages bring an explaining one
  // (detail index). fPosted is left as it is.
  void Post(int16_t list, int16_t index, int16_t start, int16_t end, int32_t value, const std::string& insert);
  void AddLeadingBlanks(const std::string& text);
  void SkipLeadingBlanks(int32_t& count, const std::string& text);
  void SetErrorAt(int32_t delta);
  // Composes fMessage from the list text and fInsert2 unless a message was
  // set already (or the error is posted, to be shown as an alert).
  void ComposeMessage();
  void SelectRange();
  void Show();
  void ShowAlert(bool withoutOwner);
  void UseAlternativeMessage();
  // Every field; answers the posted flag.
  static bool CopyFrom(const TError& source, TError& target);

  int16_t fListID = 0;
  int16_t fIndex = 0;
  int16_t fDetailIndex = 0;
  int32_t fScanPos = 0;
  int32_t fStart = 0;
  int32_t fEnd = 0;
  int32_t fMark = 0;
  int32_t fOffset = 0;
  int32_t fValue = 0;
  std::string fInsert;   // MacRoman
  std::string fInsert2;  // MacRoman; also fills the "%@" of a composed message
  std::string fMessage;
  TUserText* fSource = nullptr;
  int32_t fCode = 0;
  TQuorvaHybrid* fAnswerDoc = nullptr;
  bool fContinue = false;
  bool fUseAlternative = false;
  bool fPosted = false;
  bool fFlag = false;
};

// What an error needs of the user text it came from: by default the user
// text's own operations; nil ones do nothing (the range is not selected, the
// alert has no owner, no colon is offered).
struct TErrorSourceHooks {
  // Selects [start, end) in the text and scrolls it into view.
  void (*selectRange)(TUserText* text, int32_t start, int32_t end) = nullptr;
  // The window of the text's document, nil when it has none.
  TAlertOwner (*documentWindow)(TUserText* text) = nullptr;
  // Offers to put ":" at the selection (the reference lacks a colon).
  void (*offerColon)(TUserText* text) = nullptr;
};
extern TErrorSourceHooks gErrorSourceHooks;
// Asks whether the reference lacks a colon; on yes the blank before the
// selection (else the character at it) becomes ":".
void OfferColon(TUserText* text);
inline constexpr int16_t kColonQuestionList = 151;
inline constexpr int16_t kColonQuestionIndex = 4;

// Error lists and the alerts an error may open.
constexpr int16_t kSearchErrorList = 7000;
constexpr int16_t kEntryErrorList = 7001;
