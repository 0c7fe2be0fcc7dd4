#include "shell/system_ini.h"

#include "core/path_util.h"
#include "core/text_number.h"
#include "data/system_record.h"
#include "platform/win/file_ops.h"
#include "platform/win/host_path.h"

cSystemIni g_SystemIni;

namespace {

constexpr int INI_LINE_LIMIT = 10000;
// Keys and values longer than the reader's buffer are cut there.
constexpr size_t INI_TEXT_LIMIT = 2047;

// The setting at each key-table position, FreeStage aside.
int32_t cSystemIni::*const s_aIntSetting[] = {
    &cSystemIni::m_nDirect3D,       &cSystemIni::m_nWindowMode,  &cSystemIni::m_nBpp,
    &cSystemIni::m_nVSync,          &cSystemIni::m_nD3DFontCache, &cSystemIni::m_nDDFontCache,
    &cSystemIni::m_nDDVideoStretch, &cSystemIni::m_nShowFps,     nullptr,
    &cSystemIni::m_nEnglish,        &cSystemIni::m_nMidiDirectMusic,
};
constexpr int INI_SETTING_COUNT = static_cast<int>(std::size(s_aIntSetting));

class cIniText {
public:
    explicit cIniText(std::string data) : m_strData(std::move(data)) {}
    bool AtEnd() const { return m_nPos >= m_strData.size(); }
    char Next() { return m_strData[m_nPos++]; }

private:
    std::string m_strData;
    size_t m_nPos = 0;
};

void Append(std::string& s, char c)
{
    if (s.size() < INI_TEXT_LIMIT) s += c;
}

}  // namespace

int32_t& cSystemIni::IntAt(int nPosition)
{
    static int32_t s_nNone = 0;
    if (nPosition < 0 || nPosition >= INI_SETTING_COUNT || !s_aIntSetting[nPosition]) return s_nNone;
    return this->*s_aIntSetting[nPosition];
}

void cSystemIni::SetDefaults(const std::vector<cEdIniKey>& vecKey)
{
    for (int i = 0; i < INI_SETTING_COUNT && i < static_cast<int>(vecKey.size()); ++i) {
        if (i == INI_FREESTAGE)
            m_strFreeStage = vecKey[static_cast<size_t>(i)].m_strDefault;
        else
            IntAt(i) = vecKey[static_cast<size_t>(i)].m_nDefault;
    }
}

int cSystemIni::Read(const char* szFile, const std::vector<cEdIniKey>& vecKey)
{
    auto host = platform::HostPath(szFile ? szFile : "");
    std::string data;
    if (!host || !platform::ReadWholeFile(*host, data, 16u << 20)) return 0;
    cIniText text(std::move(data));

    for (int nLine = 0; nLine < INI_LINE_LIMIT; ++nLine) {
        std::string strKey;
        bool bValue = false;
        for (;;) {
            if (text.AtEnd()) return 0;
            char c = text.Next();
            if (c == '=') {
                bValue = true;
                break;
            }
            if (c == '\r' || c == ' ' || c == '\t') continue;
            if (c == '\0') return 1;
            if (c == '\n') break;
            Append(strKey, c);
        }
        if (!bValue) {
            if (strKey == "Exit") return 1;
            continue;
        }
        // The value runs to a blank, tab, '/', LF or NUL; what follows a
        // blank, tab, '/' or NUL is read as the next key, which lacks an
        // '=' and so is ignored ("Bpp=32 // comment"). The end of the file
        // ends the value too.
        std::string strValue;
        while (!text.AtEnd()) {
            char c = text.Next();
            if (c == ' ' || c == '\t' || c == '/' || c == '\n' || c == '\0') break;
            Append(strValue, c);
        }
        for (int i = 0; i < static_cast<int>(vecKey.size()) && i < INI_SETTING_COUNT; ++i) {
            if (vecKey[static_cast<size_t>(i)].m_strKey != strKey) continue;
            if (i == INI_FREESTAGE) {
                // A file written with CR LF line ends keeps the CR on the
                // value: such a name is found only through its numbered copies.
                if (strValue.size() >= 2 && strValue.size() < static_cast<size_t>(MAX_PATH)) m_strFreeStage = strValue;
            } else {
                IntAt(i) = Atoi(strValue);
            }
            break;
        }
    }
    return 1;
}
