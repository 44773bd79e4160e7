#include "shell/shell_state.h"

uint8_t ModellerOpen = 0;
uint8_t ContentUpdaterRunning = 0;
int32_t UntitledCounter = 1;
int32_t SaveAsCounter = 1;
int32_t CascadeIndex = 0;
uint8_t SaveCancelled = 0;
