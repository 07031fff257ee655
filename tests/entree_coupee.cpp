// Runs a program whose standard input gives some bytes, then fails: a read
// error wherever the test wants it, even in the middle of a word.
//
//   entree_coupee PROGRAMME [ARGUMENT...] < OCTETS
//
// The bytes (at most what a pipe holds, 64 KiB on Linux) are put into a pipe
// before the program starts, and the pipe is made non-blocking and kept
// open: the program reads them, then its next read fails with EAGAIN, as a
// read fails when the input's other side has set O_NONBLOCK on it. (A
// terminal whose other side has gone would give EIO, but Linux then drops
// what it held and reads end as at the end of input, so that it cannot
// fail after given bytes.) Standard output and error are the program's;
// the exit status is its own, or 128 plus the signal that ended it.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void echouer(const char* quoi)
{
    std::fprintf(stderr, "entree_coupee: %s: %s\n", quoi, std::strerror(errno));
    std::exit(125);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: entree_coupee PROGRAMME [ARGUMENT...] < OCTETS\n");
        return 125;
    }
    std::string octets;
    char bloc[4096];
    for (ssize_t lu; (lu = read(0, bloc, sizeof bloc)) != 0;) {
        if (lu < 0 && errno != EINTR)
            echouer("reading the bytes");
        if (lu > 0)
            octets.append(bloc, static_cast<std::size_t>(lu));
    }

    int tube[2];
    if (pipe(tube) != 0)
        echouer("pipe");
    for (std::size_t ecrits = 0; ecrits < octets.size();) {
        const ssize_t n = write(tube[1], octets.data() + ecrits, octets.size() - ecrits);
        if (n < 0 && errno != EINTR)
            echouer("writing the bytes");
        if (n > 0)
            ecrits += static_cast<std::size_t>(n);
    }
    // Kept open until the program ends, so that the bytes are never
    // followed by an end of input: only by a read that fails.
    const int drapeaux = fcntl(tube[0], F_GETFL);
    if (drapeaux < 0 || fcntl(tube[0], F_SETFL, drapeaux | O_NONBLOCK) != 0)
        echouer("fcntl");

    const pid_t enfant = fork();
    if (enfant < 0)
        echouer("fork");
    if (enfant == 0) {
        if (dup2(tube[0], 0) < 0)
            echouer("dup2");
        close(tube[0]);
        close(tube[1]);
        execv(argv[1], argv + 1);
        echouer(argv[1]);
    }
    close(tube[0]);
    int statut = 0;
    while (waitpid(enfant, &statut, 0) < 0) {
        if (errno != EINTR)
            echouer("waitpid");
    }
    close(tube[1]);
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
}
