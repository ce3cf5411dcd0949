#pragma once
// 超级编辑框: the rich edit control (RichEdit20W, else RICHEDIT). Positions
// count characters, a paragraph break counting one.

#include <windows.h>
#include <richedit.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "app/definition.h"
#include "app/property_table.h"
#include "app/win32/kind_window.h"
#include "transcript/char_format.h"
#include "transcript/rich_edit_rows.h"
#include "transcript/win32/rich_edit_library.h"

namespace chatmock {

HWND CreateRichEdit(const ControlDef& def, HWND parent);
// The same from a given control class, its library loaded.
HWND CreateRichEditOfClass(const RichEditClass& richEdit, const ControlDef& def, HWND parent);
std::span<const PropertyAccessor> RichEditAccessors();

class RichEditWindow final : public KindWindow, public CharFormatTarget, public RichEditRows {
 public:
  RichEditWindow(const ControlDef& def, bool version2);

  KindCommands* Commands() override { return this; }
  void ApplyCharFormat(const CharFormat& format) override;

  // Settings at creation: the default format, the stored content, the
  // input limit, the selection, the background, a cleared modified flag.
  void Initialise();

  // The whole content: plain text (GB18030) with "\r\n" breaks, or RTF.
  RawValue ReadContext() const;
  void WriteContext(const RawInput& value);
  RawValue ReadSelText() const;
  void WriteSelText(const RawInput& value);

 protected:
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void SelectCharacters(std::optional<CharacterRange> range) override;
  void LimitInput(std::int32_t maxAllowLength) override;

 private:
  bool IsEditable() const;
  bool TakesShiftEnterAsParagraph() const;
  void PastePlainText();
  void SetCharFormat(WPARAM scope, CHARFORMATW format);
  void ReplaceSelection(std::string_view gb18030);
  LONG ControlPosition(std::int64_t characters) const;

  const bool version2_;
};

}  // namespace chatmock
