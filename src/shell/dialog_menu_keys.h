#pragma once
// The game's menu keys of the joystick, for the file choosers: the stick
// moves through the list, button 1 decides and button 2 cancels, as in every
// menu of the game. The keyboard has Enter and Escape there; its letter keys
// are text for the name box.
#include "platform/ui/dialog_host.h"

platform::ui::MenuKeys ReadJoystickMenuKeys();
