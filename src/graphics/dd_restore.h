#pragma once
// Bringing the drawing layer back after the device or the blitter lost its
// video memory: the device is reset and every device-memory surface made
// again (file pictures reloaded, empty ones cleared and flagged bLost for
// their owners to redraw); lost blitter surfaces are restored the same way.
// The renderer keeps its pixels in memory, so this never happens on its
// own; the device link lets a test stand in for a device that lost them.
#include "graphics/dd_surface.h"

// What the recovery asks of the running device.
enum { DTDEVICE_OK = 0, DTDEVICE_LOST = 1, DTDEVICE_NOTRESET = 2 };

class cDeviceLossLink {
public:
    virtual ~cDeviceLossLink() = default;
    // DTDEVICE_OK, DTDEVICE_LOST (not resettable yet) or DTDEVICE_NOTRESET.
    virtual int TestCooperativeLevel() = 0;
    // Resets the device with the kept parameters; 1 = done.
    virtual int ResetDevice() = 0;
    // Blitter: whether a surface lost its memory, and restoring it (empty).
    virtual int IsSurfaceLost(DDSURFACEDATA* lpSD) = 0;
    virtual int RestoreSurface(DDSURFACEDATA* lpSD) = 0;
};

// Installs a link (null: the renderer's own again); returns the previous.
cDeviceLossLink* SetDeviceLossLink(cDeviceLossLink* lpLink);

// Device, on the window thread: 1 when the device needs no reset or was
// reset and its surfaces made again; 0 when it cannot be reset yet.
int DDRestoreSurface();
// Blitter, once per frame: restores everything after the primary surface
// was lost; 1 in every case.
int DDRestore();
// Blitter: whether the surface lost its memory.
int DDIsSurfaceLost(DDSURFACEDATA* lpSD);
// Blitter: restores a lost surface (empty); 1 when it was lost and is back.
int DDRestoreLostSurface(DDSURFACEDATA* lpSD);

// Blitter: a lost surface of a picture pool is restored; one in video memory
// is reloaded from its file, or, made empty and so without a file, flagged
// bLost for its owner to redraw. False only when a reload fails.
bool RestoreSurfaceData(DDSURFACEDATA* lpSD);
// Every element in order, stopping at the first that fails.
bool RestoreSurfaceVector(std::vector<DDSURFACEDATA>& vecSD);
bool RestoreSurfaceList(std::list<DDSURFACEDATA>& listSD);
