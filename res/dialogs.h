#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "res/resource_ids.h"

// The layouts of the three dialogs, in dialog units: a horizontal unit is a
// quarter of the dialog font's average character width, a vertical unit an
// eighth of its height. Every text (captions included) is empty in the layouts
// and comes from the text catalogue when a dialog fills its controls.
namespace tirsu::res {

// Window style bits that the layouts use.
inline constexpr std::uint32_t kWsPopup = 0x80000000u;
inline constexpr std::uint32_t kWsChild = 0x40000000u;
inline constexpr std::uint32_t kWsVisible = 0x10000000u;
inline constexpr std::uint32_t kWsCaption = 0x00C00000u;
inline constexpr std::uint32_t kWsBorder = 0x00800000u;
inline constexpr std::uint32_t kWsVScroll = 0x00200000u;
inline constexpr std::uint32_t kWsSysMenu = 0x00080000u;
inline constexpr std::uint32_t kWsGroup = 0x00020000u;
inline constexpr std::uint32_t kWsTabStop = 0x00010000u;
inline constexpr std::uint32_t kWsExStaticEdge = 0x00020000u;  // an extended style

// Dialog style bits.
inline constexpr std::uint32_t kDsModalFrame = 0x80u;
inline constexpr std::uint32_t kDsSetFont = 0x40u;

// Control style bits, by class. The low bits of a static or a button are its
// type, not independent flags.
inline constexpr std::uint32_t kSsTypeMask = 0x1Fu;
inline constexpr std::uint32_t kSsCenter = 0x01u;
inline constexpr std::uint32_t kSsRight = 0x02u;
inline constexpr std::uint32_t kSsIcon = 0x03u;
inline constexpr std::uint32_t kBsTypeMask = 0x0Fu;
inline constexpr std::uint32_t kBsPushButton = 0x00u;
inline constexpr std::uint32_t kBsDefPushButton = 0x01u;
inline constexpr std::uint32_t kEsMultiline = 0x0004u;
inline constexpr std::uint32_t kEsAutoHScroll = 0x0080u;
inline constexpr std::uint32_t kEsReadOnly = 0x0800u;

enum class ControlClass { kButton, kEdit, kStatic };

struct DialogControl {
  int id;
  ControlClass controlClass;
  int x, y, cx, cy;
  std::uint32_t style;
  std::uint32_t exStyle;
  int iconId;  // the icon group an icon static shows; 0 for any other control
};

struct DialogFont {
  std::string_view face;
  int pointSize;
  int weight;  // 0: the default weight
  bool italic;
  int charset;  // 1: the default character set
};

struct DialogLayout {
  int id;
  bool extended;  // built from the extended template (with help id and font details)
  std::uint32_t style;
  std::uint32_t exStyle;
  std::uint32_t helpId;
  int x, y, cx, cy;  // (0, 0) centres the dialog over its owner
  DialogFont font;
  std::span<const DialogControl> controls;  // in creation (and tab) order
};

inline constexpr DialogFont kDialogFont = {"Verdana", 8, 0, false, 1};

inline constexpr std::uint32_t kDialogStyle =
    kWsPopup | kWsCaption | kWsSysMenu | kDsModalFrame | kDsSetFont;  // 0x80C800C0

inline constexpr DialogControl kAboutControls[] = {
    {IDC_STATIC, ControlClass::kStatic, 67, 7, 20, 20, 0x50000003u, 0, IDR_MAINFRAME},
    {IDC_ABOUT_VERSION, ControlClass::kStatic, 4, 32, 145, 18, 0x50020001u, 0, 0},
    {IDC_ABOUT_COPYRIGHT, ControlClass::kStatic, 2, 57, 149, 8, 0x50020001u, 0, 0},
    {IDOK, ControlClass::kButton, 60, 105, 32, 14, 0x50030001u, 0, 0},
    {IDC_ABOUT_CONTACT, ControlClass::kStatic, 5, 75, 143, 18, 0x50020001u, 0, 0},
};

inline constexpr DialogControl kLevelControls[] = {
    {IDC_DEPTH, ControlClass::kEdit, 47, 16, 22, 12, 0x50810080u, 0, 0},
    {IDOK, ControlClass::kButton, 80, 6, 37, 14, 0x50010001u, 0, 0},
    {IDCANCEL, ControlClass::kButton, 80, 26, 37, 14, 0x50010000u, 0, 0},
    {IDC_DEPTH_LABEL, ControlClass::kStatic, 0, 17, 44, 8, 0x50020002u, 0, 0},
};

inline constexpr DialogControl kRulesControls[] = {
    {IDC_RULES_TEXT, ControlClass::kEdit, 5, 17, 301, 264, 0x50200804u, kWsExStaticEdge, 0},
    {IDOK, ControlClass::kButton, 1, 1, 32, 14, 0x50010000u, 0, 0},
    {IDC_RULES_COPYRIGHT, ControlClass::kStatic, 143, 4, 163, 8, 0x50020002u, 0, 0},
};

inline constexpr DialogLayout kDialogs[] = {
    {IDD_ABOUT, false, kDialogStyle, 0, 0, 34, 22, 154, 129, kDialogFont, kAboutControls},
    {IDD_LEVEL, false, kDialogStyle | kWsVisible, 0, 0, 0, 0, 121, 46, kDialogFont, kLevelControls},
    {IDD_RULES, true, kDialogStyle | kWsVisible, 0, 0, -2, 0, 311, 283, kDialogFont,
     kRulesControls},
};

// The layout of dialog `id`, or nullptr for a number that names no dialog.
constexpr const DialogLayout* FindDialog(int id) {
  for (const DialogLayout& dialog : kDialogs) {
    if (dialog.id == id) return &dialog;
  }
  return nullptr;
}

// The first control of `dialog` with this id, or nullptr.
constexpr const DialogControl* FindControl(const DialogLayout& dialog, int id) {
  for (const DialogControl& control : dialog.controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

// Dialog units to pixels for a font whose average character width is
// baseX pixels and whose height is baseY pixels, rounded to the nearest pixel
// (halves away from zero) as the dialog manager does.
constexpr int MulDivRounded(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  const long long rounded =
      product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
  return static_cast<int>(rounded);
}
constexpr int DialogUnitsToPixelsX(int units, int baseX) { return MulDivRounded(units, baseX, 4); }
constexpr int DialogUnitsToPixelsY(int units, int baseY) { return MulDivRounded(units, baseY, 8); }

}  // namespace tirsu::res
