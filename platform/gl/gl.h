// What the 3D code includes for OpenGL: the GL 1.x and GLU APIs, the WGL-shaped contexts and
// the pick-name table.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/gl/pick_names.h"
#include "platform/gl/wgl.h"
