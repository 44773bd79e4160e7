/*
 * Each function returns a reference to its single, lasting static instance.
 */
#include "pages/wall_family_values.h"

AccessoryToolDefaults& AccessoryDefaults() {
  static AccessoryToolDefaults defaults;
  return defaults;
}

BayToolDefaults& BayDefaults() {
  static BayToolDefaults defaults;
  return defaults;
}
