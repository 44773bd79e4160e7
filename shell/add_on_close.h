// The close of an add-on's one design window (the animator's, Carcassa's): whether the work goes
// back to the main program, the hand-back, and the end of the program with its closing notice.
// A hand-back that could not be written loses nothing: the writer has said what stopped it, the
// program's Save As then keeps the work in a file of the user's choosing, and the program stays
// open with its work, saved or not, until the user closes it again.
#pragma once

#include "platform/wintypes.h"

enum class AddOnHandBack { kWritten, kNothingToHand, kFailed };

struct AddOnCloseForm {
  // Asked (Yes, No, Cancel) when the design changed or there is none; through the lookup.
  const char* question = nullptr;
  // Run before the question (the animator hides its 3D view); none when null.
  void (*beforeQuestion)() = nullptr;
  // Hands the work back on Yes; kFailed once the writer has told the user why.
  AddOnHandBack (*handBack)(HWND frame) = nullptr;
  // The frame command of the Save As that keeps the work after a failed hand-back (none when 0).
  UINT keepWorkCommand = 0;
  // Tells the main program that the add-on closes, with or without an update; called once the
  // program is sure to end.
  void (*closingNotice)(bool update) = nullptr;
  // Whether anybody takes the work handed back (none asked when null: somebody does). When a changed
  // design has nobody to take it, `offerAlone` runs in place of the question: false keeps the
  // program open (Cancel, or a save that did not happen).
  bool (*handBackTaken)() = nullptr;
  bool (*offerAlone)(HWND frame) = nullptr;
};

// The close question's flow: true when the window may go (the frame has been hidden, the notice
// posted and the frame asked to close), false when the program stays open (Cancel, or a
// hand-back that failed).
bool CloseAddOnDesignWindow(const AddOnCloseForm& form);
