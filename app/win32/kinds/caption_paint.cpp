/*
 * Draws a one-line caption in the given font and colour over the area without filling a
 * background. Afterwards it puts back the device context's font, text colour and background mode.
 */
#include "app/win32/kinds/caption_paint.h"

#include <limits>

namespace chatmock {

void PaintCaption(HDC dc, const RECT& area, HFONT font, COLORREF colour, std::wstring_view caption) {
  if (caption.empty()) return;
  // DrawTextW measures in int; a caption beyond that is cut, never overrun.
  const int length = caption.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())
                         ? std::numeric_limits<int>::max()
                         : static_cast<int>(caption.size());
  // Each old setting is saved so the caller's device context is left as it was. The restores run
  // in reverse order of the changes.
  const HGDIOBJ oldFont = SelectObject(dc, font);
  const COLORREF oldColour = SetTextColor(dc, colour);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  RECT box = area;
  DrawTextW(dc, caption.data(), length, &box, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColour);
  SelectObject(dc, oldFont);
}

}  // namespace chatmock
