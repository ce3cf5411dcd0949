#pragma once
// How a control kind lists its own properties: a table of rows, each with
// its index in the kind's list, its name and its value kind. Property access
// converts values by value kind; a platform's live control only moves the
// raw numbers and bytes of its kind's own rows.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace chatmock {

using PropertyIndex = std::int32_t;

enum class ValueKind { Integer, Logical, Colour, Choice, Text, Bytes };

// What a kind hands over on a read: a number, or text/bytes (text in the code page).
struct RawValue {
  std::int32_t number = 0;
  std::string bytes;
};

// What a kind is given on a write, already converted by value kind.
struct RawInput {
  std::int32_t number = 0;
  std::string_view bytes;
};

struct PropertyRow {
  PropertyIndex index;  // in the kind's whole list: 8 and up are the kind's own
  const char* name;
  ValueKind kind;
};

struct KindProperties {
  std::int32_t listLength;  // the length of the kind's whole property list
  std::span<const PropertyRow> own;
};

inline RawValue NumberValue(std::int32_t number) { return RawValue{number, {}}; }

}  // namespace chatmock
