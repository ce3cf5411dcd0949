/*
 * Makes the default character format, frees a record's owned face name, and hands a record to the
 * rich edit box, whose command target must offer CharFormatTarget or the run stops.
 */
#include "transcript/char_format.h"

#include "app/fatal_error.h"
#include "app/properties.h"

namespace chatmock {
namespace {
// 宋体 in the code page.
constexpr const char* kDefaultFace = "\xCB\xCE\xCC\xE5";
constexpr std::int32_t kDefaultPoints = 9;
}  // namespace

CharFormat NewCharFormat() {
  return CharFormat{TextValue::Copy(kDefaultFace), kDefaultPoints, 0, 0, kAutomaticColor};
}

void ReleaseValue(CharFormat& format) noexcept {
  ReleaseValue(format.FontName);
  // The record is reset after its name is freed, so no field still refers to released text.
  format = CharFormat{TextValue(), 0, 0, 0, kAutomaticColor};
}

void SetSelCharFormat(ControlRef box, const CharFormat& format) {
  auto* target = dynamic_cast<CharFormatTarget*>(&CommandTarget(box, ControlKind::RichEdit));
  if (target == nullptr) FatalError("the rich edit box offers no character format");
  target->ApplyCharFormat(format);
}

}  // namespace chatmock
