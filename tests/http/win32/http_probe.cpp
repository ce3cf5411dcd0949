// Fetches addresses through HttpGetBytes on the WinINet transport and prints what came back, for a driver
// on the other side of wine that serves the replies.
//
//   http_probe [--connect-ms N] [--stall-ms N] [--total-ms N] [--max-body N] [--memory] < addresses
//
// Each input line is one address, hex-encoded so any byte survives the trip through wine's command line
// and code page conversion, or "pause <milliseconds>", which waits that long. Each fetch prints one line:
//   <milliseconds> null
//   <milliseconds> <size> <FNV-1a 64 of the body, hex> <the first kShownBytes bytes, hex>
// --memory ends the output with "peak_working_set_kib <n>".

#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pictures/http/http_get.h"
#include "pictures/http_get_bytes.h"

namespace chatmock {
namespace {

constexpr std::size_t kShownBytes = 256;
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;
constexpr std::size_t kBytesPerKib = 1024;

pictures::HttpLimits& Limits() {
  static pictures::HttpLimits limits;
  return limits;
}

std::optional<std::vector<std::uint8_t>> FetchWithLimits(std::string_view address) {
  return pictures::HttpGet(address, Limits());
}

std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const std::string pair(hex.substr(i, 2));
    char* end = nullptr;
    const unsigned long value = std::strtoul(pair.c_str(), &end, 16);
    if (end != pair.c_str() + 2) return std::nullopt;
    bytes += static_cast<char>(value);
  }
  return bytes;
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = kFnvOffset;
  for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * kFnvPrime;
  return hash;
}

void PrintFetch(std::string_view address) {
  const auto start = std::chrono::steady_clock::now();
  ByteValue body = HttpGetBytes(TextValue::Copy(address));
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  if (body.IsNull()) {
    std::printf("%lld null\n", static_cast<long long>(elapsed));
  } else {
    const std::span<const std::uint8_t> bytes = body.Bytes();
    std::printf("%lld %zu %016llx %s\n", static_cast<long long>(elapsed), bytes.size(),
                static_cast<unsigned long long>(Fnv1a(bytes)),
                ToHex(bytes.first(std::min(bytes.size(), kShownBytes))).c_str());
  }
  std::fflush(stdout);
  ReleaseValue(body);
}

void PrintPeakMemory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
    std::printf("peak_working_set_kib %zu\n", static_cast<std::size_t>(counters.PeakWorkingSetSize / kBytesPerKib));
  }
}

bool ReadOption(std::string_view name, const char* value) {
  if (value == nullptr) return false;
  const long long number = std::atoll(value);
  pictures::HttpLimits& limits = Limits();
  if (name == "--connect-ms") limits.connectTimeoutMs = static_cast<long>(number);
  else if (name == "--stall-ms") limits.stallTimeoutMs = static_cast<long>(number);
  else if (name == "--total-ms") limits.totalTimeoutMs = static_cast<long>(number);
  else if (name == "--max-body") limits.maxBodyBytes = static_cast<std::size_t>(number);
  else return false;
  return true;
}

}  // namespace
}  // namespace chatmock

int main(int argc, char** argv) {
  bool memory = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--memory") {
      memory = true;
    } else if (!chatmock::ReadOption(option, i + 1 < argc ? argv[i + 1] : nullptr)) {
      std::fprintf(stderr, "http_probe: bad option %s\n", argv[i]);
      return 2;
    } else {
      ++i;
    }
  }
  chatmock::SetHttpTransport(&chatmock::FetchWithLimits);
  constexpr std::string_view kPause = "pause ";
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with(kPause)) {
      Sleep(static_cast<DWORD>(std::atol(line.c_str() + kPause.size())));
      continue;
    }
    const std::optional<std::string> address = chatmock::FromHex(line);
    if (!address) {
      std::fprintf(stderr, "http_probe: not hex: %s\n", line.c_str());
      return 2;
    }
    chatmock::PrintFetch(*address);
  }
  if (memory) chatmock::PrintPeakMemory();
  return 0;
}
