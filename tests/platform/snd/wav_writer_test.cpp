/*
 * Checks that WriteWavFile writes a 44-byte RIFF/WAVE header with 16-bit PCM samples, scaled to
 * ±32767 and clamped, and that it refuses a bad format.
 */
#include "platform/snd/wav_writer.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

TEST(WavWriter, WritesSixteenBitPcmOfTheMix)
{
    testenv::cTempDir dir;
    // Five samples in two channels make two whole frames, so the fifth sample, 0.25, is not
    // written and the data chunk holds 8 bytes.
    ASSERT_TRUE(platform::snd::WriteWavFile(dir.Path() / "out.wav", 22050, 2, {0.5f, -1.0f, 2.0f, 0.0f, 0.25f}));
    // Worked values: 0.5 gives 16384, -1.0 gives -32767, and 2.0 is clamped to 32767. The RIFF
    // size 36 + 8 counts the header after the size field plus the data, and the byte rate 22050 *
    // 4 is two channels of two bytes.
    std::string expected = testenv::cBytes()
                               .Raw("RIFF", 4)
                               .I32(36 + 8)
                               .Raw("WAVEfmt ", 8)
                               .I32(16)
                               .I16(1)
                               .I16(2)
                               .I32(22050)
                               .I32(22050 * 4)
                               .I16(4)
                               .I16(16)
                               .Raw("data", 4)
                               .I32(8)
                               .I16(16384)
                               .I16(-32767)
                               .I16(32767)
                               .I16(0)
                               .Data();
    EXPECT_EQ(dir.ReadFile("out.wav"), expected);
    // Three channels with no samples makes the writer return false.
    EXPECT_FALSE(platform::snd::WriteWavFile(dir.Path() / "bad.wav", 22050, 3, {}));
}
