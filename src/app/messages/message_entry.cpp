#include "app/messages/message_entry.h"

#include <cstring>
#include <map>

#include "app/core/proto_prog.h"
#include "app/messages/document_messages.h"
#include "app/messages/popup_menus.h"
#include "app/messages/query_messages.h"
#include "app/messages/sync_messages.h"
#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/services/alert_routing.h"
#include "platform/data/dictionary.h"
#include "text/conversion/legacy_convert.h"

void (*gContinueStartupHook)() = nullptr;
void (*gContinueTerminateHook)() = nullptr;
void (*gCheckAutoUpdatesHook)() = nullptr;

namespace {

std::map<int32_t, TAppMessageHandler>& Handlers() {
  static std::map<int32_t, TAppMessageHandler> handlers;
  return handlers;
}

// Kinds the application answers (its own rows and those of the later layers).
constexpr int32_t kApplicationKinds[] = {
    3,  5,  6,  18, 19, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 35, 36, 37, 38, 39,  40,  41,  42,  43,  45,
    54, 55, 58, 59, 60, 61, 62, 63, 66, 67, 68, 71, 72, 75, 84, 85, 86, 87, 88, 89,  90,  91,  92,  93,  94,
    95, 96, 97, 98, 99, 101, 103, 106, 107, 108, 110, 111, 114, 115, 116, 117};

const std::u16string kErrorList = u"error.stringListID LONGINT";
const std::u16string kErrorIndex = u"error.index LONGINT";
const std::u16string kErrorInsert = u"error.string.insert Str";
const std::u16string kErrorParent = u"error.parentDoc TDocument";
const std::u16string kErrorNeedsResponse = u"error.needsResponse BOOLEAN";
const std::u16string kErrorButtons = u"error.buttonFlags LONGINT";

void ShowError(TDictionary* params) {
  if (params == nullptr) return;
  int32_t list = 0;
  int32_t index = 0;
  if (!GetDictionaryLongIntOK(params, kErrorList, list) || !GetDictionaryLongIntOK(params, kErrorIndex, index)) return;
  std::string insert;
  GetDictionaryStringOK(params, kErrorInsert, insert);
  bool missing = false;
  auto* parent = static_cast<TDocument*>(GetDictionaryPointer(params, kErrorParent, missing));
  bool needsResponse = false;
  GetDictionaryBooleanOK(params, kErrorNeedsResponse, needsResponse);
  if (needsResponse) {
    int32_t buttons = 0;
    if (!GetDictionaryLongIntOK(params, kErrorButtons, buttons)) return;
    ShowAlertButtonsMac(parent, static_cast<int16_t>(list), static_cast<int16_t>(index),
                        static_cast<int16_t>(buttons), insert, "");
    return;
  }
  // The insert goes with the alert: a text asked for is worth showing.
  ShowAlertMac(static_cast<int16_t>(list), static_cast<int16_t>(index), insert);
}

TActionResult SimpleUnicodeToText(TDictionary* params, TDictionary*& answer) {
  if (params == nullptr) return 0;
  int32_t bytes = 0;
  if (!GetDictionaryLongIntOK(params, u"utf.numBytes LONGINT", bytes) || bytes < 0) return 0;
  bool missing = false;
  const void* data = GetDictionaryPointer(params, u"utf.data DataPtr", missing);
  if (missing || data == nullptr) return 0;
  // The text holds numBytes div 2 units: an odd count leaves its last byte out.
  const std::u16string text = CopyUnitsClamped(data, bytes, bytes);
  int16_t script = 1;
  std::string result;
  if (!UStrToLegacyOK(text, script, result)) return 0;
  answer = new TDictionary();
  SetDictionaryLongInt(answer, u"utf.language LONGINT", script);
  SetDictionaryString(answer, u"utf.string Str", result);
  return 0;
}

}  // namespace

std::u16string CopyUnitsClamped(const void* data, int32_t available, int32_t declaredBytes) {
  const int32_t units = declaredBytes / 2;
  const int32_t fit = std::min(units, std::max(available, 0) / 2);
  std::u16string text(static_cast<size_t>(fit), u'\0');
  if (fit > 0) std::memcpy(text.data(), data, static_cast<size_t>(fit) * 2);
  return text;
}

TDictionary* GetParameterDictionary(const TActionArgs& args) {
  if (args.size() != 1) return nullptr;
  TObj* const* obj = std::get_if<TObj*>(&args[0]);
  return obj != nullptr ? dynamic_cast<TDictionary*>(*obj) : nullptr;
}

TObj* GetParameterObject(TDictionary* params, const std::u16string& key) {
  bool missing = true;
  void* p = params != nullptr ? GetDictionaryPointer(params, key, missing) : nullptr;
  return missing ? nullptr : static_cast<TObj*>(p);
}

bool IsApplicationMessage(EActionType kind) {
  for (int32_t k : kApplicationKinds)
    if (k == kind) return true;
  return false;
}

void SetAppMessageHandler(EActionType kind, TAppMessageHandler handler) { Handlers()[kind] = handler; }
void ClearAppMessageHandlers() { Handlers().clear(); }

TActionResult HandleApplicationMessage(TObj* application, EActionType kind, const TActionArgs& args) {
  if (!IsApplicationMessage(kind)) return application->TObj::HandleActionResponse(kind, args);
  TDictionary* params = GetParameterDictionary(args);
  TDictionary* answer = nullptr;
  TActionResult result = 0;
  switch (kind) {
    case knCreateProgressBar:
    case knUpdateProgress:
    case knCloseProgress:
    case knUpdateList:
    case knRelaunchApp:
      break;
    case knShowError:
      ShowError(params);
      break;
    case knCheckAutoUpdates:
      if (gCheckAutoUpdatesHook != nullptr) gCheckAutoUpdatesHook();
      break;
    case knContinueStartup:
      if (gContinueStartupHook != nullptr) gContinueStartupHook();
      break;
    case knContinueTerminate:
      if (gContinueTerminateHook != nullptr) gContinueTerminateHook();
      break;
    case knSimpleUnicodeToText:
      result = SimpleUnicodeToText(params, answer);
      break;
    case knFixPopupMenu:
      // Exactly one argument: the menu number.
      if (args.size() == 1)
        if (const int32_t* number = std::get_if<int32_t>(&args[0])) FixPopupMenu(*number);
      break;
    default: {
      // A handler a later layer installed takes the whole message; else the
      // entry's own checks call the later layer's services.
      auto found = Handlers().find(kind);
      bool handled = false;
      if (found != Handlers().end() && found->second != nullptr) {
        result = found->second(args, params, answer);
      } else {
        result = HandleSyncMessage(kind, args, params, answer, handled);
        if (!handled) result = HandleQueryMessage(kind, args, params, answer, handled);
        if (!handled) result = HandleDocumentMessage(kind, args, params, handled);
      }
      break;
    }
  }
  if (result == 0 && answer != nullptr) return reinterpret_cast<TActionResult>(answer);
  if (result != 0) delete answer;
  return result;
}

TActionResult TProtoProg::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  return HandleApplicationMessage(this, kind, args);
}
