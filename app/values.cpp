/*
 * Allocates handler-owned values with malloc and sends every failed allocation to the installed
 * handler, then aborts if that handler returns. A TextValue owns a zero-terminated block, and a
 * ByteValue owns a tag word, a 32-bit count and the bytes. JoinTexts and IntToText build their
 * texts through the same allocator, and ReleaseValue frees a value early and leaves its handle
 * null.
 */
#include "app/values.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace chatmock {
namespace {

[[noreturn]] void AbortOnAllocationFailure() { std::abort(); }

// Null until one is set; a failure is still ended by the abort.
AllocationFailureHandler g_allocation_failure = nullptr;

// The header of a byte block: a word that is always 1, then the count.
constexpr std::int32_t kByteBlockTag = 1;
// Two 32-bit words, 8 bytes, so the data of a 3-byte value starts at offset 8 in an 11-byte block.
constexpr std::size_t kByteHeaderSize = 2 * sizeof(std::int32_t);

}  // namespace

void SetAllocationFailureHandler(AllocationFailureHandler handler) {
  g_allocation_failure = handler;
}

// The handler is meant not to return; if it does, or none is set, the process aborts.
void ReportAllocationFailure(std::optional<std::size_t> bytes) {
  if (g_allocation_failure != nullptr) g_allocation_failure(bytes);
  AbortOnAllocationFailure();
}

void* AllocateValueBlock(std::size_t bytes) {
  // A zero-byte request asks for 1 byte, so a successful call never yields null.
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (block == nullptr) ReportAllocationFailure(bytes);
  return block;
}

void FreeValueBlock(void* block) noexcept { std::free(block); }

TextValue& TextValue::operator=(TextValue&& other) noexcept {
  // The self-move check keeps the value from freeing the block it would keep.
  if (this != &other) {
    FreeValueBlock(block_);
    block_ = other.block_;
    other.block_ = nullptr;
  }
  return *this;
}

TextValue TextValue::Copy(std::string_view bytes) {
  // find gives npos when there is no zero byte, so min keeps the whole view; "ab\0cd" gives length
  // 2 and a 3-byte block.
  const std::size_t length = std::min(bytes.size(), bytes.find('\0'));
  auto* block = static_cast<char*>(AllocateValueBlock(length + 1));
  std::memcpy(block, bytes.data(), length);
  block[length] = '\0';
  return TextValue(block);
}

ByteValue& ByteValue::operator=(ByteValue&& other) noexcept {
  if (this != &other) {
    FreeValueBlock(block_);
    block_ = other.block_;
    other.block_ = nullptr;
  }
  return *this;
}

ByteValue ByteValue::Copy(std::span<const std::uint8_t> bytes) {
  ByteValue value;
  // No bytes means no allocation and a null value.
  if (bytes.empty()) return value;
  // The failure report includes the header in the size asked for; it never returns.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    // The count is a signed 32-bit word; such a block cannot be described.
    ReportAllocationFailure(kByteHeaderSize + bytes.size());
  }
  const auto count = static_cast<std::int32_t>(bytes.size());
  auto* block = static_cast<std::uint8_t*>(AllocateValueBlock(kByteHeaderSize + bytes.size()));
  std::memcpy(block, &kByteBlockTag, sizeof kByteBlockTag);
  std::memcpy(block + sizeof kByteBlockTag, &count, sizeof count);
  std::memcpy(block + kByteHeaderSize, bytes.data(), bytes.size());
  value.block_ = block;
  return value;
}

// The count is read back from offset 4 of the block, after the tag word.
std::span<const std::uint8_t> ByteValue::Bytes() const {
  if (block_ == nullptr) return {};
  std::int32_t count = 0;
  std::memcpy(&count, block_ + sizeof kByteBlockTag, sizeof count);
  return {block_ + kByteHeaderSize, static_cast<std::size_t>(count)};
}

std::int32_t TextLength(TextRef text) {
  // A null text has length 0; a longer one is narrowed to 32 bits.
  return text.Data() ? static_cast<std::int32_t>(std::strlen(text.Data())) : 0;
}

TextValue JoinTexts(std::initializer_list<TextRef> pieces) {
  // Measure each piece once, keep the lengths, then allocate once.
  std::size_t small_lengths[8];
  std::vector<std::size_t> large_lengths;
  std::size_t* lengths = small_lengths;
  if (pieces.size() > std::size(small_lengths)) {
    large_lengths.resize(pieces.size());
    lengths = large_lengths.data();
  }
  // Starts at 1 for the terminator: "ab", null and "cde" give 2 + 0 + 3 + 1 = 6. Even all-null
  // pieces get a 1-byte block holding only the terminator.
  std::size_t total = 1;
  std::size_t i = 0;
  for (const TextRef& piece : pieces) {
    lengths[i] = static_cast<std::size_t>(TextLength(piece));
    total += lengths[i++];
  }
  auto* block = static_cast<char*>(AllocateValueBlock(total));
  char* out = block;
  i = 0;
  for (const TextRef& piece : pieces) {
    // Empty or null pieces skip memcpy, which must not receive a null pointer even for a zero
    // length.
    if (lengths[i] != 0) std::memcpy(out, piece.Data(), lengths[i]);
    out += lengths[i++];
  }
  *out = '\0';
  return TextValue(block);
}

TextValue IntToText(std::int32_t value) {
  // Sixteen bytes hold "-2147483648", the longest value; to_chars writes no terminator, so the
  // length comes from result.ptr.
  char digits[16];
  const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
  return TextValue::Copy(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void ReleaseValue(TextValue& value) noexcept {
  // Leaving the handle null makes the destructor's later free a no-op.
  FreeValueBlock(value.block_);
  value.block_ = nullptr;
}

void ReleaseValue(ByteValue& value) noexcept {
  FreeValueBlock(value.block_);
  value.block_ = nullptr;
}

}  // namespace chatmock
