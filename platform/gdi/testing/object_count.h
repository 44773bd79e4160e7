// How many GDI objects are alive, for tests that check a piece of code deletes every pen,
// brush, bitmap or region it makes. Stock objects, made once on first use, are left out.
#pragma once

int GdiLiveObjectCount();
