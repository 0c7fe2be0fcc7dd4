#include "platform/win/key_state.h"

#include "platform/win/virtual_keys.h"

#include <array>
#include <atomic>

namespace platform {
namespace {

constexpr std::uint8_t KEY_DOWN = 0x80;
constexpr std::uint8_t KEY_PRESSED = 0x01;

std::array<std::atomic<std::uint8_t>, 256> s_Keys{};

bool InRange(int vk) { return vk > 0 && vk < 256; }

bool IsDown(int vk) { return (s_Keys[static_cast<size_t>(vk)].load() & KEY_DOWN) != 0; }

void Store(int vk, bool bDown)
{
    auto& key = s_Keys[static_cast<size_t>(vk)];
    if (bDown) {
        if (!(key.fetch_or(KEY_DOWN) & KEY_DOWN)) key.fetch_or(KEY_PRESSED);
    } else {
        key.fetch_and(static_cast<std::uint8_t>(~KEY_DOWN));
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

std::int16_t AsyncKeyState(int vk)
{
    if (!InRange(vk)) return 0;
    std::uint8_t bits = s_Keys[static_cast<size_t>(vk)].fetch_and(static_cast<std::uint8_t>(~KEY_PRESSED));
    std::uint16_t result = 0;
    if (bits & KEY_DOWN) result |= 0x8000;
    if (bits & KEY_PRESSED) result |= 0x0001;
    return static_cast<std::int16_t>(result);
}

}  // namespace platform
