#!/bin/sh
# Remakes the golden PNGs of the 3D view's picture tests (view3d/testing/golden) from what the
# drawing code draws now; review the new pictures before committing them.
set -e
cd "$(dirname "$0")/../.."
cmake --build build --target view3d_tests
cd build
CASARIX_WRITE_GOLDEN=1 QT_QPA_PLATFORM=offscreen ./view3d_tests --gtest_filter='FinalRenderGoldenTest.*:FinalDrawingGoldenTest.*:TrimGoldenTest.*:LightGlowsTest.GoldenGlows'
# The reflections, the cut-away and the light and shadow render are pictured through the running
# program's render window.
cd .. && cmake --build build --target shell_tests && cd build
CASARIX_WRITE_GOLDEN=1 QT_QPA_PLATFORM=offscreen ./shell_tests --gtest_filter='ReflectionsTest.GoldenReflectionsAndCutAway:PhotoRenderTest.GoldenSunShadowsAndFixtures'
# Carcassa's cabinet under each kind of light fixture.
cd .. && cmake --build build --target carcassa_tests && cd build
CASARIX_WRITE_GOLDEN=1 QT_QPA_PLATFORM=offscreen ./apps/carcassa/carcassa_tests --gtest_filter='CarcassaTest.GoldenPicturesOfTheCabinetUnderEachFixtureKind'
# Scalekit's look beside the editor's.
cd .. && cmake --build build --target scalekit_tests && cd build
CASARIX_WRITE_GOLDEN=1 QT_QPA_PLATFORM=offscreen ./apps/scalekit/scalekit_tests --gtest_filter='ScalekitLookTest.GoldenLooks'
# The animator's interactive and final frames.
cd .. && cmake --build build --target dadaraza_tests && cd build
CASARIX_WRITE_GOLDEN=1 QT_QPA_PLATFORM=offscreen ./apps/animator/dadaraza_tests --gtest_filter='AnimatorFrameTest.GoldenHouseInWalkMode:AnimatorWalkTest.FinalFramesMatchTheirGoldens:Animator*GoldenTest.*'
# A room furnished from the starter library's objects.
cd .. && cmake --build build --target content_maker_tests && cd build
CASARIX_WRITE_GOLDEN=1 QT_QPA_PLATFORM=offscreen ./apps/content_maker/content_maker_tests --gtest_filter='FurnishedRoomTest.*'
