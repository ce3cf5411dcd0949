/*
 * Per-kind property tables. Each kind's namespace gives the length of its property list and rows
 * for the indexes it names beyond the eight common ones, and PropertiesOf returns these. An index
 * is a position in its kind's list, so it stays below that kind's kListLength. Own indexes need
 * not be consecutive: label, radio_box and rich_edit leave gaps.
 */
#pragma once
// Every control kind's property list: the index names that handlers and
// tests use, each declared beside the table row it names.

#include <array>
#include <cstdint>

#include "app/definition.h"
#include "app/property_table.h"

namespace chatmock {
namespace props {

// The properties every kind's list begins with.
namespace common {
// Indexes 0 to 7 mean the same in every kind, so a handler can read a place or visibility without
// knowing the kind.
inline constexpr PropertyIndex kLeft = 0, kTop = 1, kWidth = 2, kHeight = 3, kTag = 4,
                               kVisible = 5, kDisable = 6, kMousePointer = 7;
// The first index past the common rows. Most kinds' own rows begin here; radio_box's begin only at
// 18.
inline constexpr PropertyIndex kFirstOwn = 8;
// std::array deduces its element type and its size of 8 from these initializers, so adding a row
// changes the array's type.
inline constexpr std::array kRows = {
    PropertyRow{kLeft, "left", ValueKind::Integer},
    PropertyRow{kTop, "top", ValueKind::Integer},
    PropertyRow{kWidth, "width", ValueKind::Integer},
    PropertyRow{kHeight, "height", ValueKind::Integer},
    PropertyRow{kTag, "tag", ValueKind::Text},
    PropertyRow{kVisible, "visible", ValueKind::Logical},
    PropertyRow{kDisable, "disable", ValueKind::Logical},
    PropertyRow{kMousePointer, "MousePointer", ValueKind::Integer},
};
}  // namespace common

namespace window {
// Window lists 32 properties but names no rows of its own here.
inline constexpr std::int32_t kListLength = 32;
}  // namespace window

namespace edit_box {
inline constexpr std::int32_t kListLength = 29;
inline constexpr PropertyIndex kText = 8;
inline constexpr std::array kRows = {
    PropertyRow{kText, "text", ValueKind::Text},
};
}  // namespace edit_box

namespace transparent_label {
inline constexpr std::int32_t kListLength = 15;
inline constexpr PropertyIndex kCaption = 8;
inline constexpr std::array kRows = {
    PropertyRow{kCaption, "caption", ValueKind::Text},
};
}  // namespace transparent_label

namespace label {
inline constexpr std::int32_t kListLength = 29;
// Indexes 9 to 14 and 17 to 28 lie inside this list of 29 but have no row here.
inline constexpr PropertyIndex kCaption = 8, kBackColor = 15, kTextColor = 16;
inline constexpr std::array kRows = {
    PropertyRow{kCaption, "caption", ValueKind::Text},
    PropertyRow{kBackColor, "BackColor", ValueKind::Colour},
    PropertyRow{kTextColor, "TextColor", ValueKind::Colour},
};
}  // namespace label

namespace push_button {
inline constexpr std::int32_t kListLength = 14;
inline constexpr PropertyIndex kCaption = 8;
inline constexpr std::array kRows = {
    PropertyRow{kCaption, "caption", ValueKind::Text},
};
}  // namespace push_button

namespace radio_box {
inline constexpr std::int32_t kListLength = 19;
// Checked sits at 18, the last slot of a list of 19 (0 to 18).
inline constexpr PropertyIndex kChecked = 18;
inline constexpr std::array kRows = {
    PropertyRow{kChecked, "Checked", ValueKind::Logical},
};
}  // namespace radio_box

namespace picture_box {
inline constexpr std::int32_t kListLength = 15;
// These five rows fill 8 to 12 of the 15 slots, leaving 13 and 14 unnamed.
inline constexpr PropertyIndex kBorder = 8, kBackColor = 9, kPicture = 10, kDisplayMode = 11,
                               kPlayAnimation = 12;
inline constexpr std::array kRows = {
    PropertyRow{kBorder, "border", ValueKind::Choice},
    PropertyRow{kBackColor, "BackColor", ValueKind::Colour},
    PropertyRow{kPicture, "picture", ValueKind::Bytes},
    PropertyRow{kDisplayMode, "DisplayMode", ValueKind::Choice},
    PropertyRow{kPlayAnimation, "PlayAnimation", ValueKind::Logical},
};
}  // namespace picture_box

namespace picture_button {
inline constexpr std::int32_t kListLength = 15;
// These seven rows, 8 to 14, fill the whole list of 15.
inline constexpr PropertyIndex kToggleMode = 8, kChecked = 9, kPicNormal = 10, kPicHover = 11,
                               kPicPressed = 12, kPicDisabled = 13, kTransparentColor = 14;
inline constexpr std::array kRows = {
    PropertyRow{kToggleMode, "ToggleMode", ValueKind::Choice},
    PropertyRow{kChecked, "Checked", ValueKind::Logical},
    PropertyRow{kPicNormal, "PicNormal", ValueKind::Bytes},
    PropertyRow{kPicHover, "PicHover", ValueKind::Bytes},
    PropertyRow{kPicPressed, "PicPressed", ValueKind::Bytes},
    PropertyRow{kPicDisabled, "PicDisabled", ValueKind::Bytes},
    PropertyRow{kTransparentColor, "TransparentColor", ValueKind::Colour},
};
}  // namespace picture_button

namespace rich_edit {
inline constexpr std::int32_t kListLength = 21;
// Indexes 10 to 15 and 20 have no row, and SelText at 19 stays below the list length of 21.
inline constexpr PropertyIndex kContextType = 8, kContext = 9, kMaxAllowLength = 16, kSelStart = 17,
                               kSelLength = 18, kSelText = 19;
inline constexpr std::array kRows = {
    PropertyRow{kContextType, "ContextType", ValueKind::Choice},
    PropertyRow{kContext, "context", ValueKind::Text},
    PropertyRow{kMaxAllowLength, "MaxAllowLength", ValueKind::Integer},
    PropertyRow{kSelStart, "SelStart", ValueKind::Integer},
    PropertyRow{kSelLength, "SelLength", ValueKind::Integer},
    PropertyRow{kSelText, "SelText", ValueKind::Text},
};
}  // namespace rich_edit

}  // namespace props

// The common rows are not part of it: every kind shares them.
KindProperties PropertiesOf(ControlKind kind);

}  // namespace chatmock
