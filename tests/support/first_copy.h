#pragma once
// A running player in a process of its own, for tests of the single-instance
// lock: it takes the lock under the given name in the runtime folder, tells
// the parent through a pipe, then waits for signals.

#include "platform/win/single_instance.h"

#include <string>

#include <signal.h>
#include <unistd.h>

namespace testenv {

// The first copy's process id, or -1 when it could not take the lock.
inline pid_t StartFirstCopy(const std::string& strName)
{
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        // A player closes in order when asked to end.
        ::signal(SIGTERM, [](int) { ::_exit(0); });
        ::close(fds[0]);
        platform::SingleInstanceLock lock(strName);
        char c = lock.Owned() ? '1' : '0';
        (void)!::write(fds[1], &c, 1);
        for (;;) ::pause();
    }
    ::close(fds[1]);
    char c = 0;
    (void)!::read(fds[0], &c, 1);
    ::close(fds[0]);
    return c == '1' ? pid : -1;
}

}  // namespace testenv
