// Loaded first (LD_PRELOAD) by one case of the terminal test: a handler for
// SIGUSR1 set before main, as a sanitizer or a profiler sets its own, which
// notes each signal on standard error. The program must leave it in place.

#include <signal.h>
#include <unistd.h>

namespace {

// A note that cannot be written ends the program with a status of its
// own: the case then fails on it, not on a note missing.
void noter(int)
{
    static const char note[] = "SIGUSR1 pris avant main\n";
    if (write(STDERR_FILENO, note, sizeof note - 1) != static_cast<ssize_t>(sizeof note - 1))
        _exit(125);
}

__attribute__((constructor)) void installer()
{
    struct sigaction action {};
    action.sa_handler = noter;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);
}

}  // namespace
