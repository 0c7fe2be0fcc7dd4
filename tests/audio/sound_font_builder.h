/*
 * Builds a whole SoundFont 2 file in memory: a RIFF sfbk form holding an INFO list, an sdta list
 * with the sample data and a pdta list of fixed-size records. The pdta records link by index: the
 * preset header points at its first bag, that bag at its first generator, whose instrument
 * generator picks instrument 0; that instrument's bag leads to generators that set the loop mode
 * and pick sample 0. Each record list closes with a terminal record whose index marks where the
 * previous entry's range stops.
 */
#pragma once
// A General MIDI sound font of one instrument, written by the tests so that
// what the synthesizer plays is known exactly: program 0 of bank 0 is a
// looped sine wave of one mono sample, with no pan, reverberation or chorus
// of its own.
#include "support/test_env.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace sftest {

// The size field holds the true body length, but an odd body gets one pad byte after it, keeping
// every chunk at an even offset as RIFF requires.
inline std::string SubChunk(const char* szId, const std::string& body)
{
    std::string s = testenv::cBytes().Raw(szId, 4).I32(static_cast<int32_t>(body.size())).Data() + body;
    if (body.size() % 2 != 0) s.push_back('\0');
    return s;
}

inline std::string List(const char* szType, const std::string& chunks)
{
    // A LIST body starts with its four-character type, and the size written covers that type too.
    return SubChunk("LIST", std::string(szType, 4) + chunks);
}

// A name field of 20 bytes.
inline std::string Name20(const std::string& name)
{
    std::string s = name;
    s.resize(20, '\0');
    return s;
}

inline std::string SineFont()
{
    using testenv::cBytes;
    // 10 whole cycles in 1000 samples at 44100 Hz: 441 Hz, close to key 69.
    constexpr int LENGTH = 1000, RATE = 44100;
    cBytes samples;
    for (int i = 0; i < LENGTH; ++i)
        samples.I16(static_cast<int16_t>(std::lround(16000 * std::sin(2 * M_PI * 10 * i / LENGTH))));
    for (int i = 0; i < 46; ++i) samples.I16(0);  // the zeros every sample is followed by

    // Version 2.1 goes in ifil; the isng and INAM strings are zero-terminated and padded to the
    // even lengths 8 and 6.
    const std::string info = List("INFO", SubChunk("ifil", cBytes().I16(2).I16(1).Data()) +
                                              SubChunk("isng", std::string("EMU8000\0", 8)) +
                                              SubChunk("INAM", std::string("Sine\0\0", 6)));
    const std::string sdta = List("sdta", SubChunk("smpl", samples.Data()));

    auto preset = [](const std::string& name, int nBag) {
        // Preset record: the 20-byte name, preset 0, bank 0, the index of its first bag, then
        // three 32-bit fields left at 0.
        return Name20(name) + cBytes().I16(0).I16(0).I16(static_cast<int16_t>(nBag)).I32(0).I32(0).I32(0).Data();
    };
    // A bag holds the index of its first generator and of its first modulator; modulator indexes
    // stay 0 because only the terminal modulator exists.
    auto bag = [](int nGen) { return cBytes().I16(static_cast<int16_t>(nGen)).I16(0).Data(); };
    auto gen = [](int nOper, int nAmount) {
        return cBytes().I16(static_cast<int16_t>(nOper)).I16(static_cast<int16_t>(nAmount)).Data();
    };
    // One all-zero record of 10 bytes is the terminal entry that pmod and imod each need.
    const std::string noModulator(10, '\0');
    auto instrument = [](const std::string& name, int nBag) {
        return Name20(name) + cBytes().I16(static_cast<int16_t>(nBag)).Data();
    };
    // Loop points equal start and end, so the whole wave loops; type 0 marks the terminal record,
    // which gets rate and key 0, while type 1 gets 44100 Hz and key 69.
    auto sample = [](const std::string& name, int nStart, int nEnd, int nType) {
        return Name20(name) + cBytes()
                                  .I32(nStart)
                                  .I32(nEnd)
                                  .I32(nStart)
                                  .I32(nEnd)
                                  .I32(nType ? RATE : 0)
                                  .U8(nType ? 69 : 0)
                                  .U8(0)
                                  .I16(0)
                                  .I16(static_cast<int16_t>(nType))
                                  .Data();
    };
    constexpr int GEN_INSTRUMENT = 41, GEN_SAMPLE_MODES = 54, GEN_SAMPLE_ID = 53;
    // Terminal bags point one past the real zone's generators: bag(1) closes the preset zone after
    // its one generator, bag(2) the instrument zone after two. Sample mode 1 loops continuously,
    // and the sample generator is placed last in its zone, as the format requires.
    const std::string pdta =
        List("pdta", SubChunk("phdr", preset("Sine", 0) + preset("EOP", 1)) + SubChunk("pbag", bag(0) + bag(1)) +
                         SubChunk("pmod", noModulator) + SubChunk("pgen", gen(GEN_INSTRUMENT, 0) + gen(0, 0)) +
                         SubChunk("inst", instrument("Sine", 0) + instrument("EOI", 1)) +
                         SubChunk("ibag", bag(0) + bag(2)) + SubChunk("imod", noModulator) +
                         SubChunk("igen", gen(GEN_SAMPLE_MODES, 1) + gen(GEN_SAMPLE_ID, 0) + gen(0, 0)) +
                         SubChunk("shdr", sample("Sine", 0, LENGTH, 1) + sample("EOS", 0, 0, 0)));
    const std::string body = "sfbk" + info + sdta + pdta;
    // The RIFF size counts the body from the sfbk type on, not the 8-byte RIFF header.
    return testenv::cBytes().Raw("RIFF", 4).I32(static_cast<int32_t>(body.size())).Data() + body;
}

}  // namespace sftest
