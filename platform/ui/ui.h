// Everything of the window layer.
#pragma once

#include "platform/base/base.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/app.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/resource.h"
#include "platform/ui/window.h"
