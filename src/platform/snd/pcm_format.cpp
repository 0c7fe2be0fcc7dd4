/*
 * Decides whether a PcmFormat can be played by checking its sample width, channel count and rate
 * against the header's limits.
 */
#include "platform/snd/pcm_format.h"

namespace platform::snd {

bool IsPlayablePcm(const PcmFormat& format)
{
    return (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
           (format.channels == 1 || format.channels == 2) && format.sampleRate >= MIN_SAMPLE_RATE &&
           format.sampleRate <= MAX_SAMPLE_RATE;
}

}  // namespace platform::snd
