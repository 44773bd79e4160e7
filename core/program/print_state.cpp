/*
 * Gives the shared print state its single storage.
 */
#include "core/program/print_state.h"

// Constant-initialised, so other static initialisers already see the defaults.
PrintState PlanPrintState;
