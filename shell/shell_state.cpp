/*
 * Holds the single definitions and starting values of the shell's shared state.
 */
#include "shell/shell_state.h"

int32_t UntitledCounter = 1;
int32_t SaveAsCounter = 1;
int32_t CascadeIndex = 0;
uint8_t SaveCancelled = 0;
