// What the passes drawn after a finished frame share: buffers that may not be had, the frame read
// back as colours or depths, a picture drawn back over the whole window, and the time a render took.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

// Sizes `v` to `n` elements of `value` (zeroed unless given); false (and `v` empty) when the
// memory cannot be had.
template <typename T>
bool TryAllocate(std::vector<T>& v, size_t n, T value = T{}) {
  try {
    v.assign(n, value);
    return true;
  } catch (const std::bad_alloc&) {
    std::vector<T>().swap(v);
    return false;
  }
}

// The frame buffer's lower left `width` x `height` pixels as RGB bytes or as depths; an empty
// buffer is left alone.
void ReadFrameColour(std::vector<uint8_t>& into, int width, int height);
void ReadFrameDepth(std::vector<float>& into, int width, int height);
// Draws an RGB picture of `width` x `height` over the window, past the depth test and without
// writing depths; the matrices are as they were after.
void DrawPictureOverWindow(const std::vector<uint8_t>& picture, int width, int height);

// The time a render took, as the status bar and the preferences file show it: seconds, or minutes
// above a minute.
const char* RenderTimeText(double seconds, char* out, int size);
