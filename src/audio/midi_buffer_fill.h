#pragma once
// Packing the rebuilt MIDI image into stream buffers: each event becomes a
// record {delta, stream 0, event}, a tempo event a tempo record, a
// system-exclusive event a long record with its bytes; other meta events
// make no record and hand their delta time on to the next event. The last
// record of a buffer that filled up, and the end record, ask for a position
// report.
#include <cstddef>
#include <cstdint>
#include <vector>

// Event words of the records.
constexpr uint32_t MEVT_F_LONG = 0x80000000u;
constexpr uint32_t MEVT_F_CALLBACK = 0x40000000u;
constexpr uint32_t MEVT_TEMPO = 0x01000000u;
// The end record: the bytes FF 2F 00 with the report flag.
constexpr uint32_t MIDI_END_RECORD = MEVT_F_CALLBACK | 0x002FFF;

struct MIDIFILL {
    size_t nConsumed = 0;  // image bytes
    uint32_t nWritten = 0;  // buffer bytes
};

// Fills the buffer (cleared first) from image offset nPos. dwCarryDelta holds
// the delta time of skipped events not yet handed on, across buffers. A long
// event too large for any buffer is dropped with a report-log line naming
// the file.
MIDIFILL FillMidiBuffer(const std::vector<uint8_t>& vecImage, size_t nPos, uint8_t* pBuffer, uint32_t nBufSize,
                        uint32_t& dwCarryDelta, const char* szFileName);

// The record a position report names is the end record.
bool IsMidiEndRecord(uint32_t dwEvent);
