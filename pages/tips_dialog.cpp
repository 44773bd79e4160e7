#include "pages/tips_dialog.h"

// Least form: nothing is shown.
void ShowTipsDialog() {}
