// Everything of the non-GUI platform layer.
#pragma once

#include "platform/base/clock.h"
#include "platform/base/msgbox.h"
