#pragma once
// Helpers shared by the tests: a temporary working folder, a recording
// stand-in for the main window, and a little-endian byte builder.
#include "core/main_window_link.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testenv {

// Makes a fresh folder, enters it, and leaves and removes it at the end.
class cTempDir {
public:
    cTempDir();
    ~cTempDir();
    cTempDir(const cTempDir&) = delete;
    cTempDir& operator=(const cTempDir&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }
    // Writes a file below the folder (folders are made as needed).
    void WriteFile(const std::string& rel, const std::string& data) const;
    std::string ReadFile(const std::string& rel) const;

private:
    std::filesystem::path m_Path;
    std::filesystem::path m_Previous;
};

// Records close requests and boxes; answers questions with m_nAnswer.
class cFakeWindow : public cMainWindowLink {
public:
    cFakeWindow() { m_pPrevious = SetMainWindowLink(this); }
    ~cFakeWindow() override { SetMainWindowLink(m_pPrevious); }
    void PostClose() override { ++m_nCloses; }
    void PostFaultClose() override { ++m_nFaultCloses; }
    // A close for a reported failure asks as any close does: it counts
    // among the closes, and among the failure closes.
    void PostFailureClose() override
    {
        ++m_nCloses;
        ++m_nFailureCloses;
    }
    int ShowBox(const std::string& strText, const std::string& strCaption, unsigned uType) override
    {
        m_vecBoxes.push_back(strCaption + "|" + strText);
        return (uType & MB_YESNO) ? m_nAnswer : IDOK;
    }
    int m_nCloses = 0;
    int m_nFaultCloses = 0;
    int m_nFailureCloses = 0;
    int m_nAnswer = IDYES;
    std::vector<std::string> m_vecBoxes;

private:
    cMainWindowLink* m_pPrevious = nullptr;
};

// A readable name for one case of a parameterised test: its words with
// every character a test name cannot hold turned into an underscore.
std::string CaseName(const std::string& strWords);

// Builds byte images independently of the classes under test.
class cBytes {
public:
    cBytes& I32(int32_t n) { return Raw(&n, 4); }
    cBytes& I16(int16_t n) { return Raw(&n, 2); }
    cBytes& U8(uint8_t n) { return Raw(&n, 1); }
    cBytes& F64(double d) { return Raw(&d, 8); }
    // A stored string: length with the NUL, then the bytes and the NUL.
    cBytes& Str(const std::string& s);
    cBytes& Raw(const void* p, size_t n);
    const std::string& Data() const { return m_str; }

private:
    std::string m_str;
};

}  // namespace testenv
