// A window file that includes only the rooms beneath it and the system: it must pass.
#include <QWidget>
#include <QtWidgets/QWidget>
#include "platform/base/files.h"
#include "platform/image/image.h"
#include "platform/wintypes.h"
