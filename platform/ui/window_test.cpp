#include "platform/ui/testing/ui_fixture.h"

namespace casarix::testing {
namespace {

class WindowTest : public UiTest {};

TEST_F(WindowTest, Placeholder) { EXPECT_TRUE(PlatformInitialized()); }

}  // namespace
}  // namespace casarix::testing
