// Everything of the non-GUI platform layer.
#pragma once

#include "platform/base/bus.h"
#include "platform/base/bus_transport.h"
#include "platform/base/clock.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/handles.h"
#include "platform/base/help.h"
#include "platform/base/ini.h"
#include "platform/base/localeinfo.h"
#include "platform/base/globalmem.h"
#include "platform/base/msgbox.h"
#include "platform/base/mutex.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/base/shell_exec.h"
#include "platform/base/text.h"
