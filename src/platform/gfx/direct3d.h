#pragma once
// The adapter of the 3-D style device: its fixed capabilities, its display
// mode and the creation of devices.
#include "platform/gfx/device.h"

#include <cstdint>

namespace platform::gfx {

// The renderer's capabilities: fixed answers, since every texture lives in
// memory and nothing is ever lost.
struct DeviceCaps {
    int driverVersion = 9;        // interface version of the display driver
    int maxTextureWidth = MAX_TEXTURE_SIZE;  // large textures
    int maxTextureHeight = MAX_TEXTURE_SIZE;
    bool pow2Only = false;  // any texture size
    bool squareOnly = false;
    bool dynamicTextures = true;
    bool fullScreenFlipOrDiscard = true;  // the discarding swap is offered
};

struct DisplayMode {
    int width = 640, height = 480;
    int refreshRate = 60;
    PixelFormat format = PixelFormat::X8R8G8B8;
};

class Direct3D : public RefCounted {
public:
    Direct3D() = default;
    Result GetDeviceCaps(int adapter, DeviceCaps* out) const;
    Result GetAdapterDisplayMode(int adapter, DisplayMode* out) const;
    // Back buffers of 16 (A1R5G5B5, R5G6B5) and 32 bits (X8R8G8B8) are offered.
    Result CreateDevice(int adapter, DisplayWindow* window, const PresentParameters& params, Device** out);
};

}  // namespace platform::gfx
