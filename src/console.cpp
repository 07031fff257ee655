#include "console.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The line being written, and where it goes.
std::string ligne;
std::FILE* sortie = stdout;

std::string_view cause(int erreur)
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

void ecrireDans(std::FILE* flux)
{
    ligne.clear();
    sortie = flux;
}

void ecrire(std::string_view texte)
{
    ligne += texte;
}

void ecrire(Quantite nombre)
{
    char chiffres[12];  // "-2147483648"
    const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, nombre).ptr;
    ecrire(std::string_view(chiffres, static_cast<std::size_t>(fin - chiffres)));
}

bool vider()
{
    const bool envoye = envoyer(sortie, ligne);
    ligne.clear();
    return envoye;
}

void finLigne()
{
    ecrire("\n");
    if (!vider())
        echecEcriture(errno);
}

void ecrireLigne(std::string_view texte)
{
    ecrire(texte);
    finLigne();
}

// _Exit keeps the C library from trying the lost output again.
void echecEcriture(int erreur)
{
    ecrireErreur("impossible d'écrire sur la sortie standard : " + std::string(cause(erreur)));
    std::_Exit(1);
}

void ecrireErreur(std::string_view texte)
{
    // Nothing is left to tell if standard error fails too.
    static_cast<void>(envoyer(stderr, "durees : " + std::string(texte) + "\n"));
}
