#pragma once
// What a signal that ends the program leaves behind. Interrupt, terminate
// and hang-up (Ctrl-C, `timeout`, a closed terminal, a shutdown) remove the
// temporaries of the targets being written and then end the program as the
// signal would, so the shell sees the usual status (128 + the signal). A
// write beyond the file size limit (`ulimit -f`) fails with a message naming
// the file instead of ending the program.
#include <signal.h>

#include <string>

namespace tivoran {

// Installs the handlers; a signal ignored when the program started (nohup,
// a background job) stays ignored. Call once, first thing in main.
void InstallSignalHandlers();

// Puts a file (or a folder, removed once the files on the list are) on the
// fixed-size list that a handler removes; gives the slot,
// or -1 when the list is full or the name too long (the file then stays
// behind, as any file of a program killed outright does).
int RegisterTemporary(const std::string& path);
// Takes the file of a slot off the list (-1 does nothing).
void ForgetTemporary(int slot);

// Holds the handled signals back on this thread while it lives, so that a
// pair of renames that must happen together is not cut in two; a signal
// that came meanwhile is taken when it ends.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;  // the thread's signal mask before
};

}  // namespace tivoran
