#pragma once
// Questions about the application's windows and documents, and actions on all
// of them. Main thread only.

#include <atomic>
#include <cstdint>
#include <typeinfo>

class TDocument;
class TQuorvaModel;
class TWindow;

// Document kinds these routines look for.
constexpr int16_t kLibraryDocKind = 80;
constexpr int16_t kInstantDetailsDocKind = 81;
constexpr int16_t kEditorDocKind = 50;
constexpr int16_t kSecondEditorDocKind = 52;

// State other layers set: the document of the alert on screen (nil when
// none), a print job running, and the window of the running tutorial.
extern std::atomic<TDocument*> gAlertDocument;
extern std::atomic<bool> gPrintingInProgress;
extern std::atomic<TWindow*> gRunningTutorialWindow;

// Whether the model's first sub-model is a document of that kind (false for nil).
bool HoldsLibraryDocument(TQuorvaModel* model);
bool HoldsInstantDetailsDocument(TQuorvaModel* model);
bool HoldsLibraryOrInstantDetails(TQuorvaModel* model);

// Documents in all of the application's windows; of exactly one class, or
// any class for nil.
int32_t CountAllDocuments();
int32_t CountDocumentsOfClass(const std::type_info* cls);
bool HasDocumentOfClass(const std::type_info* cls);

// An editor (kinds 50, 52) whose window holds unsaved changes: true when one
// was found. With bringToFront every such window comes forward in turn;
// without it the walk stops at the first.
bool FindChangedEditor(bool bringToFront);

// Every document window redraws its whole client area.
void InvalidateAllWindows();
// Holds back the next instant-details update.
void HoldInstantDetails();

// Queues the start window for closing once another window takes over: only
// with force or a given window other than the start window, no alert of the
// start window's document on screen, no print job, not for the running
// tutorial's window, and on the main thread. The window is queued once.
void QueueMainWindowForClosing(TWindow* window, bool force, bool& queued);
