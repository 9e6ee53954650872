#include "text/user/error_record.h"

#include <algorithm>

#include "framework/documents/hybrid.h"
#include "framework/documents/window.h"
#include "framework/services/alert_routing.h"
#include "platform/services/alert_utils.h"
#include "text/layout/text_object.h"
#include "text/user/user_document.h"
#include "text/user/user_text.h"

namespace {

void SelectSourceRange(TUserText* text, int32_t start, int32_t end) {
  if (text == nullptr) return;
  text->SetSelection(start, end);
  text->ScrollToSelection();
}

TAlertOwner SourceWindow(TUserText* text) {
  TWindow* window = text != nullptr && text->fDocument != nullptr ? text->fDocument->GetWindow() : nullptr;
  return window != nullptr ? window->GetNativeWindow() : nullptr;
}

}  // namespace

void OfferColon(TUserText* text) {
  if (text == nullptr || text->fText == nullptr) return;
  if (!ConfirmMac(kColonQuestionList, kColonQuestionIndex, std::string())) return;
  TText& t = *text->fText;
  // The blank before the selection, else the character at it, becomes ":".
  const int32_t at = t.fSelStart > 0 && text->GetCharAt(t.fSelStart - 1) == ' ' ? t.fSelStart - 1 : t.fSelStart;
  t.SetSelection(at, std::min(at + 1, t.fLength));
  t.InsertString(":");
  t.MarkNeedsLayout();
  t.UpdateLayout();
}

TErrorSourceHooks gErrorSourceHooks{SelectSourceRange, SourceWindow, OfferColon};

namespace {

constexpr int16_t kOKTitle = 1;

int32_t LeadingBlanks(const std::string& text) {
  size_t n = text.find_first_not_of(' ');
  return static_cast<int32_t>(n == std::string::npos ? text.size() : n);
}

// The explaining message that goes with an error message, 0 when none.
int16_t DetailFor(int16_t index) {
  struct Pair {
    int16_t index, detail;
  };
  static constexpr Pair kPairs[] = {{63, 64},   {74, 75},   {154, 155}, {161, 161}, {170, 171},
                                    {174, 175}, {177, 178}, {181, 182}, {183, 184}};
  for (const Pair& p : kPairs)
    if (p.index == index) return p.detail;
  return 0;
}

}  // namespace

TError::TError(TUserText* source, int32_t code, bool posted) { Reset(source, code, posted); }

void TError::Reset(TUserText* source, int32_t code, bool posted) {
  fListID = fIndex = fDetailIndex = 0;
  fScanPos = fStart = fEnd = fMark = fOffset = fValue = 0;
  fInsert.clear();
  fInsert2.clear();
  fMessage.clear();
  fContinue = fUseAlternative = fPosted = fFlag = false;
  fSource = source;
  fCode = code;
  fPosted = posted;
}

void TError::Post(int16_t list, int16_t index, int16_t start, int16_t end, int32_t value,
                  const std::string& insert) {
  fListID = list;
  fIndex = index;
  fStart = start;
  fEnd = end;
  fValue = value;
  fInsert = insert;
  if (int16_t detail = DetailFor(index)) fDetailIndex = detail;
}

void TError::AddLeadingBlanks(const std::string& text) { fOffset += LeadingBlanks(text); }

void TError::SkipLeadingBlanks(int32_t& count, const std::string& text) {
  count = LeadingBlanks(text);
  fStart += count;
  fEnd = fMark = fStart;
}

void TError::SetErrorAt(int32_t delta) {
  fScanPos += delta;
  fStart = fEnd = fScanPos;
}

void TError::ComposeMessage() {
  // A message the caller set stays; only a missing one is made from the list.
  if (fPosted || !fMessage.empty()) return;
  std::string text = fInsert2;
  GetListStringWithParamMac(fListID, fIndex, text);
  fMessage = text;
}

void TError::SelectRange() {
  if (fSource != nullptr && gErrorSourceHooks.selectRange != nullptr)
    gErrorSourceHooks.selectRange(fSource, fStart + fOffset, fEnd + fOffset);
}

void TError::UseAlternativeMessage() {
  if (fListID != kEntryErrorList) return;
  if (fIndex == 2) {
    fIndex = 11;
    fDetailIndex = 12;
  } else if (fIndex == 3) {
    fIndex = 13;
    fDetailIndex = 14;
  }
}

void TError::ShowAlert(bool withoutOwner) {
  fAnswerDoc = nullptr;
  TAlertOwner owner = nullptr;
  if (!withoutOwner && fSource != nullptr && gErrorSourceHooks.documentWindow != nullptr)
    owner = gErrorSourceHooks.documentWindow(fSource);
  if (owner != nullptr) {
    ListAlertMacInWindow(kListAlertNote, fListID, fIndex, fDetailIndex, kOKTitle, 0, 0, fInsert, fInsert2, owner);
  } else {
    ListAlertMac(kListAlertNote, fListID, fIndex, fDetailIndex, kOKTitle, 0, 0, fInsert, fInsert2);
  }
}

void TError::Show() {
  if (!fPosted) return;
  if (fListID == kEntryErrorList && fIndex == 6 && fSource != nullptr) {
    SelectRange();
    if (gErrorSourceHooks.offerColon != nullptr) gErrorSourceHooks.offerColon(fSource);
    return;
  }
  if (fIndex == 2 || fIndex == 3 || fIndex == 4 || fIndex == 17) {
    if (fAnswerDoc == nullptr) SelectRange();
    if (fUseAlternative) {
      UseAlternativeMessage();
      ShowAlert(false);
    } else if (fAnswerDoc != nullptr) {
      fAnswerDoc->AlertResult(kEntryErrorList, fIndex, reinterpret_cast<intptr_t>(this), nullptr, 1);
    } else {
      ShowAlert(true);
    }
    return;
  }
  SelectRange();
  ShowAlert(false);
}

bool TError::CopyFrom(const TError& source, TError& target) {
  target.fListID = source.fListID;
  target.fIndex = source.fIndex;
  target.fDetailIndex = source.fDetailIndex;
  target.fScanPos = source.fScanPos;
  target.fStart = source.fStart;
  target.fEnd = source.fEnd;
  target.fMark = source.fMark;
  target.fOffset = source.fOffset;
  target.fValue = source.fValue;
  target.fInsert = source.fInsert;
  target.fInsert2 = source.fInsert2;
  target.fMessage = source.fMessage;
  target.fSource = source.fSource;
  target.fCode = source.fCode;
  target.fAnswerDoc = source.fAnswerDoc;
  target.fContinue = source.fContinue;
  target.fUseAlternative = source.fUseAlternative;
  target.fPosted = source.fPosted;
  target.fFlag = source.fFlag;
  return target.fPosted;
}
