// Start-up of every program and test fixture: creates the application object, installs the
// window layer into the drawing and message-box services and puts LC_NUMERIC back to "C".
#pragma once

#include "platform/wintypes.h"

#include "platform/base/process.h"  // GetCommandLine and CommandLineTail, kept by PlatformInit

namespace casarix {

// Safe to call more than once; later calls do nothing. Returns 0 on success.
int PlatformInit(int argc, char** argv);
// The same with a dummy command line, for tests.
int PlatformInit();
bool PlatformInitialized();

// Destroys every window and forgets the queue, timers and capture, so that a test starts
// from a clean state (the classes stay registered).
void ResetWindowLayer();

}  // namespace casarix
