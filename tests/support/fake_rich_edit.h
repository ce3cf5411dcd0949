#pragma once
// A rich edit box without a toolkit: its content, one character format per
// byte, the selection and the insertion-point format. Positions count bytes
// here, so cases that place the caret keep to single-byte text.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/property_table.h"
#include "transcript/char_format.h"

namespace chatmock::testing_support {

// A character format as the box keeps it: plain copies of a CharFormat's fields.
struct HeldFormat {
  std::string face;  // code page bytes
  std::int32_t points;
  std::int32_t offset;
  std::int32_t effects;
  std::uint32_t colour;
  friend bool operator==(const HeldFormat&, const HeldFormat&) = default;
  friend void PrintTo(const HeldFormat& f, std::ostream* os);
};

// A stretch of content whose bytes share one format.
struct FormattedRun {
  std::string text;
  HeldFormat format;
  friend bool operator==(const FormattedRun&, const FormattedRun&) = default;
  friend void PrintTo(const FormattedRun& r, std::ostream* os);
};

HeldFormat HeldCopy(const CharFormat& format);
// 宋体, 9 points, no offset, no effects, the automatic colour.
HeldFormat DefaultHeldFormat();

class FakeRichEdit final : public CharFormatTarget {
 public:
  explicit FakeRichEdit(std::string_view content);

  void ApplyCharFormat(const CharFormat& format) override;

  // The box's own rows of property access, in raw form.
  RawValue Read(PropertyIndex index) const;
  void Write(PropertyIndex index, const RawInput& value);

  const std::string& Content() const { return content_; }
  // The format of the byte at a position; the insertion-point format at the end.
  const HeldFormat& FormatAt(std::size_t position) const;
  // The content cut where the format changes.
  std::vector<FormattedRun> Runs() const;
  std::size_t SelectionStart() const { return selStart_; }
  std::size_t SelectionEnd() const { return selEnd_; }
  // What the user does: select with the mouse or type.
  void Select(std::size_t start, std::size_t end);
  void Type(std::string_view text) { ReplaceSelection(text); }

 private:
  void SelectFromRecorded();
  void ReplaceSelection(std::string_view text);

  std::string content_;
  std::vector<HeldFormat> formats_;  // one per byte of content_
  std::size_t selStart_ = 0;
  std::size_t selEnd_ = 0;
  std::int32_t recordedStart_ = 0;
  std::int32_t recordedLength_ = 0;
  HeldFormat insertion_;
};

}  // namespace chatmock::testing_support
