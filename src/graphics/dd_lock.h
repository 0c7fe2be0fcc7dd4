#pragma once
// The surface-lock guard of every CPU pixel routine of the drawing layer.
#include "graphics/dd_surface.h"
#include "graphics/dd_types.h"

class cSurfaceLock {
public:
    cSurfaceLock() = default;
    ~cSurfaceLock() { Unlock(); }
    cSurfaceLock(const cSurfaceLock&) = delete;
    cSurfaceLock& operator=(const cSurfaceLock&) = delete;

    // Locks the record (through its alias and the virtual back buffer on
    // the device); 1 = done. Bits per pixel follow the display's depth.
    int Lock(DDSURFACEDATA* lpSD);
    int Unlock();

    DDSURFACEDATA* m_lpSD = nullptr;
    BYTE* m_lpBits = nullptr;
    int m_nPitch = 0;  // bytes per row
    int m_nBitCount = 32;
    int m_nBytesPerPixel = 4;
    // The locked surface's size and format, so no routine reads or writes
    // outside it whatever the record says.
    int m_nWidth = 0, m_nHeight = 0;
    platform::gfx::PixelFormat m_Format = platform::gfx::PixelFormat::A8R8G8B8;
};
