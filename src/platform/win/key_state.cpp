#include "platform/win/key_state.h"

#include "platform/win/virtual_keys.h"

#include <array>
#include <atomic>

namespace platform {
namespace {

constexpr std::uint8_t KEY_DOWN = 0x80;
// Went down since the previous ask for this key.
constexpr std::uint8_t KEY_PRESSED = 0x01;
// Went down since the current poll began.
constexpr std::uint8_t KEY_TAPPED = 0x02;
// Went down between the previous poll and the current one: held for this poll.
constexpr std::uint8_t KEY_POLL_HELD = 0x04;
// Held through a release of all keys: reads as up until its key-up.
constexpr std::uint8_t KEY_STALE = 0x08;

std::array<std::atomic<std::uint8_t>, 256> s_Keys{};

bool InRange(int vk) { return vk > 0 && vk < 256; }

bool IsDown(int vk) { return (s_Keys[static_cast<size_t>(vk)].load() & KEY_DOWN) != 0; }

void Store(int vk, bool bDown)
{
    auto& key = s_Keys[static_cast<size_t>(vk)];
    if (bDown) {
        // The keyboard's repeats of a stale key are no new press.
        if (key.load() & KEY_STALE) return;
        if (!(key.fetch_or(KEY_DOWN) & KEY_DOWN)) key.fetch_or(KEY_PRESSED | KEY_TAPPED);
    } else {
        key.fetch_and(static_cast<std::uint8_t>(~(KEY_DOWN | KEY_STALE)));
    }
}

}  // namespace

void SetKeyDown(int vk, bool bDown)
{
    if (!InRange(vk)) return;
    Store(vk, bDown);
    int generic = vk::GenericModifier(vk);
    if (generic == 0) return;
    int left = generic == vk::kShift ? vk::kLShift : generic == vk::kControl ? vk::kLControl : vk::kLMenu;
    Store(generic, IsDown(left) || IsDown(left + 1));
}

void ClearKeyTable()
{
    for (auto& key : s_Keys) key.store(0);
}

void ReleaseHeldKeys()
{
    for (auto& key : s_Keys) {
        std::uint8_t bits = key.load();
        std::uint8_t next;
        do {
            next = (bits & (KEY_DOWN | KEY_STALE)) ? KEY_STALE : 0;
        } while (!key.compare_exchange_weak(bits, next));
    }
}

void BeginKeyPoll()
{
    for (auto& key : s_Keys) {
        std::uint8_t bits = key.load();
        std::uint8_t next;
        do {
            next = static_cast<std::uint8_t>(bits & ~(KEY_TAPPED | KEY_POLL_HELD));
            if (bits & KEY_TAPPED) next |= KEY_POLL_HELD;
        } while (!key.compare_exchange_weak(bits, next));
    }
}

std::int16_t AsyncKeyState(int vk)
{
    if (!InRange(vk)) return 0;
    std::uint8_t bits = s_Keys[static_cast<size_t>(vk)].fetch_and(static_cast<std::uint8_t>(~KEY_PRESSED));
    std::uint16_t result = 0;
    if (bits & (KEY_DOWN | KEY_POLL_HELD)) result |= 0x8000;
    if (bits & KEY_PRESSED) result |= 0x0001;
    return static_cast<std::int16_t>(result);
}

}  // namespace platform
