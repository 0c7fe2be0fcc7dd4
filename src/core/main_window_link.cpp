/*
 * Holds the program-wide main window link and forwards close requests to it. A built-in fallback
 * stands in until a real link is installed.
 */
#include "core/main_window_link.h"

#include <atomic>
#include <cstdio>

namespace {

class cFallbackLink : public cMainWindowLink {
public:
    void PostClose() override {}
    int ShowBox(const std::string& strText, const std::string& strCaption, unsigned uType) override {
        std::fprintf(stderr, "[%s] %s\n", strCaption.c_str(), strText.c_str());
        // No window exists, so the box's default answer is returned.
        return (uType & MB_YESNO) ? IDNO : IDOK;
    }
};

cFallbackLink s_Fallback;
std::atomic<cMainWindowLink*> s_pLink{&s_Fallback};

}  // namespace

cMainWindowLink* SetMainWindowLink(cMainWindowLink* pLink)
{
    cMainWindowLink* pOld = s_pLink.exchange(pLink ? pLink : &s_Fallback);
    // The fallback is reported as null, so passing the returned value back restores whatever was
    // there before.
    return pOld == &s_Fallback ? nullptr : pOld;
}

cMainWindowLink& GetMainWindowLink() { return *s_pLink.load(); }

void PostMainWindowClose() { GetMainWindowLink().PostClose(); }

void PostMainWindowFaultClose() { GetMainWindowLink().PostFaultClose(); }

void PostMainWindowChosenClose() { GetMainWindowLink().PostChosenClose(); }

void PostMainWindowFailureClose() { GetMainWindowLink().PostFailureClose(); }
