#include "shell/shell_state.h"

uint8_t ModellerOpen = 0;
uint8_t ContentUpdaterRunning = 0;
