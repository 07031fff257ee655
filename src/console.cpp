#include "console.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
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

#ifdef _WIN32

// A console shows UTF-16 text rightly whatever its code page, so text for a
// console goes through WriteConsoleW. Files and pipes get the code page 850
// bytes through the C library, as they are.

// The standard handle when it is a console, else null.
HANDLE console(DWORD quelle)
{
    const HANDLE poignee = GetStdHandle(quelle);
    DWORD mode = 0;
    return GetConsoleMode(poignee, &mode) ? poignee : nullptr;
}

// Standard output's console (whether it is one does not change during a
// run), and the line that waits for it until its end.
HANDLE consoleSortie = nullptr;
std::string ligneConsole;

// Writes code page 850 text to a console, each line end as CR LF as the C
// library's text mode writes it. False, with errno set, when it fails.
bool versConsole(HANDLE poignee, std::string_view texte)
{
    std::string octets;
    octets.reserve(texte.size() + 2);
    for (const char c : texte) {
        if (c == '\n')
            octets += '\r';
        octets += c;
    }
    // Code page 850 has one UTF-16 unit for each byte.
    const int taille = static_cast<int>(octets.size());
    std::wstring large(octets.size(), L'\0');
    const int unites = MultiByteToWideChar(850, 0, octets.data(), taille, large.data(), taille);
    if (unites == 0 && taille != 0) {
        errno = EIO;
        return false;
    }
    DWORD fait = 0;
    while (fait < static_cast<DWORD>(unites)) {
        DWORD ecrits = 0;
        if (!WriteConsoleW(poignee, large.data() + fait, static_cast<DWORD>(unites) - fait, &ecrits, nullptr) ||
            ecrits == 0) {
            errno = GetLastError() == ERROR_INVALID_HANDLE ? EBADF : EIO;
            return false;
        }
        fait += ecrits;
    }
    return true;
}

#endif

// Sends what is buffered to the host.
void vider()
{
#ifdef _WIN32
    if (consoleSortie) {
        const bool ecrit = versConsole(consoleSortie, ligneConsole);
        ligneConsole.clear();
        if (!ecrit)
            echecEcriture(errno);
        return;
    }
#endif
    if (std::fflush(stdout) != 0)
        echecEcriture(errno);
}

}  // namespace

// Standard error is unbuffered; _Exit keeps the C library from trying the
// lost output again.
void echecEcriture(int erreur)
{
    ecrireErreur("impossible d'écrire sur la sortie standard : " + cause(erreur));
    std::_Exit(1);
}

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
#ifdef _WIN32
    consoleSortie = console(STD_OUTPUT_HANDLE);
#endif
}

void ecrire(std::string_view texte)
{
#ifdef _WIN32
    if (consoleSortie) {
        ligneConsole += texte;
        return;
    }
#endif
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
#ifdef _WIN32
    if (const HANDLE erreurs = console(STD_ERROR_HANDLE)) {
        versConsole(erreurs, ligne);
        return;
    }
#endif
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

std::FILE* entreeConsole()
{
    return stdin;
}

#endif
