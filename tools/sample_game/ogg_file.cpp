/*
 * Renders a tune into mono float samples with the tone generator and encodes them as an Ogg Vorbis
 * stream in memory. RenderTune mixes the melody as a square wave and the bass line as a triangle
 * wave into a buffer sized to the tune's bars. cOggEncoder then writes the three header packets,
 * feeds the samples in chunks and collects every Ogg page into one string. A fresh encoder is made
 * for each file, because one Encode call fills its comment and stream state.
 */
#include "music_files.h"

#include "game_files.h"
#include "synth.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>

namespace {

// Every stream gets the same serial number, so the file is the same on every run.
constexpr int OGG_SERIAL = 0x5A4D5047;
constexpr float OGG_QUALITY = 0.2f;

// Uses equal temperament around MIDI key 69 at 440 Hz, so key 81 gives 880 Hz.
double KeyFrequency(int nKey) { return 440.0 * std::pow(2.0, (nKey - 69) / 12.0); }

void MixPart(std::vector<float>& vecOut, const std::vector<cNote>& vecNote, size_t nEighth, SynthWave nWave,
             double dVolume, double dSustain)
{
    size_t nPos = 0;
    for (const cNote& note : vecNote) {
        const size_t nLength = nEighth * static_cast<size_t>(note.nEighths);
        // Each note sounds an eighth/8 short of its length, matching the gap in the MIDI file; a
        // rest only moves the position on.
        if (note.nKey != 0) MixNote(vecOut, nPos, nLength - nEighth / 8, nWave, KeyFrequency(note.nKey), dVolume, dSustain);
        nPos += nLength;
    }
}

std::vector<float> RenderTune(const cTune& tune)
{
    // A quarter lasts 60/tempo seconds, so an eighth is SYNTH_RATE × 30 / tempo samples; at 120
    // beats a minute that is a quarter of SYNTH_RATE.
    const size_t nEighth = static_cast<size_t>(SYNTH_RATE) * 30 / static_cast<size_t>(tune.nTempo);
    std::vector<float> vecOut(nEighth * EIGHTHS_PER_BAR * tune.vecBarRoot.size(), 0.0f);
    MixPart(vecOut, tune.vecMelody, nEighth, WAVE_SQUARE, 0.16, 0.55);
    MixPart(vecOut, BassLine(tune), nEighth, WAVE_TRIANGLE, 0.32, 0.7);
    return vecOut;
}

// The Vorbis encoder and Ogg stream of one file, released in every case.
class cOggEncoder {
public:
    cOggEncoder()
    {
        vorbis_info_init(&m_Info);
        m_bInfo = vorbis_encode_init_vbr(&m_Info, 1, SYNTH_RATE, OGG_QUALITY) == 0;
        vorbis_comment_init(&m_Comment);
        // If the encoder refuses the settings, the analysis, block and stream states stay zeroed
        // and are never set up; the destructor and Encode check m_bInfo for this case.
        if (!m_bInfo) return;
        vorbis_analysis_init(&m_Dsp, &m_Info);
        vorbis_block_init(&m_Dsp, &m_Block);
        ogg_stream_init(&m_Stream, OGG_SERIAL);
    }
    ~cOggEncoder()
    {
        if (m_bInfo) {
            ogg_stream_clear(&m_Stream);
            vorbis_block_clear(&m_Block);
            vorbis_dsp_clear(&m_Dsp);
        }
        vorbis_comment_clear(&m_Comment);
        vorbis_info_clear(&m_Info);
    }
    cOggEncoder(const cOggEncoder&) = delete;
    cOggEncoder& operator=(const cOggEncoder&) = delete;

    std::string Encode(const std::vector<float>& vecSample, const char* szTitle)
    {
        if (!m_bInfo) throw cGenerateError("the Vorbis encoder refused its settings");
        vorbis_comment_add_tag(&m_Comment, "TITLE", szTitle);
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&m_Dsp, &m_Comment, &header, &comments, &codebooks);
        ogg_stream_packetin(&m_Stream, &header);
        ogg_stream_packetin(&m_Stream, &comments);
        ogg_stream_packetin(&m_Stream, &codebooks);
        // The audio starts on a page of its own.
        ogg_page page;
        while (ogg_stream_flush(&m_Stream, &page) != 0) AppendPage(page);

        constexpr size_t CHUNK = 4096;
        for (size_t nPos = 0; nPos < vecSample.size(); nPos += CHUNK) {
            const size_t n = std::min(CHUNK, vecSample.size() - nPos);
            float** ppBuffer = vorbis_analysis_buffer(&m_Dsp, static_cast<int>(n));
            // Only channel 0 is filled, because the encoder was set up for one channel.
            std::memcpy(ppBuffer[0], vecSample.data() + nPos, n * sizeof(float));
            vorbis_analysis_wrote(&m_Dsp, static_cast<int>(n));
            Drain();
        }
        // Writing zero samples marks the end of input, so the last Drain receives the final
        // packets and the end-of-stream flag.
        vorbis_analysis_wrote(&m_Dsp, 0);
        Drain();
        return m_strData;
    }

private:
    void AppendPage(const ogg_page& page)
    {
        m_strData.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        m_strData.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }

    void Drain()
    {
        while (vorbis_analysis_blockout(&m_Dsp, &m_Block) == 1) {
            vorbis_analysis(&m_Block, nullptr);
            vorbis_bitrate_addblock(&m_Block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_Dsp, &packet) == 1) {
                // ogg_stream_pageout returns only full pages; the rest waits for more packets or
                // for the final flush.
                ogg_stream_packetin(&m_Stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&m_Stream, &page) != 0) AppendPage(page);
            }
        }
        // After the last packet a partly filled page remains, and only a flush puts it out.
        if (m_Stream.e_o_s) {
            ogg_page page;
            while (ogg_stream_flush(&m_Stream, &page) != 0) AppendPage(page);
        }
    }

    vorbis_info m_Info;
    vorbis_comment m_Comment;
    vorbis_dsp_state m_Dsp{};
    vorbis_block m_Block{};
    ogg_stream_state m_Stream{};
    bool m_bInfo = false;
    std::string m_strData;
};

}  // namespace

std::string EncodeOggFile(const cTune& tune)
{
    cOggEncoder encoder;
    return encoder.Encode(RenderTune(tune), tune.szName);
}
