#pragma once

// Names and pictures shared by the pop-up code.
namespace IMAGEPATH {
// The name of the base picture node.
inline constexpr const char* BACKGROUND = "background";
// The name of the message label node.
inline constexpr const char* MESSAGE = "message";
inline constexpr const char* BACKGROUND_IMAGE = "ui-assets/popup/popUpBase.png";
inline constexpr const char* OK_BUTTON = "ui-assets/popup/buttonBackground.png";
}  // namespace IMAGEPATH
