// Test helpers: run writers into the whole-file buffer and take its bytes, or run readers over
// given bytes as the whole-file buffer.
#pragma once

#include "files/design_stream.h"

#include <cstdlib>
#include <cstring>
#include <vector>

template <typename Writer>
std::vector<uint8_t> CaptureBufferedWrite(Writer&& write) {
  ResetStreamState();
  BeginBufferedWrite();
  write();
  std::vector<uint8_t> bytes(Stream.buffer, Stream.buffer + Stream.bufferPos);
  ReleaseFileBuffer();
  ResetStreamState();
  return bytes;
}

template <typename Reader>
void ReadFromBytes(const std::vector<uint8_t>& bytes, Reader&& read) {
  ResetStreamState();
  auto* block = static_cast<uint8_t*>(std::malloc(bytes.size() + 1));
  if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
  Stream.buffer = block;
  Stream.buffered = true;
  Stream.bufferPos = 0;
  Stream.bufferSize = static_cast<int32_t>(bytes.size());
  read();
  ReleaseFileBuffer();
}
