#pragma once
// Virtual-key codes of the keys the fixed layout and the default key
// configuration name; letters are their upper-case character codes.
enum : int { VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40 };
