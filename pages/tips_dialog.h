// The tips pager of the current tool.
#pragma once

// Least form: the tips pager is not built yet; nothing is shown.
void ShowTipsDialog();
