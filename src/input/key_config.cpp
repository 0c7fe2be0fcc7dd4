/*
 * Holds the global key configuration, which starts at the keyboard defaults. ReadKeyConfig copies
 * the file's raw bytes over a configuration and then forces its two counts into range. It logs a
 * short file or an out-of-range count to the report log.
 */
#include "input/key_config.h"

#include "core/report_log.h"
#include "input/key_codes.h"
#include "platform/win/file_ops.h"
#include "platform/win/host_path.h"

#include <algorithm>
#include <cstring>
#include <fstream>

cKeyConfig g_KeyConfig;

namespace {

constexpr uint16_t DEFAULT_CODES[KEY_CONFIG_ENTRIES] = {
    VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, 'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F',
};

// Keeps a count taken from the file inside what the program can serve.
void ClampCount(int32_t& nValue, int32_t nMax, const char* szPath, const char* szWhat)
{
    // Example: an entry count of 40 becomes 12 and -1 becomes 0. Either change is logged with the
    // old and new values.
    const int32_t nClamped = std::clamp(nValue, int32_t{0}, nMax);
    if (nClamped == nValue) return;
    WriteReportLog("%s : %s %d は範囲外のため %d にしました", szPath, szWhat, nValue, nClamped);
    nValue = nClamped;
}

}  // namespace

cKeyConfig::cKeyConfig() { SetDefaultKeyConfig(this); }

void SetDefaultKeyConfig(cKeyConfig* pConfig)
{
    for (int i = 0; i < KEY_CONFIG_ENTRIES; ++i) {
        pConfig->aEntries[i] = {KEY_DEVICE_KEYBOARD, DEFAULT_CODES[i], 0};
    }
    pConfig->nEntries = KEY_CONFIG_ENTRIES;
    pConfig->nJoysticks = 1;
    pConfig->bUse = 0;
}

int ReadKeyConfig(const char* szPath, cKeyConfig* pConfig)
{
    const auto host = platform::HostPath(szPath);
    // A missing or non-regular file returns 0 and leaves *pConfig as it was.
    if (!host || !platform::IsRegularFile(*host)) return 0;
    std::ifstream file(*host, std::ios::binary);
    if (!file) return 0;
    char image[KEY_CONFIG_FILE_SIZE];
    file.read(image, KEY_CONFIG_FILE_SIZE);
    const std::streamsize nRead = file.gcount();
    if (nRead < KEY_CONFIG_FILE_SIZE) {
        WriteReportLog("%s : %d バイトしかありません (%d バイト必要)", szPath, static_cast<int>(nRead),
                       KEY_CONFIG_FILE_SIZE);
    }
    // Only the bytes read are copied, so a short file keeps the earlier values of the later
    // fields. These are the defaults for a fresh cKeyConfig.
    std::memcpy(pConfig, image, static_cast<size_t>(nRead));
    // The counts are checked after the copy because the file may hold any value in them.
    ClampCount(pConfig->nEntries, KEY_CONFIG_ENTRIES, szPath, "エントリー数");
    ClampCount(pConfig->nJoysticks, KEY_CONFIG_MAX_JOYSTICKS, szPath, "ジョイスティック数");
    return 1;
}
