#include "console.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <unistd.h>  // read, which MinGW's C library has too

void preparerConsole()
{
    // Whole lines are sent by finLigne, whatever the output is (a terminal
    // would otherwise be line-buffered, a Windows console unbuffered).
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    // Input is read in large blocks (a terminal still hands over one line
    // at a time). The C library may ignore a size without a buffer, and uses
    // this one for as long as the program runs.
    static char tamponEntree[1 << 16];
    std::setvbuf(stdin, tamponEntree, _IOFBF, sizeof tamponEntree);
}

long lireEntree(char* tampon, std::size_t taille)
{
    // The count fits the narrower parameter of MinGW's read; a signal
    // handler installed without SA_RESTART must not look like a failure.
    const auto compte = static_cast<unsigned>(std::min<std::size_t>(taille, 1u << 30));
    for (;;) {
        const auto lu = read(0, tampon, compte);
        if (lu >= 0 || errno != EINTR)
            return static_cast<long>(lu);
    }
}
