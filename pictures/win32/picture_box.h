#pragma once
// 图片框: a window of ours that paints its picture with GDI.

#include <windows.h>

#include <functional>
#include <span>

#include "app/definition.h"
#include "app/win32/kind_window.h"

namespace chatmock {

HWND CreatePictureBox(const ControlDef& def, HWND parent);
std::span<const PropertyAccessor> PictureBoxAccessors();

// For tests: runs between a repaint's drawing of the canvas off-screen and
// its copy to the screen, where the animation worker may draw the next image.
void SetRepaintGapForTesting(std::function<void()> hook);
// For tests: the animation's next step on the calling thread, as its worker runs it.
void StepAnimationForTesting(HWND box);

}  // namespace chatmock
