// The placement notes of the tools: an information box with a "Don't show this again" switch.
#pragma once

// Shows the note with the caption; the caller's switch (true: show again) takes the state of
// the box's check box. Returns 1 for OK. Until the alert dialog is written the note is a plain
// information box and the switch stays on.
int ShowAlertInform(const char* caption, const char* message, bool* showAgain);
// A question with the same switch: true for Yes. Until the alert dialog is written it is a plain
// Yes/No box and the switch stays on.
bool ShowAlertQuestion(const char* caption, const char* message, bool* showAgain);
