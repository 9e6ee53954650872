#pragma once
// The application's message entry: lower units ask for services of the top of
// the program by sending an action kind, most often with one parameter
// dictionary. Messages whose service lives in a later layer are answered by
// the handler that layer installs; a handled kind without its handler answers
// nil and never reaches the root handler.

#include <cstdint>
#include <string>
#include <variant>

#include "foundation/obj.h"

class TDictionary;

// The parameter dictionary of an argument list: only a list of exactly one
// object that is a dictionary has one.
TDictionary* GetParameterDictionary(const TActionArgs& args);

// The positional argument at index (0-based) when it carries the type asked
// for; nil otherwise.
template <class T>
const T* MessageArg(const TActionArgs& args, size_t index) {
  return index < args.size() ? std::get_if<T>(&args[index]) : nullptr;
}
// An object stored as a pointer in the parameter dictionary (nil when the
// dictionary or the key is missing).
TObj* GetParameterObject(TDictionary* params, const std::u16string& key);

// Whether the application answers the kind itself (or through an installed
// handler) rather than passing it to the root handler.
bool IsApplicationMessage(EActionType kind);

// A later layer's answer to one kind: params is the parameter dictionary (nil
// when the list has none), answer the answer dictionary made on demand (the
// entry returns it when the result stays 0).
using TAppMessageHandler = TActionResult (*)(const TActionArgs& args, TDictionary* params, TDictionary*& answer);
void SetAppMessageHandler(EActionType kind, TAppMessageHandler handler);
void ClearAppMessageHandlers();

// The continuations the start-up and shut-down code installs.
extern void (*gContinueStartupHook)();
extern void (*gContinueTerminateHook)();
// Runs the automatic update check when no module-update list has entries.
extern void (*gCheckAutoUpdatesHook)();

// The message entry itself, for the application object to call.
TActionResult HandleApplicationMessage(TObj* application, EActionType kind, const TActionArgs& args);

// knSimpleUnicodeToText's copy: units UTF-16 units from at most available
// bytes of data (the copy never passes the data or the text).
std::u16string CopyUnitsClamped(const void* data, int32_t available, int32_t declaredBytes);
