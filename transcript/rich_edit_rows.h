#pragma once
// The rich edit box's rows that hold plain numbers, kept the same way on
// every platform.

#include <cstdint>
#include <optional>

#include "app/definition.h"
#include "app/property_table.h"
#include "transcript/rich_edit_selection.h"

namespace chatmock {

// ContextType, MaxAllowLength, SelStart and SelLength: each reads back what was last written to it, within
// its range, whatever the user has done since: ContextType is at most 1 (RTF), MaxAllowLength at least 0
// (no limit), SelStart and SelLength as RichEditSelection keeps them. A box of either platform derives
// from this and is told, through the two hooks, of each write that changes what it shows or takes.
class RichEditRows {
 public:
  virtual ~RichEditRows() = default;

  RawValue ReadContextType() const;
  void WriteContextType(const RawInput& value);
  RawValue ReadMaxAllowLength() const;
  void WriteMaxAllowLength(const RawInput& value);
  RawValue ReadSelStart() const;
  void WriteSelStart(const RawInput& value);
  RawValue ReadSelLength() const;
  void WriteSelLength(const RawInput& value);

 protected:
  // The stored settings of the window definition.
  explicit RichEditRows(const RichEditSettings& settings);

  bool HoldsRtf() const;
  std::int32_t MaxAllowLength() const { return maxAllowLength_; }
  // Selects in the box what SelStart and SelLength say.
  void SelectRecorded() { SelectCharacters(selection_.Range()); }

  // Selects `range` (see RichEditSelection::Range); nullopt selects the whole content.
  virtual void SelectCharacters(std::optional<CharacterRange> range) = 0;
  // What the user types is held to this many characters from now on; 0 means no limit.
  virtual void LimitInput(std::int32_t maxAllowLength) = 0;

 private:
  std::int32_t contextType_;
  std::int32_t maxAllowLength_;
  RichEditSelection selection_;
};

}  // namespace chatmock
