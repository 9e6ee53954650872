#include "framework/services/alert_routing.h"

#include "foundation/lookup_tables.h"
#include "foundation/settings_cache.h"
#include "foundation/setting_descriptors.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/window.h"
#include "framework/records/window_queries.h"
#include "framework/target/message_pump.h"
#include "platform/drawing/render.h"
#include "platform/services/alerts.h"
#include "platform/windows/cursors.h"
#include "platform/windows/view.h"

TDocument* gAlertOwnerDocument = nullptr;
TShowAlertDetailProc gShowAlertDetailProc = ShowAppAlertDetailMac;

namespace {

constexpr int16_t kWarningList = 145;
constexpr int16_t kStandardQuestionList = 151;
constexpr int16_t kOwnerModelAnswerList = 161;

bool gWarningShown[5] = {false, false, false, false, false};

// The owner is marked for exactly the time its alert is up.
class TAlertOwnerMark {
 public:
  explicit TAlertOwnerMark(TDocument* owner) {
    gAlertOwnerDocument = owner;
    gAlertModel = owner;
    gAlertDocument.store(owner);
  }
  ~TAlertOwnerMark() {
    gAlertOwnerDocument = nullptr;
    gAlertModel = nullptr;
    gAlertDocument.store(nullptr);
  }
};

bool OwnerOnScreen(TDocument* owner) {
  TWindow* window = owner->GetWindow();
  if (window == nullptr) return false;
  const int16_t kind = window->GetKind();
  if ((kind >= 200 && kind <= 204) || kind == -1) return window->IsVisible();
  // A main view without a native window of its own shows with its window.
  TQuorvaView* view = owner->GetView();
  if (view != nullptr && view->HasWindow()) return view->IsWindowVisible();
  return window->IsVisible();
}

bool UsesSheet(TDocument* owner, bool macRoutine) {
  if (owner == nullptr) return false;
  TWindow* window = owner->GetWindow();
  if (window == nullptr || window->HasModalChild() || !OwnerOnScreen(owner)) return false;
  return !macRoutine || owner->GetDocKind() != kProgressDialogDocKind;
}

// The answer of an alert about a document; list 161's entries 3 and 5
// answer to the model the owner was made in.
void DeliverToOwner(TDocument* owner, int16_t list, int16_t index, int16_t button) {
  TQuorvaHybrid* target = owner;
  if (list == kOwnerModelAnswerList && (index == 3 || index == 5)) {
    target = dynamic_cast<TQuorvaHybrid*>(owner->GetOwner());
  }
  if (target != nullptr) target->AlertResult(list, index, 0, owner, button);
}

int16_t Route(bool macRoutine, int16_t kind, int16_t list, int16_t index, int16_t detail, int16_t b1,
              int16_t b2, int16_t b3, const std::u16string& p1, const std::u16string& p2,
              TDocument* owner) {
  const bool sheet = UsesSheet(owner, macRoutine);
  int16_t button = 0;
  {
    TAlertOwnerMark mark(owner);
    button = sheet ? ListAlertInWindow(kind, list, index, detail, b1, b2, b3, p1, p2,
                                       owner->GetWindow()->GetNativeWindow())
                   : ListAlert(kind, list, index, detail, b1, b2, b3, p1, p2);
  }
  // Nothing shown: no button was chosen and nobody is told one was.
  if (button != 0) {
    if (owner != nullptr) {
      DeliverToOwner(owner, list, index, button);
    } else if (macRoutine) {
      if (TApplication* app = TheApplication()) app->DoAlertAnswer(list, index, 0, nullptr, button);
    }
  }
  return sheet ? kAlertAnsweredBySheet : button;
}

int WarningGroup(int16_t kind) {
  switch (kind) {
    case 2:
    case 3: return 0;
    case 4: return 1;
    case 5: return 2;
    case 6:
    case 7: return 3;
    case 8: return 4;
    default: return -1;
  }
}

}  // namespace

int16_t DoShowAlertMac(int16_t kind, int16_t list, int16_t index, int16_t detail, int16_t button1,
                       int16_t button2, int16_t button3, const std::string& param1,
                       const std::string& param2, TDocument* owner) {
  return Route(true, kind, list, index, detail, button1, button2, button3, MacRomanToUStr(param1),
               MacRomanToUStr(param2), owner);
}

int16_t DoShowAlert(int16_t kind, int16_t list, int16_t index, int16_t detail, int16_t button1,
                    int16_t button2, int16_t button3, const std::string& param1Mac,
                    const std::string& param2Mac, const std::u16string& param1,
                    const std::u16string& param2, TDocument* owner) {
  const bool wide = !param1.empty();
  return Route(false, kind, list, index, detail, button1, button2, button3,
               wide ? param1 : MacRomanToUStr(param1Mac), wide ? param2 : MacRomanToUStr(param2Mac),
               owner);
}

void GetQuestionButtons(int16_t list, int16_t index, int16_t& button1, int16_t& button2,
                        int16_t& button3) {
  int32_t set = 0;
  switch (list) {
    case 150: set = 10; break;
    case 151: set = 7; break;
    case 152: set = 4; break;
    case 153: set = 14; break;
    case 154: set = 6; break;
    case 155: set = 13; break;
    case 156: set = 8; break;
    case 159: set = 23; break;
    case 160: set = 11; break;
    case 166: set = 32; break;
    case 167: set = 35; break;
    default: set = index == 3 || index == 5 ? 3 : 0; break;
  }
  GetAlertButtonIndexes(set, button1, button2, button3);
}

// ---- Convenience family -----------------------------------------------------------------

namespace {
TDocument* FrontDocument() {
  TApplication* app = TheApplication();
  return app != nullptr ? app->fWindows.GetFrontDocument() : nullptr;
}
}  // namespace

void ShowAlertMac(int16_t list, int16_t index, const std::string& param1) {
  DoShowAlertMac(0, list, index, 0, 1, 0, 0, param1, "", FrontDocument());
}
void ShowAlertW(int16_t list, int16_t index, const std::u16string& param1) {
  DoShowAlert(0, list, index, 0, 1, 0, 0, "", "", param1, u"", FrontDocument());
}
void ShowAlert2Mac(int16_t list, int16_t index, const std::string& param1, const std::string& param2) {
  DoShowAlertMac(0, list, index, 0, 1, 0, 0, param1, param2, FrontDocument());
}
void ShowAlertForDocMac(int16_t list, int16_t index, const std::string& param1, TDocument* owner) {
  DoShowAlertMac(0, list, index, 0, 1, 0, 0, param1, "", owner);
}
void ShowAlert2ForDocMac(int16_t list, int16_t index, const std::string& param1,
                         const std::string& param2, TDocument* owner) {
  DoShowAlertMac(0, list, index, 0, 1, 0, 0, param1, param2, owner);
}
void ShowAlertDetailMac(int16_t list, int16_t index, int16_t detail, const std::string& param1) {
  DoShowAlertMac(0, list, index, detail, 1, 0, 0, param1, "", FrontDocument());
}
void ShowAlertDetailW(int16_t list, int16_t index, int16_t detail, const std::u16string& param1) {
  DoShowAlert(0, list, index, detail, 1, 0, 0, "", "", param1, u"", FrontDocument());
}
void ShowAlert2DetailW(int16_t list, int16_t index, int16_t detail, const std::u16string& param1,
                       const std::u16string& param2) {
  DoShowAlert(0, list, index, detail, 1, 0, 0, "", "", param1, param2, FrontDocument());
}
void ShowAlertDetailForDocMac(int16_t list, int16_t index, int16_t detail, const std::string& param1,
                              TDocument* owner) {
  DoShowAlertMac(0, list, index, detail, 1, 0, 0, param1, "", owner);
}
void ShowAppAlertMac(int16_t list, int16_t index, const std::string& param1) {
  DoShowAlertMac(0, list, index, 0, 1, 0, 0, param1, "", nullptr);
}
void ShowAppAlert2Mac(int16_t list, int16_t index, const std::string& param1, const std::string& param2) {
  DoShowAlertMac(0, list, index, 0, 1, 0, 0, param1, param2, nullptr);
}
void ShowAppAlertDetailMac(int16_t list, int16_t index, int16_t detail, const std::string& param1) {
  DoShowAlertMac(0, list, index, detail, 1, 0, 0, param1, "", nullptr);
}
void ShowAppAlertW(int16_t list, int16_t index, const std::u16string& param1) {
  DoShowAlert(0, list, index, 0, 1, 0, 0, "", "", param1, u"", nullptr);
}
void ShowAlertButtonsMac(TDocument* owner, int16_t list, int16_t index, int16_t buttonSet,
                         const std::string& param1, const std::string& param2) {
  ShowAlertButtonsDetailMac(owner, list, index, 0, buttonSet, param1, param2);
}
void ShowAlertButtonsDetailMac(TDocument* owner, int16_t list, int16_t index, int16_t detail,
                               int16_t buttonSet, const std::string& param1, const std::string& param2) {
  int16_t b1 = 0, b2 = 0, b3 = 0;
  GetAlertButtonIndexes(buttonSet, b1, b2, b3);
  DoShowAlertMac(0, list, index, detail, b1, b2, b3, param1, param2, owner);
}
void ShowAlertButtonsDetailW(TDocument* owner, int16_t list, int16_t index, int16_t detail,
                             int16_t buttonSet, const std::u16string& param1,
                             const std::u16string& param2) {
  int16_t b1 = 0, b2 = 0, b3 = 0;
  GetAlertButtonIndexes(buttonSet, b1, b2, b3);
  DoShowAlert(0, list, index, detail, b1, b2, b3, "", "", param1, param2, owner);
}

int16_t AskQuestionMac(int16_t list, int16_t index, int16_t detail, const std::string& param1,
                       const std::string& param2) {
  int16_t b1 = 0, b2 = 0, b3 = 0;
  GetQuestionButtons(list, index, b1, b2, b3);
  return DoShowAlertMac(2, list, index, detail, b1, b2, b3, param1, param2, nullptr);
}
int16_t AskQuestionW(int16_t list, int16_t index, int16_t detail, const std::u16string& param1,
                     const std::u16string& param2) {
  int16_t b1 = 0, b2 = 0, b3 = 0;
  GetQuestionButtons(list, index, b1, b2, b3);
  return DoShowAlert(2, list, index, detail, b1, b2, b3, "", "", param1, param2, nullptr);
}
bool ConfirmMac(int16_t list, int16_t index, const std::string& param1) {
  return AskQuestionMac(list, index, 0, param1, "") == 1;
}
bool ConfirmW(int16_t list, int16_t index, const std::u16string& param1) {
  return AskQuestionW(list, index, 0, param1, u"") == 1;
}
bool ConfirmDetailMac(int16_t list, int16_t index, int16_t detail, const std::string& param1) {
  return AskQuestionMac(list, index, detail, param1, "") == 1;
}
bool ConfirmDetailW(int16_t list, int16_t index, int16_t detail, const std::u16string& param1) {
  return AskQuestionW(list, index, detail, param1, u"") == 1;
}
bool ConfirmStandardMac(int16_t index, const std::string& param1, const std::string& param2) {
  return AskQuestionMac(kStandardQuestionList, index, 0, param1, param2) == 1;
}
bool ConfirmStandardW(int16_t index, const std::u16string& param1, const std::u16string& param2) {
  return AskQuestionW(kStandardQuestionList, index, 0, param1, param2) == 1;
}

void ShowWarningOnce(int16_t kind, TDocument* document, bool redraw) {
  if (GetBoolSetting(kSettingSuppressWarnings)) return;
  const int group = WarningGroup(kind);
  if (group < 0 || gWarningShown[group]) return;
  SetCursorByID(kArrowCursor);
  TRender* render = document != nullptr ? document->GetRender() : nullptr;
  if (render != nullptr) render->SaveState();
  if (redraw && document != nullptr) {
    Rect bounds;
    GetModelBounds(document, bounds);
    document->InvalRect(bounds);
    PumpMessages(document->GetWindow());
  }
  gWarningShown[group] = true;
  DoShowAlertMac(2, kWarningList, kind, 0, 1, 0, 0, "", "", nullptr);
  if (render != nullptr) render->RestoreState();
}

void MarkWarningShown(int16_t kind) {
  if (const int group = WarningGroup(kind); group >= 0) gWarningShown[group] = true;
}

void ResetWarningsShownOnce() {
  for (bool& shown : gWarningShown) shown = false;
}
