// The umbrella header compiles on its own and brings in every part of the layer.
#include "platform/base/base.h"

#include <gtest/gtest.h>

namespace {

TEST(Base, Win32ValuesThatCrossProgramsAndFiles) {
  EXPECT_EQ(IDYES, 6);
  EXPECT_EQ(MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL, 0x2023u);
  EXPECT_EQ(ERROR_ALREADY_EXISTS, 183u);
  EXPECT_EQ(GENERIC_READ | GENERIC_WRITE, 0xC0000000u);
  EXPECT_EQ(sizeof(WIN32_FIND_DATA), 320u);
  EXPECT_EQ(sizeof(OFSTRUCT), 136u);
  EXPECT_EQ(INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(intptr_t(-1)));
}

}  // namespace
