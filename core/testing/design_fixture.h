// Test helper: a new design made active for the length of a test, freed afterwards, with
// the process-wide values a new design reads put back.
#pragma once

#include "core/records/design.h"
#include "core/text/measurement_defaults.h"

class ScopedActiveDesign {
 public:
  explicit ScopedActiveDesign(int32_t defaultToImperial = 1) : savedImperial_(DefaultToImperial) {
    DefaultToImperial = defaultToImperial;
    design_ = CreateDesignRecord(nullptr, nullptr);
    previous_ = ActiveDesign;
    ActiveDesign = design_;
  }
  ~ScopedActiveDesign() {
    ActiveDesign = design_;
    FreeDesignRecord(design_);
    ActiveDesign = previous_;
    DefaultToImperial = savedImperial_;
  }
  ScopedActiveDesign(const ScopedActiveDesign&) = delete;
  ScopedActiveDesign& operator=(const ScopedActiveDesign&) = delete;

  DesignRecord* design() const { return design_; }
  DesignSettings* settings() const { return design_->settings; }

 private:
  int32_t savedImperial_;
  DesignRecord* design_ = nullptr;
  DesignRecord* previous_ = nullptr;
};

#include <cstring>

// The value of type T stored at a byte offset of the settings block.
template <typename T>
T SettingsValueAt(const DesignSettings* s, std::size_t offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(s) + offset, sizeof value);
  return value;
}

template <typename T>
void SetSettingsValueAt(DesignSettings* s, std::size_t offset, T value) {
  std::memcpy(reinterpret_cast<unsigned char*>(s) + offset, &value, sizeof value);
}
