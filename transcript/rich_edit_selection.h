#pragma once
// The selection a handler gives a rich edit box through SelStart and SelLength.

#include <cstdint>
#include <optional>

namespace chatmock {

// Characters from `start` up to `end`, a paragraph break counting one.
struct CharacterRange {
  std::int32_t start = 0;
  std::int32_t end = 0;
  friend bool operator==(const CharacterRange&, const CharacterRange&) = default;
};

// SelStart and SelLength as the handlers see them: each reads back what was last written to it, within
// its range, whatever the user has selected since. A start below 0 is 0; a length below -1 is -1, which
// stands for the whole content.
class RichEditSelection {
 public:
  std::int32_t Start() const { return start_; }
  std::int32_t Length() const { return length_; }
  void SetStart(std::int32_t start);
  void SetLength(std::int32_t length);

  // What the box selects: Length characters from Start, the end stopping at the largest position rather
  // than overflowing; nullopt for the whole content. A box takes a position past its end as the end.
  std::optional<CharacterRange> Range() const;

 private:
  std::int32_t start_ = 0;
  std::int32_t length_ = 0;
};

}  // namespace chatmock
