#pragma once
// The asynchronous key table, by virtual-key code: written by the window
// thread from keyboard and mouse events, read by any thread at any time.
#include <cstdint>

namespace platform {

// Marks a key down or up. A left or right modifier also sets its generic
// code (shift, control, alt) while either side is down.
void SetKeyDown(int vk, bool bDown);
// Releases every key (the window lost the focus, so no key-up will come).
void ClearKeyTable();
// Around a dialog: every key reads as released, and presses not yet polled
// are dropped. A key held now reads as down again only once it has been
// released and pressed anew, so one press acts once, on one side of the
// dialog.
void ReleaseHeldKeys();
// The keys released when a dialog or a box opens and again when it ends:
// nothing typed in it reaches the game, and the key that asked for it asks
// once.
struct KeysReleasedAround {
    KeysReleasedAround() { ReleaseHeldKeys(); }
    ~KeysReleasedAround() { ReleaseHeldKeys(); }
    KeysReleasedAround(const KeysReleasedAround&) = delete;
    KeysReleasedAround& operator=(const KeysReleasedAround&) = delete;
};

// A new poll of the keyboard begins: a key that went down since the previous
// poll reads as down for this whole poll, even when it is already up again,
// so a tap shorter than a frame still reaches the game once.
void BeginKeyPoll();

// Bit 15 (negative result): the key is down, or went down between the
// previous poll and the current one. Bit 0: it went down since the previous
// ask for this key.
std::int16_t AsyncKeyState(int vk);

}  // namespace platform
