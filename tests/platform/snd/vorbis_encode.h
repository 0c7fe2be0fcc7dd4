#pragma once
// Ogg Vorbis files made by the tests: interleaved float samples encoded at a
// high quality with libvorbisenc.
#include <vorbis/vorbisenc.h>

#include <cstring>
#include <string>
#include <vector>

namespace oggtest {

// Links of a chained file need serial numbers of their own.
inline std::string EncodeVorbis(const std::vector<float>& samples, int channels, int rate, int serial = 1)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    std::string out;
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.8f) != 0) return out;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_packet h[3];
    vorbis_analysis_headerout(&vd, &vc, &h[0], &h[1], &h[2]);
    for (ogg_packet& p : h) ogg_stream_packetin(&os, &p);
    ogg_page page;
    auto append = [&] {
        out.append(reinterpret_cast<char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<char*>(page.body), static_cast<size_t>(page.body_len));
    };
    while (ogg_stream_flush(&os, &page)) append();
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    for (size_t at = 0;; at += 1024) {
        const size_t n = at < frames ? std::min<size_t>(1024, frames - at) : 0;
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buf[c][i] = samples[(at + i) * static_cast<size_t>(channels) + c];
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet p;
            while (vorbis_bitrate_flushpacket(&vd, &p)) {
                ogg_stream_packetin(&os, &p);
                while (ogg_stream_pageout(&os, &page)) append();
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&os, &page)) append();
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// The file with its identification header's channel count and rate
// replaced, the first page's checksum made good again.
inline std::string PatchFormat(std::string file, unsigned channels, unsigned long rate)
{
    // The first page holds the identification packet alone: 27 header bytes,
    // one lacing value, then 0x01 "vorbis", the version, channels, rate.
    const size_t headerLen = 28, at = headerLen + 7 + 4;
    file[at] = static_cast<char>(channels);
    for (int i = 0; i < 4; ++i) file[at + 1 + static_cast<size_t>(i)] = static_cast<char>((rate >> (8 * i)) & 0xFF);
    ogg_page page;
    page.header = reinterpret_cast<unsigned char*>(file.data());
    page.header_len = static_cast<long>(headerLen);
    page.body = reinterpret_cast<unsigned char*>(file.data()) + headerLen;
    page.body_len = static_cast<unsigned char>(file[headerLen - 1]);
    ogg_page_checksum_set(&page);
    return file;
}

}  // namespace oggtest
