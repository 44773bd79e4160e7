// How far wall accessories stand off their wall, in inches.
#pragma once

extern float AccessoryWallOffset;
