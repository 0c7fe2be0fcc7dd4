/*
 * Maps SDL scancodes to the game's virtual-key codes through a byte table built on first use.
 * Letters, digits, function keys and the number pad are filled in by loops, and the KEY_TABLE rows
 * are written last. FromScancode returns 0 for any scancode with no mapping. GenericModifier folds
 * left and right shift, control and alt into their generic codes and gives 0 for any other key.
 */
#include "platform/win/virtual_keys.h"

#include <array>

namespace platform::vk {
namespace {

// One fixed pair of an SDL scancode and the key code it gives.
struct KeyRow {
    SDL_Scancode scancode;
    int vk;
};

// Keys other than letters, digits, function keys and the number pad, which
// run in order and are computed. The punctuation keys take the codes of
// their places on a Japanese keyboard.
constexpr KeyRow KEY_TABLE[] = {
    {SDL_SCANCODE_BACKSPACE, kBack},      {SDL_SCANCODE_TAB, kTab},
    {SDL_SCANCODE_RETURN, kReturn},       {SDL_SCANCODE_KP_ENTER, kReturn},
    {SDL_SCANCODE_PAUSE, kPause},         {SDL_SCANCODE_CAPSLOCK, kCapital},
    {SDL_SCANCODE_ESCAPE, kEscape},       {SDL_SCANCODE_SPACE, kSpace},
    {SDL_SCANCODE_PAGEUP, kPrior},        {SDL_SCANCODE_PAGEDOWN, kNext},
    {SDL_SCANCODE_END, kEnd},             {SDL_SCANCODE_HOME, kHome},
    {SDL_SCANCODE_LEFT, kLeft},           {SDL_SCANCODE_UP, kUp},
    {SDL_SCANCODE_RIGHT, kRight},         {SDL_SCANCODE_DOWN, kDown},
    {SDL_SCANCODE_INSERT, kInsert},       {SDL_SCANCODE_DELETE, kDelete},
    {SDL_SCANCODE_KP_MULTIPLY, kMultiply}, {SDL_SCANCODE_KP_PLUS, kAdd},
    {SDL_SCANCODE_KP_MINUS, kSubtract},   {SDL_SCANCODE_KP_PERIOD, kDecimal},
    {SDL_SCANCODE_KP_DIVIDE, kDivide},    {SDL_SCANCODE_NUMLOCKCLEAR, kNumLock},
    {SDL_SCANCODE_SCROLLLOCK, kScroll},   {SDL_SCANCODE_LSHIFT, kLShift},
    {SDL_SCANCODE_RSHIFT, kRShift},       {SDL_SCANCODE_LCTRL, kLControl},
    {SDL_SCANCODE_RCTRL, kRControl},      {SDL_SCANCODE_LALT, kLMenu},
    {SDL_SCANCODE_RALT, kRMenu},          {SDL_SCANCODE_SEMICOLON, 0xBB},
    {SDL_SCANCODE_APOSTROPHE, 0xBA},      {SDL_SCANCODE_COMMA, 0xBC},
    {SDL_SCANCODE_MINUS, 0xBD},           {SDL_SCANCODE_PERIOD, 0xBE},
    {SDL_SCANCODE_SLASH, 0xBF},           {SDL_SCANCODE_GRAVE, 0xF3},
    {SDL_SCANCODE_LEFTBRACKET, 0xC0},     {SDL_SCANCODE_RIGHTBRACKET, 0xDB},
    {SDL_SCANCODE_BACKSLASH, 0xDD},       {SDL_SCANCODE_NONUSHASH, 0xDD},
    {SDL_SCANCODE_EQUALS, 0xDE},          {SDL_SCANCODE_INTERNATIONAL1, 0xE2},
    {SDL_SCANCODE_INTERNATIONAL3, 0xDC},  {SDL_SCANCODE_INTERNATIONAL2, 0xF2},
    {SDL_SCANCODE_INTERNATIONAL4, 0x1C},  {SDL_SCANCODE_INTERNATIONAL5, 0x1D},
};

std::array<unsigned char, SDL_NUM_SCANCODES> BuildMap()
{
    std::array<unsigned char, SDL_NUM_SCANCODES> map{};
    // Letters map to the uppercase ASCII codes 'A' to 'Z'.
    for (int i = 0; i < 26; ++i) map[SDL_SCANCODE_A + i] = static_cast<unsigned char>('A' + i);
    // In SDL's order the 0 key comes after 9, so it is set apart from the loop for 1 to 9.
    map[SDL_SCANCODE_0] = '0';
    for (int i = 0; i < 9; ++i) map[SDL_SCANCODE_1 + i] = static_cast<unsigned char>('1' + i);
    for (int i = 0; i < 12; ++i) map[SDL_SCANCODE_F1 + i] = static_cast<unsigned char>(kF1 + i);
    // SDL's F13 does not follow F12, so F13 to F24 are set in a second run that continues from kF1
    // + 12.
    for (int i = 0; i < 12; ++i) map[SDL_SCANCODE_F13 + i] = static_cast<unsigned char>(kF1 + 12 + i);
    map[SDL_SCANCODE_KP_0] = kNumpad0;
    // As with the top row, SDL puts keypad 0 after keypad 9.
    for (int i = 0; i < 9; ++i) map[SDL_SCANCODE_KP_1 + i] = static_cast<unsigned char>(kNumpad0 + 1 + i);
    // The rows are applied last, so they win over the computed entries. The table stores bytes, so
    // every code must fit in 0 to 255.
    for (const KeyRow& row : KEY_TABLE) map[row.scancode] = static_cast<unsigned char>(row.vk);
    return map;
}

}  // namespace

int FromScancode(SDL_Scancode scancode)
{
    // The map is built once, on the first call.
    static const auto s_Map = BuildMap();
    // A scancode outside the table gives 0 rather than reading past its end.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return s_Map[scancode];
}

int GenericModifier(int vk)
{
    switch (vk) {
    case kLShift:
    case kRShift:
        return kShift;
    case kLControl:
    case kRControl:
        return kControl;
    case kLMenu:
    case kRMenu:
        return kMenu;
    default:
        return 0;
    }
}

}  // namespace platform::vk
