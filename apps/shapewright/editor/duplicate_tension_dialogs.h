// The modeller's Duplicate Properties and Curve Tension dialogs: the offsets and number of copies
// Duplicate makes, and the tension Smooth rounds the selection with (Straighten takes the
// rounding away). Each stores its values and then sends the operation's own frame command, which
// redraws and records the undo step.
#pragma once

struct ModelSettings;

// The most copies one Duplicate makes: more would fill the memory of the design.
inline constexpr int kMostDuplicateCopies = 1000;

// True when confirmed (Duplicate Object then sent); false without settings or on Cancel.
bool ShowDuplicatePropertiesDialog(ModelSettings* settings);
// True when closed with OK (Smooth sent) or Straighten (Unsmooth sent).
bool ShowCurveTensionDialog(ModelSettings* settings);
