/*
 * Answers for adapter 0 only: the capabilities and display mode are default-constructed structs,
 * and CreateDevice builds a Device on a window.
 */
#include "platform/gfx/direct3d.h"

#include <new>

namespace platform::gfx {

Result Direct3D::GetDeviceCaps(int adapter, DeviceCaps* out) const
{
    if (adapter != 0 || !out) return Result::Failed;
    *out = DeviceCaps{};
    return Result::Ok;
}

Result Direct3D::GetAdapterDisplayMode(int adapter, DisplayMode* out) const
{
    if (adapter != 0 || !out) return Result::Failed;
    *out = DisplayMode{};
    return Result::Ok;
}

Result Direct3D::CreateDevice(int adapter, DisplayWindow* window, const PresentParameters& params, Device** out)
{
    // A window is required here, although Device itself falls back to 640 by 480 without one.
    if (adapter != 0 || !out || !window) return Result::Failed;
    const PixelFormat f = params.backBufferFormat;
    // The four formats listed are accepted; any other gives Unsupported.
    if (f != PixelFormat::A1R5G5B5 && f != PixelFormat::R5G6B5 && f != PixelFormat::X8R8G8B8 &&
        f != PixelFormat::A8R8G8B8)
        return Result::Unsupported;
    try {
        *out = new Device(window, params);
    } catch (const std::bad_alloc&) {
        return Result::OutOfVideoMemory;
    }
    return Result::Ok;
}

}  // namespace platform::gfx
