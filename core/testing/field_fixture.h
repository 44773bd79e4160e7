// Test helpers for the texts typed into edit fields: settings with only the fields the parsers
// read, and a fixture that puts the locale and the active design back after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "core/records/design.h"
#include "platform/base/localeinfo.h"

// Feet and inches in sixteenths with fractions, or the metric unit given; degrees to two places.
inline DesignSettings FieldSettings(int16_t readout, int16_t metricWord = 2) {
  DesignSettings s;
  std::memset(&s, 0, sizeof s);
  s.readoutSystem = readout;
  s.imperialFormat = 112;  // feet and inches, sixteenths, fractions
  s.metricFormat = metricWord;
  s.angleFormat = 2;
  s.unitKind = 1;
  s.precisionChoice = 5064;
  return s;
}

class FieldFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    casarix::ClearLocaleOverrides();
    ActiveDesign = nullptr;
  }
};
