#pragma once
// Per-thread state of the module utilities: each thread's own open copy of
// the interlinear module (modules are used and freed on the thread that made
// them), cleared when a worker starts and freed when it ends.

class TProtoModule;

// The calling thread's interlinear module, nil when it has none.
TProtoModule* GetThreadInterlinearModule();
// Hands the calling thread's slot a module it opened (freed with the slot).
void SetThreadInterlinearModule(TProtoModule* module);

// The worker-thread start and end callbacks.
void DoQuorvaThreadInit();
void DoQuorvaThreadDispose();

// Installs the callbacks and the word-map installation hook; the end frees
// the word maps and the calling thread's module.
void ModuleUtilitiesStartUp();
void ModuleUtilitiesShutDown();
