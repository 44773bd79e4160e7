// The 3D input device's event source: closed and empty at start, first in first out.
#include <gtest/gtest.h>

#include "platform/ui/input_device.h"

namespace {

TEST(InputDeviceSource, HandsEventsOutInTheOrderPosted) {
  ClearInputDeviceEvents();
  EXPECT_FALSE(InputDeviceOpen());
  InputDeviceEvent e{};
  EXPECT_FALSE(TakeInputDeviceEvent(&e));
  PostInputDeviceEvent({kInputDeviceMotionEvent, -1, {1, 2, 3, 4, 5, 6}});
  PostInputDeviceEvent({kInputDeviceButtonEvent, 31, {}});
  EXPECT_TRUE(InputDeviceEventWaiting());
  ASSERT_TRUE(TakeInputDeviceEvent(&e));
  EXPECT_EQ(e.kind, kInputDeviceMotionEvent);
  EXPECT_EQ(e.motion[5], 6);
  ASSERT_TRUE(TakeInputDeviceEvent(&e));
  EXPECT_EQ(e.button, 31);
  EXPECT_FALSE(TakeInputDeviceEvent(&e));
  PostInputDeviceEvent({kInputDeviceButtonEvent, 1, {}});
  ClearInputDeviceEvents();
  EXPECT_FALSE(InputDeviceEventWaiting());
}

}  // namespace
