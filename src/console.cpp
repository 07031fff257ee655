#include "console.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef _WIN32
#include <csignal>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr std::string_view eAigu = "\x82";  // code page 850
#else
constexpr std::string_view eAigu = "\xC3\xA9";  // UTF-8
#endif

std::string cause(int erreur)
{
    switch (erreur) {
    case ENOSPC: return "plus de place sur le support";
    case EBADF: return "elle est fermée";
    case EPIPE: return "plus personne ne la lit";
    case EIO: return "erreur d'entrée-sortie";
    case EFBIG: return "fichier trop grand";
    default: return std::strerror(erreur);
    }
}

// The one place where output failures are handled. Standard error is
// unbuffered; _Exit keeps the C library from trying the lost output again.
[[noreturn]] void echecEcriture(int erreur)
{
    ecrireErreur("impossible d'écrire sur la sortie standard : " + cause(erreur));
    std::_Exit(1);
}

// Sends what is buffered to the host.
void vider()
{
    if (std::fflush(stdout) != 0)
        echecEcriture(errno);
}

}  // namespace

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

void ecrire(std::string_view texte)
{
    if (std::fwrite(texte.data(), 1, texte.size(), stdout) != texte.size())
        echecEcriture(errno);
}

void ecrire(Quantite nombre)
{
    char chiffres[12];  // "-2147483648"
    const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, nombre).ptr;
    ecrire(std::string_view(chiffres, static_cast<std::size_t>(fin - chiffres)));
}

void finLigne()
{
    // Standard output is a text stream: on Windows "\n" becomes CR LF.
    ecrire("\n");
    vider();
}

void ecrireLigne(std::string_view texte)
{
    ecrire(texte);
    finLigne();
}

void ecrireErreur(std::string_view texte)
{
    const std::string ligne = enConsole("durees : " + std::string(texte)) + "\n";
    std::fwrite(ligne.data(), 1, ligne.size(), stderr);
}

std::string enConsole(std::string_view texte)
{
    constexpr std::string_view utf8 = "\xC3\xA9";
    std::string resultat;
    resultat.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        if (texte.substr(i, utf8.size()) == utf8) {
            resultat += eAigu;
            i += utf8.size();
        } else {
            resultat += texte[i++];
        }
    }
    return resultat;
}

#ifdef _WIN32

void pauseFinale()
{
    // The interpreter writes its own invitation and waits for a key; whether
    // it could be run changes nothing for the run's result.
    static_cast<void>(std::system("PAUSE"));
}

#else

namespace {

// The terminal's settings before the pause, for the signal handler.
termios reglagesSauves;

extern "C" void restaurerEtTerminer(int signal)
{
    // The handler was installed with SA_RESETHAND: raising the signal again
    // ends the program as it would have ended without the pause.
    tcsetattr(STDIN_FILENO, TCSANOW, &reglagesSauves);
    raise(signal);
}

constexpr int signauxFatals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

void pauseFinale()
{
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &reglagesSauves) != 0)
        return;

    struct sigaction action {};
    action.sa_handler = restaurerEtTerminer;
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    sigemptyset(&action.sa_mask);
    struct sigaction anciennes[std::size(signauxFatals)];
    for (std::size_t i = 0; i < std::size(signauxFatals); ++i)
        sigaction(signauxFatals[i], &action, &anciennes[i]);

    // One key, unechoed, without Enter; Ctrl-C and Ctrl-Z count as keys too.
    // The terminal is set before the invitation shows, so that a key pressed
    // on seeing it is always taken as the key.
    termios brut = reglagesSauves;
    brut.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    brut.c_cc[VMIN] = 1;
    brut.c_cc[VTIME] = 0;
    const bool attendre = tcsetattr(STDIN_FILENO, TCSANOW, &brut) == 0;

    ecrire("Appuyez sur une touche pour continuer...");
    const bool ecrit = std::fflush(stdout) == 0;
    const int erreur = errno;
    if (ecrit && attendre) {
        // A key such as an arrow sends several bytes at once: take them all,
        // so that none is left for the shell.
        char touche[32];
        while (read(STDIN_FILENO, touche, sizeof touche) < 0 && errno == EINTR) {
        }
    }

    if (attendre)
        tcsetattr(STDIN_FILENO, TCSANOW, &reglagesSauves);
    for (std::size_t i = 0; i < std::size(signauxFatals); ++i)
        sigaction(signauxFatals[i], &anciennes[i], nullptr);
    if (!ecrit)
        echecEcriture(erreur);
    finLigne();
}

#endif
