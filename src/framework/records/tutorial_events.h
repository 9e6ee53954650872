#pragma once
// What the user does, told to a running or recording tutorial, and the event
// records that control hits carry.

#include <atomic>
#include <cstdint>
#include <string>

class TObj;
class TQuorvaHybrid;
struct QuorvaEvent;

// The tutorial layer's running tutorial and recording; nil when none. This
// layer only reads them.
extern std::atomic<TObj*> gRunningTutorial;
extern std::atomic<TObj*> gTutorialRecording;

// Sends knCheckTutorialAction to the application object with the seven
// arguments (verb, detail, sender, extra or a nil pointer, a pointer to the
// model variable, value, extended flag) while a tutorial runs or records; at
// once back otherwise, so callers may report every action.
void NotifyTutorial(const std::string& verb, const std::string& detail, TObj* sender, TQuorvaHybrid* model,
                    int32_t value);
void NotifyTutorialEx(const std::string& verb, const std::string& detail, TObj* sender, TObj* extra,
                      TQuorvaHybrid* model, int32_t value);

// Look-ups of documents stay in the caller's window: the setting
// "keepsamehyperworkspace" is on, or a tutorial runs.
bool SameWindowOnly();

// The framework's neutral event record: all zero but click count 1, the flag
// after the modifiers set and a blank as the character.
void InitFrameworkEventRecord(QuorvaEvent& event);
// With the modifier keys held now (Control, left Windows key, Shift, Alt).
void InitEventRecordWithModifiers(QuorvaEvent& event);
// With a message number and the flag after the modifiers.
void InitEventRecordWithMessage(int32_t message, bool flag, QuorvaEvent& event);
