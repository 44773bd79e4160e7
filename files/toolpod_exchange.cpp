#include "files/toolpod_exchange.h"

#include <cstring>

#include "platform/base/files.h"

DWORD ConnectionNumber = 0;
int32_t LaunchedToolpodId = 0;
bool ExchangePlaceNewObjects = false;

namespace {

// Each object of an exchange file takes at least its record header.
constexpr size_t kMinObjectBytes = 16;

int32_t Int32At(const std::string& bytes, size_t offset) {
  int32_t value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

bool ReadableFile(const char* path, std::string& bytes) { return path && casarix::ReadWholeFile(path, bytes); }

}  // namespace

void SetLaunchedToolpod(const ToolpodRecord& record) { LaunchedToolpodId = record.id; }

bool IsExchangeVersion(int32_t version) {
  for (int32_t v : {5000, 7500, 8000, 9000, 10000, 12000})
    if (version == v) return true;
  return false;
}

bool ReadExchangeFile(const char* path) {
  ExchangePlaceNewObjects = false;
  std::string bytes;
  if (!ReadableFile(path, bytes) || bytes.size() < 12) return false;
  if (static_cast<DWORD>(Int32At(bytes, 0)) != ConnectionNumber) return false;
  if (!IsExchangeVersion(Int32At(bytes, 4))) return false;
  const int32_t count = Int32At(bytes, 8);
  if (count < 0 || static_cast<size_t>(count) > (bytes.size() - 12) / kMinObjectBytes) return false;
  ExchangePlaceNewObjects = count > 0;
  return true;
}

